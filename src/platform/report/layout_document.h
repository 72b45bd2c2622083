#pragma once

#include "platform/report/report_model.h"

#include <QByteArray>
#include <QMarginsF>
#include <QSet>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace report {

// A layout kept in a file of the program's own: the bands and what is drawn on them, stored as
// JSON text so that a shop can keep, copy and compare its layouts. The file:
//
//   { "formato": "zefra-modelo", "versao": 1, "titulo": "...",
//     "base": "<the name of a layout written in the program, when this one derives from it>",
//     "pagina": { "largura": 210, "altura": 297, "orientacao": "retrato" | "paisagem",
//                 "margens": [esquerda, topo, direita, base], "continua": false },   (millimetres)
//     "bandas": [ { "tipo": "titulo" | "cabecalho" | "grupo" | "detalhe" | "rodapegrupo" |
//                           "sumario" | "rodape",
//                   "nome": "...", "altura": 20, "dados": "Frx01", "agrupar": "<column>",
//                   "elementos": [ { "tipo": "texto" | "imagem" | "barras" | "qrcode" | "linha" |
//                                            "caixa",
//                                    "nome", "x", "y", "largura", "altura" (report pixels,
//                                    96 to the inch, from the band's top left),
//                                    "texto", "mascara", "imagem", "fonte": { "nome", "tamanho",
//                                    "negrito", "italico" }, "alinhamento": "esquerda" |
//                                    "centro" | "direita", "quebra", "simbologia", "espessura",
//                                    "visivel" } ] } ] }
//
// A text holds fixed words and, between brackets, the values printed: `[Frx01."campo"]` a column
// of a named dataset (the band's own rows for a detail band, the first row otherwise),
// `[TituloPrincipal]` and the other report values, `[PAGE]` and `[PAGES]`. A picture is a
// column's stored picture (`Frx02."logomarca"`) or a file (`[LogoTipo]`, a path).
//
// A layout derived from one written in the program ("base") keeps that layout as it is built at
// print time and changes only what it names: a band or element with "modelo": n stands for the
// base's band or element n and carries only the properties changed; the others are added.
// Unknown keys are kept out of the way of later versions: a reader of version 1 ignores them.
inline constexpr int LayoutVersion = 1;

struct LayoutElement
{
    ElementKind kind = ElementKind::Text;
    QString name{};
    QRectF rect{0, 0, 100, 16};
    QString text{};    // texts and codes: words with [bracketed] values
    QString mask{};    // a numeric mask applied to a text that is one value alone
    QString picture{}; // Frx02."campo", or a file name (brackets allowed)
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 8;
    bool bold = false;
    bool italic = false;
    int alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    Symbology symbology = Symbology::Code128;
    double penWidth = 1;
    bool visible = true;

    // For an element of the base layout: its index in its band, and which properties this layout
    // changes ("x", "y", "largura", "altura", "texto", "fonte", "visivel", ...).
    int baseIndex = -1;
    QSet<QString> changed{};
};

struct LayoutBand
{
    BandKind kind = BandKind::Detail;
    QString name{};
    double height = 20;
    QString data{};        // detail bands: the dataset whose rows they print
    QString groupColumn{}; // group headers: the column whose change starts a group
    bool visible = true;
    int baseIndex = -1;
    QSet<QString> changed{};
    std::vector<LayoutElement> elements{};
};

struct LayoutDocument
{
    QString title{};
    QString base{};
    bool pageChanged = true; // a derived layout keeps the base's page unless this is set
    QSizeF pageMm{210, 297};
    bool landscape = false;
    QMarginsF marginsMm{10, 10, 10, 10};
    bool continuous = false;
    std::vector<LayoutBand> bands{};
};

QByteArray WriteLayout(const LayoutDocument& document);
// The layout of a file's text; nothing, with the reason in `error`, when it is not one of ours or
// comes from a later version that changed its meaning.
std::optional<LayoutDocument> ReadLayout(const QByteArray& text, QString* error = nullptr);

// What a layout prints from: the datasets by name ("Frx01" ...) and the report values by name.
struct LayoutContext
{
    std::map<QString, std::shared_ptr<const ReportSource>> sources{};
    std::map<QString, QString> values{};
    // Where a picture file named without a folder is looked for.
    QString pictureFolder{};
};

// The report a layout describes, over the context. A derived layout is given its base as built
// now; a layout of its own passes none.
Report BuildLayout(const LayoutDocument& document, const LayoutContext& context,
                   const Report* base = nullptr);

// A text's bracketed values replaced: datasets at `row` of `rowSource` when named so, else at
// their first row; values by name; what it does not know ([PAGE], [PAGES]) is left as written.
QString ExpandLayoutText(const QString& text, const LayoutContext& context, const QString& rowSource,
                         const ReportRow* row);

// The designer's picture of a band and of an element written in the program.
LayoutBand LayoutBandOf(const Band& band, int index);
LayoutElement LayoutElementOf(const ReportElement& element, int index);
// A layout that derives from `base` and changes nothing: it prints as the base does.
LayoutDocument DerivedLayout(const QString& baseName, const Report& base);

// What the designer shows of a derived layout: every band and element of `base`, with the
// changes of `derived` on them and its own bands and elements after them.
LayoutDocument MergeDerived(const LayoutDocument& derived, const Report& base);

// The names used in the file for band kinds and symbologies, for the designer's lists.
QString BandKindName(BandKind kind);
QStringList BandKindNames();
QString SymbologyName(Symbology symbology);
QStringList SymbologyNames();

} // namespace report
