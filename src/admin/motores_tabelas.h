#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class Connection;

// The storage engines of tables of the connection's database, by table name in lower case
// ("innodb", "myisam", "aria"...); a table that does not exist is left out. An installation's
// tables are MyISAM unless its settings name another engine, and those lock no rows and undo
// nothing: what must be whole over several statements asks first.
QHash<QString, QString> MotoresDasTabelas(Connection& conexao, const QStringList& tabelas);

// Whether every one of the tables found has transactions (InnoDB).
bool TodasTransacionais(Connection& conexao, const QStringList& tabelas);
