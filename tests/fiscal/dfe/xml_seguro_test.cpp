// The shape check without a tree against the reading with one: for every text, both accept or
// refuse it alike, with the same reason, and find the same root and child.
#include "fiscal/dfe/xml_seguro.h"

#include <gtest/gtest.h>
#include <libxml/tree.h>

namespace {

// Gives the reference answer by parsing the whole text into a tree. If parsing fails, the flags
// keep their defaults and erro carries the reader's reason.
FormaXml formaDaArvore(const QString& xml, const char* raiz, const char* filho, QString& erro)
{
    FormaXml f;
    const XmlDocPtr doc = LerXmlSeguroDoTexto(xml, erro);
    if (!doc)
        return f;
    f.lido = true;
    const xmlNode* r = xmlDocGetRootElement(doc.get());
    // libxml2 keeps the prefix apart from the name when its namespace is declared, so ns:CFe with
    // xmlns:ns matches "CFe". With an undeclared prefix the whole "p:CFe" is the name and does not
    // match.
    f.raiz = r && xmlStrcmp(r->name, BAD_CAST raiz) == 0;
    // Looks at direct children only: an infCFe nested in outro does not count, while one following
    // outro does.
    if (r && filho)
        for (const xmlNode* c = r->children; c && !f.filho; c = c->next)
            f.filho = c->type == XML_ELEMENT_NODE && xmlStrcmp(c->name, BAD_CAST filho) == 0;
    return f;
}

TEST(FormaXml, IgualALeituraComArvore)
{
    const char* textos[] = {
        "<CFe><infCFe Id=\"CFe1\"><ide/></infCFe></CFe>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe/></CFe>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><CFe><infCFe>ação</infCFe></CFe>",
        "<!-- antes --><?pi x?><CFe>\n  <!-- dentro --><infCFe/>\n</CFe>\n",
        "<CFe><outro><infCFe/></outro></CFe>",
        "<CFe><outro/><infCFe/></CFe>",
        "<CFe><infCFe/></CFe><CFe/>",
        "<CFe><infCFe></CFe>",
        "<CFe><infCFe/>",
        "<CFe><infCFe>&eacute;</infCFe></CFe>",
        "<CFe><infCFe>&amp;&#233;&#x41;<![CDATA[<x>]]></infCFe></CFe>",
        "<!DOCTYPE CFe><CFe><infCFe/></CFe>",
        "<!DOCTYPE CFe [<!ENTITY e \"x\">]><CFe><infCFe>&e;</infCFe></CFe>",
        "<ns:CFe xmlns:ns=\"urn:x\"><ns:infCFe/></ns:CFe>",
        "<cfe><infcfe/></cfe>",
        "<CFeCanc><infCFe/></CFeCanc>",
        "<CFe a=\"1\" a=\"2\"><infCFe/></CFe>",
        "<CFe><p:infCFe/></CFe>",
        "<p:CFe><infCFe/></p:CFe>",
        "<CFe xmlns:p=\"urn:p\"><p:infCFe/></CFe>",
        "texto",
        "",
        "   ",
    };
    for (const char* t : textos) {
        SCOPED_TRACE(t);
        const QString xml = QString::fromUtf8(t);
        // The null asks about the root alone. The casts give both elements one type, which the
        // braced list needs for deduction.
        for (const char* filho : {static_cast<const char*>("infCFe"), static_cast<const char*>(nullptr)}) {
            QString erroArvore, erro;
            const FormaXml esperada = formaDaArvore(xml, "CFe", filho, erroArvore);
            const FormaXml f = ConferirFormaXmlDoTexto(xml, "CFe", filho, erro);
            EXPECT_EQ(f.lido, esperada.lido);
            EXPECT_EQ(f.raiz, esperada.raiz);
            EXPECT_EQ(f.filho, esperada.filho);
            // Compared for accepted texts too, so neither side may leave a message the other does
            // not.
            EXPECT_EQ(erro.toStdString(), erroArvore.toStdString());
        }
    }
}

} // namespace
