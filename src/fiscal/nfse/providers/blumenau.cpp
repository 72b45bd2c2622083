#include "fiscal/nfse/providers/saopaulo_comum.h"

// BLUMENAU: the São Paulo model with the city's own taxation codes in the RPS signature ("T",
// "F", "I", "J"), the signature of requests and lote beside the signed element's other children
// (signer way 3), no refusal of homologation (the city keeps test servers for every operation), the
// lote always to "envioLoteRPS", every reply unescaped with its "&" written as "&amp;" before it is
// logged, a print register whose records go without an RPS part when the reply holds none and
// no send log is given, and the links of the city's NFS-e print page ("GerarLinkImpressaoNfse").

TznDescricaoLayout LayoutBlumenau()
{
    TznVariacaoSaoPaulo v;
    v.nome = QStringLiteral("BLUMENAU");
    v.tributacoes = QStringList{"T", "F", "I", "J"};
    v.tipoAssinatura = 3;
    v.recusaHomologacao = false;
    v.envioPeloAmbiente = false;
    v.retornoDesescapado = true;
    v.registroSoComRps = true;
    v.hostImpressao = QStringLiteral("nfse.blumenau.sc.gov.br");
    return DescricaoModeloSaoPaulo(v);
}
