#include "fiscal/nfse/providers/abrasf_comum.h"

// ISSIntel: an ABRASF 1.0 member whose proxy cancellation always names the company's city, whose
// lote errors stand in a lower-case "codigo", with CR LF line breaks and no synchronous send.
// Print files are listed from the request as it was sent (the base does so when the request
// holds the lote as XML).

TznDescricaoLayout LayoutISSIntel()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("ISSIntel");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    ops.push_back(OperacaoQuebraDeLinha("\r\n"));

    auto cancelar = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::Herdar);
    cancelar.repasse = QStringList{"@CodigoIBGE>CodigoMunicipioIBGE"};
    ops.push_back(cancelar);

    auto lote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    lote.xpathErro = "//*[local-name()=\"MensagemRetorno\"]/*[local-name()=\"codigo\"]";
    ops.push_back(lote);

    ops.push_back(OperacaoSincronoRecusado());
    return l;
}
