/*
 * Adapts the USB access object `usb` to the common device interface, turning its DeviceError into
 * the owner's DispararExcecao on connecting, sending and reading. ConsultarDispositivo works apart
 * from that, on the object's device list.
 */
#include "devices/port_usb.h"

#include "devices/zedi_device.h"

void TZEDiDeviceWinUSB::Conectar(const QString& porta, int timeOutMs)
{
    TZEDiDeviceClass::Conectar(porta, timeOutMs);
    try {
        usb.Conectar(porta);
    } catch (const DeviceError& e) {
        dono_->DispararExcecao(e);
    }
    usb.TimeOut = timeOutMs;
}

void TZEDiDeviceWinUSB::Desconectar(bool ignorarErros)
{
    TZEDiDeviceClass::Desconectar(ignorarErros);
    try {
        usb.Desconectar();
    } catch (const DeviceError& e) {
        // Errors on closing are dropped unless the caller asks for them.
        if (!ignorarErros)
            dono_->DispararExcecao(e);
    }
}

void TZEDiDeviceWinUSB::EnviaString(const QByteArray& dados)
{
    EnviaEmBlocos(dados, "", [this](const QByteArray& parte) {
        try {
            usb.EnviaString(parte, 0);
        } catch (const DeviceError& e) {
            dono_->DispararExcecao(e);
        }
    });
}

QByteArray TZEDiDeviceWinUSB::LeString(int timeOutMs, int numBytes, const QByteArray& terminador)
{
    try {
        // A byte count wins over a terminator, which is then ignored; with neither, one packet is
        // read.
        if (numBytes >= 1)
            return usb.ReceiveNumBytes(numBytes, timeOutMs);
        if (!terminador.isEmpty())
            return usb.ReceiveTerminated(terminador, timeOutMs);
        return usb.ReceivePacket(timeOutMs);
    } catch (const DeviceError& e) {
        dono_->DispararExcecao(e);
    }
}

void TZEDiDeviceWinUSB::Limpar()
{
    usb.Limpar();
}

// The first device that matches wins. Without a match `tipoDispositivo` and `modelo` keep the
// caller's values, while `portaSerial` is emptied in either case.
bool TZEDiDeviceWinUSB::ConsultarDispositivo(const QString& porta, int& tipoDispositivo, int& modelo,
                                             QString& portaSerial)
{
    portaSerial.clear();
    // The bus is searched only while the list is empty, so an existing list is used as it stands.
    if (usb.DeviceList.Count() == 0)
        usb.FindUSBPrinters();
    if (usb.DeviceList.Count() == 0)
        return false;
    const QString u = porta.toUpper();
    const QString p = u.left(3);
    for (int i = 0; i < usb.DeviceList.Count(); ++i) {
        TZEDiUSBWinDevice* d = usb.DeviceList[i];
        bool casa = false;
        if (p == QLatin1String("COM")) {
            // The parentheses keep COM1 from matching a device named "(COM10)".
            casa = d->FriendlyName.toUpper().contains(QLatin1Char('(') + u + QLatin1Char(')'));
        } else if (p == QLatin1String("\\\\?") || porta.startsWith(QLatin1Char('/'))) {
            // The given path need only be the beginning of the device's path.
            casa = d->DeviceInterface.left(porta.size()).compare(porta, Qt::CaseInsensitive) == 0;
        } else if (p == QLatin1String("USB")) {
            // The text after "USB:" is compared with the start of the device name, both put
            // through the same port-name replacement. A bare "USB" leaves nothing to compare and
            // so matches the first device.
            const QString resto = TrocarPortaCOMPorVCOM(porta.mid(4));
            casa = TrocarPortaCOMPorVCOM(d->NomeDispositivo())
                       .left(resto.size())
                       .compare(resto, Qt::CaseInsensitive) == 0;
        }
        if (!casa)
            continue;
        tipoDispositivo = d->TipoDispositivo();
        modelo = d->ProtocoloZEDi();
        portaSerial = ExtrairPortaCOM(d->NomeDispositivo());
        return true;
    }
    return false;
}
