#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// WebIss20: the ABRASF 2.x layout whose synchronous lote goes to "RecepcionarLoteRpsSincrono",
// whose NFS-e query asks for a range of one number ("ConsultarNfseFaixaEnvio"), whose documents
// are signed with the signer's way 3, whose line break is an escaped HTML break, and whose lote
// query answers "E178" while the lote is still being processed.

TznDescricaoLayout LayoutWebIss20()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("WebIss20");
    l.base = QStringLiteral("ABRASF22");
    auto& ops = l.operacoes;

    ops.push_back(OperacaoEnvioLoteSincronoProprio(QStringLiteral("RecepcionarLoteRpsSincrono")));

    ops.push_back(OperacaoConsultaFaixaAbrasf2x());

    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("&lt;br /&gt;")));

    auto assinar = OperacaoAbrasf("AssinarXML_ViaProxy", TznTipoItem::Herdar);
    assinar.tipoAssinatura = 3;
    ops.push_back(assinar);

    // The NFS-e query of the proxy road asks through "ConsultarNFSe", as the 1.0 road does.
    ops.push_back(OperacaoConsultaNotaProxyAbrasf10());

    auto lote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    lote.errosEmProcessamento = QStringList{"E178"};
    ops.push_back(lote);

    // The RPS delimiter goes by the list's text, so an RPS's own "Rps" is not split.
    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2_ViaProxy", TznTipoItem::Herdar);
    tx2.delimitarListaRps = true;
    ops.push_back(tx2);
    return l;
}
