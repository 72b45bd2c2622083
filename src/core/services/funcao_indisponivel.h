#pragma once

#include <QString>

// Tells the user that a function this installation does not carry yet was asked for, so a
// hook left for later never does nothing in silence.
void FuncaoIndisponivel(const QString& funcao);
