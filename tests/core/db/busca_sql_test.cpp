/*
 * Checks the SQL text that the F3 lookup and combo statement builders produce, then runs the
 * lookup's search against real rows. The first two cases need no database: they compare whole
 * strings, so spacing, letter case and limits count as part of the result. The last case opens the
 * statement from busca and reads back which rows it finds, since the escaping has to survive both
 * the string literal and the LIKE pattern.
 */
#include "core/core_db_fixture.h"
#include "core/db/busca_sql.h"
#include "core/db/query_routines.h"

TEST(BuscaSql, LookupStatementsFollowTheConditionsOwnOrdering)
{
    ConsultaAjudaF3 f3{"cliente", {"nome", "codigo", "", ""}, "", "cliente.recno"};
    EXPECT_EQ(f3.inicial(), "select nome,codigo,cliente.recno from cliente  order by nome limit 0,50");
    EXPECT_EQ(f3.foco(1), "select nome,codigo,cliente.recno from cliente  order by codigo");
    EXPECT_EQ(f3.busca(0, "MA"),
              "select nome,codigo,cliente.recno from cliente where nome like 'MA%' Order by nome limit 0,50");
    EXPECT_EQ(f3.semFiltro(1), "select nome,codigo,cliente.recno from cliente Order by codigo limit 0,50");

    // A condition that brings its own order by keeps it: inicial adds its limit but no second
    // ordering by nome.
    f3.condicao = " where ativo<>'N' order by codigo";
    EXPECT_EQ(f3.inicial(),
              "select nome,codigo,cliente.recno from cliente  where ativo<>'N' order by codigo limit 0,50");
    EXPECT_EQ(f3.foco(1), "select nome,codigo,cliente.recno from cliente  where ativo<>'N' order by codigo");
    f3.condicao = " where ativo<>'N' group by nome";
    f3.colunas = {"nome", "codigo", "cidade", "uf"};
    EXPECT_EQ(f3.foco(3), f3.base());
    EXPECT_EQ(f3.foco(2), f3.base() + " order by cidade");
    EXPECT_EQ(f3.busca(1, "7"), f3.base() + " and codigo like '7%' Order by codigo limit 0,50");

    ConsultaComboF3 combo{"marca", "descricao", "", "", true};
    EXPECT_EQ(combo.inicial(), "select  distinct descricao from marca  order by descricao limit 0,100");
    EXPECT_EQ(
        combo.busca("b"),
        "select  distinct descricao from marca where descricao like 'b%' Order by descricao limit 0,50");
    combo.distinto = false;
    combo.coluna2 = "codigo";
    // The typed filter goes in before the group by, the ordering after it, and the limit is 100
    // instead of the 50 of a plain search.
    combo.condicao = "where ativo='S' group by descricao";
    EXPECT_EQ(combo.busca("b"),
              "select descricao,codigo from marca where ativo='S'  and descricao like 'b%'  "
              "group by descricao order by descricao limit 0,100");
    combo.condicao =
        "select descricao from marca where descricao like '%' union select nome from cor where nome "
        "like '%'";
    EXPECT_EQ(combo.inicial(), combo.condicao + " limit 0,100");
    // Both '%' patterns of the union take the typed text. The server's literal turns two
    // backslashes into one, so LIKE receives a\%#% and finds values that begin with "a%#".
    EXPECT_EQ(combo.busca("a%#"),
              "select descricao from marca where descricao like 'a\\\\%#%' union select nome "
              "from cor where nome like 'a\\\\%#%'");
}

TEST(BuscaSql, NamesFromCallersMustBePlainNames)
{
    EXPECT_TRUE(NomeSqlValido("estoque"));
    EXPECT_TRUE(NomeSqlValido("estoque.Codigo_2"));
    for (const char* nome : {"", "estoque;drop table x", "a b", "nome'", "a.b.c", "`x`", "(select 1)"})
        EXPECT_FALSE(NomeSqlValido(nome)) << nome;
    // Blank column slots are not reported although NomeSqlValido refuses an empty name.
    ConsultaAjudaF3 f3{"estoque where 1=1 --", {"descricao", "", "", ""}, "", ""};
    EXPECT_EQ(f3.nomesInvalidos(), QStringList{"estoque where 1=1 --"});
    ConsultaComboF3 combo{"marca", "descricao,sleep(5)", "", "", false};
    EXPECT_EQ(combo.nomesInvalidos(), QStringList{"descricao,sleep(5)"});
}

class BuscaSqlBancoTest : public CoreDbTest
{
protected:
    bool usaModelo() const override { return true; }
};

TEST_F(BuscaSqlBancoTest, TypedWildcardsQuotesAndBackslashesMatchOnlyThemselves)
{
    tabelas({"estado"});
    db->exec("delete from estado");
    // A2, A4 and A7 are decoys that an unescaped %, _ or backslash could let in. C:\\\\X here is
    // stored as C:\X.
    db->exec("insert into estado (codigo,descricao) values ('A1','50% OFF'),('A2','50X OFF'),('A3','A_B'),"
             "('A4','AXB'),('A5','O''BRIEN'),('A6','C:\\\\X'),('A7','C:X')");
    ConsultaAjudaF3 f3{"estado", {"descricao", "codigo", "", ""}, "", ""};
    struct Caso
    {
        QString digitado;
        QStringList achados;
    };
    // A lone "%" finds nothing because no description begins with that character.
    const Caso casos[] = {{"50%", {"50% OFF"}}, {"A_", {"A_B"}},     {"O'B", {"O'BRIEN"}},
                          {"C:\\", {"C:\\X"}},  {"' or '1'='1", {}}, {"%", {}}};
    for (const Caso& c : casos) {
        Dataset q;
        ASSERT_TRUE(AbrirSql(q, &QvDbGlobal().Rede, f3.busca(0, c.digitado))) << c.digitado.toStdString();
        QStringList achados;
        for (q.first(); !q.eof(); q.next())
            achados << q.fieldByName("descricao").asString();
        EXPECT_EQ(achados, c.achados) << c.digitado.toStdString();
    }
    EXPECT_FALSE(mensagens->saw("ExecutaSql"));
}
