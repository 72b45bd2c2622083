#include "fiscal/nfse/providers/abrasf_comum.h"

// GovDigital: the ABRASF 2.x layout whose provider takes only the synchronous issue and the
// queries of services: the proxy lote send, lote query, query by RPS and cancellation are refused
// before anything is built. Its line break is the six characters "#$D#$A" unless the city writes
// one of its own.

TznDescricaoLayout LayoutGovDigital()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("GovDigital");
    l.base = QStringLiteral("ABRASF22");
    l.operacoes.push_back(OperacaoQuebraDeLinha(QStringLiteral("#$D#$A")));
    // Refused with the parameters the proxy facade hands them, so the refusal is what it reads.
    for (const TznDescricaoOperacao& proxy : OperacoesProxyAbrasf()) {
        if (!QStringList{"CancelarNota_ViaProxy", "ConsultarLote_ViaProxy", "ConsultarNFSePorRPS_ViaProxy",
                         "Enviar_ViaProxy"}
                 .contains(proxy.apelido))
            continue;
        auto recusado = OperacaoAbrasf(proxy.apelido, TznTipoItem::Recusado);
        recusado.parametros = proxy.parametros;
        recusado.recusa = TznRecusa::NaoSuportada;
        l.operacoes.push_back(recusado);
    }
    return l;
}
