/*
 * Writes a card-paid consumer note in layout 3.10, checks its text and schema, then reads it into
 * an empty note and writes that again; equal texts show that the reader kept what the writer
 * needs.
 */
#include "notas_exemplo.h"

#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/dfe/xml_sign_libxml2.h"
#include "fiscal/nfe/xml/nfe_xml_reader.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"

#include <QDir>

#include <gtest/gtest.h>

// Notes of layout 3.10 still arrive from suppliers and stored archives: the writer follows that
// layout's shape and the reader takes it back.
TEST(VersaoAnteriorNFe, NFCe310EscritaValidadaELida)
{
    nfe::TNFe nota;
    exemplo::NFCeComCartao(nota);
    nota.infNFe.versao = 3.10;
    // In this layout the payment indicator belongs to the identification group, just before mod,
    // so the one inside pag[0] is set to ipNenhum.
    nota.Ide.indPag = nfe::ipVista;
    nota.infRespTec = {};
    nota.pag[0].tpIntegra = tiPagNaoIntegrado;
    nota.pag[0].indPag = nfe::ipNenhum;
    nota.infNFeSupl = {};
    nfe::TNFeXmlWriter w(nota);
    w.GerarXml();
    const std::string xml = w.SaveToString();
    EXPECT_NE(xml.find("<indPag>0</indPag><mod>65</mod>"), std::string::npos);
    // Here tPag sits directly under pag, without the detPag level of layout 4.00.
    EXPECT_NE(xml.find("</transp><pag><tPag>03</tPag>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<vTroco>"), std::string::npos);
    EXPECT_EQ(xml.find("<infRespTec>"), std::string::npos);
    QString erro;
    EXPECT_TRUE(ValidarXmlComSchema(QByteArray::fromStdString(xml),
                                    QDir(PastaSchemasInstalados()).filePath("nfe-PL_009_V4/nfe_v3.10.xsd"),
                                    erro))
        << erro.toStdString() << "\n"
        << xml;

    nfe::TNFe lida;
    nfe::TNFeXmlReader r(lida);
    r.Arquivo = xml;
    r.LerXml();
    EXPECT_EQ(lida.pag.Count(), 1u);
    EXPECT_EQ(lida.pag[0].tPag, nfe::fpCartaoCredito);
    EXPECT_EQ(lida.Ide.indPag, nfe::ipVista);
    nfe::TNFeXmlWriter w2(lida);
    w2.GerarXml();
    // Compares the whole text, so a changed order or number format fails too.
    EXPECT_EQ(w2.SaveToString(), xml);
}
