// A note signed in the writer's own tree is the note signed from its text, byte for byte, and
// another signer accepts it.
#include "notas_exemplo.h"

#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"
#include "support/certificados_teste.h"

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
