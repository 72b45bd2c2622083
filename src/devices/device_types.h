#pragma once

#include <QString>

// The kinds of port and the serial settings of the device port. Names and order are stored by
// the settings screens and files, by name or by ordinal.
enum TZEDiDeviceType {
    dtNenhum,
    dtFile,
    dtSerial,
    dtParallel,
    dtTCP,
    dtRawPrinter,
    dtHook,
    dtUSB,
    dtBlueTooth
};
enum TZEDiSerialParity { pNone, pOdd, pEven, pMark, pSpace };
enum TZEDiSerialStop { s1, s1eMeio, s2 };
enum TZEDiHandShake { hsNenhum, hsXON_XOFF, hsRTS_CTS, hsDTR_DSR };

// The value names as the logs and the settings write them ("dtSerial", "pEven", "hsRTS_CTS").
QString NomeTipoDispositivo(TZEDiDeviceType tipo);
QString NomeParidade(TZEDiSerialParity paridade);
QString NomeStop(TZEDiSerialStop stop);
QString NomeHandShake(TZEDiHandShake handshake);

// The serial line settings, held by the serial port kind and set through the device port.
struct ParametrosSerial
{
    int baud = 9600;
    int data = 8;
    char paridade = 'N'; // N, O, E, M or S
    int stop = 0;        // 0 one stop bit, 1 one and a half, 2 two
    TZEDiHandShake handShake = hsNenhum;
    bool hardFlow = false;
    bool softFlow = false;
};
