#include "core/session/globais.h"
#include "platform/ui/message_service.h"
#include "printing/cups_fixture.h"
#include "printing/raw_printer.h"
#include "printing/ui/show_memo.h"
#include "support/fila_captura.h"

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

class ShowMemoTest : public CupsTest
{
protected:
    // Prints to a PDF file chosen in the print box instead of a printer and returns its text.
    QString ImprimirEmPdf(TShowMemoForm& form)
    {
        const QString pdf = pasta.filePath("memo.pdf");
        dialogos.answerPrinterAsPdf(pdf);
        form.BtImprimeClick();
        QProcess texto;
        texto.start("pdftotext", {"-layout", pdf, "-"});
        texto.waitForFinished(30000);
        return QString::fromUtf8(texto.readAllStandardOutput());
    }

    QTemporaryDir pasta;
    OpcoesImpressoraGuardadas opcoes;
    const QStringList linhas{"CUPOM NAO FISCAL", "DIPIRONA 500MG      2 x 4,50", "TOTAL 9,00"};
};

// A printer of no listed model takes the plain lines on this machine's default printer, whatever
// printer an earlier print left in the raw printer; a roll model prints by its model. Either way
// no printer is asked for, the window stays open for another copy, and the text's data carries no
// printer command (a name holding ESC p would open the drawer).
TEST_F(ShowMemoTest, ImprimeAsLinhasNaImpressoraPadraoOuPeloModelo)
{
    const QString saida = addQueue();
    DefinirImpressoraPadrao(queueName());
    PrintDos().PrinterName = "fila_de_um_impresso_anterior";
    // ESC p 0 25: the drawer's pulse; its control bytes are dropped, the letter stays as text.
    QStringList comComando = linhas;
    comComando[1] += QChar(0x1b) + QString("p") + QChar(0) + QChar(0x19);
    QStringList impressas = linhas;
    impressas[1] += "p";
    for (const char* impressora : {"HP LASERJET", ""}) {
        TShowMemoForm form;
        form.Preparar(&comComando, {}, "C", "Cupom", impressora, {}, "N");
        EXPECT_EQ(form.Memo->toPlainText(), comComando.join('\n'));
        EXPECT_EQ(form.windowTitle(), "Cupom");
        QFile::remove(saida);
        form.show();
        form.BtImprimeClick();
        EXPECT_EQ(EsperarSaidaCups(saida), impressas.join("\n\r").toLatin1() + "\n\r") << impressora;
        EXPECT_TRUE(form.isVisible()) << impressora;
        EXPECT_EQ(mensagens->count(), 0) << impressora;
    }
    EXPECT_TRUE(dialogos.printRequests.empty()) << "no printer asked for";

    // A roll model: by its model, on the raw printer as the model's layout asks.
    TShowMemoForm rolo;
    rolo.Preparar(&linhas, {}, "C", "Cupom", "BOBINA 10 CM", {}, "N");
    EXPECT_EQ(rolo.LbImpressora->text(), " Tipo de impressora = Bobina 10 Cm");
    QFile::remove(saida);
    PrintDos().PrinterName = queueName();
    rolo.BtImprimeClick();
    EXPECT_EQ(EsperarSaidaCups(saida), linhas.join("\n\r").toLatin1() + "\n\r");
    EXPECT_EQ(mensagens->count(), 0);
}

// Without a printer that takes the lines the user is told why, and the text is not lost: it goes
// as pages on the printer the user picks.
TEST_F(ShowMemoTest, SemImpressoraPadraoAvisaEImprimeNaEscolhida)
{
    addQueue();
    DefinirImpressoraPadrao(queueName());
    QProcess::execute("lpadmin", {"-h", qEnvironmentVariable("CUPS_SERVER"), "-x", queueName()});
    TShowMemoForm form;
    form.Preparar(&linhas, {}, "C", "Cupom", "HP LASERJET", {}, "N");
    EXPECT_EQ(form.LbImpressora->text(), " Tipo de impressora = Hp Laserjet");
    EXPECT_TRUE(form.BtImprime->isEnabled());
    const QString impresso = ImprimirEmPdf(form);
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->last().text.contains("não foi possível imprimir"))
        << mensagens->last().text.toStdString();
    EXPECT_TRUE(impresso.contains("DIPIRONA 500MG")) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains("TOTAL 9,00"));
}

TEST_F(ShowMemoTest, ArquivoDaPastaTxtESemTituloNaoImprime)
{
    PastaSistema = pasta.path();
    QDir().mkpath(pasta.filePath("txt"));
    QFile arquivo(pasta.filePath("txt/relatorio.txt"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(QString("Relatório de caixa\nSALDO 10,00").toLatin1()); // the raw printers' code page
    arquivo.close();

    TShowMemoForm form;
    form.Preparar(nullptr, "relatorio.txt", "E", {}, {}, {}, {});
    PastaSistema.clear();
    EXPECT_EQ(form.Memo->toPlainText(), "Relatório de caixa\nSALDO 10,00");
    EXPECT_FALSE(form.BtImprime->isEnabled());
    EXPECT_TRUE(form.PnRodape->isHidden());
    EXPECT_EQ(form.LbImpressora->text(), " Não definido impressora sistema assumirá genérica");
}

} // namespace
