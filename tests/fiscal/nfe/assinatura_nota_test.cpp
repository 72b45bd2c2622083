// A note signed in the writer's own tree is the note signed from its text, byte for byte, and
// another signer accepts it.
#include "notas_exemplo.h"

#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"
#include "support/certificados_teste.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void configurar(TDFeSSL& ssl)
{
    ssl.setSSLCryptLib(cryOpenSSL);
    ssl.setSSLXmlSignLib(xsLibXml2);
    QFile f(CertificadosTeste::Obter().clientePfx);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ssl.setDadosPFX(f.readAll());
    ssl.setSenha(CertificadosTeste::Obter().senha);
}

} // namespace

TEST(AssinaturaDaNota, NaArvoreDoEscritorIgualAoTexto)
{
    for (void (*preencher)(nfe::TNFe&) :
         {exemplo::Medicamento, exemplo::NFCeComCartao, exemplo::ReformaTributaria}) {
        nfe::TNFe nota;
        preencher(nota);
        nota.Signature.Clear();
        TDFeSSL ssl;
        configurar(ssl);
        nfe::TNFeXmlWriter w(nota);
        w.GerarXml();
        const QString doTexto =
            ssl.Assinar(QString::fromStdString(w.SaveToString()), "NFe", "infNFe", "", "", "", "Id");
        const QString daArvore = ssl.AssinarDocumento(w.documento(), "NFe", "infNFe");
        EXPECT_EQ(daArvore, doTexto);
        QString msg;
        EXPECT_TRUE(ssl.ValidarAssinatura(daArvore, msg, "infNFe")) << msg.toStdString();

        QTemporaryDir dir;
        QFile f(dir.filePath("nota.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(daArvore.toUtf8());
        f.close();
        QString saida;
        EXPECT_EQ(Executar("xmlsec1",
                           {"--verify", "--enabled-reference-uris", "same-doc", "--id-attr:Id", "infNFe",
                            "--trusted-pem", CertificadosTeste::Obter().ca, f.fileName()},
                           &saida),
                  0)
            << saida.toStdString();
    }
}
