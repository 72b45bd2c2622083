#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

// What a statement does to the tables, as far as its text tells, for the readings sent ahead
// (read_ahead.h): a reading stands while no statement since has written a table it names.

// Whether the statement only reads (select, show, explain, describe, with ...): it changes no
// table. Anything else may.
bool ReadsOnly(const QString& sql);

// The tables a statement that writes may change, lower case and without their database (the
// server keeps table names in lower case): the table of an insert, replace, truncate and plain
// delete, every table of an update (its joins too). None when the text does not tell (a delete
// of several tables, a change of structure, a procedure called): it may have written anything.
std::optional<QStringList> WrittenTables(const QString& sql);

// Whether the statement names the table anywhere, as a whole name (a database's name before it
// or not, any case), inside its texts too: a reading that may read it.
bool NamesTable(const QString& sql, const QString& table);

// An update or delete whose text tells everything it names: its tables (lower case, without
// their database), and every column it names (lower case; with the table it is named after, or
// an empty table when named alone). Nothing for any other statement, and for one that names
// anything else or may read another table: a reading inside, a variable, a parameter, an alias,
// a function other than the server's plain ones, a word not known here.
struct RowChange
{
    QStringList tables;
    std::vector<std::pair<QString, QString>> columns;
};
std::optional<RowChange> PlainRowChange(const QString& sql);
