#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// The ABRASF 2.x layout: the RPS declared inside "InfDeclaracaoPrestacaoServico", one RPS sent
// synchronously ("GerarNfse") besides the asynchronous lote, the provider identified by a CPF or
// CNPJ block, and the NFS-e query split into services rendered and taken. Its own table: it takes
// the ABRASF road's entries, not the 1.0 items.

namespace {

const QString kXPathNumeroNfse22 =
    QStringLiteral("//*[local-name()=\"Nfse\"]/*[local-name()=\"InfNfse\"]/*[local-name()=\"Numero\"]");

// The lote send, which becomes "GerarNfse" (service kind 6, its own URL key and SOAP action)
// while its "EnvioSincrono" parameter is "true".
class TznEnviarLoteRPSAbrasf22 : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznEnviarLoteRPSAbrasf22"); }
    QString RetornaNomeServico() const override
    {
        return sincrono() ? QStringLiteral("GerarNfse") : TznItemSoapDescrito::RetornaNomeServico();
    }
    QString RetornaSoapActionName() const override
    {
        return sincrono() ? QStringLiteral("GerarNfse") : TznItemSoapDescrito::RetornaSoapActionName();
    }
    int RetornaTipoServico() const override
    {
        return sincrono() ? 6 : TznItemSoapDescrito::RetornaTipoServico();
    }

private:
    bool sincrono() const
    {
        return Parametros()
                   .GetParamValue(QStringLiteral("EnvioSincrono"))
                   .trimmed()
                   .compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    }
};

} // namespace

TznDescricaoOperacao OperacaoEnvioLoteAbrasf22()
{
    auto enviar = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Soap);
    enviar.parametros = QStringList{"XML", "EnvioSincrono"};
    enviar.tipoServico = 0;
    enviar.prefixoLog = "enviar_lote_rps_";
    // The lote's number, else (a synchronous RPS) the first number of the request.
    enviar.xpathIdentificador = "(//*[local-name()=\"NumeroLote\"]|//*[local-name()=\"Numero\"])[1]";
    enviar.xpathProtocolo = "//*[local-name()=\"Protocolo\"]";
    enviar.xpathMensagens = "//*[local-name()=\"MensagemRetorno\"]";
    enviar.ponteirosImpressao = true;
    enviar.xpathNotaEmitida = kXPathNumeroNfse22;
    return enviar;
}

TznDescricaoLayout LayoutABRASF22()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("ABRASF22");
    auto& ops = l.operacoes;
    auto ajustar = [](TznCustomNFSe& c, TznItemDescrito&, const QString& xml) {
        return AjustarXmlDoTx2Abrasf(c, xml, true);
    };

    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2", TznTipoItem::GerarXmlPorTx2);
    tx2.parametros = QStringList{"ArquivoTX2", "Extras"};
    tx2.prepararEnvio = ajustar;
    ops.push_back(tx2);

    // A synchronous request carries no lote to sign; the correction leaves the city's settings as
    // they are, so the lotes sent after it are still signed.
    ops.push_back(OperacaoAbrasf("CorrigirXml", TznTipoItem::Corrigir));

    auto enviar = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Proprio);
    const TznDescricaoOperacao descricaoEnvio = OperacaoEnvioLoteAbrasf22();
    enviar.parametros = descricaoEnvio.parametros;
    enviar.fabrica = [descricaoEnvio] { return std::make_unique<TznEnviarLoteRPSAbrasf22>(descricaoEnvio); };
    ops.push_back(enviar);

    auto lote = OperacaoAbrasf("ConsultarLoteRPS", TznTipoItem::Soap);
    lote.parametros = QStringList{"Protocolo"};
    lote.template_ = "ConsultarLoteRPS.xml";
    lote.argumentos = std::vector<TznArgumento>{Frag("#Prestador"), Txt("PROTOCOLO!")};
    lote.blocos = std::vector<TznBloco>{
        {"Prestador", "Prestador.xml", {Frag("@DocumentoCNPJ"), Txt("@InscricaoMunicipal")}, {}, {}}};
    lote.tipoServico = 2;
    lote.nomeServico = "ConsultarLoteRps";
    lote.prefixoLog = "consultar_lote_rps_";
    lote.xpathIdentificador = "//*[local-name()=\"Protocolo\"]";
    ops.push_back(lote);

    const QStringList parametrosConsulta{
        "NumeroNFSe",           "DataInicial",     "DataFinal", "CompetenciaDataInicial",
        "CompetenciaDataFinal", "TomadorCPFCNPJ",  "TomadorIM", "IntermediarioRazaoSocial",
        "IntermediarioCPFCNPJ", "IntermediarioIM", "Pagina"};
    const std::vector<TznBloco> blocosConsulta{
        // The company as the provider, when its CNPJ is set (an empty document block is none).
        {"Prestador", "Prestador.xml", {Frag("@DocumentoCNPJ"), Txt("@InscricaoMunicipal")}, {"@CNPJ"}, {}},
        {"Numero", "NumeroNfse.xml", {Txt("NumeroNFSe")}, {"NumeroNFSe"}, {}},
        // The schema takes the emission period or the competence period: asked for the competence
        // alone, the query goes without the emission period it would otherwise default.
        {"Periodo",
         "PeriodoEmissao.xml",
         {Txt("DataInicial=2003-01-01"), Txt("DataFinal=@Amanha")},
         {},
         {},
         {"CompetenciaDataInicial", "CompetenciaDataFinal"}},
        {"Competencia",
         "PeriodoCompetencia.xml",
         {Txt("CompetenciaDataInicial"), Txt("CompetenciaDataFinal")},
         {"CompetenciaDataInicial", "CompetenciaDataFinal"},
         {}},
        // The taker and the intermediary by their CPF-or-CNPJ block, as the provider is.
        {"Tomador",
         "Tomador.xml",
         {Frag("&TomadorCPFCNPJ"), Txt("TomadorIM")},
         {"TomadorCPFCNPJ"},
         {"<InscricaoMunicipal></InscricaoMunicipal>"}},
        {"Intermediario",
         "IntermediarioServico.xml",
         {Frag("&IntermediarioCPFCNPJ"), Txt("IntermediarioIM")},
         {"IntermediarioCPFCNPJ"},
         {}}};
    const std::vector<TznArgumento> argumentosConsulta{
        Frag("#Prestador"), Frag("#Numero"),        Frag("#Periodo"), Frag("#Competencia"),
        Frag("#Tomador"),   Frag("#Intermediario"), Txt("Pagina=1")};

    auto prestado = OperacaoAbrasf("ConsultarNFSeServicoPrestado", TznTipoItem::Soap);
    prestado.parametros = parametrosConsulta;
    prestado.template_ = "consultarNfseServicoPrestado.xml";
    prestado.argumentos = argumentosConsulta;
    prestado.blocos = blocosConsulta;
    prestado.tipoServico = 4;
    prestado.nomeServico = "ConsultarNFSe";
    prestado.prefixoLog = "consultar_nfse_";
    prestado.xpathIdentificador = "//*[local-name()=\"NumeroNfse\"]";
    prestado.extracao = TznExtracao::CorpoSoap;
    ops.push_back(prestado);

    auto porRps = OperacaoAbrasf("ConsultarNFSePorRPS", TznTipoItem::Soap);
    porRps.parametros = QStringList{"NumeroRPS", "SerieRPS", "TipoRPS"};
    porRps.template_ = "ConsultarNfsePorRps.xml";
    porRps.argumentos = std::vector<TznArgumento>{Txt("NumeroRPS"), Txt("SerieRPS"), Txt("TipoRPS"),
                                                  Frag("@DocumentoCNPJ"), Txt("@InscricaoMunicipal")};
    porRps.tipoServico = 3;
    porRps.nomeServico = "ConsultarNFsePorRps";
    porRps.prefixoLog = "consultar_nfse_rps_";
    porRps.xpathIdentificador = "//*[local-name()=\"IdentificacaoRps\"]/*[local-name()=\"Numero\"] + "
                                "//*[local-name()=\"IdentificacaoRps\"]/*[local-name()=\"Serie\"] + "
                                "//*[local-name()=\"IdentificacaoRps\"]/*[local-name()=\"Tipo\"]";
    ops.push_back(porRps);

    // The taken services are asked by a consulting party (the taker or the intermediary); the
    // schema wants one, so without its document the company itself consults.
    auto tomado = prestado;
    tomado.apelido = "ConsultarNfseServicoTomado";
    tomado.parametros->append({"ConsulenteCPFCNPJ", "ConsulenteIM"});
    tomado.blocos->push_back({"Consulente",
                              "Consulente.xml",
                              {Frag("&ConsulenteCPFCNPJ=@CNPJ"), Txt("ConsulenteIM")},
                              {},
                              {"<InscricaoMunicipal></InscricaoMunicipal>"}});
    tomado.argumentos = std::vector<TznArgumento>{
        Frag("#Consulente"), Frag("#Numero"),  Frag("#Periodo"),       Frag("#Competencia"),
        Frag("#Prestador"),  Frag("#Tomador"), Frag("#Intermediario"), Txt("Pagina=1")};
    tomado.template_ = "consultarNfseServicoTomado.xml";
    tomado.tipoServico = 6;
    tomado.acaoSoap = "ConsultarServicoTomado";
    ops.push_back(tomado);

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Soap);
    cancelar.parametros = QStringList{"NumeroNFSe", "CodigoMunicipioIBGE", "CodigoCancelamento", "Extras"};
    cancelar.template_ = "CancelarNfseEnvio.xml";
    cancelar.argumentos = std::vector<TznArgumento>{
        Txt("'C1"), Txt("NumeroNFSe!"), Frag("@DocumentoCNPJ"), Txt("@InscricaoMunicipal"),
        // The caller's, else the Extras', else the city's.
        Txt("CodigoMunicipioIBGE=Extras:CodigoMunicipio=@CodigoIBGE"), Txt("CodigoCancelamento!"),
        Frag("$assinatura")};
    cancelar.assinar = true;
    cancelar.idAssinatura = "'Ass_C1";
    cancelar.referenciaAssinatura = "'#C1";
    // The 2.x codes begin at 1: the "0" the screen sends for "no code" becomes the first one.
    cancelar.substituicoes = QStringList{"CodigoCancelamento:0>1"};
    cancelar.envoltorio = "CancelarNfse.xml";
    cancelar.tipoServico = 5;
    cancelar.nomeServico = "CancelarNFSe";
    cancelar.prefixoLog = "cancelar_nfse_";
    cancelar.xpathIdentificador = "//*[local-name()=\"Numero\"]";
    cancelar.extracao = TznExtracao::CorpoSoap;
    ops.push_back(cancelar);

    // The layout's own line break is CR LF.
    for (TznDescricaoOperacao& op : OperacoesUtilitariasAbrasf("\r\n"))
        ops.push_back(std::move(op));
    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    registro.fabrica = [] { return CriarItemRegistroImpressao(); };
    ops.push_back(registro);

    for (TznDescricaoOperacao op : OperacoesProxyAbrasf()) {
        if (op.apelido == QLatin1String("GerarXMLPorTX2_ViaProxy")) {
            op.prepararEnvio = ajustar;
            op.mappingSincrono = "MappingEnvioSincrono.txt";
        } else if (op.apelido == QLatin1String("AssinarXML_ViaProxy")) {
            op = OperacaoAbrasf("AssinarXML_ViaProxy", TznTipoItem::AssinarDocumento);
            op.tagRps = 3;
            op.xpathNoAssinatura = "//*[local-name()=\"InfDeclaracaoPrestacaoServico\"]";
            op.xpathIdRps = "//*[local-name()=\"InfDeclaracaoPrestacaoServico\"]/@Id|"
                            "//*[local-name()=\"InfDeclaracaoPrestacaoServico\"]/@id";
        } else if (op.apelido == QLatin1String("Enviar_ViaProxy")) {
            op.validacaoProxy = TznValidacaoProxy::Mapping;
        } else if (op.apelido == QLatin1String("EnviarSincrono_ViaProxy")) {
            op.parametros = QStringList{"XML", "Extras", "EnvioSincrono"};
            op.validacaoProxy = TznValidacaoProxy::Mapping;
            op.envoltorio = "RecepcionarRpsSincrono.xml";
            op.parametroSincrono = "EnvioSincrono";
            op.xpathNumeroNfse = kXPathNumeroNfse22;
        } else if (op.apelido == QLatin1String("ConsultarLote_ViaProxy")) {
            op.xpathSituacao = "//*[local-name()=\"ConsultarLoteRpsResposta\"]/*[local-name()=\"Situacao\"]";
        } else if (op.apelido == QLatin1String("ConsultarNota_ViaProxy")) {
            op.alvo = "ConsultarNFSeServicoPrestado";
            op.repasse = QStringList{"NumeroNota!>NumeroNFSe"};
            for (const char* extra :
                 {"DataInicial", "DataFinal", "CompetenciaDataInicial", "CompetenciaDataFinal",
                  "TomadorCPFCNPJ", "TomadorIM", "IntermediarioRazaoSocial", "IntermediarioCPFCNPJ",
                  "IntermediarioIM", "Pagina"})
                op.repasse->append(QStringLiteral("Extras:%1>%1").arg(QLatin1String(extra)));
        }
        ops.push_back(std::move(op));
    }
    return l;
}
