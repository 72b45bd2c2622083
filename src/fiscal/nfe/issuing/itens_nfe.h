#pragma once

#include "core/documents/impostos_movimento.h"
#include "fiscal/nfce/issuing/documento_nfce.h"
#include "fiscal/nfce/issuing/montar_nfce.h"
#include "fiscal/nfe/issuing/totais_nfe.h"

#include <QHash>
#include <QString>
#include <map>
#include <optional>

struct EmissaoNFe;
struct LeiturasNFe;
struct ItensVistosNFe;
namespace nfe {
class TNFe;
class TZEDiIBPTax;
} // namespace nfe

// What an NF-e item carries beyond the consumer note's item the shared building makes, added to
// each item once its taxes are filled (FormularioMontagemNFCe::ItemAdicional):
// - the description and its additional text by the purpose, the short-description box and the
//   serials (a model-55 note keeps the serials in the item's additional text), without the lot;
// - the order and its item (`xped`, `nitemped`), the order number of the form winning as xPed;
// - the batches of the item's lot (`rastro`, from `validade`);
// - the amount as quantity times price cut to cents (rounded with the approximation method "A"),
//   the discount to cents, the typed freight shared in cents with the remainder on the last item;
// - the fuel's state of consumption (the issuer's for an internal operation);
// - the NCM of 2 or 8 digits for goods, and the question for goods the approximate-tax table
//   lacks; the item's approximate tax only for sales (VN) and returns to suppliers (DF) unless the
//   shop's options leave it out;
// - the export detail of the movement's export registrations for the export CFOPs (3503, 7501);
// - the import declaration's drawback;
// - the new vehicle's group (`detespecificoveicnovos`).
// Built once per note, from what the note's first reading (LeiturasNFe) told: whether the movement
// has vehicles or export rows (read then), and the items counted when a typed freight is shared.
// The movement's lots are read once, when the first item with a lot is built.
// `vistos`, when given, learns what the items built showed while they are built.
ItemAdicionalNFCe ItensNFe(const EmissaoNFe& emissao, bool previa, const nfe::TZEDiIBPTax* ibpt,
                           const LeiturasNFe& lidas, ItensVistosNFe* vistos = nullptr);
// The same, making that reading itself.
ItemAdicionalNFCe ItensNFe(const EmissaoNFe& emissao, bool previa, const nfe::TZEDiIBPTax* ibpt);

// What one NF-e's build reads besides its items' own rows, asked in one statement at its start and
// handed on to the items, the build it shares with the NFC-e, the totals and the closing of that
// same note only: the next note reads it all again, as the shop may have changed any of it.
// A registration of the movement's export (`nfeconhecimento`): one export detail each.
struct ExportacaoNFe
{
    QString Registro, Chave;
};
// Those among the movement's references, in their order: the ones with a registration.
QList<ExportacaoNFe> ExportacoesNFe(const QList<ReferenciaNFCe>& referencias);

struct LeiturasNFe
{
    bool Seriais = false;  // "nfeexibirseriaisitens"
    bool Tributos = false; // the note carries the approximate taxes (TributosAproximadosNFe)
    // The recipient activities whose ICMS base carries the IPI (`atividadenfeipibaseicms` of
    // `configgeral`).
    QString AtividadesIpi;
    // The company's options and codes as LerOpcoesEmpresaNFCe reads them (empty without the
    // company's row); none when not asked for.
    std::optional<QHash<QString, QString>> Empresa;
    // Whether the movement's items have a new vehicle's row; its items counted only when a typed
    // freight is shared among them.
    bool Veiculos = false;
    int QuantidadeItens = 0;
    // The movement's export registrations, where the caller took them from the references it read
    // (ExportacoesNFe); none: the items read them.
    std::optional<QList<ExportacaoNFe>> Exportacoes;
    // What the shared build reads first, read here with the rest (none when the reading failed).
    LeiturasPreparoNFCe Preparo;
    bool PreparoLido = false;
    // The document tax computation's single row, read here with the rest, and the header as the
    // closing reads it (the income tax's base aside), as it stood before the computation.
    std::optional<OpcoesImpostosNotaFiscal> Impostos;
    std::optional<CabecalhoNFe> Cabecalho;
    // This machine's transport row, where the reading could bring it (JuntarTransporteNFCe).
    std::optional<TransporteNFCe> Transporte;
};
// A Simples Nacional good of the note (a CSOSN, no ISS rate): its item row, its code, its rates and
// the four ICMS figures the row held when the item was built (its ST is the row's, see FecharNFe).
struct ItemSimplesNFe
{
    QString Recno, Csosn;
    double Icms = 0, IcmsSt = 0, ReducaoSt = 0, Mva = 0;
    double BaseIcms = 0, ValorIcms = 0, BaseIcmsSt = 0, ValorIcmsSt = 0;
};
// What the items of the note showed once built, for the closing of the same note.
struct ItensVistosNFe
{
    bool ComIss = false; // an item with an ISS rate (`iss` above 0)
    // The Simples Nacional goods by their item number (`nItem`).
    std::map<int, ItemSimplesNFe> Simples;
};

// `comEmpresa`: the company's row is read too (the caller has none loaded for the build).
LeiturasNFe LerLeiturasNFe(const EmissaoNFe& emissao, bool comEmpresa);

// The document prefixes whose notes carry the approximate taxes: sales unless
// "nfenaotottribvenda", returns to suppliers unless "nfenaotottribdevolucaofornec".
bool TributosAproximadosNFe(const QString& numeroMovimento);

// The destination of the operation ("1" internal, "2" interstate, "3" abroad): the form's choice,
// else from the states.
QString DestinoOperacaoNFe(const EmissaoNFe& emissao);
