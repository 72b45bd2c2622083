/*
 * Checks the colours of the production grids and the extra charge for complex items. The colour
 * functions depend only on their arguments, today's date among them, so they are tested from
 * tables of cases without a database. The complexity tests insert rules, an item and its steps,
 * then call one function that counts the steps, looks for a rule matching steps and quantity, and
 * stores the rule's percent in the item. They check both the returned text and the stored percent.
 */
#include "production/cores_producao.h"

#include "production/producao_fixture.h"

// Each case meets a condition whose colour a stronger rule may replace: a finished order past its
// date is green, not red, and a selected row is yellow even when cancelled and read-only.
TEST(CoresProducaoTest, LaterRulesWin)
{
    // A fixed day keeps the cases stable. Delivery on the 14th is late, while delivery on the 15th
    // itself is still on time.
    const QDate hoje(2026, 12, 15);
    const QColor prata(192, 192, 192);
    struct Caso
    {
        const char* nome;
        LinhaSql ordem;
        VisaoProducao visao;
        bool leitura, selecionada;
        QColor fundo, fonte;
    } casos[] = {
        {"atrasada",
         {{"prazoentrega", "2026-12-14"}},
         VisaoProducao::Producao,
         false,
         false,
         Qt::white,
         Qt::red},
        {"no prazo",
         {{"prazoentrega", "2026-12-15"}},
         VisaoProducao::Producao,
         false,
         false,
         Qt::white,
         Qt::black},
        {"orçamento atrasado",
         {{"prazoentrega", "2026-12-14"}},
         VisaoProducao::Orcamento,
         false,
         false,
         Qt::white,
         Qt::black},
        {"concluída",
         {{"prazoentrega", "2026-12-01"}, {"conclusao", "2026-12-10 10:00:00"}},
         VisaoProducao::Producao,
         false,
         false,
         Qt::white,
         QColor(0, 128, 0)},
        {"cancelada",
         {{"tipo", "Y"}, {"conclusao", "2026-12-10 10:00:00"}},
         VisaoProducao::Cancelada,
         false,
         false,
         prata,
         Qt::black},
        {"cinza", {{"prazoentrega", "2026-12-14"}}, VisaoProducao::Producao, true, false, prata, Qt::black},
        {"selecionada", {{"tipo", "Y"}}, VisaoProducao::Producao, true, true, Qt::yellow, Qt::black},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const CorCelulaProducao cor = CorCelulaOrdem(c.ordem, c.visao, hoje, c.leitura, c.selecionada);
        EXPECT_EQ(cor.fundo, c.fundo);
        EXPECT_EQ(cor.fonte, c.fonte);
    }
    EXPECT_EQ(CorCelulaItem({{"marca", "*"}}, false, false).fundo, QColor(Qt::cyan));
    // The mark alone gives cyan, but type Y on the same item takes over with silver.
    EXPECT_EQ(CorCelulaItem({{"marca", "*"}, {"tipo", "Y"}}, false, false).fundo, prata);
    EXPECT_EQ(CorCelulaMateriaPrima("QTDE", false, true, false, false).fundo, prata);
    // Compared with the call above only the first flag differs, and it turns the silver cell
    // white.
    EXPECT_EQ(CorCelulaMateriaPrima("QTDE", true, true, false, false).fundo, QColor(Qt::white));
    EXPECT_EQ(CorCelulaProcesso(false, false).fundo, QColor(Qt::white));
    EXPECT_EQ(CorCelulaProcesso(true, false).fundo, prata);
    EXPECT_EQ(CorCelulaProcesso(true, true).fundo, QColor(Qt::yellow));
    // The last argument is the grid's own background, returned when neither flag is set.
    EXPECT_EQ(CorCelulaProcesso(false, false, prata).fundo, prata);
}

// In the history view the grids are silver: a row no rule paints keeps that colour, the rules
// that paint a row still win.
TEST(CoresProducaoTest, TheGridsOwnColourIsTheBackgroundNoRulePaints)
{
    const QDate hoje(2026, 12, 15);
    const QColor prata(192, 192, 192);
    const struct
    {
        const char* nome;
        LinhaSql ordem;
        bool selecionada;
        QColor fundo, fonte;
    } casos[] = {{"simples", {{"prazoentrega", "2026-12-20"}}, false, prata, Qt::black},
                 {"atrasada", {{"prazoentrega", "2026-12-14"}}, false, Qt::white, Qt::red},
                 {"selecionada", {}, true, Qt::yellow, Qt::black}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const CorCelulaProducao cor =
            CorCelulaOrdem(c.ordem, VisaoProducao::Producao, hoje, false, c.selecionada, prata);
        EXPECT_EQ(cor.fundo, c.fundo);
        EXPECT_EQ(cor.fonte, c.fonte);
    }
    EXPECT_EQ(CorCelulaItem({}, false, false, prata).fundo, prata);
    EXPECT_EQ(CorCelulaItem({{"marca", "*"}}, false, false, prata).fundo, QColor(Qt::cyan));
    EXPECT_EQ(CorCelulaMateriaPrima("CODIGO", false, true, false, false, prata).fundo, prata);
}

TEST_F(ProducaoTest, ComplexityFollowsStepsAndQuantity)
{
    tabelas({"prodcomplexidade"});
    // Any rule already in the table could match as well, so the one inserted next has to be the
    // only one.
    db->exec("delete from prodcomplexidade");
    db->exec("insert into prodcomplexidade (qtprocesso,qtproduzir,acrescimopercentual) values (2,3,10)");
    TProducaoDb repo(QvDbGlobal().Rede);
    ordem("OP-1");
    // The quantity is 3.7 and the total 200. No steps exist yet, so the first call can only report
    // missing data.
    const QString i = item("OP-1", "01", "P1", 3.7, 200);
    ComplexidadeItem c = MontaComplexidade(repo, i);
    EXPECT_EQ(c.custo, "falta dados");
    db->exec("insert into processo (Empresa,Numero,id_produto) values ('LOJA','OP-1'," + i +
             "),('LOJA','OP-1'," + i + ")");
    c = MontaComplexidade(repo, i);
    ASSERT_TRUE(c.encontrada);
    // Cut to 3, the quantity meets the rule for two steps and three pieces; rounded to 4 it would
    // find none.
    EXPECT_EQ(c.qtde, 3); // cut, not rounded
    // Ten percent of 200 is 20,00. The item itself stores the percent, 10, and not this amount.
    EXPECT_EQ(c.custo, "20,00");
    EXPECT_DOUBLE_EQ(value("select complexidadecusto from produtos").toDouble(), 10);
    // A third step leaves the item without a rule. The stored percent must then fall back to 0, or
    // the earlier 10 would remain.
    db->exec("insert into processo (Empresa,Numero,id_produto) values ('LOJA','OP-1'," + i + ")");
    c = MontaComplexidade(repo, i);
    EXPECT_EQ(c.custo, "não encontrado");
    EXPECT_DOUBLE_EQ(value("select complexidadecusto from produtos").toDouble(), 0);
}

// An archived item counts its archived steps: the active steps that carry the same item record
// number belong to another item, and the percent goes to the archived item.
TEST_F(ProducaoTest, AnArchivedItemsComplexityCountsItsArchivedSteps)
{
    tabelas({"prodcomplexidade"});
    for (const char* t : {"prodcomplexidade", "prodthst", "prochst"})
        db->exec(QString("delete from ") + t);
    // The two rules tell the counts apart: one archived step gives 5 percent of 300, or 15,00,
    // while the three active steps would give 10 percent, or 30,00.
    db->exec("insert into prodcomplexidade (qtprocesso,qtproduzir,acrescimopercentual) values "
             "(1,2,5),(3,2,10)");
    db->exec("insert into prodthst (Recno,Empresa,Numero,Item,Codigo,Qtde,Total,Tipo) values "
             "(40,'LOJA','OP-9','01','P1',2,300,'Z')");
    db->exec("insert into prochst (Empresa,Numero,id_produto) values ('LOJA','OP-9',40)");
    db->exec("insert into processo (Empresa,Numero,id_produto) values ('LOJA','OP-1',40),"
             "('LOJA','OP-1',40),('LOJA','OP-1',40)");
    // The second constructor argument points the repository at the archive tables, so the item,
    // its steps and the stored percent belong there.
    const ComplexidadeItem c = MontaComplexidade(TProducaoDb(QvDbGlobal().Rede, true), "40");
    EXPECT_EQ(c.processos, 1);
    ASSERT_TRUE(c.encontrada);
    EXPECT_EQ(c.custo, "15,00");
    EXPECT_DOUBLE_EQ(value("select complexidadecusto from prodthst where recno=40").toDouble(), 5);
}
