/*
 * Tests how products become a list of labels to print. The number of labels wanted is kept in
 * estoque.codbarra, and SelecionarEtiquetas takes options, a product query and its order field.
 * Depending on the options it first sets those counts from purchase documents, then writes the
 * rows into the machine's temporary list, by product or by grid cell, and may clear the counts
 * afterwards. The helpers lista and contagens show the two sides, the list made and the counts
 * left.
 */
#include "etiquetas_fixture.h"

#include "products/labels/selecao_etiquetas.h"
#include "support/unidade_pendente.h"

namespace {

class SelecaoEtiquetasTest : public EtiquetasTest
{
protected:
    void SetUp() override
    {
        EtiquetasTest::SetUp();
        // A skip in the base SetUp only ends that function, so this one must stop by itself before
        // using the database.
        if (IsSkipped())
            return;
        tabelasVazias({"venda", "vendadet", "grade", "gradedesc1", "gradedesc2", "grademovimento"});
        // 0001 wants two labels, 0002 none and 0003 one. Only 0001 has a separate label
        // description.
        db->exec("insert into estoque "
                 "(empresa,codigo,codigofornecedor,descricao,descricaoetiqueta,grupo,precovenda,"
                 "codbarra) values ('LOJA','0001','F1','Dipirona','DIPIRONA ETQ','MED',5,2),"
                 "('LOJA','0002','F2','Gaze','','MAT',3,0),('LOJA','0003','F3','Soro','','MED',7,1)");
    }
    // The label list as "code:quantity" in its order.
    QString lista()
    {
        // Ordering by recno shows the order in which the rows were written, which has to follow
        // the product query.
        return value("select group_concat(concat(codigo,':',round(qtde)) order by recno) from " +
                     tmp(TabelaListaEtiquetas()));
    }
    QString contagens()
    {
        return value("select group_concat(concat(codigo,':',codbarra) order by codigo) from estoque");
    }
};

} // namespace

TEST_F(SelecaoEtiquetasTest, ContagensDoCadastroViramLinhasDaListaNaOrdemDoFiltro)
{
    const QString consulta =
        SelecionarEtiquetas({}, "select * from estoque where grupo='MED' order by codigo desc", "codigo");
    // The returned query is the caller's own with the count condition put before its filter; order
    // and filter stay as given.
    EXPECT_EQ(consulta, "select * from estoque where CodBarra>0 and grupo='MED' order by codigo desc");
    EXPECT_EQ(lista(), "0003:1,0001:2");
    EXPECT_EQ(value("select descricao from " + tmp(TabelaListaEtiquetas()) + " where codigo='0001'"),
              "DIPIRONA ETQ");
    EXPECT_EQ(value("select fantasia from " + tmp(TabelaListaEtiquetas()) + " limit 1"),
              QString::fromUtf8("Farmácia Zefra"));
    EXPECT_EQ(contagens(), "0001:2,0002:0,0003:1") << "counts stay without the clearing option";

    // Two options at once: the list carries the supplier's codes, and the counts go to zero after
    // the list has used them.
    SelecionarEtiquetas({.zerar = true, .codigoFabrica = true}, "select * from estoque order by codigo",
                        "codigo");
    EXPECT_EQ(lista(), "F1:2,F3:1");
    EXPECT_EQ(contagens(), "0001:0,0002:0,0003:0");
}

TEST_F(SelecaoEtiquetasTest, ComprasDoPeriodoDefinemAsContagensPeloUltimoItemLido)
{
    // Two documents fall in March 2026, a purchase of type 2 and an internal entry of type 4. CP-0
    // is a purchase from 2025, outside the period.
    db->exec("insert into venda (empresa,numero,tipo,data) values ('LOJA','CP-1','2','2026-03-10'),"
             "('LOJA','EI-1','4','2026-03-11'),('LOJA','CP-0','2','2025-01-01')");
    db->exec("insert into vendadet (empresa,numero,codigo,qtde) values ('LOJA','CP-1','0002',3),"
             "('LOJA','CP-1','0003',2.5),('LOJA','EI-1','0001',4),('LOJA','CP-0','0001',9)");
    SelecionarEtiquetas({.compras = true, .inicio = "01/03/2026", .fim = "31/03/2026"},
                        "select * from estoque order by codigo", "codigo");
    // A fraction of a label counts as none; the internal entry is not a purchase.
    EXPECT_EQ(contagens(), "0001:0,0002:3,0003:0");
    EXPECT_EQ(lista(), "0002:3");

    // The end date is an empty input mask, and the March documents are still found. The internal
    // entry now counts and gives 0001 its 4, not the 9 of the old purchase.
    SelecionarEtiquetas(
        {.compras = true, .entradasInternas = true, .inicio = "01/03/2026", .fim = "  /  /    "},
        "select * from estoque order by codigo", "codigo");
    EXPECT_EQ(contagens(), "0001:4,0002:3,0003:0");
}

TEST_F(SelecaoEtiquetasTest, UmaEtiquetaPorCelulaDaGrade)
{
    db->exec("insert into gradedesc1 (recno,gradedesc1) values (1,'P'),(2,'M')");
    db->exec("insert into gradedesc2 (recno,gradedesc2) values (1,'AZUL')");
    const QString id = value("select recno from estoque where codigo='0002'");
    // Cell 10 is P/AZUL with a supplier code of its own; cell 11 is M/AZUL with a blank one and
    // falls back to the product's F2.
    db->exec("insert into grade (recno,id_estoque,id_gradedesc1,id_gradedesc2,codigofornecedor) values (10," +
             id + ",1,1,'G-P'),(11," + id + ",2,1,'')");
    // Type 2 adds and type 1 takes away: cell 10 holds 5 - 2 = 3 and cell 11 holds 1, the
    // quantities expected below.
    db->exec("insert into grademovimento (id_grade,tipo,qtde) values (10,'2',5),(10,'1',2),(11,'2',1)");
    // By balance: entries minus exits of each cell.
    db->exec("update estoque set codbarra=1 where codigo='0002'");
    SelecionarEtiquetas({.porGrade = true}, "select * from estoque where codigo='0002' order by codigo",
                        "codigo");
    EXPECT_EQ(
        value("select group_concat(concat(gradedesc1,'/',gradedesc2,'/',codigofornecedor,':',round(qtde)) "
              "order by gradedesc1) from " +
              tmp(TabelaListaEtiquetas())),
        "M/AZUL/F2:1,P/AZUL/G-P:3");
    // One label per product: every cell counts one.
    SelecionarEtiquetas({.umaEtiqueta = true, .porGrade = true}, "select * from estoque where codigo='0002'",
                        "codigo");
    // The balances are still 3 and 1, so two ones show that they are ignored here.
    EXPECT_EQ(value("select group_concat(round(qtde)) from " + tmp(TabelaListaEtiquetas())), "1,1");
    // A document option with an empty date matches no cell.
    SelecionarEtiquetas({.umaEtiqueta = true, .compras = true, .porGrade = true},
                        "select * from estoque where codigo='0002'", "codigo");
    EXPECT_EQ(count("select count(*) from " + tmp(TabelaListaEtiquetas())), 0);
}

TEST_F(SelecaoEtiquetasTest, ContagemQueOutraEstacaoGravouDepoisDaListaNaoEZerada)
{
    {
        // Another workstation asks for 5 labels of 0001 while this one lists its 2.
        UnidadePendente outra(*db, {"update estoque set codbarra=5 where codigo='0001'"});
        SelecionarEtiquetas({.zerar = true}, "select * from estoque order by codigo", "codigo");
        EXPECT_EQ(outra.terminar(), "");
    }
    // The list keeps the 2 that was read. Clearing touches a count only while it still has the
    // listed value, so the 5 asked for meanwhile survives and 0003 goes to zero.
    EXPECT_EQ(lista(), "0001:2,0003:1");
    EXPECT_EQ(contagens(), "0001:5,0002:0,0003:0");
}
