#include "fiscal/nfse/providers/abrasf_comum.h"

// Lexsom: the ABRASF 1.0 layout with CR LF line breaks, the proxy road's document signed through
// the signer (every RPS, then the lote), no synchronous send, and a proxy cancellation that names
// the municipality of the Extras list or, without one, of the company's city.

TznDescricaoLayout LayoutLexsom()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("Lexsom");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    ops.push_back(OperacaoQuebraDeLinha("\r\n"));

    ops.push_back(OperacaoAssinaturaPeloAssinador());

    ops.push_back(OperacaoSincronoRecusado());

    auto cancelar = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::Herdar);
    cancelar.repasse = QStringList{"Extras:CodigoMunicipioIBGE=@CodigoIBGE>CodigoMunicipioIBGE"};
    ops.push_back(cancelar);
    return l;
}
