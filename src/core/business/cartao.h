#pragma once

#include <QString>

// The card administration fee of a card payment, in payables and receivables.

// Writes the fee rows of a card payment into `recpag`, all or none: the fee paid to the card
// administrator ("3"), its complement back to the net value ("4") unless `semComplemento`,
// and, when the network option "vidaclientebaixacartaovalorcheio" is on and the document has
// no entry yet, the whole transaction as received ("4"). `taxa` and `total` are screen number
// texts, `vencimento` a date text. False, after logging the server's answer, when the rows
// could not be written.
bool LancarTaxaCartao(const QString& documento, const QString& empresa, const QString& cliente,
                      const QString& formaPagamento, const QString& vencimento, const QString& clienteConta,
                      const QString& taxa, const QString& total, bool semComplemento);

// The value grossed up by the payment method's administration fee: value x 100 / (100 - fee).
// A receivable (row `recno` of the table the dataset's SQL reads) that was grossed up before
// gives back its original value. The connection kind has no effect.
double TaxaAdministracao(const QString& formaPagamento, const QString& tipoConexao, const QString& recno,
                         double valor, const QString& sqlDataset);
