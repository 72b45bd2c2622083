#include "lancamento_fixture.h"

TEST_F(LancamentoTest, VendaGravaCabecalhoItensEstoqueCaixaERecebiveis)
{
    const ResultadoVendaCaixa r = LancarVendaCaixa(pedido(10, 7));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.numero, "VN-00000001/a0");
    EXPECT_EQ(value("select concat(numero,'|',tipo,'|',total*1e0,'|',cliente,'|',vendedor) from venda"),
              "VN-00000001/a0|1|17|CONSUMIDOR|JOAO");
    EXPECT_EQ(value("select group_concat(concat(codigo,':',qtde*1e0,':',total*1e0) order by codigo) from "
                    "vendadet where "
                    "numero='VN-00000001/a0'"),
              "P1:2:10,P2:1:7");
    EXPECT_DOUBLE_EQ(saldo("P1"), 8);
    EXPECT_DOUBLE_EQ(saldo("P2"), 9);
    EXPECT_EQ(
        value("select group_concat(concat(documento,':',formapagamento,':',valor*1e0,':',numerodocumento) "
              "order by documento) from caixa"),
        "VN-00000001/a0-F01:DINHEIRO:10:PRODUTO,VN-00000001/a0-F02:CARTAO:7:PRODUTO");
    // The cash line paid now stays out of the receivables unless the option sends it.
    EXPECT_EQ(value("select group_concat(concat(documento,':',tipo,':',valorprevisto*1e0,':',conciliado)) "
                    "from recpag"),
              "VN-00000001/a0-F02:2:7:NÃO");
}

// Any step that fails takes back every step before it: header, items, stock and cash entries.
TEST_F(LancamentoTest, FalhaNoMeioNaoDeixaNadaDaVenda)
{
    db->exec("rename table recpag to recpag_fora");
    const ResultadoVendaCaixa r = LancarVendaCaixa(pedido(10, 7));
    db->exec("rename table recpag_fora to recpag");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.erro.isEmpty());
    EXPECT_EQ(count("select count(*) from venda"), 0);
    EXPECT_EQ(count("select count(*) from vendadet"), 0);
    EXPECT_EQ(count("select count(*) from caixa"), 0);
    EXPECT_DOUBLE_EQ(saldo("P1"), 10);
    EXPECT_DOUBLE_EQ(saldo("P2"), 10);
    // The checkout keeps the sale for another try.
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 2);
}

TEST_F(LancamentoTest, PagamentoDetalhadoInacabadoNaoLancaNada)
{
    for (const bool enviado : {false, true}) {
        SCOPED_TRACE(enviado);
        PedidoLancamentoVenda p = pedido(17, 0);
        p.pagamentoDetalhado = true;
        int chamadas = 0;
        QString cabecalhoVisto;
        p.pagamentoDetalhadoTela = [&](const QString& numero) {
            ++chamadas;
            // The payment plan screen finds the header it lays the plan out on.
            cabecalhoVisto = value("select count(*) from venda where numero='" + numero + "'");
            return enviado;
        };
        const ResultadoVendaCaixa r = LancarVendaCaixa(p);
        EXPECT_EQ(chamadas, 1);
        EXPECT_EQ(r.ok, enviado);
        EXPECT_EQ(count("select count(*) from venda"), enviado ? 1 : 0);
        EXPECT_EQ(count("select count(*) from vendadet"), enviado ? 2 : 0);
        EXPECT_DOUBLE_EQ(saldo("P1"), enviado ? 8 : 10);
        // The detailed payment writes the receivables and cash itself.
        EXPECT_EQ(count("select count(*) from caixa"), 0);
        EXPECT_EQ(count("select count(*) from recpag"), 0);
        if (!enviado) {
            EXPECT_TRUE(r.erro.contains("você não lançou o pagamento detalhado"));
        }
    }
}

// The change given back out of a card payment is one cash-book row of the sale, however many
// previews built the payment lines before the confirmation.
TEST_F(LancamentoTest, TrocoNoLivroCaixaUmaVezSo)
{
    PedidoLancamentoVenda p = pedido(5, 27, 15);
    GravarLinhasPagamento(p.linhas);
    GravarLinhasPagamento(p.linhas);
    const ResultadoVendaCaixa r = LancarVendaCaixa(p);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(value("select group_concat(concat(valor*1e0,':',formapagamento,':',cliente)) from caixa where "
                    "documento='VN-00000001/a0-T0'"),
              "-15:( - ) Troco:Pramvex Plus");
    EXPECT_EQ(value("select count(*) from " + db->name() + "tmp.temppagara0"),
              QString::number(p.linhas.size()));
}

TEST_F(LancamentoTest, PreVendaCapturadaSaiDoTransitoComAVenda)
{
    db->exec("insert into transito (numero,empresa,cliente) values ('PV-00000009','LOJA','MARIA')");
    db->exec("insert into ittrans (numero,empresa,codigo) values ('PV-00000009','LOJA','P1')");
    PedidoLancamentoVenda p = pedido(17, 0);
    p.origem = "PV-00000009";
    p.numeroVendaVisivel = true;
    ASSERT_TRUE(LancarVendaCaixa(p).ok);
    EXPECT_EQ(count("select count(*) from transito"), 0);
    EXPECT_EQ(count("select count(*) from ittrans"), 0);
}

TEST_F(LancamentoTest, LimparCheckoutDepoisDaVenda)
{
    db->exec("insert into cfbalcaoa0 (pagamento1,forma2,cliente) values (17,'CARTAO','MARIA')");
    LimparCheckoutPago("LOJA");
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    EXPECT_EQ(value("select concat(pagamento1*1e0,'|',forma2,'|',cliente) from cfbalcaoa0"), "0||");
}
