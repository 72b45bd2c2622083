/*
 * Exercises payment plans at three depths: the calculation of instalments from typed inputs, the
 * posting of a finished plan to the database, and the payment window driven through its own boxes,
 * keys and buttons. The calculation runs from a table of cases that each alter one shared base
 * input. Posting cases build rows and a plan with small helpers, then read recpag and caixa back
 * with SQL. Window cases queue a callback before the call that opens the dialog, and the callback
 * must close the window with reject so the call can return. Tables, settings, rights and the
 * currency symbol are shared state, so a case sets up what it depends on before it acts.
 */
#include "movimento_fixture.h"

#include "core/db/qv_db.h"
#include "documents/plano_pagamento.h"
#include "documents/ui/pagamento_venda.h"
#include "platform/ui/silent_abort.h"
#include "support/ajuda_teste.h"
#include "support/test_database.h"
#include "widgets/dialogs/calendario.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <thread>

namespace {

// Starting input for the calculation cases: 100,00 issued on 01/03/2025, with no down payment, no
// instalment count and no day list. A case overrides just the fields it is about, so changing a
// value here shifts the expected rows of many cases at once.
EntradaPlano Base()
{
    EntradaPlano e;
    e.numero = "VN100";
    e.cliente = "JOSE";
    e.principal = "VENDAS";
    e.conta = "CAIXA";
    e.total = 100;
    e.hoje = QDate(2025, 3, 1);
    e.formaEntrada = "DINHEIRO";
    e.formaParcela = "BOLETO";
    // With the first payment dated today, a down payment comes out already paid. The case without
    // instalments moves this date to 10/03 and expects one open row due on that day.
    e.dataEntrada = e.hoje;
    e.dataContagem = QDate(2025, 3, 1);
    e.dataEntradaCartao = e.hoje;
    e.dataContagemCartao = e.hoje;
    // Each method carries a fee percentage and then a number of days. VISA takes 5 % and adds no
    // days; MASTER takes 4 % and puts a single card payment 30 days ahead, so 80,00 becomes 76,80
    // due 31/03.
    e.formas.insert("VISA", {5, 0});
    e.formas.insert("MASTER", {4, 30});
    return e;
}

// The sale's accounts, typed on the payment screen as a clerk fills it.
void ContasDaVenda(TPagamentoVenda& p)
{
    // The account has to be filled here because laying out a plan with a blank one asks the user
    // first, and a test that queued no answer would stop at that question. These are plain texts:
    // CAIXA need not be registered for the plan to be laid out.
    p.CbPrincipal->setText("VENDAS");
    p.CbConta->setText("CAIXA");
    p.CbSecundario->setText("MERCADORIAS");
}

// A boleto plan of `parcelas` instalments thirty days apart on the pre-dated page, after the
// sale's accounts.
void BoletoPreDatado(TPagamentoVenda& p, const char* parcelas)
{
    // This fills the boxes and stops there. The caller still lays out the plan, with F7 or
    // SigaPagamentoClick, and may change a box in between.
    ContasDaVenda(p);
    p.MudarAba(AbaPlano::PreDatado);
    p.CbFormaParcela->setText("BOLETO");
    p.EdQtdeParcelas->setText(parcelas);
    p.EdFrequencia->setText("30");
}

// One expected row: due date, amount, paid (the date), document and history.
struct LinhaEsperada
{
    // Dates are held as ISO text because the comparison uses toString(Qt::ISODate). A null QDate
    // turns into an empty string there, which is how an open row matches an empty payment date.
    const char* vencimento;
    double valor;
    const char* pagamento; // "" when open
    const char* documento;
    const char* historico;
};

// A case is either a refusal or a plan. When `mensagem` is filled the rows and the warning are not
// compared, so `linhas` stays empty; otherwise `aviso` must match in full, and its empty default
// asserts that the plan raised no warning.
struct CasoPlano
{
    const char* nome;
    AbaPlano aba;
    std::function<void(EntradaPlano&)> preparar;
    std::vector<LinhaEsperada> linhas;
    const char* mensagem = ""; // the start of the refusal, when refused
    const char* aviso = "";    // a warning the plan went on after
};

} // namespace

// The four plans as tables of their inputs and the rows they build: roundings, cuts,
// remainders, interest, fees, due dates and the documents and histories that count them.
TEST(PlanoPagamentoTest, MontaCadaPlanoComoAsRegrasPedem)
{
    const std::vector<CasoPlano> casos = {
        {"à vista",
         AbaPlano::Vista,
         [](EntradaPlano& e) {
             e.total = 150;
             e.forma = "DINHEIRO";
         },
         {{"2025-03-01", 150, "2025-03-01", "VN100-F01", "Pg a Vista Ref.:VN100"}}},
        {"à vista sem forma",
         AbaPlano::Vista,
         [](EntradaPlano&) {},
         {},
         ", você não definiu a Forma de Pagamento"},
        {"mensal desde 31/01 corta o dia",
         AbaPlano::PreDatado,
         [](EntradaPlano& e) {
             // Months are counted from the starting date and not from the previous row: 31/01
             // gives 28/02, then goes back to 31/03, then 30/04. Chaining from the shortened date
             // would give 28/03 instead. The amounts are 33,33 twice, and the last row takes the
             // missing cent.
             e.qtdeParcelas = 3;
             e.incrementarMes = true;
             e.dataContagem = QDate(2025, 1, 31);
         },
         {{"2025-02-28", 33.33, "", "VN100-F01", "Pag. Pré, Prestação 01/03 Ref.:VN100"},
          {"2025-03-31", 33.33, "", "VN100-F02", "Pag. Pré, Prestação 02/03 Ref.:VN100"},
          {"2025-04-30", 33.34, "", "VN100-F03", "Pag. Pré, Prestação 03/03 Ref.:VN100"}}},
        {"contado com entrada paga hoje",
         AbaPlano::PreDatado,
         [](EntradaPlano& e) {
             // The down payment leaves (100 - 10) / 2 = 45 for each instalment, at 15 and 30 days
             // from 01/03. It also counts as the first payment, so the histories go on at 02/03,
             // meaning second of three and not a date.
             e.entrada = 10;
             e.qtdeParcelas = 2;
             e.frequencia = 15;
         },
         {{"2025-03-01", 10, "2025-03-01", "VN100-F01", "Pag. entrada Ref.:VN100"},
          {"2025-03-16", 45, "", "VN100-F02", "Pag. Pré, Prestação 02/03 Ref.:VN100"},
          {"2025-03-31", 45, "", "VN100-F03", "Pag. Pré, Prestação 03/03 Ref.:VN100"}}},
        {"contado arredonda e deixa resto negativo",
         AbaPlano::PreDatado,
         [](EntradaPlano& e) {
             // 100,01 / 6 is 16,668, rounded up to 16,67. Five of those make 83,35, so the last
             // row gets 16,66, less than the others. The sum of the rows stays equal to the total.
             e.total = 100.01;
             e.qtdeParcelas = 6;
             e.frequencia = 30;
         },
         {{"2025-03-31", 16.67, "", "VN100-F01", "Pag. Pré, Prestação 01/06 Ref.:VN100"},
          {"2025-04-30", 16.67, "", "VN100-F02", "Pag. Pré, Prestação 02/06 Ref.:VN100"},
          {"2025-05-30", 16.67, "", "VN100-F03", "Pag. Pré, Prestação 03/06 Ref.:VN100"},
          {"2025-06-29", 16.67, "", "VN100-F04", "Pag. Pré, Prestação 04/06 Ref.:VN100"},
          {"2025-07-29", 16.67, "", "VN100-F05", "Pag. Pré, Prestação 05/06 Ref.:VN100"},
          {"2025-08-28", 16.66, "", "VN100-F06", "Pag. Pré, Prestação 06/06 Ref.:VN100"}}},
        {"lista de dias corta",
         AbaPlano::PreDatado,
         [](EntradaPlano& e) {
             // Each entry is a distance in days from the counting date, not from the row before:
             // 30, 60 and 90 days after 01/03 are 31/03, 30/04 and 30/05.
             e.dias = {"30", "60", "90"};
         },
         {{"2025-03-31", 33.33, "", "VN100-F01", "Pag. Pré, Prestação 01/03 Ref.:VN100"},
          {"2025-04-30", 33.33, "", "VN100-F02", "Pag. Pré, Prestação 02/03 Ref.:VN100"},
          {"2025-05-30", 33.34, "", "VN100-F03", "Pag. Pré, Prestação 03/03 Ref.:VN100"}}},
        {"lista de dias com entrada",
         AbaPlano::PreDatado,
         [](EntradaPlano& e) {
             // The 20 down leaves 80 over two listed days, 40 each. The down payment's history has
             // a different wording here ("à vista entrada") from the one used with an instalment
             // count, although the documents are numbered the same way.
             e.entrada = 20;
             e.dias = {"30", "60"};
         },
         {{"2025-03-01", 20, "2025-03-01", "VN100-F01", "Pag. à vista entrada Ref.:VN100"},
          {"2025-03-31", 40, "", "VN100-F02", "Pag. Pré, Prestação 02/03 Ref.:VN100"},
          {"2025-04-30", 40, "", "VN100-F03", "Pag. Pré, Prestação 03/03 Ref.:VN100"}}},
        {"lista de dias lida por posição",
         AbaPlano::PreDatado,
         [](EntradaPlano& e) {
             // The number of rows comes from the filled entries, two here, while the days are read
             // from the first two positions. The second position is blank, so its row repeats
             // 31/03, and the 60 in the third position is not reached.
             e.dias = {"30", "", "60"};
         },
         {{"2025-03-31", 50, "", "VN100-F01", "Pag. Pré, Prestação 01/02 Ref.:VN100"},
          {"2025-03-31", 50, "", "VN100-F02", "Pag. Pré, Prestação 02/02 Ref.:VN100"}}},
        {"sem parcelas nem dias",
         AbaPlano::PreDatado,
         [](EntradaPlano& e) { e.dataEntrada = QDate(2025, 3, 10); },
         {{"2025-03-10", 100, "", "VN100-F01", "Pag. pré datado Ref.:VN100"}}},
        {"entrada igual ao total",
         AbaPlano::PreDatado,
         [](EntradaPlano& e) { e.entrada = 100; },
         {{"2025-03-01", 100, "2025-03-01", "VN100-F01", "Pag. à vista Ref.:VN100"}}},
        {"juros num mês de 30 dias",
         AbaPlano::PreDatado,
         [](EntradaPlano& e) {
             // The rate is monthly and is spread over the length of the month in which the row
             // falls due. From 02/03, 30 days lead to 01/04; April has 30 days, so 3 x 30 / 30 = 3
             // % and the row is worth 103.
             e.dias = {"30"};
             e.juros = "3";
             e.hoje = QDate(2025, 3, 2);
             e.dataContagem = QDate(2025, 3, 2);
         },
         {{"2025-04-01", 103, "", "VN100-F01", "Pag. Pré, Prestação 01/01 Ref.:VN100"}}},
        {"juros num mês de 31 dias",
         AbaPlano::PreDatado,
         [](EntradaPlano& e) {
             // The same 30 days now end on 01/05, and May has 31: 3 x 30 / 31 = 2,9032 %, giving
             // 102,9032. The pair of cases shows that the month of the due date counts and not the
             // starting one, and that interest keeps four decimals.
             e.dias = {"30"};
             e.juros = "3";
             e.hoje = QDate(2025, 4, 1);
             e.dataContagem = QDate(2025, 4, 1);
         },
         {{"2025-05-01", 102.9032, "", "VN100-F01", "Pag. Pré, Prestação 01/01 Ref.:VN100"}}},
        {"juros com ponto decimal",
         AbaPlano::PreDatado,
         [](EntradaPlano& e) {
             // The rate is text and follows the Brazilian decimal comma. "1.5" is refused
             // outright, so it cannot be taken for another number, while "1,5" in a later case is
             // accepted and gives 101,50.
             e.dias = {"30"};
             e.juros = "1.5";
         },
         {},
         " o Valor do Juros está Incorreto"},
        {"juros com vírgula",
         AbaPlano::PreDatado,
         [](EntradaPlano& e) {
             e.dias = {"30"};
             e.juros = "1,5";
             e.hoje = QDate(2025, 3, 2);
             e.dataContagem = QDate(2025, 3, 2);
         },
         {{"2025-04-01", 101.5, "", "VN100-F01", "Pag. Pré, Prestação 01/01 Ref.:VN100"}}},
        {"entrada maior que o total",
         AbaPlano::PreDatado,
         [](EntradaPlano& e) { e.entrada = 101; },
         {},
         ", o valor do primeiro pagamento está maior"},
        {"sem forma das parcelas",
         AbaPlano::PreDatado,
         [](EntradaPlano& e) { e.formaParcela.clear(); },
         {},
         ", você não definiu a forma de pagamento das parcelas"},
        {"cartão em três vezes com taxa",
         AbaPlano::Cartao,
         [](EntradaPlano& e) {
             // The fee is taken from each instalment after the split: 33,33 x 0,95 = 31,66 twice
             // and 33,34 x 0,95 = 31,67. The rows add up to 94,99 and not to 95,00, so a change
             // that deducts the fee before dividing would break this case.
             e.nomeCartao = "VISA";
             e.numeroCartao = "4111";
             e.diasCartao = {"30", "60", "90"};
         },
         {{"2025-03-31", 31.66, "", "VN100-F01", "Ct Pré Parcela 01/03 Ref.:VN100"},
          {"2025-04-30", 31.66, "", "VN100-F02", "Ct Pré Parcela 02/03 Ref.:VN100"},
          {"2025-05-30", 31.67, "", "VN100-F03", "Ct Pré Parcela 03/03 Ref.:VN100"}}},
        {"cartão que não está nas formas",
         AbaPlano::Cartao,
         [](EntradaPlano& e) {
             // ELO is not among the methods, so no fee is known. The rows keep the gross 33,33,
             // 33,33 and 33,34, and the message comes back as a warning beside a valid plan
             // instead of a refusal.
             e.nomeCartao = "ELO";
             e.numeroCartao = "6362";
             e.diasCartao = {"30", "60", "90"};
         },
         {{"2025-03-31", 33.33, "", "VN100-F01", "Ct Pré Parcela 01/03 Ref.:VN100"},
          {"2025-04-30", 33.33, "", "VN100-F02", "Ct Pré Parcela 02/03 Ref.:VN100"},
          {"2025-05-30", 33.34, "", "VN100-F03", "Ct Pré Parcela 03/03 Ref.:VN100"}},
         "",
         ", Nome de Cartão Não Encontrado, Por Favor Verifique !!!"},
        {"cartão com um dia que não é número",
         AbaPlano::Cartao,
         [](EntradaPlano& e) {
             // The second day is a 3 followed by the letter O. Text that is no number refuses the
             // whole plan and names the box by its position, whereas a blank in the same place, as
             // in the next case, is tolerated.
             e.nomeCartao = "VISA";
             e.numeroCartao = "4111";
             e.diasCartao = {"30", "3O", "60"};
         },
         {},
         ", CartaoP2 não é um número de dias válido !!!"},
        {"cartão com um dia vazio lido por posição",
         AbaPlano::Cartao,
         [](EntradaPlano& e) {
             // Two filled days make two rows of 50,00, and the 5 % fee brings each to 47,50. As on
             // the pre-dated page, days are read by position, so the blank second entry repeats
             // 31/03.
             e.nomeCartao = "VISA";
             e.numeroCartao = "4111";
             e.diasCartao = {"30", "", "60"};
         },
         {{"2025-03-31", 47.5, "", "VN100-F01", "Ct Pré Parcela 01/02 Ref.:VN100"},
          {"2025-03-31", 47.5, "", "VN100-F02", "Ct Pré Parcela 02/02 Ref.:VN100"}}},
        {"cartão de uma vez",
         AbaPlano::Cartao,
         [](EntradaPlano& e) {
             // A card down payment equal to the total makes a single row. It takes its fee and
             // days from `cartaoPreEntrada` and not from `nomeCartao`, which is left empty here.
             e.total = 80;
             e.entradaCartao = 80;
             e.cartaoPreEntrada = "MASTER";
             e.numeroCartao = "5500";
         },
         {{"2025-03-31", 76.8, "", "VN100-F01", "Pg Cartão Ref.:VN100"}}},
        {"cartão sem dias para o resto",
         AbaPlano::Cartao,
         [](EntradaPlano& e) {
             // Half the total is covered by the down payment and no days are given for the other
             // 50, so there is nowhere to put the rest and the plan is refused.
             e.entradaCartao = 50;
             e.cartaoPreEntrada = "MASTER";
             e.numeroCartao = "5500";
         },
         {},
         ", o valor da Entrada está menor que o do Total da Compra"},
        {"conta do cliente",
         AbaPlano::ContaCliente,
         [](EntradaPlano& e) { e.formaCc = "CONTA"; },
         {{"2025-03-01", 100, "", "C.CLIENTE", "Pag. Conta Cliente, Ref.:VN100"}}},
    };
    for (const CasoPlano& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A fresh base for each case keeps one case's changes out of the next.
        EntradaPlano e = Base();
        caso.preparar(e);
        const PlanoMontado plano = MontarPlano(caso.aba, e);
        if (*caso.mensagem) {
            EXPECT_TRUE(plano.mensagem.startsWith(QString::fromUtf8(caso.mensagem)))
                << plano.mensagem.toStdString();
            continue;
        }
        ASSERT_TRUE(plano.ok()) << plano.mensagem.toStdString();
        EXPECT_EQ(plano.aviso, QString::fromUtf8(caso.aviso));
        // This has to stop the test when it fails, since the loop below indexes the built rows by
        // the position of the expected ones.
        ASSERT_EQ(plano.parcelas.size(), caso.linhas.size());
        for (size_t i = 0; i < caso.linhas.size(); ++i) {
            const ParcelaPlano& p = plano.parcelas[i];
            const LinhaEsperada& x = caso.linhas[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(p.vencimento.toString(Qt::ISODate).toStdString(), x.vencimento);
            // The tolerance is half of the fourth decimal, tight enough to tell 102,9032 from a
            // value rounded to cents, yet indifferent to binary noise in sums such as 33,34.
            EXPECT_NEAR(p.valor, x.valor, 0.00005);
            EXPECT_EQ(p.pagamento.toString(Qt::ISODate).toStdString(), x.pagamento);
            EXPECT_EQ(p.documento.toStdString(), x.documento);
            EXPECT_EQ(p.historico, QString::fromUtf8(x.historico));
            EXPECT_EQ(p.cliente, "JOSE");
            EXPECT_EQ(p.clienteConta, "CAIXA");
        }
    }
}

// The posting, against the private server.
class LancamentoPlanoTest : public MovimentoTest
{
protected:
    // MARIA's sale VN100 of the 1st of March 2025 at `total`, without a discount, as the payment
    // screen is asked to plan it.
    static PedidoPagamento vendaDeMaria(double total)
    {
        // VN100 is not inserted into `venda` by the fixture, so the request carries the header
        // itself. A case that needs the window to read or rewrite a stored sale inserts its own
        // row and leaves `cabecalho` empty.
        PedidoPagamento pedido;
        pedido.empresa = "LOJA";
        pedido.numero = "VN100";
        pedido.cliente = "MARIA";
        pedido.emissao = QDate(2025, 3, 1);
        pedido.cabecalho =
            CabecalhoPlano{.total = total, .desconto = 0, .tipo = "1", .nf = {}, .data = QDate(2025, 3, 1)};
        return pedido;
    }
    void SetUp() override
    {
        // The base set-up can skip the test, and a skip does not leave this function by itself.
        // Without the check that follows, the deletes below would run on a fixture that was not
        // prepared.
        MovimentoTest::SetUp();
        if (IsSkipped())
            return;
        // Cases count the rows of these tables without a filter, so rows left from elsewhere would
        // break the expected totals.
        db->exec("delete from recpag");
        db->exec("delete from caixa");
        db->exec("delete from formapag");
        db->exec("delete from fornec");
        db->exec("delete from cliente");
        // The number is the method's fee in percent and the last column tells whether the method
        // uses up the customer's credit. BOLETO and CREDIARIO count against MARIA's limit of 100.
        // JOSE's limit is zero and he still posts 70,00 by CREDIARIO, so a zero limit does not
        // block him.
        db->exec("insert into formapag (descricao,administracao,DebitarLimiteCreditoCliente) values "
                 "('DINHEIRO',0,'N'),('CREDIARIO',3,'S'),('BOLETO',0,'S')");
        db->exec("insert into cliente (fantasia,LimiteCredito) values ('JOSE',0),('MARIA',100)");
        db->exec("insert into fornec (fantasia) values ('DISTRIBUIDORA')");
    }
    static ParcelaPlano Parcela(const char* cliente, const char* documento, double valor, const char* forma,
                                bool paga)
    {
        ParcelaPlano p;
        p.cliente = cliente;
        p.documento = documento;
        // Rows fall due on the issue date used by Plano. Cases about due dates overwrite this
        // field afterwards.
        p.vencimento = QDate(2025, 3, 1);
        p.valor = valor;
        p.forma = forma;
        p.clienteConta = "CAIXA";
        // A paid row needs both the date and the real value. An open one keeps the null date, and
        // that is what decides whether it is posted as paid or to be paid.
        if (paga) {
            p.pagamento = p.vencimento;
            p.valorReal = valor;
        }
        return p;
    }
    static LancamentoPlano Plano(double total, std::vector<ParcelaPlano> parcelas)
    {
        LancamentoPlano l;
        l.empresa = "LOJA";
        l.numero = "VN100";
        // The posting compares this total with the sum of the rows, so a case that means to
        // succeed must pass rows that add up to it exactly.
        l.totalDocumento = total;
        l.dataEmissao = QDate(2025, 3, 1);
        l.caixa = "a0";
        l.maquina = "a0";
        l.operador = "ANA";
        // The fee travels in the plan as well as in `formapag`. Keep the 3 here equal to the 3
        // inserted by SetUp, or the window cases and the posting cases would work with different
        // fees.
        l.formas.insert("CREDIARIO", {3, 0});
        l.parcelas = std::move(parcelas);
        return l;
    }
};

// What the posting writes, and what it refuses without writing anything.
TEST_F(LancamentoPlanoTest, LancaTodasAsLinhasOuNenhuma)
{
    {
        SCOPED_TRACE("receber: taxa da forma, tipos, caixa e a forma usual do cliente");
        // The first row is paid and becomes type 4 at its full 30,00. The second is open and
        // becomes type 2, with the 3 % fee deducted: 70 x 0,97 = 67,90 expected, while the
        // original 70,00 is kept beside it and the real value stays null.
        auto plano = Plano(100, {Parcela("JOSE", "VN100-F01", 30, "DINHEIRO", true),
                                 Parcela("JOSE", "VN100-F02", 70, "CREDIARIO", false)});
        plano.atualizarFormaCliente = true;
        const auto r = LancarPlano(QvDbGlobal().Rede, plano);
        ASSERT_TRUE(r.lancado) << r.mensagem.toStdString();
        // With `atualizarFormaCliente` set, the customer's usual method becomes CREDIARIO, the
        // method of the open instalment, and not the DINHEIRO of the paid row that comes before
        // it.
        EXPECT_EQ(value("select formapagamento from cliente where fantasia='JOSE'"), "CREDIARIO");
        EXPECT_EQ(value("select concat(tipo,'/',valorprevisto,'/',valorreal) from recpag where "
                        "documento='VN100-F01'"),
                  "4/30.0000/30.0000");
        EXPECT_EQ(
            value("select concat(tipo,'/',valorprevisto,'/',valororiginal,'/',coalesce(valorreal,'null')) "
                  "from recpag where documento='VN100-F02'"),
            "2/67.9000/70.0000/null");
        // The cash table receives both rows, the open one included, and at their gross amounts:
        // 70,00 and not the 67,90 that went to recpag.
        EXPECT_EQ(value("select group_concat(valor order by valor) from caixa"), "30.0000,70.0000");
    }
    // Both tables are emptied again so that a count of zero after each refusal proves that the
    // refused plan wrote nothing.
    db->exec("delete from recpag");
    db->exec("delete from caixa");
    struct Recusa
    {
        const char* nome;
        // The plan is built by a function so that each case gets its own rows at the moment it
        // runs.
        std::function<LancamentoPlano()> plano;
        const char* mensagem;
        const char* tipo = "OK";
    };
    const std::vector<Recusa> recusas = {
        {"um centavo abaixo do total",
         [] { return Plano(100, {Parcela("JOSE", "VN100-F01", 99.99, "DINHEIRO", false)}); },
         " O valor a ser distribuído"},
        {"cliente fora dos cadastros",
         [] {
             // The first row is valid and the second names someone in neither register. Expecting
             // zero rows afterwards shows that the good row was not written before the bad one was
             // found.
             return Plano(10, {Parcela("JOSE", "VN100-F01", 5, "DINHEIRO", false),
                               Parcela("NINGUEM", "VN100-F02", 5, "DINHEIRO", false)});
         },
         ", O Cliente [NINGUEM]"},
        {"fornecedor de compra fora do cadastro",
         [] {
             // A purchase is marked in two places, `receber` off and header type "2". The name is
             // then looked for among the suppliers, and this refusal comes back with the kind
             // "ERRO" where the others return "OK".
             auto l = Plano(10, {Parcela("OUTRO", "CP1-F01", 10, "DINHEIRO", false)});
             l.receber = false;
             l.tipoCabecalho = "2";
             return l;
         },
         ", O Fornecedor [OUTRO]", "ERRO"},
        {"pago sem conta corrente",
         [] {
             // A payment already made has to say which account it moved, so clearing the account
             // on a paid row is enough to refuse the plan.
             auto p = Parcela("JOSE", "VN100-F01", 10, "DINHEIRO", true);
             p.clienteConta.clear();
             return Plano(10, {p});
         },
         ", conta corrente deve ser"},
    };
    for (const Recusa& caso : recusas) {
        SCOPED_TRACE(caso.nome);
        const auto r = LancarPlano(QvDbGlobal().Rede, caso.plano());
        EXPECT_FALSE(r.lancado);
        EXPECT_TRUE(r.mensagem.startsWith(QString::fromUtf8(caso.mensagem))) << r.mensagem.toStdString();
        EXPECT_EQ(r.tipo.toStdString(), caso.tipo);
        EXPECT_EQ(count("select count(*) from recpag"), 0);
        EXPECT_EQ(count("select count(*) from caixa"), 0);
    }
    {
        SCOPED_TRACE("um orçamento não vai ao caixa; uma compra paga é tipo 3");
        // The prefix of the document number matters: OR5 is posted as type 0 and stays out of the
        // cash table, although it is otherwise an ordinary receivable.
        auto orcamento = Plano(10, {Parcela("JOSE", "OR5-F01", 10, "DINHEIRO", false)});
        orcamento.numero = "OR5";
        ASSERT_TRUE(LancarPlano(QvDbGlobal().Rede, orcamento).lancado);
        // CREDIARIO carries a 3 % fee, yet the payable keeps its full 10,00. The fee is deducted
        // from what the shop receives and not from what it pays.
        auto compra = Plano(10, {Parcela("DISTRIBUIDORA", "CP1-F01", 10, "CREDIARIO", true)});
        compra.receber = false;
        compra.tipoCabecalho = "2";
        ASSERT_TRUE(LancarPlano(QvDbGlobal().Rede, compra).lancado);
        EXPECT_EQ(
            value("select group_concat(concat(documento,':',tipo,':',valorprevisto) order by documento) "
                  "from recpag"),
            "CP1-F01:3:10.0000,OR5-F01:0:10.0000");
        EXPECT_EQ(count("select count(*) from caixa"), 0);
    }
    {
        SCOPED_TRACE("conta do cliente soma o saldo mostrado");
        // The running account keeps one accumulated figure: the 50 already owed plus the new 20
        // gives 70 in recpag. The cash table gets just the 20 of this sale.
        auto conta = Plano(20, {Parcela("JOSE", "C.CLIENTE", 20, "DINHEIRO", false)});
        conta.aba = AbaPlano::ContaCliente;
        conta.saldoContaCliente = 50;
        conta.atualizarFormaCliente = true;
        // The usual method is set to something other than the plan's DINHEIRO, so an unwanted
        // update would be visible in the last check.
        db->exec("update cliente set formapagamento='BOLETO' where fantasia='JOSE'");
        ASSERT_TRUE(LancarPlano(QvDbGlobal().Rede, conta).lancado);
        EXPECT_EQ(value("select valorprevisto from recpag where documento='C.CLIENTE'"), "70.0000");
        EXPECT_EQ(value("select valor from caixa"), "20.0000");
        // The running-account entry leaves the customer's usual method as it was.
        EXPECT_EQ(value("select formapagamento from cliente where fantasia='JOSE'"), "BOLETO");
    }
}

// Two workstations post, at the same moment, plans that each fit the customer's limit of 100
// but not both: one is posted, the other finds the first one's entries and is refused.
TEST_F(LancamentoPlanoTest, DuasEstacoesNaoPassamJuntasDoLimite)
{
    // The vector has its final size before the threads start. Each thread writes to its own
    // element, so no lock is needed, and nothing may resize the vector while they run.
    std::vector<ResultadoLancamento> resultados(2);
    const auto estacao = [&](int i) {
        // Each thread opens its own connection. Sharing one would put both postings in the same
        // session, and the locks that keep two workstations apart would not come into play.
        const auto conexao = db->connect();
        const QString doc = "VN10" + QString::number(i);
        auto l = Plano(60, {Parcela("MARIA", (doc + "-F01").toUtf8().constData(), 60, "BOLETO", false)});
        l.numero = doc;
        resultados[i] = LancarPlano(*conexao, l);
    };
    std::thread a(estacao, 0), b(estacao, 1);
    a.join();
    b.join();
    // Either thread may win, so just the number of successes is fixed. Together the plans would
    // owe 120 against a limit of 100.
    EXPECT_EQ(int(resultados[0].lancado) + int(resultados[1].lancado), 1);
    for (const auto& r : resultados) {
        if (!r.lancado) {
            // The refused station must already see the winner's 60, which leaves 100 - 60 = 40,00
            // available. A message with 100,00 would mean that it had checked before the other
            // posting was visible.
            EXPECT_TRUE(r.mensagem.contains("estoura o limite de crédito disponível [40,00]"))
                << r.mensagem.toStdString();
        }
    }
    EXPECT_EQ(count("select count(*) from recpag where cliente='MARIA'"), 1);
    EXPECT_EQ(count("select count(*) from caixa where cliente='MARIA'"), 1);
}

// A plan row typed in the grid: each case types one cell of a row due 01/03/2025 (10,00,
// "BOLETO"), then the row's checks run; what the row holds after, or the refusal and its
// column.
TEST_F(LancamentoPlanoTest, GridCellsFollowTheirRulesAndChecks)
{
    tabelas({"conta"});
    db->exec("delete from conta");
    db->exec("insert into conta (clienteconta,tipo,ativa,ativavendas) values ('BANCO1','C','S','S'),"
             "('INATIVA','C','N','S')");
    // The link between BOLETO and BANCO1 exists for all the cases, but it fills the account just
    // when the option `contacorrenteviculada` is on. The other kept rows expect a blank account.
    db->exec("update formapag set clienteconta='BANCO1' where descricao='BOLETO'");
    const struct
    {
        const char* nome;
        ColunaPlano coluna;
        const char* texto;
        const char* opcoes; // network options on
        const char* recusa; // "" when kept
        // This is the column the row check points at. A refusal that comes from the typing itself
        // reports no column, so those cases expect the initial `Cliente`.
        ColunaPlano colunaRecusa;
        // For example "/0/CREDIARIO//NÃO/0.3" is an open row, with nothing received, no account,
        // not reconciled, and a fee of 3 % of 10,00 = 0,30.
        const char* depois; // pagamento/valorReal/forma/conta/conciliado/taxa
    } casos[] = {
        {"customer typing ignored", ColunaPlano::Cliente, "OUTRO", "", "", ColunaPlano::Cliente,
         "/0/BOLETO//NÃO/0"},
        {"payment date pays the row", ColunaPlano::Pagamento, "05/03/2025", "", "", ColunaPlano::Cliente,
         "05/03/2025/10/BOLETO//NÃO/0"},
        {"bad date refused", ColunaPlano::Pagamento, "31/02/2025", "",
         ", a data [31/02/2025] não é válida !!!", ColunaPlano::Cliente, ""},
        {"method upper-cased", ColunaPlano::Forma, "crediario", "", "", ColunaPlano::Cliente,
         "/0/CREDIARIO//NÃO/0.3"},
        {"account only by F3", ColunaPlano::ClienteConta, "BANCO1", "", ", use a tecla F3 para escolher !!!.",
         ColunaPlano::Cliente, ""},
        {"reconciled needs a date", ColunaPlano::Conciliado, "sim", "",
         ", conciliado (Sim) tem que ter data de pagamento !!!", ColunaPlano::Conciliado, ""},
        {"reconciled yes or no", ColunaPlano::Conciliado, "TALVEZ", "",
         ", conciliado tem que ser (Sim ou Não) !!!", ColunaPlano::Conciliado, ""},
        {"no due date", ColunaPlano::Vencimento, "", "",
         ", a data de vencimento não pode ficar em branco !!!", ColunaPlano::Vencimento, ""},
        {"zero amount", ColunaPlano::Valor, "0", "", ", o valor previsto não pode ficar zerado !!!",
         ColunaPlano::Valor, ""},
        {"cash due by today is paid", ColunaPlano::Forma, "DINHEIRO", "", "", ColunaPlano::Cliente,
         "01/03/2025/10/DINHEIRO//NÃO/0"},
        {"method's linked account", ColunaPlano::Valor, "12,50", "contacorrenteviculada", "",
         ColunaPlano::Cliente, "/0/BOLETO/BANCO1/NÃO/0"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Options are rows of this table, so the ones a previous case switched on have to go
        // first.
        db->exec("delete from cfblob");
        for (const QString& o : QString(caso.opcoes).split(',', Qt::SkipEmptyParts))
            opcao(o);
        ParcelaPlano p = Parcela("JOSE", "VN100-F01", 10, "BOLETO", false);
        // The helper puts CAIXA in the account, and that name is not among the accounts inserted
        // above. Left there, the row check would refuse the row for its account before reaching
        // the rule under test.
        p.clienteConta.clear();
        QHash<QString, FormaPlano> formas{{"CREDIARIO", {3, 0}}};
        QString recusa = DigitarCelulaPlano(p, caso.coluna, QString::fromUtf8(caso.texto));
        ColunaPlano coluna = ColunaPlano::Cliente;
        // The row check runs just when the typed text was accepted. It may also change the row:
        // DINHEIRO due on 01/03/2025, the date passed as today, comes back paid in full on that
        // date, while BOLETO with the same due date stays open.
        if (recusa.isEmpty())
            recusa = ChecarParcelaPlano(QvDbGlobal().Rede, p, QDate(2025, 3, 1), true, formas, coluna);
        EXPECT_EQ(recusa, QString::fromUtf8(caso.recusa));
        EXPECT_EQ(coluna, caso.colunaRecusa);
        if (*caso.recusa)
            continue;
        EXPECT_EQ(p.pagamento.toString("dd/MM/yyyy") + "/" + QString::number(p.valorReal) + "/" + p.forma +
                      "/" + p.clienteConta + "/" + p.conciliado + "/" + QString::number(p.taxaCartao),
                  QString::fromUtf8(caso.depois));
    }
    // An account that exists but is inactive is refused with the same words as an unknown one, and
    // the reported column moves to the account.
    ParcelaPlano inativa = Parcela("JOSE", "VN100-F01", 10, "BOLETO", false);
    inativa.clienteConta = "INATIVA";
    ColunaPlano coluna = ColunaPlano::Cliente;
    EXPECT_EQ(ChecarParcelaPlano(QvDbGlobal().Rede, inativa, QDate(2025, 3, 1), false, {}, coluna),
              ", conta corrente não cadastrada !!!");
    EXPECT_EQ(coluna, ColunaPlano::ClienteConta);
}

// A discount above the shop's maximum asks a supervisor: refused, it is not applied. Below it,
// on a document kind the limit does not cover, or without a maximum, nothing is asked.
TEST_F(LancamentoPlanoTest, DiscountAboveTheMaximumAsksARelease)
{
    int pedidos = 0;
    bool libera = false;
    QString detalhe;
    // The handler captures local variables by reference, so it must not be called after this test
    // ends. The fixture's TearDown replaces it with an empty one.
    InstalarLiberacaoMovimento([&](const QString& titulo, const QString& chave, const QString& texto) {
        ++pedidos;
        EXPECT_EQ(titulo, "Liberação de Desconto");
        EXPECT_EQ(chave, "Supervisor");
        detalhe = texto;
        return libera;
    });
    const struct
    {
        const char* numero;
        // `total` is what remains after the item discounts, so these are added back to find the
        // base. With 5 on the payment, 10 on the items and a total of 100, the share is 15 / 110 =
        // 13,6 %, above the 10 % allowed.
        double desconto, itens, total, maximo;
        bool liberado;
        bool pergunta;
    } casos[] = {
        {"VN-1", 5, 0, 100, 10, false, false}, // 5 %
        {"VN-1", 5, 10, 100, 10, false, true}, // (5 + 10) / 110 = 13,6 %
        {"OS-1", 20, 0, 100, 10, false, true}, // 20 %
        {"CP-1", 50, 0, 100, 10, true, false}, // a purchase: no limit
        {"VN-1", 50, 0, 100, 0, true, false},  // no maximum
        {"PP-1", 20, 0, 0, 10, false, true},   // no total: everything given away
        // Exactly the maximum, though the division leaves a binary remainder above it.
        {"VN-1", 1.10, 0, 11, 10, false, false},   // 10,000000000000002 %
        {"VN-1", 0.07, 0, 0.70, 10, false, false}, // the same
        {"VN-1", 1.11, 0, 11, 10, false, true},    // 10,09 %
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.numero) + " " + std::to_string(caso.desconto));
        const int antes = pedidos;
        // The handler refuses throughout this loop, so a discount passes exactly when nobody was
        // asked. `liberado` adds nothing for the cases below the maximum, which rely on
        // `!pergunta`.
        EXPECT_EQ(
            LiberarDescontoPagamento(caso.numero, "JOSE", caso.desconto, caso.itens, caso.total, caso.maximo),
            caso.liberado || !caso.pergunta);
        EXPECT_EQ(pedidos - antes, caso.pergunta ? 1 : 0);
    }
    // Now the supervisor agrees: 30 % against a maximum of 10 % is asked about and released, and
    // the text handed to the handler names the customer, the document and the amount.
    libera = true;
    EXPECT_TRUE(LiberarDescontoPagamento("VN-9", "JOSE", 30, 0, 100, 10));
    EXPECT_EQ(detalhe,
              "Liberada desconto superior ao configurado o Cliente(a) JOSE Número:VN-9 Desconto de 30,00");
    EXPECT_TRUE(mensagens->saw("permitido na configuração que é de (10,00 %)"));
}

// A row due on a weekend asks to move to the Monday only with the shop's option; "Realizar"
// pays the row on its due date with the discount cut to 2 decimals, and asks for a plan first.
// A discount typed as a percentage becomes an amount to the cent, halves up, in the header's
// discount and total: 10 % of 33,33 is 3,33 and the total 30,00, never 3,333 and 29,997.
TEST_F(LancamentoPlanoTest, DiscountTypedAsAPercentageIsAnAmountToTheCent)
{
    // The last two rates tell rounding from cutting: 15 % of 33,33 is 4,9995 and must give 5,00,
    // and 1,5 % is 0,49995 and must give 0,50. The totals are then 28,33 and 32,83.
    const struct
    {
        const char* percentual;
        const char* desconto;
        const char* total;
    } casos[] = {{"10,00", "3.33", "30.00"}, {"15,00", "5.00", "28.33"}, {"1,50", "0.50", "32.83"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.percentual);
        // The window writes the discount into the sale, so the row is made anew for each rate.
        // Otherwise the second rate would start from a total already reduced by the first.
        db->exec("delete from venda where numero='VN200'");
        db->exec("insert into venda (empresa,numero,cliente,total,descontototal,tipo,data) values "
                 "('LOJA','VN200','MARIA',33.33,0,'1','2025-03-01')");
        PedidoPagamento pedido;
        pedido.empresa = "LOJA";
        pedido.numero = "VN200";
        pedido.cliente = "MARIA";
        pedido.emissao = QDate(2025, 3, 1);
        bool aberta = false;
        // The callback has to be registered before the window opens, because PagamentoMontar does
        // not return until the window closes. `aberta` is checked afterwards, since a window that
        // never opened would skip the assertions inside without failing.
        dialogos.whenOpened<TPagamentoVenda>([&](TPagamentoVenda& p) {
            aberta = true;
            p.DescontoPercentual->setText(c.percentual);
            // Setting the text from code does not emit editingFinished, so the signal that applies
            // the discount is sent by hand.
            emit p.DescontoPercentual->editingFinished();
            p.reject();
        });
        PagamentoMontar(pedido);
        EXPECT_TRUE(aberta);
        // Four decimals are read on purpose: a stored 3,333 would appear as 3.3330 and fail
        // against 3.3300, while two decimals would hide the difference.
        EXPECT_EQ(
            value("select concat(cast(descontototal as decimal(12,4)),' ',cast(total as decimal(12,4))) "
                  "from venda where numero='VN200'"),
            QString(c.desconto) + "00 " + c.total + "00");
    }
    db->exec("delete from venda where numero='VN200'");
}

TEST_F(LancamentoPlanoTest, WeekendDueDatesAndPayingWithADiscount)
{
    // In March 2025 the 1st is a Saturday and the 2nd a Sunday, so both move to Monday the 3rd.
    // The 4th is a Tuesday and raises no question even with the option on.
    const struct
    {
        const char* nome;
        QDate vencimento;
        bool opcao;
        const char* resposta;
        QDate depois;
        int perguntas;
    } casos[] = {
        {"sunday moved", QDate(2025, 3, 2), true, "SIM", QDate(2025, 3, 3), 1},
        {"saturday moved", QDate(2025, 3, 1), true, "SIM", QDate(2025, 3, 3), 1},
        {"saturday kept", QDate(2025, 3, 1), true, "NAO", QDate(2025, 3, 1), 1},
        {"weekday", QDate(2025, 3, 4), true, "SIM", QDate(2025, 3, 4), 0},
        {"option off", QDate(2025, 3, 2), false, "SIM", QDate(2025, 3, 2), 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        db->exec("delete from cfblob");
        if (caso.opcao)
            opcao("mudadiautil");
        ParcelaPlano p = Parcela("JOSE", "VN100-F01", 10, "BOLETO", false);
        p.vencimento = caso.vencimento;
        const int antes = mensagens->count();
        // Cases that ask nothing leave their queued answer unused. It has to be dropped, or the
        // next question would take an old reply.
        mensagens->answers.clear();
        mensagens->answer(caso.resposta);
        VencimentoDiaUtil(p);
        EXPECT_EQ(p.vencimento, caso.depois);
        EXPECT_EQ(mensagens->count() - antes, caso.perguntas);
    }
    mensagens->answers.clear();
    std::vector<ParcelaPlano> plano;
    EXPECT_EQ(PagarParcelaComDesconto(plano, 0, 10),
              ", Você precisa Distribuir os Pagamento com [ F7 ] antes de Realizar a Baixa com Desconto !!!");
    plano.push_back(Parcela("JOSE", "VN100-F01", 33.33, "BOLETO", false));
    // The due date is moved away from the helper's 01/03 so that the check below can tell a
    // payment on the due date from one on the issue date.
    plano.back().vencimento = QDate(2025, 4, 1);
    EXPECT_EQ(PagarParcelaComDesconto(plano, 0, 3), "");
    EXPECT_EQ(plano[0].pagamento, QDate(2025, 4, 1));
    EXPECT_DOUBLE_EQ(plano[0].valorReal, 32.33); // 33,33 - 0,9999 = 32,3301
}

// The receivables screen shows the customer's usual payment day and history; the cheque, bank or
// card number of a row is typed only by a user holding the right.
TEST_F(LancamentoPlanoTest, ReceivablesShowTheCustomersDayAndGuardTheDocumentNumber)
{
    db->exec("update cliente set Vencimento='10',Historico='paga sempre no dia' where fantasia='MARIA'");
    const QStringList direitos = EstadoVariaveis().ListaDireitos;
    for (const bool direito : {false, true}) {
        SCOPED_TRACE(direito);
        // The list is put back at the start of each round, so the right added in one round cannot
        // reach another.
        EstadoVariaveis().ListaDireitos = direitos;
        if (direito)
            EstadoVariaveis().ListaDireitos << "movimentopagalteradocumento";
        PedidoPagamento pedido = vendaDeMaria(30);
        pedido.legendaEnviar = "F8 - Distribua os Valores acima para Contas a Receber / Recebidas";
        bool aberta = false;
        dialogos.whenOpened<TPagamentoVenda>([&](TPagamentoVenda& p) {
            aberta = true;
            EXPECT_EQ(p.EdMelhorDia->text(), "10");
            EXPECT_EQ(p.CCDia->text(), "10");
            EXPECT_EQ(p.PagamentoDescontoHistorico->toPlainText(), "paga sempre no dia");
            BoletoPreDatado(p, "2");
            QTest::keyClick(&p, Qt::Key_F7);
            ASSERT_EQ(p.DbgPagar->rowCount(), 2);
            const QTableWidgetItem* documento = p.DbgPagar->item(0, int(ColunaPlano::NumeroDocumento));
            ASSERT_TRUE(documento);
            // The flag is read from the item of the built row, after F7, because the right is
            // applied to the cells when the grid is filled.
            EXPECT_EQ(bool(documento->flags() & Qt::ItemIsEditable), direito);
            p.reject();
        });
        PagamentoMontar(pedido);
        EXPECT_TRUE(aberta);
    }
    EstadoVariaveis().ListaDireitos = direitos;
}

// The instalment days open as the customer's or supplier's own when it has any; a person with
// none (or not registered) takes the shop's default days of the payment settings, which were
// offered and loaded but reached no plan.
TEST_F(LancamentoPlanoTest, InstalmentDaysOpenAsThePersonsOwnElseTheShopsDefaults)
{
    // JOSE has two days of his own and gets exactly those, the other boxes blank. A person's days
    // replace the shop's list as a whole: the 90 of the third default is not added after his 45.
    db->exec("update cliente set DiasPagar1=15,DiasPagar2=45 where fantasia='JOSE'");
    db->exec("update fornec set DiasPagar1=28 where fantasia='DISTRIBUIDORA'");
    db->exec("insert into fornec (fantasia) values ('ATACADO')");
    const QStringList padrao = {"30", "60", "90", "", "", "", ""};
    // The unused defaults are stored as "0" while the window is expected to show blank boxes, so a
    // zero day counts as no day.
    for (int i = 0; i < 7; ++i)
        Settings().set("Parcela" + QString::number(i + 1), i < 3 ? padrao.at(i) : "0");
    const struct
    {
        const char* cliente;
        const char* legenda; // payables without "Receber / "
        bool receber;
        QStringList dias;
    } casos[] = {
        {"JOSE", "F8 - a receber / ", true, {"15", "45", "", "", "", "", ""}},
        {"MARIA", "F8 - a receber / ", true, padrao},   // no day of her own
        {"NINGUEM", "F8 - a receber / ", true, padrao}, // not registered
        {"DISTRIBUIDORA",
         "F8 - distribua os valores acima para contas a pagar / pagas",
         false,
         {"28", "", "", "", "", "", ""}},
        {"ATACADO", "F8 - distribua os valores acima para contas a pagar / pagas", false, padrao},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.cliente);
        PedidoPagamento pedido = vendaDeMaria(30);
        pedido.cliente = caso.cliente;
        pedido.cabecalho->tipo = caso.receber ? "1" : "2";
        pedido.legendaEnviar = QString::fromUtf8(caso.legenda);
        // The window is built and read without being shown, so the days must already be in the
        // boxes when the constructor returns.
        TPagamentoVenda p(pedido);
        EXPECT_EQ(p.receber(), caso.receber);
        QStringList dias;
        for (QLineEdit* d : p.P)
            dias << d->text();
        EXPECT_EQ(dias, caso.dias);
    }
    // Blank defaults are left behind so that windows opened by later cases do not start with these
    // days.
    for (int i = 0; i < 7; ++i)
        Settings().set("Parcela" + QString::number(i + 1), QString());
}

// The right button on any control of the plan opens the help at its topic.
TEST_F(LancamentoPlanoTest, BotaoDireitoAbreAAjuda)
{
    AjudaDoTeste ajuda;
    TPagamentoVenda p(vendaDeMaria(30));
    // An edit box, the grid and a plain label stand for the different kinds of control. The signal
    // is emitted directly, so no mouse position or visible window is needed.
    for (QWidget* w : std::initializer_list<QWidget*>{p.DbDesconto, p.DbgPagar, p.findChild<QLabel*>()})
        emit w->customContextMenuRequested({});
    EXPECT_EQ(ajuda.abertas.size(), 3) << ajuda.abertas.join(' ').toStdString();
}

// F5 belongs to the grid while it has the focus: the plan being edited there stays; from any
// other control F5 starts the plan over on the customer-account tab.
TEST_F(LancamentoPlanoTest, F5InTheGridKeepsThePlan)
{
    const struct
    {
        bool naGrade;
        size_t linhas;
        AbaPlano aba;
    } casos[] = {{true, 2, AbaPlano::PreDatado}, {false, 0, AbaPlano::ContaCliente}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.naGrade);
        PedidoPagamento pedido = vendaDeMaria(30);
        bool aberta = false;
        dialogos.whenOpened<TPagamentoVenda>([&](TPagamentoVenda& p) {
            aberta = true;
            BoletoPreDatado(p, "2");
            // The plan must exist before F5 is pressed: the two rows are what the grid case keeps
            // and the other case loses.
            p.SigaPagamentoClick();
            ASSERT_EQ(p.plano().size(), 2u);
            QWidget* foco = caso.naGrade ? static_cast<QWidget*>(p.DbgPagar) : p.DataEmissao;
            foco->setFocus();
            // Without real focus the key would still reach the control but the rule under test
            // could take the other branch, so the case stops here if the focus was not granted.
            ASSERT_TRUE(foco->hasFocus());
            QTest::keyClick(foco, Qt::Key_F5);
            EXPECT_EQ(p.plano().size(), caso.linhas);
            EXPECT_EQ(p.DbgPagar->rowCount(), int(caso.linhas));
            EXPECT_EQ(p.abaAtiva(), caso.aba);
            p.reject();
        });
        PagamentoMontar(pedido);
        EXPECT_TRUE(aberta);
    }
}

// F7 asks whether a blank account is right and goes on when told so; F8 then refuses the paid
// row without an account before writing anything and shows that row on the account's column.
TEST_F(LancamentoPlanoTest, PostingRefusesAPaidRowWithoutAnAccountOnItsColumn)
{
    tabelas({"conta"});
    PedidoPagamento pedido = vendaDeMaria(30);
    bool aberta = false;
    dialogos.whenOpened<TPagamentoVenda>([&](TPagamentoVenda& p) {
        aberta = true;
        p.CbPrincipal->setText("VENDAS");
        p.CbSecundario->setText("MERCADORIAS");
        // The account box stays empty on purpose. The other two are filled so that the question
        // asked by F7 concerns the account alone.
        p.MudarAba(AbaPlano::Vista);
        p.CbForma->setText("DINHEIRO");
        // The blank account is asked about: "NAO" stops F7 there, "SIM" goes on with the plan.
        mensagens->answer("NAO");
        p.SigaPagamentoClick();
        EXPECT_EQ(p.DbgPagar->rowCount(), 0);
        EXPECT_EQ(mensagens->last().kind, "?");
        mensagens->answer("SIM");
        // A cash plan is paid on the spot, so accepting the blank account here produces a paid row
        // without one. F7 lets it through after the question; the posting does not.
        p.SigaPagamentoClick();
        ASSERT_EQ(p.DbgPagar->rowCount(), 1);
        p.EnviarParaContasClick();
        EXPECT_TRUE(mensagens->saw(", conta corrente deve ser preenchida para pagamentos a vista."));
        EXPECT_EQ(p.DbgPagar->currentRow(), 0);
        EXPECT_EQ(p.DbgPagar->currentColumn(), int(ColunaPlano::ClienteConta));
        p.reject();
    });
    // PagamentoMostrar returns false when the window closes with nothing posted, which is how the
    // caller learns that the sale is still without a plan.
    EXPECT_FALSE(PagamentoMostrar(pedido));
    EXPECT_TRUE(aberta);
    EXPECT_EQ(count("select count(*) from recpag"), 0);
}

// A plan past the customer's credit shows the limit's message once and asks a release; refused
// (nobody may release it), the posting stops with nothing written and the window stays open.
TEST_F(LancamentoPlanoTest, PlanPastTheLimitToldOnceAndStoppedByARefusedRelease)
{
    // One boleto of 150 against MARIA's limit of 100. She has no earlier entries, so the message
    // shows the whole 100,00 as available.
    PedidoPagamento pedido = vendaDeMaria(150);
    bool aberta = false;
    dialogos.whenOpened<TPagamentoVenda>([&](TPagamentoVenda& p) {
        aberta = true;
        BoletoPreDatado(p, "1");
        QTest::keyClick(&p, Qt::Key_F7);
        ASSERT_EQ(p.DbgPagar->rowCount(), 1);
        // Messages from laying out the plan are dropped, so the count below covers just the
        // posting.
        mensagens->shown.clear();
        p.EnviarParaContasClick();
        int limite = 0;
        for (const auto& m : mensagens->shown)
            if (m.text.contains("estoura o limite de crédito disponível [100,00]"))
                ++limite;
        EXPECT_EQ(limite, 1);
        EXPECT_TRUE(mensagens->saw("Libera Limite Estourado"));
        EXPECT_TRUE(p.isVisible());
        p.reject();
    });
    EXPECT_FALSE(PagamentoMostrar(pedido));
    EXPECT_TRUE(aberta);
    EXPECT_EQ(count("select count(*) from recpag"), 0);
}

// The grid shows its columns in the screen's order with the instalment's document kept off the
// view; a card name the payment methods do not hold is told and the plan is still laid out; the
// rows a plan lays out take their method's card fee.
TEST_F(LancamentoPlanoTest, GridColumnsAndAnUnknownCardName)
{
    tabelas({"conta"});
    // With no account registered, CAIXA is an unknown name. Laying out the plan accepts it, and
    // "&Salvar" further down refuses it.
    db->exec("delete from conta");
    PedidoPagamento pedido = vendaDeMaria(90);
    bool aberta = false;
    dialogos.whenOpened<TPagamentoVenda>([&](TPagamentoVenda& p) {
        aberta = true;
        QStringList titulos;
        const QHeaderView* cabeca = p.DbgPagar->horizontalHeader();
        for (int v = 0; v < cabeca->count(); ++v) {
            // Position on screen and column number differ once the header is rearranged. The loop
            // walks the visible positions and converts each to its column number, which is what
            // the hidden flag and the title are asked by.
            const int c = cabeca->logicalIndex(v);
            if (!p.DbgPagar->isColumnHidden(c))
                titulos << p.DbgPagar->horizontalHeaderItem(c)->text();
        }
        EXPECT_EQ(titulos, (QStringList{"Cliente / Fornecedor [ F3 ]", "Vencimento", "Valor R$", "Pagamento",
                                        "Valor R$", "Forma Pagamento [ F3 ]", "Conc", "Conta Corrente [ F3 ]",
                                        "Chq / Banco / Agência / Cartão", "Centro Resultado [F3]",
                                        "Plano de Contas [F3]"}));
        ContasDaVenda(p);
        p.MudarAba(AbaPlano::Cartao);
        p.NomeCartaoPre->setText("ELO");
        p.NumeroCartaoPre->setText("6362");
        p.CartaoP[0]->setText("30");
        p.CartaoP[1]->setText("60");
        p.SigaPagamentoClick();
        EXPECT_TRUE(mensagens->saw(", Nome de Cartão Não Encontrado, Por Favor Verifique !!!"));
        ASSERT_EQ(p.DbgPagar->rowCount(), 2);
        EXPECT_EQ(p.Total->text(), "90,00"); // no fee taken for a card not registered
        // The rows F7 lays out take the card fee of their method, as a typed row does.
        const QString cartoes = Settings().text("CartaoPrincipal");
        Settings().set("CartaoPrincipal", "CARTOES");
        p.MudarAba(AbaPlano::PreDatado);
        p.CbFormaParcela->setText("CREDIARIO");
        p.EdQtdeParcelas->setText("2");
        p.EdFrequencia->setText("30");
        p.SigaPagamentoClick();
        // The setting goes back before the next ASSERT, because a failed ASSERT leaves the
        // callback at once and would keep the changed value for later cases.
        Settings().set("CartaoPrincipal", cartoes);
        ASSERT_EQ(p.plano().size(), 2u);
        for (const ParcelaPlano& parcela : p.plano())
            EXPECT_DOUBLE_EQ(parcela.taxaCartao, 1.35); // 3 % of 45,00
        // A first-payment date that is no date stops the plan instead of reading as today.
        p.DataEntrada->setText("31/02/2025");
        // The refusal throws to abandon the action, and the previous plan is already gone by then:
        // the grid has no rows, so an old plan cannot be posted with a new, invalid date.
        EXPECT_THROW(p.SigaPagamentoClick(), SilentAbort);
        EXPECT_TRUE(mensagens->saw("a data do Primeiro Pagamento está Incorreta"));
        EXPECT_EQ(p.DbgPagar->rowCount(), 0);
        p.DataEntrada->setText("01/03/2025");
        p.SigaPagamentoClick();
        ASSERT_EQ(p.DbgPagar->rowCount(), 2);
        // "&Salvar" checks the current row as a typed one: its account is not registered.
        p.DbgPagar->setCurrentCell(1, int(ColunaPlano::Valor));
        p.GravarPagarClick();
        EXPECT_TRUE(mensagens->saw(", conta corrente não cadastrada !!!"));
        EXPECT_EQ(p.DbgPagar->currentColumn(), int(ColunaPlano::ClienteConta));
        // F3 on the tab already shown still starts the plan over.
        p.DataEmissao->setFocus();
        QTest::keyClick(&p, Qt::Key_F3);
        EXPECT_EQ(p.DbgPagar->rowCount(), 0);
        EXPECT_EQ(p.abaAtiva(), AbaPlano::PreDatado);
        p.reject();
    });
    PagamentoMontar(pedido);
    EXPECT_TRUE(aberta);
}

// Entering a method, cost or account box drops its list down: the result centres and plans of
// the direction's side, the plans paired with the centre typed when the shop pairs them, the
// accounts open to sales; a choice fills the box and moves on to the next one.
TEST_F(LancamentoPlanoTest, EnteringABoxDropsItsListDown)
{
    tabelas({"conta", "ccustop", "ccustos", "prisec"});
    for (const char* t : {"conta", "ccustop", "ccustos", "prisec"})
        db->exec(QString("delete from ") + t);
    // The letter gives the side: R is offered when receiving, D when paying and A in both. That is
    // why GERAL shows up in both lists, with VENDAS on one side and COMPRAS on the other.
    db->exec("insert into ccustop (descricao,tipox) values ('VENDAS','R'),('COMPRAS','D'),('GERAL','A')");
    db->exec("insert into ccustos (descricao,tipox) values ('MERCADORIAS','R'),('FORNECEDORES','D')");
    // Just GERAL has paired plans. With GERAL typed, the list holds its pairs; with VENDAS, which
    // has none, it falls back to the plans of the receiving side.
    db->exec("insert into prisec (principal,secundario) values ('GERAL','ALUGUEL'),('GERAL','SALARIOS')");
    // One account is inactive and one has type I. Both must be missing from the list, which leaves
    // CAIXA alone.
    db->exec("insert into conta (clienteconta,tipo,ativa,ativavendas) values ('CAIXA','C','S','S'),"
             "('INATIVA','C','N','S'),('INTERNA','I','S','S')");
    const struct
    {
        const char* nome;
        bool receber;
        const char* principal; // typed before entering the plan of accounts
        const char* caixa;
        QStringList oferecidos;
        const char* escolha;
        const char* depois;
    } casos[] = {
        {"forma à vista", true, "", "CbForma", {"BOLETO", "CREDIARIO", "DINHEIRO"}, "CRED", "ChequeBanco"},
        {"forma das parcelas",
         true,
         "",
         "CbFormaParcela",
         {"BOLETO", "CREDIARIO", "DINHEIRO"},
         "BOL",
         "CbPrincipal"},
        {"centro a receber", true, "", "CbPrincipal", {"GERAL", "VENDAS"}, "VEN", "CbSecundario"},
        {"centro a pagar", false, "", "CbPrincipal", {"COMPRAS", "GERAL"}, "COM", "CbSecundario"},
        {"plano sem pares", true, "VENDAS", "CbSecundario", {"MERCADORIAS"}, "MER", "CbConta"},
        {"plano do centro", true, "GERAL", "CbSecundario", {"ALUGUEL", "SALARIOS"}, "SAL", "CbConta"},
        {"conta", true, "", "CbConta", {"CAIXA"}, "CAI", "SigaPagamento"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        PedidoPagamento pedido = vendaDeMaria(30);
        if (!caso.receber) {
            pedido.cliente = "DISTRIBUIDORA";
            pedido.cabecalho->tipo = "2";
            pedido.legendaEnviar = "F8 - distribua os valores acima para contas a pagar / pagas";
        }
        bool aberta = false;
        dialogos.whenOpened<TPagamentoVenda>([&](TPagamentoVenda& p) {
            aberta = true;
            EXPECT_EQ(p.receber(), caso.receber);
            p.MudarAba(AbaPlano::PreDatado);
            p.MudarAba(QString(caso.caixa) == "CbForma" ? AbaPlano::Vista : AbaPlano::PreDatado);
            p.CbPrincipal->setText(caso.principal);
            p.activateWindow();
            // Focus events reach the boxes just in an active window, and entering the box is what
            // opens the list.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
            auto* caixa = p.findChild<QLineEdit*>(caso.caixa);
            ASSERT_TRUE(caixa);
            caixa->clear();
            caixa->setFocus(Qt::TabFocusReason);
            ASSERT_FALSE(F3ComboSql.isNull());
            QStringList oferecidos;
            // Record numbers start at 1, hence the loop bounds. The names are sorted afterwards so
            // that the check does not depend on the order of the query.
            for (int i = 1; i <= F3ComboSql->Query.recordCount(); ++i) {
                F3ComboSql->Query.setRecNo(i);
                oferecidos << F3ComboSql->Query.field(0).asString();
            }
            oferecidos.sort();
            EXPECT_EQ(oferecidos, caso.oferecidos);
            F3ComboSql->EditF2->clear();
            QTest::keyClicks(F3ComboSql->EditF2, caso.escolha);
            QTest::keyClick(F3ComboSql->EditF2, Qt::Key_Return);
            const auto foco = [&p] { return p.focusWidget() ? p.focusWidget()->objectName() : QString(); };
            // The focus may move after the list has closed, so the check waits up to two seconds
            // for it instead of reading it at once.
            EXPECT_TRUE(QTest::qWaitFor([&] { return foco() == caso.depois; }, 2000)) << foco().toStdString();
            EXPECT_TRUE(caixa->text().startsWith(caso.escolha)) << caixa->text().toStdString();
            if (F3ComboSql) // the box moved on to is a list of its own
                F3ComboSql->close();
            p.reject();
        });
        PagamentoMontar(pedido);
        EXPECT_TRUE(aberta);
    }
}

// The screen's captions carry the currency symbol; a discount that is no number is refused
// with the box's message, and one given moves the typing to the tab's first box; F7 leaves the
// plan on its first row in the grid; a tab chosen goes back to the issue date; "Incrementar
// Mês" hides the frequency with its caption.
TEST_F(LancamentoPlanoTest, CaptionsFocusAndTheDiscountBox)
{
    db->exec("delete from venda where numero='VN300'");
    db->exec("insert into venda (empresa,numero,cliente,total,descontototal,tipo,data) values "
             "('LOJA','VN300','MARIA',80,0,'1','2025-03-01')");
    const QString simbolo = SimboloMoeda;
    // The symbol is a global read while the window builds its captions, so it is changed before
    // the window opens and put back after it closes.
    SimboloMoeda = "US$";
    PedidoPagamento pedido = vendaDeMaria(80);
    pedido.numero = "VN300";
    // Without a header in the request the window works from the stored sale VN300, and the checks
    // below follow its total as the discounts are written.
    pedido.cabecalho.reset();
    bool aberta = false;
    dialogos.whenOpened<TPagamentoVenda>([&](TPagamentoVenda& p) {
        aberta = true;
        QStringList rotulos;
        for (const QLabel* l : p.findChildren<QLabel*>())
            rotulos << l->text();
        EXPECT_TRUE(rotulos.contains("Valor Total US$"));
        EXPECT_TRUE(rotulos.contains("Desconto em US$"));
        QLabel* frequencia = nullptr;
        for (QLabel* l : p.findChildren<QLabel*>())
            if (l->text() == " Frequência")
                frequencia = l;
        ASSERT_TRUE(frequencia);
        p.MudarAba(AbaPlano::PreDatado);
        p.IncrementarMes->setChecked(true);
        EXPECT_FALSE(frequencia->isVisible());
        p.IncrementarMes->setChecked(false);
        EXPECT_TRUE(frequencia->isVisible());

        // The text has the letter O in place of a zero. After the refusal the stored total is
        // still 80, so nothing was written.
        p.DbDesconto->setText("1O,00");
        emit p.DbDesconto->editingFinished();
        EXPECT_TRUE(mensagens->saw("Valor Desconto está Incorreto"));
        EXPECT_EQ(value("select cast(total as decimal(12,2)) from venda where numero='VN300'"), "80.00");
        p.DbDesconto->setText("8,00");
        emit p.DbDesconto->editingFinished();
        EXPECT_EQ(value("select cast(total as decimal(12,2)) from venda where numero='VN300'"), "72.00");
        EXPECT_TRUE(p.DataEntrada->hasFocus());
        // The focus is taken elsewhere first. It was already on the expected box, and without this
        // step the next focus check would pass even if nothing moved.
        p.DataEmissao->setFocus();
        p.DescontoPercentual->setText("25");
        emit p.DescontoPercentual->editingFinished();
        // 25 % is taken from the original 80 and replaces the earlier 8,00: 80 - 20 = 60. Applied
        // on top of the 72 it would have given 54.
        EXPECT_EQ(value("select cast(total as decimal(12,2)) from venda where numero='VN300'"), "60.00");
        EXPECT_TRUE(p.DataEntrada->hasFocus());

        ContasDaVenda(p);
        p.CbFormaParcela->setText("BOLETO");
        p.EdQtdeParcelas->setText("2");
        p.EdFrequencia->setText("30");
        p.SigaPagamentoClick();
        ASSERT_EQ(p.plano().size(), 2u);
        EXPECT_TRUE(p.DbgPagar->hasFocus());
        EXPECT_EQ(p.DbgPagar->currentRow(), 0);

        p.TSForma->setCurrentIndex(p.TSForma->indexOf(p.findChild<QWidget*>("PgContaCliente")));
        EXPECT_TRUE(p.DataEmissao->hasFocus());
        // The counting date's caption opens the date picker for it; the down payments read as
        // money once typed.
        dialogos.whenOpened<TCalendario>([](TCalendario& calendario) {
            // This callback is queued before the click because the calendar, like the payment
            // window, holds the caller until it closes.
            calendario.CalendarioData->setSelectedDate(QDate(2025, 4, 10));
            QTest::mouseClick(calendario.BtOk, Qt::LeftButton);
        });
        auto* calendario = p.findChild<QPushButton*>("Image8");
        ASSERT_TRUE(calendario);
        QTest::mouseClick(calendario, Qt::LeftButton);
        EXPECT_EQ(p.DataContagem->text(), "10/04/2025");
        for (QLineEdit* entrada : {p.Entrada, p.ValorEntradaCartao}) {
            entrada->setText("1234,5");
            emit entrada->editingFinished();
            EXPECT_EQ(entrada->text(), "1.234,50");
        }
        p.reject();
    });
    PagamentoMontar(pedido);
    SimboloMoeda = simbolo;
    EXPECT_TRUE(aberta);
    db->exec("delete from venda where numero='VN300'");
}

// "Ins" numbers the new row one past the last character of the current row's document (123-F09
// gives 123-F010; an empty plan gives 1), and the status bar follows the current row: being
// added, refused while changed, kept, and kept again after a row is deleted.
TEST_F(LancamentoPlanoTest, InsertNumbersTheRowAndTheStatusFollowsIt)
{
    PedidoPagamento pedido = vendaDeMaria(30);
    bool aberta = false;
    dialogos.whenOpened<TPagamentoVenda>([&](TPagamentoVenda& p) {
        aberta = true;
        EXPECT_EQ(p.StatusPagar->text(), "");
        p.IncluirClick();
        ASSERT_EQ(p.plano().size(), 1u);
        EXPECT_EQ(p.plano()[0].documento, "1");
        EXPECT_EQ(p.StatusPagar->text(), "Inclusão");
        // A zero amount is refused, so the row stays in its changed state until the next valid
        // amount is typed.
        p.CelulaDigitada(0, ColunaPlano::Valor, "0");
        EXPECT_EQ(p.StatusPagar->text(), "Alteração");
        p.CelulaDigitada(0, ColunaPlano::Valor, "12,00");
        EXPECT_EQ(p.StatusPagar->text(), "Gravado");
        p.CelulaDigitada(0, ColunaPlano::Documento, "123-F09");
        // The new number comes from the current row, so the row has to be selected. The last
        // character of 123-F09 is 9, which becomes 10 and is put back after "123-F0", giving
        // 123-F010.
        p.DbgPagar->setCurrentCell(0, 0);
        p.IncluirClick();
        ASSERT_EQ(p.plano().size(), 2u);
        EXPECT_EQ(p.plano()[1].documento, "123-F010");
        EXPECT_EQ(p.StatusPagar->text(), "Inclusão");
        // The row just added is the current one, so it is the one removed, and the status goes
        // back to that of the kept row.
        p.ExcluirPagarClick();
        EXPECT_EQ(p.plano().size(), 1u);
        EXPECT_EQ(p.StatusPagar->text(), "Gravado");
        p.reject();
    });
    PagamentoMontar(pedido);
    EXPECT_TRUE(aberta);
}

// "&Realizar" asks for a plan first and keeps its panel open meanwhile; the row it pays is kept
// as a typed row is, so a row due on a Saturday is asked about the Monday once it is paid.
TEST_F(LancamentoPlanoTest, PayingARowWithADiscountKeepsItAsTyped)
{
    // The weekend option must be off while the Saturday is typed, or the row would ask to move at
    // that moment. It is switched on later, so the question can come just from the payment.
    db->exec("delete from cfblob");
    PedidoPagamento pedido = vendaDeMaria(100);
    bool aberta = false;
    dialogos.whenOpened<TPagamentoVenda>([&](TPagamentoVenda& p) {
        aberta = true;
        p.findChild<QPushButton*>("RealizarPagar")->click();
        ASSERT_TRUE(p.PnPagamentoDesconto->isVisible());
        p.findChild<QPushButton*>("SigaDesconto")->click();
        EXPECT_TRUE(mensagens->saw(", Você precisa Distribuir os Pagamento com [ F7 ] antes de Realizar a "
                                   "Baixa com Desconto !!!"));
        EXPECT_TRUE(p.PnPagamentoDesconto->isVisible());

        p.IncluirClick();
        p.CelulaDigitada(0, ColunaPlano::Valor, "100,00");
        p.CelulaDigitada(0, ColunaPlano::Vencimento, "01/03/2025"); // a Saturday
        ASSERT_EQ(p.plano().at(0).vencimento, QDate(2025, 3, 1));
        opcao("mudadiautil");
        mensagens->answer("SIM");
        p.DbgPagar->setCurrentCell(0, 0);
        p.EdPagamentoDesconto->setText("10");
        p.findChild<QPushButton*>("SigaDesconto")->click();
        EXPECT_TRUE(mensagens->saw("definidade para um Sábado"));
        EXPECT_FALSE(p.PnPagamentoDesconto->isVisible());
        const ParcelaPlano& paga = p.plano().at(0);
        // The payment takes the due date as it was, Saturday 01/03, and the due date moves to
        // Monday 03/03 afterwards. Reversing the two steps would date the payment on the Monday.
        // The amount is 100 less 10 % = 90.
        EXPECT_EQ(paga.pagamento, QDate(2025, 3, 1));
        EXPECT_DOUBLE_EQ(paga.valorReal, 90);
        EXPECT_EQ(paga.vencimento, QDate(2025, 3, 3));
        EXPECT_EQ(p.StatusPagar->text(), "Gravado");
        p.reject();
    });
    PagamentoMontar(pedido);
    EXPECT_TRUE(aberta);
    // The option is removed so that it does not stay on after this case.
    db->exec("delete from cfblob");
}
