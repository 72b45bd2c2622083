#include "fiscal/dfe/ini_file.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfse/engine/arquivos_lidos.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/engine/xsd_campos.h"
#include "fiscal/nfse/engine/xsd_dataset.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <mutex>

namespace {

const xmlChar* xu(const QByteArray& b)
{
    return reinterpret_cast<const xmlChar*>(b.constData());
}

// A text held against the tree's UTF-8 names as xmlStrEqual would hold its UTF-8 bytes: one of
// ASCII characters (none of them NUL) in place, any other through its bytes; or bytes that are
// UTF-8 already. Every field of a TX2 looks for the elements of its path.
class TextoComoUtf8
{
public:
    explicit TextoComoUtf8(const QString& texto) : texto_(texto)
    {
        for (const QChar c : texto)
            if (c.unicode() == 0 || c.unicode() >= 0x80) {
                bytes_ = texto.toUtf8();
                porBytes_ = true;
                break;
            }
    }
    explicit TextoComoUtf8(const QByteArray& utf8) : bytes_(utf8), porBytes_(true) {}
    bool Vazio() const { return porBytes_ ? bytes_.isEmpty() : texto_.isEmpty(); }
    bool Igual(const xmlChar* s) const
    {
        if (!s)
            return false;
        if (porBytes_)
            return xmlStrEqual(s, xu(bytes_));
        qsizetype i = 0;
        for (; i < texto_.size(); ++i)
            if (s[i] != texto_[i].unicode())
                return false;
        return s[i] == 0;
    }

private:
    QStringView texto_;
    QByteArray bytes_;
    bool porBytes_ = false;
};

// The element of `pai` at a positional step "Nome[k]" (k from 1), in namespace `ns`.
xmlNode* filhoNaPosicao(xmlNode* pai, const TextoComoUtf8& nome, const TextoComoUtf8& ns, int posicao)
{
    int k = 0;
    for (xmlNode* f = pai ? pai->children : nullptr; f; f = f->next) {
        if (f->type != XML_ELEMENT_NODE || !nome.Igual(f->name))
            continue;
        const bool mesmoNs =
            ns.Vazio() ? (!f->ns || !f->ns->href || !*f->ns->href) : (f->ns && ns.Igual(f->ns->href));
        if (mesmoNs && ++k == posicao)
            return f;
    }
    return nullptr;
}

void separarPasso(const QString& passo, QString& nome, int& posicao)
{
    const qsizetype abre = passo.indexOf(QLatin1Char('['));
    if (abre < 0) {
        nome = passo;
        posicao = 1;
        return;
    }
    nome = passo.left(abre);
    posicao = passo.mid(abre + 1, passo.size() - abre - 2).toInt();
}

// The element in namespace `ns`, reusing a declaration in scope or declaring the namespace on it.
xmlNode* novoElemento(xmlDoc* doc, xmlNode* pai, const QString& nomeQualificado, const QByteArray& u)
{
    // "p:Nome" or "Nome": the prefix before the first colon, the local name after the last.
    const qsizetype primeiro = nomeQualificado.indexOf(QLatin1Char(':'));
    const qsizetype ultimo = nomeQualificado.lastIndexOf(QLatin1Char(':'));
    const QStringView prefixo = primeiro < 0 ? QStringView() : QStringView(nomeQualificado).left(primeiro);
    const QByteArray local = QStringView(nomeQualificado).mid(ultimo + 1).toUtf8();
    xmlNode* no = xmlNewDocNode(doc, nullptr, xu(local), nullptr);
    xmlAddChild(pai, no);
    if (u.isEmpty()) {
        xmlNs* padrao = xmlSearchNs(doc, pai, nullptr);
        if (padrao && padrao->href && *padrao->href)
            xmlNewNs(no, reinterpret_cast<const xmlChar*>(""), nullptr);
        return no;
    }
    const QByteArray p = prefixo.isEmpty() ? QByteArray() : prefixo.toUtf8();
    xmlNs* achado = xmlSearchNs(doc, no, prefixo.isEmpty() ? nullptr : xu(p));
    if (achado && achado->href && xmlStrEqual(achado->href, xu(u))) {
        xmlSetNs(no, achado);
        return no;
    }
    xmlSetNs(no, xmlNewNs(no, xu(u), prefixo.isEmpty() ? nullptr : xu(p)));
    return no;
}

void definirAtributo(xmlNode* no, const QString& nome, const QString& valor)
{
    xmlSetProp(no, xu(nome.toUtf8()), xu(valor.toUtf8()));
}

void definirAtributo(xmlNode* no, const QByteArray& nome, const QString& valor)
{
    xmlSetProp(no, xu(nome), xu(valor.toUtf8()));
}

// A value between "<![CDATA[" and "]]>" becomes a CDATA section; any other, the element's text.
void definirTexto(xmlDoc* doc, xmlNode* elemento, const TZnXSDField& campo, const QString& valor)
{
    if (valor.startsWith(QStringLiteral("<![CDATA[")) && valor.endsWith(QStringLiteral("]]>"))) {
        QString texto = valor;
        texto.remove(texto.indexOf(QStringLiteral("<![CDATA[")), 9);
        texto.remove(texto.indexOf(QStringLiteral("]]>")), 3);
        const QByteArray t = texto.toUtf8();
        xmlAddChild(elemento, xmlNewCDataBlock(doc, xu(t), t.size()));
    } else if (campo.Visible && !valor.isEmpty()) {
        xmlNodeAddContent(elemento, xu(valor.toUtf8()));
    }
}

} // namespace

std::unique_ptr<TznConvertFactory> TznConvertFactory::CriarConversor(TznFileType tipo, TznXSDDataset& dono)
{
    switch (tipo) {
    case ftTx2:
        return std::make_unique<TZnConvertTx2ToDataSet>(dono);
    case ftXml:
        return std::make_unique<TZnConvertXMLToDataSet>(dono);
    case ftDatabase:
        return std::make_unique<TznConvertDatasetToXSDDataSet>(dono);
    case ftRec:
        break;
    }
    return nullptr;
}

void TznConvertFactory::CarregarMapping()
{
    if (dono_.MappingFileName().isEmpty())
        return;
    mapping_.Carregar(dono_.MappingFileName());
    const TZnXSDClientDataSet* raiz = dono_.RootDataset();
    const QString secao = raiz ? raiz->Name : dono_.FieldNamesSection;
    // The commands and field names a mapping gives a section are the same for every document of
    // that layout: kept for the process while the mapping's bytes are those they were read from.
    struct VocabularioDoMapping
    {
        QByteArray bytes;
        QStringList comandos, nomesCampos;
        QSet<QString> camposMinusculos;
    };
    static std::mutex trava;
    static QHash<QString, std::shared_ptr<const VocabularioDoMapping>> guardados;
    const QString chave = dono_.MappingFileName() + QChar(1) + secao;
    std::shared_ptr<const VocabularioDoMapping> v;
    {
        std::lock_guard l(trava);
        v = guardados.value(chave);
    }
    if (!v || v->bytes != mapping_.Bytes()) {
        auto novo = std::make_shared<VocabularioDoMapping>();
        novo->bytes = mapping_.Bytes();
        mapping_.LerSecao(QStringLiteral("comandos"), novo->comandos);
        mapping_.LerSecao(secao, novo->nomesCampos);
        for (QString& c : novo->comandos)
            c = c.toLower();
        for (const QString& c : novo->nomesCampos)
            novo->camposMinusculos.insert(c.section(QLatin1Char('='), 0, 0).toLower());
        v = std::move(novo);
        std::lock_guard l(trava);
        // Test runs and long sessions touch many folders: bound what is kept.
        if (guardados.size() >= 256)
            guardados.clear();
        guardados.insert(chave, v);
    }
    comandos_ = v->comandos;
    nomesCampos_ = v->nomesCampos;
    camposMinusculos_ = v->camposMinusculos;
}

void TznConvertFactory::Converter()
{
    throw EznXSDException(QStringLiteral("Este tipo de arquivo não pode ser carregado."));
}

void TznConvertFactory::CopiarDataset(TZnXSDClientDataSet&)
{
    throw EznXSDException(QStringLiteral("Este tipo de arquivo não pode ser copiado."));
}

void TznConvertFactory::VerificarDatasets(const TznCustomXsdDataset& dono, const QString& nome)
{
    if (!dono.Gerado())
        throw EznXSDException(QStringLiteral("Datasets não foram gerados."));
    if (dono.Datasets().empty())
        throw EznXSDException(QStringLiteral("Não há datasets na lista."));
    if (nome.isEmpty() || dono.IgnoreUnknownElements)
        return;
    for (const auto& d : dono.Datasets())
        if (MesmoNomeSemCaixa(d->Name, nome) || MesmoNomeSemCaixa(d->XPath, nome))
            return;
    throw EznXSDException(QStringLiteral("DataSet \"%1\" não encontrado na lista.").arg(nome));
}

// ---- XML writer ----------------------------------------------------------------------------

const TznConvertFactory::Plano& TznConvertFactory::planoDoCampo(const QString& xpathDataset,
                                                                const QString& xpathCampo, bool doRegistro)
{
    auto& planos = doRegistro ? planosDoRegistro_ : planosTodos_;
    const std::pair<QString, QString> local(xpathDataset, xpathCampo);
    if (const auto it = planos.constFind(local); it != planos.cend())
        return **it;
    const QString chave =
        (doRegistro ? QLatin1Char('r') : QLatin1Char('t')) + xpathDataset + QChar(1) + xpathCampo;
    TznPassosDoEscritor& passos = dono_.PassosDoEscritor();
    {
        std::lock_guard trava(passos.trava);
        if (auto kept = passos.porCaminho.value(chave))
            return **planos.insert(local, std::move(kept));
    }
    auto p = std::make_shared<Plano>();
    p->resto = xpathCampo;
    if (!xpathDataset.isEmpty())
        p->resto.remove(xpathDataset);
    if (doRegistro) {
        QString caminho = xpathDataset;
        for (const QString& seg : p->resto.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            caminho += QLatin1Char('/') + seg;
            p->segmentos << seg;
            p->caminhos << caminho;
            p->namespaces << (seg.startsWith(QLatin1Char('@')) ? QString()
                                                               : dono_.ObterNamespaceDoNode(caminho));
        }
        for (qsizetype i = 0; i < p->segmentos.size(); ++i) {
            const QString& seg = p->segmentos[i];
            p->nomesUtf8 << (seg.startsWith(QLatin1Char('@')) ? seg.mid(1).toUtf8() : seg.toUtf8());
            p->namespacesUtf8 << p->namespaces[i].toUtf8();
        }
    } else {
        // The whole path, each step's plain path a prefix of it.
        p->segmentos = (xpathDataset + p->resto).split(QLatin1Char('/'));
        QString caminho;
        for (qsizetype i = 0; i < p->segmentos.size(); ++i) {
            if (i > 0)
                caminho += QLatin1Char('/');
            caminho += p->segmentos[i];
            p->caminhos << caminho;
            p->namespaces << dono_.ObterNamespaceDoNode(caminho);
            p->namespacesUtf8 << p->namespaces.last().toUtf8();
        }
    }
    std::shared_ptr<const Plano> feito = std::move(p);
    {
        std::lock_guard trava(passos.trava);
        passos.porCaminho.insert(chave, feito);
    }
    return **planos.insert(local, std::move(feito));
}

QString TznConvertFactory::caminhoIndexado(TZnXSDClientDataSet& d) const
{
    if (d.XPath.isEmpty())
        return {};
    QString r = d.XPath + QStringLiteral("[%1]").arg(d.RecNo());
    if (d.Master && !d.Master->XPath.isEmpty()) {
        r.remove(d.Master->XPath);
        r = caminhoIndexado(*d.Master) + r;
    }
    return r;
}

void TznConvertFactory::prepararRegistro(TZnXSDClientDataSet& d)
{
    if (dono_.OnBeforeReadRecord) {
        dono_.OnBeforeReadRecord(d);
        return;
    }
    for (const auto& c : d.Fields())
        if (!c->EhHandle() && !c->EhLigacao())
            c->GenerateFieldInXML = true;
}

void TznConvertFactory::escolherXPath(TZnXSDField& campo, int& indice)
{
    if (!dono_.OnBeforeGenerateNode) {
        if (campo.XPath.size() >= 2)
            throw EznXSDException(QStringLiteral("Campo \"%1\" possui mais de um XPath.").arg(campo.Name));
        indice = 0;
        return;
    }
    dono_.OnBeforeGenerateNode(campo, indice);
    if (indice == -1)
        throw EznXSDException(QStringLiteral("XPath não escolhido para o campo \"%1\".").arg(campo.Name));
    if (indice < 0 || indice >= campo.XPath.size())
        throw EznXSDException(
            QStringLiteral("XPath escolhido para o campo \"%1\" inexistente.").arg(campo.Name));
}

QString TznConvertFactory::nomeDoElemento(xmlDoc* doc, const QString& caminho, const QString& passo,
                                          const QString& ns) const
{
    if (!dono_.UseNamespacePrefixes || !dono_.RootDataset())
        return passo;
    const QString prefixo = dono_.ObterPrefixoDoNode(caminho, true);
    // The declaration is a namespace node of the root, never an attribute named "xmlns...": set as
    // an attribute it would stand beside the real one and the text would not parse. A namespace
    // the schema declares only as the default one is left to the element (it inherits it or
    // declares it itself).
    xmlNode* raiz = xmlDocGetRootElement(doc);
    if (prefixo.isEmpty() || ns.isEmpty() || !raiz)
        return passo;
    const QByteArray p = prefixo.chopped(1).toUtf8();
    for (xmlNs* d = raiz->nsDef; d; d = d->next)
        if (d->prefix && xmlStrEqual(d->prefix, xu(p)))
            return prefixo + passo;
    xmlNewNs(raiz, xu(ns.toUtf8()), xu(p));
    return prefixo + passo;
}

void TznConvertFactory::gerarNodes(const QString& xpathDataset, const QString& indexadoDataset,
                                   const QString& chaveRegistro, const QString& xpathCampo, xmlDoc* doc,
                                   TZnXSDField& campo)
{
    const QString valor = campo.AsString();
    // The record's own element, once made, is where every further field of the record starts;
    // below it the path carries no positions, so each step is the first child of its name.
    if (!xpathDataset.isEmpty()) {
        if (xmlNode* registro = feitos_.value(chaveRegistro)) {
            const Plano& plano = planoDoCampo(xpathDataset, xpathCampo, true);
            xmlNode* atual = registro;
            for (int i = 0; i < plano.segmentos.size(); ++i) {
                const QString& seg = plano.segmentos[i];
                if (seg.startsWith(QLatin1Char('@'))) {
                    const QByteArray& nome = plano.nomesUtf8[i];
                    if (!xmlHasProp(atual, xu(nome)))
                        definirAtributo(atual, nome, valor);
                    return;
                }
                xmlNode* achado = filhoNaPosicao(atual, TextoComoUtf8(plano.nomesUtf8[i]),
                                                 TextoComoUtf8(plano.namespacesUtf8[i]), 1);
                if (!achado) {
                    achado = novoElemento(doc, atual,
                                          nomeDoElemento(doc, plano.caminhos[i], seg, plano.namespaces[i]),
                                          plano.namespacesUtf8[i]);
                    if (i == plano.segmentos.size() - 1)
                        definirTexto(doc, achado, campo, valor);
                }
                atual = achado;
            }
            return;
        }
    }
    const Plano& plano = planoDoCampo(xpathDataset, xpathCampo, false);
    const QStringList& simples = plano.segmentos;
    const QStringList indexados =
        (xpathDataset.isEmpty() ? plano.resto : indexadoDataset + plano.resto).split(QLatin1Char('/'));
    if (simples.size() != indexados.size())
        throw EznXSDException(QStringLiteral("Erro desconhecido na geração do XML"));
    // The indexed path of every step, as prefixes of the whole one.
    const qsizetype passos = simples.size();
    QString chaveToda;
    std::vector<qsizetype> fimChave(static_cast<size_t>(passos));
    for (qsizetype i = 0; i < passos; ++i) {
        chaveToda += QLatin1Char('/');
        chaveToda += indexados[i];
        fimChave[size_t(i)] = chaveToda.size();
    }
    // The deepest element of the path made earlier in this writing (every step above it was made
    // or found with it): the walk goes on from there, usually at the field's own element.
    xmlNode* atual = nullptr;
    int inicio = 0;
    for (int i = int(passos) - 1; i >= 0; --i)
        if (xmlNode* feito = feitos_.value(chaveToda.left(fimChave[size_t(i)]))) {
            atual = feito;
            inicio = i + 1;
            break;
        }
    for (int i = inicio; i < passos; ++i) {
        const QString& caminho = plano.caminhos[i];
        const QString chave = chaveToda.left(fimChave[size_t(i)]);
        if (simples[i].startsWith(QLatin1Char('@'))) {
            const QString nome = simples[i].mid(1);
            if (!atual)
                throw EznXSDException(QStringLiteral("Erro desconhecido na geração do XML"));
            if (!xmlHasProp(atual, xu(nome.toUtf8())))
                definirAtributo(atual, nome, valor);
            return;
        }
        // An element made earlier in this writing is found again by its indexed path.
        if (xmlNode* feito = feitos_.value(chave)) {
            atual = feito;
            continue;
        }
        QString nome;
        int posicao = 1;
        separarPasso(indexados[i], nome, posicao);
        const QString& ns = plano.namespaces[i];
        xmlNode* achado = nullptr;
        if (i == 0) {
            xmlNode* raiz = xmlDocGetRootElement(doc);
            const QString nsRaiz = raiz && raiz->ns
                                       ? QString::fromUtf8(reinterpret_cast<const char*>(raiz->ns->href))
                                       : QString();
            if (raiz && NomeLocal(raiz) == nome && nsRaiz == ns && posicao == 1)
                achado = raiz;
        } else {
            achado = filhoNaPosicao(atual, TextoComoUtf8(nome), TextoComoUtf8(ns), posicao);
        }
        if (!achado) {
            xmlNode* pai = i == 0 ? xmlDocGetRootElement(doc) : atual;
            if (!pai)
                throw EznXSDException(QStringLiteral("Erro desconhecido na geração do XML"));
            achado =
                novoElemento(doc, pai, nomeDoElemento(doc, caminho, simples[i], ns), plano.namespacesUtf8[i]);
            if (i == simples.size() - 1)
                definirTexto(doc, achado, campo, valor);
        }
        feitos_.insert(chave, achado);
        atual = achado;
    }
}

void TznConvertFactory::gerarDataset(TZnXSDClientDataSet* d, xmlDoc* doc, QString ligacao)
{
    if (!d)
        throw EznXSDException(QStringLiteral("DataSet deve estar instanciado."));
    for (d->First(); !d->Eof(); d->Next()) {
        prepararRegistro(*d);
        QString indexadoDs, chaveRegistro;
        for (const auto& campo : d->Fields()) {
            if (campo->EhHandle())
                continue;
            // No path, or only empty ones (nothing to join).
            if (std::all_of(campo->XPath.cbegin(), campo->XPath.cend(),
                            [](const QString& x) { return x.isEmpty(); }))
                throw EznXSDException(
                    QStringLiteral("XPath para o campo \"%1\" está vazio.").arg(campo->Name));
            if (campo->EhLigacao()) {
                bool descer = true;
                if (campo->Bidirecional) {
                    if (campo->Name.compare(ligacao, Qt::CaseInsensitive) == 0)
                        descer = false;
                    else
                        ligacao = d->Name;
                }
                if (!descer)
                    continue;
                TZnXSDClientDataSet* filho = dono_.ProcurarDatasetPorXPath(campo->XPath.last());
                if (filho && !filho->AssociationName.isEmpty()) {
                    TZnXSDClientDataSet* assoc = dono_.ProcurarDatasetPorNome(filho->AssociationName);
                    if (assoc && assoc->MasterName.compare(filho->Name, Qt::CaseInsensitive) != 0) {
                        try {
                            const int handle = d->HandleAtual();
                            const QString campoD = QStringLiteral("Handle_") + d->Name;
                            const QString campoC = QStringLiteral("Handle_") + filho->Name;
                            QSet<int> permitidos;
                            for (int r = 0; r < assoc->TotalRegistros(); ++r)
                                if (assoc->ValorDoRegistro(r, campoD).toInt() == handle)
                                    permitidos.insert(assoc->ValorDoRegistro(r, campoC).toInt());
                            filho->Filtro = [permitidos](TZnXSDClientDataSet& ds, int r) {
                                return permitidos.contains(
                                    ds.ValorDoRegistro(r, QStringLiteral("Handle")).toInt());
                            };
                        } catch (const std::exception&) {
                            throw EznXSDException(QStringLiteral("Erro ao filtrar associação bidirecional"));
                        }
                    }
                }
                gerarDataset(filho, doc, ligacao);
                continue;
            }
            if (!campo->GenerateFieldInXML)
                continue;
            int indice = 0;
            escolherXPath(*campo, indice);
            if (indexadoDs.isNull()) {
                indexadoDs = caminhoIndexado(*d);
                chaveRegistro = QLatin1Char('/') + indexadoDs;
            }
            gerarNodes(d->XPath, indexadoDs, chaveRegistro, campo->XPath.at(indice), doc, *campo);
        }
    }
}

QString TznConvertFactory::GerarXml()
{
    VerificarDatasets(dono_);
    TZnXSDClientDataSet* raiz = dono_.RootDataset();
    const QString r = raiz->Name;
    const QString ns = dono_.ObterNamespaceDoNode(r);
    InicializarLibXml2();
    XmlDocPtr doc(xmlNewDoc(xu("1.0")));
    QString prefixo;
    if (dono_.UseNamespacePrefixes)
        prefixo = dono_.ObterPrefixoDoNode(r, false);
    if (prefixo == QStringLiteral("default:"))
        prefixo.clear();
    xmlNode* elemento = xmlNewDocNode(doc.get(), nullptr, xu(r.toUtf8()), nullptr);
    xmlDocSetRootElement(doc.get(), elemento);
    if (!ns.isEmpty()) {
        const QByteArray p = prefixo.isEmpty() ? QByteArray() : prefixo.chopped(1).toUtf8();
        xmlSetNs(elemento, xmlNewNs(elemento, xu(ns.toUtf8()), p.isEmpty() ? nullptr : xu(p)));
    }
    for (const QString& linha : dono_.RootAttributes) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual <= 0)
            continue;
        definirAtributo(elemento, linha.left(igual).trimmed(), linha.mid(igual + 1).remove(QLatin1Char('"')));
    }
    feitos_.clear();
    planosDoRegistro_.clear();
    planosTodos_.clear();
    gerarDataset(raiz, doc.get(), QString());
    feitos_.clear();
    planosDoRegistro_.clear();
    planosTodos_.clear();
    return dono_.XMLHeader + XmlDoElemento(elemento);
}

// ---- TX2 reader ----------------------------------------------------------------------------

TZnConvertTx2ToDataSet::TZnConvertTx2ToDataSet(TznXSDDataset& dono) : TznConvertFactory(dono)
{
    CarregarMapping();
}

namespace {

// The lines of a TX2, broken at CR LF, CR or LF.
QStringList linhasDoTx2(const QString& texto)
{
    QStringList r;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar ch = texto.at(i);
        if (ch != QLatin1Char('\r') && ch != QLatin1Char('\n'))
            continue;
        r << texto.mid(inicio, i - inicio);
        if (ch == QLatin1Char('\r') && i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('\n'))
            ++i;
        inicio = i + 1;
    }
    r << texto.mid(inicio);
    return r;
}

// The text in lower case, as QString::toLower makes it: a name of ASCII letters (every field
// name of a layout) is folded here, any other text by Qt.
QString minusculas(QStringView texto)
{
    QString r(texto.size(), Qt::Uninitialized);
    QChar* d = r.data();
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t u = texto[i].unicode();
        if (u >= 0x80)
            return texto.toString().toLower();
        d[i] = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u);
    }
    return r;
}

// The text of a TX2 file: UTF-8 when its bytes are that, else the Windows code page the files of
// other programs are written in (Latin-1 with its own letters from 0x80 to 0x9F), so no accent is
// lost to a replacement character.
QString textoDoArquivoTx2(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8(bytes);
    if (!utf8.hasError())
        return texto;
    static const char16_t kAltos[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    texto = QString::fromLatin1(bytes);
    for (QChar& c : texto)
        if (c.unicode() >= 0x80 && c.unicode() <= 0x9F)
            c = QChar(kAltos[c.unicode() - 0x80]);
    return texto;
}

} // namespace

void TZnConvertTx2ToDataSet::setFileName(const QString& arquivo)
{
    arquivo_ = arquivo;
    Linhas.clear();
    if (QFileInfo(arquivo).isFile()) {
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly))
            Linhas = linhasDoTx2(textoDoArquivoTx2(f.readAll()));
        return;
    }
    if (ValidarTx2(arquivo))
        Linhas = linhasDoTx2(arquivo);
}

void TZnConvertTx2ToDataSet::setContent(const QString& texto)
{
    conteudo_ = texto;
    Linhas = linhasDoTx2(texto);
}

int TZnConvertTx2ToDataSet::ExecutarComando(int indiceComando)
{
    const QString entrada = comandos_.at(indiceComando);
    // Each name is what stands before the first separator (the whole text without one).
    const qsizetype igual = entrada.indexOf(QLatin1Char('='));
    const QString nome = igual < 0 ? entrada : entrada.left(igual);
    const qsizetype ponto = nome.indexOf(QLatin1Char('.'));
    const QString dataset = ponto < 0 ? nome : nome.left(ponto);
    const QString acao = QString(nome).remove(dataset + QLatin1Char('.'));
    VerificarDatasets(dono_, dataset);
    const auto& lista = dono_.Datasets();
    for (int i = 0; i < int(lista.size()); ++i) {
        TZnXSDClientDataSet& d = *lista[i];
        if (!MesmoNomeSemCaixa(d.Name, dataset) && !MesmoNomeSemCaixa(d.XPath, dataset))
            continue;
        if (acao == QStringLiteral("insert"))
            d.Append();
        else if (acao == QStringLiteral("post"))
            d.Post();
        return i;
    }
    return int(lista.size());
}

void TZnConvertTx2ToDataSet::GravarCampo(int indiceDataset, const QString& linha)
{
    VerificarDatasets(dono_);
    // The name is what stands before the first "=" (the whole line without one), the value what
    // follows it.
    const qsizetype igual = linha.indexOf(QLatin1Char('='));
    const QString campo = QStringView(linha).left(igual < 0 ? linha.size() : igual).trimmed().toString();
    const QString valor = linha.mid(igual + 1);
    if (indiceDataset < 0 || indiceDataset >= int(dono_.Datasets().size())) {
        // A command of a dataset the layout lacks, tolerated by the settings: its lines are skipped.
        if (dono_.IgnoreUnknownElements)
            return;
        throw EznXSDException(QStringLiteral("Campo não pode ser gravado sem atribuir um comando antes."));
    }
    TZnXSDClientDataSet& d = *dono_.Datasets()[indiceDataset];
    TZnXSDField* f = d.FindField(campo);
    if (!f)
        throw EznXSDException(
            QStringLiteral("Campo \"%1\" não encontrado no DataSet \"%2\".").arg(campo, d.Name));
    f->SetAsString(valor);
}

void TZnConvertTx2ToDataSet::Converter()
{
    if (Linhas.isEmpty() || (Linhas.size() == 1 && Linhas.first().isEmpty()))
        throw EznXSDException(QStringLiteral("Arquivo Tx2 não atribuído."));
    if (dono_.MappingFileName().isEmpty())
        throw EznXSDException(QStringLiteral("Arquivo de mapeamento não atribuído."));
    // The command names as a set of lower-case lines with the entry index.
    QHash<QString, int> comandos;
    for (int i = 0; i < comandos_.size(); ++i) {
        const QString valor = comandos_[i].section(QLatin1Char('='), 1);
        if (!comandos.contains(valor))
            comandos.insert(valor, i);
    }
    int n = 0;
    while (n < Linhas.size() && !comandos.contains(Linhas[n].toLower()))
        ++n;
    if (n >= Linhas.size())
        throw EznXSDException(QStringLiteral("Nenhum comando do layout foi encontrado no Tx2."));
    int atual = -1;
    for (; n < Linhas.size(); ++n) {
        const QString& linha = Linhas[n];
        try {
            if (linha.trimmed().isEmpty())
                continue;
            // A command is a line without "=": a field's line is never looked up among them.
            if (!linha.contains(QLatin1Char('='))) {
                const auto c = comandos.constFind(linha.toLower());
                if (c != comandos.constEnd()) {
                    atual = ExecutarComando(c.value());
                    continue;
                }
            }
            // The name part is what stands before the first "=": a line without one has none.
            const qsizetype igual = linha.indexOf(QLatin1Char('='));
            const QString nome = igual < 0 ? QString() : minusculas(QStringView(linha).left(igual));
            if (!camposMinusculos_.contains(nome)) {
                if (dono_.IgnoreUnknownElements)
                    continue;
                throw EznXSDException(QStringLiteral("Campo inválido: %1\rLinha %2").arg(nome).arg(n + 1));
            }
            if (atual < 0)
                throw EznXSDException(
                    QStringLiteral("Campo não pode ser gravado sem atribuir um comando antes."));
            // A control character has no place in an XML document: written as it came, the
            // document would be refused later with a reason no one could trace to this line.
            for (const QChar c : linha)
                if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0xFFFE ||
                    c.unicode() == 0xFFFF)
                    throw EznXSDException(
                        QStringLiteral("Caractere de controle no valor do campo %1\rLinha %2")
                            .arg(nome)
                            .arg(n + 1));
            GravarCampo(atual, linha);
        } catch (const EznXSDEmptyParent& e) {
            throw EznXSDTx2EmptyParent(QStringLiteral("Erro ao carregar o arquivo Tx2: \r\n") + e.Mensagem());
        }
    }
}

// ---- XML reader ----------------------------------------------------------------------------

void TZnConvertXMLToDataSet::setFileName(const QString& arquivo)
{
    arquivo_ = arquivo;
    if (arquivo.isEmpty())
        return;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EznXSDException(QStringLiteral("O arquivo XML \"%1\" não foi encontrado.").arg(arquivo));
    // The file's bytes go to the parser as they are: it decodes them by the byte-order mark or
    // the declaration (ISO-8859-1 in many a city's files), UTF-8 without either.
    const QByteArray bytes = f.readAll();
    QString erro;
    doc_ = LerXmlSeguro(bytes, erro);
    if (!doc_)
        throw std::runtime_error(QStringLiteral("could not load xml %1 [%2]")
                                     .arg(erro, QString::fromUtf8(bytes.left(200)))
                                     .toStdString());
}

void TZnConvertXMLToDataSet::setContent(const QString& texto)
{
    conteudo_ = texto;
    QString erro;
    doc_ = LerXmlSeguroDoTexto(texto, erro);
    if (!doc_)
        throw std::runtime_error(
            QStringLiteral("could not load xml %1 [%2]").arg(erro, texto.left(200)).toStdString());
}

TZnXSDClientDataSet* TZnConvertXMLToDataSet::procurarDataset(const QString& nome,
                                                             const QString& caminho) const
{
    for (const auto& d : dono_.Datasets()) {
        if (!d->XPath.isEmpty() && d->XPath == caminho)
            return d.get();
        if (d->XPath.isEmpty() && d->Name == nome)
            return d.get();
    }
    return nullptr;
}

void TZnConvertXMLToDataSet::lerNode(xmlNode* no, const QString& caminho)
{
    if (!no || (!no->children && !no->properties))
        return;
    const QString local = NomeLocal(no);
    const auto juntar = [&](const QString& nome) {
        return caminho.isEmpty() ? nome : caminho + QLatin1Char('/') + nome;
    };
    bool temFilhosElemento = false;
    for (xmlNode* f = no->children; f; f = f->next)
        temFilhosElemento |= f->type == XML_ELEMENT_NODE;
    if (TZnXSDClientDataSet* d = procurarDataset(local, caminho)) {
        TZnXSDClientDataSet* anterior = atual_;
        atual_ = d;
        d->Append();
        for (xmlAttr* a = no->properties; a; a = a->next) {
            const QString c =
                caminho + QStringLiteral("/@") + QString::fromUtf8(reinterpret_cast<const char*>(a->name));
            if (TZnXSDField* f = [&]() -> TZnXSDField* {
                    for (const auto& campo : d->Fields())
                        if (campo->XPath.contains(c, Qt::CaseInsensitive))
                            return campo.get();
                    return nullptr;
                }())
                f->SetAsString(ValorDoNo(reinterpret_cast<xmlNode*>(a)));
        }
        if (!temFilhosElemento && local == d->Name) {
            if (TZnXSDField* f = d->FindField(local))
                f->SetAsString(ValorDoNo(no));
        } else {
            for (xmlNode* f = no->children; f; f = f->next)
                if (f->type == XML_ELEMENT_NODE)
                    lerNode(f, juntar(NomeLocal(f)));
        }
        d->Post();
        atual_ = anterior;
        return;
    }
    if (!temFilhosElemento) {
        if (!atual_)
            return;
        for (const auto& campo : atual_->Fields()) {
            if (!campo->XPath.contains(caminho, Qt::CaseInsensitive))
                continue;
            if (atual_->State() == TZnXSDClientDataSet::dsBrowse)
                atual_->Edit();
            if (no->children && no->children->type == XML_CDATA_SECTION_NODE)
                campo->SetAsString(QStringLiteral("<![CDATA[%1]]>").arg(ValorDoNo(no)));
            else
                campo->SetAsString(ValorDoNo(no));
            break;
        }
        return;
    }
    for (xmlNode* f = no->children; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE)
            lerNode(f, juntar(NomeLocal(f)));
    if (!atual_)
        return;
    for (xmlAttr* a = no->properties; a; a = a->next) {
        const QString c =
            caminho + QStringLiteral("/@") + QString::fromUtf8(reinterpret_cast<const char*>(a->name));
        for (const auto& campo : atual_->Fields())
            if (campo->XPath.contains(c, Qt::CaseInsensitive)) {
                if (atual_->State() == TZnXSDClientDataSet::dsBrowse)
                    atual_->Edit();
                campo->SetAsString(ValorDoNo(reinterpret_cast<xmlNode*>(a)));
                break;
            }
    }
}

void TZnConvertXMLToDataSet::Converter()
{
    if (dono_.Datasets().empty())
        throw EznXSDException(QStringLiteral("Dataset ainda não foi criado"));
    if (!doc_ || !xmlDocGetRootElement(doc_.get()))
        throw EznXSDException(QStringLiteral("XML está vazio."));
    xmlNode* raiz = xmlDocGetRootElement(doc_.get());
    if (NomeLocal(raiz) != dono_.RootDataset()->Name)
        throw EznXSDEmptyParent(
            QStringLiteral("Estrutura do XML não corresponde à estrutura da lista de datasets gerada"));
    atual_ = nullptr;
    lerNode(raiz, NomeLocal(raiz));
}

void TznConvertDatasetToXSDDataSet::CopiarDataset(TZnXSDClientDataSet& origem)
{
    CarregarMapping();
    TZnXSDClientDataSet* alvo = dono_.ProcurarDatasetPorNome(origem.Name);
    if (!alvo)
        return;
    for (origem.First(); !origem.Eof(); origem.Next()) {
        for (const auto& c : origem.Fields()) {
            if (c->IsNull() || c->EhHandle())
                continue;
            TZnXSDField* destino = alvo->FindField(c->Name);
            if (!destino)
                continue;
            if (alvo->State() != TZnXSDClientDataSet::dsInsert &&
                alvo->State() != TZnXSDClientDataSet::dsEdit)
                alvo->Append();
            destino->SetAsString(c->AsString());
        }
        if (alvo->State() == TZnXSDClientDataSet::dsInsert || alvo->State() == TZnXSDClientDataSet::dsEdit)
            alvo->Post();
    }
}

// ---- TznXSDDataset -------------------------------------------------------------------------

TznXSDDataset::TznXSDDataset()
{
    OnBeforeReadRecord = [this](TZnXSDClientDataSet& d) { PrepararRegistroPadrao(d); };
}

TznXSDDataset::~TznXSDDataset() = default;

void TznXSDDataset::Limpar()
{
    // Handles of freed datasets are never handed out again.
    handlers_.Limpar();
    TznCustomXsdDataset::Limpar();
}

void TznXSDDataset::setFileName(const QString& arquivo)
{
    if (arquivo == fileName_)
        return;
    const QString r = ExpandirCaminhoGov(arquivo);
    if (!QFileInfo(r).isFile())
        throw EznXSDException(QStringLiteral("Arquivo não encontrado: \"%1\"").arg(arquivo));
    fileName_ = r;
}

void TznXSDDataset::setFileType(TznFileType tipo)
{
    if (tipo == fileType_)
        return;
    conversor_.reset();
    fileType_ = tipo;
}

void TznXSDDataset::setConfigSection(const QString& secao)
{
    configSection_ = secao;
    CarregarConfiguracao();
}

void TznXSDDataset::setMappingFileName(const QString& arquivo)
{
    TznCustomXsdDataset::setMappingFileName(arquivo);
    CarregarConfiguracao();
}

void TznXSDDataset::CarregarConfiguracao()
{
    if (configSection_.isEmpty())
        throw EznXSDException(QStringLiteral("Propriedade ConfigSection não configurada."));
    if (mappingFileName_.isEmpty())
        return;
    IniFile ini(mappingFileName_);
    CarregarIniLido(ini);
    const QString s = configSection_;
    if (!ini.SecaoExiste(s))
        return;
    const QString pasta = IncluirBarraFinal(QFileInfo(mappingFileName_).absolutePath());
    const QString valorXsd = ini.LerTexto(s, QStringLiteral("XsdFile"));
    QString xsd = pasta + valorXsd;
    // A schema not beside the mapping file is one of the official schemas shipped with the program.
    if (!valorXsd.isEmpty() && !QFileInfo(xsd).isFile()) {
        const QString oficial = IncluirBarraFinal(PastaSchemasCom(valorXsd)) + valorXsd;
        if (QFileInfo(oficial).isFile())
            xsd = oficial;
    }
    setXsdFile(xsd);
    IgnoredXPaths =
        ini.LerTexto(s, QStringLiteral("IgnoredXPaths")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    XSDElementName = ini.LerTexto(s, QStringLiteral("XSDElementName"));
    XMLHeader = ini.LerTexto(s, QStringLiteral("XMLHeader"));
    XSDStartNode = ini.LerTexto(s, QStringLiteral("XSDStartNode"));
    UseNamespacePrefixes = ini.LerInteiro(s, QStringLiteral("UseNamespacePrefixes"), 0) != 0;
    RootAttributes =
        ini.LerTexto(s, QStringLiteral("RootAttributes")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    FieldNamesSection = ini.LerTexto(s, QStringLiteral("FieldNamesSection"), XSDElementName);
    IgnoreUnknownElements = ini.LerInteiro(s, QStringLiteral("IgnoreUnknownElements"), 0) != 0;
}

void TznXSDDataset::Gerar()
{
    StartNode = XSDStartNode;
    GerarDatasets(XSDElementName);
}

TznConvertFactory& TznXSDDataset::ObterConversor()
{
    if (!conversor_) {
        conversor_ = TznConvertFactory::CriarConversor(fileType_, *this);
        if (!conversor_)
            throw EznXSDException(QStringLiteral("Este tipo de arquivo não pode ser carregado."));
    }
    if (!fileName_.isEmpty())
        conversor_->setFileName(fileName_);
    else
        conversor_->setContent(FileContent);
    return *conversor_;
}

void TznXSDDataset::converter()
{
    if (!Gerado()) {
        Gerar();
        conversor_.reset();
    }
    ObterConversor().Converter();
}

void TznXSDDataset::LerTx2(const QString& arquivoOuTexto)
{
    if (QFileInfo(arquivoOuTexto).isFile()) {
        setFileType(ftTx2);
        setFileName(arquivoOuTexto);
    } else {
        ValidarTx2(arquivoOuTexto);
        setFileType(ftTx2);
        FileContent = arquivoOuTexto;
        fileName_.clear();
    }
    converter();
}

void TznXSDDataset::LerXmlDeArquivo(const QString& arquivo)
{
    if (!QFileInfo(arquivo).isFile())
        throw EznXSDException(QStringLiteral("O arquivo XML \"%1\" não foi encontrado.").arg(arquivo));
    setFileType(ftXml);
    setFileName(arquivo);
    converter();
}

void TznXSDDataset::LerXml(const QString& xml)
{
    if (xml.isEmpty())
        throw EznXSDException(QStringLiteral("XML não informado."));
    setFileType(ftXml);
    FileContent = xml;
    fileName_.clear();
    converter();
}

QString TznXSDDataset::GerarXml()
{
    if (!Gerado())
        Gerar();
    if (!conversor_)
        conversor_ = TznConvertFactory::CriarConversor(fileType_ == ftRec ? ftTx2 : fileType_, *this);
    return conversor_->GerarXml();
}

TznXsdClientDatasetHandler* TznXSDDataset::ObterHandler(const QString& nomeDataset)
{
    TZnXSDClientDataSet* d = ProcurarDatasetPorNome(nomeDataset);
    if (!d)
        throw EznXSDException(QStringLiteral("DataSet %1 não foi encontrado").arg(nomeDataset));
    return handlers_.ObterHandler(d);
}

void TznXSDDataset::PrepararRegistroPadrao(TZnXSDClientDataSet& d)
{
    for (const auto& c : d.Fields())
        if (!c->EhHandle() && !c->EhLigacao())
            c->GenerateFieldInXML = !c->AsString().isEmpty() || mapping_.TagObrigatoria(c->XPath.value(0));
}

void TznXSDDataset::GerarModeloMapping(QStringList& lista)
{
    if (!Gerado())
        throw EznXSDException(QStringLiteral("Datasets não foram gerados"));
    lista.clear();
    const QString estrelas = QStringLiteral(";") + QString(99, QLatin1Char('*'));
    const auto banner = [&](const QString& titulo) {
        lista << estrelas << QStringLiteral(";") + titulo << estrelas;
    };
    banner(QStringLiteral("        ARQUIVO DE MAPEAMENTO"));
    lista << QString();
    banner(QStringLiteral("Configurações para a geração do XML"));
    lista << QStringLiteral("[XML]") << QStringLiteral("XSDElementName=") + XSDElementName
          << QStringLiteral("XSDFile=") + QFileInfo(XsdFile()).fileName()
          << QStringLiteral("XSDStartNode=") + XSDStartNode
          << QStringLiteral("IgnoredXPaths=") + IgnoredXPaths.join(QLatin1Char(';'))
          << QStringLiteral("UseNamespacePrefixes=0") << QStringLiteral("XMLHeader=")
          << QStringLiteral("RootAttributes=") << QString();
    banner(QStringLiteral("Nomes dos comandos para os respectivos datasets (para uso nos arquivos TX2)"));
    lista << QStringLiteral("[comandos]");
    bool primeiro = true;
    for (const auto& d : Datasets()) {
        const QString sufixo = primeiro ? QString() : d->Name.toUpper();
        lista << d->Name + QStringLiteral(".Insert=INCLUIR") + sufixo
              << d->Name + QStringLiteral(".Post=SALVAR") + sufixo;
        primeiro = false;
    }
    lista << QString();
    banner(QStringLiteral("Nomes dos Campos do XML"));
    lista << QLatin1Char('[') + RootDataset()->Name + QLatin1Char(']');
    for (const auto& d : Datasets())
        for (const auto& c : d->Fields())
            if (!c->EhHandle() && !c->EhLigacao())
                lista << QStringLiteral("%1=%2").arg(c->Name, c->XPath.value(0));
}
