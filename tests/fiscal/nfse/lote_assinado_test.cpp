#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "nfse_teste.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>

// The signed lote's bytes, provider by provider: the signing road's canonical forms, the
// signatures' places and the text written back must not move by a byte. The signature values, the
// certificate and the digests (a lote's covers its RPS's signatures) come from the test
// certificate made for the run, so they are cut out of the pinned text and every signature is
// checked with xmlsec1 instead.

namespace {

QString semValoresDeAssinatura(QString xml)
{
    static const QRegularExpression valor(
        QStringLiteral("(<(?:\\w+:)?(?:SignatureValue|X509Certificate|DigestValue)(?:\\s[^>]*)?>)[^<]*"));
    return xml.replace(valor, QStringLiteral("\\1"));
}

std::string sha256(const QString& texto)
{
    return QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha256).toHex().toStdString();
}

} // namespace

class LoteAssinadoTeste : public NFSeTeste
{
};

TEST_F(LoteAssinadoTeste, TheSignedLoteOfEachProviderKeepsItsBytes)
{
    Escrever("nfseLocais.ini", "[CURITIBA]\nCollectionName=TESTE10\nIdTag=id\n"
                               "[GUARULHOS]\nCollectionName=GINFES\nIdTag=Id\n"
                               "[MARINGA]\nCollectionName=BETHA\nIdTag=id\n"
                               "[MAUA]\nCollectionName=FIORILLI\nIdTag=Id\n"
                               "[TOLEDO]\nCollectionName=LEXSOM\nIdTag=id\n"
                               "[NATAL]\nCollectionName=NATAL\nIdTag=Id\n"
                               "[CUIABA]\nCollectionName=ISSNETONLINE\nIdTag=id\n"
                               "[ARACAJU]\nCollectionName=WebIss\nIdTag=Id\n"
                               "[BELOHORIZONTE]\nCollectionName=BeloHorizonte\nIdTag=Id\n");
    Servidores("https://127.0.0.1:9/nfse");
    {
        // The engine's own lote: every RPS signed, then the lote.
        auto c = Componente();
        c->ValidarEsquemaAntesEnvio = true;
        const QString assinado = c->Assinar(c->GerarXMLPorTX2(Tx2Abrasf10(3)), "1");
        EXPECT_EQ(sha256(semValoresDeAssinatura(assinado)),
                  "d9a45f4f5060b42a134a67a1672624d4968d74474270cd04d4cfaab9512161b3");
        VerificarAssinaturas(assinado, "id", 4);
    }
    const struct
    {
        const char* cidade;
        const char* natureza;
        const char* idTag;
        const char* sha256;
    } provedores[] = {
        {"GUARULHOS", "1", "Id", "218c929d5527eb3a4d8d7e61db6927bea2efa4a8dbb4df10ed2663625605b777"},
        {"MARINGA", "51", "id", "c29bc4f410d19dc5d36f1a74e673f242c15214474c58857c1ddf94efe046000f"},
        {"MAUA", "51", "Id", "4cdca1533ddaf56a914bad34e729439ab7643b863c6016baec21a0db33cd826a"},
        {"TOLEDO", "1", "id", "39a743f267e77731459981f52a8cafc94b62b762bc15a26e06536728d35ef207"},
        {"NATAL", "1", "Id", "cff32737d38a53a7f5e152c1f04fa7ac5232ae2594a187f0af5a2ec4f5c3a7de"},
        {"CUIABA", "51", "id", "a15c163dc017950cdab221f6ba4dcb7cfccbbef9539ca385d567453e221f4e13"},
        {"ARACAJU", "1", "Id", "8d10579d9b6ec5d2264a6b5cff2d9e12e5e24782cb58ecf4e771d2223c410d3c"},
        {"BELOHORIZONTE", "1", "Id", "bc4f4010aef640a8dcdae130f3271aefcb9d2e091f55797cd9577bdf859a847f"},
    };
    for (const auto& p : provedores) {
        SCOPED_TRACE(p.cidade);
        auto c = Componente(QLatin1String(p.cidade));
        TznProxyNFSe proxy(c.get());
        const QString assinado =
            proxy.AssinarXML(proxy.GerarXMLPorTX2(LoteDaTela(3, p.natureza), QString()), QString());
        EXPECT_EQ(sha256(semValoresDeAssinatura(assinado)), p.sha256);
        const int assinaturas = int(assinado.count(QStringLiteral("<Signature ")));
        EXPECT_GT(assinaturas, 0);
        VerificarAssinaturas(assinado, QLatin1String(p.idTag), assinaturas);
    }
}

// A signed lote the schema refuses is refused with libxml2's first message on the text as sent,
// whether the check reads the tree the signing left or the text itself.
TEST_F(LoteAssinadoTeste, ASignedLoteTheSchemaRefusesGivesTheMessageOfItsText)
{
    Servidores("https://127.0.0.1:9/nfse");
    auto c = Componente();
    // A nature of operation outside the schema's list.
    const QString xml = c->GerarXMLPorTX2(Tx2Abrasf10(2))
                            .replace(QStringLiteral("<NaturezaOperacao>51</NaturezaOperacao>"),
                                     QStringLiteral("<NaturezaOperacao>99</NaturezaOperacao>"));
    ASSERT_TRUE(xml.contains(QStringLiteral("<NaturezaOperacao>99<")));
    c->ValidarEsquemaAntesEnvio = false;
    // The lote as checked, inside the send's envelope.
    const QString envio = c->Assinar(xml, "1");
    const qsizetype inicio = envio.indexOf(QStringLiteral("<EnviarLoteRpsEnvio"));
    const QString fim = QStringLiteral("</EnviarLoteRpsEnvio>");
    const QString assinado = envio.mid(inicio, envio.indexOf(fim) + fim.size() - inicio);
    ASSERT_GE(inicio, 0);
    const QString esquema = QDir(PastaSchemasInstalados()).filePath("nfse-municipal/ABRASF/nfse.xsd");
    QStringList esperados;
    ASSERT_FALSE(ValidarComEsquema(assinado.toUtf8(), esquema, esperados));
    ASSERT_FALSE(esperados.isEmpty());
    c->ValidarEsquemaAntesEnvio = true;
    // Signed and checked at once (the signing's tree), then the same text checked on its own.
    for (const bool porTexto : {false, true}) {
        SCOPED_TRACE(porTexto);
        try {
            if (porTexto)
                c->ValidarEnvio(assinado);
            else
                c->Assinar(xml, "1");
            ADD_FAILURE() << "the schema took a nature of operation outside its list";
        } catch (const EznException& e) {
            EXPECT_EQ(e.Mensagem().toStdString(),
                      (QStringLiteral("O arquivo contém 1 ou mais erros na validação de esquema:\r\n") +
                       esperados.first())
                          .toStdString());
            EXPECT_EQ(c->ErrosValidador.join('\n').toStdString(), esperados.join('\n').toStdString());
        }
    }
}
