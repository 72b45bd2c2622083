#pragma once

#include "devices/scale.h"

#include <QString>

// How the workstation's scale setting ("Toledo Genérica", "Filizola BP15", ...) becomes a scale:
// only the generic entries of the configuration screen drive a scale through its protocol;
// the others are read by the sale screens in ways of their own.
bool BalancaConfiguradaGenerica(const QString& balanca);
TZEDiBALModelo ModeloDaBalancaConfigurada(const QString& balanca);
// The baud rate of the configured speed index; `atual` when the index has none.
int BaudDaBalancaConfigurada(const QString& balanca, int indice, int atual);

// The serial line of the scale beside its speed. The configuration screen stores each list's
// entry as "<n> - <name>" and the device reads the number, whose meaning depends on the lists
// the model was offered (the Toledo family has lists of its own). A list never chosen (-1), or a
// number the lists do not hold, keeps the line the scales speak by default: 8 data bits, no
// parity, one stop bit, no handshake.
struct LinhaBalanca
{
    int dados = 8;
    TZEDiSerialParity paridade = pNone;
    TZEDiSerialStop parada = s1;
    TZEDiHandShake handShake = hsNenhum;
};
LinhaBalanca LinhaDaBalancaConfigurada(const QString& balanca, int dados, int paridade, int parada);
