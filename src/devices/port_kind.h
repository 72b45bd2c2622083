#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

class TZEDiDevice;

// The null port and the base of every port kind: activation only logs and remembers the name,
// sends go nowhere and reads bring nothing. Used for the NULL port and for Bluetooth names.
class TZEDiDeviceClass
{
public:
    explicit TZEDiDeviceClass(TZEDiDevice* dono);
    virtual ~TZEDiDeviceClass();
    TZEDiDeviceClass(const TZEDiDeviceClass&) = delete;
    TZEDiDeviceClass& operator=(const TZEDiDeviceClass&) = delete;

    virtual const char* NomeClasse() const { return "TZEDiDeviceClass"; }
    virtual int GetMaxBandwidth() const { return 0; }
    virtual int GetTimeOutMilissegundos() const { return 100; }
    virtual void SetMaxBandwidth(int) {}
    virtual void SetTimeOutMilissegundos(int) {}
    virtual void Conectar(const QString& porta, int timeOutMs);
    virtual void Desconectar(bool ignorarErros = true);
    virtual bool DispositivoPronto(int timeOutMs);
    virtual int BytesParaLer() { return 0; }
    virtual void EnviaString(const QByteArray& dados);
    virtual void EnviaByte(uint8_t byte);
    virtual QByteArray LeString(int timeOutMs, int numBytes, const QByteArray& terminador);
    virtual uint8_t LeByte(int timeOutMs);
    virtual void Limpar();

    const QString& PortaConectada() const { return porta_; }

protected:
    // Sends in chunks of the owner's SendBytesCount (all at once when 0), pausing
    // SendBytesInterval after each; `enviar` sends one chunk.
    void EnviaEmBlocos(const QByteArray& dados, const char* rotulo,
                       const std::function<void(const QByteArray&)>& enviar);

    TZEDiDevice* dono_;
    QString porta_;
};

// The read rules shared by the serial and socket kinds: exactly a count, up to a terminator,
// or one packet. Bytes that came after what was asked wait in `pendente` for the next read.
class QIODevice;
namespace leitura_porta {
// A count or a terminator that does not arrive in time fails with the message `esgotado`; a
// packet that does not arrive is an empty reading.
QByteArray Ler(QIODevice& io, QByteArray& pendente, int timeOutMs, int numBytes, const QByteArray& terminador,
               const QString& esgotado);
// Bytes waiting in the kernel for a descriptor (0 when it cannot tell).
int BytesNoDescritor(qintptr descritor);
} // namespace leitura_porta
