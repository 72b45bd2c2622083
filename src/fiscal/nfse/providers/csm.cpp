#include "fiscal/nfse/providers/abrasf_comum.h"

#include <QRegularExpression>

// CSM: an ABRASF 1.0 member whose web service takes a login and a password inside every request
// body, from the Extras list ("Login", "Senha"; both credentials, so no log or error text shows
// them). The cancellation is keyed by "ChaveNota" and not signed, query replies lose their
// escaped angle brackets, documents get the provider's namespaces, the proxy send hands the
// caller's document over as it is, and there is no synchronous send. Its line break is "|".

TznDescricaoLayout LayoutABRASF();

namespace {

const QString kNamespaceServicoCSM = QStringLiteral("http://www.sistema.com.br/Sistema.Ws.Nfse");
const QString kNamespaceEsquemaCSM = QStringLiteral("http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd");

// The provider's namespaces: the first default one of the old schema becomes its service's, and
// a lote with an "id" right after its name gets the schema's.
QString corrigirXmlCSM(TznCustomNFSe&, TznItemDescrito&, const QString& xml)
{
    QString r = xml;
    static const QRegularExpression antigo(QStringLiteral(" xmlns=\"[^\"]*/Nfse/arquivos/nfse_1\\.xsd\""));
    const QRegularExpressionMatch m = antigo.match(r);
    if (m.hasMatch())
        r.replace(m.capturedStart(), m.capturedLength(),
                  QStringLiteral(" xmlns=\"%1\"").arg(kNamespaceServicoCSM));
    r.replace(QStringLiteral("<LoteRps id="),
              QStringLiteral("<LoteRps xmlns=\"%1\" id=").arg(kNamespaceEsquemaCSM));
    return r;
}

QString semSinaisEscapadosCSM(TznCustomNFSe&, TznItemDescrito&, const QString& resposta)
{
    return QString(resposta).remove(QStringLiteral("&lt;")).remove(QStringLiteral("&gt;"));
}

const QString kFaltaLoginCSM =
    QStringLiteral("Para cidades padrão CSM é necessário incluir no parâmetro Extras o Login e Senha. Ex:\r"
                   "Login=99999999999999;Senha=9999");

// A request of the provider: its parameters, then the login and the password.
TznDescricaoOperacao requisicaoCSM(const QString& apelido, QStringList parametros,
                                   std::vector<TznArgumento> argumentos)
{
    auto o = OperacaoAbrasf(apelido, TznTipoItem::Herdar);
    parametros << QStringLiteral("*Extras:Login") << QStringLiteral("*Extras:Senha");
    o.parametros = parametros;
    argumentos.push_back(Txt("Extras:Login!"));
    argumentos.push_back(Txt("Extras:Senha!"));
    o.argumentos = argumentos;
    o.mensagemExtras = kFaltaLoginCSM;
    return o;
}

TznDescricaoOperacao consultaCSM(const QString& apelido, QStringList parametros,
                                 std::vector<TznArgumento> argumentos)
{
    auto o = requisicaoCSM(apelido, std::move(parametros), std::move(argumentos));
    o.extrairRetorno = semSinaisEscapadosCSM;
    return o;
}

TznDescricaoOperacao comoOperacaoCSM(TznDescricaoOperacao o, const QString& apelido)
{
    o.apelido = apelido;
    return o;
}

TznDescricaoOperacao daBaseCSM(const QString& apelido)
{
    for (const TznDescricaoOperacao& o : LayoutABRASF().operacoes)
        if (o.apelido == apelido)
            return o;
    return {};
}

} // namespace

TznDescricaoLayout LayoutCSM()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("CSM");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    const auto ajustarTx2 = [](TznCustomNFSe& c, TznItemDescrito& item, const QString& xml) {
        return corrigirXmlCSM(c, item, AjustarXmlDoTx2Abrasf(c, xml, false));
    };
    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2", TznTipoItem::Herdar);
    tx2.prepararEnvio = ajustarTx2;
    ops.push_back(tx2);
    auto tx2Proxy = OperacaoAbrasf("GerarXMLPorTX2_ViaProxy", TznTipoItem::Herdar);
    tx2Proxy.prepararEnvio = ajustarTx2;
    ops.push_back(tx2Proxy);

    auto corrigir = OperacaoAbrasf("CorrigirXml", TznTipoItem::Herdar);
    corrigir.corrigir = corrigirXmlCSM;
    ops.push_back(corrigir);

    // The caller's lote inside the provider's request, beside the login.
    auto enviar = requisicaoCSM("EnviarLoteRPS", {"XML", "Extras"}, {Frag("XML!")});
    enviar.template_ = "RecepcionarLoteRps.xml";
    ops.push_back(enviar);
    ops.push_back(
        comoOperacaoCSM(MesclarOperacao(daBaseCSM("EnviarLoteRPS"), enviar), "RetornaNomeArquivoTemplate"));

    const std::vector<TznArgumento> prestadorEProtocolo{Txt("@CNPJ"), Txt("@InscricaoMunicipal"),
                                                        Txt("Protocolo!")};
    ops.push_back(consultaCSM("ConsultarSituacaoLoteRps", {"Protocolo", "Extras"}, prestadorEProtocolo));
    ops.push_back(consultaCSM("ConsultarLoteRPS", {"Protocolo", "Extras"}, prestadorEProtocolo));

    auto porRps = consultaCSM(
        "ConsultarNFSePorRPS", {"Extras", "NumeroRPS", "SerieRPS", "TipoRPS"},
        {Txt("NumeroRPS"), Txt("SerieRPS"), Txt("TipoRPS"), Txt("@CNPJ"), Txt("@InscricaoMunicipal")});
    ops.push_back(porRps);

    auto consulta =
        consultaCSM("ConsultarNFSe",
                    {"NumeroNota", "Extras", "DataInicial", "DataFinal", "TomadorCPFCNPJ", "TomadorIM",
                     "IntermediarioRazaoSocial", "IntermediarioCPFCNPJ", "IntermediarioIM"},
                    {Txt("@CNPJ"), Txt("@InscricaoMunicipal"), Frag("#Numero"), Frag("#Periodo"),
                     Frag("#Tomador"), Frag("#Intermediario")});
    consulta.blocos = daBaseCSM("ConsultarNFSe").blocos;
    for (TznBloco& bloco : consulta.blocos.value())
        if (bloco.nome == QLatin1String("Numero")) {
            bloco.argumentos = {Txt("NumeroNota")};
            bloco.exige = {"NumeroNota"};
        }
    ops.push_back(consulta);

    // Keyed by "ChaveNota", unsigned: the request inside the provider's wrapper with the login.
    auto cancelar =
        requisicaoCSM("CancelarNFSe", {"ChaveNota", "Extras", "CodigoMunicipioIBGE", "CodigoCancelamento"},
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

    auto quebra = OperacaoAbrasf("RetornaStringQuebraDeLinha", TznTipoItem::Herdar);
    quebra.mensagem = "|";
    ops.push_back(quebra);

    // The caller's document goes to the lote send as it is, with its Extras.
    auto enviarProxy = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Herdar);
    enviarProxy.validacaoProxy = TznValidacaoProxy::Nenhuma;
    ops.push_back(enviarProxy);

    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::Recusado);
    sincrono.parametros = QStringList{"XML", "Extras"};
    sincrono.recusa = TznRecusa::SincronoInexistente;
    ops.push_back(sincrono);

    // The queries of the proxy road are the provider's own items.
    ops.push_back(comoOperacaoCSM(MesclarOperacao(daBaseCSM("ConsultarNFSePorRPS"), porRps),
                                  "ConsultarNFSePorRPS_ViaProxy"));
    ops.push_back(
        comoOperacaoCSM(MesclarOperacao(daBaseCSM("ConsultarNFSe"), consulta), "ConsultarNota_ViaProxy"));
    return l;
}
