#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class Connection;

// Rows of the document tables read whole and written back as copies, on a given connection:
// the conversions and cancellations copy headers and items between `venda`, `os` and their
// item tables, whose columns differ.
using LinhaDocumento = QHash<QString, QString>; // lower-case column name -> value (NULL: empty)

std::vector<LinhaDocumento> LinhasDocumento(Connection& conexao, const QString& sql);
// The lower-case column names of a table.
QStringList ColunasTabela(Connection& conexao, const QString& tabela);
// Inserts the values of the columns the table has (never `recno`), each quoted; the new recno.
QString InserirLinha(Connection& conexao, const QString& tabela, const QStringList& colunas,
                     const LinhaDocumento& valores);
double ValorLinha(const LinhaDocumento& linha, const QString& campo);
// " where empresa=… and numero=…", both quoted: one document's header or items.
QString OndeDocumento(const QString& empresa, const QString& numero);

// The PIS and COFINS columns of an item, copied along with it by a clone or a conversion.
const QStringList& ColunasPisCofins();
// The values of the given columns the row has.
LinhaDocumento SoColunas(const LinhaDocumento& linha, const QStringList& colunas);
// The amounts of an item's line that follow its quantity (total, discount, surcharge, IPI,
// freight, commission, the PIS, COFINS and ICMS bases and values), for the part `qtde` of its
// `qtdeItem` a conversion takes, each to the cent; the line's own when the part is the whole.
// Rates and values per unit stay as they are.
LinhaDocumento ParteDaLinha(const LinhaDocumento& item, double qtde, double qtdeItem);
