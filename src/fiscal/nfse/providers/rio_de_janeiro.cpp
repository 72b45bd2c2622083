#include "fiscal/nfse/providers/abrasf_comum.h"

// Rio de Janeiro (Nota Carioca): the ABRASF 1.0 layout with CR LF line breaks, the proxy road's
// document signed through the signer, and no synchronous send.

TznDescricaoLayout LayoutRioDeJaneiro()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("RioDeJaneiro");
    l.base = QStringLiteral("ABRASF");
    l.operacoes = {OperacaoQuebraDeLinha("\r\n"), OperacaoAssinaturaPeloAssinador(),
                   OperacaoSincronoRecusado()};
    return l;
}
