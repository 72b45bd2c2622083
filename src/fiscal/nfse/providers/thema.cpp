#include "fiscal/nfse/providers/abrasf_comum.h"

// THEMA: an ABRASF 1.0 member whose invoice query needs the number and the period and always
// names a taker (its CPF or CNPJ element made from the document's digits), whose cancellation is
// signed by a signer of its own with code "E506" by default, and whose proxy road fills the query
// period when the Extras give none and names the city's municipality in a cancellation. CR LF line
// breaks, no synchronous send.

TznDescricaoLayout LayoutTHEMA()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("THEMA");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    auto consulta = OperacaoAbrasf("ConsultarNFSe", TznTipoItem::Herdar);
    consulta.argumentos =
        std::vector<TznArgumento>{Txt("@CNPJ"),     Txt("@InscricaoMunicipal"), Frag("#Numero"),
                                  Frag("#Periodo"), Frag("#Tomador"),           Frag("#Intermediario")};
    consulta.blocos = std::vector<TznBloco>{
        {"Numero", "NumeroNfse.xml", {Txt("NumeroNFSe!")}, {}, {}},
        {"Periodo", "PeriodoEmissao.xml", {Txt("DataInicial!"), Txt("DataFinal!")}, {}, {}},
        {"Tomador", "Tomador.xml", {Frag("&TomadorCPFCNPJ"), Frag("#TomadorIM")}, {}, {}},
        {"TomadorIM", "InscricaoMunicipal.xml", {Txt("TomadorIM")}, {"TomadorIM"}, {}},
        {"Intermediario",
         "IntermediarioServico.xml",
         {Txt("IntermediarioRazaoSocial"), Frag("&IntermediarioCPFCNPJ"), Txt("IntermediarioIM")},
         {"IntermediarioCPFCNPJ"},
         {}}};
    ops.push_back(consulta);

    // Code "E506" when none (or "0") is given; signed on "Cancelamento_" and the number.
    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Herdar);
    cancelar.argumentos = std::vector<TznArgumento>{
        Txt("'Cancelamento_{NumeroNFSe}"), Txt("NumeroNFSe!"),          Txt("@CNPJ"),
        Txt("@InscricaoMunicipal"),        Txt("CodigoMunicipioIBGE!"), Frag("#Codigo")};
    cancelar.blocos =
        std::vector<TznBloco>{{"Codigo", "CodigoCancelamento.xml", {Txt("CodigoCancelamento=E506")}, {}, {}}};
    cancelar.substituicoes = QStringList{"CodigoCancelamento:0>E506"};
    cancelar.assinar = false;
    cancelar.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito& item, const QString& pedido) {
        auto* colecao = dynamic_cast<TznCollectionItem*>(&item);
        const QString numero =
            colecao ? colecao->Parametros().GetParamValue(QStringLiteral("NumeroNFSe")) : QString();
        return AssinarComAssinadorProprio(c, pedido, 5, 3, QStringLiteral("id"),
                                          QStringLiteral("Cancelamento_") + numero);
    };
    ops.push_back(cancelar);

    ops.push_back(OperacaoQuebraDeLinha("\r\n"));

    ops.push_back(OperacaoAssinaturaPeloAssinador());

    ops.push_back(OperacaoSincronoRecusado());

    // A reply with an error code holds no protocol, whatever else it holds.
    auto enviarProxy = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Herdar);
    enviarProxy.xpathRetorno = "//*[local-name()=\"Protocolo\"][not(//*[local-name()=\"Codigo\"])]";
    ops.push_back(enviarProxy);

    auto nota = OperacaoAbrasf("ConsultarNota_ViaProxy", TznTipoItem::Herdar);
    nota.repasse = QStringList{"NumeroNota>NumeroNFSe"};
    for (const char* extra : {"TomadorCPFCNPJ", "TomadorIM", "IntermediarioRazaoSocial",
                              "IntermediarioCPFCNPJ", "IntermediarioIM"})
        nota.repasse->append(QStringLiteral("Extras:%1>%1").arg(QLatin1String(extra)));
    nota.repasse->append("Extras:DataInicial='2012-01-01>DataInicial");
    nota.repasse->append("Extras:DataFinal=@Hoje>DataFinal");
    ops.push_back(nota);

    auto cancelarProxy = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::Herdar);
    cancelarProxy.repasse = QStringList{"@CodigoIBGE>CodigoMunicipioIBGE"};
    cancelarProxy.xpathSucesso =
        "//*[local-name()=\"Mensagem\" and text()= \"OK\"]/../../..//"
        "*[local-name()=\"InfPedidoCancelamento\"]//*[local-name()=\"Numero\" and text() != \"\"]";
    ops.push_back(cancelarProxy);
    return l;
}
