#pragma once

#include <QString>

class Dataset;

// The replenishment transfer's list on the generic portrait listing: description, codes, the
// destination's balance, the quantity to send, the cost and the line amount with its sum. `modo`
// as ImprimirRelatorioFortes takes it ("V" previews).
void ImprimirListaTransferencia(Dataset& lista, const QString& origem, const QString& destino,
                                const QString& modo = "V");
