#pragma once

#include "devices/port_kind.h"

#include <memory>

class QTcpSocket;

// A printer or scale on the network: "TCP:host:port" (port 9100 when none is given).
class TZEDiDeviceTCP : public TZEDiDeviceBiblioteca
{
public:
    explicit TZEDiDeviceTCP(TZEDiDevice* dono);
    ~TZEDiDeviceTCP() override;

    const char* NomeClasse() const override { return "TZEDiDeviceTCP"; }
    void Conectar(const QString& porta, int timeOutMs) override;
    void Desconectar(bool ignorarErros = true) override;
    void EnviaString(const QByteArray& dados) override;
    void EnviaByte(uint8_t byte) override;
    void Limpar() override;

    struct Endereco
    {
        QString host;
        QString porta;
    };
    // Host and port of a "TCP:" name: the text after its first four characters (at most 255),
    // split at the first ":"; the port keeps at most 5 characters and defaults to 9100.
    static Endereco SepararHostPorta(const QString& porta);

protected:
    QIODevice& io() override;
    qintptr descritor() const override;

private:
    void enviar(const QByteArray& dados);

    std::unique_ptr<QTcpSocket> socket_;
};
