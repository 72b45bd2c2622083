#pragma once

#include "fiscal/nfse/engine/layout.h"

#include <QStringList>

// What the layouts of the São Paulo model share (São Paulo itself and Blumenau): the provider's own
// documents ("PedidoEnvioLoteRPS", "PedidoConsultaNFe"...), each request signed whole, and every RPS
// carrying a signature of its own over a fixed-width text of its key fields.
struct TznVariacaoSaoPaulo
{
    QString nome;
    // The values "TributacaoRPS" may take in the RPS signature text.
    QStringList tributacoes;
    // Where the signer puts the signature of a request and of the lote (see TznSignerX).
    int tipoAssinatura = 1;
    // The queries, the cancellation and the CNPJ query refuse the homologation environment.
    bool recusaHomologacao = true;
    // "EnvioLoteRPS" goes to the test service while the component is in homologation.
    bool envioPeloAmbiente = true;
    // Every reply unescaped, and each "&" written as "&amp;", before it is logged.
    bool retornoDesescapado = false;
    // The print register looks for the RPS of a reply's NF-e only when the reply holds an "RPS" or
    // the caller gives the send's log; otherwise its records go without an RPS part.
    bool registroSoComRps = false;
    // The host of the city's NFS-e print page ("GerarLinkImpressaoNfse"); empty: no print links.
    QString hostImpressao;
};

// The layout's description for a variation: the 27 operations of the model, in the provider's order
// (and the print links when the variation has them).
TznDescricaoLayout DescricaoModeloSaoPaulo(const TznVariacaoSaoPaulo& variacao);

// The fixed-width text an RPS signature covers, built from the signature item's parameters
// ("InscricaoPrestador", "SerieRPS", "NumeroRPS", "DataEmissao", "TributacaoRPS", "StatusRPS",
// "ISSRetido", "ValorServicos", "ValorDeducoes", "CodigoServico", "CPFCNPJTomador"): 86 characters
// when no value is longer than its width.
QString TextoAssinaturaRpsSaoPaulo(const TznParams& parametros, const QStringList& tributacoes);
// The screen's TX2 in the model's field names and values (a TX2 already in the provider's names,
// without "CpfCnpjPrestador", is returned as it is).
QString Tx2DaTelaNoModeloPaulistano(const QString& tx2);

// A TX2 whose every RPS record ("INCLUIRRPS" to "SALVARRPS") without a signature gets a placeholder
// of 40 "0" right after it opens, so the lote it becomes always has the "Assinatura" element the
// signer fills (São Paulo's and DSF's).
QString Tx2ComAssinaturaProvisoria(const QString& tx2);
