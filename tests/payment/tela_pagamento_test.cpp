/*
 * Drives the payment, change and discount screens of a checkout and checks both what the windows
 * show and what reaches the tables. A handler is queued before the window opens; it fills fields,
 * sends keys or calls the screen's own slots, and the assertions that follow read the sale, cash
 * book, item and quote tables. State lives in the database, in the fixture's item dataset and in
 * global variables, so a test that edits rows directly or runs several passes has to reload or
 * reset what the next step reads.
 */
#include "payment/rules/lancamento_fixture.h"
#include "printing/cups_fixture.h"

#include "payment/desconto_item.h"
#include "payment/farmacia_popular.h"
#include "payment/janelas_pagamento.h"
#include "payment/rules/regras_farmacia.h"
#include "payment/tela_pagamento.h"
#include "payment/troco_dialogo.h"

#include "core/services/janelas_registradas.h"
#include "core/session/variaveis_estado.h"
#include "printing/printer_choice.h"
#include "printing/printer_list.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The payment screens over the private server, offscreen, each window answered through the
// dialog service; the sale of the fixture is 17,00 (two P1 at 5,00, one P2 at 7,00).
class TelaPagamentoTest : public LancamentoTest
{
protected:
    void SetUp() override
    {
        LancamentoTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // statements below would still run.
        if (IsSkipped())
            return;
        db->exec("delete from cfbalcaoa0");
        db->exec("insert into cfbalcaoa0 (cliente) values ('CONSUMIDOR')");
        db->exec("delete from configgrla0");
        db->exec("insert into configgrla0 (CaixaPapel) values ('')");
        // The form that the tests choose in the Forma boxes.
        db->exec("insert into formapag (descricao,empresa,dias,administracao) values ('CARTAO','LOJA',0,0)");
    }
    // The handler has to be queued before Executar opens the screen. Each action passed in
    // finishes the screen itself, by paying, making a quote or rejecting.
    void pagar(const std::function<void(TCxPagamento&)>& acao)
    {
        dialogos.whenOpened<TCxPagamento>([acao](TCxPagamento& tela) { acao(tela); });
        TCxPagamento::Executar();
    }
};

// The customer hands over 20,00 for a sale of 17,00, so the change is 3,00. The cash book gets a
// single row of 17, already net of the change.
TEST_F(TelaPagamentoTest, DinheiroComTrocoLancaAVendaELimpaOCheckout)
{
    QString trocoMostrado;
    // Queued ahead of the payment because the change window opens while the F2 key is still being
    // handled.
    dialogos.whenOpened<TGeralTroco>([&](TGeralTroco& d) {
        trocoMostrado = d.PnLbTroco->text();
        d.TrocoOk->click();
    });
    pagar([](TCxPagamento& tela) {
        EXPECT_EQ(tela.ValorTotal->text(), "Total R$ 17,00");
        EXPECT_EQ(tela.Valor[0]->text(), "17,00");
        tela.Valor[0]->setText("20,00");
        QTest::keyClick(&tela, Qt::Key_F2);
    });
    EXPECT_EQ(trocoMostrado, "R$ 3,00");
    EXPECT_EQ(EstadoVariaveis().ResultadoPagamento, "1");
    // Multiplying by 1e0 turns the decimal into a double, so 17.00 reads as "17" whatever the
    // column's scale.
    EXPECT_EQ(value("select concat(total*1e0,'|',cliente) from venda"), "17|CONSUMIDOR");
    EXPECT_EQ(value("select group_concat(concat(formapagamento,':',valor*1e0)) from caixa"), "DINHEIRO:17");
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    EXPECT_DOUBLE_EQ(saldo("P1"), 8);
}

// The keys of the fields: "." arrives as ",", Enter refuses a negative amount, Delete clears a
// form's choice.
TEST_F(TelaPagamentoTest, TeclasDosCampos)
{
    pagar([this](TCxPagamento& tela) {
        tela.Valor[1]->clear();
        tela.Valor[1]->setFocus();
        // Typed key by key because setText sends no key events and would leave the point as it is.
        QTest::keyClicks(tela.Valor[1], "2.5");
        EXPECT_EQ(tela.Valor[1]->text(), "2,5");
        tela.Valor[0]->setText("-3");
        QTest::keyClick(tela.Valor[0], Qt::Key_Return);
        EXPECT_EQ(tela.Valor[0]->text().left(1), "0");
        EXPECT_TRUE(mensagens->saw("valor negativo não é permitido !!!"));
        tela.Forma[0]->setCurrentText("CARTAO");
        QTest::keyClick(tela.Forma[0], Qt::Key_Delete);
        EXPECT_EQ(tela.Forma[0]->currentText(), "");
        EXPECT_TRUE(tela.PnFidelidade->text().startsWith("   Saldo bônus cartão Fidelidade = R$ "));
        tela.reject();
    });
}

// Leaving with Escape gives the result "0" and keeps both item rows, where a payment gives "1" and
// empties them.
TEST_F(TelaPagamentoTest, SairSemPagarMantemAVenda)
{
    pagar([](TCxPagamento& tela) { QTest::keyClick(&tela, Qt::Key_Escape); });
    EXPECT_EQ(EstadoVariaveis().ResultadoPagamento, "0");
    EXPECT_EQ(count("select count(*) from venda"), 0);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 2);
}

// The confirmation's refusals, each leaving the sale unposted and the screen open.
TEST_F(TelaPagamentoTest, ConfirmacaoRecusaCadaFaltaSemLancar)
{
    struct Caso
    {
        const char* nome;
        std::function<void(TCxPagamento&)> preencher;
        const char* mensagem;
    };
    // Valor[0] has no form box of its own: Forma[0], Parcelas[0] and Contagem[0] belong to
    // Valor[1], which the messages call payment 2. Apart from the first case, which pays 10,00 of
    // 17,00, the cases move the full amount to Valor[1], so the sum is enough and the refusal
    // comes from the field under test.
    const Caso casos[] = {
        {"pagamento menor que a conta", [](TCxPagamento& t) { t.Valor[0]->setText("10,00"); },
         "a soma dos valores pagos pelo cliente tem que ser igual ou maior"},
        {"parcelas zero",
         [](TCxPagamento& t) {
             t.Valor[0]->setText("0,00");
             t.Valor[1]->setText("17,00");
             t.Forma[0]->setCurrentText("CARTAO");
             t.Parcelas[0]->setText("0");
         },
         "A Quantidade de Parcelas tem que ser no mínimo = 1"},
        {"data antes de hoje",
         [](TCxPagamento& t) {
             t.Valor[0]->setText("0,00");
             t.Valor[1]->setText("17,00");
             t.Forma[0]->setCurrentText("CARTAO");
             t.Contagem[0]->setText("01/01/2020");
         },
         "não pode ser Menor que a data de Hoje"},
        {"sem forma",
         [](TCxPagamento& t) {
             t.Valor[0]->setText("0,00");
             t.Valor[1]->setText("17,00");
         },
         "Informe qual a forma de pagamento 2."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Messages pile up over the cases. Comparing with this count proves that the current case
        // raised one, so last() cannot pass on the message of an earlier case.
        const int antes = mensagens->count();
        pagar([&c](TCxPagamento& tela) {
            c.preencher(tela);
            tela.ExecutarPagamentoNormalClick();
            // Checked before the reject, which hides the screen in any case.
            EXPECT_TRUE(tela.isVisible());
            tela.reject();
        });
        ASSERT_GT(mensagens->count(), antes);
        EXPECT_TRUE(mensagens->last().text.contains(QString::fromUtf8(c.mensagem)))
            << mensagens->last().text.toStdString();
        // As no case posts anything, the same sale serves the next one.
        EXPECT_EQ(count("select count(*) from venda"), 0);
    }
}

// The preview shows the lines and the change; nothing reaches the cash book until the sale is
// posted, and then once.
TEST_F(TelaPagamentoTest, PreviaEConfirmacaoRegistramOTrocoUmaVez)
{
    int trocos = 0;
    // One handler for each change window expected: the first for the preview, the second for the
    // confirmation.
    for (int i = 0; i < 2; ++i)
        dialogos.whenOpened<TGeralTroco>([&](TGeralTroco& d) {
            ++trocos;
            d.accept();
        });
    pagar([](TCxPagamento& tela) {
        // 5,00 in cash and 15,00 by card make 20,00, which is 3,00 over the sale.
        tela.Valor[0]->setText("5,00");
        tela.Valor[1]->setText("15,00");
        tela.Forma[0]->setCurrentText("CARTAO");
        tela.Contagem[0]->setText("20/03/2026");
        QTest::keyClick(&tela, Qt::Key_P, Qt::AltModifier);
        EXPECT_TRUE(tela.PnMemoBalcao->toPlainText().contains("CARTAO"));
        tela.ExecutarPagamentoNormalClick();
    });
    EXPECT_EQ(trocos, 2);
    // group_concat joins all matching rows, so a change posted twice would show as two entries.
    // Here the change is a row of its own, with a negative value.
    EXPECT_EQ(
        value("select group_concat(concat(documento,':',valor*1e0)) from caixa where documento like '%-T0'"),
        "VN-00000001/a0-T0:-3");
}

// A quote ends with the same result "1" as a payment, but its rows go to os, one header, and to
// osdet, one row for each of the two items.
TEST_F(TelaPagamentoTest, OrcamentoPeloF3)
{
    db->exec("delete from os");
    db->exec("delete from osdet");
    ajuste("caixaemitirorcamento", true);
    mensagens->answer("NAO"); // the number's notice, then no print
    pagar([](TCxPagamento& tela) {
        tela.BtEmitirOrcamento->show();
        tela.BtEmitirOrcamentoClick();
    });
    EXPECT_EQ(EstadoVariaveis().ResultadoPagamento, "1");
    EXPECT_EQ(count("select count(*) from os where tipo='3'"), 1);
    EXPECT_EQ(count("select count(*) from osdet"), 2);
    EXPECT_TRUE(mensagens->saw("Número do Orçamento = [ OR-"));
}

// The closing timer runs in both passes, while the countdown timer starts by itself only with the
// TrocoRelogio option. The timer slots are called directly, so the test doesn't wait for real
// seconds.
TEST_F(TelaPagamentoTest, TrocoFechaSozinhoComContagemNoBotao)
{
    for (const bool relogio : {false, true}) {
        SCOPED_TRACE(relogio);
        db->exec("delete from cfblob");
        // Set before the dialog is built, since the timers are already running or stopped when the
        // constructor returns.
        if (relogio)
            opcaoRede("TrocoRelogio");
        TGeralTroco d("3,00");
        EXPECT_EQ(d.PnLbTroco->text(), "R$ 3,00");
        EXPECT_EQ(d.TrocoOk->text(), "OK");
        EXPECT_EQ(d.TempoResposta->isActive(), relogio);
        EXPECT_TRUE(d.TimerSaida->isActive());
        // The button reads "OK" until the first tick, which shows 15; the second shows 14.
        d.TempoRespostaTimer();
        EXPECT_EQ(d.TrocoOk->text(), "Ok [ 15 seg ]");
        d.TempoRespostaTimer();
        EXPECT_EQ(d.TrocoOk->text(), "Ok [ 14 seg ]");
        d.TimerSaidaTimer();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_FALSE(d.TempoResposta->isActive());
        EXPECT_FALSE(d.TimerSaida->isActive());
    }
}

// Enter walks the discount fields and posts the row from the surcharge amount; a discount that
// takes the whole item is refused; Esc leaves the item as it was.
TEST_F(TelaPagamentoTest, DescontoNoItemPeloDialogo)
{
    // Reads the item with the lowest recno, the same one that first() selects for the dialog.
    const QString primeiro =
        "select concat(desconto*1e0,'|',vldesconto*1e0,'|',total*1e0) from itbalcaoa0 where "
        "recno=(select min(recno) from itbalcaoa0)";
    caixa->BalcaoMaq.first();
    dialogos.whenOpened<TCxDesconto>([](TCxDesconto& d) {
        // The refused 100 leaves the dialog open, so the next value is typed in the same window.
        d.DescontoP->setText("100");
        QTest::keyClick(d.DescontoP, Qt::Key_Return);
        d.DescontoP->setText("10");
        QTest::keyClick(d.DescontoP, Qt::Key_Return);
        // The item is two P1 at 5,00, so 10% of 10,00 is 1,00 and the stored total becomes 9.
        EXPECT_EQ(d.DescontoR->text(), "1,00");
        QTest::keyClick(d.AcrescimoP, Qt::Key_Return);
        QTest::keyClick(d.AcrescimoR, Qt::Key_Return);
    });
    TCxDesconto::executar();
    EXPECT_TRUE(mensagens->saw("o valor do desconto tem que ser menor que o valor do produto."));
    EXPECT_EQ(value(primeiro), "10|1|9");
    caixa->BalcaoMaq.first();
    dialogos.whenOpened<TCxDesconto>([](TCxDesconto& d) {
        // Enter on this field only moves on and writes nothing: after Escape the row still holds
        // the 10% of the first dialog, not 20%.
        d.DescontoP->setText("20");
        QTest::keyClick(d.DescontoP, Qt::Key_Return);
        QTest::keyClick(d.AcrescimoP, Qt::Key_Escape);
    });
    TCxDesconto::executar();
    EXPECT_EQ(value(primeiro), "10|1|9");
}

TEST_F(TelaPagamentoTest, DescontoSemItensAvisa)
{
    db->exec("delete from itbalcaoa0");
    // The rows were deleted behind the dataset's back, so it has to be reopened to see that no
    // item is left.
    caixa->AbrirItens();
    TCxDesconto::executar();
    EXPECT_TRUE(mensagens->saw("Não existem itens lançados para dar desconto/acréscimo !!!"));
    EXPECT_TRUE(dialogos.windowsRun.isEmpty());
}

TEST_F(TelaPagamentoTest, JanelasRegistradasAbremAsTelas)
{
    // The registry is global. Emptying it first proves that the names come from the call below,
    // and emptying it at the end, with the password hook, keeps them out of later tests.
    LimparJanelasRegistradas();
    RegistrarJanelasPagamento();
    for (const char* nome : {"TCaixaPagamento", "TCaixaDesconto", "TFarmaciaPopular"})
        EXPECT_TRUE(JanelaRegistrada(nome)) << nome;
    dialogos.whenOpened<TCxPagamento>([](TCxPagamento& t) { t.reject(); });
    AbrirJanela("TCaixaPagamento", {});
    dialogos.whenOpened<TformFarmacia>([](TformFarmacia& t) { t.reject(); });
    AbrirJanela("TFarmaciaPopular", {});
    // The record holds class names, which differ from the registered ones: "TCaixaPagamento" opens
    // a TCxPagamento.
    EXPECT_EQ(dialogos.windowsRun, QStringList({"TCxPagamento", "TformFarmacia"}));
    LimparJanelasRegistradas();
    InstalarAberturaSenhaFarmacia({});
}

// After the commit the receipt prints on the default destination, then the Epson layout's two
// drawer pulses (each job rewrites the queue's capture).
TEST_F(TelaPagamentoTest, ReciboEGavetaDepoisDaVenda)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || qEnvironmentVariableIsEmpty("ZEFRA_TEST_CUPS_OUT"))
        GTEST_SKIP() << "no private print scheduler: run through tools/test";
    ASSERT_TRUE(CupsTest::UsarPastaDoUsuarioDeImpressao());
    db->exec("update configgrla0 set CaixaPapel='EPSON TM-T20',caixaviasvenda='1',TituloCaixa='CUPOM'");
    // With no consumer-note printer set, the receipt goes to the default destination.
    ajuste("ImpressoraNotaConsumidor", "");
    for (const bool gaveta : {false, true}) {
        SCOPED_TRACE(gaveta);
        // A queue of this process alone: the jobs counted are this case's.
        const QString fila = QString(gaveta ? "TelaPagamento_gaveta_" : "TelaPagamento_recibo_") +
                             QString::number(QCoreApplication::applicationPid());
        const QString saida = AdicionarFilaCaptura(fila);
        // The printer is kept as its position in the list, so it can be looked up only once the
        // queue has been added.
        IndiceImpressora = QString::number(ListaImpressoras().indexOf(fila));
        DefinirImpressoraPadrao();
        ajuste("GavetaNaoFiscal", gaveta);
        // The first pass sold and emptied the checkout, so the same 17,00 is entered again. The
        // sales add up, hence two in this pass.
        if (gaveta) {
            linha("P1", 2, 5);
            linha("P2", 1, 7);
        }
        pagar([](TCxPagamento& tela) { tela.ExecutarPagamentoNormalClick(); });
        EXPECT_EQ(count("select count(*) from venda"), gaveta ? 2 : 1);
        // One job for the receipt, plus two pulses when the drawer is on.
        EXPECT_EQ(EsperarTrabalhosConcluidos(fila, gaveta ? 3 : 1), gaveta ? 3 : 1);
        const QByteArray capturado = EsperarSaidaCups(saida);
        if (gaveta) {
            // The length is given because the bytes contain a zero, at which a plain C string
            // would end.
            EXPECT_EQ(capturado, QByteArray("\x1b\x70\x00\x0a\x64\x0a\x0d", 7));
        } else {
            // The layout prints a text page: the job is a PDF.
            const QString texto = TextoPdf(capturado);
            EXPECT_TRUE(texto.contains("17,00")) << texto.toStdString();
            EXPECT_TRUE(texto.contains("VN-00000001/a0")) << texto.toStdString();
        }
    }
}

// A form listed among those that need a supervisor asks for the release when its row holds an
// amount (here nobody holds the right, so it is refused); nothing is posted and the screen stays.
TEST_F(TelaPagamentoTest, FormaRestritaPedeLiberacao)
{
    db->exec("update configgrla0 set FormaPagamentoSenha='(CARTAO)'");
    pagar([](TCxPagamento& tela) {
        // The card row covers the full 17,00, so the payment isn't refused for its amount and the
        // release is what stops it.
        tela.Valor[0]->setText("0,00");
        tela.Valor[1]->setText("17,00");
        tela.Forma[0]->setCurrentText("CARTAO");
        tela.ExecutarPagamentoNormalClick();
        EXPECT_TRUE(tela.isVisible());
        tela.reject();
    });
    EXPECT_TRUE(mensagens->saw("nenhum usuário tem direito a liberar [Liberação de Forma de Pagamento]"));
    EXPECT_EQ(count("select count(*) from venda"), 0);
}
