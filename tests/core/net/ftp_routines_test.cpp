/*
 * Checks file transfers against a local FTP peer, the saved file of service settings and the
 * choice of login for the cloud database. Service settings, program folder and last transfer
 * result are globals, so the fixture restores the service defaults before and after each case and
 * gives the program a temporary folder. Transfers are judged by the files at both ends, settings
 * by a round trip through disk, and logins by the user left in the shared connection.
 */
#include "core/db/qv_db.h"
#include "core/net/ftp_routines.h"
#include "core/net/internet.h"
#include "core/net/servicos_rede.h"
#include "core/net/transferencia_ftp.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "peers.h"
#include "support/zefra_test.h"

#include <gtest/gtest.h>

namespace {

class RotinasFtpTest : public ZefraTest
{
protected:
    void SetUp() override
    {
        ZefraTest::SetUp();
        RestaurarServicosRede();
        NomeUsuario = "ANA";
        PastaSistema = pasta.path();
    }
    void TearDown() override
    {
        RestaurarServicosRede();
        // Steps out of the temporary folder, which is deleted when the fixture is destroyed, so
        // the process is not left in a folder that is gone.
        QDir::setCurrent(QDir::tempPath());
        ZefraTest::TearDown();
    }
    QTemporaryDir pasta;
};

TEST_F(RotinasFtpTest, IncompleteSettingsShowOneMessageEachAndTransferNothing)
{
    // Address and password are blank, and each gets its own message: the check does not stop at
    // the first gap.
    EXPECT_FALSE(EnviarArquivoFtp(pasta.path() + "/", "/nuvem", "a.zip", "", "loja", ""));
    ASSERT_EQ(mensagens->count(), 2);
    EXPECT_EQ(mensagens->shown[0].text,
              "ANA, defina primeiro na configuração de FTP na aba aerovo qual o endereço "
              "na web para armazenar os arquivos !!!");
    EXPECT_EQ(mensagens->shown[1].text,
              "ANA, defina primeiro na configuração de FTP na aba aerovo qual a senha na "
              "web para armazenar os arquivos !!!");
    // The result stays blank because no transfer was tried; a finished one sets it to "S", as the
    // next test shows.
    EXPECT_TRUE(ResultadoTransferencia.isEmpty());
    mensagens->shown.clear();
    // Now the remote folder and the user are the blank ones, again two messages.
    EXPECT_FALSE(ReceberArquivoFtp(pasta.path() + "/", "", "a.zip", "host", "", "x"));
    EXPECT_EQ(mensagens->count(), 2);
}

TEST_F(RotinasFtpTest, SendsReceivesAndRemovesOnTheCompanyArea)
{
    FtpPeer ftp;
    ASSERT_GT(ftp.port, 0);
    QDir().mkpath(ftp.file("backup"));
    WriteFile(pasta.filePath("copia.zip"), "copia");
    EXPECT_TRUE(
        EnviarArquivoFtp(pasta.path() + "/", "/backup", "copia.zip", ftp.address(), "loja", "segredo"));
    EXPECT_EQ(ResultadoTransferencia, "S");
    // With the local copy gone, the contents read further down can only have come from the server.
    QFile::remove(pasta.filePath("copia.zip"));
    // The remote folder works with or without a closing slash: the file was sent to "/backup".
    EXPECT_TRUE(
        ReceberArquivoFtp(pasta.path() + "/", "/backup/", "copia.zip", ftp.address(), "loja", "segredo"));
    EXPECT_EQ(ReadFile(pasta.filePath("copia.zip")), "copia");
    EXPECT_TRUE(RemoverArquivoFtp("/backup", "copia.zip", ftp.address(), "loja", "segredo"));
    EXPECT_FALSE(QFileInfo::exists(ftp.file("backup/copia.zip")));
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(RotinasFtpTest, ServicesFileKeepsPasswordsScrambledAndOwnerOnly)
{
    HostDownload = "ftp://arquivos.exemplo";
    SenhaDownload = "s3gredo";
    Servicos().nuvemGeral = {"nuvem", "outra senha"};
    Servicos().equipeVideoAula = {"ANA", "BIA"};
    ASSERT_TRUE(GravarServicosRede());
    // Looks at the raw bytes, where neither password may appear as typed.
    const QByteArray texto = ReadFile(pasta.filePath("servicos.ini"));
    EXPECT_FALSE(texto.contains("s3gredo"));
    EXPECT_FALSE(texto.contains("outra senha"));
    EXPECT_EQ(QFile::permissions(pasta.filePath("servicos.ini")) & (QFile::ReadOther | QFile::ReadGroup), 0);
    HostDownload.clear();
    SenhaDownload.clear();
    // Defaults come first and the file is read over them. In the other order the defaults would
    // wipe out what was read.
    RestaurarServicosRede();
    LerServicosRede();
    EXPECT_EQ(HostDownload, "ftp://arquivos.exemplo");
    EXPECT_EQ(SenhaDownload, "s3gredo");
    EXPECT_EQ(Servicos().nuvemGeral.senha, "outra senha");
    EXPECT_EQ(Servicos().equipeVideoAula, (QStringList{"ANA", "BIA"}));
    EXPECT_EQ(Servicos().bancoNuvem, "taldex") << "what the file leaves out keeps its default";
}

TEST_F(RotinasFtpTest, ConectarGoogle_ChoosesTheModulesLoginAndGivesUpWhenTheUserSaysSo)
{
    // The cloud settings are pointed at the test server itself. The general login is valid there
    // and the other two users are made up, so the connection fails for those and the user name
    // tells which login was picked.
    Connection modelo;
    db->configure(modelo);
    Servicos().hostNuvem = modelo.hostName;
    Servicos().portaNuvem = modelo.port;
    Servicos().bancoNuvem = db->name();
    Servicos().nuvemGeral = {modelo.user, modelo.password};
    Servicos().nuvemZuzuverida = {"zuzuverida_inexistente", "x"};
    Servicos().nuvemMigrador = {"migrador_inexistente", "x"};
    Connection& google = QvDbGlobal().Google;

    EXPECT_TRUE(ConectarGoogle({}, "nivarodesktopzefra"));
    EXPECT_EQ(google.user, modelo.user);
    EXPECT_FALSE(DataServidorTexto.isEmpty());
    // The connection is shared: closing it makes the cases below connect again with their own
    // login.
    google.disconnect();

    // The module name picks the login, with the mode set or blank: two modules share one login and
    // the migrator has its own.
    const struct
    {
        const char* modulo;
        const char* modo;
        const char* usuario;
    } casos[] = {{"Nivaro Rerazaz Zefra", "y", "zuzuverida_inexistente"},
                 {"Nivaro Aerovo Zuzuverida", "", "zuzuverida_inexistente"},
                 {"Migrador Núcleo", "y", "migrador_inexistente"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modulo);
        EstadoVariaveis().NomeModulo = c.modulo;
        mensagens->shown.clear();
        mensagens->answers.clear();
        // The connection check's own question, then the cloud's: both declined.
        mensagens->fallbackAnswer = "NAO";
        EXPECT_FALSE(ConectarGoogle(c.modo, "nivarodesktopzefra"));
        EXPECT_EQ(google.user, c.usuario);
        // Stops the test here if nothing was shown, before the last message is asked for.
        ASSERT_GT(mensagens->count(), 0);
        EXPECT_TRUE(mensagens->last().text.startsWith("Não estou conseguindo contactar a Google"));
    }
}

} // namespace
