#pragma once

#include "devices/port_kind.h"

// The parallel port and the file port. A file port starts every activation with an empty file
// and collects every send of that activation; a parallel port receives each send as one open,
// write and close of its device.
class TZEDiDeviceLPT : public TZEDiDeviceClass
{
public:
    using TZEDiDeviceClass::TZEDiDeviceClass;

    const char* NomeClasse() const override { return "TZEDiDeviceLPT"; }
    void Conectar(const QString& porta, int timeOutMs) override;
    void Desconectar(bool ignorarErros = true) override;
    void EnviaString(const QByteArray& dados) override;

    // The file or device a port name writes to: without a leading "FILE:", and a system name
    // ("LPT1") read as its device.
    static QString NomeArquivo(const QString& porta);
};
