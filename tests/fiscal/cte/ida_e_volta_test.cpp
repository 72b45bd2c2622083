// Writer, reader, writer: every kind and modal, bare, signed and processed, comes back as the same
// XML, so reading a stored document and writing it again loses nothing.
#include "esquema_cte.h"
#include "exemplos_cte.h"

#include "fiscal/cte/xml/cte_xml_reader.h"
#include "fiscal/dfe/dfe_ssl.h"
#include "support/certificados_teste.h"

#include <gtest/gtest.h>

using namespace cte;

namespace {

// No indentation, unlike the golden test: signed XML has to come back byte for byte.
std::string Escrever(TCTe& c)
{
    TCTeXmlWriter w(c);
    exemplo::OpcoesDeTeste(w);
    w.GerarXml();
    return w.SaveToString();
}

std::string Reescrever(const std::string& xml)
{
    TCTe lido;
    TCTeXmlReader r(&lido);
    r.TextoXml = xml;
    // EXPECT, not ASSERT, because gtest allows ASSERT only in functions that return void. After a
    // failed read the model is still written, and the caller's comparison judges the result.
    EXPECT_TRUE(r.LerXml());
    return Escrever(lido);
}

// One row per document: raiz names the root element given to the signer, schemaProcessado the
// schema of the document once its protocol is attached. The lambdas capture nothing, so they
// convert to the function pointer; they add the reform groups after the base fill.
const struct
{
    const char* nome;
    void (*preencher)(TCTe&);
    const char* raiz;
    const char* schemaProcessado;
} documentos[] = {{"rodoviário", &exemplo::CTeRodoviario, "CTe", "procCTe_v4.00.xsd"},
                  {"aéreo", &exemplo::CTeAereo, "CTe", "procCTe_v4.00.xsd"},
                  {"aquaviário", &exemplo::CTeAquaviario, "CTe", "procCTe_v4.00.xsd"},
                  {"ferroviário", &exemplo::CTeFerroviario, "CTe", "procCTe_v4.00.xsd"},
                  {"dutoviário", &exemplo::CTeDutoviario, "CTe", "procCTe_v4.00.xsd"},
                  {"multimodal", &exemplo::CTeMultimodal, "CTe", "procCTe_v4.00.xsd"},
                  {"reforma tributária", &exemplo::CTeComReforma, "CTe", "procCTe_v4.00.xsd"},
                  {"toda a reforma tributária", &exemplo::CTeComReformaCompleta, "CTe", "procCTe_v4.00.xsd"},
                  {"CT-e OS com a reforma tributária",
                   [](TCTe& c) {
                       exemplo::CTeOS(c);
                       exemplo::ReformaCompleta(c);
                   },
                   "CTeOS", "procCTeOS_v4.00.xsd"},
                  {"simplificado com a reforma tributária",
                   [](TCTe& c) {
                       exemplo::CTeSimplificado(c);
                       exemplo::ReformaCompleta(c);
                   },
                   "CTeSimp", "procCTeSimp_v4.00.xsd"},
                  {"CT-e OS", &exemplo::CTeOS, "CTeOS", "procCTeOS_v4.00.xsd"},
                  {"GTV-e", &exemplo::GTVe, "GTVe", "procGTVe_v4.00.xsd"},
                  {"simplificado", &exemplo::CTeSimplificado, "CTeSimp", "procCTeSimp_v4.00.xsd"}};

} // namespace

// Covers the unsigned documents; the signed path has its own test below.
TEST(IdaEVolta, CadaModeloVoltaIgual)
{
    for (const auto& d : documentos) {
        SCOPED_TRACE(d.nome);
        TCTe c;
        d.preencher(c);
        const std::string xml = Escrever(c);
        EXPECT_EQ(Reescrever(xml), xml);
    }
}

// Signed in the writer's tree, read with its signature, authorised: the processed document
// comes back whole and its schema accepts it.
TEST(IdaEVolta, AssinadoEProcessadoVoltaIgual)
{
    TDFeSSL ssl;
    ConfigurarCertificadoCliente(ssl);
    for (const auto& d : documentos) {
        SCOPED_TRACE(d.nome);
        TCTe c;
        d.preencher(c);
        TCTeXmlWriter w(c);
        exemplo::OpcoesDeTeste(w);
        w.GerarXml();
        // Signs the tree the writer still holds, so it must follow GerarXml.
        const std::string assinado = ssl.AssinarDocumento(w.documento(), d.raiz, "infCte").toStdString();

        TCTe lido;
        TCTeXmlReader r(&lido);
        r.TextoXml = assinado;
        // ASSERT ends the test here, as the checks below depend on what was read.
        ASSERT_TRUE(r.LerXml());
        EXPECT_FALSE(lido.Signature.SignatureValue.empty());
        EXPECT_EQ(lido.Signature.URI, "#" + lido.infCte.Id);
        // Nothing is signed again here, so equal text shows that the signature was read into the
        // model and written back from it.
        EXPECT_EQ(Escrever(lido), assinado);

        lido.protCTe.tpAmb = taHomologacao;
        lido.protCTe.verAplic = "SP-CTe-2025";
        // Id is the key behind a three-letter prefix and the protocol wants the bare key:
        // "CTe3525..." becomes "3525...".
        lido.protCTe.chCTe = lido.infCte.Id.substr(3);
        lido.protCTe.dhRecbto = dfe::DataHora::ler("2025-06-10T10:16:02-03:00");
        lido.protCTe.nProt = "135250000012345";
        // Ties the protocol to this document by repeating the digest of the signature just read.
        lido.protCTe.digVal = lido.Signature.DigestValue;
        lido.protCTe.cStat = 100;
        lido.protCTe.xMotivo = "Autorizado o uso do CT-e";
        // With the protocol filled, the same writer produces the processed document, which
        // schemaProcessado describes.
        const std::string processado = Escrever(lido);
        EXPECT_EQ(esquema::Validar(processado, d.schemaProcessado), "");
        EXPECT_EQ(Reescrever(processado), processado);
    }
}
