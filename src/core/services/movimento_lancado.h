#pragma once

#include <QString>

// A window of another area that posts a movement of its own (the purchase entered from a
// supplier's XML) leaves the movement's number here; the documents screen that opened it takes the
// number afterwards and shows that movement. The screen forgets what an earlier window left before
// it opens one, and taking the number forgets it.
void AvisarMovimentoLancado(const QString& numero);
void EsquecerMovimentoLancado();
// The number left since the last call (empty when none), forgotten now.
QString TomarMovimentoLancado();
