#include "fiscal/dfe/xml_sign_libxml2.h"

#include "fiscal/dfe/assinatura.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/xml_seguro.h"

#include <QDateTime>
#include <QFileInfo>
#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <map>
#include <mutex>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

namespace {

const xmlChar* x(const char* s)
{
    return reinterpret_cast<const xmlChar*>(s);
}

bool temNamespace(xmlNode* no, const char* uri)
{
    return no->ns && no->ns->href && xmlStrEqual(no->ns->href, x(uri));
}

// Depth-first, document order, the start element first; compares the local part of the name.
xmlNode* acharElemento(xmlNode* inicio, const QString& nome, const char* ns = nullptr)
{
    if (!inicio)
        return nullptr;
    const QByteArray local = NomeLocalXml(nome).toUtf8();
    for (xmlNode* n = inicio; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrEqual(n->name, x(local.constData())) && (!ns || temNamespace(n, ns)))
            return n;
        if (xmlNode* f = acharElemento(n->children, nome, ns))
            return f;
        if (n == inicio)
            break;
    }
    return nullptr;
}

xmlNode* acharNaArvore(xmlNode* raiz, const QString& nome, const char* ns = nullptr)
{
    if (!raiz)
        return nullptr;
    const QByteArray local = NomeLocalXml(nome).toUtf8();
    if (raiz->type == XML_ELEMENT_NODE && xmlStrEqual(raiz->name, x(local.constData())) &&
        (!ns || temNamespace(raiz, ns)))
        return raiz;
    for (xmlNode* f = raiz->children; f; f = f->next)
        if (xmlNode* r = acharNaArvore(f, nome, ns))
            return r;
    return nullptr;
}

const char* const kDSig = "http://www.w3.org/2000/09/xmldsig#";

bool eAssinatura(xmlNode* n)
{
    return n && n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, x("Signature")) && temNamespace(n, kDSig);
}

// The signature of a document: after the signed element among its siblings, else the root's
// last child, else after the root.
xmlNode* acharAssinatura(xmlDoc* doc, const QString& infElement)
{
    xmlNode* raiz = xmlDocGetRootElement(doc);
    xmlNode* assinado = infElement.isEmpty() ? nullptr : acharNaArvore(raiz, infElement);
    if (assinado && assinado->parent && assinado->parent->type == XML_ELEMENT_NODE) {
        xmlNode* ultima = nullptr;
        for (xmlNode* s = assinado->next; s; s = s->next)
            if (eAssinatura(s))
                ultima = s;
        if (ultima)
            return ultima;
    }
    if (raiz && eAssinatura(xmlGetLastChild(raiz)))
        return xmlGetLastChild(raiz);
    for (xmlNode* s = raiz ? raiz->next : nullptr; s; s = s->next)
        if (eAssinatura(s))
            return s;
    return nullptr;
}

int visivelNaSubarvore(void* alvo, xmlNode* no, xmlNode* pai)
{
    xmlNode* n = (no && no->type == XML_NAMESPACE_DECL) ? pai : no;
    for (; n; n = n->parent)
        if (n == static_cast<xmlNode*>(alvo))
            return 1;
    return 0;
}

// Canonical XML 1.0 without comments of the whole document or of one element's subtree (as a
// document subset, so inherited namespaces appear on the element as the peers compute them).
QByteArray canonizar(xmlDoc* doc, xmlNode* elemento)
{
    xmlChar* saida = nullptr;
    int n;
    if (!elemento || elemento == xmlDocGetRootElement(doc))
        n = xmlC14NDocDumpMemory(doc, nullptr, XML_C14N_1_0, nullptr, 0, &saida);
    else {
        xmlOutputBufferPtr buf = xmlAllocOutputBuffer(nullptr);
        n = xmlC14NExecute(doc, visivelNaSubarvore, elemento, XML_C14N_1_0, nullptr, 0, buf);
        if (n >= 0) {
            const QByteArray r(reinterpret_cast<const char*>(xmlBufContent(buf->buffer)),
                               int(xmlBufUse(buf->buffer)));
            xmlOutputBufferClose(buf);
            return r;
        }
        xmlOutputBufferClose(buf);
    }
    if (n < 0 || !saida)
        throw EZEDiDFeException(QStringLiteral("Erro ao aplicar transformação C14N") + DetalheErroLibXml2());
    const QByteArray r(reinterpret_cast<const char*>(saida), n);
    xmlFree(saida);
    return r;
}

QString mensagemParse()
{
    return QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\"") + DetalheErroLibXml2();
}

void definirConteudo(xmlNode* sig, const char* nome, const QString& valor, const char* mensagem)
{
    xmlNode* n = acharNaArvore(sig, QString::fromLatin1(nome), kDSig);
    if (!n)
        throw EZEDiDFeException(QString::fromUtf8(mensagem));
    xmlNodeSetContent(n, reinterpret_cast<const xmlChar*>(valor.toUtf8().constData()));
}

void iniciarXmlSec()
{
    static std::once_flag uma;
    static bool ok = false;
    std::call_once(uma, [] {
        InicializarLibXml2();
        ok = xmlSecInit() >= 0 && xmlSecCryptoAppInit(nullptr) >= 0 && xmlSecCryptoInit() >= 0;
        // Failures come back as our own messages; xmlsec1 must not write to the console.
        xmlSecErrorsDefaultCallbackEnableOutput(0);
    });
    if (!ok)
        throw EZEDiDFeException(QStringLiteral("Erro ao inicializar a Biblioteca LibXML2"));
}

// Registers the element whose identifier attribute has the given value, so "#Id" resolves
// without a DTD.
void registrarId(xmlDoc* doc, xmlNode* no, const QByteArray& id)
{
    for (; no; no = no->next) {
        if (no->type != XML_ELEMENT_NODE)
            continue;
        for (xmlAttr* a = no->properties; a; a = a->next) {
            if (xmlStrcasecmp(a->name, x("Id")) != 0)
                continue;
            xmlChar* v = xmlNodeListGetString(doc, a->children, 1);
            if (v && id == reinterpret_cast<const char*>(v) && !xmlGetID(doc, v))
                xmlAddID(nullptr, doc, v, a);
            xmlFree(v);
        }
        registrarId(doc, no->children, id);
    }
}

struct SchemaGuardado
{
    xmlSchemaPtr schema = nullptr;
    QDateTime alterado;
};
std::mutex travaSchemas;
// Parsed once and kept for the life of the process: the map is never destroyed, so no schema is
// left behind by a map that went away before the parser library.
std::map<QString, SchemaGuardado>& schemas = *new std::map<QString, SchemaGuardado>;

void coletarErro(void* destino, const xmlError* erro)
{
    if (!erro)
        return;
    auto* msg = static_cast<QString*>(destino);
    *msg = QStringLiteral(" --> ") + QString::number(erro->code);
    const QString texto = QString::fromUtf8(erro->message ? erro->message : "").trimmed();
    if (!texto.isEmpty())
        *msg += QStringLiteral(" - ") + texto;
}

void coletarErroSchema(void* destino, xmlErrorPtr erro)
{
    coletarErro(destino, erro);
}

} // namespace

TDFeSSLXmlSignLibXml2::TDFeSSLXmlSignLibXml2(TDFeSSL& ssl) : TDFeSSLXmlSignClass(ssl)
{
    InicializarLibXml2();
}

QString TDFeSSLXmlSignLibXml2::Assinar(const QString& xmlEntrada, const QString& docElement,
                                       const QString& infElement, const QString&, const QString&,
                                       const QString& idSignature, const QString& atributoId,
                                       const QString& idValorAssinatura)
{
    // Line breaks go before signing, so the signed content is exactly the one-line text returned.
    QString xml = QString(xmlEntrada).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    const QString inicio = xml.left(50).toLower();
    const qsizetype enc = inicio.indexOf(QStringLiteral("encoding"));
    const bool poeDeclaracao = enc < 0 || inicio.indexOf(QStringLiteral("utf-8"), enc) < 0;
    if (poeDeclaracao) {
        const qsizetype a = xml.indexOf(QStringLiteral("<?"));
        const qsizetype b = a < 0 ? -1 : xml.indexOf(QStringLiteral("?>"), a);
        if (a >= 0 && b > a)
            xml.remove(a, b + 2 - a);
        xml.prepend(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    }
    const QString id = ExtraiURI(xml, docElement, atributoId.isEmpty() ? QStringLiteral("Id") : atributoId);

    QString erro;
    XmlDocPtr doc = LerXmlSeguro(xml.toUtf8(), erro);
    if (!doc)
        throw EZEDiDFeException(mensagemParse());
    if (xmlNode* velha = acharAssinatura(doc.get(), infElement)) {
        xmlUnlinkNode(velha);
        xmlFreeNode(velha);
    }
    xmlNode* raiz = xmlDocGetRootElement(doc.get());
    xmlNode* assinado = nullptr;
    if (!id.isEmpty()) {
        assinado = acharNaArvore(raiz, infElement);
        if (!assinado)
            throw EZEDiDFeException(QStringLiteral("Erro: Falha ao localizar o nó de Assinatura"));
    }
    // Without the signature in the tree this is the enveloped-signature transform.
    const QByteArray canonico = canonizar(doc.get(), assinado);

    const QString modelo = SignatureAlgorithmURIs(id, true, idSignature, idValorAssinatura, DFeSSL.SSLDgst);
    XmlDocPtr tpl = LerXmlSeguro((QStringLiteral("<a>") + modelo + QStringLiteral("</a>")).toUtf8(), erro);
    if (!tpl)
        throw EZEDiDFeException(mensagemParse());
    xmlNode* destino = docElement.isEmpty() ? raiz : acharNaArvore(raiz, docElement);
    if (!destino)
        throw EZEDiDFeException(QStringLiteral("Nenhum elemento encontrado"));
    xmlNode* sig = xmlDocCopyNode(xmlDocGetRootElement(tpl.get())->children, doc.get(), 1);
    xmlAddChild(destino, sig);

    definirConteudo(sig, "DigestValue", DFeSSL.CalcHash(canonico, DFeSSL.SSLDgst, outBase64, false),
                    "Node DigestValue não encontrado");
    xmlNode* info = acharNaArvore(sig, QStringLiteral("SignedInfo"), kDSig);
    if (!info)
        throw EZEDiDFeException(QStringLiteral("Node SignedInfo não encontrado"));
    definirConteudo(sig, "SignatureValue",
                    DFeSSL.CalcHash(canonizar(doc.get(), info), DFeSSL.SSLDgst, outBase64, true),
                    "Node SignatureValue não encontrado");
    definirConteudo(sig, "X509Certificate", DFeSSL.GetDadosCertificadoBase64(),
                    "Node X509Certificate não encontrado");

    xmlChar* saida = nullptr;
    int n = 0;
    xmlDocDumpMemoryEnc(doc.get(), &saida, &n, "UTF-8");
    QString r = QString::fromUtf8(reinterpret_cast<const char*>(saida), n);
    xmlFree(saida);
    if (poeDeclaracao) {
        const qsizetype b = r.indexOf(QStringLiteral("?>"));
        if (r.startsWith(QStringLiteral("<?")) && b > 0)
            r.remove(0, b + 2);
    }
    return r.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
}

bool TDFeSSLXmlSignLibXml2::ValidarAssinatura(const QString& xml, QString& msgErro, const QString& infElement,
                                              const QString&, const QString&, const QString&, const QString&)
{
    msgErro.clear();
    struct Descarregar
    {
        TDFeSSL& ssl;
        ~Descarregar() { ssl.DescarregarCertificado(); }
    } descarregar{DFeSSL};
    iniciarXmlSec();
    QString erro;
    XmlDocPtr doc = LerXmlSeguro(xml.toUtf8(), erro);
    if (!doc) {
        msgErro = mensagemParse();
        return false;
    }
    xmlNode* raiz = xmlDocGetRootElement(doc.get());
    if (!raiz) {
        msgErro = QStringLiteral("Erro: Falha ao localizar o nó Raiz");
        return false;
    }
    xmlNode* sig = acharAssinatura(doc.get(), infElement);
    if (!sig) {
        msgErro = QStringLiteral("Erro: Falha ao localizar o nó de Assinatura");
        return false;
    }
    const TSSLDgst digest = ObterAlgoritmoDigest(QString::fromUtf8(XmlDoNo(doc.get(), sig)));
    Q_UNUSED(digest);
    xmlNode* ref = acharNaArvore(sig, QStringLiteral("Reference"), kDSig);
    xmlChar* uri = ref ? xmlGetProp(ref, x("URI")) : nullptr;
    if (uri && uri[0] == '#')
        registrarId(doc.get(), raiz, QByteArray(reinterpret_cast<const char*>(uri + 1)));
    xmlFree(uri);

    xmlNode* certNo = acharNaArvore(sig, QStringLiteral("X509Certificate"), kDSig);
    xmlChar* certTexto = certNo ? xmlNodeGetContent(certNo) : nullptr;
    const QByteArray der = QByteArray::fromBase64(certTexto ? reinterpret_cast<const char*>(certTexto) : "");
    xmlFree(certTexto);
    // The certificate carried in the signature gives the key; trust in it is the caller's business.
    xmlSecKeyPtr chave =
        der.isEmpty() ? nullptr
                      : xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte*>(der.constData()),
                                                     static_cast<xmlSecSize>(der.size()),
                                                     xmlSecKeyDataFormatCertDer, nullptr, nullptr, nullptr);
    if (!chave) {
        msgErro = QStringLiteral("Certificado da assinatura inválido");
        return false;
    }
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    ctx->signKey = chave;
    // Only references inside this document are followed: nothing is fetched from outside.
    ctx->enabledReferenceUris =
        xmlSecTransformUriType(xmlSecTransformUriTypeEmpty | xmlSecTransformUriTypeSameDocument);
    bool valida = false;
    if (xmlSecDSigCtxVerify(ctx, sig) >= 0 && ctx->status == xmlSecDSigStatusSucceeded) {
        valida = true;
    } else {
        bool digestFalhou = false;
        for (xmlSecSize i = 0; i < xmlSecPtrListGetSize(&ctx->signedInfoReferences); ++i) {
            auto* r =
                static_cast<xmlSecDSigReferenceCtxPtr>(xmlSecPtrListGetItem(&ctx->signedInfoReferences, i));
            if (r && r->status != xmlSecDSigStatusSucceeded)
                digestFalhou = true;
        }
        msgErro =
            digestFalhou
                ? QStringLiteral("DigestValue não confere. Conteúdo de \"%1\" foi alterado").arg(infElement)
                : QStringLiteral("Assinatura inválida: SignatureValue não confere");
    }
    xmlSecDSigCtxDestroy(ctx);
    return valida;
}

bool ValidarXmlComSchema(const QByteArray& xml, const QString& arqSchema, QString& msgErro)
{
    InicializarLibXml2();
    QString erro;
    XmlDocPtr doc = LerXmlSeguro(xml, erro);
    if (!doc || !xmlDocGetRootElement(doc.get())) {
        msgErro = mensagemParse();
        return false;
    }
    if (!QFileInfo::exists(arqSchema)) {
        xmlResetLastError();
        msgErro = QStringLiteral("Error: não foi possivel criar um contexto de validação para o Schema") +
                  QStringLiteral(" --> 1549 - failed to load external entity \"%1\"").arg(arqSchema);
        return false;
    }
    xmlSchemaPtr schema = nullptr;
    {
        std::lock_guard l(travaSchemas);
        const QDateTime alterado = QFileInfo(arqSchema).lastModified();
        SchemaGuardado& g = schemas[arqSchema];
        if (!g.schema || g.alterado != alterado) {
            xmlResetLastError();
            xmlSchemaParserCtxtPtr pctx = xmlSchemaNewParserCtxt(arqSchema.toUtf8().constData());
            if (!pctx) {
                msgErro =
                    QStringLiteral("Error: não foi possivel criar um contexto de validação para o Schema") +
                    DetalheErroLibXml2();
                return false;
            }
            QString detalhe;
            xmlSchemaSetParserStructuredErrors(pctx, coletarErroSchema, &detalhe);
            xmlSchemaPtr novo = xmlSchemaParse(pctx);
            xmlSchemaFreeParserCtxt(pctx);
            if (!novo) {
                msgErro = QStringLiteral("Erro: Schema inválido") +
                          (detalhe.isEmpty() ? DetalheErroLibXml2() : detalhe);
                return false;
            }
            if (g.schema)
                xmlSchemaFree(g.schema);
            g.schema = novo;
            g.alterado = alterado;
        }
        schema = g.schema;
    }
    // A parsed schema is read-only: each validation has its own context.
    xmlSchemaValidCtxtPtr vctx = xmlSchemaNewValidCtxt(schema);
    if (!vctx) {
        msgErro =
            QStringLiteral("Erro: Não foi possivel criar um contexto para o Schema") + DetalheErroLibXml2();
        return false;
    }
    QString detalhe;
    xmlSchemaSetValidStructuredErrors(vctx, coletarErroSchema, &detalhe);
    const int r = xmlSchemaValidateDoc(vctx, doc.get());
    xmlSchemaFreeValidCtxt(vctx);
    if (r == 0)
        return true;
    msgErro =
        detalhe.isEmpty() ? QStringLiteral("Erro indefinido, ao validar o Documento com o Schema") : detalhe;
    return false;
}

bool TDFeSSLXmlSignLibXml2::Validar(const QString& xml, const QString& arqSchema, QString& msgErro)
{
    return ValidarXmlComSchema(xml.toUtf8(), arqSchema, msgErro);
}
