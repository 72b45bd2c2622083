/*
 * Configures an NFS-e client for one city, builds and signs its XML, and exchanges it with the
 * city's SOAP service. Loading a city merges the locals file into the municipality list and fills
 * ConfiguracoesWebService, which the signing, template and sending code then reads. An RPS list is
 * signed RPS by RPS, either as libxml2 trees that are later moved into the lote or as text when a
 * tree would not match what its text reads as. TznNFSeAbrasf sits on top: each public operation
 * reloads the city, picks the matching collection, fills an item's parameters, runs it against
 * this object and returns its response.
 */
#include "fiscal/nfse/engine/custom_nfse.h"
#include "fiscal/nfse/engine/arquivos_lidos.h"

#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfse/engine/assinatura_xml.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/layout.h"
#include "fiscal/nfse/engine/municipios.h"
#include "fiscal/nfse/engine/texto_do_processo.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <cstring>
#include <libxml/parserInternals.h>
#include <mutex>

namespace {

// Holds one print folder for the whole process, since the static inside is shared by every
// TznCustomNFSe object. Setting it through one object changes what all the others read.
TextoDoProcesso& pastaXmlImpressao()
{
    static TextoDoProcesso pasta;
    return pasta;
}

// Reads a flag as a number: "0" is false and any other integer, such as "1" or "-1", is true. An
// absent key, an empty value or a word such as "true" fails the conversion and yields the default.
bool lerLogicoLocais(const IniFile& ini, const QString& secao, const QString& chave, bool padrao)
{
    bool ok = false;
    const int v = ini.LerTexto(secao, chave).trimmed().toInt(&ok);
    return ok ? v != 0 : padrao;
}

// Root element names under which ListarXPathRps looks for InfRps identifiers. It compares them
// without regard to letter case.
const QStringList& raizesDeLote()
{
    static const QStringList r = {QStringLiteral("EnviarLoteRpsEnvio"), QStringLiteral("GerarNfseEnvio"),
                                  QStringLiteral("EnviarLoteRpsSincronoEnvio"),
                                  QStringLiteral("SubstituirNfseEnvio"),
                                  QStringLiteral("RecepcionarLoteRps")};
    return r;
}

// Shared by the list checks: a wrong root, a list with no InfRps, text that does not parse and a
// count of zero all end in this same message.
const QString kMensagemListaRps = QStringLiteral(
    "Parâmetro aListaRps contém XML inválido (XML deve estar de acordo com o campo ListaRps do tipo "
    "complexo tcLoteRps)");

// Fills "%s" placeholders in turn, by position; arguments past the last placeholder are left out.
// A template with more placeholders than values is refused, naming it: an empty text in a
// missing value's place would shift each value after it into its neighbour's element.
QString preencherFormato(const QString& formato, const QStringList& argumentos, const QString& modelo)
{
    // The template is scanned once and the values are appended unread, so a "%s" or "%%" inside a
    // value stays as it is. With "100%% de %s" and the value "x" the result is "100% de x". A "%"
    // followed by another character, or one that ends the template, is copied unchanged.
    QString r;
    qsizetype tamanho = formato.size();
    for (const QString& a : argumentos)
        tamanho += a.size();
    r.reserve(tamanho);
    qsizetype proximo = 0;
    // The room for the values is taken once and the text between two marks goes in one piece: a
    // lote's values hold its whole list.
    qsizetype trecho = 0;
    // Appends the template text from trecho up to, but not including, ate. Each caller must then
    // move trecho past the mark it handled, or that text would be copied twice.
    const auto copiarTrecho = [&](qsizetype ate) {
        r.append(QStringView(formato).sliced(trecho, ate - trecho));
    };
    for (qsizetype i = 0; i < formato.size(); ++i) {
        const QChar c = formato.at(i);
        if (c == QLatin1Char('%') && i + 1 < formato.size()) {
            const QChar d = formato.at(i + 1);
            if (d == QLatin1Char('s')) {
                if (proximo >= argumentos.size()) {
                    // Counts the fields for the message: those already filled plus those from this
                    // mark onwards. With three "%s" and two values, proximo is 2 at the third
                    // mark, the loop adds 1 and the message reports 3 fields and 2 values.
                    qsizetype campos = proximo;
                    for (qsizetype j = i; j + 1 < formato.size(); ++j)
                        if (formato.at(j) == QLatin1Char('%')) {
                            if (formato.at(j + 1) == QLatin1Char('s'))
                                ++campos;
                            // Steps over the second character of the pair, so that in "%%s" the
                            // second "%" is not taken as the start of another field.
                            ++j;
                        }
                    Lancar<EznNFSeLoadTemplateException>(
                        QStringLiteral("O template \"%1\" tem %2 campos a preencher e recebeu %3 valores.")
                            .arg(modelo)
                            .arg(campos)
                            .arg(argumentos.size()));
                }
                copiarTrecho(i);
                r += argumentos.at(proximo++);
                ++i;
                trecho = i + 1;
                continue;
            }
            if (d == QLatin1Char('%')) {
                // Copies up to and including the first "%", then skips the second, which turns the
                // escaped pair into a single sign.
                copiarTrecho(i + 1);
                ++i;
                trecho = i + 1;
                continue;
            }
        }
    }
    copiarTrecho(formato.size());
    return r;
}

// Stands in an RPS template for its element, to be replaced by the element's copy.
const QString kMarcadorRps = QStringLiteral("<zefra-rps-pendente/>");
// Must stay the element name written in kMarcadorRps, because the marker is inserted as text but
// searched for in the tree by this name.
constexpr char kNomeMarcadorRps[] = "zefra-rps-pendente";

bool textoLidoComoEsta(const xmlChar* t)
{
    // A node without content has nothing that a reading could change, so null is accepted.
    if (!t)
        return true;
    // A line break or tab in the content would be stripped when the RPS goes through
    // RemoverQuebrasDeLinha, and the copied tree would then differ from the text.
    for (const xmlChar* c = t; *c; ++c)
        if (*c == '\t' || *c == '\n' || *c == '\r')
            return false;
    return !xmlStrstr(t, BAD_CAST "xmlns:");
}

// Whether an element's copy, put in a signed RPS's tree, is the tree its text would read as there:
// the element copied into a document of its own declares the namespaces it inherits, its text sits
// in the RPS template, and the filled template, stripped of line breaks and tabs, is read. That
// holds for elements and texts with no line break or tab (the RPS's text loses them), no text
// naming a namespace declaration (the list's one is cut out of the element's text), no namespace
// bound to "default" or "xml", attributes without a namespace, and every namespace an element
// uses declared where it stands.
bool copiaLidaComoTexto(xmlNode* no)
{
    // The name is compared by address: libxml2 gives ordinary text nodes this shared name and uses
    // another for text that is written without escaping, which would read back differently.
    if (no->type == XML_TEXT_NODE)
        return no->name == xmlStringText && textoLidoComoEsta(no->content);
    // Comments, CDATA sections, processing instructions and entity references all fall out here,
    // and one of them anywhere below makes the whole element go through text.
    if (no->type != XML_ELEMENT_NODE)
        return false;
    const auto prefixoAceito = [](const xmlChar* p) {
        return !p || (!xmlStrEqual(p, BAD_CAST "default") && !xmlStrEqual(p, BAD_CAST "xml"));
    };
    // The look-up must return the very namespace object the element points to. Finding another
    // one, or none, means that the prefix is bound differently where the element stands, so its
    // written form would not give this tree back.
    if (no->ns && (!prefixoAceito(no->ns->prefix) || xmlSearchNs(no->doc, no, no->ns->prefix) != no->ns))
        return false;
    for (xmlNs* d = no->nsDef; d; d = d->next)
        if (!prefixoAceito(d->prefix))
            return false;
    for (xmlAttr* a = no->properties; a; a = a->next) {
        if (a->ns)
            return false;
        // An attribute value is a list of child nodes in libxml2; an entity reference among them
        // is refused just as in element content.
        for (xmlNode* v = a->children; v; v = v->next)
            if (v->type != XML_TEXT_NODE || v->name != xmlStringText || !textoLidoComoEsta(v->content))
                return false;
    }
    for (xmlNode* f = no->children; f; f = f->next)
        if (!copiaLidaComoTexto(f))
            return false;
    return true;
}

// Stand in the signature template for the signature's and the reference's identifiers, in an RPS
// template read once for the whole list.
constexpr char kValorIdAssinatura[] = "zefra-valor-id-assinatura";
constexpr char kValorUriAssinatura[] = "zefra-valor-uri-assinatura";

// A value pasted into a template reads as itself in an attribute or a text: nothing a reader
// escapes, unescapes, normalises or trims.
bool valorLiteral(const QByteArray& v)
{
    // The cast matters where char is signed: the bytes of an accented UTF-8 letter would be
    // negative and so count as below the space. "Ass_12A1" passes, while "Ass_12 A1" and "Ass_1&2"
    // are refused and take the route that fills and parses the template.
    for (const char c : v)
        if (static_cast<unsigned char>(c) <= ' ' || c == '&' || c == '<' || c == '>' || c == '"' || c == '\'')
            return false;
    return true;
}

// The texts (attribute values among them) below `no` that hold `valor`, and how many times.
void textosCom(xmlNode* no, const char* valor, std::vector<xmlNode*>& textos, int& vezes)
{
    // Walks the given node and the siblings after it, which is why the recursion passes the first
    // child and the first attribute value node. A root passed in is therefore searched together
    // with anything that follows it.
    for (xmlNode* f = no; f; f = f->next) {
        if (f->type == XML_TEXT_NODE && f->content) {
            // Counts occurrences and not nodes, so one text holding the value twice adds 2 to
            // vezes but is listed once in textos. The caller relies on that to demand exactly one
            // occurrence.
            for (const xmlChar* c = f->content; (c = xmlStrstr(c, BAD_CAST valor)); c += std::strlen(valor))
                ++vezes;
            if (xmlStrstr(f->content, BAD_CAST valor))
                textos.push_back(f);
        }
        if (f->type == XML_ELEMENT_NODE)
            for (xmlAttr* a = f->properties; a; a = a->next)
                textosCom(a->children, valor, textos, vezes);
        if (f->type == XML_ELEMENT_NODE)
            textosCom(f->children, valor, textos, vezes);
    }
}

// Puts the value in place of the mark in each text that holds it. The nodes are collected first
// and changed afterwards, so the walk never runs over content that is being replaced.
void trocarValor(xmlNode* raiz, const char* marca, const QByteArray& valor)
{
    std::vector<xmlNode*> textos;
    int vezes = 0;
    textosCom(raiz, marca, textos, vezes);
    for (xmlNode* t : textos) {
        // Works on a copy of the content, because setting the new content frees the old string. On
        // a text node the new content is stored as plain characters, with no entity parsing.
        QByteArray c(reinterpret_cast<const char*>(t->content));
        c.replace(marca, valor);
        xmlNodeSetContent(t, BAD_CAST c.constData());
    }
}

// The marker elements below `no`: the first is kept in `achado`, and all are counted.
void contarMarcadores(xmlNode* no, xmlNode*& achado, int& quantos)
{
    for (xmlNode* f = no->children; f; f = f->next) {
        if (f->type != XML_ELEMENT_NODE)
            continue;
        // Compares the local name only, so a marker that took on a default namespace from the
        // template is still found. The counter goes on after the first match so that marcadorUnico
        // can refuse a template with two.
        if (xmlStrEqual(f->name, BAD_CAST kNomeMarcadorRps) && ++quantos == 1)
            achado = f;
        contarMarcadores(f, achado, quantos);
    }
}

// The one marker element below `raiz`, if there is exactly one.
xmlNode* marcadorUnico(xmlNode* raiz)
{
    xmlNode* achado = nullptr;
    int quantos = 0;
    contarMarcadores(raiz, achado, quantos);
    return quantos == 1 ? achado : nullptr;
}

// Whether a signed RPS's tree, copied into the lote's, is the tree the lote's text reads as there:
// elements not in a namespace take the default one in scope in the lote, as the text's would;
// elements and texts only (texts written escaped, none empty or beside another) and attributes
// without a namespace.
bool arvoreLidaNoLote(xmlNode* no)
{
    // An empty text would vanish on reading and two neighbouring texts would merge into one, so
    // either would make the moved tree differ from the parsed one.
    if (no->type == XML_TEXT_NODE)
        return no->name == xmlStringText && no->content && *no->content &&
               !(no->next && no->next->type == XML_TEXT_NODE);
    // libxml2 keeps an unbound prefix as part of the element name, as in "p:Rps" with no
    // namespace. Inside the lote that prefix could be in scope and bind, so such an element is
    // refused.
    if (no->type != XML_ELEMENT_NODE || (!no->ns && xmlStrchr(no->name, ':')))
        return false;
    for (xmlAttr* a = no->properties; a; a = a->next)
        if (a->ns)
            return false;
    for (xmlNode* f = no->children; f; f = f->next)
        if (!arvoreLidaNoLote(f))
            return false;
    return true;
}

// Gives each element without a namespace the default one in scope, which is what parsing the lote
// as text would do. Under a root with xmlns="u", a moved Rps and its unprefixed children all end
// up in "u". The node must already be linked into the tree, since the search climbs its ancestors.
void namespacePadraoComoLido(xmlDoc* doc, xmlNode* no)
{
    if (no->type != XML_ELEMENT_NODE)
        return;
    if (!no->ns) {
        xmlNs* padrao = xmlSearchNs(doc, no, nullptr);
        // An empty address comes from xmlns="", which cancels the default namespace; the element
        // then rightly stays without one.
        if (padrao && padrao->href && *padrao->href)
            no->ns = padrao;
    }
    for (xmlNode* f = no->children; f; f = f->next)
        namespacePadraoComoLido(doc, f);
}

} // namespace

// The section name must be set before a configuration is read, and the standard municipality list
// must be there before CarregarCidade merges the locals file into it.
TznCustomNFSe::TznCustomNFSe()
{
    SecaoConfig = QStringLiteral("NFSE");
    CarregarMunicipios();
}

TznCustomNFSe::~TznCustomNFSe() = default;

void TznCustomNFSe::CarregarMunicipios()
{
    ListaMunicipios = ListaMunicipiosPadrao();
}

QString TznCustomNFSe::ArquivoLocais() const
{
    return ResolverCaminho(arquivoLocais_);
}

QString TznCustomNFSe::DiretorioXmlImpressao()
{
    // An empty stored value means the default folder, and the default is worked out again on each
    // call instead of being stored.
    const QString pasta = pastaXmlImpressao().Ler();
    return pasta.isEmpty() ? IncluirBarraFinal(ExpandirCaminhoGov(QStringLiteral("XmlImpressao/"))) : pasta;
}

void TznCustomNFSe::setDiretorioXmlImpressao(const QString& v)
{
    // Empty: the default folder, resolved when read (against the program folder of that moment).
    const QString pasta = v.isEmpty() ? QString() : IncluirBarraFinal(ExpandirCaminhoGov(v));
    pastaXmlImpressao().Gravar(pasta);
}

void TznCustomNFSe::setDiretorioLog(const QString& v)
{
    // Empty is passed on as empty; adding the final separator would turn "no folder" into a path.
    TznNFSeGov::setDiretorioLog(v.isEmpty() ? QString() : IncluirBarraFinal(v));
}

// Reloads the locals file and refills the city's web service settings from it, so that edits to
// the file take effect at the next command. Each setting has a default, which is what a city
// without a section gets. ObterItem calls this before it chooses a collection, because
// CollectionName is set here.
void TznCustomNFSe::CarregarCidade()
{
    const QString arquivoLocais = ArquivoLocais();
    locais_ = IniFile(arquivoLocais);
    // A file that is not there reads as empty (every city on its defaults); one that is there and
    // cannot be read is a fault the shop has to see.
    if (!CarregarIniLido(locais_) && QFileInfo::exists(arquivoLocais))
        Lancar<EznNFSeFileNotFoundException>(
            QStringLiteral("O arquivo de locais informado não existe: %1").arg(arquivoLocais));
    // The cities of the locals file replace the list's line of the same name (any letter case) or
    // join the list. The list is indexed once, and only when the file names cities: this runs
    // before every command of a lote, and the list holds every municipality of the country.
    const QStringList cidadesLocais = locais_.Chaves(QStringLiteral("LOCAIS"));
    QHash<QString, qsizetype> posicao;
    if (!cidadesLocais.isEmpty()) {
        posicao.reserve(ListaMunicipios.size());
        // Runs from the end to the start because insert overwrites: when a name occurs twice in
        // the list, the index keeps its first position, the same line that CodigoIBGEDaCidade
        // would find.
        for (qsizetype i = ListaMunicipios.size() - 1; i >= 0; --i)
            posicao.insert(ListaMunicipios[i].section(QLatin1Char('='), 0, 0).toCaseFolded(), i);
    }
    for (const QString& chave : cidadesLocais) {
        const QString linha = chave + QLatin1Char('=') + locais_.LerTexto(QStringLiteral("LOCAIS"), chave);
        const QString nome = chave.toCaseFolded();
        if (const auto achado = posicao.constFind(nome); achado != posicao.constEnd()) {
            ListaMunicipios[*achado] = linha;
        } else {
            // The position is taken before the line is appended, so it equals the new line's
            // index: in a list of 5 lines the new city is indexed at 5. Indexing it also makes a
            // later key with the same name in another letter case replace this line instead of
            // adding a second.
            posicao.insert(nome, ListaMunicipios.size());
            ListaMunicipios << linha;
        }
    }
    // Only while LoadConfig runs does the city come from the configuration, with CURITIBA when the
    // key is absent. At other times ConfigINI is null and the city already chosen stays.
    if (carregandoConfig_ && ConfigINI)
        setCidade(ConfigINI->LerTexto(SecaoConfig, QStringLiteral("CIDADE"), QStringLiteral("CURITIBA")));
    const QString c = Cidade();
    TConfiguracoesWebService& w = ConfiguracoesWebService;
    QString soapUri = kSoapUriPadrao;
    if (!c.isEmpty()) {
        try {
            soapUri = ObterArquivoServidores().LerTexto(c, QStringLiteral("SoapURI"), kSoapUriPadrao);
        } catch (const EznNFSeFileNotFoundException&) {
            // During configuration loading a servers file that is not found is tolerated and the
            // standard SOAP URI stays. At any other time the failure reaches the caller.
            if (!carregandoConfig_)
                throw;
        }
    }
    w.SoapURI = soapUri;
    ConexaoSegura = lerLogicoLocais(locais_, c, QStringLiteral("ConexaoSegura"), false);
    w.IdTag = locais_.LerTexto(c, QStringLiteral("IdTag"), QStringLiteral("Id"));
    w.GerarAssinaturaXml = lerLogicoLocais(locais_, c, QStringLiteral("GerarAssinaturaXml"), true);
    w.GerarAssinaturaRps = lerLogicoLocais(locais_, c, QStringLiteral("GerarAssinaturaRps"), true);
    w.IdRpsAutomatico = lerLogicoLocais(locais_, c, QStringLiteral("IdRpsAutomatico"), true);
    // Signing each RPS forces the lote identifier on, whatever the file says: UsarIdLoteRps=0 with
    // GerarAssinaturaRps=1 gives true. GerarAssinaturaRps must therefore be read before this line.
    w.UsarIdLoteRps =
        lerLogicoLocais(locais_, c, QStringLiteral("UsarIdLoteRps"), true) || w.GerarAssinaturaRps;
    w.UsarIdCancelamento = lerLogicoLocais(locais_, c, QStringLiteral("UsarIdCancelamento"), true);
    // The second argument is the action name used when the city has no entry of its own.
    const auto acao = [&](const char* chave, const char* padrao) {
        return locais_.LerTexto(c, QString::fromLatin1(chave), QString::fromLatin1(padrao));
    };
    w.SoapActionRecepcionarLoteRps = acao("SoapActionRecepcionarLoteRps", "RecepcionarLoteRps");
    w.SoapActionConsultarSituacaoLoteRps =
        acao("SoapActionConsultarSituacaoLoteRps", "ConsultarSituacaoLoteRps");
    w.SoapActionConsultarLoteRps = acao("SoapActionConsultarLoteRps", "ConsultarLoteRps");
    w.SoapActionConsultarNfsePorRps = acao("SoapActionConsultarNfsePorRps", "ConsultarNfsePorRps");
    w.SoapActionConsultarNfse = acao("SoapActionConsultarNfse", "ConsultarNfse");
    w.SoapActionCancelarNfse = acao("SoapActionCancelarNfse", "CancelarNfse");
    w.EscaparXml = lerLogicoLocais(locais_, c, QStringLiteral("EscapeXml"), false);
    w.CollectionName = locais_.LerTexto(c, QStringLiteral("CollectionName"), c);
    // Covers a key that is present but blank. An empty name would make LocalizarArquivo load the
    // city again and leave the factory nothing to look for.
    if (w.CollectionName.isEmpty())
        w.CollectionName = c;
    w.StringQuebraDeLinha = locais_.LerTexto(c, QStringLiteral("LineBreak"));
    w.WebserviceEncoding = locais_.LerTexto(c, QStringLiteral("WebserviceEncoding"), QStringLiteral("UTF-8"));
}

void TznCustomNFSe::LerConfigINI(IniFile& ini)
{
    // The base class reads its own keys first; the ones below are then read from the same section.
    TznNFSeGov::LerConfigINI(ini);
    const QString s = SecaoConfig;
    setDiretorioXmlImpressao(
        ini.LerTexto(s, QStringLiteral("DiretorioXmlImpressao"), QStringLiteral("XmlImpressao/")));
    setArquivoServidoresHom(
        ini.LerTexto(s, QStringLiteral("ArquivoServidoresHom"), QStringLiteral("nfseServidoresHom.ini")));
    setArquivoServidoresProd(
        ini.LerTexto(s, QStringLiteral("ArquivoServidoresProd"), QStringLiteral("nfseServidoresProd.ini")));
    MappingFileName = ini.LerTexto(s, QStringLiteral("MappingFileName"), QStringLiteral("Mapping.txt"));
    InscricaoMunicipal = ini.LerTexto(s, QStringLiteral("InscricaoMunicipal"));
    // The current value serves as the default, so a configuration without this key keeps the
    // locals file already set.
    arquivoLocais_ = ini.LerTexto(s, QStringLiteral("ArquivoLocais"), arquivoLocais_);
    TimeOut = ini.LerInteiro(s, QStringLiteral("TimeOut"), 0);
    RemoverAcentos = ini.LerLogico(s, QStringLiteral("RemoverAcentos"), true);
}

void TznCustomNFSe::GravarConfigINI(IniFile& ini)
{
    TznNFSeGov::GravarConfigINI(ini);
    const QString s = SecaoConfig;
    // Written as the getter resolves it, so an unset folder is saved as the expanded default and
    // not as an empty value.
    ini.GravarTexto(s, QStringLiteral("DiretorioXmlImpressao"), DiretorioXmlImpressao());
    ini.GravarTexto(s, QStringLiteral("CIDADE"), Cidade());
    ini.GravarTexto(s, QStringLiteral("CNPJ"), CNPJ);
    ini.GravarTexto(s, QStringLiteral("InscricaoMunicipal"), InscricaoMunicipal);
    ini.GravarTexto(s, QStringLiteral("MappingFileName"), MappingFileName);
    ini.GravarTexto(s, QStringLiteral("ArquivoLocais"), arquivoLocais_);
    ini.GravarInteiro(s, QStringLiteral("TimeOut"), TimeOut);
    ini.GravarLogico(s, QStringLiteral("RemoverAcentos"), RemoverAcentos);
}

// Loads the configuration and then the city it names. ConfigINI points to the caller's object only
// for the length of this call, and carregandoConfig_ tells CarregarCidade to take the city from
// it. Both must be reset on success and on failure, or later calls would read through a pointer
// that may no longer be valid.
void TznCustomNFSe::LoadConfig(IniFile& ini)
{
    const auto mensagem = [](const QString& m) {
        return QStringLiteral(
                   "Um problema foi encontrado durante o carregamento do arquivo de configuração: \"%1\"")
            .arg(m);
    };
    try {
        if (SecaoConfig.isEmpty())
            SecaoConfig = QStringLiteral("NFSE");
        ConfigINI = &ini;
        carregandoConfig_ = true;
        TznNFSeGov::LoadConfig(ini);
        CarregarCidade();
    } catch (const std::exception& e) {
        // Reset before the new exception is thrown, since nothing after Lancar runs.
        ConfigINI = nullptr;
        carregandoConfig_ = false;
        Lancar<EznNFSeException>(mensagem(MensagemDe(e)));
    }
    ConfigINI = nullptr;
    carregandoConfig_ = false;
}

void TznCustomNFSe::LoadConfig(const QString& arquivo)
{
    try {
        TznNFSeGov::LoadConfig(arquivo);
    } catch (const EznNFSeException&) {
        // An exception of this family goes on unchanged, so a message that already carries the
        // configuration prefix does not get it twice. This handler has to come before the general
        // one, which would also match it.
        throw;
    } catch (const std::exception& e) {
        Lancar<EznNFSeException>(
            QStringLiteral(
                "Um problema foi encontrado durante o carregamento do arquivo de configuração: \"%1\"")
                .arg(MensagemDe(e)));
    }
}

void TznCustomNFSe::SaveConfig(IniFile& ini)
{
    try {
        TznNFSeGov::SaveConfig(ini);
    } catch (const std::exception& e) {
        Lancar<EznNFSeException>(MensagemDe(e));
    }
}

void TznCustomNFSe::SaveConfig(const QString& arquivo)
{
    try {
        TznNFSeGov::SaveConfig(arquivo);
    } catch (const EznNFSeException&) {
        // Passed on as it is, keeping its exact type; only foreign exceptions are turned into
        // EznNFSeException below.
        throw;
    } catch (const std::exception& e) {
        Lancar<EznNFSeException>(MensagemDe(e));
    }
}

void TznCustomNFSe::DispararOnLog(const QString& nome, const QString& id, const QString& arquivo)
{
    // Remembers the last log file before the base class raises the event, so code that handles the
    // event already sees the new value.
    ultimoLog_ = arquivo;
    TznNFSeGov::DispararOnLog(nome, id, arquivo);
}

QString TznCustomNFSe::GerarNomeLog(const QString& nome, const QString& id) const
{
    return TznNFSeGov::GerarNomeLog(nome, id);
}

QString TznCustomNFSe::CarregarTemplate(const QString& arquivo)
{
    try {
        // A template that cannot be located and one that cannot be read both end in
        // EznNFSeLoadTemplateException, so callers have one type to handle.
        return TznNFSeGov::CarregarTemplate(LocalizarArquivo(arquivo, taTemplate));
    } catch (const std::exception& e) {
        Lancar<EznNFSeLoadTemplateException>(MensagemDe(e));
    }
}

QString TznCustomNFSe::RemoverQuebrasDeLinha(const QString& texto)
{
    return RemoverQuebrasDeLinhaXml(texto);
}

QString TznCustomNFSe::CodificarXml(const QString& texto)
{
    return EscaparTextoXml(texto);
}

QString TznCustomNFSe::DecodificarXml(const QString& texto)
{
    return DesescaparTextoXml(texto);
}

QString TznCustomNFSe::ExtrairRetornoEscapado(const QString& texto)
{
    QString r = texto;
    // Drops a doubly escaped bracket that sits directly inside parentheses:
    // "(&amp;lt;Numero&amp;gt;)" becomes "(Numero)". Left in, it could be taken for markup in the
    // steps that follow.
    r.replace(QStringLiteral("(&amp;lt;"), QStringLiteral("("));
    r.replace(QStringLiteral("&amp;gt;)"), QStringLiteral(")"));
    // Escaped line break tags belong to a message's text and not to the reply's structure. They
    // are swapped for marks while the escaped content is extracted and put back afterwards. The
    // search ignores letter case but the return is in lower case, so "&lt;BR&gt;" comes back as
    // "&lt;br&gt;".
    r.replace(QStringLiteral("&lt;br&gt;"), QStringLiteral("¬1¬"), Qt::CaseInsensitive);
    r.replace(QStringLiteral("&lt;br /&gt;"), QStringLiteral("¬2¬"), Qt::CaseInsensitive);
    r.replace(QStringLiteral("&lt;/br&gt;"), QStringLiteral("¬3¬"), Qt::CaseInsensitive);
    r = ExtrairConteudoEscapado(r);
    r.replace(QStringLiteral("¬1¬"), QStringLiteral("&lt;br&gt;"));
    r.replace(QStringLiteral("¬2¬"), QStringLiteral("&lt;br /&gt;"));
    r.replace(QStringLiteral("¬3¬"), QStringLiteral("&lt;/br&gt;"));
    // A reply already unescaped whose values hold an escaped "<" ("Campo &lt;Numero&gt;") stays
    // whole: cut to that value it would lose the reply. A document whose only flaw is a bare "&"
    // (which callers repair) is still a document.
    if (r != texto && XmlBemFormado(texto)) {
        // Matches an "&" that starts no predefined entity or character reference: the one in "A &
        // B", but not those in "&amp;" or "&#38;".
        static const QRegularExpression eSolto(
            QStringLiteral("&(?!(?:amp|lt|gt|quot|apos|#[0-9]+|#x[0-9A-Fa-f]+);)"));
        // The repair is made on a copy and serves only this test; the text returned keeps its bare
        // "&". The original is returned when it parses and the extracted part does not, even after
        // the repair.
        if (!XmlBemFormado(QString(r).replace(eSolto, QStringLiteral("&amp;"))))
            return texto;
    }
    return r;
}

QString TznCustomNFSe::CodigoIBGEDaCidade() const
{
    // List lines have the form name=code. The first line whose name matches wins, everything after
    // the first "=" is returned, and a city that is not listed gives an empty string.
    for (const QString& l : ListaMunicipios)
        if (l.section(QLatin1Char('='), 0, 0).compare(Cidade(), Qt::CaseInsensitive) == 0)
            return l.section(QLatin1Char('='), 1);
    return {};
}

QString TznCustomNFSe::LocalizarArquivo(const QString& arquivo, int tipo)
{
    // The search starts from the collection name, so the city's settings are loaded first if they
    // have not been yet.
    if (ConfiguracoesWebService.CollectionName.isEmpty())
        CarregarCidade();
    // A member layout's folder holds what differs; the rest comes from its base's folder. The
    // folder is named as the layout is registered ("Lexsom"), whatever letter case the city's
    // settings write ("LEXSOM").
    for (QString colecao = ConfiguracoesWebService.CollectionName;;) {
        // Null when the name is not a registered layout. There is then no base to fall back on and
        // the first failure is passed on.
        const TznDescricaoLayout* layout = DescricaoDoLayout(colecao);
        try {
            return LocalizarArquivoNFSe(DiretorioTemplates(), DiretorioEsquemas(), Cidade(), colecao, arquivo,
                                        tipo);
        } catch (const EznNFSeFileNotFoundException&) {
            if (!layout)
                throw;
        }
        // Second try under the registered spelling, for file systems that tell letter cases apart.
        // Its failure is swallowed because the base layout may still have the file.
        if (layout->nome != colecao) {
            try {
                return LocalizarArquivoNFSe(DiretorioTemplates(), DiretorioEsquemas(), Cidade(), layout->nome,
                                            arquivo, tipo);
            } catch (const EznNFSeFileNotFoundException&) {
            }
        }
        if (layout->base.isEmpty())
            // Not in any folder of the chain: the look-up's own failure.
            return LocalizarArquivoNFSe(DiretorioTemplates(), DiretorioEsquemas(), Cidade(), colecao, arquivo,
                                        tipo);
        // Moves one step down the chain. The loop ends when the file is found, when a name is not
        // registered or when a layout has no base, so the registered bases must not form a circle.
        colecao = layout->base;
    }
}

QString TznCustomNFSe::DiretorioTemplatesCidade() const
{
    return IncluirBarraFinal(ExpandirCaminhoGov(DiretorioTemplates())) + Cidade() + QLatin1Char('/');
}

QString TznCustomNFSe::CorrigirXml(const QString& xml)
{
    // Runs the "CorrigirXml" item of the current collection on the text. ObterItem reloads the
    // city and the collection, so this works only once a city is selected.
    TznCollectionItem& corrigir = ObterItem(QStringLiteral("CorrigirXml"));
    corrigir.Parametros().SetParamValue(QStringLiteral("XML"), xml);
    corrigir.Execute(*this);
    // As the item stored it: read as a reply, a request with a CDATA section (the ABRASF 2.x
    // header) would lose one level of its escaped lote's "&" ("&amp;amp;" read as "&amp;"), and
    // the provider would unescape a bare "&" in the lote.
    return corrigir.RespostaGuardada();
}

QString TznCustomNFSe::FormatarTemplate(const QString& arquivo, const QStringList& argumentos)
{
    // Line breaks are removed from the template before it is filled, so those inside the values
    // are kept.
    return preencherFormato(RemoverQuebrasDeLinha(CarregarTemplate(arquivo)), argumentos, arquivo);
}

QString TznCustomNFSe::Envelopar(const QString& corpo, TznVersaoSoap versao, const QString& envelope)
{
    static const QString soap11 = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
    static const QString soap12 = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
    // A cheap text test that spares a full parse for bodies that cannot be an envelope. The word
    // alone proves nothing, so the root's name and namespace are checked next.
    if (corpo.contains(QStringLiteral("Envelope"))) {
        try {
            TznXPath doc(corpo);
            const xmlNode* raiz = doc.Raiz();
            const QString ns = UriNamespace(raiz);
            // A body that is already an envelope is returned as it is, in either SOAP version and
            // whatever versao asks for; wrapping it again would nest two envelopes. A body that
            // does not parse falls through and is wrapped.
            if (NomeLocal(raiz) == QStringLiteral("Envelope") && (ns == soap11 || ns == soap12))
                return corpo;
        } catch (const std::exception&) {
        }
    }
    // An envelope named by the caller wins over the one chosen by SOAP version.
    const QString modelo = !envelope.isEmpty()               ? envelope
                           : versao == TznVersaoSoap::Soap12 ? QStringLiteral("envelope_soap12.xml")
                                                             : QStringLiteral("envelope_soap.xml");
    return preencherFormato(RemoverQuebrasDeLinha(CarregarTemplate(modelo)), {corpo}, modelo);
}

QString TznCustomNFSe::ObterUrlServico(int tipo, const QString& nomeServico)
{
    // Indexed by tipo from 0 to 5, in the same order as the actions in EnviarSoap: tipo 2 reads
    // NFSeConsultarLoteRps here and uses SoapActionConsultarLoteRps there. The two arrays have to
    // change together.
    static const char* const chaves[] = {"NFSeRecepcionarLoteRps", "NFSeConsultarSituacaoLoteRps",
                                         "NFSeConsultarLoteRps",   "NFSeConsultarNfsePorRps",
                                         "NFSeConsultarNfse",      "NFSeCancelarNfse"};
    const IniFile& servidores = ObterArquivoServidores();
    // The city's general address, used when the service has no entry of its own. So a city with
    // one address for everything needs only the key NFSe.
    const QString padrao = servidores.LerTexto(Cidade(), QStringLiteral("NFSe"));
    QString r;
    QString chave = QStringLiteral("NFSe");
    if (tipo >= 0 && tipo <= 5) {
        chave = QString::fromLatin1(chaves[tipo]);
        r = servidores.LerTexto(Cidade(), chave, padrao);
    } else if (tipo == 6) {
        // Type 6 stands for a service outside the fixed six, so its key has to come from the
        // caller.
        if (nomeServico.isEmpty())
            Lancar<EznNFSeAddressException>(QStringLiteral("Nome do serviço não definido."));
        chave = nomeServico;
        r = servidores.LerTexto(Cidade(), nomeServico, padrao);
    } else {
        r = padrao;
    }
    // The shop types its provider's address there: the message names the very entry to fill.
    if (r.isEmpty())
        Lancar<EznNFSeAddressException>(
            QStringLiteral("Servidor para NFSe não definido no arquivo: %1 (seção [%2], chave %3 ou NFSe)")
                .arg(ArquivoServidoresAberto(), Cidade(), chave));
    // A city whose settings ask for a secure connection is never spoken to in the clear. (The
    // transport verifies every TLS peer whatever the setting: it never loosens a check.)
    if (ConexaoSegura && !r.trimmed().startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
        Lancar<EznNFSeAddressException>(
            QStringLiteral("A cidade %1 exige conexão segura (ConexaoSegura=1 no arquivo %2) e o endereço do "
                           "serviço não é HTTPS: %3")
                .arg(Cidade(), ArquivoLocais(), r));
    return r;
}

QByteArray TznCustomNFSe::BytesNaCodificacao(const QString& texto, const QString& codificacao) const
{
    // Normalises the name before comparing: "utf_8" becomes "UTF8" and "iso_8859-1" becomes
    // "ISO8859-1", both accepted. A name outside the listed spellings is refused with a message
    // that points to the setting. The check does not depend on the text, so an empty one can be
    // passed just to test the name.
    const QString nome = codificacao.trimmed().toUpper().remove(QLatin1Char('_'));
    if (nome.isEmpty() || nome == QLatin1String("UTF-8") || nome == QLatin1String("UTF8"))
        return texto.toUtf8();
    if (nome == QLatin1String("ISO-8859-1") || nome == QLatin1String("ISO8859-1") ||
        nome == QLatin1String("LATIN1") || nome == QLatin1String("LATIN-1")) {
        // What Latin-1 cannot hold goes as a character reference: the same text to the
        // provider's parser, and to the signature, which is computed on the parsed text.
        return BytesLatin1Xml(texto);
    }
    Lancar<EznNFSeLocaisIniException>(
        QStringLiteral("A codificação \"%1\" não é suportada para o envio (chave WebserviceEncoding da seção "
                       "[%2] do arquivo %3); use UTF-8 ou ISO-8859-1.")
            .arg(codificacao, Cidade(), ArquivoLocais()));
}

QString TznCustomNFSe::EnviarSoap(int tipo, const QString& requisicao, const QString& nomeServico,
                                  const QString& acaoSoap, TznVersaoSoap versao)
{
    // The request goes in the bytes its content type declares: an encoding the program cannot
    // write is told before anything is sent.
    BytesNaCodificacao(QString(), ConfiguracoesWebService.WebserviceEncoding);
    try {
        const TConfiguracoesWebService& w = ConfiguracoesWebService;
        // Same order as the keys in ObterUrlServico. For a type outside 0 to 5 the action given by
        // the caller is used.
        const QString acoes[] = {w.SoapActionRecepcionarLoteRps, w.SoapActionConsultarSituacaoLoteRps,
                                 w.SoapActionConsultarLoteRps,   w.SoapActionConsultarNfsePorRps,
                                 w.SoapActionConsultarNfse,      w.SoapActionCancelarNfse};
        TznChamadaSoap& c = ultimaChamada_;
        // Clears what the previous call left, so that after a failure ultimaChamada_ holds only
        // what this call had worked out.
        c = TznChamadaSoap();
        c.Acao = tipo >= 0 && tipo <= 5 ? acoes[tipo] : acaoSoap;
        c.Endereco = ObterUrlServico(tipo, nomeServico);
        // The test is for the key's presence, so an entry left blank also counts. Without the key
        // the tag is the action without ":" and "#", plus "Result": "RecepcionarLoteRps" gives
        // "RecepcionarLoteRpsResult".
        if (locais_.ChaveExiste(Cidade(), QStringLiteral("ResultTag")))
            c.TagResultado = locais_.LerTexto(Cidade(), QStringLiteral("ResultTag"));
        else
            c.TagResultado =
                QString(c.Acao).remove(QLatin1Char(':')).remove(QLatin1Char('#')) + QStringLiteral("Result");
        // With its own target namespace the city gets the bare action name. Otherwise the action
        // sent is the SOAP URI, a slash and the name, and the URI doubles as the namespace.
        if (locais_.ChaveExiste(Cidade(), QStringLiteral("TargetNamespace"))) {
            c.AcaoEnviada = c.Acao;
            c.Namespace = locais_.LerTexto(Cidade(), QStringLiteral("TargetNamespace"));
        } else {
            c.AcaoEnviada = w.SoapURI + QLatin1Char('/') + c.Acao;
            c.Namespace = w.SoapURI;
        }
        const QString codificacao =
            w.WebserviceEncoding.isEmpty() ? QStringLiteral("utf-8") : w.WebserviceEncoding;
        QString corpo = requisicao;
        QString acaoCabecalho;
        // SOAP 1.2 carries the action inside the content type, so the separate header value stays
        // empty; SOAP 1.1 sends it in that header.
        if (versao == TznVersaoSoap::Soap12) {
            c.TipoConteudo = QStringLiteral("application/soap+xml; charset=\"%1\"; action=\"%2\"")
                                 .arg(codificacao.toLower(), c.AcaoEnviada);
        } else {
            c.TipoConteudo = QStringLiteral("text/xml; charset=\"%1\"").arg(codificacao.toLower());
            acaoCabecalho = c.AcaoEnviada;
        }
        TDFeSSL& t = ObterTransporte();
        const QString resposta = t.EnviarBytes(BytesNaCodificacao(corpo, codificacao), c.Endereco,
                                               acaoCabecalho, c.TipoConteudo, QString(), false);
        // Read after the send, because the status belongs to the transport's latest request.
        c.CodigoHttp = t.HTTPResultCode();
        // A fault comes back with its status: the pipeline logs it and reports the fault's text.
        if ((c.CodigoHttp < 200 || c.CodigoHttp > 299) && !resposta.contains(QStringLiteral("Fault")))
            throw EznException(QStringLiteral("HTTP %1").arg(c.CodigoHttp));
        return resposta;
    } catch (const std::exception& e) {
        // Everything thrown inside the block, an undefined address included, leaves as this one
        // type. The text goes through MascararSegredos first because it can end up on screen or in
        // a log.
        Lancar<EznNFSeComunicationServerErrorException>(
            QStringLiteral("Ocorreu um erro durante a comunicação com o servidor: ") +
            MascararSegredos(MensagemDe(e)));
    }
}

QString TznCustomNFSe::ObterIdentificacaoRps(xmlNode* infRps)
{
    // Looks only at direct children, by local name, so a namespace prefix does not matter. The
    // identification's values run together into one identifier: number 12, series A and type 1
    // give "12A1". A null node or one without an identification gives an empty string.
    for (xmlNode* n = infRps ? infRps->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && NomeLocal(n) == QStringLiteral("IdentificacaoRps"))
            // An indented list breaks its identification across lines: no space, tab, line or
            // page break (an expression's \s) may reach the identifier, which the schema and the
            // signature's reference refuse.
            return ValorDoNo(n).removeIf([](QChar c) {
                const char16_t u = c.unicode();
                return u == u' ' || (u >= u'\t' && u <= u'\r');
            });
    return {};
}

QString TznCustomNFSe::PrepararListaRps(const QString& xml)
{
    // Without a place for trees the list is always returned as text.
    return PrepararListaRps(xml, nullptr);
}

namespace {

// The signed RPS's texts, one after the other, as their signing writes them.
QString textoDasArvores(const std::vector<XmlDocPtr>& arvores)
{
    QString r;
    // Writes from the root element and not from the document, so no XML declaration ends up in the
    // middle of the list.
    for (const XmlDocPtr& a : arvores)
        r += XmlDoElemento(xmlDocGetRootElement(a.get()));
    return r;
}

} // namespace

QString TznCustomNFSe::ListaDasArvores(const std::vector<XmlDocPtr>& arvores)
{
    // Text form of a list kept as trees, for use when AssinarLoteDasArvores answers with an empty
    // string.
    return QStringLiteral("<ListaRps>") + textoDasArvores(arvores) + QStringLiteral("</ListaRps>");
}

QString TznCustomNFSe::AssinarLoteDasArvores(const QString& modelo, QStringList argumentos,
                                             qsizetype posicaoLista, std::vector<XmlDocPtr>& arvores,
                                             const QString& idAssinatura)
{
    // Fills the lote template with a marker in the list's place, so that only the small frame is
    // parsed and the signed trees are put in afterwards. posicaoLista must be a valid index into
    // argumentos, which is a copy, so the caller's values do not change.
    argumentos[posicaoLista] = QStringLiteral("<ListaRps>") + kMarcadorRps + QStringLiteral("</ListaRps>");
    const QString comMarcador = FormatarTemplate(modelo, argumentos);
    // Every tree is checked before the first is moved. An empty result from here or from the
    // marker test below means that arvores is still intact and can be written as text.
    for (const XmlDocPtr& a : arvores)
        if (!arvoreLidaNoLote(xmlDocGetRootElement(a.get())))
            return {};
    TznXPath lote;
    xmlNode* marcador = nullptr;
    try {
        lote.LoadXML(comMarcador);
        marcador = marcadorUnico(lote.Raiz());
    } catch (const std::runtime_error&) {
    }
    if (!marcador)
        return {};
    xmlDoc* doc = lote.Documento();
    for (XmlDocPtr& a : arvores) {
        // A tree with no dictionary of names owns every string it holds and moves over whole;
        // the others are copied into the lote's.
        xmlNode* rps = xmlDocGetRootElement(a.get());
        if (!a->dict)
            xmlUnlinkNode(rps);
        else if (!(rps = xmlDocCopyNode(rps, doc, 1)))
            throw std::bad_alloc();
        // Each RPS goes in just before the marker, which keeps their order: 1, then 1 2, then 1 2
        // 3. The marker must therefore stay until the loop ends.
        xmlAddPrevSibling(marcador, rps);
        // Must follow the insertion, since the default namespace is found through the new
        // ancestors.
        namespacePadraoComoLido(doc, rps);
    }
    xmlUnlinkNode(marcador);
    xmlFreeNode(marcador);
    return assinarDocumento(lote, nullptr, idAssinatura);
}

QString TznCustomNFSe::PrepararListaRps(const QString& xml, std::vector<XmlDocPtr>* arvores)
{
    // Signs each RPS of the list and hands the result back in one of two ways. If arvores is given
    // and every RPS could be signed as a tree, the trees go there and the returned text is empty;
    // otherwise the whole list is returned as text and arvores stays empty. A caller that passes
    // arvores has to check which of the two it got.
    PrepararCertificado();
    QString resultado;
    if (arvores)
        arvores->clear();
    // The RPS signed in trees of their own, kept while every one so far was.
    std::vector<XmlDocPtr> guardadas;
    // The RPS template with the signature's, read once with stand-ins for the identifiers, when
    // each stand-in is in exactly one text: null until asked, then kept or refused.
    XmlDocPtr modeloLido;
    bool modeloPedido = false;
    // True as long as the result can still be delivered as trees. The first RPS that has to be
    // signed as text turns it off for the rest of the list.
    bool soArvores = arvores && ConfiguracoesWebService.GerarAssinaturaRps;
    try {
        TznXPath doc(xml);
        xmlNode* raiz = doc.Raiz();
        if (NomeLocal(raiz) != QStringLiteral("ListaRps"))
            throw EznException(kMensagemListaRps);
        // XPath 1.0 cannot select by a default namespace without a prefix, so the name "default"
        // is made up for it. It also marks, further down, that the list has no prefix of its own.
        const QString prefixo =
            PrefixoNamespace(raiz).isEmpty() ? QStringLiteral("default") : PrefixoNamespace(raiz);
        const QString ns = UriNamespace(raiz);
        QString caminho = QStringLiteral("/ListaRps/Rps/InfRps");
        if (!ns.isEmpty()) {
            doc.SetSelectionNamespaces(QStringLiteral("xmlns:%1=\"%2\"").arg(prefixo, ns));
            // For a list with prefix "p" this gives "/p:ListaRps/p:Rps/p:InfRps". An empty
            // selection is treated as an invalid list.
            caminho = QStringLiteral("/%1:ListaRps/%1:Rps/%1:InfRps").arg(prefixo);
        }
        if (!doc.SelectNodes(caminho))
            throw EznException(kMensagemListaRps);
        quantidadeRps_ = int(doc.GetNodeList().size());
        const TConfiguracoesWebService& w = ConfiguracoesWebService;
        const QString modeloRps = RemoverQuebrasDeLinha(CarregarTemplate(QStringLiteral("Rps.xml")));
        const QString modeloAssinatura =
            w.GerarAssinaturaRps ? RemoverQuebrasDeLinha(CarregarSignatureInfo()) : QString();
        const QString declaracao = QStringLiteral(" xmlns:%1=\"%2\"").arg(prefixo, ns);
        for (xmlNode* inf : doc.GetNodeList()) {
            QString id;
            if (w.IdRpsAutomatico) {
                id = ObterIdentificacaoRps(inf);
                // The identifier is written on the element before it is copied or turned into
                // text, because the signature's reference looks for that same attribute. With
                // automatic identifiers an existing value is replaced.
                DefinirAtributoNo(inf, w.IdTag, id);
            } else {
                if (!xmlHasProp(inf, reinterpret_cast<const xmlChar*>(w.IdTag.toUtf8().constData())))
                    throw EznException(
                        QStringLiteral("Atributo \"%1\" não encontrado no nó InfRps.").arg(w.IdTag));
                id = AtributoDoNo(inf, w.IdTag);
            }
            // The element's text declares the list's prefix, which the lote declares again: the
            // declaration is dropped from the list. A signed RPS is signed with the declaration on
            // its wrapper, so that the RPS and the signature's own information read as they will
            // inside the lote, where the prefix is in scope for both.
            const auto semDeclaracao = [&](QString texto) {
                // Removes only the first occurrence. The text searched for starts with a space, so
                // the tag closes up without a gap.
                const qsizetype d = texto.indexOf(declaracao);
                if (d >= 0)
                    texto.remove(d, declaracao.size());
                return texto;
            };
            const bool declararNaRaiz = !ns.isEmpty() && prefixo != QStringLiteral("default");
            const auto declaradoNaRaiz = [&](QString texto) {
                if (!declararNaRaiz)
                    return texto;
                qsizetype i = 0;
                // Passes over an XML declaration, a comment or a DOCTYPE to reach the first start
                // tag.
                while ((i = texto.indexOf(QLatin1Char('<'), i)) >= 0 && i + 1 < texto.size() &&
                       (texto.at(i + 1) == QLatin1Char('?') || texto.at(i + 1) == QLatin1Char('!')))
                    ++i;
                if (i < 0)
                    return texto;
                qsizetype fim = i + 1;
                while (fim < texto.size() && !texto.at(fim).isSpace() && texto.at(fim) != QLatin1Char('>') &&
                       texto.at(fim) != QLatin1Char('/'))
                    ++fim;
                // Inserts right after the tag's name: "<Rps><InfRps/></Rps>" becomes "<Rps
                // xmlns:p="u"><InfRps/></Rps>", with fim standing on the first ">".
                return texto.insert(fim, declaracao);
            };
            QString rps;
            if (w.GerarAssinaturaRps) {
                // The template's first field is the signature's Id and the second its reference:
                // identifier 12A1 gives "Ass_12A1" and "#12A1". The order of these two values has
                // to follow the order of the fields in the template.
                const QString assinatura =
                    preencherFormato(modeloAssinatura, {QStringLiteral("Ass_") + id, QLatin1Char('#') + id},
                                     QStringLiteral("signature_info.xml"));
                // The RPS's tree is made from the template, read with a marker where the element
                // goes, and the element's copy, when that is the tree the RPS's text would read
                // as: the element is neither written nor read again.
                if (!declararNaRaiz && copiaLidaComoTexto(inf)) {
                    TznXPath arvore;
                    xmlNode* marcador = nullptr;
                    if (!modeloPedido) {
                        // Set before the attempt, so a template that turns out unsuitable is not
                        // parsed again for each RPS in the list.
                        modeloPedido = true;
                        const QString comMarcas = RemoverQuebrasDeLinha(preencherFormato(
                            modeloRps,
                            {kMarcadorRps, preencherFormato(modeloAssinatura,
                                                            {QLatin1String(kValorIdAssinatura),
                                                             QLatin1String(kValorUriAssinatura)},
                                                            QStringLiteral("signature_info.xml"))},
                            QStringLiteral("Rps.xml")));
                        QString erro;
                        XmlDocPtr lido = comMarcas.trimmed().startsWith(QLatin1String("<?xml"))
                                             ? nullptr
                                             : LerXmlSeguroDoTexto(comMarcas, erro);
                        if (lido && comMarcas.count(QLatin1String(kValorIdAssinatura)) == 1 &&
                            comMarcas.count(QLatin1String(kValorUriAssinatura)) == 1 &&
                            marcadorUnico(xmlDocGetRootElement(lido.get()))) {
                            std::vector<xmlNode*> textos;
                            // Counts of occurrences; within this block the name hides the RPS
                            // identifier declared above.
                            int id = 0;
                            int uri = 0;
                            textosCom(xmlDocGetRootElement(lido.get()), kValorIdAssinatura, textos, id);
                            textosCom(xmlDocGetRootElement(lido.get()), kValorUriAssinatura, textos, uri);
                            if (id == 1 && uri == 1)
                                modeloLido = std::move(lido);
                        }
                    }
                    const QByteArray idAssinatura = (QStringLiteral("Ass_") + id).toUtf8();
                    const QByteArray uri = (QLatin1Char('#') + id).toUtf8();
                    if (modeloLido && valorLiteral(idAssinatura) && valorLiteral(uri)) {
                        XmlDocPtr copiaModelo(xmlCopyDoc(modeloLido.get(), 1));
                        if (!copiaModelo)
                            throw std::bad_alloc();
                        xmlNode* raizModelo = xmlDocGetRootElement(copiaModelo.get());
                        trocarValor(raizModelo, kValorIdAssinatura, idAssinatura);
                        trocarValor(raizModelo, kValorUriAssinatura, uri);
                        // Searched again in the copy, because the marker found when the template
                        // was checked belongs to the other document.
                        marcador = marcadorUnico(raizModelo);
                        arvore.Adotar(std::move(copiaModelo), false);
                    } else
                        try {
                            // Used when the shared template was refused or an identifier has
                            // characters that need escaping. The template is filled with the real
                            // values and parsed for this RPS alone; if that fails, marcador stays
                            // null and the RPS goes through text below.
                            const QString comMarcador = RemoverQuebrasDeLinha(preencherFormato(
                                modeloRps, {kMarcadorRps, assinatura}, QStringLiteral("Rps.xml")));
                            // A text with a declaration is written with it, inside the lote too.
                            if (comMarcador.trimmed().startsWith(QLatin1String("<?xml")))
                                throw std::runtime_error("declaração");
                            arvore.LoadXML(comMarcador);
                            marcador = marcadorUnico(arvore.Raiz());
                        } catch (const std::runtime_error&) {
                        }
                    if (marcador) {
                        xmlNode* copia = xmlDocCopyNode(inf, arvore.Documento(), 1);
                        if (!copia)
                            throw std::bad_alloc();
                        // Replacing only unlinks the marker from the tree, so it still has to be
                        // freed.
                        xmlReplaceNode(marcador, copia);
                        xmlFreeNode(marcador);
                        if (soArvores) {
                            // Signs without writing the text out, since the signed tree itself is
                            // what is kept. Ownership then passes from arvore to guardadas.
                            assinarDocumento(arvore, nullptr, QString(), false);
                            guardadas.push_back(arvore.Soltar());
                        } else {
                            // Reached when the caller wants text or an earlier RPS already had to
                            // go as text; the order of the list is kept.
                            resultado += assinarDocumento(arvore, nullptr, QString());
                        }
                        continue;
                    }
                }
                if (soArvores) {
                    // This one is signed as its text: the ones before it go in as theirs.
                    soArvores = false;
                    // Starts the text with the trees signed so far. If RPS 1 and 2 are trees and 3
                    // is not, resultado becomes the text of 1 and 2 and then 3 is added, so
                    // nothing is lost or reordered.
                    resultado = textoDasArvores(guardadas);
                    guardadas.clear();
                }
                const QString rpsXml = semDeclaracao(XmlDoElemento(inf));
                // The text route: the element without the prefix declaration goes into the
                // template, the line breaks are removed, the declaration is put on the wrapper and
                // only then is the RPS signed. Changing the text after signing, other than
                // dropping that declaration, could break the digest.
                rps = AssinarXml(declaradoNaRaiz(RemoverQuebrasDeLinha(
                    preencherFormato(modeloRps, {rpsXml, assinatura}, QStringLiteral("Rps.xml")))));
                if (declararNaRaiz)
                    rps = semDeclaracao(rps);
            } else {
                const QString rpsXml = semDeclaracao(XmlDoElemento(inf));
                // Without signing, the signature's field in the template is filled with an empty
                // string; leaving the value out would make preencherFormato refuse the template.
                rps = RemoverQuebrasDeLinha(
                    preencherFormato(modeloRps, {rpsXml, QString()}, QStringLiteral("Rps.xml")));
            }
            resultado += rps;
        }
        if (soArvores && !guardadas.empty()) {
            *arvores = std::move(guardadas);
            return {};
        }
        // Restores the list's own prefix on its root, where the lote is expected to declare it.
        if (!ns.isEmpty() && prefixo != QStringLiteral("default"))
            return QStringLiteral("<%1:ListaRps>%2</%1:ListaRps>").arg(prefixo, resultado);
        return QStringLiteral("<ListaRps>") + resultado + QStringLiteral("</ListaRps>");
    } catch (const std::exception& e) {
        // A parse failure from the XML reader is replaced by the message about the list parameter;
        // other failures keep their own text.
        Lancar<EznNFSeException>(MensagemDe(e).startsWith(QStringLiteral("could not load xml"))
                                     ? kMensagemListaRps
                                     : MensagemDe(e));
    }
}

int TznCustomNFSe::ContarRps(const QString& xml)
{
    try {
        TznXPath doc(xml);
        // Selects by local name at any depth, so it accepts a bare list or a whole lote, with or
        // without a namespace. Finding none and failing to parse both lead to the exception, so
        // the result is at least 1.
        const auto nos =
            doc.Selecionar(QStringLiteral("//*[local-name()=\"ListaRps\"]/*[local-name()=\"Rps\"]"));
        if (!nos.empty())
            return int(nos.size());
    } catch (const std::exception&) {
    }
    Lancar<EznNFSeException>(kMensagemListaRps);
}

void TznCustomNFSe::ListarXPathRps(const QString& xml, QStringList& lista, const QString& xpath)
{
    // Cleared before the parse, so a text that fails to load leaves the list empty and not holding
    // earlier values.
    lista.clear();
    const TznXPath doc(xml);
    ListarXPathRps(doc, lista, xpath);
}

void TznCustomNFSe::ListarXPathRps(const TznXPath& doc, QStringList& lista, const QString& xpath) const
{
    lista.clear();
    const QString raiz = NomeLocal(doc.Raiz());
    QString selecao = xpath;
    // The root decides which elements carry the identifiers, and any other root is refused even
    // when the caller brings its own expression.
    if (raizesDeLote().contains(raiz, Qt::CaseInsensitive)) {
        if (selecao.isEmpty())
            selecao = QStringLiteral("//*[local-name()=\"InfRps\"]/@Id|//*[local-name()=\"InfRps\"]/@id");
    } else if (raiz.compare(QStringLiteral("EnvioDadosComplementares"), Qt::CaseInsensitive) == 0) {
        if (selecao.isEmpty())
            selecao = QStringLiteral(
                "//*[local-name()=\"InfRPSComplementar\"]/@Id|//*[local-name()=\"InfRPSComplementar\"]/@id");
    } else {
        Lancar<EznNFSeException>(kMensagemListaRps);
    }
    for (xmlNode* n : doc.Selecionar(selecao))
        lista << ValorDoNo(n);
}

QString TznCustomNFSe::AssinarXml(const QString& xml, const QString& idAssinatura)
{
    TznXPath doc;
    // Signs a text in a document of its own, which lasts only for this call.
    return assinarDocumento(doc, &xml, idAssinatura);
}

// Replaces a signature template found in the document with a real signature. With xml null the
// document must already be loaded. With escrever false the signed tree stays in doc and the result
// is empty; otherwise the text is returned and the tree is handed to GuardarAssinado. An empty
// idAssinatura requires exactly one signature template in the document.
QString TznCustomNFSe::assinarDocumento(TznXPath& doc, const QString* xml, const QString& idAssinatura,
                                        bool escrever)
{
    static constexpr char kDsig[] = "http://www.w3.org/2000/09/xmldsig#";
    try {
        if (xml)
            doc.LoadXML(*xml);
        std::vector<xmlNode*> modelos;
        std::function<void(xmlNode*)> procurar = [&](xmlNode* n) {
            for (; n; n = n->next) {
                if (n->type != XML_ELEMENT_NODE)
                    continue;
                // Names compared as the tree holds them: this walks every element of a lote.
                if (xmlStrEqual(n->name, BAD_CAST "Signature") && n->ns &&
                    xmlStrEqual(n->ns->href, BAD_CAST kDsig)) {
                    if (idAssinatura.isEmpty() || AtributoDoNo(n, QStringLiteral("Id")) == idAssinatura)
                        modelos.push_back(n);
                    // A signature's contents are not searched, so one nested inside another is not
                    // counted.
                    continue;
                }
                procurar(n->children);
            }
        };
        procurar(doc.Raiz());
        if (idAssinatura.isEmpty() && modelos.size() > 1)
            Lancar<EznNFSeSignatureException>(QStringLiteral("Foi encontrado mais de um nó de assinatura, é "
                                                             "necessário informar o Id do nó de assinatura"));
        if (modelos.empty())
            Lancar<EznNFSeSignatureException>(
                QStringLiteral("Não foi possível encontrar nó de assinatura com o Id \"%1\"")
                    .arg(idAssinatura));
        xmlNode* modelo = modelos.front();
        xmlNode* referencia = nullptr;
        // Depth-first search for the first descendant with this local name, in any namespace;
        // despite the name it goes below direct children. That is how Reference is found inside
        // SignedInfo.
        std::function<xmlNode*(xmlNode*, const char*)> acharFilho = [&](xmlNode* n,
                                                                        const char* nome) -> xmlNode* {
            for (xmlNode* f = n ? n->children : nullptr; f; f = f->next) {
                if (f->type != XML_ELEMENT_NODE)
                    continue;
                if (xmlStrEqual(f->name, BAD_CAST nome))
                    return f;
                if (xmlNode* r = acharFilho(f, nome))
                    return r;
            }
            return nullptr;
        };
        referencia = acharFilho(modelo, "Reference");
        if (!referencia || !xmlHasProp(referencia, reinterpret_cast<const xmlChar*>("URI")))
            Lancar<EznNFSeSignatureException>(QStringLiteral(
                "Erro na assinatura: nó de assinatura está incompleto (falta o atributo //Reference/@URI)"));
        // Everything needed from the template, from here to the signature method, is read now
        // because the node is freed before the new signature is made.
        const QString uri = AtributoDoNo(referencia, QStringLiteral("URI"));
        TznOpcoesAssinatura opcoes;
        opcoes.IdAssinatura = AtributoDoNo(modelo, QStringLiteral("Id"));
        bool enveloped = false;
        bool c14n = false;
        if (xmlNode* transforms = acharFilho(modelo, "Transforms")) {
            for (xmlNode* t = transforms->children; t; t = t->next) {
                const QString alg = AtributoDoNo(t, QStringLiteral("Algorithm"));
                enveloped |= alg == QStringLiteral("http://www.w3.org/2000/09/xmldsig#enveloped-signature");
                c14n |= alg == QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
            }
        }
        opcoes.Enveloped = enveloped;
        opcoes.C14N = c14n;
        // The choice goes by the end of the algorithm's address: one ending in "rsa-sha256"
        // selects SHA-256. With no method, or another ending, the default digest in
        // TznOpcoesAssinatura stays.
        if (xmlNode* metodo = acharFilho(modelo, "SignatureMethod")) {
            const QString alg = AtributoDoNo(metodo, QStringLiteral("Algorithm"));
            if (alg.endsWith(QStringLiteral("sha256")))
                opcoes.Digest = dgstSHA256;
            else if (alg.endsWith(QStringLiteral("sha512")))
                opcoes.Digest = dgstSHA512;
        }
        const QString idTag = ConfiguracoesWebService.IdTag;
        xmlNode* alvo = nullptr;
        if (uri.isEmpty() || uri == QStringLiteral("#")) {
            // An empty reference means the nearest element before the signature; texts and
            // comments in between are skipped.
            for (xmlNode* p = modelo->prev; p; p = p->prev)
                if (p->type == XML_ELEMENT_NODE) {
                    alvo = p;
                    break;
                }
        } else {
            if (!uri.startsWith(QLatin1Char('#')))
                Lancar<EznNFSeSignatureException>(
                    QStringLiteral("Erro na assinatura: o atributo //Reference/@URI deve iniciar com \"#\""));
            const QString valor = uri.mid(1);
            // Compared in code: a value is never pasted into an expression.
            std::vector<xmlNode*> achados;
            const QByteArray nomeId = idTag.toUtf8();
            std::function<void(xmlNode*)> porId = [&](xmlNode* n) {
                for (; n; n = n->next) {
                    if (n->type != XML_ELEMENT_NODE)
                        continue;
                    // Compares the attribute that the city's IdTag names, so "#12A1" finds the
                    // element with Id="12A1" when IdTag is "Id". Matches are collected over the
                    // whole document because two elements with the same identifier would leave it
                    // unclear which one is signed, and that is refused.
                    if (xmlHasProp(n, reinterpret_cast<const xmlChar*>(nomeId.constData())) &&
                        AtributoDoNo(n, idTag) == valor)
                        achados.push_back(n);
                    porId(n->children);
                }
            };
            porId(doc.Raiz());
            if (achados.empty())
                Lancar<EznNFSeSignatureException>(
                    QStringLiteral("Não foi encontrado nenhum nó com o atributo %1 igual a %2")
                        .arg(idTag, valor));
            if (achados.size() > 1)
                Lancar<EznNFSeSignatureException>(
                    QStringLiteral("Foram encontrados mais de um nó com o atributo %1 igual a %2")
                        .arg(idTag, valor));
            alvo = achados.front();
        }
        if (!alvo)
            Lancar<EznNFSeSignatureException>(
                QStringLiteral("Não foi possível encontrar o nó XML a ser assinado"));
        // The place is noted before the template is removed, so the new signature goes where the
        // old node stood. anterior is null when the template was the first child.
        xmlNode* pai = modelo->parent;
        xmlNode* anterior = modelo->prev;
        xmlUnlinkNode(modelo);
        xmlFreeNode(modelo);
        // The reference names the signed element by its identifier when it carries one (a template
        // that points at the element before it, URI "" or "#"); else it stays as the template has it.
        QString uriFinal = uri == QStringLiteral("#") ? QString() : uri;
        if (uriFinal.isEmpty() &&
            xmlHasProp(alvo, reinterpret_cast<const xmlChar*>(idTag.toUtf8().constData()))) {
            const QString id = AtributoDoNo(alvo, idTag);
            if (!id.isEmpty())
                uriFinal = QLatin1Char('#') + id;
        }
        AssinarElementoXml(ObterTransporte(), doc.Documento(), alvo, uriFinal, pai, anterior, opcoes);
        if (!escrever)
            return {};
        // The text is written before the tree is released, since doc no longer holds the document
        // after Soltar.
        const QString assinado = doc.GetXML();
        GuardarAssinado(assinado, doc.Soltar());
        return assinado;
    } catch (const EznNFSeSignatureException&) {
        // Signature errors already say what is wrong, so they are not wrapped in the general
        // message below.
        throw;
    } catch (const std::exception& e) {
        Lancar<EznNFSeSignatureException>(
            QStringLiteral("Houve um erro durante a assinatura: %1").arg(MensagemDe(e)));
    }
}

// Finds the XSD for a command through the mapping file. An empty result means the mapping names no
// schema, and ValidarXml then checks nothing; a mapping file that cannot be found is an error.
QString TznCustomNFSe::ObterArquivoEsquema(const QString& comando)
{
    QString mapping;
    try {
        mapping = LocalizarMapping();
    } catch (const EznNFSeFileNotFoundException&) {
    }
    if (mapping.isEmpty() || !QFileInfo(mapping).isFile())
        Lancar<EznNFSeFileNotFoundException>(
            QStringLiteral("Arquivo \"%1\" utilizado na validação de esquema, não foi encontrado")
                .arg(MappingFileName));
    IniFile ini(mapping);
    CarregarIniLido(ini);
    QString esquema;
    // A mapping without the ValidarXML section uses the single schema under ENVIAR for all
    // commands and may leave it blank. With the section, each command validated needs its own
    // entry and a blank one is an error.
    if (!ini.SecaoExiste(QStringLiteral("ValidarXML"))) {
        esquema = ini.LerTexto(QStringLiteral("ENVIAR"), QStringLiteral("XSDFile"));
    } else {
        esquema = ini.LerTexto(QStringLiteral("ValidarXML"), comando);
        if (esquema.isEmpty())
            Lancar<EznNFSeException>(
                QStringLiteral("Não foi encontrado mapeamento de XSD para o comando \"%1\". Verifique "
                               "a seção \"ValidarXML\" no arquivo \"%2\"")
                    .arg(comando, mapping));
    }
    if (esquema.isEmpty())
        return {};
    // A schema beside the mapping file, else one of the official schemas shipped with the program.
    const QString aoLado = QFileInfo(mapping).dir().filePath(esquema);
    if (QFileInfo(aoLado).isFile())
        return aoLado;
    const QString oficial = QDir(PastaSchemasCom(esquema)).filePath(esquema);
    if (QFileInfo(oficial).isFile())
        return oficial;
    // Last resort: the search through the city's and its layout's folders, which throws when the
    // file is in none of them.
    return LocalizarArquivo(esquema, taEsquema);
}

void TznCustomNFSe::ValidarXml(const QString& xml, const QString& comando)
{
    // With the option off, the mapping file is not even looked for, so an installation without it
    // can still send.
    if (!ValidarEsquemaAntesEnvio)
        return;
    const QString esquema = ObterArquivoEsquema(comando);
    if (!esquema.trimmed().isEmpty())
        ValidarEsquemaComArquivo(xml, esquema);
}

QString TznCustomNFSe::ValidarEnvio(const QString& xml)
{
    PrepararCertificado();
    ValidarXml(xml, QStringLiteral("Enviar"));
    // Returned unchanged: validation either throws or lets the same text through.
    return xml;
}

// ---- TznNFSeAbrasf -----------------------------------------------------------------------

TznNFSeAbrasf::TznNFSeAbrasf()
{
    GarantirLayoutsNFSe();
}

TznNFSeAbrasf::~TznNFSeAbrasf() = default;

void TznNFSeAbrasf::carregarColecao()
{
    try {
        if (Cidade().trimmed().isEmpty())
            Lancar<EznNFSeException>(
                QStringLiteral("É necessário selecionar uma Cidade antes de executar uma operação."));
        // The collection is kept between calls as long as its name matches, ignoring letter case.
        // Changing to a city with another collection drops it and creates the new one.
        const QString nome = ConfiguracoesWebService.CollectionName;
        if (colecao_ && colecao_->Name.compare(nome, Qt::CaseInsensitive) != 0)
            colecao_.reset();
        if (!colecao_)
            colecao_ = TznCollectionFactory::Instancia().CreateCollection(nome);
        if (!colecao_)
            Lancar<EznNFSeCollectionException>(QStringLiteral("Não existe nenhuma coleção carregada"));
    } catch (const EznNFSeException& e) {
        // The exact type is tested: a plain EznNFSeException goes on as it is, while a derived
        // one, such as the collection exception above, is thrown again as the plain type with the
        // same message.
        if (typeid(e) == typeid(EznNFSeException))
            throw;
        throw EznNFSeException(e.Mensagem());
    }
}

TznCollectionItem& TznNFSeAbrasf::ObterItem(const QString& apelido)
{
    // The order matters, because carregarColecao uses the CollectionName that CarregarCidade has
    // just set. The item returned belongs to colecao_, so the reference must not be kept past a
    // change of city.
    CarregarCidade();
    carregarColecao();
    return colecao_->GetItem(apelido);
}

QString TznNFSeAbrasf::ExecutarComando(const QString& apelido)
{
    try {
        // The certificate is prepared before the item is looked up, so a problem with it shows up
        // before anything is run.
        PrepararCertificado();
        TznCollectionItem& item = ObterItem(apelido);
        item.Execute(*this);
        return item.Response();
    } catch (...) {
        EznException::VerificarExcecao();
    }
}

QString TznNFSeAbrasf::executarDireto(const QString& apelido, const QStringList& nomes,
                                      const QStringList& valores, bool restrito)
{
    // For restricted operations the city is checked before anything is loaded or any parameter is
    // set.
    if (restrito)
        VerificarMetodoCompativel(Cidade());
    TznCollectionItem& item = ObterItem(apelido);
    // Names and values are paired by position; if valores is shorter, value(i) gives an empty
    // string for the rest.
    for (int i = 0; i < nomes.size(); ++i)
        item.Parametros().SetParamValue(nomes[i], valores.value(i));
    item.Execute(*this);
    return item.Response();
}

QString TznNFSeAbrasf::GerarXMLPorTX2(const QString& tx2)
{
    // Passes false for restrito, so this operation skips the city check that the sending and
    // querying ones go through.
    return executarDireto(QStringLiteral("GerarXMLPorTX2"), {QStringLiteral("ArquivoTX2")}, {tx2}, false);
}

QString TznNFSeAbrasf::Assinar(const QString& xml, const QString& numeroLote)
{
    TznCollectionItem& item = ObterItem(QStringLiteral("AssinarXML"));
    // Not every collection's item takes a lote number, so it is set only where the parameter
    // exists.
    if (item.Parametros().ParamExists(QStringLiteral("NumeroLote")))
        item.Parametros().SetParamValue(QStringLiteral("NumeroLote"), numeroLote);
    // Line breaks are removed before signing, because taking them out afterwards would change the
    // signed content.
    item.Parametros().SetParamValue(QStringLiteral("XML"), RemoverQuebrasDeLinha(xml));
    item.Execute(*this);
    return item.Response();
}

QString TznNFSeAbrasf::EnviarLoteRPS(const QString& xml)
{
    return executarDireto(QStringLiteral("EnviarLoteRPS"), {QStringLiteral("XML")}, {xml}, true);
}

QString TznNFSeAbrasf::ConsultarSituacaoLoteRPS(const QString& protocolo)
{
    return executarDireto(QStringLiteral("ConsultarSituacaoLoteRPS"), {QStringLiteral("Protocolo")},
                          {protocolo}, true);
}

QString TznNFSeAbrasf::ConsultarLoteRPS(const QString& protocolo)
{
    return executarDireto(QStringLiteral("ConsultarLoteRPS"), {QStringLiteral("Protocolo")}, {protocolo},
                          true);
}

QString TznNFSeAbrasf::ConsultarNFSePorRPS(const QString& numero, const QString& serie, const QString& tipo)
{
    return executarDireto(
        QStringLiteral("ConsultarNFSePorRPS"),
        {QStringLiteral("NumeroRPS"), QStringLiteral("SerieRPS"), QStringLiteral("TipoRPS")},
        {numero, serie, tipo}, true);
}

QString TznNFSeAbrasf::ConsultarNFSe(const QString& numeroNfse, const QString& dataInicial,
                                     const QString& dataFinal, const QString& tomadorCpfCnpj,
                                     const QString& tomadorIm, const QString& intermediarioRazao,
                                     const QString& intermediarioCpfCnpj, const QString& intermediarioIm)
{
    // The two lists must stay in the same order, as only the position links a name to its value.
    // All eight are set on every call, blank ones included, so a filter from an earlier query on
    // the same item does not linger.
    return executarDireto(QStringLiteral("ConsultarNFSe"),
                          {QStringLiteral("NumeroNfse"), QStringLiteral("DataInicial"),
                           QStringLiteral("DataFinal"), QStringLiteral("TomadorCPFCNPJ"),
                           QStringLiteral("TomadorIM"), QStringLiteral("IntermediarioRazaoSocial"),
                           QStringLiteral("IntermediarioCPFCNPJ"), QStringLiteral("IntermediarioIM")},
                          {numeroNfse, dataInicial, dataFinal, tomadorCpfCnpj, tomadorIm, intermediarioRazao,
                           intermediarioCpfCnpj, intermediarioIm},
                          true);
}

QString TznNFSeAbrasf::CancelarNFSe(const QString& numeroNfse, const QString& codigoMunicipio,
                                    const QString& codigoCancelamento)
{
    // The municipality code goes under the item's parameter name CodigoMunicipioIBGE, and the
    // caller supplies it; it is not looked up from the selected city here.
    return executarDireto(QStringLiteral("CancelarNFSe"),
                          {QStringLiteral("NumeroNFSe"), QStringLiteral("CodigoMunicipioIBGE"),
                           QStringLiteral("CodigoCancelamento")},
                          {numeroNfse, codigoMunicipio, codigoCancelamento}, true);
}
