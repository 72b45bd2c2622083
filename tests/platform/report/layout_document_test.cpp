/*
 * Follows a layout document along its whole path: written to JSON text and read back, its
 * bracketed texts filled, then built into a Report, prepared into pages and drawn. WriteLayout and
 * ReadLayout are compared both as text and field by field, while BuildLayout is judged by the
 * texts, rectangles and pixels that Prepare and RenderPage give from its result. Data reaches a
 * layout through a LayoutContext, which holds named row sources and plain named values. A derived
 * layout also needs its base Report: MergeDerived lays the document over that base for editing,
 * and BuildLayout takes the base as its third argument.
 */
#include "platform/report/layout_document.h"
#include "platform/report/report_output.h"
#include "report_fixture.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

// A shop's layout with every kind of band and element the designer offers.
LayoutDocument EveryKind()
{
    LayoutDocument d;
    d.title = "Etiqueta da loja";
    d.pageMm = {100, 50};
    d.marginsMm = {2, 3, 4, 5};
    d.landscape = true;
    d.continuous = true;
    const BandKind kinds[] = {BandKind::Title,     BandKind::PageHeader,  BandKind::GroupHeader,
                              BandKind::Detail,    BandKind::GroupFooter, BandKind::Summary,
                              BandKind::PageFooter};
    for (BandKind k : kinds)
        d.bands.push_back({.kind = k, .name = BandKindName(k), .height = 33});
    // Indexes 2 and 3 follow the order of kinds above: the group header, then the detail. The
    // round-trip test reads the same positions, so a kind inserted before them shifts both places.
    d.bands[2].groupColumn = "secao";
    // The reference holds only while no band is added after it; a push_back on d.bands below this
    // point could move the bands and leave it dangling.
    LayoutBand& detail = d.bands[3];
    detail.data = "Frx01";
    // The round-trip test reads these six by position, e[0] to e[5], so a new element belongs at
    // the end, with the size check there raised to match.
    detail.elements = {
        {.kind = ElementKind::Text,
         .name = "Preco",
         .rect = {1, 2, 80, 14},
         .text = "[Frx01.\"preco\"]",
         .mask = "#,##0.00",
         .fontSize = 11,
         .bold = true,
         .alignment = Qt::AlignRight | Qt::AlignVCenter,
         .wordWrap = true},
        {.kind = ElementKind::Picture, .rect = {90, 0, 40, 30}, .picture = "Frx02.\"logomarca\""},
        {.kind = ElementKind::Barcode,
         .rect = {0, 16, 120, 20},
         .text = "[Frx01.\"codigo\"]",
         .symbology = Symbology::Ean13},
        {.kind = ElementKind::Barcode,
         .rect = {130, 0, 30, 30},
         .text = "[Frx01.\"url\"]",
         .symbology = Symbology::QrCode},
        {.kind = ElementKind::Line, .rect = {0, 32, 200, 0}, .penWidth = 2},
        {.kind = ElementKind::Box, .rect = {0, 0, 200, 33}, .visible = false},
    };
    return d;
}

std::shared_ptr<TableSource> Products()
{
    // The prices are strings with a decimal point. Tests count on 1234.9 coming out unchanged
    // without a mask and as 1.234,90 with one.
    auto s = std::make_shared<TableSource>(QStringList{"codigo", "descricao", "preco"});
    s->addRow({"1001", "Dipirona 500 mg", "12.5"});
    s->addRow({"1002", "Soro fisiológico", "1234.9"});
    return s;
}

// Every page drawn at the printer's resolution, to compare two reports as a sheet shows them.
std::vector<QImage> Pictures(Report& r)
{
    const PreparedReport prepared = Prepare(r);
    std::vector<QImage> pages;
    for (int i = 0; i < prepared.pageCount(); ++i)
        pages.push_back(RenderPage(prepared, i, 150));
    return pages;
}

} // namespace

TEST(LayoutDocument, WritesAndReadsBackEveryKindOfBandAndElement)
{
    const LayoutDocument d = EveryKind();
    const QByteArray text = WriteLayout(d);
    QString error;
    const std::optional<LayoutDocument> back = ReadLayout(text, &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(WriteLayout(*back), text); // nothing lost or added on the way
    // Equal texts would not reveal a field that WriteLayout leaves out, since both texts would
    // lack it. The values read back are therefore also held against those set in EveryKind.
    EXPECT_EQ(back->pageMm, QSizeF(100, 50));
    EXPECT_EQ(back->marginsMm, QMarginsF(2, 3, 4, 5));
    EXPECT_TRUE(back->landscape && back->continuous);
    // ASSERT ends the test on a wrong count, before the bands are read by an index past the end.
    ASSERT_EQ(back->bands.size(), 7u);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(back->bands[i].kind, d.bands[i].kind);
    EXPECT_EQ(back->bands[2].groupColumn, "secao");
    const auto& e = back->bands[3].elements;
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(back->bands[3].data, "Frx01");
    EXPECT_EQ(e[0].mask, "#,##0.00");
    EXPECT_EQ(e[0].fontSize, 11);
    EXPECT_TRUE(e[0].bold && e[0].wordWrap);
    EXPECT_TRUE(e[0].alignment & Qt::AlignRight);
    EXPECT_EQ(e[1].picture, "Frx02.\"logomarca\"");
    EXPECT_EQ(e[2].symbology, Symbology::Ean13);
    EXPECT_EQ(e[3].symbology, Symbology::QrCode);
    EXPECT_EQ(e[4].penWidth, 2);
    EXPECT_FALSE(e[5].visible);
    // The file says what it is and which version wrote it.
    EXPECT_TRUE(text.contains("\"formato\": \"zefra-modelo\""));
    EXPECT_TRUE(text.contains("\"versao\": 1"));
}

TEST(LayoutDocument, RefusesWhatIsNotALayoutOfOursWithItsReason)
{
    // Each reason is a fragment searched for in the message, so the words around it may change.
    // The cases go from the outside in: no JSON at all, another format name, a version other than
    // 1, an unknown band, an unknown element, a band with a base index in a document that names no
    // base, and a page of zero width.
    const struct
    {
        const char* text;
        const char* reason;
    } cases[] = {
        {"<?xml version=\"1.0\"?><TfrxReport/>", "não é um modelo de impressão"},
        {"{\"formato\": \"outro\", \"versao\": 1}", "não é um modelo de impressão"},
        {"{\"formato\": \"zefra-modelo\", \"versao\": 9}", "versão 9"},
        {"{\"formato\": \"zefra-modelo\", \"versao\": 1, \"bandas\": [{\"tipo\": \"lateral\"}]}",
         "banda de tipo desconhecido [lateral]"},
        {"{\"formato\": \"zefra-modelo\", \"versao\": 1, \"bandas\": [{\"tipo\": \"detalhe\", "
         "\"elementos\": [{\"tipo\": \"grafico\"}]}]}",
         "elemento de tipo desconhecido [grafico]"},
        {"{\"formato\": \"zefra-modelo\", \"versao\": 1, \"bandas\": [{\"modelo\": 0}]}", "modelo base"},
        {"{\"formato\": \"zefra-modelo\", \"versao\": 1, \"pagina\": {\"largura\": 0, \"altura\": 10}}",
         "tamanho da página"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString error;
        EXPECT_FALSE(ReadLayout(c.text, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
    }
}

TEST(LayoutDocument, FillsTheBracketedValuesOfAText)
{
    LayoutContext context;
    auto empresa = std::make_shared<TableSource>(QStringList{"nome"});
    empresa->addRow({"Farmácia Central"});
    context.sources["Frx02"] = empresa;
    context.sources["Frx03"] = std::make_shared<TableSource>(QStringList{"nome"}); // no rows
    context.values["TituloPrincipal"] = "Etiquetas";
    // ReportRow is given a plain pointer to this source, so products has to live as long as the
    // row is used. Rows count from zero: index 1 is product 1002.
    const auto products = Products();
    const ReportRow second(products.get(), 1);
    // Frx01 is absent from context.sources; its name is passed together with the row, and its
    // values come from that row. [PAGE] and [PAGES] must come through untouched, because the page
    // count is known only once the report is prepared. A bracket that is never closed counts as
    // plain text.
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"[Frx01.\"descricao\"] por [Frx01.\"preco\"]", "Soro fisiológico por 1234.9"}, // the row printed
        {"[frx02.\"NOME\"]", "Farmácia Central"},                  // names without regard to case
        {"[Frx02.\"falta\"][Frx03.\"nome\"][Frx09.\"nome\"]", ""}, // a missing column, row or dataset
        {"[TituloPrincipal] - Página [PAGE] de [PAGES]", "Etiquetas - Página [PAGE] de [PAGES]"},
        {"[codigo]", "1002"}, // a column of the rows printed, as a built-in layout names it
        {"sem valores [", "sem valores ["},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandLayoutText(QString::fromUtf8(c.text), context, "Frx01", &second),
                  QString::fromUtf8(c.expected))
            << c.text;
}

TEST(LayoutDocument, PrintsItsDetailRowsWithTheMaskAndItsHeaderFromTheFirstRow)
{
    LayoutDocument d;
    // No kind is given for these elements, and they come out as texts, which is the default. The
    // title has no data of its own, so its company name is taken from the source Frx02 in the
    // context.
    d.bands.push_back(
        {.kind = BandKind::Title,
         .height = 20,
         .elements = {{.rect = {0, 0, 400, 18}, .text = "[TituloPrincipal] - [Frx02.\"nome\"]"}}});
    d.bands.push_back(
        {.kind = BandKind::Detail,
         .height = 16,
         .data = "Frx01",
         .elements = {{.rect = {0, 0, 200, 16}, .text = "[Frx01.\"descricao\"]"},
                      {.rect = {220, 0, 100, 16}, .text = "[Frx01.\"preco\"]", .mask = "#,##0.00"},
                      {.rect = {330, 0, 100, 16}, .text = "R$ [Frx01.\"preco\"]", .mask = "#,##0.00"}}});
    LayoutContext context;
    context.sources["Frx01"] = Products();
    auto empresa = std::make_shared<TableSource>(QStringList{"nome"});
    empresa->addRow({"Farmácia Central"});
    context.sources["Frx02"] = empresa;
    context.values["TituloPrincipal"] = "Preços";
    Report r = BuildLayout(d, context);
    const PreparedReport prepared = Prepare(r);
    // Title and both products fit on one sheet, so its texts are the title followed by three per
    // row, seven in all.
    ASSERT_EQ(prepared.pageCount(), 1);
    // A mask shapes a text that is one value alone; words around a value keep it as it is.
    EXPECT_EQ(PageTexts(prepared.pages[0]),
              (QStringList{"Preços - Farmácia Central", "Dipirona 500 mg", "12,50", "R$ 12.5",
                           "Soro fisiológico", "1.234,90", "R$ 1234.9"}));
    // The document never sets pageMm, so this also checks the default page width of 210 mm.
    EXPECT_NEAR(prepared.pageSizePixels(0).width(), 210 * PixelsPerMm, 0.5);
}

TEST(LayoutDocument, ADerivedLayoutPrintsAsItsBaseUntilChanged)
{
    Report base = StockListing(120);
    const std::vector<QImage> before = Pictures(base);
    // More than one sheet is needed for the comparison to cover page breaks and the bands repeated
    // after them.
    ASSERT_GT(before.size(), 1u);

    // Opened and saved without a change: the same sheets, pixel for pixel.
    const std::optional<LayoutDocument> saved = ReadLayout(WriteLayout(DerivedLayout("listagem.fr3", base)));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->base, "listagem.fr3");
    Report same = BuildLayout(*saved, {}, &base);
    const std::vector<QImage> after = Pictures(same);
    ASSERT_EQ(after.size(), before.size());
    // QImage compares size and pixels, so a shift by a single pixel on a sheet is enough to fail.
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(after[i] == before[i]) << "page " << i + 1;

    // Changed: the title moved and retitled, the page number hidden, a text added; the rest stays.
    LayoutDocument changed = MergeDerived(*saved, base);
    LayoutElement& titulo = changed.bands[0].elements[0];
    titulo.rect.moveLeft(100);
    titulo.text = "Estoque de [TituloPrincipal]";
    // These keys name what differs from the base: x for the move to 100, texto for the new text.
    // The width is not listed, and the last part of the test finds it equal to the base's.
    titulo.changed = {"x", "texto"};
    changed.bands[0].elements[1].visible = false;
    changed.bands[0].elements[1].changed = {"visivel"};
    // This grows the element list of another band, so the reference titulo stays valid. The
    // element has no counterpart in the base and lists no changed keys.
    changed.bands[2].elements.push_back({.rect = {600, 0, 100, 16}, .text = "Qtde"});
    const std::optional<LayoutDocument> reread = ReadLayout(WriteLayout(changed));
    ASSERT_TRUE(reread);
    // Only what changed is written for the base's elements.
    EXPECT_FALSE(WriteLayout(*reread).contains("Db01"));
    LayoutContext context;
    context.values["TituloPrincipal"] = "Loja 1";
    Report r = BuildLayout(*reread, context, &base);
    const PreparedReport prepared = Prepare(r);
    const QStringList texts = PageTexts(prepared.pages[0]);
    EXPECT_TRUE(texts.contains("Estoque de Loja 1"));
    EXPECT_FALSE(texts.contains("Listagem de Estoque"));
    // QStringList::contains matches whole entries only, while the page number would be followed by
    // its figures, so the texts are joined to search for the word inside them.
    EXPECT_FALSE(texts.join('|').contains("Página"));
    EXPECT_TRUE(texts.contains("Qtde"));
    EXPECT_TRUE(texts.contains("Produto 1"));
    // The title stood at x 0 in the base, so it now begins 100 pixels to the right of the content
    // area's left edge. Item rectangles are measured on the sheet, margins included.
    EXPECT_EQ(prepared.pages[0].items.at(0).rect.left(), base.page.contentPixels().left() + 100);

    // The designer shows what the file changed on top of the base.
    const LayoutDocument shown = MergeDerived(*reread, base);
    EXPECT_EQ(shown.bands[0].elements[0].text, "Estoque de [TituloPrincipal]");
    EXPECT_EQ(shown.bands[0].elements[0].rect.width(), base.bands[0].elements[0].rect.width());
    EXPECT_EQ(shown.bands[2].elements[1].text, "[descricao]");
    EXPECT_EQ(shown.bands[2].elements.size(), base.bands[2].elements.size() + 1);
}

TEST(LayoutDocument, BarAndQrCodesOfTheRowDecode)
{
    LayoutDocument d;
    d.pageMm = {100, 60};
    d.marginsMm = {2, 2, 2, 2};
    d.bands.push_back({.kind = BandKind::Detail,
                       .height = 120,
                       .data = "Frx01",
                       .elements = {{.kind = ElementKind::Barcode,
                                     .rect = {10, 10, 200, 60},
                                     .text = "[Frx01.\"codigo\"]",
                                     .symbology = Symbology::Code128},
                                    {.kind = ElementKind::Barcode,
                                     .rect = {230, 10, 140, 100},
                                     .text = "https://loja.example/p/[Frx01.\"codigo\"]",
                                     .symbology = Symbology::QrCode}}});
    auto one = std::make_shared<TableSource>(QStringList{"codigo"});
    one->addRow({"7891000"});
    LayoutContext context;
    context.sources["Frx01"] = one;
    Report r = BuildLayout(d, context);
    const PreparedReport prepared = Prepare(r);
    ASSERT_EQ(prepared.pageCount(), 1);
    const PreparedItem& qr = prepared.pages[0].items.at(1);
    // Collects the outline around all modules of the code. The minimums start far beyond the sheet
    // so that the first rectangle replaces them.
    double l = 1e9, rr = 0, t = 1e9, b = 0;
    for (const QRectF& m : qr.bars) {
        l = std::min(l, m.left());
        rr = std::max(rr, m.right());
        t = std::min(t, m.top());
        b = std::max(b, m.bottom());
    }
    // Square, on the shorter side of its rect, centred across.
    EXPECT_NEAR(rr - l, b - t, 0.01);
    // Without any bars, width and height would both be -1e9 and pass as a square, which this check
    // rules out. The rectangle is 140 by 100, so the side is 100 and 20 pixels stay free on the
    // left and on the right.
    EXPECT_NEAR(b - t, 100, 0.01);
    EXPECT_NEAR((l + rr) / 2, qr.rect.center().x(), 0.01);
    QTemporaryDir dir;
    const QString picture = dir.filePath("etiqueta.png");
    ASSERT_TRUE(RenderPage(prepared, 0, 300).save(picture));
    // The reader prints one line per code in the order it finds them; sorting gives a fixed order,
    // with CODE-128 before QR-Code.
    QStringList found = RunTool("zbarimg", {"--quiet", picture}).split('\n', Qt::SkipEmptyParts);
    found.sort();
    EXPECT_EQ(found, (QStringList{"CODE-128:7891000", "QR-Code:https://loja.example/p/7891000"}));
}
