// Every kind and modal written, signed with the test certificate in the writer's own tree, and
// accepted by its document schema and its modal schema; the signature verifies with xmlsec1.
#include "esquema_cte.h"
#include "exemplos_cte.h"

#include "fiscal/cte/xml/cte_xml_reader.h"
#include "fiscal/dfe/dfe_ssl.h"
#include "support/certificados_teste.h"

#include <gtest/gtest.h>

using namespace cte;

namespace {

struct CasoDocumento
{
    const char* nome;
    void (*preencher)(TCTe&);
    const char* raiz;   // the element signed documents are named by
    const char* schema; // the document's schema
    const char* modal;  // the modal element, or none
};

std::ostream& operator<<(std::ostream& o, const CasoDocumento& c)
{
    return o << c.nome;
}

class EscritaCTe : public ::testing::TestWithParam<CasoDocumento>
{
};

std::string Assinar(TCTeXmlWriter& w, const char* raiz)
{
    TDFeSSL ssl;
    ConfigurarCertificadoCliente(ssl);
    return ssl.AssinarDocumento(w.documento(), raiz, "infCte").toStdString();
}

} // namespace

TEST_P(EscritaCTe, AssinadoAceitoPeloSchemaDoDocumentoEDoModal)
{
    const auto& caso = GetParam();
    TCTe c;
    caso.preencher(c);
    TCTeXmlWriter w(c);
    exemplo::OpcoesDeTeste(w);
    ASSERT_TRUE(w.GerarXml());
    for (const auto& a : w.ListaDeAlertas)
        ADD_FAILURE() << a;

    const std::string assinado = Assinar(w, caso.raiz);
    EXPECT_EQ(esquema::Validar(assinado, caso.schema), "") << assinado;
    const std::string modal = esquema::Modal(assinado);
    if (caso.modal) {
        ASSERT_NE(modal, "");
        EXPECT_EQ(modal.compare(1, std::string(caso.modal).size() + 1, std::string(caso.modal) + " "), 0)
            << modal;
        EXPECT_EQ(esquema::Validar(modal, esquema::SchemaDoModal(caso.modal)), "") << modal;
    } else {
        EXPECT_EQ(modal, "");
    }
    QString saida;
    EXPECT_EQ(VerificarComXmlsec1(QString::fromStdString(assinado), "infCte", &saida), 0)
        << saida.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    TodosOsModelos, EscritaCTe,
    ::testing::Values(
        CasoDocumento{"Rodoviario", &exemplo::CTeRodoviario, "CTe", "cte_v4.00.xsd", "rodo"},
        CasoDocumento{"Aereo", &exemplo::CTeAereo, "CTe", "cte_v4.00.xsd", "aereo"},
        CasoDocumento{"Aquaviario", &exemplo::CTeAquaviario, "CTe", "cte_v4.00.xsd", "aquav"},
        CasoDocumento{"Ferroviario", &exemplo::CTeFerroviario, "CTe", "cte_v4.00.xsd", "ferrov"},
        CasoDocumento{"Dutoviario", &exemplo::CTeDutoviario, "CTe", "cte_v4.00.xsd", "duto"},
        CasoDocumento{"Multimodal", &exemplo::CTeMultimodal, "CTe", "cte_v4.00.xsd", "multimodal"},
        CasoDocumento{"ComReforma", &exemplo::CTeComReforma, "CTe", "cte_v4.00.xsd", "rodo"},
        CasoDocumento{"OS", &exemplo::CTeOS, "CTeOS", "cteOS_v4.00.xsd", "rodoOS"},
        CasoDocumento{"GTVe", &exemplo::GTVe, "GTVe", "GTVe_v4.00.xsd", nullptr},
        CasoDocumento{"Simplificado", &exemplo::CTeSimplificado, "CTeSimp", "cteSimp_v4.00.xsd", "rodo"}),
    [](const auto& info) { return std::string(info.param.nome); });
