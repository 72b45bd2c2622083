#pragma once

#include "devices/port_kind.h"
#include "devices/usb_devices.h"

// A device on the USB bus, through the USB access object ("USB", "USB:Epson, TM-T20", or a
// device path such as /dev/usb/lp0).
class TZEDiDeviceWinUSB : public TZEDiDeviceClass
{
public:
    using TZEDiDeviceClass::TZEDiDeviceClass;

    const char* NomeClasse() const override { return "TZEDiDeviceWinUSB"; }
    int GetTimeOutMilissegundos() const override { return usb.TimeOut; }
    void SetTimeOutMilissegundos(int valor) override { usb.TimeOut = valor; }
    void Conectar(const QString& porta, int timeOutMs) override;
    void Desconectar(bool ignorarErros = true) override;
    void EnviaString(const QByteArray& dados) override;
    QByteArray LeString(int timeOutMs, int numBytes, const QByteArray& terminador) override;
    void Limpar() override;

    // The device behind a serial or USB port name: its kind and model number, and the serial
    // port of an adapter for a USB name (empty when it has none). False when none matches.
    bool ConsultarDispositivo(const QString& porta, int& tipoDispositivo, int& modelo, QString& portaSerial);

    TZEDiUSBWinDeviceAPI usb;
};
