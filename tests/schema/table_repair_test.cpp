/*
 * Exercises the repair that AbrirSql and LimparTabela reach when a table or column is missing: the
 * routine that declares it is run and the statement then succeeds. The fixture installs that
 * repair around each test and puts the earlier one back. Creation tests first assert that the
 * table is absent, so that its later presence proves the repair.
 */
#include "core/db/query_routines.h"
#include "core/db/statement_routines.h"
#include "core/db/table_repair.h"
#include "platform/sql/dataset.h"
#include "platform/ui/silent_abort.h"
#include "schema/generico_db.h"
#include "schema/structuring.h"
#include "schema_fixture.h"

namespace {

class TableRepairTest : public SchemaTest
{
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        // A skip in the base SetUp returns only from that function, so this one must check for it
        // and stop too.
        if (IsSkipped())
            return;
        // Installing null hands back the repair in force, which is kept for TearDown because the
        // installed one is shared state that outlives the test.
        anterior = ReparoTabelas::instalar(nullptr);
        InstalarReparoTabelas();
    }
    void TearDown() override
    {
        ReparoTabelas::instalar(std::move(anterior));
        SchemaTest::TearDown();
    }
    bool usaModelo() const override { return true; }
    bool existe(const QString& tabela)
    {
        // Asks the catalogue and not the table itself, since a select through AbrirSql would
        // create what is being looked for.
        return count("select count(*) from information_schema.tables where table_schema='" + db->name() +
                     "' and table_name='" + tabela + "'") == 1;
    }
    std::unique_ptr<ReparoTabelas> anterior;
};

} // namespace

TEST_F(TableRepairTest, AbrirSql_CreatesAMissingDeclaredTableAndRunsTheQuery)
{
    // Shared tables of the editions, and this machine's own under its code.
    for (const char* tabela : {"grupo", "formapag", "cfbalcaoa0"}) {
        SCOPED_TRACE(tabela);
        ASSERT_FALSE(existe(tabela));
        Dataset ds;
        EXPECT_TRUE(AbrirSql(ds, &QvDbGlobal().Rede, QString("select * from ") + tabela));
        EXPECT_TRUE(ds.active());
        EXPECT_TRUE(existe(tabela));
    }
    // A seeded table comes with its seeds.
    Dataset formas;
    ASSERT_TRUE(AbrirSql(formas, &QvDbGlobal().Rede, "select count(*) as n from formapag"));
    EXPECT_GT(formas.fieldByName("n").asInteger(), 0);
    // A repair that succeeds is silent: the user sees no message.
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(TableRepairTest, AbrirSql_MakesEveryDeclaredSharedTableEvenThoseNoStructuringListNames)
{
    // Tables of routines named after another word, and of routines made only when asked.
    for (const char* tabela : {"bairro", "periapic", "videoaula", "medicao", "participante", "versao",
                               "treinamento", "webservidor", "tiposoftware"}) {
        SCOPED_TRACE(tabela);
        ASSERT_FALSE(existe(tabela));
        Dataset ds;
        EXPECT_TRUE(AbrirSql(ds, &QvDbGlobal().Rede, QString("select * from ") + tabela));
        EXPECT_TRUE(existe(tabela));
    }
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(TableRepairTest, TheSharedFilterFindsARoutineByTheTableItMakes)
{
    // The district list is made by the routine that fills it, whose name is not the table's.
    ASSERT_FALSE(existe("bairro"));
    EstruturarTabelas(db->name(), QString::fromUtf8("Básico"), "rede", "bairro", 1);
    EXPECT_TRUE(existe("bairro"));
    EXPECT_FALSE(existe("grupo")) << "the filter runs only the table named";
}

TEST_F(TableRepairTest, AbrirSql_AddsAMissingColumnOfADeclaredTable)
{
    tabelas({"grupo"});
    // The table is made whole and then loses one column, so the query fails on an unknown column
    // and not on a missing table.
    db->exec("alter table grupo drop column margemlucro");
    Dataset ds;
    EXPECT_TRUE(AbrirSql(ds, &QvDbGlobal().Rede, "select margemlucro from grupo"));
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(TableRepairTest, UndeclaredTablesStayMissingAndLogTablesAreMadeAsTheLogDeclaresThem)
{
    Dataset ds;
    // No routine declares this table, so the repair has nothing to run and AbrirSql stops the
    // program, which arrives here as an exception after the message.
    EXPECT_THROW(AbrirSql(ds, &QvDbGlobal().Rede, "select * from naodeclarada"), FatalStop::Stopped);
    EXPECT_FALSE(existe("naodeclarada"));
    EXPECT_TRUE(mensagens->saw("o arquivo [naodeclarada] está ausente"));

    // A log table's name is "lg", two digits of month and four of year: lg021999 is February 1999.
    EXPECT_TRUE(AbrirSql(ds, &QvDbGlobal().Rede, "select sistema,empresa from lg021999"));
    EXPECT_TRUE(existe("lg021999"));
    // A name that only looks like one is not a log table.
    EXPECT_FALSE(ReparoTabelas::TabelaDeLog("lgusuario"));
    // There is no month 13, so the name is refused; LG121999 passes because letter case does not
    // count.
    EXPECT_FALSE(ReparoTabelas::TabelaDeLog("lg131999"));
    EXPECT_TRUE(ReparoTabelas::TabelaDeLog("LG121999"));
}

TEST_F(TableRepairTest, LimparTabela_MakesAMissingMachineTableAndEmptiesAnExistingOne)
{
    LimparTabela("troperalerta" + CodigoMaquina, "local");
    EXPECT_TRUE(existe("troperalertaa0"));
    // The empty lists insert one row of defaults, so the zero count below proves that the second
    // call emptied the table.
    db->exec("insert into troperalertaa0 () values ()");
    LimparTabela("troperalerta" + CodigoMaquina, "local");
    EXPECT_EQ(count("select count(*) from troperalertaa0"), 0);
}
