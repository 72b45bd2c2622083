// Pages that differ from one another: bands printed on some pages only, a band that starts a new
// page, a band laid out by the page it lands on, continuous paper, and jobs of several documents.

#include "platform/report/report_output.h"
#include "report_fixture.h"

#include <QBuffer>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace report;

namespace {

// Rows of a fixed height under a page header, with two page footers.
Report Linhas(int linhas)
{
    auto source = std::make_shared<TableSource>(QStringList{"n"});
    for (int i = 1; i <= linhas; ++i)
        source->addRow({QString("Linha %1").arg(i)});
    Report r;
    r.source = source;
    r.page.marginsMm = {10, 10, 10, 10};
    r.addBand(BandKind::PageHeader, 20, "cabecalho")
        .add({.rect = {0, 0, 300, 20}, .text = "Página [PAGE]/[PAGES]"});
    r.addBand(BandKind::Detail, 20, "linha").add({.rect = {0, 0, 300, 20}, .column = "n"});
    r.addBand(BandKind::PageFooter, 100, "totais")
        .add({.rect = {0, 0, 300, 20}, .text = "Totais da primeira"});
    r.addBand(BandKind::PageFooter, 30, "rodape").add({.rect = {0, 0, 300, 20}, .text = "Rodapé"});
    return r;
}

double Topo(const PreparedPage& page, const QString& text)
{
    for (const auto& item : page.items)
        if (item.text == text)
            return item.rect.top();
    return -1;
}

int LinhasNaPagina(const PreparedPage& page)
{
    int n = 0;
    for (const auto& item : page.items)
        n += item.text.startsWith("Linha ") ? 1 : 0;
    return n;
}

} // namespace

TEST(ReportPages, StackedPageFootersDoNotOverlap)
{
    Report r = Linhas(3);
    const PreparedReport p = Prepare(r);
    ASSERT_EQ(p.pageCount(), 1);
    // The second footer starts where the first ends, at the bottom of the content.
    EXPECT_DOUBLE_EQ(Topo(p.pages[0], "Rodapé") - Topo(p.pages[0], "Totais da primeira"), 100);
    EXPECT_DOUBLE_EQ(Topo(p.pages[0], "Rodapé") + 30, r.page.contentPixels().bottom());
}

TEST(ReportPages, AFooterOfPageOneOnlyLeavesItsRoomToTheRowsOfTheNextPages)
{
    Report r = Linhas(120);
    r.band("totais")->onPage = [](int page) { return page == 1; };
    const PreparedReport p = Prepare(r);
    ASSERT_GE(p.pageCount(), 3);
    EXPECT_GE(Topo(p.pages[0], "Totais da primeira"), 0);
    EXPECT_LT(Topo(p.pages[1], "Totais da primeira"), 0);
    // 100 pixels more room: five more rows on page 2 than on page 1.
    EXPECT_EQ(LinhasNaPagina(p.pages[1]) - LinhasNaPagina(p.pages[0]), 5);
    EXPECT_DOUBLE_EQ(Topo(p.pages[1], "Rodapé") + 30, r.page.contentPixels().bottom());
}

TEST(ReportPages, ABandCanAskForANewPageAndBeLaidOutByThePageItLandsOn)
{
    Report r = Linhas(3);
    Band& resumo = r.addBand(BandKind::Summary, 20, "resumo");
    resumo.add({.rect = {0, 0, 300, 20}, .text = "Resumo"});
    resumo.newPageBefore = [](int page) { return page == 1; };
    resumo.onPlace = [](Band& b, int page) { b.elements[0].text = QString("Resumo na página %1").arg(page); };
    const PreparedReport p = Prepare(r);
    ASSERT_EQ(p.pageCount(), 2);
    EXPECT_EQ(LinhasNaPagina(p.pages[0]), 3);
    EXPECT_TRUE(PageTexts(p.pages[1]).contains("Resumo na página 2"));
    EXPECT_TRUE(PageTexts(p.pages[1]).contains("Página 2/2"));
}

TEST(ReportPages, ContinuousPaperEndsWhereItsContentEnds)
{
    for (int linhas : {5, 200}) {
        Report r = Linhas(linhas);
        r.page.size = QPageSize(QSizeF(80, 100), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        r.page.continuous = true;
        const PreparedReport p = Prepare(r);
        ASSERT_EQ(p.pageCount(), 1) << linhas;
        // Header, the rows, both footers after them, and the bottom margin.
        const double altura = 10 * PixelsPerMm + 20 + 20 * linhas + 130 + 10 * PixelsPerMm;
        EXPECT_NEAR(p.pageSizePixels(0).height(), altura, 0.01) << linhas;
        EXPECT_NEAR(p.pageSizePixels(0).width(), 80 * PixelsPerMm, 0.01);
        EXPECT_NEAR(p.page.layout().fullRect(QPageLayout::Millimeter).height(), altura / PixelsPerMm, 0.01);
    }
}

TEST(ReportPages, AJobOfSeveralDocumentsKeepsEachOnesSheetAndNumbering)
{
    Report a4 = Linhas(60);
    PreparedReport job = Prepare(a4);
    const int paginasA4 = job.pageCount();
    ASSERT_GE(paginasA4, 2);
    Report rolo = Linhas(4);
    rolo.page.size = QPageSize(QSizeF(80, 100), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    rolo.page.continuous = true;
    PreparedReport recibo = Prepare(rolo);
    const QSizeF folhaRecibo = recibo.pageSizePixels(0);
    job.append(std::move(recibo));
    ASSERT_EQ(job.pageCount(), paginasA4 + 1);
    EXPECT_TRUE(PageTexts(job.pages[size_t(paginasA4)]).contains("Página 1/1"));
    EXPECT_EQ(job.pageSizePixels(paginasA4), folhaRecibo);
    EXPECT_EQ(job.pageSizePixels(0), a4.page.sizePixels());

    // The PDF keeps both sheets, and says what it is.
    QBuffer pdf;
    ASSERT_TRUE(pdf.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        WritePdf(job, pdf, {.title = "Lote", .creator = "Teste", .keywords = "Número:1; Valor total: 2,00"}));
    QTemporaryDir dir;
    QFile arquivo(dir.filePath("lote.pdf"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(pdf.data());
    arquivo.close();
    const QString info =
        RunTool("pdfinfo", {"-f", "1", "-l", QString::number(paginasA4 + 1), arquivo.fileName()});
    EXPECT_TRUE(info.contains(QRegularExpression("Title: +Lote"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page +1 size: +595(\\.\\d+)? x 84[12]")))
        << info.toStdString();
    EXPECT_TRUE(
        info.contains(QRegularExpression(QString("Page +%1 size: +22[67](\\.\\d+)? x").arg(paginasA4 + 1))))
        << info.toStdString();
    EXPECT_TRUE(RunTool("pdfinfo", {"-meta", arquivo.fileName()}).contains("Número:1; Valor total: 2,00"));
}

TEST(ReportPages, ATitleOrHeaderTallerThanThePageRunsPastItAndTheRowsGoOn)
{
    for (const BandKind kind : {BandKind::Title, BandKind::PageHeader}) {
        Report r = Linhas(3);
        r.bands.insert(r.bands.begin(), Band{.kind = kind, .name = "alto", .height = 5000});
        r.bands.front().add({.rect = {0, 0, 300, 20}, .text = "Alto"});
        const PreparedReport p = Prepare(r);
        // Nothing fits under it, so each page holds it and one row.
        ASSERT_FALSE(p.pages.empty());
        EXPECT_GE(Topo(p.pages[0], "Alto"), 0) << int(kind);
        int linhas = 0;
        for (const PreparedPage& page : p.pages)
            linhas += LinhasNaPagina(page);
        EXPECT_EQ(linhas, 3) << int(kind);
        EXPECT_LE(p.pageCount(), 3) << int(kind);
    }
}

// Headers of the first page that leave no room for the first row: the rows go on to the second
// page, whose header is smaller. Headers as tall on every page leave the row running past the
// first page instead of opening page after page.
TEST(ReportPages, ARowThatDoesNotFitUnderTheFirstPagesHeadersGoesOnToTheNext)
{
    struct Caso
    {
        const char* nome;
        bool soNaPrimeira;
        int paginas;
        int linhasNaPrimeira;
    };
    const Caso casos[] = {
        {"header of page 1 only", true, 2, 0},
        {"header of every page", false, 1, 1},
    };
    for (const Caso& c : casos) {
        Report r = Linhas(1);
        const double sobra = r.page.contentPixels().height() - 20 - 130;
        Band& blocos = r.addBand(BandKind::PageHeader, sobra - 10, "blocos");
        blocos.add({.rect = {0, 0, 300, 20}, .text = "Blocos da primeira"});
        if (c.soNaPrimeira)
            blocos.onPage = [](int page) { return page == 1; };
        const PreparedReport p = Prepare(r);
        ASSERT_EQ(p.pageCount(), c.paginas) << c.nome;
        EXPECT_EQ(LinhasNaPagina(p.pages[0]), c.linhasNaPrimeira) << c.nome;
        EXPECT_TRUE(PageTexts(p.pages[0]).contains("Blocos da primeira")) << c.nome;
        if (c.paginas == 2) {
            EXPECT_EQ(LinhasNaPagina(p.pages[1]), 1) << c.nome;
            EXPECT_FALSE(PageTexts(p.pages[1]).contains("Blocos da primeira")) << c.nome;
            EXPECT_DOUBLE_EQ(Topo(p.pages[1], "Linha 1"), r.page.contentPixels().top() + 20) << c.nome;
        }
    }
}
