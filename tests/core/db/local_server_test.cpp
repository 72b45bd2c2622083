#include "core/session/globais.h"
#include "core/db/local_server.h"
#include "core/text/password_transform.h"
#include "platform/sql/connection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

// A real private server in a temporary installation folder; stopped and removed whatever
// the test's outcome.
class ServidorLocalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        socketAnterior = Connection::defaultSocket();
        pastaAnterior = PastaSistema;
        UnidadeSistema.clear();
        PastaSistema = pasta.path() + "/loja";
        QDir().mkpath(PastaSistema);
        DefinirServidorProprio(true);
    }
    void TearDown() override
    {
        PararServidorLocal();
        Connection::setDefaultSocket(socketAnterior);
        PastaSistema = pastaAnterior;
    }

    QTemporaryDir pasta;
    QString socketAnterior;
    QString pastaAnterior;
};
} // namespace

TEST_F(ServidorLocalTest, InitialisesStartsAndStopsAServerWithTheSystemsSettings)
{
    ASSERT_TRUE(IniciarServidorLocal()) << UltimoErroServidorLocal().toStdString();
    EXPECT_TRUE(Ler(CaminhoSistema("mysqlon.ini")).startsWith("instalado "));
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
    EXPECT_EQ(Valor(c, "select count(*) from mysql.user where user='' or (user='root' and host not in "
                       "('localhost','127.0.0.1','::1'))"),
              "0");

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
    DefinirServidorProprio(false);
    EXPECT_FALSE(IniciarServidorLocal());
    EXPECT_FALSE(QFile::exists(CaminhoSistema("mysqlon.ini")));
    EXPECT_EQ(Connection::defaultSocket(), socketAnterior);
    DefinirServidorProprio(true);
}
