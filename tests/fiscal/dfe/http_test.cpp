#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/http_curl.h"
#include "support/certificados_teste.h"
#include "support/qt_printers.h"
#include "support/servidor_teste.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace {

QByteArray ler(const QString& caminho)
{
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void configurarHttps(TDFeSSL& ssl)
{
    ssl.setSSLCryptLib(cryOpenSSL);
    ssl.setSSLHttpLib(httpOpenSSL);
    ssl.setDadosPFX(ler(CertificadosTeste::Obter().clientePfx));
    ssl.setSenha(CertificadosTeste::Obter().senha);
    ssl.ArquivoCAs = CertificadosTeste::Obter().ca;
}

const QString kEnvelope =
    "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
    "<nfeDadosMsg>consulta</nfeDadosMsg></soap12:Body></soap12:Envelope>";

TEST(HttpsComCertificado, ChamadaSoapComCertificadoDoCliente)
{
    ServidorTeste servidor(true);
    TDFeSSL ssl;
    configurarHttps(ssl);
    QString xml = kEnvelope;
    const QString resposta = ssl.Enviar(xml, servidor.Url("/ws/NFeStatusServico4"), "http://exemplo/acao");
    EXPECT_EQ(ssl.HTTPResultCode(), 200);
    EXPECT_TRUE(resposta.contains("<cliente>FARMACIA TESTE LTDA:11222333000181</cliente>"))
        << resposta.toStdString();
    EXPECT_TRUE(resposta.contains("<acao>'http://exemplo/acao'</acao>")) << resposta.toStdString();
    EXPECT_TRUE(resposta.contains("<tipo>application/soap+xml; charset=utf-8</tipo>"))
        << resposta.toStdString();
    // A request without an action carries no SOAPAction header at all (not an empty one).
    const QString semAcao = ssl.Enviar(xml, servidor.Url("/ws/NFeStatusServico4"), "");
    EXPECT_TRUE(semAcao.contains("<acao></acao>")) << semAcao.toStdString();
}

TEST(HttpsComCertificado, ServidorDeOutraACFalhaAChamada)
{
    ServidorTeste servidor(true);
    TDFeSSL ssl;
    configurarHttps(ssl);
    ssl.ArquivoCAs = CertificadosTeste::Obter().outraCA;
    QString xml = kEnvelope;
    try {
        ssl.Enviar(xml, servidor.Url("/ws"), "acao");
        FAIL();
    } catch (const EZEDiDFeException& e) {
        EXPECT_TRUE(e.Mensagem().startsWith("Erro Interno: 60\r\nErro HTTP: 0\r\nURL: "))
            << e.Mensagem().toStdString();
    }
}

TEST(HttpsComCertificado, SemCertificadoDoClienteOServidorRecusa)
{
    ServidorTeste servidor(true);
    TDFeSSL ssl;
    configurarHttps(ssl);
    ssl.UseCertificateHTTP = false;
    QString xml = kEnvelope;
    EXPECT_THROW(ssl.Enviar(xml, servidor.Url("/ws"), "acao"), EZEDiDFeException);
}

TEST(Https, StatusRedirecionamentosEGet)
{
    ServidorTeste servidor(false);
    TDFeSSL ssl;
    configurarHttps(ssl);
    ssl.UseCertificateHTTP = false;
    EXPECT_EQ(ssl.HTTPGet(servidor.Url("/status/404")), "nao encontrado");
    EXPECT_EQ(ssl.HTTPResultCode(), 404);
    EXPECT_EQ(ssl.HTTPGet(servidor.Url("/redir-mesmo")), "redirecionado");
    try {
        ssl.HTTPGet(servidor.Url("/redir-outro"));
        FAIL();
    } catch (const EZEDiDFeException& e) {
        EXPECT_TRUE(e.Mensagem().contains("Redirecionamento para outro servidor recusado"))
            << e.Mensagem().toStdString();
    }
    QString xml = kEnvelope;
    try {
        ssl.Enviar(xml, servidor.Url("/erro500"), "acao");
        FAIL();
    } catch (const EZEDiDFeException& e) {
        EXPECT_TRUE(e.Mensagem().startsWith("Erro Interno: 0\r\nErro HTTP: 500\r\nURL: "))
            << e.Mensagem().toStdString();
        EXPECT_TRUE(e.Mensagem().endsWith("<erro>falhou</erro>"));
    }
}

TEST(Https, TimeOutPorThreadCancelaOEnvio)
{
    ServidorTeste servidor(false);
    TDFeSSL ssl;
    configurarHttps(ssl);
    ssl.UseCertificateHTTP = false;
    ssl.TimeOutPorThread = true;
    ssl.TimeOut = 1500;
    QString xml = kEnvelope;
    QElapsedTimer t;
    t.start();
    try {
        ssl.Enviar(xml, servidor.Url("/lento"), "acao");
        FAIL();
    } catch (const EZEDiDFeException& e) {
        EXPECT_EQ(e.Mensagem(), "Timeout - Não foi possível obter a resposta do servidor");
    }
    // The request was cancelled, not left running: the facade serves the next one at once.
    ssl.TimeOutPorThread = false;
    ssl.TimeOut = 5000;
    const QString resposta = ssl.Enviar(xml, servidor.Url("/ws"), "acao");
    EXPECT_TRUE(resposta.contains("<retorno>"));
    EXPECT_LT(t.elapsed(), 3900);
}

// With a time-out under a second the caller gives up at once; the send it gave up on is cancelled
// before it begins, so the server never receives a request the caller reported as timed out.
TEST(Https, EnvioDesistidoAntesDeComecarNaoSai)
{
    ServidorTeste servidor(false);
    TDFeSSL ssl;
    configurarHttps(ssl);
    ssl.UseCertificateHTTP = false;
    ssl.TimeOutPorThread = true;
    ssl.TimeOut = 0;
    QString xml = kEnvelope;
    try {
        ssl.Enviar(xml, servidor.Url("/ws-desistido"), "acao");
        FAIL();
    } catch (const EZEDiDFeException& e) {
        EXPECT_EQ(e.Mensagem(), "Timeout - Não foi possível obter a resposta do servidor");
    }
    ssl.TimeOutPorThread = false;
    ssl.TimeOut = 5000;
    const QString contagem = ssl.HTTPGet(servidor.Url("/contagem"));
    EXPECT_TRUE(contagem.startsWith("{")) << contagem.toStdString();
    EXPECT_FALSE(contagem.contains("/ws-desistido")) << contagem.toStdString();
}

TEST(Https, TimeOutDoClienteDaCodigoDeTempoEsgotado)
{
    ServidorTeste servidor(false);
    TDFeSSL ssl;
    configurarHttps(ssl);
    ssl.UseCertificateHTTP = false;
    ssl.TimeOut = 1000;
    QString xml = kEnvelope;
    EXPECT_THROW(ssl.Enviar(xml, servidor.Url("/lento"), "acao"), EZEDiDFeException);
    EXPECT_EQ(ssl.InternalErrorCode(), TDFeHttpOpenSSL::kCodigoTimeOut);
}

TEST(Https, CertificadoDeUrlSoPorHttpsEComCache)
{
    ServidorTeste servidor(false);
    ServidorTeste semTls(false, true);
    QTemporaryFile cache;
    ASSERT_TRUE(cache.open());
    const QString arquivo = cache.fileName() + ".pfx";
    TDFeSSL ssl;
    ssl.setSSLCryptLib(cryOpenSSL);
    ssl.setSSLHttpLib(httpOpenSSL);
    ssl.ArquivoCAs = CertificadosTeste::Obter().ca;
    ssl.setSenha(CertificadosTeste::Obter().senha);
    ssl.setURLPFX(semTls.Url("/pfx"));
    EXPECT_THROW(ssl.CarregarCertificado(), EZEDiDFeException);
    ssl.setURLPFX(servidor.Url("/pfx"));
    ssl.setArquivoPFX(arquivo);
    ssl.CarregarCertificado();
    EXPECT_EQ(ssl.GetCertCNPJ(), "11222333000181");
    EXPECT_TRUE(QFile::exists(arquivo));
    QFile::remove(arquivo);
}

} // namespace

namespace {

// A GET through a facade with no certificate set up, its client certificate left on (as every
// facade starts): the page is read without one. A SOAP send still asks for its certificate.
TEST(Https, GetSemCertificadoConfigurado)
{
    ServidorTeste servidor(false);
    TDFeSSL ssl;
    ssl.setSSLCryptLib(cryOpenSSL);
    ssl.setSSLHttpLib(httpOpenSSL);
    ssl.ArquivoCAs = CertificadosTeste::Obter().ca;
    ASSERT_TRUE(ssl.UseCertificateHTTP);
    EXPECT_EQ(ssl.HTTPGet(servidor.Url("/status/404")), "nao encontrado");
    EXPECT_EQ(ssl.HTTPResultCode(), 404);
    EXPECT_EQ(ssl.HTTPGet(servidor.Url("/redir-mesmo")), "redirecionado");
    QString xml = kEnvelope;
    try {
        ssl.Enviar(xml, servidor.Url("/ws"), "acao");
        FAIL();
    } catch (const EZEDiDFeException& e) {
        EXPECT_EQ(e.Mensagem(), "DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !");
    }
}

// A GET through a facade whose certificate comes from a web address and is not loaded yet: the
// request needs the certificate, loading it needs the network, and nothing may wait on itself.
// The call runs on a thread of its own so a hang fails the case instead of the whole program.
TEST(Https, CertificadoDeUrlCarregadoPorUmGetNaoTrava)
{
    ServidorTeste servidor(false);
    auto ssl = std::make_unique<TDFeSSL>();
    ssl->setSSLCryptLib(cryOpenSSL);
    ssl->setSSLHttpLib(httpOpenSSL);
    ssl->ArquivoCAs = CertificadosTeste::Obter().ca;
    ssl->setSenha(CertificadosTeste::Obter().senha);
    ssl->setURLPFX(servidor.Url("/pfx"));
    ssl->UseCertificateHTTP = true;
    struct Resultado
    {
        std::mutex trava;
        std::condition_variable fim;
        bool pronto = false;
        QString corpo, erro;
    };
    auto r = std::make_shared<Resultado>();
    TDFeSSL* facade = ssl.get();
    std::thread t([r, facade, url = servidor.Url("/destino")] {
        QString corpo, erro;
        try {
            corpo = facade->HTTPGet(url);
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        std::lock_guard l(r->trava);
        r->corpo = corpo;
        r->erro = erro;
        r->pronto = true;
        r->fim.notify_all();
    });
    std::unique_lock l(r->trava);
    if (!r->fim.wait_for(l, std::chrono::seconds(30), [&] { return r->pronto; })) {
        l.unlock();
        t.detach();
        (void)ssl.release(); // still in use by the blocked thread
        FAIL() << "HTTPGet is waiting on itself";
    }
    l.unlock();
    t.join();
    EXPECT_EQ(r->erro, "");
    EXPECT_EQ(r->corpo, "redirecionado");
    EXPECT_TRUE(ssl->CertificadoLido());
    EXPECT_EQ(ssl->GetCertCNPJ(), "11222333000181");
    EXPECT_EQ(ssl->HTTPResultCode(), 200);
}

} // namespace

namespace {

// The SOAP calls speak HTTP/1.1, even to a server that offers HTTP/2 as well.
TEST(Https, ChamadasFixadasEmHttp11)
{
    ServidorTeste servidor(false, false, true);
    TDFeSSL ssl;
    configurarHttps(ssl);
    EXPECT_EQ(ssl.HTTPGet(servidor.Url("/protocolo")), "HTTP/1.1 http/1.1");
    QString xml = kEnvelope;
    EXPECT_TRUE(ssl.Enviar(xml, servidor.Url("/ws"), "acao").contains("<retorno>"));
}

// A protocol the library lacks or keeps shut is refused by name before anything is sent; the
// others are the library's TLS, 1.2 or later.
TEST(Https, VersaoDoTLSVerificada)
{
    ServidorTeste servidor(false);
    struct Caso
    {
        TSSLType tipo;
        const char* recusa;
    };
    const Caso casos[] = {{LT_SSLv2, "LT_SSLv2"},     {LT_SSLv3, "LT_SSLv3"}, {LT_TLSv1, "LT_TLSv1"},
                          {LT_TLSv1_1, "LT_TLSv1_1"}, {LT_all, ""},           {LT_TLSv1_2, ""},
                          {LT_TLSv1_3, ""},           {LT_SSHv2, ""}};
    for (const auto& c : casos) {
        TDFeSSL ssl;
        configurarHttps(ssl);
        ssl.SSLType = c.tipo;
        QString xml = kEnvelope;
        if (*c.recusa) {
            try {
                ssl.Enviar(xml, servidor.Url("/ws"), "acao");
                ADD_FAILURE() << c.recusa;
            } catch (const EZEDiDFeException& e) {
                EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("OpenSSL 3")) &&
                            e.Mensagem().contains(QStringLiteral(", não suporta ") + c.recusa))
                    << e.Mensagem().toStdString();
            }
        } else {
            EXPECT_TRUE(ssl.Enviar(xml, servidor.Url("/ws"), "acao").contains("<retorno>")) << c.tipo;
        }
    }
}

} // namespace
