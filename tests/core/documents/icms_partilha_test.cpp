/*
 * Checks how the ICMS difference between two states is split between origin and destination, first
 * as plain arithmetic and then on database rows. Parameterised cases feed figures straight to the
 * calculation, and a small table of customers settles who counts as a final consumer. The fixture
 * tests store one document with three items, run either the item routine or the document-wide
 * recalculation, and read back the item columns and the header sums. They start from the rows
 * SetUp lays down and change only the customer or the figures they need to clear. The last test
 * looks up a tax row by company and code.
 */
#include "core/documents/icms_partilha.h"
#include "core/documents/pis_cofins.h"
#include "documentos_fixture.h"

#include <gtest/gtest.h>

struct CasoPartilha
{
    // gtest takes this as the suffix of the test's name, so it must be unique among the cases and
    // hold only letters, digits and underscores.
    const char* nome;
    DadosPartilhaIcms dados;
    // When false the calculation must return no value, and esperado is not looked at.
    bool calcula;
    PartilhaIcms esperado;
};

class PartilhaIcmsTest : public ::testing::TestWithParam<CasoPartilha>
{
};

TEST_P(PartilhaIcmsTest, SharesTheDifferenceAndTheFund)
{
    const CasoPartilha& c = GetParam();
    const auto r = CalcularPartilhaIcms(c.dados);
    // A mismatch stops the case here, so r is read below only when a value was both expected and
    // returned.
    ASSERT_EQ(r.has_value(), c.calcula);
    if (!r)
        return;
    // The base is valorBcIcms, or total when that is 0, which gives 500 in BaseDoTotal. An item
    // whose icmsItem is 0 gets a base of 0 although both amounts are filled.
    EXPECT_DOUBLE_EQ(r->vbcufdest, c.esperado.vbcufdest);
    EXPECT_DOUBLE_EQ(r->picmsufdest, c.esperado.picmsufdest);
    EXPECT_DOUBLE_EQ(r->picmsinter, c.esperado.picmsinter);
    EXPECT_DOUBLE_EQ(r->picmsinterpart, c.esperado.picmsinterpart);
    EXPECT_DOUBLE_EQ(r->pfcpufdest, c.esperado.pfcpufdest);
    EXPECT_DOUBLE_EQ(r->vfcpufdest, c.esperado.vfcpufdest);
    // The difference of the rates is applied to the base and then split: 1000 at 18 - 12 is 60, of
    // which a share of 60 % is 36 here and 24 for the origin. With cents, 333.33 at 10 % is
    // 33.333, so 40 % rounds to 13.33 and the rest to 20.
    EXPECT_DOUBLE_EQ(r->vicmsufdest, c.esperado.vicmsufdest);
    EXPECT_DOUBLE_EQ(r->vicmsufremet, c.esperado.vicmsufremet);
}

// icmsItem, valorBcIcms, total, aliquotaDestino, aliquotaInter, partilhaDestino, fcpDestino
INSTANTIATE_TEST_SUITE_P(
    Casos, PartilhaIcmsTest,
    ::testing::Values(
        CasoPartilha{"TudoAoDestino", {18, 1000, 0, 18, 12, 100, 2}, true, {1000, 18, 12, 100, 2, 20, 60, 0}},
        CasoPartilha{
            "SessentaPorCento", {18, 1000, 0, 18, 12, 60, 2}, true, {1000, 18, 12, 60, 2, 20, 36, 24}},
        CasoPartilha{"BaseDoTotal", {18, 0, 500, 18, 12, 60, 0}, true, {500, 18, 12, 60, 0, 0, 18, 12}},
        CasoPartilha{"ItemSemIcms", {0, 1000, 1000, 18, 12, 60, 2}, true, {0, 0, 12, 60, 0, 0, 0, 0}},
        CasoPartilha{"SemAliquotaInterestadual", {18, 1000, 0, 18, 0, 60, 2}, false, {}},
        // An unknown destination reads as rate 0: the shares are the absolute differences.
        CasoPartilha{
            "DestinoDesconhecido", {18, 1000, 0, 0, 12, 100, 0}, true, {1000, 0, 12, 100, 0, 0, 120, 0}},
        CasoPartilha{"ArredondaCentavos",
                     {17, 333.33, 0, 17, 7, 40, 1},
                     true,
                     {333.33, 17, 7, 40, 1, 3.33, 13.33, 20}},
        // Half cents go up: 100,50 at 1 % is 1,005 and at 5 % is 5,025 (as doubles, 1,00499...
        // and 5,02499...).
        CasoPartilha{
            "MeioCentavoSobe", {17, 100.5, 0, 17, 12, 100, 1}, true, {100.5, 17, 12, 100, 1, 1.01, 5.03, 0}},
        CasoPartilha{
            "MeioCentavoNaOrigem", {17, 100.5, 0, 17, 12, 0, 0}, true, {100.5, 17, 12, 0, 0, 0, 0, 5.03}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(ConsumidorFinal, OnlyNonContributorsWithADocument)
{
    struct Caso
    {
        const char* cpf;
        const char* cgc;
        const char* ie;
        const char* contribuinte;
        bool consumidor;
    };
    // A CPF or CNPJ is required, and a contributor flag of S rules the customer out. With the flag
    // empty, a CNPJ still counts while the state registration is empty or ISENTO, but a
    // registration number makes it a contributor. The flag is read in either case, as the
    // lower-case f shows.
    const Caso casos[] = {
        {"123.456.789-09", "", "", "", true},
        {"123.456.789-09", "", "", "f", true},
        {"123.456.789-09", "", "", "S", false},
        {"", "12.345.678/0001-90", "", "F", true},
        {"", "12.345.678/0001-90", "ISENTO", "", true},
        {"", "12.345.678/0001-90", "123.456", "", false},
        {"", "", "", "", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ConsumidorFinalNaoContribuinte(c.cpf, c.cgc, c.ie, c.contribuinte), c.consumidor)
            << c.cpf << "|" << c.cgc << "|" << c.ie << "|" << c.contribuinte;
}

class DifalItemTest : public DocumentosTest
{
protected:
    void SetUp() override
    {
        DocumentosTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the statements below would still run.
        if (IsSkipped())
            return;
        // The expected item draws on both states: interstate rate 12 and share 60 from BA,
        // destination rate 18 and fund 2 from SP.
        db->exec("update estado set picmsinter=12,picmsinterpart=60 where codigo='BA'");
        db->exec("update estado set icmsvenda=18,pfcpufdest=2 where codigo='SP'");
        db->exec(
            "insert into cliente (fantasia,uf,cpf,contribuinte) values ('MARIA','SP','111.222.333-44',''),"
            "('JOSE','BA','555.666.777-88',''),('EMPRESA SP','SP','111.222.333-44','S')");
        db->exec("insert into venda (numero,empresa,maquina,cliente,tipo,useraltbasereg) values "
                 "('VN-1','LOJA','a0','MARIA','1','N')");
        // Item A has no ICMS base, so its total of 1000 serves as one. B carries a hand-typed 5
        // and C is of type R with a large 1000, so a wrong inclusion shows at once in the header
        // sum.
        db->exec(
            "insert into vendadet (numero,empresa,maquina,codigo,tipo,total,icms,valorbcicms,"
            "useraltbasereg,vicmsufdest) values ('VN-1','LOJA','a0','A','1',1000,18,0,'N',0),"
            "('VN-1','LOJA','a1','B','1',100,18,0,'S',5),('VN-1','LOJA','a0','C','R',100,18,0,'N',1000)");
        recnoA = value("select recno from vendadet where codigo='A'");
    }
    QString item(const QString& codigo)
    {
        // concat_ws leaves out NULL columns, so a figure that was not written shortens the string
        // and the comparison fails.
        return value(
            "select concat_ws('/',vbcufdest,picmsufdest,picmsinter,picmsinterpart,pfcpufdest,vfcpufdest,"
            "vicmsufdest,vicmsufremet) from vendadet where codigo='" +
            codigo + "'");
    }
    QString recnoA;
};

TEST_F(DifalItemTest, ComputesTheItemAndTotalsTheHeaderWithoutReturnedItems)
{
    // The table name is accepted with spaces and mixed case, and with no header recno given the
    // header is still found and totalled: 36 from A plus 5 from B makes 41.
    CalcularDifalItem(" VendaDet ", "", recnoA);
    EXPECT_EQ(item("A"), "1000.0000/18.0000/12.0000/60.0000/2.0000/20.0000/36.0000/24.0000");
    // Typed by the user: kept, but counted; type "R": neither computed nor counted.
    EXPECT_EQ(value("select vicmsufdest from vendadet where codigo='B'"), "5.0000");
    EXPECT_EQ(value("select vicmsufdest from vendadet where codigo='C'"), "1000.0000");
    EXPECT_EQ(value("select concat_ws('/',vfcpufdest,vicmsufdest,vicmsufremet) from venda"),
              "20.0000/41.0000/24.0000");
}

TEST_F(DifalItemTest, SameStateOrContributorChangesNothing)
{
    for (const char* cliente : {"JOSE", "EMPRESA SP", "NINGUEM"}) {
        db->exec(QString("update venda set cliente='%1'").arg(cliente));
        CalcularDifalItem("venda", value("select recno from venda"), recnoA);
        EXPECT_EQ(value("select vicmsufdest from vendadet where codigo='A'"), "0.0000") << cliente;
        // An empty string stands for NULL here, so the header was not even given a zero.
        EXPECT_EQ(value("select vicmsufdest from venda"), "") << cliente;
    }
    CalcularDifalItem("produtos", "", recnoA); // not a document table
    EXPECT_EQ(value("select vicmsufdest from vendadet where codigo='A'"), "0.0000");
}

// A document's items recalculated together read the document's sharing once: items of a final
// consumer in another state get their sharing as one item alone does; the other customers'
// documents are left alone.
TEST_F(DifalItemTest, ItemsOfOneDocumentRecalculatedTogetherShareAsOneAlone)
{
    const QString recnoCabecalho = value("select recno from venda");
    EXPECT_TRUE(DocumentoPartilhaIcms("vendadet", recnoCabecalho));
    RecalcularPisCofinsDocumento({recnoA}, "1", recnoCabecalho, false);
    EXPECT_EQ(item("A"), "1000.0000/18.0000/12.0000/60.0000/2.0000/20.0000/36.0000/24.0000");
    EXPECT_EQ(value("select concat_ws('/',vfcpufdest,vicmsufdest,vicmsufremet) from venda"),
              "20.0000/41.0000/24.0000");
    for (const char* cliente : {"JOSE", "EMPRESA SP", "NINGUEM"}) {
        // The run above left 36 in the item and 41 in the header. Both are cleared for each
        // customer, or the checks would read those old figures.
        db->exec("update vendadet set vicmsufdest=0 where codigo='A'");
        db->exec(QString("update venda set cliente='%1',vicmsufdest=null").arg(cliente));
        EXPECT_FALSE(DocumentoPartilhaIcms("venda", recnoCabecalho)) << cliente;
        RecalcularPisCofinsDocumento({recnoA}, "1", recnoCabecalho, false);
        EXPECT_EQ(value("select vicmsufdest from vendadet where codigo='A'"), "0.0000") << cliente;
        EXPECT_EQ(value("select vicmsufdest from venda"), "") << cliente;
    }
}

TEST_F(DifalItemTest, LocalizarTribPisCofinsPrefersTheCompanysRow)
{
    // The FILIAL row for 01 goes in before the LOJA one, so taking the first match would fail.
    // Code 02 exists only for FILIAL and is still found for LOJA, while an unknown code gives an
    // empty string.
    db->exec(
        "insert into tribpiscofins (empresa,codigo) values ('FILIAL','01'),('LOJA','01'),('FILIAL','02')");
    EXPECT_EQ(LocalizarTribPisCofins("LOJA", "01"),
              value("select recno from tribpiscofins where empresa='LOJA'"));
    EXPECT_EQ(LocalizarTribPisCofins("LOJA", "02"),
              value("select recno from tribpiscofins where codigo='02'"));
    EXPECT_EQ(LocalizarTribPisCofins("LOJA", "99"), "");
}
