#pragma once

#include <QString>

// Checks an e-mail field as typed: several addresses are separated by ";", and no blank, accent,
// apostrophe or special character is accepted. Each refusal shows its message; true when the
// text passes (an empty text passes unless `obrigatorio`).
bool ValidarEmail(const QString& texto, bool obrigatorio);
