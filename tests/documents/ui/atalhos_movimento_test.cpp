#include "movimento_fixture.h"

#include "core/services/janelas_registradas.h"
#include "documents/ui/estoque_saida.h"
#include "widgets/form_routines.h"
#include "widgets/screen_helpers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// F3 on an item's batch: on a sale only batches not yet out of date, on a purchase every one.
TEST(CondicaoLoteF3, SaleListsOnlyBatchesStillInDate)
{
    const QDate hoje(2026, 12, 15);
    EXPECT_EQ(CondicaoLoteF3("P1", "LOJA", "Venda", hoje),
              "where Codigo='P1' and Empresa='LOJA' and validade>='2026-12-15'");
    EXPECT_EQ(CondicaoLoteF3("P1", "LOJA", "Compra", hoje), "where Codigo='P1' and Empresa='LOJA'");
    EXPECT_EQ(CondicaoLoteF3("P'1", "LOJA", "Compra", hoje), "where Codigo='P\\'1' and Empresa='LOJA'");
}

class AtalhosMovimentoTest : public MovimentoTest
{
protected:
    void SetUp() override
    {
        MovimentoTest::SetUp();
        if (IsSkipped())
            return;
        EstadoVariaveis().ListaDireitos << "estverestoque" << "estverprodutos" << "vendaver"
                                        << "vendaretroativo"
                                        << "movimentooutrosver"
                                        << "movimentovendedorloginver";
        db->exec("insert into venda (empresa,numero,tipo,cliente,data) values "
                 "('LOJA','VN-00000001/a0','1','FULANO',curdate())");
    }
};

// The keyboard: Ctrl+Delete in the list deletes nothing; Alt+P with "Pagar" disabled does
// nothing; "." typed in the total discount is written ",".
TEST_F(AtalhosMovimentoTest, KeysOfTheScreen)
{
    TEstoqueSaida tela;
    ASSERT_FALSE(tela.arq().Venda.isEmpty());
    tela.DbgVenda->setFocus();
    QTest::keyClick(tela.DbgVenda, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(count("select count(*) from venda"), 1);
    tela.BtComoPagar->setEnabled(false);
    QTest::keyClick(tela.DbgVenda, Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(dialogos.windowsRun.isEmpty()) << dialogos.windowsRun.join(",").toStdString();
    tela.DbDescontoTotal->clear();
    QTest::keyClicks(tela.DbDescontoTotal, "1.5");
    EXPECT_EQ(tela.DbDescontoTotal->text(), "1,5");

    // F1 pops the help menu up on the control, with the operational help file.
    QMenu menu;
    QAction* foco = menu.addAction("Ajuda do campo");
    QAction* total = menu.addAction("Ajuda completa");
    ControlesGlobais& globais = ControlesTela();
    const ControlesGlobais antes = globais;
    globais.CursoMenu = &menu;
    globais.HelpFoco = foco;
    globais.HelpTotal = total;
    tela.DbgVenda->setToolTip("Documentos");
    QTest::keyClick(tela.DbgVenda, Qt::Key_F1);
    globais = antes;
    menu.hide();
    EXPECT_TRUE(tela.property("helpFile").toString().endsWith("help/help_nivaro_operacional.chm"))
        << tela.property("helpFile").toString().toStdString();
    EXPECT_EQ(total->toolTip(), "help_nivaro_operacional");
}

// A key in the list or the items grid shows the keyboard's state in the screen's status bar,
// beside the messages it keeps showing.
TEST_F(AtalhosMovimentoTest, KeysShowTheKeyboardsStateInTheStatusBar)
{
    TEstoqueSaida tela;
    auto* barra = tela.findChild<QStatusBar*>("Status");
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(barra->findChild<QLabel*>("Painel1"), nullptr);
    QTest::keyClick(tela.DbgVenda, Qt::Key_Right);
    auto* maiusculas = barra->findChild<QLabel*>("Painel1");
    auto* numeros = barra->findChild<QLabel*>("Painel2");
    ASSERT_NE(maiusculas, nullptr);
    ASSERT_NE(numeros, nullptr);
    EXPECT_EQ(maiusculas->text(), CapsLockLigado() ? "MAIÚSCULAS" : "minúsculas");
    EXPECT_EQ(numeros->text(), NumLockLigado() ? "NUM" : "");
    // The status messages live in the same bar.
    EXPECT_EQ(tela.findChild<QLabel*>("StatusBar")->parentWidget(), barra);
}

// The form's shortcuts answer in the type box too: Insert there starts a new document (and is
// swallowed, the box keeps its type), Up on the new document cancels it.
TEST_F(AtalhosMovimentoTest, TheTypeBoxTakesTheFormsShortcuts)
{
    EstadoVariaveis().ListaDireitos << "vendaincluir";
    TEstoqueSaida tela;
    Dataset& v = tela.arq().Venda;
    ASSERT_TRUE(tela.BtIncluir->isEnabled());
    const QString tipo = tela.CbTipo->currentText();
    QTest::keyClick(tela.CbTipo, Qt::Key_Insert);
    EXPECT_EQ(v.state(), Dataset::State::Insert);
    EXPECT_EQ(tela.CbTipo->currentText(), tipo);
    QTest::keyClick(tela.CbTipo, Qt::Key_Up);
    EXPECT_EQ(v.state(), Dataset::State::Browse);
    EXPECT_EQ(tela.CbTipo->currentText(), tipo);
    EXPECT_EQ(count("select count(*) from venda"), 1);
}

// The links to other modules open the windows their areas register; one not registered names
// itself in the notice.
TEST_F(AtalhosMovimentoTest, LinksOpenTheRegisteredWindows)
{
    TEstoqueSaida tela;
    QStringList abertas;
    for (const char* janela : {"TCadastroFornecedor", "TEstoqueCadastro"})
        RegistrarJanela(janela, [&abertas, janela] { abertas << janela; });
    tela.findChild<QPushButton*>("BtFornecedor")->click();
    tela.findChild<QPushButton*>("BtMenuEstoque")->click();
    EXPECT_EQ(abertas, (QStringList{"TCadastroFornecedor", "TEstoqueCadastro"}));
    for (const char* janela : {"TCadastroFornecedor", "TEstoqueCadastro"})
        RegistrarJanela(janela, {});
    // With no organizer to hand it to, the screen is not left minimised.
    tela.findChild<QPushButton*>("BtParlenk")->click();
    EXPECT_TRUE(mensagens->saw("Organizador"));
    EXPECT_FALSE(tela.isMinimized());
    // The customer's account opens on the document's customer, as from a document.
    QStringList contas;
    InstalarClienteMovimento(
        [&](const QString& cliente, const QString& empresa, const QString& origem, const QString& modo) {
            contas << cliente + "|" + empresa + "|" + origem + "|" + modo;
            return ClienteEscolhidoMovimento{};
        });
    tela.findChild<QPushButton*>("BTMenuCliente")->setEnabled(true);
    tela.findChild<QPushButton*>("BTMenuCliente")->click();
    InstalarClienteMovimento({});
    EXPECT_EQ(contas, QStringList{tela.arq().Venda.fieldByName("cliente").asString() + "|LOJA|movimento|C"});
    // The prospect is opened on the document's customer, with this form out of the way.
    tela.show();
    QStringList prospectos;
    bool escondida = false;
    RegistrarAbridorDocumento("ClientePotencial", [&](const PedidoDocumento& p) {
        prospectos << p.registro;
        escondida = !tela.isVisible();
    });
    tela.findChild<QPushButton*>("BtClientePotencial")->setEnabled(true);
    tela.findChild<QPushButton*>("BtClientePotencial")->click();
    RegistrarAbridorDocumento("ClientePotencial", {});
    EXPECT_EQ(prospectos, QStringList{tela.arq().Venda.fieldByName("cliente").asString()});
    EXPECT_TRUE(escondida);
    EXPECT_TRUE(tela.isVisible());

    // Without their rights the product registry and the product search are greyed.
    EstadoVariaveis().ListaDireitos.removeAll("estverestoque");
    EstadoVariaveis().ListaDireitos.removeAll("estverprodutos");
    TEstoqueSaida sem;
    EXPECT_FALSE(sem.findChild<QPushButton*>("BtMenuEstoque")->isEnabled());
    EXPECT_FALSE(sem.findChild<QPushButton*>("VerProdutos")->isEnabled());
    EXPECT_TRUE(sem.findChild<QPushButton*>("BtFornecedor")->isEnabled());
}

// "Parlenk" hands the document's screen to the organizer, which brings it back when it goes; a
// report preview closed meanwhile by another screen leaves it waiting, and once it is back a later
// one leaves it where the user puts it.
TEST_F(AtalhosMovimentoTest, ParlenkHandsTheScreenToTheOrganizerAlone)
{
    TEstoqueSaida tela;
    tela.showMaximized();
    QPointer<QWidget> organizador;
    RegistrarJanela("TParlenkOrganizerGestaoAtividade", [&organizador] {
        organizador = new QWidget;
        organizador->setObjectName("ParlenkOrganizerGestaoAtividade");
        organizador->setAttribute(Qt::WA_DeleteOnClose);
        organizador->show();
    });
    struct Desregistrar
    {
        ~Desregistrar() { RegistrarJanela("TParlenkOrganizerGestaoAtividade", {}); }
    } desregistrar;
    tela.findChild<QPushButton*>("BtParlenk")->click();
    // The window system's own news of each state change is taken in before the next step, as the
    // event loop takes it between a click and the next: news of the minimising read after the
    // screen is brought back would put its old state back on it.
    QCoreApplication::processEvents();
    ASSERT_FALSE(organizador.isNull());
    EXPECT_TRUE(tela.isMinimized());
    RetornarFormularioAnterior();
    EXPECT_TRUE(tela.isMinimized()) << "a preview closed elsewhere leaves it waiting";
    organizador->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(organizador.isNull());
    QCoreApplication::processEvents();
    EXPECT_TRUE(tela.isMaximized()) << "the organizer brought it back";
    tela.showMinimized();
    RetornarFormularioAnterior();
    EXPECT_TRUE(tela.isMinimized());
}

} // namespace
