/*
 * Checks how DefinirCodigoMaquina settles this machine's code and leaves it in three places that
 * must agree: the global CodigoMaquina, the maq table and the names of the settings tables that
 * end in the code. Tests prepare the stored state, call it as a program start would, and compare
 * those places. When the settings carry no code, the EscolherCodigoMaquina callback decides, and a
 * refusal ends in FatalStop.
 */
#include "schema/schema_fixture.h"

#include "core/db/machine_tables.h"
#include "platform/sql/fault_injection.h"
#include "platform/ui/silent_abort.h"
#include "schema/generico_db.h"

namespace {
class MachineCodeTest : public SchemaTest
{
protected:
    void TearDown() override
    {
        // The callback is global and may hold references to a finished test's locals, so it must
        // not outlive the test.
        EscolherCodigoMaquina = nullptr;
        SchemaTest::TearDown();
    }
    // Joins the codes of all rows, so a leftover second row would show as "a0,b1" and fail the
    // comparison.
    QString storedCode() { return value("select group_concat(numero) from maq"); }
};
} // namespace

TEST_F(MachineCodeTest, NewMachineIsA0WithItsSettingsTables)
{
    // The base fixture presets "a0"; emptied, the code has to come from the database or the
    // first-machine default.
    CodigoMaquina.clear();
    DefinirCodigoMaquina();
    EXPECT_EQ(CodigoMaquina, "a0");
    EXPECT_EQ(storedCode(), "a0");
    EXPECT_EQ(NomeTabelaConfigGrl, "configgrla0");
    EXPECT_EQ(value("select numerocaixa from configgrla0"), "a0");
    EXPECT_GT(columns("usuario"), 0);
}

TEST_F(MachineCodeTest, StoredUpperCaseCodeIsUsedInLowerCase)
{
    CodigoMaquina.clear();
    GenericoDbGlobal().CriaMaq(&QvDbGlobal().Local);
    db->exec("insert into maq (numero) values ('B1')");
    DefinirCodigoMaquina();
    EXPECT_EQ(CodigoMaquina, "b1");
    EXPECT_EQ(storedCode(), "b1");
    EXPECT_EQ(NomeTabelaCfgrlblob, "cfgrlblobb1");
    EXPECT_EQ(value("select numerocaixa from configgrlb1"), "b1");
}

TEST_F(MachineCodeTest, CodeStaysStoredWhenItsRewriteFails)
{
    CodigoMaquina.clear();
    GenericoDbGlobal().CriaMaq(&QvDbGlobal().Local);
    db->exec("insert into maq (numero) values ('b1')");
    DefinirCodigoMaquina();
    // The next start cannot write the machine's row again (a full disk): the code it had stays,
    // or the start after would take the first machine's code and its settings.
    FaultInjection::add({"insert into maq", "The table 'maq' is full", 1114, 50});
    DefinirCodigoMaquina();
    FaultInjection::clear();
    EXPECT_EQ(storedCode(), "b1");
    EXPECT_EQ(CodigoMaquina, "b1");
}

// A settings table whose code was wiped: the machine-choice screen settles it, or the
// program ends when the user declines.
class MachineWithoutCodeTest : public MachineCodeTest
{
protected:
    void SetUp() override
    {
        MachineCodeTest::SetUp();
        if (IsSkipped())
            return;
        // This first call makes configgrld3, which the update then needs in order to wipe its
        // code.
        CodigoMaquina = "d3";
        DefinirCodigoMaquina();
        db->exec("update configgrld3 set numerocaixa=''");
    }
};

TEST_F(MachineWithoutCodeTest, ChosenCodeNamesAndStoresNewSettingsTables)
{
    int escolhas = 0;
    EscolherCodigoMaquina = [&] {
        ++escolhas;
        CodigoMaquina = "C2";
        return true;
    };
    DefinirCodigoMaquina();
    EXPECT_EQ(escolhas, 1);
    EXPECT_EQ(CodigoMaquina, "c2");
    EXPECT_EQ(NomeTabelaConfigGrl, "configgrlc2");
    EXPECT_EQ(storedCode(), "c2");
    EXPECT_EQ(value("select numerocaixa from configgrlc2"), "c2");
    EXPECT_EQ(messages->count(), 0);

    // The next start finds the chosen code without asking.
    EscolherCodigoMaquina = [&] { return ++escolhas, false; };
    DefinirCodigoMaquina();
    EXPECT_EQ(CodigoMaquina, "c2");
    EXPECT_EQ(escolhas, 1);
}

TEST_F(MachineWithoutCodeTest, DecliningToChooseEndsTheProgram)
{
    EscolherCodigoMaquina = [] { return false; };
    messages->answer("NAO");
    EXPECT_THROW(DefinirCodigoMaquina(), FatalStop::Stopped);
    ASSERT_EQ(messages->count(), 1);
    EXPECT_TRUE(messages->last().text.contains("você não definiu o número da máquina"));
}

TEST_F(MachineWithoutCodeTest, AYesWithoutAChoiceScreenDoesNotAskForEver)
{
    // No callback is set here, so each yes leads back to the same question; a single message shows
    // that it is not repeated.
    messages->answer("SIM");
    EXPECT_THROW(DefinirCodigoMaquina(), FatalStop::Stopped);
    EXPECT_EQ(messages->count(), 1);
}
