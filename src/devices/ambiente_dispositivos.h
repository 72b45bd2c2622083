#pragma once

#include <QString>

// Where the device layer finds what the machine offers: the program folder (the vendor and
// product database "ZEDiUSBID.ini", the port names "portas.ini" and the vendor libraries), the
// kernel's device folder and the sysfs tree the USB devices are listed from. The program sets
// the program folder at start-up; tests point all three at folders of their own.
struct AmbienteDispositivos
{
    QString pastaPrograma; // empty: the folder the program runs from
    QString raizDev = QStringLiteral("/dev");
    QString raizSys = QStringLiteral("/sys");
};

AmbienteDispositivos& AmbienteDispositivosAtual();
QString PastaProgramaDispositivos();

// The device path a port name stands for. The system names its ports as a Windows machine
// does ("COM3", "LPT1"); here each such name is a device of the kernel, read from the section
// [Portas] of "portas.ini" in the program folder ("COM3=/dev/ttyUSB0") or, when not listed there,
// the n-th on-board port (COM1 /dev/ttyS0, LPT1 /dev/lp0). Any other name is a path already.
QString CaminhoDaPorta(const QString& porta);

// The system's name of a device path: the COM or LPT name that "portas.ini" gives it, or the
// on-board port's own; empty when it has none.
QString NomeSistemaDaPorta(const QString& caminho);
