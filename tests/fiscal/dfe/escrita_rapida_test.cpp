// The fast writer against libxml2's xmlNodeDump, element by element: every element of each
// document, parsed or built node by node, must come out as the same bytes, and what the fast pass
// leaves to libxml2 is said.
#include "fiscal/dfe/escrita_rapida.h"
#include "fiscal/dfe/xml_seguro.h"

#include <QFile>
#include <gtest/gtest.h>
#include <libxml/globals.h>
#include <libxml/parserInternals.h>

namespace {

// Reference result: level 0 and format 0 ask libxml2 for the element without indentation or added
// line breaks.
QByteArray escritaLibXml2(xmlDoc* doc, xmlNode* no)
{
    xmlBufferPtr buf = xmlBufferCreate();
    xmlNodeDump(buf, doc, no, 0, 0);
    // Copied with its length before xmlBufferFree releases the text.
    QByteArray r(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return r;
}

// Takes n, its siblings and their descendants in turn as the element to write. A refusal by the
// fast writer is a failure here, not a reason to fall back, so the inputs must stay within what it
// handles.
void compararCadaElemento(xmlDoc* doc, xmlNode* n, int& comparados)
{
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        QByteArray rapida;
        ASSERT_TRUE(EscreverElementoRapido(doc, n, rapida)) << reinterpret_cast<const char*>(n->name);
        EXPECT_EQ(rapida, escritaLibXml2(doc, n)) << reinterpret_cast<const char*>(n->name);
        // XmlDoNo may use either writer, and callers must not see a difference.
        EXPECT_EQ(XmlDoNo(doc, n), rapida);
        ++comparados;
        compararCadaElemento(doc, n->children, comparados);
    }
}

// Returns an empty array when the file cannot be opened; the test then fails for lack of a
// document or of elements.
QByteArray goldenDaNota(const char* nome)
{
    QFile f(QStringLiteral(ZEFRA_DFE_TEST_DIR "/../nfe/golden/") + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

struct TextoEscrito
{
    const char* nome;
    QByteArray xml;
};

class EscritaRapidaTest : public ::testing::TestWithParam<TextoEscrito>
{
};

// Just a cast: the result is valid as long as s is. The libxml2 constructors used below make their
// own copies.
const xmlChar* xc(const char* s)
{
    return reinterpret_cast<const xmlChar*>(s);
}

} // namespace

TEST_P(EscritaRapidaTest, IgualAoXmlNodeDumpEmCadaElemento)
{
    QString erro;
    const XmlDocPtr doc = LerXmlSeguro(GetParam().xml, erro);
    ASSERT_TRUE(doc) << erro.toStdString();
    int comparados = 0;
    compararCadaElemento(doc.get(), xmlDocGetRootElement(doc.get()), comparados);
    EXPECT_GT(comparados, 1);
}

// Unlike the canonical form, this one keeps declarations that repeat an outer one, and an element
// without children, such as <e></e>, comes out as <e/>. The CDATA cases include an empty section
// and one ending in "]]", close to the terminator that the fast writer declines.
INSTANTIATE_TEST_SUITE_P(
    Documentos, EscritaRapidaTest,
    ::testing::Values(
        TextoEscrito{"nota", goldenDaNota("medicamento.xml")},
        TextoEscrito{"nfce", goldenDaNota("nfce_cartao.xml")},
        TextoEscrito{"reforma", goldenDaNota("reforma_tributaria.xml")},
        TextoEscrito{
            "prefixos_e_redeclaracoes",
            "<nfe:nfeProc xmlns:nfe=\"http://www.portalfiscal.inf.br/nfe\" xmlns:x=\"urn:x\" versao=\"4.00\">"
            "<nfe:NFe xmlns:nfe=\"http://www.portalfiscal.inf.br/nfe\"><nfe:infNFe versao=\"4.00\" "
            "Id=\"NFe1\"><x:a xmlns:x=\"urn:y\" x:b=\"1\" b=\"2\" "
            "a=\"3\"/></nfe:infNFe></nfe:NFe></nfe:nfeProc>"},
        TextoEscrito{"padrao_desfeito", "<a xmlns=\"urn:a\"><b xmlns=\"\"><c/><d xmlns=\"urn:d\"><e "
                                        "xmlns=\"\"/></d></b><f xmlns=\"\"/></a>"},
        TextoEscrito{
            "escapes_e_cdata",
            "<a at=\"x&#9;y&#10;z&#13;&quot;&lt;&amp;&gt;'\"><b>1 &lt; 2 &amp;&amp; 3 &gt; 2&#13;\n\t"
            "\"aspas\" e 'apostrofos'</b><![CDATA[<c> & ]]]]><d/><![CDATA[]]><d/><![CDATA[]>]]><e></e>"
            "<f> </f></a>"},
        // A document that names its encoding keeps the characters of its attributes as they are.
        TextoEscrito{"acentos_com_codificacao",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a x=\"São João\" xml:lang=\"pt\">Ação "
                     "&#xE7;&#x20AC;<b>ÿ</b></a>"},
        TextoEscrito{"acentos_no_texto_sem_codificacao", "<a x=\"1\">Drogaria São João – 100 €<b>ç</b></a>"},
        TextoEscrito{"atributos_em_namespaces",
                     "<r xmlns:z=\"urn:z\" xmlns:a=\"urn:a\"><e z:k=\"1\" a:k=\"2\" k=\"3\" a:b=\"4\" "
                     "xml:lang=\"pt\" vazio=\"\"/></r>"}),
    [](const auto& info) { return std::string(info.param.nome); });

// A tree built node by node, as the writers build theirs: elements in no namespace under a root
// that declares the default one, empty texts, unescaped text, CDATA, an attribute without text.
TEST(EscritaRapida, ArvoreMontadaComoOsEscritores)
{
    XmlDocPtr doc(xmlNewDoc(xc("1.0")));
    xmlNode* raiz = xmlNewDocNode(doc.get(), nullptr, xc("NFe"), nullptr);
    // A null prefix makes this the default namespace. The children get no namespace pointer of
    // their own, and neither writer may add xmlns="" to them.
    xmlSetNs(raiz, xmlNewNs(raiz, xc("http://www.portalfiscal.inf.br/nfe"), nullptr));
    xmlNewNs(raiz, xc("urn:outro"), xc("o"));
    xmlDocSetRootElement(doc.get(), raiz);
    xmlNode* inf = xmlNewDocNode(doc.get(), nullptr, xc("infNFe"), nullptr);
    xmlAddChild(raiz, inf);
    xmlSetProp(inf, xc("Id"), xc("NFe35 <&>\"\t\n\r"));
    // nsDef->next is the "o" declaration, the second one added to the root; changing the order of
    // the two xmlNewNs calls would change this attribute's prefix.
    xmlNewNsProp(inf, raiz->nsDef->next, xc("marca"), xc("1"));
    xmlAttr* semTexto = xmlNewDocProp(doc.get(), xc("vazio"), nullptr);
    // xmlAddChild puts an attribute node among the element's attributes, not its children, and inf
    // then owns it. This gives an attribute with no text node at all.
    xmlAddChild(inf, reinterpret_cast<xmlNode*>(semTexto));
    // The first value matters for its structure: the element has a text child, though an empty
    // one, whereas "vazio" further down has no child.
    for (const char* valor : {"", "Drogaria & Cia <ltda> \r\n", "São João"}) {
        xmlNode* c = xmlNewDocNode(doc.get(), nullptr, xc("xNome"), nullptr);
        xmlAddChild(c, xmlNewDocText(doc.get(), xc(valor)));
        xmlAddChild(inf, c);
    }
    xmlNode* cru = xmlNewDocNode(doc.get(), nullptr, xc("cru"), nullptr);
    xmlNode* t = xmlNewDocText(doc.get(), xc("<b>já escapado &amp;</b>"));
    // libxml2 recognises unescaped text by this very pointer, not by comparing characters, so an
    // equal string would not do. The content must already be valid markup, since it is written as
    // it stands.
    t->name = xmlStringTextNoenc;
    xmlAddChild(cru, t);
    xmlAddChild(inf, cru);
    xmlNode* qr = xmlNewDocNode(doc.get(), nullptr, xc("qrCode"), nullptr);
    // 19 is the length in bytes of the text and has to change with it.
    xmlAddChild(qr, xmlNewCDataBlock(doc.get(), xc("https://x?p=1&b=<2>"), 19));
    xmlAddChild(inf, qr);
    xmlNode* cdVazio = xmlNewDocNode(doc.get(), nullptr, xc("cdVazio"), nullptr);
    xmlAddChild(cdVazio, xmlNewCDataBlock(doc.get(), xc(""), 0));
    xmlAddChild(inf, cdVazio);
    xmlAddChild(inf, xmlNewDocNode(doc.get(), nullptr, xc("vazio"), nullptr));
    int comparados = 0;
    compararCadaElemento(doc.get(), raiz, comparados);
    EXPECT_GT(comparados, 5);
}

// What the fast pass leaves to libxml2 comes back as false, and XmlDoNo still writes it.
TEST(EscritaRapida, ForaDoAlcanceFicaComALibXml2)
{
    // In order: a comment, a processing instruction, a CDATA section containing its own
    // terminator, an accented attribute in a document that names no encoding, and a namespace
    // address with quotes in it.
    const char* casos[] = {
        "<a><!-- nota --></a>", "<a><?alvo dado?></a>",     "<a><![CDATA[x]]]]><![CDATA[>y]]></a>",
        "<a x=\"São\"/>",       "<a xmlns:p='urn:\"q\"'/>",
    };
    for (const char* xml : casos) {
        QString erro;
        XmlDocPtr doc = LerXmlSeguro(xml, erro);
        ASSERT_TRUE(doc) << xml;
        xmlNode* raiz = xmlDocGetRootElement(doc.get());
        if (xmlStrEqual(raiz->name, xc("a")) && raiz->children &&
            raiz->children->type == XML_CDATA_SECTION_NODE) {
            // The parser splits "]]>" across two sections: put it back in one.
            xmlNodeSetContent(raiz, nullptr);
            xmlAddChild(raiz, xmlNewCDataBlock(doc.get(), xc("x]]>y"), 5));
        }
        QByteArray rapida;
        EXPECT_FALSE(EscreverElementoRapido(doc.get(), raiz, rapida)) << xml;
        EXPECT_EQ(XmlDoNo(doc.get(), raiz), escritaLibXml2(doc.get(), raiz)) << xml;
    }
    QByteArray s;
    // Null arguments must be declined too, not followed.
    EXPECT_FALSE(EscreverElementoRapido(nullptr, nullptr, s));
    // Empty elements in two tags, when the process asks libxml2 for them.
    QString erro;
    XmlDocPtr doc = LerXmlSeguro("<a><b/></a>", erro);
    xmlNode* raiz = xmlDocGetRootElement(doc.get());
    // A libxml2 global, not a setting of this document: it has to be put back, or later tests
    // would write empty elements in two tags. Just EXPECT checks stand in between, so a failure
    // cannot skip the reset.
    xmlSaveNoEmptyTags = 1;
    EXPECT_FALSE(EscreverElementoRapido(doc.get(), raiz, s));
    EXPECT_EQ(XmlDoNo(doc.get(), raiz), "<a><b></b></a>");
    xmlSaveNoEmptyTags = 0;
    EXPECT_TRUE(EscreverElementoRapido(doc.get(), raiz, s));
    // The same array went through refused calls before, so equality also shows that nothing of
    // them is left in front.
    EXPECT_EQ(s, "<a><b/></a>");
}

// Texts of several blocks of the writer's buffer, where the names, brackets and escapes fall across
// the end of a block at every position: the same bytes as libxml2's.
TEST(EscritaRapida, NomesEEscapesNaDivisaDosBlocos)
{
    // Each round makes the first text one byte longer and so moves what follows by one byte. The
    // 48 positions exceed the longest closing tag, 44 bytes for a name of 41.
    for (int deslocamento = 0; deslocamento < 48; ++deslocamento) {
        XmlDocPtr doc(xmlNewDoc(xc("1.0")));
        xmlNode* raiz = xmlNewDocNode(doc.get(), nullptr, xc("raiz"), nullptr);
        xmlDocSetRootElement(doc.get(), raiz);
        xmlNode* inicio = xmlNewDocNode(doc.get(), nullptr, xc("inicio"), nullptr);
        xmlAddChild(inicio, xmlNewDocText(doc.get(), xc(std::string(size_t(deslocamento), 'x').c_str())));
        xmlAddChild(raiz, inicio);
        for (int i = 0; i < 700; ++i) {
            // Names run from 5 to 41 characters, and two values in three hold characters to
            // escape. For i = 38 the element is campom, with n="38" and the text vvvvv&<>fim.
            const std::string nome = "campo" + std::string(size_t(i % 37), char('a' + i % 26));
            xmlNode* e = xmlNewDocNode(doc.get(), nullptr, xc(nome.c_str()), nullptr);
            xmlSetProp(e, xc("n"), xc(std::to_string(i).c_str()));
            const std::string valor = std::string(size_t(i % 11), 'v') + (i % 3 ? "&<>" : "") + "fim";
            xmlAddChild(e, xmlNewDocText(doc.get(), xc(valor.c_str())));
            xmlAddChild(raiz, e);
        }
        QByteArray rapida;
        ASSERT_TRUE(EscreverElementoRapido(doc.get(), raiz, rapida));
        // Makes sure that the text is long enough to cross block ends several times; with a
        // shorter one the comparison would prove little.
        ASSERT_GT(rapida.size(), 3 * 8192);
        EXPECT_EQ(rapida, escritaLibXml2(doc.get(), raiz)) << deslocamento;
    }
}
