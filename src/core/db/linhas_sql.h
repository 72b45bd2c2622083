#pragma once

// The rows of a query as lower-case column name -> text, for rules that read a few columns of a
// row by name (blobs as UTF-8 text).

#include <QHash>
#include <QString>
#include <vector>

class Connection;

using LinhaSql = QHash<QString, QString>;
std::vector<LinhaSql> LinhasSql(Connection& conexao, const QString& sql);
