// A note signed in the writer's own tree is the note signed from its text, byte for byte, and
// another signer accepts it.
#include "esquema.h"
#include "notas_exemplo.h"

#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"
#include "support/certificados_teste.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(AssinaturaDaNota, NaArvoreDoEscritorIgualAoTexto)
{
    for (void (*preencher)(nfe::TNFe&) :
         {exemplo::Medicamento, exemplo::NFCeComCartao, exemplo::ReformaTributaria}) {
        nfe::TNFe nota;
        preencher(nota);
        nota.Signature.Clear();
        TDFeSSL ssl;
        ConfigurarCertificadoCliente(ssl);
        nfe::TNFeXmlWriter w(nota);
        w.GerarXml();
        const QString doTexto =
            ssl.Assinar(QString::fromStdString(w.SaveToString()), "NFe", "infNFe", "", "", "", "Id");
        const QString daArvore = ssl.AssinarDocumento(w.documento(), "NFe", "infNFe");
        EXPECT_EQ(daArvore, doTexto);
        QString msg;
        EXPECT_TRUE(ssl.ValidarAssinatura(daArvore, msg, "infNFe")) << msg.toStdString();

        QString saida;
        EXPECT_EQ(VerificarComXmlsec1(daArvore, "infNFe", &saida), 0) << saida.toStdString();
    }
}

// The note of twenty items the speed figures are taken on, built, checked against the schema and
// signed in the writer's tree as they are: the signed text is the golden copy's up to the
// signature, the digest is the one of that very content, and the signature holds.
TEST(AssinaturaDaNota, VendaDeVinteItensComoNaMedida)
{
    nfe::TNFe nota;
    exemplo::VendaComItens(nota, 20);
    nota.Signature.Clear();
    TDFeSSL ssl;
    ConfigurarCertificadoCliente(ssl);
    nfe::TNFeXmlWriter w(nota);
    w.Opcoes.ArquivoSchema =
        QDir(PastaSchemasInstalados()).filePath("nfe-PL_009_V4/nfe_v4.00.xsd").toStdString();
    w.GerarXml();
    EXPECT_TRUE(w.ListaDeAlertas.empty()) << w.ListaDeAlertas.front();
    const QString assinada = ssl.AssinarDocumento(w.documento(), "NFe", "infNFe");
    const std::string texto = assinada.toStdString();
    const std::string golden = esquema::LerArquivo(std::string(NFE_TEST_DIR) + "/golden/venda_20_itens.xml");
    const std::size_t corte = golden.find("<Signature ");
    ASSERT_NE(corte, std::string::npos);
    EXPECT_EQ(texto.substr(0, corte), golden.substr(0, corte));
    EXPECT_NE(texto.find("<DigestValue>Ns8v4AeyKZDQAqsciBRdiSyPeAk=</DigestValue>", corte),
              std::string::npos);
    EXPECT_TRUE(texto.ends_with("</X509Certificate></X509Data></KeyInfo></Signature></NFe>"));
    QString msg;
    EXPECT_TRUE(ssl.ValidarAssinatura(assinada, msg, "infNFe")) << msg.toStdString();
}
