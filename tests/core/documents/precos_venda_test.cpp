#include "core/documents/precos_venda.h"
#include "core/text/conversoes.h"
#include "documentos_fixture.h"

#include <vector>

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

// The price of a dated promotion or of the customer's list comes as the server gives it, also in a
// shop lacking the other table (a database not yet structured to this version).
TEST_F(PrecosVendaTest, PromotionOrTableWhereTheShopLacksTheOther)
{
    struct Caso
    {
        const char* sem;
        const char* preparo;
        const char* texto;
    };
    const Caso casos[] = {
        {"",
         "insert into promocoes (empresa,codigo,datainicio,datafim,precovenda) values "
         "('LOJA','P1',curdate(),curdate(),9.25)",
         "9,25"},
        {"", "insert into estoquepreco (TabelaCodigo,codigo,empresa,preco) values ('T1','P1','LOJA',9.5)",
         "9,5"},
        {"estoquepreco", "", "10"},
        {"estoquepreco",
         "insert into promocoes (empresa,codigo,datainicio,datafim,precovenda) values "
         "('LOJA','P1',curdate(),curdate(),9.25)",
         "9,25"},
        {"promocoes", "", "10"},
        {"promocoes",
         "insert into estoquepreco (TabelaCodigo,codigo,empresa,preco) values ('T1','P1','LOJA',9.5)", "9,5"},
    };
    db->exec("insert into cliente (fantasia,tabelapreco) values ('JOSE','T1')");
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.sem) + " " + c.preparo);
        db->exec("delete from promocoes");
        db->exec("delete from estoquepreco");
        if (*c.preparo)
            db->exec(c.preparo);
        if (*c.sem)
            db->exec(QString("drop table ") + c.sem);
        QString texto;
        EXPECT_TRUE(PrecoVendaTexto("JOSE", "P1", "LOJA", "1", texto));
        EXPECT_EQ(texto, c.texto);
        EXPECT_DOUBLE_EQ(PrecoVendaProduto("JOSE", "P1", "LOJA", "1"), TextoParaValor(texto));
        if (*c.sem)
            tabelas({c.sem});
    }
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

// A header total that also holds IPI and a surcharge, or what the document's totals add beside
// its items (the ICMS-ST, the import expenses, the items' freight, a return's freight): the items
// give up exactly the header's discount, each its share, and the document's total stays what the
// customer was quoted.
TEST_F(PrecosVendaTest, DocumentDiscountLeavesTheHeadersIpiAndSurchargeAlone)
{
    struct Caso
    {
        const char* nome;
        double ipi, acrescimo, desconto;
        const char* descontos; // each item's discount, in insertion order
        double outros = 0;     // the rest of the header's total: ICMS-ST, import, freight
    };
    const Caso casos[] = {
        {"IPI on the items", 10, 0, 10, "5.00,5.00"},
        {"a header surcharge", 0, 4, 10, "5.00,5.00"},
        {"both", 6, 3, 7, "3.50,3.50"},
        {"neither", 0, 0, 10, "5.00,5.00"},
        {"ICMS-ST or import expenses in the total", 0, 0, 10, "5.00,5.00", 12.5},
        {"all of them", 6, 3, 7, "3.50,3.50", 40},
    };
    for (const Caso& c : casos) {
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        const double total = 100 + c.ipi + c.acrescimo + c.outros - c.desconto;
        db->exec(QString("insert into venda (empresa,numero,tipo,total,descontototal,acrescimototal) values "
                         "('LOJA','VN-00000002/a0','1',%1,%2,%3)")
                     .arg(total)
                     .arg(c.desconto)
                     .arg(c.acrescimo));
        for (int i = 0; i < 2; ++i)
            db->exec(QString("insert into vendadet (empresa,numero,tipo,codigo,total,vlipi) values "
                             "('LOJA','VN-00000002/a0','1','P1',50,%1)")
                         .arg(c.ipi / 2));
        EXPECT_TRUE(RatearDesconto("LOJA", "VN-00000002/a0")) << c.nome;
        EXPECT_EQ(value("select group_concat(format(vldesconto,2) order by recno) from vendadet"),
                  c.descontos)
            << c.nome;
        EXPECT_EQ(value("select format(sum(total),2) from vendadet"),
                  QString::number(100 - c.desconto, 'f', 2))
            << c.nome;
        EXPECT_EQ(value("select format(total,2) from venda"), QString::number(total, 'f', 2)) << c.nome;
    }
}

// An item that already carries a discount of its own (typed on the item, or given at the cash
// desk) keeps it: the header's share is added to it, so the item's price less its discount plus
// its surcharge still makes its total, which is what a later edit of the item recomputes and
// what the fiscal note states per item. Its percentage is then its whole discount on its price.
TEST_F(PrecosVendaTest, DocumentDiscountAddsToTheItemsOwnDiscount)
{
    struct Item
    {
        double qtde, preco, vldesconto, vlacrescimo;
    };
    struct Caso
    {
        const char* nome;
        Item primeiro;
        double desconto;
        const char* descontos, *percentuais, *totais; // per item, in insertion order
    };
    const Caso casos[] = {
        {"no discount of its own", {2, 25, 0, 0}, 10, "5.00,5.00", "10.00,10.00", "45.00,45.00"},
        {"a discount of its own", {1, 100, 5, 0}, 14.5, "14.50,5.00", "14.50,10.00", "85.50,45.00"},
        {"its own discount and a surcharge", {1, 100, 10, 5}, 14.5, "19.50,5.00", "19.50,10.00",
         "85.50,45.00"},
    };
    for (const Caso& c : casos) {
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        const Item& i = c.primeiro;
        const double primeiro = i.qtde * i.preco - i.vldesconto + i.vlacrescimo;
        const double total = primeiro + 50 - c.desconto;
        db->exec(QString("insert into venda (empresa,numero,tipo,total,descontototal) values "
                         "('LOJA','VN-00000003/a0','1',%1,%2)")
                     .arg(total)
                     .arg(c.desconto));
        db->exec(QString("insert into vendadet (empresa,numero,tipo,codigo,qtde,precovenda,desconto,vldesconto,"
                         "vlacrescimo,total) values ('LOJA','VN-00000003/a0','1','P1',%1,%2,%3,%4,%5,%6)")
                     .arg(i.qtde)
                     .arg(i.preco)
                     .arg(i.vldesconto * 100 / (i.qtde * i.preco))
                     .arg(i.vldesconto)
                     .arg(i.vlacrescimo)
                     .arg(primeiro));
        db->exec("insert into vendadet (empresa,numero,tipo,codigo,qtde,precovenda,total) values "
                 "('LOJA','VN-00000003/a0','1','P1',1,50,50)");
        EXPECT_TRUE(RatearDesconto("LOJA", "VN-00000003/a0")) << c.nome;
        EXPECT_EQ(value("select group_concat(format(vldesconto,2) order by recno) from vendadet"), c.descontos)
            << c.nome;
        EXPECT_EQ(value("select group_concat(format(desconto,2) order by recno) from vendadet"), c.percentuais)
            << c.nome;
        EXPECT_EQ(value("select group_concat(format(total,2) order by recno) from vendadet"), c.totais)
            << c.nome;
        EXPECT_EQ(value("select count(*) from vendadet where round(qtde*precovenda-coalesce(vldesconto,0)+"
                        "coalesce(vlacrescimo,0)-total,4)<>0"),
                  "0")
            << c.nome;
        EXPECT_EQ(value("select format(total,2) from venda"), QString::number(total, 'f', 2)) << c.nome;
    }
}

// The checkout's items already carry their surcharge in the total: each item takes its share of
// the sale's discount once, the shares add up to the discount and the remainder lands on the
// largest item.
TEST_F(PrecosVendaTest, CheckoutDiscountIsSpreadOverTotalsHoldingTheirSurcharge)
{
    tabelas({"itbalcaoa0", "cfbalcaoa0"});
    struct Item
    {
        double qtde, preco, acrescimo;
    };
    struct Caso
    {
        const char* nome;
        double desconto;
        std::vector<Item> itens;
        const char* descontos; // each item's discount, in insertion order
    };
    const Caso casos[] = {
        {"no surcharge", 2.20, {{1, 12, 0}, {2, 5, 0}}, "1.20,1.00"},
        {"one item with a surcharge", 2.20, {{1, 10, 2}, {2, 5, 0}}, "1.20,1.00"},
        {"every item with a surcharge", 3.00, {{1, 8, 2}, {4, 4.5, 2}}, "1.00,2.00"},
        {"remainder on the largest item",
         10,
         {{1, 32.34, 1}, {1, 33.33, 0}, {1, 30.33, 3}},
         "3.34,3.33,3.33"},
    };
    for (const Caso& c : casos) {
        db->exec("delete from itbalcaoa0");
        db->exec("delete from cfbalcaoa0");
        db->exec("insert into cfbalcaoa0 (desconto) values (" + QString::number(c.desconto) + ")");
        double base = 0;
        for (const Item& i : c.itens) {
            const double total = i.qtde * i.preco + i.acrescimo;
            base += total;
            db->exec(QString("insert into itbalcaoa0 (codigo,qtde,precovenda,vlacrescimo,vldesconto,total) "
                             "values ('P1',%1,%2,%3,0,%4)")
                         .arg(i.qtde)
                         .arg(i.preco)
                         .arg(i.acrescimo)
                         .arg(total));
        }
        EXPECT_TRUE(RatearDesconto("itbalcaoa0", {})) << c.nome;
        EXPECT_EQ(value("select group_concat(format(vldesconto,2) order by recno) from itbalcaoa0"),
                  c.descontos)
            << c.nome;
        EXPECT_EQ(value("select count(*) from itbalcaoa0 where "
                        "round(total*100)<>round((qtde*precovenda+vlacrescimo-vldesconto)*100)"),
                  "0")
            << c.nome;
        EXPECT_EQ(value("select format(sum(vldesconto),2) from itbalcaoa0"),
                  QString::number(c.desconto, 'f', 2))
            << c.nome;
        EXPECT_EQ(value("select format(sum(total),2) from itbalcaoa0"),
                  QString::number(base - c.desconto, 'f', 2))
            << c.nome;
    }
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
