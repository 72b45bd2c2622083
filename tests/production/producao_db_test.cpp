/*
 * Checks the data layer under the production screens: item numbering, reading and writing rows,
 * the choice between active and archive tables, the company filter, and the type codes. Numbering
 * is tested first as a pure function over text and then against stored items, where finding the
 * highest number depends on numeric order. The database tests use the fixture's seeded server; the
 * last test needs none.
 */
#include "production/producao_db.h"
#include "production/regras_campos.h"

#include "production/producao_fixture.h"

#include <stdexcept>

// The highest item number in use and the one that must follow it.
struct CasoItem
{
    const char* maior;
    const char* proximo;
};

class ProximoItemTest : public ::testing::TestWithParam<CasoItem>
{
};

TEST_P(ProximoItemTest, FollowsTheWrittenForm)
{
    EXPECT_EQ(ProximoItemDepois(GetParam().maior), GetParam().proximo);
}

// Zero padding survives ("001" gives "002") and is not added where it was absent ("7" gives "8").
// With a decimal part the last digit steps and carries: "2.9" gives "3". An empty maximum means no
// items yet.
INSTANTIATE_TEST_SUITE_P(Numeracao, ProximoItemTest,
                         ::testing::Values(CasoItem{"", "01"}, CasoItem{"01", "02"}, CasoItem{"09", "10"},
                                           CasoItem{"99", "100"}, CasoItem{"100", "101"},
                                           CasoItem{"001", "002"}, CasoItem{"7", "8"}, CasoItem{"1.1", "1.2"},
                                           CasoItem{"2.9", "3"}));

TEST_F(ProducaoTest, NextItemComparesItemNumbersAsNumbers)
{
    TProducaoDb repo(QvDbGlobal().Rede);
    EXPECT_EQ(ProximoItem(repo, "LOJA", "OR-1"), "01");
    item("OR-1", "98", "P1", 1);
    item("OR-1", "99", "P1", 1);
    EXPECT_EQ(ProximoItem(repo, "LOJA", "OR-1"), "100");
    item("OR-1", "100", "P1", 1);
    // In text order "99" sorts after "100": the next would be 100 again.
    EXPECT_EQ(ProximoItem(repo, "LOJA", "OR-1"), "101");

    // As text, "100" would come first among these three; as numbers it comes last.
    const std::vector<LinhaSql> itens = repo.Itens("LOJA", "OR-1", "Item");
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(itens[0].value("item"), "98");
    EXPECT_EQ(itens[2].value("item"), "100");
    EXPECT_EQ(repo.Itens("LOJA", "OR-1", "Item desc").front().value("item"), "100");
}

TEST_F(ProducaoTest, RepositoryWritesQuotedValuesAndRefusesNamesThatAreNotColumns)
{
    TProducaoDb repo(QvDbGlobal().Rede);
    // The customer mixes a quote, a backslash and SQL syntax, and must come back character for
    // character. The invalid QVariant reads back as empty.
    const QString recno = repo.Inserir("producao", CamposProducao()("Empresa", "LOJA")("Numero", "OR-9")(
                                                       "Cliente", "D'AVILA \\ ' or 1=1 -- ")("Total", 12.5)(
                                                       "Data", QDate(2026, 12, 1))("Conclusao", QVariant()));
    const LinhaSql o = repo.OrdemPorRecno(recno);
    EXPECT_EQ(o.value("cliente"), "D'AVILA \\ ' or 1=1 -- ");
    EXPECT_DOUBLE_EQ(o.value("total").toDouble(), 12.5);
    EXPECT_EQ(o.value("data"), "2026-12-01");
    EXPECT_TRUE(o.value("conclusao").isEmpty());
    EXPECT_EQ(repo.Ordem("LOJA", "OR-9").value("recno"), recno);

    repo.Atualizar("producao", recno, CamposProducao()("Titulo", "X"));
    EXPECT_EQ(repo.OrdemPorRecno(recno).value("titulo"), "X");
    // Values are quoted, but column names go into the statement as they are, so a malformed one is
    // refused while the field list is still being built.
    EXPECT_THROW(CamposProducao()("Total=0,Cliente", "x"), std::invalid_argument);
    EXPECT_THROW(repo.Itens("LOJA", "OR-9", "Codigo; drop table producao"), std::invalid_argument);
    EXPECT_EQ(count("select count(*) from producao"), 1);
}

TEST_F(ProducaoTest, HistoryReadsTheArchiveAndVisibleCompaniesHideOthersRows)
{
    db->exec("insert into prodhst (Empresa,Numero,Tipo) values ('LOJA','OP-7','Z')");
    ordem("OP-7");
    const QString i = item("OP-7", "01", "P1", 1);
    materia("OP-7", i, "M1", 1, "LOJA");
    materia("OP-7", i, "M1", 1, "FILIAL");
    materia("OP-7", i, "M1", 1, "");

    TProducaoDb ativo(QvDbGlobal().Rede);
    EXPECT_EQ(ativo.MateriasPrimas(i).size(), 3u);
    // The filter looks at the material's EmpresaBaixa, since all three rows have Empresa LOJA. The
    // blank one is hidden along with LOJA's.
    ativo.restringirEmpresas({"FILIAL"});
    EXPECT_TRUE(ativo.Ordem("LOJA", "OP-7").isEmpty());
    ASSERT_EQ(ativo.MateriasPrimas(i).size(), 1u);
    EXPECT_EQ(ativo.MateriasPrimas(i).front().value("empresabaixa"), "FILIAL");

    // With true the repository reads the archive: it finds the header put in prodhst, but not the
    // item, which exists only in the active produtos.
    TProducaoDb historico(QvDbGlobal().Rede, true);
    EXPECT_EQ(historico.tabelas().financeiro, "hstconta");
    EXPECT_FALSE(historico.Ordem("LOJA", "OP-7").isEmpty());
    EXPECT_TRUE(historico.Itens("LOJA", "OP-7").empty());
}

// Headers and items use the codes differently: a cancelled header gets "3" while a cancelled item
// gets "Z". Lower-case "op-1" does not count as a production order number.
TEST(ProducaoDbTest, KindsAndOrderNumbers)
{
    EXPECT_EQ(TipoNovoCabecalho(VisaoProducao::Producao), "Z");
    EXPECT_EQ(TipoNovoCabecalho(VisaoProducao::Cancelada), "3");
    EXPECT_EQ(TipoNovoItem(VisaoProducao::Orcamento), "3");
    EXPECT_EQ(TipoNovoItem(VisaoProducao::Cancelada), "Z");
    EXPECT_TRUE(NumeroOrdemProducao("OP-00000001/a0"));
    EXPECT_FALSE(NumeroOrdemProducao("op-1"));
    EXPECT_FALSE(NumeroOrdemProducao("OR-00000001/a0"));
}
