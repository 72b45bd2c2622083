#include "esquema.h"
#include "notas_exemplo.h"

#include "fiscal/nfe/xml/nfe_xml_writer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nfe;

namespace {

std::string notaAssinada()
{
    TNFe nota;
    exemplo::Medicamento(nota);
    TNFeXmlWriter w(nota);
    w.GerarXml();
    return w.SaveToString();
}

const std::string protocolo =
    "<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
    "<chNFe>35250311222333000181550010000015201123456784</chNFe>"
    "<dhRecbto>2025-03-10T10:21:00-03:00</dhRecbto><nProt>135250000000001</nProt>"
    "<digVal>YmFzZTY0ZGlnZXN0dmFsdWUxMjM0NTY=</digVal><cStat>100</cStat>"
    "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>";

} // namespace

TEST(DistribuicaoNFe, ModoTextoJuntaNotaEProtocoloSemMudarNada)
{
    const std::string nota = notaAssinada();
    TProcNFe proc;
    proc.versao = "4.00";
    proc.TextoNFe = nota;
    proc.TextoProtocolo = protocolo;
    EXPECT_TRUE(proc.GerarXML());
    const std::string xml = proc.Gerador.ArquivoFormatoXML.toStdString();
    const std::string elementoNFe = nota.substr(nota.find("<NFe xmlns"));
    EXPECT_EQ(xml, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                   "xmlns=\"http://www.portalfiscal.inf.br/nfe\">" +
                       elementoNFe + protocolo + "</nfeProc>");
    EXPECT_EQ(esquema::Validar(xml, esquema::Pacote::Leiaute400), "");

    TProcNFe soUm;
    soUm.TextoNFe = nota;
    EXPECT_TRUE(soUm.GerarXML());
    EXPECT_TRUE(soUm.Gerador.ArquivoFormatoXML.isEmpty());
}

TEST(DistribuicaoNFe, ModoArquivoComProtocoloDosCampos)
{
    QTemporaryDir pasta;
    const std::string arquivo = (pasta.path() + "/nota.xml").toStdString();
    esquema::GravarArquivo(arquivo, notaAssinada());
    TProcNFe proc;
    proc.versao = "4.00";
    proc.ArquivoNFe = arquivo;
    proc.verAplic = "SVRS202501";
    proc.nProt = "135250000000001";
    proc.dhRecbto = {2025, 3, 10, 10, 21, 0};
    proc.cStat = 100;
    proc.xMotivo = "Autorizado o uso da NF-e & conferido";
    EXPECT_TRUE(proc.GerarXML());
    EXPECT_EQ(proc.chNFe, "35250311222333000181550010000015201123456784");
    const std::string xml = proc.Gerador.ArquivoFormatoXML.toStdString();
    EXPECT_NE(xml.find("<infProt Id=\"ID135250000000001\">"), std::string::npos);
    EXPECT_NE(xml.find("<dhRecbto>2025-03-10T10:21:00-03:00</dhRecbto>"), std::string::npos);
    EXPECT_NE(
        xml.find("<xMotivo>Autorizado o uso da NF-e &amp; conferido</xMotivo><cMsg>0</cMsg><xMsg></xMsg>"),
        std::string::npos);

    TProcNFe antiga;
    antiga.versao = "2.00";
    antiga.ArquivoNFe = arquivo;
    antiga.nProt = "ID135";
    antiga.dhRecbto = {2025, 3, 10, 10, 21, 0};
    EXPECT_TRUE(antiga.GerarXML());
    const std::string xml2 = antiga.Gerador.ArquivoFormatoXML.toStdString();
    EXPECT_NE(xml2.find("<infProt Id=\"ID135\">"), std::string::npos);
    EXPECT_NE(xml2.find("<dhRecbto>2025-03-10T10:21:00</dhRecbto>"), std::string::npos);
}

TEST(DistribuicaoNFe, ModoArquivoComRetornoDoRecibo)
{
    QTemporaryDir pasta;
    const std::string nota = (pasta.path() + "/nota.xml").toStdString();
    const std::string recibo = (pasta.path() + "/recibo.xml").toStdString();
    esquema::GravarArquivo(nota, notaAssinada());
    esquema::GravarArquivo(
        recibo, "<retConsReciNFe><protNFe versao=\"4.00\"><infProt><chNFe>35000000000000000000550010000000011"
                "000000011</chNFe><nProt></nProt></infProt></protNFe>" +
                    protocolo + "</retConsReciNFe>");
    TProcNFe proc;
    proc.versao = "4.00";
    proc.ArquivoNFe = nota;
    proc.ArquivoRetornoRecibo = recibo;
    EXPECT_TRUE(proc.GerarXML());
    EXPECT_EQ(proc.nProt, "135250000000001");
    EXPECT_EQ(proc.TextoProtocolo, protocolo);

    TProcNFe semArquivo;
    semArquivo.ArquivoNFe = (pasta.path() + "/falta.xml").toStdString();
    EXPECT_FALSE(semArquivo.GerarXML());
    EXPECT_EQ(semArquivo.Gerador.ListaDeAlertas.size(), 3);
}
