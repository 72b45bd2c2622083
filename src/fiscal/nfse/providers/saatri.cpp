#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"
#include "fiscal/nfse/providers/saatri_comum.h"

// SAATRI: the provider knows the company by a login and a password in the SOAP envelope of every
// call ("envelope_soap.xml": login, password, request) and takes unsigned documents in the ABRASF
// 2.x shapes: the lote (synchronously "GerarNfse"), the lote query, the query by RPS, the NFS-e
// query by period (from 2014-01-01 to today when the caller gives no whole period) and the
// cancellation, with no signature, whose code "0" goes as "2" and whose municipality may come
// from the Extras ("CodigoMunicipio"). The proxy road's signing gives the document back as it
// came; a lote query answered "E178" is a lote still being processed. Line break "&#xD;&#xA;". The
// login and the password come as the parameters "login" and "senha" or, on the proxy road, as the
// Extras keys of the same names; every log masks both.

namespace {

// The credential `nome` of a request: the item's parameter, else the Extras key of that name. A
// caller on the proxy road (with Extras) is told which Extras key is missing; a direct caller,
// which parameter.
QString credencialSaatri(TznParams& p, const QString& nome)
{
    const QString direto = p.ParamExists(nome) ? p.GetParamValue(nome) : QString();
    if (!direto.isEmpty())
        return direto;
    const QString extras =
        p.ParamExists(QStringLiteral("Extras")) ? p.GetParamValue(QStringLiteral("Extras")) : QString();
    const QString doExtras = ObterParametroExtra(extras, nome, false);
    if (!doExtras.trimmed().isEmpty())
        return doExtras.trimmed();
    if (!extras.trimmed().isEmpty() || !p.ParamExists(nome))
        Lancar<EznNFSeProxyException>(QStringLiteral("Parâmetro Extra \"%1\" não possui valor").arg(nome));
    return p.ReadParamValue(nome, true);
}

bool eEnvelopeSoap11Saatri(const QString& xml)
{
    if (!xml.contains(QStringLiteral("Envelope")))
        return false;
    try {
        TznXPath doc(xml);
        return NomeLocal(doc.Raiz()) == QStringLiteral("Envelope") &&
               UriNamespace(doc.Raiz()) == QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
    } catch (const std::exception&) {
        return false;
    }
}

// The lote goes with the accents the component's setting leaves, then into the login envelope.
QString loteNoEnvelopeSaatri(TznCustomNFSe& c, TznItemDescrito& item, const QString& xml)
{
    return EnveloparComLoginSaatri(c, item, TznXMLItem::TratarAcentos(xml, c.RemoverAcentos));
}

// The period goes whole or not at all: with one of its two dates missing, the query asks every
// NFS-e since the layout went live, as with none.
class TznConsultarNFSeSaatri : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznConsultarNFSeSaatri"); }
    QString MontarXMLEnvio(TznCustomNFSe& componente) override
    {
        TznParams& p = Parametros();
        if (p.GetParamValue(QStringLiteral("DataInicial")).trimmed().isEmpty() ||
            p.GetParamValue(QStringLiteral("DataFinal")).trimmed().isEmpty()) {
            p.SetParamValue(QStringLiteral("DataInicial"), QString());
            p.SetParamValue(QStringLiteral("DataFinal"), QString());
        }
        return TznItemSoapDescrito::MontarXMLEnvio(componente);
    }
};

} // namespace

QString EnveloparComLoginSaatri(TznCustomNFSe& c, TznItemDescrito& item, const QString& xml)
{
    TznParams& p = dynamic_cast<TznCollectionItem&>(item).Parametros();
    const QString login = credencialSaatri(p, QStringLiteral("login"));
    const QString senha = credencialSaatri(p, QStringLiteral("senha"));
    // A request that already is an envelope (the synchronous proxy's) is not wrapped twice.
    if (eEnvelopeSoap11Saatri(xml))
        return xml;
    return TznCustomNFSe::RemoverQuebrasDeLinha(c.FormatarTemplate(
        QStringLiteral("envelope_soap.xml"), {EscaparTextoXml(login), EscaparTextoXml(senha), xml}));
}

QStringList CredenciaisSaatri()
{
    return {"*login", "*senha", "*Extras:login", "*Extras:senha"};
}

TznDescricaoOperacao ComLoginSaatri(TznDescricaoOperacao operacao)
{
    QStringList parametros = operacao.parametros.value_or(QStringList{});
    if (!parametros.contains(QStringLiteral("Extras")))
        parametros << QStringLiteral("Extras");
    parametros << CredenciaisSaatri();
    operacao.parametros = parametros;
    operacao.prepararEnvio = &EnveloparComLoginSaatri;
    return operacao;
}

TznDescricaoOperacao OperacaoEnvioLoteComLoginSaatri()
{
    TznDescricaoOperacao envio = ComLoginSaatri(OperacaoEnvioLoteAbrasf22());
    envio.prepararEnvio = &loteNoEnvelopeSaatri;
    // A synchronous request holds no lote: its RPS number names the logs.
    envio.xpathIdentificador = "(//*[local-name()=\"NumeroLote\"]|//*[local-name()=\"Numero\"])";
    return envio;
}

TznDescricaoOperacao OperacaoEnvioLoteSaatri()
{
    return OperacaoEnvioLoteSincronoDescrito(OperacaoEnvioLoteComLoginSaatri(), QStringLiteral("GerarNfse"));
}

TznDescricaoOperacao OperacaoAssinaturaSaatri()
{
    // Nothing is signed: the document goes back as it came.
    auto assinar = OperacaoAbrasf("AssinarXML_ViaProxy", TznTipoItem::Resposta);
    assinar.parametros = QStringList{"XML", "Extras"};
    assinar.argumentos = std::vector<TznArgumento>{Frag("XML")};
    return assinar;
}

TznDescricaoLayout LayoutSaatri()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("SAATRI");
    l.base = QStringLiteral("ABRASF22");
    // The provider's operations only: no direct signing, situation query, NFS-e query, common
    // field or direct TX2 conversion.
    l.apelidos = QStringList{"EnviarLoteRPS",           "CorrigirXml",
                             "ConsultarLoteRPS",        "ConsultarNFSeServicoPrestado",
                             "ConsultarNFSePorRPS",     "CancelarNFSe",
                             "GerarRegisterXml",        "RetornaChave",
                             "ExtractEscapedContent",   "RetornaStringQuebraDeLinha",
                             "GerarXMLPorTX2_ViaProxy", "Enviar_ViaProxy",
                             "EnviarSincrono_ViaProxy", "ConsultarLote_ViaProxy",
                             "ConsultarNota_ViaProxy",  "ConsultarNFSePorRPS_ViaProxy",
                             "CancelarNota_ViaProxy",   "AssinarXML_ViaProxy"};
    auto& ops = l.operacoes;

    ops.push_back(OperacaoEnvioLoteSaatri());

    // The provider's own lote query reads its protocol as "Protocolo" (the 2.x base's reads it as
    // "PROTOCOLO"): a blank one is refused by that name.
    TznDescricaoOperacao lote =
        OperacaoDoLayout(QStringLiteral("ABRASF22"), QStringLiteral("ConsultarLoteRPS"));
    lote.argumentos = std::vector<TznArgumento>{Frag("#Prestador"), Txt("Protocolo!")};
    ops.push_back(ComLoginSaatri(lote));

    TznDescricaoOperacao porRps =
        OperacaoDoLayout(QStringLiteral("ABRASF22"), QStringLiteral("ConsultarNFSePorRPS"));
    ops.push_back(ComLoginSaatri(porRps));

    auto prestado = OperacaoAbrasf("ConsultarNFSeServicoPrestado", TznTipoItem::Soap);
    prestado.parametros =
        QStringList{"NumeroNFSe", "DataInicial", "DataFinal", "TomadorCPFCNPJ", "TomadorIM", "Pagina"};
    prestado.template_ = "consultarNfseServicoPrestado.xml";
    prestado.argumentos = std::vector<TznArgumento>{Frag("#Prestador"), Frag("#Numero"), Frag("#Periodo"),
                                                    Frag("#Tomador"), Txt("Pagina=1")};
    prestado.blocos = std::vector<TznBloco>{
        {"Prestador", "Prestador.xml", {Frag("@DocumentoCNPJ"), Txt("@InscricaoMunicipal")}, {"@CNPJ"}, {}},
        {"Numero", "NumeroNfse.xml", {Txt("NumeroNFSe")}, {"NumeroNFSe"}, {}},
        // The provider wants a period: without one, every NFS-e since the layout went live.
        {"Periodo", "PeriodoEmissao.xml", {Txt("DataInicial=2014-01-01"), Txt("DataFinal=@Hoje")}, {}, {}},
        {"Tomador",
         "Tomador.xml",
         {Frag("&TomadorCPFCNPJ"), Txt("TomadorIM")},
         {"TomadorCPFCNPJ"},
         {"<InscricaoMunicipal></InscricaoMunicipal>"}}};
    prestado.tipoServico = 6;
    prestado.nomeServico = "ConsultarNFSe";
    prestado.acaoSoap = "ConsultarNfseServicoPrestado";
    prestado.prefixoLog = "consultar_nfse_";
    prestado.xpathIdentificador = "//*[local-name()=\"NumeroNfse\"]";
    prestado.extracao = TznExtracao::CorpoSoap;
    auto consulta = ComLoginSaatri(prestado);
    consulta.tipo = TznTipoItem::Proprio;
    consulta.fabrica = [consulta] { return std::make_unique<TznConsultarNFSeSaatri>(consulta); };
    ops.push_back(consulta);

    // Unsigned; the cancellation inside the provider's operation element, both built before the
    // login envelope goes around them.
    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Soap);
    cancelar.parametros = QStringList{"NumeroNFSe", "CodigoMunicipioIBGE", "CodigoCancelamento", "Extras"};
    cancelar.template_ = "CancelarNfse.xml";
    cancelar.argumentos = std::vector<TznArgumento>{Frag("#Pedido")};
    cancelar.blocos = std::vector<TznBloco>{
        {"Pedido",
         "CancelarNfseEnvio.xml",
         {Txt("'C1"), Txt("NumeroNFSe!"), Frag("@DocumentoCNPJ"), Txt("@InscricaoMunicipal"),
          Txt("CodigoMunicipioIBGE=Extras:CodigoMunicipio=@CodigoIBGE"), Txt("CodigoCancelamento!")},
         {},
         {}}};
    cancelar.substituicoes = QStringList{"CodigoCancelamento:0>2"};
    cancelar.tipoServico = 5;
    cancelar.nomeServico = "CancelarNFSe";
    cancelar.prefixoLog = "cancelar_nfse_";
    cancelar.xpathIdentificador = "//*[local-name()=\"Numero\"]";
    cancelar.extracao = TznExtracao::CorpoSoap;
    ops.push_back(ComLoginSaatri(cancelar));

    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("&#xD;&#xA;")));
    ops.push_back(OperacaoAssinaturaSaatri());

    // The synchronous lote goes in the provider's operation, then the target's login envelope.
    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::Herdar);
    sincrono.envoltorio = "GerarNFSe.xml";
    ops.push_back(sincrono);

    auto consultaLote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    consultaLote.errosEmProcessamento = QStringList{"E178"};
    ops.push_back(consultaLote);

    // The queries take the Extras along: the login and the password are there.
    auto porRpsProxy = OperacaoAbrasf("ConsultarNFSePorRPS_ViaProxy", TznTipoItem::Herdar);
    porRpsProxy.repasse =
        QStringList{"NumeroRPS>NumeroRPS", "SerieRPS>SerieRPS", "TipoRPS>TipoRPS", "Extras>Extras"};
    ops.push_back(porRpsProxy);

    // The number may be blank: the query then asks for the NFS-e of the period.
    auto nota = OperacaoAbrasf("ConsultarNota_ViaProxy", TznTipoItem::Herdar);
    nota.repasse = QStringList{"NumeroNota>NumeroNFSe", "Extras>Extras"};
    for (const char* extra : {"DataInicial", "DataFinal", "TomadorCPFCNPJ", "TomadorIM", "Pagina"})
        nota.repasse->append(QStringLiteral("Extras:%1>%1").arg(QLatin1String(extra)));
    ops.push_back(nota);
    return l;
}
