#include "core/db/local_server.h"

#include "core/config/settings_files.h"

#include "core/db/local_server_accounts.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "core/text/password_transform.h"
#include "platform/sql/connection.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <functional>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <utility>

namespace {
// Whether this process looks after the server, and the last failure, are the session's.
bool& servidorProprio = SessaoDoPrograma.sessao.ServidorProprio;
QString& ultimoErro = SessaoDoPrograma.sessao.ErroServidorProprio;
std::function<void(const QString&)> avisoEtapa;

void Avisar(const QString& etapa)
{
    if (avisoEtapa)
        avisoEtapa(etapa);
}

// The initialisation takes some seconds, a start usually under one; both are generous
// because a busy machine must not give up on a healthy server.
constexpr int LimiteInicializacaoMs = 180000;
constexpr int LimitePartidaMs = 90000;
constexpr int LimiteParadaMs = 90000;

// The server's own temporary folder: a shared one lets servers of other installations (or
// other users) touch its temporary tables, and a bootstrap that finds one of them gone fails.
QString PastaTemporaria()
{
    const QString pasta = PastaServidorLocal() + "/tmp";
    QDir().mkpath(pasta);
    return pasta;
}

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
    return ArquivoLogServidorLocal();
}

// Only the owner may enter the server's folders: the data, the socket and the pid file.
void SomenteDono(const QString& pasta)
{
    ::chmod(QFile::encodeName(pasta).constData(), S_IRWXU);
}

// A folder of this user's alone: a real folder (not a link), owned by the user, closed to others.
bool PastaSomenteDoUsuario(const QString& pasta)
{
    struct stat st
    {
    };
    return !pasta.isEmpty() && ::lstat(QFile::encodeName(pasta).constData(), &st) == 0 &&
           S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// Where a socket goes when the installation folder is too deep for a socket path: the user's
// runtime folder, or a folder of the user's own in the home folder. Never a shared temporary
// folder, where another user could put a server of their own on the name first.
QString PastaExecucaoUsuario()
{
    for (const QString& candidata :
         {qEnvironmentVariable("XDG_RUNTIME_DIR"), QString("/run/user/%1").arg(::geteuid())})
        if (PastaSomenteDoUsuario(candidata))
            return candidata;
    const QString propria = QDir::homePath() + "/.zefra-run";
    QDir().mkpath(propria);
    SomenteDono(propria);
    return PastaSomenteDoUsuario(propria) ? propria : QString();
}

// The open files the server asks for (connections plus twice its table cache), within the
// hard limit an ordinary user has: above it the server warns on every start.
constexpr int ConexoesMaximas = 300;
int LimiteArquivosAbertos()
{
    rlimit limite{};
    if (::getrlimit(RLIMIT_NOFILE, &limite) != 0 || limite.rlim_max == RLIM_INFINITY)
        return 2048;
    return int(std::min<rlim_t>(limite.rlim_max, 2048));
}
int CacheTabelas()
{
    return std::clamp((LimiteArquivosAbertos() - ConexoesMaximas - 50) / 2, 64, 400);
}

// An option file's value in quotes, so that a folder name with a space stays one value.
QString Aspas(const QString& valor)
{
    return "\"" + QString(valor).replace("\\", "\\\\").replace("\"", "\\\"") + "\"";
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

} // namespace

QString PastaServidorLocal()
{
    return CaminhoSistema("mysql");
}

QString SocketServidorLocal()
{
    const QString socket = PastaServidorLocal() + "/mariadbd.sock";
    // A Unix socket path has a hard limit of about 100 bytes: a deep installation folder gets
    // its socket in the user's runtime folder, named after the installation's folder.
    if (QFile::encodeName(socket).size() < 100)
        return socket;
    // Without a runtime folder of the user's own there is no place for it: never the root.
    const QString pasta = PastaExecucaoUsuario();
    if (pasta.isEmpty())
        return {};
    const QByteArray marca =
        QCryptographicHash::hash(PastaServidorLocal().toUtf8(), QCryptographicHash::Sha1).toHex();
    return pasta + "/zefra-" + QString::fromLatin1(marca.left(12)) + ".sock";
}

namespace {
// A folder of the installation that another account owns (or a link another account put in its
// place) would leave that account in control of the data, and of the key files beside it.
QString MotivoPastaAlheia(const QString& pasta)
{
    struct stat st
    {
    };
    if (::lstat(QFile::encodeName(pasta).constData(), &st) != 0 || st.st_uid == ::geteuid())
        return {};
    const passwd* conta = ::getpwuid(st.st_uid);
    const QString dono = conta ? QString::fromLocal8Bit(conta->pw_name) : QString::number(st.st_uid);
    return "a pasta " + pasta + " pertence a outro usuário do sistema (" + dono + "), não a " +
           UsuarioSistemaOperacional() +
           ", que executa o sistema: o sistema não usa uma pasta que não é sua. Apague-a ou peça ao "
           "administrador da máquina que a devolva a " +
           UsuarioSistemaOperacional() + ".";
}

// Whether this installation may set up and run its own server here; the reason goes to the
// last error when it may not.
bool InstalacaoUtilizavel()
{
    for (const QString& pasta : {PastaPrograma(), PastaServidorLocal(), PastaDados()})
        if (const QString motivo = MotivoPastaAlheia(pasta); !motivo.isEmpty()) {
            ultimoErro = motivo;
            return false;
        }
    if (const QString motivo = MotivoNomeBancoInvalido(); !motivo.isEmpty()) {
        ultimoErro = motivo;
        return false;
    }
    if (SocketServidorLocal().isEmpty()) {
        ultimoErro = "o caminho da pasta de instalação é longo demais para o arquivo de comunicação do "
                     "servidor, e nenhuma pasta de execução deste usuário (XDG_RUNTIME_DIR, /run/user/" +
                     QString::number(::geteuid()) + " ou " + QDir::homePath() +
                     "/.zefra-run) pertence só a ele: o sistema não põe esse arquivo numa pasta de outro";
        return false;
    }
    return true;
}
} // namespace

QString ArquivoLogServidorLocal()
{
    return PastaServidorLocal() + "/mariadbd.err";
}

QString UsuarioSistemaOperacional()
{
    const passwd* conta = ::getpwuid(::geteuid());
    return conta && conta->pw_name ? QString::fromLocal8Bit(conta->pw_name) : QString("root");
}

AvisoServidorLocal DefinirAvisoServidorLocal(AvisoServidorLocal aviso)
{
    return std::exchange(avisoEtapa, std::move(aviso));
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
    if (!servidorProprio)
        return;
    Connection::setDefaultSocket(SocketServidorLocal());
    // root of the own server is the owner logging in through the socket.
    const QString dono = UsuarioSistemaOperacional();
    Connection::setSocketRootUser(dono == "root" ? QString() : dono);
}

void InstalarServicoMySql()
{
    if (!servidorProprio)
        return;
    QDir().mkpath(PastaServidorLocal());
    SomenteDono(PastaServidorLocal());
    QString texto;
    QTextStream o(&texto);
    o << "# The installation's own MariaDB server; rewritten by the program at each start.\n"
      << "[mysqld]\n";
    if (::geteuid() == 0)
        o << "user=root\n";
    o << "datadir=" << Aspas(PastaDados()) << "\n"
      << "socket=" << Aspas(SocketServidorLocal()) << "\n"
      << "pid-file=" << Aspas(ArquivoPid()) << "\n"
      << "log-error=" << Aspas(ArquivoLog()) << "\n"
      << "tmpdir=" << Aspas(PastaTemporaria()) << "\n"
      << "lower_case_table_names=1\n"
      << "default-storage-engine=InnoDB\n"
      << "sql_mode=NO_ENGINE_SUBSTITUTION\n"
      << "character-set-server=utf8mb4\n"
      << "collation-server=utf8mb4_general_ci\n"
      << "skip-name-resolve\n"
      << "innodb-buffer-pool-size=128M\n"
      // Sized for a shop's desktop: the defaults (a 96 MB redo log, a 12 MB temporary
      // tablespace) would make an empty shop's data folder five times its size.
      << "innodb-log-file-size=8M\n"
      << "innodb-temp-data-file-path=ibtmp1:4M:autoextend\n"
      // Files grow by 4 MB, not 64: the first structuring's burst would leave 60 MB unused.
      << "innodb-autoextend-increment=4\n"
      << "max-connections=" << ConexoesMaximas
      << "\n"
      // Within what an ordinary user may open, so the server has nothing to warn about.
      << "open-files-limit=" << LimiteArquivosAbertos() << "\n"
      << "table-open-cache=" << CacheTabelas() << "\n";
    if (AceitaRede())
        o << "bind-address=0.0.0.0\nport=3306\n";
    else
        o << "skip-networking\n";
    o << "[client]\nsocket=" << Aspas(SocketServidorLocal()) << "\n";
    o.flush();
    GravarArquivo(ArquivoOpcoesServidorLocal(), texto);
}

void InstalarMySql(bool forcar)
{
    if (!servidorProprio || !InstalacaoUtilizavel())
        return;
    if (forcar || !QFile::exists(ArquivoOpcoesServidorLocal()))
        InstalarServicoMySql();
    if (!QDir(PastaDados() + "/mysql").exists()) {
        Avisar("Preparando o banco de dados desta máquina (a primeira vez leva alguns segundos)...");
        // Initialised beside and renamed when complete, so that an interrupted initialisation
        // is started over instead of leaving a half-made data folder in use.
        const QString nova = PastaServidorLocal() + "/data.init";
        QDir(nova).removeRecursively();
        QDir(PastaDados()).removeRecursively();
        // The options go on the command line, not through the option file: the install script
        // passes a file's path on unquoted, so a folder name with a space would break it. root
        // and the owner log in through the socket as the owner only.
        // As root the script also hands the folder to chown unquoted: a folder name with a space
        // goes through a link of a plain name in the user's own runtime folder.
        QString pastaInicial = nova;
        QDir().mkpath(nova);
        if (::geteuid() == 0 && nova.contains(QRegularExpression("\\s"))) {
            const QByteArray marca =
                QCryptographicHash::hash(nova.toUtf8(), QCryptographicHash::Sha1).toHex();
            const QString execucao = PastaExecucaoUsuario();
            if (execucao.isEmpty()) {
                ultimoErro = "nenhuma pasta de execução deste usuário pertence só a ele";
                return;
            }
            pastaInicial = execucao + "/zefra-init-" + QString::fromLatin1(marca.left(12));
            QFile::remove(pastaInicial);
            QFile::link(nova, pastaInicial);
        }
        // The same goes for the temporary folder, which the script also passes on unquoted.
        QString tmpInicial = PastaTemporaria();
        if (tmpInicial.contains(QRegularExpression("\\s"))) {
            const QByteArray marca =
                QCryptographicHash::hash(tmpInicial.toUtf8(), QCryptographicHash::Sha1).toHex();
            const QString execucao = PastaExecucaoUsuario();
            if (execucao.isEmpty()) {
                ultimoErro = "nenhuma pasta de execução deste usuário pertence só a ele";
                return;
            }
            tmpInicial = execucao + "/zefra-tmp-" + QString::fromLatin1(marca.left(12));
            QDir().mkpath(tmpInicial);
            SomenteDono(tmpInicial);
        }
        // The link and the temporary folder in the runtime folder go once the initialisation
        // ends, however it ends: nothing piles up there.
        const auto semLink = qScopeGuard([&] {
            if (pastaInicial != nova)
                QFile::remove(pastaInicial);
            if (tmpInicial != PastaTemporaria())
                QDir(tmpInicial).removeRecursively();
        });
        QStringList argumentos{"--no-defaults",
                               "--datadir=" + pastaInicial,
                               "--auth-root-authentication-method=socket",
                               "--auth-root-socket-user=" + UsuarioSistemaOperacional(),
                               "--skip-test-db",
                               "--tmpdir=" + tmpInicial,
                               "--lower-case-table-names=1",
                               "--innodb-log-file-size=8M",
                               "--innodb-autoextend-increment=4"};
        if (::geteuid() == 0)
            argumentos << "--user=root";
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(Programa("mariadb-install-db"), argumentos);
        const bool terminou =
            p.waitForStarted(10000) &&
            Esperar([&] { return p.waitForFinished(0) || p.state() == QProcess::NotRunning; },
                    LimiteInicializacaoMs);
        const QByteArray saida = p.readAll();
        GravarArquivo(PastaServidorLocal() + "/install.log", QString::fromLocal8Bit(saida));
        if (!terminou || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            p.kill();
            p.waitForFinished(5000);
            ultimoErro =
                "mariadb-install-db: " + p.errorString() + "\n" + QString::fromLocal8Bit(saida).right(2000);
            QDir(nova).removeRecursively();
            return;
        }
        if (!QDir().rename(nova, PastaDados())) {
            ultimoErro = "não foi possível criar " + PastaDados();
            return;
        }
    }
    const QString quando = DataHoraServidorTexto.isEmpty()
                               ? QDateTime::currentDateTime().toString("dd/MM/yyyy hh:mm:ss")
                               : DataHoraServidorTexto;
    GravarMySqlInstalado(quando);
}

namespace {
// The socket file is there and belongs to this user.
bool SocketDoUsuario(const QString& caminho)
{
    struct stat st
    {
    };
    return ::lstat(QFile::encodeName(caminho).constData(), &st) == 0 && S_ISSOCK(st.st_mode) &&
           st.st_uid == ::geteuid();
}

bool MesmaPasta(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}
} // namespace

bool ServidorLocalAtivo()
{
    if (!servidorProprio)
        return false;
    ApontarServidorLocal();
    // Only the process this installation started on its own option file counts, listening on
    // a socket of this user's; a server someone else started on the name is never taken in.
    if (PidGravado() == 0 || !SocketDoUsuario(SocketServidorLocal()))
        return false;
    Connection c("ServidorLocal");
    c.hostName = "localhost";
    c.user = "root";
    try {
        c.connect();
        const ResultSet r = c.query("select @@datadir");
        return !r.rows.empty() && MesmaPasta(r.rows[0][0].value_or(QString()), PastaDados());
    } catch (const SqlError& e) {
        // A refused login is a server that answers (root given a password by hand); only the
        // client's own errors (2000 and up: no socket, no answer) mean that it is not there.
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

// Stops this installation's server, which it verified as its own by the pid file.
static void PararProcesso(qint64 pid)
{
    if (!ProcessoVivo(pid))
        return;
    ::kill(pid_t(pid), SIGTERM); // mariadbd shuts down cleanly on SIGTERM
    Esperar([&] { return !ProcessoVivo(pid); }, LimiteParadaMs);
}

void IniciarServicoMySql()
{
    if (!servidorProprio || !QDir(PastaDados() + "/mysql").exists() || !InstalacaoUtilizavel())
        return;
    SomenteDono(PastaServidorLocal());
    SomenteDono(PastaDados());
    if (ServidorLocalAtivo()) {
        GarantirContasServidorLocal();
        CriarBancosLocais();
        return;
    }
    // Our own server running on options of an older installation (a socket elsewhere) is
    // restarted on the current ones; its data stays as it is.
    if (const qint64 antigo = PidGravado()) {
        Avisar("Reiniciando o servidor de banco de dados desta máquina...");
        PararProcesso(antigo);
    }
    Avisar("Iniciando o servidor de banco de dados desta máquina...");
    InstalarServicoMySql(); // the mode may have changed since the last start
    // The server's own messages go to its log, never to the terminal of the program.
    QProcess servidor;
    servidor.setProgram(Programa("mariadbd"));
    servidor.setArguments({"--defaults-file=" + ArquivoOpcoesServidorLocal()});
    servidor.setWorkingDirectory(PastaServidorLocal());
    servidor.setStandardInputFile(QProcess::nullDevice());
    servidor.setStandardOutputFile(ArquivoLog(), QIODevice::Append);
    servidor.setStandardErrorFile(ArquivoLog(), QIODevice::Append);
    qint64 pid = 0;
    if (!servidor.startDetached(&pid)) {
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
    Avisar("Conferindo o acesso ao banco de dados...");
    const QString contas = GarantirContasServidorLocal();
    if (!contas.isEmpty())
        ultimoErro = contas;
    Avisar("Criando o banco de dados da loja...");
    CriarBancosLocais();
}

bool IniciarServidorLocal()
{
    if (!servidorProprio)
        return false;
    ultimoErro.clear();
    if (!InstalacaoUtilizavel())
        return false;
    ApontarServidorLocal();
    if (!QFile::exists(CaminhoSistema("mysqlon.ini")) || !QDir(PastaDados() + "/mysql").exists())
        InstalarMySql(false);
    IniciarServicoMySql();
    return ServidorLocalAtivo();
}

void PararServidorLocal()
{
    if (servidorProprio)
        PararProcesso(PidGravado());
}
