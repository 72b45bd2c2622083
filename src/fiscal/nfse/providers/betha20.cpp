#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// Betha20: the ABRASF 2.x layout with an NFS-e query by number (a range of one), the cancellation
// code "2" when none is given, an escaped HTML line break, and "E92" read by the proxy road as a
// lote still being processed.

TznDescricaoLayout LayoutBetha20()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("Betha20");
    l.base = QStringLiteral("ABRASF22");
    auto& ops = l.operacoes;

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Herdar);
    cancelar.substituicoes = QStringList{"CodigoCancelamento:0>2"};
    ops.push_back(cancelar);

    ops.push_back(OperacaoConsultaFaixaAbrasf2x());
    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("&lt;br /&gt;")));
    ops.push_back(OperacaoConsultaNotaProxyAbrasf10());

    auto lote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    lote.errosEmProcessamento = QStringList{"E92"};
    ops.push_back(lote);
    return l;
}
