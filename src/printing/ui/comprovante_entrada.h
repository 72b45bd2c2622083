#pragma once

#include "printing/ui/imprimir_fast.h"

// The receipt of money put into the cash register, printed at once on the receipt printer.
void ImprimirComprovanteEntrada(const QString& empresa, const QString& valor, const QString& forma,
                                const QString& finalidade);

// The receipt's layout ("termicadinheirocaixa04082017.fr3"): a roll-width page read from the
// data module's queries Zq01 (valor, forma, finalidade) and Zq02 (logomarca and the name).
report::Report ModeloComprovanteEntrada(const VariaveisFast& variaveis);
