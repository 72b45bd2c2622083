#include "fiscal/nfse/providers/abrasf_comum.h"

// Prodata: the ABRASF 2.x layout whose provider reads its line break as an escaped HTML break
// written twice escaped; everything else is the 2.x layout's.

TznDescricaoLayout LayoutProdata()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("Prodata");
    l.base = QStringLiteral("ABRASF22");
    l.operacoes = {OperacaoQuebraDeLinha(QStringLiteral("&amp;lt;br /&amp;gt;"))};
    return l;
}
