#pragma once

#include <QString>

// The printers this machine's settings name for the prints of the customer account (the
// "Vida do cliente" page of the configuration): invoice, booklet, contract, boleto and receipt.

// The printer a column of this machine's settings names; empty when none.
QString ImpressoraConfiguradaConta(const QString& coluna);
// Points the printing at that printer when it is installed here (one that is not is told, and the
// current printer stays).
void SelecionarImpressoraConta(const QString& coluna);
