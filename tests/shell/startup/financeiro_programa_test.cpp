#include "finance/ui/cpr_contas_fixture.h"

#include "boleto/receivables/boleto_bancario.h"
#include "core/text/conversoes.h"
#include "documents/ui/estoque_saida.h"
#include "finance/campos_lancamento.h"
#include "finance/ganchos_financeiro.h"
#include "registries/ui/staff/complementar_memo.h"
#include "shell/startup/janelas_financeiro_programa.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

TEST_F(CprContasTest, HistoricoIncrementalSoCresceComNotasDatadas)
{
    // The program's hooks, as the shell installs them: the complement is the registries' dialog.
    struct Ganchos
    {
        GanchosFinanceiro anteriores = GanchosDoFinanceiro();
        ~Ganchos() { InstalarGanchosFinanceiro(anteriores); }
    } ganchos;
    RegistrarJanelasFinanceiroPrograma();
    db->exec("update recpag set historico='ALUGUEL' where documento='P1'");
    AbrirModuloFinanceiro();
    TCprContas* t = tela();
    ASSERT_TRUE(t);
    t->arq().hojeFixo = Hoje;
    Dataset& ds = t->arq().RecPag;
    ASSERT_TRUE(ds.locate({"documento"}, {"P1"}));
    t->localizar(lancamento::Texto(ds, "recno"));
    ASSERT_EQ(t->EHistorico->toPlainText(), "ALUGUEL");

    // Off: the memo is typed in as any other.
    QTest::keyClick(t->EHistorico, Qt::Key_X);
    EXPECT_TRUE(t->EHistorico->toPlainText().contains("x"));
    t->CancelarClick();
    ASSERT_EQ(t->EHistorico->toPlainText(), "ALUGUEL");

    Settings().set("financeirohistoricoincremental", true);
    // Keys that move about, or hold one modifier, open nothing; characters never reach the text.
    const struct
    {
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
    } semComplemento[] = {{Qt::Key_Left, {}},
                          {Qt::Key_End, {}},
                          {Qt::Key_B, Qt::ShiftModifier},
                          {Qt::Key_V, Qt::ControlModifier},
                          {Qt::Key_C, Qt::ControlModifier}};
    for (const auto& c : semComplemento) {
        QTest::keyClick(t->EHistorico, c.tecla, c.modificadores);
        EXPECT_EQ(t->EHistorico->toPlainText(), "ALUGUEL") << c.tecla;
    }
    EXPECT_TRUE(dialogos.windowsRun.isEmpty());

    // A letter saves the entry and opens the complement on it; the note is added and shown.
    dialogos.whenOpened<TFrmComplementarMemo>([](TFrmComplementarMemo& d) {
        EXPECT_EQ(d.windowTitle(), "Complementar histórico do financeiro");
        d.MemoDestino->setPlainText("pago em dinheiro");
        QTest::mouseClick(d.BtSiga, Qt::LeftButton);
    });
    QTest::keyClick(t->EHistorico, Qt::Key_A);
    EXPECT_EQ(dialogos.windowsRun, QStringList{"TFrmComplementarMemo"});
    const QString gravado = value("select historico from recpag where documento='P1'");
    EXPECT_TRUE(gravado.contains("] pago em dinheiro\r\nALUGUEL")) << gravado.toStdString();
    EXPECT_FALSE(gravado.contains("ALUGUELa"));
    EXPECT_EQ(lancamento::Texto(ds, "documento"), "P1");
    EXPECT_TRUE(t->EHistorico->toPlainText().contains("] pago em dinheiro"));

    // A new entry's history is typed freely.
    t->IncluirClick();
    ASSERT_EQ(ds.state(), Dataset::State::Insert);
    QTest::keyClicks(t->EHistorico, "luz");
    EXPECT_EQ(t->EHistorico->toPlainText(), "luz");
    EXPECT_EQ(dialogos.windowsRun.size(), 1);
    t->CancelarClick();
}

// The service invoice of a receivable: the configured service becomes a service order of the
// receivable's value, linked to it, and the commercial documents screen opens on it; a second
// click opens the same order without writing another.
TEST_F(CprContasTest, NfseGeraOrdemDeServicoEAbreOsDocumentos)
{
    struct Ganchos
    {
        GanchosFinanceiro anteriores = GanchosDoFinanceiro();
        ~Ganchos() { InstalarGanchosFinanceiro(anteriores); }
    } ganchos;
    RegistrarJanelasFinanceiroPrograma();
    tabelasVazias(
        {"osdet", "estoque", "empresa", "kitprima", "precohora", "tributo", "tribpiscofins", "estado"});
    db->exec("insert into empresa (descricao,siglaestado) values ('LOJA','BA')");
    db->exec("insert into configpramvex (CprNfeServicoCodigoServico) values ('SRV1')");
    AbrirModuloFinanceiro();
    TCprContas* t = tela();
    ASSERT_TRUE(t);
    t->CbTipoConta->setCurrentText("Receber");
    t->CbTipoContaChange();
    const QString r1 = value("select recno from recpag where documento='R1'");
    t->localizar(r1);
    t->BtNfse->click();
    EXPECT_TRUE(mensagens->saw("não foi encontrado o serviço configurado [SRV1]"));
    db->exec("insert into estoque (codigo,descricao,unidade,empresa,tipoproduto) values "
             "('SRV1','CONSULTORIA','UN','LOJA','Serviço')");
    mensagens->answer("NAO");
    t->BtNfse->click();
    EXPECT_EQ(count("select count(*) from os"), 0);
    QStringList abertos;
    dialogos.whenOpened<QWidget>([&abertos](QWidget& w) {
        abertos << w.objectName();
        w.close();
    });
    mensagens->answer("SIM");
    t->localizar(r1);
    t->BtNfse->click();
    const QString numero = value("select documentoauxiliar from recpag where documento='R1'");
    EXPECT_TRUE(numero.startsWith("OS")) << numero.toStdString();
    EXPECT_EQ(count("select count(*) from os where numero=" + ColocarAspas(numero) + " and cliente='MARIA'"),
              1);
    EXPECT_EQ(count("select count(*) from osdet where numero=" + ColocarAspas(numero) + " and codigo='SRV1'"),
              1);
    EXPECT_EQ(abertos, QStringList{"TEstoqueSaida"});
    // Linked already: the same order opens, without a question or a second order.
    dialogos.whenOpened<QWidget>([&abertos](QWidget& w) {
        abertos << w.objectName();
        w.close();
    });
    const auto perguntas = [this] {
        int n = 0;
        for (const auto& m : mensagens->shown)
            n += m.text.contains("deseja gerar nota fiscal") ? 1 : 0;
        return n;
    };
    const int antes = perguntas();
    t->localizar(r1);
    t->BtNfse->click();
    EXPECT_EQ(perguntas(), antes);
    EXPECT_EQ(count("select count(*) from os"), 1);
    EXPECT_EQ(abertos.size(), 2);
}

// The commercial documents' boleto button reaches the receivables' routine: the listed receivable
// is numbered and the boleto form shows it.
TEST_F(CprContasTest, BoletoDosDocumentosPelaRotinaDoContasAReceber)
{
    struct Ganchos
    {
        GanchosFinanceiro anteriores = GanchosDoFinanceiro();
        ~Ganchos()
        {
            InstalarGanchosFinanceiro(anteriores);
            InstalarBoletoMovimento({});
        }
    } ganchos;
    RegistrarJanelasFinanceiroPrograma();
    tabelasVazias({"banco"});
    db->exec("insert into formapag (descricao,ativo,usarboleto) values ('BOLETO','S','S')");
    db->exec("insert into conta (clienteconta,ativa,nossonumero) values ('BANCO','S','7')");
    db->exec("update recpag set clienteconta='BANCO',formapagamento='BOLETO' where documento='R1'");
    ASSERT_TRUE(BoletoInstalado());
    BoletoInstalado()("select * from recpag where documento='R1'", nullptr);
    ASSERT_TRUE(fecharBoletoBancario());
    EXPECT_EQ(value("select numerodocumento from recpag where documento='R1'"), "8");
}

// The entry's "vinculado" button pops up the menu of the documents its reference designates, as the
// organizer does for an activity; a reference that designates nothing is named in the message.
TEST_F(CprContasTest, VinculadoMostraOsDocumentosDaReferencia)
{
    struct Ganchos
    {
        GanchosFinanceiro anteriores = GanchosDoFinanceiro();
        ~Ganchos() { InstalarGanchosFinanceiro(anteriores); }
    } ganchos;
    RegistrarJanelasFinanceiroPrograma();
    const QString p1 = value("select recno from recpag where documento='P1'");
    const QString p2 = value("select recno from recpag where documento='P2'");
    db->exec("update recpag set documento='FIN=[" + p1 + "]' where documento='P1'");
    db->exec("update recpag set documento='OS-999' where documento='P2'");
    AbrirModuloFinanceiro();
    TCprContas* t = tela();
    ASSERT_TRUE(t);
    t->localizar(p1);
    t->BtVinculado->click();
    EXPECT_FALSE(mensagens->saw("não está disponível"));
    QMenu* menu = t->findChild<QMenu*>("ModuloVinculado");
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text(), "Financeiro");
    menu->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(t->findChild<QMenu*>("ModuloVinculado"));

    t->localizar(p2);
    t->BtVinculado->click();
    EXPECT_TRUE(mensagens->saw(" não foi encontrado nenhum documento relacionado a [OS-999] !!!"));
    EXPECT_FALSE(t->findChild<QMenu*>("ModuloVinculado"));
}
