#include "core/db/local_server.h"
#include "core/db/local_server_accounts.h"
#include "core/session/globais.h"
#include "core/text/password_transform.h"
#include "platform/sql/connection.h"
#include "support/zefra_test.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString Ler(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void Gravar(const QString& caminho, const QString& texto)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
}

QString Valor(Connection& c, const QString& sql)
{
    const ResultSet r = c.query(sql);
    return r.rows.empty() ? QString() : r.rows[0][0].value_or(QString());
}

// The permission bits others than the owner have on a path.
int BitsDeOutros(const QString& caminho)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(caminho).constData(), &st) == 0 ? int(st.st_mode & 077) : -1;
}

qint64 TamanhoPasta(const QString& pasta)
{
    qint64 total = 0;
    for (QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        total += QFileInfo(it.next()).size();
    return total;
}

// Runs a program and gives its exit code and merged output.
std::pair<int, QString> Executar(const QString& programa, const QStringList& argumentos,
                                 int limiteMs = 120000, const QString& pastaDeTrabalho = {})
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!pastaDeTrabalho.isEmpty())
        p.setWorkingDirectory(pastaDeTrabalho);
    p.start(programa, argumentos);
    if (!p.waitForFinished(limiteMs)) {
        p.kill();
        p.waitForFinished();
        return {-1, "sem resposta"};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

// A system account for the tests that need a second local user; root alone can make one.
bool ContaDoSistema(const QString& nome)
{
    if (::geteuid() != 0 || Executar("id", {"-u", nome}).first == 0)
        return ::geteuid() == 0;
    return Executar("useradd", {"--system", "--no-create-home", "--shell", "/usr/sbin/nologin", nome})
               .first == 0;
}

// Connects to a server's socket as another local user with the command-line client.
std::pair<int, QString> ComoOutroUsuario(const QString& conta, const QString& socket, const QString& login)
{
    return Executar("runuser", {"-u", conta, "--", "mariadb", "--no-defaults", "--socket=" + socket, "-u",
                                login, "-e", "select user,host from mysql.user"});
}

// A real private server in a temporary installation folder; stopped and removed whatever
// the test's outcome. The family's reset points the connections back at the test server.
class ServidorLocalTest : public ZefraTestBase
{
protected:
    void SetUp() override
    {
        ZefraTestBase::SetUp();
        ASSERT_TRUE(pasta.isValid());
        PastaSistema = pasta.path() + "/loja";
        QDir().mkpath(PastaSistema);
    }
    void TearDown() override
    {
        PararServidorLocal();
        ZefraTestBase::TearDown();
    }

    QTemporaryDir pasta;
};
} // namespace

TEST(NomeBancoDados, TheFolderNameGivesADatabaseNameTheServerTakesOrAReason)
{
    const QString antes = PastaSistema;
    const struct
    {
        const char* pasta;
        const char* banco;
        bool aceito;
    } casos[] = {{"/srv/Farmácia Santa Rita Centro", "farmácia santa rita", true},
                 {"/srv/lo\\ja", "lo\\ja", true}, // a backslash is part of a Linux folder's name
                 {"/srv/Loja/", "loja", true},
                 {"/srv/minha loja", "minha loja", true},
                 {"/srv/   ", "", false},
                 {"/srv/lo\tja", "lo\tja", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pasta);
        PastaSistema = QString::fromUtf8(c.pasta);
        EXPECT_EQ(NomeBancoDados(), QString::fromUtf8(c.banco));
        EXPECT_EQ(MotivoNomeBancoInvalido().isEmpty(), c.aceito) << MotivoNomeBancoInvalido().toStdString();
    }
    PastaSistema = antes;
}

TEST_F(ServidorLocalTest, InitialisesStartsAndStopsAServerWithTheSystemsSettings)
{
    ASSERT_TRUE(IniciarServidorLocal()) << UltimoErroServidorLocal().toStdString();
    const QString marca = Ler(CaminhoSistema("mysqlon.ini"));
    EXPECT_TRUE(QRegularExpression("^instalado \\S.*\r\n$").match(marca).hasMatch()) << marca.toStdString();
    EXPECT_EQ(marca.count('\n'), 1) << "one line, ended by CR LF";
    EXPECT_EQ(Connection::defaultSocket(), SocketServidorLocal());

    Connection c("teste");
    c.hostName = "localhost";
    c.user = "root";
    c.connect();
    EXPECT_EQ(
        Valor(c, "select count(*) from information_schema.schemata where schema_name in ('loja','lojatmp')"),
        "2");
    EXPECT_EQ(Valor(c, "select @@lower_case_table_names"), "1");
    EXPECT_EQ(Valor(c, "select @@default_storage_engine"), "InnoDB");
    EXPECT_EQ(Valor(c, "select @@global.sql_mode"), "NO_ENGINE_SUBSTITUTION");
    EXPECT_EQ(Valor(c, "select @@character_set_server"), "utf8mb4");
    EXPECT_EQ(Valor(c, "select @@skip_networking"), "1") << "a single machine listens on its socket only";
    // Nobody gets in but the owner: no account without a password, root on the socket only,
    // and the server's folders closed to other users.
    EXPECT_EQ(Valor(c, "select count(*) from mysql.global_priv where " + QString(ContaSemSenha)), "0");
    EXPECT_EQ(Valor(c, "select group_concat(host) from mysql.user where user='root'"), "localhost");
    EXPECT_EQ(Valor(c, "select current_user()"), UsuarioSistemaOperacional() + "@localhost");
    EXPECT_EQ(BitsDeOutros(PastaServidorLocal()), 0);
    EXPECT_EQ(BitsDeOutros(PastaServidorLocal() + "/data"), 0);
    EXPECT_TRUE(SocketServidorLocal().startsWith(PastaServidorLocal()));
    // Sized for a shop's desktop, and quiet: its messages go to its own log.
    EXPECT_LE(TamanhoPasta(PastaServidorLocal() + "/data"), 40LL * 1024 * 1024);
    const QString opcoes = Ler(ArquivoOpcoesServidorLocal());
    EXPECT_TRUE(opcoes.contains("open-files-limit=")) << opcoes.toStdString();
    EXPECT_TRUE(opcoes.contains("log-error=\"" + ArquivoLogServidorLocal() + "\""));
    EXPECT_FALSE(Ler(ArquivoLogServidorLocal()).contains("Could not increase number of max_open_files"));

    // A second start finds the server running and the data in place.
    c.execute("create database Guardado");
    c.disconnect();
    ASSERT_TRUE(IniciarServidorLocal());
    c.connect();
    EXPECT_EQ(Valor(c, "select count(*) from information_schema.schemata where schema_name='guardado'"), "1");
    c.disconnect();

    PararServidorLocal();
    EXPECT_FALSE(ServidorLocalAtivo());

    // After a stop the next start brings the same data back.
    ASSERT_TRUE(IniciarServidorLocal()) << UltimoErroServidorLocal().toStdString();
    c.connect();
    EXPECT_EQ(Valor(c, "select count(*) from information_schema.schemata where schema_name='guardado'"), "1");
}

TEST_F(ServidorLocalTest, ServerModeOpensTheNetworkOnlyWithADatabasePassword)
{
    struct Caso
    {
        const char* nivaro;
        QString senha;
        bool rede;
    } casos[] = {
        {"LOCAL IP", "", false},
        {"LOCAL IP", "segredo", false},
        {"SERVIDOR IP", "", false},
        {"SERVIDOR IP", "segredo", true},
        {"REDE IPSERVIDOR=10.0.0.5  IPLOCAL=10.0.0.9", "segredo", false},
    };
    for (const auto& caso : casos) {
        Gravar(CaminhoSistema("nivaro.ini"), QString(caso.nivaro) + "\r\n");
        QFile::remove(CaminhoSistema("gensql.ini"));
        if (!caso.senha.isEmpty())
            Gravar(CaminhoSistema("gensql.ini"), "senha:" + EmbaralharTextoIni(caso.senha) +
                                                     "\r\nusuario:" + EmbaralharTextoIni("loja") + "\r\n");
        InstalarServicoMySql();
        const QString opcoes = Ler(ArquivoOpcoesServidorLocal());
        EXPECT_EQ(opcoes.contains("bind-address=0.0.0.0"), caso.rede) << caso.nivaro;
        EXPECT_EQ(opcoes.contains("skip-networking"), !caso.rede) << caso.nivaro;
        EXPECT_TRUE(opcoes.contains("lower_case_table_names=1"));
    }
}

TEST_F(ServidorLocalTest, DoesNothingWhenTheServerIsNotOurOwn)
{
    const QString socketAnterior = Connection::defaultSocket();
    DefinirServidorProprio(false);
    EXPECT_FALSE(IniciarServidorLocal());
    EXPECT_FALSE(QFile::exists(CaminhoSistema("mysqlon.ini")));
    EXPECT_EQ(Connection::defaultSocket(), socketAnterior);
}

TEST_F(ServidorLocalTest, AFolderNameWithASpaceWorks)
{
    PastaSistema = pasta.path() + "/minha loja";
    QDir().mkpath(PastaSistema);
    // The initialisation passes such a folder through links and folders in the user's runtime
    // folder: none of them stays there.
    QTemporaryDir casa;
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR"), home = qgetenv("HOME");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("HOME", QFile::encodeName(casa.path()));
    const bool iniciou = IniciarServidorLocal();
    xdg.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", xdg);
    qputenv("HOME", home);
    ASSERT_TRUE(iniciou) << UltimoErroServidorLocal().toStdString();
    if (!QFileInfo(QString("/run/user/%1").arg(::geteuid())).isDir()) {
        EXPECT_EQ(QDir(casa.filePath(".zefra-run")).entryList({"zefra-init-*", "zefra-tmp-*"}),
                  QStringList{});
    }
    Connection c("teste");
    c.hostName = "localhost";
    c.user = "root";
    c.connect();
    EXPECT_EQ(Valor(c, "select count(*) from information_schema.schemata where schema_name='minha loja'"),
              "1");
}

// "Farmácia Santa Rita Centro" cut to the name's limit ends on a blank, which the server refuses.
TEST_F(ServidorLocalTest, AFolderNameCutOnABlankStillStarts)
{
    PastaSistema = pasta.path() + "/Farmácia Santa Rita Centro";
    QDir().mkpath(PastaSistema);
    EXPECT_EQ(NomeBancoDados(), "farmácia santa rita");
    ASSERT_TRUE(IniciarServidorLocal()) << UltimoErroServidorLocal().toStdString();
    Connection c("teste");
    c.hostName = "localhost";
    c.user = "root";
    c.connect();
    EXPECT_EQ(
        Valor(c, "select count(*) from information_schema.schemata where schema_name='farmácia santa rita'"),
        "1");
}

TEST_F(ServidorLocalTest, ADeepFolderPutsItsSocketInAFolderOfTheUsersOwn)
{
    PastaSistema = pasta.path() + "/" + QString("pasta-muito-funda/").repeated(6) + "loja";
    QDir().mkpath(PastaSistema);
    const QString socket = SocketServidorLocal();
    EXPECT_LT(QFile::encodeName(socket).size(), 100);
    // The user's runtime folder or the folder of the user's own in the home folder (which a test
    // process keeps in the temporary folder), never the shared temporary folder itself.
    const QString pastaSocket = QFileInfo(socket).path();
    EXPECT_TRUE((QStringList{qEnvironmentVariable("XDG_RUNTIME_DIR"), QString("/run/user/%1").arg(::geteuid()),
                             QDir::homePath() + "/.zefra-run"}
                     .contains(pastaSocket)))
        << socket.toStdString();
    EXPECT_NE(pastaSocket, QDir::tempPath());
    EXPECT_EQ(BitsDeOutros(pastaSocket), 0);
    ASSERT_TRUE(IniciarServidorLocal()) << UltimoErroServidorLocal().toStdString();
    PararServidorLocal();
}

TEST_F(ServidorLocalTest, AnotherLocalUserIsRefused)
{
    if (!ContaDoSistema("zefraoutro"))
        GTEST_SKIP() << "only root can make a second local user";
    ASSERT_TRUE(IniciarServidorLocal()) << UltimoErroServidorLocal().toStdString();
    const QString socket = SocketServidorLocal();
    for (const QString& login : {QString("root"), UsuarioSistemaOperacional(), QString("zefraoutro")}) {
        // The folder keeps the socket out of reach...
        const auto [codigo, saida] = ComoOutroUsuario("zefraoutro", socket, login);
        EXPECT_NE(codigo, 0) << saida.toStdString();
        EXPECT_FALSE(saida.contains("localhost")) << saida.toStdString();
    }
    // ...and with the folder opened by mistake, the server itself still says no.
    for (const QString& pastaAberta : {pasta.path(), PastaSistema, PastaServidorLocal()})
        ASSERT_EQ(::chmod(QFile::encodeName(pastaAberta).constData(), 0711), 0);
    for (const QString& login : {QString("root"), UsuarioSistemaOperacional(), QString("zefraoutro")}) {
        const auto [codigo, saida] = ComoOutroUsuario("zefraoutro", socket, login);
        EXPECT_NE(codigo, 0) << saida.toStdString();
        EXPECT_TRUE(saida.contains("Access denied")) << saida.toStdString();
    }
    // The program, as the owner, still gets in; its next start closes the folder again.
    ASSERT_TRUE(IniciarServidorLocal());
    EXPECT_EQ(BitsDeOutros(PastaServidorLocal()), 0);
    Connection c("teste");
    c.hostName = "localhost";
    c.user = "root";
    EXPECT_NO_THROW(c.connect());
}

// A server folder put there by another account is not used: that account would keep control of
// the data (and of the key files beside it).
TEST_F(ServidorLocalTest, AServerFolderOwnedByAnotherAccountIsRefused)
{
    if (!ContaDoSistema("zefraoutro"))
        GTEST_SKIP() << "only root can make a second local user";
    ASSERT_TRUE(QDir().mkpath(PastaServidorLocal()));
    ASSERT_EQ(Executar("chown", {"zefraoutro", PastaServidorLocal()}).first, 0);

    EXPECT_FALSE(IniciarServidorLocal());
    const QString erro = UltimoErroServidorLocal();
    EXPECT_TRUE(erro.contains(PastaServidorLocal())) << erro.toStdString();
    EXPECT_TRUE(erro.contains("pertence a outro usuário do sistema (zefraoutro)")) << erro.toStdString();
    EXPECT_FALSE(QFileInfo::exists(PastaServidorLocal() + "/data")) << "nothing was set up in it";
}

// Without a runtime folder of the user's own, the socket of a deep installation has no place:
// it never falls back to the root of the file system.
TEST_F(ServidorLocalTest, RuntimeFoldersOfAnotherAccountAreRefused)
{
    if (!ContaDoSistema("zefraoutro"))
        GTEST_SKIP() << "only root can make a second local user";
    if (QFileInfo(QString("/run/user/%1").arg(::geteuid())).isDir())
        GTEST_SKIP() << "this machine has a runtime folder of the user's own";
    QTemporaryDir alheias;
    const QString execucao = alheias.filePath("run"), casa = alheias.filePath("casa");
    for (const QString& p : {execucao, casa + "/.zefra-run"}) {
        ASSERT_TRUE(QDir().mkpath(p));
        ASSERT_EQ(Executar("chown", {"zefraoutro", p}).first, 0);
        ::chmod(QFile::encodeName(p).constData(), 0700);
    }
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR"), home = qgetenv("HOME");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(execucao));
    qputenv("HOME", QFile::encodeName(casa));
    PastaSistema = pasta.path() + "/" + QString("pasta-muito-funda/").repeated(6) + "loja";
    QDir().mkpath(PastaSistema);

    const QString socket = SocketServidorLocal();
    const bool iniciou = IniciarServidorLocal();
    const QString erro = UltimoErroServidorLocal();
    xdg.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", xdg);
    qputenv("HOME", home);

    EXPECT_TRUE(socket.isEmpty()) << socket.toStdString();
    EXPECT_FALSE(iniciou);
    EXPECT_TRUE(erro.contains("pasta de execução")) << erro.toStdString();
    EXPECT_FALSE(QFileInfo::exists("/zefra-" + QFileInfo(socket).fileName()));
}

TEST_F(ServidorLocalTest, AnOwnerWhoIsNotRootRunsAndReachesTheirOwnServer)
{
    if (!ContaDoSistema("zefradono"))
        GTEST_SKIP() << "only root can make a second local user";
    // The first test of this file, run whole by that user: initialisation, start, login as
    // root through the socket (the owner's account), stop and restart. The run's own choice of
    // cases (shard and filter) must not reach that program. That user runs a copy of this
    // program from a folder it may enter: the build's own folder may be private to its owner.
    QTemporaryDir copia(QDir::tempPath() + "/zefradono-XXXXXX");
    ASSERT_TRUE(copia.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(copia.path()).constData(), 0755), 0);
    const QString programa = copia.filePath(QCoreApplication::applicationName());
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), programa));
    ASSERT_EQ(::chmod(QFile::encodeName(programa).constData(), 0755), 0);
    const auto [codigo, saida] =
        Executar("runuser",
                 {"-u", "zefradono", "--", "env", "-u", "GTEST_TOTAL_SHARDS", "-u", "GTEST_SHARD_INDEX", "-u",
                  "GTEST_FILTER", "HOME=/tmp", programa,
                  "--gtest_filter=ServidorLocalTest.InitialisesStartsAndStopsAServerWithTheSystemsSettings"},
                 300000, copia.path());
    EXPECT_EQ(codigo, 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains("[  PASSED  ] 1 test")) << saida.toStdString();
}

TEST_F(ServidorLocalTest, MigratesAnInstallationFromBeforeWithoutLosingData)
{
    // An installation as it was made before: root without a password, an anonymous login, root
    // from the loopback, a world-readable folder, the socket elsewhere (a deep folder's went to
    // the temporary folder), and the shop's data in it.
    const QString servidor = PastaServidorLocal();
    ASSERT_TRUE(QDir().mkpath(servidor));
    ASSERT_EQ(::chmod(QFile::encodeName(servidor).constData(), 0755), 0);
    // The bootstrap's temporary tables go to a folder of this case's own: in the shared /tmp
    // their names (made of a process id) meet those of servers in other process namespaces.
    const QString tmpAntigo = pasta.path() + "/tmp-antigo";
    ASSERT_TRUE(QDir().mkpath(tmpAntigo));
    QStringList instalar{
        "--no-defaults",  "--datadir=" + servidor + "/data", "--auth-root-authentication-method=normal",
        "--skip-test-db", "--lower-case-table-names=1",      "--tmpdir=" + tmpAntigo};
    if (::geteuid() == 0)
        instalar << "--user=root";
    const auto [codigo, saida] = Executar("mariadb-install-db", instalar);
    ASSERT_EQ(codigo, 0) << saida.toStdString();
    const QString socketAntigo = pasta.path() + "/antigo.sock";
    Gravar(ArquivoOpcoesServidorLocal(),
           QString("[mysqld]\n") + (::geteuid() == 0 ? "user=root\n" : "") + "datadir=" + servidor +
               "/data\nsocket=" + socketAntigo + "\npid-file=" + servidor + "/mariadbd.pid\nlog-error=" +
               servidor + "/mariadbd.err\nlower_case_table_names=1\nskip-networking\n");
    Gravar(CaminhoSistema("mysqlon.ini"), "instalado 01/01/2025 10:00:00\n");
    ASSERT_TRUE(QProcess::startDetached("mariadbd", {"--defaults-file=" + ArquivoOpcoesServidorLocal()}));

    Connection antigo("antigo");
    antigo.hostName = "localhost";
    antigo.user = "root";
    Connection::setDefaultSocket(socketAntigo);
    Connection::setSocketRootUser({});
    const QDeadlineTimer prazo(60000);
    while (!antigo.connected() && !prazo.hasExpired()) {
        try {
            antigo.connect();
        } catch (const SqlError&) {
            QThread::msleep(100);
        }
    }
    ASSERT_TRUE(antigo.connected());
    for (const char* sql :
         {"create database loja", "create table loja.cliente (recno int, nome varchar(40))",
          "insert into loja.cliente values (1,'MARIA'),(2,'JOÃO')",
          "create user if not exists ''@'localhost'", "create user if not exists 'root'@'127.0.0.1'",
          "create user 'loja'@'%' identified by 'segredo'"})
        antigo.execute(sql);
    antigo.disconnect();

    ASSERT_TRUE(IniciarServidorLocal()) << UltimoErroServidorLocal().toStdString();

    // The old server was stopped and the new one runs on the current options, the data whole.
    EXPECT_FALSE(QFile::exists(socketAntigo));
    EXPECT_EQ(BitsDeOutros(servidor), 0);
    Connection c("teste");
    c.hostName = "localhost";
    c.user = "root";
    c.connect();
    EXPECT_EQ(Valor(c, "select group_concat(nome order by recno) from loja.cliente"),
              QString::fromUtf8("MARIA,JOÃO"));
    EXPECT_EQ(Valor(c, "select count(*) from mysql.global_priv where " + QString(ContaSemSenha)), "0");
    EXPECT_EQ(Valor(c, "select group_concat(concat(user,'@',host) order by user,host) from mysql.user where "
                       "user in ('','root','loja')"),
              "loja@%,root@localhost");
    EXPECT_EQ(Valor(c, "select plugin from mysql.user where user='root'"), "unix_socket");
    // The program's own network login keeps its password.
    EXPECT_NE(Valor(c, "select authentication_string from mysql.user where user='loja'"), "");

    // A second start finds nothing more to change.
    ASSERT_TRUE(IniciarServidorLocal());
    EXPECT_EQ(Valor(c, "select count(*) from loja.cliente"), "2");
}
