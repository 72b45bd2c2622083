#pragma once

#include "platform/sql/connection.h"

#include <QString>
#include <QStringList>
#include <functional>

// The operations of the kit and price-list tables beyond editing, without a window: cloning a
// raw-material kit onto another product, filling a price list from the stock registry and
// recomputing its prices. Each runs in one unit of work: a failure leaves the tables as they
// were, and another workstation never sees a half-cloned kit or a partly adjusted list.

// Advances the progress by one step of `total`.
using ProgressoOperacao = std::function<void(int passo, int total)>;

// Replaces the kit of (empresaDestino, produtoDestino) with the items of (empresa, produto).
// Returns the number of items copied (0: the source has none and nothing changed).
int ClonarKit(Connection& rede, const QString& empresa, const QString& produto, const QString& empresaDestino,
              const QString& produtoDestino);

// Adds to the price list every product of the company it lacks, at the product's sale and minimum
// prices; the items already there keep theirs. Returns the number of rows added. One workstation
// fills a list at a time, under the server lock named by AssuntoImportacaoTabelaPreco; SqlError
// when another kept it, or when a row is refused (nothing is added then).
QString AssuntoImportacaoTabelaPreco(const QString& empresa, const QString& tabelaCodigo);
int ImportarEstoqueTabelaPreco(Connection& rede, const QString& empresa, const QString& tabelaCodigo,
                               const ProgressoOperacao& progresso = {});

// Every price of the list up ("+") or down (any other sign) by the percentage. A reduction of 100 %
// or more (every price 0 or below, the list sold for nothing) changes nothing and returns 0.
bool ReducaoPrecoAceita(double percentual, const QString& sinal);
int AjustarPrecoPercentual(Connection& rede, const QString& tabelaCodigo, double percentual,
                           const QString& sinal, const ProgressoOperacao& progresso = {});

// Each item with a margin above zero and a cost: (margin / 100 + 1) x the product's cost; the
// others keep their price.
int AjustarPrecoMargem(Connection& rede, const QString& tabelaCodigo,
                       const ProgressoOperacao& progresso = {});

// Each item: the product's cost plus the list's adjustment percentage of it. An item whose
// product is missing or costs nothing keeps its price; its code goes to `semCusto`.
int AjustarPrecoPeloAjuste(Connection& rede, const QString& tabelaCodigo, double ajustePercentual,
                           const ProgressoOperacao& progresso = {}, QStringList* semCusto = nullptr);
