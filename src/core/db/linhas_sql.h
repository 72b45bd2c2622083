#pragma once

// The rows of a query as lower-case column name -> text, for rules that read a few columns of a
// row by name (blobs as UTF-8 text).

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class Connection;

using LinhaSql = QHash<QString, QString>;
std::vector<LinhaSql> LinhasSql(Connection& conexao, const QString& sql);

// One read of several tables: the rows a request's condition finds in its table, in its order.
struct PedidoLinhas
{
    QString tabela;
    QString condicao;                        // the where clause, its values already quoted
    QString ordem = QStringLiteral("recno"); // the order of its rows
};
// Each request's rows, as LinhasSql gives them, read in one round trip (one union of the tables'
// columns, as the server's catalogue lists them). A table missing from the catalogue raises.
std::vector<std::vector<LinhaSql>> LinhasDeUmaVez(Connection& conexao,
                                                  const std::vector<PedidoLinhas>& pedidos);
