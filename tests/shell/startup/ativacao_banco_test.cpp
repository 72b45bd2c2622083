/*
 * Drives the activation of the database from the settings files of a test installation, then
 * checks the connections, global values and files it leaves. A test writes nivaro.ini, and
 * gensql.ini where a login is needed, before anything triggers the activation. The trigger is
 * either a direct call to SistemaAtivoChange or a text changed through AlterarTexto. Results are
 * read from globals that outlive one activation, so a test that activates twice runs TearDown and
 * SetUp in between.
 */
#include "shell/activation_fixture.h"

#include "core/text/password_transform.h"
#include "platform/ui/message_service.h"
#include "platform/ui/silent_abort.h"
#include "shell/startup/configuracao_mysql.h"
#include "shell/startup/edition_theme.h"

#include <QComboBox>
#include <QPushButton>

class AtivacaoBancoTest : public InstalacaoTeste
{
protected:
    // Activates the database, answering the set-up dialog "this machine alone" each time it
    // opens; gives how many times it opened.
    static int AtivarComoMaquinaUnica()
    {
        int dialogos = 0;
        // Set before the activation, because the dialog opens and is answered inside the call to
        // SistemaAtivoChange.
        QuandoAbrir<TConfiguracaoMySql>([&](TConfiguracaoMySql& d) {
            ++dialogos;
            d.UsaRede->setCurrentText("Não");
            d.GravarRede->click();
        });
        VariaveisGlobais().SistemaAtivoChange();
        return dialogos;
    }
};

TEST_F(AtivacaoBancoTest, SingleMachineAndServerOpenTheirDatabasesOnThisMachine)
{
    const struct
    {
        const char* linha;
    } casos[] = {{"LOCAL IP"}, {"SERVIDOR IP"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.linha);
        // The fixture has already prepared the first case, so only later ones rebuild the
        // installation. The test compares addresses, which works because the loop takes each case
        // by reference; a copy would never match casos[0].
        if (&caso != &casos[0]) {
            TearDown();
            SetUp();
        }
        Gravar("nivaro.ini", QString(caso.linha) + "\r\n");
        ScopedScriptedMessages mensagens;
        TVariaveis& v = VariaveisGlobais();
        // Changing this text is what activates here; nothing calls SistemaAtivoChange directly.
        // The appended line gives each case its own text, such as "Versaozefra-LOCAL IP".
        v.AlterarTexto(&TVariaveis::NomeVariavelVersaoConfig, QString("Versaozefra-") + caso.linha);

        EXPECT_EQ(mensagens->count(), 0) << (mensagens->count() ? mensagens->last().title.toStdString() : "");
        EXPECT_TRUE(ConfiguracaoRedeLida);
        // Both lines end in the same mode: a machine working alone counts as its own server.
        EXPECT_EQ(ModoRede, "SERVIDOR");
        TQvDb& db = QvDbGlobal();
        EXPECT_TRUE(db.Local.connected());
        EXPECT_EQ(db.Rede.database, nome);
        EXPECT_EQ(db.Local.database, nome);
        EXPECT_EQ(db.Tmp.database, nome + "tmp");
        EXPECT_EQ(db.Rede.hostName, "localhost");
        EXPECT_EQ(Ler("engene.ini").trimmed(), "myisam");
        EXPECT_EQ(QDir::currentPath(), PastaSistema);
        EXPECT_EQ(CodigoMaquina, "a0");
        // Still without an edition, the screens get the blue gradient.
        EXPECT_EQ(v.SistemaAtivo, "");
        EXPECT_EQ(v.DegradeePadrao, ImagemTema("DegradeeAzul"));

        // Later changes find the once-flag set and activate nothing again.
        db.Local.disconnect();
        // Local was closed just above so that a second activation would show, by leaving it
        // connected again as the first one did.
        v.AlterarTexto(&TVariaveis::SistemaAtivo, QString("Zefra-") + caso.linha);
        v.AlterarTexto(&TVariaveis::EmpresaCnpj, caso.linha);
        EXPECT_FALSE(db.Local.connected());
    }
}

TEST_F(AtivacaoBancoTest, WorkstationReachesTheServerByAddress)
{
    if (PortaTeste() == 0 || UsuarioTcp().isEmpty())
        GTEST_SKIP() << "the test server has no TCP port";
    Connection::setDefaultPort(PortaTeste());
    Gravar("nivaro.ini", "REDE IPSERVIDOR=127.0.0.1  IPLOCAL=" + EnderecoLocal + "\r\n");
    // The server's login: root never leaves the socket.
    Gravar("gensql.ini", "senha:" + EmbaralharTextoIni(SenhaTcp()) +
                             "\r\nusuario:" + EmbaralharTextoIni(UsuarioTcp()) + "\r\n");
    ScopedScriptedMessages mensagens;
    VariaveisGlobais().SistemaAtivoChange();

    EXPECT_EQ(mensagens->count(), 0) << (mensagens->count() ? mensagens->last().text.toStdString() : "");
    EXPECT_EQ(ModoRede, "ESTACAO");
    EXPECT_EQ(EnderecoServidor, "127.0.0.1");
    TQvDb& db = QvDbGlobal();
    EXPECT_EQ(db.Rede.hostName, "127.0.0.1");
    EXPECT_EQ(db.Rede.database, nome);
    EXPECT_TRUE(db.Local.connected());
    // A workstation still keeps its Local connection on its own machine; only Rede goes to the
    // server's address.
    EXPECT_EQ(db.Local.hostName, "localhost");
    db.Rede.connect();
    // Asks the server which database is selected, rather than trusting the field; a null answer
    // becomes "" and fails the comparison.
    EXPECT_EQ(db.Rede.query("select database()").rows[0][0].value_or(""), nome);
}

TEST_F(AtivacaoBancoTest, FirstRunAsksWhereTheDataLivesThenActivates)
{
    ScopedScriptedMessages mensagens;
    // With no nivaro.ini written, the dialog has to open, and exactly once: the file it saves is
    // enough to go on.
    EXPECT_EQ(AtivarComoMaquinaUnica(), 1);
    EXPECT_EQ(Ler("nivaro.ini"), "LOCAL IP\r\n");
    EXPECT_TRUE(ConfiguracaoRedeLida);
    EXPECT_TRUE(QvDbGlobal().Local.connected());
    EXPECT_EQ(mensagens->count(), 0) << (mensagens->count() ? mensagens->last().text.toStdString() : "");
    // Every connection is activated as at a later start: the shared scratch database's too,
    // where the structuring makes the tables the workstations share.
    TQvDb& db = QvDbGlobal();
    EXPECT_EQ(db.Rede.database, nome);
    EXPECT_EQ(db.Tmp.database, nome + "tmp");
    EXPECT_EQ(db.RedeTmp.database, nome + "tmp");
    EXPECT_EQ(db.RedeTmp.hostName, "localhost");
    EXPECT_EQ(Ler("engene.ini").trimmed(), "myisam");
    EXPECT_EQ(QDir::currentPath(), PastaSistema);
    EXPECT_EQ(CodigoMaquina, "a0");
    EXPECT_NO_THROW(db.RedeTmp.connect());
    EXPECT_EQ(db.RedeTmp.query("select database()").rows[0][0].value_or(""), nome + "tmp");
}

TEST_F(AtivacaoBancoTest, DamagedSettingsFilesAreNamedAndNeverLoop)
{
    // A garbage nivaro.ini is set aside and the set-up dialog asks again where the data lives.
    Gravar("nivaro.ini", "lixo @@ que não é endereço\r\n");
    {
        ScopedScriptedMessages mensagens;
        EXPECT_EQ(AtivarComoMaquinaUnica(), 1);
        // Stops the test here when no message came, since shown[0] would then be out of range.
        ASSERT_GE(mensagens->count(), 1);
        EXPECT_EQ(mensagens->shown[0].title, "Atenção (nivaro.ini) !!!");
        EXPECT_TRUE(mensagens->shown[0].text.contains("nivaro.ini da pasta " + PastaSistema));
        EXPECT_EQ(Ler("nivaro.ini"), "LOCAL IP\r\n");
        EXPECT_EQ(Ler("nivaro.ini.invalido"), "lixo @@ que não é endereço\r\n");
        EXPECT_TRUE(ConfiguracaoRedeLida);
    }

    // A login without its password ends the start with the file's name, after one message.
    TearDown();
    // The first half left ConfiguracaoRedeLida set and its own files behind, so the second start
    // needs a new installation.
    SetUp();
    Gravar("nivaro.ini", "LOCAL IP\r\n");
    // The user is present and the password empty, the one combination this half is about.
    Gravar("gensql.ini", "senha:\r\nusuario:" + EmbaralharTextoIni("loja") + "\r\n");
    ScopedScriptedMessages mensagens;
    EXPECT_THROW(VariaveisGlobais().SistemaAtivoChange(), FatalStop::Stopped);
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().title, "Atenção (gensql.ini) !!!");
    EXPECT_TRUE(mensagens->last().text.contains("tem o usuário [loja] mas não tem a senha"));
    EXPECT_EQ(mensagens->last().countdownSeconds, 0);
}
