#pragma once

// Exact decimal for the money, quantities and rates of a fiscal document. The value is a count of
// ten-billionths held in 128 bits, so the ten decimals of a unit value and the four of a quantity
// are held exactly and no binary fraction ever reaches a written value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dfe {

class Decimal
{
public:
    static constexpr int Casas = 10;

    constexpr Decimal() = default;
    constexpr Decimal(int inteiro) : unidades_(static_cast<__int128>(inteiro) * escala()) {}
    constexpr Decimal(long long inteiro) : unidades_(static_cast<__int128>(inteiro) * escala()) {}
    // "12.34", "-0,5", "7": point or comma as decimal separator; a malformed text throws.
    explicit Decimal(std::string_view texto);
    explicit Decimal(const char* texto) : Decimal(std::string_view(texto)) {}

    // Parses without throwing; nothing when the text is not a plain decimal number.
    static std::optional<Decimal> ler(std::string_view texto);
    // count * 10^-casas, e.g. deUnidades(1234, 2) is 12.34.
    static Decimal deUnidades(long long contagem, int casas);

    // The value with exactly `casas` decimals and a point, rounded half away from zero.
    std::string formatar(int casas) const;
    // The number of decimals that the value really needs (trailing zeros dropped).
    int casasUsadas() const;
    Decimal arredondado(int casas) const;

    bool zero() const { return unidades_ == 0; }
    bool positivo() const { return unidades_ > 0; }
    long long parteInteira() const { return static_cast<long long>(unidades_ / escala()); }

    friend Decimal operator+(Decimal a, Decimal b) { return bruto(a.unidades_ + b.unidades_); }
    friend Decimal operator-(Decimal a, Decimal b) { return bruto(a.unidades_ - b.unidades_); }
    Decimal operator-() const { return bruto(-unidades_); }
    Decimal& operator+=(Decimal b)
    {
        unidades_ += b.unidades_;
        return *this;
    }
    // The product keeps ten decimals, rounded half away from zero.
    friend Decimal operator*(Decimal a, Decimal b);
    friend auto operator<=>(const Decimal&, const Decimal&) = default;

private:
    static constexpr __int128 escala()
    {
        __int128 e = 1;
        for (int i = 0; i < Casas; ++i)
            e *= 10;
        return e;
    }
    static Decimal bruto(__int128 u)
    {
        Decimal d;
        d.unidades_ = u;
        return d;
    }

    __int128 unidades_ = 0;
};

} // namespace dfe
