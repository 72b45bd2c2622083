/*
 * Reads, queries, validates and rewrites XML with libxml2. TznXPath owns one parsed document, and
 * the nodes it hands out point into that tree, so they last only until the next load or the end of
 * the object. Validation goes through esquemaDoArquivo, which keeps parsed schemas in a
 * process-wide map under a mutex and parses a file again when its state on disk has changed.
 * TznSchemaValidator wraps this for callers that work in steps: folder, schema file, XML, then
 * errors. The text routines normalise line breaks and strip wrappers, and SelecionarRpsDoLote uses
 * them to try several readings of one batch.
 */
#include "fiscal/nfse/engine/xml_utils.h"

#include "fiscal/dfe/estado_arquivo.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <libxml/parser.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlschemas.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

// The pointer leads into the array's own buffer and lasts only as long as it does. A temporary is
// fine as a direct argument, because it lives until the call ends.
const xmlChar* xc(const QByteArray& b)
{
    return reinterpret_cast<const xmlChar*>(b.constData());
}

// libxml2 keeps its strings in UTF-8 whatever the source's encoding. Null, its answer for
// something absent, becomes an empty text.
QString deXml(const xmlChar* s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString();
}

// A parsed schema with the state its file had when it was read. The struct frees nothing itself:
// esquemaDoArquivo releases the pointers when it replaces an entry.
struct SchemaEmCache
{
    xmlSchemaPtr schema = nullptr;
    dfe::EstadoArquivo alterado;
    xmlDocPtr documento = nullptr; // the schema's text as parsed, when its references were rewritten
};

// A schema of a layout's own (beside its mapping) may include or import an official one by its path
// under the official schemas, as the layout's datasets read it: such a reference, found neither
// beside the file nor anywhere else, is pointed at the official file. Null when nothing needs it.
xmlDocPtr esquemaComReferenciasOficiais(const QFileInfo& info)
{
    // XML_PARSE_NONET keeps the parser from fetching anything over the network. A file that cannot
    // be read gives null, and the caller then parses it by its path and collects the errors there.
    xmlDocPtr doc =
        xmlReadFile(QFile::encodeName(info.absoluteFilePath()).constData(), nullptr, XML_PARSE_NONET);
    if (!doc)
        return nullptr;
    bool mudou = false;
    // Only the direct children of the root are visited, which is where XSD puts these references.
    for (xmlNode* n = xmlDocGetRootElement(doc) ? xmlDocGetRootElement(doc)->children : nullptr; n;
         n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        // The name comes without its prefix, so "xs:include" and "xsd:include" are both
        // recognised.
        const QString nome = deXml(n->name);
        if (nome != QLatin1String("include") && nome != QLatin1String("import") &&
            nome != QLatin1String("redefine"))
            continue;
        // xmlGetProp returns a copy that must be freed, or null when the attribute is absent,
        // which ends as an empty `local`.
        xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>("schemaLocation"));
        const QString local = deXml(v);
        xmlFree(v);
        // A reference is left alone when it has no location, is a URL or an absolute path, or is
        // found beside the schema. The file beside it therefore wins over an official one of the
        // same name.
        if (local.isEmpty() || local.contains(QStringLiteral("://")) || QDir::isAbsolutePath(local) ||
            QFileInfo::exists(info.dir().filePath(local)))
            continue;
        const QString oficial = QDir(PastaSchemasInstalados()).filePath(local);
        if (!QFileInfo::exists(oficial))
            continue;
        // Written as an absolute path, because a relative one would be resolved from the layout's
        // own folder.
        xmlSetProp(n, reinterpret_cast<const xmlChar*>("schemaLocation"),
                   xc(QFileInfo(oficial).absoluteFilePath().toUtf8()));
        mudou = true;
    }
    // Without a change the tree is of no use: null tells esquemaDoArquivo to parse the file by its
    // path.
    if (!mudou) {
        xmlFreeDoc(doc);
        return nullptr;
    }
    return doc;
}

// Held by esquemaDoArquivo while it looks up, parses and stores, so two threads do not parse the
// same schema at once.
std::mutex& travaSchemasNFSe()
{
    static std::mutex m;
    return m;
}

// Kept for the life of the process: the map is never destroyed, so no parsed schema is left
// behind by a map that went away before the parser library.
std::map<QString, SchemaEmCache>& schemasNFSe()
{
    static auto& m = *new std::map<QString, SchemaEmCache>;
    return m;
}

void juntarErroSchema(void* destino, const xmlError* erro)
{
    if (!erro || !erro->message)
        return;
    // `destino` is the QStringList whose address was given when the handler was set; a handler set
    // with anything else would break this cast.
    auto* lista = static_cast<QStringList*>(destino);
    lista->append(QString::fromUtf8(erro->message).trimmed());
}

void juntarErroSchemaPtr(void* destino, xmlErrorPtr erro)
{
    juntarErroSchema(destino, erro);
}

xmlSchemaPtr esquemaDoArquivo(const QString& arquivo, QStringList& erros)
{
    const QFileInfo info(arquivo);
    std::lock_guard l(travaSchemasNFSe());
    auto& cache = schemasNFSe();
    auto it = cache.find(info.absoluteFilePath());
    // The state is taken before the parse, so a file that changes meanwhile no longer equals the
    // stored state and is read again on the next call.
    const dfe::EstadoArquivo estado = dfe::EstadoDoArquivo(info.absoluteFilePath());
    // A file that no longer exists is never answered from the map: it goes on to the parse, which
    // reports it.
    if (it != cache.end() && estado.existe && it->second.alterado == estado)
        return it->second.schema;
    InicializarLibXml2();
    xmlDocPtr documento = esquemaComReferenciasOficiais(info);
    // A tree with rewritten references is parsed from memory; otherwise libxml2 opens the file
    // itself.
    std::unique_ptr<xmlSchemaParserCtxt, decltype(&xmlSchemaFreeParserCtxt)> ctx(
        documento ? xmlSchemaNewDocParserCtxt(documento)
                  : xmlSchemaNewParserCtxt(QFile::encodeName(info.absoluteFilePath()).constData()),
        xmlSchemaFreeParserCtxt);
    if (!ctx) {
        // `documento` may be null here, which xmlFreeDoc accepts.
        xmlFreeDoc(documento);
        erros << QStringLiteral("Não foi possível ler o schema %1").arg(arquivo);
        return nullptr;
    }
    xmlSchemaSetParserStructuredErrors(ctx.get(), juntarErroSchemaPtr, &erros);
    xmlSchemaPtr schema = xmlSchemaParse(ctx.get());
    // The context still points to the document, so it goes before the document can be freed below.
    ctx.reset();
    if (!schema) {
        xmlFreeDoc(documento);
        // A general message is added only when the parser gave none, so a null result always comes
        // with a reason.
        if (erros.isEmpty())
            erros << QStringLiteral("Não foi possível ler o schema %1").arg(arquivo);
        return nullptr;
    }
    // The old schema is freed only once its successor has been parsed; after a failed parse the
    // entry stays as it was.
    if (it != cache.end() && it->second.schema) {
        xmlSchemaFree(it->second.schema);
        xmlFreeDoc(it->second.documento);
    }
    // The tree is kept beside its schema because a schema made from a caller's document does not
    // free that document.
    cache[info.absoluteFilePath()] = {schema, estado, documento};
    return schema;
}

} // namespace

QByteArray Utf8(const QString& texto)
{
    return texto.toUtf8();
}

void TznXPath::LoadXML(const QString& xml)
{
    // A text was decoded once already (a reply by its charset, a stored column): its characters
    // are read as they stand, whatever encoding its declaration still names.
    QString erro;
    // The flag records whether the text came with a declaration, so GetXML can return it in the
    // same form. The first 200 characters are for the error message.
    Carregar(LerXmlSeguroDoTexto(xml, erro), xml.trimmed().startsWith(QLatin1String("<?xml")), erro,
             xml.left(200));
}

void TznXPath::LoadXML(const QByteArray& xml)
{
    QString erro;
    // The bytes are handed over undecoded; only the sample for the error message is read as UTF-8.
    Carregar(LerXmlSeguro(xml, erro), xml.trimmed().startsWith("<?xml"), erro,
             QString::fromUtf8(xml.left(200)));
}

void TznXPath::Carregar(XmlDocPtr doc, bool comDeclaracao, const QString& erro, const QString& inicio)
{
    // Thrown before any member changes, so a failed load leaves the earlier document and its
    // selections in place.
    if (!doc)
        throw std::runtime_error(
            QStringLiteral("could not load xml %1 [%2]").arg(erro, inicio).toStdString());
    comDeclaracao_ = comDeclaracao;
    doc_ = std::move(doc);
    // The selected node and list pointed into the tree just replaced and must not outlive it. The
    // registered namespaces are kept and serve the new document too.
    no_ = nullptr;
    lista_.clear();
}

QString TznXPath::GetXML() const
{
    if (!doc_)
        return {};
    if (!comDeclaracao_)
        return XmlDoElemento(xmlDocGetRootElement(doc_.get()));
    // libxml2 allocates the buffer, so it is released with xmlFree once the text is copied. The
    // trim below drops the line break it writes at the end.
    xmlChar* saida = nullptr;
    int n = 0;
    xmlDocDumpMemoryEnc(doc_.get(), &saida, &n, "UTF-8");
    QString r = QString::fromUtf8(reinterpret_cast<const char*>(saida), n);
    xmlFree(saida);
    return r.trimmed();
}

void TznXPath::SetSelectionNamespaces(const QString& declaracoes)
{
    // Each call replaces the earlier prefixes instead of adding to them.
    namespaces_.clear();
    // The value ends at the same kind of quote that opened it. A plain "xmlns=" is passed over,
    // since XPath 1.0 has no default namespace to bind it to.
    static const QRegularExpression re(QStringLiteral("xmlns:([\\w.-]+)\\s*=\\s*([\"'])(.*?)\\2"));
    auto it = re.globalMatch(declaracoes);
    while (it.hasNext()) {
        const auto m = it.next();
        namespaces_.emplace_back(m.captured(1).toUtf8(), m.captured(3).toUtf8());
    }
}

namespace {

// The commonest selections, "//*[local-name()='X']" and the union of "//*[local-name()='X']/@A"
// over attribute names, answered by one walk of the tree instead of an XPath over the whole
// document per part; the same nodes in the same (document) order. False for any other expression.
bool selecionarPorNomeLocal(xmlDoc* doc, const QString& xpath, std::vector<xmlNode*>& r)
{
    // Group 2 is the element's name and group 3 the attribute's, absent when the element itself is
    // wanted. The anchors make the whole part match, so a longer path or a further predicate is
    // refused.
    static const QRegularExpression parte(QStringLiteral(
        R"(^//\*\[local-name\(\)=(["'])([A-Za-z_][A-Za-z0-9_.-]*)\1\](?:/@([A-Za-z_][A-Za-z0-9_.-]*))?$)"));
    if (!xpath.startsWith(QLatin1String("//*[local-name()=")))
        return false;
    QByteArray elemento;
    std::vector<QByteArray> atributos;
    bool semAtributo = false;
    // The names the pattern accepts cannot contain "|", so splitting there is exact. Each part
    // must name the same element. `r` is still untouched when this returns false, so Selecionar
    // can start the general XPath with an empty list.
    for (const QString& p : xpath.split(QLatin1Char('|'))) {
        const QRegularExpressionMatch m = parte.match(p);
        if (!m.hasMatch())
            return false;
        const QByteArray e = m.captured(2).toUtf8();
        if (!elemento.isEmpty() && e != elemento)
            return false;
        elemento = e;
        if (m.captured(3).isEmpty())
            semAtributo = true;
        else
            atributos.push_back(m.captured(3).toUtf8());
    }
    // A union of elements and their attributes is left to the general XPath.
    if (semAtributo && !atributos.empty())
        return false;
    const auto nome = reinterpret_cast<const xmlChar*>(elemento.constData());
    std::function<void(xmlNode*)> andar = [&](xmlNode* n) {
        // A node is taken before its children, and siblings in turn, which is document order. The
        // walk also goes into a matching element, so nested elements of the same name are found.
        for (; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE)
                continue;
            if (xmlStrEqual(n->name, nome)) {
                if (semAtributo)
                    r.push_back(n);
                // One pass over the element's attributes gives them in the order they are written,
                // whatever the order of the union. Those with a namespace are skipped, as an
                // unprefixed "@A" in XPath does not match them.
                for (xmlAttr* a = n->properties; a && !semAtributo; a = a->next)
                    if (!a->ns && std::any_of(atributos.begin(), atributos.end(), [a](const QByteArray& b) {
                            return xmlStrEqual(a->name, reinterpret_cast<const xmlChar*>(b.constData()));
                        }))
                        r.push_back(reinterpret_cast<xmlNode*>(a));
            }
            andar(n->children);
        }
    };
    andar(xmlDocGetRootElement(doc));
    return true;
}

} // namespace

std::vector<xmlNode*> TznXPath::Selecionar(const QString& xpath) const
{
    std::vector<xmlNode*> r;
    if (!doc_)
        return r;
    if (selecionarPorNomeLocal(doc_.get(), xpath, r))
        return r;
    std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> ctx(xmlXPathNewContext(doc_.get()),
                                                                         xmlXPathFreeContext);
    // An expression with a prefix that was not registered fails to evaluate and ends as an empty
    // list below.
    for (const auto& [p, uri] : namespaces_)
        xmlXPathRegisterNs(ctx.get(), xc(p), xc(uri));
    ctx->node = xmlDocGetRootElement(doc_.get()) ? reinterpret_cast<xmlNode*>(doc_.get()) : nullptr;
    const QByteArray expr = xpath.toUtf8();
    std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> obj(
        xmlXPathEvalExpression(xc(expr), ctx.get()), xmlXPathFreeObject);
    // An invalid expression, or one that yields a number, text or boolean, gives the same empty
    // list as one that matches nothing.
    if (!obj || obj->type != XPATH_NODESET || !obj->nodesetval)
        return r;
    // Only pointers are copied. Elements and attributes belong to `doc_`, so they survive the
    // release of the XPath result.
    for (int i = 0; i < obj->nodesetval->nodeNr; ++i)
        r.push_back(obj->nodesetval->nodeTab[i]);
    return r;
}

bool TznXPath::SelectNode(const QString& xpath)
{
    const auto r = Selecionar(xpath);
    // A search without a match clears the earlier selection instead of keeping it.
    no_ = r.empty() ? nullptr : r.front();
    return no_ != nullptr;
}

bool TznXPath::SelectNodes(const QString& xpath)
{
    lista_ = Selecionar(xpath);
    return !lista_.empty();
}

xmlNode* TznXPath::GetLastNode() const
{
    // This is the last child of the document node, which may be a comment after the root element;
    // Raiz gives the element itself.
    return doc_ ? xmlGetLastChild(reinterpret_cast<xmlNode*>(doc_.get())) : nullptr;
}

xmlNode* TznXPath::Raiz() const
{
    return doc_ ? xmlDocGetRootElement(doc_.get()) : nullptr;
}

QString NomeLocal(const xmlNode* no)
{
    return no ? deXml(no->name) : QString();
}

QString UriNamespace(const xmlNode* no)
{
    return no && no->ns ? deXml(no->ns->href) : QString();
}

QString PrefixoNamespace(const xmlNode* no)
{
    // A default namespace has a null prefix, so it gives the same empty text as no namespace;
    // UriNamespace tells the two apart.
    return no && no->ns ? deXml(no->ns->prefix) : QString();
}

QString ValorDoNo(xmlNode* no)
{
    if (!no)
        return {};
    // Joins the text of all descendants with entities already decoded: "<a>x<b>y</b></a>" gives
    // "xy". The string is a copy and must be freed.
    xmlChar* c = xmlNodeGetContent(no);
    QString r = deXml(c);
    xmlFree(c);
    return r;
}

QString XmlDoElemento(xmlNode* no)
{
    if (!no)
        return {};
    // The root, whose parent is the document, has nothing to inherit and is written directly.
    if (!no->parent || no->parent->type != XML_ELEMENT_NODE)
        return QString::fromUtf8(XmlDoNo(no->doc, no));
    // An inner element carries the namespaces it inherits, so its text stands on its own.
    XmlDocPtr copia(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
    xmlNode* raiz = xmlDocCopyNode(no, copia.get(), 1);
    // Attaching the copy makes `copia` its owner, so it is freed with the document when the
    // function returns.
    xmlDocSetRootElement(copia.get(), raiz);
    return QString::fromUtf8(XmlDoNo(copia.get(), raiz));
}

QString AtributoDoNo(xmlNode* no, const QString& nome)
{
    if (!no)
        return {};
    // An absent attribute and an empty one both give an empty text.
    xmlChar* v = xmlGetProp(no, xc(nome.toUtf8()));
    QString r = deXml(v);
    xmlFree(v);
    return r;
}

void DefinirAtributoNo(xmlNode* no, const QString& nome, const QString& valor)
{
    // Replaces the value if the attribute exists and adds it otherwise.
    xmlSetProp(no, xc(nome.toUtf8()), xc(valor.toUtf8()));
}

bool DeclaraUtf8OuNada(const QByteArray& xml)
{
    QByteArrayView t(xml);
    // The three bytes are the UTF-8 byte order mark, which may stand before the declaration.
    if (t.startsWith("\xEF\xBB\xBF"))
        t = t.sliced(3);
    // Without a declaration or a mark for another encoding, XML is UTF-8 by definition; a
    // declaration that names no encoding, further down, counts the same.
    if (!t.startsWith("<?xml"))
        return true;
    const qsizetype fim = t.indexOf("?>");
    if (fim < 0)
        return false;
    const QByteArrayView declaracao = t.first(fim);
    qsizetype i = declaracao.indexOf("encoding");
    if (i < 0)
        return true;
    // 8 is the length of "encoding". White space is allowed on both sides of the "=".
    i += 8;
    const auto pularBrancos = [&] {
        while (i < declaracao.size() && (declaracao[i] == ' ' || declaracao[i] == '\t' ||
                                         declaracao[i] == '\r' || declaracao[i] == '\n'))
            ++i;
    };
    pularBrancos();
    if (i >= declaracao.size() || declaracao[i] != '=')
        return false;
    ++i;
    pularBrancos();
    if (i >= declaracao.size() || (declaracao[i] != '"' && declaracao[i] != '\''))
        return false;
    const char aspa = declaracao[i++];
    const qsizetype fimValor = declaracao.indexOf(aspa, i);
    // The value must be exactly five characters long and equal "UTF-8" in either case, so "utf-8"
    // passes and "utf8" does not. A missing closing quote gives -1, which never equals i + 5.
    return fimValor == i + 5 && qstrnicmp(declaracao.data() + i, "UTF-8", 5) == 0;
}

namespace {

bool validarLido(xmlSchemaPtr schema, xmlDoc* doc, QStringList& erros)
{
    // A parsed schema is read-only: each validation has a context of its own.
    std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> v(xmlSchemaNewValidCtxt(schema),
                                                                             xmlSchemaFreeValidCtxt);
    xmlSchemaSetValidStructuredErrors(v.get(), juntarErroSchemaPtr, &erros);
    const int rc = xmlSchemaValidateDoc(v.get(), doc);
    // A positive code means an invalid document and a negative one an internal failure. Both give
    // false, and this line makes sure there is a message even when the library reported none.
    if (rc != 0 && erros.isEmpty())
        erros << QStringLiteral("Documento inválido");
    return rc == 0;
}

} // namespace

bool ValidarComEsquema(const QByteArray& xml, const QString& arquivoEsquema, QStringList& erros)
{
    erros.clear();
    // The schema comes first, so when it cannot be read only its errors are listed and the XML is
    // not parsed at all.
    xmlSchemaPtr schema = esquemaDoArquivo(arquivoEsquema, erros);
    if (!schema)
        return false;
    QString erro;
    XmlDocPtr doc = LerXmlSeguro(xml, erro);
    if (!doc) {
        erros << erro;
        return false;
    }
    return validarLido(schema, doc.get(), erros);
}

bool ValidarLidoComEsquema(xmlDoc* doc, const QString& arquivoEsquema, QStringList& erros)
{
    // Drops the errors of an earlier call. `doc` stays the caller's and is not freed here.
    erros.clear();
    xmlSchemaPtr schema = esquemaDoArquivo(arquivoEsquema, erros);
    return schema && validarLido(schema, doc, erros);
}

void TznSchemaValidator::SetSchemaFolder(const QString& pasta)
{
    const QString base = ExpandirCaminhoGov(pasta);
    if (!QFileInfo(base).isDir())
        throw EznException(QStringLiteral("Invalid Schema Folder %1. Directory doesn´t exist.").arg(pasta));
    // Stored as an absolute path, so a later change of the working directory does not matter to
    // AddSchema.
    pasta_ = QDir(base).absolutePath();
}

void TznSchemaValidator::AddSchema(const QString&, const QString& arquivo)
{
    // Only one file is kept, so a further call replaces it, and the namespace argument is not
    // used. A relative name is joined to the folder known at this moment, so SetSchemaFolder has
    // to come first.
    arquivo_ =
        QFileInfo(arquivo).isRelative() && !pasta_.isEmpty() ? QDir(pasta_).filePath(arquivo) : arquivo;
}

void TznSchemaValidator::LoadXML(const QString& xml)
{
    xml_ = xml.toUtf8();
    QString erro;
    // Parsed only to refuse text that is not well-formed; the tree is dropped and
    // ValidarComEsquema reads the stored bytes again.
    if (!LerXmlSeguro(xml_, erro))
        throw std::runtime_error(
            QStringLiteral("could not load xml %1 [%2]").arg(erro, xml.left(200)).toStdString());
}

QStringList TznSchemaValidator::GetValidationErrors()
{
    QStringList erros;
    // Without a schema nothing is checked, and the empty list reads the same as a valid document.
    if (arquivo_.isEmpty())
        return erros;
    ValidarComEsquema(xml_, arquivo_, erros);
    return erros;
}

QString TznSchemaValidator::GetErrorsText()
{
    QString r;
    // Each call validates anew, here and in ListErrors; no result is stored.
    for (const QString& e : GetValidationErrors())
        r += e + QStringLiteral("\r\n");
    return r;
}

void TznSchemaValidator::ListErrors(QStringList* lista)
{
    if (!lista)
        return;
    lista->append(GetValidationErrors());
}

bool XmlBemFormado(const QString& texto)
{
    QString erro;
    return bool(LerXmlSeguroDoTexto(texto, erro));
}

void ConverterTagsBr(QString& texto)
{
    // The tag is matched in lower case, in its three usual spellings. An unclosed "<br>" would
    // make the text unreadable as XML, so this has to run before a parse.
    texto.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    texto.replace(QStringLiteral("<br/>"), QStringLiteral("\n"));
    texto.replace(QStringLiteral("<br />"), QStringLiteral("\n"));
}

QString AjustarLinhasXml(const QString& texto)
{
    // "\r\n" is the first alternative, so a Windows line end counts as one break and not two.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    QStringList linhas = texto.split(quebra);
    // A final line break ends the last line; it starts none after it.
    if (linhas.last().isEmpty())
        linhas.removeLast();
    QString r;
    // Three more per line: the leading space and the two characters of the line end.
    r.reserve(texto.size() + linhas.size() * 3);
    for (const QString& l : linhas) {
        const QString t = l.trimmed();
        // A line that does not start with a tag continues a text. The space keeps its words apart
        // once the breaks are gone: "<a>one", "two</a>" becomes "<a>one two</a>" in
        // RemoverQuebrasDeLinhaXml.
        if (!t.isEmpty() && !t.startsWith(QLatin1Char('<')))
            r += QLatin1Char(' ');
        r += t;
        r += QStringLiteral("\r\n");
    }
    return r;
}

QString RemoverQuebrasDeLinhaXml(const QString& texto)
{
    // A one-line text is the common case of the signing loop: nothing to adjust but its ends.
    if (!texto.contains(QLatin1Char('\n')) && !texto.contains(QLatin1Char('\r')) &&
        !texto.contains(QLatin1Char('\t'))) {
        const QString t = texto.trimmed();
        // The same result the long way gives, leading space included: "abc" becomes " abc".
        return (!t.isEmpty() && !t.startsWith(QLatin1Char('<'))) ? QLatin1Char(' ') + t : t;
    }
    QString r = AjustarLinhasXml(texto);
    // The breaks go only after AjustarLinhasXml has put spaces where lines join. A tab inside a
    // line disappears without leaving a space.
    r.remove(QLatin1Char('\n'));
    r.remove(QLatin1Char('\r'));
    r.remove(QLatin1Char('\t'));
    return r;
}

QString FormatarXml(const QString& texto)
{
    QString r = RemoverQuebrasDeLinhaXml(texto);
    r.replace(QStringLiteral("><"), QStringLiteral(">\n<"));
    // Must follow RemoverQuebrasDeLinhaXml, which would remove the line feeds this puts in place
    // of "<br>".
    ConverterTagsBr(r);
    QString erro;
    XmlDocPtr doc = LerXmlSeguroDoTexto(r, erro);
    // Text that cannot be parsed comes back with a break between adjacent tags, but without the
    // parser's formatting.
    if (!doc)
        return r;
    xmlChar* saida = nullptr;
    int n = 0;
    xmlDocDumpFormatMemoryEnc(doc.get(), &saida, &n, "UTF-8", 1);
    QString f = QString::fromUtf8(reinterpret_cast<const char*>(saida), n);
    xmlFree(saida);
    return f;
}

void ValidarXmlComEsquema(const QString& xml, const QString& namespaceUri, const QString& pasta,
                          const QString& pastaLayout, const QString& arquivoEsquema, QString& erros)
{
    TznSchemaValidator v;
    const QString base = IncluirBarraFinal(pasta) + pastaLayout;
    v.SetSchemaFolder(base);
    v.AddSchema(namespaceUri, IncluirBarraFinal(base) + arquivoEsquema);
    v.LoadXML(xml);
    QStringList lista;
    v.ListErrors(&lista);
    // Filled before the exception, so the caller has the whole list while the message carries only
    // the first error.
    erros = lista.join(QStringLiteral("\r\n"));
    if (!lista.isEmpty())
        throw EznException(QStringLiteral("O arquivo contém 1 ou mais erros na validação de esquema:\r\n%1")
                               .arg(lista.first()));
}

QString RemoverCDATA(const QString& texto)
{
    QString r = texto;
    // Only the markers go; the content stays unescaped, so markup inside the section becomes part
    // of the surrounding XML.
    r.remove(QStringLiteral("<![CDATA["), Qt::CaseInsensitive);
    r.remove(QStringLiteral("]]>"), Qt::CaseInsensitive);
    return r;
}

QString RemoverMascaraDocumento(const QString& texto)
{
    QString r = texto;
    // "12.345.678/0001-90" becomes "12345678000190"; spaces and other characters stay.
    r.remove(QLatin1Char('/'));
    r.remove(QLatin1Char('-'));
    r.remove(QLatin1Char('.'));
    return r;
}

std::vector<xmlNode*> SelecionarRpsDoLote(TznXPath& doc, const QString& xml, const QString& xpath)
{
    std::vector<xmlNode*> rps;
    // Holds the unescaped content before its "<br>" tags are replaced, so the tags become real
    // line feeds only in this third reading.
    QString comQuebras = ExtrairConteudoEscapado(xml);
    ConverterTagsBr(comQuebras); // a layout's bare "<br>" line break, unescaped
    // The batch is tried as received, then with its CDATA or escaped content taken out, then with
    // the "<br>" tags replaced. The first reading that yields nodes wins.
    for (const QString& texto : {xml, ExtrairConteudoEscapado(xml), comQuebras}) {
        // Once nodes are found the remaining texts are skipped, because another load would free
        // the tree they point into.
        if (!rps.empty() || !XmlBemFormado(texto))
            continue;
        // Namespaces are removed first, so `xpath` can use plain element names for every provider.
        // The nodes returned belong to `doc`, which the caller must keep alive and not reload
        // while using them.
        doc.LoadXML(RemoverNamespacesXml(texto));
        rps = doc.Selecionar(xpath);
    }
    return rps;
}
