#include "core/documents/precos_venda.h"
#include "core/text/conversoes.h"
#include "documentos_fixture.h"

// Sale prices, the apportionment of a document's discount and the discount release, on the
// test's own server.
class PrecosVendaTest : public DocumentosTest
{
protected:
    void SetUp() override
    {
        DocumentosTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"promocoes", "estoquepreco"});
        produto("P1", 0, ",precovenda,precopromocao,precorevenda,precopromocaorevenda", ",10,0,8,7");
    }
};

TEST_F(PrecosVendaTest, PriceByTypePromotionAndTable)
{
    struct Caso
    {
        const char* nome;
        const char* preparo;
        const char* tipo;
        double preco;
    };
    const Caso casos[] = {
        {"sale", "", "1", 10},
        {"promotion without price gives the sale price", "", "2", 10},
        {"resale", "", "3", 8},
        {"resale promotion", "", "4", 7},
        {"running product promotion",
         "update estoque set precopromocao=6,PromocaoInicio=now()-interval 1 day,PromocaoFim=now()+interval "
         "1 day",
         "1", 6},
        {"promotion ended at midnight today",
         "update estoque set precopromocao=6,PromocaoInicio=now()-interval 3 day,PromocaoFim=curdate()", "1",
         10},
        {"dated promotion",
         "insert into promocoes (empresa,codigo,datainicio,datafim,precovenda) values "
         "('LOJA','P1',curdate(),curdate(),9)",
         "3", 9},
        {"customer's price table",
         "insert into estoquepreco (TabelaCodigo,codigo,empresa,preco) values ('T1','P1','LOJA',9.5)", "1",
         9.5},
    };
    db->exec("insert into cliente (fantasia,tabelapreco) values ('JOSE','T1')");
    for (const Caso& c : casos) {
        db->exec("delete from promocoes");
        db->exec("delete from estoquepreco");
        db->exec("update estoque set precopromocao=0,PromocaoInicio=null,PromocaoFim=null");
        if (*c.preparo)
            db->exec(c.preparo);
        EXPECT_DOUBLE_EQ(PrecoVendaProduto(" JOSE ", "P1", "LOJA", c.tipo), c.preco) << c.nome;
        QString texto;
        EXPECT_TRUE(PrecoVendaTexto("JOSE", "P1", "LOJA", c.tipo, texto));
        EXPECT_DOUBLE_EQ(TextoParaValor(texto), c.preco) << c.nome;
    }
    EXPECT_EQ(PrecoVendaProduto("JOSE", "NADA", "LOJA", "1"), 0);
}

TEST_F(PrecosVendaTest, DocumentDiscountIsSpreadWithTheRemainderOnTheLargestItem)
{
    db->exec("insert into venda (empresa,numero,tipo,total,descontototal,acrescimototal) values "
             "('LOJA','VN-00000001/a0','1',90,10,0)");
    for (const char* t : {"33.33", "33.33", "33.34"})
        db->exec(QString("insert into vendadet (empresa,numero,tipo,codigo,total) values "
                         "('LOJA','VN-00000001/a0','1','P1',") +
                 t + ")");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,total) values "
             "('LOJA','VN-00000001/a0','1','TXSERVICO',0)");
    EXPECT_TRUE(RatearDesconto("LOJA", "VN-00000001/a0"));
    EXPECT_EQ(value("select group_concat(vldesconto order by recno) from vendadet where codigo='P1'"),
              "3.3300,3.3300,3.3400");
    // Spread once, the header carries no discount any more: a second call changes nothing.
    EXPECT_FALSE(RatearDesconto("LOJA", "VN-00000001/a0"));
    EXPECT_EQ(value("select group_concat(vldesconto order by recno) from vendadet where codigo='P1'"),
              "3.3300,3.3300,3.3400");
    EXPECT_EQ(value("select round(sum(total),4) from vendadet"), "90.0000");
    EXPECT_DOUBLE_EQ(value("select coalesce(vldesconto,0) from vendadet where codigo='TXSERVICO'").toDouble(),
                     0);
    EXPECT_DOUBLE_EQ(value("select total from venda").toDouble(), 90);
    EXPECT_EQ(value("select coalesce(descontototal,'null') from venda"), "null");
}

TEST_F(PrecosVendaTest, DiscountAboveTheMaximumNeedsARelease)
{
    Settings().set("DescontoMaximo", 5.0);
    // 2,00 on 2 x 10,00 is 10 %: refused (no release window in this layer), the discount clears.
    EXPECT_EQ(LiberarDescontoItem("JOSE", "VN-1", "LOJA", "P1", 2, 10, 2, 0), 0);
    EXPECT_TRUE(
        mensagens->saw("Desconto superior ao Máximo permitido na configuração/vendedor que é de (5,00 %)"));
    // Within the maximum the value is kept as given.
    EXPECT_DOUBLE_EQ(LiberarDescontoItem("JOSE", "VN-1", "LOJA", "P1", 2, 10, 0.8, 0), 0.8);
    EXPECT_DOUBLE_EQ(LiberarDescontoItem("JOSE", "VN-1", "LOJA", "P1", 2, 10, 0, 4), 4);
}

TEST_F(PrecosVendaTest, ProfitOfASaleOverPurchasePrices)
{
    db->exec("update estoque set precocompra=5");
    produto("P2", 0, ",precocompra", ",0");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,total,qtde) values "
             "('LOJA','VN-1','1','P1',20,2),('LOJA','VN-1','1','P2',50,1),('LOJA','VN-1','1','P1',0,0)");
    EXPECT_DOUBLE_EQ(LucroMedioVenda("VN-1", "LOJA"), 100);
    db->exec("delete from vendadet");
    EXPECT_DOUBLE_EQ(LucroMedioVenda("VN-1", "LOJA"), 0);
}
