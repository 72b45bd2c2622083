#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <vector>

struct DocumentoNFCe;
struct ItemTransporteNFCe;
struct TotaisImpostos;

// The checks and writes that ready a loaded movement (documento_nfce.h) for its NFC-e, before
// the note is built: the items' taxation refreshed, the NCM of every item, the movement's model
// and series, the items' ICMS either all typed or all computed, the PIS and COFINS codes when
// the shop demands them, and the note number. A preview (`previa`) consumes no number and writes
// neither model nor number, but still fills a blank series.
//
// False when a check stops the issue (the user told, or the question answered no). The number
// comes from the "NFCE" counter only when the movement has none, and the movement's number,
// model and kind and its receivables' number are written with it in one unit of work: a number
// drawn is never left off the movement.
// `numerar` off leaves the number to `NumerarEmissaoNFCe`, which the issue runs inside the unit of
// work that stores the signed note.
bool PrepararEmissaoNFCe(DocumentoNFCe& doc, bool previa, bool numerar = true);

// Draws the note number from the counter (the NFC-e's "NFCE", the NF-e's "NFE") for a movement
// without one and writes it on the movement (with its model and kind) and its receivables, in one
// unit of work that joins the caller's. `codigoNumerico`, where given, is the random code of the note
// just built, written with the number unless the movement already holds it (the build left it
// here: FormularioMontagemNFCe::CodigoNumericoNaNumeracao).
// The movement, read without a number, was numbered meanwhile by another workstation (which is
// issuing its note): the numbering writes nothing and the unit it joined is undone, so the number
// drawn is not kept.
struct MovimentoNumeradoEmOutraEstacao : std::runtime_error
{
    MovimentoNumeradoEmOutraEstacao()
        : std::runtime_error("a nota deste movimento já foi numerada em outra estação")
    {}
};
void NumerarEmissaoNFCe(DocumentoNFCe& doc, const QString& contador = QStringLiteral("NFCE"),
                        std::optional<int> codigoNumerico = std::nullopt);

// The user's notice of a movement numbered meanwhile at another workstation, with the number it
// holds now (read after the numbering's unit was undone).
QString AvisoMovimentoNumeradoNFCe(const DocumentoNFCe& doc);

// The silent loader's tax computation of a loaded sale over the sale read once: every item with its
// stock and tax code rows and the computation's own row, with what the preparation's checks and the
// build read. The reading is kept for the preparation that follows (DocumentoNFCe::VendaCarregada)
// unless the computation wrote figures. None where that reading is not made (a service order, a
// sale without items, a unit of work open, a table or column missing): the loader computes by the
// computation's own reading.
// `transporte`: receives the items as the transport weighs them (GravarPesosTransporteNFCe), where the
// reading was made.
std::optional<TotaisImpostos>
CalcularImpostosDaVendaNFCe(DocumentoNFCe& doc,
                            std::optional<std::vector<ItemTransporteNFCe>>* transporte = nullptr);

// What the movement's reading of the silent loader carries for the sale's reading that follows it
// (the columns alike on every row of that reading, DocumentoNFCe::DocumentoVendaLido): its last
// columns, over the single rows of its joins, after its header `h`; and how many they are.
// `partesJuntadas`: the reading joins the company as `emit` and the partner as `dest` by the keys
// the sale's reading would (LeituraPartesNFCe), and their rows serve.
QString ColunasDocumentoVendaMovimentoNFCe(const DocumentoNFCe& doc, bool partesJuntadas);
QString JuncoesDocumentoVendaMovimentoNFCe(const DocumentoNFCe& doc, bool partesJuntadas);
size_t QuantasColunasDocumentoVendaMovimentoNFCe(const DocumentoNFCe& doc);

// Sends ahead (Connection::readAhead) the items' reading the tax computation above will ask of the
// sale of `numero`, and its receivables as the note's payments read them for a header without
// a plate, so the server reads them while the loader reads the movement. A reading asked otherwise
// when the time comes (a plate, a recipient of another key, a service order) is read then.
void LerAdianteVendaNFCe(const QString& empresa, const QString& numero, const QString& cliente,
                         const QString& ordem);
