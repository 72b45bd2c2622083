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
