#pragma once

#include "fiscal/nfce/issuing/envio_nfce.h"

#include <QHash>
#include <QString>

// The NFC-e of a paid sale (or service order) issued without a window: what the checkout runs at
// the end of a sale and the NFC-e menu runs for each pending document. The sale is loaded, the
// company's NFC-e component prepared, and the note checked, numbered, built, signed, sent (or
// issued in offline contingency when SEFAZ cannot be reached), recorded and printed by the NFC-e
// send (envio_nfce.h). A pending note is first asked about, and sent again as it was stored when
// SEFAZ does not know it. A rejection that names an item's NCM or CFOP is corrected from the
// company's defaults and the note issued again, up to four corrections in a row.

// The corrections made since the checkout last set it to 0; they stop at 4.
int& TentativasCorrecaoNFCe();

// `interativo`: the checkout, messages and printing shown; otherwise unattended. `cpfDigitado`: the
// consumer's tax number typed at the cash desk (the checkout record no longer holds it then).
// `troco`: the change the payment screen gave back (the note's vTroco, with the cash handed over).
// `autorizacoesCartao`: the payment screen's card authorisations by form in capitals, for a card
// the receivables do not hold (FormularioFechamentoNFCe::AutorizacoesCartao).
ResultadoEnvioNFCe GerarNFCe(const QString& empresa, const QString& numero, bool interativo,
                             const QString& cpfDigitado = {}, double troco = 0,
                             const QHash<QString, QString>& autorizacoesCartao = {});

// What the checkout calls after a paid sale: the corrections counter set to 0 and the sale issued
// interactively; a failure raised is told with the sale's number.
ResultadoEnvioNFCe EmitirNFCeVenda(const QString& empresa, const QString& numero,
                                   const QString& cpfDigitado = {}, double troco = 0,
                                   const QHash<QString, QString>& autorizacoesCartao = {});
