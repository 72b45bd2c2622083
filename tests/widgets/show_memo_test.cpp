/*
 * Checks the window that shows a text and prints it. ModoImpressaoMemo is tested as a plain
 * function over a table of cases, while the window is filled by Preparar, either from a list of
 * lines or from a file, and then inspected through its widgets. Printing is verified end to end by
 * sending the output to a PDF and reading its text back.
 */
#include "core/session/globais.h"
#include "platform/ui/message_service.h"
#include "support/zefra_test.h"
#include "widgets/tools/show_memo.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

TEST(ShowMemo, ModoDeImpressaoPeloModeloEImpressora)
{
    // The cases show an order of precedence. For EPSON TM-T20 a model file wins even with "S";
    // without a model, "S" leaves only closing; with "N" the printer's name decides, in any letter
    // case. Names that match nothing, and the empty name, give Bruta.
    const struct
    {
        const char* impressora;
        const char* modelo;
        const char* direto;
        ImpressaoMemo modo;
    } casos[] = {
        {"EPSON TM-T20", "cupom.fr3", "S", ImpressaoMemo::Modelo},
        {"EPSON TM-T20", "", "S", ImpressaoMemo::SomenteFechar},
        {"Epson TM-T20", "", "N", ImpressaoMemo::PorModelo},
        {"EPSON TM", "", "N", ImpressaoMemo::PorModelo}, // part of a listed model
        {"bobina 10 cm", "", "", ImpressaoMemo::PorModelo},
        {"PROCOMP", "", "", ImpressaoMemo::PorModelo},
        {"HP LASERJET", "", "", ImpressaoMemo::Bruta},
        {"", "", "", ImpressaoMemo::Bruta}, // no printer: the default one
    };
    for (const auto& c : casos)
        EXPECT_EQ(ModoImpressaoMemo(c.impressora, c.modelo, c.direto), c.modo)
            << c.impressora << "|" << c.modelo;
}

class ShowMemoTest : public ZefraTestBase
{
protected:
    // Prints to a PDF file chosen in the print box instead of a printer and returns its text.
    QString ImprimirEmPdf(TShowMemoForm& form)
    {
        const QString pdf = pasta.filePath("memo.pdf");
        // The answer to the print box must be set before the click that opens it. If pdftotext
        // does not start or prints nothing, the result is an empty string and the caller's
        // contains checks fail.
        dialogos.answerPrinterAsPdf(pdf);
        form.BtImprimeClick();
        QProcess texto;
        texto.start("pdftotext", {"-layout", pdf, "-"});
        texto.waitForFinished(30000);
        return QString::fromUtf8(texto.readAllStandardOutput());
    }

    // Each test gets its own folder, removed together with the fixture.
    QTemporaryDir pasta;
};

TEST_F(ShowMemoTest, MostraOTextoDoMemoEImprimeNaImpressoraEscolhida)
{
    TShowMemoForm form;
    const QStringList linhas{"CUPOM NAO FISCAL", "DIPIRONA 500MG      2 x 4,50", "TOTAL 9,00"};
    form.Preparar(&linhas, {}, "C", "Cupom", "HP LASERJET", {}, "N");

    EXPECT_EQ(form.Memo->toPlainText(), linhas.join('\n'));
    EXPECT_EQ(form.windowTitle(), "Cupom");
    // The label shows the name with each word capitalised, not as it was passed.
    EXPECT_EQ(form.LbImpressora->text(), " Tipo de impressora = Hp Laserjet");
    EXPECT_TRUE(form.BtImprime->isEnabled());
    const QString impresso = ImprimirEmPdf(form);
    EXPECT_TRUE(impresso.contains("DIPIRONA 500MG")) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains("TOTAL 9,00"));
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(ShowMemoTest, ArquivoDaPastaTxtESemTituloNaoImprime)
{
    // The file is looked up in the txt folder under this global path, so the path must be set
    // before Preparar. It is cleared right after, because other tests share it.
    PastaSistema = pasta.path();
    QDir().mkpath(pasta.filePath("txt"));
    QFile arquivo(pasta.filePath("txt/relatorio.txt"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(QString("Relatório de caixa\nSALDO 10,00").toLatin1()); // the raw printers' code page
    // Closing flushes the buffered text, so that Preparar finds the whole file on disk.
    arquivo.close();

    TShowMemoForm form;
    // With a null list the text comes from the named file. The accented letter in the expected
    // text shows that its Latin-1 bytes are decoded correctly.
    form.Preparar(nullptr, "relatorio.txt", "E", {}, {}, {}, {});
    PastaSistema.clear();
    EXPECT_EQ(form.Memo->toPlainText(), "Relatório de caixa\nSALDO 10,00");
    EXPECT_FALSE(form.BtImprime->isEnabled());
    EXPECT_TRUE(form.PnRodape->isHidden());
    EXPECT_EQ(form.LbImpressora->text(), " Não definido impressora sistema assumirá genérica");
}

} // namespace
