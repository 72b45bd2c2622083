// Figures, not checks: run with --gtest_also_run_disabled_tests
// --gtest_filter='*DISABLED_BenchmarkLogin*', on one core (taskset -c N).
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfse/engine/assinador.h"
#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/soap_item.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "nfse_teste.h"
#include "support/requisicoes_nfse.h"

#include <QDir>
#include <cstdio>

namespace {

// The screen's TX2 of `quantidade` RPS, numbered from 1001.
QString Tx2DaTelaComRps(const QString& tx2, int quantidade)
{
    // Splits the TX2 at the first "INCLUIRRPS": the lote fields before it are kept once, and the
    // RPS block from there on is what gets repeated.
    const qsizetype inicio = tx2.indexOf(QStringLiteral("INCLUIRRPS"));
    const QString rps = tx2.mid(inicio);
    QString r = tx2.left(inicio);
    // With 50 RPS the numbers run from 1001 to 1050, so no two blocks share one. The block is
    // copied first because replace edits the string it is called on.
    for (int i = 0; i < quantidade; ++i)
        r += QString(rps).replace(QStringLiteral("NumeroRps=77"),
                                  QStringLiteral("NumeroRps=%1").arg(1001 + i));
    // The declared count has to agree with the blocks appended above.
    return r.replace(QStringLiteral("QuantidadeRps=1"), QStringLiteral("QuantidadeRps=%1").arg(quantidade));
}

} // namespace

class BenchmarkLoginNFSeTest : public NFSeTeste
{
};

// The unsigned login envelope (SAATRI): a 50-RPS lote checked against the schema and put in the
// login envelope, beside the bare schema check of the same lote; and TECSYSTEM's signed 50-RPS lote
// from the screen's TX2, beside the bare signature of the same lote.
TEST_F(BenchmarkLoginNFSeTest, DISABLED_BenchmarkLogin)
{
    Escrever("nfseLocais.ini",
             LocaisDasCidades({{"BARREIRASBA", "SAATRI", "Id"}, {"MATIASBARBOSAMG", "TECSYSTEM", "id"}}));
    // The test calls no send, so this address only fills the configuration.
    Servidores("https://127.0.0.1:9/nfse");
    const int rodadas = 15;

    auto saatri = Componente(QStringLiteral("BARREIRASBA"));
    saatri->ValidarEsquemaAntesEnvio = true;
    TznProxyNFSe proxySaatri(saatri.get());
    const QString loteSaatri = proxySaatri.GerarXMLPorTX2(Tx2DaTelaComRps(Tx2DaTela(), 50), QString());
    ASSERT_TRUE(loteSaatri.contains("<QuantidadeRps>50</QuantidadeRps>"));
    // The cast to a reference throws if the item is of another type, so the test fails here and
    // not later on a null pointer.
    auto& envio = dynamic_cast<TznSOAPItem&>(saatri->ObterItem(QStringLiteral("EnviarLoteRPS")));
    // Parameters are set once, outside the timed code, so the figure leaves their cost out.
    envio.Parametros().SetParamValue(QStringLiteral("XML"), loteSaatri);
    envio.Parametros().SetParamValue(QStringLiteral("login"), QStringLiteral("usuario"));
    envio.Parametros().SetParamValue(QStringLiteral("senha"), QStringLiteral("segredo"));
    const QString esquema =
        QDir(PastaSchemasInstalados()).filePath(QStringLiteral("nfse-municipal/ABRASF/nfse_v2_02.xsd"));
    QStringList erros;
    // Clears the list first, so that messages of one round do not pile up in the next.
    const auto conferir = [&] {
        erros.clear();
        ValidarComEsquema(loteSaatri.toUtf8(), esquema, erros);
    };
    // One untimed round proves that the lote is valid; the time of a failing check would say
    // nothing.
    conferir();
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    ASSERT_TRUE(envio.MontarXMLEnvio(*saatri).contains("<Senha>segredo</Senha>"));
    // Times check and envelope together; the check alone follows, so the ratio tells what the
    // envelope adds.
    const double envelopeMs = MedianaMs(rodadas, [&] {
        conferir();
        envio.MontarXMLEnvio(*saatri);
    });
    const double esquemaMs = MedianaMs(rodadas, conferir);
    // A median of 10 ms for 50 RPS is 50 * 1000 / 10 = 5000 RPS per second, the goal printed.
    std::printf("SAATRI, lote de 50 RPS conferido e no envelope com login (mediana): %.2f ms (%.0f RPS por "
                "segundo; meta: 5000)\n",
                envelopeMs, 50 * 1000.0 / envelopeMs);
    std::printf(
        "  só a conferência do mesmo lote no esquema (mediana): %.2f ms (%.0f RPS por segundo); razão %.2f\n",
        esquemaMs, 50 * 1000.0 / esquemaMs, envelopeMs / esquemaMs);

    auto tec = Componente(QStringLiteral("MATIASBARBOSAMG"));
    TznProxyNFSe proxyTec(tec.get());
    const QString tx2Tec =
        Tx2DaTelaComRps(Tx2DaTela().replace("NaturezaTributacao=51", "NaturezaTributacao=1"), 50);
    const QString loteTec = proxyTec.GerarXMLPorTX2(tx2Tec, QString());
    // Proves once, untimed, that this path really ends in a signed lote.
    ASSERT_TRUE(proxyTec.AssinarXML(loteTec, QString()).contains("</Signature></EnviarLoteRpsEnvio>"));
    const double tecMs = MedianaMs(
        rodadas, [&] { proxyTec.AssinarXML(proxyTec.GerarXMLPorTX2(tx2Tec, QString()), QString()); });
    // Signs the unsigned lote made above, so TX2 reading stays out. A new signer is configured in
    // each round, and that cost is part of the figure.
    const double assinaturaMs = MedianaMs(rodadas, [&] {
        TznSignerX assinador;
        TznAssinarXML().ConfigurarAssinador(assinador, *tec);
        assinador.SetTagAssinatura(27);
        assinador.TipoAssinatura = 1;
        assinador.Assinar(*tec, loteTec, QString());
    });
    // Here the goal of 1000 RPS per second is met at 50 ms.
    std::printf("TECSYSTEM, lote de 50 RPS do TX2 ao lote assinado (mediana): %.2f ms (%.0f RPS por segundo; "
                "meta: 1000)\n",
                tecMs, 50 * 1000.0 / tecMs);
    std::printf("  só a assinatura do mesmo lote (mediana): %.2f ms; razão %.2f\n", assinaturaMs,
                tecMs / assinaturaMs);
}
