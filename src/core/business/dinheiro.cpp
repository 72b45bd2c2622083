#include "core/business/dinheiro.h"

#include <cmath>

qint64 DividirMeioAcima(__int128 numerador, __int128 denominador)
{
    if (denominador < 0) {
        numerador = -numerador;
        denominador = -denominador;
    }
    const bool negativo = numerador < 0;
    const __int128 absoluto = negativo ? -numerador : numerador;
    __int128 q = absoluto / denominador;
    if (2 * (absoluto % denominador) >= denominador)
        q += 1;
    return qint64(negativo ? -q : q);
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
