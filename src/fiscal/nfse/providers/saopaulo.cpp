/*
 * Builds the layout that the engine runs for this provider: a list of operations, the paths that
 * read a reply and the map of the printout. DescricaoModeloSaoPaulo assembles it from a variation,
 * and the operations with code of their own carry a factory that creates one of the item classes
 * below. A lote starts as TX2, where each RPS record gets a placeholder signature; "AssinarXML"
 * replaces the placeholders and signs the document, and TznItemSaoPaulo wraps it, sends it and
 * leaves pointer files that "GerarRegisterXml" later follows back to the RPS. Items work together
 * through the component: one sets the parameters of another found by name, then runs its command,
 * so the parameters must be set first. The signature text depends on exact widths and order.
 */
#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/nfse/engine/assinador.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf_comum.h"
#include "fiscal/nfse/providers/envio_proprio.h"
#include "fiscal/nfse/providers/registro_por_ponteiro.h"
#include "fiscal/nfse/providers/rps_do_tx2.h"
#include "fiscal/nfse/providers/saopaulo_comum.h"

#include <QMap>
#include <QRegularExpression>
#include <QUrl>
#include <tuple>

// SaoPaulo: the provider's own model, not ABRASF. A lote of RPS goes in one request answered at
// once ("Sucesso" and the lote's number); NFS-e are queried by number or by RPS key, listed by
// period, cancelled one by one; every request document is signed whole (the signature its root's
// last child), and every RPS carries a signature of its own: RSA-SHA1 with the company's
// certificate over an 86-character text of its key fields, in base64. The requests travel in the
// provider's operation ("MensagemXML"). Queries, cancellation and the CNPJ query refuse the
// homologation environment; the lote goes to the test service there. Line break "|".

namespace {

const QString kHomologacaoRecusadaSaoPaulo =
    QStringLiteral("Esta operação não está mais disponível para o ambiente de homologação.");

// Matches on the local name, so the path works whatever namespace or prefix the document declares.
// `nome` goes between double quotes as it is, so it must be a plain element name without quotes of
// its own.
QString xpathLocal(const QString& nome)
{
    return QStringLiteral("//*[local-name()=\"%1\"]").arg(nome);
}

// The text of the first descendant element of `no` named `nome` (local name), or empty.
QString valorDescendenteSaoPaulo(xmlNode* no, const QString& nome)
{
    // A null `no` makes the loop run zero times and gives a null string; callers rely on this when
    // the parent element they looked for was not found.
    for (xmlNode* n = no ? no->children : nullptr; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (NomeLocal(n) == nome)
            return ValorDoNo(n);
        const QString abaixo = valorDescendenteSaoPaulo(n, nome);
        // The test is for null, not for empty: an element found below with an empty, non-null text
        // ends the search, while a null string means nothing was found there and the walk goes on
        // to the next sibling.
        if (!abaixo.isNull())
            return abaixo;
    }
    return QString();
}

// The same depth-first walk as valorDescendenteSaoPaulo, giving the node instead of its text.
// Callers use it to write into the element, or to limit a later search to one subtree, such as
// "ChaveNFe", when the same field name also occurs elsewhere in the record.
xmlNode* descendenteSaoPaulo(xmlNode* no, const QString& nome)
{
    for (xmlNode* n = no ? no->children : nullptr; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (NomeLocal(n) == nome)
            return n;
        if (xmlNode* abaixo = descendenteSaoPaulo(n, nome))
            return abaixo;
    }
    return nullptr;
}

// Drops the punctuation of a code or document and fills it with zeros up to `largura`: "01.234"
// with width 5 stays "01234". The parameter is read as optional, so an empty one becomes a run of
// zeros and the field keeps its width in the signed text.
QString numericoSaoPaulo(const TznParams& p, const QString& nome, int largura)
{
    QString v = p.ReadParamValue(nome, false);
    v.remove(QRegularExpression(QStringLiteral("[.,\\-/]")));
    return CompletarString(v, largura, QLatin1Char('0'), true);
}

// An amount of the RPS in the text as cents: the lote's values are schema decimals, which may go
// with one decimal or none ("1500", "1500.5"); dropping the point alone would sign R$ 15,00 or
// R$ 150,05 for them, and the provider refuses a signature that is not over the amount it reads.
// Anything else (a value written with other signs) keeps the plain rule.
QString valorSaoPaulo(const TznParams& p, const QString& nome)
{
    const QString v = p.ReadParamValue(nome, false).trimmed();
    // Whole digits, then at most two decimals after a point or a comma. A value with a thousands
    // separator such as "1.234,56" does not match and takes the plain rule, which gives the digits
    // "123456".
    static const QRegularExpression decimal(QStringLiteral("^([0-9]+)(?:[.,]([0-9]{0,2}))?$"));
    const QRegularExpressionMatch m = decimal.match(v);
    if (!m.hasMatch())
        return numericoSaoPaulo(p, nome, 15);
    // The decimals are filled on the right to two digits before joining: "1500.5" gives "1500" and
    // "50", so 150050 cents; "1500" has no second group, which becomes "00", so 150000. The result
    // is then filled to the 15 positions of the text.
    const QString centavos = m.captured(1) + m.captured(2).leftJustified(2, QLatin1Char('0'));
    return CompletarString(centavos, 15, QLatin1Char('0'), true);
}

// Reads a mandatory parameter and demands an exact match with one entry of the list. Case and
// spaces count, so "t" or "T " is refused where "T" is allowed. The caller can therefore append
// the value without checking its width again.
QString listaSaoPaulo(const TznParams& p, const QString& nome, const QStringList& permitidos)
{
    const QString v = p.ReadParamValue(nome, true);
    if (!permitidos.contains(v))
        Lancar<EznNFSeCollectionException>(QStringLiteral("Valor inválido para o parâmetro %1").arg(nome));
    return v;
}

// Serves two uses that must agree: the parameter names of "GerarAssinaturaAdicional" and the
// element names that "AssinarXML" looks up inside an RPS. An entry must therefore be spelled like
// the element in the lote. TextoAssinaturaRpsSaoPaulo reads the same names, but fixes the order of
// the text itself.
const QStringList kParametrosAssinaturaSaoPaulo{
    "InscricaoPrestador", "SerieRPS",      "NumeroRPS",     "DataEmissao",   "TributacaoRPS", "StatusRPS",
    "ISSRetido",          "ValorServicos", "ValorDeducoes", "CodigoServico", "CPFCNPJTomador"};

// RSA-SHA1 with the company's certificate over the text's 8-bit characters, in base64.
QString assinarTextoSaoPaulo(TznCustomNFSe& c, const QString& texto)
{
    return c.ObterTransporte().CalcHash(texto.toLatin1(), dgstSHA1, outBase64, true);
}

// "GerarAssinaturaAdicional" and "GerarAssinaturaAdicionalCancelamento".
class TznGerarAssinaturaAdicionalSaoPaulo : public TznCollectionItem
{
public:
    // `cancelamento` is fixed for the item's life and picks its parameters, its class name and the
    // text it signs. `tributacoes` holds the taxation letters accepted by the variation and
    // matters only to the RPS text.
    TznGerarAssinaturaAdicionalSaoPaulo(QStringList tributacoes, bool cancelamento)
        : tributacoes_(std::move(tributacoes)), cancelamento_(cancelamento)
    {}
    void RegisterParams() override
    {
        const QStringList nomes =
            cancelamento_ ? QStringList{"InscricaoPrestador", "NumeroNFe"} : kParametrosAssinaturaSaoPaulo;
        for (const QString& n : nomes)
            Parametros().RegisterParam(n);
    }
    QString NomeClasse() const override
    {
        return cancelamento_ ? QStringLiteral("TznGerarAssinaturaAdicionalCancelamentoSaoPaulo")
                             : QStringLiteral("TznGerarAssinaturaAdicionalSaoPaulo");
    }
    void Execute(TznCustomNFSe& c) override
    {
        // The text is built completely before anything is signed, so a missing or invalid field
        // raises its exception without the certificate being used.
        if (!cancelamento_) {
            SetResponse(assinarTextoSaoPaulo(c, TextoAssinaturaRpsSaoPaulo(Parametros(), tributacoes_)));
            return;
        }
        // The inscription, then the number: each asked for in the text's order.
        QString texto =
            CompletarString(Parametros().ReadParamValue("InscricaoPrestador", true), 8, '0', true);
        // The cancellation text has 20 characters: inscription "1234567" and number "45" give
        // "01234567" followed by "000000000045".
        texto += CompletarString(Parametros().ReadParamValue("NumeroNFe", true), 12, '0', true);
        SetResponse(assinarTextoSaoPaulo(c, texto));
    }

private:
    QStringList tributacoes_;
    bool cancelamento_;
};

// Copies the certificate settings from the component into a new signer for each signature, so a
// setting changed between two commands counts from the next signature on. `tag` comes from the
// table in nomesSaoPaulo for queries and cancellation, while "AssinarXML" passes its own; `tipo`
// comes from the variation.
TznSignerX assinadorSaoPaulo(TznCustomNFSe& c, int tag, int tipo)
{
    TznSignerX s;
    // The certificate's lines are joined with nothing between them into one string.
    s.Certificado = c.ListaCertificado.join(QString());
    s.CaminhoCertificado = c.CaminhoCertificado();
    s.RemoverAcentos = c.RemoverAcentos;
    s.SetSenhaCertificado(c.SenhaCertificado());
    s.SetTagAssinatura(tag);
    s.TipoAssinatura = tipo;
    s.IdTag = QString();
    return s;
}

// "AssinarXML": every RPS with an "Assinatura" element gets its signature, then the lote document
// is signed whole.
class TznAssinarXMLSaoPaulo : public TznXMLItem
{
public:
    explicit TznAssinarXMLSaoPaulo(int tipoAssinatura) : tipo_(tipoAssinatura) {}
    void RegisterParams() override
    {
        TznXMLItem::RegisterParams();
        // "AssinarXML_ViaProxy" passes a value on to this parameter in its `repasse`, so the name
        // has to exist here too.
        Parametros().RegisterParam(QStringLiteral("ElementoXML"));
    }
    QString NomeClasse() const override { return QStringLiteral("TznAssinarXMLSaoPaulo"); }
    void Execute(TznCustomNFSe& c) override
    {
        // Failures leave as EznNFSeSignatureException with the original message, whether they come
        // from reading the XML, from a bad RPS field or from the certificate. The narrow type is
        // caught first so that it goes up unchanged instead of being rebuilt from its message.
        try {
            QString xml = RemoverQuebrasDeLinhaXml(Parametros().ReadParamValue(QStringLiteral("XML"), true));
            // Order matters: the signature of the whole document covers the RPS signatures and the
            // line breaks, so both must be settled before it. Writing an RPS signature afterwards
            // would change signed content and make the document's signature invalid.
            xml = gerarAssinaturasAdicionais(c, xml);
            TznSignerX assinador = assinadorSaoPaulo(c, 13, tipo_);
            SetResponse(assinador.Assinar(c, xml, QString()));
        } catch (const EznNFSeSignatureException&) {
            throw;
        } catch (const EznException& e) {
            Lancar<EznNFSeSignatureException>(e.Mensagem());
        } catch (const std::exception& e) {
            Lancar<EznNFSeSignatureException>(MensagemDe(e));
        }
    }

private:
    // Works on the parsed lote in place: for each RPS it copies the key fields into the item
    // "GerarAssinaturaAdicional", runs the command and writes the result over the placeholder. An
    // exception in one RPS ends the whole run, so a partly signed lote is never returned.
    static QString gerarAssinaturasAdicionais(TznCustomNFSe& c, const QString& xml)
    {
        TznXPath doc(xml);
        const auto rps = doc.Selecionar(xpathLocal(QStringLiteral("RPS")));
        // A document without RPS is not an error: it still goes through the parser and the accent
        // handling, so both ways out give text in the same form.
        if (rps.empty())
            return TznXMLItem::TratarAcentos(doc.GetXML(), c.RemoverAcentos);
        // One item serves the whole loop. Its parameters are how the values reach the command
        // executed below by the same name.
        TznCollectionItem& item = c.ObterItem(QStringLiteral("GerarAssinaturaAdicional"));
        for (xmlNode* r : rps) {
            // The signature goes into an existing element and none is created here. An RPS without
            // "Assinatura" is passed over, which is why Tx2ComAssinaturaProvisoria puts a
            // placeholder into each record beforehand.
            xmlNode* assinatura = descendenteSaoPaulo(r, QStringLiteral("Assinatura"));
            if (!assinatura)
                continue;
            // The whole list is set for every RPS, also where the element is missing. The null
            // value then overwrites the one left by the previous RPS, which would otherwise slip
            // into this one's signature.
            for (const QString& nome : kParametrosAssinaturaSaoPaulo)
                item.Parametros().SetParamValue(nome, valorDescendenteSaoPaulo(r, nome));
            const QString valor = c.ExecutarComando(QStringLiteral("GerarAssinaturaAdicional"));
            // xmlNodeSetContent replaces the element's old content, the placeholder included. It
            // expects special characters to be escaped already, which holds because base64 has
            // neither "&" nor "<". libxml2 copies the text, so the temporary buffer may end with
            // the statement.
            xmlNodeSetContent(assinatura, reinterpret_cast<const xmlChar*>(Utf8(valor).constData()));
        }
        return TznXMLItem::TratarAcentos(doc.GetXML(), c.RemoverAcentos);
    }
    int tipo_;
};

// One value per request of the model. `Envio` is the value whose names can change at run time:
// TznItemSaoPaulo::nomes may answer with those of `TesteEnvio`, depending on the variation and the
// environment.
enum class TznServicoSaoPaulo {
    Envio,
    TesteEnvio,
    ConsultaNFe,
    Recebidas,
    Emitidas,
    ConsultaLote,
    InformacoesLote,
    Cancelamento,
    ConsultaCNPJ
};

// What differs between the services apart from the request itself. The pointers refer to string
// literals, which live as long as the program, so the struct can be returned and copied freely.
struct TznNomesServicoSaoPaulo
{
    // Used both as the service name and as the SOAP action.
    const char* servico;
    const char* prefixo;
    // Name of the template that wraps the finished request in the provider's operation.
    const char* envelope;
    // Tag handed to the signer. The two sends carry -1 because TznItemSaoPaulo does not sign them;
    // their document comes signed from "AssinarXML".
    int tag;
};

// The switch has no default, so a compiler that checks enumerations can point out a new value
// without a row. The return after it serves a value outside the enumeration.
TznNomesServicoSaoPaulo nomesSaoPaulo(TznServicoSaoPaulo s)
{
    switch (s) {
    case TznServicoSaoPaulo::Envio:
        return {"envioLoteRPS", "envio_lote_rps_", "EnvioLoteRPSRequest.xml", -1};
    case TznServicoSaoPaulo::TesteEnvio:
        return {"testeenvio", "teste_envio_lote_rps_", "TesteEnvioLoteRPSRequest.xml", -1};
    case TznServicoSaoPaulo::ConsultaNFe:
        return {"consultaNFe", "consulta_nfe_", "ConsultaNFeRequest.xml", 14};
    // Received and issued NFS-e share the tag because both are asked with the same document, built
    // from "PedidoConsultaNFePeriodo.xml".
    case TznServicoSaoPaulo::Recebidas:
        return {"consultaNFeRecebidas", "consulta_nfe_recebidas_", "ConsultaNFeRecebidasRequest.xml", 15};
    case TznServicoSaoPaulo::Emitidas:
        return {"consultaNFeEmitidas", "consulta_nfe_emitidas_", "ConsultaNFeEmitidasRequest.xml", 15};
    case TznServicoSaoPaulo::ConsultaLote:
        return {"consultaLote", "consulta_lote_", "ConsultaLoteRequest.xml", 16};
    case TznServicoSaoPaulo::InformacoesLote:
        return {"consultaInformacoesLote", "consulta_informacoes_lote_", "ConsultaInformacoesLoteRequest.xml",
                17};
    case TznServicoSaoPaulo::Cancelamento:
        return {"cancelamentoNFe", "cancelamento_nfe_", "CancelamentoNfeRequest.xml", 18};
    case TznServicoSaoPaulo::ConsultaCNPJ:
        return {"consultaCNPJ", "consulta_cnpj_", "ConsultaCNPJRequest.xml", 19};
    }
    return {"", "", "", -1};
}

// The web-service items of the model: the request built from the layout's templates, signed whole
// (but the lote, signed by "AssinarXML"), put in the provider's operation.
class TznItemSaoPaulo : public TznItemSoapDescrito
{
public:
    TznItemSaoPaulo(TznDescricaoOperacao d, TznVariacaoSaoPaulo v, TznServicoSaoPaulo s)
        : TznItemSoapDescrito(std::move(d)), variacao_(std::move(v)), servico_(s)
    {}
    QString NomeClasse() const override { return QStringLiteral("TznBaseSaoPauloItem"); }
    // Asked through nomes(), so for a send the answer follows the environment last stored in
    // `ambiente_`.
    QString RetornaNomeServico() const override { return QLatin1String(nomes().servico); }
    QString RetornaSoapActionName() const override { return QLatin1String(nomes().servico); }
    QString RetornaPrefixoArquivo() const override { return QLatin1String(nomes().prefixo); }
    // The same number is put in `tipoServico` where DescricaoModeloSaoPaulo describes these
    // operations.
    int RetornaTipoServico() const override { return 6; }
    QString ObterIdentificadorEnvio(const QString&) override { return {}; }

    // Makes the text to be sent. A send takes the caller's signed lote as it is; any other service
    // builds its request from templates and signs it here. Either result then goes into the
    // service's wrapper template and the SOAP envelope.
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        const bool envio =
            servico_ == TznServicoSaoPaulo::Envio || servico_ == TznServicoSaoPaulo::TesteEnvio;
        // Must come before nomes() is used below, since the wrapper template of a send depends on
        // the environment stored here.
        if (servico_ == TznServicoSaoPaulo::Envio)
            ambiente_ = c.Ambiente;
        // Refused before a request is built or signed, and only where the variation asks for it.
        // Sends pass, because they have a test service to go to.
        if (!envio && variacao_.recusaHomologacao && c.Ambiente == akHomologacao)
            Lancar<EznNFSeCollectionException>(kHomologacaoRecusadaSaoPaulo);
        try {
            const QString pedido = envio ? loteDoEnvio(c) : assinar(c, pedidoDoServico(c));
            // The handlers below keep an NFS-e exception as it is and turn any other into
            // EznNFSeException with the same message, so callers deal with one family of errors.
            // The narrower handler has to stand first.
            return c.Envelopar(c.FormatarTemplate(QLatin1String(nomes().envelope), {pedido}));
        } catch (const EznNFSeException&) {
            throw;
        } catch (const EznException& e) {
            Lancar<EznNFSeException>(e.Mensagem());
        } catch (const std::exception& e) {
            Lancar<EznNFSeException>(MensagemDe(e));
        }
    }

    QString TratarRetorno(TznCustomNFSe& c, const QString& resposta) override
    {
        if (!variacao_.retornoDesescapado)
            return TznItemSoapDescrito::TratarRetorno(c, resposta);
        // The "&" characters still in the extracted text are written as entities, since a bare
        // one, as in a company name "A & B", would stop an XML parser. An entity already there is
        // treated the same way and so reads as plain text.
        return ExtrairConteudoEscapado(resposta).replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    }

    // Sends through the base class, then records the pointer files of an accepted lote. The
    // environment is stored again because the names of a send are looked up through it. The base
    // call has to come first, as it provides the Response() read afterwards; if it throws, no
    // pointer file is attempted.
    void Enviar(TznCustomNFSe& c, const QString& requisicao) override
    {
        if (servico_ == TznServicoSaoPaulo::Envio)
            ambiente_ = c.Ambiente;
        TznItemSoapDescrito::Enviar(c, requisicao);
        if (servico_ == TznServicoSaoPaulo::Envio || servico_ == TznServicoSaoPaulo::TesteEnvio)
            salvarXmlImpressao(requisicao, ExtrairConteudoEscapado(Response()));
    }

    // Gives one key per RPS, its four values joined by "_", for instance "01234567_45_A1_RPS". The
    // order must stay equal to that of the key built for "GerarRegisterXml", otherwise the
    // register would look for a pointer under another name.
    void ListarRpsDoLote(const QString& xml, QStringList& lista) override
    {
        lista.clear();
        TznXPath doc(xml);
        for (xmlNode* rps : doc.Selecionar(xpathLocal(QStringLiteral("RPS")))) {
            QStringList partes;
            for (const char* nome : {"InscricaoPrestador", "NumeroRPS", "SerieRPS", "TipoRPS"}) {
                const QString v = valorDescendenteSaoPaulo(rps, QLatin1String(nome));
                // A missing element raises instead of leaving a gap, because a key with fewer
                // parts could not be matched with its RPS later.
                if (v.isNull())
                    Lancar<EznNFSeException>(
                        QStringLiteral(
                            "Erro ao gerar arquivos-ponteiros: não foi possível encontrar valor chave \"%1\"")
                            .arg(QLatin1String(nome)));
                partes << v;
            }
            lista << partes.join(QLatin1Char('_'));
        }
    }

private:
    // Resolves the names for the current state. A send keeps its own names unless the variation
    // follows the environment and `ambiente_` is homologation; then it takes those of the test
    // send, with other service name, file prefix and wrapper template.
    TznNomesServicoSaoPaulo nomes() const
    {
        if (servico_ == TznServicoSaoPaulo::Envio &&
            (!variacao_.envioPeloAmbiente || ambiente_ != akHomologacao))
            return nomesSaoPaulo(TznServicoSaoPaulo::Envio);
        if (servico_ == TznServicoSaoPaulo::Envio)
            return nomesSaoPaulo(TznServicoSaoPaulo::TesteEnvio);
        return nomesSaoPaulo(servico_);
    }

    // Values come back as stored. Callers trim those that go into keys or are tested for
    // emptiness.
    QString param(const char* nome, bool obrigatorio = false, const QString& padrao = {}) const
    {
        return Parametros().ReadParamValue(QLatin1String(nome), obrigatorio, padrao);
    }

    // The lote is already signed, so its content must not be touched here. Escaping, when the web
    // service is configured for it, changes only how the document is carried inside the envelope.
    QString loteDoEnvio(TznCustomNFSe& c) const
    {
        const QString lote = Parametros().ReadParamValue(QStringLiteral("XML"), true);
        return c.ConfiguracoesWebService.EscaparXml ? TznCustomNFSe::CodificarXml(lote) : lote;
    }

    QString assinar(TznCustomNFSe& c, const QString& pedido) const
    {
        TznSignerX assinador = assinadorSaoPaulo(c, nomes().tag, variacao_.tipoAssinatura);
        return assinador.Assinar(c, pedido, QString());
    }

    // Builds the unsigned request of a query or a cancellation. Plain values are escaped before
    // they enter a template, while blocks made by an earlier FormatarTemplate are already XML and
    // go in as they are; escaping those again would turn their elements into text.
    QString pedidoDoServico(TznCustomNFSe& c)
    {
        const QString cnpj = EscaparTextoXml(c.CNPJ);
        const QString inscricao = EscaparTextoXml(c.InscricaoMunicipal);
        switch (servico_) {
        case TznServicoSaoPaulo::ConsultaNFe: {
            const QString nfe = param("NumeroNFe").trimmed(), rps = param("NumeroRPS").trimmed(),
                          serie = param("SerieRPS").trimmed();
            // The refusal needs all three values. An NF-e number with only half of an RPS key goes
            // on: the incomplete key yields an empty block below, and the NF-e number alone is
            // asked for.
            if (!nfe.isEmpty() && !rps.isEmpty() && !serie.isEmpty())
                Lancar<EznNFSeCollectionException>(
                    QStringLiteral("Não é possível realizar uma consulta de NFe buscando por NFe e por RPS. "
                                   "Favor especificar "
                                   "ou somente o número da NFe ou o número e a série do RPS."));
            // The third value of this template is the place of a signature block. It stays empty
            // in a query and is filled by the cancellation below.
            const QString blocoNfe =
                nfe.isEmpty()
                    ? QString()
                    : c.FormatarTemplate("DetalheChaveNFe.xml", {inscricao, EscaparTextoXml(nfe), {}});
            const QString blocoRps =
                rps.isEmpty() || serie.isEmpty()
                    ? QString()
                    : c.FormatarTemplate("DetalheChaveRPS.xml",
                                         {inscricao, EscaparTextoXml(serie), EscaparTextoXml(rps)});
            return c.FormatarTemplate("PedidoConsultaNFe.xml", {cnpj, blocoNfe, blocoRps, {}});
        }
        case TznServicoSaoPaulo::Recebidas:
        case TznServicoSaoPaulo::Emitidas: {
            // Both queries fill the same template and differ in whose document selects the notes:
            // the taker's for received ones, the issuer's for issued ones. The inscription is
            // optional for the taker and mandatory for the provider.
            const bool recebidas = servico_ == TznServicoSaoPaulo::Recebidas;
            const QString documento = param(recebidas ? "CPFCNPJTomador" : "CNPJEmissor", true).trimmed();
            const QString insc =
                recebidas ? param("InscricaoTomador").trimmed() : param("InscricaoPrestador", true).trimmed();
            const QString inicio = param("DtInicio", true), fim = param("DtFim", true);
            const QString pagina = param("NumeroPagina", true, QStringLiteral("1"));
            // The length picks the element: 11 characters go into "CPF.xml" and 14 into
            // "CNPJ.xml". Characters are counted, not digits, so the document must come without
            // punctuation.
            if (documento.size() != 11 && documento.size() != 14)
                Lancar<EznNFSeCollectionException>(
                    QStringLiteral("Parâmetro CPFCNPJTomador inválido (deve ter 11 ou 14 caracteres)."));
            const QString blocoDoc = c.FormatarTemplate(documento.size() == 11 ? "CPF.xml" : "CNPJ.xml",
                                                        {EscaparTextoXml(documento)});
            // Without an inscription the element is left out altogether instead of being sent
            // empty.
            const QString blocoInsc =
                insc.isEmpty() ? QString() : c.FormatarTemplate("Inscricao.xml", {EscaparTextoXml(insc)});
            return c.FormatarTemplate("PedidoConsultaNFePeriodo.xml", {cnpj,
                                                                       blocoDoc,
                                                                       blocoInsc,
                                                                       EscaparTextoXml(inicio),
                                                                       EscaparTextoXml(fim),
                                                                       EscaparTextoXml(pagina),
                                                                       {}});
        }
        case TznServicoSaoPaulo::ConsultaLote:
            return c.FormatarTemplate("PedidoConsultaLote.xml",
                                      {cnpj, EscaparTextoXml(param("NumeroLote", true).trimmed()), {}});
        case TznServicoSaoPaulo::InformacoesLote: {
            // The number is optional here, unlike in "ConsultaLote". Without it the block is left
            // out and the request carries just the CNPJ and the inscription.
            const QString lote = param("NumeroLote").trimmed();
            const QString bloco =
                lote.isEmpty() ? QString() : c.FormatarTemplate("NumeroLote.xml", {EscaparTextoXml(lote)});
            return c.FormatarTemplate("PedidoInformacoesLote.xml", {cnpj, bloco, inscricao, {}});
        }
        case TznServicoSaoPaulo::Cancelamento: {
            // A cancellation has two signatures, made from the inside out: first the one over
            // inscription and number, placed inside the note's key, then the one over the whole
            // document, made by the caller of this method. The number is trimmed once so that the
            // signed text and the XML hold the same value.
            const QString numero = param("NumeroNFe", true).trimmed();
            TznCollectionItem& item = c.ObterItem(QStringLiteral("GerarAssinaturaAdicionalCancelamento"));
            // The unescaped inscription is used, because the signature is over the plain value;
            // escaping belongs to the XML alone.
            item.Parametros().SetParamValue(QStringLiteral("InscricaoPrestador"), c.InscricaoMunicipal);
            item.Parametros().SetParamValue(QStringLiteral("NumeroNFe"), numero);
            const QString assinatura =
                c.ExecutarComando(QStringLiteral("GerarAssinaturaAdicionalCancelamento"));
            const QString bloco =
                c.FormatarTemplate("AssinaturaCancelamento.xml", {EscaparTextoXml(assinatura)});
            const QString chave =
                c.FormatarTemplate("DetalheChaveNFe.xml", {inscricao, EscaparTextoXml(numero), bloco});
            return c.FormatarTemplate("PedidoCancelamentoNFe.xml", {cnpj, chave, {}});
        }
        case TznServicoSaoPaulo::ConsultaCNPJ:
            return c.FormatarTemplate("PedidoConsultaCNPJ.xml",
                                      {cnpj, EscaparTextoXml(param("CNPJContribuinte", true).trimmed()), {}});
        // MontarXMLEnvio takes the two sends through loteDoEnvio, so they do not reach this
        // method. Their cases keep the switch complete.
        case TznServicoSaoPaulo::Envio:
        case TznServicoSaoPaulo::TesteEnvio:
            break;
        }
        return {};
    }

    // One print pointer file per RPS once the provider took the lote. A file that cannot be written
    // costs only the printout's way back to the RPS: it goes to the exception log, never turning
    // the taken lote into a failure the user would send again.
    void salvarXmlImpressao(const QString& requisicao, const QString& resposta)
    {
        QString lote;
        // Finds a "Sucesso" holding exactly "true", goes up to its parent and takes the
        // "NumeroLote" anywhere below it. A refused lote gives no number, and the method ends
        // without writing a pointer.
        ObterValorXPath(resposta,
                        QStringLiteral("//*[local-name()=\"Sucesso\" and text()=\"true\"]/..//*[local-name()="
                                       "\"NumeroLote\"]"),
                        lote);
        if (lote.trimmed().isEmpty())
            return;
        try {
            QStringList chaves;
            // The request is the complete envelope, so the lote is taken out of it first. The keys
            // are collected before any file is made: if one RPS lacks a key field, no pointer is
            // written for the lote.
            ListarRpsDoLote(ExtrairConteudoEscapado(requisicao), chaves);
            GerarXmlImpressao(GetArquivoEnvio(), chaves);
        } catch (const EznException& e) {
            RegistrarExcecaoNFSe("EznNFSeException", e.Mensagem());
        } catch (const std::exception& e) {
            RegistrarExcecaoNFSe("EznNFSeException", MensagemDe(e));
        }
    }

    TznVariacaoSaoPaulo variacao_;
    TznServicoSaoPaulo servico_;
    // The environment last seen by MontarXMLEnvio or Enviar, kept because nomes() has no access to
    // the component. Until one of them runs, a send is named as in production.
    TAmbienteKind ambiente_ = akProducao;
};

// "Enviar_ViaProxy": the caller's lote as it is (no schema check, no escaping, no wrapper) to
// "EnvioLoteRPS"; the lote's number of a successful reply, else "-1;" and the reply log. In
// homologation São Paulo's test service answers without a real number: any number counts there.
class TznEnviarProxySaoPaulo : public TznCollectionItem
{
public:
    explicit TznEnviarProxySaoPaulo(bool qualquerNumeroEmHomologacao)
        : homologacaoAceitaTudo_(qualquerNumeroEmHomologacao)
    {}
    void RegisterParams() override
    {
        Parametros().RegisterParam(QStringLiteral("XML"));
        Parametros().RegisterParam(QStringLiteral("Extras"));
    }
    QString NomeClasse() const override { return QStringLiteral("TznEnviar_ProxyNFSeSaoPaulo"); }
    void Execute(TznCustomNFSe& c) override
    {
        // Copied before the command runs, so the reply is judged by the environment in force when
        // the send began.
        const TAmbienteKind ambiente = c.Ambiente;
        TznCollectionItem& alvo = c.ObterItem(QStringLiteral("EnvioLoteRPS"));
        // Read as optional here because the target reads the same parameter as mandatory, so the
        // error for a missing XML comes from there.
        alvo.Parametros().SetParamValue(QStringLiteral("XML"),
                                        Parametros().ReadParamValue(QStringLiteral("XML"), false));
        c.ExecutarComando(QStringLiteral("EnvioLoteRPS"));
        QString numero;
        // Carriage returns written as character references are removed before parsing. Left in,
        // they would become part of the texts, and the path compares "Sucesso" exactly with
        // "true".
        ObterValorXPath(ExtrairConteudoEscapado(alvo.Response()).remove(QStringLiteral("&#xD;")),
                        QStringLiteral("//*[local-name()=\"Sucesso\" and text()=\"true\"]/..//*[local-name()="
                                       "\"NumeroLote\"]"),
                        numero);
        numero = numero.trimmed();
        // The condition before "?" is the whole "and" expression. With number "0", a reply counts
        // as good in homologation when the flag is set and as a failure in any other case; an
        // empty number fails in both.
        const bool valido = homologacaoAceitaTudo_ && ambiente == akHomologacao
                                ? !numero.isEmpty()
                                : !numero.isEmpty() && numero != QStringLiteral("0");
        SetResponse(valido ? numero : FalhaComLogDoAlvo(alvo));
    }

private:
    bool homologacaoAceitaTudo_;
};

// "GerarLinkImpressaoNfse": the print page's link of every NF-e of a reply, one per line.
class TznGerarLinkNfse : public TznXMLItem
{
public:
    explicit TznGerarLinkNfse(QString host) : host_(std::move(host)) {}
    QString NomeClasse() const override { return QStringLiteral("TznGerarLinkNfse"); }
    void Execute(TznCustomNFSe&) override
    {
        const QString xml = Parametros().ReadParamValue(QStringLiteral("XML"), true);
        // Bare ampersands are turned into entities before parsing, as in
        // TznItemSaoPaulo::TratarRetorno, because the extracted text may hold some that the parser
        // would reject.
        TznXPath doc(ExtrairConteudoEscapado(xml).replace(QLatin1Char('&'), QStringLiteral("&amp;")));
        const auto notas = doc.Selecionar(xpathLocal(QStringLiteral("NFe")));
        if (notas.empty())
            Lancar<EznNFSeImpressaoException>(QStringLiteral("Não foi possível encontrar NFS-e no XML"));
        QStringList links;
        for (xmlNode* nota : notas) {
            // The search is limited to the note's key, since "InscricaoPrestador" also belongs to
            // the key of the RPS. A note without "ChaveNFe" gives null here, and the first field
            // read below raises its error.
            xmlNode* chave = descendenteSaoPaulo(nota, QStringLiteral("ChaveNFe"));
            // Reads one field of the key or raises with the message given for it. One incomplete
            // note ends the command, so the caller gets links for all the notes or none.
            const auto valor = [&](const char* nome, const char* falta) {
                const QString v = valorDescendenteSaoPaulo(chave, QLatin1String(nome));
                if (v.isNull())
                    Lancar<EznNFSeException>(QString::fromUtf8(falta));
                return v;
            };
            const QString inscricao =
                valor("InscricaoPrestador", "Erro ao obter a Inscrição Municipal do Prestador");
            const QString numero = valor("NumeroNFe", "Erro ao obter o Número da Nota");
            // The three values enter the link in a single arg() call, which replaces the markers
            // in one pass. With chained calls, an inscription holding "/" would be encoded as
            // "%2F", and the next call would take its "%2" for a marker.
            const QString codigo = valor("CodigoVerificacao", "Erro ao obter o Código de Verificacão");
            // The values go into the query encoded: a code cannot add a parameter of its own.
            links << (QStringLiteral("https://") + host_ +
                      QStringLiteral("/contribuinte/notaprint.aspx?inscricao=%1&nf=%2&verificacao=%3")
                          .arg(QString::fromLatin1(QUrl::toPercentEncoding(inscricao)),
                               QString::fromLatin1(QUrl::toPercentEncoding(numero)),
                               QString::fromLatin1(QUrl::toPercentEncoding(codigo))))
                         .trimmed();
        }
        SetResponse(links.join(QStringLiteral("\r\n")));
    }

private:
    QString host_;
};

// The common fields of a request or reply of the model ("%d" the record).
const char* const XpathsCampoComumSaoPaulo[] = {
    "//*[local-name()=\"RPS\" or local-name()=\"NFe\" or local-name()=\"Detalhe\" or "
    "local-name()=\"ChaveNFeRPS\"][%d]/*[local-name()=\"ChaveRPS\"]/*[local-name()=\"NumeroRPS\"]",
    "//*[local-name()=\"RPS\" or local-name()=\"NFe\" or local-name()=\"Detalhe\" or "
    "local-name()=\"ChaveNFeRPS\"][%d]/*[local-name()=\"ChaveRPS\"]/*[local-name()=\"SerieRPS\"]",
    "//*[local-name()=\"RPS\" or local-name()=\"NFe\"][%d]/*[local-name()=\"TipoRPS\"]",
    "//*[local-name()=\"NFe\" or local-name()=\"Detalhe\" or local-name()=\"ChaveNFeRPS\"][%d]/"
    "*[local-name()=\"NumeroNFe\"]",
    "//*[local-name()=\"NFe\"][%d]/*[local-name()=\"CPFCNPJPrestador\"]/*[local-name()=\"CPF\" or "
    "local-name()=\"CNPJ\"]|//*[local-name()=\"Cabecalho\" or local-name()=\"InformacoesLote\"]/"
    "*[local-name()=\"CPFCNPJRemetente\"]/*[local-name()=\"CPF\" or local-name()=\"CNPJ\"]|//"
    "*[local-name()=\"PedidoConsultaCNPJ\"]/*[local-name()=\"CNPJContribuinte\"]/*[local-name()=\"CPF\" "
    "or local-name()=\"CNPJ\"]",
    "//*[local-name()=\"RPS\" or local-name()=\"NFe\"][%d]/*[local-name()=\"CPFCNPJTomador\"]/"
    "*[local-name()=\"CPF\" or local-name()=\"CNPJ\"]",
    "//*[local-name()=\"RPS\" or local-name()=\"NFe\"][%d]/*[local-name()=\"RazaoSocialTomador\"]",
    "//*[local-name()=\"QtdRPS\"]",
    "//*[local-name()=\"NFe\" or local-name()=\"Detalhe\" or local-name()=\"ChaveNFeRPS\"][%d]/"
    "*[local-name()=\"DataEmissaoNFe\"]"};

// Gives an empty string when there is no digit at all, which the TX2 conversion uses to leave out
// a document the user did not fill in.
QString digitosPaulistano(const QString& valor)
{
    QString r;
    for (const QChar ch : valor)
        if (ch.isDigit())
            r += ch;
    return r;
}

} // namespace

// The screen's TX2 (its own field names, decimal commas, the date and time of issue, "IssRetido"
// 1/2) in the PAULISTANA model's names and values: the provider's fields the screen's names do not
// reach are added in each record, and the screen's values the provider reads otherwise are
// rewritten. A TX2 already in the provider's names (no "CpfCnpjPrestador") goes as it is.
QString Tx2DaTelaNoModeloPaulistano(const QString& tx2)
{
    // Splitting at "\n" leaves any "\r" at the end of its line. Rewritten lines get it back
    // through `fim` below, so the text keeps its line ends.
    const QStringList linhas = TextoDoTx2(tx2).split(QLatin1Char('\n'));
    // Takes everything after the first "=", so a description such as "a=b" keeps its own equals
    // sign.
    const auto valorDe = [](const QString& linha) { return linha.trimmed().section(QLatin1Char('='), 1); };
    if (!Tx2DaTela(linhas))
        return tx2;
    // Amounts that keep their name but are converted by DecimalDoTx2. A monetary field that is not
    // listed here passes with the screen's decimal comma.
    static const QStringList valores{"ValorTotalServicos", "ValorTotalDeducoes", "ValorServicos",
                                     "ValorDeducoes", "ValorPis", "ValorCofins", "ValorInss",
                                     "ValorIr", "ValorCsll"};
    // Fields that change their name alone; the value goes over as typed, apart from surrounding
    // spaces.
    const QMap<QString, QString> nomes{{"DataInicio", "dtInicio"},
                                       {"DataFim", "dtFim"},
                                       {"QuantidadeRps", "QtdRPS"},
                                       {"EnderecoTomador", "LogradouroTomador"},
                                       {"NumeroTomador", "NumeroEnderecoTomador"},
                                       {"CodigoCidadeTomador", "CidadeTomador"},
                                       {"DiscriminacaoServico", "Discriminacao"}};
    // The screen's kind of taxation (its list's first letter) as the model's taxation of the RPS.
    const QMap<QString, QString> tributacoes{{"1", "A"}, {"2", "M"}, {"3", "F"}, {"4", "A"},
                                             {"5", "T"}, {"6", "T"}, {"7", "F"}};
    QStringList saida;
    // Held for the RPS being read. The service code and the taxation are written when the record
    // closes, because the choice between the two codes needs the whole record to have been seen.
    QString codigoServico, codigoMunicipal, tributacao = QStringLiteral("T");
    for (const QString& bruta : linhas) {
        const QString nome = NomeDoCampoTx2(bruta);
        const QString valor = valorDe(bruta);
        const QString fim = bruta.endsWith(QLatin1Char('\r')) ? QStringLiteral("\r") : QString();
        const auto linha = [&fim](const QString& n, const QString& v) { return n + QLatin1Char('=') + v + fim; };
        if (nome.compare(QStringLiteral("SALVARRPS"), Qt::CaseInsensitive) == 0) {
            // The fields the screen does not supply in this form are added just before the command
            // that closes the record, so they still belong to this RPS. The municipal code wins
            // over the list item when both came, and its punctuation is dropped: "01.234" becomes
            // "01234".
            saida << linha(QStringLiteral("StatusRPS"), QStringLiteral("N"))
                  << linha(QStringLiteral("TributacaoRPS"), tributacao)
                  << linha(QStringLiteral("CodigoServico"),
                           digitosPaulistano(codigoMunicipal.isEmpty() ? codigoServico : codigoMunicipal));
            // Without this reset, an RPS that lacks one of these fields would inherit the value of
            // the one before it.
            codigoServico.clear();
            codigoMunicipal.clear();
            tributacao = QStringLiteral("T");
            saida << bruta;
        } else if (nome == QLatin1String("InscricaoMunicipalPrestador")) {
            // The provider's registration has eight digits, the leading zeros written.
            saida << linha(QStringLiteral("InscricaoPrestador"),
                           digitosPaulistano(valor).rightJustified(8, QLatin1Char('0')));
        } else if (nomes.contains(nome)) {
            saida << linha(nomes.value(nome), valor);
        } else if (nome == QLatin1String("CpfCnpjRemetente") || nome == QLatin1String("CpfCnpjTomador")) {
            // The digits decide the field: 11 make "CPFTomador", any other count "CNPJTomador",
            // and the same for "Remetente". With no digit the line is left out, so the model sees
            // no document rather than an empty one.
            const QString documento = digitosPaulistano(valor);
            const QString papel = nome == QLatin1String("CpfCnpjRemetente") ? QStringLiteral("Remetente")
                                                                            : QStringLiteral("Tomador");
            if (!documento.isEmpty())
                saida << linha((documento.size() == 11 ? QStringLiteral("CPF") : QStringLiteral("CNPJ")) + papel,
                               documento);
        } else if (nome == QLatin1String("TipoRps")) {
            // The screen's value is not used: an RPS coming from the screen goes with the type
            // "RPS".
            saida << linha(QStringLiteral("TipoRPS"), QStringLiteral("RPS"));
        } else if (nome == QLatin1String("DataEmissao")) {
            // Ten characters cover the date of an ISO date and time, which cuts off the "T" and
            // the time after it.
            saida << linha(nome, valor.trimmed().left(10));
        } else if (nome == QLatin1String("IssRetido")) {
            // Only "1" means withheld. Any other value, "2" or empty included, becomes "false", so
            // the signature text gets one of the two words it accepts.
            saida << linha(QStringLiteral("ISSRetido"),
                           valor.trimmed() == QLatin1String("1") ? QStringLiteral("true") : QStringLiteral("false"));
        } else if (nome == QLatin1String("AliquotaISS")) {
            saida << linha(QStringLiteral("AliquotaServicos"), DecimalDoTx2(valor, 4, true));
        } else if (nome == QLatin1String("CodigoItemListaServico")) {
            codigoServico = valor;
        } else if (nome == QLatin1String("CodigoTributacaoMunicipio")) {
            codigoMunicipal = valor;
        } else if (nome == QLatin1String("TipoTributacao")) {
            // A kind outside the table falls back to "T", the same value used when the field is
            // absent.
            tributacao = tributacoes.value(valor.trimmed(), QStringLiteral("T"));
        } else if (valores.contains(nome)) {
            saida << linha(nome, DecimalDoTx2(valor));
        } else {
            // Everything else passes untouched, commands and unknown fields included, so names
            // already in the provider's form survive and the order of the lines is kept.
            saida << bruta;
        }
    }
    return saida.join(QLatin1Char('\n'));
}

namespace {

// Runs before the TX2 becomes XML: first the names and values, then the placeholder. The
// "Assinatura" line makes the XML carry the element that "AssinarXML" later fills.
QString tx2ComAssinaturaSaoPaulo(TznCustomNFSe&, TznItemDescrito&, const QString& tx2)
{
    return Tx2ComAssinaturaProvisoria(Tx2DaTelaNoModeloPaulistano(tx2));
}

// Starts from the ABRASF description of the operation. An empty list keeps the parameters that
// description brings; a given list replaces them entirely.
TznDescricaoOperacao operacaoSaoPaulo(const QString& apelido, TznTipoItem tipo,
                                      const QStringList& parametros = {})
{
    auto o = OperacaoAbrasf(apelido, tipo);
    if (!parametros.isEmpty())
        o.parametros = parametros;
    return o;
}

} // namespace

// Gives each record opened by INCLUIRRPS a placeholder signature unless it already has a filled
// one. Commands and field name are compared without regard to case or surrounding spaces, so a
// trailing "\r" does not matter.
QString Tx2ComAssinaturaProvisoria(const QString& tx2)
{
    const QStringList linhas = TextoDoTx2(tx2).split(QLatin1Char('\n'));
    const auto comando = [](const QString& linha, const char* nome) {
        return linha.trimmed().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0;
    };
    const auto assinatura = [](const QString& linha) {
        return linha.trimmed().startsWith(QStringLiteral("Assinatura="), Qt::CaseInsensitive);
    };
    QStringList saida;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString& linha = linhas.at(i);
        // An empty signature line is dropped: the placeholder stands in its place.
        if (assinatura(linha) && linha.section(QLatin1Char('='), 1).trimmed().isEmpty())
            continue;
        saida << linha;
        if (!comando(linha, "INCLUIRRPS"))
            continue;
        bool assinado = false;
        // Looks ahead as far as this record's SALVARRPS, or the end of the text, so a signature in
        // the next RPS does not count for this one. A filled signature is left where it stands and
        // no second line is added.
        for (qsizetype k = i + 1; k < linhas.size() && !comando(linhas.at(k), "SALVARRPS"); ++k)
            assinado = assinado || (assinatura(linhas.at(k)) &&
                                    !linhas.at(k).section(QLatin1Char('='), 1).trimmed().isEmpty());
        if (!assinado)
            saida << QStringLiteral("Assinatura=") + QString(40, QLatin1Char('0'));
    }
    return saida.join(QLatin1Char('\n'));
}

// The fields have fixed widths and no separators: 8 + 5 + 12 + 8 + 1 + 1 + 1 + 15 + 15 + 5 + 1 +
// 14 = 86. A change in the width of one shifts all that follow, and the signature no longer
// matches the RPS. A missing mandatory field or a value outside its list raises an exception.
QString TextoAssinaturaRpsSaoPaulo(const TznParams& p, const QStringList& tributacoes)
{
    // Field by field in the text's order, so a lote with two faults in an RPS is told the first.
    QString texto = CompletarString(p.ReadParamValue("InscricaoPrestador", true), 8, '0', true);
    // The series is text, so it is filled with spaces and on the other side: "A1" becomes "A1" and
    // three spaces, while number "45" becomes "000000000045".
    texto += CompletarString(p.ReadParamValue("SerieRPS", true), 5, ' ', false);
    texto += CompletarString(p.ReadParamValue("NumeroRPS", true), 12, '0', true);
    texto += ConverterXsdDateTime(p.ReadParamValue("DataEmissao", true)).toString(QStringLiteral("yyyyMMdd"));
    texto += listaSaoPaulo(p, QStringLiteral("TributacaoRPS"), tributacoes);
    texto += listaSaoPaulo(p, QStringLiteral("StatusRPS"), {"N", "C", "E"});
    // The comparison is made first and its result picks the letter: "true" gives "S" and "false"
    // gives "N". A spelling outside those two has already raised in listaSaoPaulo.
    texto += listaSaoPaulo(p, QStringLiteral("ISSRetido"), {"true", "false"}) == QStringLiteral("true")
                 ? QStringLiteral("S")
                 : QStringLiteral("N");
    texto += valorSaoPaulo(p, QStringLiteral("ValorServicos"));
    texto += valorSaoPaulo(p, QStringLiteral("ValorDeducoes"));
    texto += numericoSaoPaulo(p, QStringLiteral("CodigoServico"), 5);
    // The kind of the taker's document is counted on the parameter as given, before its signs go.
    const QString documento = p.ReadParamValue(QStringLiteral("CPFCNPJTomador"), false);
    // One digit tells the kind of document: "3" for none, "1" for 11 characters, "2" for 14.
    // Another length stops the signature.
    if (documento.isEmpty())
        texto += QStringLiteral("3");
    else if (documento.size() == 11)
        texto += QStringLiteral("1");
    else if (documento.size() == 14)
        texto += QStringLiteral("2");
    else
        Lancar<EznNFSeCollectionException>(QStringLiteral("Valor inválido para o parâmetro CPFCNPJTomador"));
    // Without a document the number still takes its 14 positions, all zeros, after the "3".
    return texto + numericoSaoPaulo(p, QStringLiteral("CPFCNPJTomador"), 14);
}

// Turns a variation into the full layout. The factories run after this function has returned, when
// `v` may be gone, so their lambdas capture copies and not references.
TznDescricaoLayout DescricaoModeloSaoPaulo(const TznVariacaoSaoPaulo& v)
{
    TznDescricaoLayout l;
    l.nome = v.nome;
    auto& ops = l.operacoes;

    auto tx2 = operacaoSaoPaulo("GerarXMLPorTX2", TznTipoItem::ProxyTx2, {"ArquivoTX2", "Extras"});
    tx2.secaoMapping = "ENVIAR";
    tx2.xpathRps = "//*[local-name()=\"RPS\"]";
    // The same preparation serves "GerarXMLPorTX2_ViaProxy", which is made further down as a copy
    // of this description.
    tx2.prepararTx2 = &tx2ComAssinaturaSaoPaulo;
    ops.push_back(tx2);

    // One class serves both signatures; the flag captured by the factory tells the item which of
    // the two it is.
    for (const bool cancelamento : {false, true}) {
        auto assinatura = operacaoSaoPaulo(cancelamento ? "GerarAssinaturaAdicionalCancelamento"
                                                        : "GerarAssinaturaAdicional",
                                           TznTipoItem::Proprio);
        const QStringList tributacoes = v.tributacoes;
        assinatura.fabrica = [tributacoes, cancelamento] {
            return std::make_unique<TznGerarAssinaturaAdicionalSaoPaulo>(tributacoes, cancelamento);
        };
        ops.push_back(assinatura);
    }

    ops.push_back(operacaoSaoPaulo("CorrigirXml", TznTipoItem::Corrigir));

    auto assinar = operacaoSaoPaulo("AssinarXML", TznTipoItem::Proprio);
    const int tipoAssinatura = v.tipoAssinatura;
    assinar.fabrica = [tipoAssinatura] { return std::make_unique<TznAssinarXMLSaoPaulo>(tipoAssinatura); };
    ops.push_back(assinar);

    // Name, service and parameters of each web-service operation. The parameter names must be
    // those that loteDoEnvio and pedidoDoServico read for that service.
    const std::vector<std::tuple<const char*, TznServicoSaoPaulo, QStringList>> servicos{
        {"EnvioLoteRPS", TznServicoSaoPaulo::Envio, {"XML"}},
        {"TesteEnvioLoteRPS", TznServicoSaoPaulo::TesteEnvio, {"XML"}},
        {"ConsultaNFe", TznServicoSaoPaulo::ConsultaNFe, {"NumeroNFe", "NumeroRPS", "SerieRPS"}},
        {"ConsultaNFeRecebidas",
         TznServicoSaoPaulo::Recebidas,
         {"CPFCNPJTomador", "InscricaoTomador", "DtInicio", "DtFim", "NumeroPagina"}},
        {"ConsultaNFeEmitidas",
         TznServicoSaoPaulo::Emitidas,
         {"CNPJEmissor", "InscricaoPrestador", "DtInicio", "DtFim", "NumeroPagina"}},
        {"ConsultaLote", TznServicoSaoPaulo::ConsultaLote, {"NumeroLote"}},
        {"ConsultaInformacoesLote", TznServicoSaoPaulo::InformacoesLote, {"NumeroLote"}},
        {"CancelamentoNFe", TznServicoSaoPaulo::Cancelamento, {"NumeroNFe"}},
        {"ConsultaCNPJ", TznServicoSaoPaulo::ConsultaCNPJ, {"CNPJContribuinte"}}};
    for (const auto& [apelido, servico, parametros] : servicos) {
        auto op = operacaoSaoPaulo(QLatin1String(apelido), TznTipoItem::Proprio, parametros);
        op.tipoServico = 6;
        // The lambda copies `op` as it stands at this point, so fields such as `tipoServico` must
        // be set before this line to reach the item. `servico` is a structured binding, whose
        // capture by a lambda needs C++20.
        op.fabrica = [op, v, servico] { return std::make_unique<TznItemSaoPaulo>(op, v, servico); };
        ops.push_back(op);
    }

    // The print register: the RPS of a lote; each NF-e of a reply with its RPS, found through the
    // pointer file its send left (inscription padded to 8 digits, number, series, type).
    auto registro = operacaoSaoPaulo("GerarRegisterXml", TznTipoItem::Proprio);
    registro.fabrica = [v] {
        TznRegistroPorPonteiro r;
        r.rpsSoQuandoHa = v.registroSoComRps;
        // The record holds the RPS element itself, without an "Rps" element around it.
        r.rpsSemElemento = true;
        r.xpathRps = QStringLiteral("//*[local-name()=\"RPS\"]");
        r.xpathNotas = QStringLiteral("//*[local-name()=\"NFe\"]");
        // Rebuilds from a note in the reply the key that ListarRpsDoLote made from the lote: the
        // same four fields in the same order. A note that lacks one raises, since its pointer
        // could not be named.
        r.chave = [](TznCustomNFSe&, xmlNode* nota) {
            QStringList valores;
            for (const char* nome : {"InscricaoPrestador", "NumeroRPS", "SerieRPS", "TipoRPS"}) {
                const QString valor = valorDescendenteSaoPaulo(nota, QLatin1String(nome));
                if (valor.isNull())
                    Lancar<EznNFSeImpressaoException>(
                        QStringLiteral("Não foi possível encontrar o nó \"%1\" na NFSe")
                            .arg(QLatin1String(nome)));
                valores << valor.trimmed();
            }
            // The inscription may come without its leading zeros: "1234567" becomes "01234567",
            // the form with eight digits that Tx2DaTelaNoModeloPaulistano writes in the lote.
            valores[0] = CompletarString(valores[0], 8, QLatin1Char('0'), true);
            return valores;
        };
        // The RPS whose key holds the same values, compared in code.
        r.rpsNoLog = [](TznXPath& log, const QStringList& chave) -> xmlNode* {
            for (xmlNode* rps : log.Selecionar(QStringLiteral("//*[local-name()=\"RPS\"]"))) {
                // Three values are read inside "ChaveRPS", while the type is a child of the RPS
                // itself. The lote's inscription is trimmed but not filled, so it must already
                // have the eight digits of the key.
                xmlNode* chaveRps = descendenteSaoPaulo(rps, QStringLiteral("ChaveRPS"));
                if (valorDescendenteSaoPaulo(chaveRps, "InscricaoPrestador").trimmed() == chave.at(0) &&
                    valorDescendenteSaoPaulo(chaveRps, "NumeroRPS").trimmed() == chave.at(1) &&
                    valorDescendenteSaoPaulo(chaveRps, "SerieRPS").trimmed() == chave.at(2) &&
                    ValorDoFilhoNFSe(rps, QStringLiteral("TipoRPS")) == chave.at(3))
                    return rps;
            }
            return nullptr;
        };
        return CriarRegistroPorPonteiro(std::move(r));
    };
    ops.push_back(registro);

    // "RetornaChave", the common fields, the line break "|" and "ExtractEscapedContent".
    for (TznDescricaoOperacao& op : OperacoesUtilitariasAbrasf(QStringLiteral("|"))) {
        // The register described above takes the place of the general one; without this skip the
        // layout would hold two operations of the same name.
        if (op.apelido == QStringLiteral("GerarRegisterXml"))
            continue;
        if (op.apelido == QStringLiteral("RetornaCampoComum"))
            op.fabrica = [] {
                return CriarItemCampoComum(
                    QStringLiteral("TznRetornaCampoComumSaoPaulo"),
                    {std::begin(XpathsCampoComumSaoPaulo), std::end(XpathsCampoComumSaoPaulo)});
            };
        ops.push_back(op);
    }

    auto tx2Proxy = tx2;
    tx2Proxy.apelido = "GerarXMLPorTX2_ViaProxy";
    ops.push_back(tx2Proxy);

    auto assinarProxy =
        operacaoSaoPaulo("AssinarXML_ViaProxy", TznTipoItem::ProxyRepassar, {"XML", "Extras"});
    assinarProxy.alvo = "AssinarXML";
    // Each entry passes a value to a parameter of the target, named after ">". The one that begins
    // with a quote is a fixed text and not a parameter of the caller.
    assinarProxy.repasse = QStringList{"XML!>XML", "'PedidoEnvioLoteRPS>ElementoXML"};
    ops.push_back(assinarProxy);

    auto enviar = operacaoSaoPaulo("Enviar_ViaProxy", TznTipoItem::Proprio);
    // The flag that makes a send follow the environment also decides how its reply is judged:
    // where homologation goes to the test service, any number there counts as success.
    const bool homologacaoAceitaTudo = v.envioPeloAmbiente;
    enviar.fabrica = [homologacaoAceitaTudo] {
        return std::make_unique<TznEnviarProxySaoPaulo>(homologacaoAceitaTudo);
    };
    ops.push_back(enviar);

    ops.push_back(OperacaoSincronoRecusado());

    auto lote =
        operacaoSaoPaulo("ConsultarLote_ViaProxy", TznTipoItem::ProxyConsultarLote, {"Protocolo", "Extras"});
    lote.alvo = "ConsultaLote";
    // What the caller holds as protocol is the lote's number, the value that "Enviar_ViaProxy"
    // returned.
    lote.repasse = QStringList{"Protocolo>NumeroLote"};
    lote.xpathNumeroNfse = "//*[local-name()=\"Cabecalho\"]/*[local-name()=\"Sucesso\" and text()=\"true\"]";
    lote.xpathErro = "//*[local-name()=\"Cabecalho\"]/*[local-name()=\"Sucesso\" and text()=\"false\"]";
    // Starts at a status "C", goes up to its parent and down to the number in that note's key, so
    // it yields numbers of cancelled notes alone.
    lote.xpathNotaCancelada = "//*[local-name()=\"NFe\"]//*[local-name()=\"StatusNFe\" and text()=\"C\"]/../"
                              "*[local-name()=\"ChaveNFe\"]/*[local-name()=\"NumeroNFe\"]";
    ops.push_back(lote);

    auto nota =
        operacaoSaoPaulo("ConsultarNota_ViaProxy", TznTipoItem::ProxyRepassar, {"NumeroNota", "Extras"});
    nota.alvo = "ConsultaNFe";
    // The RPS fields are overwritten with empty text. The target keeps its parameters between
    // commands, and a series and number left by an earlier query would make "ConsultaNFe" refuse
    // the request as asking by both keys.
    nota.repasse = QStringList{"NumeroNota>NumeroNFe", "'>NumeroRPS", "'>SerieRPS"};
    ops.push_back(nota);

    auto porRps = operacaoSaoPaulo("ConsultarNFSePorRPS_ViaProxy", TznTipoItem::ProxyRepassar,
                                   {"NumeroRPS", "SerieRPS", "TipoRPS", "Extras"});
    porRps.alvo = "ConsultaNFe";
    // The reverse of the query by note: here the NF-e number is emptied. The type of the RPS is
    // not passed on, as "ConsultaNFe" has no parameter for it.
    porRps.repasse = QStringList{"'>NumeroNFe", "NumeroRPS>NumeroRPS", "SerieRPS>SerieRPS"};
    ops.push_back(porRps);

    auto cancelar =
        operacaoSaoPaulo("CancelarNota_ViaProxy", TznTipoItem::ProxyCancelar, {"ChaveNota", "Extras"});
    cancelar.alvo = "CancelamentoNFe";
    cancelar.repasse = QStringList{"Chave:0!>NumeroNFe"};
    // Goes from "Sucesso" two levels up, to the root of the reply, and takes any alert or error
    // below it, whatever "Sucesso" says. A reply with "true" and an alert has two children under
    // the root, so the count of 1 in the success path fails and the alert's code and description
    // are reported.
    const QString retorno =
        "//*[local-name()=\"RetornoCancelamentoNFe\"]/*[local-name()=\"Cabecalho\"]/"
        "*[local-name()=\"Sucesso\"]/../..//*[local-name()=\"Alerta\" or local-name()=\"Erro\"]";
    // Confirmed only by a reply that holds the header alone, saying "true".
    cancelar.xpathSucesso = "//*[local-name()=\"RetornoCancelamentoNFe\" and count((//*[local-name()="
                            "\"RetornoCancelamentoNFe\"]/child::*))=1]/*[local-name()=\"Cabecalho\"]/"
                            "*[local-name()=\"Sucesso\" and text()=\"true\"]";
    cancelar.xpathFalha = retorno + "//*[local-name()=\"Codigo\"]";
    cancelar.xpathMensagemFalha = retorno + "//*[local-name()=\"Descricao\"]";
    ops.push_back(cancelar);

    // The operation exists only for a variation that names a host for the print page.
    if (!v.hostImpressao.isEmpty()) {
        auto link = operacaoSaoPaulo("GerarLinkImpressaoNfse", TznTipoItem::Proprio);
        const QString host = v.hostImpressao;
        link.fabrica = [host] { return std::make_unique<TznGerarLinkNfse>(host); };
        ops.push_back(link);
    }

    TznLeitorRetorno leitor;
    // The same condition that TznEnviarProxySaoPaulo and salvarXmlImpressao apply to a reply; a
    // change to one has to be made in all three.
    leitor.protocolo = "//*[local-name()=\"Sucesso\" and text()=\"true\"]/..//*[local-name()=\"NumeroLote\"]";
    leitor.mensagem = "//*[local-name()=\"Alerta\" or local-name()=\"Erro\"]";
    leitor.nota = "//*[local-name()=\"NFe\"]";
    // From here on the paths start with ".//" and are relative to one note found by `leitor.nota`.
    // With a plain "//" they would search the whole document and read the first note's values for
    // all of them.
    leitor.numero = ".//*[local-name()=\"ChaveNFe\"]/*[local-name()=\"NumeroNFe\"]";
    leitor.dataEmissao = ".//*[local-name()=\"DataEmissaoNFe\"]";
    leitor.codigoVerificacao = ".//*[local-name()=\"ChaveNFe\"]/*[local-name()=\"CodigoVerificacao\"]";
    leitor.cnpj = ".//*[local-name()=\"CPFCNPJPrestador\"]/*";
    leitor.inscricaoMunicipal = ".//*[local-name()=\"ChaveNFe\"]/*[local-name()=\"InscricaoPrestador\"]";
    leitor.serieRps = ".//*[local-name()=\"ChaveRPS\"]/*[local-name()=\"SerieRPS\"]";
    leitor.numeroRps = ".//*[local-name()=\"ChaveRPS\"]/*[local-name()=\"NumeroRPS\"]";
    leitor.tipoRps = ".//*[local-name()=\"TipoRPS\"]";
    leitor.cancelamento = ".//*[local-name()=\"StatusNFe\" and text()=\"C\"]";
    leitor.dataCancelamento = ".//*[local-name()=\"DataCancelamento\"]";
    // Uses the same path as `cancelamento`: the status "C" itself is read as the cancellation
    // code.
    leitor.codigoCancelamento = ".//*[local-name()=\"StatusNFe\" and text()=\"C\"]";
    l.leitor = leitor;
    // The printout reads the model's own documents: each "NFe" of a reply, each "RPS" of a lote.
    auto filho = [](const char* pai, const char* nome) {
        // Demands a direct parent, for fields whose name occurs under more than one element:
        // "InscricaoPrestador", for example, stands in the key of the note and in that of the RPS.
        return QStringLiteral(".//*[local-name()=\"%1\"]/*[local-name()=\"%2\"]")
            .arg(QLatin1String(pai), QLatin1String(nome));
    };
    // Finds the element at any depth of the record, for names that need no parent to tell them
    // apart.
    auto em = [](const char* nome) {
        return QStringLiteral(".//*[local-name()=\"%1\"]").arg(QLatin1String(nome));
    };
    l.impressao = TznImpressaoLayout{
        QStringLiteral("NFe"),
        QStringLiteral("RPS"),
        {{"NumeroNfse", filho("ChaveNFe", "NumeroNFe")},
         {"CodigoVerificacao", filho("ChaveNFe", "CodigoVerificacao")},
         {"DataEmissao",
          QStringLiteral(".//*[local-name()=\"DataEmissaoNFe\" or local-name()=\"DataEmissao\"]")},
         {"NumeroRps", filho("ChaveRPS", "NumeroRPS")},
         {"SerieRps", filho("ChaveRPS", "SerieRPS")},
         {"PrestadorCnpj", em("CPFCNPJPrestador") + QStringLiteral("/*")},
         {"PrestadorInscricaoMunicipal", em("InscricaoPrestador")},
         {"PrestadorRazaoSocial", em("RazaoSocialPrestador")},
         {"TomadorCpfCnpj", em("CPFCNPJTomador") + QStringLiteral("/*")},
         {"TomadorRazaoSocial", em("RazaoSocialTomador")},
         {"TomadorEndereco", filho("EnderecoTomador", "Logradouro")},
         {"ItemListaServico", em("CodigoServico")},
         {"Aliquota", em("AliquotaServicos")},
         {"ValorIss", em("ValorISS")},
         {"DataCancelamento", em("DataCancelamento")}}};
    return l;
}

// Sets the name and the accepted taxations and leaves the rest of the variation at its defaults.
TznDescricaoLayout LayoutSaoPaulo()
{
    TznVariacaoSaoPaulo v;
    v.nome = QStringLiteral("SaoPaulo");
    // Each entry must be a single letter, since the signature text gives the taxation one
    // position.
    v.tributacoes = QStringList{"T", "F", "A", "B", "M", "N", "X", "V", "P", "C"};
    return DescricaoModeloSaoPaulo(v);
}
