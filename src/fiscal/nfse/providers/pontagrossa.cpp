#include "fiscal/nfse/engine/assinador.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// PontaGrossa: a layout of its own (no base) on ABRASF 2.x documents, every request carrying the
// provider's header ("cabecalho.xml", a CDATA block of version "0100"). Each RPS of a lote is signed
// on its "Rps" by its identifier, then the lote ("LoteRps", its signature after it) or the
// synchronous request ("Rps"); the NFS-e is asked as a range of one number ("ConsultarNfseFaixa"),
// the cancellation goes with the city's municipality (4119905) and a signed "InfPedidoCancelamento"
// ("C1", code "2" when none is given), the synchronous issue through "GerarNfse". The send log is
// read back for the print register once the provider's wrapper is taken off. Line break "#13#10"
// (those six characters).

TznDescricaoLayout LayoutABRASF();

namespace {

// The header every request carries, as the provider writes it, and the wrapper around the lote; the
// send log is read back without either (the print register and the print pointer files).
const QString kCabecalhoPontaGrossa = QStringLiteral(
    "<cabecalho><![CDATA[<cabecalho xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" versao=\"0100\"><versaoDados>0100</versaoDados></cabecalho>]]>"
    "</cabecalho>");
const QString kNamespacePontaGrossa = QStringLiteral("http://nfse.pontagrossa.pr.gov.br/");

QString desembrulharPontaGrossa(const QString& texto)
{
    QString r = ExtrairCorpoSoap(texto);
    const qsizetype i = r.indexOf(kCabecalhoPontaGrossa, 0, Qt::CaseInsensitive);
    if (i >= 0)
        r.remove(i, kCabecalhoPontaGrossa.size());
    r.remove(QStringLiteral("<![CDATA[")).remove(QStringLiteral("]]>"));
    const QString inicio = QStringLiteral("<RecepcionarLoteRps xmlns=\"%1\"><xml><?xml version=\"1.0\" "
                                          "encoding=\"utf-8\"?> ")
                               .arg(kNamespacePontaGrossa);
    const qsizetype a = r.indexOf(inicio);
    if (a >= 0)
        r.remove(a, inicio.size());
    const QString fim = QStringLiteral(" </xml></RecepcionarLoteRps>");
    const qsizetype f = r.indexOf(fim);
    if (f >= 0)
        r.remove(f, fim.size());
    return r;
}

TznSignerX assinadorPontaGrossa(TznCustomNFSe& c, const QString& elemento, int tipo)
{
    TznSignerX assinador;
    TznAssinarXML().ConfigurarAssinador(assinador, c);
    assinador.SetElementoAssinatura(elemento);
    assinador.IdTag = c.ConfiguracoesWebService.IdTag;
    assinador.TipoAssinatura = tipo;
    assinador.ModoAssinatura = 0;
    return assinador;
}

// The signer: the RPS identifiers when the city generates them, each RPS of a lote on its "Rps" (by
// the identifier it carries; one without is left unsigned), then the lote on "LoteRps" (its
// signature after it) or the synchronous request on its "Rps".
class TznAssinarXmlPG : public TznCollectionItem, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    void RegisterParams() override { DeclararParametros(Parametros()); }
    QString NomeClasse() const override { return QStringLiteral("TznAssinarXmlPG"); }
    void Execute(TznCustomNFSe& c) override
    {
        QString xml = Parametros().ReadParamValue(QStringLiteral("XML"), true);
        TznSignerX rps = assinadorPontaGrossa(c, QStringLiteral("Rps"), 3);
        if (c.ConfiguracoesWebService.IdRpsAutomatico) {
            rps.XPathNoAssinatura =
                QStringLiteral("//*[local-name()=\"InfDeclaracaoPrestacaoServico\"]//*[local-name()=\"Rps\"]");
            rps.XPathIdentificacaoRps =
                QStringLiteral("//*[local-name()=\"Rps\"][%d]//*[local-name()=\"IdentificacaoRps\"]");
            // The provider's lote and its synchronous issue only.
            rps.RaizesIdRps =
                QStringList{QStringLiteral("EnviarLoteRpsEnvio"), QStringLiteral("GerarNfseEnvio")};
            xml = TznSignerX::GerarIdRps(c, xml, rps);
        }
        xml = TznXMLItem::TratarAcentos(xml, c.RemoverAcentos);
        TznXPath doc(xml);
        const bool sincrono = !doc.Selecionar(QStringLiteral("//*[local-name()=\"GerarNfseEnvio\"]")).empty();
        QString id;
        ObterValorXPath(xml,
                        sincrono ? QStringLiteral("//*[local-name()=\"Rps\"]/@%1").arg(rps.IdTag)
                                 : QStringLiteral("//*[local-name()=\"LoteRps\"]/@%1").arg(rps.IdTag),
                        id);
        QStringList ids;
        for (xmlNode* n : doc.Selecionar(QStringLiteral("//*[local-name()=\"ListaRps\"]/*[local-name()=\"Rps\"]/"
                                                        "*[local-name()=\"InfDeclaracaoPrestacaoServico\"]/"
                                                        "*[local-name()=\"Rps\"]"))) {
            const QString valor = AtributoDoNo(n, rps.IdTag).trimmed();
            if (!valor.isEmpty())
                ids << valor;
        }
        if (!ids.isEmpty())
            xml = rps.AssinarTodos(c, xml, ids);
        if (sincrono) {
            rps.XPathNoAssinatura =
                QStringLiteral("/*[local-name()=\"GerarNfseEnvio\"]/*[local-name()=\"Rps\"]");
            SetResponse(rps.Assinar(c, xml, id.trimmed()));
        } else {
            SetResponse(assinadorPontaGrossa(c, QStringLiteral("LoteRps"), 2).Assinar(c, xml, id.trimmed()));
        }
    }
};

// The cancellation: the request ("C1") with the city's municipality and the code ("2" when blank),
// its "InfPedidoCancelamento" signed, inside "CancelarNfse.xml" after the header.
class TznCancelarNFSePG : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznCancelarNFSePG"); }
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        const QString numero = Parametros().ReadParamValue(QStringLiteral("NumeroNFSe"), true);
        QString codigo = Parametros().GetParamValue(QStringLiteral("CodigoCancelamento")).trimmed();
        if (codigo.isEmpty())
            codigo = QStringLiteral("2");
        try {
            const QString pedido = c.FormatarTemplate(
                QStringLiteral("CancelamentoEnvio.xml"),
                {QStringLiteral("C1"), EscaparTextoXml(numero), ValorDe(c, Parametros(), QStringLiteral("@DocumentoCNPJ")),
                 c.FormatarTemplate(QStringLiteral("InscricaoMunicipal.xml"), {EscaparTextoXml(c.InscricaoMunicipal)}),
                 QStringLiteral("4119905"),
                 c.FormatarTemplate(QStringLiteral("CodigoCancelamento.xml"), {EscaparTextoXml(codigo)})});
            const QString assinado =
                assinadorPontaGrossa(c, QStringLiteral("InfPedidoCancelamento"), 3).Assinar(c, pedido, QStringLiteral("C1"));
            return Envelopar(c, c.FormatarTemplate(QStringLiteral("CancelarNfse.xml"),
                                                    {c.FormatarTemplate(QStringLiteral("cabecalho.xml"), {}),
                                                     RemoverDeclaracaoXml(assinado)}));
        } catch (const EznNFSeException&) {
            throw;
        } catch (const EznException& e) {
            Lancar<EznNFSeException>(e.Mensagem());
        }
    }
};

TznBloco blocoPontaGrossa(const char* nome, const char* modelo, std::vector<TznArgumento> argumentos)
{
    TznBloco b;
    b.nome = QLatin1String(nome);
    b.template_ = QLatin1String(modelo);
    b.argumentos = std::move(argumentos);
    return b;
}

// The blocks the queries fill: the header, the provider's document and registration.
std::vector<TznBloco> blocosPontaGrossa()
{
    return {blocoPontaGrossa("Cabecalho", "cabecalho.xml", {}),
            blocoPontaGrossa("CpfCnpj", "CpfCnpj.xml", {Frag("@DocumentoCNPJ")}),
            blocoPontaGrossa("InscricaoMunicipal", "InscricaoMunicipal.xml", {Txt("@InscricaoMunicipal")}),
            // The provider's group: its document's CpfCnpj, then its registration.
            blocoPontaGrossa("Prestador", "Prestador.xml", {Frag("#CpfCnpj"), Frag("#InscricaoMunicipal")})};
}

TznDescricaoOperacao consultaPontaGrossa(const char* apelido, int tipo, const char* servico, const char* prefixo,
                                         const char* modelo, std::vector<TznArgumento> argumentos,
                                         const QString& identificador)
{
    auto o = OperacaoAbrasf(QLatin1String(apelido), TznTipoItem::Soap);
    o.template_ = QLatin1String(modelo);
    o.blocos = blocosPontaGrossa();
    o.argumentos = std::move(argumentos);
    o.tipoServico = tipo;
    o.nomeServico = QLatin1String(servico);
    o.prefixoLog = QLatin1String(prefixo);
    o.xpathIdentificador = identificador;
    return o;
}

} // namespace

TznDescricaoLayout LayoutPontaGrossa()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("PontaGrossa");
    auto& ops = l.operacoes;
    const auto proxyAbrasf = OperacoesProxyAbrasf();
    const auto doProxy = [&proxyAbrasf](const char* apelido) {
        return OperacaoDaLista(proxyAbrasf, QLatin1String(apelido));
    };
    const auto utilitarias = OperacoesUtilitariasAbrasf(QStringLiteral("#13#10"));
    const auto utilitaria = [&utilitarias](const char* apelido) {
        return OperacaoDaLista(utilitarias, QLatin1String(apelido));
    };
    const auto ajustar = [](TznCustomNFSe& c, TznItemDescrito&, const QString& xml) {
        return AjustarXmlDoTx2Abrasf(c, xml, true);
    };

    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2", TznTipoItem::GerarXmlPorTx2);
    tx2.parametros = QStringList{"ArquivoTX2"};
    tx2.secaoMapping = "XMLENVIO";
    tx2.prepararEnvio = ajustar;
    ops.push_back(tx2);

    auto assinar = OperacaoAbrasf("AssinarXML", TznTipoItem::Proprio);
    assinar.parametros = QStringList{"XML", "Extras"};
    assinar.fabrica = [assinar] { return std::make_unique<TznAssinarXmlPG>(assinar); };
    ops.push_back(assinar);

    // The lote as the caller wrapped it; "GerarNfse" while "EnvioSincrono" is "true". The log is
    // named by the lote's number (the RPS's, for a synchronous request), read inside "<xml>".
    auto envio = OperacaoEnvioLoteAbrasf22();
    envio.parametros = QStringList{"EnvioSincrono", "XML"};
    envio.elementoMensagem = "xml";
    envio.xpathIdentificador = "(//*[local-name()=\"NumeroLote\"]|//*[local-name()=\"Numero\"])[1]";
    ops.push_back(OperacaoEnvioLoteSincronoDescrito(envio, QStringLiteral("GerarNfse"), QStringLiteral("GerarNfse")));

    ops.push_back(OperacaoAbrasf("CorrigirXml", TznTipoItem::Corrigir));
    ops.push_back(utilitaria("RetornaChave"));
    ops.push_back(OperacaoCampoComumAbrasf(
        "//*[local-name()=\"Rps\" or local-name()=\"InfDeclaracaoPrestacaoServico\"][%d]//*[local-name()="
        "\"Prestador\"]/*[local-name()=\"CpfCnpj\"]/*[local-name()=\"Cnpj\"]"));
    ops.push_back(utilitaria("RetornaStringQuebraDeLinha"));

    auto lote = consultaPontaGrossa("ConsultarLoteRPS", 2, "ConsultarLoteRps", "consultar_lote_rps_",
                                    "ConsultarLoteRPS.xml",
                                    {Frag("#Cabecalho"), Frag("#Prestador"), Txt("Protocolo!")},
                                    "//*[local-name()=\"Protocolo\"]");
    lote.parametros = QStringList{"Protocolo"};
    ops.push_back(lote);

    auto porRps = consultaPontaGrossa(
        "ConsultarNFSePorRPS", 3, "ConsultarNFsePorRps", "consultar_nfse_rps_", "ConsultarNfsePorRps.xml",
        {Frag("#Cabecalho"), Txt("NumeroRPS"), Txt("SerieRPS"), Txt("TipoRPS"), Frag("#CpfCnpj"),
         Frag("#InscricaoMunicipal")},
        "(//*[local-name()=\"Numero\"])[1] + (//*[local-name()=\"Serie\"])[1] + (//*[local-name()=\"Tipo\"])[1]");
    porRps.parametros = QStringList{"Extras", "NumeroRPS", "SerieRPS", "TipoRPS"};
    ops.push_back(porRps);

    // One number asked as a range of one, page 1.
    auto nota = consultaPontaGrossa("ConsultarNFSe", 4, "ConsultarNfseFaixa", "consultar_nfse_",
                                    "ConsultarNfseFaixa.xml",
                                    {Frag("#Cabecalho"), Frag("#CpfCnpj"), Frag("#InscricaoMunicipal"),
                                     Txt("NumeroNFSe"), Txt("NumeroNFSe"), Txt("'1")},
                                    "//*[local-name()=\"NumeroNfseInicial\"]");
    nota.parametros = OperacaoDaDescricao(LayoutABRASF(), QStringLiteral("ConsultarNFSe")).parametros;
    ops.push_back(nota);

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Proprio);
    cancelar.parametros = QStringList{"NumeroNFSe", "CodigoMunicipioIBGE", "CodigoCancelamento"};
    cancelar.tipoServico = 5;
    cancelar.nomeServico = "CancelarNFSe";
    cancelar.prefixoLog = "cancelar_nfse_";
    cancelar.xpathIdentificador = "//*[local-name()=\"Numero\"]";
    cancelar.xpathMensagens = "//*[local-name()=\"MensagemRetorno\"]";
    cancelar.fabrica = [cancelar] { return std::make_unique<TznCancelarNFSePG>(cancelar); };
    ops.push_back(cancelar);

    // The print register reads the send log without the provider's header and wrapper.
    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    registro.fabrica = [] {
        TznOpcoesRegistroImpressao opcoes;
        opcoes.tratarLog = &desembrulharPontaGrossa;
        opcoes.grupoCnpjPrestador = QStringLiteral("Prestador");
        return CriarItemRegistroImpressao(std::move(opcoes));
    };
    ops.push_back(registro);

    // The situation query is the lote query itself.
    auto situacao = lote;
    situacao.apelido = "ConsultarSituacaoLoteRPS";
    ops.push_back(situacao);

    auto escapado = OperacaoAbrasf("ExtractEscapedContent", TznTipoItem::Resposta);
    escapado.parametros = QStringList{"XML"};
    escapado.argumentos = std::vector<TznArgumento>{Frag("XML!")};
    ops.push_back(escapado);

    auto tx2Proxy = doProxy("GerarXMLPorTX2_ViaProxy");
    tx2Proxy.prepararEnvio = ajustar;
    tx2Proxy.delimitarListaRps = true;
    ops.push_back(tx2Proxy);

    // The provider's wrapper takes the header, then the lote.
    auto enviarProxy = doProxy("Enviar_ViaProxy");
    enviarProxy.envoltorio = "RecepcionarLoteRps.xml";
    enviarProxy.blocos = std::vector<TznBloco>{blocoPontaGrossa("Cabecalho", "cabecalho.xml", {})};
    enviarProxy.argumentos = std::vector<TznArgumento>{Frag("#Cabecalho")};
    enviarProxy.argumentosAntesDoDocumento = true;
    ops.push_back(enviarProxy);

    auto sincrono = doProxy("EnviarSincrono_ViaProxy");
    sincrono.parametros = QStringList{"XML", "Extras", "EnvioSincrono"};
    sincrono.envoltorio = "GerarNfse.xml";
    sincrono.parametroSincrono = "EnvioSincrono";
    ops.push_back(sincrono);

    auto assinarProxy = assinar;
    assinarProxy.apelido = "AssinarXML_ViaProxy";
    assinarProxy.fabrica = [assinarProxy] { return std::make_unique<TznAssinarXmlPG>(assinarProxy); };
    ops.push_back(assinarProxy);

    ops.push_back(doProxy("ConsultarLote_ViaProxy"));
    ops.push_back(doProxy("ConsultarNFSePorRPS_ViaProxy"));
    ops.push_back(doProxy("ConsultarNota_ViaProxy"));

    // The code of the Extras as it is: the cancellation gives "2" to a blank one.
    auto cancelarProxy = doProxy("CancelarNota_ViaProxy");
    cancelarProxy.repasse = QStringList{"Extras:CodigoCancelamento>CodigoCancelamento"};
    ops.push_back(cancelarProxy);
    return l;
}
