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

class QIODevice;

// The kinds read through a library of their own (the serial line, the socket): its time-out,
// its send limit, and the read rules: exactly a count, up to a terminator, or one packet. Bytes
// that came after what was asked wait for the next read. A count or a terminator that does not
// arrive in time fails; a packet that does not arrive is an empty reading.
class TZEDiDeviceBiblioteca : public TZEDiDeviceClass
{
public:
    using TZEDiDeviceClass::TZEDiDeviceClass;

    int GetMaxBandwidth() const override { return maxBandwidth_; }
    void SetMaxBandwidth(int valor) override { maxBandwidth_ = valor; }
    int GetTimeOutMilissegundos() const override { return timeOutMs_; }
    void SetTimeOutMilissegundos(int valor) override { timeOutMs_ = valor; }
    QByteArray LeString(int timeOutMs, int numBytes, const QByteArray& terminador) override;
    uint8_t LeByte(int timeOutMs) override;
    int BytesParaLer() override;

protected:
    virtual QIODevice& io() = 0;
    virtual qintptr descritor() const = 0;
    // Holds the send rate under MaxBandwidth after `enviados` bytes went out.
    void limitarBanda(qsizetype enviados) const;

    QByteArray pendente_;
    int timeOutMs_ = 3000;
    int maxBandwidth_ = 0;
};
