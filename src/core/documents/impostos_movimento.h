#pragma once

#include <QString>
#include <QStringList>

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
    QString siglaEstado;              // the company's state
};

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
