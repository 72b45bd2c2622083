#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Told before the first listed product (0 of the total) and after each one.
using AndamentoClone = std::function<void(int feitos, int total)>;

// The codes of a series of clones: one clone takes the typed code (a number padded with zeros
// to the typed length); several take the typed number plus 0, 1, 2 ... padded alike.
QStringList CodigosClone(const QString& digitado, qint64 quantidade);

// Copies the product with this recno once per code in its own company, with its grid: balance
// 0, and neither the supplier code nor the grid cells' bar codes, which identify one product
// only. Every code is checked first; a code already used refuses the whole series. All in one
// unit. The clones hold the locks of the codes they create (TravaCodigosProduto) from their
// check to their commit. False after a message.
bool ClonarNaEmpresa(const QString& recno, const QStringList& codigos);

// Copies every product of the listing (its SQL text) into the target company under its own
// code, with its grid, skipping codes the company already has; the company must be one the user
// may use. All in one unit. Returns how many were copied; -1 after a message.
int ClonarParaEmpresa(const QString& sqlLista, const QString& empresaDestino,
                      const AndamentoClone& andamento = {});

// Copies the product into every company the user may use that lacks its code. Returns how many
// copies were made; -1 after a message.
int ClonarParaTodas(const QString& recno);

// Gives every listed product whose code exists in the source company that company's prices,
// weight, group, subgroup, supplier and unit, in one unit, for a user with the rights to change
// products and their prices. Returns how many changed; -1 after a message.
int IgualarPrecos(const QString& sqlLista, const QString& empresaOrigem,
                  const AndamentoClone& andamento = {});
