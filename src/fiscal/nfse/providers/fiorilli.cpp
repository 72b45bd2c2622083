#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// Fiorilli: an ABRASF 1.0 member speaking the ABRASF 2.01 documents (the RPS declared inside
// "InfDeclaracaoPrestacaoServico", the provider in a CPF-or-CNPJ block, the invoice query of
// services rendered). Every request carries a login and a password from the Extras list (both
// credentials, so no log or error text shows them); the lote also goes synchronously
// ("EnviarLoteRPSSincrono"); the cancellation is signed on its "C1" identifier. Its line break is
// the four characters "\s\n".

namespace {

// A request with the login and the password after its own arguments; `operacao` names it in the
// message of a missing login.
TznDescricaoOperacao requisicaoFiorilli(const QString& apelido, const QString& operacao,
                                        QStringList parametros, std::vector<TznArgumento> argumentos)
{
    auto o = OperacaoAbrasf(apelido, TznTipoItem::Herdar);
    o.parametros = std::move(parametros);
    o.argumentos = std::move(argumentos);
    ExigirLoginNoCorpo(
        o, QStringLiteral("Parâmetros Extras para %1: Login=55555555555555;Senha=1234").arg(operacao));
    o.extrasFaltandoNaColecao = true;
    return o;
}

// The caller's lote, refused when it is of the other kind of send.
TznGancho loteDoTipoFiorilli(const QString& outro, const QString& mensagem)
{
    return [=](TznCustomNFSe&, TznItemDescrito&, const QString& xml) {
        if (xml.contains(outro))
            Lancar<EznNFSeCollectionException>(mensagem);
        return xml;
    };
}

// A TX2 asked for a synchronous send ("EnvioSincrono=true" in its Extras) gets the synchronous
// root.
QString tx2Fiorilli(TznCustomNFSe& c, TznItemDescrito& item, const QString& xml)
{
    QString r = AjustarXmlDoTx2Abrasf(c, xml, true);
    auto* colecao = dynamic_cast<TznCollectionItem*>(&item);
    const QString extras = colecao && colecao->Parametros().ParamExists(QStringLiteral("Extras"))
                               ? colecao->Parametros().GetParamValue(QStringLiteral("Extras"))
                               : QString();
    if (ObterParametroExtra(extras, QStringLiteral("EnvioSincrono"), false)
            .trimmed()
            .compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        r.replace(QStringLiteral("EnviarLoteRpsEnvio"), QStringLiteral("EnviarLoteRpsSincronoEnvio"));
    return r;
}

// The lote (the caller's document, not the request around it) against the provider's schema first,
// when the settings ask. The provider's own wording of a refusal: the first error after a blank,
// without the colon and the line break of the other layouts.
QString loteNoEsquemaFiorilli(TznCustomNFSe& c, TznItemDescrito& item, const QString& xml)
{
    auto* colecao = dynamic_cast<TznCollectionItem*>(&item);
    if (!colecao || !colecao->Parametros().ParamExists(QStringLiteral("XML")))
        return xml;
    static const QString prefixo =
        QStringLiteral("O arquivo contém 1 ou mais erros na validação de esquema:\r\n");
    try {
        c.ValidarXml(colecao->Parametros().GetParamValue(QStringLiteral("XML")), QStringLiteral("Enviar"));
    } catch (const EznException& e) {
        if (!e.Mensagem().startsWith(prefixo))
            throw;
        throw EznException(QStringLiteral("O arquivo contém 1 ou mais erros na validação de esquema %1")
                               .arg(e.Mensagem().mid(prefixo.size())));
    }
    return xml;
}

} // namespace

TznDescricaoOperacao OperacaoAssinaturaFiorilli(const QString& apelido)
{
    auto o = OperacaoAbrasf(apelido, TznTipoItem::AssinarDocumento);
    o.tagRps = 3;
    o.xpathNoAssinatura = "//*[local-name()=\"InfDeclaracaoPrestacaoServico\"]";
    o.xpathIdRps = "//*[local-name()=\"InfDeclaracaoPrestacaoServico\"]/@Id";
    return o;
}

TznDescricaoLayout LayoutFiorilli()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("Fiorilli");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    // Automatic RPS identifiers on the provider's two lotes only.
    for (const char* apelido : {"AssinarXML", "AssinarXML_ViaProxy"}) {
        auto assinar = OperacaoAssinaturaFiorilli(QLatin1String(apelido));
        assinar.raizesIdRps = QStringList{"EnviarLoteRpsEnvio", "EnviarLoteRpsSincronoEnvio"};
        ops.push_back(assinar);
    }

    for (const char* apelido : {"GerarXMLPorTX2", "GerarXMLPorTX2_ViaProxy"}) {
        auto tx2 = OperacaoAbrasf(apelido, TznTipoItem::Herdar);
        tx2.parametros = QStringList{"ArquivoTX2", "Extras"};
        tx2.prepararEnvio = tx2Fiorilli;
        ops.push_back(tx2);
    }

    auto enviar = requisicaoFiorilli("EnviarLoteRPS", "Envio", {"XML", "Extras"}, {Frag("XML!")});
    enviar.template_ = "RecepcionarLoteRps.xml";
    enviar.prefixoLog = "enviar_lote_rps_";
    // The lote checked against the provider's schema first, when the settings ask.
    enviar.prepararEnvio = &loteNoEsquemaFiorilli;
    ops.push_back(enviar);

    auto sincrono = requisicaoFiorilli("EnviarLoteRPSSincrono", "Envio", {"XML", "Extras"}, {Frag("XML!")});
    sincrono.tipo = TznTipoItem::Soap;
    sincrono.template_ = "RecepcionarLoteRpsSincrono.xml";
    sincrono.tipoServico = 6;
    sincrono.nomeServico = "recepcionarLoteRpsSincrono";
    sincrono.acaoSoap = "recepcionarLoteRpsSincrono";
    sincrono.prefixoLog = "enviar_lote_sincrono_";
    sincrono.xpathIdentificador = "//*[local-name()=\"NumeroLote\"]";
    sincrono.xpathMensagens = "//*[local-name()=\"MensagemRetorno\"]";
    sincrono.prepararEnvio = &loteNoEsquemaFiorilli;
    ops.push_back(sincrono);

    auto lote = requisicaoFiorilli("ConsultarLoteRPS", "Consulta", {"Protocolo", "Extras"},
                                   {Txt("@CNPJ"), Txt("@InscricaoMunicipal"), Txt("Protocolo!")});
    lote.extracao = TznExtracao::CorpoSoap;
    ops.push_back(lote);

    auto porRps = requisicaoFiorilli(
        "ConsultarNFSePorRPS", "Consulta", {"NumeroRPS", "SerieRPS", "TipoRPS", "Extras"},
        {Txt("NumeroRPS"), Txt("SerieRPS"), Txt("TipoRPS"), Txt("@CNPJ"), Txt("@InscricaoMunicipal")});
    porRps.extracao = TznExtracao::CorpoSoap;
    ops.push_back(porRps);

    // The query of services rendered: each part only when its values are given.
    auto consulta =
        requisicaoFiorilli("ConsultarNFSe", "Consulta",
                           {"NumeroNFSe", "DataInicial", "DataFinal", "TomadorCPFCNPJ", "TomadorIM",
                            "IntermediarioRazaoSocial", "IntermediarioCPFCNPJ", "IntermediarioIM",
                            "CompetenciaDataInicial", "CompetenciaDataFinal", "Pagina", "Extras"},
                           {Frag("#Prestador"), Frag("#Numero"), Frag("#Periodo"), Frag("#Competencia"),
                            Frag("#Tomador"), Frag("#Intermediario"), Txt("Pagina=1")});
    consulta.template_ = "consultarNfseServicoPrestado.xml";
    consulta.blocos = std::vector<TznBloco>{
        {"Prestador", "Prestador.xml", {Frag("@DocumentoCNPJ"), Txt("@InscricaoMunicipal")}, {}, {}},
        {"Numero", "NumeroNfse.xml", {Txt("NumeroNFSe")}, {"NumeroNFSe"}, {}},
        {"Periodo",
         "PeriodoEmissao.xml",
         {Txt("DataInicial"), Txt("DataFinal")},
         {"DataInicial", "DataFinal"},
         {}},
        {"Competencia",
         "PeriodoCompetencia.xml",
         {Txt("CompetenciaDataInicial"), Txt("CompetenciaDataFinal")},
         {"CompetenciaDataInicial", "CompetenciaDataFinal"},
         {}},
        {"Tomador", "Tomador.xml", {Frag("&TomadorCPFCNPJ"), Txt("TomadorIM")}, {"TomadorCPFCNPJ"}, {}},
        {"Intermediario",
         "IntermediarioServico.xml",
         {Frag("&IntermediarioCPFCNPJ"), Txt("IntermediarioIM")},
         {"IntermediarioCPFCNPJ"},
         {}}};
    consulta.extracao = TznExtracao::CorpoSoap;
    ops.push_back(consulta);

    // Signed on "C1"; the municipality given, else the Extras', else the city's; code "0" is "2".
    auto cancelar = requisicaoFiorilli("CancelarNFSe", "Cancelamento",
                                       {"NumeroNFSe", "CodigoMunicipioIBGE", "CodigoCancelamento", "Extras"},
                                       {Frag("#Pedido")});
    cancelar.template_ = "CancelarNfse.xml";
    cancelar.blocos = std::vector<TznBloco>{
        {"Pedido",
         "CancelarNfseEnvio.xml",
         {Txt("'C1"), Txt("NumeroNFSe!"), Frag("@DocumentoCNPJ"), Txt("@InscricaoMunicipal"),
          Txt("CodigoMunicipioIBGE=Extras:CodigoMunicipio=@CodigoIBGE"), Txt("CodigoCancelamento"),
          Frag("$assinatura")},
         {},
         {}}};
    cancelar.substituicoes = QStringList{"CodigoCancelamento:0>2"};
    cancelar.assinar = true;
    cancelar.idAssinatura = "'Assinatura_C1";
    cancelar.referenciaAssinatura = "'#C1";
    cancelar.envoltorio = "";
    cancelar.extracao = TznExtracao::CorpoSoap;
    ops.push_back(cancelar);

    ops.push_back(OperacaoQuebraDeLinha("\\s\\n"));

    // The print register of the 2.01 documents: each RPS's declaration, each "Nfse" of a reply.
    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Herdar);
    registro.fabrica = [] {
        TznOpcoesRegistroImpressao opcoes;
        opcoes.xpathRps = [](const QString&) {
            return QStringLiteral(
                "//*[local-name()=\"Rps\"]/*[local-name()=\"InfDeclaracaoPrestacaoServico\"]");
        };
        opcoes.xpathNotas = [](const QString&) { return QStringLiteral("//*[local-name()=\"Nfse\"]"); };
        return CriarItemRegistroImpressao(std::move(opcoes));
    };
    ops.push_back(registro);

    // The proxy sends hand the caller's lote over as it is, each refusing the other kind; a
    // protocol beside a provider's message is no protocol.
    auto enviarProxy = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Herdar);
    enviarProxy.validacaoProxy = TznValidacaoProxy::Nenhuma;
    enviarProxy.prepararEnvio = loteDoTipoFiorilli(
        "EnviarLoteRpsSincronoEnvio", "XML de Envio de Lote RPS não corresponde ao Envio Assíncrono.");
    enviarProxy.xpathRetorno =
        "//*[local-name()=\"Protocolo\"][not(//*[local-name()=\"EnviarLoteRpsResposta\"]/"
        "*[local-name()=\"ListaMensagemRetorno\"]/*[local-name()=\"MensagemRetorno\"]/"
        "*[local-name()=\"Mensagem\"])]";
    ops.push_back(enviarProxy);

    auto sincronoProxy = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::Herdar);
    sincronoProxy.alvo = "EnviarLoteRPSSincrono";
    sincronoProxy.validacaoProxy = TznValidacaoProxy::Nenhuma;
    sincronoProxy.prepararEnvio = loteDoTipoFiorilli(
        "EnviarLoteRpsEnvio", "XML de Envio de Lote RPS não corresponde ao Envio Síncrono.");
    sincronoProxy.xpathNumeroNfse =
        "//*[local-name()=\"Nfse\"]/*[local-name()=\"InfNfse\"]/*[local-name()=\"Numero\"]";
    ops.push_back(sincronoProxy);

    auto porRpsProxy = OperacaoAbrasf("ConsultarNFSePorRPS_ViaProxy", TznTipoItem::Herdar);
    porRpsProxy.repasse =
        QStringList{"NumeroRPS>NumeroRPS", "SerieRPS>SerieRPS", "TipoRPS>TipoRPS", "Extras>Extras"};
    ops.push_back(porRpsProxy);

    auto notaProxy = OperacaoAbrasf("ConsultarNota_ViaProxy", TznTipoItem::Herdar);
    notaProxy.repasse = QStringList{"NumeroNota>NumeroNFSe", "Extras>Extras"};
    ops.push_back(notaProxy);
    return l;
}
