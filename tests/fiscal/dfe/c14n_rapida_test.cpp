// The fast canonicaliser against libxml2's, element by element, on documents of the shapes the
// signatures meet: every element of each document is taken as the apex of a subset and both
// canonical forms must be the same bytes.
#include "fiscal/dfe/c14n_rapida.h"
#include "fiscal/dfe/xml_seguro.h"

#include <QFile>
#include <gtest/gtest.h>
#include <libxml/c14n.h>

namespace {

// Visibility callback for xmlC14NExecute: a node is in the subset when the apex is the node itself
// or one of its ancestors. With b as apex in <a><b><c/></b></a>, b and c are visible and a is not.
int visivel(void* alvo, xmlNode* no, xmlNode* pai)
{
    // libxml2 passes namespace declarations as xmlNs structures cast to xmlNode. They have no
    // parent field to climb from, so the walk starts at the element given as pai.
    xmlNode* n = (no && no->type == XML_NAMESPACE_DECL) ? pai : no;
    for (; n; n = n->parent)
        if (n == static_cast<xmlNode*>(alvo))
            return 1;
    return 0;
}

// Reference result: inclusive C14N 1.0 without comments, over the subtree of apice. A null encoder
// leaves the output in UTF-8.
std::string daLibXml2(xmlDoc* doc, xmlNode* apice)
{
    xmlOutputBufferPtr buf = xmlAllocOutputBuffer(nullptr);
    xmlC14NExecute(doc, visivel, apice, XML_C14N_1_0, nullptr, 0, buf);
    // The bytes are copied with their explicit length before the close, which frees the buffer
    // they live in.
    std::string r(reinterpret_cast<const char*>(xmlBufContent(buf->buffer)), xmlBufUse(buf->buffer));
    xmlOutputBufferClose(buf);
    return r;
}

// Visits n, its following siblings and their descendants, so <a><b/><c/></a> gives three
// comparisons. It returns void because ASSERT_TRUE needs that; a failed assertion leaves just the
// current level of the recursion, and the caller goes on.
void compararTodos(xmlDoc* doc, xmlNode* n, int& comparados)
{
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        std::string rapida;
        ASSERT_TRUE(CanonizarElementoRapido(n, rapida)) << reinterpret_cast<const char*>(n->name);
        EXPECT_EQ(rapida, daLibXml2(doc, n)) << reinterpret_cast<const char*>(n->name);
        ++comparados;
        compararTodos(doc, n->children, comparados);
    }
}

// A file that cannot be opened gives an empty array, which the test then reports: there is either
// no document or no element to count.
QByteArray golden(const char* nome)
{
    QFile f(QStringLiteral(ZEFRA_DFE_TEST_DIR "/../nfe/golden/") + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

struct Documento
{
    // Becomes the suffix of the test's name, so it must be unique in the list and made of ASCII
    // letters, digits and underscores.
    const char* nome;
    QByteArray xml;
};

class C14NRapidaTest : public ::testing::TestWithParam<Documento>
{
};

} // namespace

TEST_P(C14NRapidaTest, IgualALibXml2EmCadaElemento)
{
    QString erro;
    const XmlDocPtr doc = LerXmlSeguro(GetParam().xml, erro);
    ASSERT_TRUE(doc) << erro.toStdString();
    int comparados = 0;
    compararTodos(doc.get(), xmlDocGetRootElement(doc.get()), comparados);
    // Guards against an empty pass: with no root element the walk would compare nothing and still
    // succeed.
    EXPECT_GT(comparados, 1);
}

// The apex changes what must be written. In "padrao_desfeito", e keeps its xmlns="" when d is the
// apex, since d sets a default namespace, but drops it when e is the apex itself, as no written
// ancestor has one to undo.
INSTANTIATE_TEST_SUITE_P(
    Documentos, C14NRapidaTest,
    ::testing::Values(
        Documento{"nota", golden("medicamento.xml")}, Documento{"nfce", golden("nfce_cartao.xml")},
        Documento{"reforma", golden("reforma_tributaria.xml")},
        Documento{
            "prefixos_e_redeclaracoes",
            "<nfe:nfeProc xmlns:nfe=\"http://www.portalfiscal.inf.br/nfe\" xmlns:x=\"urn:x\" versao=\"4.00\">"
            "<nfe:NFe xmlns:nfe=\"http://www.portalfiscal.inf.br/nfe\"><nfe:infNFe versao=\"4.00\" "
            "Id=\"NFe1\">"
            "<x:a xmlns:x=\"urn:y\" x:b=\"1\" b=\"2\" a=\"3\"/></nfe:infNFe></nfe:NFe></nfe:nfeProc>"},
        Documento{"padrao_desfeito", "<a xmlns=\"urn:a\"><b xmlns=\"\"><c/><d xmlns=\"urn:d\"><e "
                                     "xmlns=\"\"/></d></b><f xmlns=\"\"/></a>"},
        Documento{"escapes_cdata_e_comentarios",
                  "<a at=\"x&#9;y&#10;z&#13;&quot;&lt;&amp;&gt;'\"><!-- fora --><b>1 &lt; 2 &amp;&amp; 3 "
                  "&gt; 2&#13;"
                  "</b><![CDATA[<c> & ]]><d>\"aspas\" e 'apostrofos'</d><vazio/><vazio2></vazio2></a>"},
        Documento{"atributos_em_namespaces",
                  "<r xmlns:z=\"urn:z\" xmlns:a=\"urn:a\"><e z:k=\"1\" a:k=\"2\" k=\"3\" a:b=\"4\" "
                  "xml:lang=\"pt\"/></r>"},
        Documento{"assinatura",
                  "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\"/><Signature "
                  "xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod "
                  "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" /><Reference URI=\"#NFe1\">"
                  "<DigestValue></DigestValue></Reference></SignedInfo></Signature></NFe>"}),
    [](const auto& info) { return std::string(info.param.nome); });

// What the fast pass leaves to libxml2 is said, not canonicalised wrongly.
TEST(C14NRapida, ForaDoAlcanceDevolveFalso)
{
    QString erro;
    const XmlDocPtr pi = LerXmlSeguro("<a><?alvo dado?></a>", erro);
    std::string s;
    EXPECT_FALSE(CanonizarElementoRapido(xmlDocGetRootElement(pi.get()), s));
    // Inclusive canonicalisation copies the xml: attributes of left-out ancestors to the apex, so
    // b alone would have to carry xml:lang="pt". The fast pass declines that, yet accepts the
    // root, where the attribute is the element's own.
    const XmlDocPtr lang = LerXmlSeguro("<a xml:lang=\"pt\"><b/></a>", erro);
    EXPECT_FALSE(CanonizarElementoRapido(xmlDocGetRootElement(lang.get())->children, s));
    EXPECT_TRUE(CanonizarElementoRapido(xmlDocGetRootElement(lang.get()), s));
}
