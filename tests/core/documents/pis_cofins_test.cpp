/*
 * Checks how PIS and COFINS are worked out, first as plain arithmetic and then as written to
 * database items. The first two tests call pure functions and need no database. The others share a
 * fixture that seeds tax rows, rate rows and products, insert an item, call RecalcularPisCofins
 * with its recno and type, and read the stored columns back as one joined string. The expected
 * strings therefore pin the stored decimals as well as the values.
 */
#include "core/documents/pis_cofins.h"
#include "documentos_fixture.h"
#include "platform/sql/fault_injection.h"

#include <gtest/gtest.h>

TEST(CalcularContribuicao, ValuePerUnitWinsOverTheRate)
{
    struct Caso
    {
        // Filled in the order value per unit, percentage rate, exempt flag.
        TaxaContribuicao taxa;
        double qtde;
        double total;
        const char* tipo;
        double valorAliquotaProduto, base, percentual, valor;
    };
    // The rows fix the precedence: exempt beats everything, then a value per unit, then the rate.
    // With 0.5 per unit, 1.65 % and 3 units the result is 3 x 0.5 = 1.50, and base and percentage
    // stay zero because the total of 100 plays no part.
    const Caso casos[] = {
        {{0.5, 1.65, false}, 3, 100, "Em Valor", 0.5, 0, 0, 1.5},
        {{0, 1.65, false}, 3, 100, "Percentual", 0, 100, 1.65, 1.65},
        {{0, 7.6, false}, 1, 99.99, "Percentual", 0, 99.99, 7.6, 7.6}, // 7,59924 rounded
        {{0.5, 1.65, true}, 3, 100, "Isento", 0, 0, 0, 0},
        {{0, 0, false}, 3, 100, "", 0, 0, 0, 0},
        {{0.0333, 0, false}, 3, 100, "Em Valor", 0.0333, 0, 0, 0.1}, // 0,0999 rounded
        // Halves at the cent go up, whatever their binary form.
        {{0, 3, false}, 1, 0.5, "Percentual", 0, 0.5, 3, 0.02},      // 0,015
        {{0, 1, false}, 1, 100.5, "Percentual", 0, 100.5, 1, 1.01},  // 1,005
        {{0.1005, 0, false}, 10, 0, "Em Valor", 0.1005, 0, 0, 1.01}, // 1,005
    };
    for (const Caso& c : casos) {
        const Contribuicao r = CalcularContribuicao(c.taxa, c.qtde, c.total);
        EXPECT_EQ(r.tipoDeCalculo, c.tipo) << c.taxa.valor << " " << c.taxa.aliquota;
        EXPECT_DOUBLE_EQ(r.valorAliquotaProduto, c.valorAliquotaProduto);
        EXPECT_DOUBLE_EQ(r.base, c.base);
        EXPECT_DOUBLE_EQ(r.percentual, c.percentual);
        EXPECT_DOUBLE_EQ(r.valor, c.valor) << c.tipo;
    }
}

// A name without the suffix comes back unchanged, and surrounding blanks are dropped.
TEST(TirarSufixoDet, GivesTheHeaderTable)
{
    EXPECT_EQ(TirarSufixoDet("osdet"), "os");
    EXPECT_EQ(TirarSufixoDet("vendadet"), "venda");
    EXPECT_EQ(TirarSufixoDet("venda"), "venda");
    EXPECT_EQ(TirarSufixoDet(" movdet "), "mov");
}

class PisCofinsTest : public DocumentosTest
{
protected:
    void SetUp() override
    {
        DocumentosTest::SetUp();
        // A skip raised in the base SetUp only leaves that function, so without this return the
        // inserts below would still run.
        if (IsSkipped())
            return;
        db->exec("insert into tributo (empresa,codigo,tipotributo) values ('LOJA','060','F'),('','040','I')");
        // Each code drives one path: 01 is percentage only, 07 is exempt but has ST rates, 50
        // holds both a value per unit and a rate, and 70 mixes a value per unit for PIS with a
        // rate for COFINS.
        db->exec("insert into tribpiscofins "
                 "(empresa,codigo,isento,valorpis,aliquotapis,valorcofins,aliquotacofins,"
                 "valorpisst,aliquotapisst,valorcofinsst,aliquotacofinsst) values "
                 "('','01','N',0,1.65,0,7.6,0,0,0,0),"
                 "('','07','S',0,1.65,0,7.6,0,1,0.2,0),"
                 "('','50','N',0.1,1.65,0.3,7.6,0,0,0,0),"
                 "('','70','N',0.1005,0,0,3,0,0,0,0)");
        // A has different codes for sale and purchase, so a test can tell which pair was used.
        produto("A", 10, ",piscst,cofcst,piscstcompra,cofcstcompra", ",'01','01','50','50'");
        produto("B", 10, ",piscst,cofcst", ",'07','07'");
        produto("C", 10, ",piscst,cofcst", ",'70','70'");
        produto("S", 0, ",piscst,cofcst,irrf,csll", ",'01','01',1.5,1");
        db->exec("update estoque set tipoproduto='Serviço' where codigo='S'");
    }
    // Inserts one item of document D-1 and returns its recno, taken as the highest in the table.
    // Without piscst the column is null, which marks the item as not yet calculated.
    // QString::number keeps six significant digits, so longer amounts would be rounded.
    QString item(const QString& tabela, const QString& codigo, const QString& tipo, double qtde, double total,
                 const QString& sittrib = {}, const QString& piscst = {})
    {
        db->exec("insert into " + tabela +
                 " (numero,empresa,maquina,codigo,tipo,qtde,total,sittrib,piscst) values "
                 "('D-1','LOJA','a0','" +
                 codigo + "','" + tipo + "'," + QString::number(qtde) + "," + QString::number(total) + ",'" +
                 sittrib + "'," + (piscst.isEmpty() ? "null" : "'" + piscst + "'") + ")");
        return value("select max(recno) from " + tabela);
    }
    // concat_ws skips nulls, which would silently shorten the result, so callers wrap columns that
    // may be null in coalesce.
    QString campos(const QString& tabela, const QString& recno, const QString& lista)
    {
        return value("select concat_ws('/'," + lista + ") from " + tabela + " where recno=" + recno);
    }
};

TEST_F(PisCofinsTest, SaleItemTakesTheRatesOfItsProductsCst)
{
    const QString recno = item("vendadet", "A", "1", 2, 100, "060");
    RecalcularPisCofins(recno, "1", false);
    EXPECT_EQ(
        campos("vendadet", recno, "tipotributo,tipodecalculopis,piscst,pisppis,pisvbc,pisvaliqprod,pisvpis"),
        "F/Percentual/01/1.6500/100.0000/0.0000/1.6500");
    EXPECT_EQ(campos("vendadet", recno, "tipodecalculocofins,cofcst,cofpcofins,cofvbc,cofvcofins"),
              "Percentual/01/7.6000/100.0000/7.6000");
    // No ST rate: the ST fields stay untouched.
    EXPECT_EQ(campos("vendadet", recno, "coalesce(tipodecalculopisst,'-'),coalesce(pisstvpis,'-')"), "-/-");
    // A sale of goods leaves the service totals alone.
    EXPECT_EQ(value("select count(*) from venda where servpis is not null"), "0");
}

TEST_F(PisCofinsTest, PurchaseTakesThePurchaseCstAndValuePerUnit)
{
    // Type 2 picks code 50: 3 x 0.1 = 0.30 for PIS and 3 x 0.3 = 0.90 for COFINS, with that row's
    // rates ignored.
    const QString recno = item("vendadet", "A", "2", 3, 100, "040");
    RecalcularPisCofins(recno, "2", false);
    EXPECT_EQ(
        campos("vendadet", recno, "tipotributo,tipodecalculopis,piscst,pisvaliqprod,pisvbc,pisppis,pisvpis"),
        "I/Em Valor/50/0.1000/0.0000/0.0000/0.3000");
    EXPECT_EQ(campos("vendadet", recno, "tipodecalculocofins,cofcst,cofvaliqprod,cofvcofins"),
              "Em Valor/50/0.3000/0.9000");
}

// The note carries the rate and the value per unit as the rate row holds them, and tax values
// whose halves at the cent go up.
TEST_F(PisCofinsTest, RatesKeepTheirDecimalsAndHalvesAtTheCentGoUp)
{
    // PIS is 10 x 0.1005 = 1.005, stored as 1.01; COFINS is 3 % of 0.50 = 0.015, stored as 0.02.
    const QString recno = item("vendadet", "C", "1", 10, 0.5);
    RecalcularPisCofins(recno, "1", false);
    EXPECT_EQ(campos("vendadet", recno, "tipodecalculopis,pisvaliqprod,pisvbc,pisppis,pisvpis"),
              "Em Valor/0.1005/0.0000/0.0000/1.0100");
    EXPECT_EQ(campos("vendadet", recno, "tipodecalculocofins,cofpcofins,cofvbc,cofvaliqprod,cofvcofins"),
              "Percentual/3.0000/0.5000/0.0000/0.0200");
}

TEST_F(PisCofinsTest, ExemptRowZeroesTheContributionsButFillsTheirSt)
{
    // ST is calculated apart from the exemption: PIS ST is 1 % of 100, COFINS ST is 2 x 0.2 =
    // 0.40.
    const QString recno = item("vendadet", "B", "1", 2, 100);
    RecalcularPisCofins(recno, "1", false);
    EXPECT_EQ(campos("vendadet", recno, "tipodecalculopis,pisvpis,tipodecalculocofins,cofvcofins"),
              "Isento/0.0000/Isento/0.0000");
    EXPECT_EQ(campos("vendadet", recno, "tipodecalculopisst,pisstppis,pisstvbc,pisstvpis"),
              "Percentual/1.0000/100.0000/1.0000");
    EXPECT_EQ(campos("vendadet", recno, "tipodecalculocofinsst,cofstvaliqprod,cofstvcofins"),
              "Em Valor/0.2000/0.4000");
}

TEST_F(PisCofinsTest, AnItemWithItsCstIsOnlyRecalculatedWhenForced)
{
    // The preset code 99 blocks the contributions but not tipotributo, which is filled even
    // unforced. Forcing replaces 99 with the product's 01.
    const QString recno = item("vendadet", "A", "1", 2, 100, "060", "99");
    RecalcularPisCofins(recno, "1", false);
    EXPECT_EQ(campos("vendadet", recno, "tipotributo,piscst,coalesce(pisvpis,'-')"), "F/99/-");
    RecalcularPisCofins(recno, "1", true);
    EXPECT_EQ(campos("vendadet", recno, "piscst,pisvpis"), "01/1.6500");
}

TEST_F(PisCofinsTest, ServiceOrderTotalsItsServicesWithTaxesCut)
{
    // The header shares number, company and machine with the rows item() inserts.
    db->exec("insert into os (numero,empresa,maquina,tipo) values ('D-1','LOJA','a0','0')");
    item("osdet", "A", "R", 1, 1000); // returned: not counted
    // Large amounts on the returned item make it obvious if it leaks into the totals: each of PIS,
    // COFINS and IRRF would rise by 100.
    db->exec("update osdet set pisvpis=100,cofvcofins=100 where tipo='R'");
    db->exec("update estoque set irrf=10 where codigo='A'");
    const QString recno = item("osdet", "S", "0", 1, 99.99);
    RecalcularPisCofins(recno, "0", false);
    EXPECT_EQ(campos("osdet", recno, "pisvpis,cofvcofins"), "1.6500/7.6000");
    // 1,5 % of 99,99 is 1,49985 and 1 % is 0,9999: cut, not rounded.
    EXPECT_EQ(value("select concat_ws('/',servpis,servcofins,servir,servcsll) from os"),
              "1.6500/7.6000/1.4900/0.9900");
}

TEST_F(PisCofinsTest, AFailedUpdateLeavesTheItemAsItWas)
{
    const QString recno = item("vendadet", "A", "1", 2, 100, "060");
    FaultInjection::add({"tipodecalculocofins=", "Data too long for column 'tipodecalculocofins'", 1406, 1});
    RecalcularPisCofins(recno, "1", false);
    // Proves the injected error was really hit, so the untouched item below is not just a
    // calculation that never reached the update.
    EXPECT_EQ(FaultInjection::pending(), 0);
    // The fault matches a COFINS column, yet the tax type and PIS fields must be null too: the
    // item is never left half written.
    EXPECT_EQ(
        campos("vendadet", recno, "coalesce(tipotributo,'-'),coalesce(piscst,'-'),coalesce(pisvpis,'-')"),
        "-/-/-");
}
