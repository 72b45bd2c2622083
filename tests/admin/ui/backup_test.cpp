#include "apoio_admin.h"

#include "admin/ui/backup_arq.h"
#include "admin/ui/backup_tabelas.h"
#include "admin/ui/janelas_admin.h"
#include "admin/ui/tela_backup.h"
#include "core/config/settings.h"
#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"
#include "core/session/login_routines.h"
#include "core/session/qv_tempo.h"
#include "platform/zip/zip_archive.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <unistd.h>

namespace {

// The unattended backups (on leaving and from the clock) and the question on leaving, over the
// same per-table archives the "Backup / Restaura" screen makes.
class BackupTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        PastaSistema = pasta.path();
        tabelasVazias({"cliente", "margem"});
        db->exec("insert into cliente (fantasia,cidade) values ('DIPIRONA "
                 "500MG','RECIFE'),('AMOXICILINA','CABO')");
        db->exec("insert into margem (recno) values (null)");
        RegistrarBackup();
    }
    void TearDown() override
    {
        JanelasDaSessao().backupGenerico = {};
        ZefraTest::TearDown();
    }

    QString hoje() const { return pasta.path() + "/backup/" + QDate::currentDate().toString("yyyyMMdd"); }

    // Every archive under the installation's backup folder.
    QStringList Arquivos() const
    {
        QStringList arquivos;
        QDirIterator it(pasta.path() + "/backup", {"*.zip"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            arquivos << it.next();
        arquivos.sort();
        return arquivos;
    }

    // The dump a table's archive holds.
    static QString Conteudo(const QString& zip)
    {
        QTemporaryDir saida;
        ZipExtractFlat(zip, saida.path());
        QFile f(saida.filePath(QFileInfo(zip).completeBaseName() + ".sql"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir pasta;
};

// The month tables of the activity log are looked for in 31 steps of 31 days: a month shorter
// than the step can be stepped over.
TEST(MesesDeLogTest, ThirtyOneStepsOfThirtyOneDays)
{
    const struct
    {
        QDate hoje;
        QStringList tem;
        QStringList naoTem;
    } casos[] = {
        {QDate(2027, 3, 1), {"lg032027", "lg012027", "lg122026"}, {"lg022027"}},
        {QDate(2026, 12, 15), {"lg122026", "lg112026", "lg102026"}, {"lg012027"}},
        {QDate(2016, 3, 31), {"lg032016", "lg022016", "lg012016"}, {}},
    };
    for (const auto& c : casos) {
        QStringList tabelas;
        for (const LinhaCatalogoBackup& l : MesesDeLog(c.hoje))
            tabelas << l.tabela;
        EXPECT_EQ(tabelas.removeDuplicates(), 0) << c.hoje.toString().toStdString();
        EXPECT_EQ(tabelas.first(), c.tem.first());
        for (const QString& t : c.tem)
            EXPECT_TRUE(tabelas.contains(t)) << c.hoje.toString().toStdString() << " " << t.toStdString();
        for (const QString& t : c.naoTem)
            EXPECT_FALSE(tabelas.contains(t)) << c.hoje.toString().toStdString() << " " << t.toStdString();
        // 31 steps of 31 days span 930 days, about 30 months.
        EXPECT_GE(tabelas.size(), 29);
    }
}

TEST_F(BackupTest, Automatico_SavesEveryTableWithRowsIntoTodaysFolderOwnerOnly)
{
    const QString log = "lg" + QDate::currentDate().toString("MMyyyy");
    db->exec(
        "create table if not exists " + log +
        " (recno int auto_increment primary key, sistema varchar(20), data datetime, usuario varchar(40), "
        "operacao varchar(30), detalhe blob, empresa varchar(15))");
    db->exec("insert into " + log + " (operacao) values ('Backup')");
    Settings().set("UltimoBackup", "01/01/2026 10:00:00");

    BackupGenerico(3, "Backup Automático de Arquivos", pasta.path());

    EXPECT_EQ(mensagens->count(), 0) << "the automatic backup works in silence when it succeeds";
    for (const QString& t : {QString("cliente"), QString("margem"), log}) {
        const QString zip = hoje() + "/" + t + ".zip";
        ASSERT_TRUE(QFileInfo(zip).isFile()) << t.toStdString();
        EXPECT_EQ(QFileInfo(zip).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0)
            << t.toStdString();
    }
    EXPECT_TRUE(Conteudo(hoje() + "/cliente.zip").contains("DIPIRONA 500MG"));
    EXPECT_EQ(QFileInfo(hoje()).permissions() & (QFileDevice::ReadOther | QFileDevice::ExeOther), 0);
    EXPECT_FALSE(QFileInfo(hoje() + "/fornec.zip").exists()) << "an empty table is not offered";
    // The clock reads this to start no second backup the same day.
    EXPECT_EQ(Settings().text("UltimoBackup").left(10), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_FALSE(BackupEmAndamento);
}

// Another account must never find a dump readable, not even while it is being written. The
// dump program is run through a wrapper that records the file's mode and owner once the real
// dump has written it and before the program gets control back.
TEST_F(BackupTest, Automatico_TheDumpIsOwnerOnlyFromItsCreation)
{
    ProgramaEmbrulhado dump(
        "mariadb-dump", "for a in \"$@\"; do case \"$a\" in --result-file=*) f=${a#--result-file=};; esac; "
                        "done\nstat -c '%a %u' \"$f\" >> '%PASTA%/modo.txt'");
    ASSERT_TRUE(dump.pronto());
    const ResultadoTabelas r = BackupAutomatico(pasta.path(), QDateTime(QDate(2026, 12, 15), QTime(9, 0, 0)));
    ASSERT_TRUE(r.completo()) << r.falhas.join("; ").toStdString();
    const QStringList modos = dump.ler("modo.txt").split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(modos.isEmpty());
    for (const QString& m : modos)
        EXPECT_EQ(m, "600 " + QString::number(getuid()));
    EXPECT_TRUE(QFileInfo(pasta.path() + "/backup/20261215/cliente.zip").isFile());
}

// A backup with a table missing is no backup: the user is told which tables were not saved and
// the last-backup date stays as it was, so the clock tries again.
TEST_F(BackupTest, Programado_ATableNotSavedLeavesTheLastBackupDateAlone)
{
    Settings().set("UltimoBackup", "");
    QvDbGlobal().Rede.user = "ninguem_zefra";
    QvDbGlobal().Rede.password = "senha errada # com ; sinais";

    BackupGenerico(6, "Backup Programado", pasta.path());

    EXPECT_FALSE(QFileInfo(hoje() + "/cliente.zip").exists());
    ASSERT_GE(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->last().text.contains("o backup não foi concluído"))
        << mensagens->last().text.toStdString();
    EXPECT_TRUE(mensagens->last().text.contains("Access denied"));
    EXPECT_TRUE(Settings().text("UltimoBackup").isEmpty()) << "a failed backup is no backup";
    EXPECT_FALSE(BackupEmAndamento);
}

// "SIM" to the question on leaving opens the screen, all tables ticked, on today's folder.
TEST_F(BackupTest, PerguntaAoSair_SimAbreATelaENaoNaoFazNada)
{
    mensagens->answer("NAO");
    PerguntarBackupExterno();
    EXPECT_TRUE(Arquivos().isEmpty());

    bool aberta = false;
    dialogos.whenOpened<TBackupArq>([&](TBackupArq& t) {
        aberta = true;
        EXPECT_EQ(t.windowTitle(), "Backup de Arquivos");
        EXPECT_EQ(t.PastaAtual, hoje());
        t.ExecutaBackup->click();
    });
    mensagens->answer("SIM");
    PerguntarBackupExterno();
    EXPECT_TRUE(aberta);
    EXPECT_EQ(Arquivos(), (QStringList{hoje() + "/cliente.zip", hoje() + "/margem.zip"}));
    EXPECT_TRUE(Conteudo(hoje() + "/cliente.zip").contains("AMOXICILINA"));
}

// A backup started by hand from the utilities frame needs the user's right at "Siga": without
// it the system's refusal and no archive; the backup offered on leaving stays open to every
// user, right or not.
TEST_F(BackupTest, TheUtilitiesBackupAsksItsRightAndTheOneOfferedOnLeavingDoesNot)
{
    RegistrarJanelasAdmin();
    const struct
    {
        QStringList direitos;
        bool salva;
    } casos[] = {
        {{}, false},
        {{"utilitariofazerbackup"}, true},
    };
    for (const auto& c : casos) {
        EstadoVariaveis().ListaDireitos = c.direitos;
        mensagens->shown.clear();
        int abertas = 0;
        dialogos.whenOpened<TBackupArq>([&](TBackupArq& t) {
            ++abertas;
            t.ExecutaBackup->click();
            if (t.result() != QDialog::Accepted)
                t.reject();
        });
        AbrirJanela("TBackupArq.Backup", "Backup");
        EXPECT_EQ(abertas, 1);
        EXPECT_EQ(!Arquivos().isEmpty(), c.salva) << c.direitos.join(",").toStdString();
        EXPECT_EQ(mensagens->saw("você não tem direito a usar essa função"), !c.salva);
        for (const QString& a : Arquivos())
            ASSERT_TRUE(QFile::remove(a));
    }

    EstadoVariaveis().ListaDireitos.clear();
    dialogos.whenOpened<TBackupArq>([&](TBackupArq& t) { t.ExecutaBackup->click(); });
    mensagens->answer("SIM");
    PerguntarBackupExterno();
    EXPECT_TRUE(Arquivos().contains(hoje() + "/cliente.zip")) << Arquivos().join(", ").toStdString();
    EXPECT_TRUE(Arquivos().contains(hoje() + "/margem.zip"));
}

TEST_F(BackupTest, EncerrarSistema_ComBackupAutomaticoFazBackupMesmoRespondendoNao)
{
    tabelas({"usuario"});
    Settings().set("backupautomatico", true);
    mensagens->answer("NAO");

    EncerrarSistema();

    EXPECT_TRUE(Arquivos().contains(hoje() + "/cliente.zip")) << Arquivos().join(", ").toStdString();
    EXPECT_TRUE(mensagens->saw("Gostaria de fazer backup"));
}

// The clock runs on the sped-up program clock: it fires at once, makes the scheduled backup
// of every table, and the next tick finds today's backup and makes no other.
TEST_F(BackupTest, Relogio_FazOBackupProgramadoUmaVezPorDia)
{
    Settings().set("BackupProgramado", "00:00");
    Settings().set("UltimoBackup", "");
    TQvTempo tempo;
    tempo.TmRelogio.start();
    QElapsedTimer espera;
    espera.start();
    while (Settings().text("UltimoBackup").isEmpty() && espera.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    tempo.TmRelogio.stop();

    EXPECT_TRUE(Arquivos().contains(hoje() + "/cliente.zip")) << Arquivos().join(", ").toStdString();
    EXPECT_EQ(Settings().text("UltimoBackup").left(10), QDate::currentDate().toString("dd/MM/yyyy"));
    const QDateTime antes = QFileInfo(hoje() + "/cliente.zip").lastModified();
    tempo.TmRelogioTimer();
    EXPECT_EQ(QFileInfo(hoje() + "/cliente.zip").lastModified(), antes) << "one scheduled backup a day";
    EXPECT_EQ(mensagens->count(), 0) << "the scheduled backup works in silence when it succeeds";
}

// A scheduled backup that cannot complete is told once: the clock does not start it again on
// every tick of the day, and the last-backup date stays as it was.
TEST_F(BackupTest, Relogio_ABackupThatFailsIsToldOnceADay)
{
    Settings().set("BackupProgramado", "00:00");
    Settings().set("UltimoBackup", "");
    // This workstation's own tables are dumped by its own login; that one now fails.
    QvDbGlobal().Local.user = "ninguem_zefra";
    TQvTempo tempo;
    tempo.TmRelogioTimer();
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->last().text.contains("o backup não foi concluído"));
    EXPECT_EQ(tempo.BackupIncompletoEm, QDate::currentDate());
    for (int tique = 0; tique < 3; ++tique)
        tempo.TmRelogioTimer();
    EXPECT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(Settings().text("UltimoBackup").isEmpty());
}

} // namespace
