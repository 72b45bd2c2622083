/*
 * Describes one city-invoice provider as data: LayoutMaisISS fills a layout with operations, and
 * the helpers above it supply the behaviour plain descriptions cannot hold. Queries and the
 * cancellation pass through itemMaisIss, whose factory builds an item that puts the password and
 * the homologation flag among its own parameters, lets the base class build the XML, and has it
 * signed by the prepararEnvio hook. The lote takes another path: AssinarXML completes and signs
 * it, and EnviarLoteRPS receives it as its XML parameter. Proxy queries copy their parameters to a
 * target operation, run it and clean its reply.
 */
#include "fiscal/nfse/engine/assinador.h"
#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// MaisISS: a layout of its own on ABRASF 2.x documents. The provider knows the company by a
// password of the Extras ("Senha"), written into every request beside the homologation flag
// ("Homologa"), and takes every request signed whole (the signature the last child of the
// request's root, over the whole document); RPS signatures are not taken. A cancellation also
// carries the access key of the invoice ("ChaveAcesso"). The password and the access key are
// credentials: every log shows "********" in their place. The NFS-e is queried by a range of
// numbers (the same number twice, page 1); replies that carry an invoice's XML in
// "CompNfse/Xml" lose that content on the proxy road. Line break CR LF.

namespace {

// The asterisk belongs to the declaration only: itemMaisIss declares "*SenhaMaisIss", while the
// value is set and read as "SenhaMaisIss". The "Extras:" prefix points at a key inside the Extras
// text rather than at a parameter of its own.
const QStringList kCredenciaisMaisIss{"*Extras:Senha", "*Extras:ChaveAcesso"};

QString senhaMaisIss(const QString& extras)
{
    // Trimmed before the test, so a password made only of blanks is refused like a missing one,
    // and callers never receive outer blanks.
    const QString senha = ObterParametroExtra(extras, QStringLiteral("Senha"), false).trimmed();
    if (senha.isEmpty())
        Lancar<EznNFSeProxyException>(QStringLiteral(
            "Para cidades padrão MaisISS é necessário incluir no parâmetro Extras a Senha. Ex:\r"
            "Senha=Q7RS4TUV"));
    return senha;
}

QString homologaMaisIss(const TznCustomNFSe& c)
{
    // Any environment other than akHomologacao yields "false", that is, a real request.
    return c.Ambiente == akHomologacao ? QStringLiteral("true") : QStringLiteral("false");
}

// The request signed whole: the signature as the last child of its root, over the document.
QString assinarMaisIss(TznCustomNFSe& c, const QString& xml)
{
    TznSignerX assinador;
    TznAssinarXML().ConfigurarAssinador(assinador, c);
    // The signer treats the text before it is parsed, and the signature is then written into this
    // same tree, so GetXML has to come after AssinarElemento.
    TznXPath doc(assinador.TratarTexto(xml));
    assinador.TipoAssinatura = 1;
    assinador.ModoAssinatura = 0;
    assinador.AssinarElemento(c, doc, doc.Raiz(), QString());
    return doc.GetXML();
}

// The replies' invoices without the XML the provider repeats in "CompNfse/Xml"; a reply without
// one stays as it came.
QString limparXmlNfseMaisIss(const QString& resposta)
{
    // Cleaning must not turn a reply already received into an error: text that cannot be parsed
    // goes back to the caller exactly as it arrived.
    try {
        TznXPath doc(resposta);
        // local-name() matches with or without a namespace prefix. Only an Xml directly under a
        // CompNfse is taken, so an element of that name elsewhere keeps its content.
        const auto nos =
            doc.Selecionar(QStringLiteral("//*[local-name()=\"CompNfse\"]/*[local-name()=\"Xml\"]"));
        // Returns the received text itself, not a new serialisation of the tree, so nothing in it
        // changes when there is nothing to clean.
        if (nos.empty())
            return resposta;
        // The Xml element stays in the reply, emptied; only its children are removed.
        for (xmlNode* n : nos) {
            xmlNode* filho = n->children;
            while (filho) {
                // The next sibling is read before the node is unlinked and freed. Afterwards the
                // node's links are cleared and its memory released, so the walk could not go on
                // from it.
                xmlNode* proximo = filho->next;
                xmlUnlinkNode(filho);
                xmlFreeNode(filho);
                filho = proximo;
            }
        }
        return doc.GetXML();
    } catch (const std::exception&) {
        return resposta;
    }
}

// A query or a cancellation: the password (and, to cancel, the access key) checked first, the
// homologation flag, the request signed whole before its envelope.
class TznItemMaisIss : public TznItemSoapDescrito
{
public:
    TznItemMaisIss(TznDescricaoOperacao d, bool cancelamento)
        : TznItemSoapDescrito(std::move(d)), cancelamento_(cancelamento)
    {}
    QString NomeClasse() const override { return QStringLiteral("TznItemMaisIss"); }
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        const QString extras = Parametros().GetParamValue(QStringLiteral("Extras"));
        // Tested ahead of senhaMaisIss so that a cancellation lacking either value gets the
        // message naming both keys, not the one that asks for the password alone.
        if (cancelamento_ &&
            (ObterParametroExtra(extras, QStringLiteral("ChaveAcesso"), false).trimmed().isEmpty() ||
             ObterParametroExtra(extras, QStringLiteral("Senha"), false).trimmed().isEmpty()))
            Lancar<EznNFSeProxyException>(QStringLiteral(
                "Para o Cancelamento de NFS-e do padrão MaisISS é necessário incluir no parâmetro "
                "Extras a Chave de Acesso e a Senha. Ex:\rChaveAcesso=0d7e93b1a64f28c5e01b97d3a8c46f22;"
                "Senha=Q7RS4TUV"));
        // Both values must be in the parameters before the base class builds the XML, because the
        // Requerente block added by itemMaisIss reads them from there by these names.
        Parametros().SetParamValue(QStringLiteral("SenhaMaisIss"), senhaMaisIss(extras));
        Parametros().SetParamValue(QStringLiteral("Homologa"), homologaMaisIss(c));
        return TznItemSoapDescrito::MontarXMLEnvio(c);
    }

private:
    // Fixed at construction; true only for CancelarNFSe, where it turns on the access key check.
    bool cancelamento_;
};

// Works on its own copy of the description and returns it changed. Call it once the other fields
// are filled: the factory keeps a copy made here, and a field set on the result later would not
// reach the items.
TznDescricaoOperacao itemMaisIss(TznDescricaoOperacao o, bool cancelamento = false)
{
    o.tipo = TznTipoItem::Proprio;
    // The caller's names stay in front. For ConsultarLoteRPS, {"Protocolo", "Extras"} becomes
    // Protocolo, Extras, *SenhaMaisIss, Homologa, *Extras:Senha, *Extras:ChaveAcesso.
    o.parametros =
        o.parametros.value_or(QStringList{}) + QStringList{"*SenhaMaisIss", "Homologa"} + kCredenciaisMaisIss;
    // Blocks the caller already defined are kept: ConsultarNFSePorRPS ends up with
    // IdentificacaoRps and then Requerente. An operation without blocks starts from an empty list.
    auto blocos = o.blocos.value_or(std::vector<TznBloco>{});
    blocos.push_back(
        {"Requerente",
         "IdentificacaoRequerente.xml",
         {Frag("@DocumentoCNPJ"), Txt("@InscricaoMunicipal"), Txt("SenhaMaisIss"), Txt("Homologa")},
         {},
         {}});
    o.blocos = blocos;
    // The hook receives the XML already carrying the password and the flag, so the signature
    // covers them too.
    o.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito&, const QString& xml) {
        return assinarMaisIss(c, xml);
    };
    // The capture copies the description as it stands now, with parameters, blocks and signing
    // hook in place; hence this assignment comes last. Each call builds a new item from that copy.
    o.fabrica = [o, cancelamento] { return std::make_unique<TznItemMaisIss>(o, cancelamento); };
    return o;
}

// The lote signed: the password and the homologation flag after its first registration (unless it
// already holds a password), then the whole lote.
class TznAssinarMaisIss : public TznCollectionItem, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    void RegisterParams() override { DeclararParametros(Parametros()); }
    QString NomeClasse() const override { return QStringLiteral("TznAssinarXMLMaisIss"); }
    void Execute(TznCustomNFSe& c) override
    {
        QString xml = Parametros().ReadParamValue(QStringLiteral("XML"), true);
        // Read outside the try, so a missing password keeps its EznNFSeProxyException instead of
        // being turned into a signature error. It is required even when the lote already holds
        // one.
        const QString senha = senhaMaisIss(Parametros().GetParamValue(QStringLiteral("Extras")));
        try {
            // Only the lote as a whole can be signed here, so a configuration asking for RPS
            // signatures stops before the XML is touched.
            if (c.ConfiguracoesWebService.GerarAssinaturaRps)
                Lancar<EznNFSeSignatureException>(QStringLiteral(
                    "Tipo de assinatura não suportada por este padrão. Favor efetuar configurações "
                    "para assinar somente o lote."));
            // Keeps a second pass over the same lote from inserting the pair again. The test looks
            // at the password alone, so the flag is not added separately either.
            if (!xml.contains(QStringLiteral("<Senha>"), Qt::CaseInsensitive)) {
                const QString fim = QStringLiteral("</InscricaoMunicipal>");
                const qsizetype i = xml.indexOf(fim);
                // Inserts right after the first closing tag. In
                // "<InscricaoMunicipal>12</InscricaoMunicipal>" the closing tag starts at 22 and
                // is 21 long, so the text goes in at 43. Without that tag the lote is left as it
                // is. The two-argument arg fills both places in one pass, so a password containing
                // "%2" is not itself expanded, and escaping keeps "&" or "<" from breaking the
                // XML.
                if (i >= 0)
                    xml.insert(i + fim.size(), QStringLiteral("<Senha>%1</Senha><Homologa>%2</Homologa>")
                                                   .arg(EscaparTextoXml(senha), homologaMaisIss(c)));
            }
            // Every change to the text has to happen before the signature, since altering signed
            // content afterwards would invalidate it.
            xml = TznXMLItem::TratarAcentos(c.CorrigirXml(xml), c.RemoverAcentos);
            // With GerarAssinaturaXml off, the response is still the completed and corrected lote,
            // just unsigned.
            SetResponse(c.ConfiguracoesWebService.GerarAssinaturaXml ? assinarMaisIss(c, xml) : xml);
        } catch (const std::exception& e) {
            Lancar<EznNFSeSignatureException>(MensagemDe(e));
        }
    }
};

// The proxy queries of an invoice: the target's reply without the repeated XML, its SOAP body.
class TznConsultaProxyMaisIss : public TznCollectionItem, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    void RegisterParams() override { DeclararParametros(Parametros()); }
    QString NomeClasse() const override { return QStringLiteral("TznConsulta_ProxyNFSeMaisIss"); }
    void Execute(TznCustomNFSe& c) override
    {
        // A reference to the target item itself: the parameters set on it below are the ones
        // ExecutarComando then uses, and they replace earlier values of the same names.
        TznCollectionItem& alvo = c.ObterItem(descricao_.alvo);
        // Each rule reads "source>destination": "NumeroNota>NumeroNFSe" takes this item's
        // NumeroNota, the part before the first ">", and sets it as the target's NumeroNFSe.
        for (const QString& regra : descricao_.repasse.value_or(QStringList{}))
            alvo.Parametros().SetParamValue(
                regra.section(QLatin1Char('>'), 1),
                Parametros().GetParamValue(regra.section(QLatin1Char('>'), 0, 0)));
        // Runs from the inside out: the target is executed, the full reply is cleaned, and only
        // then is the SOAP body cut out.
        SetResponse(ExtrairCorpoSoap(limparXmlNfseMaisIss(c.ExecutarComando(descricao_.alvo))));
    }
};

TznDescricaoOperacao consultaProxyMaisIss(const QString& apelido, const QStringList& parametros,
                                          const QString& alvo, const QStringList& repasse)
{
    auto o = OperacaoAbrasf(apelido, TznTipoItem::Proprio);
    o.parametros = parametros + kCredenciaisMaisIss;
    o.alvo = alvo;
    o.repasse = repasse;
    o.fabrica = [o] { return std::make_unique<TznConsultaProxyMaisIss>(o); };
    return o;
}

// Gives limparXmlNfseMaisIss the signature the reply hooks expect. Unlike the proxy queries, it
// leaves the SOAP envelope alone.
QString limparGancho(TznCustomNFSe&, TznItemDescrito&, const QString& texto)
{
    return limparXmlNfseMaisIss(texto);
}

} // namespace

TznDescricaoLayout LayoutMaisISS()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("MaisISS");
    // The 2.x documents, templates and mapping; what the provider does not offer is refused. The
    // screen converts its TX2 through the proxy road, which this layout takes from its base: refused,
    // no shop of these cities could issue.
    l.base = QStringLiteral("ABRASF22");
    auto& ops = l.operacoes;
    for (const char* apelido : {"ConsultarSituacaoLoteRPS", "RetornaCampoComum",
                                "ConsultarNFSeServicoPrestado", "ConsultarNfseServicoTomado"}) {
        auto recusado = OperacaoAbrasf(QString::fromLatin1(apelido), TznTipoItem::Recusado);
        recusado.parametros = QStringList{"Extras"};
        recusado.mensagem = "Essa operação não é suportada para esta cidade.";
        ops.push_back(recusado);
    }

    auto assinar = OperacaoAbrasf("AssinarXML", TznTipoItem::Proprio);
    assinar.parametros = QStringList{"XML", "Extras"} + kCredenciaisMaisIss;
    assinar.fabrica = [assinar] { return std::make_unique<TznAssinarMaisIss>(assinar); };
    ops.push_back(assinar);
    // The copy takes the factory along, so both names create the same kind of signing item.
    auto assinarProxy = assinar;
    assinarProxy.apelido = "AssinarXML_ViaProxy";
    ops.push_back(assinarProxy);

    // Stays a plain Soap operation and skips itemMaisIss: the lote arrives complete in XML, with
    // the password, flag and signature that AssinarXML gives it.
    auto enviar = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Soap);
    enviar.parametros = QStringList{"XML", "Extras"} + kCredenciaisMaisIss;
    enviar.tipoServico = 6;
    enviar.nomeServico = "EnviarLoteRpsEnvio";
    enviar.acaoSoap = "EnviarLoteRpsEnvio";
    enviar.prefixoLog = "enviar_lote_rps_";
    enviar.xpathIdentificador = "//*[local-name()=\"NumeroLote\"]";
    enviar.xpathProtocolo = "//*[local-name()=\"Protocolo\"]";
    enviar.xpathMensagens = "//*[local-name()=\"MensagemRetorno\"]";
    enviar.ponteirosImpressao = true;
    ops.push_back(enviar);

    auto lote = OperacaoAbrasf("ConsultarLoteRPS", TznTipoItem::Soap);
    lote.parametros = QStringList{"Protocolo", "Extras"};
    lote.template_ = "ConsultarLoteRPS.xml";
    // "#Requerente" refers to the block that itemMaisIss appends, so a description using it must
    // pass through that function before it is added to the list.
    lote.argumentos = std::vector<TznArgumento>{Frag("#Requerente"), Txt("Protocolo!")};
    lote.tipoServico = 2;
    lote.nomeServico = "ConsultarLoteRps";
    lote.prefixoLog = "consultar_lote_rps_";
    lote.xpathIdentificador = "//*[local-name()=\"NumeroLote\"]";
    ops.push_back(itemMaisIss(lote));

    auto porRps = OperacaoAbrasf("ConsultarNFSePorRPS", TznTipoItem::Soap);
    porRps.parametros = QStringList{"Extras", "NumeroRPS", "SerieRPS", "TipoRPS"};
    porRps.template_ = "ConsultarNfsePorRps.xml";
    porRps.argumentos = std::vector<TznArgumento>{Frag("#IdentificacaoRps"), Frag("#Requerente")};
    porRps.blocos = std::vector<TznBloco>{{"IdentificacaoRps",
                                           "IdentificacaoRPS.xml",
                                           {Txt("NumeroRPS"), Txt("SerieRPS"), Txt("TipoRPS")},
                                           {},
                                           {}}};
    porRps.tipoServico = 3;
    porRps.nomeServico = "ConsultarNFsePorRps";
    porRps.prefixoLog = "consultar_nfse_rps_";
    porRps.xpathIdentificador =
        "//*[local-name()=\"Numero\"] + //*[local-name()=\"Serie\"] + //*[local-name()=\"Tipo\"]";
    ops.push_back(itemMaisIss(porRps));

    auto consulta = OperacaoAbrasf("ConsultarNFSe", TznTipoItem::Soap);
    consulta.parametros = QStringList{"NumeroNFSe",
                                      "Extras",
                                      "DataInicial",
                                      "DataFinal",
                                      "TomadorCPFCNPJ",
                                      "TomadorIM",
                                      "IntermediarioRazaoSocial",
                                      "IntermediarioCPFCNPJ",
                                      "IntermediarioIM"};
    consulta.template_ = "ConsultarNfseFaixa.xml";
    // For NumeroNFSe 15 the template receives the Requerente block, 15, 15 and 1: a range holding
    // a single invoice, on the first page.
    consulta.argumentos =
        std::vector<TznArgumento>{Frag("#Requerente"), Txt("NumeroNFSe"), Txt("NumeroNFSe"), Txt("'1")};
    consulta.tipoServico = 4;
    consulta.nomeServico = "ConsultarNFSe";
    consulta.prefixoLog = "consultar_nfse_";
    consulta.xpathIdentificador = "//*[local-name()=\"NumeroNfseInicial\"]";
    ops.push_back(itemMaisIss(consulta));

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Soap);
    cancelar.parametros = QStringList{"ChaveNota", "Extras"};
    cancelar.template_ = "CancelamentoEnvio.xml";
    // The access key is taken straight from the Extras, unlike the password, which reaches the
    // Requerente block through a parameter of its own.
    cancelar.argumentos = std::vector<TznArgumento>{Frag("#Requerente"), Txt("ChaveNota!"),
                                                    Txt("Extras:ChaveAcesso!"), Frag("#Codigo")};
    cancelar.blocos = std::vector<TznBloco>{
        {"Codigo", "CodigoCancelamento.xml", {Txt("Extras:CodigoCancelamento='2")}, {}, {}}};
    cancelar.tipoServico = 5;
    cancelar.nomeServico = "CancelarNFSe";
    cancelar.prefixoLog = "cancelar_nfse_";
    cancelar.xpathIdentificador = "//*[local-name()=\"Numero\"]";
    // The true argument makes the item demand the access key along with the password before it
    // builds anything.
    ops.push_back(itemMaisIss(cancelar, true));

    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("\r\n")));

    // Starts from the ABRASF layout's operation, although this layout's base is ABRASF22; fields
    // not assigned below keep the values they have there.
    auto enviarProxy = OperacaoDoLayout(QStringLiteral("ABRASF"), QStringLiteral("Enviar_ViaProxy"));
    enviarProxy.parametros = QStringList{"XML", "Extras"} + kCredenciaisMaisIss;
    enviarProxy.envoltorio = QStringLiteral("");
    enviarProxy.escaparSemEnvoltorio = true;
    enviarProxy.xpathRetorno = "//*[local-name()=\"NumeroLote\"]";
    ops.push_back(enviarProxy);

    auto sincrono = OperacaoDoLayout(QStringLiteral("ABRASF"), QStringLiteral("EnviarSincrono_ViaProxy"));
    sincrono.parametros = QStringList{"XML", "Extras"} + kCredenciaisMaisIss;
    sincrono.validacaoProxy = TznValidacaoProxy::Nenhuma;
    // Matches a Codigo only directly under one of the two message elements, so a Codigo elsewhere
    // in the reply does not count.
    sincrono.xpathErro = "//*[local-name()=\"MensagemRetorno\" or local-name()=\"MensagemRetornoLote\"]"
                         "/*[local-name()=\"Codigo\"]";
    sincrono.extrairRetorno = &limparGancho;
    ops.push_back(sincrono);

    auto loteProxy = OperacaoDoLayout(QStringLiteral("ABRASF"), QStringLiteral("ConsultarLote_ViaProxy"));
    loteProxy.parametros = QStringList{"Protocolo", "Extras"} + kCredenciaisMaisIss;
    loteProxy.tratarRetorno = &limparGancho;
    ops.push_back(loteProxy);

    // Extras has to be handed over with the RPS data, because the target operation looks for the
    // password in its own Extras.
    ops.push_back(consultaProxyMaisIss(
        "ConsultarNFSePorRPS_ViaProxy", {"NumeroRPS", "SerieRPS", "TipoRPS", "Extras"}, "ConsultarNFSePorRPS",
        {"NumeroRPS>NumeroRPS", "SerieRPS>SerieRPS", "TipoRPS>TipoRPS", "Extras>Extras"}));
    // The proxy's name for the number differs from the target's: NumeroNota 15 arrives as
    // NumeroNFSe 15 and is asked for as the range 15 to 15.
    ops.push_back(consultaProxyMaisIss("ConsultarNota_ViaProxy", {"NumeroNota", "Extras"}, "ConsultarNFSe",
                                       {"NumeroNota>NumeroNFSe", "Extras>Extras"}));

    auto cancelarProxy = OperacaoDoLayout(QStringLiteral("ABRASF"), QStringLiteral("CancelarNota_ViaProxy"));
    cancelarProxy.parametros = QStringList{"ChaveNota", "Extras"} + kCredenciaisMaisIss;
    // The reply without the invoice's repeated XML, its SOAP body.
    cancelarProxy.tratarRetorno = [](TznCustomNFSe&, TznItemDescrito&, const QString& texto) {
        // If the cleaning cannot parse the reply, the body is extracted from the text as received.
        return ExtrairCorpoSoap(limparXmlNfseMaisIss(texto));
    };
    ops.push_back(cancelarProxy);
    return l;
}
