/*
 * Checks that the default paper of a CUPS queue decides the sheet a report is printed on, and that
 * the letterhead is exempt from this. A printer description is written with the wanted default, a
 * queue is created from it and selected, and its size is read into the global paper width and
 * height. The report is then printed and the PDF that reaches the queue's output file is measured.
 * Both tests save the two globals first and put them back at the end, as other tests in the
 * process share them.
 */
#include "platform/report/report_model.h"
#include "printing/cups_fixture.h"
#include "printing/printer_list.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/papel_timbrado.h"
#include "printing/ui/pre_imprime.h"
#include "printing/ui/pre_imprime_novo.h"
#include "printing/ui/printer_choice.h"
#include "printing/ui/report_dispatch.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// A PPD of our own whose default paper is `padrao`: the test scheduler has no driver database,
// and a queue needs one to carry a default paper. Jobs go through unfiltered, as PDF.
QString EscreverPpd(const QString& pasta, const QString& padrao)
{
    // A point is 1/72 inch, the unit these descriptions and PDF pages use.
    struct Papel
    {
        const char* nome;
        int largura, altura; // points
    };
    // The default passed in has to be one of these names, or the description would point to a
    // paper it does not define.
    const Papel papeis[] = {{"A4", 595, 842}, {"Letter", 612, 792}, {"w200h300", 200, 300}};
    QString ppd =
        "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
        "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"ZEFRA.PPD\"\n"
        "*Manufacturer: \"Zefra\"\n*Product: \"(Zefra Teste)\"\n*ModelName: \"Zefra Teste\"\n"
        "*ShortNickName: \"Zefra Teste\"\n*NickName: \"Zefra Teste\"\n*PSVersion: \"(3010.000) 0\"\n"
        "*LanguageLevel: \"3\"\n*ColorDevice: False\n*DefaultColorSpace: Gray\n*FileSystem: False\n"
        "*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
        "*cupsVersion: 2.4\n*cupsFilter: \"application/pdf 0 -\"\n";
    // Both groups offer the same papers with the same default. One pass writes the opening, a line
    // per paper and the closing.
    for (const char* grupo : {"PageSize", "PageRegion"}) {
        ppd += QString("*OpenUI *%1: PickOne\n*OrderDependency: 10 AnySetup *%1\n*Default%1: %2\n")
                   .arg(grupo, padrao);
        // For A4 in the first group this gives *PageSize A4/A4: "<</PageSize[595
        // 842]>>setpagedevice".
        for (const Papel& p : papeis)
            ppd += QString("*%1 %2/%2: \"<</PageSize[%3 %4]>>setpagedevice\"\n")
                       .arg(grupo, p.nome)
                       .arg(p.largura)
                       .arg(p.altura);
        ppd += QString("*CloseUI: *%1\n").arg(grupo);
    }
    ppd += "*DefaultImageableArea: " + padrao + "\n";
    // The printable area is the whole sheet, from 0 0 to the full width and height, so the queue
    // adds no margin of its own.
    for (const Papel& p : papeis)
        ppd += QString("*ImageableArea %1/%1: \"0 0 %2 %3\"\n").arg(p.nome).arg(p.largura).arg(p.altura);
    ppd += "*DefaultPaperDimension: " + padrao + "\n";
    for (const Papel& p : papeis)
        ppd += QString("*PaperDimension %1/%1: \"%2 %3\"\n").arg(p.nome).arg(p.largura).arg(p.altura);
    // Named after the paper, so descriptions for several papers can share one folder.
    const QString arquivo = pasta + "/" + padrao + ".ppd";
    QFile f(arquivo);
    // An empty path tells the caller that nothing was written.
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // The file is flushed and closed as f leaves scope, before the caller can hand the path to a
    // queue.
    f.write(ppd.toLatin1());
    return arquivo;
}

// The first page's size, in points, of a PDF as pdfinfo reads it.
QSizeF TamanhoPdf(const QByteArray& pdf)
{
    QTemporaryDir pasta;
    QFile f(pasta.filePath("job.pdf"));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(pdf);
    // Closed before pdfinfo starts, so that the other process finds all the bytes on disk.
    f.close();
    QProcess p;
    p.start("pdfinfo", {f.fileName()});
    p.waitForFinished(60000);
    // A line such as "Page size: 612 x 792 pts (letter)" yields 612 and 792; decimals are accepted
    // as well.
    const QRegularExpressionMatch m = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")
                                          .match(QString::fromUtf8(p.readAllStandardOutput()));
    // The default QSizeF is -1 by -1, so output that could not be read fails the size checks
    // instead of matching by chance.
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

} // namespace

class TamanhoPapelTest : public CupsTest
{
protected:
    bool usaModelo() const override { return true; }
};

TEST_F(TamanhoPapelTest, TheQueuesDefaultPaperIsReadAndTheReportPrintsOnIt)
{
    struct Caso
    {
        const char* papel;
        // Kept as text because the globals hold text. Letter is 612 points, and 612 / 72 * 254 =
        // 2159; the 200 points of the small paper give 705.6, rounded to 706. A4 is expected at
        // its nominal 2100, although 595 points convert to 2099.
        const char* largura; // tenths of a millimetre
        const char* altura;
        QSizeF pontos;
    };
    const Caso casos[] = {
        {"Letter", "2159", "2794", {612, 792}},
        {"A4", "2100", "2970", {595, 842}},
        {"w200h300", "706", "1058", {200, 300}}, // a size of the printer's own
    };
    QTemporaryDir pasta;
    const QString larguraAntes = LarguraPapel, alturaAntes = AlturaPapel;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.papel);
        const QString ppd = EscreverPpd(pasta.path(), c.papel);
        ASSERT_FALSE(ppd.isEmpty());
        const QString saida = addQueue(QString("_") + c.papel, ppd);
        // The queue just added is the last one in the list. It must be selected before the size is
        // read, since the reading takes the paper of the selected printer.
        SelecionarImpressora(queues.back(), -1);
        LerTamanhoPapel();
        EXPECT_EQ(LarguraPapel, c.largura);
        EXPECT_EQ(AlturaPapel, c.altura);

        // A report that keeps no sheet of its own prints on the queue's paper, through the
        // banded exit and through the listings' exit alike.
        for (const bool listagem : {false, true}) {
            SCOPED_TRACE(listagem ? "ImprimirRelatorioQR" : "ImprimirRelatorioFortes");
            auto fonte = std::make_shared<report::TableSource>(QStringList{"nome"});
            fonte->addRow({"Papel da fila"});
            report::Report r;
            r.title = "papel";
            r.source = fonte;
            r.page.marginsMm = QMarginsF(2, 2, 2, 2);
            r.addBand(report::BandKind::Detail, 16).add({.rect = {0, 0, 150, 16}, .column = "nome"});
            // Both passes print to the same queue and file, so the first pass's output has to go
            // or the wait below could return it for the second.
            QFile::remove(saida);
            if (listagem)
                ImprimirRelatorioQR(nullptr, r, {}, {}, {}, "P");
            else
                ImprimirRelatorioFortes(nullptr, r, "N", "P", 1, "0", "");
            // The dispatch writes the chosen size into the caller's report. Millimetres times ten
            // are compared with the tenths read from the queue, and the tolerance of 1 absorbs
            // rounding such as 705.6 against 706.
            EXPECT_NEAR(r.page.size.size(QPageSize::Millimeter).width() * 10, QString(c.largura).toDouble(),
                        1);
            const QSizeF pontos = TamanhoPdf(waitForOutput(saida));
            EXPECT_NEAR(pontos.width(), c.pontos.width(), 1) << pontos.width() << "x" << pontos.height();
            EXPECT_NEAR(pontos.height(), c.pontos.height(), 1);
        }
    }
    LarguraPapel = larguraAntes;
    AlturaPapel = alturaAntes;
}

// The letterhead keeps its A4 sheet on a printer of another paper: its one band fills that sheet
// and would run onto a second, shorter page.
TEST_F(TamanhoPapelTest, TheLetterheadStaysOneA4SheetOnAnotherPaper)
{
    tabelas({"configdolmex"});
    QTemporaryDir pasta;
    const QString larguraAntes = LarguraPapel, alturaAntes = AlturaPapel;
    // Letter is about 279 mm high and A4 is 297 mm, so the height checked below tells clearly
    // which sheet was used.
    addQueue("_Letter", EscreverPpd(pasta.path(), "Letter"));
    SelecionarImpressora(queues.back(), -1);
    ImprimirPapelTimbrado({"Ofício nº 12", "Prezados senhores,"});
    ASSERT_TRUE(RelatorioAtual());
    EXPECT_EQ(RelatorioAtual()->pageCount(), 1);
    EXPECT_NEAR(RelatorioAtual()->page.size.size(QPageSize::Millimeter).height(), 297, 1);
    // The letterhead call hands back no window, so its preview is looked up by type and closed
    // here to keep it out of later tests.
    for (QWidget* janela : QApplication::topLevelWidgets())
        if (qobject_cast<TPreImprimeNovo*>(janela))
            janela->close();
    LarguraPapel = larguraAntes;
    AlturaPapel = alturaAntes;
}
