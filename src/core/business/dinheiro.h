#pragma once

#include <QtGlobal>

#include <compare>

// An exact decimal amount for what a customer pays: a 64-bit count of millionths. Sums, fines,
// interest and instalment parts are worked out on it and rounded once, at the cent, with the
// halves going up (away from zero), as a cashier rounds. A double only enters as the value a
// column or a screen holds, taken to the nearest millionth, and leaves as whole cents.
class Dinheiro
{
public:
    static constexpr qint64 kEscala = 1000000;

    constexpr Dinheiro() = default;

    static constexpr Dinheiro deMilionesimos(qint64 m)
    {
        Dinheiro d;
        d.milionesimos_ = m;
        return d;
    }
    static constexpr Dinheiro deCentavos(qint64 centavos)
    {
        return deMilionesimos(centavos * (kEscala / 100));
    }
    static constexpr Dinheiro deInteiro(qint64 unidades) { return deMilionesimos(unidades * kEscala); }
    // A double as a column or a typed figure holds it, to the nearest millionth.
    static Dinheiro deDouble(double valor);

    constexpr qint64 milionesimos() const { return milionesimos_; }
    // Whole cents, halves up.
    qint64 centavos() const;
    // The amount rounded to the cent, halves up.
    Dinheiro emCentavos() const { return deCentavos(centavos()); }
    double paraDouble() const { return double(milionesimos_) / kEscala; }
    constexpr bool zero() const { return milionesimos_ == 0; }
    constexpr bool positivo() const { return milionesimos_ > 0; }

    friend constexpr Dinheiro operator+(Dinheiro a, Dinheiro b)
    {
        return deMilionesimos(a.milionesimos_ + b.milionesimos_);
    }
    friend constexpr Dinheiro operator-(Dinheiro a, Dinheiro b)
    {
        return deMilionesimos(a.milionesimos_ - b.milionesimos_);
    }
    Dinheiro& operator+=(Dinheiro b)
    {
        milionesimos_ += b.milionesimos_;
        return *this;
    }
    // The product to the nearest millionth, halves up.
    friend Dinheiro operator*(Dinheiro a, Dinheiro b);
    friend constexpr auto operator<=>(Dinheiro a, Dinheiro b) = default;

private:
    qint64 milionesimos_ = 0;
};

// valor × numerador ÷ denominador, worked out exactly and rounded once to `casas` decimals (0 to
// 6), halves up: a card fee of a row, an instalment of an amount, a surcharge on an instalment. A
// zero denominator gives 0.
Dinheiro RazaoMeioAcima(Dinheiro valor, Dinheiro numerador, Dinheiro denominador, int casas);
// The same quotient cut (towards zero) at `casas` decimals.
Dinheiro RazaoTruncada(Dinheiro valor, Dinheiro numerador, Dinheiro denominador, int casas);

// The i-th (from 1) of n parts of an amount, each valor ÷ n to the cent with the halves up; the
// last takes what the cents leave (up or down), so the parts add up to the amount to the cent.
double ParteEmCentavos(double valor, int n, int i);

// The quantity, to the thousandth, that a unit price sells for a value (a scale label's amount):
// value ÷ price to the thousandth, then moved a thousandth at a time until price × quantity comes
// to the value at the cent (upwards from a product short of it, downwards from one past it). 0
// when the price or the value is not above zero.
double QuantidadePorValor(double preco, double valor);

// Integer division rounding the halves away from zero.
qint64 DividirMeioAcima(__int128 numerador, __int128 denominador);
// Integer division rounding the halves to the even neighbour, as the four-place costs round.
qint64 DividirMeioPar(__int128 numerador, __int128 denominador);

// A double amount rounded to the cent, halves up, worked out exactly (6,405 -> 6,41, where
// round(v*100)/100 of the double 6.40499... gives 6,40).
double CentavosMeioAcima(double valor);

// An amount with its fine (percent, once) and its interest (percent a day, for the days late),
// computed exactly and rounded once at the cent, halves up.
double ValorComMultaEJuros(double valor, double multaPercentual, double jurosDiaPercentual, qint64 dias);
