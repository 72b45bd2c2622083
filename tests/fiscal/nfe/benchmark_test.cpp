// Figures, not checks: run with --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_Benchmark*'.
#include "notas_exemplo.h"

#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/dfe/xml_sign_libxml2.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"
#include "support/certificados_teste.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// A 20-item sale is built from the model, written, signed and validated against the shipped schema.
TEST(NFeBenchmark, DISABLED_Benchmark)
{
    TDFeSSL ssl;
    ssl.setSSLCryptLib(cryOpenSSL);
    ssl.setSSLXmlSignLib(xsLibXml2);
    QFile f(CertificadosTeste::Obter().clientePfx);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ssl.setDadosPFX(f.readAll());
    ssl.setSenha(CertificadosTeste::Obter().senha);
    const QString schema = QDir(PastaSchemasInstalados()).filePath("nfe-PL_009_V4/nfe_v4.00.xsd");

    auto umaNota = [&](bool conferir) {
        nfe::TNFe nota;
        exemplo::VendaComItens(nota, 20);
        nota.Signature.Clear();
        nfe::TNFeXmlWriter w(nota);
        w.GerarXml();
        const QString xml = QString::fromStdString(w.SaveToString());
        const QString assinado = ssl.Assinar(xml, "NFe", "infNFe", "", "", "", "Id");
        QString erro;
        const bool valido = ValidarXmlComSchema(assinado.toUtf8(), schema, erro);
        if (conferir) {
            for (const auto& a : w.ListaDeAlertas)
                ADD_FAILURE() << a;
            EXPECT_TRUE(valido) << erro.toStdString();
            std::printf("nota de 20 itens assinada: %lld bytes\n",
                        static_cast<long long>(assinado.toUtf8().size()));
        }
    };
    umaNota(true);

    QElapsedTimer t;
    t.start();
    int n = 0;
    while (t.elapsed() < 3000) {
        umaNota(false);
        ++n;
    }
    std::printf("NF-e de 20 itens montadas, assinadas e validadas por segundo (1 núcleo): %.0f\n",
                n * 1000.0 / double(t.elapsed()));

    nfe::TNFe nota;
    exemplo::VendaComItens(nota, 20);
    t.restart();
    n = 0;
    while (t.elapsed() < 2000) {
        nfe::TNFeXmlWriter w(nota);
        w.GerarXml();
        w.SaveToString();
        ++n;
    }
    std::printf("só a escrita do XML por segundo: %.0f\n", n * 1000.0 / double(t.elapsed()));

    nfe::TNFeXmlWriter w(nota);
    w.GerarXml();
    const QString xml = QString::fromStdString(w.SaveToString());
    t.restart();
    n = 0;
    while (t.elapsed() < 2000) {
        ssl.Assinar(xml, "NFe", "infNFe", "", "", "", "Id");
        ++n;
    }
    std::printf("só a assinatura por segundo: %.0f\n", n * 1000.0 / double(t.elapsed()));
    const QByteArray assinado = ssl.Assinar(xml, "NFe", "infNFe", "", "", "", "Id").toUtf8();
    t.restart();
    n = 0;
    while (t.elapsed() < 2000) {
        QString erro;
        ValidarXmlComSchema(assinado, schema, erro);
        ++n;
    }
    std::printf("só a validação pelo esquema por segundo: %.0f\n", n * 1000.0 / double(t.elapsed()));
}

} // namespace
