/*
 * Turns the TX2 of an invoice batch into the provider's signed and enveloped requests, and reads
 * the replies back for queries, cancellations and printing. LayoutDSF is the entry point: it
 * registers operations by name, and the items reach one another through those names on the
 * component, as when "AssinarXML" runs "GerarAssinaturaAdicional" for the digest of an RPS. A send
 * goes from TX2 conversion to digests, signature and envelope, and once accepted it leaves pointer
 * files that the print register looks up later. The digests must come before the signature,
 * because they change the signed document. Data passes between operations in the items'
 * parameters, so a caller sets them before running the command.
 */
#include "fiscal/dfe/decimal.h"
#include "fiscal/dfe/ini_file.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf_comum.h"
#include "fiscal/nfse/providers/dsf_comum.h"
#include "fiscal/nfse/providers/registro_por_ponteiro.h"
#include "fiscal/nfse/providers/rps_do_tx2.h"
#include "fiscal/nfse/providers/saopaulo_comum.h"
#include "fiscal/nfse/providers/sem_homologacao.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTextStream>
#include <functional>
#include <libxml/parser.h>
#include <openssl/evp.h>
#include <tuple>

// DSF: the provider's own model ("ReqEnvioLoteRPS" with its "Lote" of RPS), not ABRASF. Every RPS
// carries the lower-case hexadecimal SHA-1 of a 94-character text of its fields; the lote, the
// cancellation and two queries are signed on one element named by its Id; every request goes
// escaped in the city's own SOAP namespace (the locals file's "NameSpaceCidade"), the synchronous
// send unescaped. Each city is known by its SIAFI code (the table `Esquemas/DSF/Cidades.csv`, by
// IBGE code) and writes the municipal inscription with a width of its own. There are no
// homologation servers: the proxy road refuses that environment. Line break "&amp;lt;br /&amp;gt;".

namespace {

// An XML namespace name, compared as text and not contacted from here. The schema check, the
// schema-location attributes removed before it and the clean-up of the send's reply rely on this
// exact spelling.
const QString kNamespaceLoteDSF = QStringLiteral("http://localhost:8080/WsNFe2/lote");

QString xpathLocalDSF(const QString& nome)
{
    return QStringLiteral("//*[local-name()=\"%1\"]").arg(nome);
}

// The text of the first descendant element of `no` named `nome`; null when there is none.
QString valorDescendenteDSF(xmlNode* no, const QString& nome)
{
    // Depth first, in document order: an element is tested before its own descendants, and those
    // before its next sibling. A null `no` runs no turn and gives null.
    for (xmlNode* n = no ? no->children : nullptr; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (NomeLocal(n) == nome)
            return ValorDoNo(n);
        const QString abaixo = valorDescendenteDSF(n, nome);
        // Tested with isNull and not isEmpty, so a value that is empty but not null still ends the
        // search. ListarRpsDoLote and the print register's key rely on the same difference to tell
        // an absent field from a blank one.
        if (!abaixo.isNull())
            return abaixo;
    }
    return QString();
}

// The descendants of `no` with that local name, in document order. The pointers belong to the
// document, so they hold no longer than the TznXPath that owns it and must not be freed by the
// caller.
std::vector<xmlNode*> descendentesDSF(xmlNode* no, const QString& nome)
{
    std::vector<xmlNode*> r;
    // A std::function because the lambda calls itself by name, which a plain `auto` lambda cannot
    // do.
    std::function<void(xmlNode*)> andar = [&](xmlNode* n) {
        for (; n; n = n->next)
            if (n->type == XML_ELEMENT_NODE) {
                if (NomeLocal(n) == nome)
                    r.push_back(n);
                // Goes down into matching elements too, so a match nested inside another match is
                // listed as well, after its container.
                andar(n->children);
            }
    };
    andar(no ? no->children : nullptr);
    return r;
}

// Returns a copy, which is why TextoAssinaturaRpsDSF can strip punctuation from the result without
// touching the stored parameter. `obrigatorio` is handed to ReadParamValue as it comes.
QString param(const TznParams& p, const char* nome, bool obrigatorio = false)
{
    return p.ReadParamValue(QLatin1String(nome), obrigatorio);
}

// Reads an amount by dropping its separators, so the result is in cents as long as the text has
// two decimals: "1.234,56" and "1234.56" both give 123456, while "1234" would give 1234. Callers
// must therefore format with two decimals first, as the sums in gerarAssinaturasAdicionais do.
int inteiroDSF(const QString& texto, const QString& nome)
{
    bool ok = false;
    const int v = QString(texto).remove(QLatin1Char('.')).remove(QLatin1Char(',')).trimmed().toInt(&ok);
    // Blank text fails the conversion as well, and so does an amount beyond the range of a 32-bit
    // int (above 21,474,836.47 when read as cents). The message quotes the text as it was before
    // the separators were dropped.
    if (!ok)
        Lancar<EznNFSeException>(
            QStringLiteral("Valor inválido para o parâmetro %1: \"%2\"").arg(nome, texto));
    return v;
}

// The eleven inputs of the digest. The same names are filled in by TznAssinarXMLDSF and read by
// TextoAssinaturaRpsDSF, so a field added or renamed must change in the three places together.
const QStringList kParametrosAssinaturaDSF{
    "InscMunPrestador", "SerieRPS",     "NumeroRPS",    "DataEmissaoRPS",  "Tributacao",    "SituacaoRPS",
    "TipoRecolhimento", "ValorServico", "ValorDeducao", "CodigoAtividade", "CPFCNPJTomador"};

// The digest of one RPS as an operation of its own: the fields come in as parameters and the
// response is the hexadecimal text. Being registered by name lets the signing run it through the
// component, and lets a caller ask for one digest alone.
class TznGerarAssinaturaAdicionalDSF : public TznCollectionItem
{
public:
    void RegisterParams() override
    {
        for (const QString& n : kParametrosAssinaturaDSF)
            Parametros().RegisterParam(n);
    }
    QString NomeClasse() const override { return QStringLiteral("TznGerarAssinaturaAdicionalDSF"); }
    void Execute(TznCustomNFSe&) override { SetResponse(Sha1HexDSF(TextoAssinaturaRpsDSF(Parametros()))); }
};

// Puts the component's CNPJ back when the signing ends, also when it fails.
class TznCnpjTemporarioDSF
{
public:
    // The old CNPJ is saved before it is replaced. A blank `cnpj` changes nothing, and the
    // destructor then writes back the value that is already there.
    TznCnpjTemporarioDSF(TznCustomNFSe& c, const QString& cnpj) : c_(c), salvo_(c.CNPJ)
    {
        if (!cnpj.isEmpty())
            c_.CNPJ = cnpj;
    }
    ~TznCnpjTemporarioDSF() { c_.CNPJ = salvo_; }
    // A copy would write the saved CNPJ back a second time, at a moment of its own, so copying is
    // ruled out.
    TznCnpjTemporarioDSF(const TznCnpjTemporarioDSF&) = delete;
    TznCnpjTemporarioDSF& operator=(const TznCnpjTemporarioDSF&) = delete;

private:
    // Held by reference, so the component must outlive this object. Within Execute it does, being
    // the caller's.
    TznCustomNFSe& c_;
    QString salvo_;
};

// The element of that name whose Id attribute (the city's IdTag) is `id`, compared in code; it gets
// the layout's signature template as the last child of its parent, and the component signs it. An
// element that is not there leaves the document unsigned (the provider refuses it).
QString assinarElementoDSF(TznCustomNFSe& c, const QString& xml, const QString& elemento, const QString& id)
{
    // Works on a parsed copy of `xml`. The early returns below hand back the text exactly as
    // received, not a new serialisation of it.
    TznXPath doc(xml);
    xmlNode* alvo = nullptr;
    // The first match in document order wins; later elements with the same Id are passed over.
    // Comparing the Id here also keeps characters such as a quote in `id` out of the XPath
    // expression.
    for (xmlNode* n : doc.Selecionar(xpathLocalDSF(elemento)))
        if (!alvo && AtributoDoNo(n, c.ConfiguracoesWebService.IdTag) == id)
            alvo = n;
    // The signature becomes a sibling of the signed element, so the parent has to be an element.
    // For the document's root element the parent is the document itself, and the text goes back
    // unchanged.
    if (!alvo || !alvo->parent || alvo->parent->type != XML_ELEMENT_NODE)
        return xml;
    // The reference inside the template is "#" plus the Id, so an element with Id "lote:37" is
    // referred to as "#lote:37".
    const QString modelo =
        c.FormatarTemplate(QStringLiteral("signature_info.xml"), {EscaparTextoXml(QLatin1Char('#') + id)});
    const QByteArray bytes = Utf8(modelo);
    // The template's whitespace-only nodes are dropped on reading, so its indentation does not
    // enter the signed document, and the parser is kept off the network.
    XmlDocPtr assinatura(xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, "UTF-8",
                                       XML_PARSE_NONET | XML_PARSE_NOBLANKS));
    if (!assinatura)
        return xml;
    // The template's node belongs to its own document, which is freed when this function returns.
    // A deep copy made for the target document is linked in instead, and that document then owns
    // it.
    xmlAddChild(alvo->parent, xmlDocCopyNode(xmlDocGetRootElement(assinatura.get()), doc.Documento(), 1));
    return c.AssinarXml(doc.GetXML());
}

// "AssinarXML": the accents removed, every RPS's digest filled in, then the element named by
// "ElementoXML" with the Id "IdElementoXML" signed, the head office's CNPJ standing in for the
// company's meanwhile.
class TznAssinarXMLDSF : public TznXMLItem
{
public:
    // The base registers its parameters first, and these three names are added to them. Execute
    // treats "CnpjMatriz" as optional and asks for the other two as mandatory.
    void RegisterParams() override
    {
        TznXMLItem::RegisterParams();
        for (const char* n : {"ElementoXML", "IdElementoXML", "CnpjMatriz"})
            Parametros().RegisterParam(QLatin1String(n));
    }
    QString NomeClasse() const override { return QStringLiteral("TznAssinarXMLDSF"); }
    // The order counts: accents are treated first, so the digests are computed over the text that
    // will travel, and the digests are written before the signature, since a change inside a
    // signed element afterwards would invalidate it.
    void Execute(TznCustomNFSe& c) override
    {
        const QString xml = TznXMLItem::TratarAcentos(param(Parametros(), "XML", true), true);
        const QString elemento = param(Parametros(), "ElementoXML", true);
        const QString id = param(Parametros(), "IdElementoXML", true);
        // Lives until the end of Execute, so the component holds the head office's CNPJ both while
        // the digests are computed and while the document is signed. A blank parameter keeps the
        // company's own.
        TznCnpjTemporarioDSF cnpj(c, param(Parametros(), "CnpjMatriz").trimmed());
        SetResponse(assinarElementoDSF(c, gerarAssinaturasAdicionais(c, xml), elemento, id));
    }

private:
    // Writes the digest into the "Assinatura" element of the RPS found in the document and returns
    // the new text. The inputs are read from the XML itself, not from the TX2, so the digest
    // agrees with what is sent.
    static QString gerarAssinaturasAdicionais(TznCustomNFSe& c, const QString& xml)
    {
        TznXPath doc(xml);
        const auto rps = doc.Selecionar(xpathLocalDSF(QStringLiteral("RPS")));
        // Queries and cancellations are signed through here too and carry no "RPS" element. They
        // skip the digests but still have their accents treated as the component is configured.
        if (rps.empty())
            return TznXMLItem::TratarAcentos(doc.GetXML(), c.RemoverAcentos);
        TznCollectionItem& item = c.ObterItem(QStringLiteral("GerarAssinaturaAdicional"));
        for (xmlNode* r : rps) {
            const auto assinaturas = descendentesDSF(r, QStringLiteral("Assinatura"));
            // An RPS without an "Assinatura" element is left as it is: the element is filled in,
            // not created.
            if (assinaturas.empty())
                continue;
            // The RPS's items and deductions added up exactly; an entry without its value counts 0.
            const auto soma = [&](const char* lista, const char* valor) {
                // Decimal keeps the sum free of binary rounding. Items of 10.10 and 20.20 give
                // 30.30, which inteiroDSF later reads as 3030 cents.
                dfe::Decimal total;
                for (xmlNode* i : descendentesDSF(r, QLatin1String(lista))) {
                    const QString texto = valorDescendenteDSF(i, QLatin1String(valor)).trimmed();
                    if (texto.isEmpty())
                        continue;
                    const auto parcela = dfe::Decimal::ler(texto.toStdString());
                    // Text that is present but is not a number stops the signing, unlike a missing
                    // value, which was skipped above.
                    if (!parcela)
                        Lancar<EznNFSeException>(
                            QStringLiteral("'%1' is not a valid floating point value").arg(texto));
                    total += *parcela;
                }
                // Two decimals are required here, because the digest drops the separators and
                // takes the remaining digits as cents: "30.3" would be read as 303 and not 3030.
                return QString::fromStdString(total.formatar(2));
            };
            // The same item serves one RPS after another. Its eleven parameters are set again on
            // each turn, so no field of the previous RPS enters this digest.
            TznParams& p = item.Parametros();
            // Set apart from the loop because the parameter's name differs from the element's. The
            // names in the loop are the same on both sides.
            p.SetParamValue("InscMunPrestador", valorDescendenteDSF(r, "InscricaoMunicipalPrestador"));
            for (const char* nome : {"SerieRPS", "NumeroRPS", "DataEmissaoRPS", "Tributacao", "SituacaoRPS",
                                     "TipoRecolhimento", "CodigoAtividade", "CPFCNPJTomador"})
                p.SetParamValue(QLatin1String(nome), valorDescendenteDSF(r, QLatin1String(nome)));
            p.SetParamValue("ValorServico", soma("Item", "ValorTotal"));
            p.SetParamValue("ValorDeducao", soma("Deducao", "ValorDeduzir"));
            // Runs the item filled in just above, found again by its registered name, and returns
            // its response.
            const QString digest = c.ExecutarComando(QStringLiteral("GerarAssinaturaAdicional"));
            // Replaces the content of the first "Assinatura" under the RPS. The text is
            // hexadecimal digits, so it needs no XML escaping, which xmlNodeSetContent leaves to
            // its caller.
            xmlNodeSetContent(assinaturas.front(),
                              reinterpret_cast<const xmlChar*>(Utf8(digest).constData()));
        }
        return TznXMLItem::TratarAcentos(doc.GetXML(), c.RemoverAcentos);
    }
};

// The declaration order is also the index into the file prefixes of RetornaPrefixoArquivo, so a
// service added or moved here needs the same change in that array.
enum class TznServicoDSF { Enviar, ConsultaLote, ConsultarNota, Sequencial, Cancelar, ConsultarNFSeRps };

// The web-service items of the model: each request from the layout's templates (signed where the
// provider asks), escaped into the city's envelope.
class TznItemDSF : public TznItemSoapDescrito
{
public:
    // `servico_` is fixed for the life of the item and picks the request, the service name, the
    // file prefix and the log identifier. One class thus serves the seven operations registered in
    // LayoutDSF.
    TznItemDSF(TznDescricaoOperacao d, TznServicoDSF s) : TznItemSoapDescrito(std::move(d)), servico_(s) {}
    QString NomeClasse() const override { return QStringLiteral("TznBaseDSFItem"); }
    // The same value is put in `tipoServico` when LayoutDSF registers these operations; the two
    // are to be kept equal.
    int RetornaTipoServico() const override { return 6; }
    QString RetornaSoapActionName() const override { return {}; }
    QString RetornaNomeServico() const override
    {
        switch (servico_) {
        case TznServicoDSF::Enviar:
            // This method receives no component, so it depends on the environment that
            // MontarXMLEnvio or Enviar stored before. The test environment changes the name of the
            // operation called, and the other services keep one name in both environments.
            return ambiente_ == akHomologacao ? QStringLiteral("testeEnviar") : QStringLiteral("enviar");
        case TznServicoDSF::ConsultaLote:
            return QStringLiteral("consultarLote");
        case TznServicoDSF::ConsultarNota:
            return QStringLiteral("consultarNota");
        case TznServicoDSF::Sequencial:
            return QStringLiteral("consultarSequencialRps");
        case TznServicoDSF::Cancelar:
            return QStringLiteral("cancelar");
        case TznServicoDSF::ConsultarNFSeRps:
            return QStringLiteral("consultarNFSeRps");
        }
        return {};
    }
    QString RetornaPrefixoArquivo() const override
    {
        // Indexed by the enum's value, in the enum's order: ConsultarNota is 2 and gives
        // "consultar_nota_".
        static const char* const prefixos[] = {"enviar_lote_rps_", "consultar_lote_rps_",
                                               "consultar_nota_",  "consultar_sequencial_rps_",
                                               "cancelar_nfse_",   "consultar_nfse_rps_"};
        return QLatin1String(prefixos[int(servico_)]);
    }
    // The request arrives enveloped with its document escaped, so the document is taken out before
    // XPath can find a field in it. The two services without a number of their own, ConsultarNota
    // and Sequencial, return an empty identifier.
    QString ObterIdentificadorEnvio(const QString& requisicao) override
    {
        const QString conteudo = ExtrairConteudoEscapado(requisicao);
        QString valor;
        switch (servico_) {
        case TznServicoDSF::Enviar:
            ObterValorXPath(conteudo, xpathLocalDSF("NumeroRPS"), valor);
            break;
        case TznServicoDSF::ConsultaLote:
            ObterValorXPath(conteudo, xpathLocalDSF("NumeroLote"), valor);
            break;
        case TznServicoDSF::Cancelar:
            ObterValorXPath(conteudo, xpathLocalDSF("NumeroNota"), valor);
            break;
        // One operation asks by RPS or by invoice. With an RPS number the identifier is number and
        // series, such as "12-99"; otherwise it falls back to the invoice number.
        case TznServicoDSF::ConsultarNFSeRps: {
            QString rps, serie;
            if (ObterValorXPath(conteudo, xpathLocalDSF("NumeroRPS"), rps) && !rps.isEmpty()) {
                ObterValorXPath(conteudo, xpathLocalDSF("SeriePrestacao"), serie);
                return QStringLiteral("%1-%2").arg(rps, serie);
            }
            ObterValorXPath(conteudo, xpathLocalDSF("NumeroNota"), valor);
            break;
        }
        case TznServicoDSF::ConsultarNota:
        case TznServicoDSF::Sequencial:
            break;
        }
        return valor;
    }

    // Runs when the component asks for validation, and checks against the schema of the lote,
    // which is what MontarXMLEnvio passes from its send branch.
    void ValidarEsquemaEnvio(TznCustomNFSe& c, const QString& requisicao) override
    {
        if (!c.ValidarEsquemaAntesEnvio)
            return;
        // The provider's schema-location attributes name its local server; the copy checked goes
        // without them, the request keeps them.
        QString copia = requisicao;
        // The attribute is removed as plain text, so it has to be written with double quotes and
        // one space between the two addresses; upper and lower case are taken alike.
        for (const char* esquema : {"ReqEnvioLoteRPS", "ReqConsultaLote", "ReqConsultaNotas",
                                    "ConsultaSeqRps", "ReqCancelamentoNFSe", "ReqConsultaNFSeRPS"})
            copia.remove(QStringLiteral("xsi:schemaLocation=\"%1 http://localhost:8080/WsNFe2/xsd/%2.xsd\"")
                             .arg(kNamespaceLoteDSF, QLatin1String(esquema)),
                         Qt::CaseInsensitive);
        QString erros;
        const QString esquemaLote = QStringLiteral("nfse-municipal/DSF/ReqEnvioLoteRPS.xsd");
        ValidarXmlComEsquema(copia, kNamespaceLoteDSF, PastaSchemasCom(esquemaLote), QString(), esquemaLote,
                             erros);
    }

    // Two roads: a send wraps a finished document taken from the "XML" parameter, while the other
    // services build theirs from a template and then sign it or not. The values given to
    // FormatarTemplate are positional, so their order has to follow the template's, and they are
    // escaped before they go in.
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        if (servico_ == TznServicoDSF::Enviar) {
            // Kept because later steps get no component: RetornaNomeServico needs the environment
            // and ListarRpsDoLote the city. Both must be stored before montarEnvelope is called
            // below.
            ambiente_ = c.Ambiente;
            cidade_ = c.Cidade();
            SetXMLEnvio(param(Parametros(), "XML"));
            QString x = GetXMLEnvio();
            // The schema check and the one-RPS rule look at the document before it is enveloped.
            // In the envelope of the asynchronous send it is escaped text, where no element could
            // be found.
            ValidarEsquemaEnvio(c, x);
            LimparXml(c, x);
            if (sincrono())
                verificarLoteSincrono(x);
            // "enviar" here selects the envelope; the operation's name inside the asynchronous one
            // comes from RetornaNomeServico, so a test send still becomes "testeEnviar".
            x = montarEnvelope(c, x, QStringLiteral("enviar"));
            LimparXml(c, x);
            return x;
        }
        // Looked up after the send branch has returned, so a send does not depend on the SIAFI
        // table at this point. For the other services a city missing from the table ends the
        // operation here.
        const QString siafi = CodigoSiafiDSF(c);
        QString pedido;
        const TznParams& p = Parametros();
        switch (servico_) {
        case TznServicoDSF::ConsultaLote:
            pedido = c.FormatarTemplate("consultarLoteRequest.xml",
                                        {EscaparTextoXml(siafi),
                                         EscaparTextoXml(cnpjOuMatriz(c, param(p, "CnpjMatriz"))),
                                         EscaparTextoXml(param(p, "NumeroLote").trimmed())});
            // An unsigned query, stored directly as the item's sent XML. The signed services have
            // this done by assinar.
            SetXMLEnvio(pedido);
            return montarEnvelope(c, GetXMLEnvio(), QStringLiteral("ConsultarLote"));
        case TznServicoDSF::ConsultarNota: {
            const QString inicio = param(p, "dtInicio", true), fim = param(p, "dtFim", true);
            pedido = c.FormatarTemplate("consultarNotaRequest.xml",
                                        {EscaparTextoXml(siafi), EscaparTextoXml(c.CNPJ),
                                         EscaparTextoXml(c.InscricaoMunicipal), EscaparTextoXml(inicio),
                                         EscaparTextoXml(fim), EscaparTextoXml(param(p, "NotaInicial"))});
            // The Id given here has to be the one the template writes on "Cabecalho".
            // assinarElementoDSF looks for exactly that pair, and without a match the document
            // comes back unsigned.
            return montarEnvelope(c,
                                  assinar(c, pedido, "Cabecalho", "Consulta:notas", param(p, "CnpjMatriz")),
                                  QStringLiteral("ConsultarNFSe"));
        }
        case TznServicoDSF::Sequencial:
            // Also unsigned. The series is mandatory, because the answer is the last RPS number of
            // that series.
            pedido = c.FormatarTemplate("consultaSeqRps.xml",
                                        {EscaparTextoXml(siafi), EscaparTextoXml(c.InscricaoMunicipal),
                                         EscaparTextoXml(c.CNPJ),
                                         EscaparTextoXml(param(p, "SeriePrestacao", true))});
            SetXMLEnvio(pedido);
            return montarEnvelope(c, GetXMLEnvio(), QStringLiteral("ConsultaSequencial"));
        case TznServicoDSF::Cancelar: {
            const QString idLote = param(p, "IdLote", true), nota = param(p, "NumeroNota", true);
            const QString extras = param(p, "Extras");
            QString codigo = ObterParametroExtra(extras, "CodigoVerificacao", false).trimmed();
            // The verification code is optional for the caller, but the request carries text in
            // that place, so a blank one is replaced by a fixed word.
            if (codigo.isEmpty())
                codigo = QStringLiteral("CANCELARNOTA");
            QString motivo = ObterParametroExtra(extras, "MotivoCancelamento", false).trimmed();
            // A reason longer than 80 characters is replaced whole, not cut: 80 characters are
            // sent as given, 81 become "CANCELAMENTO".
            if (motivo.isEmpty() || motivo.size() > 80)
                motivo = QStringLiteral("CANCELAMENTO");
            const QString matriz = ObterParametroExtra(extras, "CnpjMatriz", false).trimmed();
            // Six digits at least, filled with zeros: "12345" becomes "012345" and "1234567"
            // stays. The query by RPS below uses the city's own width instead.
            const QString inscricao = c.InscricaoMunicipal.size() > 5
                                          ? c.InscricaoMunicipal
                                          : CompletarString(c.InscricaoMunicipal, 6, QLatin1Char('0'), true);
            // The lote's Id goes into the document and, in the call below, to the signature. The
            // two must be the same value for the element to be found.
            pedido = c.FormatarTemplate("cancelamentoNFSe.xml",
                                        {EscaparTextoXml(siafi), EscaparTextoXml(cnpjOuMatriz(c, matriz)),
                                         EscaparTextoXml(idLote), EscaparTextoXml("nota:" + nota),
                                         EscaparTextoXml(inscricao), EscaparTextoXml(nota),
                                         EscaparTextoXml(codigo), EscaparTextoXml(motivo)});
            return montarEnvelope(c, assinar(c, pedido, "Lote", idLote, matriz), QStringLiteral("Cancelar"));
        }
        case TznServicoDSF::ConsultarNFSeRps: {
            const QString idLote = param(p, "IdLote", true);
            // Raises for a city without a known width, before any template is filled in.
            const QString inscricao = FormatarInscricaoDSF(c.Cidade(), c.InscricaoMunicipal);
            const QString nota = param(p, "NumeroNota").trimmed(), rps = param(p, "NumeroRps").trimmed();
            // The invoice block and the RPS block are each left empty when their number is blank,
            // so the caller chooses the kind of query by the number it gives. With both numbers,
            // both blocks are sent.
            const QString blocoNota =
                nota.isEmpty() ? QString()
                               : c.FormatarTemplate("notaConsulta.xml",
                                                    {EscaparTextoXml("nota:" + nota),
                                                     EscaparTextoXml(inscricao), EscaparTextoXml(nota),
                                                     EscaparTextoXml(param(p, "CodigoVerificacaoNota"))});
            const QString blocoRps =
                rps.isEmpty()
                    ? QString()
                    : c.FormatarTemplate("rpsConsulta.xml",
                                         {EscaparTextoXml("rps:" + rps), EscaparTextoXml(inscricao),
                                          EscaparTextoXml(rps), EscaparTextoXml(param(p, "SeriePrestacao"))});
            // The two blocks go in without escaping because they are XML already, their values
            // having been escaped when the blocks were built.
            pedido = c.FormatarTemplate("consultaNFSeRPS.xml",
                                        {EscaparTextoXml(siafi),
                                         EscaparTextoXml(cnpjOuMatriz(c, param(p, "CnpjMatriz"))),
                                         EscaparTextoXml(idLote), blocoNota, blocoRps});
            return montarEnvelope(c, assinar(c, pedido, "Lote", idLote, param(p, "CnpjMatriz")),
                                  QStringLiteral("ConsultarNFSeRps"));
        }
        // Answered at the top of the method. The case stands here so that the switch names the
        // whole enum.
        case TznServicoDSF::Enviar:
            break;
        }
        return {};
    }

    // Sets the city and environment again, so the pointer files get the right key even when this
    // object did not build the request it is sending. If the base's send raises, no pointer file
    // is written.
    void Enviar(TznCustomNFSe& c, const QString& requisicao) override
    {
        if (servico_ == TznServicoDSF::Enviar) {
            cidade_ = c.Cidade();
            ambiente_ = c.Ambiente;
        }
        TznItemSoapDescrito::Enviar(c, requisicao);
        if (servico_ == TznServicoDSF::Enviar)
            salvarXmlImpressao(requisicao, ExtrairConteudoEscapado(Response()));
    }

    // Builds one key per RPS as inscription, number, series and type joined by "_", such as
    // "000123456_12_NF_RPS" for Campinas. The print register builds the same key from an invoice
    // to find the file, so the order and spelling must match there.
    void ListarRpsDoLote(const QString& xml, QStringList& lista) override
    {
        lista.clear();
        TznXPath doc(xml);
        for (xmlNode* rps : doc.Selecionar(xpathLocalDSF(QStringLiteral("RPS")))) {
            QStringList partes;
            for (const char* nome : {"InscricaoMunicipalPrestador", "NumeroRPS", "SerieRPS", "TipoRPS"}) {
                const QString v = valorDescendenteDSF(rps, QLatin1String(nome));
                // Null means the element is missing. A field that is present but blank is accepted
                // and leaves an empty part in the key.
                if (v.isNull())
                    Lancar<EznNFSeException>(
                        QStringLiteral(
                            "Erro ao gerar arquivos-ponteiros: não foi possível encontrar valor chave \"%1\"")
                            .arg(QLatin1String(nome)));
                partes << v;
            }
            // Passing through an integer drops the zeros the document wrote, and the city's width
            // puts a fixed number of them back. "123456" and "000123456" therefore give one key.
            partes[0] = FormatarInscricaoDSF(cidade_, QString::number(partes[0].trimmed().toLongLong()));
            lista << partes.join(QLatin1Char('_'));
        }
    }

private:
    // The parameter is registered for the two send operations alone, hence the ParamExists test
    // first. A value other than "true", whatever its case or outer blanks, means an asynchronous
    // send.
    bool sincrono() const
    {
        return Parametros().ParamExists(QStringLiteral("EnvioSincrono")) &&
               param(Parametros(), "EnvioSincrono")
                       .trimmed()
                       .compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    }

    static QString cnpjOuMatriz(const TznCustomNFSe& c, const QString& matriz)
    {
        return matriz.trimmed().isEmpty() ? c.CNPJ : matriz.trimmed();
    }

    // Signs through the component's "AssinarXML" operation, the same one a caller can run
    // directly. The four parameters are written on each call, a blank `matriz` included, so a head
    // office left from an earlier signature is not used. The signed text is also kept as the
    // item's sent XML.
    QString assinar(TznCustomNFSe& c, const QString& pedido, const char* elemento, const QString& id,
                    const QString& matriz)
    {
        TznCollectionItem& item = c.ObterItem(QStringLiteral("AssinarXML"));
        item.Parametros().SetParamValue("XML", pedido);
        item.Parametros().SetParamValue("ElementoXML", QLatin1String(elemento));
        item.Parametros().SetParamValue("IdElementoXML", id);
        item.Parametros().SetParamValue("CnpjMatriz", matriz);
        SetXMLEnvio(c.ExecutarComando(QStringLiteral("AssinarXML")));
        return GetXMLEnvio();
    }

    // A synchronous send takes exactly one RPS. None and more than one raise different exception
    // types, which callers can tell apart.
    static void verificarLoteSincrono(const QString& requisicao)
    {
        TznXPath doc(ExtrairConteudoEscapado(requisicao));
        // Counts the direct children of "Lote", so an element named "RPS" deeper down or elsewhere
        // does not count.
        const auto rps = doc.Selecionar(QStringLiteral("//*[local-name()=\"Lote\"]/*[local-name()=\"RPS\"]"));
        if (rps.empty())
            Lancar<EznNFSeException>(
                QStringLiteral("Parâmetro aListaRps contém XML inválido (XML deve estar de "
                               "acordo com o campo ListaRps do tipo complexo tcLoteRps)"));
        if (rps.size() > 1)
            Lancar<EznNFSeUnknownException>(
                QStringLiteral("Ocorreu um erro inesperado: %1")
                    .arg(QStringLiteral(
                        "Envio de lote síncrono com mais de 1 Rps não disponivel para este padrão")));
    }

    QString montarEnvelope(TznCustomNFSe& c, const QString& pedido, const QString& operacao)
    {
        // The namespace is configured per city. A blank entry stops the operation here, before
        // anything is sent.
        const QString ns = c.LocaisIni().LerTexto(c.Cidade(), QStringLiteral("NameSpaceCidade")).trimmed();
        if (ns.isEmpty())
            Lancar<EznNFSeLocaisIniException>(
                QStringLiteral("NameSpaceCidade não encontrado no arquivo nfseLocais.ini."));
        // The synchronous envelope takes the document as XML, the other one takes it as escaped
        // text. Escaping it here as well would turn the whole document into a string.
        if (operacao == QStringLiteral("enviar") && sincrono())
            return c.FormatarTemplate(QStringLiteral("envelopeSincrono_soap.xml"),
                                      {EscaparTextoXml(ns), pedido});
        const QString servico = RetornaNomeServico();
        // The service name is passed twice, before and after the document, so both places in the
        // template get the same text.
        return c.FormatarTemplate(
            QStringLiteral("envelope_soap.xml"),
            {EscaparTextoXml(ns), servico, TznCustomNFSe::CodificarXml(pedido), servico});
    }

    // One print pointer file per RPS once the provider took the lote; a file that cannot be
    // written goes to the exception log (the lote stands).
    void salvarXmlImpressao(const QString& requisicao, QString resposta)
    {
        // `resposta` is taken by value, so cutting this text out affects the local copy alone and
        // not the response stored in the item.
        const qsizetype i = resposta.indexOf(kNamespaceLoteDSF + QLatin1Char(' '));
        if (i >= 0)
            resposta.remove(i, kNamespaceLoteDSF.size() + 1);
        // The lote's number counts only beneath the element that also holds a "Sucesso" of "true".
        // A refused lote that still shows a number gives blank here, and no pointer file is
        // written for it.
        QString lote;
        ObterValorXPath(resposta,
                        QStringLiteral("//*[local-name()=\"Sucesso\" and text()=\"true\"]/..//*[local-name()="
                                       "\"NumeroLote\"]"),
                        lote);
        if (lote.trimmed().isEmpty())
            return;
        // The provider has taken the lote by now, so an exception leaving this method would make
        // an accepted send look like a failed one. Listing the RPS is inside the block too, so a
        // missing key field is logged in the same way.
        try {
            QStringList chaves;
            ListarRpsDoLote(ExtrairConteudoEscapado(requisicao), chaves);
            GerarXmlImpressao(GetArquivoEnvio(), chaves);
        } catch (const EznException& e) {
            RegistrarExcecaoNFSe("EznNFSeException", e.Mensagem());
        } catch (const std::exception& e) {
            RegistrarExcecaoNFSe("EznNFSeException", MensagemDe(e));
        }
    }

    TznServicoDSF servico_;
    // Production until a send stores the real environment, so a service name asked for earlier
    // would be "enviar".
    TAmbienteKind ambiente_ = akProducao;
    // Empty until a send is built or sent. ListarRpsDoLote needs it set, because
    // FormatarInscricaoDSF raises for a city it does not know.
    QString cidade_;
};

// The common fields of a DSF request or reply ("%d" the record).
const char* const XpathsCampoComumDSF[] = {
    "//*[local-name()=\"RPS\" or local-name()=\"Nota\" or local-name()=\"ConsultaNFSe\"][%d]/"
    "*[local-name()=\"NumeroRPS\"]|//*[local-name()=\"RetornoConsultaSeqRps\"]//"
    "*[local-name()=\"NroUltimoRps\"]|//*[local-name()=\"RetornoEnvioLoteRPS\"]//"
    "*[local-name()=\"ChaveNFSeRPS\"][%d]//*[local-name()=\"NumeroRPS\"]",
    "//*[local-name()=\"RPS\" or local-name()=\"Nota\" or local-name()=\"ConsultaNFSe\"][%d]/"
    "*[local-name()=\"SerieRPS\"]|//*[local-name()=\"RetornoEnvioLoteRPS\"]//*[local-name()="
    "\"ChaveNFSeRPS\"][%d]//*[local-name()=\"SerieRPS\"]",
    "//*[local-name()=\"RPS\" or local-name()=\"Nota\" or local-name()=\"ConsultaNFSe\"][%d]/"
    "*[local-name()=\"TipoRPS\"]",
    "//*[local-name()=\"Nota\" or local-name()=\"ConsultaNFSe\"][%d]/*[local-name()=\"NumeroNota\" or "
    "local-name()=\"NumeroNFe\"]|//*[local-name()=\"RetornoEnvioLoteRPS\"]//*[local-name()="
    "\"ChaveNFSeRPS\"][%d]//*[local-name()=\"NumeroNFe\"]",
    "//*[local-name()=\"Cabecalho\"]/*[local-name()=\"CPFCNPJRemetente\"]",
    "//*[local-name()=\"RPS\" or local-name()=\"Nota\"][%d]/*[local-name()=\"CPFCNPJTomador\"]",
    "//*[local-name()=\"RPS\" or local-name()=\"Nota\"][%d]/*[local-name()=\"RazaoSocialTomador\"]",
    "//*[local-name()=\"QtdRPS\"]",
    "//*[local-name()=\"Nota\" or local-name()=\"ConsultaNFSe\"][%d]/*[local-name()="
    "\"DataProcessamento\"]"};

// Every text of a document with the provider's line breaks ("&amp;lt;br /&amp;gt;", "<br />", CR LF,
// LF...) written as "|", as the print engine lays out lines.
QString quebrasParaImpressaoDSF(const QString& xml)
{
    TznXPath doc(xml);
    // The parser has already undone one level of escaping, so these forms are what remains in the
    // text of a node. CR LF stands before LF in the list so that a Windows line break gives one
    // "|" and not a CR followed by "|".
    static const QRegularExpression quebra(
        QStringLiteral("&amp;lt;br /&amp;gt;|&lt;br /&gt;|&lt;br&gt;|<br />|\\r\\n|\\n"),
        QRegularExpression::CaseInsensitiveOption);
    std::function<void(xmlNode*)> andar = [&](xmlNode* n) {
        for (; n; n = n->next) {
            if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
                const QString texto = ValorDoNo(n);
                const QString novo = QString(texto).replace(quebra, QStringLiteral("|"));
                // A node without breaks is not written again, so its original content stays
                // untouched.
                if (novo != texto)
                    xmlNodeSetContent(n, reinterpret_cast<const xmlChar*>(Utf8(novo).constData()));
            }
            andar(n->children);
        }
    };
    andar(doc.Raiz());
    return doc.GetXML();
}

// The print register: replies of a send or of a lote query are refused (their notes are not
// whole); the other replies' notes with their RPS, through the pointer files the send left.
class TznGerarRegisterXmlNFSeDSF : public TznCollectionItem
{
public:
    // Configures the general pointer-file register with this model's rules and keeps it as an
    // inner item: `chave` names the pointer file of an invoice, `rpsNoLog` finds the RPS in the
    // sent lote, and `xmlDoRps` writes it for the record.
    TznGerarRegisterXmlNFSeDSF()
    {
        TznRegistroPorPonteiro r;
        r.xpathRps = QStringLiteral("//*[local-name()=\"RPS\"]");
        r.xpathNotas = QStringLiteral("//*[local-name()=\"Nota\"]");
        r.chave = [](TznCustomNFSe& c, xmlNode* nota) {
            QStringList valores;
            for (const char* nome : {"InscricaoMunicipalPrestador", "NumeroRPS", "SerieRPS"}) {
                // Unlike the key made at the send, a field missing here raises a printing
                // exception, since the invoice cannot be linked to its RPS without it.
                const QString v = valorDescendenteDSF(nota, QLatin1String(nome));
                if (v.isNull())
                    Lancar<EznNFSeImpressaoException>(
                        QStringLiteral("Não foi possível encontrar o nó \"%1\" na NFSe")
                            .arg(QLatin1String(nome)));
                valores << v.trimmed();
            }
            // The type is fixed as "RPS", the value Tx2DaTelaNoModeloDSF writes in "TipoRPS". It
            // completes the four-part key that ListarRpsDoLote makes from the lote.
            valores << QStringLiteral("RPS");
            // The inscription as the city writes it, else as an integer: the first pointer file there.
            QStringList chave = valores;
            chave[0] = FormatarInscricaoDSF(c.Cidade(), valores[0]);
            // Repeats the way a pointer file is named: the parts joined by "_", made fit for a
            // file name, with ".txt" added.
            const auto existe = [](const QStringList& k) {
                return QFileInfo::exists(IncluirBarraFinal(TznCustomNFSe::DiretorioXmlImpressao()) +
                                         NomeArquivoSeguroNFSe(k.join(QLatin1Char('_'))) +
                                         QStringLiteral(".txt"));
            };
            // For Campinas an inscription of "000123456" is looked for first, then "123456". The
            // second form is returned without being checked, so with neither file there the key is
            // the integer one.
            if (!existe(chave))
                chave[0] = QString::number(valores[0].toLongLong());
            return chave;
        };
        r.rpsNoLog = [](TznXPath& log, const QStringList& chave) -> xmlNode* {
            // Compares number, series and type, parts 1 to 3 of the key. Part 0, the inscription,
            // is left out, as its zeros may differ between the key and the document.
            for (xmlNode* rps : log.Selecionar(QStringLiteral("//*[local-name()=\"RPS\"]")))
                if (ValorDoFilhoNFSe(rps, QStringLiteral("NumeroRPS")) == chave.at(1) &&
                    ValorDoFilhoNFSe(rps, QStringLiteral("SerieRPS")) == chave.at(2) &&
                    ValorDoFilhoNFSe(rps, QStringLiteral("TipoRPS")) == chave.at(3))
                    return rps;
            return nullptr;
        };
        // The record holds the RPS element itself, with the provider's line breaks as the printout
        // lays them out, like the reply's note.
        r.rpsSemElemento = true;
        r.xmlDoRps = [](TznCustomNFSe&, TznXPath&, xmlNode* rps, bool) {
            return quebrasParaImpressaoDSF(XmlDoElemento(rps));
        };
        // The inner item takes over the configuration, so `r` must not be used after this line. It
        // is initialised once here, and Execute then runs it on each call.
        interno_ = CriarRegistroPorPonteiro(std::move(r));
        interno_->Inicializar();
    }
    void RegisterParams() override
    {
        Parametros().RegisterParam(QStringLiteral("XML"));
        Parametros().RegisterParam(QStringLiteral("RpsLogEnvio"));
    }
    QString NomeClasse() const override { return QStringLiteral("TznGerarRegisterXmlNFSeDSF"); }
    // Unwraps the reply, refuses the kinds that hold no whole invoice, evens out the line breaks
    // and lets the inner item do the rest.
    void Execute(TznCustomNFSe& c) override
    {
        QString xml = param(Parametros(), "XML", true);
        const QString conteudo = TznCustomNFSe::ExtrairRetornoEscapado(ExtrairCorpoSoap(xml));
        // Text that is not well formed once unwrapped skips these checks and goes to the inner
        // item exactly as the caller gave it.
        if (XmlBemFormado(conteudo)) {
            TznXPath doc(conteudo);
            // The notes are counted only to print them (mode 3): a send's or a lote query's reply
            // holds no note to print. The RPS mode lists what it is given.
            const bool notas = c.ConfiguracoesImpressao.ModoImpressao == 3;
            if (notas && !doc.Selecionar(xpathLocalDSF("RetornoEnvioLoteRPS")).empty())
                Lancar<EznNFSeImpressaoException>(
                    QStringLiteral("Não é possível a impressão de NFSe com retorno do Envio. Favor usar o "
                                   "retorno das outras "
                                   "rotinas de consulta (Consulta de Nota ou Consulta de NFSe/RPS)."));
            if (notas && !doc.Selecionar(xpathLocalDSF("RetornoConsultaLote")).empty())
                Lancar<EznNFSeImpressaoException>(
                    QStringLiteral("Não é possível a impressão de NFSe com retorno de Consulta de Lote. "
                                   "Favor usar o retorno das "
                                   "outras rotinas de consulta (Consulta de Nota ou Consulta de NFSe/RPS)."));
            // From here on `xml` is the document inside the envelope and no longer the envelope
            // itself.
            xml = quebrasParaImpressaoDSF(conteudo);
        }
        interno_->Parametros().SetParamValue(QStringLiteral("XML"), xml);
        interno_->Parametros().SetParamValue(QStringLiteral("RpsLogEnvio"),
                                             param(Parametros(), "RpsLogEnvio"));
        interno_->Execute(c);
        SetResponse(interno_->Response());
    }

private:
    // Owned by this item and created in its constructor, so Execute can count on it being there.
    std::unique_ptr<TznCollectionItem> interno_;
};

// "AssinarXML_ViaProxy": the lote signed on its own Id.
class TznAssinarProxyDSF : public TznCollectionItem
{
public:
    // Takes the head office from the Extras, because this operation has no parameter of its own
    // for it, and hands the signing to "AssinarXML".
    void RegisterParams() override
    {
        Parametros().RegisterParam(QStringLiteral("XML"));
        Parametros().RegisterParam(QStringLiteral("Extras"));
    }
    QString NomeClasse() const override { return QStringLiteral("TznAssinar_ProxyNFSeDSF"); }
    void Execute(TznCustomNFSe& c) override
    {
        // Done before the signature, since removing line breaks from a signed element afterwards
        // would change the signed content.
        const QString xml = RemoverQuebrasDeLinhaXml(param(Parametros(), "XML", true));
        const QString matriz =
            ObterParametroExtra(param(Parametros(), "Extras"), "CnpjMatriz", false).trimmed();
        QString id;
        TznXPath doc(xml);
        const auto lotes = doc.Selecionar(xpathLocalDSF("Lote"));
        // The Id is taken from the first "Lote" in the document. AssinarXML then searches by the
        // component's configured IdTag, so that setting must name this same attribute.
        if (!lotes.empty())
            id = AtributoDoNo(lotes.front(), QStringLiteral("Id"));
        // Refused here, because with an Id that matches nothing the signing step would return the
        // document unsigned and without an error.
        if (id.isEmpty())
            Lancar<EznNFSeSignatureException>(QStringLiteral(
                "Não foi possível encontrar o atributo \"Id\" do Lote para efetuar a assinatura"));
        TznCollectionItem& item = c.ObterItem(QStringLiteral("AssinarXML"));
        item.Parametros().SetParamValue("XML", xml);
        item.Parametros().SetParamValue("ElementoXML", QStringLiteral("Lote"));
        item.Parametros().SetParamValue("IdElementoXML", id);
        item.Parametros().SetParamValue("CnpjMatriz", matriz);
        SetResponse(c.ExecutarComando(QStringLiteral("AssinarXML")));
    }
};

// A lote query asked whole ("ConsultaCompleta=true" in the Extras): each note of the reply asked on
// its own and put in place of its entry.
QString completarConsultaLoteDSF(TznCustomNFSe& c, TznItemDescrito& item, const QString& resposta)
{
    // The parameters are reachable only when the described item is also a collection item.
    // Otherwise the Extras stay empty and the reply goes back as it came.
    auto* proprio = dynamic_cast<TznCollectionItem*>(&item);
    const QString extras =
        proprio ? proprio->Parametros().GetParamValue(QStringLiteral("Extras")) : QString();
    // An exact comparison: "True" or "true" with a blank around it does not ask for the complete
    // query.
    if (ObterParametroExtra(extras, QStringLiteral("ConsultaCompleta"), false) != QStringLiteral("true"))
        return resposta;
    TznXPath lote(ExtrairConteudoEscapado(ExtrairCorpoSoap(resposta)));
    // The nodes are collected before the loop changes the tree. One request goes out per invoice
    // number, so a lote of 50 invoices costs 51 requests with the query itself.
    for (xmlNode* numero : lote.Selecionar(
             QStringLiteral("//*[local-name()=\"ConsultaNFSe\"]/*[local-name()=\"NumeroNFe\"]"))) {
        TznCollectionItem& consulta = c.ObterItem(QStringLiteral("ConsultarNota_ViaProxy"));
        consulta.Parametros().SetParamValue(QStringLiteral("NumeroNota"), ValorDoNo(numero));
        // The Extras are passed on whole, so the head office's CNPJ given for the lote reaches the
        // query of each invoice.
        consulta.Parametros().SetParamValue(QStringLiteral("Extras"), extras);
        TznXPath nota(ExtrairConteudoEscapado(c.ExecutarComando(QStringLiteral("ConsultarNota_ViaProxy"))));
        const auto notas = nota.Selecionar(xpathLocalDSF("Nota"));
        xmlNode* entrada = numero->parent;
        // An invoice the provider does not return keeps its short entry, so the reply still lists
        // it.
        if (notas.empty() || !entrada)
            continue;
        // The found invoice belongs to `nota`, which is freed at the end of this turn, so it is
        // copied into the lote's document first.
        xmlNode* copia = xmlDocCopyNode(notas.front(), lote.Documento(), 1);
        xmlReplaceNode(entrada, copia);
        // xmlReplaceNode unlinks the old entry without freeing it. `numero` lies inside that
        // entry, so it must not be read after this line.
        xmlFreeNode(entrada);
    }
    return lote.GetXML();
}

// Prepares the TX2 of both conversions, direct and by proxy: the screen's fields are put in the
// provider's model, the head office replaces the sender, and the provisional signature goes in
// last, over the final lines.
QString tx2ComAssinaturaDSF(TznCustomNFSe& c, TznItemDescrito& item, const QString& tx2)
{
    auto* proprio = dynamic_cast<TznCollectionItem*>(&item);
    QString matriz;
    if (proprio) {
        const TznParams& p = proprio->Parametros();
        // The direct conversion registers "CnpjMatriz" as a parameter, while the proxy one carries
        // it inside the Extras. Looking for the parameter first lets one function serve both.
        matriz = p.ParamExists(QStringLiteral("CnpjMatriz"))
                     ? p.GetParamValue(QStringLiteral("CnpjMatriz")).trimmed()
                     : ObterParametroExtra(p.GetParamValue(QStringLiteral("Extras")), "CnpjMatriz", false)
                           .trimmed();
    }
    // The head office's CNPJ in place of the sender's, in the lote's header.
    QStringList saida;
    // True between the header's INCLUIR and SALVAR. The commands are compared as whole lines, so
    // INCLUIRRPS does not set it and the records of the RPS stay as they are.
    bool cabecalho = false;
    for (const QString& linha : TextoDoTx2(Tx2DaTelaNoModeloDSF(c, tx2)).split(QLatin1Char('\n'))) {
        const QString l = linha.trimmed();
        if (l.compare(QStringLiteral("INCLUIR"), Qt::CaseInsensitive) == 0)
            cabecalho = true;
        // The sender's line is dropped wherever it stands in the header, and one new line is
        // written just before SALVAR. The header ends with a single sender even if it had none
        // before.
        if (cabecalho && !matriz.isEmpty() &&
            l.startsWith(QStringLiteral("CPFCNPJRemetente="), Qt::CaseInsensitive))
            continue;
        if (cabecalho && l.compare(QStringLiteral("SALVAR"), Qt::CaseInsensitive) == 0) {
            if (!matriz.isEmpty())
                saida << QStringLiteral("CPFCNPJRemetente=") + matriz;
            cabecalho = false;
        }
        saida << linha;
    }
    return Tx2ComAssinaturaProvisoria(saida.join(QLatin1Char('\n')));
}

// An empty list keeps the parameters OperacaoAbrasf gives for that name; a non-empty one replaces
// them whole.
TznDescricaoOperacao operacaoDSF(const QString& apelido, TznTipoItem tipo, const QStringList& parametros = {})
{
    auto o = OperacaoAbrasf(apelido, tipo);
    if (!parametros.isEmpty())
        o.parametros = parametros;
    return o;
}

} // namespace

// The digest is taken over Latin-1 bytes, one per character, so an accented letter counts as one
// byte and not as the two of UTF-8. The 20 bytes of SHA-1 become 40 lower-case hexadecimal digits.
QString Sha1HexDSF(const QString& texto)
{
    const QByteArray bytes = texto.toLatin1();
    // Sized for the largest digest OpenSSL produces; `tamanho` tells how many bytes were filled
    // in.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int tamanho = 0;
    if (EVP_Digest(bytes.constData(), size_t(bytes.size()), digest, &tamanho, EVP_sha1(), nullptr) != 1)
        Lancar<EznNFSeException>(QStringLiteral("Não foi possível calcular o resumo SHA-1 do RPS."));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(tamanho)).toHex());
}

// The widths are 11, 5, 12, 8, 2, 1, 1, 15, 15, 10 and 14, which add up to 94 when the situation
// is one letter. There is no separator between the fields, so a field of another width would shift
// those after it and change the digest.
QString TextoAssinaturaRpsDSF(const TznParams& p)
{
    // Field by field in the text's order, so an RPS with two faults is told the first.
    QString texto = CompletarString(param(p, "InscMunPrestador"), 11, '0', true);
    // Text fields are filled with blanks after the value and numeric ones with zeros before it, so
    // series "NF" takes three blanks and number 12 becomes "000000000012".
    texto += CompletarString(param(p, "SerieRPS"), 5, ' ', false);
    texto += CompletarString(param(p, "NumeroRPS"), 12, '0', true);
    // Just the day enters the text, as eight digits; the time of issue is dropped.
    texto += ConverterXsdDateTime(param(p, "DataEmissaoRPS")).toString(QStringLiteral("yyyyMMdd"));
    texto += CompletarString(param(p, "Tributacao"), 2, ' ', false) + param(p, "SituacaoRPS");
    // The document's letter is not used as it is: "A" and "N" are written "N", and other values,
    // such as the "R" that Tx2DaTelaNoModeloDSF writes for withheld ISS, are written "S".
    const QString recolhimento = param(p, "TipoRecolhimento");
    texto += recolhimento == QStringLiteral("A") || recolhimento == QStringLiteral("N") ? QStringLiteral("N")
                                                                                        : QStringLiteral("S");
    const QString deducao = param(p, "ValorDeducao");
    const int servico = inteiroDSF(param(p, "ValorServico"), QStringLiteral("ValorServico"));
    // The net value in cents, with the deduction following as a field of its own. Services of
    // 100.00 and deductions of 30.00 give 10000 - 3000 = 7000, written "000000000007000" and then
    // "000000000003000".
    const int liquido = servico - inteiroDSF(deducao, QStringLiteral("ValorDeducao"));
    texto += CompletarString(QString::number(liquido), 15, '0', true);
    texto += CompletarString(QString(deducao).remove('.').remove(','), 15, '0', true);
    texto += CompletarString(param(p, "CodigoAtividade"), 10, '0', true);
    // The taker's document loses its punctuation first, so a CPF of 11 digits gets three zeros in
    // front and a CNPJ of 14 digits fills the field.
    return texto +
           CompletarString(param(p, "CPFCNPJTomador").remove('.').remove('-').remove('/'), 14, '0', true);
}

// Fills the inscription with zeros up to the city's width, so "12345" becomes "0012345" in
// Teresina and "000012345" in Campinas. The names are compared without regard to case and must
// match the component's city name.
QString FormatarInscricaoDSF(const QString& cidade, const QString& inscricao)
{
    static const std::pair<const char*, int> larguras[] = {
        {"Teresina", 7},     {"Belem", 7},      {"Campinas", 9},   {"Sorocaba", 9},
        {"CampoGrande", 11}, {"SaoLuisMA", 11}, {"Uberlandia", 8}, {"NovaIguacu", 6}};
    for (const auto& [nome, largura] : larguras)
        if (cidade.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return CompletarString(inscricao, largura, QLatin1Char('0'), true);
    // Unknown cities are refused and not given a default width, since the width enters the
    // requests and the names of the pointer files.
    Lancar<EznNFSeCollectionException>(QStringLiteral("Cidade DSF não suportada"));
}

namespace {

// The SIAFI table of the model's municipalities, by IBGE code; a table that cannot be read fails.
QMap<QString, QString> tabelaSiafiDSF(TznCustomNFSe& c)
{
    // The file is found and read in full on each call, with nothing kept between calls.
    QFile f(c.LocalizarArquivo(QStringLiteral("Cidades.csv"), 0));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        Lancar<EznNFSeException>(QStringLiteral("Não foi possível abrir o arquivo %1").arg(f.fileName()));
    QMap<QString, QString> r;
    QTextStream in(&f);
    while (!in.atEnd()) {
        // The first two fields are the IBGE and the SIAFI code, separated by ";", and further
        // fields are ignored. Short lines and lines with a blank first field are skipped; for a
        // repeated code the last line counts.
        const QStringList campos = in.readLine().trimmed().split(QLatin1Char(';'));
        if (campos.size() >= 2 && !campos.at(0).trimmed().isEmpty())
            r.insert(campos.at(0).trimmed(), campos.at(1).trimmed());
    }
    return r;
}

} // namespace

// Gives the SIAFI code of the component's city or raises; it does not return an empty code.
QString CodigoSiafiDSF(TznCustomNFSe& c)
{
    const QString ibge = c.CodigoIBGEDaCidade();
    try {
        // Without an IBGE code the table is not opened, and the lookup goes straight to the
        // not-found error.
        const QString siafi = ibge.isEmpty() ? QString() : tabelaSiafiDSF(c).value(ibge);
        if (siafi.isEmpty())
            Lancar<EznNFSeException>(
                QStringLiteral("Informação do município não encontrada: CodIBGE; Valor buscado: %1")
                    .arg(ibge));
        return siafi;
    } catch (const EznException& e) {
        Lancar<EznNFSeException>(
            QStringLiteral("Problema ao buscar informações da cidades no arquivos Cidades.csv: ") +
            e.Mensagem());
    } catch (const std::exception& e) {
        Lancar<EznNFSeException>(
            QStringLiteral("Problema ao buscar informações da cidades no arquivos Cidades.csv: ") +
            MensagemDe(e));
    }
}

namespace {

QString digitosDSF(const QString& valor)
{
    QString r;
    for (const QChar ch : valor)
        if (ch.isDigit())
            r += ch;
    return r;
}

// Blank or unreadable text counts as not positive and raises nothing, so an RPS without deductions
// simply gets no deduction record.
bool positivoDSF(const QString& valor)
{
    const auto d = dfe::Decimal::ler(valor.trimmed().toStdString());
    return d && *d > dfe::Decimal();
}

// The screen's kind of taxation, nature and regime as the provider's "Tributacao": exempt (C),
// immune (F), not levied in the city (E), not taxable (N); a taxable service is fixed (G), under a
// suspended liability (K), of an individual micro-entrepreneur (M), of a Simples Nacional company
// (H) or plainly taxable (T).
QString tributacaoDSF(const QMap<QString, QString>& rps)
{
    // A kind found in this table decides alone; the nature, the regime and the Simples option are
    // read only when it is not there.
    static const QMap<QString, QString> naoTributaveis{{"1", "C"}, {"2", "F"}, {"3", "E"}, {"4", "N"}};
    const QString tipo = rps.value(QStringLiteral("TipoTributacao")).trimmed();
    if (naoTributaveis.contains(tipo))
        return naoTributaveis.value(tipo);
    // The order of the tests is the rule of precedence. Nature "3" with special regime "5" gives
    // "K", and nature "1" with the same regime gives "M", because the regime is tested before the
    // "H" case.
    const QString natureza = rps.value(QStringLiteral("NaturezaTributacao")).trimmed();
    if (natureza == QLatin1String("2"))
        return QStringLiteral("G");
    if (natureza == QLatin1String("3") || natureza == QLatin1String("4") || natureza == QLatin1String("5"))
        return QStringLiteral("K");
    if (rps.value(QStringLiteral("RegimeEspecialTributacao")).trimmed() == QLatin1String("5"))
        return QStringLiteral("M");
    if (natureza == QLatin1String("1") ||
        rps.value(QStringLiteral("OptanteSimplesNacional")).trimmed() == QLatin1String("1"))
        return QStringLiteral("H");
    return QStringLiteral("T");
}

} // namespace

// Rewrites the screen's TX2 in the provider's field names in two passes: the records are first
// read into maps, then written out in a fixed order with defaults, cuts and code conversions
// applied. Fields of the screen that the second pass does not name are left out.
QString Tx2DaTelaNoModeloDSF(TznCustomNFSe& c, const QString& tx2)
{
    const QStringList linhas = TextoDoTx2(tx2).split(QLatin1Char('\n'));
    // A TX2 that does not come from the screen is returned as it is, so one already written in the
    // provider's model passes through unchanged.
    if (!Tx2DaTela(linhas))
        return tx2;

    // The screen's records: what comes before the header, the header, and each RPS.
    QStringList antes;
    QMap<QString, QString> cabecalho;
    std::vector<QMap<QString, QString>> rpss;
    // Points at the record being filled, or at nothing between records. Adding to `rpss` may move
    // its elements, so the pointer is set again straight after each new one.
    QMap<QString, QString>* atual = nullptr;
    // Stays true once the first record opens. Loose lines before that are kept at the top of the
    // result, and later ones outside a record are dropped.
    bool dentro = false;
    for (const QString& bruta : linhas) {
        const QString l = bruta.trimmed();
        const QString nome = NomeDoCampoTx2(l);
        if (nome.compare(QStringLiteral("INCLUIR"), Qt::CaseInsensitive) == 0) {
            atual = &cabecalho;
            dentro = true;
        } else if (nome.compare(QStringLiteral("INCLUIRRPS"), Qt::CaseInsensitive) == 0) {
            rpss.emplace_back();
            atual = &rpss.back();
            dentro = true;
        } else if (nome.compare(QStringLiteral("SALVAR"), Qt::CaseInsensitive) == 0 ||
                   nome.compare(QStringLiteral("SALVARRPS"), Qt::CaseInsensitive) == 0) {
            atual = nullptr;
        } else if (atual && l.contains(QLatin1Char('='))) {
            // Takes what follows the first "=", so a value may hold "=" itself: "Obs=a=b" gives
            // "a=b". A field repeated in one record keeps its last value.
            atual->insert(nome, l.section(QLatin1Char('='), 1));
        } else if (!dentro && !l.isEmpty()) {
            antes << l;
        }
    }

    const QString siafiCidade = CodigoSiafiDSF(c);
    const QMap<QString, QString> siafis = tabelaSiafiDSF(c);
    // A municipality of the model by its SIAFI code; one outside the table keeps the screen's code.
    const auto siafi = [&siafis](const QString& ibge) {
        // The lookup falls back to the trimmed code it was given, so a taker from a city outside
        // the table does not stop the conversion.
        return siafis.value(ibge.trimmed(), ibge.trimmed());
    };
    const auto inscricao = [&c](const QString& valor) {
        const QString digitos = digitosDSF(valor);
        // A city without a known width does not end the conversion, although FormatarInscricaoDSF
        // raises for it: the digits go out without filling.
        try {
            return digitos.isEmpty() ? digitos : FormatarInscricaoDSF(c.Cidade(), digitos);
        } catch (const EznException&) {
            return digitos;
        }
    };

    QStringList t = antes;
    const auto campo = [&t](const char* nome, const QString& valor) {
        t << QLatin1String(nome) + QLatin1Char('=') + valor;
    };
    // A missing field and a blank one both come back empty, which is why the defaults below are
    // chosen by isEmpty.
    const auto de = [](const QMap<QString, QString>& r, const char* nome) {
        return r.value(QLatin1String(nome)).trimmed();
    };
    const QString inicio = de(cabecalho, "DataInicio");
    t << QStringLiteral("INCLUIR");
    campo("CodCidade", siafiCidade);
    campo("CPFCNPJRemetente", digitosDSF(de(cabecalho, "CpfCnpjRemetente")));
    campo("RazaoSocialRemetente", de(cabecalho, "RazaoSocialRemetente"));
    campo("transacao",
          de(cabecalho, "Transacao").isEmpty() ? QStringLiteral("true") : de(cabecalho, "Transacao"));
    // Ten characters are the date part of a date and time, so the time is cut off.
    campo("dtInicio", inicio.left(10));
    campo("dtFim", de(cabecalho, "DataFim").left(10));
    // At least 1 is written, even when the TX2 brought no RPS record.
    campo("QtdRPS", QString::number(std::max<size_t>(rpss.size(), 1)));
    campo("ValorTotalServicos", DecimalDoTx2(de(cabecalho, "ValorTotalServicos")));
    campo("ValorTotalDeducoes", DecimalDoTx2(de(cabecalho, "ValorTotalDeducoes")));
    campo("Versao", QStringLiteral("1"));
    campo("MetodoEnvio", QStringLiteral("WS"));
    const QString lote = de(cabecalho, "IdLote");
    // The given Id is used when there is one. Otherwise it is made from the lote's number, 37
    // giving "lote:37", or "lote:1" when the number is blank too.
    campo("IdLote", lote.isEmpty() ? QStringLiteral("lote:") + (de(cabecalho, "NumeroLote").isEmpty()
                                                                    ? QStringLiteral("1")
                                                                    : de(cabecalho, "NumeroLote"))
                                   : lote);
    t << QStringLiteral("SALVAR");

    for (const QMap<QString, QString>& r : rpss) {
        const QString numero = de(r, "NumeroRps");
        t << QStringLiteral("INCLUIRRPS");
        // Made from the number when the screen gives none: RPS 12 gets "rps:12", the same form the
        // query by RPS writes.
        campo("IdRps", de(r, "IdRps").isEmpty() ? QStringLiteral("rps:") + numero : de(r, "IdRps"));
        if (!de(r, "Assinatura").isEmpty())
            campo("Assinatura", de(r, "Assinatura"));
        campo("InscricaoMunicipalPrestador", inscricao(de(r, "InscricaoMunicipalPrestador")));
        campo("RazaoSocialPrestador", de(r, "RazaoSocialPrestador"));
        // Fixed text, and part of the pointer file's key: the print register assumes this same
        // "RPS" when it looks for the file.
        campo("TipoRPS", QStringLiteral("RPS"));
        // The model has a single series of RPS.
        campo("SerieRPS", QStringLiteral("NF"));
        campo("NumeroRPS", numero);
        // "T" in place of the blank gives the XML Schema form of date and time, the one
        // TextoAssinaturaRpsDSF later converts for the digest.
        campo("DataEmissaoRPS", de(r, "DataEmissao").replace(QLatin1Char(' '), QLatin1Char('T')));
        campo("SituacaoRPS",
              de(r, "SituacaoNota") == QLatin1String("2") ? QStringLiteral("C") : QStringLiteral("N"));
        // "99" is the default here and also the series ConsultarNFSePorRPS_ViaProxy asks for, so
        // the two have to change together.
        campo("SeriePrestacao",
              de(r, "SeriePrestacao").isEmpty() ? QStringLiteral("99") : de(r, "SeriePrestacao"));
        // The taker's inscription is the provider's width of at least six digits, or none.
        const QString imTomador = digitosDSF(de(r, "InscricaoMunicipalTomador"));
        campo("InscricaoMunicipalTomador",
              imTomador.isEmpty() ? imTomador : CompletarString(imTomador, 6, '0', true));
        campo("CPFCNPJTomador", digitosDSF(de(r, "CpfCnpjTomador")));
        campo("RazaoSocialTomador", de(r, "RazaoSocialTomador"));
        // Cut to fixed lengths here and in the fields below, so a long address goes out shortened
        // instead of ending the conversion.
        campo("TipoLogradouroTomador", de(r, "TipoLogradouroTomador").left(10));
        campo("LogradouroTomador", de(r, "EnderecoTomador").left(50));
        campo("NumeroEnderecoTomador", de(r, "NumeroTomador").left(9));
        if (!de(r, "ComplementoTomador").isEmpty())
            campo("ComplementoEnderecoTomador", de(r, "ComplementoTomador").left(30));
        campo("TipoBairroTomador", de(r, "TipoBairroTomador").left(10));
        campo("BairroTomador", de(r, "BairroTomador").left(50));
        campo("CidadeTomador", siafi(de(r, "CodigoCidadeTomador")));
        campo("CidadeTomadorDescricao", de(r, "DescricaoCidadeTomador").left(50));
        campo("CEPTomador", digitosDSF(de(r, "CepTomador")));
        campo("EmailTomador", de(r, "EmailTomador").left(60));
        // The activity is the CNAE subclass followed by the provider's two digits.
        campo("CodigoAtividade", CompletarString(digitosDSF(de(r, "CodigoCnae")), 9, '0', false));
        campo("AliquotaAtividade", DecimalDoTx2(de(r, "AliquotaISS"), 4));
        // "R" when the ISS is withheld, "A" otherwise. In the digest these become "S" and "N".
        campo("TipoRecolhimento",
              de(r, "IssRetido") == QLatin1String("1") ? QStringLiteral("R") : QStringLiteral("A"));
        // The service is rendered where the shop is: its own city when the screen's code is outside
        // the table.
        const QString prestacao = de(r, "CodigoCidadePrestacao");
        campo("MunicipioPrestacao", siafis.contains(prestacao) ? siafis.value(prestacao) : siafiCidade);
        campo("MunicipioPrestacaoDescricao", de(r, "DescricaoCidadePrestacao").left(30));
        campo("Operacao", de(r, "Operacao").isEmpty() ? QStringLiteral("A") : de(r, "Operacao"));
        campo("Tributacao", tributacaoDSF(r));
        // Pairs the provider's name with the screen's, which differ in case, and the map of fields
        // is case-sensitive. A blank tax is written as zero, not left out.
        for (const auto& [dsf, tela] :
             {std::pair{"ValorPIS", "ValorPis"}, std::pair{"ValorCOFINS", "ValorCofins"},
              std::pair{"ValorINSS", "ValorInss"}, std::pair{"ValorIR", "ValorIr"},
              std::pair{"ValorCSLL", "ValorCsll"}})
            campo(dsf, DecimalDoTx2(de(r, tela).isEmpty() ? QStringLiteral("0") : de(r, tela)));
        for (const char* aliquota :
             {"AliquotaPIS", "AliquotaCOFINS", "AliquotaINSS", "AliquotaIR", "AliquotaCSLL"})
            campo(aliquota,
                  DecimalDoTx2(de(r, aliquota).isEmpty() ? QStringLiteral("0") : de(r, aliquota), 4));
        const QString discriminacao = de(r, "DiscriminacaoServico");
        // The same text is used twice at different lengths, up to 1500 characters here and up to
        // 250 in the service item below.
        campo("DescricaoRPS", discriminacao.left(1500));
        // The provider's phone has eight digits after a DDD of its own: a number with its DDD is
        // split; one that does not fit goes empty.
        const auto telefone = [&](const char* dddCampo, const char* foneCampo, const QString& ddd,
                                  const QString& fone) {
            QString d = digitosDSF(ddd), f = digitosDSF(fone);
            // Ten digits are taken as DDD and number: "1133334444" gives "11" and "33334444", and
            // the DDD found this way replaces the one in its own field.
            if (f.size() == 10) {
                d = f.left(2);
                f = f.mid(2);
            }
            // Tested after the split, so numbers of nine or eleven digits go out empty while the
            // DDD field is still written.
            if (f.size() > 8)
                f.clear();
            campo(dddCampo, d.left(3));
            campo(foneCampo, f);
        };
        telefone("DDDPrestador", "TelefonePrestador", de(r, "DDDPrestador"), de(r, "TelefonePrestador"));
        telefone("DDDTomador", "TelefoneTomador", de(r, "DDDTomador"), de(r, "TelefoneTomador"));
        if (!de(r, "MotCancelamento").isEmpty())
            campo("MotCancelamento", de(r, "MotCancelamento").left(80));
        if (!digitosDSF(de(r, "CpfCnpjIntermediario")).isEmpty())
            campo("CPFCNPJIntermediario", digitosDSF(de(r, "CpfCnpjIntermediario")));
        // The RPS's deductions are one entry by value, of the kind the screen names.
        if (positivoDSF(de(r, "ValorDeducoes"))) {
            // Written only for a positive amount. Its "ValorDeduzir" is what the signing adds up
            // as the RPS's deductions, so it takes the whole "ValorDeducoes".
            t << QStringLiteral("INCLUIRDEDUCAO");
            campo("DeducaoPor",
                  de(r, "DeducaoPor").isEmpty() ? QStringLiteral("Valor") : de(r, "DeducaoPor"));
            campo("TipoDeducao", de(r, "TipoDeducao").isEmpty() ? QStringLiteral("Despesas com Mercadorias")
                                                                : de(r, "TipoDeducao"));
            if (!digitosDSF(de(r, "CPFCNPJReferencia")).isEmpty())
                campo("CPFCNPJReferencia", digitosDSF(de(r, "CPFCNPJReferencia")));
            if (!de(r, "NumeroNfReferencia").isEmpty())
                campo("NumeroNFReferencia", de(r, "NumeroNfReferencia"));
            if (!de(r, "ValorTotalReferencia").isEmpty())
                campo("ValorTotalReferencia", DecimalDoTx2(de(r, "ValorTotalReferencia")));
            campo("PercentualDeduzir",
                  DecimalDoTx2(de(r, "PercentualDeduzir").isEmpty() ? QStringLiteral("0")
                                                                    : de(r, "PercentualDeduzir")));
            campo("ValorDeduzir", DecimalDoTx2(de(r, "ValorDeducoes")));
            t << QStringLiteral("SALVARDEDUCAO");
        }
        // The screen's RPS is one service line (its text the sale's lines joined by "|"): one item of
        // the whole value, so the items add up to the RPS's services as the digest reads them.
        const QString quantidade = de(r, "QuantidadeServicos");
        const QString unitario = de(r, "ValorUnitarioServico");
        t << QStringLiteral("INCLUIRITEM");
        campo("DiscriminacaoServico", discriminacao.left(250));
        campo("Quantidade", quantidade.isEmpty() ? QStringLiteral("1") : DecimalDoTx2(quantidade, 4));
        // Without a unit price the whole value of the services is used, which goes with the
        // default quantity of 1.
        campo("ValorUnitario", DecimalDoTx2(unitario.isEmpty() ? de(r, "ValorServicos") : unitario, 4));
        campo("ValorTotal", DecimalDoTx2(de(r, "ValorServicos")));
        if (!de(r, "Tributavel").isEmpty())
            campo("Tributavel", de(r, "Tributavel"));
        // The item closes before its RPS, since the records are nested.
        t << QStringLiteral("SALVARITEM") << QStringLiteral("SALVARRPS");
    }
    return t.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Describes the operations of the model. No base layout is named here, so the operations are
// listed in full, the shared utility ones being added from the ABRASF list further down.
TznDescricaoLayout LayoutDSF()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("DSF");
    auto& ops = l.operacoes;

    auto tx2 = operacaoDSF("GerarXMLPorTX2", TznTipoItem::GerarXmlPorTx2, {"ArquivoTX2", "CnpjMatriz"});
    tx2.secaoMapping = "XMLENVIO";
    tx2.prepararTx2 = &tx2ComAssinaturaDSF;
    ops.push_back(tx2);

    ops.push_back(operacaoDSF("CorrigirXml", TznTipoItem::Corrigir));

    // assinar and the proxy's signing item run this operation by its name, so renaming it here
    // means changing it there as well.
    auto assinar = operacaoDSF("AssinarXML", TznTipoItem::Proprio);
    assinar.fabrica = [] { return std::make_unique<TznAssinarXMLDSF>(); };
    ops.push_back(assinar);

    auto digest = operacaoDSF("GerarAssinaturaAdicional", TznTipoItem::Proprio);
    digest.fabrica = [] { return std::make_unique<TznGerarAssinaturaAdicionalDSF>(); };
    ops.push_back(digest);

    // "Enviar" and "EnviarLoteRPS" are one service under two names, the first the target of the
    // proxy's asynchronous send and the second of its synchronous one. The parameter names in each
    // row are those MontarXMLEnvio reads for that service.
    const std::vector<std::tuple<const char*, TznServicoDSF, QStringList>> servicos{
        {"Enviar", TznServicoDSF::Enviar, {"XML", "CnpjMatriz", "EnvioSincrono"}},
        {"EnviarLoteRPS", TznServicoDSF::Enviar, {"XML", "CnpjMatriz", "EnvioSincrono"}},
        {"ConsultaLote", TznServicoDSF::ConsultaLote, {"NumeroLote", "CnpjMatriz"}},
        {"ConsultarNota", TznServicoDSF::ConsultarNota, {"dtInicio", "dtFim", "NotaInicial", "CnpjMatriz"}},
        {"ConsultaSequencialRps", TznServicoDSF::Sequencial, {"SeriePrestacao"}},
        {"Cancelar", TznServicoDSF::Cancelar, {"Extras", "IdLote", "NumeroNota", "CodigoVerificacaoNota"}},
        {"ConsultarNFSeRps",
         TznServicoDSF::ConsultarNFSeRps,
         {"IdLote", "NumeroNota", "CodigoVerificacaoNota", "NumeroRps", "SeriePrestacao", "CnpjMatriz"}}};
    for (const auto& [apelido, servico, parametros] : servicos) {
        auto op = operacaoDSF(QLatin1String(apelido), TznTipoItem::Proprio, parametros);
        op.tipoServico = 6;
        // The factory keeps a copy of `op` as it stands at this moment, so fields such as
        // `tipoServico` have to be set before this line to reach the item.
        op.fabrica = [op, servico] { return std::make_unique<TznItemDSF>(op, servico); };
        ops.push_back(op);
    }

    auto registro = operacaoDSF("GerarRegisterXml", TznTipoItem::Proprio);
    registro.fabrica = [] { return std::make_unique<TznGerarRegisterXmlNFSeDSF>(); };
    ops.push_back(registro);
    for (TznDescricaoOperacao& op : OperacoesUtilitariasAbrasf(QStringLiteral("&amp;lt;br /&amp;gt;"))) {
        // The model's own print register was added just above, so the shared one is passed over
        // and the name stays with a single entry.
        if (op.apelido == QStringLiteral("GerarRegisterXml"))
            continue;
        if (op.apelido == QStringLiteral("RetornaCampoComum"))
            op.fabrica = [] {
                // The expressions are handed over without names, so their order in
                // XpathsCampoComumDSF is what ties each one to its field.
                return CriarItemCampoComum(QStringLiteral("TznRetornaCampoComumDSF"),
                                           {std::begin(XpathsCampoComumDSF), std::end(XpathsCampoComumDSF)});
            };
        ops.push_back(op);
    }

    // Uses the same preparation as the direct conversion, but registers the Extras in place of
    // "CnpjMatriz", which is the case tx2ComAssinaturaDSF tells apart.
    auto tx2Proxy = operacaoDSF("GerarXMLPorTX2_ViaProxy", TznTipoItem::ProxyTx2, {"ArquivoTX2", "Extras"});
    tx2Proxy.secaoMapping = "XMLENVIO";
    tx2Proxy.xpathRps = "//*[local-name()=\"RPS\"]";
    tx2Proxy.prepararTx2 = &tx2ComAssinaturaDSF;
    ops.push_back(tx2Proxy);

    auto assinarProxy = operacaoDSF("AssinarXML_ViaProxy", TznTipoItem::Proprio);
    assinarProxy.fabrica = [] { return std::make_unique<TznAssinarProxyDSF>(); };
    ops.push_back(assinarProxy);

    auto enviar = operacaoDSF("Enviar_ViaProxy", TznTipoItem::ProxyEnviar, {"XML", "Extras"});
    enviar.alvo = "Enviar";
    enviar.validacaoProxy = TznValidacaoProxy::Nenhuma;
    // The lote's number serves as the protocol of the send, and ConsultarLote_ViaProxy below hands
    // the protocol back as "NumeroLote".
    enviar.xpathRetorno = "//*[local-name()=\"NumeroLote\"]";
    ops.push_back(enviar);

    auto sincrono =
        operacaoDSF("EnviarSincrono_ViaProxy", TznTipoItem::ProxyEnviarSincrono, {"XML", "Extras"});
    sincrono.alvo = "EnviarLoteRPS";
    // Names the parameter of the target that sincrono() reads, which in turn brings the one-RPS
    // check and the unescaped envelope.
    sincrono.parametroSincrono = "EnvioSincrono";
    sincrono.validacaoProxy = TznValidacaoProxy::Nenhuma;
    sincrono.xpathErro = "//*[local-name()=\"Erro\"]/*[local-name()=\"Codigo\"]";
    // Taken only as the provider's send reply without errors; the header says "LoteNotas" when
    // it carries an NFS-e number.
    sincrono.xpathRetornoExigido = "//*[local-name()=\"RetornoEnvioLoteRPS\"]";
    sincrono.xpathNumeroNfse = "//*[local-name()=\"ChaveNFSeRPS\"]//*[local-name()=\"NumeroNFe\"]";
    ops.push_back(sincrono);

    // Given to the three queries and the cancellation below as the step before sending. The two
    // sends above do not receive it.
    const auto homologacao = &RecusarHomologacaoNFSe;
    // The source stands before ">" and the target's parameter after it. The three queries use this
    // entry, while "Cancelar" has no such parameter and reads the head office from its Extras.
    const QString matriz = "Extras:CnpjMatriz>CnpjMatriz";

    auto lote =
        operacaoDSF("ConsultarLote_ViaProxy", TznTipoItem::ProxyConsultarLote, {"Protocolo", "Extras"});
    lote.alvo = "ConsultaLote";
    lote.prepararEnvio = homologacao;
    lote.repasse = QStringList{"Protocolo>NumeroLote", matriz};
    lote.tratarRetorno = &completarConsultaLoteDSF;
    // The header's "Sucesso" flag decides the outcome of the lote: "true" is looked for in the
    // place of an invoice number and "false" in the place of an error.
    lote.xpathNumeroNfse = "//*[local-name()=\"Cabecalho\"]/*[local-name()=\"Sucesso\" and text()=\"true\"]";
    lote.xpathErro = "//*[local-name()=\"Cabecalho\"]/*[local-name()=\"Sucesso\" and text()=\"false\"]";
    // A note counts as cancelled when its cancellation reason has text; an empty "MotCancelamento"
    // element does not match.
    lote.xpathNotaCancelada =
        "//*[local-name()=\"Nota\"]//*[local-name()=\"MotCancelamento\" and text()!=\"\"]/../"
        "*[local-name()=\"NumeroNota\"]";
    ops.push_back(lote);

    auto nota = operacaoDSF("ConsultarNota_ViaProxy", TznTipoItem::ProxyRepassar, {"NumeroNota", "Extras"});
    nota.alvo = "ConsultarNFSeRps";
    nota.prepararEnvio = homologacao;
    // An entry starting with an apostrophe passes fixed text. "Lote" thus becomes the Id of the
    // request, which is also the Id signed, and the RPS number is passed blank so that
    // MontarXMLEnvio builds the invoice block alone.
    nota.repasse =
        QStringList{"'Lote>IdLote", "NumeroNota>NumeroNota", "'CONSULTARNOTA>CodigoVerificacaoNota",
                    "'>NumeroRps",  "'>SeriePrestacao",      matriz};
    ops.push_back(nota);

    auto porRps = operacaoDSF("ConsultarNFSePorRPS_ViaProxy", TznTipoItem::ProxyRepassar,
                              {"NumeroRPS", "SerieRPS", "TipoRPS", "Extras"});
    porRps.alvo = "ConsultarNFSeRps";
    porRps.prepararEnvio = homologacao;
    // The reverse of the query by invoice: the invoice number is passed blank and the RPS number
    // filled, so the RPS block alone is built, with the fixed series "99".
    porRps.repasse =
        QStringList{"'Lote>IdLote",        "'>NumeroNota",       "'CONSULTARNOTA>CodigoVerificacaoNota",
                    "NumeroRPS>NumeroRps", "'99>SeriePrestacao", matriz};
    ops.push_back(porRps);

    auto cancelar = operacaoDSF("CancelarNota_ViaProxy", TznTipoItem::ProxyCancelar, {"ChaveNota", "Extras"});
    cancelar.alvo = "Cancelar";
    cancelar.prepararEnvio = homologacao;
    // The invoice number is the first part of the key, part 0, and the lote's Id is the same fixed
    // text the queries use.
    cancelar.repasse = QStringList{"'Lote>IdLote", "Chave:0!>NumeroNota"};
    cancelar.xpathSucesso = "//*[local-name()=\"NotasCanceladas\"]//*[local-name()=\"NumeroNota\"]";
    // Alerts count as failure along with errors, as both lists are searched for a code.
    cancelar.xpathFalha =
        "//*[local-name()=\"Alertas\" or local-name()=\"Erros\"]//*[local-name()=\"Codigo\"]";
    cancelar.xpathMensagemFalha =
        "//*[local-name()=\"Alertas\" or local-name()=\"Erros\"]//*[local-name()=\"Descricao\"]";
    ops.push_back(cancelar);

    // The first three expressions search the whole reply. Those starting with "." are relative to
    // one "Nota", so in a reply with several invoices each keeps its own values.
    TznLeitorRetorno leitor;
    leitor.protocolo = "//*[local-name()=\"NumeroLote\"]";
    leitor.mensagem = "//*[local-name()=\"Alerta\" or local-name()=\"Erro\"]";
    leitor.nota = "//*[local-name()=\"Nota\"]";
    leitor.numero = ".//*[local-name()=\"NumeroNota\"]";
    leitor.dataEmissao = ".//*[local-name()=\"DataProcessamento\"]";
    leitor.codigoVerificacao = ".//*[local-name()=\"CodigoVerificacao\"]";
    leitor.cnpj = ".//*[local-name()=\"CPFCNPJPrestador\"]";
    leitor.inscricaoMunicipal = ".//*[local-name()=\"InscricaoMunicipalPrestador\"]";
    leitor.serieRps = ".//*[local-name()=\"SerieRPS\"]";
    leitor.numeroRps = ".//*[local-name()=\"NumeroRPS\"]";
    leitor.tipoRps = ".//*[local-name()=\"TipoRPS\"]";
    leitor.cancelamento = ".//*[local-name()=\"MotCancelamento\" and text()!=\"\"]";
    leitor.dataCancelamento = ".//*[local-name()=\"DataCancelamento\"]";
    leitor.codigoCancelamento = ".//*[local-name()=\"MotCancelamento\"]";
    l.leitor = leitor;
    // The printout reads the provider's own documents: each "Nota" of a reply, each "RPS" of a
    // lote (the provider's CNPJ is the lote's sender's).
    auto em = [](const char* nome) {
        return QStringLiteral(".//*[local-name()=\"%1\"]").arg(QLatin1String(nome));
    };
    // Ties the printout's field names to the provider's elements. One list serves invoices and
    // RPS, so the issue date accepts either element name, and the provider's CNPJ has a second
    // branch that starts at the document's root, because the sender stands outside the RPS.
    l.impressao = TznImpressaoLayout{
        QStringLiteral("Nota"),
        QStringLiteral("RPS"),
        {{"NumeroNfse", em("NumeroNota")},
         {"CodigoVerificacao", em("CodigoVerificacao")},
         {"DataEmissao",
          QStringLiteral(".//*[local-name()=\"DataProcessamento\" or local-name()=\"DataEmissaoRPS\"]")},
         {"NumeroRps", em("NumeroRPS")},
         {"SerieRps", em("SerieRPS")},
         {"PrestadorCnpj", QStringLiteral("(.//*[local-name()=\"CPFCNPJPrestador\"] | "
                                          "//*[local-name()=\"CPFCNPJRemetente\"])")},
         {"PrestadorInscricaoMunicipal", em("InscricaoMunicipalPrestador")},
         {"PrestadorRazaoSocial", em("RazaoSocialPrestador")},
         {"TomadorCpfCnpj", em("CPFCNPJTomador")},
         {"TomadorRazaoSocial", em("RazaoSocialTomador")},
         {"TomadorEndereco", em("LogradouroTomador")},
         {"Discriminacao", em("DiscriminacaoServico")},
         {"ItemListaServico", em("CodigoAtividade")},
         {"ValorServicos", em("ValorTotal")},
         {"Aliquota", em("AliquotaAtividade")},
         {"ValorIss", em("ValorISS")},
         {"DataCancelamento", em("DataCancelamento")}}};
    return l;
}
