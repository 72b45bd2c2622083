#pragma once

#include "boleto/engine/texto_cnab.h"

#include <QString>

namespace boleto {

// The number of a text's digits, the others skipped: what SomenteDigitos(texto).toLongLong() reads,
// without the string of the digits while they fit in 18 (more go through that reading).
inline qint64 NumeroDosDigitos(QStringView texto)
{
    qint64 numero = 0;
    int digitos = 0;
    for (const QChar c : texto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            continue;
        if (++digitos > 18)
            return SomenteDigitos(texto).toLongLong();
        numero = numero * 10 + (c.unicode() - u'0');
    }
    return numero;
}

// The text as RemoverAcentos gives it, added to the end of destino: printable ASCII, a bank file's
// usual text, is copied as it is; any other character sends the text through RemoverAcentos.
inline void AcrescentarSemAcentos(QString& destino, QStringView texto)
{
    for (const QChar c : texto) {
        if (c.unicode() < 32 || c.unicode() > 126) {
            destino += RemoverAcentos(texto.toString());
            return;
        }
    }
    destino += texto;
}

// How many digits a text has, the others skipped: the size of SomenteDigitos(texto).
inline qsizetype QuantosDigitos(QStringView texto)
{
    qsizetype n = 0;
    for (const QChar c : texto)
        n += c >= QLatin1Char('0') && c <= QLatin1Char('9');
    return n;
}

} // namespace boleto
