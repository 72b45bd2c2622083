#include "fiscal/dfe/decimal.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace dfe {

namespace {

// 10^0 to 10^38, every power an __int128 holds.
constexpr auto kPotencias = [] {
    std::array<__int128, 39> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

__int128 potencia10(int n)
{
    if (n <= 0)
        return 1;
    return kPotencias[static_cast<std::size_t>(n < 38 ? n : 38)];
}

// Divides rounding half away from zero.
__int128 dividirArredondando(__int128 valor, __int128 divisor)
{
    if (valor >= INT64_MIN && valor <= INT64_MAX && divisor <= INT64_MAX) {
        const auto v = static_cast<std::int64_t>(valor), d = static_cast<std::int64_t>(divisor);
        const std::int64_t q = v / d, r = v % d;
        if ((r < 0 ? -r : r) >= d - (r < 0 ? -r : r))
            return v < 0 ? q - 1 : q + 1;
        return q;
    }
    const __int128 q = valor / divisor;
    const __int128 r = valor % divisor;
    const __int128 dobro = (r < 0 ? -r : r) * 2;
    if (dobro >= divisor)
        return valor < 0 ? q - 1 : q + 1;
    return q;
}

// The same division by a divisor known here, which the compiler makes a multiplication: the field
// rule formats every value at the places of its type.
template <std::int64_t D> __int128 dividirArredondandoPor(__int128 valor)
{
    if (valor >= INT64_MIN && valor <= INT64_MAX) {
        const auto v = static_cast<std::int64_t>(valor);
        const std::int64_t q = v / D, r = v % D;
        if ((r < 0 ? -r : r) >= D - (r < 0 ? -r : r))
            return v < 0 ? q - 1 : q + 1;
        return q;
    }
    return dividirArredondando(valor, D);
}

// The value in units of `casas` places.
__int128 contagemNasCasas(__int128 unidades, int casas)
{
    static_assert(Decimal::Casas == 10);
    switch (Decimal::Casas - casas) {
    case 0:
        return unidades;
    case 1:
        return dividirArredondandoPor<10>(unidades);
    case 2:
        return dividirArredondandoPor<100>(unidades);
    case 3:
        return dividirArredondandoPor<1000>(unidades);
    case 4:
        return dividirArredondandoPor<10000>(unidades);
    case 5:
        return dividirArredondandoPor<100000>(unidades);
    case 6:
        return dividirArredondandoPor<1000000>(unidades);
    case 7:
        return dividirArredondandoPor<10000000>(unidades);
    case 8:
        return dividirArredondandoPor<100000000>(unidades);
    case 9:
        return dividirArredondandoPor<1000000000>(unidades);
    case 10:
        return dividirArredondandoPor<10000000000>(unidades);
    default:
        return dividirArredondando(unidades, potencia10(Decimal::Casas - casas));
    }
}

} // namespace

std::optional<Decimal> Decimal::ler(std::string_view t)
{
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\n' || t.front() == '\r'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\n' || t.back() == '\r'))
        t.remove_suffix(1);
    bool negativo = false;
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
        negativo = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty())
        return std::nullopt;
    // The integer part goes in 64 bits while it has at most 18 digits (every document value),
    // and on in 128 bits beyond; the fraction never has more than ten.
    constexpr std::uint64_t kLimite64 = 100000000000000000ull; // 10^17
    static const __int128 kLimite = potencia10(26);
    std::uint64_t inteiro64 = 0, fracao = 0;
    __int128 inteiro = 0;
    bool largo = false;
    int casas = 0;
    bool separador = false, algarismo = false;
    for (char c : t) {
        if (c == '.' || c == ',') {
            if (separador)
                return std::nullopt;
            separador = true;
        } else if (c >= '0' && c <= '9') {
            algarismo = true;
            if (separador) {
                if (casas < Casas) {
                    fracao = fracao * 10 + static_cast<std::uint64_t>(c - '0');
                    ++casas;
                } else if (c != '0') {
                    return std::nullopt; // more precision than the layouts ever carry
                }
            } else if (!largo && inteiro64 < kLimite64) {
                inteiro64 = inteiro64 * 10 + static_cast<std::uint64_t>(c - '0');
            } else {
                if (!largo) {
                    inteiro = inteiro64;
                    largo = true;
                }
                inteiro = inteiro * 10 + (c - '0');
                if (inteiro > kLimite)
                    return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    if (!largo)
        inteiro = inteiro64;
    if (!algarismo)
        return std::nullopt;
    const __int128 u = inteiro * escala() + static_cast<__int128>(fracao) * potencia10(Casas - casas);
    return bruto(negativo ? -u : u);
}

Decimal::Decimal(std::string_view texto)
{
    const auto d = ler(texto);
    if (!d)
        throw std::invalid_argument("'" + std::string(texto) + "' não é um valor numérico válido");
    unidades_ = d->unidades_;
}

Decimal Decimal::deUnidades(long long contagem, int casas)
{
    return bruto(static_cast<__int128>(contagem) * potencia10(Casas - casas));
}

Decimal Decimal::arredondado(int casas) const
{
    const __int128 passo = potencia10(Casas - casas);
    return bruto(dividirArredondando(unidades_, passo) * passo);
}

int Decimal::casasUsadas() const
{
    // Document values fit in 64 bits, where a division by ten costs a fraction of the 128-bit one.
    const __int128 u128 = unidades_ < 0 ? -unidades_ : unidades_;
    int casas = Casas;
    if (u128 <= static_cast<__int128>(UINT64_MAX)) {
        // The trailing zeros of the ten places taken eight, four, two and one at a time: four
        // divisions whatever the value, where one per zero was most of a field's cost.
        static_assert(Casas == 10);
        auto u = static_cast<std::uint64_t>(u128);
        if (u % 10000000000ull == 0)
            return 0;
        if (u % 100000000 == 0) {
            u /= 100000000;
            casas -= 8;
        }
        if (u % 10000 == 0) {
            u /= 10000;
            casas -= 4;
        }
        if (u % 100 == 0) {
            u /= 100;
            casas -= 2;
        }
        if (u % 10 == 0)
            casas -= 1;
        return casas;
    }
    __int128 u = u128;
    while (casas > 0 && u % 10 == 0) {
        u /= 10;
        --casas;
    }
    return casas;
}

std::string Decimal::formatar(int casas) const
{
    const __int128 contagem = contagemNasCasas(unidades_, casas);
    __int128 a = contagem < 0 ? -contagem : contagem;
    // The digits from the right, into a buffer wide enough for 39 digits, the point and the sign.
    char buf[48];
    char* fim = buf + sizeof buf;
    char* p = fim;
    int escritos = 0;
    const auto digito = [&](int d) {
        if (casas > 0 && escritos == casas)
            *--p = '.';
        *--p = static_cast<char>('0' + d);
        ++escritos;
    };
    if (a <= static_cast<__int128>(UINT64_MAX)) {
        auto b = static_cast<std::uint64_t>(a);
        do {
            digito(static_cast<int>(b % 10));
            b /= 10;
        } while (b > 0);
    } else {
        do {
            digito(static_cast<int>(a % 10));
            a /= 10;
        } while (a > 0);
    }
    while (escritos <= casas)
        digito(0);
    if (contagem < 0)
        *--p = '-';
    return std::string(p, static_cast<size_t>(fim - p));
}

Decimal operator*(Decimal a, Decimal b)
{
    // Both operands carry ten decimals; the 128-bit product of two document values stays in range.
    return Decimal::bruto(dividirArredondando(a.unidades_ * b.unidades_, Decimal::escala()));
}

} // namespace dfe
