#pragma once

#include <QString>

// The check the cash desk runs for each product entered on a workstation that issues the CF-e
// through a SAT device: true when the machine's settings and the product's fiscal data allow the
// CF-e (or the machine issues none); false once the user has been told what is missing. Two of
// the refusals offer to open the SAT settings screen. Nothing is written.
bool VerificarConfiguracaoSat(const QString& empresa, const QString& codigo);
