#pragma once

#include <QString>

// Prints the deposit commitment letter of the receivables the caller's statement selects, with
// this workstation's marked entries added to its condition; the marks are cleared afterwards.
void ImprimirCompromissoDeposito(const QString& sql);
