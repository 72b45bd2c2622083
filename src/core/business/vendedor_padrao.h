#pragma once

#include "core/documents/customer_helpers.h"
#include "platform/ui/control_ref.h"

#include <QString>

// The salesperson in effect at this machine's counter or cash desk, and the customer of the
// sale under way there.
extern QString& VendedorAtual;
extern QString& ClienteAtual;
// The current customer's payment method (`FormaPagamentoAtual`) is the customer helpers'.

// Keeps the salesperson of the counter ("Balcão") or cash desk ("Caixa"), stored in this
// machine's checkout table so that it survives a restart:
//  - "Start": the fixed salesperson of this machine's settings, else the operator who logged
//    in (machine option CaixaOperadorVendedor), else the customer's own salesperson (network
//    option caixausarvendedorcliente);
//  - "Limpar" (cash desk): no salesperson;
//  - "Desligado" (cash desk): the salesperson, customer and payment method (FormaPagamentoAtual)
//    stored before an abnormal end;
//  - "F3" (cash desk): the user chooses in the lookup; refused when the configuration fixes
//    the salesperson. Always ends the running handler, focusing the edit.
// Any other combination does nothing.
void DefinirVendedorPadrao(const QString& posto, const QString& acao, const ControlRef& edit);
