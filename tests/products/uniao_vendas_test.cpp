/*
 * Tests the joining of several sales, or production orders, of one client into a single pre-order.
 * CapturarUniao selects the documents of a filter into a work table of the machine, and
 * UnirMovimentos turns that selection into the pre-order, so each joining here follows a capture.
 * The tests cover which lines are merged, how the total is rounded and who is named as
 * salesperson. The last ones break the write, or lose the server's reply, and check that no
 * partial pre-order, used number or duplicate remains.
 */
#include "products/documents/uniao_vendas.h"

#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "support/qvdb_connections.h"
#include "support/tcp_proxy.h"
#include "support/zefra_test.h"

// Three sales fall within the filter's period and one before it. The discounts and items are
// chosen so that two lines merge, one stays apart and one is a removed line.
class UniaoVendasTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // The machine code is part of the work table names (tempvendaa0) and of the pre-order
        // number (PP-00000001/a0), so changing it here means changing those texts too.
        CodigoMaquina = "a0";
        NomeUsuario = "ANA";
        PrimeiroCampoSql("select 1", &QvDbGlobal().Rede);
        tabelasVazias({"venda", "vendadet", "cliente", "vendedor", "contador", "empresa", "tempvendaa0",
                       "producao", "produtos", "postagem", "chavepostagema0"});
        // The counter row starts without a pre-order number, so the first one given out is 1.
        db->exec("insert into contador (anoatual) values ('26')");
        db->exec("insert into cliente (fantasia) values ('JOAO')");
        IdVendedorUsuario = "5";
        NomeCompletoUsuario = "Ana Maria";
        db->exec("insert into vendedor (nome,apelido,id_vendedor) values ('Ana Maria','ANA',5)");
        venda("VN-1", "2026-12-02", "123", 1);
        venda("VN-2", "2026-12-05", "", 0.5);
        venda("VN-3", "2026-12-09", "", 0);
        venda("VN-9", "2026-11-30", "9", 0); // outside the period
        item("VN-1", "001", 10, 1, 0, "1", "CAFE");
        item("VN-1", "002", 4, 1, 0, "R", "ACUCAR"); // removed
        item("VN-2", "001", 10, 1, 0, "1", "CAFE");
        item("VN-3", "001", 10, 1, 1, "1", "CAFE"); // another discount: its own line
    }
    // The header total is fixed at 10 whatever the items add up to. Three headers less 1.5 would
    // give 28.5, so the expected 27.5 shows that the pre-order's total comes from the lines.
    void venda(const QString& n, const QString& data, const QString& cupom, double desconto)
    {
        db->exec(
            "insert into venda (numero,empresa,tipo,data,cliente,cupomfiscal,descontototal,total) values ('" +
            n + "','LOJA','1','" + data + "','JOAO','" + cupom + "'," + QString::number(desconto) + ",10)");
    }
    // The line total is derived: 10 x 1 less a discount of 1 gives the 9 expected for VN-3.
    // QString::number keeps six significant digits, so longer amounts would reach the table
    // rounded.
    void item(const QString& n, const QString& codigo, double preco, double qtde, double vldesconto,
              const QString& tipo, const QString& descricao)
    {
        db->exec("insert into vendadet "
                 "(numero,empresa,codigo,precovenda,qtde,total,vldesconto,tipo,detalhada) values "
                 "('" +
                 n + "','LOJA','" + codigo + "'," + QString::number(preco) + "," + QString::number(qtde) +
                 "," + QString::number(preco * qtde - vldesconto) + "," + QString::number(vldesconto) + ",'" +
                 tipo + "','" + descricao + "')");
    }
    // VN-3 is dated on the closing day, so it is captured only if that day counts as inside.
    FiltroUniao filtro() const { return {"JOAO", QDate(2026, 12, 1), QDate(2026, 12, 9), "LOJA"}; }
};

TEST_F(UniaoVendasTest, FiltroRecusaClienteDesconhecido)
{
    FiltroUniao f = filtro();
    f.cliente = "MARIA";
    EXPECT_EQ(ValidarFiltroUniao(f), "ANA, Cliente não encontrado !!!");
    f.cliente = "";
    EXPECT_EQ(ValidarFiltroUniao(f), "ANA, Cliente não pode ficar em branco !!!");
    f = filtro();
    f.empresa = "";
    EXPECT_EQ(ValidarFiltroUniao(f), "ANA, empresa não pode ficar em branco !!!");
    EXPECT_TRUE(ValidarFiltroUniao(filtro()).isEmpty());
}

TEST_F(UniaoVendasTest, CapturaNoPeriodoInclusivoESoComCupom)
{
    EXPECT_EQ(CapturarUniao(filtro()), 3);
    FiltroUniao f = filtro();
    f.soComCupom = true;
    // Only VN-1 remains: VN-9 has a coupon too, but its date is outside the period.
    EXPECT_EQ(CapturarUniao(f), 1);
    EXPECT_EQ(count("select count(*) from tempvendaa0"), 1) << "each capture starts the list anew";
}

TEST_F(UniaoVendasTest, JuntaItensIguaisNumPrePedido)
{
    ASSERT_EQ(CapturarUniao(filtro()), 3);
    const QString numero = UnirMovimentos(filtro(), true);
    EXPECT_EQ(numero, "PP-00000001/a0");
    EXPECT_EQ(value("select concat(tipo,' ',vendedor,' ',cliente) from venda where numero='" + numero + "'"),
              "D Ana Maria JOAO");
    // Code 001 of VN-1 and VN-2 becomes one line of quantity 2 and total 20. The removed item
    // keeps its type R and its own line, and VN-3's item stays apart because its discount differs.
    EXPECT_EQ(
        value(
            "select group_concat(concat(codigo,':',tipo,':',cast(qtde as signed),':',cast(total as signed)) "
            "order by recno) from vendadet where numero='" +
            numero + "'"),
        "001:1:2:20,002:R:1:4,001:1:1:9");
    // The coupon number of the source sale is added to the line's description.
    EXPECT_EQ(value("select detalhada from vendadet where numero='" + numero + "' and tipo='R'"),
              "ACUCAR  Cupom Fiscal = 123");
    // Live lines 29 less the gathered discounts 1.5.
    EXPECT_EQ(value("select total from venda where numero='" + numero + "'").toDouble(), 27.5);
    // All four sales are still there, VN-9 included.
    EXPECT_EQ(count("select count(*) from venda where tipo='1'"), 4) << "the gathered sales stay";
    EXPECT_TRUE(mensagens->saw("União das Vendas gerada com Sucesso Pré-Pedido número [PP-00000001/a0]"));
}

TEST_F(UniaoVendasTest, VendedorEOUsuarioPeloCodigo)
{
    // Another staff member took the same nickname first: the pre-order is still the user's.
    db->exec("delete from vendedor");
    // Both rows answer to ANA, so a lookup by nickname could return either; only id_vendedor tells
    // them apart.
    db->exec(
        "insert into vendedor (nome,apelido,id_vendedor) values ('Ana Paula','ANA',3),('Ana Maria','ANA',5)");
    struct Caso
    {
        const char* id;
        const char* nomeSessao;
        const char* vendedor;
    };
    for (const Caso& c : {Caso{"5", "Ana Maria", "Ana Maria"}, Caso{"3", "Ana Paula", "Ana Paula"},
                          // A user whose row is gone keeps the full name read at login.
                          Caso{"9", "Ana Sessao", "Ana Sessao"}}) {
        IdVendedorUsuario = c.id;
        NomeCompletoUsuario = c.nomeSessao;
        // A new capture for each case, so that the joining makes a new pre-order.
        ASSERT_EQ(CapturarUniao(filtro()), 3);
        const QString numero = UnirMovimentos(filtro(), true);
        EXPECT_EQ(value("select concat(operador,'|',vendedor) from venda where numero='" + numero + "'"),
                  QString("ANA|") + c.vendedor)
            << c.id;
    }
}

TEST_F(UniaoVendasTest, TotalAoCentavoExato)
{
    // Lines of 1,0025 each less the discounts 1,5: 0,505, whose half cent goes up.
    db->exec("delete from vendadet");
    // Each line rounded by itself would be 1.00 and the total 0.50; the sum 2.005 less 1.5 has to
    // be rounded once, to 0.51. Different codes keep the two lines apart in both modes.
    item("VN-1", "003", 1.0025, 1, 0, "1", "PAO");
    item("VN-2", "004", 1.0025, 1, 0, "1", "PAO");
    for (const bool juntar : {false, true}) {
        ASSERT_EQ(CapturarUniao(filtro()), 3);
        const QString numero = UnirMovimentos(filtro(), juntar);
        EXPECT_EQ(value("select cast(total as char) from venda where numero='" + numero + "'").toDouble(),
                  0.51)
            << juntar;
    }
}

TEST_F(UniaoVendasTest, SemJuntarCadaItemViraUmaLinha)
{
    ASSERT_EQ(CapturarUniao(filtro()), 3);
    const QString numero = UnirMovimentos(filtro(), false);
    // Two items of VN-1 and one each of VN-2 and VN-3; the equal CAFE lines are not merged.
    EXPECT_EQ(count("select count(*) from vendadet where numero='" + numero + "'"), 4);
    // The last line comes from VN-3, which has no coupon, so only the description and a space
    // remain.
    EXPECT_EQ(value("select detalhada from vendadet where numero='" + numero +
                    "' and recno=(select max(recno) from "
                    "vendadet)"),
              "CAFE ");
}

// A production order's item reaches its pre-order line whole: its tax situation and the
// salesperson's commission as well as the product, the amounts and the taxes.
TEST_F(UniaoVendasTest, OrdensDeProducaoLevamCadaColunaDoItem)
{
    db->exec("insert into producao (numero,empresa,tipo,data,cliente,descontototal,total) values "
             "('OP-1','LOJA','Z','2026-12-03','JOAO',0,30)");
    db->exec("insert into produtos (numero,empresa,codigo,descricao,detalhada,precovenda,codigofornecedor,"
             "icms,ipi,vlipi,sittrib,vendedor,comissao,vlcomissao,qtde,total,unidade) values ('OP-1','LOJA',"
             "'007','MESA','MESA DE PINHO',15,'789',18,5,1.5,'060','BETO',2.5,0.75,2,30,'UN')");
    FiltroUniao f = filtro();
    // Switches the source from venda and vendadet to producao and produtos.
    f.producao = true;
    ASSERT_EQ(CapturarUniao(f), 1);
    const QString numero = UnirMovimentos(f, false);
    ASSERT_FALSE(numero.isEmpty());
    const struct
    {
        // The column name is pasted into the select, so one table of cases can cover text and
        // amounts. Amounts are compared as numbers, so the decimals the server prints do not
        // matter.
        const char* coluna;
        const char* texto; // or, when null, the amount
        double valor;
    } casos[] = {
        {"codigo", "007", 0},           {"descricao", "MESA", 0},   {"detalhada", "MESA DE PINHO", 0},
        {"codigofornecedor", "789", 0}, {"sittrib", "060", 0},      {"vendedor", "BETO", 0},
        {"unidade", "UN", 0},           {"tipo", "D", 0},           {"empresa", "LOJA", 0},
        {"precovenda", nullptr, 15},    {"icms", nullptr, 18},      {"ipi", nullptr, 5},
        {"vlipi", nullptr, 1.5},        {"comissao", nullptr, 2.5}, {"vlcomissao", nullptr, 0.75},
        {"qtde", nullptr, 2},           {"total", nullptr, 30},
    };
    for (const auto& c : casos) {
        const QString lido =
            value(QString("select ") + c.coluna + " from vendadet where numero='" + numero + "'");
        if (c.texto)
            EXPECT_EQ(lido, c.texto) << c.coluna;
        else
            EXPECT_DOUBLE_EQ(lido.toDouble(), c.valor) << c.coluna << " " << lido.toStdString();
    }
    EXPECT_TRUE(mensagens->saw("União das Ops gerada com Sucesso Pré-Pedido número [" + numero + "]"));
}

TEST_F(UniaoVendasTest, FalhaNaoDeixaPrePedidoNemGastaNumero)
{
    ASSERT_EQ(CapturarUniao(filtro()), 3);
    // Writing one line first makes sure this month's log table exists before it is emptied and
    // counted.
    GravarLog("Aviso", "a tabela do mês existe");
    const QString log = NomeTabelaLogDe(DataHoje());
    db->exec("delete from " + log);
    // An item that cannot be written; the posting's own stamp, the last statement of the unit,
    // refused after the pre-order and its log line.
    const struct
    {
        // Each break is undone by its pair at the end of the round; otherwise the second case
        // would fail for the first one's reason.
        const char* quebra;
        const char* conserto;
    } casos[] = {
        {"alter table vendadet drop column indic_producao",
         "alter table vendadet add indic_producao char(1)"},
        {"create trigger recusa_referencia before update on postagem for each row signal sqlstate '45000' "
         "set message_text='recusada'",
         "drop trigger recusa_referencia"},
    };
    for (const auto& c : casos) {
        // Without this, the message of the first failure would satisfy the check of the second.
        mensagens->shown.clear();
        db->exec(c.quebra);
        EXPECT_TRUE(UnirMovimentos(filtro(), true).isEmpty()) << c.quebra;
        EXPECT_TRUE(mensagens->saw("a união não foi gerada, nada foi gravado")) << c.quebra;
        EXPECT_EQ(count("select count(*) from venda where tipo='D'"), 0) << c.quebra;
        // The counter is back at 0, so the number is taken in the same transaction as the
        // pre-order.
        EXPECT_EQ(value("select coalesce(PrePedido,0) from contador"), "0") << c.quebra;
        db->exec(c.conserto);
    }
    GravarLog("Aviso", "depois das falhas"); // writes whatever line was kept waiting
    EXPECT_EQ(count("select count(*) from " + log + " where operacao='Gerou Movimento'"), 0)
        << "no line names a pre-order that was rolled back";
}

// The server writes the pre-order but its reply never arrives: joining again makes no second one.
TEST_F(UniaoVendasTest, RespostaPerdidaNaoFazSegundoPrePedido)
{
    // The lost reply is simulated by a TCP proxy between program and server, which needs a port to
    // forward to.
    if (!TestServerPort())
        GTEST_SKIP() << "the test server has no TCP port";
    ASSERT_EQ(CapturarUniao(filtro()), 3);
    TcpProxy proxy(TestServerPort());
    // Done after the capture, so only the joining passes through the faulty link.
    PointRedeThroughProxy(proxy);
    proxy.dropReplyTo("COMMIT");
    // Refusing the reconnections as well keeps the program from asking whether the commit went
    // through, so it has to report the outcome as unknown.
    proxy.refuseConnections(1000);

    EXPECT_TRUE(UnirMovimentos(filtro(), true).isEmpty());
    EXPECT_TRUE(mensagens->saw("não foi possível saber se o pré-pedido da união foi gravado"));

    proxy.refuseConnections(0);
    mensagens->shown.clear();
    // Without a new capture, the second call finds the pre-order already written and returns its
    // number.
    EXPECT_EQ(UnirMovimentos(filtro(), true), "PP-00000001/a0");
    EXPECT_TRUE(mensagens->saw("já tinha sido gravado"));
    EXPECT_TRUE(mensagens->saw("Pré-Pedido número [PP-00000001/a0]"));
    EXPECT_EQ(count("select count(*) from venda where tipo='D'"), 1);
    // The counter moved once, in step with the single pre-order.
    EXPECT_EQ(value("select coalesce(PrePedido,0) from contador"), "1");

    // A new capture and joining make a new pre-order.
    ASSERT_EQ(CapturarUniao(filtro()), 3);
    EXPECT_EQ(UnirMovimentos(filtro(), true), "PP-00000002/a0");
}
