#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class TCaixaDb;

// The capture of a counter pre-sale (`transito`, `ittrans`) into the current sale of this cash
// desk. A pre-sale is claimed by one cash desk at a time: the claim is written in one unit of
// work, a second desk is refused while the first holds it, and the claim is released when the
// sale that captured it is abandoned (it leaves the shared tables when that sale is posted).

// The pre-sales of the company this desk may capture: free ones and its own. `numero` filters
// by the digits typed ("12" looks for "00000012"); empty lists them all.
QString SqlPreVendasCaptura(const QString& empresa, const QString& numero = {});

// Claims the pre-sale for this machine. False (after a message) when another desk holds it or
// it is gone.
bool ReservarPreVenda(const QString& empresa, const QString& numero);
// Releases what this machine claimed (the sale was abandoned).
void LiberarPreVendas();

// The capture itself: claims the pre-sale, checks the whole units (the cash desk only), copies the
// payment plan into this machine's checkout record and each item through the item rules (an item
// short of stock is skipped with its message and log line). False when nothing was captured, or
// when at the counter the item rules refused a line (the lines before it stay, the pre-sale stays
// in the queue). Each item keeps
// its price list (`tipopreco`). The cash desk turns the counter's "B" lines into its own "C" and
// offers a removed ("E") one for removal; `deVoltaAoBalcao` takes the lines back into the counter
// as the counter sent them (shortages then answer to "estoquenegativoorcamento").
bool CapturarPreVenda(TCaixaDb& caixa, const QString& empresa, const QString& numero,
                      bool deVoltaAoBalcao = false);

// A sale this machine did not finish (the program ended abnormally) that holds the lines of a
// counter pre-sale it had captured: the sale is known as that capture again (its number, the
// counter machine, the price list), so that it is posted under the pre-sale's number. The capture
// is kept in the sale's lines (their `numero`) and in the pre-sale's claim by this machine. False
// when the sale's lines came from no pre-sale this machine holds.
bool RetomarPreVendaCapturada(TCaixaDb& caixa);

// The capture of a finished service order (`os`, `osdet`) into an empty sale, claimed by one cash
// desk at a time as the pre-sales are. The orders this desk may capture: open, without a receipt,
// free or its own; `numero` filters by its digits ("15" looks for "OS-00000015"), `cliente` by the
// beginning of the customer's name. A search (a number or a customer) lists by number; the list
// the form opens with, unfiltered, in the order the orders were made.
QString SqlOrdensServicoCaptura(const QString& empresa, const QString& numero, const QString& cliente,
                                const QDate& inicio = {}, const QDate& fim = {});
// Claims the order and writes its items into the sale (each checked against the stock registry;
// one refused is left out and logged). False when nothing was captured.
bool CapturarOrdemServico(TCaixaDb& caixa, const QString& empresa, const QString& numero);

// The capture of a counter quote (`os` of type "3", number beginning with "OR") into an empty
// sale, by the counter or the cash desk, claimed by one workstation at a time. A fractional
// quantity of a whole-only unit ("UnidadeInteira") refuses the whole quote before any line is
// taken. Its items go in as goods ("P") through the item rules (an item of type "R" never does;
// one refused, by the checks the item routine makes of a captured line for `origem`, "balcao" or
// "caixa", or by the item rules, is said and left out); then,
// unless `manterOrcamento` ("convorcsemapagar"), the quote leaves the shared tables in one unit of
// work. False (after its message) when nothing was captured.
bool CapturarOrcamento(TCaixaDb& caixa, const QString& empresa, const QString& numero, bool manterOrcamento,
                       const QString& origem = QStringLiteral("balcao"));
// The price a captured quote line is charged at per unit: a line sold by area (its square metres
// above 0) at its unit price (`precounitario`), any other at its sale price. Only captures write a
// unit price, so a line typed at the checkout is always charged at its sale price.
double PrecoCapturado(double precoVenda, double precoUnitario, double metroQuadrado);
// The quotes of the company that may be captured: free ones and this machine's; `numero` filters by
// its digits ("12" looks for "OR-00000012"), else `cliente` by the beginning of the name and
// `inicio` by the date.
QString SqlOrcamentosCaptura(const QString& empresa, const QString& numero, const QString& cliente = {},
                             const QDate& inicio = {});
// The receivables of a captured service order taken over by the sale: one line per part for the
// payment memo (" A Vista => " a paid part, " A Prazo => " an open one with its due date), the
// rows deleted together in one unit of work. `devolver`, when given, receives the statements that
// put the rows back as they were, for a sale abandoned before it is paid.
QStringList AssumirRecebimentosOrdemServico(const QString& empresa, const QString& cliente,
                                            const QString& numero, QStringList* devolver = nullptr);
