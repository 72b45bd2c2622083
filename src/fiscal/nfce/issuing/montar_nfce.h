#pragma once

#include "fiscal/nfe/model/data_hora.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

class ColunasItemNFCe;
class Connection;
struct DocumentoNFCe;
struct LeiturasPreparoNFCe;
struct ItemImposto;
struct ReferenciaNFCe;
struct ProdutoImpostoNFCe;
struct SomasItensNFCe;
namespace nfe {
class TNFe;
class TZEDiIBPTax;
struct TDetCollectionItem;
} // namespace nfe

// A moment as the note's date-time fields take it, and a date-time as the screens and the server
// write it ("dd/MM/yyyy" with or without the time, "yyyy-MM-dd HH:mm:ss"; invalid when none fits).
// The moment a note is issued: the database server's clock, the one every workstation shares, in
// this machine's time.
QDateTime MomentoEmissaoNFCe(Connection& rede);
nfe::DataHora DataHoraDe(const QDateTime& momento);
QDateTime LerDataHora(const QString& texto);

// What a note of another model adds to each item once its taxes are filled (the NF-e's batches,
// export detail, vehicle group...), given the item's columns: false stops the building (the user
// was told, or chose to stop).
using ItemAdicionalNFCe = std::function<bool(const ColunasItemNFCe& item, const ProdutoImpostoNFCe& produto,
                                             nfe::TDetCollectionItem& det, SomasItensNFCe& somas)>;

// What the NFC-e form gives the building besides the loaded movement: its choices, the export and
// import-declaration edits and the approximate-tax table loaded for the issuer's state.
struct FormularioMontagemNFCe
{
    bool NotaNormal = true;            // a normal note, as opposed to a referenced one
    bool ServicoPeloIss = false;       // a service is an item with ISS (see NotaImpostosNFCe)
    bool RetidoNaSubstituicao = false; // see NotaImpostosNFCe
    bool RegrasNFe = false;            // see NotaImpostosNFCe
    bool TextosNFe = false;            // an NF-e's build: its own wording where it differs
    bool TextosVenda = false;          // the issue of a paid sale, without the form: its own wording
    bool DescricaoResumida = false;    // short descriptions
    bool NumeroPedido = false;         // send the order number (the sale's `placa`) as xPed
    bool VendaVeiculos = false;        // vehicle sale: the items' vehicle group is emptied
    QString ExportarUF, ExportarLocalEmbarque;
    QString DeclaracaoNumero, DeclaracaoData, DeclaracaoLocal, DeclaracaoUF, DeclaracaoDataDesembaraco,
        DeclaracaoExportador, CodigoFabricante;
    const nfe::TZEDiIBPTax* Ibpt = nullptr;
    bool PainelContingencia = false; // the contingency panel is open: no question for a missing NCM
    // No question for an item the table lacks: the caller asks its own, or nobody answers.
    bool SemPerguntaIbpt = false;
    ItemAdicionalNFCe ItemAdicional; // none for a consumer note
    // The company's row the silent loader read a moment before (lower-case names): the build
    // takes its options from it instead of reading them again. None: the build reads them.
    const QHash<QString, QString>* EmpresaCarregada = nullptr;
    // The movement's references already read for this note; none: the build reads them.
    const QList<ReferenciaNFCe>* Referencias = nullptr;
    // What the preparation read a moment before for this build; none: the build reads it. Its items'
    // rows are lent to the build while it walks them, and back as they were when it is done.
    LeiturasPreparoNFCe* Preparo = nullptr;
    // Where given, the items as the document's tax computation takes them, gathered from the rows
    // the build reads (the NF-e's closing computes from them instead of reading them again).
    std::vector<ItemImposto>* ItensImposto = nullptr;
    // The caller draws the note's number after this build, in the unit of work that stores the
    // note, and writes the random code there with it (NumerarEmissaoNFCe): a movement still without
    // a number does not get the code written by the build. A preview, or a movement already
    // numbered, has it written here as always.
    bool CodigoNumericoNaNumeracao = false;
    // Told when the build stops for want of a party allowed to download the XML, after the message
    // (the form then opens the page where they are typed).
    std::function<void()> SemLeitoresXml;
    // Told the build's progress ("Adicionando itens da nota..." as the items begin).
    std::function<void(const QString&)> Progresso;
};

// The columns the build reads of each item's stock row, and the one the document's tax computation
// reads besides.
inline const QString ColunasProdutoMontagemNFCe =
    QStringLiteral("ncm,CEST,cBenef,tipoproduto,codigoservico,codigocnae,CodigoFabricanteImportacao");
inline const QString ColunaProdutoImpostoNFCe = QStringLiteral("BaseCalculoIcmsFixa");

// The column the movement's items are taken in: the movement's own order when it names a plain
// column, else "codigo".
QString OrdemItensNFCe(const DocumentoNFCe& doc);

// The operation's nature of the movement's CFOP and the state of the note recorded for it, as two
// columns of another reading.
QString ColunasNaturezaNFCe(const DocumentoNFCe& doc);
// The second of them alone.
QString ColunaAutorizacaoNFCe(const DocumentoNFCe& doc);

// The serial numbers of an item, "Seriais: a | b", from the sale's or (for entries) the purchase's
// serials; empty without any.
QString SeriaisItemNFCe(const DocumentoNFCe& doc, const QString& codigo, const QString& numero,
                        const QString& empresa);

// The note of a loaded and readied movement (documento_nfce.h, preparo_emissao_nfce.h) put into
// the document model: identification with the contingency fields and the referenced documents,
// issuer, recipient with its country, the parties allowed to download the XML, the export place,
// and every item: code, GTIN, description with serials and lot, CFOP, fuel, quantities, amounts,
// freight or its share, order number, NCM, CEST, benefit code, import declaration, and its taxes
// (impostos_item_nfce.h), whose sums for the closing go into `somas`. False, with the user told,
// when the movement cannot give a note (no downloader, contingency without its reason, too many
// references, a discount both on the total and on an item, an item without CFOP where the shop
// demands one, an NCM of a wrong size, an item without its tax situation, a tax refusal).
bool MontarNFCe(const DocumentoNFCe& doc, const FormularioMontagemNFCe& form, nfe::TNFe& nota, bool previa,
                SomasItensNFCe& somas);
// The approximate-tax table of the issuer's state for the items' shares: its file in the program
// folder, fetched first when missing. False (the table empty) when there is none to load.
bool AbrirTabelaIbptNFCe(const QString& uf, nfe::TZEDiIBPTax& tabela);

// The same with the form's defaults, the sums left aside.
bool MontarNFCe(const DocumentoNFCe& doc, nfe::TNFe& nota, bool previa);

// How many builds since the program started read their items again with every column, having
// asked one their list of columns lacked (ColunasItemLidasNFCe): none while the list is whole.
int ReleiturasItensNFCe();
