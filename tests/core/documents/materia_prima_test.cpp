#include "core/config/settings.h"
#include "core/documents/materia_prima.h"
#include "documentos_fixture.h"

// Raw materials written off for sales and costs recomputed after purchases, on the test's own
// server.
class MateriaPrimaTest : public DocumentosTest
{
protected:
    void SetUp() override
    {
        DocumentosTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"fornec"});
        db->exec("delete from kitprima");
    }
};

TEST_F(MateriaPrimaTest, ASaleWritesOffItsSheetsRawMaterialsInOneInternalExit)
{
    produto("PAO", 10);
    produto("FARINHA", 20, ",precocusto", ",4");
    db->exec("update estoque set unidade='KG' where codigo='FARINHA'");
    db->exec("insert into kitprima (empresa,codigoproduto,codigo,qtde,precocusto,empresabaixa) values "
             "('LOJA','PAO','FARINHA',0.5,2,''),('LOJA','PAO','SAL',0.1,1,'')");
    db->exec("insert into venda (empresa,numero,tipo) values ('LOJA','VN-7','1')");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,descricao,qtde,unidade) values "
             "('LOJA','VN-7','1','PAO','PAO FRANCES',3,'UN'),('LOJA','VN-7','1','FARINHA','FARINHA',1,'KG')");
    const QString venda = value("select recno from venda where numero='VN-7'");

    BaixarMateriaPrima("venda", venda, {}, {}, {});
    const QString saida = value("select numero from venda where tipo='5'");
    EXPECT_TRUE(saida.startsWith("SI")) << saida.toStdString();
    EXPECT_EQ(
        value("select concat(cliente,'|',vendedor,'|',destinatario,'|',total+0) from venda where tipo='5'"),
        "SAIDA MATERIA PRIMA|NIVARO|PAO FRANCES|9.0000");
    EXPECT_TRUE(value("select placa from venda where tipo='5'").startsWith("VN-7("));
    // The sheet's costs are its lines' per loaf (0,5 kg of flour at 4 is 2): three loaves take
    // 1,5 kg at 4, that is 6, and 0,3 of salt at 10, that is 3; each line's cost is counted once.
    EXPECT_EQ(
        value("select group_concat(concat(codigo,':',qtde+0,':',precovenda+0,':',total+0,':',unidade,':',"
              "descricao,':',indic_producao) order by codigo) from vendadet where numero='" +
              saida + "'"),
        "FARINHA:1.5000:4.0000:6.0000:KG:PRODUTO FARINHA:P,SAL:0.3000:10.0000:3.0000:UN:Produto não "
        "encontrado rever kit matéria prima:P");
    EXPECT_DOUBLE_EQ(saldo("FARINHA"), 18.5);
    EXPECT_EQ(count("select count(*) from fornec where fantasia='Saida Matéria Prima'"), 1);

    // Found by the sale's number the second time; the partners are not created again.
    BaixarMateriaPrima("venda", {}, {}, "VN-7", "LOJA");
    EXPECT_EQ(count("select count(*) from venda where tipo='5'"), 2);
    EXPECT_DOUBLE_EQ(saldo("FARINHA"), 17);
    EXPECT_EQ(count("select count(*) from fornec where fantasia='Saida Matéria Prima'"), 1);
    EXPECT_EQ(count("select count(*) from vendedor where apelido='Taldex'"), 1);

    // A table that is no document table is refused before any statement names it.
    BaixarMateriaPrima("venda;drop table estoque", venda, {}, {}, {});
    EXPECT_DOUBLE_EQ(saldo("FARINHA"), 17);
}

// The write-off's costs are exact decimals kept at four places, ties to even: half a kilo of a
// loaf whose sheet line costs 1,0003 is 0,50015, written as 0,5002 on the item and on the header,
// and at 1,0001 it is 0,50005, written as 0,5000.
TEST_F(MateriaPrimaTest, TheWriteOffsCostsAreExactAtFourPlaces)
{
    struct Caso
    {
        const char *custo, *esperado;
    };
    const Caso casos[] = {{"1.0003", "0.5002"}, {"1.0001", "0.5000"}, {"1.0007", "0.5004"},
                          {"2.0001", "1.0000"}, {"3.0005", "1.5002"}, {"0.0003", "0.0002"}};
    produto("PAO", 10);
    for (const Caso& c : casos) {
        db->exec("delete from kitprima");
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec(QString("insert into kitprima (empresa,codigoproduto,codigo,qtde,precocusto,empresabaixa) "
                         "values ('LOJA','PAO','FARINHA',1,%1,'')")
                     .arg(c.custo));
        db->exec("insert into venda (empresa,numero,tipo) values ('LOJA','VN-9','1')");
        db->exec("insert into vendadet (empresa,numero,tipo,codigo,descricao,qtde,unidade) values "
                 "('LOJA','VN-9','1','PAO','PAO',0.5,'KG')");
        BaixarMateriaPrima("venda", value("select recno from venda where numero='VN-9'"), {}, {}, {});
        EXPECT_EQ(value("select total+0 from vendadet where tipo='5'"), QString(c.esperado)) << c.custo;
        EXPECT_EQ(value("select total+0 from venda where tipo='5'"), QString(c.esperado)) << c.custo;
    }
}

// The sheet is per unit of the product: an item sold by the box takes the raw materials of all
// the units in its boxes, as many as its stock moved.
TEST_F(MateriaPrimaTest, AnItemSoldInBoxesWritesOffTheRawMaterialsOfItsUnits)
{
    struct Caso
    {
        const char* nome;
        double qtde, relacao, farinha;
    };
    const Caso casos[] = {
        {"two boxes of six", 2, 6, 14},
        {"units", 2, 0, 19},
        {"a relation of one", 2, 1, 19},
    };
    produto("PAO", 50);
    produto("FARINHA", 20, ",precocusto", ",4");
    db->exec("insert into kitprima (empresa,codigoproduto,codigo,qtde,precocusto,empresabaixa) values "
             "('LOJA','PAO','FARINHA',0.5,2,'')");
    for (const Caso& c : casos) {
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("update estoque set saldo=20 where codigo='FARINHA'");
        db->exec("insert into venda (empresa,numero,tipo) values ('LOJA','VN-8','1')");
        db->exec(QString("insert into vendadet (empresa,numero,tipo,codigo,descricao,qtde,qtderelacionada,"
                         "unidade) values ('LOJA','VN-8','1','PAO','PAO',%1,%2,'CX')")
                     .arg(c.qtde)
                     .arg(c.relacao));
        BaixarMateriaPrima("venda", value("select recno from venda where numero='VN-8'"), {}, {}, {});
        EXPECT_DOUBLE_EQ(saldo("FARINHA"), c.farinha) << c.nome;
        EXPECT_DOUBLE_EQ(value("select qtde from vendadet where tipo='5'").toDouble(), 20 - c.farinha)
            << c.nome;
    }
}

TEST_F(MateriaPrimaTest, APurchaseSetsCostAverageCostAndPreviousCost)
{
    struct Caso
    {
        const char* nome;
        const char* tipo;
        bool mudaValor, ponderado;
        double custo, medio, saldo, compra;
        const char* atualizado;
        double custoEsperado, medioEsperado, antigoEsperado;
    };
    // The purchase: 4 units at 12.
    const Caso casos[] = {
        {"weighted", "2", true, true, 9, 9, 10, 0, "2020-01-01", 12, 10.2, 9},
        // The average is kept at four places, ties to even, worked out exactly: (1,0001 × 4 + 48)
        // ÷ 8 is 6,50005 and (1,0003 × 4 + 48) ÷ 8 is 6,50015.
        {"weighted tie to even below", "2", true, true, 1.0001, 1, 8, 0, "2020-01-01", 12, 6.5, 1.0001},
        {"weighted tie to even above", "2", true, true, 1.0003, 1, 8, 0, "2020-01-01", 12, 6.5002, 1.0003},
        {"simple average", "2", true, false, 10, 10, 10, 11, "2020-01-01", 12, 11, 10},
        {"first cost", "2", true, false, 0, 0, 0, 0, "2020-01-01", 12, 12, 0},
        {"costs do not change", "2", false, false, 10, 10, 10, 0, "2020-01-01", 10, 10, 0},
        {"not a purchase", "1", true, false, 10, 10, 10, 0, "2020-01-01", 10, 10, 0},
    };
    for (const Caso& c : casos) {
        db->exec("delete from estoque");
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        produto("P1", c.saldo, ",precocusto,customedio,precocompra,atualizado,precocustoantigo",
                QString(",%1,%2,%3,'%4',0").arg(c.custo).arg(c.medio).arg(c.compra).arg(c.atualizado));
        db->exec(
            QString("insert into venda (empresa,numero,maquina,tipo,data) values ('LOJA','CP-1','a0','%1',"
                    "curdate())")
                .arg(c.tipo));
        db->exec(
            QString("insert into vendadet (empresa,numero,maquina,tipo,codigo,qtde,precovenda,total,data) "
                    "values ('LOJA','CP-1','a0','%1','P1',4,12,48,curdate())")
                .arg(c.tipo));
        Settings().set("CustoMudaValor", c.mudaValor);
        Settings().set("metodocalculocustomedio", c.ponderado);
        RecalcularCustoMedio("LOJA", "CP-1", "a0");
        EXPECT_NEAR(value("select precocusto from estoque").toDouble(), c.custoEsperado, 1e-6) << c.nome;
        EXPECT_NEAR(value("select customedio from estoque").toDouble(), c.medioEsperado, 1e-6) << c.nome;
        EXPECT_NEAR(value("select precocustoantigo from estoque").toDouble(), c.antigoEsperado, 1e-6)
            << c.nome;
    }
    Settings().set("CustoMudaValor", false);
    Settings().set("metodocalculocustomedio", false);
}

// A sold item's write-off goes with the item: each material back into the stock it left (the
// sheet's other company included), a missing material giving nothing, the other items' write-offs
// untouched, and nothing left to undo a second time.
TEST_F(MateriaPrimaTest, TheWriteOffOfASoldItemIsUndoneWithIt)
{
    produto("PAO", 10);
    produto("BOLO", 10);
    produto("FARINHA", 20);
    db->exec(
        "insert into estoque (empresa,codigo,descricao,saldo) values ('FABRICA','FARINHA','FARINHA',50)");
    db->exec("insert into kitprima (empresa,codigoproduto,codigo,qtde,precocusto,empresabaixa) values "
             "('LOJA','PAO','FARINHA',0.5,2,''),('LOJA','PAO','SAL',0.1,1,''),"
             "('LOJA','BOLO','FARINHA',1,4,'FABRICA')");
    db->exec("insert into venda (empresa,numero,tipo) values ('LOJA','VN-7','1')");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,descricao,qtde,unidade) values "
             "('LOJA','VN-7','1','PAO','PAO FRANCES',3,'UN'),('LOJA','VN-7','1','BOLO','BOLO',2,'UN')");
    const QString pao = value("select recno from vendadet where codigo='PAO'");
    const QString bolo = value("select recno from vendadet where codigo='BOLO'");
    BaixarMateriaPrima("venda", {}, {}, "VN-7", "LOJA");
    const auto farinha = [&](const char* empresa) {
        return value(QString("select saldo+0 from estoque where codigo='FARINHA' and empresa='") + empresa +
                     "'")
            .toDouble();
    };
    ASSERT_DOUBLE_EQ(farinha("LOJA"), 18.5);
    ASSERT_DOUBLE_EQ(farinha("FABRICA"), 48);
    ASSERT_EQ(count("select count(*) from venda where tipo='5'"), 2);

    EXPECT_EQ(EstornarBaixaMateriaPrima("venda", "VN-7", pao, "LOJA"), 1);
    EXPECT_DOUBLE_EQ(farinha("LOJA"), 20);
    EXPECT_DOUBLE_EQ(farinha("FABRICA"), 48);
    EXPECT_EQ(count("select count(*) from venda where tipo='5'"), 1);
    EXPECT_EQ(count("select count(*) from vendadet where numero like 'SI%'"), 1);

    EXPECT_EQ(EstornarBaixaMateriaPrima("venda", "VN-7", bolo, "LOJA"), 1);
    EXPECT_DOUBLE_EQ(farinha("FABRICA"), 50);
    EXPECT_EQ(count("select count(*) from venda where tipo='5'"), 0);
    EXPECT_EQ(count("select count(*) from vendadet where numero like 'SI%'"), 0);

    // Nothing is given back twice, and another company's sale of the same number is not this one.
    EXPECT_EQ(EstornarBaixaMateriaPrima("venda", "VN-7", pao, "LOJA"), 0);
    EXPECT_EQ(EstornarBaixaMateriaPrima("venda", "VN-7", pao, "OUTRA"), 0);
    EXPECT_DOUBLE_EQ(farinha("LOJA"), 20);
    EXPECT_EQ(EstornarBaixaMateriaPrima("venda;drop table estoque", "VN-7", pao, "LOJA"), 0);
}
