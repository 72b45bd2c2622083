#include "support/zefra_test.h"

#include "admin/backup_arq.h"
#include "admin/cliente_mariadb.h"
#include "core/config/settings.h"
#include "core/db/machine_tables.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/login_routines.h"
#include "core/session/qv_tempo.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <unistd.h>

namespace {

class BackupTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        PastaSistema = pasta.path();
        db->exec("create table remedio (codigo int primary key, nome varchar(40))");
        db->exec("insert into remedio values (1, 'DIPIRONA 500MG'), (2, 'AMOXICILINA')");
        RegistrarBackup();
    }
    void TearDown() override
    {
        JanelasDaSessao().backupGenerico = {};
        ZefraTest::TearDown();
    }

    // Every dump file under the installation's backup folder.
    QStringList Dumps() const
    {
        QStringList arquivos;
        QDirIterator it(pasta.path() + "/backup", {"*.sql"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            arquivos << it.next();
        return arquivos;
    }

    static QString Ler(const QString& arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir pasta;
};

TEST_F(BackupTest, FazerBackup_DumpsTheShopDatabaseIntoADatedFolderOnlyTheOwnerReads)
{
    const QDateTime momento(QDate(2026, 12, 14), QTime(8, 30, 5));
    const ResultadoBackup r = FazerBackup(pasta.path(), momento);

    ASSERT_TRUE(r.feito) << r.erro.toStdString();
    ASSERT_EQ(r.arquivos, QStringList{pasta.path() + "/backup/2026-12-14_083005/" + db->name() + ".sql"});
    const QString dump = Ler(r.arquivos.first());
    EXPECT_TRUE(dump.contains("CREATE TABLE `remedio`")) << "the structure is in the dump";
    EXPECT_TRUE(dump.contains("DIPIRONA 500MG")) << "and the rows";
    EXPECT_EQ(QFileInfo(r.arquivos.first()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              0);
    for (const char* sub : {"tmp", "tmp/copia"})
        EXPECT_TRUE(QFileInfo(pasta.path() + "/" + sub).isDir()) << sub;
    for (const QString& sub : {pasta.path() + "/backup", pasta.path() + "/backup/2026-12-14_083005"})
        EXPECT_EQ(QFileInfo(sub).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                  QFileDevice::ExeGroup | QFileDevice::ExeOther),
                  0)
            << sub.toStdString();
    // The clock reads this to start no second backup the same day.
    EXPECT_EQ(Settings().text("UltimoBackup"), "14/12/2026 08:30:05");
    EXPECT_FALSE(BackupEmAndamento);
}

// The dump restores whole with the server's standard client, which checks InnoDB rows strictly
// (as a fresh server does): every table comes back with the same rows.
TEST_F(BackupTest, FazerBackup_RestoresWholeWithTheStandardClient)
{
    tabelas({"cliente", "estoque", "configgeral"});
    db->exec("insert into cliente (fantasia,nome,cidade) values ('MARIA','Maria da Silva','SANTOS'),"
             "('JOSÉ','José D''Ávila','SÃO PAULO')");
    db->exec("insert into estoque (empresa,codigo,descricao,precovenda) values ('LOJA','1','DIPIRONA',3.5)");
    // Every table of the database with its row count and checksum, by qualified names: the
    // database is dropped and restored in between.
    const auto retrato = [this] {
        Connection& admin = db->admin();
        QStringList linhas;
        const ResultSet tabelas = admin.query("select table_name from information_schema.tables where "
                                              "table_schema='" +
                                              db->name() + "' order by table_name");
        for (const auto& t : tabelas.rows) {
            const QString nome = "`" + db->name() + "`.`" + t[0].value_or(QString()) + "`";
            const ResultSet n = admin.query("select count(*) from " + nome);
            const ResultSet soma = admin.query("checksum table " + nome);
            linhas << t[0].value_or(QString()) + "=" + n.rows[0][0].value_or(QString()) + "/" +
                          soma.rows[0][1].value_or(QString());
        }
        return linhas;
    };
    const QStringList antes = retrato();
    ASSERT_GE(antes.size(), 4);
    const ResultadoBackup r = FazerBackup(pasta.path(), QDateTime(QDate(2026, 12, 16), QTime(7, 0, 0)));
    ASSERT_TRUE(r.feito) << r.erro.toStdString();
    ASSERT_EQ(r.arquivos.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(r.arquivos.first() + ".parcial"));
    EXPECT_EQ(QFileInfo(r.arquivos.first()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              0);

    // A session of the standard client starts strict, as on a fresh server.
    EXPECT_EQ(value("select @@global.innodb_strict_mode"), "1");
    db->exec("drop database `" + db->name() + "`");
    const QString erro = ExecutarCliente(QvDbGlobal().Rede, {{"mariadb", "mysql"}, {}, r.arquivos.first()});
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(retrato(), antes);
    db->exec("use `" + db->name() + "`");
    QvDbGlobal().Rede.execute("use `" + db->name() + "`");
}

// Another account must never find the dump readable, not even while it is being written. The
// dump program is run through a wrapper that records the file's mode and owner once the real
// dump has written it and before the program gets control back.
TEST_F(BackupTest, FazerBackup_TheDumpIsOwnerOnlyFromItsCreation)
{
    const QString real = QStandardPaths::findExecutable("mariadb-dump");
    ASSERT_FALSE(real.isEmpty());
    QTemporaryDir bin;
    const QString marca = bin.filePath("modo.txt");
    {
        QFile wrapper(bin.filePath("mariadb-dump"));
        ASSERT_TRUE(wrapper.open(QIODevice::WriteOnly));
        wrapper.write(
            ("#!/bin/sh\n\"" + real +
             "\" \"$@\"\nrc=$?\n"
             "for a in \"$@\"; do case \"$a\" in --result-file=*) f=${a#--result-file=};; esac; done\n"
             "stat -c '%a %u' \"$f\" > '" +
             marca + "'\nexit $rc\n")
                .toUtf8());
        wrapper.close();
        wrapper.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QByteArray caminho = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ":" + caminho);
    const ResultadoBackup r = FazerBackup(pasta.path(), QDateTime(QDate(2026, 12, 15), QTime(9, 0, 0)));
    qputenv("PATH", caminho);

    ASSERT_TRUE(r.feito) << r.erro.toStdString();
    QFile f(marca);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the wrapper ran";
    EXPECT_EQ(QString::fromUtf8(f.readAll()).trimmed(), "600 " + QString::number(getuid()));
}

TEST_F(BackupTest, FalhaDoDump_NaoDeixaArquivoEDizPorQue)
{
    QvDbGlobal().Rede.user = "ninguem_zefra";
    QvDbGlobal().Rede.password = "senha errada # com ; sinais";
    QvDbGlobal().Local.database.clear();

    BackupGenerico(6, "Backup Programado", pasta.path());

    EXPECT_TRUE(Dumps().isEmpty());
    // The server's own refusal reaches the user (the activity log, on the same login, says
    // its part too).
    ASSERT_GE(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->last().text.contains("o backup não foi feito"))
        << mensagens->last().text.toStdString();
    EXPECT_TRUE(mensagens->last().text.contains("Access denied"));
    EXPECT_TRUE(Settings().text("UltimoBackup").isEmpty()) << "a failed backup is no backup";
}

TEST_F(BackupTest, PerguntaAoSair_SimFazOBackupENaoNaoFaz)
{
    mensagens->answer("NAO");
    PerguntarBackupExterno();
    EXPECT_TRUE(Dumps().isEmpty());

    mensagens->answer("SIM");
    PerguntarBackupExterno();
    ASSERT_EQ(Dumps().size(), 1);
    EXPECT_TRUE(Ler(Dumps().first()).contains("AMOXICILINA"));
    EXPECT_TRUE(mensagens->saw("backup gravado em"));
}

TEST_F(BackupTest, EncerrarSistema_ComBackupAutomaticoFazBackupMesmoRespondendoNao)
{
    tabelas({"usuario"});
    Settings().set("backupautomatico", true);
    mensagens->answer("NAO");

    EncerrarSistema();

    ASSERT_EQ(Dumps().size(), 1);
    EXPECT_TRUE(mensagens->saw("Gostaria de fazer backup"));
}

// The clock runs on the sped-up program clock: it fires at once, makes the scheduled backup
// through the real dump, and the next tick finds today's backup and makes no other.
TEST_F(BackupTest, Relogio_FazOBackupProgramadoUmaVezPorDia)
{
    Settings().set("BackupProgramado", "00:00");
    Settings().set("UltimoBackup", "");
    TQvTempo tempo;
    tempo.TmRelogio.start();
    QElapsedTimer espera;
    espera.start();
    while (Dumps().isEmpty() && espera.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    tempo.TmRelogio.stop();

    ASSERT_EQ(Dumps().size(), 1);
    EXPECT_EQ(Settings().text("UltimoBackup").left(10), QDate::currentDate().toString("dd/MM/yyyy"));
    tempo.TmRelogioTimer();
    EXPECT_EQ(Dumps().size(), 1) << "one scheduled backup a day";
    EXPECT_EQ(mensagens->count(), 0) << "the scheduled backup works in silence when it succeeds";
}

} // namespace
