/*
 * Checks how a grid cell's balance is added up from its movements, and how a cell code typed at
 * sale is turned into its product while a movement is recorded. Both tests work on the single cell
 * that the setup ties to product CAMISA, and write its earlier movements straight into the table.
 * The second test needs an entry of 2 in place first, because acceptance is judged against that
 * balance.
 */
#include "core/config/settings.h"
#include "core/documents/grade_item.h"
#include "documentos_fixture.h"

// Grid cells typed at the point of sale, on the test's own server.
class GradeItemTest : public DocumentosTest
{
protected:
    void SetUp() override
    {
        DocumentosTest::SetUp();
        // A skip raised in the base setup ends only that function, so this one has to stop by
        // itself.
        if (IsSkipped())
            return;
        tabelas({"grade", "grademovimento", "produtos"});
        db->exec("create table if not exists itbalcaoa0 (recno int primary key)");
        // The table may survive from an earlier run, and a leftover row would change the number
        // expected in id_vendadet.
        db->exec("delete from itbalcaoa0");
        produto("CAMISA", 0);
        db->exec(
            "insert into grade (id_estoque,codigofornecedor) select recno,'789-P-AZUL' from estoque where "
            "codigo='CAMISA' and empresa='LOJA'");
        // Read without a filter, so the cell must be the only row in the table.
        celula = value("select recno from grade");
    }
    QString celula;
    void movimento(const QString& tipo, double qtde, const QString& idVendadet = {})
    {
        db->exec("insert into grademovimento (empresa,id_grade,tipo,qtde,id_vendadet) values ('LOJA'," +
                 celula + ",'" + tipo + "'," + QString::number(qtde) + ",'" + idVendadet + "')");
    }
};

TEST_F(GradeItemTest, ACellsBalanceCountsEntriesExitsAndConcludedProduction)
{
    movimento("2", 10);
    movimento("1", 3);
    movimento("3", 5); // quotes never count
    EXPECT_DOUBLE_EQ(CalcularSaldoGrade(celula), 7);
    db->exec("insert into produtos (recno) values (900)");
    movimento("Z", 4, "900");
    // Movement Z points to production 900 through id_vendadet and stays out until that row has a
    // conclusion date; then 7 + 4 = 11.
    EXPECT_DOUBLE_EQ(CalcularSaldoGrade(celula), 7);
    db->exec("update produtos set dataconclusao=curdate() where recno=900");
    EXPECT_DOUBLE_EQ(CalcularSaldoGrade(celula), 11);
    // A part of a unit taken out counts as taken: the balance is never raised by dropping it.
    movimento("5", 2.5);
    EXPECT_DOUBLE_EQ(CalcularSaldoGrade(celula), 8.5);
}

TEST_F(GradeItemTest, ACellCodeBecomesItsProductAndRecordsTheMovementByOrigin)
{
    movimento("2", 2);
    // The next item number is the highest recno plus one: machine a0 with 41 present gives a042.
    db->exec("insert into itbalcaoa0 (recno) values (41)");
    struct Caso
    {
        const char* codigo;
        const char* empresa;
        const char* qtde;
        const char* origem;
        bool negativo, aceito;
        const char* gravado; // tipo:qtde:id_vendadet of the new movement, empty for none
    };
    const Caso casos[] = {
        {"789-P-AZUL", "LOJA", "1,5", "caixa", false, true, "1:1.5000:a042"},
        {"789-P-AZUL", "LOJA", "1", "troca", false, true, "7:1.0000:a042"},
        {"789-P-AZUL", "LOJA", "3", "caixa", false, false, ""},            // balance 2
        {"789-P-AZUL", "LOJA", "3", "caixa", true, true, "1:3.0000:a042"}, // stock may go negative
        {"789-P-AZUL", "LOJA", "1", "outra", false, true, ""},
        {"CAMISA", "LOJA", "1", "caixa", false, false, ""},       // a product code, no cell code
        {"789-P-AZUL", "FILIAL", "1", "caixa", false, false, ""}, // another company's cell
    };
    for (const Caso& c : casos) {
        // Keeps only the entry, so each case starts again from balance 2.
        db->exec("delete from grademovimento where tipo<>'2'");
        Settings().set("EstoqueNegativo", c.negativo);
        QString produto;
        EXPECT_EQ(LancarGradeItem(c.codigo, c.empresa, c.qtde, c.origem, produto), c.aceito)
            << c.codigo << c.qtde;
        EXPECT_EQ(produto, c.aceito ? "CAMISA" : "") << c.codigo;
        EXPECT_EQ(value("select concat(tipo,':',qtde+0,':',id_vendadet) from grademovimento where tipo<>'2'"),
                  c.gravado)
            << c.codigo << c.qtde << c.origem;
    }
    Settings().set("EstoqueNegativo", false);
}
