#pragma once

#include "platform/sql/connection.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What the server's catalogue says about one column, in the terms the table declarations
// compare: the field class word of the original components ("string", "memo", "integer",
// ...) and the field definition's size (the length of char/varchar columns, 0 otherwise).
struct CatalogueColumn
{
    QString name;       // lower-cased
    QString dataType;   // information_schema data_type: "varchar", "int", "text", ...
    QString columnType; // full type: "varchar(60)", "double(16,4)", ...
    QString typeText;   // "string", "memo", "blob", "integer", "float", "date", ...
    int size = 0;
    bool nullable = true;
    std::optional<QString> defaultValue; // as the server states it ("NULL" for a null default)
    QString extra;                       // "auto_increment", ...
    QString collation;                   // of a text column, lower-cased; empty for others
};

struct CatalogueTable
{
    std::vector<CatalogueColumn> columns; // in table order
    QStringList indexes;                  // index names, lower-cased ("primary" for the key)
    QHash<QString, QString> indexColumns; // by index name: its columns in order, "a,b", lower-cased

    const CatalogueColumn* column(const QString& name) const;
    bool hasIndex(const QString& name) const;
};

// What the catalogue knows of one database: its tables as last read, and those to read again.
struct CatalogueSnapshot
{
    QElapsedTimer loaded;
    QHash<QString, CatalogueTable> tables;
    QSet<QString> stale; // tables to read again before use
    // Of the stale tables this process made or indexed itself: every index they have, as its own
    // statements left them (a table made in one statement has the indexes that statement named).
    QHash<QString, QSet<QString>> madeIndexes;
    // The collation the database gives the text columns of a table made without naming one
    // (lower-cased; empty when not read).
    QString defaultCollation;
};

// The snapshots by host, port and database, kept in the session; worker threads reach them
// through SchemaCatalogue, under its lock.
struct SchemaCatalogueCache
{
    QHash<QString, CatalogueSnapshot> databases;
    int databaseReads = 0;
};

// A snapshot of information_schema for the databases the structuring touches, read once per
// database instead of probing table by table: about five hundred table routines run at
// start-up. Structure statements run by this process (create, alter, drop, rename) mark the
// tables they name for a fresh read; a snapshot older than a minute is read again, so that
// tables changed by other workstations are seen; refresh() starts afresh.
class SchemaCatalogue
{
public:
    // Told, before every answer about a table (lower-cased, as asked), so that what was held back
    // for that table reaches the server first; without it every answer first runs the connection's
    // before-statement hook.
    using ReadingHook = void (*)(const QString& table);
    static void setBeforeReadingHook(ReadingHook hook);
    // The table of the connection's database, or nothing when it does not exist there. The
    // connection must be connected. Throws SqlError when the catalogue cannot be read.
    static std::optional<CatalogueTable> table(Connection& connection, const QString& table);
    // Whether table() would find the table, without a copy of it when the snapshot answers.
    static bool hasTable(Connection& connection, const QString& table);
    // Reads the table's entry again now (before deciding on changes to it).
    static std::optional<CatalogueTable> reloadTable(Connection& connection, const QString& table);
    // Whether the snapshot already read for the connection's database shows the table with that
    // index, asking the server nothing: false when it does not, or when the snapshot is missing,
    // old or marks the table for a fresh read.
    static bool knownIndex(const Connection& connection, const QString& table, const QString& index);
    // The indexes of a table this process made or indexed itself since the snapshot was read,
    // asking the server nothing; nothing when they are not known so.
    static std::optional<QSet<QString>> madeIndexes(const Connection& connection, const QString& table);
    // Notes, right after this process's own statement made the table or added an index to it on
    // the connection, every index the table now has (names as written; "primary" for the key).
    static void noteMadeIndexes(const Connection& connection, const QString& table,
                                const QStringList& indexes);
    // The collation a table made on the connection's database without naming one gives its text
    // columns, as the snapshot read for this run says; nothing when no such snapshot is at hand.
    static std::optional<QString> defaultCollation(const Connection& connection);
    // The table as the snapshot knows it, asking the server nothing: nothing when the snapshot is
    // missing or old, or marks the table for a fresh read (or knows it missing).
    static std::optional<CatalogueTable> knownTable(const Connection& connection, const QString& table);
    // Whether the snapshot read for the connection's database knows the table missing, asking the
    // server nothing: false when the snapshot is missing or old, marks the table for a fresh read,
    // or when an unqualified name on the connection may stand for another table (a temporary
    // table this process made, a session moved to another database).
    static bool knownMissing(const Connection& connection, const QString& table);
    // Whether `select column from table` on the connection would find the column ("*": the
    // table), as the snapshot knows the table, asking the server nothing: nothing when knownTable
    // knows nothing of it, when the name may stand for a temporary table this process made, or
    // when the connection's session moved to another database.
    static std::optional<bool> knownColumn(const Connection& connection, const QString& table,
                                           const QString& column);
    // Notes, right after this process's own statement on the connection left the table exactly so
    // (made it from a declaration, or added an index to a table known as it was), what the table
    // now is: the snapshot knows it without reading it back.
    static void noteTable(const Connection& connection, const QString& table, CatalogueTable now);
    // Notes, right after this process's own create statement on the connection made the table,
    // that it stands empty: knownEmpty says so while no other statement has been sent since.
    // `asDeclared`: its create named no engine, character set, collation or counter, so the table has
    // the engine a table made so takes, the database's collation and its counter at its start
    // (knownAsMade).
    static void noteMadeEmpty(const Connection& connection, const QString& table, bool asDeclared = false);
    // Whether the table is the one noteMadeEmpty last noted, with no statement sent since by this
    // process on any connection, asking the server nothing: false otherwise, and when the name on
    // the connection may stand for a temporary table this process made, its session moved to
    // another database, or it is inside a unit of work (whose reading may not see the table).
    static bool knownEmpty(const Connection& connection, const QString& table);
    // Whether the table is one noteMadeEmpty noted on the connection's database, known there as
    // the snapshot read for this run has it, with no statement sent since by this process (on any
    // connection) that may have put a row in it (one that names it, other than a reading, a change
    // or deletion of rows or a change of structure that keeps the table), asking the server
    // nothing: false otherwise, and when the name on the connection may stand for a temporary
    // table this process made, its session moved to another database, or it is inside a unit of
    // work.
    static bool knownWithoutRows(const Connection& connection, const QString& table);
    // Whether the table is known without rows (knownWithoutRows) and noted as declared by noteMadeEmpty,
    // with no statement sent since by this process (on any connection) that may have changed its
    // engine, collation or counter, or the default engine and the database's collation a table made
    // so takes (one that names it, other than a reading or a change of rows; a setting of the default
    // engine; a change of a whole database; any statement not told apart), asking the server nothing.
    static bool knownAsMade(const Connection& connection, const QString& table);
    // Whether an update or delete on the connection would change no row and be refused for
    // nothing, asking the server nothing: its text tells everything it names (PlainRowChange),
    // its first table is known without rows (knownWithoutRows; the tables an update joins to it,
    // by inner joins alone, are known as the snapshot has them) and every column it names is one
    // of those tables' as the snapshot knows them. What waits for the next statement is done
    // first, as when the statement is sent.
    static bool changesNoRow(const Connection& connection, const QString& sql);
    // Forgets the table in every database snapshot.
    static void forgetTable(const QString& table);
    // Forgets everything.
    static void refresh();
    // Forgets every snapshot but those read less than `recentMs` ago in which this process's own
    // changes since left only a few tables to read again (those are read again one by one when
    // used, which costs less than reading the whole database anew).
    static void refreshUnlessRecent(qint64 recentMs);
    // How many whole-database reads were made (for tests of the cost).
    static int databaseReads();

    // The names a structure statement changes; empty when it changes none, "*" when the
    // statement's targets cannot be told (a database, a rename).
    static QStringList tablesChangedBy(const QString& sql);
};
