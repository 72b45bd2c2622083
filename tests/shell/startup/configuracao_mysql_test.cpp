#include "shell/activation_fixture.h"

#include "core/config/settings_files.h"
#include "core/text/password_transform.h"
#include "platform/sql/fault_injection.h"
#include "platform/ui/message_service.h"
#include "platform/ui/progress_service.h"
#include "platform/ui/silent_abort.h"
#include "shell/startup/configuracao_mysql.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <sys/stat.h>

namespace {
class ConfiguracaoMySqlTest : public InstalacaoTeste
{
protected:
    void SetUp() override
    {
        InstalacaoTeste::SetUp();
        if (IsSkipped())
            return;
        ConfiguracaoRedeLida = true; // the settings were read: saving starts nothing
        EnderecoLocal = "127.0.0.1"; // a server tests its own address: the test server's port
        TQvDb& db = QvDbGlobal();
        for (Connection* c : {&db.Local, &db.Rede}) {
            c->hostName = "localhost";
            c->user = "root";
            c->password.clear();
            c->database = nome;
        }
    }

    // Fills the set-up face as a user would and saves.
    void Salvar(TConfiguracaoMySql& d, const QString& rede, const QString& servidor, const QString& ip,
                const QString& login = {}, const QString& senha = {})
    {
        d.UsaRede->setCurrentText(rede);
        d.EsteMicroServidor->setCurrentText(servidor);
        d.IpServidor->setText(ip);
        d.loginBd->setText(login);
        d.SenhaBD->setText(senha);
        d.GravarRedeClick();
    }
};
} // namespace

TEST_F(ConfiguracaoMySqlTest, SavingWritesTheOneLineOfEachMode)
{
    const bool temPorta = PortaTeste() != 0 && !UsuarioTcp().isEmpty();
    if (temPorta)
        Connection::setDefaultPort(PortaTeste());
    struct Caso
    {
        const char* rede;
        const char* servidor;
        QString ip;
        QString linha;
    } casos[] = {
        {"Não", "Sim", "", "LOCAL IP"},
        {"Sim", "Sim", "", "SERVIDOR IP"},
        // An address typed while the machine was a workstation stays in the hidden field.
        {"Sim", "Sim", "127.0.0.1", "SERVIDOR IP127.0.0.1"},
        {"Sim", "Não", "127.0.0.1", "REDE IPSERVIDOR=127.0.0.1  IPLOCAL=127.0.0.1"},
    };
    for (const auto& caso : casos) {
        if (!temPorta && caso.linha != "LOCAL IP")
            continue;
        ScopedScriptedMessages mensagens;
        TConfiguracaoMySql d;
        // A server reached by its address takes a login with a password: root never leaves
        // the socket. The question about a database password is answered no.
        const bool porEndereco = caso.linha != "LOCAL IP";
        mensagens->answer("NAO");
        Salvar(d, caso.rede, caso.servidor, caso.ip, porEndereco ? UsuarioTcp() : QString(),
               porEndereco ? SenhaTcp() : QString());
        EXPECT_EQ(Ler("nivaro.ini"), caso.linha + "\r\n");
        EXPECT_EQ(mensagens->count(), porEndereco ? 1 : 0) << caso.linha.toStdString();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
}

TEST_F(ConfiguracaoMySqlTest, AWorkstationNeedsAReachableServerAddress)
{
    ScopedScriptedMessages mensagens;
    TConfiguracaoMySql d;
    EXPECT_THROW(Salvar(d, "Sim", "Não", ""), SilentAbort);
    EXPECT_TRUE(mensagens->saw("É Necessário colocar o Endereço IP do Servidor !!!"));
    EXPECT_FALSE(QFile::exists(CaminhoSistema("nivaro.ini")));

    // Port 1 of the loopback refuses at once: the file is written, the save stops.
    Connection::setDefaultPort(1);
    EXPECT_THROW(Salvar(d, "Sim", "Não", "127.0.0.1"), SilentAbort);
    EXPECT_EQ(mensagens->last().title, "Erro de Acesso a Rede (02M)!!!");
    EXPECT_EQ(mensagens->last().countdownSeconds, 600);
    EXPECT_TRUE(Ler("nivaro.ini").startsWith("REDE IPSERVIDOR=127.0.0.1"));
}

TEST_F(ConfiguracaoMySqlTest, ReopeningShowsTheModeButNotTheAddress)
{
    Gravar("nivaro.ini", "REDE IPSERVIDOR=10.0.0.5  IPLOCAL=10.0.0.9\r\n");
    TConfiguracaoMySql d;
    QuandoAbrir<TConfiguracaoMySql>([](TConfiguracaoMySql& aberto) { aberto.done(QDialog::Rejected); });
    d.ConfigMySql("EDICAO");
    EXPECT_EQ(d.UsaRede->currentText(), "Sim");
    EXPECT_EQ(d.EsteMicroServidor->currentText(), "Não");
    EXPECT_FALSE(d.IpServidor->isHidden());
    EXPECT_EQ(d.IpServidor->text(), "");
    EXPECT_EQ(EnderecoServidor, "10.0.0.5");
}

// The dialog opens on a single machine that would be the server when the network is chosen: the
// server question then offers "Sim" and no address is asked, as the saved line says.
TEST_F(ConfiguracaoMySqlTest, ChoosingTheNetworkOffersThisMachineAsTheServer)
{
    const struct
    {
        const char* caso;
        QString linha; // nivaro.ini's line; empty: no file
        QString rede;  // the lists as the dialog opens
        QString servidor;
    } casos[] = {
        {"new installation", {}, "Não", "Sim"},
        {"single machine", "LOCAL IP", "Não", "Sim"},
        {"server", "SERVIDOR IP", "Sim", "Sim"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QFile::remove(CaminhoSistema("nivaro.ini"));
        if (!c.linha.isEmpty())
            Gravar("nivaro.ini", c.linha + "\r\n");
        TConfiguracaoMySql d;
        QuandoAbrir<TConfiguracaoMySql>([&c](TConfiguracaoMySql& aberto) {
            EXPECT_EQ(aberto.UsaRede->currentText(), c.rede);
            EXPECT_EQ(aberto.EsteMicroServidor->currentText(), c.servidor);
            EXPECT_TRUE(aberto.IpServidor->isHidden());
            aberto.UsaRede->setCurrentText("Sim");
            EXPECT_FALSE(aberto.EsteMicroServidor->isHidden());
            EXPECT_EQ(aberto.EsteMicroServidor->currentText(), "Sim");
            EXPECT_TRUE(aberto.IpServidor->isHidden()) << "a server is asked no address";
            // Leaving the network sets the question to "Não"; back to it, the address is asked.
            aberto.UsaRede->setCurrentText("Não");
            aberto.UsaRede->setCurrentText("Sim");
            EXPECT_EQ(aberto.EsteMicroServidor->currentText(), "Não");
            EXPECT_FALSE(aberto.IpServidor->isHidden());
            aberto.done(QDialog::Rejected);
        });
        d.ConfigMySql("EDICAO");
    }
}

TEST_F(ConfiguracaoMySqlTest, ADatabasePasswordGrantsOnlyTheShopsDatabasesAndEnds)
{
    const QString login = "lj" + nome;
    const QString senha = "a'b\\c";
    ScopedScriptedMessages mensagens;
    ScopedScriptedProgress avisos;
    mensagens->answer("SIM");
    TConfiguracaoMySql d;
    EXPECT_THROW(Salvar(d, "Não", "Sim", "", login, senha), FatalStop::Stopped);
    EXPECT_TRUE(mensagens->saw("O sistema será desligado em seguida pode executa-lo outra vez !!!"));
    // The floating notices name the two steps on this machine's server: the grant, then its stop.
    QStringList alertas;
    for (const ScriptedProgress::Report& r : avisos->reports)
        if (r.kind == "alert" && !r.text.isEmpty())
            alertas << r.text;
    EXPECT_EQ(alertas, QStringList({"Grant", "Stop no Banco de Dados"}));

    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(CaminhoSistema("gensql.ini")).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the password is reversible: only its owner may read it";
    const QStringList linhas = LerLinhasIni("gensql.ini");
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(DesembaralharTextoIni(linhas[0].mid(6)), senha);
    EXPECT_EQ(DesembaralharTextoIni(linhas[1].mid(8)), login);

    const auto valor = [&](const QString& sql) { return admin.query(sql).rows[0][0].value_or(""); };
    EXPECT_EQ(valor("select count(*) from mysql.db where user='" + login + "' and db in ('" + nome + "','" +
                    nome + "tmp')"),
              "4");
    EXPECT_EQ(valor("select count(*) from mysql.db where user='" + login + "'"), "4");
    EXPECT_EQ(valor("select count(*) from mysql.user where user='" + login + "' and Select_priv='Y'"), "0");

    Connection entrada("entrada");
    entrada.hostName = "localhost";
    entrada.user = login;
    entrada.password = senha;
    entrada.database = nome;
    EXPECT_NO_THROW(entrada.connect());

    admin.execute("drop user if exists '" + login + "'@'%'");
    admin.execute("drop user if exists '" + login + "'@'localhost'");
}

// The next start logs in by the file: when it cannot be written, no password is granted and the
// program goes on with the one it has.
TEST_F(ConfiguracaoMySqlTest, APasswordTheFileCannotHoldIsNotGranted)
{
    const QString login = "lj" + nome;
    ASSERT_TRUE(QDir().mkpath(CaminhoSistema("gensql.ini")));
    ScopedScriptedMessages mensagens;
    mensagens->answer("SIM");
    TConfiguracaoMySql d;
    EXPECT_THROW(Salvar(d, "Não", "Sim", "", login, "segredo"), SilentAbort);
    EXPECT_TRUE(mensagens->saw("não foi possível gravar o arquivo gensql.ini"));
    EXPECT_FALSE(mensagens->saw("O sistema será desligado em seguida pode executa-lo outra vez !!!"));
    EXPECT_EQ(
        admin.query("select count(*) from mysql.user where user='" + login + "'").rows[0][0].value_or(""),
        "0");
    QDir(CaminhoSistema("gensql.ini")).removeRecursively();
}

// The next start logs in by the file: a password the server refuses to grant leaves the file as it
// was before, and the program goes on with the login it has.
TEST_F(ConfiguracaoMySqlTest, APasswordTheServerDoesNotGrantLeavesTheFileAsItWas)
{
    const QString login = "lj" + nome;
    ASSERT_TRUE(GravarGenSqlIni("antiga", "loja"));
    const QStringList antes = LerLinhasIni("gensql.ini");
    ScopedScriptedMessages mensagens;
    mensagens->answer("SIM");
    FaultInjection::add(
        {.sqlContains = "grant all on", .message = "Erro de teste", .errorNumber = 1105, .times = 100});
    TConfiguracaoMySql d;
    EXPECT_THROW(Salvar(d, "Não", "Sim", "", login, "segredo"), SilentAbort);
    FaultInjection::clear();
    EXPECT_TRUE(mensagens->saw("o Banco de Dados não aceitou a senha"));
    EXPECT_FALSE(mensagens->saw("O sistema será desligado em seguida pode executa-lo outra vez !!!"));
    EXPECT_EQ(LerLinhasIni("gensql.ini"), antes);
    QFile::remove(CaminhoSistema("gensql.ini"));
    admin.execute("drop user if exists '" + login + "'@'%'");
    admin.execute("drop user if exists '" + login + "'@'localhost'");
}

TEST_F(ConfiguracaoMySqlTest, ALoginWithoutPasswordIsRefused)
{
    ScopedScriptedMessages mensagens;
    TConfiguracaoMySql d;
    EXPECT_THROW(Salvar(d, "Não", "Sim", "", "loja", ""), SilentAbort);
    EXPECT_TRUE(mensagens->saw("a senha nao pode ficar em Branco !!!"));
    EXPECT_FALSE(QFile::exists(CaminhoSistema("gensql.ini")));
}

TEST_F(ConfiguracaoMySqlTest, LeavingWithoutTheFileEndsOnlyWhenTheUserConfirms)
{
    ScopedScriptedMessages mensagens;
    mensagens->answer("NAO");
    mensagens->answer("SIM");
    TConfiguracaoMySql d;
    d.show();
    d.SaidaRedeClick();
    EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
    EXPECT_TRUE(mensagens->saw("O sistema não criou o arquivo (nivaro.ini)"));
    EXPECT_THROW(d.SaidaRedeClick(), FatalStop::Stopped);

    // With the file in place the dialog just closes.
    Gravar("nivaro.ini", "LOCAL IP\r\n");
    TConfiguracaoMySql outro;
    outro.show();
    outro.SaidaRedeClick();
    EXPECT_FALSE(outro.isVisible());
    EXPECT_EQ(mensagens->count(), 2);
}
