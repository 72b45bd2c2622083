#include "fiscal/nfse/providers/abrasf_comum.h"

#include <QRegularExpression>

// The ABRASF 1.0 members whose web service takes a login and a password inside every request body,
// from the Extras list ("Login", "Senha"; both credentials, so no log or error text shows them):
// CSM and Simpliss. The cancellation is keyed by "ChaveNota" and not signed, query replies lose
// their escaped angle brackets, documents get the provider's namespaces, the proxy send hands the
// caller's document over as it is. Their line break is "|"; CSM has no synchronous send.

TznDescricaoLayout LayoutABRASF();

namespace {

QString corrigirXmlLoginNoCorpo(TznCustomNFSe&, TznItemDescrito&, const QString& xml)
{
    return CorrigirNamespacesLoginNoCorpo(xml);
}

QString semSinaisEscapadosLoginNoCorpo(TznCustomNFSe&, TznItemDescrito&, const QString& resposta)
{
    return QString(resposta).remove(QStringLiteral("&lt;")).remove(QStringLiteral("&gt;"));
}

// A request of the provider: its parameters, then the login and the password.
TznDescricaoOperacao requisicaoLoginNoCorpo(const QString& padrao, const QString& apelido,
                                            QStringList parametros, std::vector<TznArgumento> argumentos)
{
    auto o = OperacaoAbrasf(apelido, TznTipoItem::Herdar);
    o.parametros = std::move(parametros);
    o.argumentos = std::move(argumentos);
    ExigirLoginNoCorpo(
        o, QStringLiteral("Para cidades padrão %1 é necessário incluir no parâmetro Extras o Login "
                          "e Senha. Ex:\rLogin=99999999999999;Senha=9999")
               .arg(padrao));
    return o;
}

TznDescricaoOperacao consultaLoginNoCorpo(const QString& padrao, const QString& apelido,
                                          QStringList parametros, std::vector<TznArgumento> argumentos)
{
    auto o = requisicaoLoginNoCorpo(padrao, apelido, std::move(parametros), std::move(argumentos));
    o.extrairRetorno = semSinaisEscapadosLoginNoCorpo;
    return o;
}

TznDescricaoOperacao comoOperacaoLoginNoCorpo(TznDescricaoOperacao o, const QString& apelido)
{
    o.apelido = apelido;
    return o;
}

TznDescricaoOperacao daBaseLoginNoCorpo(const QString& apelido)
{
    for (const TznDescricaoOperacao& o : LayoutABRASF().operacoes)
        if (o.apelido == apelido)
            return o;
    return {};
}

} // namespace

QString NamespaceServicoLoginNoCorpo()
{
    return QStringLiteral("http://www.sistema.com.br/Sistema.Ws.Nfse");
}

QString NamespaceEsquemaLoginNoCorpo()
{
    return QStringLiteral("http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd");
}

QString CorrigirNamespacesLoginNoCorpo(const QString& xml)
{
    QString r = xml;
    static const QRegularExpression antigo(QStringLiteral(" xmlns=\"[^\"]*/Nfse/arquivos/nfse_1\\.xsd\""));
    const QRegularExpressionMatch m = antigo.match(r);
    if (m.hasMatch())
        r.replace(m.capturedStart(), m.capturedLength(),
                  QStringLiteral(" xmlns=\"%1\"").arg(NamespaceServicoLoginNoCorpo()));
    r.replace(QStringLiteral("<LoteRps id="),
              QStringLiteral("<LoteRps xmlns=\"%1\" id=").arg(NamespaceEsquemaLoginNoCorpo()));
    return r;
}

std::vector<TznDescricaoOperacao> OperacoesLoginNoCorpo(const QString& padrao)
{
    std::vector<TznDescricaoOperacao> ops;

    const auto ajustarTx2 = [](TznCustomNFSe& c, TznItemDescrito& item, const QString& xml) {
        return corrigirXmlLoginNoCorpo(c, item, AjustarXmlDoTx2Abrasf(c, xml, false));
    };
    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2", TznTipoItem::Herdar);
    tx2.prepararEnvio = ajustarTx2;
    ops.push_back(tx2);
    auto tx2Proxy = OperacaoAbrasf("GerarXMLPorTX2_ViaProxy", TznTipoItem::Herdar);
    tx2Proxy.prepararEnvio = ajustarTx2;
    ops.push_back(tx2Proxy);

    auto corrigir = OperacaoAbrasf("CorrigirXml", TznTipoItem::Herdar);
    corrigir.corrigir = corrigirXmlLoginNoCorpo;
    ops.push_back(corrigir);

    // The caller's lote inside the provider's request, beside the login.
    auto enviar = requisicaoLoginNoCorpo(padrao, "EnviarLoteRPS", {"XML", "Extras"}, {Frag("XML!")});
    enviar.template_ = "RecepcionarLoteRps.xml";
    ops.push_back(enviar);
    ops.push_back(comoOperacaoLoginNoCorpo(MesclarOperacao(daBaseLoginNoCorpo("EnviarLoteRPS"), enviar),
                                           "RetornaNomeArquivoTemplate"));

    const std::vector<TznArgumento> prestadorEProtocolo{Txt("@CNPJ"), Txt("@InscricaoMunicipal"),
                                                        Txt("Protocolo!")};
    ops.push_back(consultaLoginNoCorpo(padrao, "ConsultarSituacaoLoteRps", {"Protocolo", "Extras"},
                                       prestadorEProtocolo));
    ops.push_back(
        consultaLoginNoCorpo(padrao, "ConsultarLoteRPS", {"Protocolo", "Extras"}, prestadorEProtocolo));

    auto porRps = consultaLoginNoCorpo(
        padrao, "ConsultarNFSePorRPS", {"Extras", "NumeroRPS", "SerieRPS", "TipoRPS"},
        {Txt("NumeroRPS"), Txt("SerieRPS"), Txt("TipoRPS"), Txt("@CNPJ"), Txt("@InscricaoMunicipal")});
    ops.push_back(porRps);

    auto consulta = consultaLoginNoCorpo(padrao, "ConsultarNFSe",
                                         {"NumeroNota", "Extras", "DataInicial", "DataFinal",
                                          "TomadorCPFCNPJ", "TomadorIM", "IntermediarioRazaoSocial",
                                          "IntermediarioCPFCNPJ", "IntermediarioIM"},
                                         {Txt("@CNPJ"), Txt("@InscricaoMunicipal"), Frag("#Numero"),
                                          Frag("#Periodo"), Frag("#Tomador"), Frag("#Intermediario")});
    consulta.blocos = daBaseLoginNoCorpo("ConsultarNFSe").blocos;
    for (TznBloco& bloco : consulta.blocos.value())
        if (bloco.nome == QLatin1String("Numero")) {
            bloco.argumentos = {Txt("NumeroNota")};
            bloco.exige = {"NumeroNota"};
        }
    ops.push_back(consulta);

    // Keyed by "ChaveNota", unsigned: the request inside the provider's wrapper with the login.
    auto cancelar = requisicaoLoginNoCorpo(
        padrao, "CancelarNFSe", {"ChaveNota", "Extras", "CodigoMunicipioIBGE", "CodigoCancelamento"},
        {Frag("#Pedido")});
    cancelar.template_ = "CancelarNfse.xml";
    cancelar.blocos = std::vector<TznBloco>{
        {"Pedido",
         "PedidoCancelamento.xml",
         {Txt("'Cancelamento_{ChaveNota}"), Txt("ChaveNota!"), Txt("@CNPJ"), Txt("@InscricaoMunicipal"),
          Txt("CodigoMunicipioIBGE=0"), Txt("CodigoCancelamento")},
         {},
         {}}};
    cancelar.assinar = false;
    cancelar.envoltorio = "";
    ops.push_back(cancelar);

    ops.push_back(OperacaoQuebraDeLinha("|"));

    // The caller's document goes to the lote send as it is, with its Extras.
    auto enviarProxy = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Herdar);
    enviarProxy.validacaoProxy = TznValidacaoProxy::Nenhuma;
    ops.push_back(enviarProxy);

    // The queries of the proxy road are the provider's own items.
    ops.push_back(comoOperacaoLoginNoCorpo(MesclarOperacao(daBaseLoginNoCorpo("ConsultarNFSePorRPS"), porRps),
                                           "ConsultarNFSePorRPS_ViaProxy"));
    ops.push_back(comoOperacaoLoginNoCorpo(MesclarOperacao(daBaseLoginNoCorpo("ConsultarNFSe"), consulta),
                                           "ConsultarNota_ViaProxy"));
    return ops;
}

TznDescricaoLayout LayoutCSM()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("CSM");
    l.base = QStringLiteral("ABRASF");
    l.operacoes = OperacoesLoginNoCorpo(QStringLiteral("CSM"));
    l.operacoes.push_back(OperacaoSincronoRecusado());
    return l;
}
