/*
 * Builds each machine's settings tables in a scratch database through QvDbGlobal() and the
 * table-name helpers, then reads the outcome back with plain SQL. The calls under test get the
 * machine code and the two table names from globals, so the tests that structure a machine set
 * those first. Some tests call the same step twice, to show that a repeat neither duplicates rows
 * nor undoes a change. Two others make a chosen statement fail and check what is left in the
 * tables.
 */
#include "core/db/machine_tables.h"
#include "core/settings_fixture.h"
#include "platform/sql/fault_injection.h"
#include "platform/ui/progress_service.h"

class ConfigTablesTest : public SettingsDatabaseTest
{
protected:
    bool usaModelo() const override { return true; }
    // The value comes back as text whatever the column's type, so counts are compared with strings
    // such as "1".
    QString Valor(const QString& sql) { return db->value(sql); }
};

TEST_F(ConfigTablesTest, NewMachineGetsItsDefaultRowAndItsOptions)
{
    // CriaConfigMaq takes no arguments: the code it stores and the tables it fills come from these
    // three globals, so they must be set before the call.
    CodigoMaquina = "b1";
    NomeTabelaConfigGrl = "configgrlb1";
    NomeTabelaCfgrlblob = "cfgrlblobb1";
    QvDbGlobal().CriaConfigMaq();

    EXPECT_EQ(Valor("select count(*) from configgrlb1"), "1");
    EXPECT_EQ(Valor("select numerocaixa from configgrlb1"), "b1");
    EXPECT_EQ(Valor("select ModeloDocFiscalCx from configgrlb1"), "NFCe");
    EXPECT_EQ(Valor("select titulobalcao from configgrlb1"), "Nota de Balcão");
    EXPECT_EQ(Valor("select BalancaBaudrate from configgrlb1"), "3 - br9600");
    EXPECT_EQ(Valor("select Expedicaovias from configgrlb1"), "2");
    // The lookup is held to database() because other databases on the same server may have a table
    // of this name. "1" means the column exists.
    EXPECT_EQ(Valor("select count(*) from information_schema.columns where table_schema=database() and "
                    "table_name='configgrlb1' and column_name='VersaoZefra'"),
              "1");
    // The option table is filled from the catalogue, one row for each of its 97 options.
    EXPECT_EQ(Valor("select count(*) from cfgrlblobb1"), "97");
    EXPECT_EQ(Valor("select status from cfgrlblobb1 where nome='backupautomatico'"), "T");
    EXPECT_EQ(Valor("select count(*) from cfgrlblobb1 where id_cfblob is null"), "0");

    // A second run adds nothing but follows a new machine code.
    db->exec("delete from cfgrlblobb1 where nome='backupautomatico'");
    // A code the machine does not have, so the "b1" read below can only come from the second run
    // rewriting the existing row.
    db->exec("update configgrlb1 set numerocaixa='zz'");
    QvDbGlobal().CriaConfigMaq();
    EXPECT_EQ(Valor("select count(*) from configgrlb1"), "1");
    EXPECT_EQ(Valor("select numerocaixa from configgrlb1"), "b1");
    // 97 options less the one deleted above: an option table that already has rows is not filled
    // up again.
    EXPECT_EQ(Valor("select count(*) from cfgrlblobb1"), "96");
}

TEST_F(ConfigTablesTest, OldSharedSettingsTableBecomesTheMachinesOwn)
{
    // The old table has just a few columns, and its one row carries another machine's code, "a0".
    // The \\n reaches the server as \n, which it stores as a line break, so configuracaolocal
    // holds two option lines: the first ends in [T], the second has no state.
    db->exec("create table configgrl (recno int auto_increment primary key, numerocaixa varchar(2), "
             "titulocaixa varchar(25), configuracaolocal longblob)");
    db->exec("insert into configgrl (numerocaixa,titulocaixa,configuracaolocal) values ('a0','Minha Nota',"
             "'[Frente de Caixa]{fornecetroco}[T]\\n[Frente de Caixa]{delivery}')");
    CodigoMaquina = "b1";
    NomeTabelaConfigGrl = "configgrlb1";
    NomeTabelaCfgrlblob = "cfgrlblobb1";
    QvDbGlobal().CriaConfigMaq();

    // The shared table must be gone once its contents are in configgrlb1.
    EXPECT_EQ(Valor("select count(*) from information_schema.tables where table_schema=database() and "
                    "table_name='configgrl'"),
              "0");
    EXPECT_EQ(Valor("select titulocaixa from configgrlb1"), "Minha Nota");
    // The row is carried over with its title, but its code changes from "a0" to this machine's
    // "b1".
    EXPECT_EQ(Valor("select numerocaixa from configgrlb1"), "b1");
    // The machine's own option lines seed its option table (then the catalogue completes it).
    EXPECT_EQ(Valor("select status from cfgrlblobb1 where nome='fornecetroco'"), "T");
    // The line for "delivery" has no [T], so the option is off. It must go in before the
    // catalogue, whose own value for it is on.
    EXPECT_EQ(Valor("select status from cfgrlblobb1 where nome='delivery'"), "F");
}

TEST_F(ConfigTablesTest, MachinesOwnOptionLinesGoInWholeOrAreTriedAgain)
{
    // Here the machine's own settings table exists with its two option lines, but there is no
    // option table yet, so the seeding step can be called alone.
    db->exec("create table configgrlb1 (recno int auto_increment primary key, numerocaixa varchar(2), "
             "configuracaolocal longblob)");
    db->exec("insert into configgrlb1 (numerocaixa,configuracaolocal) values ('b1',"
             "'[Frente de Caixa]{fornecetroco}[T]\\n[Frente de Caixa]{delivery}')");
    CodigoMaquina = "b1";
    NomeTabelaConfigGrl = "configgrlb1";
    NomeTabelaCfgrlblob = "cfgrlblobb1";
    // The second line cannot be written: nothing of the machine's own lines stays, so the next
    // structuring seeds them again instead of leaving "delivery" at the catalogue's "on".
    FaultInjection::add({"{delivery}'", "The table 'cfgrlblobb1' is full", 1114, 9});
    QvDbGlobal().CriaMaqCfGrlBlob(&QvDbGlobal().Local);
    // Cleared before the second call, so that no fault left over can reach the retry.
    FaultInjection::clear();
    QvDbGlobal().CriaMaqCfGrlBlob(&QvDbGlobal().Local);
    EXPECT_EQ(Valor("select status from cfgrlblobb1 where nome='fornecetroco'"), "T");
    EXPECT_EQ(Valor("select status from cfgrlblobb1 where nome='delivery'"), "F");
    // The same total as for a new machine: the two seeded options count among the catalogue's 97
    // and are not added on top of them.
    EXPECT_EQ(Valor("select count(*) from cfgrlblobb1"), "97");
}

TEST_F(ConfigTablesTest, OldSharedSettingsTableStaysWhenItsCopyFails)
{
    db->exec("create table configgrl (recno int auto_increment primary key, numerocaixa varchar(2), "
             "titulocaixa varchar(25))");
    db->exec("insert into configgrl (numerocaixa,titulocaixa) values ('a0','Minha Nota')");
    CodigoMaquina = "b1";
    NomeTabelaConfigGrl = "configgrlb1";
    NomeTabelaCfgrlblob = "cfgrlblobb1";
    // The disk is full when the machine's copy is made: the only copy of the settings is kept.
    FaultInjection::add({"create table configgrlb1 select", "The table 'configgrlb1' is full", 1114, 1});
    QvDbGlobal().CriaConfigMaq();
    // The shared table may go only after its copy has succeeded. Had it been dropped, this title
    // could not be read.
    EXPECT_EQ(Valor("select titulocaixa from configgrl"), "Minha Nota");
}

TEST_F(ConfigTablesTest, VersionTableGetsOneEmptyRow)
{
    QvDbGlobal().CriaConfigVersao(&QvDbGlobal().Rede);
    // The repeated call must find the row of the first and leave the count at one.
    QvDbGlobal().CriaConfigVersao(&QvDbGlobal().Rede);
    EXPECT_EQ(Valor("select count(*) from configversao where versao=''"), "1");
    EXPECT_EQ(Valor("select count(*) from information_schema.columns where table_schema=database() and "
                    "table_name='configversao' and column_name='Versaozefra'"),
              "1");
}

TEST_F(ConfigTablesTest, MachineTableNamesFollowTheLowerCasedCode)
{
    tabelasVazias({"grademovimento"});
    CodigoMaquina = "C3";
    MontarNomesTabelasTemporarias();
    // The global itself is rewritten, not just the names built from it: "C3" becomes "c3", and a
    // table name is its prefix followed by that code.
    EXPECT_EQ(CodigoMaquina, "c3");
    EXPECT_EQ(PrefixosTabelasMaquina().size(), 73);
    EXPECT_EQ(NomeTabelaMaquina("tempmoviment"), "tempmovimentc3");
    EXPECT_EQ(NomeTabelaMaquina("chavepostagem"), "chavepostagemc3");
    EXPECT_EQ(NomeTabelaConfigGrl, "configgrlc3");
    // The count can only run if grademovimentoc3 exists, so "0" shows a table that is there and
    // empty.
    EXPECT_EQ(Valor("select count(*) from grademovimentoc3"), "0");
}

TEST_F(ConfigTablesTest, RemovingAMachineDropsOnlyThatMachinesTables)
{
    // Four tables end in "b2" and one in "a0", which lets the checks tell the machine asked for
    // from its neighbour.
    for (const char* t :
         {"tempmovimentb2", "configgrlb2", "tempmatprimab2", "tempgraficomesb2", "tempmovimenta0"})
        db->exec(QString("create table ") + t + " (recno int)");
    // All table names in one sorted string, so a table too many shows up as well as one missing.
    const auto restantes = [this] {
        return Valor("select group_concat(table_name order by table_name) from information_schema.tables "
                     "where table_schema=database()");
    };
    // No code, or one that is not a machine's, would name the shared tables or more: nothing goes.
    // Nor does the code of the machine that runs the program, in any case of its letters: its
    // settings and work tables are in use.
    db->exec("create table configgrl (recno int)");
    CodigoMaquina = "a0";
    for (const char* codigo : {"", "b2 or 1", "b2`", "a0", "A0"})
        ApagarTabelasTemporarias("", codigo);
    // All six tables are still there after the five refused codes.
    EXPECT_EQ(restantes(),
              "configgrl,configgrlb2,tempgraficomesb2,tempmatprimab2,tempmovimenta0,tempmovimentb2");

    ScopedScriptedProgress progresso;
    ApagarTabelasTemporarias("", "b2");
    // tempgraficomesb2 stays although it ends in "b2": the ending alone does not make a table go.
    // The shared configgrl and the other machine's table stay too.
    EXPECT_EQ(restantes(), "configgrl,tempgraficomesb2,tempmovimenta0");
    // The user sees each table go, and the window closes at the end.
    ASSERT_FALSE(progresso->reports.empty());
    // front() and back() need at least one report, which the ASSERT above makes sure of.
    EXPECT_EQ(progresso->reports.front().title, "Apagando tabelas temporárias..");
    EXPECT_EQ(progresso->reports.front().number, 74);
    EXPECT_TRUE(progresso->saw("Apagando configgrlb2"));
    EXPECT_EQ(progresso->reports.back().title, "fechar");
}
