/*
 * Turns an XML Schema into a tree of linked datasets. GerarDatasets loads the schema with its
 * imports and includes, then walks it from a global element: leaves and attributes become fields,
 * repeating elements become child datasets tied to their master by handle fields, and the mapping
 * file can rename fields on the way. The walk keeps its place in shared members (current dataset,
 * master, current schema), so each level that moves them has to put them back. Namespaces are
 * noted by path for later prefix lookups. A finished tree is kept for the process and copied when
 * the same settings and file contents come again.
 */
#include "fiscal/nfse/engine/xsd_dataset.h"

#include "fiscal/dfe/ini_file.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfse/engine/arquivos_lidos.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <mutex>

namespace {

const char* const kXsd = "http://www.w3.org/2001/XMLSchema";

// Compares the namespace address, not the prefix, so xs:element and xsd:element both match. A null
// node gives false.
bool ehXsd(const xmlNode* n, const char* nome)
{
    return n && n->type == XML_ELEMENT_NODE && n->ns &&
           xmlStrEqual(n->ns->href, reinterpret_cast<const xmlChar*>(kXsd)) &&
           xmlStrEqual(n->name, reinterpret_cast<const xmlChar*>(nome));
}

QString atributo(xmlNode* n, const char* nome)
{
    return AtributoDoNo(n, QString::fromLatin1(nome));
}

// The schema tags the walk enters. Tags outside this list, such as annotation, are passed over
// with what they contain, and percorrerElemento treats an element without one of these children as
// a plain text leaf.
const QStringList& nomesEstrutura()
{
    static const QStringList r = {"simpleType", "complexType", "sequence",       "choice",   "all",
                                  "element",    "attribute",   "complexContent", "extension"};
    return r;
}

} // namespace

// ---- mapping file --------------------------------------------------------------------------

void TznMappingFile::Carregar(const QString& arquivo)
{
    // Static, so the parsed mappings are shared by the whole process and this object receives its
    // own copy of the result.
    static TznArquivosLidos<TznMappingFile> lidos;
    if (!lidos.Obter(arquivo, *this, [](const QByteArray& bytes) {
            TznMappingFile m;
            m.lerTexto(bytes);
            return m;
        })) {
        *this = TznMappingFile();
        // The object was emptied just before, so a failed load leaves no lines of an earlier
        // mapping in use.
        throw EznXSDException(QStringLiteral("Erro ao carregar arquivo de Mapping."));
    }
}

void TznMappingFile::lerTexto(const QByteArray& bytes)
{
    linhas_.clear();
    porValor_.clear();
    bytes_ = bytes;
    QString secao;
    const QStringList linhas =
        QString::fromUtf8(bytes).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString& bruta : linhas) {
        const QString l = bruta.trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1Char(';')))
            continue;
        if (l.startsWith(QLatin1Char('[')) && l.endsWith(QLatin1Char(']'))) {
            secao = l.mid(1, l.size() - 2).trimmed();
            continue;
        }
        const qsizetype igual = l.indexOf(QLatin1Char('='));
        // Lines without an equals sign, and lines before the first section, are dropped without an
        // error.
        if (igual < 0 || secao.isEmpty())
            continue;
        // Cuts at the first equals sign, so the value may hold others: "Numero = Rps/Numero" gives
        // the name Numero and the value Rps/Numero. Section, name and value are cut at 100, 512
        // and 512 characters, and lookups see the cut text.
        Linha linha{secao.left(100), l.left(igual).trimmed().left(512), l.mid(igual + 1).trimmed().left(512)};
        // The control character between the parts keeps section "ab" with value "c" apart from
        // section "a" with value "bc". When a section repeats a value, the first line wins.
        const QString chave = linha.secao + QChar(1) + linha.valor;
        if (!porValor_.contains(chave))
            porValor_.insert(chave, linha.nome);
        linhas_.push_back(std::move(linha));
    }
}

// Looks a name up backwards, from the value (an XPath) to the field name. The match is exact, case
// included, and empty means there is none.
QString TznMappingFile::ObterNomePorValor(const QString& secao, const QString& valor) const
{
    return porValor_.value(secao + QChar(1) + valor);
}

// Section and name must match exactly, just the word true is read in either case. If the name is
// repeated, one true line is enough.
bool TznMappingFile::TagObrigatoria(const QString& nome) const
{
    for (const Linha& l : linhas_)
        if (l.secao == QStringLiteral("OBRIGATORIEDADE") && l.nome == nome &&
            l.valor.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Keeps file order and repeated lines, unlike the lookup by value, which knows the first one
// alone.
void TznMappingFile::LerSecao(const QString& secao, QStringList& lista) const
{
    lista.clear();
    for (const Linha& l : linhas_)
        if (l.secao == secao)
            lista << l.nome + QLatin1Char('=') + l.valor;
}

// ---- schemas -------------------------------------------------------------------------------

void TznXmlSchema::CarregarXml(const QByteArray& texto)
{
    QString erro;
    // The document stays owned by this object, because the maps below hold bare pointers into it.
    doc_ = LerXmlSeguro(texto, erro);
    if (!doc_)
        throw EznXSDException(QStringLiteral("could not load xml %1 [%2]").arg(erro, NomeArquivo));
    xmlNode* raiz = Raiz();
    TargetNamespace = atributo(raiz, "targetNamespace");
    // A missing elementFormDefault counts as unqualified, which is the default of XML Schema.
    ElementosNaoQualificados = atributo(raiz, "elementFormDefault") != QStringLiteral("qualified");
    bool temPadrao = false;
    for (xmlNs* ns = raiz->nsDef; ns; ns = ns->next)
        if (!ns->prefix)
            temPadrao = true;
    // A schema with target namespace urn:x that declares just xmlns:xs gets a first row xmlns =
    // urn:x. Unprefixed type names then resolve to the target namespace, where they would
    // otherwise fail in ObterNamespacePorPrefixo. The full loop above has to finish first, since
    // this row goes ahead of the declared ones.
    if (!temPadrao)
        Namespaces.emplace_back(QStringLiteral("xmlns"), TargetNamespace);
    for (xmlNs* ns = raiz->nsDef; ns; ns = ns->next) {
        const QString href = QString::fromUtf8(reinterpret_cast<const char*>(ns->href));
        Namespaces.emplace_back(ns->prefix ? QStringLiteral("xmlns:") +
                                                 QString::fromUtf8(reinterpret_cast<const char*>(ns->prefix))
                                           : QStringLiteral("xmlns"),
                                href);
    }
    // Every import is loaded before every include.
    std::vector<xmlNode*> inclusoes;
    // Looks at direct children of the root, so the maps hold global declarations. Elements nested
    // in types are found by TemElementoEmQualquerLugar instead.
    for (xmlNode* n = raiz->children; n; n = n->next) {
        if (ehXsd(n, "simpleType"))
            TiposSimples.insert(atributo(n, "name"), n);
        else if (ehXsd(n, "complexType"))
            TiposComplexos.insert(atributo(n, "name"), n);
        else if (ehXsd(n, "element"))
            Elementos.insert(atributo(n, "name"), n);
        else if (ehXsd(n, "import"))
            Importacoes.push_back(n);
        else if (ehXsd(n, "include"))
            inclusoes.push_back(n);
    }
    Importacoes.insert(Importacoes.end(), inclusoes.begin(), inclusoes.end());
}

// Goes through siblings and, for each element, its children, whatever schema tag holds them. This
// makes it find local elements, which the Elementos map lacks.
bool TznXmlSchema::TemElementoEmQualquerLugar(const QString& nome) const
{
    std::function<bool(xmlNode*)> achar = [&](xmlNode* n) {
        for (; n; n = n->next) {
            if (ehXsd(n, "element") && atributo(n, "name") == nome)
                return true;
            if (n->type == XML_ELEMENT_NODE && achar(n->children))
                return true;
        }
        return false;
    };
    return achar(Raiz());
}

// The prefix "tc" looks for the row "xmlns:tc" and an empty prefix for "xmlns". Throws when the
// schema does not declare it, which resolverReferencia turns into its own message.
QString ObterNamespacePorPrefixo(const TznXmlSchema& schema, const QString& prefixo)
{
    const QString nome = prefixo.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefixo;
    for (const auto& [n, uri] : schema.Namespaces)
        if (n == nome)
            return uri;
    throw EznXSDException(QStringLiteral("Não foi encontrado namespace com o prefixo \"%1\"").arg(prefixo));
}

// Returns the whole declaration name, such as "xmlns:tc" or "xmlns", not the bare prefix. When a
// namespace is declared more than once the first row answers, and an undeclared one throws.
QString ObterPrefixoPorNamespace(const TznXmlSchema& schema, const QString& ns)
{
    for (const auto& [n, uri] : schema.Namespaces)
        if (uri == ns)
            return n;
    throw EznXSDException(QStringLiteral("Não foi encontrado prefixo para o namespace \"%1\"").arg(ns));
}

// ---- schema to dataset tree ----------------------------------------------------------------

TznCustomXsdDataset::TznCustomXsdDataset() = default;
TznCustomXsdDataset::~TznCustomXsdDataset() = default;

QString TznCustomXsdDataset::SemPrefixo(const QString& nome)
{
    const qsizetype p = nome.indexOf(QLatin1Char(':'));
    return p < 0 ? nome : nome.mid(p + 1);
}

QString TznCustomXsdDataset::Prefixo(const QString& nome)
{
    const qsizetype p = nome.indexOf(QLatin1Char(':'));
    return p < 0 ? QString() : nome.left(p);
}

// "Rps" and "Numero" give "Rps/Numero". If either part is empty the other comes back without a
// slash, which lets paths start from nothing.
QString TznCustomXsdDataset::JuntarCaminho(const QString& caminho, const QString& nome)
{
    if (!caminho.isEmpty() && !nome.isEmpty())
        return caminho + QLatin1Char('/') + nome;
    return caminho.isEmpty() ? nome : caminho;
}

// Compares the part after the prefix, with exact case. A type outside the list is looked for in
// the loaded schemas by the callers, and the walk fails if it is not there.
bool TznCustomXsdDataset::TipoNativo(const QString& tipo)
{
    static const QStringList nativos = {"string",
                                        "normalizedString",
                                        "token",
                                        "base64Binary",
                                        "hexBinary",
                                        "integer",
                                        "positiveInteger",
                                        "negativeInteger",
                                        "nonNegativeInteger",
                                        "nonPositiveInteger",
                                        "long",
                                        "unsignedLong",
                                        "int",
                                        "unsignedInt",
                                        "short",
                                        "unsignedShort",
                                        "byte",
                                        "unsignedByte",
                                        "decimal",
                                        "float",
                                        "double",
                                        "boolean",
                                        "duration",
                                        "dateTime",
                                        "date",
                                        "time",
                                        "gYear",
                                        "gYearMonth",
                                        "gMonth",
                                        "gMonthDay",
                                        "gDay",
                                        "Name",
                                        "QName",
                                        "NCName",
                                        "anyURI",
                                        "language",
                                        "ID",
                                        "IDREF",
                                        "IDREFS",
                                        "ENTITY",
                                        "ENTITIES",
                                        "NOTATION",
                                        "NMTOKEN",
                                        "NMTOKENS"};
    return nativos.contains(SemPrefixo(tipo));
}

QString TznCustomXsdDataset::RootAttributesText() const
{
    return RootAttributes.join(QLatin1Char(';')).trimmed().remove(QLatin1Char('"'));
}

// The check is made on the expanded path, while the message shows the path as the caller gave it.
// On failure the earlier file stays set.
void TznCustomXsdDataset::setXsdFile(const QString& arquivo)
{
    const QString r = ExpandirCaminhoGov(arquivo);
    if (!QFileInfo(r).isFile())
        throw EznXSDFileNotFound(QStringLiteral("Arquivo não encontrado: \"%1\"").arg(arquivo));
    xsdFile_ = r;
}

void TznCustomXsdDataset::setMappingFileName(const QString& arquivo)
{
    const QString r = ExpandirCaminhoGov(arquivo);
    if (!QFileInfo(r).isFile())
        throw EznXSDFileNotFound(QStringLiteral("Arquivo não encontrado: \"%1\"").arg(arquivo));
    // The same path again does not reload, so the mapping already read stays in use.
    if (r == mappingFileName_)
        return;
    mappingFileName_ = r;
    mapping_.Carregar(r);
}

// Drops what a generation produced and leaves its settings alone: schema file, mapping, start
// node, ignored paths. The bare pointers are cleared along with the lists because they point into
// datasets_ and schemas_.
void TznCustomXsdDataset::Limpar()
{
    datasets_.clear();
    schemas_.clear();
    historico_.clear();
    UsedNamespaces.clear();
    nsDosNos_.clear();
    ordemNsDosNos_.clear();
    // Lets go of this object's share; a kept tree holds its own reference and does not lose its
    // steps.
    passosDoEscritor_.reset();
    profundidade_ = 0;
    raiz_ = atual_ = master_ = nullptr;
    schemaAtual_ = nullptr;
    gerado_ = false;
}

// Usually shared with the kept tree this one was copied from or stored as. When the tree is not
// kept, the first call here makes a private set.
TznPassosDoEscritor& TznCustomXsdDataset::PassosDoEscritor()
{
    if (!passosDoEscritor_)
        passosDoEscritor_ = std::make_shared<TznPassosDoEscritor>();
    return *passosDoEscritor_;
}

void TznCustomXsdDataset::registrarHistorico(const QString& texto)
{
    if (DebugMode)
        historico_ += QString(profundidade_, QLatin1Char('\t')) + texto + QLatin1Char('\n');
}

namespace {

// Parsed schemas are read-only: one copy per file's bytes for the process. A file rewritten
// within the timestamp tick is parsed again, and a kept tree built on the old copy no longer
// matches (see guardarArvore).
std::shared_ptr<const TznXmlSchema> schemaEmCache(const QFileInfo& info)
{
    // An unchanged file has to give back the very same object, since copiarArvoreGuardada compares
    // schemas by pointer. A null result means the file could not be obtained, and carregarSchema
    // then leaves it out.
    static TznArquivosLidos<std::shared_ptr<const TznXmlSchema>> lidos;
    std::shared_ptr<const TznXmlSchema> s;
    if (!lidos.Obter(info.absoluteFilePath(), s, [&info](const QByteArray& bytes) {
            auto novo = std::make_shared<TznXmlSchema>();
            novo->NomeArquivo = info.fileName();
            novo->Pasta = info.absolutePath();
            novo->CarregarXml(bytes);
            return std::shared_ptr<const TznXmlSchema>(std::move(novo));
        }))
        return nullptr;
    return s;
}

// A dataset tree as the schema walk left it (no records), kept to be copied for the next document
// of the same element. It holds the parsed schemas it was built from: it answers only while the
// files parse to those very objects (same bytes) and the mapping's bytes, as read and as on disk,
// are those it was built with.
struct TznArvoreGuardada
{
    std::vector<std::shared_ptr<const TznXmlSchema>> schemas;
    // The first is what the mapping object was parsed from. The second is what the file held just
    // before the walk, and it stays empty when there is no creation hook.
    QByteArray mapping, mappingEmDisco;
    std::vector<std::unique_ptr<TZnXSDClientDataSet>> datasets;
    // An index rather than a pointer, because each copy has dataset objects of its own.
    size_t raiz = 0;
    QHash<QString, QString> nsDosNos;
    std::vector<std::pair<QString, QString>> usedNamespaces;
    QString historico, caminhoRaiz;
    // Filled by the writers of every document copied from this tree.
    std::shared_ptr<TznPassosDoEscritor> passos = std::make_shared<TznPassosDoEscritor>();
};

// Guards the table, not the trees. Those are handed out by shared_ptr, so one being copied
// outlives a clearing of the table.
std::mutex travaDasArvores;
QHash<QString, std::shared_ptr<const TznArvoreGuardada>>& arvoresGuardadas()
{
    static QHash<QString, std::shared_ptr<const TznArvoreGuardada>> arvores;
    return arvores;
}

// A file that cannot be opened gives empty bytes, the same as an empty file.
QByteArray bytesDoArquivoDeArvore(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A deep copy of a tree: fields, masters and handle references point into the copy.
void copiarDatasetsDaArvore(const std::vector<std::unique_ptr<TZnXSDClientDataSet>>& origem,
                            std::vector<std::unique_ptr<TZnXSDClientDataSet>>& destino)
{
    destino.clear();
    QHash<const TZnXSDClientDataSet*, TZnXSDClientDataSet*> novos;
    // All the new datasets are made before they are filled, so a master or a reference can point
    // to one that comes later in the list.
    for (const auto& o : origem) {
        auto d = std::make_unique<TZnXSDClientDataSet>();
        novos.insert(o.get(), d.get());
        destino.push_back(std::move(d));
    }
    const auto mapear = [&novos](const TZnXSDClientDataSet* o) { return o ? novos.value(o) : nullptr; };
    for (size_t i = 0; i < origem.size(); ++i) {
        const TZnXSDClientDataSet& o = *origem[i];
        TZnXSDClientDataSet& d = *destino[i];
        d.Name = o.Name;
        d.XPath = o.XPath;
        d.TypeName = o.TypeName;
        d.MasterName = o.MasterName;
        d.AssociationName = o.AssociationName;
        d.Abstrato = o.Abstrato;
        d.Associativo = o.Associativo;
        d.Master = mapear(o.Master);
        d.IndexFieldName = o.IndexFieldName;
        d.Filtro = o.Filtro;
        for (const auto& c : o.Fields()) {
            // The plain copy still refers to the source tree. Referencia is mapped here, and
            // AdicionarCampo sets the owner and the index again, in the same field order.
            auto campo = std::make_unique<TZnXSDField>(*c);
            campo->Referencia = mapear(c->Referencia);
            d.AdicionarCampo(std::move(campo));
        }
        // Opened last, since an open dataset refuses new fields. Records are not copied.
        if (o.Active())
            d.CreateDataSet();
    }
}

} // namespace

void TznCustomXsdDataset::carregarSchema(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    // A schema is known by its bare file name, so a file of the same name in another folder counts
    // as loaded already and the first one stays.
    for (const auto& s : schemas_)
        if (s->NomeArquivo == info.fileName())
            return;
    // A missing file is no error here. It shows up later, as a reference not found, if the walk
    // needs a type from it.
    if (!info.isFile())
        return;
    std::shared_ptr<const TznXmlSchema> carregado = schemaEmCache(info);
    if (!carregado)
        return;
    // Listed before its imports are followed, so two schemas that include each other do not
    // recurse without end. It also keeps the file asked for first at the front.
    schemas_.push_back(carregado);
    for (xmlNode* n : carregado->Importacoes) {
        const QString local = atributo(n, "schemaLocation");
        // Imports without a location, or with a network address, are left out, so nothing is
        // fetched.
        if (local.isEmpty() || local.contains(QStringLiteral("://")))
            continue;
        // A schema of a layout's own (beside its mapping) may include an official one by its path
        // under the official schemas.
        QString caminho = QDir(carregado->Pasta).filePath(local);
        // The file beside the including schema goes first; the official one is taken just when
        // that is missing and the official one exists.
        const QString oficial = QDir(PastaSchemasCom(local)).filePath(local);
        if (!QFileInfo::exists(caminho) && QFileInfo::exists(oficial))
            caminho = oficial;
        carregarSchema(caminho);
    }
}

// Reads the prefix by the declarations of the current schema, then searches the loaded schemas
// with that target namespace. Within a schema, simple types come before complex types and those
// before elements, so on equal names the earlier kind answers.
xmlNode* TznCustomXsdDataset::resolverReferencia(const QString& nomeQualificado)
{
    try {
        const QString ns = ObterNamespacePorPrefixo(*schemaAtual_, Prefixo(nomeQualificado));
        const QString local = SemPrefixo(nomeQualificado);
        for (const auto& s : schemas_) {
            if (s->TargetNamespace != ns)
                continue;
            xmlNode* n = s->TiposSimples.value(local);
            if (!n)
                n = s->TiposComplexos.value(local);
            if (!n)
                n = s->Elementos.value(local);
            if (n) {
                // Moves the walk to the schema that declares the node, because prefixes inside it
                // must be read by its own declarations. Callers save schemaAtual_ before the call
                // and restore it after walking the node.
                schemaAtual_ = s.get();
                return n;
            }
        }
    } catch (const std::exception&) {
    }
    // An undeclared prefix ends here too, as the exception above is swallowed, so both cases give
    // the same message.
    throw EznXSDException(QStringLiteral("Referência \"%1\" não encontrada").arg(nomeQualificado));
}

// Until the start node is reached, it alone opens a dataset and maxOccurs is not looked at. After
// that, "unbounded" or a number above 1 repeats; "1", a missing value or text that is no number
// does not.
bool TznCustomXsdDataset::repetivel(xmlNode* no) const
{
    if (!StartNode.isEmpty())
        return atributo(no, "name") == StartNode;
    const QString max = atributo(no, "maxOccurs");
    if (max.isEmpty())
        return false;
    if (max.compare(QStringLiteral("unbounded"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const int n = max.toInt(&ok);
    return ok && n > 1;
}

// Takes the first maxLength found below the node, depth first. A value of 60 gives 60; with none,
// zero or an unreadable number the size is 255. A size of 256 or more makes criarCampo choose a
// memo.
int TznCustomXsdDataset::tamanhoDoCampo(xmlNode* no) const
{
    if (!UseFieldLength)
        return 255;
    std::function<int(xmlNode*)> achar = [&](xmlNode* n) -> int {
        for (xmlNode* f = n ? n->children : nullptr; f; f = f->next) {
            if (f->type != XML_ELEMENT_NODE)
                continue;
            if (NomeLocal(f) == QStringLiteral("maxLength")) {
                bool ok = false;
                const int v = atributo(f, "value").toInt(&ok);
                return ok ? v : 255;
            }
            if (const int r = achar(f))
                return r;
        }
        return 0;
    };
    const int r = achar(no);
    return r > 0 ? r : 255;
}

// The mapping is written with paths from the generated element, so the part cut off at the start
// node is put back: root path "Lote/Lista" and "Rps/Numero" give "Lote/Lista/Rps/Numero". If that
// is not mapped and the element is "Lote", "/Lista/Rps/Numero" is tried, with its leading slash.
QString TznCustomXsdDataset::obterNomeMapeado(const QString& xpath) const
{
    QString completo = JuntarCaminho(caminhoRaiz_, xpath);
    QString r = mapping_.ObterNomePorValor(FieldNamesSection, completo);
    if (r.isEmpty() && completo.startsWith(elemento_)) {
        completo.remove(completo.indexOf(elemento_), elemento_.size());
        r = mapping_.ObterNomePorValor(FieldNamesSection, completo);
    }
    return r;
}

TZnXSDField* TznCustomXsdDataset::criarCampo(TZnXSDClientDataSet* d, const QString& nome, int tamanho,
                                             bool bidirecional, const QString& xpath, const QString& tipo)
{
    // There is no dataset before the start node or after it is finished, and fields met there are
    // skipped.
    if (!d)
        return nullptr;
    auto campo = std::make_unique<TZnXSDField>();
    QString nomeCampo = nome;
    // A name already taken gets a number: Numero, Numero1, Numero2.
    for (int i = 1; d->FindField(nomeCampo); ++i)
        nomeCampo = nome + QString::number(i);
    if (tipo == QStringLiteral("FieldLink")) {
        campo->Tipo = TznTipoCampoXsd::Ligacao;
        campo->Bidirecional = bidirecional;
        campo->GenerateFieldInXML = false;
    } else if (tipo == QStringLiteral("HandleField")) {
        campo->Tipo = TznTipoCampoXsd::Handle;
        // An empty path marks the dataset's own handle. Otherwise the field copies the master's,
        // so master_ must still be the parent when the link is created.
        campo->Referencia = xpath.isEmpty() ? d : master_;
        campo->GenerateFieldInXML = false;
    } else {
        // Up to 255 characters the field is text with that limit; from 256 on it is a memo with
        // none in practice.
        campo->Tipo = tamanho >= 256 ? TznTipoCampoXsd::Memo : TznTipoCampoXsd::Texto;
        campo->Size = tamanho >= 256 ? std::numeric_limits<int>::max() : tamanho;
        if (!xpath.isEmpty() && !mapping_.Vazio()) {
            const QString mapeado = obterNomeMapeado(xpath);
            if (!mapeado.isEmpty()) {
                // A name from the mapping is never numbered: a clash throws, since a silent rename
                // would leave the mapped name on another field.
                if (d->FindField(mapeado))
                    throw EznXSDException(
                        QStringLiteral("Campo \"%1\" duplicado no DataSet \"%2\"").arg(mapeado, d->Name));
                nomeCampo = mapeado;
            }
        }
    }
    campo->Name = nomeCampo;
    // The label keeps the schema's name even when the mapping renamed the field.
    campo->DisplayLabel = nome;
    campo->XsdType = tipo;
    campo->XPath << xpath;
    registrarHistorico(QStringLiteral("Create Field - nome: %1, tipo: %2, xpath: %3, prefix: %4")
                           .arg(nome, tipo, xpath, prefixoTipo_));
    return d->AdicionarCampo(std::move(campo));
}

// Makes the new dataset the current one and, when it has a master, the master for what is nested
// in it. The caller must save both pointers before and restore them after.
TZnXSDClientDataSet* TznCustomXsdDataset::criarDataset(const QString& nome, const QString& xpath,
                                                       bool semMaster, const QString& tipo)
{
    auto d = std::make_unique<TZnXSDClientDataSet>();
    d->Name = nome;
    d->XPath = xpath;
    d->TypeName = tipo;
    TZnXSDClientDataSet* novo = d.get();
    datasets_.push_back(std::move(d));
    registrarHistorico(QStringLiteral("NOVO DATASET - nome: %1, xpath: %2").arg(nome, xpath));
    atual_ = novo;
    // Must be the first field, because HandleAtual and Append take field 0 as the handle.
    criarCampo(novo, QStringLiteral("Handle"), 255, false, QString(), QStringLiteral("HandleField"));
    // The root has an empty path and gets no link. Neither does one side of a two-way association,
    // and there master_ stays unchanged.
    if (!semMaster && !xpath.isEmpty() && master_) {
        // Cut to 31 characters, which leaves 24 for the master's name after "Handle_".
        // IndexFieldName takes the same cut text so that the view finds the field.
        const QString ligacao = (QStringLiteral("Handle_") + master_->Name).left(31);
        criarCampo(novo, ligacao, 255, false, xpath, QStringLiteral("HandleField"));
        novo->MasterName = master_->Name;
        novo->Master = master_;
        novo->IndexFieldName = ligacao;
        master_ = novo;
    }
    return novo;
}

void TznCustomXsdDataset::finalizarDataset(TZnXSDClientDataSet* d)
{
    registrarHistorico(QStringLiteral("FIM DO DATASET ") + d->Name);
    // The hook runs before the dataset opens, the last moment at which fields can still be added.
    if (OnBeforeCreateNewDataSet)
        OnBeforeCreateNewDataSet(*d);
    d->CreateDataSet();
}

// When the main schema is unqualified, just its global elements carry a namespace. When it is
// qualified, or there is no main schema, the answer is true for each name.
bool TznCustomXsdDataset::elementoQualificado(const QString& nome) const
{
    const TznXmlSchema* principal = SchemaPrincipal();
    if (principal && principal->ElementosNaoQualificados)
        return principal->Elementos.contains(nome);
    return true;
}

void TznCustomXsdDataset::registrarNamespaceDoNode(const QString& caminho, const QString& ns)
{
    // An empty namespace takes back what was noted for the path. The order list serves the debug
    // history and is kept in debug mode alone.
    if (ns.isEmpty()) {
        if (nsDosNos_.remove(caminho) && DebugMode)
            ordemNsDosNos_.removeOne(caminho);
        return;
    }
    if (DebugMode && !nsDosNos_.contains(caminho))
        ordemNsDosNos_ << caminho;
    nsDosNos_.insert(caminho, ns);
    // The name comes from the main schema's declarations, so a namespace it does not declare
    // throws here, even if an imported schema does.
    const QString nome = ObterPrefixoPorNamespace(*SchemaPrincipal(), ns);
    for (auto& [n, v] : UsedNamespaces)
        if (n == nome) {
            // One entry per declaration name; a later namespace under the same name replaces the
            // value. Values carry their double quotes.
            v = QLatin1Char('"') + ns + QLatin1Char('"');
            return;
        }
    UsedNamespaces.emplace_back(nome, QLatin1Char('"') + ns + QLatin1Char('"'));
}

// Gives the prefix with its colon, such as "tc:". A default namespace gives "default:", or nothing
// when forcado is set, and a path without a namespace gives nothing.
QString TznCustomXsdDataset::ObterPrefixoDoNode(const QString& caminho, bool forcado) const
{
    const QString ns = ObterNamespaceDoNode(caminho);
    if (ns.isEmpty())
        return {};
    // Asked for a prefix, the schema's prefixed declaration of the namespace answers before its
    // default one (a schema often declares its target namespace both ways, and the table starts
    // with a default row of its own when the schema declares none).
    QString nome;
    for (const auto& [n, uri] : SchemaPrincipal()->Namespaces)
        if (uri == ns && n.startsWith(QStringLiteral("xmlns:"))) {
            nome = n;
            break;
        }
    if (nome.isEmpty())
        nome = ObterPrefixoPorNamespace(*SchemaPrincipal(), ns);
    // "xmlns:tc" becomes ":tc", then "tc". A plain "xmlns" ends empty, which marks the default
    // namespace.
    nome.remove(nome.indexOf(QStringLiteral("xmlns")), 5);
    const qsizetype doisPontos = nome.indexOf(QLatin1Char(':'));
    if (doisPontos >= 0)
        nome.remove(doisPontos, 1);
    if (nome.isEmpty())
        return forcado ? QString() : QStringLiteral("default:");
    return nome + QLatin1Char(':');
}

TZnXSDClientDataSet* TznCustomXsdDataset::ProcurarDatasetPorNome(const QString& nome) const
{
    // As a field's name (FindField): other lengths never match without case either.
    for (const auto& d : datasets_)
        if (MesmoNomeSemCaixa(d->Name, nome))
            return d.get();
    return nullptr;
}

// The first match answers, and the root has an empty path, so an empty argument finds the root.
TZnXSDClientDataSet* TznCustomXsdDataset::ProcurarDatasetPorXPath(const QString& xpath) const
{
    for (const auto& d : datasets_)
        if (MesmoNomeSemCaixa(d->XPath, xpath))
            return d.get();
    return nullptr;
}

// Tells whether the type of element e points back at the current dataset. If the current one is
// Curso and the type of Aluno holds an unbounded Curso element of the same type, the two refer to
// each other.
bool TznCustomXsdDataset::associacaoBidirecional(const QString& e, const QString& t, const QString& nomeAtual,
                                                 const QString& tipoAtual)
{
    try {
        const TznXmlSchema* salvo = schemaAtual_;
        xmlNode* tipo = resolverReferencia(t);
        // This was just a look into the type, so the walk's schema is put back at once.
        schemaAtual_ = salvo;
        if (!ehXsd(tipo, "complexType"))
            return false;
        // Searches the type's own subtree; it does not follow type references or extension bases.
        std::function<xmlNode*(xmlNode*)> achar = [&](xmlNode* n) -> xmlNode* {
            for (xmlNode* f = n->children; f; f = f->next) {
                if (ehXsd(f, "element") && atributo(f, "name") == nomeAtual)
                    return f;
                if (f->type == XML_ELEMENT_NODE)
                    if (xmlNode* r = achar(f))
                        return r;
            }
            return nullptr;
        };
        xmlNode* el = achar(tipo);
        Q_UNUSED(e);
        // Prefixes are left out of the type comparison. A numeric maxOccurs such as 10 does not
        // count, just "unbounded" does.
        return el &&
               SemPrefixo(atributo(el, "type")).compare(SemPrefixo(tipoAtual), Qt::CaseInsensitive) == 0 &&
               atributo(el, "maxOccurs").compare(QStringLiteral("unbounded"), Qt::CaseInsensitive) == 0;
    } catch (const std::exception& ex) {
        throw EznXSDException(MensagemDe(ex));
    }
}

// Builds the link table of a two-way association: Aluno and Curso give Aluno_Curso with Handle,
// Handle_Aluno and Handle_Curso. It leaves atual_ and master_ alone, so the walk continues in the
// dataset it was in.
void TznCustomXsdDataset::criarDatasetAssociativo(const QString& e, const QString& t,
                                                  const QString& nomeAtual, const QString& tipoAtual)
{
    auto d = std::make_unique<TZnXSDClientDataSet>();
    d->Name = e + QLatin1Char('_') + nomeAtual;
    d->TypeName = t + QLatin1Char('_') + tipoAtual;
    d->Associativo = true;
    d->AssociationName = d->Name;
    d->IndexFieldName = QStringLiteral("Handle_") + e;
    d->MasterName = e;
    d->Master = ProcurarDatasetPorNome(e);
    TZnXSDClientDataSet* novo = d.get();
    datasets_.push_back(std::move(d));
    registrarHistorico(
        QStringLiteral("NOVO DATASET ASSOCIATIVO - nome: %1, type: %2").arg(novo->Name, novo->TypeName));
    for (const QString& nome :
         {QStringLiteral("Handle"), QStringLiteral("Handle_") + e, QStringLiteral("Handle_") + nomeAtual}) {
        auto c = std::make_unique<TZnXSDField>();
        c->Name = nome;
        c->Tipo = TznTipoCampoXsd::Handle;
        // Pointing at its own dataset makes Append skip the two link handles; they stay null until
        // someone sets them.
        c->Referencia = novo;
        c->GenerateFieldInXML = false;
        c->XsdType = QStringLiteral("HandleField");
        c->XPath << QString();
        novo->AdicionarCampo(std::move(c));
    }
    finalizarDataset(novo);
}

// Sends each schema tag to its handling and carries down the name and path the resulting field
// will have. Nodes of other namespaces are ignored, and once parar_ is set so is the rest.
void TznCustomXsdDataset::percorrerNode(xmlNode* no, const QString& nome, QString caminho)
{
    if (!no || parar_ || no->type != XML_ELEMENT_NODE || !no->ns ||
        !xmlStrEqual(no->ns->href, reinterpret_cast<const xmlChar*>(kXsd)))
        return;
    const QString local = NomeLocal(no);
    if (!nomesEstrutura().contains(local))
        return;
    const auto filhos = [&](const QString& n, const QString& c) {
        for (xmlNode* f = no->children; f; f = f->next)
            if (f->type == XML_ELEMENT_NODE)
                percorrerNode(f, n, c);
    };
    if (local == QStringLiteral("simpleType")) {
        for (xmlNode* f = no->children; f; f = f->next) {
            if (ehXsd(f, "restriction") && xmlHasProp(f, reinterpret_cast<const xmlChar*>("base"))) {
                const QString base = atributo(f, "base");
                // A native base ends the chain and makes the field. Otherwise the base type is
                // walked with the same name and path, so the size comes from the type whose base
                // is native.
                if (TipoNativo(base)) {
                    criarCampo(atual_, nome, tamanhoDoCampo(no), false, caminho, base);
                } else {
                    const TznXmlSchema* salvo = schemaAtual_;
                    percorrerNode(resolverReferencia(base), nome, caminho);
                    schemaAtual_ = salvo;
                }
            } else if (ehXsd(f, "union")) {
                // A union becomes one text field of 255 characters whatever its members are, and
                // the loop stops so that it makes no second one.
                criarCampo(atual_, nome, 255, false, caminho, QStringLiteral("string"));
                break;
            }
        }
    } else if (local == QStringLiteral("complexType") || local == QStringLiteral("sequence") ||
               local == QStringLiteral("choice") || local == QStringLiteral("all") ||
               local == QStringLiteral("complexContent")) {
        // These tags add nothing to the path; the elements inside bring their own names.
        filhos(QString(), caminho);
    } else if (local == QStringLiteral("extension")) {
        if (xmlHasProp(no, reinterpret_cast<const xmlChar*>("base"))) {
            const TznXmlSchema* salvo = schemaAtual_;
            // The base type goes first, so inherited fields come before those the extension adds.
            percorrerNode(resolverReferencia(atributo(no, "base")), QString(), caminho);
            schemaAtual_ = salvo;
        }
        filhos(QString(), caminho);
    } else if (local == QStringLiteral("attribute")) {
        const QString a = atributo(no, "name");
        // Attributes are marked with @ in the path: Id on "Rps" becomes "Rps/@Id".
        const QString c = caminho + QStringLiteral("/@") + a;
        if (xmlHasProp(no, reinterpret_cast<const xmlChar*>("type"))) {
            const QString tipo = atributo(no, "type");
            if (TipoNativo(tipo)) {
                criarCampo(atual_, a, 255, false, c, tipo);
            } else {
                const TznXmlSchema* salvo = schemaAtual_;
                percorrerNode(resolverReferencia(tipo), a, c);
                schemaAtual_ = salvo;
            }
        } else {
            // An attribute with an inline type hands its name and path to that simpleType, which
            // makes the field.
            filhos(a, c);
        }
    } else if (local == QStringLiteral("element")) {
        percorrerElemento(no, caminho);
    }
}

void TznCustomXsdDataset::percorrerElemento(xmlNode* no, const QString& caminhoEntrada)
{
    QString caminho = caminhoEntrada;
    QString e = atributo(no, "name");
    // Taken before the start node can empty caminho below, so it is the path as the parent saw it.
    const QString p = JuntarCaminho(caminho, e);
    // Leaves out the element with its whole subtree, in either case of letters.
    if (IgnoredXPaths.contains(p, Qt::CaseInsensitive))
        return;
    // The presence field comes before the element's own fields and therefore takes the plain name
    // first. SetAsString refuses text for it.
    if (!e.isEmpty() && mapping_.TagObrigatoria(p)) {
        if (TZnXSDField* c = criarCampo(atual_, e, 1, false, p, QStringLiteral("xs:string")))
            c->Presenca = true;
    }
    // Starts a dataset for a repeating element (or the start element), remembering where it was.
    struct Nivel
    {
        TZnXSDClientDataSet* atual;
        TZnXSDClientDataSet* master;
    };
    const auto iniciar = [&](const QString& nomeDs, bool bidirecional, const QString& tipo, Nivel& nivel) {
        // For a repeating element, the link field goes into the parent before the child dataset
        // becomes the current one.
        if (nomeDs != StartNode) {
            criarCampo(atual_, nomeDs, 255, bidirecional, JuntarCaminho(caminho, nomeDs),
                       QStringLiteral("FieldLink"));
            nivel = {atual_, master_};
            ++profundidade_;
            criarDataset(nomeDs, JuntarCaminho(caminho, nomeDs), bidirecional, tipo);
        } else {
            // Nothing lies above the root: when it ends, atual_ goes back to null and later fields
            // are not created.
            nivel = {nullptr, nullptr};
            criarDataset(nomeDs, QString(), false, tipo);
            raiz_ = datasets_.front().get();
            raiz_->Abstrato =
                atributo(no, "abstract").compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
            master_ = raiz_;
            // From here on repetivel decides by maxOccurs. Paths also restart at this element,
            // while caminhoRaiz_ keeps the part above it for the mapping lookup.
            StartNode.clear();
            caminhoRaiz_ = caminho;
            caminho.clear();
        }
    };
    const auto finalizar = [&](const Nivel& nivel) {
        // Deeper levels have restored atual_ by now, so it is this level's own dataset that is
        // opened.
        finalizarDataset(atual_);
        atual_ = nivel.atual;
        master_ = nivel.master;
        if (nivel.atual)
            --profundidade_;
    };
    if (xmlHasProp(no, reinterpret_cast<const xmlChar*>("type"))) {
        const QString t = atributo(no, "type");
        bool bidirecional = false;
        if (atual_ && !TipoNativo(t) && atual_->Name != e &&
            associacaoBidirecional(e, t, atual_->Name, atual_->TypeName)) {
            // If the other side exists, both take the same association name and the link table is
            // made once. Returning without walking the type also stops the two types from walking
            // into each other forever.
            if (TZnXSDClientDataSet* existente = ProcurarDatasetPorNome(e)) {
                existente->AssociationName = e + QLatin1Char('_') + atual_->Name;
                atual_->AssociationName = existente->AssociationName;
                if (!ProcurarDatasetPorNome(existente->AssociationName)) {
                    criarCampo(atual_, e, 255, true, p, QStringLiteral("FieldLink"));
                    criarDatasetAssociativo(e, t, atual_->Name, atual_->TypeName);
                }
                return;
            }
            // The other side has no dataset yet, so one is made without a master; the link is made
            // when the walk meets the pair again.
            bidirecional = true;
        }
        // Asked once, because iniciar clears StartNode and a second call could answer differently.
        const bool inicia = repetivel(no);
        Nivel nivel{};
        if (inicia)
            iniciar(e, bidirecional, t, nivel);
        if (TipoNativo(t)) {
            criarCampo(atual_, e, tamanhoDoCampo(no), bidirecional, JuntarCaminho(caminho, e), t);
        } else {
            const QString prefixoSalvo = prefixoTipo_;
            // The outermost type's prefix is kept for the elements nested in it and restored on
            // the way out.
            if (prefixoTipo_.isEmpty())
                prefixoTipo_ = Prefixo(t);
            const TznXmlSchema* salvo = schemaAtual_;
            percorrerNode(resolverReferencia(t), e, JuntarCaminho(caminho, e));
            schemaAtual_ = salvo;
            prefixoTipo_ = prefixoSalvo;
        }
        if (inicia)
            finalizar(nivel);
    } else if (xmlHasProp(no, reinterpret_cast<const xmlChar*>("ref"))) {
        const QString r = atributo(no, "ref");
        const TznXmlSchema* salvo = schemaAtual_;
        // While the start node is pending, a reference has no name to compare and is just
        // followed; the global element it leads to is then the one that matches.
        if (repetivel(no)) {
            e = SemPrefixo(r);
            if (IgnoredXPaths.contains(JuntarCaminho(caminho, e), Qt::CaseInsensitive))
                return;
            Nivel nivel{};
            iniciar(e, false, e, nivel);
            // The path goes without the element's name, since the global element adds its own name
            // when it is walked.
            percorrerNode(resolverReferencia(r), e, caminho);
            finalizar(nivel);
        } else {
            percorrerNode(resolverReferencia(r), QString(), caminho);
        }
        schemaAtual_ = salvo;
    } else {
        const bool inicia = repetivel(no);
        Nivel nivel{};
        if (inicia)
            iniciar(e, false, QString(), nivel);
        // An element with neither type nor reference is a text field unless it holds structure; an
        // annotation alone does not count as structure.
        bool semEstrutura = true;
        for (xmlNode* f = no->children; f; f = f->next)
            if (f->type == XML_ELEMENT_NODE && nomesEstrutura().contains(NomeLocal(f)))
                semEstrutura = false;
        if (semEstrutura) {
            criarCampo(atual_, e, 255, false, JuntarCaminho(caminho, e), QString());
        } else {
            for (xmlNode* f = no->children; f; f = f->next)
                if (f->type == XML_ELEMENT_NODE)
                    percorrerNode(f, e, JuntarCaminho(caminho, e));
        }
        if (inicia)
            finalizar(nivel);
    }
    if (!e.isEmpty() && raiz_ && !parar_) {
        if (elementoQualificado(e))
            registrarNamespaceDoNode(JuntarCaminho(caminho, e), schemaAtual_->TargetNamespace);
        // The root dataset opens when its start element is complete, so the rest of the schema
        // need not be walked.
        if (raiz_->Active())
            parar_ = true;
    }
}

void TznCustomXsdDataset::GerarDatasets(const QString& elemento)
{
    Limpar();
    parar_ = false;
    try {
        elemento_ = elemento;
        if (xsdFile_.isEmpty())
            throw EznXSDException(QStringLiteral("Arquivo XSD não configurado."));
        if (!QFileInfo(xsdFile_).isFile())
            throw EznXSDFileNotFound(QStringLiteral("Arquivo de Schema XML não encontrado"));
        carregarSchema(xsdFile_);
        // Without a start node of its own, the generated element is the root of the tree.
        if (StartNode.isEmpty())
            StartNode = elemento;
        if (FieldNamesSection.isEmpty())
            FieldNamesSection = elemento;
        caminhoRaiz_.clear();
        schemaAtual_ = SchemaPrincipal();
        prefixoTipo_.clear();
        if (StartNode != elemento) {
            bool achou = false;
            // Finds a name that is nowhere in the schemas before the walk begins. A node that
            // exists but cannot be reached from the element is caught after the walk, by the
            // missing root.
            for (const auto& s : schemas_)
                achou = achou || s->TemElementoEmQualquerLugar(StartNode);
            if (!achou)
                throw EznXSDStartNodeNotFound(
                    QStringLiteral("Nó de início \"%1\" não encontrado no Schema XML").arg(StartNode));
        }
        registrarHistorico(QStringLiteral("HISTÓRICO DE GERAÇÃO DO DATASET:\r"));
        xmlNode* global = SchemaPrincipal()->Elementos.value(elemento);
        if (!global)
            throw EznXSDException(
                QStringLiteral("Nome do elemento \"%1\" não encontrado no Schema XML").arg(elemento));
        // Taken before the walk, which clears StartNode, a part of the key, and after the schemas
        // are loaded, which the lookup compares.
        const QString chave = chaveDaArvore();
        // Read before the walk, whose hook reads the mapping from disk: a file changed meanwhile
        // leaves the tree kept under the older bytes.
        const QByteArray mappingEmDisco = chave.isEmpty() || !OnBeforeCreateNewDataSet
                                              ? QByteArray()
                                              : bytesDoArquivoDeArvore(mappingFileName_);
        if (!chave.isEmpty() && copiarArvoreGuardada(chave, mappingEmDisco)) {
            gerado_ = true;
            return;
        }
        percorrerNode(global, QString(), QString());
        if (!raiz_)
            throw EznXSDException(
                QStringLiteral("Nó de início \"%1\" não encontrado no Schema XML").arg(StartNode));
        // Added before the tree is stored, so copies carry the same complete history.
        if (DebugMode) {
            QStringList usados, nos;
            for (const auto& [nome, valor] : UsedNamespaces)
                usados << nome + QLatin1Char('=') + valor;
            for (const QString& caminho : ordemNsDosNos_)
                nos << caminho + QLatin1Char('=') + nsDosNos_.value(caminho);
            registrarHistorico(QStringLiteral("\rNAMESPACES USADOS:\r") +
                               usados.join(QStringLiteral("\r\n")));
            registrarHistorico(QStringLiteral("\rNAMESPACES DOS NODES:\r") +
                               nos.join(QStringLiteral("\r\n")));
        }
        if (!chave.isEmpty())
            guardarArvore(chave, mappingEmDisco);
    } catch (...) {
        // A failure at this stage leaves no half-built tree behind, and the caller gets the
        // original exception.
        Limpar();
        throw;
    }
    gerado_ = true;
}

// What, besides the files' bytes, shapes the tree; empty when the tree must not be kept.
QString TznCustomXsdDataset::chaveDaArvore() const
{
    // A hook without a name cannot be told from another hook, so its tree is neither looked up nor
    // kept.
    if (OnBeforeCreateNewDataSet && NomeDoEventoDeCriacao.isEmpty())
        return {};
    const QChar sep(1);
    // Ignored paths go in lower case, as the walk compares them without case. The list and the key
    // use different separators, so a path cannot pass for the next setting.
    return QStringList{xsdFile_,
                       elemento_,
                       StartNode,
                       IgnoredXPaths.join(sep).toLower(),
                       FieldNamesSection,
                       QString::number(UseFieldLength),
                       QString::number(DebugMode),
                       mappingFileName_,
                       OnBeforeCreateNewDataSet ? NomeDoEventoDeCriacao : QString()}
        .join(QChar(2));
}

bool TznCustomXsdDataset::copiarArvoreGuardada(const QString& chave, const QByteArray& mappingEmDisco)
{
    std::shared_ptr<const TznArvoreGuardada> a;
    {
        std::lock_guard l(travaDasArvores);
        a = arvoresGuardadas().value(chave);
    }
    // The schemas must be the same objects in the same order and both sets of mapping bytes must
    // match. Otherwise the walk runs again and its tree replaces the old one under this key.
    if (!a || a->schemas != schemas_ || a->mapping != mapping_.Bytes() || a->mappingEmDisco != mappingEmDisco)
        return false;
    copiarDatasetsDaArvore(a->datasets, datasets_);
    raiz_ = datasets_[a->raiz].get();
    nsDosNos_ = a->nsDosNos;
    // Shared, not copied: what one document's writer adds is there for the next.
    passosDoEscritor_ = a->passos;
    UsedNamespaces = a->usedNamespaces;
    historico_ = a->historico;
    caminhoRaiz_ = a->caminhoRaiz;
    // The walk clears the start node once it reaches it.
    StartNode.clear();
    return true;
}

void TznCustomXsdDataset::guardarArvore(const QString& chave, const QByteArray& mappingEmDisco)
{
    auto a = std::make_shared<TznArvoreGuardada>();
    a->schemas = schemas_;
    a->mapping = mapping_.Bytes();
    a->mappingEmDisco = mappingEmDisco;
    // Stores a copy of its own, so records appended to this object's datasets never reach the kept
    // tree.
    copiarDatasetsDaArvore(datasets_, a->datasets);
    for (size_t i = 0; i < datasets_.size(); ++i)
        if (datasets_[i].get() == raiz_)
            a->raiz = i;
    a->nsDosNos = nsDosNos_;
    // The document that built the tree also fills the shared steps, so the first copy can already
    // use them.
    passosDoEscritor_ = a->passos;
    a->usedNamespaces = UsedNamespaces;
    a->historico = historico_;
    a->caminhoRaiz = caminhoRaiz_;
    // Locked just for the insertion, after the slow copying. At 256 trees the whole table is
    // emptied, and a later document simply walks its schema again.
    std::lock_guard l(travaDasArvores);
    // Test runs and long sessions touch many folders: bound what is kept.
    if (arvoresGuardadas().size() >= 256)
        arvoresGuardadas().clear();
    arvoresGuardadas().insert(chave, std::move(a));
}
