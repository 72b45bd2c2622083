#pragma once

#include <QByteArray>
#include <QString>

// The customer-facing pole display: two lines of 20 columns on a serial line, driven by the
// common pole-display command set (form feed clears, US '$' column line moves the cursor).

// The bytes that put `texto` at `linha`/`coluna` (both from 1): cut to what fits on the line,
// accents dropped to the display's plain ASCII; writing from line 1, column 1 clears first.
// Out-of-range positions give nothing.
QByteArray QuadroDisplayCliente(int linha, int coluna, const QString& texto);

// Writes the text to the display on `porta` (any port name the device component knows). An
// empty port writes nothing and is not an error. False with the reason when the port fails.
bool EscreverDisplayCliente(const QString& porta, int linha, int coluna, const QString& texto,
                            QString* erro = nullptr);
