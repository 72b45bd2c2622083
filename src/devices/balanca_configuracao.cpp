/*
 * Turns the scale setting's text and the list numbers stored with it into a model, a speed and a
 * serial line. The choices rest on case-sensitive searches inside the text, and names containing
 * "Toledo" read their numbers against shorter lists of their own.
 */
#include "devices/balanca_configuracao.h"

bool BalancaConfiguradaGenerica(const QString& balanca)
{
    // A Unicode literal because of the accent, which a Latin-1 view of UTF-8 source would misread.
    return balanca.contains(QStringLiteral("Genérica"));
}

TZEDiBALModelo ModeloDaBalancaConfigurada(const QString& balanca)
{
    if (balanca.contains(QLatin1String("Filizola")) || balanca.contains(QLatin1String("Elgin")))
        return balFilizola;
    // Must precede the plain "Toledo" test, which this name also satisfies.
    if (balanca.contains(QLatin1String("Toledo2180")))
        return balToledo2180;
    if (balanca.contains(QLatin1String("Toledo")))
        return balToledo;
    if (balanca.contains(QLatin1String("Urano")))
        return balUrano;
    if (balanca.contains(QLatin1String("LucasTec")))
        return balLucasTec;
    if (balanca.contains(QLatin1String("Magna")))
        return balMagna;
    if (balanca.contains(QLatin1String("Magellan")))
        return balMagellan;
    return balGenerica;
}

int BaudDaBalancaConfigurada(const QString& balanca, int indice, int atual)
{
    // The same index differs by family: 2 is 9600 here and 4800 in the list below.
    if (balanca.contains(QLatin1String("Toledo"))) {
        static const int toledo[] = {2400, 4800, 9600};
        return indice >= 0 && indice <= 2 ? toledo[indice] : atual;
    }
    static const int velocidades[] = {1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000};
    return indice >= 0 && indice <= 7 ? velocidades[indice] : 57600;
}

LinhaBalanca LinhaDaBalancaConfigurada(const QString& balanca, int dados, int paridade, int parada)
{
    LinhaBalanca linha;
    if (balanca.contains(QLatin1String("Toledo"))) {
        // "0 - 7", "1 - 8"; "0 - Nula", "1 - Impar", "2 - Par", "3 - Espaço"; no stop-bit list.
        if (dados == 0)
            linha.dados = 7;
        static const TZEDiSerialParity paridades[] = {pNone, pOdd, pEven, pSpace};
        if (paridade >= 0 && paridade <= 3)
            linha.paridade = paridades[paridade];
        return linha;
    }
    // "0 - da4" .. "4 - da8": no serial line carries 4 data bits, so that entry keeps 8.
    if (dados >= 1 && dados <= 4)
        linha.dados = dados + 4;
    // Number 3 is mark parity here but space parity in the Toledo list, so the two arrays cannot
    // be merged.
    static const TZEDiSerialParity paridades[] = {pNone, pOdd, pEven, pMark, pSpace};
    if (paridade >= 0 && paridade <= 4)
        linha.paridade = paridades[paridade];
    static const TZEDiSerialStop paradas[] = {s1, s1eMeio, s2};
    if (parada >= 0 && parada <= 2)
        linha.parada = paradas[parada];
    return linha;
}
