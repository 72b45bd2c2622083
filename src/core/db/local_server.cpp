#include "core/db/local_server.h"

#include "core/session/globais.h"
#include "core/text/password_transform.h"
#include "platform/sql/connection.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/types.h>
#include <unistd.h>

namespace {
bool servidorProprio = true;
bool recemInicializado = false;
QString ultimoErro;

// The initialisation takes some seconds, a start usually under one; both are generous
// because a busy machine must not give up on a healthy server.
constexpr int LimiteInicializacaoMs = 180000;
constexpr int LimitePartidaMs = 90000;
constexpr int LimiteParadaMs = 90000;

QString PastaDados()
{
    return PastaServidorLocal() + "/data";
}
QString ArquivoPid()
{
    return PastaServidorLocal() + "/mariadbd.pid";
}
QString ArquivoLog()
{
    return PastaServidorLocal() + "/mariadbd.err";
}

QString Programa(const QString& nome)
{
    const QString achado = QStandardPaths::findExecutable(nome);
    if (!achado.isEmpty())
        return achado;
    const QString sbin = QStandardPaths::findExecutable(nome, {"/usr/sbin", "/usr/local/sbin", "/usr/bin"});
    return sbin.isEmpty() ? nome : sbin;
}

// Waits for a condition, keeping the event loop alive so that the splash and the windows
// repaint meanwhile. The waits are real: the server takes the time it takes.
bool Esperar(const std::function<bool()>& pronto, int limiteMs)
{
    const QDeadlineTimer prazo(limiteMs);
    while (!pronto()) {
        if (prazo.hasExpired())
            return false;
        if (QCoreApplication::instance() &&
            QThread::currentThread() == QCoreApplication::instance()->thread()) {
            QEventLoop laco;
            QTimer::singleShot(100, &laco, &QEventLoop::quit);
            laco.exec();
        } else {
            QThread::msleep(100);
        }
    }
    return true;
}

QString FimDoLog()
{
    QFile f(ArquivoLog());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QStringList linhas = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    return linhas.mid(std::max<qsizetype>(0, linhas.size() - 15)).join('\n');
}

bool GravarArquivo(const QString& caminho, const QString& texto)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    f.write(texto.toUtf8());
    return true;
}

QString PrimeiraLinha(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromLatin1(f.readLine()).trimmed();
}

// A server opens itself to the network only when nivaro.ini makes this machine the server
// and gensql.ini holds a database password: root never leaves localhost, so remote access
// always goes through the login the set-up dialog created with that password.
bool AceitaRede()
{
    if (!PrimeiraLinha(CaminhoSistema("nivaro.ini")).contains("SERVIDOR IP"))
        return false;
    QString senha = PrimeiraLinha(CaminhoSistema("gensql.ini"));
    if (senha.contains("senha"))
        senha = senha.mid(senha.indexOf(':') + 1);
    return !DesembaralharTextoIni(senha.trimmed()).trimmed().isEmpty();
}

bool ProcessoVivo(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// The pid file's process, when it is still this installation's server. A stale file may name
// a reused pid, even one of another MariaDB server of the machine: only a process started on
// this installation's option file counts.
qint64 PidGravado()
{
    const qint64 pid = PrimeiraLinha(ArquivoPid()).toLongLong();
    QFile cmd(QString("/proc/%1/cmdline").arg(pid));
    if (pid <= 0 || !cmd.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> argumentos = cmd.readAll().split('\0');
    const QByteArray nossoArquivo = ("--defaults-file=" + ArquivoOpcoesServidorLocal()).toLocal8Bit();
    const bool nosso =
        !argumentos.isEmpty() && argumentos.first().endsWith("mariadbd") && argumentos.contains(nossoArquivo);
    return nosso ? pid : 0;
}

// Removes what a data folder fresh from the initialisation should not have: root accounts of
// this host's name (reachable from the network) and anonymous logins.
void LimparContasIniciais()
{
    Connection c("ServidorLocal");
    c.hostName = "localhost";
    c.user = "root";
    try {
        c.connect();
        const ResultSet contas =
            c.query("select user,host from mysql.user where user='' or (user='root' and host not in "
                    "('localhost','127.0.0.1','::1'))");
        for (const auto& linha : contas.rows)
            c.execute(QString("drop user '%1'@'%2'")
                          .arg(c.escape(linha[0].value_or("")), c.escape(linha[1].value_or(""))));
    } catch (const SqlError&) {
        // A root with a password was set up by hand: its accounts are the owner's business.
    }
}
} // namespace

QString PastaServidorLocal()
{
    return CaminhoSistema("mysql");
}

QString SocketServidorLocal()
{
    const QString socket = PastaServidorLocal() + "/mariadbd.sock";
    // A Unix socket path has a hard limit of about 100 bytes: a deep installation folder gets
    // its socket in the temporary folder, named after the folder.
    if (socket.toLocal8Bit().size() < 100)
        return socket;
    const QByteArray marca =
        QCryptographicHash::hash(PastaServidorLocal().toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir::tempPath() + "/zefra-" + QString::fromLatin1(marca.left(12)) + ".sock";
}

QString ArquivoOpcoesServidorLocal()
{
    return PastaServidorLocal() + "/my.cnf";
}

void DefinirServidorProprio(bool usar)
{
    servidorProprio = usar;
}
bool ServidorProprio()
{
    return servidorProprio;
}

QString UltimoErroServidorLocal()
{
    return ultimoErro;
}

void ApontarServidorLocal()
{
    if (servidorProprio)
        Connection::setDefaultSocket(SocketServidorLocal());
}

void InstalarServicoMySql()
{
    if (!servidorProprio)
        return;
    QDir().mkpath(PastaServidorLocal());
    QString texto;
    QTextStream o(&texto);
    o << "# The installation's own MariaDB server; rewritten by the program at each start.\n"
      << "[mysqld]\n";
    if (::geteuid() == 0)
        o << "user=root\n";
    o << "datadir=" << PastaDados() << "\n"
      << "socket=" << SocketServidorLocal() << "\n"
      << "pid-file=" << ArquivoPid() << "\n"
      << "log-error=" << ArquivoLog() << "\n"
      << "lower_case_table_names=1\n"
      << "default-storage-engine=InnoDB\n"
      << "sql_mode=NO_ENGINE_SUBSTITUTION\n"
      << "character-set-server=utf8mb4\n"
      << "collation-server=utf8mb4_general_ci\n"
      << "skip-name-resolve\n"
      << "innodb-buffer-pool-size=128M\n"
      << "max-connections=300\n";
    if (AceitaRede())
        o << "bind-address=0.0.0.0\nport=3306\n";
    else
        o << "skip-networking\n";
    o << "[client]\nsocket=" << SocketServidorLocal() << "\n";
    o.flush();
    GravarArquivo(ArquivoOpcoesServidorLocal(), texto);
}

void InstalarMySql(bool forcar)
{
    if (!servidorProprio)
        return;
    if (forcar || !QFile::exists(ArquivoOpcoesServidorLocal()))
        InstalarServicoMySql();
    if (!QDir(PastaDados() + "/mysql").exists()) {
        // Initialised beside and renamed when complete, so that an interrupted initialisation
        // is started over instead of leaving a half-made data folder in use.
        const QString nova = PastaServidorLocal() + "/data.init";
        QDir(nova).removeRecursively();
        QDir(PastaDados()).removeRecursively();
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(Programa("mariadb-install-db"),
                {"--defaults-file=" + ArquivoOpcoesServidorLocal(), "--datadir=" + nova,
                 "--auth-root-authentication-method=normal", "--skip-test-db"});
        const bool terminou =
            p.waitForStarted(10000) &&
            Esperar([&] { return p.waitForFinished(0) || p.state() == QProcess::NotRunning; },
                    LimiteInicializacaoMs);
        if (!terminou || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            p.kill();
            p.waitForFinished(5000);
            ultimoErro = "mariadb-install-db: " + p.errorString() + "\n" +
                         QString::fromLocal8Bit(p.readAll()).right(2000);
            QDir(nova).removeRecursively();
            return;
        }
        if (!QDir().rename(nova, PastaDados())) {
            ultimoErro = "não foi possível criar " + PastaDados();
            return;
        }
        recemInicializado = true;
    }
    const QString quando = DataHoraServidorTexto.isEmpty()
                               ? QDateTime::currentDateTime().toString("dd/MM/yyyy hh:mm:ss")
                               : DataHoraServidorTexto;
    GravarArquivo(CaminhoSistema("mysqlon.ini"), "instalado " + quando + "\n");
}

bool ServidorLocalAtivo()
{
    if (!servidorProprio)
        return false;
    ApontarServidorLocal();
    Connection c("ServidorLocal");
    c.hostName = "localhost";
    c.user = "root";
    try {
        c.connect();
        return true;
    } catch (const SqlError& e) {
        // A refused login is a server that answers; only the client's own errors (2000 and
        // up: no socket, no answer) mean that it is not there.
        return e.number() < 2000;
    }
}

// The shop's database and its scratch twin, named after the installation folder.
static void CriarBancosLocais()
{
    Connection c("ServidorLocal");
    c.hostName = "localhost";
    c.user = "root";
    try {
        c.connect();
        for (const QString& banco : {NomeBancoDados(), NomeBancoTemporario()})
            c.execute("create database if not exists `" + QString(banco).replace("`", "``") + "`");
    } catch (const SqlError&) {
        // root has a password of the owner's choosing: the databases are the owner's business.
    }
}

void IniciarServicoMySql()
{
    if (!servidorProprio || !QDir(PastaDados() + "/mysql").exists())
        return;
    if (ServidorLocalAtivo()) {
        CriarBancosLocais();
        return;
    }
    InstalarServicoMySql(); // the mode may have changed since the last start
    qint64 pid = 0;
    if (!QProcess::startDetached(Programa("mariadbd"), {"--defaults-file=" + ArquivoOpcoesServidorLocal()},
                                 PastaServidorLocal(), &pid)) {
        ultimoErro = "não foi possível executar mariadbd";
        return;
    }
    bool morreu = false;
    const bool ativo = Esperar(
        [&] {
            if (ServidorLocalAtivo())
                return true;
            morreu = !ProcessoVivo(pid);
            return morreu;
        },
        LimitePartidaMs);
    if (!ativo || morreu) {
        ultimoErro = FimDoLog();
        if (ultimoErro.isEmpty())
            ultimoErro = "mariadbd não respondeu";
        return;
    }
    if (recemInicializado) {
        LimparContasIniciais();
        recemInicializado = false;
    }
    CriarBancosLocais();
}

bool IniciarServidorLocal()
{
    if (!servidorProprio)
        return false;
    ultimoErro.clear();
    ApontarServidorLocal();
    if (!QFile::exists(CaminhoSistema("mysqlon.ini")) || !QDir(PastaDados() + "/mysql").exists())
        InstalarMySql(false);
    IniciarServicoMySql();
    return ServidorLocalAtivo();
}

void PararServidorLocal()
{
    if (!servidorProprio)
        return;
    const qint64 pid = PidGravado();
    if (!ProcessoVivo(pid))
        return;
    ::kill(pid_t(pid), SIGTERM); // mariadbd shuts down cleanly on SIGTERM
    Esperar([&] { return !ProcessoVivo(pid); }, LimiteParadaMs);
}
