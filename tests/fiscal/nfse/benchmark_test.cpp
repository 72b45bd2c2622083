// Figures, not checks: run with --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_Benchmark*',
// on one core (taskset -c N).
#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "nfse_teste.h"

#include <cstdio>
#include <vector>

class BenchmarkNFSeTest : public NFSeTeste
{
};

TEST_F(BenchmarkNFSeTest, DISABLED_Benchmark)
{
    Servidores("https://127.0.0.1:9/nfse");
    auto c = Componente();
    c->ValidarEsquemaAntesEnvio = true;
    const QString tx2 = Tx2Abrasf10(50);
    const QString tx2Um = Tx2Abrasf10(1);
    // Warm-up: the schema is parsed once per process and the certificate loaded once.
    const QString envio = c->Assinar(c->GerarXMLPorTX2(tx2), "1");
    ASSERT_TRUE(envio.contains("QuantidadeRps>50<"));

    // One RPS element as the batch assembly signs it: the RPS template with its signature template.
    TznXPath lista(c->GerarXMLPorTX2(tx2Um));
    xmlNode* inf = lista.Selecionar("//*[local-name()='InfRps']").front();
    DefinirAtributoNo(inf, "id", "101_1_1");
    const QString rps = TznCustomNFSe::RemoverQuebrasDeLinha(c->FormatarTemplate(
        "Rps.xml",
        {XmlDoElemento(inf), c->FormatarTemplate("signature_info.xml", {"Ass_101_1_1", "#101_1_1"})}));
    const QString umaAssinada = c->AssinarXml(rps);
    std::printf("RPS assinado: %lld bytes\n", static_cast<long long>(umaAssinada.toUtf8().size()));

    const int rodadas = 9;
    const double assinaturaMs = MedianaMs(rodadas * 20, [&] { c->AssinarXml(rps); });
    const double loteMs = MedianaMs(rodadas, [&] { c->Assinar(c->GerarXMLPorTX2(tx2), "1"); });
    const double loteUmMs = MedianaMs(rodadas * 10, [&] { c->Assinar(c->GerarXMLPorTX2(tx2Um), "1"); });
    const double tx2Ms = MedianaMs(rodadas, [&] { c->GerarXMLPorTX2(tx2); });
    const double porRps = loteMs / 50.0;
    std::printf("assinatura do elemento RPS (mediana): %.3f ms (%.0f por segundo)\n", assinaturaMs,
                1000.0 / assinaturaMs);
    std::printf("lote de 50 RPS do TX2 ao lote assinado e validado (mediana): %.2f ms, %.3f ms por RPS "
                "(%.0f RPS por segundo)\n",
                loteMs, porRps, 1000.0 / porRps);
    std::printf("  dos quais TX2 -> XML: %.2f ms\n", tx2Ms);
    std::printf("lote de 1 RPS (mediana): %.3f ms (%.0f lotes por segundo)\n", loteUmMs, 1000.0 / loteUmMs);
    std::printf("razão tempo por RPS / assinatura do RPS: %.2f (meta: até 2)\n", porRps / assinaturaMs);
}

// The ABRASF 1.0 providers' signing styles through the proxy road: a 50-RPS lote from the screen's
// TX2, signed and checked against the provider's own schema, beside the bare lote signature.
TEST_F(BenchmarkNFSeTest, DISABLED_BenchmarkProvedoresAbrasf10)
{
    Escrever("nfseLocais.ini", "[GUARULHOS]\nCollectionName=GINFES\nIdTag=Id\n"
                               "[MARINGA]\nCollectionName=BETHA\nIdTag=id\n"
                               "[CURITIBA]\nCollectionName=ABRASF\nIdTag=id\n"
                               "[MAUA]\nCollectionName=FIORILLI\nIdTag=Id\n"
                               "[TOLEDO]\nCollectionName=LEXSOM\nIdTag=id\n"
                               "[NATAL]\nCollectionName=NATAL\nIdTag=Id\n"
                               "[CUIABA]\nCollectionName=ISSNETONLINE\nIdTag=id\n"
                               "[CANOAS]\nCollectionName=DBSeller\nIdTag=id\n"
                               "[NOVOHAMBURGO]\nCollectionName=THEMA\nIdTag=id\n"
                               "[ARACAJU]\nCollectionName=WebIss\nIdTag=Id\n"
                               "[BELOHORIZONTE]\nCollectionName=BeloHorizonte\nIdTag=Id\n");
    Escrever("nfseServidoresHom.ini", "");
    const struct
    {
        const char* cidade;
        const char* esquema;
        const char* natureza;
    } provedores[] = {{"CURITIBA", "nfse-municipal/ABRASF/nfse.xsd", "51"},
                      {"GUARULHOS", "nfse-municipal/GINFES/servico_enviar_lote_rps_envio_v03.xsd", "1"},
                      {"MARINGA", "nfse-municipal/ABRASF/nfse.xsd", "51"},
                      // Two levels: every RPS's declaration, then the lote (the 2.01 documents).
                      {"MAUA", "nfse-municipal/FIORILLI/nfse_v201.xsd", "51"},
                      // The signer item: every RPS, then the lote.
                      {"TOLEDO", "nfse-municipal/LEXSOM/NFSE.xsd", "1"},
                      // The signature beside each signed element.
                      {"NATAL", "nfse-municipal/NATALENSE/nfse.xsd", "1"},
                      // The lote alone.
                      {"CUIABA", "nfse-municipal/ABRASF/nfse.xsd", "51"},
                      // Two more members on the ABRASF schema.
                      {"CANOAS", "nfse-municipal/ABRASF/nfse.xsd", "51"},
                      {"NOVOHAMBURGO", "nfse-municipal/ABRASF/nfse.xsd", "51"},
                      // Two on their own schemas: every RPS and the lote, the lote alone.
                      {"ARACAJU", "nfse-municipal/WEBISS/servico_enviar_lote_rps_envio.xsd", "1"},
                      {"BELOHORIZONTE", "nfse-municipal/BHISS/nfse.xsd", "1"}};
    for (const auto& p : provedores) {
        // The screen's RPS fifty times, each with its own number, with a nature the schema takes.
        const QString tx2 = LoteDaTela(50, p.natureza);
        auto c = Componente(QLatin1String(p.cidade));
        TznProxyNFSe proxy(c.get());
        const QString esquema = QDir(PastaSchemasInstalados()).filePath(QLatin1String(p.esquema));
        const QString xml = proxy.GerarXMLPorTX2(tx2, QString());
        QStringList erros;
        ASSERT_TRUE(ValidarComEsquema(proxy.AssinarXML(xml, QString()).toUtf8(), esquema, erros))
            << erros.join('\n').toStdString();
        const double assinaturaMs = MedianaMs(9, [&] { proxy.AssinarXML(xml, QString()); });
        const double loteMs = MedianaMs(9, [&] {
            QStringList e;
            ValidarComEsquema(proxy.AssinarXML(proxy.GerarXMLPorTX2(tx2, QString()), QString()).toUtf8(),
                              esquema, e);
        });
        std::printf("%s: lote de 50 RPS do TX2 da tela ao lote assinado e validado (mediana) %.2f ms "
                    "(%.0f RPS por segundo; meta 1000); só a assinatura do lote %.2f ms; razão %.2f\n",
                    c->ConfiguracoesWebService.CollectionName.toUtf8().constData(), loteMs,
                    50.0 * 1000.0 / loteMs, assinaturaMs, loteMs / assinaturaMs);
    }
}
