/*
 * Checks how the program reads and writes its small settings files, and how it opens, points and
 * closes its database connections from them. The code under test leaves its results in globals, so
 * the fixture saves these, points them at a temporary folder and a test database, and puts them
 * back afterwards. Tests that run through a table of cases also reset the globals a case could
 * inherit from the one before. Where the program would show a message, the test reads it from
 * mensagens. Where it would end, an exception arrives instead, FatalStop::Stopped or SilentAbort,
 * so the state left behind can still be checked.
 */
#include "core/config/settings_files.h"
#include "core/core_db_fixture.h"
#include "core/db/local_server.h"
#include "core/db/qv_db.h"
#include "core/session/qv_tempo.h"
#include "core/text/password_transform.h"
#include "platform/sql/fault_injection.h"
#include "platform/ui/silent_abort.h"
#include "support/disco_cheio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>

// An installation folder named after the test's database (in capitals, as a shop may name
// it), with the settings globals restored afterwards.
class SettingsFilesTest : public CoreDbTest
{
protected:
    void SetUp() override
    {
        // The base class goes first because it supplies db, and because it may skip the test. A
        // skipped test returns with salvos still empty, which TearDown takes as the sign that
        // there is nothing to restore.
        CoreDbTest::SetUp();
        if (IsSkipped())
            return;
        // Saved before anything is changed, so a failed ASSERT further down still gets its globals
        // back. The order must match globais in TearDown entry by entry. A global added here alone
        // would make the loop there run past the end of its array.
        salvos = {UnidadeSistema, PastaSistema, ModoRede, EnderecoServidor, EnderecoLocal, UsuarioSql,
                  SenhaLocal,     UsuarioRede,  SenhaSql, SenhaRede,        MotorTabelas,  NomeMaquinaLocal};
        lidaAntes = ConfiguracaoRedeLida;
        DefinirServidorProprio(false);
        // The folder's name matters: NomeBancoDados() must give db->name() from it, in spite of
        // the capitals.
        ASSERT_TRUE(QDir(raiz.path()).mkdir(db->name().toUpper()));
        DefinirPastaSistema(raiz.path() + "/" + db->name().toUpper());
        ModoRede = "UNICO";
        EnderecoServidor.clear();
        EnderecoLocal = "192.0.2.20";
        UsuarioSql = "root";
        SenhaLocal.clear();
        // Otherwise an earlier read in the same process would make LerConfiguracaoRede skip its
        // work.
        ConfiguracaoRedeLida = false;
    }
    void TearDown() override
    {
        CoreDbTest::TearDown();
        if (salvos.isEmpty())
            return;
        // Same order as the list saved in SetUp, since the two are paired by index.
        QString* globais[] = {&UnidadeSistema, &PastaSistema, &ModoRede,     &EnderecoServidor,
                              &EnderecoLocal,  &UsuarioSql,   &SenhaLocal,   &UsuarioRede,
                              &SenhaSql,       &SenhaRede,    &MotorTabelas, &NomeMaquinaLocal};
        for (int i = 0; i < salvos.size(); ++i)
            *globais[i] = salvos.at(i);
        ConfiguracaoRedeLida = lidaAntes;
        DefinirServidorProprio(true);
        // A test may have stored a lambda here that refers to its own local variables, which are
        // gone by now.
        AbrirConfiguracaoMySql = nullptr;
    }
    // Writes the bytes exactly as given, with no line-end translation, and replaces what was
    // there. A failed ASSERT returns from this helper only: the test is marked as failed but runs
    // on.
    void gravar(const QString& arquivo, const QByteArray& conteudo)
    {
        QFile f(CaminhoSistema(arquivo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }
    // A file that is missing or cannot be opened reads as empty, so a test that needs to tell the
    // two apart must check that separately.
    QByteArray ler(const QString& arquivo)
    {
        QFile f(CaminhoSistema(arquivo));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Deletes the folder and its files when the fixture is destroyed, after TearDown.
    QTemporaryDir raiz;
    // The globals' values from before the test; empty when SetUp was skipped.
    QStringList salvos;
    bool lidaAntes = false;
};

TEST_F(SettingsFilesTest, LerIP_ModeAndServerFromNivaroIni)
{
    struct Caso
    {
        // An empty text is a different case from nullptr: the file then exists and holds just a
        // line end.
        const char* linha; // nullptr: no file
        const char* local;
        const char* modo;
        const char* servidor;
    };
    const Caso casos[] = {
        {"REDE IPSERVIDOR=192.0.2.10  IPLOCAL=192.0.2.20", "192.0.2.20", "ESTACAO", "192.0.2.10"},
        {"REDE IPSERVIDOR=192.0.2.10  IPLOCAL=192.0.2.20", "192.0.2.10", "SERVIDOR", ""},
        {"SERVIDOR IP192.0.2.99", "192.0.2.20", "SERVIDOR", ""},
        {"LOCAL IP", "192.0.2.20", "SERVIDOR", ""},
        {"", "192.0.2.20", "SERVIDOR", ""},
        {nullptr, "192.0.2.20", "SERVIDOR", ""},
        {"192.0.2.30", "192.0.2.20", "ESTACAO", "192.0.2.30"},
        {"REDE IPSERVIDOR=", "192.0.2.20", "SERVIDOR", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha ? c.linha : "(sem arquivo)");
        // Without this the nullptr case would read the file of the case before it.
        QFile::remove(CaminhoSistema("nivaro.ini"));
        if (c.linha)
            gravar("nivaro.ini", QByteArray(c.linha) + "\r\n");
        EnderecoLocal = c.local;
        ModoRede = "UNICO";
        QvDbGlobal().LerIP();
        EXPECT_EQ(ModoRede, c.modo);
        EXPECT_EQ(EnderecoServidor, c.servidor);
    }
}

TEST_F(SettingsFilesTest, LerSenha_ReadsBothFormsOfGenSqlIni)
{
    struct Caso
    {
        QByteArray conteudo; // empty: no file
        const char* modo;
        const char* senha;
        const char* usuarioRede;
        const char* usuarioSql;
    };
    // The file holds the scrambled text, while the expected values below are the plain words.
    const QByteArray senha = EmbaralharTextoIni("segredo").toUtf8();
    const QByteArray usuario = EmbaralharTextoIni("loja").toUtf8();
    // The file has either labelled lines or the password alone. The password and UsuarioRede are
    // taken in both modes, but UsuarioSql follows the file's user just on the server: with "loja"
    // in the file it becomes "loja" there and stays "root" on a workstation. Without a user line
    // UsuarioRede is "root".
    const Caso casos[] = {
        {"senha:" + senha + "\r\nusuario:" + usuario + "\r\n", "SERVIDOR", "segredo", "loja", "loja"},
        {"senha:" + senha + "\r\nusuario:" + usuario + "\r\n", "ESTACAO", "segredo", "loja", "root"},
        {senha + "\r\n", "SERVIDOR", "segredo", "root", "root"},
        {"senha:" + senha + "\r\n", "SERVIDOR", "segredo", "root", ""},
        {"senha:" + senha + "\r\n", "ESTACAO", "segredo", "root", "root"},
        {{}, "SERVIDOR", "", "root", "root"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conteudo.toStdString() + " " + c.modo);
        QFile::remove(CaminhoSistema("gensql.ini"));
        if (!c.conteudo.isEmpty())
            gravar("gensql.ini", c.conteudo);
        ModoRede = c.modo;
        // LerSenha may leave these two untouched, so each case needs known starting values or it
        // would see those of the case before.
        UsuarioSql = "root";
        SenhaLocal.clear();
        QvDbGlobal().LerSenha();
        EXPECT_EQ(SenhaSql, c.senha);
        EXPECT_EQ(SenhaRede, c.senha);
        EXPECT_EQ(UsuarioRede, c.usuarioRede);
        EXPECT_EQ(UsuarioSql, c.usuarioSql);
        // The local password is filled on the server from the labelled form. It stays empty on a
        // workstation, and also when the file begins with the bare scrambled password, the older
        // form.
        EXPECT_EQ(SenhaLocal, QString(c.modo) == "SERVIDOR" && !c.conteudo.startsWith(senha) ? c.senha : "");
    }
}

TEST_F(SettingsFilesTest, GravarGenSqlIni_IsReadableByItsOwnerOnlyAndReadsBack)
{
    // An existing file that others may read: the check is that rewriting narrows its rights, not
    // just that a new file starts out narrow.
    gravar("gensql.ini", "antigo");
    ::chmod(QFile::encodeName(CaminhoSistema("gensql.ini")).constData(), 0644);
    ASSERT_TRUE(GravarGenSqlIni("s3nh@", "gerente"));
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(CaminhoSistema("gensql.ini")).constData(), &info), 0);
    // The mask drops the file-type bits and keeps the permissions; 0600 is read and write for the
    // owner and nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(ler("gensql.ini").endsWith("\r\n"));
    EXPECT_FALSE(ler("gensql.ini").contains("s3nh@"));
    // Reading back through LerSenha shows that writer and reader agree on both the format and the
    // scrambling.
    ModoRede = "SERVIDOR";
    QvDbGlobal().LerSenha();
    EXPECT_EQ(SenhaSql, "s3nh@");
    EXPECT_EQ(UsuarioRede, "gerente");
}

// A disk that fills while the login is written (a stop half-way leaves the same): the file that
// was there stays whole, owner-only, and the next start still reads it; none cut short.
TEST_F(SettingsFilesTest, GravarGenSqlIni_AFullDiskLeavesTheOldFileWhole)
{
    ASSERT_TRUE(GravarGenSqlIni("antiga", "loja"));
    const QByteArray antes = ler("gensql.ini");
    // ler gives an empty result on failure too, so without this check two failed reads would
    // compare as equal below.
    ASSERT_FALSE(antes.isEmpty());
    // Starts as true so that the expected false can only come from the call itself.
    bool gravou = true;
    {
        // Held to this block so that the full disk is over before the file is read and checked.
        DiscoCheio disco(8);
        gravou = GravarGenSqlIni("uma senha bem mais comprida", "gerente");
    }
    EXPECT_FALSE(gravou);
    EXPECT_EQ(ler("gensql.ini"), antes);
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(CaminhoSistema("gensql.ini")).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Nothing of the attempt is left beside it.
    EXPECT_EQ(QFileInfo(CaminhoSistema("gensql.ini")).dir().entryList({"gensql.ini*"}, QDir::Files | QDir::Hidden),
              QStringList{"gensql.ini"});
    ModoRede = "SERVIDOR";
    QvDbGlobal().LerSenha();
    EXPECT_EQ(SenhaSql, "antiga");
    EXPECT_EQ(UsuarioRede, "loja");
}

TEST_F(SettingsFilesTest, LerMotorTabelas_CreatesTheFileAndDefaultsToMyisam)
{
    // There is no engene.ini yet: the call returns the default and also writes it to the file.
    EXPECT_EQ(LerMotorTabelas(), "myisam");
    EXPECT_EQ(ler("engene.ini"), "myisam\r\n");
    // A line with just blanks counts as no engine, so the default is used again.
    gravar("engene.ini", "  \r\n");
    EXPECT_EQ(LerMotorTabelas(), "myisam");
    // Just the first line counts. It loses its line end but keeps its capitals, and the name is
    // also left in MotorTabelas.
    gravar("engene.ini", "InnoDB\r\nresto\r\n");
    EXPECT_EQ(LerMotorTabelas(), "InnoDB");
    EXPECT_EQ(MotorTabelas, "InnoDB");
    // The answer depends on mysqlon.ini, which does not exist until the next line writes it.
    EXPECT_FALSE(MySqlInstalado());
    gravar("mysqlon.ini", "instalado 01/01/2025 10:00:00\r\n");
    EXPECT_TRUE(MySqlInstalado());
}

TEST_F(SettingsFilesTest, MySqlInstalado_WrittenWithCrLfAndEitherLineEndReads)
{
    ASSERT_TRUE(GravarMySqlInstalado("04/01/2027 05:30:00"));
    EXPECT_EQ(ler("mysqlon.ini"), "instalado 04/01/2027 05:30:00\r\n");
    const struct
    {
        const char* nome;
        const char* conteudo;
    } marcas[] = {{"CR LF", "instalado 01/01/2025 10:00:00\r\n"},
                  {"LF, as written before", "instalado 01/01/2025 10:00:00\n"}};
    for (const auto& m : marcas) {
        SCOPED_TRACE(m.nome);
        gravar("mysqlon.ini", m.conteudo);
        EXPECT_TRUE(MySqlInstalado());
        // Up to two lines are asked for and one comes back: the final line end does not add an
        // empty entry, and the CR is not part of the text.
        EXPECT_EQ(LerLinhasIni("mysqlon.ini", 2), QStringList{"instalado 01/01/2025 10:00:00"});
    }
}

TEST_F(SettingsFilesTest, CarregaSenha_ServerPointsEveryConnectionAtTheShopDatabase)
{
    // The folder is in capitals, yet the name must equal the test database's.
    EXPECT_EQ(NomeBancoDados(), db->name());
    EXPECT_EQ(NomeBancoTemporario(), db->name() + "tmp");
    gravar("nivaro.ini", "SERVIDOR IP\r\n");
    TQvDb& q = QvDbGlobal();
    q.CarregaSenha();
    EXPECT_EQ(ModoRede, "SERVIDOR");
    // These four share the shop database, while Tmp goes to the one ending in "tmp". The user is
    // "root" because there is no gensql.ini to name another.
    for (Connection* c : {&q.Rede, &q.Local, &q.zCriar, &q.zComparador}) {
        EXPECT_EQ(c->database, db->name()) << c->name().toStdString();
        EXPECT_EQ(c->user, "root");
    }
    EXPECT_EQ(q.Tmp.database, db->name() + "tmp");
    // Emptied first, so a valid date afterwards shows that connecting Rede fetched it.
    DataServidor = {};
    q.Rede.connect();
    EXPECT_TRUE(DataServidor.isValid());
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(SettingsFilesTest, CarregaSenha_UnreachableServerOfAWorkstationEndsTheProgram)
{
    gravar("nivaro.ini", "REDE IPSERVIDOR=127.0.0.1  IPLOCAL=192.0.2.20\r\n");
    TQvDb& q = QvDbGlobal();
    q.Rede.port = 1; // nothing listens there
    EXPECT_THROW(q.CarregaSenha(), FatalStop::Stopped);
    // The connection belongs to the global object that later tests also use, so the port has to be
    // put back.
    q.Rede.port = 0;
    EXPECT_EQ(ModoRede, "ESTACAO");
    EXPECT_EQ(q.Rede.hostName, "127.0.0.1");
    // Just the network connection goes to the server; the local one stays on this machine.
    EXPECT_EQ(q.Local.hostName, "localhost");
    EXPECT_EQ(q.Tmp.database, db->name() + "tmp");
    EXPECT_FALSE(q.Rede.connected());
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().title, "Erro de Acesso a Rede (02K)!!!");
    // The rest of the text is the database's own error message, which is not fixed, so just the
    // beginning is compared.
    EXPECT_TRUE(
        mensagens->last().text.startsWith("Não consigo Acessar o Servidor de Endereço IP = [127.0.0.1]\r\n"
                                          "[com a menssagem "));
    EXPECT_EQ(mensagens->last().width, 600);
}

TEST_F(SettingsFilesTest, LerConfiguracaoRede_ReadsOncePerRun)
{
    LerConfiguracaoRede();
    EXPECT_FALSE(ConfiguracaoRedeLida); // no nivaro.ini
    gravar("nivaro.ini", "LOCAL IP\r\n");
    LerConfiguracaoRede("ignorado");
    EXPECT_TRUE(ConfiguracaoRedeLida);
    EXPECT_TRUE(QvDbGlobal().Local.connected());
    EXPECT_EQ(QvDbGlobal().Local.database, db->name());

    // Reading this line would turn the mode into "ESTACAO", so an unchanged "SERVIDOR" shows that
    // the file was not opened again.
    gravar("nivaro.ini", "REDE IPSERVIDOR=192.0.2.10  IPLOCAL=192.0.2.20\r\n");
    LerConfiguracaoRede();
    EXPECT_EQ(ModoRede, "SERVIDOR"); // not read again

    // A local database that cannot be opened leaves the settings to be read again.
    ConfiguracaoRedeLida = false;
    // Local must be closed before the database goes, so that the next call has to open it again
    // and fails.
    QvDbGlobal().Local.disconnect();
    db->exec("drop database " + db->name());
    LerConfiguracaoRede();
    EXPECT_FALSE(ConfiguracaoRedeLida);
    // The failed opening is silent; the flag staying false is its one trace here.
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(SettingsFilesTest, AtivaSqlClient_OpensLocalOrEndsAfterItsMessages)
{
    TQvDb& q = QvDbGlobal();
    AtivaSqlClient();
    EXPECT_TRUE(q.Local.connected());
    for (Connection* c : {&q.Tmp, &q.Local, &q.Rede, &q.RedeTmp})
        EXPECT_EQ(c->hostName, "localhost");
    EXPECT_EQ(q.RedeTmp.database, db->name() + "tmp");
    EXPECT_EQ(mensagens->count(), 0);

    // No server answers for this database: the starts are tried, then the step ends.
    q.Local.disconnect();
    // With the database gone Local can no longer be opened, which drives AtivaSqlClient through
    // its retries.
    db->exec("drop database " + db->name());
    // Sets the pause count to zero so that the total checked below belongs to this one call.
    Clock::resetPaused();
    EXPECT_THROW(AtivaSqlClient(), SilentAbort);
    ASSERT_EQ(mensagens->count(), 3);
    EXPECT_EQ(mensagens->shown[0].title, "Atenção (A1) !!!");
    EXPECT_TRUE(mensagens->shown[0].text.startsWith("MySql Retornou :"));
    EXPECT_EQ(mensagens->shown[1].title, "Atenção (A5) !!!");
    EXPECT_EQ(mensagens->shown[2].title, "Atenção (03) !!!");
    EXPECT_EQ(Clock::pausedMilliseconds(), 3500);

    // With a password the same user is tried again before the starts.
    mensagens->shown.clear();
    // The password adds one message, A2, right after the first, so the count goes from three to
    // four and the final title changes from (03) to (A4).
    SenhaLocal = "x";
    EXPECT_THROW(AtivaSqlClient(), SilentAbort);
    ASSERT_EQ(mensagens->count(), 4);
    EXPECT_EQ(mensagens->shown[1].title, "Atenção (A2) !!!");
    EXPECT_EQ(mensagens->shown[3].title, "Atenção (A4) !!!");
    EXPECT_TRUE(mensagens->shown[3].text.startsWith("ANA, "));
}

TEST_F(SettingsFilesTest, ConectarServidorRede_TestsTheServerOrOffersTheSetUp)
{
    TQvDb& q = QvDbGlobal();
    ConectarServidorRede(); // no server address: nothing to do
    EXPECT_EQ(mensagens->count(), 0);

    EnderecoServidor = "localhost";
    ConectarServidorRede();
    // Rede being closed is no failure here: the connection was only a test and is closed again,
    // and the absence of messages shows that it worked.
    EXPECT_FALSE(q.Rede.connected());
    EXPECT_EQ(q.Rede.database, db->name());
    EXPECT_EQ(mensagens->count(), 0);

    QString modo;
    // The lambda writes to a local variable, so it must not outlive this test; TearDown clears it.
    AbrirConfiguracaoMySql = [&](const QString& m) { modo = m; };
    EnderecoServidor = "127.0.0.1";
    q.Rede.port = 1;
    // The reply has to be queued beforehand because the question is asked inside the call. "SIM"
    // opens the set-up in the mode "EDICAO" and then abandons the step, while "NAO" further down
    // ends the program.
    mensagens->answer("SIM");
    EXPECT_THROW(ConectarServidorRede(), SilentAbort);
    EXPECT_EQ(modo, "EDICAO");
    ASSERT_EQ(mensagens->count(), 2);
    EXPECT_EQ(mensagens->shown[0].title, "Atenção (02H) !!!");
    EXPECT_EQ(mensagens->shown[1].title, "Erro de Acesso a Rede (01) !!!");
    EXPECT_EQ(mensagens->shown[1].kind, "?");

    mensagens->answer("NAO");
    EXPECT_THROW(ConectarServidorRede(), FatalStop::Stopped);
    // Puts the shared connection's port back for the tests that follow.
    q.Rede.port = 0;
}

TEST_F(SettingsFilesTest, ConnectionHelpers)
{
    TQvDb& q = QvDbGlobal();
    // Compares addresses: the function must return the connection itself, not a copy. Without a
    // server address it picks the local one.
    EXPECT_EQ(&ConexaoLocalOuRede(q.Local, q.Rede), &q.Local);

    Connection copia("copia");
    // Set before the copy and still expected after it: host, database, user and password are
    // copied, but the port stays the target's own.
    copia.port = 3307;
    q.Rede.hostName = "servidor";
    q.Rede.password = "p";
    CopiarConexaoRede(copia);
    EXPECT_EQ(copia.hostName, "servidor");
    EXPECT_EQ(copia.database, db->name());
    EXPECT_EQ(copia.user, "root");
    EXPECT_EQ(copia.password, "p");
    EXPECT_EQ(copia.port, 3307);
    // Undoes the made-up host and password, or the connect below would go to a machine that does
    // not exist.
    q.Rede.hostName = "localhost";
    q.Rede.password.clear();

    // Both are opened so that DesconectarBases really has something to close.
    q.Rede.connect();
    q.Local.connect();
    DesconectarBases();
    EXPECT_FALSE(q.Rede.connected());
    EXPECT_FALSE(q.Local.connected());

    EXPECT_EQ(PastaBaseMySql(), "");
}

TEST_F(SettingsFilesTest, LerNomeMaquina_WithoutPauses)
{
    LerNomeMaquina();
    EXPECT_FALSE(NomeMaquinaLocal.isEmpty());
    // A machine without a network may have no address, which is accepted. When there is one it
    // must have the three dots of an IPv4 address.
    if (!EnderecoLocal.isEmpty()) {
        EXPECT_EQ(EnderecoLocal.count('.'), 3);
    }
    EXPECT_EQ(Clock::pausedMilliseconds(), 0);
}

TEST_F(SettingsFilesTest, FecharModulo_StopsTheTimersAndEndsTheProgram)
{
    TQvTempo tempo;
    // The global is made to point at an object on this test's stack, so the old pointer must be
    // back before the test returns. The checks in between are EXPECTs, which do not return early.
    TQvTempo* anterior = QvTempo;
    QvTempo = &tempo;
    tempo.TmRelogio.start();
    EXPECT_THROW(QvDbGlobal().FecharModulo(), FatalStop::Stopped);
    // The timer must already be stopped when the ending is raised, so that it cannot fire while
    // the program closes.
    EXPECT_FALSE(tempo.TmRelogio.isActive());
    QvTempo = anterior;
}

TEST_F(SettingsFilesTest, GravarConfiguracaoRede_WritesTheLineOfEachModeAndGivesTheServerAddress)
{
    struct Caso
    {
        bool rede, servidor;
        const char* digitado;
        const char* linha;
        const char* endereco;
    };
    const Caso casos[] = {
        {false, false, "", "LOCAL IP", ""},
        {true, true, "192.0.2.9", "SERVIDOR IP192.0.2.9", "192.0.2.20"},
        {true, false, "192.0.2.9", "REDE IPSERVIDOR=192.0.2.9  IPLOCAL=192.0.2.20", "192.0.2.9"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(GravarConfiguracaoRede(c.rede, c.servidor, c.digitado), c.endereco) << c.linha;
        // value(0) gives an empty text for an empty list, so a file that was not written fails the
        // comparison instead of stopping the run.
        EXPECT_EQ(LerLinhasIni("nivaro.ini", 1).value(0), c.linha);
    }
}

TEST_F(SettingsFilesTest, ConcederDireitosBanco_GrantsBothDatabasesAndNeverShowsThePassword)
{
    // Built from the database's name to keep the login tied to this test's database, and cut to at
    // most 25 characters because servers limit the length of user names.
    const QString login = "g" + db->name().right(24);
    const QString senha = "Segredo#2027";
    Connection& local = QvDbGlobal().Local;
    local.disconnect();
    // This machine's server is away for a whole round: the question shows the statement.
    FaultInjection::add({"", "Can't connect to server", 2002, 18, true});
    mensagens->answer("NAO");
    ConcederDireitosBanco(login, senha);
    // None left means the calls really met every prepared failure, so the success checked below
    // came after them.
    EXPECT_EQ(FaultInjection::pending(), 0);
    ASSERT_GE(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->shown[0].text.contains("Sintaxe = grant all on `" + NomeBancoDados() + "`.* to '" +
                                                  login + "'@'%' identified by '********'"))
        << mensagens->shown[0].text.toStdString();
    // The mask in the first message is not enough: the password must not appear in any later one
    // either.
    for (const auto& m : mensagens->shown)
        EXPECT_FALSE(m.text.contains(senha)) << m.text.toStdString();

    // The server came back: both databases are the login's, from the network and from here.
    for (const QString& host : {QString("%"), QString("localhost")}) {
        QStringList concedidos;
        for (const auto& linha : local.query("show grants for '" + login + "'@'" + host + "'").rows)
            concedidos << linha[0].value_or(QString());
        const QString todos = concedidos.join("\n");
        EXPECT_TRUE(todos.contains("ON `" + NomeBancoDados() + "`.*")) << todos.toStdString();
        EXPECT_TRUE(todos.contains("ON `" + NomeBancoTemporario() + "`.*")) << todos.toStdString();
        // Accounts belong to the server, not to the test database, and would stay behind when that
        // is dropped.
        local.execute("drop user '" + login + "'@'" + host + "'");
    }
}

TEST_F(SettingsFilesTest, DamagedSettingsFilesAreNamedWithWhatIsWrong)
{
    const QByteArray senha = EmbaralharTextoIni("segredo").toUtf8();
    const QByteArray usuario = EmbaralharTextoIni("loja").toUtf8();
    struct Caso
    {
        const char* arquivo;
        QByteArray conteudo;
        const char* problema; // empty: the file is right
    } casos[] = {
        {"nivaro.ini", "LOCAL IP\r\n", ""},
        {"nivaro.ini", "SERVIDOR IP\r\n", ""},
        {"nivaro.ini", "SERVIDOR IP192.168.0.10\r\n", ""},
        {"nivaro.ini", "REDE IPSERVIDOR=192.168.0.10  IPLOCAL=192.168.0.11\r\n", ""},
        {"nivaro.ini", "servidor.loja.local\r\n", ""}, // the older form: the address alone
        {"nivaro.ini", "", ""},
        {"nivaro.ini", "\x89PNG\r\n\x1a\n garbage ~~", "não diz onde estão os dados"},
        {"nivaro.ini", "isto não é uma configuração\r\n", "não diz onde estão os dados"},
        {"nivaro.ini", "REDE IPSERVIDOR=  IPLOCAL=1.2.3.4\r\n", "não diz onde estão os dados"},
        {"nivaro.ini", QByteArray(20000, 'x'), "grande demais"},
        {"gensql.ini", "senha:" + senha + "\r\nusuario:" + usuario + "\r\n", ""},
        {"gensql.ini", senha + "\r\n", ""}, // the older form: the password alone
        {"gensql.ini", "senha:\r\nusuario:\r\n", ""},
        {"gensql.ini", "senha:\r\nusuario:" + usuario + "\r\n", "tem o usuário [loja] mas não tem a senha"},
        {"gensql.ini", "senha:segredo\r\nusuario:loja\r\n", "não está no formato"},
        {"gensql.ini", QByteArray(10 * 1024 * 1024, '1'), "grande demais"},
    };
    for (const auto& caso : casos) {
        // Cut to 40 bytes, since the largest case would otherwise put 10 MB into the failure
        // output.
        SCOPED_TRACE(std::string(caso.arquivo) + ": " + caso.conteudo.left(40).toStdString());
        QFile::remove(CaminhoSistema("nivaro.ini"));
        QFile::remove(CaminhoSistema("gensql.ini"));
        // An empty content still creates the file, which makes it a different case from the
        // missing files checked at the end.
        gravar(caso.arquivo, caso.conteudo);
        const QString problema =
            QString(caso.arquivo) == "nivaro.ini" ? ProblemaNivaroIni() : ProblemaGenSqlIni();
        if (QString(caso.problema).isEmpty()) {
            EXPECT_EQ(problema, "");
            continue;
        }
        EXPECT_TRUE(problema.contains(caso.problema)) << problema.toStdString();
        // The message must also tell the user which file is meant and in which folder it lies.
        EXPECT_TRUE(problema.startsWith("O arquivo " + QString(caso.arquivo) + " da pasta " + PastaSistema))
            << problema.toStdString();
    }
    // A missing file is no problem: the set-up dialog writes it.
    QFile::remove(CaminhoSistema("nivaro.ini"));
    QFile::remove(CaminhoSistema("gensql.ini"));
    EXPECT_EQ(ProblemaNivaroIni(), "");
    EXPECT_EQ(ProblemaGenSqlIni(), "");
}

TEST_F(SettingsFilesTest, APasswordBeyondLatin1ReadsBackWhole)
{
    // Latin-1 has the "ã" but neither "€" nor "Ω", so a one-byte encoding anywhere between writing
    // and reading would lose characters.
    const QString senha = QString::fromUtf8("pão€Ω");
    ASSERT_TRUE(GravarGenSqlIni(senha, QString::fromUtf8("usuárioΩ")));
    EXPECT_EQ(ProblemaGenSqlIni(), "");
    QvDbGlobal().LerSenha();
    EXPECT_EQ(SenhaSql, senha);
    EXPECT_EQ(UsuarioRede, QString::fromUtf8("usuárioΩ"));
}
