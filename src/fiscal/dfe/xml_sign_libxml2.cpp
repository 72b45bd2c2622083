#include "fiscal/dfe/xml_sign_libxml2.h"

#include "fiscal/dfe/assinatura.h"
#include "fiscal/dfe/c14n_rapida.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/escrita_rapida.h"
#include "fiscal/dfe/estado_arquivo.h"
#include "fiscal/dfe/schema_acceptor.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/xml_seguro.h"

#include <cstring>
#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/valid.h>
#include <libxml/xmlschemas.h>
#include <map>
#include <memory>
#include <mutex>
#include <openssl/evp.h>
#include <string_view>
#include <utility>
#include <vector>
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

xmlNode* acharLocal(xmlNode* raiz, const xmlChar* local, const char* ns)
{
    if (raiz->type == XML_ELEMENT_NODE && xmlStrEqual(raiz->name, local) && (!ns || temNamespace(raiz, ns)))
        return raiz;
    for (xmlNode* f = raiz->children; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE)
            if (xmlNode* r = acharLocal(f, local, ns))
                return r;
    return nullptr;
}

// Depth-first, document order, the start element first; compares the local part of the name.
xmlNode* acharNaArvore(xmlNode* raiz, const QString& nome, const char* ns = nullptr)
{
    if (!raiz)
        return nullptr;
    const QByteArray local = NomeLocalXml(nome).toUtf8();
    return acharLocal(raiz, x(local.constData()), ns);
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
    // The document's own canonical form is its root's when nothing but comments stands beside it.
    bool soARaiz = true;
    for (xmlNode* n = doc->children; n; n = n->next)
        soARaiz &= n->type == XML_ELEMENT_NODE || n->type == XML_COMMENT_NODE;
    xmlNode* apice = elemento ? elemento : xmlDocGetRootElement(doc);
    if (soARaiz || apice != xmlDocGetRootElement(doc)) {
        std::string rapida;
        if (CanonizarElementoRapido(apice, rapida))
            return QByteArray::fromStdString(rapida);
    }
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
    // A plain text node: the value is Base64, there is no markup to parse in it.
    xmlNodeSetContent(n, nullptr);
    const QByteArray texto = valor.toUtf8();
    xmlAddChild(
        n, xmlNewDocTextLen(n->doc, reinterpret_cast<const xmlChar*>(texto.constData()), int(texto.size())));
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

// Registers the identifier of the signed element itself, when that element carries it: the one
// the reference must resolve to, whatever other element of the document repeats the value.
bool registrarIdDoAssinado(xmlDoc* doc, xmlNode* assinado, const QByteArray& id)
{
    if (!assinado)
        return false;
    for (xmlAttr* a = assinado->properties; a; a = a->next) {
        if (xmlStrcasecmp(a->name, x("Id")) != 0)
            continue;
        xmlChar* v = xmlNodeListGetString(doc, a->children, 1);
        const bool igual = v && id == reinterpret_cast<const char*>(v);
        if (igual) {
            if (xmlAttr* outro = xmlGetID(doc, v); outro && outro != a)
                xmlRemoveID(doc, outro);
            if (!xmlGetID(doc, v))
                xmlAddID(nullptr, doc, v, a);
        }
        xmlFree(v);
        if (igual)
            return true;
    }
    return false;
}

// A schema changed on disk is parsed again; the one it replaces lives on while a validation
// context of some thread still refers to it.
using SchemaCompilado = std::shared_ptr<xmlSchema>;

struct SchemaGuardado
{
    SchemaCompilado schema;
    // The same schema compiled for the fast acceptor; none when it uses a construct the acceptor
    // does not map.
    std::shared_ptr<const dfe::esquema::Modelo> modelo;
    // The file's state when it was parsed.
    dfe::EstadoArquivo alterado;
};
std::mutex travaSchemas;
// Parsed once and kept for the life of the process: the map is never destroyed, so no schema is
// left behind by a map that went away before the parser library.
std::map<QString, SchemaGuardado>& schemas = *new std::map<QString, SchemaGuardado>;

// Each thread keeps one validation context per schema: made once, it keeps its buffers from one
// note to the next (a context is cleared by each validation and is not shared between threads).
class ContextosDeValidacao
{
public:
    ~ContextosDeValidacao()
    {
        for (auto& [schema, contexto] : contextos_)
            xmlSchemaFreeValidCtxt(contexto);
    }
    xmlSchemaValidCtxtPtr Obter(const SchemaCompilado& schema)
    {
        for (auto it = contextos_.begin(); it != contextos_.end();) {
            if (it->first == schema)
                return it->second;
            // A context of a schema no longer in use by this thread's callers goes with it.
            if (it->first.use_count() == 1) {
                xmlSchemaFreeValidCtxt(it->second);
                it = contextos_.erase(it);
            } else {
                ++it;
            }
        }
        xmlSchemaValidCtxtPtr novo = xmlSchemaNewValidCtxt(schema.get());
        if (novo)
            contextos_.emplace_back(schema, novo);
        return novo;
    }

private:
    std::vector<std::pair<SchemaCompilado, xmlSchemaValidCtxtPtr>> contextos_;
};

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

namespace {

// The identifier the signature's reference names: the attribute of the first element, from the
// document element on, that carries it.
// The element, or the first of its descendants in document order, that carries the attribute.
xmlAttr* comAtributo(xmlNode* n, const xmlChar* nome)
{
    for (xmlAttr* a = n->properties; a; a = a->next)
        if (xmlStrEqual(a->name, nome))
            return a;
    for (xmlNode* f = n->children; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE)
            if (xmlAttr* a = comAtributo(f, nome))
                return a;
    return nullptr;
}

QString identificador(xmlNode* raiz, const QString& docElement, const QString& atributoId)
{
    xmlNode* inicio = docElement.isEmpty() ? raiz : acharNaArvore(raiz, docElement);
    const QByteArray nome = atributoId.toUtf8();
    xmlAttr* a = comAtributo(inicio ? inicio : raiz, x(nome.constData()));
    if (!a)
        return {};
    xmlChar* v = xmlNodeListGetString(a->doc, a->children, 1);
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return r;
}

} // namespace

void TDFeSSLXmlSignLibXml2::AssinarDocumento(xmlDoc* doc, const QString& docElement,
                                             const QString& infElement, const QString& idSignature,
                                             const QString& atributoId, const QString& idValorAssinatura)
{
    xmlNode* raiz = xmlDocGetRootElement(doc);
    if (!raiz)
        throw EZEDiDFeException(QStringLiteral("Erro: Falha ao localizar o nó Raiz"));
    assinar(doc, identificador(raiz, docElement, atributoId.isEmpty() ? QStringLiteral("Id") : atributoId),
            docElement, infElement, idSignature, idValorAssinatura);
}

QByteArray TDFeSSLXmlSignLibXml2::AssinarEEscrever(xmlDoc* doc, const QString& docElement,
                                                   const QString& infElement, const QString& idSignature,
                                                   const QString& atributoId,
                                                   const QString& idValorAssinatura)
{
    xmlNode* raiz = xmlDocGetRootElement(doc);
    if (!raiz)
        throw EZEDiDFeException(QStringLiteral("Erro: Falha ao localizar o nó Raiz"));
    TextoDoAssinado pronto;
    assinar(doc, identificador(raiz, docElement, atributoId.isEmpty() ? QStringLiteral("Id") : atributoId),
            docElement, infElement, idSignature, idValorAssinatura, &pronto);
    QByteArray r;
    if (pronto.no && EscreverElementoRapido(doc, raiz, r, pronto.no, pronto.texto))
        return r;
    return XmlDoNo(doc, raiz);
}

namespace {

// The digests taken as their bytes are made; any other goes through the provider's own hash.
const EVP_MD* digestDoSsl(TSSLDgst d)
{
    return d == dgstSHA256   ? EVP_sha256()
           : d == dgstSHA512 ? EVP_sha512()
           : d == dgstSHA1   ? EVP_sha1()
                             : nullptr;
}

} // namespace

QString TDFeSSLXmlSignLibXml2::digestPeloTexto(xmlDoc* doc, xmlNode* assinado, TextoDoAssinado& pronto)
{
    // The element's text is written once, for the document's text; when everything inside it reads
    // as its canonical form, the digest is taken over the canonical start tag and the rest of that
    // text, and the canonical form is not made apart.
    pronto.no = nullptr;
    if (!assinado || !assinado->children)
        return {};
    bool canonico = false;
    if (!EscreverElementoRapido(doc, assinado, pronto.texto, &canonico))
        return {};
    pronto.no = assinado;
    const EVP_MD* md = digestDoSsl(DFeSSL.SSLDgst);
    for (const xmlNs* d = assinado->nsDef; d; d = d->next)
        canonico &= !d->href || !std::strchr(reinterpret_cast<const char*>(d->href), '>');
    // The start tag ends at the first '>': attribute values have theirs escaped.
    const qsizetype fimAbertura = pronto.texto.indexOf('>') + 1;
    if (!md || !canonico || fimAbertura < 2 || pronto.texto.at(fimAbertura - 2) == '/')
        return {};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1)
        return {};
    if (!CanonizarAberturaRapida(assinado,
                                 [&](const char* p, size_t n) { EVP_DigestUpdate(ctx.get(), p, n); }))
        return {};
    unsigned char h[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_DigestUpdate(ctx.get(), pronto.texto.constData() + fimAbertura,
                         size_t(pronto.texto.size() - fimAbertura)) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), h, &n) != 1)
        return {};
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(h), int(n)).toBase64());
}

QString TDFeSSLXmlSignLibXml2::digestCanonico(xmlDoc* doc, xmlNode* elemento)
{
    // The common digests are taken as the canonical bytes are made, without holding them.
    const EVP_MD* md = digestDoSsl(DFeSSL.SSLDgst);
    bool soARaiz = true;
    for (xmlNode* n = doc->children; n; n = n->next)
        soARaiz &= n->type == XML_ELEMENT_NODE || n->type == XML_COMMENT_NODE;
    if (md && (elemento || soARaiz)) {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        if (ctx && EVP_DigestInit_ex(ctx.get(), md, nullptr) == 1) {
            const bool ok =
                CanonizarElementoRapido(elemento ? elemento : xmlDocGetRootElement(doc),
                                        [&](const char* p, size_t n) { EVP_DigestUpdate(ctx.get(), p, n); });
            unsigned char h[EVP_MAX_MD_SIZE];
            unsigned int n = 0;
            if (ok && EVP_DigestFinal_ex(ctx.get(), h, &n) == 1)
                return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(h), int(n)).toBase64());
        }
    }
    return DFeSSL.CalcHash(canonizar(doc, elemento), DFeSSL.SSLDgst, outBase64, false);
}

void TDFeSSLXmlSignLibXml2::assinar(xmlDoc* doc, const QString& id, const QString& docElement,
                                    const QString& infElement, const QString& idSignature,
                                    const QString& idValorAssinatura, TextoDoAssinado* pronto)
{
    xmlNode* raiz = xmlDocGetRootElement(doc);
    if (xmlNode* velha = acharAssinatura(doc, infElement)) {
        xmlUnlinkNode(velha);
        xmlFreeNode(velha);
    }
    xmlNode* assinado = nullptr;
    if (!id.isEmpty()) {
        assinado = acharNaArvore(raiz, infElement);
        if (!assinado)
            throw EZEDiDFeException(QStringLiteral("Erro: Falha ao localizar o nó de Assinatura"));
    }
    // Without the signature in the tree this is the enveloped-signature transform.
    QString digestValue = pronto ? digestPeloTexto(doc, assinado, *pronto) : QString();
    if (digestValue.isEmpty())
        digestValue = digestCanonico(doc, assinado);

    // The signature's skeleton is parsed once per form and copied in for each document.
    const QString chaveModelo = idSignature + QLatin1Char('\n') + idValorAssinatura + QLatin1Char('\n') +
                                QString::number(DFeSSL.SSLDgst) + QLatin1Char('\n') +
                                (id.isEmpty() ? "" : "#");
    auto& tpl = modelos_[chaveModelo];
    if (!tpl) {
        const QString modelo = SignatureAlgorithmURIs(id.isEmpty() ? QString() : QStringLiteral("ID"), true,
                                                      idSignature, idValorAssinatura, DFeSSL.SSLDgst);
        QString erro;
        tpl = LerXmlSeguro(modelo.toUtf8(), erro);
        if (!tpl)
            throw EZEDiDFeException(mensagemParse());
    }
    xmlNode* destino = docElement.isEmpty() ? raiz : acharNaArvore(raiz, docElement);
    if (!destino)
        throw EZEDiDFeException(QStringLiteral("Nenhum elemento encontrado"));
    // A signature that goes inside the signed element changes its text.
    for (xmlNode* n = destino; pronto && pronto->no && n; n = n->parent)
        if (n == pronto->no)
            pronto->no = nullptr;
    xmlNode* sig = xmlDocCopyNode(xmlDocGetRootElement(tpl.get()), doc, 1);
    xmlAddChild(destino, sig);
    if (xmlNode* ref = acharNaArvore(sig, QStringLiteral("Reference"), kDSig); ref && !id.isEmpty())
        xmlSetProp(ref, x("URI"), x(("#" + id).toUtf8().constData()));

    definirConteudo(sig, "DigestValue", digestValue, "Node DigestValue não encontrado");
    xmlNode* info = acharNaArvore(sig, QStringLiteral("SignedInfo"), kDSig);
    if (!info)
        throw EZEDiDFeException(QStringLiteral("Node SignedInfo não encontrado"));
    definirConteudo(sig, "SignatureValue",
                    DFeSSL.CalcHash(canonizar(doc, info), DFeSSL.SSLDgst, outBase64, true),
                    "Node SignatureValue não encontrado");
    definirConteudo(sig, "X509Certificate", DFeSSL.GetDadosCertificadoBase64(),
                    "Node X509Certificate não encontrado");
}

QString TDFeSSLXmlSignLibXml2::Assinar(const QString& xmlEntrada, const QString& docElement,
                                       const QString& infElement, const QString&, const QString&,
                                       const QString& idSignature, const QString& atributoId,
                                       const QString& idValorAssinatura)
{
    // Line breaks go before signing, so the signed content is exactly the one-line text returned.
    QByteArray xml = xmlEntrada.toUtf8();
    xml.removeIf([](char c) { return c == '\r' || c == '\n'; });
    const QByteArray inicio = xml.left(50).toLower();
    const qsizetype enc = inicio.indexOf("encoding");
    const bool poeDeclaracao = enc < 0 || inicio.indexOf("utf-8", enc) < 0;
    if (poeDeclaracao) {
        const qsizetype a = xml.indexOf("<?");
        const qsizetype b = a < 0 ? -1 : xml.indexOf("?>", a);
        if (a >= 0 && b > a)
            xml.remove(a, b + 2 - a);
    }
    // The reference names the identifier as the text has it, found before anything is parsed.
    const QString id = ExtraiURI(QString::fromUtf8(xml), docElement,
                                 atributoId.isEmpty() ? QStringLiteral("Id") : atributoId);
    QString erro;
    XmlDocPtr doc = LerXmlSeguro(xml, erro);
    if (!doc)
        throw EZEDiDFeException(mensagemParse());
    assinar(doc.get(), id, docElement, infElement, idSignature, idValorAssinatura);

    xmlChar* saida = nullptr;
    int n = 0;
    xmlDocDumpMemoryEnc(doc.get(), &saida, &n, "UTF-8");
    QByteArray r(reinterpret_cast<const char*>(saida), n);
    xmlFree(saida);
    if (poeDeclaracao) {
        const qsizetype b = r.indexOf("?>");
        if (r.startsWith("<?") && b > 0)
            r.remove(0, b + 2);
    }
    r.removeIf([](char c) { return c == '\r' || c == '\n'; });
    return QString::fromUtf8(r);
}

namespace {

// Verifies the signature element with one key (the context takes it over); tells whether a
// reference's digest was what failed.
bool verificarComChave(xmlNode* sig, xmlSecKeyPtr chave, bool& digestFalhou)
{
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    if (!ctx) {
        xmlSecKeyDestroy(chave);
        return false;
    }
    ctx->signKey = chave;
    // Only references inside this document are followed: nothing is fetched from outside.
    ctx->enabledReferenceUris =
        xmlSecTransformUriType(xmlSecTransformUriTypeEmpty | xmlSecTransformUriTypeSameDocument);
    // Only the transforms and algorithms of a fiscal signature run: a document from outside
    // cannot make the check run a style sheet, an XPath or an algorithm the program never signs with.
    for (const xmlSecTransformId t :
         {xmlSecTransformEnvelopedId, xmlSecTransformInclC14NId, xmlSecTransformInclC14NWithCommentsId,
          xmlSecTransformExclC14NId, xmlSecTransformExclC14NWithCommentsId, xmlSecTransformSha1Id,
          xmlSecTransformSha256Id, xmlSecTransformSha512Id})
        xmlSecDSigCtxEnableReferenceTransform(ctx, t);
    for (const xmlSecTransformId t :
         {xmlSecTransformInclC14NId, xmlSecTransformInclC14NWithCommentsId, xmlSecTransformExclC14NId,
          xmlSecTransformExclC14NWithCommentsId, xmlSecTransformRsaSha1Id, xmlSecTransformRsaSha256Id,
          xmlSecTransformRsaSha512Id})
        xmlSecDSigCtxEnableSignatureTransform(ctx, t);
    const bool valida = xmlSecDSigCtxVerify(ctx, sig) >= 0 && ctx->status == xmlSecDSigStatusSucceeded;
    digestFalhou = false;
    if (!valida)
        for (xmlSecSize i = 0; i < xmlSecPtrListGetSize(&ctx->signedInfoReferences); ++i) {
            auto* r =
                static_cast<xmlSecDSigReferenceCtxPtr>(xmlSecPtrListGetItem(&ctx->signedInfoReferences, i));
            if (r && r->status != xmlSecDSigStatusSucceeded)
                digestFalhou = true;
        }
    xmlSecDSigCtxDestroy(ctx);
    return valida;
}

} // namespace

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
    // The text's characters as they stand: a declaration naming Latin-1 tells how the file was
    // once written, and reading these UTF-8 bytes by it again would alter every accent.
    XmlDocPtr doc = LerXmlSeguroDoTexto(xml, erro);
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
    const QByteArray alvo =
        uri && uri[0] == '#' ? QByteArray(reinterpret_cast<const char*>(uri + 1)) : QByteArray();
    xmlFree(uri);
    if (!alvo.isEmpty()) {
        // The reference must name the element the caller asks about: a signature over another
        // element of the same document says nothing of this one's content.
        if (!infElement.isEmpty() &&
            !registrarIdDoAssinado(doc.get(), acharNaArvore(raiz, infElement), alvo)) {
            msgErro =
                QStringLiteral("DigestValue não confere. Conteúdo de \"%1\" foi alterado").arg(infElement);
            return false;
        }
        if (infElement.isEmpty())
            registrarId(doc.get(), raiz, alvo);
    }

    // The certificates the signature carries: the signer's, and with it, as some signers write
    // it, the chain above it, in any order.
    std::vector<QByteArray> certificados;
    for (xmlNode* n = acharNaArvore(sig, QStringLiteral("X509Data"), kDSig); n; n = nullptr)
        for (xmlNode* c = n->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, x("X509Certificate")) &&
                temNamespace(c, kDSig)) {
                xmlChar* texto = xmlNodeGetContent(c);
                const QByteArray der =
                    QByteArray::fromBase64(texto ? reinterpret_cast<const char*>(texto) : "");
                xmlFree(texto);
                if (!der.isEmpty())
                    certificados.push_back(der);
            }
    // A certificate carried in the signature gives the key; trust in it is the caller's business.
    // The signature holds when the key of one of them verifies it.
    bool algumaChave = false;
    for (const QByteArray& der : certificados) {
        xmlSecKeyPtr chave = xmlSecCryptoAppKeyLoadMemory(
            reinterpret_cast<const xmlSecByte*>(der.constData()), static_cast<xmlSecSize>(der.size()),
            xmlSecKeyDataFormatCertDer, nullptr, nullptr, nullptr);
        if (!chave)
            continue;
        algumaChave = true;
        bool digestFalhou = false;
        if (verificarComChave(sig, chave, digestFalhou)) {
            msgErro.clear();
            return true;
        }
        msgErro =
            digestFalhou
                ? QStringLiteral("DigestValue não confere. Conteúdo de \"%1\" foi alterado").arg(infElement)
                : QStringLiteral("Assinatura inválida: SignatureValue não confere");
        // Changed content fails under every key alike.
        if (digestFalhou)
            return false;
    }
    if (!algumaChave)
        msgErro = QStringLiteral("Certificado da assinatura inválido");
    return false;
}

namespace {

// A document just read, checked against the schema; one the parser could not read fails with the
// parser's message.
bool ValidarLidoComSchema(const XmlDocPtr& doc, const QString& arqSchema, QString& msgErro)
{
    if (!doc || !xmlDocGetRootElement(doc.get())) {
        msgErro = mensagemParse();
        return false;
    }
    return ValidarDocumentoComSchema(doc.get(), arqSchema, msgErro);
}

} // namespace

namespace {

// The schema file parsed for libxml2 and compiled for the fast acceptor, kept while the file is
// unchanged; false with the message when it is missing or does not parse.
bool esquemaGuardado(const QString& arqSchema, SchemaCompilado& schema,
                     std::shared_ptr<const dfe::esquema::Modelo>& modelo, QString& msgErro)
{
    // One look at the file tells both whether it is there and whether it changed since parsed.
    const dfe::EstadoArquivo alterado = dfe::EstadoDoArquivo(arqSchema);
    if (!alterado.existe) {
        xmlResetLastError();
        msgErro = QStringLiteral("Error: não foi possivel criar um contexto de validação para o Schema") +
                  QStringLiteral(" --> 1549 - failed to load external entity \"%1\"").arg(arqSchema);
        return false;
    }
    {
        std::lock_guard l(travaSchemas);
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
            g.schema = SchemaCompilado(novo, xmlSchemaFree);
            g.modelo = dfe::esquema::CompilarModelo(arqSchema.toStdString());
            g.alterado = alterado;
        }
        schema = g.schema;
        modelo = g.modelo;
    }
    return true;
}

// Validates the whole document, or one element of it (`elemento`) against the schema's global
// declaration of its name.
bool validarNoSchemaLibXml2(xmlDoc* doc, xmlNode* elemento, const QString& arqSchema, QString& msgErro)
{
    InicializarLibXml2();
    SchemaCompilado schema;
    std::shared_ptr<const dfe::esquema::Modelo> modelo;
    if (!esquemaGuardado(arqSchema, schema, modelo, msgErro))
        return false;
    // A whole document the acceptor finds valid is valid to libxml2 as well; any other goes to
    // libxml2, which gives the verdict and its message.
    if (!elemento && modelo && dfe::esquema::AceitarDocumento(*modelo, doc))
        return true;
    // A parsed schema is read-only: each thread validates with contexts of its own.
    thread_local ContextosDeValidacao contextos;
    xmlSchemaValidCtxtPtr vctx = contextos.Obter(schema);
    if (!vctx) {
        msgErro =
            QStringLiteral("Erro: Não foi possivel criar um contexto para o Schema") + DetalheErroLibXml2();
        return false;
    }
    QString detalhe;
    xmlSchemaSetValidStructuredErrors(vctx, coletarErroSchema, &detalhe);
    const int r = elemento ? xmlSchemaValidateOneElement(vctx, elemento) : xmlSchemaValidateDoc(vctx, doc);
    xmlSchemaSetValidStructuredErrors(vctx, nullptr, nullptr);
    if (r == 0)
        return true;
    msgErro =
        detalhe.isEmpty() ? QStringLiteral("Erro indefinido, ao validar o Documento com o Schema") : detalhe;
    return false;
}

} // namespace

bool ValidarDocumentoComSchema(xmlDoc* doc, const QString& arqSchema, QString& msgErro)
{
    return validarNoSchemaLibXml2(doc, nullptr, arqSchema, msgErro);
}

bool ValidarElementoComSchema(xmlNode* elemento, const QString& arqSchema, QString& msgErro)
{
    return validarNoSchemaLibXml2(elemento ? elemento->doc : nullptr, elemento, arqSchema, msgErro);
}

namespace {

struct LeituraAceita
{
    dfe::esquema::AceitacaoPorEventos aceitacao;
    // Something the events do not carry as the tree holds it: an entity reference, or an attribute
    // value with "&" (the parser hands it on as "&#38;" for the tree to decode).
    bool outro = false;
};

LeituraAceita& leitura(void* ctx)
{
    return *static_cast<LeituraAceita*>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
}

std::string_view vista(const xmlChar* t, std::size_t n)
{
    return {reinterpret_cast<const char*>(t), n};
}

// The text checked by the fast acceptor as libxml2's parser reads it, no tree built: the same
// parser, options and encoding as LerXmlSeguro (`codificacao` none, no other options) or
// LerXmlSeguroDoTexto ("UTF-8", XML_PARSE_IGNORE_ENC). The declarations still go to libxml2's
// own handlers, so a DOCTYPE is seen as it is there.
bool aceitoPeloTexto(const dfe::esquema::Modelo& modelo, const QByteArray& bytes, const char* codificacao,
                     int outrasOpcoes)
{
    // libxml2 makes no parser for an empty text.
    if (bytes.isEmpty())
        return false;
    std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> ctxt(xmlNewParserCtxt(), xmlFreeParserCtxt);
    if (!ctxt)
        return false;
    LeituraAceita lida{dfe::esquema::AceitacaoPorEventos(modelo)};
    ctxt->_private = &lida;
    xmlSAXHandler* sax = ctxt->sax;
    sax->startElementNs = [](void* ctx, const xmlChar* nome, const xmlChar*, const xmlChar* ns, int,
                             const xmlChar**, int n, int, const xmlChar** atributos) {
        LeituraAceita& l = leitura(ctx);
        l.aceitacao.Abrir(vista(nome, xmlStrlen(nome)), ns ? vista(ns, xmlStrlen(ns)) : std::string_view());
        for (int i = 0; i < n; ++i) {
            const xmlChar** a = atributos + 5 * i;
            const auto valor = vista(a[3], std::size_t(a[4] - a[3]));
            l.outro |= valor.find('&') != std::string_view::npos;
            l.aceitacao.Atributo(vista(a[0], xmlStrlen(a[0])), valor,
                                 a[2] ? vista(a[2], xmlStrlen(a[2])) : std::string_view());
        }
    };
    sax->endElementNs = [](void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
        leitura(ctx).aceitacao.Fechar();
    };
    sax->characters = [](void* ctx, const xmlChar* t, int n) {
        leitura(ctx).aceitacao.Texto(vista(t, std::size_t(n)));
    };
    sax->ignorableWhitespace = sax->characters;
    sax->cdataBlock = [](void* ctx, const xmlChar* t, int n) {
        leitura(ctx).aceitacao.Texto(vista(t, std::size_t(n)), true);
    };
    sax->comment = [](void* ctx, const xmlChar*) { leitura(ctx).aceitacao.Comentario(); };
    sax->processingInstruction = [](void* ctx, const xmlChar*, const xmlChar*) {
        leitura(ctx).aceitacao.Comentario();
    };
    sax->reference = [](void* ctx, const xmlChar*) { leitura(ctx).outro = true; };
    const int opcoes = XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR | outrasOpcoes;
    XmlDocPtr doc(
        xmlCtxtReadMemory(ctxt.get(), bytes.constData(), int(bytes.size()), nullptr, codificacao, opcoes));
    return doc && !doc->intSubset && !doc->extSubset && !lida.outro && lida.aceitacao.Aceito();
}

// A text the fast acceptor finds valid as it is read is valid; any other is read into a tree by
// `ler` (the same parser) and checked as before, which gives the parser's or libxml2's verdict and
// message.
template <class Ler>
bool validarTextoComSchema(const QByteArray& bytes, const char* codificacao, int outrasOpcoes,
                           const QString& arqSchema, QString& msgErro, Ler ler)
{
    SchemaCompilado schema;
    std::shared_ptr<const dfe::esquema::Modelo> modelo;
    QString naoUsada;
    if (esquemaGuardado(arqSchema, schema, modelo, naoUsada) && modelo &&
        aceitoPeloTexto(*modelo, bytes, codificacao, outrasOpcoes))
        return true;
    return ValidarLidoComSchema(ler(), arqSchema, msgErro);
}

} // namespace

bool ValidarXmlComSchema(const QByteArray& xml, const QString& arqSchema, QString& msgErro)
{
    InicializarLibXml2();
    return validarTextoComSchema(xml, nullptr, 0, arqSchema, msgErro, [&] {
        QString erro;
        return LerXmlSeguro(xml, erro);
    });
}

bool TDFeSSLXmlSignLibXml2::Validar(const QString& xml, const QString& arqSchema, QString& msgErro)
{
    // As the signature check: the text's characters, whatever encoding its declaration names.
    InicializarLibXml2();
    return validarTextoComSchema(xml.toUtf8(), "UTF-8", XML_PARSE_IGNORE_ENC, arqSchema, msgErro, [&] {
        QString erro;
        return LerXmlSeguroDoTexto(xml, erro);
    });
}

namespace {

// The writer's elements take their namespace from the root's declaration only when the text is
// written; the check works on the tree, so each element is put in the namespace it inherits.
void herdarNamespaceDoPai(xmlNode* n, xmlNs* herdado)
{
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        xmlNs* ns = herdado;
        for (xmlNs* d = n->nsDef; d; d = d->next)
            if (!d->prefix)
                ns = d;
        if (!n->ns && ns)
            xmlSetNs(n, ns);
        herdarNamespaceDoPai(n->children, n->ns && !n->ns->prefix ? n->ns : ns);
    }
}

} // namespace

void HerdarNamespaces(xmlDoc* doc)
{
    // The same walk without a call per element: the namespace each level inherits is kept on a
    // stack; a tree deeper than it goes on below that depth by the walk above.
    constexpr int kNiveis = 64;
    xmlNs* herdados[kNiveis];
    int nivel = 0;
    xmlNs* herdado = nullptr;
    xmlNode* n = xmlDocGetRootElement(doc);
    while (n) {
        if (n->type == XML_ELEMENT_NODE) {
            xmlNs* ns = herdado;
            for (xmlNs* d = n->nsDef; d; d = d->next)
                if (!d->prefix)
                    ns = d;
            if (!n->ns && ns)
                n->ns = ns; // what xmlSetNs does to an element
            xmlNs* dosFilhos = n->ns && !n->ns->prefix ? n->ns : ns;
            if (n->children && nivel < kNiveis) {
                herdados[nivel++] = herdado;
                herdado = dosFilhos;
                n = n->children;
                continue;
            }
            if (n->children)
                herdarNamespaceDoPai(n->children, dosFilhos);
        }
        while (!n->next) {
            if (nivel == 0)
                return;
            n = n->parent;
            herdado = herdados[--nivel];
        }
        n = n->next;
    }
}
