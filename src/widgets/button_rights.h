#pragma once

#include "core/session/rights_checks.h"

#include <QString>

class TImageGen;

// Greys or enables a picture button by a right key (or an option key with tipo "config"),
// lays the overlay that says why over it and appends the reason to its hint. The key may be
// "true" or "false" when the caller has decided already. tamanho "80" picks the large overlay.
void DireitoBotao(TImageGen* botao, const QString& chave, const QString& tamanho, const QString& tipo,
                  const QString& origem);
