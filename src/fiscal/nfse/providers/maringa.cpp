#include "fiscal/nfse/engine/assinador.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// Maringa: an ABRASF 1.0 member whose provider takes the ABRASF 2.01 documents. Every request but
// the lote is built from small fragments, escaped whole into an operation of the provider and put
// in an envelope of the environment ("envelope_soap.xml" in homologation, "envelope_soap_prod.xml"
// in production); the lote is signed as the synchronous one and goes only through the synchronous
// road; the cancellation carries the city's code "4115200" and is signed on "C1"; an NFS-e is
// substituted by a new RPS (a lote naming it in "NumeroNfseSubstituida" sent synchronously), the
// substitution signed whole; the NFS-e query asks for a range of one number. CR LF line breaks.

namespace {

const QString kNsMaringa = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");
const QString kSubstituidaMaringa = QStringLiteral("NumeroNfseSubstituida");

// The provider's document fragments.
QString fragmentoMaringa(TznCustomNFSe& c, const QString& nome, const QStringList& valores = {})
{
    return c.FormatarTemplate(nome, valores);
}
QString documentoMaringa(TznCustomNFSe& c)
{
    return fragmentoMaringa(c, c.CNPJ.size() == 14 ? QStringLiteral("Cnpj.xml") : QStringLiteral("Cpf.xml"),
                            {EscaparTextoXml(c.CNPJ)});
}
QString inscricaoMaringa(TznCustomNFSe& c)
{
    return fragmentoMaringa(c, QStringLiteral("InscricaoMunicipal.xml"),
                            {EscaparTextoXml(c.InscricaoMunicipal)});
}
QString cpfCnpjMaringa(TznCustomNFSe& c)
{
    return fragmentoMaringa(c, QStringLiteral("CpfCnpj.xml"), {documentoMaringa(c)});
}

using TznCorpoMaringa = std::function<QString(TznCustomNFSe&, const TznParams&)>;

// A request of the provider: the body `corpo` builds, escaped into the operation's template (or
// the caller's lote as it is), in the envelope of the component's environment, wrapped again even
// when it already is one.
class TznItemSoapMaringa : public TznItemSoapDescrito
{
public:
    TznItemSoapMaringa(TznDescricaoOperacao d, TznCorpoMaringa corpo, QString operacao)
        : TznItemSoapDescrito(std::move(d)), corpo_(std::move(corpo)), operacao_(std::move(operacao))
    {}
    QString NomeClasse() const override { return QStringLiteral("TznItemSoapMaringa"); }
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        if (!corpo_)
            return Envelopar(c, Parametros().ReadParamValue(QStringLiteral("XML"), true));
        QString corpo;
        try {
            corpo = TznCustomNFSe::CodificarXml(corpo_(c, Parametros()));
        } catch (const EznNFSeCheckParams&) {
            throw;
        } catch (const EznNFSeException&) {
            throw;
        } catch (const std::exception& e) {
            Lancar<EznNFSeException>(MensagemDe(e));
        }
        return Envelopar(c, c.FormatarTemplate(operacao_, {corpo}));
    }
    QString Envelopar(TznCustomNFSe& c, const QString& requisicao) override
    {
        return c.FormatarTemplate(c.Ambiente == akProducao ? QStringLiteral("envelope_soap_prod.xml")
                                                           : QStringLiteral("envelope_soap.xml"),
                                  {requisicao});
    }

private:
    TznCorpoMaringa corpo_;
    QString operacao_;
};

// An entry of the ABRASF road run by the provider's request builder.
TznDescricaoOperacao soapMaringa(const QString& apelido, const QString& base,
                                 std::optional<QStringList> parametros, TznCorpoMaringa corpo,
                                 const QString& operacao,
                                 const std::function<void(TznDescricaoOperacao&)>& ajustar = {})
{
    auto o = OperacaoAbrasf(apelido, TznTipoItem::Proprio);
    o.parametros = parametros;
    o.fabrica = [apelido, base, parametros, corpo, operacao, ajustar] {
        TznDescricaoOperacao d = OperacaoDoLayout(QStringLiteral("ABRASF"), base);
        d.apelido = apelido;
        if (parametros)
            d.parametros = parametros;
        d.template_.clear();
        d.envoltorio.clear();
        if (ajustar)
            ajustar(d);
        return std::make_unique<TznItemSoapMaringa>(d, corpo, operacao);
    };
    return o;
}

QString consultaLoteMaringa(TznCustomNFSe& c, const TznParams& p)
{
    const QString protocolo = p.ReadParamValue(QStringLiteral("PROTOCOLO"), true);
    const QString prestador =
        fragmentoMaringa(c, QStringLiteral("Prestador.xml"), {cpfCnpjMaringa(c), inscricaoMaringa(c)});
    return fragmentoMaringa(c, QStringLiteral("consultarloterpsEnvio.xml"),
                            {prestador, EscaparTextoXml(protocolo)});
}

QString consultaPorRpsMaringa(TznCustomNFSe& c, const TznParams& p)
{
    QStringList valores;
    for (const char* nome : {"NumeroRPS", "SerieRPS", "TipoRPS"})
        valores << EscaparTextoXml(p.ReadParamValue(QLatin1String(nome), false));
    return fragmentoMaringa(c, QStringLiteral("ConsultarNfsePorRpsEnvio.xml"),
                            valores << cpfCnpjMaringa(c) << inscricaoMaringa(c));
}

QString consultaFaixaMaringa(TznCustomNFSe& c, const TznParams& p)
{
    const QString numero = EscaparTextoXml(p.ReadParamValue(QStringLiteral("NumeroNFSe"), false));
    return fragmentoMaringa(c, QStringLiteral("ConsultarNfseFaixaEnvio.xml"),
                            {cpfCnpjMaringa(c), inscricaoMaringa(c), numero, numero, QStringLiteral("1")});
}

// The cancellation: always the city's code, signed on "C1" by a signer set up here (its element
// followed by the signature, no accent treatment).
QString cancelamentoMaringa(TznCustomNFSe& c, const TznParams& p)
{
    const QString numero = p.ReadParamValue(QStringLiteral("NumeroNFSe"), true);
    const QString codigo = p.ReadParamValue(QStringLiteral("CodigoCancelamento"), false);
    const QString pedido = fragmentoMaringa(
        c, QStringLiteral("CancelamentoEnvio.xml"),
        {QStringLiteral("C1"), EscaparTextoXml(numero), documentoMaringa(c), inscricaoMaringa(c),
         QStringLiteral("4115200"),
         fragmentoMaringa(c, QStringLiteral("CodigoCancelamento.xml"), {EscaparTextoXml(codigo)})});
    TznSignerX assinador;
    TznAssinarXML().ConfigurarAssinador(assinador, c);
    assinador.SetTagAssinatura(5);
    assinador.TipoAssinatura = 0;
    assinador.ModoAssinatura = 0;
    assinador.IdTag = QStringLiteral("Id");
    assinador.RemoverAcentos = false;
    return assinador.Assinar(c, pedido, QStringLiteral("C1"));
}

// The substitution of an NFS-e by the one RPS of a document, signed whole on its identifier.
class TznSubstituirNFSeMaringa : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznSubstituirNFSeMaringa"); }
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        const TznParams& p = Parametros();
        const QString numero = p.ReadParamValue(QStringLiteral("NumeroNFSe"), true);
        const QString municipio =
            p.ReadParamValue(QStringLiteral("CodigoMunicipioIBGE"), true, c.CodigoIBGEDaCidade());
        const QString codigo =
            p.ReadParamValue(QStringLiteral("CodigoCancelamento"), true, QStringLiteral("1"));
        const QString id = QStringLiteral("pedidoCancelamento_") + c.CNPJ + c.InscricaoMunicipal + numero;
        TznXPath documento(SemNumeroNfseSubstituida(p.ReadParamValue(QStringLiteral("XML"), true)));
        const QString xmlRps = XmlDoElemento(RpsDaSubstituicao(documento));
        if (xmlRps.isEmpty())
            Lancar<EznNFSeException>(QStringLiteral("XML de substituição está vazio"));
        QString pedido = c.FormatarTemplate(QStringLiteral("SubstituirNfseEnvio.xml"),
                                            {EscaparTextoXml(id), EscaparTextoXml(numero),
                                             EscaparTextoXml(c.CNPJ), EscaparTextoXml(c.InscricaoMunicipal),
                                             EscaparTextoXml(municipio), EscaparTextoXml(codigo), xmlRps});
        pedido = TznSOAPItem::PrepararXMLEnvio(c, pedido);
        // The signature goes after the substitution, inside the request.
        const QString assinatura = QStringLiteral("Ass_") + id;
        pedido.insert(
            pedido.lastIndexOf(QStringLiteral("</")),
            c.FormatarTemplate(QStringLiteral("signature_info.xml"),
                               {EscaparTextoXml(assinatura), EscaparTextoXml(QLatin1Char('#') + id)}));
        pedido = c.AssinarXml(pedido, assinatura);
        return TznSOAPItem::Envelopar(c, c.FormatarTemplate(QStringLiteral("SubstituirNfse.xml"), {pedido}));
    }
};

// The signer of the 2.x documents: every RPS on its "InfDeclaracaoPrestacaoServico", then the lote
// signed as the synchronous one.
TznDescricaoOperacao assinaturaMaringa(const QString& apelido)
{
    auto o = OperacaoAbrasf(apelido, TznTipoItem::AssinarDocumento);
    o.tagRps = 3;
    o.xpathNoAssinatura = "//*[local-name()=\"InfDeclaracaoPrestacaoServico\"]";
    o.xpathIdRps = "//*[local-name()=\"InfDeclaracaoPrestacaoServico\"]/@Id|"
                   "//*[local-name()=\"InfDeclaracaoPrestacaoServico\"]/@id";
    o.prepararEnvio = [](TznCustomNFSe&, TznItemDescrito&, const QString& xml) {
        return QString(xml).replace(QStringLiteral("EnviarLoteRpsEnvio"),
                                    QStringLiteral("EnviarLoteRpsSincronoEnvio"));
    };
    return o;
}

} // namespace

TznDescricaoLayout LayoutMaringa()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("Maringa");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("\r\n")));

    // The provider's schema declarations on a 2.x root (a substitution keeps its own).
    auto corrigir = OperacaoAbrasf("CorrigirXml", TznTipoItem::Herdar);
    corrigir.corrigir = [](TznCustomNFSe&, TznItemDescrito&, const QString& xml) {
        if (xml.contains(QStringLiteral("SubstituirNfseEnvio"), Qt::CaseInsensitive))
            return xml;
        const QString de = QStringLiteral("xmlns=\"%1\">").arg(kNsMaringa);
        return QString(xml).replace(
            de, QStringLiteral("xmlns=\"%1\" xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\" "
                               "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                               "xsi:schemaLocation=\"%1 nfse_v2.01.xsd \">")
                    .arg(kNsMaringa));
    };
    ops.push_back(corrigir);

    // The 2.01 documents take the date of issue without its time.
    for (const char* apelido : {"GerarXMLPorTX2", "GerarXMLPorTX2_ViaProxy"}) {
        auto tx2 = OperacaoAbrasf(QLatin1String(apelido), TznTipoItem::Herdar);
        tx2.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito&, const QString& xml) {
            return AjustarXmlDoTx2Abrasf(c, xml, true);
        };
        ops.push_back(tx2);
    }

    ops.push_back(assinaturaMaringa(QStringLiteral("AssinarXML")));
    ops.push_back(assinaturaMaringa(QStringLiteral("AssinarXML_ViaProxy")));

    ops.push_back(soapMaringa("EnviarLoteRPS", "EnviarLoteRPS", std::nullopt, {}, {}));
    for (const char* apelido : {"ConsultarLoteRPS", "ConsultarSituacaoLoteRPS"})
        ops.push_back(soapMaringa(QLatin1String(apelido), "ConsultarLoteRPS", std::nullopt,
                                  &consultaLoteMaringa, "ConsultarLoteRPS.xml"));
    ops.push_back(soapMaringa("ConsultarNFSePorRPS", "ConsultarNFSePorRPS",
                              QStringList{"Extras", "NumeroRPS", "SerieRPS", "TipoRPS"},
                              &consultaPorRpsMaringa, "ConsultarNfsePorRps.xml", [](TznDescricaoOperacao& d) {
                                  d.xpathIdentificador = "(//*[local-name()=\"Numero\"])[1] + "
                                                         "(//*[local-name()=\"Serie\"])[1] + "
                                                         "(//*[local-name()=\"Tipo\"])[1]";
                              }));
    ops.push_back(soapMaringa("ConsultarNFSe", "ConsultarNFSe", std::nullopt, &consultaFaixaMaringa,
                              "ConsultarNfseFaixa.xml", [](TznDescricaoOperacao& d) {
                                  d.nomeServico = "ConsultarNfseFaixa";
                                  d.xpathIdentificador = "//*[local-name()=\"NumeroNfseInicial\"]";
                              }));
    ops.push_back(
        soapMaringa("CancelarNFSe", "CancelarNFSe", std::nullopt, &cancelamentoMaringa, "CancelarNfse.xml"));

    auto substituir = OperacaoAbrasf("SubstituirNFSe", TznTipoItem::Proprio);
    substituir.parametros = QStringList{"XML", "NumeroNFSe", "CodigoCancelamento=1", "CodigoMunicipioIBGE"};
    substituir.fabrica = [parametros = substituir.parametros] {
        TznDescricaoOperacao d = OperacaoAbrasf("SubstituirNFSe", TznTipoItem::Soap);
        d.parametros = parametros;
        d.tipoServico = 6;
        d.nomeServico = "SubstituirNfse";
        d.acaoSoap = "SubstituirNfse";
        d.prefixoLog = "substituir_nfse_";
        d.xpathIdentificador = "//*[local-name()=\"IdentificacaoNfse\"]//*[local-name()=\"Numero\"]";
        return std::make_unique<TznSubstituirNFSeMaringa>(d);
    };
    ops.push_back(substituir);

    auto enviar = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Recusado);
    enviar.parametros = QStringList{"XML", "Extras"};
    enviar.recusa = TznRecusa::AssincronoInexistente;
    ops.push_back(enviar);

    // The code of the Extras, "1" when none is given.
    auto cancelar = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::Herdar);
    cancelar.repasse = QStringList{"Extras:CodigoCancelamento='1>CodigoCancelamento"};
    ops.push_back(cancelar);

    auto lote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    lote.xpathSituacao = "//*[local-name()=\"ConsultarLoteRpsResposta\"]/*[local-name()=\"Situacao\"]";
    ops.push_back(lote);

    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::Proprio);
    sincrono.parametros = QStringList{"XML", "Extras"};
    // A document naming a replaced NFS-e is that NFS-e's substitution; any other goes to the lote send.
    sincrono.fabrica = [parametros = *sincrono.parametros] {
        TznDescricaoOperacao d =
            OperacaoDoLayout(QStringLiteral("ABRASF"), QStringLiteral("EnviarSincrono_ViaProxy"));
        std::vector<std::unique_ptr<TznCollectionItem>> itens;
        itens.push_back(CriarItemProxy(d));
        d.alvo = QStringLiteral("SubstituirNFSe");
        d.validacaoProxy = TznValidacaoProxy::Nenhuma;
        itens.push_back(CriarItemProxy(d));
        return CriarItemEscolhido(parametros, std::move(itens), [](TznCustomNFSe& c, TznParams& p) {
            const QString xml = p.GetParamValue(QStringLiteral("XML"));
            if (!xml.contains(kSubstituidaMaringa, Qt::CaseInsensitive))
                return 0;
            c.ObterItem(QStringLiteral("SubstituirNFSe"))
                .Parametros()
                .SetParamValue(QStringLiteral("NumeroNFSe"), ExtrairValorTag(kSubstituidaMaringa, xml));
            return 1;
        });
    };
    ops.push_back(sincrono);
    return l;
}
