#pragma once

#include "fiscal/nfe/model/decimal.h"

#include <QHash>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

struct DocumentoNFCe;
struct TransporteNFCe;
struct TotaisImpostos;
namespace nfe {
class TNFe;
}

// The closing of an NFC-e after its items: the note totals (ICMSTot, ISSQNtot, the approximate
// taxes), the additional information text and the transported volume.

// What the items' steps summed. The model's items give the first nine (`SomarItensNFCe`); the
// approximate-tax shares, the ST items' base, the reference ICMS rate, the fuel-pump text and the
// last item's kind are kept by the tax step of each item.
struct SomasItensNFCe
{
    double Produtos = 0, Descontos = 0, Acrescimos = 0;
    double Servicos = 0, Iss = 0, Pis = 0, Cofins = 0, ImpostoImportacao = 0, Aduaneiras = 0;
    double IbptFederalImportado = 0, IbptFederalNacional = 0, IbptEstadual = 0;
    double BaseStItens = 0;
    double AliquotaIcmsReferencia = 0;
    QString TextoBomba;     // the fuel pump's text of an item
    QString TipoUltimoItem; // `tipo` of the last item read
    // The freight share of the item just computed, when the alternative import computation took
    // one (negative: none); the item carries it in place of the typed freight's even share.
    double ParteFreteImportacao = -1;
    // The shares of the header's surcharge the items' other expenses (vOutro) carry.
    double AcrescimoCabecalhoItens = 0;
    // Some item's ICMS figures were typed by hand (`useraltbasereg` "S"): the item carries them,
    // while the header's figures are the document computation's own.
    bool IcmsDigitadoItens = false;
    // The company's options and codes the build read once for the note (`LerOpcoesEmpresaNFCe`),
    // for the closing steps that follow it.
    QHash<QString, QString> Empresa;
};

// The company's options and codes a note's build and closing read, by lower-case column name, in
// one reading.
QHash<QString, QString> LerOpcoesEmpresaNFCe(const QString& empresa);
inline constexpr const char* ColunasOpcoesEmpresaNFCe[] = {"NfeBaseCalculocomIpi",
                                                           "nfebasecalculocomfrete",
                                                           "nfebasecalculocomacrescimo",
                                                           "CalcularIcmsRetido",
                                                           "nfedestacaricmsnormal",
                                                           "nfecalcimportacaoalternativo",
                                                           "CodigoCnae",
                                                           "inscricaomunicipal",
                                                           "nfeobservacaopadrao",
                                                           "empresasimplesnacional"};

// A company option ("T" on) as the note's build read it; one it did not read is read now.
bool OpcaoEmpresaNFCe(const SomasItensNFCe& somas, const QString& nome, const QString& empresa);

// Products (each item's vProd to cents), discounts, surcharges, services, ISS, PIS, COFINS,
// import tax and customs expenses of the model's items.
SomasItensNFCe SomarItensNFCe(const nfe::TNFe& nota);

// The additional information text (infCpl). With the company's option "nfeobservacaopadrao" it is
// the header's observation with the Simples Nacional sentence (credit of `valorIcms` at the
// reference rate), written back to the header unless the sentence is already there; without it,
// `observacaoTela`. The fuel-pump text goes first.
QString InformacoesAdicionaisNFCe(const DocumentoNFCe& doc, const SomasItensNFCe& somas, double valorIcms,
                                  const QString& observacaoTela);

// Fills ICMSTot and ISSQNtot from the sums, the document tax computation (`impostos`) and the
// header (its stored ICMS figures win over the items'), puts the approximate-tax line before
// infCpl, and warns (without stopping) of an ST base with IPI when the retained ICMS is not
// computed.
void TotaisNFCe(const DocumentoNFCe& doc, const SomasItensNFCe& somas, const TotaisImpostos& impostos,
                nfe::TNFe& nota);

// The note's totals that are its items' sums, each brought to what the items carry as the note
// writes them (every item's figure to the cent, halves up): the base, the ICMS, the ST, the FCP,
// the products, the freight, the insurance, the discount, the other expenses, the II, the IPI, the
// returned IPI, the goods' PIS and COFINS and the approximate taxes. A total is the items' sum when
// it stands within the items' own rounding of their plain sum (less than a cent an item, the
// document's computation summing them unrounded); a figure that differs by more (one typed on the
// header, a regime's rule) is the note's own and stays. With `icmsDosItens` (an item's ICMS figures
// typed by hand) the ICMS and ST bases and values are the items' sums whatever the header holds.
void TotaisComoItensEscritosNFCe(nfe::TNFe& nota, bool icmsDosItens = false);

// The header's figures the closing reads (after the document tax computation wrote its sums).
struct CabecalhoTotaisNFCe
{
    double Total = 0, Desconto = 0, Frete = 0, BaseIcms = 0, Icms = 0, BaseIcmsSt = 0, IcmsSt = 0;
    QString Observacao, Placa;
};
// The header's columns those figures come from, in the order `CabecalhoTotaisDaLinhaNFCe` takes
// them from a row of another reading (its columns from `primeira` on).
inline const QString ColunasCabecalhoTotaisNFCe = QStringLiteral(
    "total,descontototal,frete,observacao,placa,ValorBCIcms,ValorIcms,ValorBCIcmsST,ValorIcmsST");
// A number column's text as a field reads it (empty: zero).
double ValorColunaNFCe(const QString& texto);
CabecalhoTotaisNFCe CabecalhoTotaisDaLinhaNFCe(const std::vector<std::optional<QString>>& linha,
                                               std::size_t primeira);
// The same with the header already read by the caller.
void TotaisNFCe(const DocumentoNFCe& doc, const SomasItensNFCe& somas, const TotaisImpostos& impostos,
                const CabecalhoTotaisNFCe& cabecalho, nfe::TNFe& nota);

// The transported volume from this machine's `dadosnf` row (`lido`: the row already read for this
// note). False, with the user told, when its quantity is blank.
bool VolumesNFCe(nfe::TNFe& nota, const TransporteNFCe* lido = nullptr);

// The rest of the closing after the payments (`PagamentosNFCe`): the invoice summary (cobr.fat)
// of a model-65 note when the form asks for it (`informarFatura`) and the movement had
// receivables, the change shown on the receipt (`troco`, from the payment screen) and the
// responsible technician, the software house named by the settings "RespTecCnpj",
// "RespTecContato", "RespTecEmail" and "RespTecFone" (left out while the CNPJ is blank).
void FecharNFCe(const DocumentoNFCe& doc, bool informarFatura, double troco, nfe::TNFe& nota);

// What the NFC-e form gives the closing besides the loaded movement.
struct FormularioFechamentoNFCe
{
    QString Observacao;          // the observation memo
    bool InformarFatura = false; // "inform the invoice" box
    double Troco = 0;            // the change of the payment screen
    // The payment screen's card authorisations (form in capitals -> NSU or typed authorisation):
    // the card paid at the till, which only the till's rows hold, goes with its own.
    QHash<QString, QString> AutorizacoesCartao;
    // This machine's transport row as the silent loader read it for this note; none: read it.
    const TransporteNFCe* TransporteCarregado = nullptr;
    // The header's figures read after the computation given as `calculados` below, by the
    // preparation of this note; taken only with those figures (else the computation run here may
    // rewrite them first).
    const CabecalhoTotaisNFCe* CabecalhoCarregado = nullptr;
    // Told each step of the closing as it begins ("Totalizando nota...", "Informando
    // pagamentos..."), for the form's progress window.
    std::function<void(const QString&)> Progresso;
};

// The change and card authorisations of the last payment screen, into the closing of the note of
// the movement that screen paid (`numero`): the note of any other movement has neither.
void PagamentoDaTelaNFCe(const QString& numero, FormularioFechamentoNFCe& form);

// The whole closing after the items, in its order: the document's tax computation, the
// additional information, the totals, the volume, the payments (this machine pays cards through
// its TEF when "TipoTef" is set) and the rest. False, with the user told, when the volume or a
// receivable stops the note. `calculados`: the document tax computation already run for this
// movement with nothing changed since (the silent loader's), used instead of running it again.
bool ConcluirNFCe(const DocumentoNFCe& doc, const SomasItensNFCe& somas, const FormularioFechamentoNFCe& form,
                  nfe::TNFe& nota, const TotaisImpostos* calculados = nullptr);
