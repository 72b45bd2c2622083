#pragma once

// The sales of this workstation left without an authorised CF-e (the device was off, its library
// missing, the CF-e refused, or its build stopped at an item): listed for the SAT menu and sent
// again one by one through the sale's own road.

#include <QList>
#include <QString>

class TEmissaoSat;

struct VendaSemCFeSat
{
    QString recno, empresa, numero, data, cliente, total;
    // The input XML was already built (the device refused or never answered): it is sent as it was.
    bool xmlGerado = false;
};

// The days back the list looks: older sales without a CF-e predate the device or were settled
// by hand.
inline constexpr int DiasVendasSemCFeSat = 30;

// The sales posted at this workstation in the last `DiasVendasSemCFeSat` days that hold neither
// an NFC-e nor an authorised CF-e, oldest first.
QList<VendaSemCFeSat> VendasSemCFeSat();

struct ResultadoReenvioSat
{
    int autorizadas = 0;
    QStringList falhas; // "empresa[..] documento[..]" of each sale that stayed without its CF-e
};
// Sends each sale through `EnviarVendaSat` (each failure told as it happens) and says at the end
// how many were authorised and which were not.
ResultadoReenvioSat ReenviarVendasSat(TEmissaoSat& emissao, const QList<VendaSemCFeSat>& vendas);
