/*
 * Converts, rounds and prints decimals held as a 64-bit count of millionths. Text and doubles are
 * scaled to that count on entry, and the rounding methods divide it by a power of ten. Products
 * and quotients pass through 128 bits, since their intermediate values can outgrow 64.
 */
#include "boleto/engine/decimal.h"

#include <cmath>

namespace boleto {

namespace {

constexpr qint64 potenciaDeDez(int n)
{
    qint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

} // namespace

// The denominator must not be zero. With -5 / 2, C++ gives q = -2 and r = -1; the adjustment makes
// them -3 and 1, and the tie then moves the odd q up to -2.
qint64 DividirArredondando(__int128 numerador, __int128 denominador)
{
    if (denominador < 0) {
        numerador = -numerador;
        denominador = -denominador;
    }
    __int128 q = numerador / denominador;
    __int128 r = numerador % denominador;
    if (r < 0) {
        r += denominador;
        q -= 1;
    }
    const __int128 dobro = 2 * r;
    if (dobro > denominador || (dobro == denominador && (q % 2 != 0)))
        q += 1;
    return qint64(q);
}

// llround takes halves away from zero, unlike the divisions here.
Decimal Decimal::deDouble(double valor)
{
    return deMilionesimos(qint64(std::llround(valor * double(kEscala))));
}

std::optional<Decimal> Decimal::deTexto(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // A comma is the decimal separator and the points group thousands; without a comma a single
    // point separates the decimals.
    if (t.contains(QLatin1Char(',')))
        t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool negativo = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negativo = true;
        t = t.mid(1);
    }
    const qsizetype ponto = t.indexOf(QLatin1Char('.'));
    const QString inteira = ponto < 0 ? t : t.left(ponto);
    QString fracao = ponto < 0 ? QString() : t.mid(ponto + 1);
    if (inteira.isEmpty() && fracao.isEmpty())
        return std::nullopt;
    for (const QString& parte : {inteira, fracao})
        for (const QChar c : parte)
            if (!c.isDigit() || c.unicode() > 127)
                return std::nullopt;
    // Twelve whole digits times a million stay below the 64-bit limit. A seventh decimal is
    // refused, not rounded.
    if (inteira.size() > 12 || fracao.size() > kCasas)
        return std::nullopt;
    // Padding on the right turns the decimals into millionths: "56" becomes 560000.
    fracao = fracao.leftJustified(kCasas, QLatin1Char('0'));
    const qint64 m = (inteira.isEmpty() ? 0 : inteira.toLongLong()) * kEscala + fracao.toLongLong();
    return deMilionesimos(negativo ? -m : m);
}

qint64 Decimal::emCasas(int casas) const
{
    if (casas >= kCasas)
        return milionesimos_ * potenciaDeDez(casas - kCasas);
    if (casas >= 0)
        return dividirPeloPar(milionesimos_, potenciaDeDez(kCasas - casas));
    // Negative places need a divisor above a million, beyond what dividirPeloPar accepts.
    return DividirArredondando(milionesimos_, potenciaDeDez(kCasas - casas));
}

qint64 Decimal::truncadoEmCasas(int casas) const
{
    if (casas >= kCasas)
        return milionesimos_ * potenciaDeDez(casas - kCasas);
    // Cuts toward zero: -1.239 at two places gives -123.
    return milionesimos_ / potenciaDeDez(kCasas - casas);
}

Decimal Decimal::arredondado(int casas) const
{
    if (casas >= kCasas)
        return *this;
    // 2.345 at two places ties at 234.5 cents, goes to the even 234 and returns as 2.34.
    return deMilionesimos(emCasas(casas) * potenciaDeDez(kCasas - casas));
}

bool Decimal::temFracaoAlemDe(int casas) const
{
    return casas < kCasas && milionesimos_ % potenciaDeDez(kCasas - casas) != 0;
}

QString Decimal::texto(QChar separador) const
{
    const qint64 absoluto = milionesimos_ < 0 ? -milionesimos_ : milionesimos_;
    QString t = QString::number(absoluto / kEscala);
    // The left zeros keep each decimal's place: 4000 millionths become "004000", then "004".
    QString fracao = QString::number(absoluto % kEscala).rightJustified(kCasas, QLatin1Char('0'));
    while (fracao.endsWith(QLatin1Char('0')))
        fracao.chop(1);
    if (!fracao.isEmpty())
        t += separador + fracao;
    return milionesimos_ < 0 ? QLatin1Char('-') + t : t;
}

Decimal operator*(Decimal a, Decimal b)
{
    // Both factors carry the scale, so one division by kEscala removes the extra one.
    return Decimal::deMilionesimos(
        DividirArredondando(__int128(a.milionesimos_) * b.milionesimos_, Decimal::kEscala));
}

Decimal operator/(Decimal a, Decimal b)
{
    return Decimal::deMilionesimos(
        DividirArredondando(__int128(a.milionesimos_) * Decimal::kEscala, b.milionesimos_));
}

} // namespace boleto
