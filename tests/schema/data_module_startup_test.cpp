#include "schema/schema_fixture.h"

#include "core/db/activity_log.h"
#include "core/db/machine_tables.h"
#include "schema/generico_db.h"

namespace {

// The schema data module created at program start on a database of the test's own.
class DataModuleStartupTest : public SchemaTest
{
protected:
    bool existe(const QString& tabela)
    {
        return count("select count(*) from information_schema.tables where table_schema='" + db->name() +
                     "' and table_name='" + tabela + "'") > 0;
    }
    bool temColuna(const QString& tabela, const QString& coluna)
    {
        return count("select count(*) from information_schema.columns where table_schema='" + db->name() +
                     "' and table_name='" + tabela + "' and column_name='" + coluna + "'") > 0;
    }
};

} // namespace

// A new, empty database: the tables without which nobody logs in, this machine's code and the
// month's first log row; the other tables wait for the structuring run.
TEST_F(DataModuleStartupTest, ANewDatabaseGetsTheLoginTablesTheMachineCodeAndTheFirstLogRow)
{
    CodigoMaquina.clear();
    GenericoDbGlobal().DataModuleCreate();

    const QString log = NomeTabelaLogDe(DataHoje());
    for (const QString& tabela : {log, QString("usuario"), QString("configdolmex"), QString("empresa"),
                                  QString("grademovimento"), QString("configversao")}) {
        EXPECT_TRUE(existe(tabela)) << tabela.toStdString();
    }
    EXPECT_TRUE(temColuna(log, "empresa"));
    EXPECT_TRUE(temColuna("usuario", "logoff"));
    EXPECT_FALSE(existe("venda"));
    EXPECT_FALSE(existe("cliente"));
    EXPECT_EQ(CodigoMaquina, "a0");
    EXPECT_EQ(NomeTabelaConfigGrl, "configgrla0");
    EXPECT_EQ(count("select count(*) from " + log + " where operacao='Iniciando Sistemas'"), 1);
}

// A users table of an older version without the log-off column gets it; its rows stay.
TEST_F(DataModuleStartupTest, AnOlderUsersTableGainsTheLogOffColumnAndKeepsItsRows)
{
    db->exec("create table usuario (recno int auto_increment primary key, usuario varchar(40))");
    db->exec("insert into usuario (usuario) values ('ANA')");
    CodigoMaquina.clear();
    GenericoDbGlobal().DataModuleCreate();
    EXPECT_TRUE(temColuna("usuario", "logoff"));
    EXPECT_EQ(value("select group_concat(usuario) from usuario"), "ANA");
}
