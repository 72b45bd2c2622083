#pragma once

#include <QString>

class TCaixaDb;
class TEntradaCaixa;

// The serial numbers sold at the cash desk: each scanned serial is collected in this machine's
// work table (`tempserial<maq>`), then the collected ones become items, one per product with as
// many units as serials, each serial linked to its item.

// Collects one serial of the stock. Empty when collected, else the refusal (already collected,
// not in stock), which has been shown.
QString ColetarSerial(TCaixaDb& caixa, const QString& serial);
// The serials collected and not yet in the sale.
int SeriaisColetados();
// Enters the collected serials into the sale, each marked with `marca` ("S" from the panel's
// Esc, "T" from "Efetivar"). False when there was nothing to enter.
bool LancarSeriaisColetados(TCaixaDb& caixa, TEntradaCaixa& entrada,
                            const QString& marca = QStringLiteral("S"));
// Takes a collected serial out of the work table. Empty when removed, else the refusal (already
// in the sale), which has been shown.
QString ExcluirSerialColetado(const QString& serial);
// Drops the collected serials not yet in the sale (the cashier gave up).
void DescartarSeriaisColetados();
