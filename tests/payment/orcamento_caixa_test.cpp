/*
 * Saves quotes with GravarOrcamentoCaixa and reads the header back from os and the items from
 * osdet. The request carries only the sale's general data; the items come from the checkout table
 * that the base fixture prepares. The number shown to the user is checked without a database.
 */
#include "lancamento_fixture.h"

#include "payment/orcamento_caixa.h"

class OrcamentoCaixaTest : public LancamentoTest
{
protected:
    void SetUp() override
    {
        LancamentoTest::SetUp();
        // A skip raised in the base SetUp returns from that function only, so without this test
        // the deletes below would still run.
        if (IsSkipped())
            return;
        // Several checks read or count these tables without a filter, so rows left by another test
        // would change their results.
        db->exec("delete from os");
        db->exec("delete from osdet");
    }
    PedidoOrcamentoCaixa pedidoOrcamento()
    {
        PedidoOrcamentoCaixa p;
        p.empresa = "LOJA";
        p.cliente = "MARIA";
        p.vendedor = "JOAO";
        p.desconto = 2;
        return p;
    }
};

TEST_F(OrcamentoCaixaTest, VendaNovaViraOrcamentoNumerado)
{
    const ResultadoOrcamentoCaixa r = GravarOrcamentoCaixa(pedidoOrcamento());
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_TRUE(r.numero.startsWith("OR-")) << r.numero.toStdString();
    // Multiplying by 1e0 makes the decimals print without trailing zeros. The total is 10 + 7 less
    // the discount of 2; the items keep their full values.
    EXPECT_EQ(value("select concat(numero,'|',tipo,'|',total*1e0,'|',descontototal*1e0,'|',cliente) from os"),
              r.numero + "|3|15|2|MARIA");
    EXPECT_EQ(value("select group_concat(concat(codigo,':',tipo,':',total*1e0) order by recno) from osdet"),
              "P1:3:10,P2:3:7");
    // A quote moves no stock and writes no cash.
    EXPECT_DOUBLE_EQ(saldo("P1"), 10);
    EXPECT_EQ(count("select count(*) from caixa"), 0);
}

TEST_F(OrcamentoCaixaTest, OrcamentoCapturadoSubstituidoOuMantido)
{
    for (const bool manter : {false, true}) {
        SCOPED_TRACE(manter);
        // SetUp runs once for the test, not for each pass of the loop.
        db->exec("delete from os");
        db->exec("delete from osdet");
        db->exec("insert into os (empresa,numero,tipo,total,data) values ('LOJA','OR-00000123/a0','3',99,"
                 "'2026-02-01')");
        // An item the checkout does not hold, so finding it afterwards shows whether the old quote
        // survived.
        db->exec("insert into osdet (empresa,numero,codigo) values ('LOJA','OR-00000123/a0','VELHO')");
        PedidoOrcamentoCaixa p = pedidoOrcamento();
        p.numeroBalcao = "OR-00000123/a0";
        p.dataCapturada = "01/02/2026";
        p.manterCapturado = manter;
        const ResultadoOrcamentoCaixa r = GravarOrcamentoCaixa(p);
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        EXPECT_EQ(r.numero == "OR-00000123/a0", !manter);
        EXPECT_EQ(count("select count(*) from osdet where codigo='VELHO'"), manter ? 1 : 0);
        EXPECT_EQ(count("select count(*) from os"), manter ? 2 : 1);
        if (!manter) {
            // The replacement keeps the captured quote's date, given as 01/02/2026.
            EXPECT_EQ(value("select data from os"), "2026-02-01");
        }
    }
}

TEST_F(OrcamentoCaixaTest, ItensDevolvidosRecusamOrcamento)
{
    // One returned item beside the ordinary ones is enough to refuse the whole quote.
    linha("P1", 1, 5, 0, 0, "D");
    const ResultadoOrcamentoCaixa r = GravarOrcamentoCaixa(pedidoOrcamento());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.erro.toStdString(),
              "ANA, não é permitido gerar orçamento com itens devolvidos. Verifique !!!");
    EXPECT_EQ(count("select count(*) from os"), 0);
}

TEST(OrcamentoNumero, MinasGeraisMostraSemZerosDoPrefixo)
{
    EXPECT_EQ(NumeroOrcamentoMostrado("OR-012345", "MINAS GERAIS"), "OR-12345");
    EXPECT_EQ(NumeroOrcamentoMostrado("OR-012345", "BAHIA"), "OR-012345");
}

// The quote's commission: the salesperson's percentage on the header's net total, the items
// carrying none; with the commission by product the header carries none and each item its own.
// The items never name a salesperson.
TEST_F(OrcamentoCaixaTest, ComissaoPeloVendedorOuPeloProduto)
{
    db->exec("delete from vendedor");
    // The same name in another company, at 50 %, shows that the percentage is looked up by company
    // too.
    db->exec("insert into vendedor (empresa,nome,percentual) values ('LOJA','JOAO',7.5),('OUTRA','JOAO',50)");
    db->exec("update itbalcaoa0 set comissao=3,vlcomissao=0.3 where codigo='P1'");
    for (const bool porProduto : {false, true}) {
        SCOPED_TRACE(porProduto);
        db->exec("delete from os");
        db->exec("delete from osdet");
        PedidoOrcamentoCaixa p = pedidoOrcamento();
        p.comissaoProduto = porProduto;
        const ResultadoOrcamentoCaixa r = GravarOrcamentoCaixa(p);
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        // 7,5 % of 15,00 is 1,125: 1,13 at the cent.
        EXPECT_EQ(value("select concat(comissao*1e0,'|',vlcomissao*1e0) from os"),
                  porProduto ? "0|0" : "7.5|1.13");
        // concat gives null if any argument is null, and group_concat leaves nulls out, so without
        // ifnull an item with no salesperson would vanish from the text.
        EXPECT_EQ(value("select group_concat(concat(codigo,':',comissao*1e0,':',vlcomissao*1e0,':',"
                        "ifnull(vendedor,'')) order by recno) from osdet"),
                  porProduto ? "P1:3:0.3:,P2:0:0:" : "P1:0:0:,P2:0:0:");
    }
}
