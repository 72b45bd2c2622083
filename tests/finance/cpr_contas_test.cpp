/*
 * Drives the accounts window through its own controls against a real recpag table and checks what
 * the user would see: the title, the entry count, the status panel and the rows written. The
 * fixture seeds one company's entries before each test, and every total expected below follows
 * from those rows. Most tests open the module first and fetch the window through tela(), while the
 * document test does its checks in a callback that runs once the window opens. TearDown closes
 * whatever window remains before the base fixture is dismantled.
 */
#include "financeiro_fixture.h"

#include "finance/cpr_contas.h"
#include "finance/janelas_financeiro.h"

#include "core/services/janelas_registradas.h"
#include "platform/ui/ctrl_tdb_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

class CprContasTest : public FinanceiroTest
{
protected:
    void SetUp() override
    {
        FinanceiroTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the statements below would still run on a fixture that was not set up.
        if (IsSkipped())
            return;
        QvDbGlobal().Tmp.execute("create table if not exists marca" + CodigoMaquina + " (recno int)");
        // The companies of the group this workstation lists: one.
        QvDbGlobal().Tmp.execute("create table if not exists tempempresav" + CodigoMaquina +
                                 " (Descricao varchar(15))");
        QvDbGlobal().Tmp.execute("insert into tempempresav" + CodigoMaquina + " values ('LOJA')");
        // Kinds '1' total 150 (100 + 50). Kinds '2' and 'B' are listed together as Receber, 10 +
        // 20.50 = 30.50. The '4' row carries 99 in valorreal and is the only settled one. P2 alone
        // belongs to BETO, which the operator restriction relies on.
        db->exec("insert into recpag (tipo,empresa,cliente,documento,valorprevisto,valorreal,datavencimento,"
                 "operador,tipolancamento,conciliado) values "
                 "('1','LOJA','ACME','P1',100,0,'2024-06-20','ANA','NORMAL','NÃO'),"
                 "('1','LOJA','ACME','P2',50,0,'2024-06-21','BETO','NORMAL','NÃO'),"
                 "('2','LOJA','MARIA','R1',10,0,'2024-06-20','ANA','NORMAL','NÃO'),"
                 "('B','LOJA','MARIA','R2',20.5,0,'2024-06-20','ANA','NORMAL','NÃO'),"
                 "('4','LOJA','MARIA','R3',99,99,'2024-06-20','ANA','NORMAL','NÃO')");
    }
    void TearDown() override
    {
        // No event loop runs between tests, so deferred deletions are flushed by hand, while the
        // base fixture is still up.
        if (TCprContas* t = ContasAbertas()) {
            t->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        FinanceiroTest::TearDown();
    }
    // EXPECT_TRUE records a null window but does not stop the test, and ASSERT cannot be used in a
    // function that returns a value. Callers therefore assert the pointer again before using it.
    TCprContas* tela()
    {
        TCprContas* t = ContasAbertas();
        EXPECT_TRUE(t);
        return t;
    }
};

TEST_F(CprContasTest, CadaTipoListaComContagemESomaSobOsDireitos)
{
    AbrirModuloFinanceiro();
    TCprContas* t = tela();
    ASSERT_TRUE(t);
    // Only the kinds the user may see, in the system's order.
    QStringList itens;
    for (int i = 0; i < t->CbTipoConta->count(); ++i)
        itens << t->CbTipoConta->itemText(i);
    EXPECT_EQ(itens, (QStringList{"Pagar", "Pagas", "Receber", "Recebido", "Perdido", "Não Pagar",
                                  "Comiss Pagar", "Comiss Paga"}));
    EXPECT_EQ(t->windowTitle(), "Contas a Pagar => 2 Eventos ( R$ 150,00 )");
    // The interim letter of a kind is listed with it; settled kinds add the paid value.
    const struct
    {
        const char* item;
        const char* titulo;
    } casos[] = {{"Receber", "Contas a Receber => 2 Eventos ( R$ 30,50 )"},
                 {"Recebido", "Contas Recebidas => 1 Eventos ( R$ 99,00 )"},
                 {"Comiss Pagar", "Comissões a Pagar =>  Nenhum Evento"}};
    for (const auto& c : casos) {
        t->CbTipoConta->setCurrentText(QString::fromUtf8(c.item));
        t->CbTipoContaChange();
        EXPECT_EQ(t->windowTitle().toStdString(), std::string(c.titulo));
    }
    // A user without the right to see every operator's entries sees only his own.
    EstadoVariaveis().ListaDireitos.removeAll("cprverusuariologado");
    t->CbTipoConta->setCurrentText("Pagar");
    t->CbTipoContaChange();
    EXPECT_EQ(t->windowTitle(), "Contas a Pagar => 1 Eventos ( R$ 100,00 )");
    // A refresh must keep the restriction and not bring P2 back.
    t->RefreshClick();
    EXPECT_EQ(t->contagem(), 1);
}

TEST_F(CprContasTest, FiltroComAspasNoTextoEncontraSemQuebrarAConsulta)
{
    // The SQL receives \' and stores D'ÁVILA, so the quote is part of the data as well as of the
    // text typed in the filter.
    db->exec("insert into recpag (tipo,empresa,cliente,documento,valorprevisto,tipolancamento) values "
             "('2','LOJA','D\\'ÁVILA','R9',7,'NORMAL')");
    AbrirModuloFinanceiro();
    TCprContas* t = tela();
    ASSERT_TRUE(t);
    t->CbTipoConta->setCurrentText("Receber");
    t->CbTipoContaChange();
    QTest::mouseClick(t->BtFiltro, Qt::LeftButton);
    ASSERT_TRUE(t->PnFiltro->isVisible());
    t->ClienteFilter->setText("D'ÁV");
    QTest::mouseClick(t->BtFiltroSiga, Qt::LeftButton);
    EXPECT_FALSE(t->PnFiltro->isVisible());
    EXPECT_EQ(t->windowTitle(), "Contas a Receber => 1 Eventos ( R$ 7,00 )");
    EXPECT_TRUE(t->resumoFiltro().contains("(Cliente=D'ÁV)"));
    // A query broken by the quote could surface as a message, so none may have been shown.
    EXPECT_EQ(mensagens->count(), 0);
    // Cancelling the filter lists the kind whole again.
    t->CancelaFiltroEstoqueClick();
    // R1, R2 and the R9 added by this test.
    EXPECT_EQ(t->contagem(), 3);
}

TEST_F(CprContasTest, IncluirGravaPelasRegrasEAtualizaOTitulo)
{
    AbrirModuloFinanceiro();
    TCprContas* t = tela();
    ASSERT_TRUE(t);
    // Set before the insertion starts, so that it works from the fixture's date and not from the
    // day the test runs.
    t->arq().hojeFixo = Hoje;
    // A user who sees one company gets it without the chooser.
    t->IncluirClick();
    Dataset& ds = t->arq().RecPag;
    // Asserted because the field assignments below need a record in insertion.
    ASSERT_EQ(ds.state(), Dataset::State::Insert);
    EXPECT_EQ(t->StatusPainel[0]->text(), "Inclusão");
    ds.fieldByName("Cliente").setAsString("ACME");
    ds.fieldByName("DATAVENCIMENTO").setAsString("25/06/2024");
    ds.fieldByName("VALORPREVISTO").setAsString("30,00");
    QTest::keyClick(t->DbgRecPag, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
    // The test never sets the kind: '1' has to come from the Pagar list being shown. The typed
    // 30,00, with its decimal comma, must be stored as 30.
    EXPECT_EQ(count("select count(*) from recpag where cliente='ACME' and valorprevisto=30 and tipo='1'"), 1);
    EXPECT_TRUE(t->windowTitle().contains("3 Eventos")) << t->windowTitle().toStdString();
}

TEST_F(CprContasTest, DocumentoAbreOLancamentoSozinhoNoSeuTipo)
{
    const QString recno = value("select recno from recpag where documento='R1'");
    // Registered before the window is opened, because the checks run while it is on screen and the
    // callback itself closes it.
    dialogos.whenOpened<TCprContas>([this](TCprContas& t) {
        EXPECT_EQ(t.tipo(), "2");
        EXPECT_FALSE(t.CbTipoConta->isEnabled());
        EXPECT_TRUE(t.RegistroFilter->isReadOnly());
        EXPECT_EQ(t.contagem(), 1);
        EXPECT_EQ(t.windowTitle(), "Contas a Receber => 1 Eventos ( R$ 10,00 )");
        t.close();
    });
    // The request carries only the recno, so kind '2' has to be found from the entry itself.
    AbrirContasDocumento(PedidoDocumento{recno});
    // Accepts a window already destroyed as well as one closed but still awaiting deletion.
    EXPECT_FALSE(ContasAbertas() && ContasAbertas()->isVisible());
}

TEST_F(CprContasTest, CalculoAbreACalculadoraSemPrenderATela)
{
    AbrirModuloFinanceiro();
    TCprContas* t = tela();
    ASSERT_TRUE(t);
    // The test has no pointer to the calculator, so it is recognised as the visible top-level
    // widget that was not there before the click.
    QSet<QWidget*> antes;
    for (QWidget* w : QApplication::topLevelWidgets())
        antes.insert(w);
    QTest::mouseClick(t->BtCalculadora, Qt::LeftButton);
    QWidget* calculadora = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!antes.contains(w) && w->isVisible())
            calculadora = w;
    ASSERT_TRUE(calculadora);
    EXPECT_FALSE(calculadora->isModal());
    EXPECT_FALSE(mensagens->saw("não está disponível"));
    calculadora->close();
    // Deleted here so that the calculator does not live on into the next test's list of top-level
    // widgets.
    calculadora->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
