/*
 * Drives the print preview window, TPreImprimeNovo, through its own buttons and fields, and checks
 * what comes out: widget states, saved files, PDFs caught from print queues and the messages told
 * to the user. The reports are made in memory by two helpers, one that sets the number of pages by
 * its number of rows and one with a picture, accents and amounts. Printing and saving go in two
 * steps: a button opens the panel and prepares its fields, then the fields are filled and the
 * panel is confirmed. The last tests also print through despacho::Imprimir without a window.
 * CupsTest supplies the queues and collects the messages and the answers to dialogs.
 */
#include "core/session/globais.h"
#include "printing/cups_fixture.h"
#include "printing/ui/pre_imprime_novo.h"
#include "printing/ui/printer_choice.h"
#include "printing/ui/report_dispatch.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Makes a report of numbered rows whose length decides its pages: 3 rows fit on one page, while
// 200 take several. The header's [PAGE] becomes the page number, which lets a test tell from the
// output which pages were printed.
std::shared_ptr<report::PreparedReport> RelatorioDeLinhas(int linhas, const QString& titulo = "Teste")
{
    using namespace report;
    auto fonte = std::make_shared<TableSource>(QStringList{"nome"});
    for (int i = 1; i <= linhas; ++i)
        fonte->addRow({QString("Linha %1").arg(i)});
    Report r;
    r.title = titulo;
    r.source = fonte;
    // The header band repeats on the pages and the detail band once per row of the source, filled
    // from its nome column.
    r.addBand(BandKind::PageHeader, 20).add({.rect = {0, 0, 300, 20}, .text = "Página [PAGE]"});
    r.addBand(BandKind::Detail, 16).add({.rect = {0, 0, 300, 16}, .column = "nome", .caption = "Nome"});
    return std::make_shared<PreparedReport>(Prepare(r));
}

} // namespace

TEST_F(CupsTest, PreImprimeNovo_OnePageReportLocksTheRange)
{
    auto* janela = new TPreImprimeNovo(RelatorioDeLinhas(3), nullptr, "N", nullptr);
    // Opening the print panel is what works out the page range, so the fields are checked after
    // it.
    janela->BtImpressaoClick();
    EXPECT_EQ(janela->Todas->text(), "Só tem uma Página");
    EXPECT_FALSE(janela->PaginaInicio->isEnabled());
    EXPECT_EQ(janela->PaginaFim->text(), "1");
    // Locked, the range is silver; a report of several pages makes it editable and white again.
    const QColor prata(192, 192, 192);
    for (QLineEdit* e : {janela->PaginaInicio, janela->PaginaFim}) {
        EXPECT_EQ(e->palette().color(QPalette::Base), prata);
    }
    janela->close();
    auto* varias = new TPreImprimeNovo(RelatorioDeLinhas(200), nullptr, "N", nullptr);
    // Both panels are opened because each prepares its own pair of fields: the first the print
    // range, the second the save range.
    varias->BtImpressaoClick();
    varias->BtSalvarClick(varias->BtTxt);
    for (QLineEdit* e : {varias->PaginaInicio, varias->PaginaFim, varias->GravarInicio, varias->GravarFim}) {
        EXPECT_TRUE(e->isEnabled());
        // Compares with the palette the application gives this widget, so the check does not
        // depend on the desktop's own colours.
        EXPECT_EQ(e->palette().color(QPalette::Base), QApplication::palette(e).color(QPalette::Base));
    }
    varias->close();
}

// Back from several pages, the preview shows the current page whole: the greatest zoom at which
// it fits the window, the zoom box saying which.
TEST_F(CupsTest, PreImprimeNovo_BackFromSeveralPagesShowsThePageWhole)
{
    auto* janela = new TPreImprimeNovo(RelatorioDeLinhas(200), nullptr, "N", nullptr);
    janela->resize(900, 700);
    // The window has to be shown at a known size, since the zoom that fits depends on the room the
    // viewer really gets.
    janela->show();
    // Starts at a zoom too large to fit, so returning from several pages has to change it for the
    // test to pass.
    janela->rlViewer->setZoom(200);
    janela->BtVarias->click();
    EXPECT_TRUE(janela->rlViewer->severalPages());
    janela->BtVarias->click();
    EXPECT_FALSE(janela->rlViewer->severalPages());
    const int zoom = janela->rlViewer->zoom();
    EXPECT_LT(zoom, 200);
    EXPECT_EQ(janela->spZoom->text(), QString("%1 %").arg(zoom));
    // This is the size of the view as if it had no scroll bars, so bars that come and go with the
    // zoom do not alter the measure.
    const QSize area = janela->rlViewer->maximumViewportSize();
    const QSize pagina = janela->rlViewer->widget()->size();
    EXPECT_LE(pagina.width(), area.width());
    EXPECT_LE(pagina.height(), area.height());
    // One percent more no longer fits.
    janela->rlViewer->setZoom(zoom + 1);
    const QSize maior = janela->rlViewer->widget()->size();
    // One side running over is enough, as the page's shape decides whether width or height is the
    // limit.
    EXPECT_TRUE(maior.width() > area.width() || maior.height() > area.height())
        << maior.width() << "x" << maior.height() << " in " << area.width() << "x" << area.height();
    janela->close();
}

// Every tool bar button says what it does in the system's own words.
TEST_F(CupsTest, PreImprimeNovo_ToolBarCaptionsAndTips)
{
    auto* janela = new TPreImprimeNovo(RelatorioDeLinhas(3), nullptr, "N", nullptr);
    const struct
    {
        QPushButton* botao;
        const char* legenda; // null: a picture only
        const char* dica;
    } botoes[] = {
        {janela->BtSair, "Esc", "Saída ( esc )"},
        {janela->BtZoomMais, nullptr, "Ampliar"},
        {janela->BtZoomMenus, nullptr, "Reduzir"},
        {janela->BtProxima, nullptr, "Próxima Página"},
        {janela->BtAnterior, nullptr, "Página Anterior"},
        {janela->BtBaixo, nullptr, "Fim da Página"},
        {janela->BtCima, nullptr, "Topo da Página"},
        {janela->BtUltima, nullptr, "Última Página"},
        {janela->BtPrimeira, nullptr, "Primeira Página"},
        {janela->BtCalcular, "Máquina", "Calculadora"},
        {janela->BtEmail, "E-mail", "Enviar Email"},
        {janela->BtImpressao, "Imprima", "Enviar para Impressora"},
        {janela->BtPdf, "PDF", "Salvar em formato PDF"},
        {janela->BtExcel, "Excel", "Salvar em formato Excle"},
        {janela->BtTxt, "Txt", "Salvar em formato TXT"},
        {janela->BtVarias, "Várias", "Vizualizar varias páginas"},
        {janela->BtHtml, "HTML", "Salvar em formato web html"},
    };
    for (const auto& b : botoes) {
        SCOPED_TRACE(b.dica);
        // Captions and tips are compared letter by letter, spelling included, so a change of
        // wording in the window must be made here too.
        EXPECT_EQ(b.botao->toolTip(), QString::fromUtf8(b.dica));
        // A button with a picture only has a null caption, and its text is then not compared.
        if (b.legenda) {
            EXPECT_EQ(b.botao->text(), QString::fromUtf8(b.legenda));
        }
    }
    EXPECT_EQ(janela->windowTitle(), "Visualizador de Relatório");
    janela->close();
}

TEST_F(CupsTest, PreImprimeNovo_PanelsFrameThePrinterAndBothRanges)
{
    auto* janela = new TPreImprimeNovo(RelatorioDeLinhas(3), nullptr, "N", nullptr);
    // Gives the title of the group box that directly holds the widget. When the parent is
    // something else it gives a fixed text instead, so a wrong parent fails as a comparison and
    // not as a crash.
    const auto grupo = [](QWidget* w) {
        auto* g = qobject_cast<QGroupBox*>(w->parentWidget());
        return g ? g->title() : QString("(sem grupo)");
    };
    EXPECT_EQ(grupo(janela->NomeImpressora), " Impressora Padrão ");
    EXPECT_EQ(grupo(janela->Todas), " Faixa de Impressão ");
    EXPECT_EQ(grupo(janela->PaginaFim), " Faixa de Impressão ");
    EXPECT_EQ(grupo(janela->GravarTodas), " Faixa de Gravação ");
    EXPECT_EQ(grupo(janela->GravarFim), " Faixa de Gravação ");
    janela->close();
}

TEST_F(CupsTest, PreImprimeNovo_ReversedRangeIsRefused)
{
    // Needs several pages, because with a single one the range is locked and could not be
    // reversed.
    auto* janela = new TPreImprimeNovo(RelatorioDeLinhas(200), nullptr, "N", nullptr);
    janela->BtImpressaoClick();
    EXPECT_TRUE(janela->Todas->text().startsWith("Todas as "));
    janela->PaginaInicio->setText("3");
    janela->PaginaFim->setText("2");
    janela->SigaImpressaoClick();
    // Stops here when no message came, before the last one is read.
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text,
              "ANA, a página final da faixa não pode ser menor que a Inicial., por favor Verifique !!!");
    janela->close();
}

TEST_F(CupsTest, PreImprimeNovo_PrintsThePageRangeOnTheChosenPrinterAndKeepsTheDefault)
{
    // The first queue is the one to be chosen in the box and the second the default. They have to
    // differ, or the test could not tell whether the choice was followed.
    const QString saida = addQueue("_escolhida");
    addQueue("_padrao");
    DefinirImpressoraPadrao(queueName(1));
    IndiceImpressora = "-1";
    SelecionarImpressora("", -1);

    auto relatorio = RelatorioDeLinhas(200);
    // The range printed below ends at page 3.
    ASSERT_GE(relatorio->pageCount(), 3);
    auto* janela = new TPreImprimeNovo(relatorio, nullptr, "N", nullptr);
    janela->BtImpressaoClick();
    // Looks the printer up by name, since its place in the box depends on which other queues the
    // machine has.
    janela->NomeImpressora->setCurrentIndex(janela->NomeImpressora->findText(queueName(0)));
    // A queue added while the box is open comes first in the scheduler's list: the chosen printer
    // is still the one the box names. The queue goes when the case ends, so no other case sees it.
    struct FilaNova
    {
        QString nome;
        // Runs also when an assertion leaves the test early.
        ~FilaNova() { RemoverFilasCaptura({nome}); }
    } nova{"AAA_" + queueName(0)};
    AdicionarFilaCaptura(nova.nome);
    // Confirms the shift the test relies on: with the new queue ahead, a position remembered from
    // the open box would now point to another printer.
    ASSERT_LT(ListaImpressoras().indexOf(nova.nome), ListaImpressoras().indexOf(queueName(0)));
    janela->PaginaInicio->setText("2");
    janela->PaginaFim->setText("3");
    janela->SigaImpressaoClick();
    const QByteArray pdf = waitForOutput(saida);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    QTemporaryDir dir;
    QFile f(dir.filePath("job.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    // Writes the data out to disk before another program reads the file.
    f.close();
    QProcess texto;
    // The dash sends the text to standard output. The pdftotext program has to be installed where
    // the tests run.
    texto.start("pdftotext", {f.fileName(), "-"});
    texto.waitForFinished(60000);
    const QString conteudo = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(conteudo.contains("Página 2"));
    EXPECT_TRUE(conteudo.contains("Página 3"));
    // The line end in the pattern keeps Página 10 and the like from being taken for page 1.
    EXPECT_FALSE(conteudo.contains("Página 1\n"));
    // Printing on the chosen queue must leave the default as it was.
    EXPECT_EQ(NomeImpressoraPadrao(), queueName(1));
    janela->close();
}

TEST_F(CupsTest, PreImprimeNovo_SavesTextUnderTheNameWithItsExtension)
{
    QTemporaryDir dir;
    auto* janela = new TPreImprimeNovo(RelatorioDeLinhas(3), nullptr, "N", nullptr);
    // The button passed in decides the kind of file, and with it the extension added to the name.
    janela->BtSalvarClick(janela->BtTxt);
    janela->GravarDiretorio->setText(dir.path());
    // The first attempt has no file name, so it is refused with a message. The window stays usable
    // and the same button saves once the name is filled in.
    janela->BtGravarClick();
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text, "ANA, Define o Nome do Arquivos que será Gravado !!!");
    janela->FileName->setText("lista");
    janela->BtGravarClick();
    QFile f(dir.filePath("lista.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("Linha 3"));
    janela->close();
}

TEST_F(CupsTest, PreImprimeNovo_HtmlKeepsThePageRange)
{
    QTemporaryDir dir;
    auto relatorio = RelatorioDeLinhas(200);
    ASSERT_GE(relatorio->pageCount(), 3);
    auto* janela = new TPreImprimeNovo(relatorio, nullptr, "N", nullptr);
    janela->BtSalvarClick(janela->BtHtml);
    janela->GravarDiretorio->setText(dir.path());
    // Start and end are the same page, the smallest range, which leaves pages out on both sides.
    janela->GravarInicio->setText("2");
    janela->GravarFim->setText("2");
    janela->FileName->setText("lista");
    janela->BtGravarClick();
    QFile f(dir.filePath("lista.htm"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    // The rows of page 2 only: its first row follows the last of page 1.
    int primeira = 0;
    // Takes the number of the first row from the prepared page itself, so the test does not depend
    // on how many rows fit on a page. Zero means not found yet.
    for (const report::PreparedItem& item : relatorio->pages[1].items)
        if (item.text.startsWith("Linha ") && primeira == 0)
            primeira = item.text.mid(6).toInt();
    // Fails both when page 2 has no rows and when it starts again at row 1, which would make the
    // checks below meaningless.
    ASSERT_GT(primeira, 1);
    EXPECT_TRUE(html.contains(QString(">Linha %1<").arg(primeira))) << html.left(400).toStdString();
    // The tag ends around the text keep row 1 from matching row 10 or row 100.
    EXPECT_FALSE(html.contains(">Linha 1<")) << "page 1 is left out";
    EXPECT_FALSE(html.contains(">Linha 200<")) << "the last page is left out";
    janela->close();
}

// The zoom box shows the zoom: "+" and "-" typed in it zoom by ten, any other character is
// dropped, and the page keys typed there still move the pages.
TEST_F(CupsTest, PreImprimeNovo_TheZoomBoxTakesOnlyThePlusAndMinusKeys)
{
    auto* janela = new TPreImprimeNovo(RelatorioDeLinhas(200), nullptr, "N", nullptr);
    // The buttons step from the number the box shows.
    const int antes = QString(janela->spZoom->text()).remove(" %").toInt();
    janela->spZoom->setFocus();
    QTest::keyClicks(janela->spZoom, "+");
    EXPECT_EQ(janela->rlViewer->zoom(), antes + 10);
    EXPECT_EQ(janela->spZoom->text(), QString("%1 %").arg(antes + 10));
    // Two steps down from the raised zoom: starting at 100, the plus gives 110 and the two minus
    // signs give 90.
    QTest::keyClicks(janela->spZoom, "--");
    EXPECT_EQ(janela->rlViewer->zoom(), antes - 10);
    // Neither a digit nor a letter may stay in the box, or the number shown would part from the
    // real zoom.
    QTest::keyClicks(janela->spZoom, "5x");
    EXPECT_EQ(janela->spZoom->text(), QString("%1 %").arg(antes - 10));
    // The key must pass through the box and reach the pages, although the box has the focus.
    QTest::keyClick(janela->spZoom, Qt::Key_PageDown);
    EXPECT_TRUE(janela->LblPreviewPage->text().startsWith("Pág. 2/"))
        << janela->LblPreviewPage->text().toStdString();
    janela->close();
}

namespace {

// One page that holds what a save can spoil: accents, capitals, an amount with its separators and
// a picture. The picture is 40 by 20 pixels, the same size as its place in the header, so a test
// can expect that size in the exported file.
std::shared_ptr<report::PreparedReport> RelatorioComFigura()
{
    using namespace report;
    auto fonte = std::make_shared<TableSource>(QStringList{"nome", "valor"});
    fonte->addRow({"Ação Básica", "1.234,50"});
    fonte->addRow({"TOTAL GERAL", "12,00"});
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    Report r;
    r.title = "Relação Diária";
    r.source = fonte;
    r.addBand(BandKind::PageHeader, 30)
        .add({.kind = ElementKind::Picture, .rect = {0, 0, 40, 20}, .picture = logo});
    auto& detalhe = r.addBand(BandKind::Detail, 16);
    detalhe.add({.rect = {0, 0, 200, 16}, .column = "nome", .caption = "Nome"});
    detalhe.add({.rect = {200, 0, 100, 16}, .column = "valor", .caption = "Valor"});
    return std::make_shared<PreparedReport>(Prepare(r));
}

} // namespace

// The text file keeps the amounts and the words as they are, without accents and blank lines,
// and the file written aside on the way is gone.
TEST_F(CupsTest, PreImprimeNovo_TextSaveTakesOutAccentsAndBlankLines)
{
    QTemporaryDir dir;
    auto* janela = new TPreImprimeNovo(RelatorioComFigura(), nullptr, "N", nullptr);
    janela->show();
    // Key presses need a focused field, and focus needs an active window; the test activates it
    // itself instead of counting on the desktop.
    QApplication::setActiveWindow(janela);
    QTest::mouseClick(janela->BtTxt, Qt::LeftButton);
    EXPECT_EQ(janela->LbGravar->text(), " Defina o Nome e Local da Gravação do Arquivo TXT");
    janela->GravarDiretorio->setText(dir.path());
    QTest::keyClicks(janela->FileName, "diario");
    // Enter in the name field saves, with no click on the save button.
    QTest::keyClick(janela->FileName, Qt::Key_Return);
    QFile f(dir.filePath("diario.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString texto = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texto.contains("Relacao Diaria")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Acao Basica")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("TOTAL GERAL")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("1.234,50")) << texto.toStdString();
    // Splitting gives one piece more than there are line ends. The last piece is what follows the
    // final line end, normally empty, so it is left out and the others must hold text.
    for (const QString& linha : texto.split('\n').mid(0, texto.count('\n')))
        EXPECT_FALSE(linha.trimmed().isEmpty()) << texto.toStdString();
    // The file used on the way has the final name with a z added.
    EXPECT_FALSE(QFile::exists(dir.filePath("diario.txtz")));
    janela->close();
}

// The web page holds the page as printed; its picture is a JPEG file beside it, named in the page.
TEST_F(CupsTest, PreImprimeNovo_HtmlSaveWritesThePicturesAsJpegFiles)
{
    QTemporaryDir dir;
    auto* janela = new TPreImprimeNovo(RelatorioComFigura(), nullptr, "N", nullptr);
    janela->show();
    QApplication::setActiveWindow(janela);
    QTest::mouseClick(janela->BtHtml, Qt::LeftButton);
    janela->GravarDiretorio->setText(dir.path());
    QTest::keyClicks(janela->FileName, "diario");
    QTest::keyClick(janela->FileName, Qt::Key_Return);
    QFile f(dir.filePath("diario.htm"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    // There is one picture in the report, so one file is expected. Its name is taken from the
    // window because the test does not know it beforehand.
    ASSERT_EQ(janela->ImagensHtml.size(), 1);
    const QString figura = janela->ImagensHtml.first();
    EXPECT_TRUE(figura.endsWith(".jpg"));
    EXPECT_TRUE(html.contains("src=\"" + figura + "\"")) << html.left(600).toStdString();
    EXPECT_FALSE(html.contains("data:image"));
    // The format is given, so a file of another kind with a .jpg name does not load.
    QImage lida(dir.filePath(figura), "JPEG");
    ASSERT_FALSE(lida.isNull());
    EXPECT_EQ(lida.size(), QSize(40, 20));
    // JPEG does not keep colours exactly, so a strong red is accepted instead of the full 255.
    EXPECT_GT(qRed(lida.pixel(20, 10)), 200);
    // Either spelling is accepted; this test is about the picture, and accents are checked for the
    // text file.
    EXPECT_TRUE(html.contains(">Acao Basica<") || html.contains(">Ação Básica<"));
    janela->close();
}

// The field the user is in stands out in light yellow and goes back when left.
TEST_F(CupsTest, PreImprimeNovo_SavePanelFieldsTurnYellowWhileEntered)
{
    auto* janela = new TPreImprimeNovo(RelatorioDeLinhas(200), nullptr, "N", nullptr);
    janela->show();
    QApplication::setActiveWindow(janela);
    QTest::mouseClick(janela->BtTxt, Qt::LeftButton);
    // Taken while the field is not in use, this is the colour both fields must return to.
    const QColor antes = janela->GravarInicio->palette().color(QPalette::Base);
    // Opening the save panel puts the cursor in the file name, so that field is yellow before
    // anything is clicked.
    ASSERT_TRUE(janela->FileName->hasFocus());
    EXPECT_EQ(janela->FileName->palette().color(QPalette::Base), QColor(255, 255, 128));
    janela->GravarInicio->setFocus();
    EXPECT_EQ(janela->FileName->palette().color(QPalette::Base), antes);
    EXPECT_EQ(janela->GravarInicio->palette().color(QPalette::Base), QColor(255, 255, 128));
    janela->FileName->setFocus();
    EXPECT_EQ(janela->GravarInicio->palette().color(QPalette::Base), antes);
    janela->close();
}

// The file list shows the folder's files of the kind; a double click on one saves over it.
TEST_F(CupsTest, PreImprimeNovo_DoubleClickOnAListedFileSavesOverIt)
{
    QTemporaryDir dir;
    // One file of the chosen kind and one of another, so the list can be seen to filter. The old
    // content shows later whether the file was really replaced.
    for (const char* nome : {"antigo.txt", "outro.htm"}) {
        QFile f(dir.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("velho\n");
    }
    auto* janela = new TPreImprimeNovo(RelatorioDeLinhas(3), nullptr, "N", nullptr);
    janela->show();
    QApplication::setActiveWindow(janela);
    QTest::mouseClick(janela->BtTxt, Qt::LeftButton);
    // Setting the folder is what fills the list, so it comes after the kind of file was chosen.
    janela->GravarDiretorio->setText(dir.path());
    ASSERT_EQ(janela->GravarArquivos->count(), 1);
    QListWidgetItem* item = janela->GravarArquivos->item(0);
    EXPECT_EQ(item->text(), "antigo.txt");
    // The item's rectangle is measured within the viewport, so the mouse events go to the viewport
    // and not to the list itself.
    const QPoint ponto = janela->GravarArquivos->visualItemRect(item).center();
    QTest::mouseClick(janela->GravarArquivos->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(janela->GravarArquivos->viewport(), Qt::LeftButton, {}, ponto);
    EXPECT_FALSE(janela->PnGravar->isVisible());
    QFile f(dir.filePath("antigo.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    EXPECT_TRUE(texto.contains("Linha 3")) << texto.toStdString();
    // The old text must be gone: the save replaces the file and does not add to it.
    EXPECT_FALSE(texto.contains("velho"));
    janela->close();
}

TEST_F(CupsTest, PreImprimeNovo_ThePdfPrinterKeepsEveryTitleAndCopyInsideItsFolder)
{
    // Titles that would make bad file names, with the start the file must have. Slashes, colons
    // and line breaks become underscores, a leading dot is dropped and a blank title becomes
    // relatorio.
    struct Caso
    {
        const char* titulo;
        int copias;
        const char* comeco; // of every file's name
    };
    const Caso casos[] = {
        {"Vendas 01/2027", 1, "Vendas 01_2027-"},
        {"../fora", 1, "__fora-"},
        {"a\\b:c*d?e", 1, "a_b_c_d_e-"},
        {"linha\nquebra", 1, "linha_quebra-"},
        {".oculto", 1, "oculto-"},
        {"   ", 1, "relatorio-"},
        {"Caixa", 3, "Caixa-"},
    };
    SelecionarImpressora(ImpressoraPdf, -1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        // Empties the folder, so the count below covers this case alone.
        QDir(PastaImpressoraPdf()).removeRecursively();
        const int antes = mensagens->count();
        ASSERT_TRUE(despacho::Imprimir(*RelatorioDeLinhas(2, c.titulo), c.copias));
        EXPECT_EQ(mensagens->count(), antes) << "no refusal told";
        // Hidden files are listed too; otherwise a name that kept its leading dot would be missed
        // instead of caught.
        const QFileInfoList arquivos = QDir(PastaImpressoraPdf()).entryInfoList(QDir::Files | QDir::Hidden);
        // Three copies give three files, so their names have to differ after the common start.
        ASSERT_EQ(arquivos.size(), c.copias);
        for (const QFileInfo& f : arquivos) {
            EXPECT_TRUE(f.fileName().startsWith(c.comeco)) << f.fileName().toStdString();
            EXPECT_TRUE(f.fileName().endsWith(".pdf"));
            EXPECT_GT(f.size(), 0);
        }
        // A slash kept in a title such as Vendas 01/2027 would have made a folder here.
        EXPECT_TRUE(QDir(PastaImpressoraPdf()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
        EXPECT_TRUE(QDir(CaminhoSistema("")).entryList({"fora-*"}).isEmpty());
    }
}

TEST_F(CupsTest, PreImprimeNovo_APdfSaveThatWroteNothingIsTold)
{
    QTemporaryDir pasta;
    // A plain file, so a path that goes through it as if it were a folder cannot be written.
    QFile arquivoComum(pasta.filePath("comum"));
    ASSERT_TRUE(arquivoComum.open(QIODevice::WriteOnly));
    arquivoComum.close();
    struct Caso
    {
        QString escolhido;
        QString gravado; // empty: no file can be written there
    };
    // A name without extension gets .pdf, one that has it is not given a second, and the last two
    // paths have no folder to be written in.
    const Caso casos[] = {
        {pasta.filePath("relatorio"), pasta.filePath("relatorio.pdf")},
        {pasta.filePath("vendas.pdf"), pasta.filePath("vendas.pdf")},
        {pasta.filePath("comum/dentro.pdf"), {}},
        {pasta.filePath("nao_existe/dentro.pdf"), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escolhido.toStdString());
        auto* janela = new TPreImprimeNovo(RelatorioDeLinhas(3), nullptr, "N", nullptr);
        const int antes = mensagens->count();
        // The answer has to be ready before the click, because the button opens the file dialog at
        // once.
        dialogos.answerFile(c.escolhido);
        janela->BtPdf->click();
        if (c.gravado.isEmpty()) {
            EXPECT_EQ(mensagens->count(), antes + 1);
            // The count is tested again because the check above does not stop the test, and the
            // last message must not be read when there is none.
            EXPECT_TRUE(mensagens->count() > antes &&
                        mensagens->last().text.contains("não foi possível gravar o arquivo [" + c.escolhido));
            EXPECT_FALSE(QFile::exists(c.escolhido));
        } else {
            EXPECT_EQ(mensagens->count(), antes);
            QFile f(c.gravado);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            // A file that merely exists is not enough; it has to start as a PDF does.
            EXPECT_TRUE(f.read(5).startsWith("%PDF"));
        }
        janela->close();
    }
}

TEST_F(CupsTest, PreImprimeNovo_AReportForAQueueThatIsGoneIsRefusedAndTold)
{
    struct Caso
    {
        bool removida;
        bool impresso;
    };
    // The case with the queue in place shows that the same steps print normally, so the refusal in
    // the other comes from the missing queue.
    for (const Caso c : {Caso{false, true}, Caso{true, false}}) {
        SCOPED_TRACE(c.removida);
        const QString saida = addQueue(c.removida ? "_removida" : "_presente");
        const QString fila = queues.back();
        // The printer is selected while it still exists and removed afterwards, which leaves the
        // program holding the name of a queue that is gone.
        SelecionarImpressora(fila, -1);
        if (c.removida)
            RemoverFilasCaptura({fila});
        const int antes = mensagens->count();
        EXPECT_EQ(despacho::Imprimir(*RelatorioDeLinhas(2), 1), c.impresso);
        EXPECT_EQ(mensagens->count(), antes + (c.impresso ? 0 : 1));
        // Output is awaited only for the queue that exists; the other case has none to wait for.
        if (c.impresso)
            EXPECT_TRUE(waitForOutput(saida).startsWith("%PDF"));
        else
            EXPECT_TRUE(
                mensagens->count() > antes &&
                mensagens->last().text.contains("não foi possível imprimir na impressora [" + fila + "]"));
    }
}
