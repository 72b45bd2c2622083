#pragma once

#include <QString>
#include <QtGlobal>
#include <limits>
#include <optional>

namespace boleto {

// An exact decimal number for amounts and rates: a 64-bit count of millionths. Records and bar
// codes take whole cents (or another number of places) from it with the halves going to the even
// neighbour, so no floating point ever decides a digit that goes into a bank file.
class Decimal
{
public:
    static constexpr qint64 kEscala = 1000000;
    static constexpr int kCasas = 6;

    constexpr Decimal() = default;
    constexpr Decimal(int unidades) : milionesimos_(qint64(unidades) * kEscala) {}

    static constexpr Decimal deMilionesimos(qint64 m)
    {
        Decimal d;
        d.milionesimos_ = m;
        return d;
    }
    // The most cents a value holds (some 9.2 trillion reais); a text past it is no amount.
    static constexpr qint64 kMaximoCentavos = std::numeric_limits<qint64>::max() / (kEscala / 100);
    static constexpr Decimal deCentavos(qint64 centavos)
    {
        return deMilionesimos(centavos * (kEscala / 100));
    }
    // A double as the caller holds it (a database column, a typed figure), to the nearest millionth.
    static Decimal deDouble(double valor);
    // "1.234,56", "1234,56" or "1234.56"; nothing when the text is not a number.
    static std::optional<Decimal> deTexto(const QString& texto);

    constexpr qint64 milionesimos() const { return milionesimos_; }
    // The value times 10^casas, rounded to the nearest integer, halves to the even neighbour.
    qint64 emCasas(int casas) const;
    // emCasas(2), with its divisor known here: every amount field of a file asks for it.
    constexpr qint64 centavos() const { return dividirPeloPar(milionesimos_, kEscala / 100); }
    // The value times 10^casas with the rest cut off.
    qint64 truncadoEmCasas(int casas) const;
    // The value rounded to the given places (halves to the even neighbour, as the ABNT rule does).
    Decimal arredondado(int casas) const;
    // True when the value has digits beyond the given places.
    bool temFracaoAlemDe(int casas) const;
    double paraDouble() const { return double(milionesimos_) / kEscala; }
    // The shortest text of the value: "2", "1,5", "0,004" (the separator given).
    QString texto(QChar separador = QLatin1Char(',')) const;

    constexpr bool zero() const { return milionesimos_ == 0; }
    constexpr bool positivo() const { return milionesimos_ > 0; }

    friend constexpr Decimal operator+(Decimal a, Decimal b)
    {
        return deMilionesimos(a.milionesimos_ + b.milionesimos_);
    }
    friend constexpr Decimal operator-(Decimal a, Decimal b)
    {
        return deMilionesimos(a.milionesimos_ - b.milionesimos_);
    }
    friend constexpr Decimal operator-(Decimal a) { return deMilionesimos(-a.milionesimos_); }
    // Product rounded to the nearest millionth, halves to the even neighbour.
    friend Decimal operator*(Decimal a, Decimal b);
    // Quotient rounded to the nearest millionth, halves to the even neighbour.
    friend Decimal operator/(Decimal a, Decimal b);
    Decimal& operator+=(Decimal b)
    {
        milionesimos_ += b.milionesimos_;
        return *this;
    }
    friend constexpr auto operator<=>(Decimal a, Decimal b) = default;

private:
    // m / divisor, halves to the even neighbour, in 64 bits: the divisor is at most a million, so
    // the quotient and twice the remainder always fit.
    static constexpr qint64 dividirPeloPar(qint64 m, qint64 divisor)
    {
        qint64 q = m / divisor;
        qint64 r = m % divisor;
        if (r < 0) {
            r += divisor;
            q -= 1;
        }
        if (2 * r > divisor || (2 * r == divisor && q % 2 != 0))
            q += 1;
        return q;
    }

    qint64 milionesimos_ = 0;
};

// Integer division with the halves going to the even neighbour.
qint64 DividirArredondando(__int128 numerador, __int128 denominador);

} // namespace boleto
