/*
 * Drives the print layouts from end to end: a layout is built in code or through the designer
 * window, stored under PastaSistema/fastreport, then printed and checked by its text or pixels.
 * ImprimirFast is the common entry, and its mode argument decides between opening the designer,
 * sending to a queue and writing a file. Rows come from the shared template data module, whose
 * Zq(1) a layout addresses as Frx01, so datasets are opened before a layout that uses them. Window
 * handlers and dialog answers are registered before the action that opens the window, because they
 * run inside that call.
 */
#include "core/db/query_routines.h"
#include "core/session/globais.h"
#include "printing/cups_fixture.h"
#include "printing/db_fast_report.h"
#include "printing/ui/designer_relatorio.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/modelos_arquivo.h"
#include "printing/ui/pre_imprime_fast.h"
#include "printing/ui/printer_choice.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// The sheets of a PDF job as a printer would draw them.
std::vector<QImage> PaginasPdf(const QByteArray& pdf)
{
    // pdftoppm reads from a path, so the bytes go to a temporary folder that is deleted on return;
    // the images are fully loaded by then. If the tool yields nothing the result is empty, which
    // callers have to check.
    QTemporaryDir dir;
    QFile f(dir.filePath("job.pdf"));
    f.open(QIODevice::WriteOnly);
    f.write(pdf);
    f.close();
    QProcess p;
    p.start("pdftoppm", {"-r", "100", "-png", f.fileName(), dir.filePath("p")});
    p.waitForFinished(60000);
    std::vector<QImage> paginas;
    // pdftoppm pads page numbers to equal width, so sorting by name gives page order. One fixed
    // pixel format keeps a later image comparison about content alone.
    for (const QString& png : QDir(dir.path()).entryList({"p*.png"}, QDir::Files, QDir::Name))
        paginas.push_back(QImage(dir.filePath(png)).convertToFormat(QImage::Format_RGB32));
    return paginas;
}

// Keeps page order, then item order within a page, and drops items without text such as pure
// graphics, so a test can compare the whole list at once.
QStringList TextosRelatorio(const report::PreparedReport& r)
{
    QStringList textos;
    for (const auto& pagina : r.pages)
        for (const report::PreparedItem& item : pagina.items)
            if (!item.text.isEmpty())
                textos << item.text;
    return textos;
}

class ModelosImpressaoTest : public CupsTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        CupsTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be tested
        // again here before the database is touched.
        if (IsSkipped())
            return;
        tabelas({"empresa", "configgeral"});
        QDir().mkpath(PastaSistema);
        db->exec("update configgeral set empresa='FARMACIA CENTRAL'");
    }
    void TearDown() override
    {
        // GoogleTest also calls TearDown after a skipped SetUp, when the folder may not exist;
        // removeRecursively accepts that. The base goes last, mirroring SetUp.
        PrepararFast("0");
        QDir(PastaSistema).removeRecursively();
        CupsTest::TearDown();
    }
    // The rows a shop's layout prints from, in the template data module.
    void abrirProdutos()
    {
        // The column aliases are the field names layouts use, as in [Frx01."descricao"]. The
        // second price is above a thousand so that a mask has to show its group separator: 1234.9
        // becomes 1.234,90.
        PrepararFast("1");
        ASSERT_TRUE(AbrirSql(DbFrp()->Zq(1), &QvDbGlobal().Rede,
                             "select 'Dipirona 500 mg' descricao, 12.5 preco union all "
                             "select 'Soro glicosado', 1234.9"));
    }
    void imprimirNaFila(const QString& modelo, int fila)
    {
        // ImprimirFast takes no queue, so the printer is selected first. The index follows the
        // order of the addQueue calls, starting at 0.
        SelecionarImpressora(queueName(fila), -1);
        ASSERT_TRUE(ImprimirFast(modelo, "LOJA", "Comprovante de Entrada", {}, nullptr, "P"));
    }
};

} // namespace

TEST_F(ModelosImpressaoTest, ALayoutTheShopRegisteredUnderItsOwnNamePrintsOnThePrinter)
{
    using namespace report;
    LayoutDocument modelo;
    modelo.title = "Preços da loja";
    // [TituloPrincipal] is filled from the second argument of ImprimirFast, which imprimirNaFila
    // passes as LOJA, hence "Tabela de LOJA" on paper.
    modelo.bands.push_back({.kind = BandKind::Title,
                            .height = 20,
                            .elements = {{.rect = {0, 0, 500, 18}, .text = "Tabela de [TituloPrincipal]"}}});
    // A detail band is printed once for each row of its dataset, so this single band yields both
    // products.
    modelo.bands.push_back(
        {.kind = BandKind::Detail,
         .height = 16,
         .data = "Frx01",
         .elements = {{.rect = {0, 0, 200, 16}, .text = "[Frx01.\"descricao\"]"},
                      {.rect = {220, 0, 100, 16}, .text = "[Frx01.\"preco\"]", .mask = "#,##0.00"}}});
    ASSERT_TRUE(GravarModeloImpressao("precosloja.fr3", modelo));
    EXPECT_TRUE(ModelosImpressaoDisponiveis().contains("precosloja.fr3"));
    abrirProdutos();
    // The queue has to exist before imprimirNaFila asks for queue 0.
    const QString saida = addQueue();
    imprimirNaFila("PrecosLoja.fr3", 0); // the registered name is found without regard to case
    EXPECT_EQ(mensagens->count(), 0);
    const QString texto = TextoPdf(waitForOutput(saida));
    EXPECT_TRUE(texto.contains("Tabela de LOJA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Soro glicosado")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("1.234,90"));
}

TEST_F(ModelosImpressaoTest, ABuiltInLayoutSavedUnderANewNameInTheDesignerPrintsTheSame)
{
    PrepararFast("1");
    // Both datasets stay open for the two print runs below, so the original and the copy draw from
    // the same rows.
    AbrirSql(DbFrp()->Zq(1), &QvDbGlobal().Rede,
             "select '150,00' valor, 'Dinheiro' forma, 'Troco' finalidade");
    AbrirSql(DbFrp()->Zq(2), &QvDbGlobal().Rede, "select logomarca,empresa from configgeral");
    int bandas = 0;
    dialogos.whenOpened<TDesignerRelatorio>([&](TDesignerRelatorio& janela) {
        bandas = janela.Estrutura->topLevelItemCount();
        // The answer is queued before the click because the name is asked for while the click is
        // being handled.
        dialogos.answerInput("meucomprovante.fr3");
        QTest::mouseClick(janela.BtGravarComo, Qt::LeftButton);
        // Saving has left no pending change, so Escape closes without a question; the empty
        // message list at the end confirms it.
        QTest::keyClick(&janela, Qt::Key_Escape);
    });
    ASSERT_TRUE(ImprimirFast("termicadinheirocaixa04082017.fr3", "DESIGNREPORT", {}, {}, nullptr, "S"));
    EXPECT_GE(bandas, 1); // the built-in layout's bands were shown
    ASSERT_EQ(dialogos.inputRequests.size(), 1u);
    EXPECT_EQ(dialogos.inputRequests[0].title, "Gravar Modelo");
    // The names offered beside a new one: the program's layouts and the shop's files.
    EXPECT_TRUE(dialogos.inputRequests[0].items.contains("termicadinheirocaixa04082017.fr3"));
    EXPECT_TRUE(dialogos.inputRequests[0].editable);
    QFile arquivo(PastaSistema + "/fastreport/meucomprovante.fr3");
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(arquivo.readAll().contains("\"base\": \"termicadinheirocaixa04082017.fr3\""));

    // Separate queues keep the two outputs apart; "a" is index 0 and "b" is index 1.
    const QString original = addQueue("a"), copia = addQueue("b");
    imprimirNaFila("termicadinheirocaixa04082017.fr3", 0);
    imprimirNaFila("meucomprovante.fr3", 1);
    // Rendered pages are compared instead of PDF bytes, since a PDF can carry metadata that
    // differs between jobs.
    const std::vector<QImage> antes = PaginasPdf(waitForOutput(original)),
                              depois = PaginasPdf(waitForOutput(copia));
    ASSERT_FALSE(antes.empty());
    // Equal sizes are asserted before the loop, which indexes both vectors with the same i.
    ASSERT_EQ(antes.size(), depois.size());
    for (size_t i = 0; i < antes.size(); ++i)
        EXPECT_TRUE(antes[i] == depois[i]) << "page " << i + 1;
    // Two blank pages would also match, so one known text proves that the data was printed.
    EXPECT_TRUE(TextoPdf(waitForOutput(copia)).contains("Troco"));
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(ModelosImpressaoTest, TheDesignerBuildsALayoutWithKeysAndMouseThatReopensAndPrints)
{
    abrirProdutos();
    // Filled inside the handler and checked after the window has closed.
    QPointF posicaoArrastada;
    dialogos.whenOpened<TDesignerRelatorio>([&](TDesignerRelatorio& janela) {
        janela.show();
        // A title band with a text.
        janela.CbTipoBanda->setFocus();
        QTest::keyClicks(janela.CbTipoBanda, "t");
        ASSERT_EQ(janela.CbTipoBanda->currentText(), "titulo");
        // The new band becomes the target of the next element, and the new element the target of
        // the property boxes. Each typed value is committed with Return.
        QTest::mouseClick(janela.BtBanda, Qt::LeftButton);
        QTest::mouseClick(janela.BtTexto, Qt::LeftButton);
        janela.EdTexto->setFocus();
        janela.EdTexto->selectAll();
        QTest::keyClicks(janela.EdTexto, "Lista de [TituloSecundario]");
        QTest::keyClick(janela.EdTexto, Qt::Key_Return);
        janela.EdLargura->setFocus();
        janela.EdLargura->selectAll();
        QTest::keyClicks(janela.EdLargura, "400");
        QTest::keyClick(janela.EdLargura, Qt::Key_Return);
        // A detail band over the first dataset, with a field typed into the field list.
        janela.CbTipoBanda->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(janela.CbTipoBanda, Qt::Key_Down);
        ASSERT_EQ(janela.CbTipoBanda->currentText(), "detalhe");
        QTest::mouseClick(janela.BtBanda, Qt::LeftButton);
        // The first field is already current at index 0, so BtCampo can add it without a
        // selection; the price has to be chosen.
        ASSERT_EQ(janela.CbCampos->findText("Frx01.\"descricao\""), 0); // the open dataset's fields
        QTest::mouseClick(janela.BtCampo, Qt::LeftButton);
        janela.CbCampos->setCurrentIndex(janela.CbCampos->findText("Frx01.\"preco\""));
        QTest::mouseClick(janela.BtCampo, Qt::LeftButton);
        janela.EdMascara->setFocus();
        QTest::keyClicks(janela.EdMascara, "#,##0.00");
        QTest::keyClick(janela.EdMascara, Qt::Key_Return);
        // The price is dragged to the right with the mouse, then nudged with an arrow key.
        const QPoint canto = janela.Desenho->pontoElemento(1, 1);
        // Band 1, element 1 is the price, counting from zero. The press lands 5 pixels inside its
        // corner to hit it, and the release is 250 pixels further right at the same height. With
        // one step from the arrow key that accounts for the 251 expected below.
        QTest::mousePress(janela.Desenho, Qt::LeftButton, {}, canto + QPoint(5, 5));
        QTest::mouseMove(janela.Desenho, canto + QPoint(255, 5));
        QTest::mouseRelease(janela.Desenho, Qt::LeftButton, {}, canto + QPoint(255, 5));
        QTest::keyClick(janela.Desenho, Qt::Key_Right);
        ASSERT_EQ(janela.elementoAtual(), 1);
        posicaoArrastada = janela.modelo().bands[1].elements[1].rect.topLeft();
        // A QR code, then taken out again with Delete.
        QTest::mouseClick(janela.BtQrCode, Qt::LeftButton);
        EXPECT_EQ(janela.modelo().bands[1].elements.size(), 3u);
        // Delete is sent to the structure tree, where the QR code just added is the current item.
        janela.Estrutura->setFocus();
        QTest::keyClick(janela.Estrutura, Qt::Key_Delete);
        EXPECT_EQ(janela.modelo().bands[1].elements.size(), 2u);
        // F2 stores under the current name and clears the changed state, so the Escape after it
        // asks nothing.
        QTest::keyClick(&janela, Qt::Key_F2);
        EXPECT_FALSE(janela.alterado());
        QTest::keyClick(&janela, Qt::Key_Escape);
    });
    // No such file exists yet, so the designer starts without bands and the indexes used in the
    // handler count only what it adds.
    ASSERT_TRUE(ImprimirFast("listaprecos.fr3", "DESIGNREPORT", {}, {}, nullptr, "S"));
    EXPECT_EQ(posicaoArrastada, QPointF(251, 0));
    EXPECT_TRUE(dialogos.inputRequests.empty()); // saved under the name it was opened with
    QFile salvo(PastaSistema + "/fastreport/listaprecos.fr3");
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
    const QByteArray conteudo = salvo.readAll();
    EXPECT_TRUE(conteudo.contains("\"dados\": \"Frx01\"")) << conteudo.toStdString();

    // Opened again, it shows what was saved.
    dialogos.whenOpened<TDesignerRelatorio>([&](TDesignerRelatorio& janela) {
        ASSERT_EQ(janela.Estrutura->topLevelItemCount(), 2);
        EXPECT_EQ(janela.Estrutura->topLevelItem(0)->child(0)->text(0), "Texto: Lista de [TituloSecundario]");
        EXPECT_EQ(janela.Estrutura->topLevelItem(1)->childCount(), 2);
        EXPECT_EQ(janela.modelo().bands[1].elements[1].rect.topLeft(), QPointF(251, 0));
        QTest::keyClick(&janela, Qt::Key_Escape);
    });
    ASSERT_TRUE(ImprimirFast("listaprecos.fr3", "DESIGNREPORT", {}, {}, nullptr, "S"));

    ASSERT_TRUE(ImprimirFast("listaprecos.fr3", "LOJA", "Preços", {}, nullptr, "G", "lista"));
    // Returns the report prepared by the call just above, so that call has to succeed first.
    const QStringList textos = TextosRelatorio(*RelatorioFastAtual());
    // The title appears once and the detail band twice with two fields, 1 + 2 * 2 = 5 texts.
    // "Preços", the third argument, fills [TituloSecundario].
    EXPECT_EQ(textos,
              (QStringList{"Lista de Preços", "Dipirona 500 mg", "12,50", "Soro glicosado", "1.234,90"}));
    EXPECT_TRUE(QFile::exists(PastaSistema + "/Tablet/lista.pdf"));
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(ModelosImpressaoTest, LeavingTheDesignerWithChangesAsksAndKeepsThemWhenTold)
{
    int paginasVistas = 0;
    dialogos.whenOpened<TDesignerRelatorio>([&](TDesignerRelatorio& janela) {
        // A label sheet from the paper list, a band with a text, looked at before it is saved.
        janela.CbPapel->setFocus();
        QTest::keyClicks(janela.CbPapel, "E");
        ASSERT_EQ(janela.CbPapel->currentText(), "Etiqueta 100 x 50 mm");
        QTest::keyClick(janela.CbPapel, Qt::Key_Return);
        QTest::mouseClick(janela.BtBanda, Qt::LeftButton);
        QTest::mouseClick(janela.BtTexto, Qt::LeftButton);
        // Registered from within the outer handler because the preview opens during the click on
        // BtVisualizar; closing it hands control back to the designer.
        dialogos.whenOpened<TPreImprimeFast>([&](TPreImprimeFast& previa) {
            paginasVistas = previa.frxPreview1->pageCount();
            previa.close();
        });
        QTest::mouseClick(janela.BtVisualizar, Qt::LeftButton);
        // Queued before Escape, which raises the question about unsaved changes while it is
        // handled.
        mensagens->answer("SIM");
        QTest::keyClick(&janela, Qt::Key_Escape);
    });
    ASSERT_TRUE(ImprimirFast("rascunho.fr3", "DESIGNREPORT", {}, {}, nullptr, "S"));
    EXPECT_EQ(paginasVistas, 1);
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text, "ANA, deseja gravar as alterações do modelo ?");
    // Read back from disk, so the band count and the 100 x 50 mm page prove that answering SIM
    // really stored the layout.
    const std::optional<report::LayoutDocument> gravado = LerModeloImpressao("rascunho.fr3");
    ASSERT_TRUE(gravado);
    EXPECT_EQ(gravado->bands.size(), 1u);
    EXPECT_EQ(gravado->pageMm, QSizeF(100, 50));
}

TEST_F(ModelosImpressaoTest, AFileThatIsNotOurLayoutOrAPathIsRefusedWithItsReason)
{
    // SetUp creates only PastaSistema, and QFile does not create missing folders.
    QDir().mkpath(PastaSistema + "/fastreport");
    QFile velho(PastaSistema + "/fastreport/velho.fr3");
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("<?xml version=\"1.0\"?><TfrxReport Version=\"6.0\"/>");
    velho.close();
    EXPECT_FALSE(ImprimirFast("velho.fr3", "T", {}, {}, nullptr, "S"));
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text,
              "ANA, o modelo de impressão [velho.fr3] não pôde ser lido: o arquivo não é um "
              "modelo de impressão deste sistema !!!");
    // The designer leaves a file it cannot read alone rather than save over it.
    ASSERT_TRUE(ImprimirFast("velho.fr3", "DESIGNREPORT", {}, {}, nullptr, "S"));
    EXPECT_EQ(mensagens->count(), 2);
    EXPECT_TRUE(mensagens->last().text.contains("não pôde ser lido"));

    // A name of the table is a file of the layouts' folder, never a path out of it.
    QFile fora(PastaSistema + "/segredo.fr3");
    ASSERT_TRUE(fora.open(QIODevice::WriteOnly));
    // The content is a layout written by the program itself, so a refusal can only come from the
    // path in the name.
    fora.write(report::WriteLayout({}));
    fora.close();
    EXPECT_FALSE(LerModeloImpressao("../segredo.fr3"));
    EXPECT_FALSE(GravarModeloImpressao("../segredo2.fr3", {}));
    // The name is reported as not existing, unlike velho.fr3 above, which was found but could not
    // be read.
    EXPECT_FALSE(ImprimirFast("../segredo.fr3", "T", {}, {}, nullptr, "S"));
    EXPECT_TRUE(mensagens->last().text.contains("não existe nesta instalação"));
}
