#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Connection;
class Dataset;

// The labels a document's screen makes: product labels for the items of one document, and
// address labels for the customers of the listed documents.

// Empties this machine's product-label list (`tabela`, on the scratch connection `tmp`) and
// writes one row per item of the document (items of type "R" left out): an item with grid
// quantities gives one row per size and colour whose quantity is above 0, an item without
// them one row with its quantity when its product exists. `fantasia` is the shop's name.
// Returns the rows written.
int MontarEtiquetasProdutos(Connection& rede, Connection& tmp, const QString& tabela,
                            const QString& tabelaItens, const QString& empresa, const QString& numero,
                            const QString& fantasia);

// A document customer's address label, lines ended by a carriage return: the name, "Atenção
// de:" and the nickname, then the collection address when it has one, else the main address.
using ColunaCliente = std::function<QString(const QString& coluna)>;
QString TextoEtiquetaEndereco(const ColunaCliente& coluna);

// The labels of the listed documents, in the list's order: one per document whose customer
// (`cliente` by `fantasia`) is registered; the others are passed over without a gap.
QStringList TextosEtiquetasEndereco(Connection& rede, Dataset& documentos);
