/*
 * Drives the booklet layout's editor, the account window's booklet panel and the contract window
 * through their own widgets, then reads the outcome from the tables, the messages shown and the
 * text of the prepared report. Previews are reached through globals, PreImprime for the booklets
 * and RelatorioFastAtual for the bar-code booklet and the contracts, so a test clears them before
 * a print whose result it reads. Answers to questions and handlers for windows are set before the
 * click that needs them. Rights and company data come from the shared session state that SetUp
 * fills.
 */
#include "account/conta_fixture.h"

#include "account/ui/definicao_carne.h"
#include "account/ui/impressao_contrato.h"
#include "account/ui/painel_carne.h"
#include "account/ui/vida_cliente.h"

#include "account/ui/relatorio_carne.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/report/report_output.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime.h"
#include "printing/ui/pre_imprime_fast.h"
#include "printing/ui/printer_choice.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

// The text of a prepared report, as pdftotext reads its PDF.
QString TextoDoPdfCarne(const report::PreparedReport& relatorio)
{
    // The folder and the PDF in it vanish when the function returns, so the reader has to finish
    // before that.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("carne.pdf");
    // A PDF that can't be written gives an empty text, on which a check for an expected text
    // fails.
    if (!report::WritePdf(relatorio, pdf))
        return {};
    QProcess leitor;
    leitor.start("pdftotext", {"-layout", pdf, "-"});
    leitor.waitForFinished();
    // Runs of blanks and line breaks become one blank, so the expected texts don't depend on the
    // column spacing that -layout produces. It also joins neighbouring texts, as in "RUA DAS
    // FLORES 10 CENTRO".
    return QString::fromUtf8(leitor.readAllStandardOutput()).simplified();
}

// Sends a left-button event straight to the widget, with p in the widget's own coordinates. The
// global point is worked out at each call, because a dragged field has moved since the last event.
// sendEvent returns after the event is handled, so the geometry can be checked at once. A release
// reports no button as still down.
void MouseCarne(QWidget* w, QEvent::Type tipo, const QPoint& p)
{
    QMouseEvent e(tipo, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton,
                  tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

// The booklet layout's editor, and the booklets and contracts printed from the account, over the
// customers MARIA and JOAO.
class CarneJanelaTest : public ContaClienteTest
{
protected:
    void SetUp() override
    {
        ContaClienteTest::SetUp();
        // A skip in the base SetUp leaves just that function, so without this return the lines
        // below would still run.
        if (IsSkipped())
            return;
        tabelas({"configcarne"});
        tabelasVazias({"impcarne", "venda", "vendadet", "empresa", "configgeral"});
        // The CNPJ is emptied and the CPF filled, and the contract test expects the CPF line for
        // MARIA.
        db->exec("update cliente set endereco='RUA DAS FLORES "
                 "10',bairro='CENTRO',cidade='SALVADOR',cep='40000-000',"
                 "cgc='',cpf='123.456.789-09' where fantasia='MARIA'");
        db->exec("insert into cliente (fantasia,nome,empresa,cgc) values "
                 "('JOAO','JOAO','LOJA','12.345.678/0001-95')");
        EstadoVariaveis().EmpresaRazaoSocial = "FARMACIA MODELO LTDA";
        // The account window's booklet button is off without this right, and the tests that take
        // it away do so on this same list.
        EstadoVariaveis().ListaDireitos << "vidagerarcarne";
    }
    void TearDown() override
    {
        // Both pointers are null when the window never opened or is already gone, and deleting
        // null does nothing. TearDown also runs after a skipped SetUp. The windows go before the
        // base class cleans up.
        delete conta.data();
        delete PreImprime.data();
        ContaClienteTest::TearDown();
    }
    // An open receivable due `mes` months after its issue.
    QString entrada(const QString& cliente, const QString& documento, const QDate& emissao, int mes,
                    double valor, const QString& anexado = "")
    {
        return ContaClienteTest::entrada(cliente, documento, emissao, emissao.addMonths(mes), valor, "2",
                                         anexado);
    }
    // Joins the band's height and four of the field measures into one string, so that one
    // comparison tells whether a save reached the table, for example "450.0000/44/53/339/" and the
    // width of Val4.
    QString layout()
    {
        return value("select concat_ws('/',PapelAlt,cli1Left,cli1Top,cli1Width,Val4Width) from configcarne");
    }
    void abrirConta()
    {
        conta = new TVidaCliente;
        conta->show();
        conta->EscolherCliente("MARIA");
    }
    // The text of the open preview, or an empty one when there is no preview or it has no report,
    // so that a missing print fails a text check instead of dereferencing null.
    QString previa()
    {
        if (!PreImprime || !PreImprime->relatorio())
            return {};
        return TextoDoPdfCarne(*PreImprime->relatorio());
    }
    // Clears itself when the window is destroyed, which lets TearDown delete it without asking.
    QPointer<TVidaCliente> conta;
};

// A field moved and another resized are stored or dropped according to the answer given on
// closing. Both cases go through the same gestures, and the row is put back after each so that the
// next one starts from the same places.
TEST_F(CarneJanelaTest, ArrastarEAlargarGravadosAoFechar)
{
    const QString original = layout();
    struct
    {
        const char* resposta;
        bool grava;
    } casos[] = {{"SIM", true}, {"NAO", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        auto* tela = new TDefineCarne;
        tela->show();
        EXPECT_EQ(tela->LbAtualizado->text().left(14), "Atualizado em ");
        QLabel* cli1 = tela->campo(0);
        // The positions expected below are counted from this starting point, so a different stored
        // layout stops the test here.
        ASSERT_EQ(cli1->geometry().topLeft(), QPoint(14, 38));
        // A move: the grabbed point follows the mouse.
        MouseCarne(cli1, QEvent::MouseButtonPress, {10, 5});
        // The press alone marks the layout as changed, before any movement.
        EXPECT_TRUE(tela->alterado());
        MouseCarne(cli1, QEvent::MouseMove, {10, 5});
        // The grabbed point (10,5) goes to (40,20), a shift of 30 and 15, which takes the field
        // from (14,38) to (44,53). The release at the same local point adds no further movement.
        MouseCarne(cli1, QEvent::MouseMove, {40, 20});
        MouseCarne(cli1, QEvent::MouseButtonRelease, {40, 20});
        EXPECT_EQ(cli1->geometry().topLeft(), QPoint(44, 53));
        EXPECT_EQ(tela->StatusBar->currentMessage(), "Em Foco -> Nome do Cliente");
        EXPECT_EQ(tela->Coordenadas->text(), "(44,53)");
        // A resize from the right edge: one pixel narrower per event over the field, one wider
        // past its edge.
        QLabel* val4 = tela->campo(27);
        const int largura = val4->width();
        // A press on the last pixel column starts a resize, where the press inside the field above
        // started a move.
        MouseCarne(val4, QEvent::MouseButtonPress, {largura - 1, 4});
        for (int i = 0; i < 3; ++i)
            MouseCarne(val4, QEvent::MouseMove, {20, 4});
        // The step is one pixel for each event however far the mouse is: three events at x=20 take
        // three pixels off. The one past the edge gives one back, and the release adds none, which
        // leaves the width 2 below the start.
        EXPECT_EQ(val4->width(), largura - 3);
        MouseCarne(val4, QEvent::MouseMove, {largura + 40, 4});
        MouseCarne(val4, QEvent::MouseButtonRelease, {largura + 40, 4});
        EXPECT_EQ(val4->width(), largura - 2);
        EXPECT_EQ(val4->pos(), QPoint(586, 316)) << "a resize does not move the field";
        EXPECT_EQ(tela->Tamanho->text(), "(" + QString::number(largura - 2) + ")");
        // The answer is prepared first because the question comes up during the click on Sair.
        mensagens->answer(c.resposta);
        tela->Sair->click();
        EXPECT_TRUE(mensagens->saw("ANA, O Lay-Out foi Alterado deseja grava-lo ?"));
        // Runs the deletions Qt has put off until the event loop, which the test doesn't otherwise
        // enter, so that a window waiting to be deleted is gone before the next step.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // With SIM the new place and width are stored and cli1Width keeps its 339, since that
        // field was moved and not resized. With NAO the row equals the one read at the start.
        EXPECT_EQ(layout(), c.grava ? "450.0000/44/53/339/" + QString::number(largura - 2) : original);
        // Restores the starting values, without which the check for (14,38) would stop the second
        // case.
        db->exec("update configcarne set cli1Left=14,cli1Top=38,Val4Width=" + QString::number(largura));
    }

    // Dragging the coupon area asks too, and stores the fields as they are.
    {
        auto* tela = new TDefineCarne;
        tela->show();
        MouseCarne(tela->ModeloNotaFiscal, QEvent::MouseButtonPress,
                   {5, tela->ModeloNotaFiscal->height() - 1});
        EXPECT_TRUE(tela->alterado());
        mensagens->answer("NAO");
        tela->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(layout(), original);
    }

    // The paper alone changes nothing and asks nothing; "&Salvar" stores it.
    mensagens->shown.clear();
    auto* tela = new TDefineCarne;
    tela->show();
    tela->PapelAlt->setText("500,5");
    tela->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mensagens->count(), 0);
    EXPECT_EQ(layout(), original);
    tela = new TDefineCarne;
    tela->show();
    tela->PapelAlt->setText("500,5");
    tela->Gravar->click();
    EXPECT_FALSE(tela->alterado());
    EXPECT_EQ(value("select PapelAlt from configcarne"), "500.5000");
    // The label holds more than its prefix after a save.
    EXPECT_NE(tela->LbAtualizado->text(), "Atualizado em ");
    tela->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mensagens->count(), 0);
}

// A save after a drag writes back the band's height as it was stored, to its four decimals.
TEST_F(CarneJanelaTest, AlturaGuardadaVoltaIntactaAoGravar)
{
    // A stored height beside the text the editor shows for it: decimal comma, no trailing zeros
    // and no thousands separator. 297.0004 uses all four decimals, so a save that rounded the
    // shown text to fewer would change it.
    struct Caso
    {
        const char* guardada;
        const char* mostrada;
    };
    for (const Caso c : {Caso{"99.1250", "99,125"}, Caso{"450.0000", "450"}, Caso{"297.0004", "297,0004"},
                         Caso{"1250.5000", "1250,5"}}) {
        SCOPED_TRACE(c.guardada);
        db->exec(QString("update configcarne set PapelAlt=") + c.guardada);
        auto* tela = new TDefineCarne;
        tela->show();
        EXPECT_EQ(tela->PapelAlt->text(), c.mostrada);
        QLabel* cli1 = tela->campo(0);
        MouseCarne(cli1, QEvent::MouseButtonPress, {5, 4});
        // Two pixels to the right are enough for the save to follow a real drag. The height's own
        // box is never typed in, so whatever is written back comes from the text loaded into it.
        MouseCarne(cli1, QEvent::MouseMove, {7, 4});
        MouseCarne(cli1, QEvent::MouseButtonRelease, {7, 4});
        tela->Gravar->click();
        EXPECT_EQ(value("select PapelAlt from configcarne"), c.guardada);
        tela->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The sample preview: two bands of the test instalment at the saved places, kept in the print
// table until the next fill.
TEST_F(CarneJanelaTest, PreviewDeExemploComDuasFaixas)
{
    auto* tela = new TDefineCarne;
    tela->show();
    tela->Imprimir->click();
    // Each band is one row of the print table.
    EXPECT_EQ(count("select count(*) from impcarne where Cli1='Nome de cliente teste' and val4=23.67"), 2);
    ASSERT_TRUE(PreImprime);
    ASSERT_EQ(PreImprime->relatorio()->pageCount(), 1);
    const QString texto = previa();
    // Two bands with four copies of each text make 8.
    EXPECT_EQ(texto.count("Nome de cliente teste"), 8) << texto.toStdString();
    EXPECT_EQ(texto.count("123,45"), 8);
    EXPECT_EQ(texto.count("23,67"), 8);
    EXPECT_TRUE(texto.contains(DataHoje().toString("dd/MM/yyyy"))) << texto.toStdString();
    // The layout places each text: Cli1 at its saved place.
    bool achou = false;
    // The text of the PDF can't show where a field landed, so the report's own items are searched.
    // The first band starts at the top of the page, so its name sits at the stored (14,38) itself.
    for (const auto& item : PreImprime->relatorio()->pages.at(0).items)
        if (item.text == "Nome de cliente teste" && item.rect.topLeft() == QPointF(14, 38))
            achou = true;
    EXPECT_TRUE(achou);
    tela->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// With nothing marked the booklet holds this customer's receivables only, never JOAO's entries
// marked "C"; marked entries are printed and lose their marks.
TEST_F(CarneJanelaTest, CarneConfiguravelSoDoCliente)
{
    // The real current date is used because the panel is expected to open with it.
    const QDate hoje = QDate::currentDate();
    db->exec("insert into venda (empresa,numero,cliente,total) values ('LOJA','VN-10','MARIA',150)");
    for (int n = 1; n <= 3; ++n)
        entrada("MARIA", "VN-10-F" + QString::number(n), hoje, n, 50);
    // Issued 40 days ago, which keeps it out of a booklet asked for today's issues. The returned
    // key is used further down to follow its mark.
    const QString antiga = entrada("MARIA", "DC-5", hoje.addDays(-40), 1, 30);
    // A marked entry of another customer: a search for marks that ignored the customer would print
    // it.
    entrada("JOAO", "VN-20-F1", hoje, 1, 70, "C");
    abrirConta();
    EXPECT_FALSE(conta->PnTipoCarne->isVisible());
    // Row 0 is DC-5, as the marking further down confirms, so row 1 is an instalment issued today.
    conta->DbgDebitos->setCurrentCell(1, 0);
    conta->BtCarne->click();
    TPainelCarne& p = *conta->PnTipoCarne;
    ASSERT_TRUE(p.isVisible());
    EXPECT_EQ(p.CarneEmissao->text(), hoje.toString("dd/MM/yyyy"));
    EXPECT_EQ(p.CbTipoCarne->currentIndex(), 0);
    EXPECT_TRUE(p.NomeImpressora->isVisible());
    // Esc in the printer list leaves the panel; the panel opens again as it was.
    QTest::keyClick(p.NomeImpressora, Qt::Key_Escape);
    EXPECT_FALSE(p.isVisible());
    conta->BtCarne->click();
    ASSERT_TRUE(p.isVisible());
    p.CbTipoCarne->setCurrentIndex(1);
    EXPECT_FALSE(p.NomeImpressora->isVisible()) << "the configurable booklet always previews";
    p.CarneVenda->setText("VN-10");
    p.SigaImprimeCarne->click();
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(count("select count(*) from impcarne"), 2) << "three instalments, two bands";
    QString texto = previa();
    // A band holds two instalments, each printed twice. Three instalments therefore fill two rows,
    // each document appears twice and the sale's total 3 x 2 = 6 times.
    EXPECT_EQ(texto.count("VN-10-F1"), 2) << texto.toStdString();
    EXPECT_EQ(texto.count("VN-10-F3"), 2);
    EXPECT_EQ(texto.count("150,00"), 6) << "the sale's total on every coupon";
    EXPECT_TRUE(texto.contains("RUA DAS FLORES 10 CENTRO"));
    EXPECT_FALSE(texto.contains("VN-20")) << "another customer's entry marked C";
    EXPECT_FALSE(texto.contains("DC-5"));

    // A date without receivables: the message, the panel stays with the date focused.
    delete PreImprime.data();
    // Without this the preview of the booklet before would still be open, and the check that
    // nothing was printed would fail.
    conta->BtCarne->click();
    p.CarneEmissao->setText(hoje.addDays(1).toString("dd/MM/yyyy"));
    p.SigaImprimeCarne->click();
    EXPECT_TRUE(mensagens->saw("ANA, não existem Pagamentos em aberto com data de Emissão [" +
                               hoje.addDays(1).toString("dd/MM/yyyy") + "] para emitir Carnê !!!"));
    EXPECT_TRUE(p.isVisible());
    EXPECT_FALSE(PreImprime);

    // No date: every receivable of MARIA.
    p.CbTipoCarne->setCurrentIndex(1);
    p.CarneEmissao->clear();
    p.SigaImprimeCarne->click();
    texto = previa();
    EXPECT_TRUE(texto.contains("DC-5") && texto.contains("VN-10-F2")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("VN-20"));

    // Marked: only the marked entry, which loses its mark; JOAO's mark stays.
    delete PreImprime.data();
    // Marking writes "C" to the entry itself, so the mark is in the table before the booklet is
    // asked for.
    conta->MarcarLinha(0);
    ASSERT_EQ(value("select anexado from recpag where recno=" + antiga), "C");
    conta->BtCarne->click();
    p.CbTipoCarne->setCurrentIndex(1);
    p.SigaImprimeCarne->click();
    texto = previa();
    EXPECT_TRUE(texto.contains("DC-5")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("VN-10"));
    EXPECT_EQ(value("select anexado from recpag where recno=" + antiga), "");
    // The marks go from the window as well as from the table. The one "C" left in the table is
    // JOAO's.
    EXPECT_TRUE(conta->marcas().isEmpty());
    EXPECT_EQ(count("select count(*) from recpag where anexado='C'"), 1);
}

// The two other booklets: the complete one, previewed or sent straight to a printer, and the
// bar-code one. JOAO's marked entry is there again to show that neither takes it.
TEST_F(CarneJanelaTest, CarneCompletoECodigoDeBarras)
{
    const QDate hoje = QDate::currentDate();
    // The amounts differ, 40.50 and 81.00, so each printed value points to its own instalment.
    for (int n = 1; n <= 2; ++n)
        entrada("MARIA", "DC-7-F" + QString::number(n), hoje, n, 40.5 * n);
    entrada("JOAO", "VN-20-F1", hoje, 1, 70, "C");
    db->exec("update cliente set codigo='4711' where fantasia='MARIA'");
    abrirConta();
    // No customer open: the message, no panel.
    {
        // A second window in which no customer was chosen; the one opened above already has MARIA.
        TVidaCliente vazia;
        vazia.show();
        vazia.BtCarne->click();
        EXPECT_TRUE(mensagens->saw("ANA, defina Primeiro o [Cliente] pressionando (Enter) sobre o nome !!!"));
        EXPECT_FALSE(vazia.PnTipoCarne->isVisible());
    }
    // Without the right the button is off.
    {
        // The right is taken away before the window is built, since the button's state is checked
        // straight after construction. It is put back for the steps that follow.
        EstadoVariaveis().ListaDireitos.removeAll("vidagerarcarne");
        TVidaCliente semDireito;
        EXPECT_FALSE(semDireito.BtCarne->isEnabled());
        EstadoVariaveis().ListaDireitos << "vidagerarcarne";
    }
    conta->BtCarne->click();
    TPainelCarne& p = *conta->PnTipoCarne;
    p.CbTipoCarne->setCurrentIndex(2);
    // The current printer kept: the preview.
    p.SigaImprimeCarne->click();
    ASSERT_TRUE(PreImprime);
    EXPECT_EQ(PreImprime->relatorio()->pageCount(), 1);
    QString texto = previa();
    for (const QString& esperado :
         {QString("Empresa FARMACIA MODELO LTDA"), QString("Cliente: MARIA"),
          QString("Endereco: RUA DAS FLORES 10"), QString("Bairro: CENTRO"), QString("Cidade: SALVADOR"),
          QString("Cep: 40000-000"), QString("Doc: DC-7-F2"),
          "Vencimento: " + hoje.addMonths(2).toString("dd/MM/yyyy"), QString("R$: 81,00"),
          QString("Dias Atraso:"), QString("Valor Corrigido:"), QString("Autenticação Mecânica")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    EXPECT_EQ(texto.count("Autenticação Mecânica"), 4) << "two copies of each instalment";
    EXPECT_FALSE(texto.contains("VN-20"));

    // Another printer than the current one prints at once, without the preview; an empty
    // booklet prints nothing.
    delete PreImprime.data();
    // A fresh folder stands in for the installation, so the single PDF expected below can't be one
    // left by another run.
    QTemporaryDir instalacao;
    PastaSistema = instalacao.path();
    SelecionarImpressora(ImpressoraPdf, -1);
    ParcelaCarne parcela;
    parcela.cliente = "MARIA";
    parcela.documento = "DC-9-F1";
    parcela.vencimento = hoje;
    parcela.valor = 12.5;
    // The empty booklet goes first. If it printed, the folder would hold two files instead of one.
    for (const auto& parcelas : {std::vector<ParcelaCarne>{}, std::vector<ParcelaCarne>{parcela}}) {
        report::Report relatorio = RelatorioCarneCompleto(parcelas, {}, "LOJA");
        // The two printer numbers differ, which stands for a choice other than the current printer
        // and so skips the preview.
        ImprimirCarneCompleto(conta, relatorio, "1", "0");
    }
    EXPECT_FALSE(PreImprime);
    const QFileInfoList impressos = QDir(PastaImpressoraPdf()).entryInfoList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(impressos.size(), 1);
    QProcess leitor;
    leitor.start("pdftotext", {"-layout", impressos.front().filePath(), "-"});
    ASSERT_TRUE(leitor.waitForFinished());
    const QString impresso = QString::fromUtf8(leitor.readAllStandardOutput());
    EXPECT_TRUE(impresso.contains("DC-9-F1") && impresso.contains("12,50")) << impresso.toStdString();

    // The bar-code booklet through its template.
    delete PreImprime.data();
    int previas = 0;
    // The handler is in place before the click that opens the preview. It counts the window and
    // closes it, so the test can go on.
    dialogos.whenOpened<TPreImprimeFast>([&](TPreImprimeFast& previa) {
        ++previas;
        previa.close();
    });
    // The rate typed in the account window has to reach the bar-code booklet, where "0,33" is
    // looked for.
    conta->EdJuros->setText("0,33");
    conta->BtCarne->click();
    p.CbTipoCarne->setCurrentIndex(3);
    // Drops any earlier report, so the one read after the click belongs to this booklet.
    RelatorioFastAtual().reset();
    p.SigaImprimeCarne->click();
    EXPECT_EQ(previas, 1);
    ASSERT_TRUE(RelatorioFastAtual());
    texto = TextoDoPdfCarne(*RelatorioFastAtual());
    for (const QString& esperado :
         {QString("FARMACIA MODELO LTDA"), QString("Parcelas: 2"), QString("0,33"), QString("DC-7-F1"),
          QString("40,50"), QString("4711"), "Vencimento: " + hoje.addMonths(1).toString("dd/MM/yyyy")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("VN-20"));
}

// The contract window for a customer: the models' list, the checks, and the print with the
// stored clauses and the registry's data.
TEST_F(CarneJanelaTest, ContratoDoCliente)
{
    // Models 1 and 4 get clauses and model 2 gets none, which is what its message needs. Only
    // model 1 has a name, so the list shows "configure nome" for the others.
    db->exec("insert into configpramvex (contrato1nome,contrato2nome,modelocontrato1,modelocontrato4) values "
             "('LOCAÇÃO','','<p><b>PRIMEIRA</b>: o contratante paga em dia.</p><p>SEGUNDA: o foro é o "
             "da comarca.</p>','<p>VENDA A PRAZO</p>')");
    db->exec("insert into venda (empresa,numero,cliente,total) values ('LOJA','VN-000007','MARIA',80),"
             "('LOJA','VN-000009','MARIA',20),('LOJA','VN-000011','JOAO',5)");
    // The model 4 contract lists the sale's items and instalments, so VN-000007 needs this line
    // and the entry below.
    db->exec("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total) values "
             "('LOJA','VN-000007','123','DIPIRONA 500MG',2,40,80)");
    entrada("MARIA", "VN-000007-F1", QDate(2024, 6, 12), 1, 80);
    const QString maria = value("select recno from cliente where fantasia='MARIA'");
    // One run of the contract window. The item is the position in the list, one less than the
    // model's number, and the message decides whether a refusal or a print is expected.
    struct Caso
    {
        const char* caso;
        int item;
        const char* documento; // null: the one proposed
        const char* mensagem;  // empty: printed
        QStringList impresso;
    };
    const Caso casos[] = {
        {"modelo sem cláusulas",
         1,
         nullptr,
         "ANA, defina primeiro as cláusulas do contrato modelo 2 na configuração !!!",
         {}},
        {"modelo 1",
         0,
         nullptr,
         "",
         {"FARMACIA MODELO LTDA", "Contratante: MARIA DA SILVA", "CPF: 123.456.789-09",
          "PRIMEIRA: o contratante paga em dia.", "SEGUNDA: o foro é o da comarca."}},
        {"venda de outro cliente",
         3,
         "VN-000011",
         "ANA, documento não encontrado em movimentação de estoque  !!!",
         {}},
        {"sem documento", 3, " ", "ANA, necessário preencher campo documento !!!", {}},
        {"modelo 4",
         3,
         "VN-000007",
         "",
         {"VENDA A PRAZO", "Itens da venda", "DIPIRONA 500MG", "80,00", "Parcelas", "VN-000007-F1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        mensagens->shown.clear();
        RelatorioFastAtual().reset();
        int previas = 0;
        QStringList itens;
        QString proposto;
        // The handler does the user's part while AbrirContratoCliente has the window open: it
        // chooses the model, fills the document and confirms. What it collects in itens and
        // previas is checked after the call returns.
        dialogos.whenOpened<TNivaroContrato>([&](TNivaroContrato& janela) {
            EXPECT_EQ(janela.CbTipoListagem->currentIndex(), 0);
            for (int i = 0; i < janela.CbTipoListagem->count(); ++i)
                itens << janela.CbTipoListagem->itemText(i);
            janela.CbTipoListagem->setCurrentIndex(c.item);
            // The document box belongs to the fourth model alone. isVisibleTo asks whether it
            // would show inside the window, whatever the state of the window itself.
            EXPECT_EQ(janela.DocumentoNumero->isVisibleTo(&janela), c.item == 3);
            proposto = janela.DocumentoNumero->text();
            if (c.documento)
                janela.DocumentoNumero->setText(c.documento);
            // The preview is expected for the cases without a message, so its handler is set just
            // for them, before the click on BtSiga.
            if (!*c.mensagem)
                dialogos.whenOpened<TPreImprimeFast>([&](TPreImprimeFast& previa) {
                    ++previas;
                    previa.close();
                });
            janela.BtSiga->click();
            janela.close();
        });
        AbrirContratoCliente(maria, nullptr);
        EXPECT_EQ(itens, (QStringList{" 1 - LOCAÇÃO", " 2 -  configure nome", " 3 -  configure nome",
                                      " 4 -  configure nome"}));
        if (c.item == 3 && !c.documento) {
            EXPECT_EQ(proposto, "VN-000009");
        }
        if (*c.mensagem) {
            EXPECT_TRUE(mensagens->saw(QString::fromUtf8(c.mensagem)));
            EXPECT_EQ(previas, 0);
            // A refused contract leaves no report to read, since the last one was dropped at the
            // start of the case.
            continue;
        }
        EXPECT_EQ(mensagens->count(), 0);
        EXPECT_EQ(previas, 1);
        ASSERT_TRUE(RelatorioFastAtual());
        const QString texto = TextoDoPdfCarne(*RelatorioFastAtual());
        for (const QString& esperado : c.impresso)
            EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    }
    // The bold of the stored clause is kept.
    bool negrito = false;
    dialogos.whenOpened<TNivaroContrato>([&](TNivaroContrato& janela) {
        dialogos.whenOpened<TPreImprimeFast>([](TPreImprimeFast& previa) { previa.close(); });
        janela.BtSiga->click();
        janela.close();
    });
    AbrirContratoCliente(maria, nullptr);
    ASSERT_TRUE(RelatorioFastAtual());
    // Bold can't be seen in the text taken from the PDF, so the report's items are searched for
    // the style that goes with the word.
    for (const auto& pagina : RelatorioFastAtual()->pages)
        for (const auto& item : pagina.items)
            if (item.text.contains("PRIMEIRA") && item.text.contains("font-weight"))
                negrito = true;
    EXPECT_TRUE(negrito);
}

// The booklet waits while a renegotiation is open, and comes back with the right.
TEST_F(CarneJanelaTest, CarneDesligadoDuranteADistribuicao)
{
    db->exec("insert into configpramvex (VendaContaCliente) values ('CAIXA')");
    entrada("MARIA", "DC-5", QDate::currentDate(), 1, 30);
    abrirConta();
    conta->DbgDebitos->setCurrentCell(0, 0);
    conta->BaixaClick();
    ASSERT_TRUE(conta->PnBaixa->isVisible());
    conta->BtDistribuir->click();
    ASSERT_TRUE(conta->PnDistribuir->isVisible());
    // The button goes off although the user still holds the right.
    EXPECT_FALSE(conta->BtCarne->isEnabled());
    conta->SaidaDistribuir->click();
    EXPECT_TRUE(conta->BtCarne->isEnabled());
    conta->BaixaClick();
    conta->BtDistribuir->click();
    // The right is lost while the renegotiation is open. Closing it must look at the rights again,
    // as merely switching the button back on would fail the last check.
    EstadoVariaveis().ListaDireitos.removeAll("vidagerarcarne");
    conta->SaidaDistribuir->click();
    EXPECT_FALSE(conta->BtCarne->isEnabled());
}

// Leaving the booklet panel, by its Esc or by the printer list's, and confirming it hide the
// history's period panel as well; Esc goes back to the customer list.
TEST_F(CarneJanelaTest, SaidaDoCarneFechaOsDoisPaineis)
{
    const QDate hoje = QDate::currentDate();
    entrada("MARIA", "VN-30-F1", hoje, 1, 40);
    abrirConta();
    TPainelCarne& p = *conta->PnTipoCarne;
    // The three ways out are kept as functions so that each acts on a panel just opened. The flag
    // tells the two that cancel, where the focus is checked, from the one that prints.
    const struct
    {
        const char* nome;
        std::function<void()> sair;
        bool esc;
    } casos[] = {
        {"Esc", [&] { p.SaidaImprimeCarne->click(); }, true},
        {"Esc na impressora", [&] { QTest::keyClick(p.NomeImpressora, Qt::Key_Escape); }, true},
        {"Enter",
         [&] {
             p.CbTipoCarne->setCurrentIndex(1);
             p.SigaImprimeCarne->click();
         },
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A preview left from an earlier case would satisfy the check for a new one.
        delete PreImprime.data();
        conta->BtCarne->click();
        ASSERT_TRUE(p.isVisible());
        // The period panel is shown by hand, so that finding it hidden afterwards means something.
        conta->PnRelatorio->show();
        // The focus is put elsewhere first, so that finding it on the customer list shows that
        // leaving the panel moved it.
        conta->EdCliente->setFocus();
        c.sair();
        EXPECT_FALSE(p.isVisible());
        EXPECT_FALSE(conta->PnRelatorio->isVisible());
        if (c.esc) {
            // The window's own focusWidget is asked because it remembers the focused child even
            // when the window isn't the active one.
            EXPECT_EQ(conta->focusWidget(), conta->DbgCliente);
        } else {
            EXPECT_TRUE(PreImprime) << "the booklet previewed";
        }
    }
}
