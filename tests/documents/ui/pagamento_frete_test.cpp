#include "movimento_fixture.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "documents/pagamento_frete.h"
#include "documents/ui/estoque_saida.h"
#include "documents/ui/frete_documento.h"
#include "documents/ui/pagamento_venda.h"
#include "platform/sql/fault_injection.h"
#include "platform/ui/silent_abort.h"
#include "widgets/dialogs/f3_combo_sql.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <thread>

namespace {

class PagamentoFreteTest : public MovimentoTest
{
protected:
    void SetUp() override
    {
        MovimentoTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"conta", "ccustop", "ccustos"});
        db->exec("delete from conta");
        db->exec("insert into conta (clienteconta) values ('CAIXA')");
        db->exec("insert into venda (empresa,numero,tipo,cliente,data,frete,total) values "
                 "('LOJA','CP-00000001/a0','2','TRANSPORTA',curdate(),150,1000)");
    }
    PagamentoFrete frete(const QString& pagamento = {})
    {
        PagamentoFrete f;
        f.empresa = "LOJA";
        f.numero = "CP-00000001/a0";
        f.valor = 150;
        f.fornecedor = "TRANSPORTA";
        f.vencimento = "20/12/2026";
        f.pagamento = pagamento;
        f.conta = "CAIXA";
        f.forma = "DINHEIRO";
        f.historico = "Pagamento Frete Doc.: CP-00000001/a0";
        f.conciliado = true;
        f.hoje = "15/12/2026";
        return f;
    }
    QString linha()
    {
        return value(
            "select concat_ws('|',tipo,documento,cliente,cast(valorprevisto as double),"
            "ifnull(cast(valorreal as double),'-'),ifnull(datapagamento,'-'),ifnull(datavencimento,'-'),"
            "conciliado,tipolancamento,datadocumento) from recpag");
    }
};

// Paid now: a row of type "3" with its payment date, the real value and the reconciled flag;
// to pay: a row of type "1" never reconciled, whatever the radio buttons said, and a blank due
// date stored as null.
TEST_F(PagamentoFreteTest, PaidAndUnpaidFreightRows)
{
    ResultadoFrete r = LancarPagamentoFrete(QvDbGlobal().Rede, frete("18/12/2026"));
    ASSERT_TRUE(r.lancado) << r.mensagem.toStdString();
    EXPECT_EQ(linha(), "3|CP-00000001/a0-FR|TRANSPORTA|150|150|2026-12-18|2026-12-20|SIM|NORMAL|2026-12-15");
    db->exec("delete from recpag");
    PagamentoFrete aPagar = frete();
    aPagar.vencimento.clear();
    r = LancarPagamentoFrete(QvDbGlobal().Rede, aPagar);
    ASSERT_TRUE(r.lancado) << r.mensagem.toStdString();
    EXPECT_EQ(linha(), QStringLiteral("1|CP-00000001/a0-FR|TRANSPORTA|150|-|-|-|NÃO|NORMAL|2026-12-15"));
    EXPECT_TRUE(FreteLancado(QvDbGlobal().Rede, "LOJA", "CP-00000001/a0"));
    EXPECT_FALSE(FreteLancado(QvDbGlobal().Rede, "OUTRA", "CP-00000001/a0"));
}

// Two workstations post the same document's freight at once, each on its own connection: the
// rule is checked again under the header's lock, so one payable is written and the other
// workstation is told. A panel left open after the payable was posted is refused the same way.
TEST_F(PagamentoFreteTest, TwoWorkstationsPostOneFreightPayable)
{
    for (int rodada = 0; rodada < 5; ++rodada) {
        db->exec("delete from recpag");
        ResultadoFrete outra;
        std::thread estacao([&] {
            const auto conexao = db->connect();
            outra = LancarPagamentoFrete(*conexao, frete());
        });
        const ResultadoFrete nossa = LancarPagamentoFrete(QvDbGlobal().Rede, frete());
        estacao.join();
        EXPECT_NE(nossa.lancado, outra.lancado);
        EXPECT_EQ((nossa.lancado ? outra : nossa).mensagem,
                  "ANA, já existe lançamento de frete para esse movimento !!!");
        EXPECT_EQ(count("select count(*) from recpag"), 1);
    }
    const ResultadoFrete aberto = LancarPagamentoFrete(QvDbGlobal().Rede, frete("18/12/2026"));
    EXPECT_FALSE(aberto.lancado);
    EXPECT_EQ(count("select count(*) from recpag"), 1);
}

// A failed insert writes nothing and comes back with the server's words for the user.
TEST_F(PagamentoFreteTest, FailedInsertIsReported)
{
    FaultInjection::add(
        {"insert into recpag", "Table 'recpag' is marked as crashed and should be repaired", 1194});
    const ResultadoFrete r = LancarPagamentoFrete(QvDbGlobal().Rede, frete());
    FaultInjection::clear();
    EXPECT_FALSE(r.lancado);
    EXPECT_TRUE(r.mensagem.startsWith("ANA, não foi possível lançar o frete no contas a pagar"))
        << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.contains("marked as crashed"));
    EXPECT_EQ(count("select count(*) from recpag"), 0);
}

// On the screen: "Frete" on a purchase asks; "NAO" writes nothing and the next click asks
// again; a payment date without an account is refused; with one the payable is written, the
// band shows it and a second click tells that it exists.
TEST_F(PagamentoFreteTest, FreightPanelOfAPurchase)
{
    EstadoVariaveis().ListaDireitos << "compraver"
                                    << "compraretroativo"
                                    << "movimentooutrosver"
                                    << "movimentovendedorloginver";
    TEstoqueSaida tela;
    tela.CbTipo->setCurrentText("Compra");
    ASSERT_EQ(tela.arq().TipoAtual, "2");
    ASSERT_TRUE(tela.arq().Venda.locate({"numero"}, {"CP-00000001/a0"}, false));
    tela.arq().AbrirFrete();
    auto* botao = tela.findChild<QPushButton*>("ImFrete");
    ASSERT_NE(botao, nullptr);
    TPainelFrete* painel = tela.PnFrete;

    mensagens->answer("NAO");
    botao->click();
    EXPECT_TRUE(mensagens->saw("ANA, deseja lançar o valor do frete para contas a pagar ?"));
    EXPECT_FALSE(painel->isVisibleTo(&tela));
    EXPECT_EQ(count("select count(*) from recpag"), 0);

    mensagens->answer("SIM");
    botao->click();
    ASSERT_TRUE(painel->isVisibleTo(&tela));
    EXPECT_EQ(painel->Valor->text(), "150,00");
    EXPECT_EQ(painel->FornecedorFrete->text(), "TRANSPORTA");
    EXPECT_EQ(painel->HistoricoFrete->text(), "Pagamento Frete Doc.: CP-00000001/a0");
    painel->PagamentoFrete->setText("18/12/2026");
    painel->ContaFrete->setCurrentIndex(0); // the blank first entry
    EXPECT_THROW(painel->SigaFreteClick(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("A Conta de Saque não pode ficar em Branco."));
    EXPECT_EQ(count("select count(*) from recpag"), 0);

    painel->ContaFrete->setCurrentText("CAIXA");
    painel->ConciliadoFrete->setChecked(true);
    painel->SigaFrete->click();
    EXPECT_FALSE(painel->isVisibleTo(&tela));
    EXPECT_EQ(
        value("select concat_ws('|',tipo,clienteconta,conciliado,cast(valorreal as double)) from recpag"),
        "3|CAIXA|SIM|150");
    EXPECT_EQ(tela.arq().RecPag.recordCount(), 1);

    EXPECT_THROW(painel->ImFreteClick(true), SilentAbort);
    EXPECT_TRUE(mensagens->saw("ANA, já existe lançamento de frete para esse movimento !!!"));
    EXPECT_EQ(count("select count(*) from recpag"), 1);

    // The freight is the carrier's: the purchase itself is still to be paid. Once the supplier's
    // payable exists, "Pagar" is refused.
    int planos = 0;
    dialogos.whenOpened<TPagamentoVenda>([&](TPagamentoVenda& p) {
        ++planos;
        EXPECT_EQ(p.windowTitle(), "Lançar Pagamento [CP-00000001/a0] [LOJA]");
        p.reject();
    });
    tela.BtComoPagarClick();
    EXPECT_EQ(planos, 1);
    EXPECT_FALSE(mensagens->saw("já existem pagamentos associados a esta nota"));
    db->exec("insert into recpag (empresa,tipo,cliente,documento,valorprevisto,datavencimento) values "
             "('LOJA','1','TRANSPORTA','CP-00000001/a0-F01',850,'2027-01-15')");
    tela.BtComoPagarClick();
    EXPECT_EQ(planos, 1);
    EXPECT_TRUE(mensagens->saw("ANA não é possível gerar pagamento pois já existem pagamentos associados a "
                               "esta nota, exceto para pagamento de frete caso contrário será necessário "
                               "excluir todos os pagamentos referentes a [CP-00000001/a0] no Módulo "
                               "Financeiro."));
}

// The freight typed into " Frete em R$" of a purchase is saved by the freight view, which offers
// the payable ("NAO" leaves nothing); once the payable exists the value no longer changes.
TEST_F(PagamentoFreteTest, FreightTypedIntoTheTotalsOffersThePayable)
{
    EstadoVariaveis().ListaDireitos << "compraver"
                                    << "compraalterar"
                                    << "compraretroativo"
                                    << "movimentooutrosver"
                                    << "movimentovendedorloginver";
    db->exec("update venda set frete=0");
    TEstoqueSaida tela;
    tela.show();
    QApplication::setActiveWindow(&tela);
    tela.CbTipo->setCurrentText("Compra");
    ASSERT_TRUE(tela.arq().Venda.locate({"numero"}, {"CP-00000001/a0"}, false));
    QLineEdit* frete = tela.findChild<QLineEdit*>("DbFrete");
    ASSERT_NE(frete, nullptr);
    EXPECT_TRUE(frete->isVisibleTo(&tela));
    const auto digitar = [&](const char* texto) {
        frete->setFocus();
        frete->selectAll();
        QTest::keyClicks(frete, texto);
        QTest::keyClick(frete, Qt::Key_Return);
    };
    mensagens->answer("NAO");
    digitar("150.5");
    EXPECT_TRUE(mensagens->saw("ANA, deseja lançar o valor do frete para contas a pagar ?"));
    EXPECT_EQ(value("select round(frete,2) from venda where numero='CP-00000001/a0'"), "150.50");
    EXPECT_EQ(count("select count(*) from recpag"), 0);
    EXPECT_FALSE(tela.PnFrete->isVisibleTo(&tela));

    // The image offers it again, due today (the server's date at login); entering the carrier
    // drops the suppliers' list down under it.
    db->exec("insert into fornec (fantasia) values ('TRANSPORTA')");
    mensagens->answer("SIM");
    tela.findChild<QPushButton*>("ImFrete")->click();
    ASSERT_TRUE(tela.PnFrete->isVisibleTo(&tela));
    EXPECT_EQ(tela.PnFrete->VencimentoFrete->text(), DataHoje().toString("dd/MM/yyyy"));
    tela.PnFrete->FornecedorFrete->setFocus();
    QCoreApplication::processEvents();
    ASSERT_FALSE(F3ComboSql.isNull()) << "the suppliers' list";
    EXPECT_TRUE(F3ComboSql->isVisible());
    F3ComboSql->close();
    tela.PnFrete->SaidaFreteClick();
    EXPECT_EQ(count("select count(*) from recpag"), 0);

    db->exec("insert into recpag (empresa,documento,valorprevisto,tipo) values ('LOJA','CP-00000001/a0-FR',150.5,'1')");
    digitar("99");
    EXPECT_TRUE(mensagens->saw("já existe lançamento de frete para esse movimento"));
    EXPECT_EQ(value("select round(frete,2) from venda where numero='CP-00000001/a0'"), "150.50");
    EXPECT_EQ(frete->text().trimmed(), "150,50");
    tela.hide();
}

} // namespace
