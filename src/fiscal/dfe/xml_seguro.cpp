#include "fiscal/dfe/xml_seguro.h"

#include "fiscal/dfe/blocos_xml.h"
#include "fiscal/dfe/escrita_rapida.h"

#include <cstring>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>
#include <mutex>

namespace {

xmlExternalEntityLoader carregadorPadrao = nullptr;

// Schemas import their neighbours from local files; nothing is ever fetched from the network.
xmlParserInputPtr carregadorLocal(const char* url, const char* id, xmlParserCtxtPtr ctxt)
{
    if (url && std::strstr(url, "://") && std::strncmp(url, "file://", 7) != 0)
        return nullptr;
    return carregadorPadrao(url, id, ctxt);
}

} // namespace

void InicializarLibXml2()
{
    static std::once_flag uma;
    std::call_once(uma, [] {
        InstalarBlocosXml();
        xmlInitParser();
        carregadorPadrao = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(carregadorLocal);
    });
}

QString DetalheErroLibXml2()
{
    const xmlError* e = xmlGetLastError();
    if (!e || e->code == 0)
        return {};
    QString r = QStringLiteral(" --> ") + QString::number(e->code);
    const QString msg = QString::fromUtf8(e->message ? e->message : "").trimmed();
    if (!msg.isEmpty())
        r += QStringLiteral(" - ") + msg;
    return r;
}

namespace {

XmlDocPtr lerXmlSeguro(const QByteArray& xml, const char* codificacao, int outrasOpcoes, QString& erro)
{
    InicializarLibXml2();
    xmlResetLastError();
    // XML_PARSE_NOENT and the DTD options stay off: entities are not substituted and no
    // external subset is read.
    const int opcoes = XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR | outrasOpcoes;
    XmlDocPtr doc(xmlReadMemory(xml.constData(), int(xml.size()), nullptr, codificacao, opcoes));
    if (!doc) {
        const xmlError* e = xmlGetLastError();
        erro = e && e->message ? QString::fromUtf8(e->message).trimmed() : QStringLiteral("XML inválido");
        return nullptr;
    }
    if (doc->intSubset || doc->extSubset) {
        erro = QStringLiteral("XML com declaração DOCTYPE não é aceito");
        return nullptr;
    }
    return doc;
}

} // namespace

XmlDocPtr LerXmlSeguro(const QByteArray& xml, QString& erro)
{
    return lerXmlSeguro(xml, nullptr, 0, erro);
}

XmlDocPtr LerXmlSeguroDoTexto(const QString& xml, QString& erro)
{
    // The text's UTF-8 bytes, read as such: an encoding the declaration names is the one of the
    // file or reply the text once came from, and decoding by it again would garble every accent.
    return lerXmlSeguro(xml.toUtf8(), "UTF-8", XML_PARSE_IGNORE_ENC, erro);
}

namespace {

struct ProcuraForma
{
    const char* raiz = nullptr;
    const char* filho = nullptr;
    int nivel = 0;
    bool primeiro = true;
    FormaXml forma;
};

// An element whose prefix names no namespace keeps its whole name ("p:x") in the tree, so it
// never matches a plain name.
void inicioElemento(void* ctx, const xmlChar* nome, const xmlChar* prefixo, const xmlChar* uri, int,
                    const xmlChar**, int, int, const xmlChar**)
{
    auto* p = static_cast<ProcuraForma*>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
    const bool semPrefixoSolto = !prefixo || uri;
    if (p->nivel == 0 && p->primeiro) {
        p->primeiro = false;
        p->forma.raiz = semPrefixoSolto && xmlStrcmp(nome, BAD_CAST p->raiz) == 0;
    } else if (p->nivel == 1 && p->filho && semPrefixoSolto && xmlStrcmp(nome, BAD_CAST p->filho) == 0) {
        p->forma.filho = true;
    }
    ++p->nivel;
}

void fimElemento(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*)
{
    --static_cast<ProcuraForma*>(static_cast<xmlParserCtxtPtr>(ctx)->_private)->nivel;
}

void semConteudo(void*, const xmlChar*, int) {}

} // namespace

FormaXml ConferirFormaXmlDoTexto(QStringView xml, const char* raiz, const char* filho, QString& erro)
{
    InicializarLibXml2();
    xmlResetLastError();
    const QByteArray bytes = xml.toUtf8();
    // libxml2 makes no parser for an empty text, and says nothing.
    if (bytes.isEmpty()) {
        erro = QStringLiteral("XML inválido");
        return {};
    }
    // The same parser, options and encoding as LerXmlSeguroDoTexto; only the elements and text are
    // not made into nodes. The declarations still go to libxml2's own handlers, so a DOCTYPE is
    // seen as it is there.
    std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> ctxt(xmlNewParserCtxt(), xmlFreeParserCtxt);
    if (!ctxt) {
        erro = QStringLiteral("XML inválido");
        return {};
    }
    ProcuraForma procura;
    procura.raiz = raiz;
    procura.filho = filho;
    ctxt->_private = &procura;
    ctxt->sax->startElementNs = inicioElemento;
    ctxt->sax->endElementNs = fimElemento;
    ctxt->sax->characters = semConteudo;
    ctxt->sax->ignorableWhitespace = semConteudo;
    ctxt->sax->cdataBlock = semConteudo;
    const int opcoes = XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR | XML_PARSE_IGNORE_ENC;
    XmlDocPtr doc(
        xmlCtxtReadMemory(ctxt.get(), bytes.constData(), int(bytes.size()), nullptr, "UTF-8", opcoes));
    if (!doc) {
        const xmlError* e = xmlGetLastError();
        erro = e && e->message ? QString::fromUtf8(e->message).trimmed() : QStringLiteral("XML inválido");
        return {};
    }
    if (doc->intSubset || doc->extSubset) {
        erro = QStringLiteral("XML com declaração DOCTYPE não é aceito");
        return {};
    }
    procura.forma.lido = true;
    return procura.forma;
}

QByteArray XmlDoNo(xmlDoc* doc, xmlNode* no)
{
    QByteArray rapida;
    if (EscreverElementoRapido(doc, no, rapida))
        return rapida;
    // Sized for a note of some dozen items, so the text is not copied as the buffer grows.
    xmlBufferPtr buf = xmlBufferCreateSize(64 * 1024);
    xmlNodeDump(buf, doc, no, 0, 0);
    QByteArray r(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return r;
}
