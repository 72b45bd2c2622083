// Figures, not checks: run with --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_Benchmark*'.
#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/dfe/xml_sign_libxml2.h"
#include "support/certificados_teste.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// A cancellation event of about 10 KB (its free part padded with observations).
QString eventoDe10KB()
{
    // This key is fixed, so the documents and their sizes match from run to run. It goes into both
    // the event's Id and chNFe.
    const QString chave = "35240311222333000181550010000000011123456785";
    QString obs;
    // One observation is 68 characters long, so the loop stops after 133 of them, at 9044
    // characters. The envelope and the signature bring the document to about 10 KB.
    while (obs.size() < 9000)
        obs += "<obs>Observacao de teste para completar o tamanho do documento</obs>";
    return "<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
           "versao=\"1.00\"><idLote>1</idLote><evento "
           "versao=\"1.00\"><infEvento Id=\"ID110111" +
           chave + "01\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>" + chave +
           "</chNFe><dhEvento>2024-03-05T10:00:00-03:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>1"
           "</nSeqEvento><verEvento>1.00</verEvento><detEvento "
           "versao=\"1.00\"><descEvento>Cancelamento</descEvento>" +
           obs + "</detEvento></infEvento></evento></envEvento>";
}

// Calls f one at a time for about two seconds and returns calls per second. The clock is read
// before a call, so the last one may end past the limit.
template <typename F> double porSegundo(F&& f)
{
    QElapsedTimer t;
    t.start();
    int n = 0;
    // Even a call slower than the limit is counted: one that takes 3000 ms gives 1 * 1000 / 3000,
    // or 0.33 per second.
    while (t.elapsed() < 2000) {
        f();
        ++n;
    }
    // The time is read again and not taken as 2000, because the last call runs over: 500 calls
    // ending at 2004 ms are 249.5 per second.
    return n * 1000.0 / double(t.elapsed());
}

TEST(DfeBenchmark, DISABLED_Benchmark)
{
    TDFeSSL ssl;
    ssl.setSSLCryptLib(cryOpenSSL);
    ssl.setSSLXmlSignLib(xsLibXml2);
    QFile f(CertificadosTeste::Obter().clientePfx);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ssl.setDadosPFX(f.readAll());
    ssl.setSenha(CertificadosTeste::Obter().senha);
    const QString doc = eventoDe10KB();
    const QString assinado = ssl.Assinar(doc, "evento", "infEvento", "", "", "", "Id");
    const QString schema = QDir(PastaSchemasInstalados()).filePath("nfe-PL_009_V4/envEvento_v1.00.xsd");
    QString msg;
    // The timed calls throw their results away, so this is where a missing schema or a refused
    // document shows up. Without it the loops could be timing failures.
    ASSERT_TRUE(ValidarXmlComSchema(assinado.toUtf8(), schema, msg)) << msg.toStdString();

    const double assinaturas = porSegundo([&] { ssl.Assinar(doc, "evento", "infEvento", "", "", "", "Id"); });
    const double verificacoes = porSegundo([&] {
        QString m;
        ssl.SSLXmlSignClass().ValidarAssinatura(assinado, m, "infEvento", "", "", "", "");
    });
    // Converted once, outside the timed function, so that the validation figure does not include
    // the UTF-8 conversion.
    const QByteArray bytes = assinado.toUtf8();
    const double validacoes = porSegundo([&] {
        QString m;
        ValidarXmlComSchema(bytes, schema, m);
    });
    // The cast makes the argument match %lld, whatever integer type Qt uses for sizes on the
    // platform.
    std::printf("documento assinado: %lld bytes\n", static_cast<long long>(bytes.size()));
    std::printf("assinaturas por segundo (1 núcleo, RSA-2048): %.0f\n", assinaturas);
    std::printf("verificações de assinatura por segundo: %.0f\n", verificacoes);
    std::printf("validações XSD por segundo (schema carregado uma vez): %.0f\n", validacoes);
}

} // namespace
