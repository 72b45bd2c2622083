#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

#include <QRegularExpression>

// Belo Horizonte (BHISS): an ABRASF 1.0 member on its own schema namespace. Every request goes as
// escaped text in "nfseDadosMsg" inside an element named after it ("...Request"), beside the
// version header; one NFS-e can also be generated synchronously ("GerarNfse"), and a document
// sent to the other service is refused before anything leaves. Its line break is "|".

namespace {

const QString kMensagensBeloHorizonte = QStringLiteral("//*[local-name()=\"MensagemRetorno\"]");

// The request element a document names as its root, whatever prefix it carries.
bool temElementoBeloHorizonte(const QString& xml, const QString& elemento)
{
    return xml.contains(QRegularExpression(QStringLiteral("<([A-Za-z0-9_]+:)?%1[\\s>/]").arg(elemento)));
}

// Wraps the request for the provider: escaped exactly once whatever the city's escaping setting
// did to it before (the proxy road escapes a document when the city asks it to).
TznGancho envoltorioBeloHorizonte(const QString& requisicao, const QString& proibido = QString(),
                                  const QString& mensagemProibido = QString())
{
    return [=](TznCustomNFSe& c, TznItemDescrito&, const QString& xml) {
        const QString documento =
            xml.trimmed().startsWith(QStringLiteral("&lt;")) ? DesescaparTextoXml(xml) : xml;
        if (!proibido.isEmpty() && temElementoBeloHorizonte(documento, proibido))
            Lancar<EznNFSeXmlInvalidoServico>(mensagemProibido);
        return c.FormatarTemplate(requisicao + QStringLiteral("Request.xml"),
                                  {TznCustomNFSe::CodificarXml(documento)});
    };
}

TznDescricaoOperacao operacaoBeloHorizonte(const QString& apelido, const QString& requisicao)
{
    auto o = OperacaoAbrasf(apelido, TznTipoItem::Herdar);
    o.prepararEnvio = envoltorioBeloHorizonte(requisicao);
    return o;
}

TznGancho validacaoBeloHorizonte()
{
    return ValidacaoNoEsquemaDoProvedor(QStringLiteral("http://www.abrasf.org.br/nfse.xsd"),
                                        QStringLiteral("nfse-municipal/BHISS/nfse.xsd"));
}

// The request a service name asks for: the lote (also when the name is blank) or the synchronous
// "GerarNfseEnvio", in any letter case; any other name is refused.
QString servicoBeloHorizonte(const QString& nome)
{
    for (const QString& conhecido : {QStringLiteral("EnviarLoteRpsEnvio"), QStringLiteral("GerarNfseEnvio")})
        if (nome.compare(conhecido, Qt::CaseInsensitive) == 0)
            return conhecido;
    if (nome.isEmpty())
        return QStringLiteral("EnviarLoteRpsEnvio");
    Lancar<EznNFSeCollectionException>(QStringLiteral("NomeServico \"%1 é inválido.").arg(nome));
}

// The converted lote as the request of the service, in the provider's namespace.
QString pedidoBeloHorizonte(TznCustomNFSe& c, const QString& xml, const QString& servico)
{
    QString r = AjustarXmlDoTx2Abrasf(c, xml, false);
    const QString abrasf = QStringLiteral(" xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"");
    const qsizetype i = r.indexOf(abrasf);
    if (i >= 0)
        r.remove(i, abrasf.size());
    r.replace(QStringLiteral("&amp;amp;"), QStringLiteral("&amp;"));
    const qsizetype raiz = r.indexOf(QStringLiteral("<EnviarLoteRpsEnvio"));
    if (raiz >= 0)
        r.replace(raiz, 19, QStringLiteral("<%1 xmlns=\"http://www.abrasf.org.br/nfse.xsd\"").arg(servico));
    r.replace(QStringLiteral("</EnviarLoteRpsEnvio>"), QStringLiteral("</%1>").arg(servico));
    // The provider's lote names its layout version.
    if (!r.contains(QStringLiteral(" versao=\"")))
        r.replace(QStringLiteral("<LoteRps "), QStringLiteral("<LoteRps versao=\"1.00\" "));
    return r;
}

// The screen's TX2 as the request the Extras name ("NomeServico": the lote, the default, or the
// synchronous "GerarNfseEnvio", which holds a lote of its own). The screen names no service: it
// asks for the synchronous issue by "EnvioSincrono=true", which only "GerarNfse" takes, so that
// is the request it gets.
QString tx2ProxyBeloHorizonte(TznCustomNFSe& c, TznItemDescrito& item, const QString& xml)
{
    auto* colecao = dynamic_cast<TznCollectionItem*>(&item);
    const QString extras =
        colecao ? colecao->Parametros().GetParamValue(QStringLiteral("Extras")) : QString();
    QString nome = ObterParametroExtra(extras, QStringLiteral("NomeServico"), false).trimmed();
    if (nome.isEmpty() && ObterParametroExtra(extras, QStringLiteral("EnvioSincrono"), false)
                                  .trimmed()
                                  .compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        nome = QStringLiteral("GerarNfseEnvio");
    return pedidoBeloHorizonte(c, xml, servicoBeloHorizonte(nome));
}

// The direct conversion names its request by its own parameter "NomeServico".
QString tx2DiretoBeloHorizonte(TznCustomNFSe& c, TznItemDescrito& item, const QString& xml)
{
    auto* colecao = dynamic_cast<TznCollectionItem*>(&item);
    const QString nome =
        colecao ? colecao->Parametros().GetParamValue(QStringLiteral("NomeServico")).trimmed() : QString();
    return pedidoBeloHorizonte(c, xml, servicoBeloHorizonte(nome));
}

} // namespace

TznDescricaoLayout LayoutBeloHorizonte()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("BeloHorizonte");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    // The direct road builds what the proxy's does: the TX2 becomes the whole request its
    // "NomeServico" names (the lote or the synchronous issue), which the signer signs as it stands
    // and the send wraps for its own service.
    auto tx2Direto = OperacaoAbrasf("GerarXMLPorTX2", TznTipoItem::Herdar);
    tx2Direto.parametros = QStringList{"ArquivoTX2", "NomeServico=EnviarLoteRpsEnvio"};
    tx2Direto.secaoMapping = QStringLiteral("ENVIAR");
    tx2Direto.prepararEnvio = tx2DiretoBeloHorizonte;
    ops.push_back(tx2Direto);

    auto assinar = OperacaoDoLayout(QStringLiteral("ABRASF"), QStringLiteral("AssinarXML_ViaProxy"));
    assinar.apelido = QStringLiteral("AssinarXML");
    ops.push_back(assinar);

    auto enviar = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Herdar);
    enviar.prepararEnvio =
        envoltorioBeloHorizonte("RecepcionarLoteRps", "GerarNfseEnvio",
                                "Xml inválido para o Serviço EnviarLoteRpsEnvio.Para este xml, utilizar o "
                                "envio Síncrono.");
    enviar.xpathIdentificador = "(//*[local-name()=\"NumeroLote\"]|//*[local-name()=\"Numero\"])[1]";
    ops.push_back(enviar);

    auto gerar = OperacaoAbrasf("GerarNfse", TznTipoItem::Soap);
    gerar.parametros = QStringList{"XML"};
    gerar.prepararEnvio =
        envoltorioBeloHorizonte("GerarNfse", "EnviarLoteRpsEnvio",
                                "Xml inválido para o Serviço GerarNfseEnvio.Para este xml, utilizar o envio "
                                "Assíncrono.");
    gerar.tipoServico = 6;
    gerar.nomeServico = "GerarNfse";
    gerar.prefixoLog = "gerar_nfse_";
    gerar.xpathIdentificador = enviar.xpathIdentificador;
    // As the lote's: a request the provider takes under a protocol leaves the print pointer files.
    gerar.xpathProtocolo = "//*[local-name()=\"Protocolo\"]";
    gerar.xpathMensagens = kMensagensBeloHorizonte;
    gerar.ponteirosImpressao = true;
    ops.push_back(gerar);

    ops.push_back(operacaoBeloHorizonte("ConsultarSituacaoLoteRPS", "ConsultarSituacaoLoteRps"));
    ops.push_back(operacaoBeloHorizonte("ConsultarLoteRPS", "ConsultarLoteRps"));
    auto porRps = operacaoBeloHorizonte("ConsultarNFSePorRPS", "ConsultarNfsePorRps");
    porRps.xpathIdentificador = "//*[local-name()=\"IdentificacaoRps\"]/*[local-name()=\"Numero\"] + "
                                "//*[local-name()=\"IdentificacaoRps\"]/*[local-name()=\"Serie\"] + "
                                "//*[local-name()=\"IdentificacaoRps\"]/*[local-name()=\"Tipo\"]";
    ops.push_back(porRps);

    // The taker and the intermediary are named by CPF or CNPJ, whichever their digits make.
    auto consulta = operacaoBeloHorizonte("ConsultarNFSe", "ConsultarNfse");
    consulta.blocos = std::vector<TznBloco>{
        {"Numero", "NumeroNfse.xml", {Txt("NumeroNFSe")}, {"NumeroNFSe"}, {}},
        {"Periodo",
         "PeriodoEmissao.xml",
         {Txt("DataInicial"), Txt("DataFinal")},
         {"DataInicial", "DataFinal"},
         {}},
        {"Tomador",
         "Tomador.xml",
         {Frag("&TomadorCPFCNPJ"), Txt("TomadorIM")},
         {"TomadorCPFCNPJ"},
         {"<InscricaoMunicipal></InscricaoMunicipal>"}},
        {"Intermediario",
         "IntermediarioServico.xml",
         // The provider's schema names the intermediary by document only: no company name.
         {Frag("&IntermediarioCPFCNPJ"), Txt("IntermediarioIM")},
         {"IntermediarioCPFCNPJ"},
         {"<InscricaoMunicipal></InscricaoMunicipal>"}}};
    ops.push_back(consulta);

    // The cancellation names the city's municipality; with no code given the provider's "2".
    auto cancelar = operacaoBeloHorizonte("CancelarNFSe", "CancelarNfse");
    cancelar.argumentos = std::vector<TznArgumento>{Txt("?UsarIdCancelamento:'Cancelamento_{NumeroNFSe}"),
                                                    Txt("NumeroNFSe!"),
                                                    Txt("@CNPJ"),
                                                    Txt("@InscricaoMunicipal"),
                                                    Txt("@CodigoIBGE"),
                                                    Txt("CodigoCancelamento=2"),
                                                    Frag("$assinatura")};
    cancelar.substituicoes = QStringList{"CodigoCancelamento:0>2"};
    cancelar.envoltorio = "Documento.xml";
    ops.push_back(cancelar);

    // The cancellation key the proxy splits: the number and the code, both required (a blank one
    // is missing, named as such).
    auto chave = OperacaoAbrasf("RetornaChave", TznTipoItem::Herdar);
    chave.parametros = QStringList{"NumeroNFSe", "CodigoCancelamento"};
    chave.argumentos =
        std::vector<TznArgumento>{Frag("NumeroNFSe!"), Frag("'_"), Frag("CodigoCancelamento!")};
    ops.push_back(chave);

    ops.push_back(OperacaoQuebraDeLinha("|"));

    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2_ViaProxy", TznTipoItem::Herdar);
    tx2.prepararEnvio = tx2ProxyBeloHorizonte;
    ops.push_back(tx2);

    // Both sends check the document against the provider's own schema (while the city checks
    // before sending): its requests are in the provider's namespace, which the ABRASF schema of
    // the base's mapping does not declare, so that check would refuse every one of them.
    auto enviarProxy = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Herdar);
    enviarProxy.envoltorio = "Documento.xml";
    enviarProxy.validacaoProxy = TznValidacaoProxy::DoLayout;
    enviarProxy.prepararEnvio = validacaoBeloHorizonte();
    ops.push_back(enviarProxy);

    // The code of a key "Numero_Codigo" wins over the Extras'; the municipality is the city's.
    auto cancelarProxy = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::Herdar);
    cancelarProxy.repasse = QStringList{"@CodigoIBGE>CodigoMunicipioIBGE", "Chave:1>CodigoCancelamento"};
    ops.push_back(cancelarProxy);

    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::Herdar);
    sincrono.alvo = "GerarNfse";
    sincrono.envoltorio = "Documento.xml";
    sincrono.validacaoProxy = TznValidacaoProxy::DoLayout;
    sincrono.prepararEnvio = validacaoBeloHorizonte();
    ops.push_back(sincrono);
    return l;
}
