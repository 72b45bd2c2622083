#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class Dataset;
class Field;

// The ICMS, ICMS-ST, IPI, PIS and COFINS figures of a commercial document's items: their
// bases and values written back to every item row and to the header row, and the document's
// nine totals handed back to the caller. The items already carry their rates and codes (filled
// when each was entered); these routines only turn them into bases and values.

// The nine totals of one run. Each run returns its own record: a background note build and the
// screen may compute at the same time without one overwriting the other's figures.
struct TotaisImpostos
{
    double TotalBaseIcms = 0;
    double TotalIcms = 0;
    double TotalBaseIcmsSt = 0;
    double TotalIcmsSt = 0;
    double TotalIpi = 0;
    double TotalPis = 0;
    double TotalCofins = 0;
    double TotalPisSt = 0;
    double TotalCofinsSt = 0;
    // Items left out because their ICMS rate cannot be computed (100 % or more), by code.
    QStringList itensRecusados;
    // The run wrote the header's four ICMS figures (they differed from its sums), or some item's.
    bool CabecalhoGravado = false, ItensGravados = false;
};

// One item as the computation reads it: its rates and codes, its product's fixed ICMS base and
// type, and the four ICMS figures the row holds now (none when a column is empty).
struct ItemImposto
{
    QString recno, codigo, empresa, tipo, sitTrib, userAlt;
    double total = 0, reducaoBase = 0, icms = 0, icmsSt = 0, reducaoSt = 0, mva = 0, vlIpi = 0, frete = 0,
           importacao = 0, despesa = 0, pis = 0, pisSt = 0, cofins = 0, cofinsSt = 0;
    // The product's fixed ICMS base and type, when the product exists.
    bool temProduto = false;
    double baseFixa = 0;
    QString tipoProduto;
    std::optional<double> bcGravada, icmsGravado, bcStGravada, stGravado;
};
// The fields of a row holding the item table's columns, found once for all its rows (`campo` gives
// a column's field by name, null where the row lacks it: its value is then empty); the product's
// three only where the row carries them as the computation's own read names them.
struct CamposItemImposto
{
    const Field *recno = nullptr, *codigo = nullptr, *empresa = nullptr, *tipo = nullptr, *sitTrib = nullptr,
                *userAlt = nullptr, *total = nullptr, *reducaoBase = nullptr, *icms = nullptr,
                *icmsSt = nullptr, *reducaoSt = nullptr, *mva = nullptr, *vlIpi = nullptr, *frete = nullptr,
                *importacao = nullptr, *despesa = nullptr, *pis = nullptr, *pisSt = nullptr,
                *cofins = nullptr, *cofinsSt = nullptr, *bcGravada = nullptr, *icmsGravado = nullptr,
                *bcStGravada = nullptr, *stGravado = nullptr;
    const Field *produto = nullptr, *baseFixa = nullptr, *tipoProduto = nullptr;
};
CamposItemImposto CamposItemImpostoDe(const std::function<const Field*(const char*)>& campo);
// The item of the row those fields stand on.
ItemImposto ItemImpostoDaLinha(const CamposItemImposto& campos);
// Items of a note kept by the computation: not removed ("R") nor of kind "X", as the server
// compares the kind (case and trailing blanks aside).
bool ItemEntraNoImpostoNotaFiscal(const QString& tipo);

// The header row the sums go to, with the figures it holds now: a run that changes nothing writes
// nothing.
struct CabecalhoImposto
{
    QString recno;
    bool digitado = false; // useraltbasereg "S": the figures were typed by hand and stay
    std::optional<double> bc, icms, bcSt, st;

    bool iguais(double novoBc, double novoIcms, double novoBcSt, double novoSt) const;
};

// The ICMS options of a document: the company's switches, the header's freight, surcharge and
// import value, and what the customer brings (identified consumer, listed activity, the state's
// value-added margin).
struct OpcoesBaseCalculoNFe
{
    bool freteNaBase = false;           // nfebasecalculocomfrete
    bool acrescimoNaBase = false;       // NfeBaseCalculoComAcrescimo
    bool icmsRetido = false;            // calcularicmsretido
    bool importacaoAlternativa = false; // NfeCalcImportacaoAlternativo
    bool reducaoIcmsCpf = false;        // CalcularReducaoIcmsCpf
    bool ipiNaBase = false;           // the item's IPI joins the base (listed activity or the note's switch)
    bool clienteIdentificado = false; // the customer's cpf has digits
    double mvaEstado = 0;             // mva of the customer's state
    double frete = 0;                 // F
    double acrescimo = 0;             // A
    double importacao = 0;            // I
};

// An item's share of its document's header freight and surcharge, which its ICMS and ICMS-ST bases
// take where the company puts them in the base.
struct ParteCabecalhoItem
{
    double frete = 0, acrescimo = 0;
};
// The shares of the items (recno and value) of a document: in proportion to the items' values,
// each but the last cut to the cent, the last item by its row taking what the cents leave, so they
// add up to the header's figures. The shares the document's tax computation gives each item's
// base; a note's own item build takes the same.
QHash<QString, ParteCabecalhoItem> PartesCabecalhoItens(const std::vector<std::pair<QString, double>>& itens,
                                                        double frete, double acrescimo);
// Those shares for the items of a document of `tabelaDetalhe` (all but removed and cancelled items).
QHash<QString, ParteCabecalhoItem> PartesCabecalhoDocumento(const QString& tabelaDetalhe,
                                                            const QString& empresa, const QString& numero,
                                                            double frete, double acrescimo);

// Another header figure (a note's discount) shared over the items (recno and value) as the
// header's freight is: by value, cut to the cent, the last item by its row taking the rest.
QHash<QString, double> PartesPeloValorItens(const std::vector<std::pair<QString, double>>& itens, double total);

// A typed figure (a note's freight) shared evenly over `quantidade` items in their order: each but
// the last its share cut to the cent, the last what the cents leave, so the items' figures add up
// to it as the note writes them. None without items.
std::vector<double> PartesIguaisNoCentavo(double total, int quantidade);

// An item's ICMS figure finished to the cent as the computation finishes each item's figures (and
// writes them on its row): by the shop's method, "A" rounding the halves up, anything else
// cutting. A note's item carries the figure its row will hold, so a note built again over the same
// rows carries the same cents.
double FiguraIcmsItemNoCentavo(double valor);

// The options of the movement computation for a document of `tabelaCabecalho` ("venda", "os"...).
OpcoesBaseCalculoNFe CarregarOpcoesBaseCalculoNFe(const QString& empresa, const QString& numero,
                                                  const QString& tabelaCabecalho);

// The situation code has tax substitution: a CSOSN (code longer than 3 characters, its last 3)
// 201, 202, 203, 900; a CST (its last 2) 10, 30, 70, 90.
bool CstComSubstituicaoTributaria(const QString& sitTrib);
// The situation code adds its ICMS to the totals: CSOSN 900 only; every CST but 30, 45, 60, 80, 81.
bool CstSomaIcmsTotal(const QString& sitTrib);

// Writes the four ICMS figures to one row: the item `recnoItem` of `tabelaDetalhe` when that is
// given, else the header `recnoCabecalho` of `tabelaCabecalho`. A row whose figures were typed
// by hand (useraltbasereg "S") keeps them. `tipo` ("I" item, "T" header) is informative.
void GravarValoresIcms(const QString& tabelaDetalhe, const QString& tabelaCabecalho, const QString& tipo,
                       const QString& recnoItem, const QString& recnoCabecalho, double bc, double icms,
                       double bcSt, double st);

// The taxes of the items of one document (`recno` one item, empty all but removed and
// cancelled items) of `tabelaDetalhe` ("vendadet", "osdet", a history item table), for the
// partner `cliente` of company `empresa`. Every item row and the header row receive their
// figures in one unit of work.
TotaisImpostos CalcularImpostosMovimento(const QString& tabelaDetalhe, const QString& cliente,
                                         const QString& empresa, const QString& numero, const QString& recno);

// The variant the fiscal notes run before a note is built: options per company at each use,
// the surcharge and import value from the caller (number texts), one rounding per item, only
// items with a base written, and the header given the sums of the written items.
TotaisImpostos CalcularImpostosNotaFiscal(const QString& tabelaDetalhe, const QString& cliente,
                                          const QString& empresa, const QString& numero,
                                          const QString& acrescimo, const QString& importacao,
                                          const QString& recno, const QString& naoUsado = {});

// What that variant reads in one row besides the items: the company's options, the partner with
// its state's margin, and the header with its freight and figures. Its joins, to follow another
// select's columns (" from (select 1) um left join ..."; one row, the first of each part), and its
// columns, under names beginning with `prefixo`; then read back from a dataset's current row.
struct OpcoesImpostosNotaFiscal
{
    OpcoesBaseCalculoNFe opcoes; // without the caller's surcharge and import value
    CabecalhoImposto cabecalho;
};
// A recipient's key (its trade name; one holding "&" has "%" in its place, a pattern) compared
// with `coluna`: the pattern by like, any other key whole.
QString CondicaoChaveCliente(const QString& coluna, const QString& chave);
// The join of the one customer row (`apelido`) a recipient's key names: a pattern takes the first
// row it matches, so a join never repeats the rows it is added to.
QString JuncaoClienteDaChave(const QString& apelido, const QString& chave);
QString JuncoesImpostosNotaFiscal(const QString& tabelaDetalhe, const QString& cliente,
                                  const QString& empresa, const QString& numero);
QString ColunasImpostosNotaFiscal(const QString& tabelaDetalhe, const QString& empresa, const QString& numero,
                                  const QString& prefixo);
// The same columns one by one: each name with the expression it names.
std::vector<std::pair<QString, QString>> ColunasImpostosNotaFiscalUmaAUma(const QString& tabelaDetalhe,
                                                                          const QString& empresa,
                                                                          const QString& numero,
                                                                          const QString& prefixo);
OpcoesImpostosNotaFiscal LerOpcoesImpostosNotaFiscal(Dataset& ds, const QString& tabelaDetalhe,
                                                     const QString& empresa, const QString& numero,
                                                     const QString& prefixo);
// The same variant over what the caller read already with its own readings (the note's build reads
// the items and the row above with its own): the items taken as ItemEntraNoImpostoNotaFiscal keeps
// them, in the order of their recno.
TotaisImpostos CalcularImpostosNotaFiscal(const QString& tabelaDetalhe, const QString& cliente,
                                          const OpcoesImpostosNotaFiscal& lidas,
                                          std::vector<ItemImposto> itens, const QString& acrescimo,
                                          const QString& importacao);
