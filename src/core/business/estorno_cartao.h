#pragma once

#include <QString>
#include <QStringList>

// The card charges of a sale whose fiscal document is being cancelled. Cancelling the document
// deletes the sale's receivables and cash rows, but the card stays charged at its network until
// the TEF's administrative function cancels the transaction.

// The sale's payments in a card form (`formapag.TefRedeCartao` filled), one line each: the form,
// the NSU when the receivable keeps it, and the amount. Read before the rows are deleted.
QStringList CartoesPagosNaVenda(const QString& empresa, const QString& numero);

// Tells the operator which cards of the cancelled sale are still charged and offers the TEF's
// administrative function to cancel them. Nothing when the sale took no card.
void AvisarEstornoCartoes(const QString& numero, const QStringList& cartoes);
