#include "shell/activation_fixture.h"

#include "platform/ui/message_service.h"
#include "platform/ui/silent_abort.h"
#include "shell/startup/configuracao_mysql.h"

#include <QComboBox>
#include <QPushButton>

using AtivacaoBancoTest = InstalacaoTeste;

TEST_F(AtivacaoBancoTest, SingleMachineAndServerOpenTheirDatabasesOnThisMachine)
{
    const struct
    {
        const char* linha;
    } casos[] = {{"LOCAL IP"}, {"SERVIDOR IP"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.linha);
        if (&caso != &casos[0]) {
            TearDown();
            SetUp();
        }
        Gravar("nivaro.ini", QString(caso.linha) + "\r\n");
        ScopedScriptedMessages mensagens;
        TVariaveis& v = VariaveisGlobais();
        v.AlterarTexto(&TVariaveis::NomeVariavelVersaoConfig, QString("Versaozefra-") + caso.linha);

        EXPECT_EQ(mensagens->count(), 0) << (mensagens->count() ? mensagens->last().title.toStdString() : "");
        EXPECT_TRUE(ConfiguracaoRedeLida);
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

        // Later changes find the once-flag set and activate nothing again.
        db.Local.disconnect();
        v.AlterarTexto(&TVariaveis::SistemaAtivo, QString("Zefra-") + caso.linha);
        v.AlterarTexto(&TVariaveis::EmpresaCnpj, caso.linha);
        EXPECT_FALSE(db.Local.connected());
    }
}

TEST_F(AtivacaoBancoTest, WorkstationReachesTheServerByAddress)
{
    if (PortaTeste() == 0)
        GTEST_SKIP() << "the test server has no TCP port";
    Connection::setDefaultPort(PortaTeste());
    Gravar("nivaro.ini", "REDE IPSERVIDOR=127.0.0.1  IPLOCAL=" + EnderecoLocal + "\r\n");
    ScopedScriptedMessages mensagens;
    VariaveisGlobais().SistemaAtivoChange();

    EXPECT_EQ(mensagens->count(), 0) << (mensagens->count() ? mensagens->last().text.toStdString() : "");
    EXPECT_EQ(ModoRede, "ESTACAO");
    EXPECT_EQ(EnderecoServidor, "127.0.0.1");
    TQvDb& db = QvDbGlobal();
    EXPECT_EQ(db.Rede.hostName, "127.0.0.1");
    EXPECT_EQ(db.Rede.database, nome);
    EXPECT_TRUE(db.Local.connected());
    EXPECT_EQ(db.Local.hostName, "localhost");
    db.Rede.connect();
    EXPECT_EQ(db.Rede.query("select database()").rows[0][0].value_or(""), nome);
}

TEST_F(AtivacaoBancoTest, FirstRunAsksWhereTheDataLivesThenActivates)
{
    ScopedScriptedMessages mensagens;
    int dialogos = 0;
    QuandoAbrir<TConfiguracaoMySql>([&](TConfiguracaoMySql& d) {
        ++dialogos;
        d.UsaRede->setCurrentText("Não");
        d.GravarRede->click();
    });
    VariaveisGlobais().SistemaAtivoChange();

    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(Ler("nivaro.ini"), "LOCAL IP\r\n");
    EXPECT_TRUE(ConfiguracaoRedeLida);
    EXPECT_TRUE(QvDbGlobal().Local.connected());
    EXPECT_EQ(mensagens->count(), 0) << (mensagens->count() ? mensagens->last().text.toStdString() : "");
}
