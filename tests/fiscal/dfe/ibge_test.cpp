#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/ibge.h"
#include "support/certificados_teste.h"
#include "support/qt_printers.h"
#include "support/servidor_teste.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>
#include <utime.h>

namespace {

class Ibge : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { servidor = new ServidorTeste(false); }
    static void TearDownTestSuite()
    {
        delete servidor;
        servidor = nullptr;
    }
    void configurar(TZEDiIBGE& i)
    {
        i.URLServico = servidor->Url("");
        i.ArquivoCAs = CertificadosTeste::Obter().ca;
        i.setCacheArquivo(dir.filePath("ZEDiIBGE.txt"));
    }
    static int downloadsDeSP()
    {
        TDFeSSL ssl;
        ssl.setSSLHttpLib(httpOpenSSL);
        ssl.UseCertificateHTTP = false;
        ssl.ArquivoCAs = CertificadosTeste::Obter().ca;
        const QJsonObject c =
            QJsonDocument::fromJson(ssl.HTTPGet(servidor->Url("/contagem")).toUtf8()).object();
        return c.value("/api/v1/localidades/estados/35/municipios").toInt();
    }
    static ServidorTeste* servidor;
    QTemporaryDir dir;
};
ServidorTeste* Ibge::servidor = nullptr;

TEST_F(Ibge, BuscaPorCodigoBaixaOEstadoEGuardaOCache)
{
    TZEDiIBGE ibge;
    configurar(ibge);
    int buscas = 0;
    ibge.OnBuscaEfetuada = [&](TZEDiIBGE&) { ++buscas; };
    ASSERT_EQ(ibge.BuscarPorCodigo(3550308), 1); // the state's list comes compressed
    EXPECT_EQ(ibge.Cidades().front().Municipio, "São Paulo");
    EXPECT_EQ(ibge.Cidades().front().UF, "SP");
    ASSERT_EQ(ibge.BuscarPorCodigo(3304557), 1); // newer records: the state under the immediate region
    EXPECT_EQ(ibge.Cidades().front().UF, "RJ");
    EXPECT_EQ(buscas, 2);

    QFile f(dir.filePath("ZEDiIBGE.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 2 + 5 + 2);
    EXPECT_TRUE(linhas[0].startsWith("33|RJ|Rio de Janeiro|SE|Sudeste|0|0"));
    EXPECT_EQ(linhas[1], "3303302|Niterói|33|RJ|0|0");
    EXPECT_TRUE(linhas[3].startsWith("35|SP|"));

    // A new object reads the cache: the states it holds are not downloaded again.
    const int antes = downloadsDeSP();
    TZEDiIBGE outro;
    configurar(outro);
    EXPECT_EQ(outro.BuscarPorCodigo(3548500), 1);
    EXPECT_EQ(downloadsDeSP(), antes);
}

// The writers share one table: two notes written at once (the cash desk's and one sent again
// behind it) each get their own city, however their lookups meet.
TEST_F(Ibge, DuasNotasAoMesmoTempoTemCadaUmaASuaCidade)
{
    {
        TZEDiIBGE ibge;
        configurar(ibge);
        ASSERT_EQ(ibge.BuscarPorCodigo(3550308), 1); // the cache holds both states
        ASSERT_EQ(ibge.BuscarPorCodigo(3303302), 1);
    }
    // The writers' table asks this suite's server for what its cache lacks.
    configurar(CarregarIBGE(dir.path()));
    int erradasNome = 0, erradasCodigo = 0;
    std::thread outra([&] {
        for (int i = 0; i < 400; ++i) {
            QString uf;
            if (ObterNomeMunicipio(3550308, uf, dir.path()) != "São Paulo" || uf != "SP")
                ++erradasNome;
        }
    });
    for (int i = 0; i < 400; ++i)
        if (ObterCodigoMunicipio("Niterói", "RJ", dir.path()) != 3303302)
            ++erradasCodigo;
    outra.join();
    EXPECT_EQ(erradasNome, 0);
    EXPECT_EQ(erradasCodigo, 0);
}

// The writers look a note's town up by the first letters of its name when its code is missing:
// a name that no town of the state begins with gives no code, never the code of the town that
// sorts after it.
TEST_F(Ibge, CodigoDaCidadePeloComecoDoNome)
{
    configurar(CarregarIBGE(dir.path()));
    const struct
    {
        const char* nome;
        int codigo;
    } casos[] = {{"Santos", 3548500}, {"Santo", 3547809}, {"São Bern", 3548708},
                 {"Guarulhos", 0},    {"Sao Paolo", 0},   {"Santa Isabel", 0}};
    for (const auto& c : casos)
        EXPECT_EQ(ObterCodigoMunicipio(QString::fromUtf8(c.nome), "SP", dir.path()), c.codigo) << c.nome;
}

TEST_F(Ibge, BuscaPorNome)
{
    TZEDiIBGE ibge;
    configurar(ibge);
    EXPECT_EQ(ibge.BuscarPorNome("São Paulo", "sp", true), 1);
    EXPECT_EQ(ibge.BuscarPorNome("SAO PAULO", "SP", true), 0);
    ibge.setIgnorarCaixaEAcentos(true);
    EXPECT_EQ(ibge.BuscarPorNome("SAO PAULO", "SP", true), 1);
    EXPECT_EQ(ibge.BuscarPorNome("santo", "SP"), 2);
    EXPECT_EQ(ibge.Cidades().front().Municipio, "Santo André");
    EXPECT_EQ(ibge.BuscarPorNome("s", "SP"), 4);
    EXPECT_EQ(ibge.BuscarPorNome("zzz", "SP"), 0);
    EXPECT_EQ(ibge.BuscarPorNome("niteroi", ""), 1); // without a state every municipality is loaded
    try {
        ibge.BuscarPorNome("Campinas", "XX");
        FAIL();
    } catch (const EZEDiIBGEException& e) {
        EXPECT_EQ(e.Mensagem(), "UF XX não encontrada");
    }
    EXPECT_THROW(ibge.BuscarPorNome("  ", "SP"), EZEDiIBGEException);
    try {
        ibge.BuscarPorCodigo(9912345);
        FAIL();
    } catch (const EZEDiIBGEException& e) {
        EXPECT_EQ(e.Mensagem(), "Código da UF: 99 inválido");
    }
    try {
        ibge.BuscarPorCodigo(0);
        FAIL();
    } catch (const EZEDiIBGEException& e) {
        EXPECT_EQ(e.Mensagem(), "Código do Município deve ser informado");
        EXPECT_TRUE(ibge.Cidades().empty());
    }
}

TEST_F(Ibge, CacheVencidoEEventos)
{
    const QString arquivo = dir.filePath("ZEDiIBGE.txt");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("35|SP|São Paulo|SE|Sudeste|0|0\r\n3599999|Cidade do Cache|35|SP|0|0\r\nlinha ruim\r\n");
    }
    TZEDiIBGE semValidade;
    configurar(semValidade);
    semValidade.setIgnorarCaixaEAcentos(true);
    EXPECT_EQ(semValidade.BuscarPorNome("cidade do cache", "SP", true), 1);

    struct utimbuf antigo = {0, 0};
    antigo.actime = antigo.modtime = QDateTime::currentDateTime().addDays(-2).toSecsSinceEpoch();
    utime(arquivo.toLocal8Bit().constData(), &antigo);
    TZEDiIBGE vencido;
    configurar(vencido);
    vencido.CacheDiasValidade = 1;
    EXPECT_EQ(vencido.BuscarPorCodigo(3599999), 0); // the expired cache was dropped and SP downloaded
    EXPECT_EQ(vencido.BuscarPorCodigo(3509502), 1);

    // The age counts whole days: a file of one day and some hours is not past one day's validity,
    // even when it was written two dates ago (late the day before yesterday).
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("35|SP|São Paulo|SE|Sudeste|0|0\r\n3599999|Cidade do Cache|35|SP|0|0\r\n");
    }
    const QDateTime agora = QDateTime::currentDateTime();
    QDateTime escrito(agora.date().addDays(-2), QTime(23, 59, 59));
    if (escrito.secsTo(agora) >= 2 * 86400)
        escrito = agora.addSecs(-86400 - 1);
    antigo.actime = antigo.modtime = escrito.toSecsSinceEpoch();
    utime(arquivo.toLocal8Bit().constData(), &antigo);
    TZEDiIBGE umDia;
    configurar(umDia);
    umDia.CacheDiasValidade = 1;
    EXPECT_EQ(umDia.BuscarPorCodigo(3599999), 1) << "a cache of one whole day was dropped";

    TZEDiIBGE eventos;
    eventos.setCacheArquivo(dir.filePath("nao-usado.txt"));
    eventos.URLServico = servidor->Url("");
    eventos.ArquivoCAs = CertificadosTeste::Obter().ca;
    eventos.OnLerCache = [](QStringList& linhas, bool& tratado) {
        linhas << "35|SP|São Paulo|SE|Sudeste|0|0"
               << "3511111|Do Evento|35|SP|0|0";
        tratado = true;
    };
    QStringList gravadas;
    eventos.OnGravarCache = [&](QStringList& linhas, bool& tratado) {
        gravadas = linhas;
        tratado = true;
    };
    EXPECT_EQ(eventos.BuscarPorNome("Do Evento", "SP", true), 1);
    EXPECT_EQ(eventos.BuscarPorCodigo(3304557), 1); // RJ downloaded: the cache goes to the event
    EXPECT_FALSE(gravadas.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("nao-usado.txt")));
}

} // namespace
