/*
 * Turns a frequency and a duration into PCM bytes and passes them to whichever player is
 * installed. The player sits in one function-local static that InstalarTocadorTom swaps and
 * TocarTom calls; TocarTom tests it first, so no samples are computed while it is empty.
 */
#include "checkout/rules/tom_caixa.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
TocadorTom& TocadorAtualTom()
{
    static TocadorTom tocador;
    return tocador;
}
} // namespace

QByteArray GerarTom(int frequencia, int duracao)
{
    if (frequencia <= 0 || duracao <= 0)
        return {};
    // The 64-bit product matters beyond about 97 seconds, where 22050 * duracao no longer fits an
    // int. A 100 ms tone gives 2205 samples, 4410 bytes.
    const int amostras = int(qint64(TaxaTomCaixa) * duracao / 1000);
    const int rampa = std::max(1, TaxaTomCaixa * 5 / 1000);
    QByteArray pcm(amostras * 2, '\0');
    auto* saida = reinterpret_cast<uchar*>(pcm.data());
    for (int i = 0; i < amostras; ++i) {
        double envelope = 1.0;
        if (i < rampa)
            envelope = double(i) / rampa;
        else if (amostras - 1 - i < rampa)
            envelope = double(amostras - 1 - i) / rampa;
        const double v = std::sin(2.0 * std::numbers::pi * frequencia * i / TaxaTomCaixa) * envelope * 0.6;
        qToLittleEndian<qint16>(qint16(std::lround(v * 32767.0)), saida + 2 * i);
    }
    return pcm;
}

TocadorTom InstalarTocadorTom(TocadorTom tocador)
{
    return std::exchange(TocadorAtualTom(), std::move(tocador));
}

void TocarTom(int frequencia, int duracao)
{
    if (!TocadorAtualTom())
        return;
    const QByteArray pcm = GerarTom(frequencia, duracao);
    if (!pcm.isEmpty())
        TocadorAtualTom()(pcm, TaxaTomCaixa);
}
