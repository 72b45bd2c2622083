#include "core/business/dinheiro.h"

#include <cmath>

namespace {

// The quotient rounded at its half by `meioSobe` (the remainder's double against the divisor,
// and the quotient cut): the sign taken apart, so both roundings treat a negative like its
// positive.
template <class MeioSobe>
qint64 DividirArredondando(__int128 numerador, __int128 denominador, MeioSobe meioSobe)
{
    if (denominador < 0) {
        numerador = -numerador;
        denominador = -denominador;
    }
    const bool negativo = numerador < 0;
    const __int128 absoluto = negativo ? -numerador : numerador;
    __int128 q = absoluto / denominador;
    const __int128 dobro = 2 * (absoluto % denominador);
    if (dobro > denominador || (dobro == denominador && meioSobe(q)))
        q += 1;
    return qint64(negativo ? -q : q);
}

} // namespace

qint64 DividirMeioAcima(__int128 numerador, __int128 denominador)
{
    return DividirArredondando(numerador, denominador, [](__int128) { return true; });
}

qint64 DividirMeioPar(__int128 numerador, __int128 denominador)
{
    return DividirArredondando(numerador, denominador, [](__int128 q) { return q % 2 != 0; });
}

Dinheiro Dinheiro::deDouble(double valor)
{
    return deMilionesimos(qint64(std::llround(valor * double(kEscala))));
}

qint64 Dinheiro::centavos() const
{
    return DividirMeioAcima(milionesimos_, kEscala / 100);
}

Dinheiro operator*(Dinheiro a, Dinheiro b)
{
    return Dinheiro::deMilionesimos(
        DividirMeioAcima(__int128(a.milionesimos_) * b.milionesimos_, Dinheiro::kEscala));
}

double CentavosMeioAcima(double valor)
{
    return Dinheiro::deCentavos(Dinheiro::deDouble(valor).centavos()).paraDouble();
}

double ValorComMultaEJuros(double valor, double multaPercentual, double jurosDiaPercentual, qint64 dias)
{
    // valor × (100 + multa + juros × dias) / 100, every factor in millionths: the one rounding is
    // the cent's.
    const __int128 v = Dinheiro::deDouble(valor).milionesimos();
    const __int128 fator = __int128(100) * Dinheiro::kEscala +
                           Dinheiro::deDouble(multaPercentual).milionesimos() +
                           __int128(Dinheiro::deDouble(jurosDiaPercentual).milionesimos()) * dias;
    // v × fator counts hundredths of 10^-12 reais, that is 10^-12 cents.
    const __int128 porCentavo = __int128(Dinheiro::kEscala) * Dinheiro::kEscala;
    return Dinheiro::deCentavos(DividirMeioAcima(v * fator, porCentavo)).paraDouble();
}

namespace {
qint64 PassoDasCasas(int casas)
{
    qint64 passo = 1;
    for (int k = casas < 0 ? 0 : casas; k < 6; ++k)
        passo *= 10;
    return passo;
}
} // namespace

Dinheiro RazaoMeioAcima(Dinheiro valor, Dinheiro numerador, Dinheiro denominador, int casas)
{
    if (denominador.milionesimos() == 0)
        return {};
    const qint64 passo = PassoDasCasas(casas);
    return Dinheiro::deMilionesimos(
        DividirMeioAcima(__int128(valor.milionesimos()) * numerador.milionesimos(),
                         __int128(denominador.milionesimos()) * passo) *
        passo);
}

Dinheiro RazaoTruncada(Dinheiro valor, Dinheiro numerador, Dinheiro denominador, int casas)
{
    if (denominador.milionesimos() == 0)
        return {};
    const qint64 passo = PassoDasCasas(casas);
    // Integer division of __int128 cuts towards zero, as the cut asks.
    return Dinheiro::deMilionesimos(qint64(__int128(valor.milionesimos()) * numerador.milionesimos() /
                                           (__int128(denominador.milionesimos()) * passo)) *
                                    passo);
}

double ParteEmCentavos(double valor, int n, int i)
{
    if (n < 1)
        return 0.0;
    const Dinheiro v = Dinheiro::deDouble(valor);
    const Dinheiro parte = RazaoMeioAcima(v, Dinheiro::deInteiro(1), Dinheiro::deInteiro(n), 2);
    if (i < n)
        return parte.paraDouble();
    return (v - Dinheiro::deMilionesimos(parte.milionesimos() * (n - 1))).emCentavos().paraDouble();
}

double QuantidadePorValor(double preco, double valor)
{
    const qint64 p = Dinheiro::deDouble(preco).milionesimos();
    const qint64 v = Dinheiro::deDouble(valor).centavos();
    if (p <= 0 || v <= 0)
        return 0;
    // The price in millionths times a quantity in thousandths is in thousand-millionths: the
    // cent is 10^7 of them.
    auto centavos = [p](qint64 milesimos) { return DividirMeioAcima(__int128(p) * milesimos, 10000000); };
    qint64 q = DividirMeioAcima(__int128(v) * 10000 * 1000, p);
    if (centavos(q) < v) {
        while (centavos(q) < v)
            ++q;
    } else {
        while (q > 1 && centavos(q) > v)
            --q;
    }
    return double(q) / 1000;
}
