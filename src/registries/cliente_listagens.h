#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Dataset;
class ListagemPlana;
class TImpGenerico03;

// The customer registry's listings, record print and e-mail list, without a window: the
// built-in titles of the print panel, the columns of each flat listing, the analytic cards and
// the e-mail list texts. They work on the rows the grid holds.

// The built-in titles of the print panel, in their order.
inline const QString TituloAnalitica = "Listagem Analítica de Clientes";
inline const QString TituloAniversariantes = "Listagem de Aniversariantes";
inline const QString TituloFicha = "Ficha individual com dependente e financeiro ";
QStringList TitulosListagemCliente();
// The template of the individual record.
inline const QString ModeloFichaIndividual = "fichaindividual-12062017.fr3";

// Fills a flat listing with the main title and columns of one of the five one-line listings;
// false when the title is not one of them. `rotuloRazao` is the caption of the company-name column.
bool MontaImpressao1N(ListagemPlana& listagem, const QString& titulo,
                      const QString& rotuloRazao = "Razão Social");

// The SQL text of the list with the card's "Cod/Fant:" column added: the code read as a number
// (no leading zeros), " - " and the trade name; the trade name alone without a code.
QString SqlCartoesCliente(const QString& sqlLista);
// Places the analytic card's labels and values (MontaImpressao).
void MontaImpressaoCliente(TImpGenerico03& cartoes);

// The third title of the listings: the filter's description ("Todo o Arquivo" without a
// filter), ", Total de Clientes " and the row count.
QString TituloSelecao(const QString& sqlLista, const QString& descricao, int linhas);

// The e-mail list of the listed customers: "fantasia<email>;" for each customer with an address,
// then "fantasia + contato<email>;" for each of its contacts with one (a customer without an
// address contributes nothing, its contacts neither). `umPorLinha` ends every entry with CR LF.
// `progresso` hears each customer walked.
QString TextoListaEmailCliente(Dataset& clientes, bool umPorLinha,
                               const std::function<void(int)>& progresso = {});
// The contacts of one customer with an address: "contato<email>;".
QString TextoListaEmailContatos(const QString& fantasia, bool umPorLinha);
