#pragma once

#include "devices/device_types.h"
#include "devices/port_kind.h"

#include <QStringList>
#include <memory>

class QSerialPort;

// The serial port, through Qt SerialPort. Port names of the system ("COM3") are read as the
// kernel devices they stand for (ambiente_dispositivos.h); a device path is used as it is.
class TZEDiDeviceSerial : public TZEDiDeviceBiblioteca
{
public:
    explicit TZEDiDeviceSerial(TZEDiDevice* dono);
    ~TZEDiDeviceSerial() override;

    const char* NomeClasse() const override { return "TZEDiDeviceSerial"; }
    void Conectar(const QString& porta, int timeOutMs) override;
    void Desconectar(bool ignorarErros = true) override;
    bool DispositivoPronto(int timeOutMs) override;
    void EnviaString(const QByteArray& dados) override;
    void EnviaByte(uint8_t byte) override;
    QByteArray LeString(int timeOutMs, int numBytes, const QByteArray& terminador) override;
    void Limpar() override;

    bool Aberta() const;
    // Applies the line settings to the open port; does nothing while it is closed.
    void ConfigurarSerial();
    // Purges and reads one packet straight from the line, without the owner's logging (one
    // scale protocol reads this way).
    void Purge();
    QByteArray RecvPacket(int timeOutMs);

    ParametrosSerial parametros;

    // The serial devices of this machine (/dev/ttyS*, ttyUSB*, ttyACM*) that can be opened,
    // each by its system name ("COM1") when it has one, else by its path; at most `maximo`.
    static void AcharPortasSeriais(QStringList& lista, int maximo);

protected:
    QIODevice& io() override;
    qintptr descritor() const override;

private:
    void status(int motivo, const QString& valor);

    std::unique_ptr<QSerialPort> serial_;
};
