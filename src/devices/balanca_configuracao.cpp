#include "devices/balanca_configuracao.h"

bool BalancaConfiguradaGenerica(const QString& balanca)
{
    return balanca.contains(QStringLiteral("Genérica"));
}

TZEDiBALModelo ModeloDaBalancaConfigurada(const QString& balanca)
{
    if (balanca.contains(QLatin1String("Filizola")) || balanca.contains(QLatin1String("Elgin")))
        return balFilizola;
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
    if (balanca.contains(QLatin1String("Toledo"))) {
        static const int toledo[] = {2400, 4800, 9600};
        return indice >= 0 && indice <= 2 ? toledo[indice] : atual;
    }
    static const int velocidades[] = {1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000};
    return indice >= 0 && indice <= 7 ? velocidades[indice] : 57600;
}
