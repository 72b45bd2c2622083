#include "core/documents/kits.h"
#include "documentos_fixture.h"
#include "support/unidade_pendente.h"

// Kits listed with their value and posted into documents on the test's own server.
class KitsTest : public DocumentosTest
{
protected:
    void SetUp() override
    {
        DocumentosTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"kit"});
        db->exec("drop table if exists " + TabelaKits());
        produto("A", 100, ",precovenda,precopromocao,precorevenda,precopromocaorevenda", ",10,8,7,6");
        produto("B", 100, ",precovenda,comissaoproduto", ",4,5");
        produto("C", 1, ",precovenda", ",3");
        db->exec("insert into vendedor (empresa,nome,percentual) values ('LOJA','JOAO',2)");
        for (const char* numero : {"VN-1", "VN-2"})
            db->exec(QString("insert into venda (empresa,numero,tipo,vendedor,comissao,total) values "
                             "('LOJA','%1','1','JOAO',0,0)")
                         .arg(numero));
        db->exec("insert into os (empresa,numero,tipo,vendedor,comissao,total) values "
                 "('LOJA','OS-1','0','JOAO',0,0),('LOJA','OR-1','3','JOAO',0,0)");
    }
    void linha(const QString& kit, const QString& codigo, double qtde, const QString& regra, double valor,
               const QString& descricao = "CESTA")
    {
        db->exec("insert into kit (kitcodigo,codigoproduto,kitqtde,kitdoubleqtde,tipopreco,valor,descricao,"
                 "empresa) values ('" +
                 kit + "','" + codigo + "'," + QString::number(qRound(qtde)) + "," + QString::number(qtde) +
                 ",'" + regra + "'," + QString::number(valor) + ",'" + descricao + "','LOJA')");
    }
};

TEST_F(KitsTest, TheListValuesEachKitByItsComponentsPriceRules)
{
    struct Caso
    {
        const char* regra;
        double valorLinha, qtde, esperado;
    };
    // Component A in kit K1 priced by each rule; the half unit counts as half in the list.
    const Caso casos[] = {
        {"", 2.5, 2, 5},          {"1 - Venda", 0, 0.5, 5},      {"2 - Promoção", 0, 1, 8},
        {"3 - Revenda", 0, 1, 7}, {"4 - Prom Revenda", 0, 1, 6}, {"9", 0, 1, 10},
    };
    for (const Caso& c : casos) {
        db->exec("delete from kit");
        linha("K1", "A", c.qtde, c.regra, c.valorLinha, "");
        linha("K1", "B", 1, "", 1);
        linha("K1", "NAOEXISTE", 1, "1", 0); // a product the company lacks adds nothing
        ASSERT_TRUE(CriarListaKits("LOJA")) << c.regra;
        EXPECT_DOUBLE_EQ(value("select valor from " + TabelaKits()).toDouble(), c.esperado + 1) << c.regra;
        EXPECT_EQ(value("select descricao from " + TabelaKits()), "CESTA") << c.regra;
        EXPECT_EQ(count("select count(*) from " + TabelaKits()), 1);
    }
    EXPECT_FALSE(CriarListaKits("FILIAL")); // no kit: the message, nothing listed
}

TEST_F(KitsTest, APostedKitBecomesItemsWithCommissionStockAndTotal)
{
    linha("K1", "A", 2, "2", 0);
    linha("K1", "B", 1, "", 3.5);
    const DocumentoKit venda{"LOJA", "VN-1", "a0", "1"};
    ASSERT_TRUE(LancarProdutosKit(venda, "K1", "2"));
    EXPECT_EQ(
        value("select group_concat(concat(codigo,':',qtde+0,':',precovenda+0,':',total+0,':',comissao,':',"
              "vlcomissao+0) order by codigo) from vendadet where numero='VN-1'"),
        "A:4.0000:8.0000:32.0000:2.0000:0.6400,B:2.0000:3.5000:7.0000:5.0000:0.3500");
    EXPECT_DOUBLE_EQ(saldo("A"), 96);
    EXPECT_DOUBLE_EQ(saldo("B"), 98);
    EXPECT_DOUBLE_EQ(value("select total from venda where numero='VN-1'").toDouble(), 39);
    // The same kit again adds to the items already there and to the total once more.
    ASSERT_TRUE(LancarProdutosKit(venda, "K1", "0"));
    EXPECT_EQ(
        value("select group_concat(concat(codigo,':',qtde+0,':',total+0) order by codigo) from vendadet "
              "where numero='VN-1'"),
        "A:6.0000:48.0000,B:3.0000:10.5000");
    EXPECT_DOUBLE_EQ(value("select total from venda where numero='VN-1'").toDouble(), 58.5);
    // The merged quantities leave the stock too.
    EXPECT_DOUBLE_EQ(saldo("A"), 94);
    EXPECT_DOUBLE_EQ(saldo("B"), 97);
}

// A branch's sale under the same number keeps its own item: the kit goes to this company's sale.
TEST_F(KitsTest, AKitIsMergedOnlyIntoTheItemOfItsOwnCompanysDocument)
{
    linha("K1", "A", 2, "", 8);
    db->exec("insert into vendadet (empresa,numero,codigo,qtde,total) values ('FILIAL','VN-1','A',1,8)");
    ASSERT_TRUE(LancarProdutosKit({"LOJA", "VN-1", "a0", "1"}, "K1", "1"));
    EXPECT_EQ(value("select group_concat(concat(empresa,':',qtde+0,':',total+0) order by empresa) from "
                    "vendadet where numero='VN-1' and codigo='A'"),
              "FILIAL:1.0000:8.0000,LOJA:2.0000:16.0000");
}

// Another workstation holding the same sale adds a unit of A while the kit is posted again: the
// item keeps that unit as well as the kit's.
// Each item of a posted kit carries its product's kind (first letter), also when the product's tax
// code and the salesperson's commission leave nothing for the item writer to fill from it.
TEST_F(KitsTest, APostedKitsItemsCarryTheirProductsKind)
{
    struct Caso
    {
        const char* codigo;
        const char* tipo;
        const char* letra;
    };
    const Caso casos[] = {{"G", "Produto", "P"}, {"S", "Serviço", "S"}, {"M", "Matéria Prima", "M"}};
    for (const Caso& c : casos) {
        produto(c.codigo, 100, ",precovenda,tributaria", ",5,'0102'");
        db->exec(QString("update estoque set tipoproduto='") + c.tipo + "' where codigo='" + c.codigo + "'");
        linha("K3", c.codigo, 1, "", 5);
    }
    ASSERT_TRUE(LancarProdutosKit({"LOJA", "VN-1", "a0", "1"}, "K3", "1"));
    for (const Caso& c : casos)
        EXPECT_EQ(
            value(QString("select converte from vendadet where numero='VN-1' and codigo='") + c.codigo + "'"),
            c.letra)
            << c.tipo;
}

TEST_F(KitsTest, AKitAddedToAnItemKeepsAnotherWorkstationsChange)
{
    linha("K1", "A", 2, "", 8);
    const DocumentoKit venda{"LOJA", "VN-1", "a0", "1"};
    ASSERT_TRUE(LancarProdutosKit(venda, "K1", "1"));
    UnidadePendente outra(*db, {"update vendadet set qtde=qtde+1,total=total+8 where numero='VN-1' and "
                                "codigo='A'"});
    ASSERT_TRUE(LancarProdutosKit(venda, "K1", "1"));
    EXPECT_EQ(outra.terminar(), "");
    EXPECT_EQ(value("select concat(qtde+0,':',total+0) from vendadet where numero='VN-1' and codigo='A'"),
              "5.0000:40.0000");
}

TEST_F(KitsTest, QuotesMoveNoStockServiceOrdersDoAndAShortComponentRefusesTheKit)
{
    linha("K1", "A", 1, "", 1);
    ASSERT_TRUE(LancarProdutosKit({"LOJA", "OR-1", "a0", "3"}, "K1", "1"));
    EXPECT_DOUBLE_EQ(saldo("A"), 100);
    ASSERT_TRUE(LancarProdutosKit({"LOJA", "OS-1", "a0", "0"}, "K1", "1"));
    EXPECT_DOUBLE_EQ(saldo("A"), 99);
    EXPECT_EQ(count("select count(*) from osdet"), 2);

    linha("K2", "A", 1, "", 1);
    linha("K2", "C", 2, "", 1); // C has 1 unit: the whole kit is refused before anything is written
    EXPECT_FALSE(LancarProdutosKit({"LOJA", "VN-2", "a0", "1"}, "K2", "1"));
    EXPECT_EQ(count("select count(*) from vendadet where numero='VN-2'"), 0);
    EXPECT_DOUBLE_EQ(saldo("A"), 99);
    EXPECT_DOUBLE_EQ(value("select total from venda where numero='VN-2'").toDouble(), 0);
}

// A component of half a unit (or a quarter) posts that fraction times the number of kits, as the
// list values it; its balance is checked on the same fraction.
TEST_F(KitsTest, AComponentsFractionalQuantityIsPostedAsListed)
{
    struct Caso
    {
        double qtdeKit;
        const char* kits;
        const char* esperado; // qtde:total of the item
        double saldoA;
    };
    const Caso casos[] = {
        {0.5, "1", "0.5000:5.0000", 99.5},
        {0.5, "3", "1.5000:15.0000", 98.5},
        {0.25, "2", "0.5000:5.0000", 99.5},
        {1.5, "1", "1.5000:15.0000", 98.5},
    };
    for (const Caso& c : casos) {
        db->exec("delete from kit");
        db->exec("delete from vendadet");
        db->exec("update venda set total=0");
        db->exec("update estoque set saldo=100 where codigo='A'");
        linha("K1", "A", c.qtdeKit, "1", 0);
        ASSERT_TRUE(LancarProdutosKit({"LOJA", "VN-1", "a0", "1"}, "K1", c.kits)) << c.qtdeKit;
        EXPECT_EQ(value("select concat(qtde+0,':',total+0) from vendadet where numero='VN-1' and codigo='A'"),
                  c.esperado)
            << c.qtdeKit << " x " << c.kits;
        EXPECT_DOUBLE_EQ(saldo("A"), c.saldoA) << c.qtdeKit << " x " << c.kits;
        EXPECT_DOUBLE_EQ(value("select total from venda where numero='VN-1'").toDouble(),
                         QString(c.esperado).section(':', 1).toDouble());
    }
    // Half a unit at 9,99 is an item of 5,00 (4,995 to the cent, halves up), in the item and in
    // the document's total.
    produto("D", 100, ",precovenda", ",9.99");
    db->exec("delete from kit");
    db->exec("delete from vendadet");
    db->exec("update venda set total=0");
    linha("K3", "D", 0.5, "", 9.99);
    ASSERT_TRUE(LancarProdutosKit({"LOJA", "VN-1", "a0", "1"}, "K3", "1"));
    EXPECT_EQ(value("select concat(qtde+0,':',total+0) from vendadet where numero='VN-1' and codigo='D'"),
              "0.5000:5.0000");
    EXPECT_DOUBLE_EQ(value("select total from venda where numero='VN-1'").toDouble(), 5);
    // Half a unit of C (one in stock) times three kits asks for 1,5: refused.
    db->exec("delete from kit");
    linha("K2", "C", 0.5, "", 3);
    EXPECT_FALSE(LancarProdutosKit({"LOJA", "VN-2", "a0", "1"}, "K2", "3"));
    EXPECT_TRUE(LancarProdutosKit({"LOJA", "VN-2", "a0", "1"}, "K2", "2"));
    EXPECT_EQ(value("select concat(qtde+0,':',total+0) from vendadet where numero='VN-2'"), "1.0000:3.0000");
}
