#pragma once

#include "receipts/bobina_texto.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The counter-style raw layouts of a document (a quote in practice): one engine walks the
// description of each member (widths, header, columns, totals, closing lines).
enum class LayoutBalcao {
    Bobina,             // 57 columns past a 15-column margin, condensed
    Bobina16,           // 80 columns, condensed
    Bobina7cm,          // 42 columns
    Bobina12cm,         // 79 columns with the supplier code, condensed
    Bobina12cmSemBarra, // 79 columns with the detailed text, condensed, the sale memo
    Bobina4200,         // 42 columns, no control bytes
    Bobina4200TotItem,  // 42 columns, the item total beside the item and the unit price below
    // The members of their own shape.
    Bobina12cmLocalizacao, // 65 columns, the stock location and the item count
    Bobina12cmMI,          // 52 columns for the MP-20 printers, the customer's registry block
    CartaRapido,           // the 80-column letter: the memo's lines, the quote observation
    CartaRapidoComprimida, // the 136-column letter: the registry block, the customer credit
};

// What some members print besides the document.
struct OpcoesBalcao
{
    QString memoVenda{};       // the sale memo (12 cm roll without barcode)
    QString obsOrcamento{};    // the quote observation (80-column letter)
    bool dadosCliente = false; // ImprimeDadosClienteMI (52 columns)
    bool assinatura = false;   // imprimeassinaturaclientecaixa (136 columns)
};

// Whether the member prints for the title its caller gives (the 7 cm roll only for
// "BalcãoVenda", the 12 cm ones for their own titles); the others always print.
bool TituloImprimeBalcao(LayoutBalcao layout, const QString& titulo);

// The lines of the member, each written as given and ended by LF CR. `ctx.titulo` is the
// counter's title; `observacao` the document's observation (the letters' memo); `titulo` the
// caller's title ("orcamento" changes the 42-column total's indent). The location member reads
// each item's `localizacao`.
QList<QByteArray> LinhasBalcao(LayoutBalcao layout, const DocumentoNota& doc, const ContextoNota& ctx,
                               const QString& titulo, const QString& observacao, const OpcoesBalcao& o = {});
