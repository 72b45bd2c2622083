#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

#include <QRegularExpression>

// ISSWEB: the ABRASF 2.x layout whose provider reads its credentials in every request body (the
// user, the provider's CNPJ and municipal registration joined by "-"; the password and the private
// key of the Extras list, both masked in every log). One RPS goes out synchronously as an escaped
// "GerarNfseEnvio" in "GerarNFSe.xml", its RPS declaration stripped of its attributes; the query
// by RPS and the cancellation (unsigned, with the NFS-e's verification code, code "EE" for none)
// are built from templates of their own; the lote send, the lote query and the NFS-e query of the
// proxy road are refused. Line break "&#xd;".

namespace {

const QString kMensagemCredenciaisIssWeb =
    QStringLiteral("Parâmetros Extras Senha e ChavePrivada são necessários para essa operação.");
const QString kMensagemCancelamentoIssWeb = QStringLiteral(
    "Parâmetros Extras Senha, ChavePrivada e CodigoVerificacao são necessários para essa operação.");

// The credentials after every escaped "GerarNfseEnvio" start tag of the request, when both the
// password and the key are given (the provider then reads the request as sent by the user).
QString credenciaisNoLoteIssWeb(TznCustomNFSe& c, TznItemDescrito& item, const QString& xml)
{
    const QString extras =
        dynamic_cast<TznCollectionItem&>(item).Parametros().GetParamValue(QStringLiteral("Extras"));
    const QString senha = ObterParametroExtra(extras, QStringLiteral("Senha"), false).trimmed();
    const QString chave = ObterParametroExtra(extras, QStringLiteral("ChavePrivada"), false).trimmed();
    if (senha.isEmpty() || chave.isEmpty())
        return xml;
    const QString inicio =
        QStringLiteral("&lt;GerarNfseEnvio xmlns=&quot;http://www.abrasf.org.br/nfse.xsd&quot;&gt;");
    // The values go in escaped twice: once as text of the inner document, once more as the inner
    // document is itself escaped text.
    const auto duasVezes = [](const QString& v) { return EscaparTextoXml(EscaparTextoXml(v)); };
    const QString credenciais = QStringLiteral("&lt;credenciais&gt;&lt;usuario&gt;") +
                                duasVezes(c.CNPJ + QLatin1Char('-') + c.InscricaoMunicipal) +
                                QStringLiteral("&lt;/usuario&gt;&lt;senha&gt;") + duasVezes(senha) +
                                QStringLiteral("&lt;/senha&gt;&lt;chavePrivada&gt;") + duasVezes(chave) +
                                QStringLiteral("&lt;/chavePrivada&gt;&lt;/credenciais&gt;");
    return QString(xml).replace(inicio, inicio + credenciais);
}

// The synchronous document as the provider reads it: the first RPS declaration without its
// attributes, no blank before a ">", escaped (after the city's schema check).
QString documentoSincronoIssWeb(TznCustomNFSe& c, TznItemDescrito&, const QString& xmlEntrada)
{
    ValidarXmlEnvioPeloMapping(c, xmlEntrada);
    QString xml = xmlEntrada;
    const QString marca = QStringLiteral("<InfDeclaracaoPrestacaoServico");
    const qsizetype inicio = xml.indexOf(marca);
    const qsizetype rps = xml.indexOf(QStringLiteral("><Rps><IdentificacaoRps>"));
    if (inicio >= 0 && rps > inicio)
        xml = xml.left(inicio + marca.size()) + xml.mid(rps);
    xml.replace(QStringLiteral(" >"), QStringLiteral(">"));
    return EscaparTextoXml(xml);
}

// The reason goes without accents.
QString motivoSemAcentosIssWeb(TznCustomNFSe&, TznItemDescrito&, const QString& xml)
{
    static const QRegularExpression motivo(QStringLiteral("<MotivoCancelamento>(.*)</MotivoCancelamento>"),
                                           QRegularExpression::InvertedGreedinessOption);
    const QRegularExpressionMatch m = motivo.match(xml);
    if (!m.hasMatch())
        return xml;
    return QString(xml).replace(m.capturedStart(1), m.capturedLength(1),
                                TznXMLItem::TratarAcentos(m.captured(1), true));
}

} // namespace

TznDescricaoLayout LayoutIssWeb()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("ISSWEB");
    l.base = QStringLiteral("ABRASF22");
    auto& ops = l.operacoes;
    const QString usuario = QStringLiteral("'{@CNPJ}-{@InscricaoMunicipal}");

    TznDescricaoOperacao envio = OperacaoEnvioLoteAbrasf22();
    envio.parametros = QStringList{"XML", "EnvioSincrono", "Extras", "*Extras:Senha", "*Extras:ChavePrivada"};
    envio.prepararEnvio = &credenciaisNoLoteIssWeb;
    envio.xpathIdentificador = "//*[local-name()=\"Numero\"]";
    ops.push_back(OperacaoEnvioLoteSincronoDescrito(envio, QStringLiteral("GerarNfse")));

    auto porRps = OperacaoAbrasf("ConsultarNFSePorRPS", TznTipoItem::Soap);
    porRps.parametros =
        QStringList{"NumeroRPS", "SerieRPS", "TipoRPS", "Extras", "*Extras:Senha", "*Extras:ChavePrivada"};
    porRps.template_ = "ConsultarNfsePorRps.xml";
    porRps.argumentos = std::vector<TznArgumento>{
        Txt(usuario),   Txt("Extras:Senha!"),   Txt("Extras:ChavePrivada!"), Txt("NumeroRPS"),
        Txt("TipoRPS"), Frag("@DocumentoCNPJ"), Txt("@InscricaoMunicipal")};
    porRps.mensagemExtras = kMensagemCredenciaisIssWeb;
    porRps.tipoServico = 3;
    porRps.nomeServico = "ConsultarNFsePorRps";
    porRps.prefixoLog = "consultar_nfse_rps_";
    porRps.xpathIdentificador = "//*[local-name()=\"Numero\"]";
    ops.push_back(porRps);

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Herdar);
    cancelar.parametros = QStringList{"NumeroNFSe", "CodigoMunicipioIBGE", "CodigoCancelamento",
                                      "Extras",     "*Extras:Senha",       "*Extras:ChavePrivada"};
    cancelar.argumentos = std::vector<TznArgumento>{Txt(usuario),
                                                    Txt("Extras:Senha!"),
                                                    Txt("Extras:ChavePrivada!"),
                                                    Txt("NumeroNFSe!"),
                                                    Frag("@DocumentoCNPJ"),
                                                    Txt("@InscricaoMunicipal"),
                                                    Txt("Extras:CodigoVerificacao!"),
                                                    Txt("CodigoCancelamento!"),
                                                    Txt("Extras:MotivoCancelamento='ERRO NA EMISSAO.")};
    cancelar.mensagemExtras = kMensagemCancelamentoIssWeb;
    cancelar.assinar = false;
    cancelar.substituicoes = QStringList{"CodigoCancelamento:0>EE"};
    cancelar.prepararEnvio = &motivoSemAcentosIssWeb;
    ops.push_back(cancelar);

    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("&#xd;")));

    ops.push_back(OperacaoRecusada("Enviar_ViaProxy", {"XML", "Extras"}));
    ops.push_back(OperacaoRecusada("ConsultarLote_ViaProxy", {"Protocolo", "Extras"}));
    ops.push_back(OperacaoRecusada("ConsultarNota_ViaProxy", {"NumeroNota", "Extras"}));

    // The lote item sends as its own "EnvioSincrono" says: the proxy road leaves it alone.
    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::Herdar);
    sincrono.envoltorio = "GerarNFSe.xml";
    sincrono.parametroSincrono = QStringLiteral("");
    sincrono.validacaoProxy = TznValidacaoProxy::DoLayout;
    sincrono.prepararEnvio = &documentoSincronoIssWeb;
    ops.push_back(sincrono);

    auto porRpsProxy = OperacaoAbrasf("ConsultarNFSePorRPS_ViaProxy", TznTipoItem::Herdar);
    porRpsProxy.repasse =
        QStringList{"NumeroRPS>NumeroRPS", "SerieRPS>SerieRPS", "TipoRPS>TipoRPS", "Extras>Extras"};
    ops.push_back(porRpsProxy);
    return l;
}
