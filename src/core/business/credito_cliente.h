#pragma once

#include <QString>

// How much credit a customer still has: the limit less what the customer owes, overdue
// entries counted with their fine and interest.

// Set by SaldoLimiteCredito: the customer's limit as stored, and the available credit as a
// general number text (the second is the copy the counter and checkout screens show); both
// available texts are empty when the customer has no limit.
extern QString& LimiteCreditoTexto;
extern QString& SaldoCreditoTexto;
extern QString& SaldoCreditoMostrado;

// Reads the customer (`cliente.fantasia`) and its open receivables and sets the globals above.
// `resumo` becomes "[" + open total + "](" + total with fine and interest + ")". With a limit
// above 0 only entries of payment methods that use up the customer's credit count.
void SaldoLimiteCredito(const QString& cliente, QString& resumo);

// The same balance as numbers (the globals above set as well): the limit, the open total and the
// total with fine and interest, each kept to the cent's hundredth.
struct SaldoDoCliente
{
    double limite = 0, aberto = 0, corrigido = 0;
};
SaldoDoCliente SaldoLimiteCredito(const QString& cliente);
