#pragma once

#include <QString>

class Connection;

// A customer's loyalty bonus spent on a document.

// The bonus still to spend: the sum of valorbonus - valorutilizado over the customer's
// `clientefidelidade` rows not used up.
double BonusDisponivel(const QString& cliente);

// Spends `valor` of the customer's bonus on the document when the payment method is the
// loyalty one (setting `formapagamentofidelidade`), oldest bonus first: each row used grows
// the document's `valorfidelidade` and the row's `valorutilizado`, all in one unit, with the
// rows locked so that two workstations cannot spend the same bonus. Any other method: true,
// nothing written. False, after telling the user, when the amount exceeds the bonus (or the
// rows could not be written).
bool UsarBonus(const QString& formaPagamento, const QString& cliente, const QString& numero,
               const QString& empresa, const QString& tabela, double valor);

// The same spending on `rede` without a word to the user, joining the caller's unit of work when
// one is open (the rows stay locked until it ends, so nothing may wait for the user before it
// does). The refusal to show once the unit is over; empty when spent or not the loyalty method.
QString GastarBonus(Connection& rede, const QString& formaPagamento, const QString& cliente,
                    const QString& numero, const QString& empresa, const QString& tabela, double valor);
