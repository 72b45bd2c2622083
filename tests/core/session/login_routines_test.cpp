/*
 * Exercises what happens around a session: releasing idle log-ins, leaving the system with its
 * backup question, and opening and closing the messenger with its alert timer. The windows are
 * reached through the callbacks in JanelasDaSessao, which the tests replace with counters or leave
 * empty to see the user told. Behaviour is steered by settings, by files in a folder made for the
 * test and by rows in the database. SetUp and TearDown both reset the callbacks, since they
 * outlive a test.
 */
#include "core/config/settings.h"
#include "core/core_db_fixture.h"
#include "core/session/login_routines.h"
#include "core/session/qv_tempo.h"
#include "core/session/variaveis_estado.h"

#include <QDir>
#include <QFile>
#include <vector>

class LoginRoutinesTest : public CoreDbTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"usuario"});
        // The folder takes the test database's name, so it is separate for each database. pasta
        // keeps a copy, because TearDown must remove this folder and not whatever PastaSistema
        // holds by then.
        PastaSistema = pasta = "/tmp/" + db->name();
        QDir().mkpath(PastaSistema);
        EstadoVariaveis().NomeModulo = "Nivaro Rerazaz Zefra";
        ModuloAuxiliar.clear();
        Settings().set("backupautomatico", false);
        Settings().set("TroperAtivo", false);
        JanelasDaSessao() = {};
        // Only the mode is recorded: the tests compare which backups were asked for and in what
        // order.
        JanelasDaSessao().backupGenerico = [this](int modo, const QString&, const QString&) {
            backups.push_back(modo);
        };
    }
    void TearDown() override
    {
        // The backup callback captures this, so it has to go before the fixture is destroyed.
        JanelasDaSessao() = {};
        // Only the folder this test made: an empty path would name the current folder.
        if (!pasta.isEmpty())
            QDir(pasta).removeRecursively();
        CoreDbTest::TearDown();
    }
    std::vector<int> backups; // QList compares two empty lists through memcmp on null data
    QString pasta;
};

TEST_F(LoginRoutinesTest, InactiveLogInsAreReleasedAfterAboutThreeMinutes)
{
    // The routine is given the server's time, the same clock that dates the rows below, so a
    // difference between the two machines cannot change their age.
    DataHoraServidorValor = QDateTime::fromString(db->value("select now()"), "yyyy-MM-dd hh:mm:ss");
    DataHoraServidorTexto = DataHoraServidorValor.toString("dd/MM/yyyy hh:mm:ss");
    db->exec("insert into usuario (usuario,sistema,dataatividade) values "
             "('DOIS','Zefra',now() - interval 2 minute),('QUATRO','Zefra',now() - interval 4 minute)");
    LiberarUsuariosInativos();
    EXPECT_EQ(db->value("select count(*) from usuario where usuario='DOIS' and dataatividade is not null"),
              "1");
    // ifnull turns the cleared date into a text that can be compared, so "nuloN" means no activity
    // date and parada set to N.
    EXPECT_EQ(
        db->value("select concat(ifnull(dataatividade,'nulo'),parada) from usuario where usuario='QUATRO'"),
        "nuloN");
}

// Mode 1 is the external backup, run only on "SIM", and mode 3 the automatic one, run without
// asking. An auxiliary module skips the question and both backups, even with the automatic one
// switched on. In every case the module's file is deleted and the log-off recorded.
TEST_F(LoginRoutinesTest, LeavingAsksAboutTheExternalBackupAndRecordsTheLogOff)
{
    const QString arquivo = ArquivoModuloEmUso();
    EXPECT_EQ(arquivo, PastaSistema + "/nivarorerazazzefra.txt");
    const struct
    {
        const char* caso;
        QString auxiliar;
        bool automatico;
        QString resposta;
        int perguntas;
        std::vector<int> backups;
    } casos[] = {
        {"answer no", {}, false, "NAO", 1, {}},
        {"answer yes", {}, false, "SIM", 1, {1}},
        {"automatic backup first", {}, true, "NAO", 1, {3}},
        {"auxiliary module", "S", true, "SIM", 0, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Leaving deletes this file, so each round creates it again. The temporary QFile closes it
        // at the end of the statement.
        QFile(arquivo).open(QIODevice::WriteOnly);
        db->exec("delete from usuario");
        db->exec("insert into usuario (usuario,sistema,dataatividade) values ('ANA','Nivaro Rerazaz "
                 "Zefra',now())");
        ModuloAuxiliar = c.auxiliar;
        Settings().set("backupautomatico", c.automatico);
        mensagens->shown.clear();
        mensagens->answers = {c.resposta};
        backups.clear();
        EncerrarSistema();
        EXPECT_EQ(mensagens->count(), c.perguntas);
        EXPECT_EQ(backups, c.backups);
        EXPECT_FALSE(QFile::exists(arquivo));
        EXPECT_EQ(db->value("select concat(ifnull(dataatividade,'nulo'),parada) from usuario"), "nuloN");
    }
}

// The file wins over the setting: TroperAtivo is on, yet no window opens until the file is gone.
// Closing follows the setting too, so with it off the close callback is not called again.
TEST_F(LoginRoutinesTest, SwitchOffFileKeepsTheMessengerClosed)
{
    int abertos = 0, fechados = 0;
    JanelasDaSessao().abrirMensageiro = [&abertos] {
        ++abertos;
        return true;
    };
    JanelasDaSessao().fecharMensageiro = [&fechados] { ++fechados; };
    Settings().set("TroperAtivo", true);
    QFile(PastaSistema + "/noxq.ini").open(QIODevice::WriteOnly);
    AbrirMensageiro();
    EXPECT_EQ(abertos, 0);
    QFile::remove(PastaSistema + "/noxq.ini");
    AbrirMensageiro();
    EXPECT_EQ(abertos, 1);
    FecharMensageiro();
    EXPECT_EQ(fechados, 1);
    Settings().set("TroperAtivo", false);
    FecharMensageiro();
    EXPECT_EQ(fechados, 1);
}

TEST_F(LoginRoutinesTest, OpeningTheMessengerSwitchesTheAlertTimerOn)
{
    TQvTempo tempo;
    bool abre = false;
    // Reads abre by reference, so each row decides whether the window can be made.
    JanelasDaSessao().abrirMensageiro = [&abre] { return abre; };
    const struct
    {
        const char* caso;
        bool ativo;
        bool abre;
        bool ligado;
    } casos[] = {
        {"messenger off: no window, no timer", false, true, false},
        {"the window could not be made", true, false, false},
        {"the window opened", true, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Stopped first, so a timer left on by an earlier row cannot pass for one this call
        // started.
        tempo.TempoAlerta.stop();
        Settings().set("TroperAtivo", c.ativo);
        abre = c.abre;
        AbrirMensageiro();
        EXPECT_EQ(tempo.TempoAlerta.isActive(), c.ligado);
        // The tag is the same in all rows, also where the timer stays off.
        EXPECT_EQ(tempo.TempoAlerta.property("tag").toInt(), 300000);
    }
    // It stays on when the messenger closes; stopping every timer puts it off.
    FecharMensageiro();
    EXPECT_TRUE(tempo.TempoAlerta.isActive());
    PararTimers();
    EXPECT_FALSE(tempo.TempoAlerta.isActive());
}

// With no callbacks installed the routines must tell the user instead of calling an empty
// function. The backup is only reached after a "SIM", so that answer is scripted first.
TEST_F(LoginRoutinesTest, MessengerAndBackupNotInstalledTellTheUser)
{
    JanelasDaSessao() = {};
    Settings().set("TroperAtivo", true);
    AbrirMensageiro();
    EXPECT_TRUE(mensagens->saw("a função [Mensageiro] não está disponível"));
    mensagens->answers = {"SIM"};
    PerguntarBackupExterno();
    EXPECT_TRUE(mensagens->saw("a função [Backup de Arquivos] não está disponível"));
}

TEST_F(LoginRoutinesTest, OpeningTheMessengerEmptiesThisMachinesAlertsOnTheShopsDatabase)
{
    // The alerts of a machine are kept on the shop's database; a workstation's own database
    // (here another one than the shop's) has no such table.
    TestDatabase estacao("e");
    Connection& local = QvDbGlobal().Local;
    local.disconnect();
    estacao.configure(local);
    // The table's name ends in the machine code, so each machine has its own alerts.
    const QString alertas = "troperalerta" + CodigoMaquina;
    db->exec("create table if not exists " + alertas + " (recno int primary key, atividade varchar(100))");
    db->exec("create table if not exists atendcli (recno int primary key)");
    const struct
    {
        const char* caso;
        bool atendimentos;
        QString restam;
    } casos[] = {
        {"calls registered: the old alerts go", true, "0"},
        {"no call at all: the alerts stay", false, "1"},
    };
    JanelasDaSessao().abrirMensageiro = [] { return true; };
    Settings().set("TroperAtivo", true);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Both tables are reset in each round: the second case needs atendcli empty and the single
        // alert back, since the first case removed it.
        db->exec("delete from atendcli");
        if (c.atendimentos)
            db->exec("insert into atendcli (recno) values (1)");
        db->exec("delete from " + alertas);
        db->exec("insert into " + alertas + " (recno,atividade) values (1,'ligar')");
        AbrirMensageiro();
        EXPECT_EQ(db->value("select count(*) from " + alertas), c.restam);
    }
    // The connection is a shared object and estacao ends with this test, so it is not left open on
    // that database.
    local.disconnect();
}
