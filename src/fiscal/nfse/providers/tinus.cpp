#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// Tinus: an ABRASF 1.0 member whose lote goes inside the provider's operation element
// ("RecepcionarLoteRps" with an "Arg" child) with "Id" attributes, every signature made the
// signer's third way, the cancellation signed whole after it is wrapped, query replies with their
// CDATA sections turned into escaped text, CR LF line breaks and no synchronous send.

namespace {

const QString kNamespaceLoteTinus = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");

// Every request passes through it (the correction step): the provider's attribute name, its
// operation element around the lote, and the element name the mapping misspells.
QString ajustarXmlTinus(const QString& xml)
{
    QString r = xml;
    r.replace(QStringLiteral(" id=\""), QStringLiteral(" Id=\""));
    r.replace(QStringLiteral("<EnviarLoteRpsEnvio xmlns=\"%1\">").arg(kNamespaceLoteTinus),
              QStringLiteral("<RecepcionarLoteRps><Arg>"));
    r.replace(QStringLiteral("</EnviarLoteRpsEnvio>"), QStringLiteral("</Arg></RecepcionarLoteRps>"));
    r.replace(QStringLiteral("<ContrucaoCivil>"), QStringLiteral("<ConstrucaoCivil>"));
    r.replace(QStringLiteral("</ContrucaoCivil>"), QStringLiteral("</ConstrucaoCivil>"));
    return r;
}

// Each CDATA section of a reply becomes its escaped content.
QString escaparCDataTinus(TznCustomNFSe&, TznItemDescrito&, const QString& resposta)
{
    QString r = resposta;
    for (qsizetype a = r.indexOf(QStringLiteral("<![CDATA[")); a >= 0;
         a = r.indexOf(QStringLiteral("<![CDATA["))) {
        const qsizetype f = r.indexOf(QStringLiteral("]]>"), a + 9);
        if (f < 0)
            break;
        const QString secao = r.mid(a, f + 3 - a);
        r.replace(secao, TznCustomNFSe::CodificarXml(secao.mid(9, secao.size() - 12)));
    }
    return r;
}

// The correction of the layout: its "XML" may be empty (an empty text comes back empty, where
// the ABRASF correction asks for one).
class TznCorrigeXmlTinus : public TznXMLItem
{
public:
    QString NomeClasse() const override { return QStringLiteral("TznCorrigeXmlTinus"); }
    void Execute(TznCustomNFSe&) override
    {
        SetResponse(ajustarXmlTinus(Parametros().ReadParamValue(QStringLiteral("XML"), false)));
    }
};

TznDescricaoOperacao consultaTinus(const QString& apelido)
{
    auto o = OperacaoAbrasf(apelido, TznTipoItem::Herdar);
    o.extrairRetorno = escaparCDataTinus;
    return o;
}

} // namespace

TznDescricaoLayout LayoutTinus()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("Tinus");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    // The caller's lote signed in place (every RPS, then the lote).
    for (const char* apelido : {"AssinarXML", "AssinarXML_ViaProxy"}) {
        auto assinar = OperacaoAbrasf(apelido, TznTipoItem::AssinarDocumento);
        assinar.tipoAssinatura = 3;
        assinar.modoAssinatura = 0;
        assinar.atributoIdAssinatura = "Id";
        ops.push_back(assinar);
    }

    for (const char* apelido : {"GerarXMLPorTX2", "GerarXMLPorTX2_ViaProxy"}) {
        auto tx2 = OperacaoAbrasf(apelido, TznTipoItem::Herdar);
        tx2.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito&, const QString& xml) {
            return ajustarXmlTinus(AjustarXmlDoTx2Abrasf(c, xml, false));
        };
        ops.push_back(tx2);
    }

    auto corrigir = OperacaoAbrasf("CorrigirXml", TznTipoItem::Proprio);
    corrigir.fabrica = [] { return std::make_unique<TznCorrigeXmlTinus>(); };
    ops.push_back(corrigir);

    ops.push_back(consultaTinus("ConsultarLoteRPS"));
    ops.push_back(consultaTinus("ConsultarNFSe"));
    ops.push_back(consultaTinus("ConsultarNFSePorRPS"));

    // No signature template in the request: the wrapped request is signed whole.
    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Herdar);
    cancelar.argumentos =
        std::vector<TznArgumento>{Txt("NumeroNFSe!"), Txt("@CNPJ"), Txt("@InscricaoMunicipal"),
                                  Txt("CodigoMunicipioIBGE=0"), Txt("CodigoCancelamento")};
    cancelar.assinar = false;
    cancelar.envoltorio = "";
    cancelar.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito&, const QString& pedido) {
        const QString requisicao = c.FormatarTemplate(QStringLiteral("CancelarNfse.xml"), {pedido});
        return AssinarComAssinadorProprio(c, requisicao, 5, 3, QString(), QString());
    };
    ops.push_back(cancelar);

    ops.push_back(OperacaoQuebraDeLinha("\r\n"));

    ops.push_back(OperacaoSincronoRecusado());

    // The lote already is the provider's operation element ("RecepcionarLoteRps" and its "Arg"):
    // inside the base's wrapper it would sit in a second operation element whose default namespace
    // moves every signed element into it, and neither signature would check at the provider.
    auto enviar = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Herdar);
    enviar.envoltorio = "";
    ops.push_back(enviar);

    // The provider wraps the situation in the operation's result element.
    auto lote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    lote.xpathSituacao = "//*[local-name()=\"ConsultarSituacaoLoteRpsResult\"]/*[local-name()=\"Situacao\"]";
    ops.push_back(lote);
    return l;
}
