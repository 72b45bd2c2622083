/*
 * Turns the port and serial enum values into their names by using each value as an index into a
 * fixed table.
 */
#include "devices/device_types.h"

QString NomeTipoDispositivo(TZEDiDeviceType tipo)
{
    // The order must match the enum's; the index isn't checked, so a value outside it would read
    // past the table.
    static const char* const nomes[] = {"dtNenhum",     "dtFile", "dtSerial", "dtParallel", "dtTCP",
                                        "dtRawPrinter", "dtHook", "dtUSB",    "dtBlueTooth"};
    return QString::fromLatin1(nomes[tipo]);
}

QString NomeParidade(TZEDiSerialParity paridade)
{
    static const char* const nomes[] = {"pNone", "pOdd", "pEven", "pMark", "pSpace"};
    return QString::fromLatin1(nomes[paridade]);
}

QString NomeStop(TZEDiSerialStop stop)
{
    static const char* const nomes[] = {"s1", "s1eMeio", "s2"};
    return QString::fromLatin1(nomes[stop]);
}

QString NomeHandShake(TZEDiHandShake handshake)
{
    static const char* const nomes[] = {"hsNenhum", "hsXON_XOFF", "hsRTS_CTS", "hsDTR_DSR"};
    return QString::fromLatin1(nomes[handshake]);
}
