#include "lancamento_fixture.h"

#include "payment/confirmacao_pagamento.h"

#include "checkout/consultas_caixa.h"

#include "core/documents/document_counters.h"
#include "core/documents/movement_writers.h"
#include "platform/sql/transaction.h"
#include "support/sessao_esperando.h"
#include "support/unidade_pendente.h"

#include <chrono>
#include <future>
#include <string>
#include <thread>

// Two cash desks post at once: desk b1 (a connection of its own in another thread) has drawn its
// number and taken a unit of P1 inside its open unit of work when desk a0 posts a sale of two P1.
// a0 waits for b1's unit to end, then both sales stand with their own numbers and P1 lost three.
TEST_F(LancamentoTest, DuasCaixasLancandoAoMesmoTempo)
{
    db->exec("delete from contador");
    db->exec("insert into contador (Venda) values (0)");
    // a0's own session, whose wait b1 watches for.
    const QString sessaoA = ValorCaixa("select connection_id()", ConexaoCaixaRede());
    std::promise<void> bTravou;
    std::atomic<bool> aEsperou{false};
    const std::atomic<bool> nunca{false};
    qint64 numeroB = 0;
    // Joined however the case ends, so a failure on this side is reported, never a terminate.
    std::jthread caixaB([&] {
        const auto conexao = db->connect();
        Transaction unidade(*conexao);
        numeroB = AvancarContador(*conexao, "Venda", {}, {});
        conexao->execute("update estoque set saldo=saldo-1 where codigo='P1' and empresa='LOJA'");
        conexao->execute("insert into venda (numero,empresa,maquina,tipo,total) values ('VN-" +
                         QString::number(numeroB).rightJustified(8, '0') + "/b1','LOJA','b1','1',5)");
        bTravou.set_value();
        // b1 commits once a0 stands in a statement for 200 ms, which here only a wait for b1's
        // locks makes.
        aEsperou = SessaoEsperando(*db, sessaoA, nunca);
        unidade.commit();
    });
    bTravou.get_future().wait();
    PedidoLancamentoVenda p = pedido(17, 0);
    ResultadoVendaCaixa r;
    std::string excecao;
    try {
        p.numero = DecidirNumeroVenda({}, false, "LOJA");
        r = LancarVendaCaixa(p);
    } catch (const std::exception& e) {
        excecao = e.what();
    }
    caixaB.join();
    ASSERT_EQ(excecao, "");
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_TRUE(aEsperou);
    EXPECT_DOUBLE_EQ(saldo("P1"), 7);
    EXPECT_EQ(count("select count(distinct numero) from venda"), 2);
    EXPECT_NE(r.numero.mid(3, 8).toLongLong(), numeroB);
}

// A serial collected at desk a0 is sold at desk b1 first: b1's unit of work has taken it out of the
// serials in stock and is still open when a0 posts. a0 waits, then finds the serial gone: the sale
// is refused with nothing of it written, and the serial stays sold once.
TEST_F(LancamentoTest, SerialVendidoPorOutraCaixaNaoEVendidoDuasVezes)
{
    db->exec("insert into serie (empresa,codigo,codigobarra) values ('LOJA','P1','SER-9')");
    db->exec("insert into " + db->name() +
             "tmp.tempseriala0 (codigofornecedor,codigo,lancado,qtde,registro,empresa) select "
             "'SER-9','P1','S',1,recno,'LOJA' from itbalcaoa0 where codigo='P1'");
    ResultadoVendaCaixa r;
    {
        UnidadePendente b1(*db, {"delete from serie where codigobarra='SER-9'",
                                 "insert into serievn (numero,empresa,codigo,codigobarra) values "
                                 "('VN-00000009/b1','LOJA','P1','SER-9')"});
        r = LancarVendaCaixa(pedido(17, 0));
        EXPECT_EQ(b1.terminar(), "");
    }
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.erro.toStdString(), "ANA, o serial [SER-9] já foi vendido, verifique !!!");
    EXPECT_EQ(count("select count(*) from serievn where codigobarra='SER-9'"), 1);
    EXPECT_EQ(count("select count(*) from venda"), 0);
    EXPECT_EQ(count("select count(*) from caixa"), 0);
    EXPECT_DOUBLE_EQ(saldo("P1"), 10);
}

// A 100-item sale paid with three rows, against the movement writer writing the same document
// alone. Prints the medians; the goal is at most 150 ms and at most twice the writer's time.
TEST_F(LancamentoTest, DISABLED_VendaDeCemItensComTresFormas)
{
    db->exec("delete from itbalcaoa0");
    for (int i = 0; i < 100; ++i)
        db->exec("insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,precovenda) "
                 "values "
                 "('LOJA','B" +
                 QString::number(i) + "','BENCH','UN','S','Produto',1000,2)");
    auto carregar = [&] {
        db->exec("delete from itbalcaoa0");
        QStringList linhas;
        for (int i = 0; i < 100; ++i)
            linhas << "('B" + QString::number(i) + "','BENCH','LOJA','C',1,2,2,'UN')";
        db->exec(
            "insert into itbalcaoa0 (codigo,descricao,empresa,tipo,qtde,precovenda,total,unidade) values " +
            linhas.join(','));
    };
    auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::vector<double> venda, movimento;
    for (int rodada = 0; rodada < 9; ++rodada) {
        carregar();
        PedidoLancamentoVenda p = pedido(100, 50);
        p.numero = "VN-B" + QString::number(rodada);
        p.formas = {"CARTAO", "CHEQUE", ""};
        p.valores = {50, 50, 0};
        PagamentoTela t;
        t.totalItens = 200;
        t.dinheiro = 100;
        t.hoje = DataServidor;
        t.linhas[0] = {50, "CARTAO", "20/03/2026", "2", {}};
        t.linhas[1] = {50, "CHEQUE", "20/03/2026", "3", {}};
        t.linhas[2].parcelas = "1";
        p.linhas = MontarLinhasPagamento(t, [](const QString&) { return DadosFormaPagamento{}; }).linhas;
        const auto inicio = std::chrono::steady_clock::now();
        ASSERT_TRUE(LancarVendaCaixa(p).ok);
        venda.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());

        CabecalhoMovimento c;
        c.tabela = "venda";
        c.empresa = "LOJA";
        c.maquina = "a0";
        c.tipo = "1";
        c.contador = "VN";
        c.cliente = "CONSUMIDOR";
        std::vector<ItemMovimento> itens;
        for (int i = 0; i < 100; ++i) {
            ItemMovimento m;
            m.Empresa = "LOJA";
            m.Codigo = "B" + QString::number(i);
            m.Tipo = "1";
            m.Qtde = "1";
            m.PrecoVenda = "2,00";
            m.Total = "2,00";
            itens.push_back(m);
        }
        const auto inicio2 = std::chrono::steady_clock::now();
        EXPECT_FALSE(GravarMovimento(c, "vendadet", "S", itens).isEmpty());
        movimento.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio2).count());
    }
    const double mv = mediana(venda), mm = mediana(movimento);
    std::cout << "posting of a 100-item sale paid in three rows: median " << mv
              << " ms; movement writer alone: " << mm << " ms; ratio " << mv / mm
              << " (goal <= 150 ms and <= 2)\n";
}
