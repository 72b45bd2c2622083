#pragma once

#include "devices/port_kind.h"

#include <memory>

class QTcpSocket;

// A printer or scale on the network: "TCP:host:port" (port 9100 when none is given).
class TZEDiDeviceTCP : public TZEDiDeviceClass
{
public:
    explicit TZEDiDeviceTCP(TZEDiDevice* dono);
    ~TZEDiDeviceTCP() override;

    const char* NomeClasse() const override { return "TZEDiDeviceTCP"; }
    int GetMaxBandwidth() const override { return maxBandwidth_; }
    void SetMaxBandwidth(int valor) override { maxBandwidth_ = valor; }
    int GetTimeOutMilissegundos() const override { return timeOutMs_; }
    void SetTimeOutMilissegundos(int valor) override { timeOutMs_ = valor; }
    void Conectar(const QString& porta, int timeOutMs) override;
    void Desconectar(bool ignorarErros = true) override;
    int BytesParaLer() override;
    void EnviaString(const QByteArray& dados) override;
    void EnviaByte(uint8_t byte) override;
    QByteArray LeString(int timeOutMs, int numBytes, const QByteArray& terminador) override;
    uint8_t LeByte(int timeOutMs) override;
    void Limpar() override;

    struct Endereco
    {
        QString host;
        QString porta;
    };
    // Host and port of a "TCP:" name: the text after its first four characters (at most 255),
    // split at the first ":"; the port keeps at most 5 characters and defaults to 9100.
    static Endereco SepararHostPorta(const QString& porta);

private:
    void enviar(const QByteArray& dados);

    std::unique_ptr<QTcpSocket> socket_;
    QByteArray pendente_;
    int timeOutMs_ = 3000;
    int maxBandwidth_ = 0;
};
