#include "admin/backup_arq.h"

#include "admin/cliente_mariadb.h"

#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/machine_tables.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/login_routines.h"
#include "core/session/qv_tempo.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <sys/stat.h>

namespace {

// Clears the running mark however the backup ends.
struct MarcaAndamento
{
    MarcaAndamento() { BackupEmAndamento = true; }
    ~MarcaAndamento() { BackupEmAndamento = false; }
    MarcaAndamento(const MarcaAndamento&) = delete;
    MarcaAndamento& operator=(const MarcaAndamento&) = delete;
};

// The first lines of every dump. The shop's wide tables (the customers', the settings') pass
// only the lenient InnoDB row check the program's own sessions use; a server's standard client
// checks strictly, refuses the first of them and stops there. The session the restore runs in
// takes the program's settings before the dump's own statements.
QByteArray CabecalhoRestauracao()
{
    return QByteArray("-- Restaurar com: mariadb < arquivo.sql\n"
                      "SET SESSION innodb_strict_mode=0;\n"
                      "SET SESSION sql_mode='") +
           Connection::lenientSqlMode() + "';\n";
}

// Writes the header, then the dump's text, into the final file, created owner-only.
QString PrefixarCabecalho(const QString& despejo, const QString& arquivo)
{
    QFile origem(despejo), destino(arquivo);
    if (!origem.open(QIODevice::ReadOnly))
        return "não foi possível ler o arquivo " + despejo;
    if (!destino.open(QIODevice::WriteOnly | QIODevice::Truncate,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return "não foi possível gravar o arquivo " + arquivo;
    bool ok = destino.write(CabecalhoRestauracao()) >= 0;
    while (ok && !origem.atEnd()) {
        const QByteArray bloco = origem.read(1 << 20);
        ok = !bloco.isEmpty() && destino.write(bloco) == bloco.size();
    }
    return ok && destino.flush() ? QString() : "não foi possível gravar o arquivo " + arquivo;
}

// Runs the dump of one database into the file; the reason when it failed.
QString Despejar(const Connection& conexao, const QString& banco, const QString& arquivo)
{
    const QString despejo = arquivo + ".parcial";
    // The database name is one argument of its own, never read by a shell.
    QString erro =
        ExecutarCliente(conexao, {{"mariadb-dump", "mysqldump"},
                                  {"--single-transaction", "--quick", "--default-character-set=utf8mb4",
                                   "--result-file=" + despejo, "--databases", banco},
                                  {}});
    if (erro.isEmpty() && (!QFileInfo(despejo).isFile() || QFileInfo(despejo).size() == 0))
        erro = "o mariadb-dump não gravou o arquivo " + arquivo;
    if (erro.isEmpty())
        erro = PrefixarCabecalho(despejo, arquivo);
    QFile::remove(despejo);
    if (!erro.isEmpty())
        QFile::remove(arquivo);
    return erro;
}

} // namespace

bool CriarPastaPrivada(const QString& pasta)
{
    if (QFileInfo(pasta).isDir())
        return true;
    const QString pai = QFileInfo(pasta).absolutePath();
    if (!QFileInfo(pai).isDir() && !QDir().mkpath(pai))
        return false;
    return ::mkdir(QFile::encodeName(pasta).constData(), S_IRWXU) == 0 || QFileInfo(pasta).isDir();
}

QStringList BancosDoBackup()
{
    TQvDb& db = QvDbGlobal();
    QStringList bancos;
    for (const Connection* c : {&db.Rede, &db.Local}) {
        const QString banco = c->database.trimmed();
        if (!banco.isEmpty() && !bancos.contains(banco, Qt::CaseInsensitive))
            bancos << banco;
    }
    return bancos;
}

ResultadoBackup FazerBackup(const QString& pasta, const QDateTime& momento)
{
    MarcaAndamento marca;
    ResultadoBackup resultado;
    const QString destino = pasta + "/backup/" + momento.toString("yyyy-MM-dd_HHmmss");
    for (const QString& sub : {pasta + "/backup", destino, pasta + "/tmp", pasta + "/tmp/copia"})
        if (!CriarPastaPrivada(sub)) {
            resultado.erro = "não foi possível criar a pasta " + sub;
            return resultado;
        }

    TQvDb& db = QvDbGlobal();
    for (const QString& banco : BancosDoBackup()) {
        const Connection& conexao =
            db.Rede.database.trimmed().compare(banco, Qt::CaseInsensitive) == 0 ? db.Rede : db.Local;
        const QString arquivo = destino + "/" + banco + ".sql";
        if (const QString erro = Despejar(conexao, banco, arquivo); !erro.isEmpty()) {
            // A backup is whole or not at all: the files already written go too.
            for (const QString& feito : resultado.arquivos)
                QFile::remove(feito);
            QDir().rmdir(destino);
            resultado.arquivos.clear();
            resultado.erro = erro;
            return resultado;
        }
        resultado.arquivos << arquivo;
    }
    if (resultado.arquivos.isEmpty()) {
        QDir().rmdir(destino);
        resultado.erro = "não há banco de dados conectado";
        return resultado;
    }
    resultado.feito = true;

    // The clock compares this day with today before it starts the scheduled backup again.
    const QString texto = momento.toString("dd/MM/yyyy HH:mm:ss");
    Settings().set("UltimoBackup", texto);
    if (!NomeTabelaConfigGrl.isEmpty())
        ExecutaSql("update " + NomeTabelaConfigGrl + " set UltimoBackup=" + DataHoraSql(texto), &db.Local,
                   false);
    return resultado;
}

void BackupGenerico(int modo, const QString& titulo, const QString& pasta)
{
    if (BackupEmAndamento)
        return;
    const ResultadoBackup r = FazerBackup(pasta);
    if (!r.feito) {
        GravarLog("BACKUP", titulo + " não realizado: " + r.erro);
        MostrarMensagem(NomeUsuario + ", o backup não foi feito (" + r.erro + "). Verifique !!!", titulo,
                        "OK", {.cor = Vermelho});
        return;
    }
    GravarLog("BACKUP", titulo + ": " + r.arquivos.join(", "));
    if (modo == 1)
        MostrarMensagem(NomeUsuario + ", backup gravado em " + QFileInfo(r.arquivos.first()).absolutePath() +
                            " !!!",
                        titulo, "OK", {.cor = Verde});
}

void RegistrarBackup()
{
    JanelasDaSessao().backupGenerico = [](int modo, const QString& titulo, const QString& pasta) {
        BackupGenerico(modo, titulo, pasta);
    };
}
