#include "fiscal/nfse/providers/abrasf_comum.h"

// NATAL: an ABRASF 1.0 member whose every request goes, escaped where the city asks, into the
// provider's request element of the environment ("...EnvHom.xml" or "...EnvProd.xml"); the lote
// is signed with the signature beside each signed element, the cancellation on its "Canc"
// identifier with code "1" by default; "E180" in a lote query is a lote in process; no line-break
// text of its own and no synchronous send.

namespace {

TznDescricaoOperacao envelopadaNatal(const QString& apelido, const QString& envoltorio)
{
    auto o = OperacaoAbrasf(apelido, TznTipoItem::Herdar);
    o.envoltorio = envoltorio + QStringLiteral("EnvHom.xml");
    o.envoltorioProducao = envoltorio + QStringLiteral("EnvProd.xml");
    return o;
}

TznDescricaoOperacao assinaturaNatal(const QString& apelido)
{
    auto o = OperacaoAbrasf(apelido, TznTipoItem::AssinarDocumento);
    o.tipoAssinatura = 2;
    o.modoAssinatura = 0;
    return o;
}

} // namespace

TznDescricaoLayout LayoutNATAL()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("NATAL");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    ops.push_back(assinaturaNatal("AssinarXML"));
    ops.push_back(assinaturaNatal("AssinarXML_ViaProxy"));
    // The lote checked against the provider's ABRASF schema first, while the city checks before
    // sending.
    auto enviar = envelopadaNatal("EnviarLoteRPS", "RecepcionarLoteRps");
    enviar.prepararEnvio =
        ValidacaoNoEsquemaDoProvedor(QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"),
                                     QStringLiteral("nfse-municipal/NATALENSE/nfse.xsd"));
    ops.push_back(enviar);
    ops.push_back(envelopadaNatal("ConsultarSituacaoLoteRPS", "ConsultarSituacaoLoteRps"));
    ops.push_back(envelopadaNatal("ConsultarNFSePorRPS", "ConsultarNfsePorRps"));
    ops.push_back(envelopadaNatal("ConsultarLoteRPS", "ConsultarLoteRps"));
    ops.push_back(envelopadaNatal("ConsultarNFSe", "ConsultarNfse"));

    // The request signed on "Canc" by the signer, the signature beside the signed element.
    auto cancelar = envelopadaNatal("CancelarNFSe", "CancelarNfse");
    cancelar.template_ = "CancelarNfse.xml";
    cancelar.argumentos = std::vector<TznArgumento>{Txt("'Canc"),
                                                    Txt("NumeroNFSe!"),
                                                    Txt("@CNPJ"),
                                                    Txt("@InscricaoMunicipal"),
                                                    Txt("CodigoMunicipioIBGE=@CodigoIBGE"),
                                                    Txt("CodigoCancelamento=1")};
    cancelar.assinar = false;
    cancelar.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito&, const QString& pedido) {
        return AssinarComAssinadorProprio(c, pedido, 5, 2, c.ConfiguracoesWebService.IdTag,
                                          QStringLiteral("Canc"));
    };
    ops.push_back(cancelar);

    ops.push_back(OperacaoQuebraDeLinha(""));

    auto enviarProxy = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Herdar);
    enviarProxy.validacaoProxy = TznValidacaoProxy::Nenhuma;
    ops.push_back(enviarProxy);

    ops.push_back(OperacaoSincronoRecusado());

    // The period of the last three years unless the Extras give one.
    auto nota = OperacaoAbrasf("ConsultarNota_ViaProxy", TznTipoItem::Herdar);
    nota.repasse = QStringList{"NumeroNota!>NumeroNFSe", "Extras:DataInicial=@TresAnosAtras>DataInicial",
                               "Extras:DataFinal=@Hoje>DataFinal"};
    ops.push_back(nota);

    auto cancelarProxy = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::Herdar);
    cancelarProxy.repasse = QStringList{"Extras:CodigoMunicipioIBGE=@CodigoIBGE>CodigoMunicipioIBGE",
                                        "Extras:CodigoCancelamento='1>CodigoCancelamento"};
    ops.push_back(cancelarProxy);

    auto lote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    lote.errosEmProcessamento = QStringList{"E180"};
    ops.push_back(lote);
    return l;
}
