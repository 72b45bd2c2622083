/*
 * Drives the template-report printing path end to end: reports go through ImprimirFast or a
 * TPreImprimeFast window, and the results are read back as printed output, exported files, message
 * boxes or window state. The fixture gives each test database tables, a configured company name
 * and a system folder, and takes the settings, the report data module and the folder away again.
 * PrepararFast("1") has to come before anything touches DbFrp(), and RelatorioFastAtual() still
 * holds the last report once its preview has closed. Printer answers and preview callbacks are
 * registered on dialogos before the call that opens the dialog. Message counts accumulate within a
 * test unless mensagens->shown is cleared.
 */
#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/files/report_helpers.h"
#include "core/session/variaveis_estado.h"
#include "printing/cups_fixture.h"
#include "printing/db_fast_report.h"
#include "printing/ui/comprovante_entrada.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime_fast.h"
#include "printing/ui/printer_choice.h"
#include "printing/ui/report_dispatch.h"
#include "widgets/form_routines.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

// State shared by the tests here is process-wide (settings, active system, report data module) or
// on disk, so TearDown resets each of them; a test that changes another global has to restore it
// itself.
class ImprimirFastTest : public CupsTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        CupsTest::SetUp();
        // A skip raised inside the base SetUp only returns from that function, so without this
        // check the lines below would go on to use a database that may not be there.
        if (IsSkipped())
            return;
        tabelas({"empresa", "configgeral", "danfe"});
        QDir().mkpath(PastaSistema);
        // An update only changes rows that exist: this relies on configgeral already having one,
        // otherwise the company name stays unset and the receipt test finds no "FARMACIA CENTRAL".
        db->exec("update configgeral set empresa='FARMACIA CENTRAL'");
        db->exec("insert into empresa (descricao,empresanomecompleto) values ('LOJA','Farmácia Loja Ltda')");
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a skipped SetUp, so every step here must cope with
        // nothing having been prepared. The base TearDown comes last, after this fixture's own
        // state is gone.
        PrepararFast("0");
        EstadoVariaveis().SistemaAtivo.clear();
        Settings().clear();
        QDir(PastaSistema).removeRecursively();
        CupsTest::TearDown();
    }
};

} // namespace

TEST_F(ImprimirFastTest, CashEntryReceiptPrintsOnTheConsumerNotePrinterWithTheConfiguredNameWhenNoLogo)
{
    const QString saida = addQueue();
    // The receipt call takes no printer name; this setting is what leads it to the test queue,
    // whose output file is the path kept in saida.
    Settings().set("ImpressoraNotaConsumidor", queueName());
    EstadoVariaveis().SistemaAtivo = "Zefra";
    ImprimirComprovanteEntrada("LOJA", "150,00", "Dinheiro", "Troco do dia");
    EXPECT_EQ(mensagens->count(), 0);
    EXPECT_EQ(DbFrp(), nullptr); // the data module is freed after printing
    const QString texto = TextoPdf(waitForOutput(saida));
    EXPECT_TRUE(texto.contains("Comprovante de Entrada")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("R$ 150,00"));
    EXPECT_TRUE(texto.contains("Troco do dia"));
    EXPECT_TRUE(texto.contains("FARMACIA CENTRAL")); // the company has no logo: the configuration's
}

TEST_F(ImprimirFastTest, AnUnknownTemplateIsRefusedAndExportsNameTheirPages)
{
    EXPECT_FALSE(ImprimirFast("naoexiste.fr3", "T", "", "", nullptr, "S"));
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->last().text.contains("[naoexiste.fr3]"));

    // Mode "G" writes the PDF and one picture per page into the tablet folder.
    PrepararFast("1");
    // The single literal row supplies the columns valor, forma and finalidade without needing a
    // table. One row also keeps the receipt to one page, which the picture checks below depend on.
    AbrirSql(DbFrp()->Zq(1), &QvDbGlobal().Rede, "select '10' valor, 'Pix' forma, 'x' finalidade");
    QDir().mkpath(PastaSistema + "/Tablet");
    // Both leftovers are empty files. An empty file loads as a null QImage, so a non-null
    // relimg.1.jpg proves the export rewrote it, while relimg.2.jpg belongs to no page of this
    // report and has to be deleted.
    for (const char* velha : {"/Tablet/relimg.1.jpg", "/Tablet/relimg.2.jpg"}) {
        QFile f(PastaSistema + velha);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
    }
    ASSERT_TRUE(
        ImprimirFast("TermicaDinheiroCaixa04082017.fr3", "LOJA", "Comprovante de Entrada", "", nullptr, "G"));
    EXPECT_TRUE(QFile::exists(PastaSistema + "/Tablet/relimg.pdf"));
    EXPECT_FALSE(QImage(PastaSistema + "/Tablet/relimg.1.jpg").isNull());
    EXPECT_FALSE(QFile::exists(PastaSistema + "/Tablet/relimg.2.jpg")); // the old page went

    // The banded exit's pages are named p001<name>.jpg through the PDF.
    RelatorioAtual() = RelatorioFastAtual();
    // "Fortes" exports whatever RelatorioAtual() holds, hence the assignment just before. The page
    // number goes in front of the name here (p001nota.jpg), unlike the relimg.1.jpg form of mode
    // "G".
    ExportarRelatorioImagem("Fortes", "nota");
    EXPECT_TRUE(QFile::exists(PastaSistema + "/Tablet/nota.pdf"));
    EXPECT_TRUE(QFile::exists(PastaSistema + "/Tablet/p001nota.jpg"));
    // An empty name falls back to relimg, and the "email" type writes under nuvem/email instead of
    // Tablet.
    ExportarRelatorioImagem("email", "");
    EXPECT_TRUE(QFile::exists(PastaSistema + "/nuvem/email/p001relimg.jpg"));

    // A name that would climb out of the folder is kept inside it.
    for (const char* tipo : {"fast", "Fortes"}) {
        SCOPED_TRACE(tipo);
        ExportarRelatorioImagem(tipo, "../fora");
        EXPECT_FALSE(QFile::exists(PastaSistema + "/fora.pdf"));
        // The exact cleaned name is left open: any single PDF in Tablet with "fora" in its name
        // will do.
        EXPECT_TRUE(QDir(PastaSistema + "/Tablet").entryList({"*fora*.pdf"}).size() == 1);
        // Files of one type are removed before the next is tried, otherwise the second pass would
        // count the first one's PDF and find two.
        QFile::remove(PastaSistema + "/fora.pdf");
        for (const QString& f : QDir(PastaSistema + "/Tablet").entryList({"*fora*.pdf"}))
            QFile::remove(PastaSistema + "/Tablet/" + f);
    }
}

TEST_F(ImprimirFastTest, TheTemplateWindowZoomsByWholePagesAndAlwaysAppendsPdf)
{
    PrepararFast("1");
    VariaveisFast variaveis;
    variaveis.TituloPrincipal = "LOJA";
    variaveis.TituloSecundario = "Comprovante de Entrada";
    report::Report r = ModeloComprovanteEntrada(variaveis);
    TPreImprimeFast janela(std::make_shared<report::PreparedReport>(report::Prepare(r)));
    // One click gives 2, so the window opens at a factor of 1.
    janela.BtZoomMais->click();
    EXPECT_DOUBLE_EQ(janela.zoom(), 2);
    // "+" and "-" typed in the zoom box zoom as its buttons do; a factor typed there is applied.
    const QColor base = janela.spZoom->palette().color(QPalette::Base);
    // The focus events are sent straight to the box, so the colour change can be checked before
    // the window has been shown or activated.
    QFocusEvent entrada(QEvent::FocusIn);
    QApplication::sendEvent(janela.spZoom, &entrada);
    EXPECT_EQ(janela.spZoom->palette().color(QPalette::Base), QColor(255, 255, 128));
    QTest::keyClicks(janela.spZoom, "+");
    EXPECT_DOUBLE_EQ(janela.zoom(), 3);
    EXPECT_EQ(janela.spZoom->text(), "3");
    QTest::keyClicks(janela.spZoom, "-");
    EXPECT_DOUBLE_EQ(janela.zoom(), 2);
    janela.spZoom->selectAll();
    QTest::keyClicks(janela.spZoom, "1.5");
    QTest::keyClick(janela.spZoom, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(janela.zoom(), 1.5);
    QFocusEvent saida(QEvent::FocusOut);
    QApplication::sendEvent(janela.spZoom, &saida);
    EXPECT_EQ(janela.spZoom->palette().color(QPalette::Base), base);
    janela.definirZoom(2);
    // Below 1 the steps are no longer whole: from 2, four whole steps would land on -2, but the
    // zoom must end at 0.25.
    for (int i = 0; i < 4; ++i)
        janela.BtZoomMenus->click();
    EXPECT_DOUBLE_EQ(janela.zoom(), 0.25);
    janela.BtPdfClick();
    const auto* faixa = janela.PnGravar->findChild<QGroupBox*>("GrupoFaixaGravacao");
    ASSERT_NE(faixa, nullptr);
    EXPECT_EQ(faixa->title(), " Faixa de Gravação ");
    // This test never creates the Pdf folder, so saving has to make it. The first save is still
    // refused because the name is empty.
    janela.GravarDiretorio->setText(PastaSistema + "/Pdf");
    janela.BtGravarClick();
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text, "ANA, Define o Nome do Arquivos que será Gravado !!!");
    // The suffix is added even when it was typed, so "caixa.pdf" is stored as caixa.pdf.pdf. The
    // list check below expects that doubled name.
    janela.FileName->setText("caixa.pdf");
    janela.BtGravarClick();
    EXPECT_TRUE(QFile::exists(PastaSistema + "/Pdf/caixa.pdf.pdf"));

    // The panel lists the folder's PDF files, and a double click on one takes its name.
    QFile outro(PastaSistema + "/Pdf/notas.txt");
    ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
    outro.close();
    janela.show();
    QApplication::setActiveWindow(&janela);
    janela.BtPdf->click();
    ASSERT_TRUE(janela.PnGravar->isVisible());
    // Opening the panel again clears the name used for the last save, so an old file is not
    // overwritten by accident.
    EXPECT_TRUE(janela.FileName->text().isEmpty());
    // The folder now holds caixa.pdf.pdf and notas.txt; a count of one shows the text file is
    // filtered out.
    ASSERT_EQ(janela.GravarArquivos->count(), 1);
    EXPECT_EQ(janela.GravarArquivos->item(0)->text(), "caixa.pdf.pdf");
    const QRect linha = janela.GravarArquivos->visualItemRect(janela.GravarArquivos->item(0));
    // An item view receives mouse events on its viewport, and visualItemRect is in viewport
    // coordinates, so the clicks go there rather than to the list widget.
    QTest::mouseClick(janela.GravarArquivos->viewport(), Qt::LeftButton, {}, linha.center());
    QTest::mouseDClick(janela.GravarArquivos->viewport(), Qt::LeftButton, {}, linha.center());
    EXPECT_EQ(janela.FileName->text(), "caixa.pdf.pdf");

    // Enter in the name saves, as the panel's "Gravar" does, and the window stays open.
    janela.FileName->setText("fechamento");
    QTest::keyClick(janela.FileName, Qt::Key_Return);
    EXPECT_TRUE(QFile::exists(PastaSistema + "/Pdf/fechamento.pdf"));
    EXPECT_FALSE(janela.PnGravar->isVisible());
    EXPECT_TRUE(janela.isVisible());
    // Enter in the zoom box applies the factor typed and presses no button of the window.
    janela.spZoom->selectAll();
    QTest::keyClicks(janela.spZoom, "2");
    QTest::keyClick(janela.spZoom, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(janela.zoom(), 2);
    EXPECT_TRUE(janela.isVisible());
    janela.close();
}

// The print button of the template window: what the chosen printer takes is printed, and a
// printer that takes nothing is told to the user instead of passing for a printed report.
TEST_F(ImprimirFastTest, ThePrintButtonTellsAPrinterThatTookNothing)
{
    struct Caso
    {
        const char* nome;
        QString arquivo;
        bool impresso;
    };
    // Creating Pdf makes the first case writable; the second path sits under folders that are left
    // missing so that its print fails.
    QDir().mkpath(PastaSistema + "/Pdf");
    const Caso casos[] = {
        {"arquivo gravavel", PastaSistema + "/Pdf/impresso.pdf", true},
        {"pasta inexistente", PastaSistema + "/nao/existe/impresso.pdf", false},
    };
    PrepararFast("1");
    VariaveisFast variaveis;
    variaveis.TituloPrincipal = "LOJA";
    variaveis.TituloSecundario = "Comprovante de Entrada";
    report::Report r = ModeloComprovanteEntrada(variaveis);
    TPreImprimeFast janela(std::make_shared<report::PreparedReport>(report::Prepare(r)));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The window is reused for both cases, so the messages are cleared to make each count
        // belong to one case.
        mensagens->shown.clear();
        // The answer must be in place before the click, because the printer is asked for while
        // BtImpressaoClick runs.
        dialogos.answerPrinterAsPdf(c.arquivo);
        janela.BtImpressaoClick();
        EXPECT_EQ(QFile::exists(c.arquivo), c.impresso);
        if (c.impresso) {
            EXPECT_EQ(mensagens->count(), 0);
        } else {
            ASSERT_EQ(mensagens->count(), 1);
            EXPECT_TRUE(mensagens->last().text.contains("não foi possível imprimir na impressora [" +
                                                        c.arquivo + "]"))
                << mensagens->last().text.toStdString();
        }
    }
}

TEST_F(ImprimirFastTest, SmallHelpersOfTheReportEntry)
{
    // The last part fills two digits: 5, 2, 3 and 14 give 52314, and 1, 0, 0 and 1 give 10001, not
    // 1001. A version with parts missing throws instead of yielding a smaller number.
    EXPECT_EQ(VersaoParaNumero("5.2.3-14"), 52314);
    EXPECT_EQ(VersaoParaNumero("1.0.0-1"), 10001);
    EXPECT_THROW(VersaoParaNumero("1.0"), std::invalid_argument);
    // The search ignores case and counts from zero, so "ABC" matches "abc" at position 1.
    EXPECT_EQ(PosicaoNaLista("ABC", {"x", "abc", "y"}), 1);
    // An empty entry ends the list: "z" stands at position 2, but the search stops at position 1
    // and reports -1.
    EXPECT_EQ(PosicaoNaLista("z", {"x", "", "z"}), -1);
    db->exec(
        "insert into danfe (empresa,numero,danfe,autorizacao) values ('LOJA','12','Autorizado','nfce123')");
    // The authorisation is upper-cased and put in brackets after the status; a number with no row
    // gives an empty string, not an error.
    EXPECT_EQ(SituacaoDanfe("LOJA", "12"), "Autorizado(NFCE123)");
    EXPECT_EQ(SituacaoDanfe("LOJA", "13"), "");
    const QString origem = PastaSistema + "/a.txt", destino = PastaSistema + "/b.txt";
    QFile a(origem);
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write("novo");
    a.close();
    QFile b(destino);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write("velho");
    b.close();
    // The destination already exists and is longer than the source: "novo" written over "velho"
    // without truncating would read "novoo". QFile::copy on its own refuses an existing
    // destination.
    EXPECT_TRUE(CopiarArquivo(origem, destino));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), "novo");
    EXPECT_FALSE(CopiarArquivo(PastaSistema + "/nada.txt", destino));
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->last().text.contains("nada.txt"));
}

TEST_F(ImprimirFastTest, ALayoutSeesThePageTotalAndTheFocusReturnsAfterThePreview)
{
    // A layout of several pages that prints "Página n de N" from the page total it is given.
    RegistrarModeloFast("totalpaginasteste.fr3", [](const VariaveisFast& v) {
        using namespace report;
        auto fonte = std::make_shared<TableSource>(QStringList{"nome"});
        // At 16 pixels a row, 150 rows come to 2400 pixels, meant to overflow one page; the check
        // on paginas below confirms it.
        for (int i = 1; i <= 150; ++i)
            fonte->addRow({QString("Linha %1").arg(i)});
        Report r;
        r.source = fonte;
        // PaginasTotal is joined into the text while the layout is being built, so the page count
        // must be known before the final build. [PAGE] stays in the text as a marker and is
        // resolved when the pages are prepared.
        r.addBand(BandKind::PageHeader, 20)
            .add({.rect = {0, 0, 300, 20}, .text = "Página [PAGE] de " + v.PaginasTotal});
        r.addBand(BandKind::Detail, 16).add({.rect = {0, 0, 300, 16}, .column = "nome"});
        return r;
    });
    QLineEdit campo;
    campo.show();
    QLineEdit outro;
    outro.show();
    // Focus is put on the other field first, so that finding it on campo afterwards means the
    // preview's return moved it.
    outro.setFocus();
    FocoRetornoRelatorio = &campo;
    dialogos.whenOpened<TPreImprimeFast>([](TPreImprimeFast& janela) { janela.close(); });
    ASSERT_TRUE(ImprimirFast("totalpaginasteste.fr3", "T", "", "", nullptr, "S"));
    // The global points at a local widget, so it is cleared before campo goes out of scope and
    // leaves it dangling.
    FocoRetornoRelatorio = nullptr;
    const auto& preparado = RelatorioFastAtual();
    ASSERT_TRUE(preparado);
    const int paginas = preparado->pageCount();
    ASSERT_GE(paginas, 2);
    QStringList textos;
    for (const report::PreparedItem& item : preparado->pages.front().items)
        textos << item.text;
    EXPECT_TRUE(textos.contains(QString("Página 1 de %1").arg(paginas))) << textos.join('|').toStdString();
    EXPECT_EQ(campo.window()->focusWidget(), &campo);
}

// The preview opened from a maximised window (the cash desk) stands above it and takes the focus.
TEST_F(ImprimirFastTest, ThePreviewStandsAboveTheWindowItWasOpenedFrom)
{
    RegistrarModeloFast("previaacimateste.fr3", [](const VariaveisFast&) {
        using namespace report;
        auto fonte = std::make_shared<TableSource>(QStringList{"nome"});
        fonte->addRow({QString("Linha")});
        Report r;
        r.source = fonte;
        r.addBand(BandKind::Detail, 16).add({.rect = {0, 0, 300, 16}, .column = "nome"});
        return r;
    });
    QWidget caixa;
    caixa.showMaximized();
    caixa.activateWindow();
    // The preview takes its owner from the window it is opened from, so caixa has to be active
    // first; activation is asynchronous, hence the wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&caixa));
    bool acima = false;
    dialogos.whenOpened<TPreImprimeFast>([&](TPreImprimeFast& janela) {
        // A transient parent is what makes the window system keep the preview above caixa. It is
        // read inside the callback, while the preview is open; acima starts false, so a callback
        // that never runs also fails the test.
        acima = janela.windowHandle() && janela.windowHandle()->transientParent() == caixa.windowHandle();
        janela.close();
    });
    ASSERT_TRUE(ImprimirFast("previaacimateste.fr3", "T", "", "", nullptr, "S"));
    EXPECT_TRUE(acima);
}

// The template window's page buttons, with the page they show and the count beside them; the
// arrow keys zoom by whole pages and Esc closes.
TEST_F(ImprimirFastTest, TheTemplateWindowsPageButtonsShowThePageAndTheCount)
{
    auto fonte = std::make_shared<report::TableSource>(QStringList{"nome"});
    report::Report r;
    r.source = fonte;
    r.addBand(report::BandKind::Detail, 16).add({.rect = {0, 0, 300, 16}, .column = "nome"});
    // Rows are added one at a time until the report reaches three pages, which keeps the test
    // independent of page height. The report shares the source by pointer, so each Prepare sees
    // the rows added since.
    for (int i = 1; report::Prepare(r).pageCount() < 3; ++i)
        fonte->addRow({QString("Linha %1").arg(i)});
    TPreImprimeFast janela(std::make_shared<report::PreparedReport>(report::Prepare(r)));
    janela.show();
    // The order matters, as each step starts from the page the previous one left: last 3, back to
    // 2, first 1, forward to 2.
    const struct
    {
        QPushButton* botao;
        const char* rotulo;
    } passos[] = {{janela.BtUltima, "3 / 3"},
                  {janela.BtAnterior, "2 / 3"},
                  {janela.BtPrimeira, "1 / 3"},
                  {janela.BtProxima, "2 / 3"}};
    for (const auto& p : passos) {
        p.botao->click();
        EXPECT_EQ(janela.LblPreviewPage->text(), p.rotulo) << p.botao->objectName().toStdString();
    }
    QTest::keyClick(&janela, Qt::Key_Up);
    EXPECT_DOUBLE_EQ(janela.zoom(), 2);
    QTest::keyClick(&janela, Qt::Key_Down);
    EXPECT_DOUBLE_EQ(janela.zoom(), 1);
    QTest::keyClick(&janela, Qt::Key_Escape);
    EXPECT_FALSE(janela.isVisible());
}
