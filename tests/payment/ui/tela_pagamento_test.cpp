#include "payment/lancamento_fixture.h"
#include "payment/servidor_farmacia.h"
#include "printing/cups_fixture.h"
#include "simulador.h"

#include "payment/regras_farmacia.h"
#include "payment/ui/desconto_item.h"
#include "payment/ui/farmacia_popular.h"
#include "payment/ui/janelas_pagamento.h"
#include "payment/ui/tela_pagamento.h"
#include "payment/ui/troco_dialogo.h"

#include "checkout/captura_balcao.h"
#include "checkout/troca_mercadoria.h"
#include "core/db/activity_log.h"
#include "core/db/tabela_log.h"
#include "core/services/janelas_registradas.h"
#include "core/session/variaveis_estado.h"
#include "documents/ui/pagamento_venda.h"
#include "platform/sql/clock.h"
#include "platform/sql/transaction.h"
#include "printing/printer_list.h"
#include "printing/ui/printer_choice.h"
#include "support/display_cliente_pty.h"
#include "support/usuarios_liberacao.h"
#include "widgets/dialogs/esc_preco.h"
#include "widgets/dialogs/senha_liberacao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

// The payment screens over the private server, offscreen, each window answered through the
// dialog service; the sale of the fixture is 17,00 (two P1 at 5,00, one P2 at 7,00).
class TelaPagamentoTest : public LancamentoTest
{
protected:
    void SetUp() override
    {
        LancamentoTest::SetUp();
        if (IsSkipped())
            return;
        db->exec("delete from cfbalcaoa0");
        db->exec("insert into cfbalcaoa0 (cliente) values ('CONSUMIDOR')");
        db->exec("delete from configgrla0");
        db->exec("insert into configgrla0 (CaixaPapel) values ('')");
        db->exec("insert into formapag (descricao,empresa,dias,administracao) values ('CARTAO','LOJA',0,0)");
    }
    void pagar(const std::function<void(TCxPagamento&)>& acao)
    {
        dialogos.whenOpened<TCxPagamento>([acao](TCxPagamento& tela) { acao(tela); });
        TCxPagamento::Executar();
    }
};

TEST_F(TelaPagamentoTest, DinheiroComTrocoLancaAVendaELimpaOCheckout)
{
    QString trocoMostrado;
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
    EXPECT_EQ(value("select concat(total*1e0,'|',cliente) from venda"), "17|CONSUMIDOR");
    EXPECT_EQ(value("select group_concat(concat(formapagamento,':',valor*1e0)) from caixa"), "DINHEIRO:17");
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    EXPECT_DOUBLE_EQ(saldo("P1"), 8);
}

// Goods brought back in the same sale: paying it posts them as a customer return tied to the sale,
// the goods back in stock, and the sale's own items unchanged.
TEST_F(TelaPagamentoTest, TrocaDeMercadoriaVaiParaADevolucaoAoPagar)
{
    const ItemTroca devolvido{
        .codigo = "P1", .empresa = "LOJA", .vendedor = "JOAO", .preco = 5, .qtde = 1, .total = 5};
    ASSERT_EQ(LancarItemTroca(devolvido), "");
    pagar([](TCxPagamento& tela) {
        EXPECT_EQ(tela.Valor[0]->text(), "12,00");
        QTest::keyClick(&tela, Qt::Key_F2);
    });
    EXPECT_EQ(EstadoVariaveis().ResultadoPagamento, "1");
    EXPECT_FALSE(mensagens->saw("não está disponível"));
    const QString venda = value("select numero from venda where tipo<>'7'");
    ASSERT_FALSE(venda.isEmpty());
    EXPECT_EQ(value("select concat_ws('|',left(numero,2),cliente,total*1e0,placa) from venda where tipo='7'")
                  .toStdString(),
              ("DV|CONSUMIDOR|5|" + venda).toStdString());
    EXPECT_EQ(count("select count(*) from caixa where formapagamento='( # ) Troca de Mercadoria'"), 1);
    // Two sold, one back.
    EXPECT_DOUBLE_EQ(saldo("P1"), 9);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
}

// Goods taken back worth more than what is bought: after "SIM" to the voucher the sale is confirmed
// without the screen. Only the items bought make a sale to write; goods taken back with nothing
// bought leave their return and the voucher's cash row, and no sale of nothing. The sale's
// exchange is the part of the goods its items took, the rest being the voucher.
TEST_F(TelaPagamentoTest, ValeTrocaSoGravaVendaComItensVendidos)
{
    const struct
    {
        const char* ficam; // the items sold kept in the checkout
        double devolvidos; // P1 taken back at 5,00
        int vendas;        // sales written besides the return
        int trocados;      // items written as taken back ("X") with the sale
        const char* troca; // the sale's total, exchange and its note
    } casos[] = {
        {"", 1, 0, 0, ""},
        {"P2", 2, 1, 1, "7|7|Houve Troca de R$ 7,00 (Comissão Sobre Saldo)."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ficam);
        for (const char* t : {"venda", "vendadet", "caixa", "recpag", "itbalcaoa0"})
            db->exec(QString("delete from ") + t);
        if (*c.ficam)
            linha(c.ficam, 1, 7);
        const ItemTroca devolvido{.codigo = "P1",
                                  .empresa = "LOJA",
                                  .vendedor = "JOAO",
                                  .preco = 5,
                                  .qtde = c.devolvidos,
                                  .total = 5 * c.devolvidos};
        ASSERT_EQ(LancarItemTroca(devolvido), "");
        caixa->AbrirItens();
        mensagens->answer("SIM");
        TCxPagamento::Executar();
        EXPECT_TRUE(mensagens->saw("confirma geração do vale troco ?"));
        EXPECT_EQ(EstadoVariaveis().ResultadoPagamento, "1");
        EXPECT_EQ(count("select count(*) from venda where tipo<>'7'"), c.vendas);
        EXPECT_EQ(count("select count(*) from vendadet where tipo='X'"), c.trocados);
        EXPECT_EQ(
            value("select concat_ws('|',total*1e0,totaltroca*1e0,observacao) from venda where tipo='1'"),
            QString(c.troca));
        EXPECT_EQ(count("select count(*) from venda where tipo='7'"), 1);
        EXPECT_EQ(count("select count(*) from caixa where NumeroDocumento='VALE TROCA'"), 1);
        EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
        mensagens->shown.clear();
    }
}

// A sale paid with the loyalty bonus and a detailed payment: while the payment-plan screen waits
// for the user another desk reaches the customer's bonus rows at once (a short lock wait on its
// side makes a held row fail the case instead of hanging it). Leaving the plan unsent writes
// nothing; sending it posts the sale, its plan and the bonus spent on it together.
TEST_F(TelaPagamentoTest, PagamentoDetalhadoNaoPrendeOBonusEnquantoOPlanoEspera)
{
    ajuste("formapagamentofidelidade", "FIDELIDADE");
    ajuste("VendaFormaPagamento", "BOLETO");
    ajuste("VendaContaCliente", "CAIXA");
    ajuste("VendaCustoPrincipal", "VENDAS");
    ajuste("VendaCustoSecundario", "MERCADORIAS");
    db->exec("insert into formapag (descricao,empresa,dias,administracao) values ('FIDELIDADE','LOJA',0,0)");
    db->exec("insert into cliente (fantasia) values ('CONSUMIDOR')");
    db->exec("insert into clientefidelidade (fantasia,valorbonus,valorutilizado,dataprocessado) values "
             "('CONSUMIDOR',20,0,'2026-01-01')");
    const auto outraCaixa = db->connect();
    outraCaixa->execute("set session innodb_lock_wait_timeout=1");
    for (const bool enviar : {false, true}) {
        SCOPED_TRACE(enviar);
        bool planoAberto = false;
        dialogos.whenOpened<TPagamentoVenda>([&](TPagamentoVenda& plano) {
            planoAberto = true;
            EXPECT_EQ(plano.ValorTotal->text(), "17,00");
            // Another desk's unit of work touches the bonus rows and finds nothing held.
            EXPECT_NO_THROW({
                Transaction unidade(*outraCaixa);
                outraCaixa->execute("update clientefidelidade set valorbonus=valorbonus where "
                                    "fantasia='CONSUMIDOR'");
                unidade.commit();
            });
            if (!enviar) {
                plano.reject();
                return;
            }
            plano.MudarAba(AbaPlano::PreDatado);
            plano.CbFormaParcela->setText("BOLETO");
            plano.EdQtdeParcelas->setText("1");
            plano.EdFrequencia->setText("30");
            plano.SigaPagamentoClick();
            ASSERT_EQ(plano.DbgPagar->rowCount(), 1);
            plano.EnviarParaContasClick();
        });
        pagar([enviar](TCxPagamento& tela) {
            tela.Valor[0]->setText("0,00");
            tela.Valor[1]->setText("17,00");
            tela.Forma[0]->setCurrentText("FIDELIDADE");
            tela.CkPagamentoDetalhado->setChecked(true);
            tela.CkPagamentoDetalhado->setFocus();
            QTest::keyClick(&tela, Qt::Key_F2);
            // The plan left unsent puts the cashier back on the cash amount.
            if (!enviar) {
                EXPECT_EQ(tela.focusWidget(), static_cast<QWidget*>(tela.Valor[0]));
            }
            if (tela.isVisible())
                tela.reject();
        });
        EXPECT_TRUE(planoAberto);
        EXPECT_EQ(count("select count(*) from venda"), enviar ? 1 : 0);
        EXPECT_EQ(value("select ifnull(sum(valorutilizado),0)*1e0 from clientefidelidade"),
                  enviar ? "17" : "0");
        EXPECT_EQ(value("select ifnull(max(valorfidelidade),0)*1e0 from venda"), enviar ? "17" : "0");
        EXPECT_EQ(count("select count(*) from recpag"), enviar ? 1 : 0);
        EXPECT_EQ(count("select count(*) from itbalcaoa0"), enviar ? 0 : 2);
        if (!enviar) {
            EXPECT_TRUE(mensagens->saw("você não lançou o pagamento detalhado"));
        }
    }
}

// Row 2 in the loyalty form for more than the customer's bonus: the sale is refused with nothing
// written, the screen stays, and the cashier is put on row 2's form to change it.
TEST_F(TelaPagamentoTest, BonusInsuficienteRecusaComOFocoNaFormaDaLinha2)
{
    ajuste("formapagamentofidelidade", "FIDELIDADE");
    db->exec("insert into formapag (descricao,empresa,dias,administracao) values ('FIDELIDADE','LOJA',0,0)");
    db->exec("insert into cliente (fantasia) values ('CONSUMIDOR')");
    db->exec("insert into clientefidelidade (fantasia,valorbonus,valorutilizado,dataprocessado) values "
             "('CONSUMIDOR',5,0,'2026-01-01')");
    pagar([](TCxPagamento& tela) {
        tela.Valor[0]->setText("0,00");
        tela.Valor[1]->setText("17,00");
        tela.Forma[0]->setCurrentText("FIDELIDADE");
        tela.CkPagamentoDetalhado->setFocus();
        QTest::keyClick(&tela, Qt::Key_F2);
        EXPECT_TRUE(tela.isVisible());
        QWidget* foco = tela.focusWidget();
        EXPECT_TRUE(foco == tela.Forma[0] || tela.Forma[0]->isAncestorOf(foco));
        tela.reject();
    });
    EXPECT_TRUE(mensagens->saw("é maior que o bônus disponível [ 5,00 ] Verifique !!!"));
    EXPECT_EQ(count("select count(*) from venda"), 0);
    EXPECT_EQ(count("select count(*) from caixa"), 0);
    EXPECT_EQ(value("select valorutilizado*1e0 from clientefidelidade"), "0");
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 2);
}

// The programme's receipt confirmation is a network call made before the sale's unit of work:
// while the programme's server holds its answer another desk reaches the sale's stock and
// programme rows at once (a short lock wait on its side makes a held row fail the case); when
// the call fails the sale is not posted at all and stays in the checkout.
TEST_F(TelaPagamentoTest, ConfirmacaoDoProgramaForaDaUnidadeDaVenda)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || qEnvironmentVariableIsEmpty("ZEFRA_TEST_CUPS_OUT"))
        GTEST_SKIP() << "no private print scheduler: run through tools/test";
    // The linked receipt goes to a queue of this process alone.
    const QString fila = "TelaPagamento_vinculado_" + QString::number(QCoreApplication::applicationPid());
    const QString saida = AdicionarFilaCaptura(fila);
    DefinirImpressoraPadrao(fila);
    ProgramaFarmaciaTeste programa;
    db->exec("update empresa set farmaciausuario='FARM01',farmaciasenha='segredoFarmacia',"
             "farmaciaambiente='Homologação',cnpj='12.345.678/0001-90',farmaciapagamento='FARMACIA POPULAR' "
             "where descricao='LOJA'");
    db->exec("insert into farmaciapopular (empresa,codigosolicitafarmacia,codigofornecedor,descricao,status,"
             "codigoautsus,cupomfiscal,qtdeautorizada,vlsus,vlpaciente,maquina,numero) values "
             "('LOJA','00000007','789P1','P1','Aguardando Fechamento','123456','000451',1,9,1,'a0','VN-9')");
    caixa->venda.numeroCapturado = "VN-9";
    PastaSistema = programa.servidor->root.path();
    const auto outraCaixa = db->connect();
    outraCaixa->execute("set session innodb_lock_wait_timeout=1");
    struct Caso
    {
        const char* nome;
        const char* arquivo; // what the server is told
        bool lancada;
    };
    for (const Caso& caso :
         {Caso{"falha", "falhar_recebimento", false}, Caso{"lenta", "segurar_recebimento", true}}) {
        SCOPED_TRACE(caso.nome);
        WriteFile(programa.servidor->file(caso.arquivo), "");
        std::atomic<bool> alcancou{false};
        std::thread outra;
        if (caso.lancada)
            outra = std::thread([&] {
                const QString chegou = programa.servidor->file("recebimento_chegou");
                const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                while (!QFile::exists(chegou) && std::chrono::steady_clock::now() < limite)
                    std::this_thread::yield();
                try {
                    Transaction unidade(*outraCaixa);
                    outraCaixa->execute("update estoque set saldo=saldo where codigo in ('P1','P2')");
                    outraCaixa->execute("update farmaciapopular set mensagem=mensagem where numero='VN-9'");
                    unidade.commit();
                    alcancou = true;
                } catch (const SqlError&) {
                }
                QFile::remove(programa.servidor->file(caso.arquivo));
            });
        pagar([](TCxPagamento& tela) {
            tela.Valor[0]->setText("17,00");
            QTest::keyClick(&tela, Qt::Key_F2);
            if (tela.isVisible())
                tela.reject();
        });
        if (outra.joinable())
            outra.join();
        QFile::remove(programa.servidor->file(caso.arquivo));
        EXPECT_EQ(alcancou.load(), caso.lancada);
        EXPECT_EQ(count("select count(*) from venda"), caso.lancada ? 1 : 0);
        EXPECT_EQ(count("select count(*) from itbalcaoa0"), caso.lancada ? 0 : 2);
        EXPECT_DOUBLE_EQ(saldo("P1"), caso.lancada ? 8 : 10);
        EXPECT_EQ(value("select status from farmaciapopular"),
                  caso.lancada ? "Venda Fechada" : "Aguardando Fechamento");
        if (caso.lancada) {
            EXPECT_EQ(EsperarTrabalhosConcluidos(fila, 1), 1);
            EXPECT_TRUE(EsperarSaidaCups(saida).contains("CUPOM VINCULADO"));
            EXPECT_TRUE(progresso->saw("Impressão cupom vinculado - Recebido do MS"));
        }
        if (!caso.lancada) {
            EXPECT_TRUE(mensagens->saw("Não foi possível continuar"));
            mensagens->shown.clear();
        }
    }
}

// The keys of the fields: "." arrives as ",", Enter refuses a negative amount, Delete clears a
// form's choice, Enter moves on from the detailed-payment box and from the confirm button.
TEST_F(TelaPagamentoTest, TeclasDosCampos)
{
    pagar([this](TCxPagamento& tela) {
        tela.Valor[1]->setFocus();
        tela.Valor[1]->clear();
        QTest::keyClicks(tela.Valor[1], "2.5");
        EXPECT_EQ(tela.Valor[1]->text(), "2,5");
        // The counter's notes take the decimal comma as every field does.
        tela.PnMemoBalcao->setFocus();
        tela.PnMemoBalcao->clear();
        QTest::keyClicks(tela.PnMemoBalcao, "3.5");
        EXPECT_EQ(tela.PnMemoBalcao->toPlainText(), "3,5");
        tela.Valor[0]->setText("-3");
        QTest::keyClick(tela.Valor[0], Qt::Key_Return);
        EXPECT_EQ(tela.Valor[0]->text().left(1), "0");
        EXPECT_TRUE(mensagens->saw("valor negativo não é permitido !!!"));
        tela.Forma[0]->setCurrentText("CARTAO");
        QTest::keyClick(tela.Forma[0], Qt::Key_Delete);
        EXPECT_EQ(tela.Forma[0]->currentText(), "");
        EXPECT_TRUE(tela.PnFidelidade->text().startsWith("   Saldo bônus cartão Fidelidade = R$ "));
        // Enter on the detailed-payment box moves on without ticking it.
        tela.CkPagamentoDetalhado->setFocus();
        QTest::keyClick(tela.CkPagamentoDetalhado, Qt::Key_Return);
        EXPECT_NE(tela.focusWidget(), tela.CkPagamentoDetalhado);
        EXPECT_FALSE(tela.CkPagamentoDetalhado->isChecked());
        // Enter on the confirm button moves on as well, confirming nothing.
        tela.ExecutarPagamentoNormal->setFocus();
        EXPECT_EQ(tela.focusWidget(), tela.ExecutarPagamentoNormal);
        QTest::keyClick(tela.ExecutarPagamentoNormal, Qt::Key_Return);
        EXPECT_NE(tela.focusWidget(), tela.ExecutarPagamentoNormal);
        EXPECT_EQ(count("select count(*) from venda"), 0);
        tela.reject();
    });
}

// A field the cashier enters is typed over, however it got the focus: the opening's or the one a
// refusal gives back.
TEST_F(TelaPagamentoTest, CampoEntradoDigitaSePorCima)
{
    pagar([](TCxPagamento& tela) {
        ASSERT_EQ(tela.focusWidget(), tela.Valor[0]);
        QTest::keyClicks(tela.Valor[0], "20");
        EXPECT_EQ(tela.Valor[0]->text(), "20");
        tela.Valor[2]->setText("3,00");
        tela.Valor[2]->setFocus();
        QTest::keyClicks(tela.Valor[2], "4");
        EXPECT_EQ(tela.Valor[2]->text(), "4");
        tela.reject();
    });
}

// Closing the screen from its window leaves it as Esc does: the record's forms, counts and amounts
// of the plan left unpaid start again, the sale's items stay.
TEST_F(TelaPagamentoTest, FecharAJanelaSaiComoEsc)
{
    db->exec("update cfbalcaoa0 set forma3='CARTAO',q3=3,pagamento3=5,NumeroCheque=7");
    pagar([](TCxPagamento& tela) {
        EXPECT_EQ(tela.Forma[1]->currentText(), "CARTAO");
        tela.close();
    });
    EXPECT_EQ(EstadoVariaveis().ResultadoPagamento, "0");
    EXPECT_EQ(value("select concat_ws('|',forma3,q3,pagamento3*1e0,NumeroCheque,cliente) from cfbalcaoa0"),
              "|1|0|0|CONSUMIDOR");
    EXPECT_EQ(count("select count(*) from venda"), 0);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 2);
}

TEST_F(TelaPagamentoTest, SairSemPagarMantemAVenda)
{
    pagar([](TCxPagamento& tela) { QTest::keyClick(&tela, Qt::Key_Escape); });
    EXPECT_EQ(EstadoVariaveis().ResultadoPagamento, "0");
    EXPECT_EQ(count("select count(*) from venda"), 0);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 2);
}

// The customer's usual form decides the first rows: a form other than cash takes the whole sale
// in row 2 under that form (a form missing from the list leaves the combo blank), cash keeps it
// in row 1. Either way the record's first dates come to the screen; rows 3 and 4 keep only the
// record's forms, the machine's forms of the rows being for customers without a usual form.
TEST_F(TelaPagamentoTest, FormaUsualDoClienteAbreAsLinhas)
{
    db->exec("insert into formapag (descricao,empresa,dias,administracao) values ('CHEQUE','LOJA',0,0)");
    db->exec("update cfbalcaoa0 set data2='2026-03-20',data3='2026-03-25',forma4='CHEQUE'");
    db->exec("update configgrla0 set CaixaForma2='CHEQUE',CaixaForma3='CARTAO'");
    const struct
    {
        const char* usual;
        const char* valor1;
        const char* valor2;
        const char* forma2;
        const char* forma3;
    } casos[] = {
        {"CARTAO", "0,00", "17,00", "CARTAO", ""},
        {"BOLETO", "0,00", "17,00", "", ""},
        {"DINHEIRO", "17,00", "0,00", "", ""},
        {"", "17,00", "0,00", "CHEQUE", "CARTAO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usual);
        caixa->venda.formaUsualCliente = c.usual;
        pagar([&](TCxPagamento& tela) {
            EXPECT_EQ(tela.Valor[0]->text(), c.valor1);
            EXPECT_EQ(tela.Valor[1]->text(), c.valor2);
            EXPECT_EQ(tela.Forma[0]->currentText(), c.forma2);
            EXPECT_EQ(tela.Forma[1]->currentText(), c.forma3);
            EXPECT_EQ(tela.Forma[2]->currentText(), "CHEQUE");
            EXPECT_EQ(tela.Contagem[0]->text(), "20/03/2026");
            EXPECT_EQ(tela.Contagem[1]->text(), "25/03/2026");
            EXPECT_EQ(tela.Contagem[2]->text(), "10/03/2026");
            tela.reject();
        });
    }
    caixa->venda.formaUsualCliente.clear();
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
        const int antes = mensagens->count();
        pagar([&c](TCxPagamento& tela) {
            c.preencher(tela);
            tela.ExecutarPagamentoNormalClick();
            EXPECT_TRUE(tela.isVisible());
            tela.reject();
        });
        ASSERT_GT(mensagens->count(), antes);
        EXPECT_TRUE(mensagens->last().text.contains(QString::fromUtf8(c.mensagem)))
            << mensagens->last().text.toStdString();
        EXPECT_EQ(count("select count(*) from venda"), 0);
    }
}

// A payment form with a longest term refuses lines due beyond it, in the preview as in the
// confirmation, before anything is written; within the term the sale posts.
TEST_F(TelaPagamentoTest, PrazoMaximoDaFormaRecusaAsParcelasAlem)
{
    db->exec("insert into formapag (descricao,empresa,dias,administracao,maxdias) values "
             "('CHEQUE','LOJA',0,0,45)");
    const struct
    {
        const char* nome;
        const char* parcelas;
        bool previa;
        bool aceita;
    } casos[] = {
        {"uma parcela de hoje", "1", false, true},
        {"duas parcelas, a segunda em 60 dias", "2", false, false},
        {"a prévia das duas parcelas", "2", true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from venda");
        db->exec("delete from itbalcaoa0");
        linha("P1", 2, 5);
        linha("P2", 1, 7);
        mensagens->shown.clear();
        pagar([&](TCxPagamento& tela) {
            tela.Valor[0]->setText("0,00");
            tela.Valor[1]->setText("17,00");
            tela.Forma[0]->setCurrentText("CHEQUE");
            tela.Parcelas[0]->setText(c.parcelas);
            if (c.previa) {
                tela.SigaPreviaCaixaClick();
                EXPECT_EQ(tela.PnMemoBalcao->toPlainText(), "");
                tela.reject();
            } else {
                tela.ExecutarPagamentoNormalClick();
                if (!c.aceita)
                    tela.reject();
            }
        });
        EXPECT_EQ(mensagens->saw("[ CHEQUE=45 dia(s) ] Impossível Continuar"), !c.aceita);
        EXPECT_EQ(count("select count(*) from venda"), c.aceita ? 1 : 0);
    }
}

// The preview shows the lines and the change; nothing reaches the cash book until the sale is
// posted, and then once.
TEST_F(TelaPagamentoTest, PreviaEConfirmacaoRegistramOTrocoUmaVez)
{
    int trocos = 0;
    for (int i = 0; i < 2; ++i)
        dialogos.whenOpened<TGeralTroco>([&](TGeralTroco& d) {
            ++trocos;
            d.accept();
        });
    pagar([](TCxPagamento& tela) {
        // The cashier is on row 2 when the preview is asked.
        tela.Valor[1]->setFocus();
        tela.Valor[0]->setText("5,00");
        tela.Valor[1]->setText("15,00");
        tela.Forma[0]->setCurrentText("CARTAO");
        tela.Contagem[0]->setText("20/03/2026");
        EXPECT_EQ(tela.PnFormaBalcao->text(), "Forma de Pagamento Vinda do Balcão");
        QTest::keyClick(&tela, Qt::Key_P, Qt::AltModifier);
        EXPECT_TRUE(tela.PnMemoBalcao->toPlainText().contains("CARTAO"));
        // The preview is titled as such and the cashier is left reading it.
        EXPECT_EQ(tela.PnFormaBalcao->text(), "Prévia do Pagamento");
        EXPECT_EQ(tela.focusWidget(), tela.PnMemoBalcao);
        tela.ExecutarPagamentoNormalClick();
    });
    EXPECT_EQ(trocos, 2);
    EXPECT_EQ(
        value("select group_concat(concat(documento,':',valor*1e0)) from caixa where documento like '%-T0'"),
        "VN-00000001/a0-T0:-3");
}

// The change is shown to the customer on the display, where the machine has one; without the
// option the display gets nothing.
TEST_F(TelaPagamentoTest, TrocoVaiAoDisplayDoCliente)
{
    DisplayClientePty display;
    ASSERT_TRUE(display.aberto());
    ajuste("DisplayPorta", display.porta);
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    for (bool ligado : {true, false}) {
        SCOPED_TRACE(ligado);
        EstadoVariaveis().ListaConfigLocal = antigas;
        if (ligado)
            EstadoVariaveis().ListaConfigLocal << "displaytorregertec";
        dialogos.whenOpened<TGeralTroco>([](TGeralTroco& d) { d.TrocoOk->click(); });
        TGeralTroco::Executar("3,00");
        EXPECT_EQ(display.lido(), ligado ? DisplayClientePty::quadro("R$ 3,00") : QByteArray());
    }
    EstadoVariaveis().ListaConfigLocal = antigas;
}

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
    // Printed, the success notice closes itself after two seconds.
    linha("P1", 1, 5);
    mensagens->answer("SIM");
    pagar([](TCxPagamento& tela) {
        tela.BtEmitirOrcamento->show();
        tela.BtEmitirOrcamentoClick();
    });
    EXPECT_EQ(EstadoVariaveis().ResultadoPagamento, "1");
    EXPECT_TRUE(mensagens->last().text.contains(QString::fromUtf8("impressão concluída com sucesso")));
    EXPECT_EQ(mensagens->last().countdownSeconds, 2);
}

// A discount typed and not yet left when F3 turns the sale into a quote is given first, as F2
// gives it before a payment: the quote's header and items carry it.
TEST_F(TelaPagamentoTest, OrcamentoPeloF3LevaODescontoDigitado)
{
    db->exec("delete from os");
    db->exec("delete from osdet");
    ajuste("caixaemitirorcamento", true);
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "caixadescontototalvisivel";
    mensagens->answer("NAO"); // the number's notice, then no print
    pagar([](TCxPagamento& tela) {
        tela.BtEmitirOrcamento->show();
        tela.DbDesconto->setFocus();
        tela.DbDesconto->setText("2,00");
        QTest::keyClick(&tela, Qt::Key_F3);
    });
    EstadoVariaveis().ListaConfigLocal = antigas;
    EXPECT_EQ(EstadoVariaveis().ResultadoPagamento, "1");
    EXPECT_EQ(value("select round(total,2)*1e0 from os where tipo='3'"), "15");
    EXPECT_EQ(value("select round(sum(vldesconto),2)*1e0 from osdet"), "2");
    EXPECT_EQ(value("select round(sum(total),2)*1e0 from osdet"), "15");
}

// F3 writes the payment's summary in the memo before the quote; the button keeps what the memo
// shows and fills an empty one with the payment's preview.
TEST_F(TelaPagamentoTest, OrcamentoPelaTeclaResumeOPagamentoPeloBotaoGuardaOMemo)
{
    ajuste("caixaemitirorcamento", true);
    const struct
    {
        bool tecla;
        const char* memo;
        const char* esperado;
    } casos[] = {
        {true, "anotado", "Dinheiro: 5,00\nCARTAO: 12,00"},
        {false, "anotado", "anotado"},
        {false, "", "CARTAO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tecla ? "F3 " : "botão ") + c.memo);
        db->exec("delete from os");
        db->exec("delete from osdet");
        mensagens->answer("NAO");                            // the number's notice, then no print
        if (count("select count(*) from itbalcaoa0") == 0) { // the last quote emptied the checkout
            linha("P1", 2, 5);
            linha("P2", 1, 7);
        }
        QString memo, titulo;
        pagar([&](TCxPagamento& tela) {
            tela.Valor[0]->setText("5,00");
            tela.Valor[1]->setText("12,00");
            tela.Forma[0]->setCurrentText("CARTAO");
            tela.PnMemoBalcao->setPlainText(c.memo);
            tela.BtEmitirOrcamento->show();
            if (c.tecla)
                QTest::keyClick(&tela, Qt::Key_F3);
            else
                tela.BtEmitirOrcamentoClick();
            memo = tela.PnMemoBalcao->toPlainText();
            titulo = tela.PnFormaBalcao->text();
        });
        EXPECT_EQ(count("select count(*) from os where tipo='3'"), 1);
        if (*c.memo || c.tecla)
            EXPECT_EQ(memo, QString(c.esperado));
        else {
            EXPECT_TRUE(memo.contains(c.esperado)) << memo.toStdString();
            EXPECT_EQ(titulo, "Prévia do Pagamento");
        }
    }
}

// The quote's number is shown the Minas Gerais way when the company's state, set in its row and
// the table of states, is "MINAS GERAIS"; elsewhere as it is stored.
TEST_F(TelaPagamentoTest, NumeroDoOrcamentoMostradoPeloEstadoDaEmpresa)
{
    db->exec("delete from estado");
    db->exec("insert into estado (codigo,descricao) values ('MG','MINAS GERAIS'),('BA','BAHIA')");
    ajuste("caixaemitirorcamento", true);
    const struct
    {
        const char* uf;
        const char* gravado;
        const char* mostrado;
    } casos[] = {{"BA", "OR-00000001/a0", "OR-00000001/a0"}, {"MG", "OR-00000002/a0", "OR-0000002/a0"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.uf);
        db->exec("delete from os");
        db->exec("delete from osdet");
        db->exec(QString("update empresa set siglaestado='%1' where descricao='LOJA'").arg(c.uf));
        mensagens->shown.clear();
        mensagens->answer("NAO"); // the number's notice, then no print
        pagar([](TCxPagamento& tela) {
            tela.BtEmitirOrcamento->show();
            tela.BtEmitirOrcamentoClick();
        });
        EXPECT_EQ(value("select numero from os where tipo='3'"), c.gravado);
        EXPECT_TRUE(mensagens->saw(QString("Número do Orçamento = [ ") + c.mostrado + " ]."));
    }
}

// A captured quote written again from the payment keeps its number and its own date; a new one
// takes the server's date.
TEST_F(TelaPagamentoTest, OrcamentoCapturadoGravadoDeNovoGuardaSuaData)
{
    ajuste("caixaemitirorcamento", true);
    db->exec("delete from os");
    db->exec("delete from osdet");
    db->exec("insert into os (empresa,numero,tipo,data,total) values ('" + EmpresaPadrao +
             "','OR-00000007','3','2026-12-05',10)");
    caixa->venda.numeroCapturado = "OR-00000007";
    caixa->venda.origemCapturada = "orcamento";
    caixa->venda.dataCapturada = "05/12/2026";
    mensagens->answer("NAO");
    pagar([](TCxPagamento& tela) {
        tela.BtEmitirOrcamento->show();
        tela.BtEmitirOrcamentoClick();
    });
    EXPECT_EQ(value("select group_concat(concat(numero,' ',date_format(data,'%d/%m/%Y'))) from os "
                    "where tipo='3'"),
              "OR-00000007 05/12/2026");
    caixa->venda.numeroCapturado.clear();
    caixa->venda.origemCapturada.clear();
    caixa->venda.dataCapturada.clear();
}

// The quote asks the release of a restricted form of payment as the payment does (nobody holds
// the right here: no quote is written and the screen stays, the payment asked about on the memo);
// a production order's quote is written without the print question.
TEST_F(TelaPagamentoTest, OrcamentoComFormaRestritaOuDeOrdemDeProducao)
{
    ajuste("caixaemitirorcamento", true);
    for (const bool producao : {false, true}) {
        SCOPED_TRACE(producao);
        db->exec("delete from os");
        db->exec("delete from osdet");
        db->exec(producao ? "update configgrla0 set FormaPagamentoSenha=''"
                          : "update configgrla0 set FormaPagamentoSenha='(CARTAO)'");
        caixa->venda.numeroCapturado = producao ? "OP-00000003" : "";
        EstadoVariaveis().ResultadoPagamento = "0";
        mensagens->shown.clear();
        pagar([](TCxPagamento& tela) {
            tela.Valor[0]->setText("0,00");
            tela.Valor[1]->setText("17,00");
            tela.Forma[0]->setCurrentText("CARTAO");
            tela.BtEmitirOrcamento->show();
            tela.BtEmitirOrcamentoClick();
            // The payment asked about is on the memo, released or not.
            EXPECT_TRUE(tela.PnMemoBalcao->toPlainText().contains("CARTAO"))
                << tela.PnMemoBalcao->toPlainText().toStdString();
            if (tela.isVisible())
                tela.reject();
        });
        EXPECT_EQ(mensagens->saw("nenhum usuário tem direito a liberar [Liberação de Forma de Pagamento]"),
                  !producao);
        EXPECT_EQ(count("select count(*) from os where tipo='3'"), producao ? 1 : 0);
        EXPECT_EQ(EstadoVariaveis().ResultadoPagamento, producao ? "1" : "0");
        EXPECT_FALSE(mensagens->saw("deseja imprimir orçamento formato"));
    }
    caixa->venda.numeroCapturado.clear();
}

TEST_F(TelaPagamentoTest, TrocoFechaSozinhoComContagemNoBotao)
{
    for (const bool relogio : {false, true}) {
        SCOPED_TRACE(relogio);
        db->exec("delete from cfblob");
        if (relogio)
            opcaoRede("TrocoRelogio");
        TGeralTroco d("3,00");
        EXPECT_EQ(d.PnLbTroco->text(), "R$ 3,00");
        // The amount is in the shop's currency.
        const QString moeda = SimboloMoeda;
        SimboloMoeda = "Kz";
        EXPECT_EQ(TGeralTroco("3,00").PnLbTroco->text(), "Kz 3,00");
        SimboloMoeda = moeda;
        // The box names the amount beside it, not only in its title bar.
        EXPECT_EQ(d.LbVertical->text().remove('\n'), "Troco");
        EXPECT_EQ(d.LbVertical->parentWidget(), &d);
        EXPECT_EQ(d.TrocoOk->text(), "OK");
        EXPECT_EQ(d.TempoResposta->isActive(), relogio);
        EXPECT_TRUE(d.TimerSaida->isActive());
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

// The change box closes on a key that types, not on a modifier or a function key held alone.
TEST_F(TelaPagamentoTest, TrocoFechaComTeclaQueDigita)
{
    TGeralTroco d("3,00");
    for (const Qt::Key k : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_F5, Qt::Key_Left}) {
        QTest::keyClick(&d, k);
        EXPECT_NE(d.result(), QDialog::Accepted) << k;
    }
    QTest::keyClick(&d, Qt::Key_A);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// Enter walks the discount fields and posts the row from the surcharge amount; a discount that
// takes the whole item is refused; Esc leaves the item as it was.
TEST_F(TelaPagamentoTest, DescontoNoItemPeloDialogo)
{
    const QString primeiro =
        "select concat(desconto*1e0,'|',vldesconto*1e0,'|',total*1e0) from itbalcaoa0 where "
        "recno=(select min(recno) from itbalcaoa0)";
    caixa->BalcaoMaq.first();
    dialogos.whenOpened<TCxDesconto>([](TCxDesconto& d) {
        d.DescontoP->setText("100");
        QTest::keyClick(d.DescontoP, Qt::Key_Return);
        d.DescontoP->setText("10");
        QTest::keyClick(d.DescontoP, Qt::Key_Return);
        EXPECT_EQ(d.DescontoR->text(), "1,00");
        QTest::keyClick(d.AcrescimoP, Qt::Key_Return);
        QTest::keyClick(d.AcrescimoR, Qt::Key_Return);
    });
    TCxDesconto::executar();
    EXPECT_TRUE(mensagens->saw("o valor do desconto tem que ser menor que o valor do produto."));
    EXPECT_EQ(value(primeiro), "10|1|9");
    caixa->BalcaoMaq.first();
    dialogos.whenOpened<TCxDesconto>([](TCxDesconto& d) {
        d.DescontoP->setText("20");
        QTest::keyClick(d.DescontoP, Qt::Key_Return);
        QTest::keyClick(d.AcrescimoP, Qt::Key_Escape);
    });
    TCxDesconto::executar();
    EXPECT_EQ(value(primeiro), "10|1|9");
}

// A discount refused in the item dialog leaves the item as its boxes then read: a refused release
// takes off what was typed (the other box as it stood), and an amount that takes the whole item
// clears the discount the item carried before, not only the box.
TEST_F(TelaPagamentoTest, DescontoRecusadoNoItemDeixaOItemComoOsCampos)
{
    const struct
    {
        const char* nome;
        bool noValor;       // typed in the amount box, else in the percentage box
        const char* limite; // the maximum discount, 0 for none
        const char* digitado;
        const char* mensagem;
        const char* item; // desconto|vldesconto|total after the post
    } casos[] = {
        {"percentual acima do limite", false, "5", "12",
         ", nenhum usuário tem direito a liberar [Liberação de Desconto]", "0|0.4|9.6"},
        {"valor acima do limite", true, "5", "1,00",
         ", nenhum usuário tem direito a liberar [Liberação de Desconto]", "4|0|10"},
        {"valor do item inteiro", true, "0", "10,00",
         ", o valor do desconto tem que ser menor que o valor toal dos produto !!!", "0|0|10"},
    };
    const QString primeiro =
        "select concat(desconto*1e0,'|',vldesconto*1e0,'|',total*1e0) from itbalcaoa0 where "
        "recno=(select min(recno) from itbalcaoa0)";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens->shown.clear();
        // Above the limit a supervisor must release the discount, and nobody holds the right.
        ajuste("DescontoMaximo", c.limite);
        // The item already carries 4 %, within the limit.
        db->exec("update itbalcaoa0 set desconto=4,vldesconto=0.4,total=9.6 where "
                 "recno=(select min(recno) from (select recno from itbalcaoa0) x)");
        caixa->AbrirItens();
        for (caixa->BalcaoMaq.first(); !caixa->BalcaoMaq.eof(); caixa->BalcaoMaq.next())
            if (caixa->BalcaoMaq.fieldByName("desconto").asFloat() > 0)
                break;
        ASSERT_FALSE(caixa->BalcaoMaq.eof());
        dialogos.whenOpened<TCxDesconto>([&](TCxDesconto& d) {
            QLineEdit* campo = c.noValor ? d.DescontoR : d.DescontoP;
            campo->setText(c.digitado);
            QTest::keyClick(campo, Qt::Key_Return);
            QTest::keyClick(d.AcrescimoR, Qt::Key_Return);
        });
        TCxDesconto::executar();
        EXPECT_TRUE(mensagens->saw(c.mensagem));
        EXPECT_EQ(value(primeiro), QString(c.item));
    }
}

// A discount above the limit typed in the item dialog and confirmed by Enter asks the supervisor
// once: the focus the Enter moves on leaves the box, and leaving it must not ask again for the
// discount just released. The item keeps the released discount.
TEST_F(TelaPagamentoTest, DescontoLiberadoNoItemPedeALiberacaoUmaVez)
{
    tabelas({"vensenblob"});
    CriarUsuariosLiberacao(*db);
    db->exec("insert into vensenblob (id_vendedor,nome,status) values (1,'caixadesconto','T')");
    ajuste("DescontoMaximo", "10");
    const QString log = NomeTabelaLogDe(QDate::fromString(value("select curdate()"), "yyyy-MM-dd"));
    CriarTabelaLog(log);
    const struct
    {
        const char* nome;
        bool noValor;
        const char* digitado;
        const char* item; // desconto|vldesconto|total after the post
        // The release logged names the discount in its plain number form (the log keeps no "%").
        const char* liberado;
    } casos[] = {
        {"percentual", false, "12,50", "12.5|1.25|8.75", " Desconto de 12,5 sobre Preço Venda:5,00"},
        {"valor", true, "1,50", "15|1.5|8.5", " Desconto de R$ 1,5 sobre Preço Venda:5,00"},
    };
    const QString primeiro =
        "select concat(desconto*1e0,'|',vldesconto*1e0,'|',total*1e0) from itbalcaoa0 where "
        "recno=(select min(recno) from itbalcaoa0)";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("update itbalcaoa0 set desconto=0,vldesconto=0,total=qtde*precovenda");
        db->exec("delete from " + log);
        caixa->AbrirItens();
        for (caixa->BalcaoMaq.first(); !caixa->BalcaoMaq.eof(); caixa->BalcaoMaq.next())
            if (caixa->BalcaoMaq.fieldByName("codigo").asString() == "P1")
                break;
        ASSERT_FALSE(caixa->BalcaoMaq.eof());
        dialogos.windowsRun.clear();
        dialogos.whenOpened<TCxDesconto>([&](TCxDesconto& d) {
            dialogos.whenOpened<TSenhaLiberacao>([&d](TSenhaLiberacao& j) {
                j.ApelidoAutorizacaoSenha->setEditText("SUP");
                QTest::keyClicks(j.SenhaAutorizacaoSenha, "1234");
                QTest::mouseClick(j.AutorizacaoSenhaSiga, Qt::LeftButton);
                // The desktop gives the keyboard back to the dialog as the release closes.
                QApplication::setActiveWindow(&d);
            });
            QLineEdit* campo = c.noValor ? d.DescontoR : d.DescontoP;
            campo->setFocus();
            campo->setText(c.digitado);
            QTest::keyClick(campo, Qt::Key_Return);
            EXPECT_EQ(d.focusWidget(), static_cast<QWidget*>(d.AcrescimoP));
            QTest::keyClick(d.AcrescimoP, Qt::Key_Return);
            QTest::keyClick(d.AcrescimoR, Qt::Key_Return);
        });
        TCxDesconto::executar();
        EXPECT_EQ(dialogos.windowsRun.count("TSenhaLiberacao"), 1);
        EXPECT_EQ(value(primeiro), QString(c.item));
        EXPECT_TRUE(
            value("select Detalhe from " + log + " where Operacao='Liberação de Desconto'")
                .contains("Liberada Desconto superior ao Configurado o Cliente(a) CONSUMIDOR Produto:P1" +
                          QString(c.liberado)))
            << value("select Detalhe from " + log).toStdString();
    }
}

// An amount of discount a fraction above the limit once made a percentage is above it: 10,00 on
// 3 × 33,33 is 10,001 %, and with a limit of 10 % it asks the release (nobody holds the right
// here, so the amount is taken off).
TEST_F(TelaPagamentoTest, ValorDeDescontoUmaFracaoAcimaDoLimitePedeLiberacao)
{
    ajuste("DescontoMaximo", "10");
    db->exec("delete from itbalcaoa0");
    caixa->AbrirItens();
    linha("P1", 3, 33.33);
    caixa->BalcaoMaq.first();
    dialogos.whenOpened<TCxDesconto>([](TCxDesconto& d) {
        d.DescontoR->setText("10,00");
        QTest::keyClick(d.DescontoR, Qt::Key_Return);
        QTest::keyClick(d.AcrescimoR, Qt::Key_Return);
    });
    TCxDesconto::executar();
    EXPECT_TRUE(mensagens->saw(", nenhum usuário tem direito a liberar [Liberação de Desconto]"));
    EXPECT_EQ(value("select concat(vldesconto*1e0,'|',total*1e0) from itbalcaoa0"), "0|99.99");
}

// A percentage that takes the whole item, left by moving to another box, puts the cashier back
// on the percentage with the refusal; the item keeps its discount.
TEST_F(TelaPagamentoTest, PercentualDoItemInteiroVoltaAoCampoAoSair)
{
    caixa->BalcaoMaq.first();
    dialogos.whenOpened<TCxDesconto>([](TCxDesconto& d) {
        d.DescontoP->setFocus();
        d.DescontoP->setText("100");
        d.AcrescimoP->setFocus();
        EXPECT_EQ(d.focusWidget(), static_cast<QWidget*>(d.DescontoP));
        d.DescontoSaida->click();
    });
    TCxDesconto::executar();
    EXPECT_TRUE(mensagens->saw("o valor do desconto tem que ser menor que o valor do produto."));
    EXPECT_EQ(value("select concat(ifnull(desconto,0)*1e0,'|',ifnull(vldesconto,0)*1e0,'|',total*1e0) from "
                    "itbalcaoa0 where recno=(select min(recno) from itbalcaoa0)"),
              "0|0|10");
}

// The item dialog lays the item's fields on its top panel and the discount and the surcharge in
// their group, each field under its caption.
TEST_F(TelaPagamentoTest, DialogoDoDescontoNoItemComOGrupoESeusRotulos)
{
    caixa->BalcaoMaq.first();
    dialogos.whenOpened<TCxDesconto>([](TCxDesconto& d) {
        auto* grupo = d.findChild<QGroupBox*>("GroupBox1");
        ASSERT_TRUE(grupo);
        EXPECT_EQ(grupo->title(), QString::fromUtf8(" Desconto / Acréscimo no total"));
        QWidget* topo = d.findChild<QWidget*>("PnDescontoTopo");
        ASSERT_TRUE(topo);
        struct Campo
        {
            QLineEdit* campo;
            const char* rotulo;
            const char* texto;
            bool noGrupo;
        } campos[] = {
            {d.DbCodigo, "LbCodigo", "Código", false},
            {d.DbProduto, "LbNomeProduto", "Produto", false},
            {d.DbQuantidade, "LbQuantidade", "Quantidade", false},
            {d.DbValorTotal, "LbValorTotal", "Valor Total", false},
            {d.DbAltura, "LbAltura", "Altura", false},
            {d.DbLargura, "LbLargura", "Largura", false},
            {d.DbEspessura, "LbEspessura", "Espessura", false},
            {d.DescontoP, "LbDescontoPer", "Desconto %", true},
            {d.DescontoR, "LbDescontoReal", "Desconto R$", true},
            {d.AcrescimoP, "LbAcrescimoPer", "Acréscimo %", true},
            {d.AcrescimoR, "LbAcrescimoReal", "Acréscimo R$", true},
        };
        for (const Campo& c : campos) {
            SCOPED_TRACE(c.rotulo);
            EXPECT_EQ(c.campo->parentWidget(), c.noGrupo ? static_cast<QWidget*>(grupo) : topo);
            auto* rotulo = d.findChild<QLabel*>(c.rotulo);
            ASSERT_TRUE(rotulo);
            EXPECT_EQ(rotulo->text(), QString::fromUtf8(c.texto));
            EXPECT_EQ(rotulo->parentWidget(), c.campo->parentWidget());
        }
        EXPECT_EQ(d.DescontoSaida->parentWidget(), topo);
        d.DescontoSaida->click();
    });
    TCxDesconto::executar();
}

// The item dialog's boxes: the one being typed in is pale yellow, a box left gets the window's
// colour back, and the boxes that cannot be typed in read silver.
TEST_F(TelaPagamentoTest, CoresDosCamposDoDescontoNoItem)
{
    caixa->BalcaoMaq.first();
    dialogos.whenOpened<TCxDesconto>([](TCxDesconto& d) {
        const auto fundo = [](QLineEdit* e) { return e->palette().color(QPalette::Base); };
        EXPECT_EQ(fundo(d.DescontoP), QColor(255, 255, 128));
        EXPECT_EQ(fundo(d.DbValorTotal), QColor(192, 192, 192));
        EXPECT_EQ(fundo(d.DbCodigo), QColor(192, 192, 192));
        d.DescontoR->setFocus();
        EXPECT_EQ(fundo(d.DescontoR), QColor(255, 255, 128));
        EXPECT_EQ(fundo(d.DescontoP), d.palette().color(QPalette::Window));
        d.DescontoSaida->click();
    });
    TCxDesconto::executar();
}

// An item without a code takes the product typed in the dialog's code field: a code missing is
// refused with the row untouched; a code found fills the row with the product at the quantity
// the cash desk gave, and the post keeps it.
TEST_F(TelaPagamentoTest, ProdutoDigitadoNoItemSemCodigo)
{
    linha("", 1, 5);
    dialogos.whenOpened<TCxDesconto>([](TCxDesconto& d) {
        EXPECT_FALSE(d.DbCodigo->isReadOnly());
        d.DbCodigo->setText("NAOHA");
        QTest::keyClick(d.DbCodigo, Qt::Key_Return);
        EXPECT_TRUE(d.DbProduto->text().startsWith("PRODUTO"));
        d.DbCodigo->setText("P2");
        QTest::keyClick(d.DbCodigo, Qt::Key_Return);
        EXPECT_EQ(d.DbQuantidade->text(), "3");
        QTest::keyClick(d.AcrescimoR, Qt::Key_Return);
    });
    TCxDesconto::executar("3");
    EXPECT_TRUE(mensagens->saw("Código do produto [NAOHA] não existe."));
    EXPECT_EQ(value("select concat(codigo,'|',qtde*1e0,'|',tipo) from itbalcaoa0 where "
                    "recno=(select max(recno) from itbalcaoa0)"),
              "P2|3|C");
}

// F10 at the cash desk opens the item's dialog with the desk's multiplier: a product typed into an
// item without code takes that quantity, not always one.
TEST_F(TelaPagamentoTest, F10DoCaixaLevaOMultiplicador)
{
    linha("", 1, 5);
    RegistrarJanelasPagamento();
    caixa->venda.multiplicador = 2;
    dialogos.whenOpened<TCxDesconto>([](TCxDesconto& d) {
        d.DbCodigo->setText("P2");
        QTest::keyClick(d.DbCodigo, Qt::Key_Return);
        EXPECT_EQ(d.DbQuantidade->text(), "2");
        QTest::keyClick(d.AcrescimoR, Qt::Key_Return);
    });
    AbrirJanela("TCaixaDesconto", {});
    caixa->venda.multiplicador = 1;
    LimparJanelasRegistradas();
    InstalarAberturaSenhaFarmacia({});
    EXPECT_EQ(value("select concat(codigo,'|',qtde*1e0) from itbalcaoa0 where "
                    "recno=(select max(recno) from itbalcaoa0)"),
              "P2|2");
}

// The price of a product typed into an item without code: a product with a promotional or
// resale price takes a chosen one. Without serial control the chooser opens with the sale's
// price type (blank: the list; "1" to "4": that price); with serial control the customer's price
// comes first and the chooser opens only when it is 0; a serial's barcode never chooses. The
// post recomputes the line total from the price left in the row.
TEST_F(TelaPagamentoTest, PrecoEscolhidoDoProdutoDigitado)
{
    db->exec("insert into estoque (codigo,empresa,descricao,ativo,precovenda,precopromocao,precorevenda,"
             "precopromocaorevenda,codigofornecedor) values "
             "('PR1','LOJA','TRES PRECOS','S',10,8,9,0,''),('PR0','LOJA','SO VENDA','S',10,0,0,0,''),"
             "('PRZ','LOJA','SEM VENDA','S',0,4,6,0,'')");
    struct Caso
    {
        const char* nome;
        const char* digitado;
        const char* tipoPreco; // the sale's price type
        bool serie;            // serial control in use
        const char* escolha;   // the key typed in the chooser; "Esc" its exit button; nullptr: none opens
        double cotacao;        // the day's dollar rate (0: none stored)
        const char* esperado;  // precovenda|total of the posted row
    };
    const Caso casos[] = {
        {"lista, segunda linha", "PR1", "", false, "2", 0, "8|16"},
        {"tipo de preço da venda", "PR1", "3", false, nullptr, 0, "9|18"},
        {"escolha sem preço fica no da venda", "PR1", "", false, "Esc", 0, "10|20"},
        {"tipo sem preço no produto", "PR1", "4", false, nullptr, 0, "10|20"},
        {"só preço de venda", "PR0", "", false, nullptr, 0, "10|20"},
        {"cotação do dólar", "PR1", "3", false, nullptr, 2, "18|36"},
        {"série: preço do cliente", "PR1", "3", true, nullptr, 0, "9|18"},
        {"série: preço do cliente pelo tipo 1", "PR1", "", true, nullptr, 0, "10|20"},
        {"série: sem preço do cliente abre a escolha", "PRZ", "", true, "2", 0, "6|12"},
        {"código de barras da série", "SER-PR1", "", true, nullptr, 0, "10|20"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from serie");
        db->exec("delete from seriecp");
        db->exec("delete from dolar");
        if (c.serie) {
            db->exec("insert into serie (codigo,empresa) values ('PR1','LOJA')");
            db->exec("insert into seriecp (CodigoBarra,Empresa,Codigo) values ('SER-PR1','LOJA','PR1')");
        }
        if (c.cotacao > 0)
            db->exec("insert into dolar (data,valor) values ('2026-03-10'," + QString::number(c.cotacao) +
                     ")");
        caixa->venda.tipoPreco = c.tipoPreco;
        // A price chosen for an earlier item must not leak into this one.
        PrecoEscolhido = "99,00";
        linha("", 1, 5);
        dialogos.windowsRun.clear();
        const QString digitado = c.digitado;
        dialogos.whenOpened<TCxDesconto>([digitado](TCxDesconto& d) {
            d.DbCodigo->setText(digitado);
            QTest::keyClick(d.DbCodigo, Qt::Key_Return);
            QTest::keyClick(d.AcrescimoR, Qt::Key_Return);
        });
        if (c.escolha) {
            const QString tecla = c.escolha;
            dialogos.whenOpened<TFrmEscPreco>([tecla](TFrmEscPreco& e) {
                if (tecla == "Esc")
                    e.BtSair->click();
                else
                    QTest::keyClicks(e.DbgPreco, tecla);
            });
        }
        TCxDesconto::executar("2");
        EXPECT_EQ(dialogos.windowsRun.contains("TFrmEscPreco"), c.escolha != nullptr);
        EXPECT_EQ(value("select concat(precovenda*1e0,'|',total*1e0) from itbalcaoa0 where "
                        "recno=(select max(recno) from itbalcaoa0)"),
                  c.esperado);
        EXPECT_TRUE(dialogos.unused().isEmpty()) << dialogos.unused().join(",").toStdString();
    }
    caixa->venda.tipoPreco.clear();
}

TEST_F(TelaPagamentoTest, DescontoSemItensAvisa)
{
    db->exec("delete from itbalcaoa0");
    caixa->AbrirItens();
    TCxDesconto::executar();
    EXPECT_TRUE(mensagens->saw("Não existem itens lançados para dar desconto/acréscimo !!!"));
    EXPECT_TRUE(dialogos.windowsRun.isEmpty());
}

TEST_F(TelaPagamentoTest, JanelasRegistradasAbremAsTelas)
{
    LimparJanelasRegistradas();
    RegistrarJanelasPagamento();
    for (const char* nome : {"TCaixaPagamento", "TCaixaDesconto", "TFarmaciaPopular"})
        EXPECT_TRUE(JanelaRegistrada(nome)) << nome;
    dialogos.whenOpened<TCxPagamento>([](TCxPagamento& t) { t.reject(); });
    AbrirJanela("TCaixaPagamento", {});
    dialogos.whenOpened<TformFarmacia>([](TformFarmacia& t) { t.reject(); });
    AbrirJanela("TFarmaciaPopular", {});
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
    db->exec("update configgrla0 set CaixaPapel='EPSON TM-T20',caixaviasvenda='1',TituloCaixa='CUPOM'");
    ajuste("ImpressoraNotaConsumidor", "");
    for (const bool gaveta : {false, true}) {
        SCOPED_TRACE(gaveta);
        // A queue of this process alone: the jobs counted are this case's.
        const QString fila = QString(gaveta ? "TelaPagamento_gaveta_" : "TelaPagamento_recibo_") +
                             QString::number(QCoreApplication::applicationPid());
        const QString saida = AdicionarFilaCaptura(fila);
        DefinirImpressoraPadrao(fila);
        ajuste("GavetaNaoFiscal", gaveta);
        if (gaveta) {
            linha("P1", 2, 5);
            linha("P2", 1, 7);
        }
        pagar([](TCxPagamento& tela) { tela.ExecutarPagamentoNormalClick(); });
        EXPECT_EQ(count("select count(*) from venda"), gaveta ? 2 : 1);
        EXPECT_EQ(EsperarTrabalhosConcluidos(fila, gaveta ? 3 : 1), gaveta ? 3 : 1);
        const QByteArray capturado = EsperarSaidaCups(saida);
        if (gaveta) {
            EXPECT_EQ(capturado, QByteArray("\x1b\x70\x00\x0a\x64\x0a\x0d", 7));
        } else {
            // The layout prints a text page: the job is a PDF.
            const QString texto = TextoPdf(capturado);
            EXPECT_TRUE(texto.contains("17,00")) << texto.toStdString();
            EXPECT_TRUE(texto.contains("VN-00000001/a0")) << texto.toStdString();
        }
    }
}

// The receipt prints the sale's payments from the checkout record as the screen confirmed them:
// the cash handed over (the change inside it), the other forms with theirs, and the change.
TEST_F(TelaPagamentoTest, ReciboMostraOQueFoiPagoEmCadaForma)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || qEnvironmentVariableIsEmpty("ZEFRA_TEST_CUPS_OUT"))
        GTEST_SKIP() << "no private print scheduler: run through tools/test";
    db->exec("update configgrla0 set CaixaPapel='EPSON TM-T20',caixaviasvenda='1',TituloCaixa='CUPOM'");
    ajuste("ImpressoraNotaConsumidor", "");
    ajuste("GavetaNaoFiscal", false);
    const QString fila = "TelaPagamento_formas_" + QString::number(QCoreApplication::applicationPid());
    const QString saida = AdicionarFilaCaptura(fila);
    DefinirImpressoraPadrao(fila);
    dialogos.whenOpened<TGeralTroco>([](TGeralTroco& d) { d.TrocoOk->click(); });
    pagar([](TCxPagamento& tela) {
        tela.Valor[0]->setText("15,00");
        tela.Valor[1]->setText("5,00");
        tela.Forma[0]->setCurrentText("CARTAO");
        tela.ExecutarPagamentoNormalClick();
    });
    ASSERT_EQ(EstadoVariaveis().ResultadoPagamento, "1");
    ASSERT_EQ(EsperarTrabalhosConcluidos(fila, 1), 1);
    // The page's text comes out of the PDF in pieces: each piece is looked for on its own.
    const QString texto = TextoPdf(EsperarSaidaCups(saida));
    for (const char* parte : {"Em Dinheiro", "15,00", "CARTAO", "5,00", "Troco:", "3,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte << "\n" << texto.toStdString();
    // The cash handed over holds the change: never the two added.
    EXPECT_FALSE(texto.contains("18,00")) << texto.toStdString();
    // The record is clean again for the next sale.
    EXPECT_EQ(value("select concat(pagamento1*1e0,'|',pagamento2*1e0,'|',forma2) from cfbalcaoa0"), "0|0|");
}

// The receipt's observation, brought by the delivery mode or typed where the machine names the
// field, is kept in the sale's header after the envelope, where the notes printed from it show it.
TEST_F(TelaPagamentoTest, ObservacaoDoCupomFicaNaVenda)
{
    db->exec("delete from cliente");
    db->exec("insert into cliente (fantasia,referencia) values ('CONSUMIDOR','PORTAO AZUL')");
    db->exec("delete from envelope");
    db->exec("insert into envelope (numero,usado,numeroorcamento) values ('77','N','')");
    const struct
    {
        const char* nome;
        bool delivery, envelope;
        const char* descricao;
        const char* digitado; // nullptr: the field as the screen opened it
        const char* observacao;
    } casos[] = {
        {"caixa comum", false, false, "", nullptr, ""},
        {"delivery com a referência", true, false, "", nullptr, "(PORTAO AZUL)"},
        {"campo da máquina digitado", false, false, "Placa do veículo:", "ABC1234", "(ABC1234)"},
        {"depois do envelope", false, true, "Placa do veículo:", " ABC1234 ", "  Envelope (77)(ABC1234)"},
    };
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from venda");
        db->exec("delete from itbalcaoa0");
        linha("P1", 2, 5);
        linha("P2", 1, 7);
        EstadoVariaveis().ListaConfigLocal = antigas;
        if (c.delivery)
            EstadoVariaveis().ListaConfigLocal << "delivery";
        if (c.envelope)
            EstadoVariaveis().ListaConfigLocal << "caixanumeroenvelopeobriga";
        db->exec(QString("update configgrla0 set descricaoobjpagtocaixa='%1'")
                     .arg(QString::fromUtf8(c.descricao)));
        pagar([&](TCxPagamento& tela) {
            if (c.digitado)
                tela.ObservacaoCupom->setText(QString::fromUtf8(c.digitado));
            if (c.envelope)
                tela.ObservaBalcao->setText("77");
            tela.ExecutarPagamentoNormalClick();
        });
        EXPECT_EQ(EstadoVariaveis().ResultadoPagamento, "1");
        EXPECT_EQ(value("select observacao from venda"), QString::fromUtf8(c.observacao));
    }
    EstadoVariaveis().ListaConfigLocal = antigas;
}

// A custom form registered for the receipt layout prints in its place, on the local printer; a
// captured service order prints its own receipt where the workstation asks for it.
TEST_F(TelaPagamentoTest, FormularioDoLayoutEReciboDaOrdemDeServico)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || qEnvironmentVariableIsEmpty("ZEFRA_TEST_CUPS_OUT"))
        GTEST_SKIP() << "no private print scheduler: run through tools/test";
    tabelas({"impressaotipo"});
    db->exec("delete from impressaotipo");
    db->exec("insert into impressaotipo (tituloformulario,nomeformulario,ativo) values "
             "('EPSON TM-T20','orcamentobalcao.fr3','S')");
    db->exec("update configgrla0 set CaixaPapel='EPSON TM-T20',caixaviasvenda='1',TituloCaixa='CUPOM'");
    const QString fila = "TelaPagamento_formulario_" + QString::number(QCoreApplication::applicationPid());
    const QString saida = AdicionarFilaCaptura(fila);
    ajuste("ImpressoraPadraoLocal", fila);
    ajuste("ImpressoraNotaConsumidor", "");
    pagar([](TCxPagamento& tela) { tela.ExecutarPagamentoNormalClick(); });
    ASSERT_EQ(count("select count(*) from venda"), 1);
    EXPECT_EQ(EsperarTrabalhosConcluidos(fila, 1), 1);
    const QString texto = TextoPdf(EsperarSaidaCups(saida)).simplified();
    EXPECT_TRUE(texto.contains("Número: VN-00000001/a0")) << texto.toStdString();

    db->exec("delete from impressaotipo");
    db->exec("update configgrla0 set CaixaPapel='',CaixaPapelOrdemServico='Bobina Térmica FastReport'");
    db->exec("insert into os (empresa,numero,tipo,cliente,situacao) values "
             "('LOJA','OS-00000001/a0','0','CONSUMIDOR','')");
    linha("P1", 2, 5);
    caixa->venda.numeroCapturado = "OS-00000001/a0";
    caixa->venda.origemCapturada = "os";
    mensagens->shown.clear();
    pagar([](TCxPagamento& tela) {
        tela.Valor[0]->clear();
        QTest::keyClicks(tela.Valor[0], "10,00");
        tela.ExecutarPagamentoNormalClick();
    });
    EXPECT_TRUE(mensagens->saw("ANA, impressão concluída com sucesso !!!."));
    EXPECT_EQ(value("select situacao from os"), "OK");
    EXPECT_EQ(count("select count(*) from venda"), 1) << "the order is the sale";
}

// A form listed among those that need a supervisor asks for the release when its row holds an
// amount (here nobody holds the right, so it is refused); nothing is posted and the screen stays.
TEST_F(TelaPagamentoTest, FormaRestritaPedeLiberacao)
{
    db->exec("update configgrla0 set FormaPagamentoSenha='(CARTAO)'");
    pagar([](TCxPagamento& tela) {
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

// The counter's notes and the preview stay in their memo while the checks before the receipt's
// observation refuse; from there on the confirmation has taken the observation and the memo is
// cleared, even when a later check refuses.
TEST_F(TelaPagamentoTest, MemoDoBalcaoLimpoQuandoAObservacaoETomada)
{
    struct Caso
    {
        const char* nome;
        const char* senha; // FormaPagamentoSenha
        const char* data;  // the first date of row 2
        const char* mensagem;
        const char* memo;
    } casos[] = {
        {"forma restrita recusada", "(CARTAO)", "10/03/2026", "Liberação de Forma de Pagamento", "anotado"},
        {"data antes de hoje", "", "01/01/2020", "não pode ser Menor que a data de Hoje", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec(QString("update configgrla0 set FormaPagamentoSenha='") + c.senha + "'");
        mensagens->shown.clear();
        QString memo;
        pagar([&](TCxPagamento& tela) {
            tela.Valor[0]->setText("0,00");
            tela.Valor[1]->setText("17,00");
            tela.Forma[0]->setCurrentText("CARTAO");
            tela.Contagem[0]->setText(c.data);
            tela.PnMemoBalcao->setPlainText("anotado");
            tela.ExecutarPagamentoNormalClick();
            EXPECT_TRUE(tela.isVisible());
            memo = tela.PnMemoBalcao->toPlainText();
            tela.reject();
        });
        EXPECT_TRUE(mensagens->saw(c.mensagem));
        EXPECT_EQ(memo, QString(c.memo));
        EXPECT_EQ(count("select count(*) from venda"), 0);
    }
}

// The releases the customer's own rules ask, nobody holding their rights: a form listed for
// customers without a company number is asked for one with a blank number even when its row holds
// no amount; a binding usual form other than cash is asked when everything is paid in cash, and
// refused the message names the usual form.
TEST_F(TelaPagamentoTest, LiberacoesDoClienteRecusadas)
{
    db->exec("insert into cliente (fantasia,cgc) values ('CONSUMIDOR','')");
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    struct Caso
    {
        const char* nome;
        const char* pessoaFisica; // FormaPagamentoPessoaFisica
        const char* usual;        // the customer's usual form, binding
        const char* mensagem;
    } casos[] = {
        {"forma de pessoa física sem valor", "(CARTAO)", "",
         "nenhum usuário tem direito a liberar [Liberar Pagamento Pessoa Física]"},
        {"forma usual não é dinheiro", "", "CARTAO",
         ", Forma de Pagamento do Cliente só pode ser [CARTAO] !!!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec(QString("update configgrla0 set FormaPagamentoPessoaFisica='") + c.pessoaFisica + "'");
        EstadoVariaveis().ListaConfigLocal = antigas;
        EstadoVariaveis().ListaConfigLocal << "formapagamentoobrigatorio";
        caixa->venda.formaUsualCliente = c.usual;
        mensagens->shown.clear();
        QWidget* focado = nullptr;
        pagar([&](TCxPagamento& tela) {
            tela.Valor[0]->setText("17,00");
            tela.Valor[1]->setText("0,00");
            tela.Forma[0]->setCurrentText("CARTAO");
            tela.ExecutarPagamentoNormalClick();
            EXPECT_TRUE(tela.isVisible());
            focado = tela.focusWidget();
            EXPECT_EQ(focado, tela.Valor[0]);
            tela.reject();
        });
        EXPECT_TRUE(mensagens->saw(c.mensagem));
        EXPECT_EQ(count("select count(*) from venda"), 0);
    }
    caixa->venda.formaUsualCliente.clear();
    EstadoVariaveis().ListaConfigLocal = antigas;
}

// Where envelopes are binding the envelope typed must be one of the table's and not already used
// by a sale, and a sale holding a service needs one; a production order's sale is not asked.
TEST_F(TelaPagamentoTest, EnvelopeObrigatorioConferidoNaConfirmacao)
{
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "caixanumeroenvelopeobriga";
    db->exec("delete from envelope");
    db->exec("insert into envelope (numero,usado,numeroorcamento) values ('71','S','VN-00000003/a0'),"
             "('72','N','')");
    struct Caso
    {
        const char* nome;
        const char* envelope;
        const char* servico;  // the P2 line's product type
        const char* mostrado; // the number the cash desk shows
        const char* mensagem; // empty: the sale is paid
    } casos[] = {
        {"já usado", "71", "P", "", ", este número de envelope já foi utilizado, verifique !!!"},
        {"não encontrado", "79", "P", "", ", Número do Envelope não encontrado na Tabela de Envelopes !!!"},
        {"serviço sem envelope", "", "S", "", ", Informe qual o número do Envelope !!!"},
        {"produto sem envelope", "", "P", "", ""},
        {"ordem de produção", "", "S", "OP-00000002/a0", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from venda");
        if (count("select count(*) from itbalcaoa0") == 0) {
            linha("P1", 2, 5);
            linha("P2", 1, 7);
        }
        db->exec(QString("update itbalcaoa0 set tipoproduto='") + c.servico + "' where codigo='P2'");
        caixa->venda.numeroCapturado = c.mostrado;
        mensagens->shown.clear();
        QWidget* focado = nullptr;
        bool aberta = false;
        pagar([&](TCxPagamento& tela) {
            tela.Valor[0]->setText("17,00");
            tela.ObservaBalcao->setText(c.envelope);
            tela.ExecutarPagamentoNormalClick();
            aberta = tela.isVisible();
            focado = tela.focusWidget();
            if (aberta) {
                EXPECT_EQ(focado, tela.ObservaBalcao);
                tela.reject();
            }
        });
        if (*c.mensagem) {
            EXPECT_TRUE(aberta);
            EXPECT_TRUE(mensagens->saw(c.mensagem));
            EXPECT_EQ(count("select count(*) from venda"), 0);
        } else {
            // Paid: a production order's sale is posted with its order, not as a sale here.
            EXPECT_FALSE(aberta);
            EXPECT_EQ(EstadoVariaveis().ResultadoPagamento, "1");
            EXPECT_FALSE(mensagens->saw("nvelope"));
        }
    }
    caixa->venda.numeroCapturado.clear();
    EstadoVariaveis().ListaConfigLocal = antigas;
}

// A first payment date that does not exist is told as such, on its field, and nothing posts.
TEST_F(TelaPagamentoTest, DataInicialInexistenteRecusada)
{
    pagar([](TCxPagamento& tela) {
        tela.Valor[0]->setText("0,00");
        tela.Valor[1]->setText("17,00");
        tela.Forma[0]->setCurrentText("CARTAO");
        tela.Contagem[0]->setText("31/02/2026");
        tela.ExecutarPagamentoNormalClick();
        EXPECT_TRUE(tela.isVisible());
        tela.reject();
    });
    EXPECT_TRUE(mensagens->saw("a data inicial para Pagamento"));
    EXPECT_FALSE(mensagens->saw("não pode ser Menor que a data de Hoje"));
    EXPECT_EQ(count("select count(*) from venda"), 0);
}

// The credit limit follows the company's own row of the form: another company's row of the same
// name, that spares the limit, does not let the sale through.
TEST_F(TelaPagamentoTest, LimiteDeCreditoPelaFormaDaEmpresa)
{
    db->exec("delete from formapag");
    db->exec("insert into formapag (descricao,empresa,dias,administracao,DebitarLimiteCreditoCliente) values "
             "('CARTAO','OUTRA',30,0,'N'),('CARTAO','LOJA',30,0,'S')");
    db->exec("insert into cliente (fantasia,LimiteCredito) values ('CONSUMIDOR',10)");
    pagar([](TCxPagamento& tela) {
        tela.Valor[0]->setText("0,00");
        tela.Valor[1]->setText("17,00");
        tela.Forma[0]->setCurrentText("CARTAO");
        tela.ExecutarPagamentoNormalClick();
        EXPECT_TRUE(tela.isVisible());
        tela.reject();
    });
    EXPECT_TRUE(mensagens->saw("estoura o Limite de crédito disponível"));
    EXPECT_EQ(count("select count(*) from venda"), 0);
}

// A form without days paid once, today, spends no credit: past the limit it posts without a
// release. Paid in two instalments, or dated later, it is credit and the limit is asked.
TEST_F(TelaPagamentoTest, PagamentoUnicoDeHojeNaoUsaOLimite)
{
    db->exec("update formapag set dias=0,DebitarLimiteCreditoCliente='S' where descricao='CARTAO'");
    db->exec("insert into cliente (fantasia,LimiteCredito) values ('CONSUMIDOR',10)");
    struct Caso
    {
        const char* data;
        const char* parcelas;
        bool pedeLiberacao;
    } casos[] = {
        {"10/03/2026", "1", false},
        {"10/03/2026", "2", true},
        {"11/03/2026", "1", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.data) + " x" + c.parcelas);
        for (const char* t : {"venda", "vendadet", "recpag", "caixa"})
            db->exec(QString("delete from ") + t);
        if (count("select count(*) from itbalcaoa0") == 0) {
            linha("P1", 2, 5);
            linha("P2", 1, 7);
        }
        mensagens->shown.clear();
        pagar([&](TCxPagamento& tela) {
            tela.Valor[0]->setText("0,00");
            tela.Valor[1]->setText("17,00");
            tela.Forma[0]->setCurrentText("CARTAO");
            tela.Contagem[0]->setText(c.data);
            tela.Parcelas[0]->setText(c.parcelas);
            tela.ExecutarPagamentoNormalClick();
            if (tela.isVisible())
                tela.reject();
        });
        EXPECT_EQ(mensagens->saw("estoura o Limite de crédito disponível"), c.pedeLiberacao);
        EXPECT_EQ(count("select count(*) from venda"), c.pedeLiberacao ? 0 : 1);
    }
}

// Each refusal of the confirmation puts the cashier back on the field to mend, and nothing posts;
// a limit without a release margin asks its release with its own texts.
TEST_F(TelaPagamentoTest, RecusaDaConfirmacaoVoltaAoCampo)
{
    db->exec("update formapag set dias=30,DebitarLimiteCreditoCliente='S' where descricao='CARTAO'");
    db->exec("insert into cliente (fantasia,LimiteCredito) values ('CONSUMIDOR',10)");
    struct Caso
    {
        const char* nome;
        const char* dinheiro;
        const char* cartao;
        const char* forma;
        const char* mensagem;
        int campo; // 0: Valor1, 1: the form of row 2
    } casos[] = {
        {"pago a menos", "5,00", "0,00", "", "a soma dos valores pagos pelo cliente tem que ser igual", 0},
        {"linha sem forma", "0,00", "17,00", "", ", Informe qual a forma de pagamento 2.", 1},
        {"limite sem margem", "0,00", "17,00", "CARTAO",
         "] !!! será ncessário entrar com Senha de Liberação !!!", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens->shown.clear();
        QWidget* focado = nullptr;
        QWidget* esperado = nullptr;
        pagar([&](TCxPagamento& tela) {
            // The cashier confirms from another field: leaving the cash amount comes first.
            tela.ObservaBalcao->setFocus();
            tela.Valor[0]->setText(c.dinheiro);
            tela.Valor[1]->setText(c.cartao);
            tela.Forma[0]->setCurrentText(c.forma);
            tela.ExecutarPagamentoNormalClick();
            EXPECT_TRUE(tela.isVisible());
            focado = tela.focusWidget();
            esperado = c.campo == 0 ? static_cast<QWidget*>(tela.Valor[0]) : tela.Forma[0];
            tela.reject();
        });
        EXPECT_TRUE(mensagens->saw(c.mensagem));
        EXPECT_EQ(focado, esperado);
        EXPECT_EQ(count("select count(*) from venda"), 0);
    }
    EXPECT_TRUE(mensagens->saw("Libera Limite Estourado"));
}

// A refused discount on the total puts the cashier back on the discount's field, the discount
// cleared: the field typed, money or percentage.
TEST_F(TelaPagamentoTest, DescontoRecusadoVoltaAoCampo)
{
    struct Caso
    {
        const char* nome;
        const char* dinheiro;
        const char* percentual;
        const char* mensagem;
        bool noPercentual;
    } casos[] = {
        {"acima do total", "20,00", "0,00", ", desconto não pode ser maior  que o total da venda.", false},
        {"percentual negativo", "0,00", "-5,00", ", não são permitidos valores negativos !!!", true},
        {"liberação recusada do valor", "2,00", "0,00",
         ", nenhum usuário tem direito a liberar [Liberação de Desconto]", false},
        {"liberação recusada do percentual", "0,00", "10,00",
         ", nenhum usuário tem direito a liberar [Liberação de Desconto]", true},
    };
    // Above 5 % a supervisor must release the discount, and nobody holds the right.
    ajuste("DescontoMaximo", "5");
    // The discount's fields are shown on this machine.
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "caixadescontototalvisivel";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens->shown.clear();
        pagar([&](TCxPagamento& tela) {
            tela.ObservaBalcao->setFocus();
            tela.DbDesconto->setText(c.dinheiro);
            tela.DescontoPercentual->setText(c.percentual);
            if (c.noPercentual)
                tela.DescontoPercentualSaida();
            else
                tela.DescontoSaida();
            EXPECT_EQ(tela.focusWidget(), c.noPercentual ? static_cast<QWidget*>(tela.DescontoPercentual)
                                                         : static_cast<QWidget*>(tela.DbDesconto));
            EXPECT_EQ(c.noPercentual ? tela.DescontoPercentual->text() : tela.DbDesconto->text(), "0,00");
            tela.reject();
        });
        EXPECT_TRUE(mensagens->saw(c.mensagem));
    }
    EstadoVariaveis().ListaConfigLocal = antigas;
}

// A sale captured from the counter (its plan's `tipovenda` in the checkout record) takes an
// amount of discount above the limit without a release, unless the shop's option asks the limit
// of captured sales too; a percentage is always held to it.
TEST_F(TelaPagamentoTest, DescontoDaVendaCapturadaSoConfereOLimiteComAOpcao)
{
    struct Caso
    {
        const char* nome;
        bool opcao;
        bool noPercentual;
        bool liberacaoPedida;
    } casos[] = {
        {"valor sem a opção", false, false, false},
        {"valor com a opção", true, false, true},
        {"percentual sem a opção", false, true, true},
    };
    ajuste("DescontoMaximo", "5");
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "caixadescontototalvisivel";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from cfblob");
        if (c.opcao)
            opcaoRede("caixacapturaalteradesconto");
        db->exec("update itbalcaoa0 set vldesconto=0,desconto=0");
        db->exec("update cfbalcaoa0 set tipovenda='Balcão'");
        mensagens->shown.clear();
        pagar([&](TCxPagamento& tela) {
            tela.ObservaBalcao->setFocus();
            tela.DbDesconto->setText(c.noPercentual ? "0,00" : "2,00");
            tela.DescontoPercentual->setText(c.noPercentual ? "10,00" : "0,00");
            const bool dado = c.noPercentual ? tela.DescontoPercentualSaida() : tela.DescontoSaida();
            EXPECT_EQ(dado, !c.liberacaoPedida);
            tela.reject();
        });
        EXPECT_EQ(mensagens->saw(", nenhum usuário tem direito a liberar [Liberação de Desconto]"),
                  c.liberacaoPedida);
        EXPECT_EQ(value("select round(sum(vldesconto),2) from itbalcaoa0").toDouble(),
                  c.liberacaoPedida ? 0.0 : 2.0);
    }
    EstadoVariaveis().ListaConfigLocal = antigas;
}

// An amount of discount typed over a counter sale's plan asks first: declined, nothing is given
// and the plan stays the counter's; confirmed, the plan is the cash desk's and the amount is held
// to the limit as any other. A negative amount is refused.
TEST_F(TelaPagamentoTest, DescontoSobreOPlanoDoBalcaoPerguntaAntes)
{
    struct Caso
    {
        const char* nome;
        const char* digitado;
        const char* resposta;
        bool liberacaoPedida;
        const char* tipovenda; // afterwards
    } casos[] = {
        {"plano mantido", "2,00", "NAO", false, "Balcão"},
        {"plano refeito", "2,00", "SIM", true, ""},
        {"negativo", "-2,00", nullptr, false, "Balcão"},
    };
    ajuste("DescontoMaximo", "5");
    const QString sistema = EstadoVariaveis().SistemaAtivo;
    EstadoVariaveis().SistemaAtivo = "Zefra";
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "caixadescontototalvisivel";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from cfblob");
        db->exec("update itbalcaoa0 set vldesconto=0,desconto=0");
        db->exec("update cfbalcaoa0 set tipovenda='Balcão'");
        mensagens->shown.clear();
        if (c.resposta)
            mensagens->answer(c.resposta);
        pagar([&](TCxPagamento& tela) {
            tela.ObservaBalcao->setFocus();
            tela.DbDesconto->setText(c.digitado);
            EXPECT_FALSE(tela.DescontoSaida());
            EXPECT_EQ(tela.DbDesconto->text(), "0,00");
            tela.reject();
        });
        EXPECT_EQ(mensagens->saw("recalculará todos os dados do Pagamento vindas do Balcão"),
                  c.resposta != nullptr);
        EXPECT_EQ(mensagens->saw("não são permitidos valores negativos"), c.resposta == nullptr);
        EXPECT_EQ(mensagens->saw(", nenhum usuário tem direito a liberar [Liberação de Desconto]"),
                  c.liberacaoPedida);
        EXPECT_EQ(value("select round(sum(vldesconto),2) from itbalcaoa0").toDouble(), 0.0);
        EXPECT_EQ(value("select tipovenda from cfbalcaoa0"), QString(c.tipovenda));
    }
    EstadoVariaveis().ListaConfigLocal = antigas;
    EstadoVariaveis().SistemaAtivo = sistema;
}

// An amount typed over a counter sale's plan asks the same question as a discount: declined, the
// row keeps the counter's amount and the other rows stay; confirmed, the plan is the cash desk's
// and the rows balance. Leaving a row with the counter's amount, or a plan that is not the
// counter's, asks nothing.
TEST_F(TelaPagamentoTest, ValorSobreOPlanoDoBalcaoPerguntaAntes)
{
    struct Caso
    {
        const char* nome;
        const char* tipovenda;
        const char* digitado;
        const char* resposta; // nullptr: no question
        const char* valor1;
        const char* valor2;
        const char* tipovendaDepois;
    } casos[] = {
        {"plano mantido", "Balcão", "17,00", "NAO", "10,00", "7,00", "Balcão"},
        {"plano refeito", "Balcão", "17,00", "SIM", "17,00", "0,00", ""},
        {"valor do balcão", "Balcão", "10,00", nullptr, "10,00", "7,00", "Balcão"},
        {"plano do caixa", "", "17,00", nullptr, "17,00", "0,00", ""},
    };
    const QString sistema = EstadoVariaveis().SistemaAtivo;
    EstadoVariaveis().SistemaAtivo = "Zefra";
    caixa->venda.origemCapturada = "balcao";
    caixa->venda.numeroCapturado = "PV-00000001/a0";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec(QString("update cfbalcaoa0 set pagamento1=10,pagamento2=7,forma2='CARTAO',tipovenda='%1'")
                     .arg(QString::fromUtf8(c.tipovenda)));
        mensagens->shown.clear();
        if (c.resposta)
            mensagens->answer(c.resposta);
        pagar([&](TCxPagamento& tela) {
            EXPECT_EQ(tela.Valor[0]->text(), "10,00");
            EXPECT_EQ(tela.Valor[1]->text(), "7,00");
            tela.Valor[0]->setText(c.digitado);
            tela.PagamentoCorSaida(1);
            EXPECT_EQ(tela.Valor[0]->text(), c.valor1);
            EXPECT_EQ(tela.Valor[1]->text(), c.valor2);
            tela.reject();
        });
        EXPECT_EQ(mensagens->saw("recalculará todos os dados do Pagamento vindas do Balcão"),
                  c.resposta != nullptr);
        EXPECT_EQ(value("select tipovenda from cfbalcaoa0"), QString::fromUtf8(c.tipovendaDepois));
    }
    caixa->venda.origemCapturada.clear();
    caixa->venda.numeroCapturado.clear();
    EstadoVariaveis().SistemaAtivo = sistema;
}

// F2 pressed while the cashier is still in a discount field gives the typed discount first, as
// leaving the field would: the sale posts at the discounted total. A refused discount stops the
// confirmation, with the sale unposted and the screen open.
TEST_F(TelaPagamentoTest, F2NoCampoDoDescontoDaODescontoAntes)
{
    struct Caso
    {
        const char* nome;
        bool noPercentual;
        const char* digitado;
        const char* total; // of the posted sale; empty when nothing posts
    } casos[] = {
        {"em dinheiro", false, "2,00", "15"},
        {"em percentual", true, "10,00", "15.3"},
        {"acima do total", false, "20,00", ""},
    };
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "caixadescontototalvisivel";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("delete from caixa");
        db->exec("delete from itbalcaoa0");
        linha("P1", 2, 5);
        linha("P2", 1, 7);
        mensagens->shown.clear();
        bool aberta = false;
        pagar([&](TCxPagamento& tela) {
            QLineEdit* campo = c.noPercentual ? tela.DescontoPercentual : tela.DbDesconto;
            campo->setFocus();
            campo->clear();
            QTest::keyClicks(campo, c.digitado);
            QTest::keyClick(campo, Qt::Key_F2);
            aberta = tela.isVisible();
            if (aberta)
                tela.reject();
        });
        if (*c.total) {
            EXPECT_FALSE(aberta);
            EXPECT_EQ(EstadoVariaveis().ResultadoPagamento, "1");
            EXPECT_EQ(value("select total*1e0 from venda"), c.total);
            EXPECT_EQ(value("select sum(valor)*1e0 from caixa"), c.total);
        } else {
            EXPECT_TRUE(aberta);
            EXPECT_TRUE(mensagens->saw(", desconto não pode ser maior  que o total da venda."));
            EXPECT_EQ(count("select count(*) from venda"), 0);
        }
    }
    EstadoVariaveis().ListaConfigLocal = antigas;
}

// A discount on the total lowers the items' totals at once: the payments must then cover what is
// left, never that less the discount again.
TEST_F(TelaPagamentoTest, PagamentoDepoisDoDescontoCobreOQueFicou)
{
    const struct
    {
        const char* dinheiro;
        const char* total; // of the posted sale; empty when refused
    } casos[] = {{"13,00", ""}, {"14,99", ""}, {"15,00", "15"}};
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "caixadescontototalvisivel";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dinheiro);
        db->exec("delete from venda");
        db->exec("delete from itbalcaoa0");
        linha("P1", 2, 5);
        linha("P2", 1, 7);
        mensagens->shown.clear();
        pagar([&](TCxPagamento& tela) {
            tela.DbDesconto->setText("2,00");
            ASSERT_TRUE(tela.DescontoSaida());
            EXPECT_EQ(tela.ValorTotal->text(), "Total R$ 15,00");
            tela.Valor[0]->setText(c.dinheiro);
            tela.ExecutarPagamentoNormalClick();
            if (tela.isVisible())
                tela.reject();
        });
        EXPECT_EQ(mensagens->saw("a soma dos valores pagos pelo cliente tem que ser igual ou maior"),
                  !*c.total);
        EXPECT_EQ(value("select total*1e0 from venda"), QString::fromUtf8(c.total));
    }
    EstadoVariaveis().ListaConfigLocal = antigas;
}

// Where the screen opens: on the discount when this machine shows it, else on the cash amount. A
// captured service order or a production order opens on the cash amount with the discount fields
// closed. Enter on a given discount puts the discounted amount in the cash row and moves there.
TEST_F(TelaPagamentoTest, FocoDaAberturaECamposDeDescontoFechados)
{
    struct Caso
    {
        const char* nome;
        bool descontoVisivel;
        const char* origem;
        const char* numero;
        const char* foco;
        bool descontoAberto;
    } casos[] = {
        {"sem desconto na tela", false, "", "", "Valor1", true},
        {"com desconto na tela", true, "", "", "DbDesconto", true},
        {"ordem de serviço capturada", true, "os", "OS-00000001/a0", "Valor1", false},
        {"ordem de produção", true, "orcamento", "OP-00000001/a0", "Valor1", false},
    };
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EstadoVariaveis().ListaConfigLocal = antigas;
        if (c.descontoVisivel)
            EstadoVariaveis().ListaConfigLocal << "caixadescontototalvisivel";
        caixa->venda.origemCapturada = c.origem;
        caixa->venda.numeroCapturado = c.numero;
        pagar([&](TCxPagamento& tela) {
            ASSERT_TRUE(tela.focusWidget());
            EXPECT_EQ(tela.focusWidget()->objectName(), c.foco);
            for (QLineEdit* e : {tela.DescontoConcedido, tela.DbDesconto, tela.DescontoPercentual})
                EXPECT_EQ(e->isEnabled(), c.descontoAberto) << e->objectName().toStdString();
            if (c.descontoVisivel && c.descontoAberto) {
                tela.DbDesconto->clear();
                QTest::keyClicks(tela.DbDesconto, "2,00");
                QTest::keyClick(tela.DbDesconto, Qt::Key_Return);
                EXPECT_EQ(tela.Valor[0]->text(), "15,00");
                EXPECT_EQ(tela.focusWidget(), tela.Valor[0]);
            }
            tela.reject();
        });
    }
    caixa->venda.origemCapturada.clear();
    caixa->venda.numeroCapturado.clear();
    EstadoVariaveis().ListaConfigLocal = antigas;
    EXPECT_EQ(count("select count(*) from venda"), 0);
}

// A counter sale captured with its plan (the capture leaves it in this machine's checkout record):
// the screen opens on the counter's instalment count, first date, observation and notes, and the
// sale posts the instalments the counter gave, not one.
TEST_F(TelaPagamentoTest, PlanoDoBalcaoCapturadoChegaInteiro)
{
    db->exec("update cfbalcaoa0 set pagamento1=0,pagamento2=17,forma2='CARTAO',q2=3,data2='2026-03-20',"
             "observacoes='ENTREGAR NA PORTA',obs='Cartão em 3x'");
    caixa->venda.origemCapturada = "balcao";
    caixa->venda.numeroCapturado = "PV-00000001/a0";
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "lancarautomatico";
    pagar([](TCxPagamento& tela) {
        EXPECT_EQ(tela.Valor[1]->text(), "17,00");
        EXPECT_EQ(tela.Forma[0]->currentText(), "CARTAO");
        EXPECT_EQ(tela.Parcelas[0]->text(), "3");
        EXPECT_EQ(tela.Contagem[0]->text(), "20/03/2026");
        EXPECT_EQ(tela.ObservaBalcao->text(), "ENTREGAR NA PORTA");
        EXPECT_TRUE(tela.PnMemoBalcao->toPlainText().contains(QString::fromUtf8("Cartão em 3x")))
            << tela.PnMemoBalcao->toPlainText().toStdString();
        tela.ExecutarPagamentoNormalClick();
    });
    EstadoVariaveis().ListaConfigLocal = antigas;
    caixa->venda.origemCapturada.clear();
    caixa->venda.numeroCapturado.clear();
    EXPECT_EQ(EstadoVariaveis().ResultadoPagamento, "1");
    EXPECT_EQ(value("select group_concat(concat(date_format(datavencimento,'%d/%m'),'=',valorprevisto*1e0) "
                    "order by datavencimento) from recpag where formapagamento='CARTAO'"),
              "19/04=5.66,19/05=5.66,18/06=5.68");
}

// A captured counter pre-sale whose sale the program did not finish (it ended abnormally) is taken
// up again at the next start as that capture: paid, it is posted under the pre-sale's own number,
// with no sale number drawn, and the pre-sale leaves the queue.
TEST_F(TelaPagamentoTest, PreVendaCapturadaRetomadaGuardaSeuNumero)
{
    db->exec(
        "insert into transito (numero,maquina,cliente,vendedor,empresa,total,tipovenda,pagamento1,"
        "tipopreco,data) values ('PV-00000012/b2','b2','CONSUMIDOR','JOAO','LOJA',5,'',5,'1','2026-03-10')");
    db->exec("insert into ittrans (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo) values "
             "('LOJA','PV-00000012/b2','P1','PRODUTO P1',1,5,5,'B')");
    db->exec("delete from itbalcaoa0");
    caixa->AbrirItens();
    ASSERT_TRUE(CapturarPreVenda(*caixa, "LOJA", "PV-00000012/b2"));
    ASSERT_EQ(caixa->venda.numeroCapturado, "PV-00000012/b2");
    const QString contadorAntes = value("select ifnull(venda,0) from contador");
    // The abnormal end: the sale's lines and the claim stay in the tables, the program's own state
    // of the sale is gone; the next start takes the sale up again.
    novoCaixa();
    ASSERT_TRUE(caixa->venda.numeroCapturado.isEmpty());
    ASSERT_TRUE(RetomarPreVendaCapturada(*caixa));
    caixa->SomaCaixa();
    EXPECT_EQ(caixa->venda.origemCapturada, "balcao");
    EXPECT_EQ(caixa->venda.maquinaCapturada, "b2");
    EXPECT_EQ(caixa->venda.tipoPrecoCapturado, "1");
    pagar([](TCxPagamento& tela) {
        EXPECT_EQ(tela.ValorTotal->text(), "Total R$ 5,00");
        tela.Valor[0]->setText("5,00");
        QTest::keyClick(&tela, Qt::Key_F2);
    });
    EXPECT_EQ(EstadoVariaveis().ResultadoPagamento, "1");
    EXPECT_EQ(value("select group_concat(numero) from venda"), "PV-00000012/b2");
    EXPECT_EQ(value("select ifnull(venda,0) from contador"), contadorAntes);
    EXPECT_EQ(count("select count(*) from transito where numero='PV-00000012/b2'"), 0);
    // A sale whose lines came from no pre-sale this machine holds is no capture.
    novoCaixa();
    linha("P1", 1, 5);
    EXPECT_FALSE(RetomarPreVendaCapturada(*caixa));
    EXPECT_TRUE(caixa->venda.numeroCapturado.isEmpty());
}

// The receivables a captured service order handed to the sale are shown on the payment screen;
// a counter pre-sale's summary is not, its plan being in the fields themselves.
TEST_F(TelaPagamentoTest, RecebimentosDaOrdemDeServicoCapturadaNaTela)
{
    const QString linhas = " A Vista => DINHEIRO............            4,00\n"
                           " A Prazo => CARTAO..............            8,00   Data = 10/01/2027";
    const struct
    {
        const char* origem;
        const char* numero;
        bool mostra;
    } casos[] = {{"os", "OS-00000015", true}, {"balcao", "PV-00000001/a0", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.origem);
        caixa->venda.origemCapturada = c.origem;
        caixa->venda.numeroCapturado = c.numero;
        caixa->venda.memoPagamento = linhas;
        pagar([&](TCxPagamento& tela) {
            EXPECT_EQ(tela.PnMemoBalcao->toPlainText().contains(linhas), c.mostra)
                << tela.PnMemoBalcao->toPlainText().toStdString();
            tela.reject();
        });
    }
    caixa->venda.origemCapturada.clear();
    caixa->venda.numeroCapturado.clear();
    caixa->venda.memoPagamento.clear();
}

// A counter pre-sale sent with a discount on its total brings it in the checkout record: the
// payment screen opens net of it, the counter's plan covers the sale and the discount is in the
// items posted.
TEST_F(TelaPagamentoTest, DescontoDoBalcaoCapturadoEntraNosItens)
{
    db->exec("update cfbalcaoa0 set desconto=2,pagamento1=15,pagamento2=0,forma2='',tipovenda='Balcão'");
    caixa->venda.origemCapturada = "balcao";
    caixa->venda.numeroCapturado = "PV-00000001/a0";
    pagar([](TCxPagamento& tela) {
        EXPECT_EQ(tela.ValorTotal->text(), "Total R$ 15,00");
        EXPECT_EQ(tela.Valor[0]->text(), "15,00");
        tela.ExecutarPagamentoNormalClick();
    });
    caixa->venda.origemCapturada.clear();
    caixa->venda.numeroCapturado.clear();
    EXPECT_EQ(EstadoVariaveis().ResultadoPagamento, "1");
    EXPECT_EQ(value("select total*1e0 from venda"), "15");
    EXPECT_EQ(value("select sum(vldesconto)*1e0 from vendadet"), "2");
    EXPECT_EQ(value("select sum(valor)*1e0 from caixa"), "15");
}

// The cheque, bank, branch and card typed at the counter, and the days of a day-list form, come
// with the captured pre-sale and reach the sale's receivables.
TEST_F(TelaPagamentoTest, ChequeCartaoEDiasDoBalcaoCapturadoChegamAoReceber)
{
    db->exec("insert into formapag (descricao,empresa,dias,administracao) values ('CHEQUE','LOJA',0,0),"
             "('CREDIARIO','LOJA',0,0)");
    db->exec("update configgrla0 set FormaPagamentoDias='CREDIARIO'");
    const struct
    {
        const char* nome;
        const char* registro; // the record as the capture left it
        const char* recebe;   // due day after today, amount and document number of each receivable
    } casos[] = {
        {"cheques em duas vezes",
         "forma2='CHEQUE',q2=2,NumeroCheque=100,banco='001',agencia='1234',numerocartao=''",
         "30=8.5=100/001/1234,60=8.5=101/001/1234"},
        {"cartão com o seu número",
         "forma2='CARTAO',q2=1,NumeroCheque=0,banco='',agencia='',numerocartao='4111'", "0=17=4111"},
        {"lista de dias",
         "forma2='CREDIARIO',q2=1,NumeroCheque=0,banco='',agencia='',numerocartao='',p1=15,p2=45",
         "15=8.5=,45=8.5="},
    };
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "lancarautomatico"
                                       << "enviarpagamentosavista";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from recpag");
        db->exec("delete from itbalcaoa0");
        linha("P1", 2, 5);
        linha("P2", 1, 7);
        db->exec("update cfbalcaoa0 set pagamento1=0,pagamento2=17,data2=null,p1=0,p2=0," +
                 QString::fromUtf8(c.registro));
        caixa->venda.origemCapturada = "balcao";
        caixa->venda.numeroCapturado = "PV-00000001/a0";
        pagar([](TCxPagamento& tela) { tela.ExecutarPagamentoNormalClick(); });
        EXPECT_EQ(EstadoVariaveis().ResultadoPagamento, "1");
        EXPECT_EQ(value("select group_concat(concat(datediff(datavencimento,datadocumento),'=',"
                        "valorprevisto*1e0,'=',numerodocumento) order by datavencimento) from recpag"),
                  QString::fromUtf8(c.recebe));
    }
    caixa->venda.origemCapturada.clear();
    caixa->venda.numeroCapturado.clear();
    EstadoVariaveis().ListaConfigLocal = antigas;
}

// The amounts' captions of the payment screen and of the item's discount dialog carry the
// currency of the configured country, not a written "R$".
TEST_F(TelaPagamentoTest, LegendasComOSimboloDaMoeda)
{
    const QString antigo = SimboloMoeda;
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "caixadescontototalvisivel";
    SimboloMoeda = "Kz";
    pagar([](TCxPagamento& tela) {
        EXPECT_EQ(tela.ValorTotal->text(), "Total Kz 17,00");
        EXPECT_EQ(tela.LbTroco->text(), "Troco Kz 0,00");
        auto* desconto = tela.findChild<QLabel*>("LbPagamentoDesconto");
        ASSERT_TRUE(desconto);
        EXPECT_EQ(desconto->text(), "  Desconto em Kz");
        tela.SigaPreviaCaixaClick();
        EXPECT_TRUE(tela.PnMemoBalcao->toPlainText().startsWith("Kz 17,00 -  "))
            << tela.PnMemoBalcao->toPlainText().toStdString();
        tela.reject();
    });
    caixa->BalcaoMaq.first();
    dialogos.whenOpened<TCxDesconto>([](TCxDesconto& d) {
        for (const auto& [nome, texto] :
             {std::pair{"LbDescontoReal", "Desconto Kz"}, std::pair{"LbAcrescimoReal", "Acréscimo Kz"}}) {
            auto* rotulo = d.findChild<QLabel*>(nome);
            ASSERT_TRUE(rotulo) << nome;
            EXPECT_EQ(rotulo->text(), QString::fromUtf8(texto));
        }
        d.DescontoSaida->click();
    });
    TCxDesconto::executar();
    SimboloMoeda = antigo;
    EstadoVariaveis().ListaConfigLocal = antigas;
}

// The receipt's observation field: hidden on a plain machine; in delivery mode captioned
// "Referência:" and filled with the customer's reference; captioned with the machine's own name
// for it when one is set.
TEST_F(TelaPagamentoTest, CampoDeObservacaoDoCupomPorModo)
{
    db->exec("delete from cliente");
    db->exec("insert into cliente (fantasia,referencia) values ('CONSUMIDOR','PORTAO AZUL')");
    struct Caso
    {
        const char* nome;
        bool delivery;
        const char* descricao;
        bool visivel;
        const char* legenda;
        const char* texto;
    } casos[] = {
        {"caixa comum", false, "", false, "Observação:", ""},
        {"delivery", true, "", true, "Referência:", "PORTAO AZUL"},
        {"campo com nome da máquina", false, "Placa do veículo:", true, "Placa do veículo:", ""},
    };
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EstadoVariaveis().ListaConfigLocal = antigas;
        if (c.delivery)
            EstadoVariaveis().ListaConfigLocal << "delivery";
        db->exec(QString("update configgrla0 set descricaoobjpagtocaixa='%1'")
                     .arg(QString::fromUtf8(c.descricao)));
        pagar([&](TCxPagamento& tela) {
            EXPECT_EQ(tela.ObservacaoCupom->isVisible(), c.visivel);
            EXPECT_EQ(tela.LbObservacao->isVisible(), c.visivel);
            EXPECT_EQ(tela.LbObservacao->text(), QString::fromUtf8(c.legenda));
            EXPECT_EQ(tela.ObservacaoCupom->text(), QString::fromUtf8(c.texto));
            tela.reject();
        });
    }
    EstadoVariaveis().ListaConfigLocal = antigas;
}

// Every field of the payment screen under the caption the shop knows it by, and its buttons with
// their own captions: without them the bank, branch, cheque and card fields were four bare boxes.
TEST_F(TelaPagamentoTest, CamposEBotoesComSuasLegendas)
{
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "caixadescontototalvisivel";
    pagar([](TCxPagamento& tela) {
        const std::pair<const char*, const char*> legendas[] = {
            {"LbPagamentoDesconto", "  Desconto em R$"},
            {"LbPagamentoDescontoPercentual", "  Desconto %"},
            {"LbDesconto", " % Desc"},
            {"LbValor", "Valor R$"},
            {"Forma1", "Dinheiro"},
            {"LbContagem", "Data Inicial"},
            {"LbParcelas", "Parcelas"},
            {"LbBanco", "No.Banco"},
            {"LbAgencia", "Agência"},
            {"LbDoc", "N. 1o. Cheque"},
            {"LbNumeroCartao", "N. Cartão"},
            {"PnPag1", "Observação Balcão:"},
        };
        for (const auto& [nome, texto] : legendas) {
            auto* l = tela.findChild<QLabel*>(nome);
            ASSERT_TRUE(l) << nome;
            EXPECT_EQ(l->text(), QString::fromUtf8(texto)) << nome;
            EXPECT_TRUE(l->isVisible()) << nome;
        }
        const std::pair<QPushButton*, const char*> botoes[] = {
            {tela.BtPrevia, "&Previa"},
            {tela.BtLimpa, "&Limpa Desconto"},
            {tela.BtCalculadora, "F6 Cálculo"},
            {tela.BtSaida, "Esc"},
            {tela.ExecutarPagamentoNormal, "F2 - Efetivar Pagamento"},
        };
        for (const auto& [botao, texto] : botoes)
            EXPECT_EQ(botao->text(), QString::fromUtf8(texto)) << botao->objectName().toStdString();
        EXPECT_EQ(tela.ImForma->toolTip(), "Click aqui para Editar a Tabela de Forma de Pagamento");
        tela.reject();
    });
    EstadoVariaveis().ListaConfigLocal = antigas;
}

// The day list of row 2: a form named in FormaPagamentoDias, with an amount, shows the ten day
// boxes under their captions P1 to P10 (another form keeps them hidden); an empty P1 is refused on
// its box, and the days typed become the instalments' due dates.
TEST_F(TelaPagamentoTest, ListaDeDiasComSuasLegendas)
{
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "lancarautomatico";
    db->exec("update configgrla0 set FormaPagamentoDias='CARTAO'");
    db->exec("insert into formapag (descricao,empresa,dias,administracao) values ('CHEQUE','LOJA',0,0)");
    pagar([this](TCxPagamento& tela) {
        auto mostrados = [&tela](bool esperado) {
            for (int i = 1; i <= 10; ++i) {
                const QString n = QString::number(i);
                auto* legenda = tela.findChild<QLabel*>("LbP" + n);
                auto* dias = tela.findChild<QLineEdit*>("P" + n);
                ASSERT_TRUE(legenda && dias) << i;
                EXPECT_EQ(legenda->text(), "P" + n);
                EXPECT_EQ(legenda->isVisible(), esperado) << i;
                EXPECT_EQ(dias->isVisible(), esperado) << i;
            }
        };
        mostrados(false);
        tela.Valor[0]->setText("0,00");
        tela.Valor[1]->setText("17,00");
        tela.Forma[0]->setCurrentText("CHEQUE");
        mostrados(false);
        tela.Forma[0]->setCurrentText("CARTAO");
        mostrados(true);
        tela.ExecutarPagamentoNormalClick();
        EXPECT_TRUE(mensagens->saw("exige o Preenchimento do P1,P2,P3"));
        EXPECT_EQ(tela.focusWidget(), tela.P[0]);
        tela.P[0]->setText("30");
        tela.P[1]->setText("60");
        tela.ExecutarPagamentoNormalClick();
    });
    EstadoVariaveis().ListaConfigLocal = antigas;
    EXPECT_EQ(EstadoVariaveis().ResultadoPagamento, "1");
    EXPECT_EQ(value("select group_concat(concat(date_format(datavencimento,'%d/%m'),'=',valorprevisto*1e0) "
                    "order by datavencimento) from recpag where formapagamento='CARTAO'"),
              "09/04=8.5,09/05=8.5");
}

// A form released by a supervisor is logged with the supervisor's name, for the forms that need a
// release and for those a customer without a company number may not use alone.
TEST_F(TelaPagamentoTest, FormaLiberadaRegistraQuemLiberou)
{
    tabelas({"vensenblob"});
    db->exec("delete from vendedor");
    CriarUsuariosLiberacao(*db);
    db->exec("insert into vensenblob (id_vendedor,nome,status) values (1,'liberaformapagamentoespecial','T'),"
             "(1,'autorizapagamentopessoafisica','T')");
    const QString log = NomeTabelaLogDe(QDate::fromString(value("select curdate()"), "yyyy-MM-dd"));
    CriarTabelaLog(log);
    db->exec("insert into cliente (fantasia,cgc) values ('CONSUMIDOR','')");
    for (const char* coluna : {"FormaPagamentoSenha", "FormaPagamentoPessoaFisica"}) {
        SCOPED_TRACE(coluna);
        db->exec("delete from venda");
        db->exec("delete from " + log);
        db->exec(
            QString(
                "update configgrla0 set FormaPagamentoSenha='',FormaPagamentoPessoaFisica='',%1='(CARTAO)'")
                .arg(coluna));
        if (count("select count(*) from itbalcaoa0") == 0) {
            linha("P1", 2, 5);
            linha("P2", 1, 7);
        }
        dialogos.whenOpened<TSenhaLiberacao>([](TSenhaLiberacao& j) {
            j.ApelidoAutorizacaoSenha->setEditText("SUP");
            QTest::keyClicks(j.SenhaAutorizacaoSenha, "1234");
            j.MemoLiberacao->setPlainText("cliente antigo");
            QTest::mouseClick(j.AutorizacaoSenhaSiga, Qt::LeftButton);
        });
        pagar([](TCxPagamento& tela) {
            tela.Valor[0]->setText("0,00");
            tela.Valor[1]->setText("17,00");
            tela.Forma[0]->setCurrentText("CARTAO");
            tela.ExecutarPagamentoNormalClick();
        });
        EXPECT_EQ(count("select count(*) from venda"), 1);
        EXPECT_TRUE(
            value("select Detalhe from " + log + " where Operacao='Liberação Forma Pagamento'")
                .endsWith("\nLiberado Pagamento Cliente:CONSUMIDOR Forma:(CARTAO,,), Liberado por:SUP"));
    }
}

// The card road of the payment screen, through the gateway program of the card engine's tests: a
// sale whose unit of work fails leaves no card charged (undone at the gateway, nothing left for
// the next start) and stays in the checkout; paid again and posted, the card is confirmed after
// the posting and its NSU is the receivable's document number and is handed to the sale's note.
// The machine's card gateway for the card cases: TEF Dial on the gateway program of the card
// engine's tests, in the case's folder; the machine issues the CF-e and posts the receivables with
// the sale, and "CARTAO VISA" is received in 30 days. What it changes is put back when it goes.
struct CartaoNaMaquina
{
    CartaoNaMaquina(QTemporaryDir& pasta, const std::function<void(const QString&, const QString&)>& ajuste,
                    const std::function<void(const QString&)>& executar)
        : simulador(pasta.filePath("gp")), antigas(EstadoVariaveis().ListaConfigLocal)
    {
        QSettings ini(pasta.filePath("tef.ini"), QSettings::IniFormat);
        ini.setValue("TEF/PathBackup", pasta.filePath("backup"));
        ini.setValue("TEF_DIAL/ArqReq", simulador.Requisicao());
        ini.setValue("TEF_DIAL/ArqTemp", simulador.Temporario());
        ini.setValue("TEF_DIAL/ArqResp", simulador.Resposta());
        ini.setValue("TEF_DIAL/ArqSTS", simulador.Status());
        ini.setValue("TEF_DIAL/GPExeName", ZEFRA_SIMULADOR_TEF);
        ini.setValue("TEF_DIAL/GPExeParams", simulador.Roteiro());
        ini.sync();
        ajuste("ArquivoConfiguracaoTef", pasta.filePath("tef.ini"));
        ajuste("TipoTef", "TefDial");
        executar("update configgrla0 set TipoTef='TefDial'");
        EstadoVariaveis().ListaConfigLocal << "emitircfesatfinalvenda"
                                           << "lancarautomatico";
        executar("insert into formapag (descricao,empresa,dias,administracao,TefRedeCartao) values "
                 "('CARTAO VISA','LOJA',30,0,'VISA')");
    }
    ~CartaoNaMaquina() { EstadoVariaveis().ListaConfigLocal = antigas; }
    ScopedClockMode relogio;
    SimuladorTef simulador;
    QStringList antigas;
};

TEST_F(TelaPagamentoTest, CartaoConfirmadoSoComAVendaGravadaENsuNoReceber)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    CartaoNaMaquina maquina(
        pasta, [this](const QString& chave, const QString& valor) { ajuste(chave, valor); },
        [this](const QString& sql) { db->exec(sql); });
    SimuladorTef& simulador = maquina.simulador;
    simulador.Iniciar("aprovada:VISA,aprovada:VISA");
    const auto pagarComCartao = [this] {
        pagar([](TCxPagamento& tela) {
            tela.Valor[0]->setText("0,00");
            tela.Valor[1]->setText("17,00");
            tela.Forma[0]->setCurrentText("CARTAO VISA");
            QTest::keyClick(&tela, Qt::Key_F2);
            if (tela.isVisible())
                tela.reject();
        });
    };

    // The sale's unit of work fails on the server.
    db->exec("create trigger venda_recusada before insert on venda for each row signal sqlstate '45000' set "
             "message_text='venda recusada pelo servidor'");
    pagarComCartao();
    EXPECT_EQ(count("select count(*) from venda"), 0);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 2);
    EXPECT_TRUE(mensagens->saw("venda recusada pelo servidor"));
    EXPECT_TRUE(mensagens->saw("ANA, a venda não foi gravada.\r\nAs transações com cartão desta venda foram "
                               "desfeitas:\r\nRede: VISA NSU: 100001 Valor: 17.00"));
    EXPECT_EQ(simulador.Recebidas().filter("000-000 = CNF").size(), 0);
    const QStringList desfeitas = simulador.Recebidas().filter("000-000 = NCN");
    ASSERT_EQ(desfeitas.size(), 1);
    EXPECT_TRUE(desfeitas.at(0).contains("012-000 = 100001"));
    EXPECT_TRUE(QDir(pasta.filePath("backup")).entryList({"*.tef"}).isEmpty());

    db->exec("drop trigger venda_recusada");
    mensagens->shown.clear();
    pagarComCartao();
    EXPECT_EQ(EstadoVariaveis().ResultadoPagamento, "1");
    EXPECT_EQ(count("select count(*) from venda"), 1);
    EXPECT_EQ(value("select group_concat(concat(formapagamento,'/',numerodocumento)) from recpag"),
              "CARTAO VISA/100002");
    // The note that follows the sale is handed the card's NSU by its form.
    EXPECT_EQ(EstadoVariaveis().AutorizacoesCartaoPagamento,
              (QHash<QString, QString>{{"CARTAO VISA", "100002"}}));
    const QStringList confirmadas = simulador.Recebidas().filter("000-000 = CNF");
    ASSERT_EQ(confirmadas.size(), 1);
    EXPECT_TRUE(confirmadas.at(0).contains("012-000 = 100002"));
    EXPECT_TRUE(QDir(pasta.filePath("backup")).entryList({"*.tef"}).isEmpty());
}

// The pharmacy programme's receipt confirmation fails after the card was approved: the sale is not
// posted and stays in the checkout, and its card is undone at the gateway, never confirmed, the
// cashier told; nothing is left for the next start to settle.
TEST_F(TelaPagamentoTest, CartaoDesfeitoQuandoAConfirmacaoDoProgramaFalha)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    CartaoNaMaquina maquina(
        pasta, [this](const QString& chave, const QString& valor) { ajuste(chave, valor); },
        [this](const QString& sql) { db->exec(sql); });
    ProgramaFarmaciaTeste programa;
    db->exec("update empresa set farmaciausuario='FARM01',farmaciasenha='segredoFarmacia',"
             "farmaciaambiente='Homologação',cnpj='12.345.678/0001-90',farmaciapagamento='FARMACIA POPULAR' "
             "where descricao='LOJA'");
    db->exec("insert into farmaciapopular (empresa,codigosolicitafarmacia,codigofornecedor,descricao,status,"
             "codigoautsus,cupomfiscal,qtdeautorizada,vlsus,vlpaciente,maquina,numero) values "
             "('LOJA','00000007','789P1','P1','Aguardando Fechamento','123456','000451',1,9,1,'a0','VN-9')");
    caixa->venda.numeroCapturado = "VN-9";
    PastaSistema = programa.servidor->root.path();
    WriteFile(programa.servidor->file("falhar_recebimento"), "");
    maquina.simulador.Iniciar("aprovada:VISA");
    pagar([](TCxPagamento& tela) {
        // The programme's opening reads the server's date: the card's first date is that day.
        tela.Contagem[0]->setText(DataServidor.toString("dd/MM/yyyy"));
        tela.Valor[0]->setText("0,00");
        tela.Valor[1]->setText("17,00");
        tela.Forma[0]->setCurrentText("CARTAO VISA");
        QTest::keyClick(&tela, Qt::Key_F2);
        if (tela.isVisible())
            tela.reject();
    });
    EXPECT_EQ(count("select count(*) from venda"), 0);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 2);
    EXPECT_EQ(value("select status from farmaciapopular"), "Aguardando Fechamento");
    EXPECT_TRUE(mensagens->saw("ANA, a confirmação do programa Farmácia Popular falhou e a venda não foi "
                               "gravada.\r\nAs transações com cartão desta venda foram desfeitas:\r\nRede: "
                               "VISA NSU: 100001 Valor: 17.00"));
    EXPECT_TRUE(maquina.simulador.Recebidas().filter("000-000 = CNF").isEmpty());
    const QStringList desfeitas = maquina.simulador.Recebidas().filter("000-000 = NCN");
    ASSERT_EQ(desfeitas.size(), 1);
    EXPECT_TRUE(desfeitas.at(0).contains("012-000 = 100001"));
    EXPECT_TRUE(QDir(pasta.filePath("backup")).entryList({"*.tef"}).isEmpty());
}

// The cash row of the payment screen is never paid by card, even where the cash form of payment
// carries a card network: on a sale paid in cash alone the gateway is not asked for a card.
TEST_F(TelaPagamentoTest, DinheiroNuncaVaiAoCartao)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    CartaoNaMaquina maquina(
        pasta, [this](const QString& chave, const QString& valor) { ajuste(chave, valor); },
        [this](const QString& sql) { db->exec(sql); });
    db->exec("insert into formapag (descricao,empresa,dias,administracao,TefRedeCartao) values "
             "('DINHEIRO','LOJA',0,0,'VISA')");
    maquina.simulador.Iniciar("aprovada:VISA");
    pagar([](TCxPagamento& tela) {
        tela.Valor[0]->setText("17,00");
        QTest::keyClick(&tela, Qt::Key_F2);
        if (tela.isVisible())
            tela.reject();
    });
    EXPECT_EQ(EstadoVariaveis().ResultadoPagamento, "1");
    EXPECT_EQ(count("select count(*) from venda"), 1);
    EXPECT_TRUE(maquina.simulador.Recebidas().filter("000-000 = CRT").isEmpty());
}

// A sale the programme confirmed opens with the programme's split of the record: the patient's
// part in row 1 and the programme's part in row 2 under the company's programme form, also for a
// customer with a usual form (the programme's part is never charged to the customer's form).
TEST_F(TelaPagamentoTest, ParteDoProgramaFarmaciaNaSuaFormaMesmoComFormaUsual)
{
    db->exec("insert into formapag (descricao,empresa,dias,administracao) values "
             "('FARMACIA POPULAR','LOJA',0,0)");
    db->exec("update empresa set farmaciapagamento='FARMACIA POPULAR' where descricao='LOJA'");
    // Confirmed already: the opening asks the programme nothing and takes the record's split.
    db->exec("insert into farmaciapopular (empresa,codigosolicitafarmacia,codigofornecedor,descricao,status,"
             "codigoautsus,cupomfiscal,qtdeautorizada,vlsus,vlpaciente,maquina,numero) values "
             "('LOJA','00000007','789P1','P1','Aguardando Fechamento','123456','000451',1,9,8,'a0','VN-9')");
    caixa->venda.numeroCapturado = "VN-9";
    for (const char* usual : {"CARTAO", "DINHEIRO", ""}) {
        SCOPED_TRACE(usual);
        db->exec("update cfbalcaoa0 set forma2='FARMACIA POPULAR',pagamento1=8,pagamento2=9");
        caixa->venda.formaUsualCliente = usual;
        pagar([](TCxPagamento& tela) {
            EXPECT_EQ(tela.Valor[0]->text(), "8,00");
            EXPECT_EQ(tela.Valor[1]->text(), "9,00");
            EXPECT_EQ(tela.Forma[0]->currentText(), "FARMACIA POPULAR");
            tela.reject();
        });
    }
    caixa->venda.formaUsualCliente.clear();
}
