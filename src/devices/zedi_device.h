#pragma once

#include "devices/device_error.h"
#include "devices/device_types.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TZEDiDeviceClass;
class TZEDiDeviceSerial;
class TZEDiDeviceTCP;
class TZEDiDeviceLPT;
class TZEDiDeviceRaw;
class TZEDiDeviceHook;
class TZEDiDeviceWinUSB;
class TZEDiUSBWinDeviceAPI;

// What the serial line reports to `OnStatus`.
enum THookSerialReason {
    HR_SerialClose,
    HR_Connect,
    HR_CanRead,
    HR_CanWrite,
    HR_ReadCount,
    HR_WriteCount,
    HR_Wait
};

// The one device port of the scales, the receipt printer and the SAT settings. The port name
// alone decides the kind of port (serial, parallel, file, TCP, spooler, USB, a library hook);
// the component keeps one object of every kind and routes each operation to the one that
// matches. Everything blocks the caller's thread until the port answers or the time-out passes.
class TZEDiDevice
{
public:
    TZEDiDevice();
    ~TZEDiDevice();
    TZEDiDevice(const TZEDiDevice&) = delete;
    TZEDiDevice& operator=(const TZEDiDevice&) = delete;

    const QString& Porta() const { return porta_; }
    void SetPorta(const QString& porta);
    TZEDiDeviceType DeviceType() const { return tipo_; }
    void SetDeviceType(TZEDiDeviceType tipo);
    TZEDiDeviceType DeduzirTipoPorta(const QString& nome);
    bool Ativo() const { return ativo_; }
    void Ativar();
    void Desativar();

    int TimeOutMilissegundos() const { return timeOutMs_; }
    void SetTimeOutMilissegundos(int milissegundos);
    int TimeOut() const { return timeOutMs_ / 1000; }
    void SetTimeOut(int segundos);

    // The serial line (kept by the serial kind; an open serial port takes a change at once).
    int Baud() const;
    void SetBaud(int baud);
    int Data() const;
    void SetData(int data);
    TZEDiSerialParity Parity() const;
    void SetParity(TZEDiSerialParity paridade);
    TZEDiSerialStop Stop() const;
    void SetStop(TZEDiSerialStop stop);
    TZEDiHandShake HandShake() const;
    void SetHandShake(TZEDiHandShake handshake);
    bool SoftFlow() const;
    void SetSoftFlow(bool ligado);
    bool HardFlow() const;
    void SetHardFlow(bool ligado);
    int MaxBandwidth() const;
    void SetMaxBandwidth(int bytesPorSegundo);
    void SetDefaultValues();

    // Large sends are cut in chunks of this many bytes with a pause after each, for devices
    // with small input buffers; 0 sends all at once.
    int SendBytesCount = 0;
    int SendBytesInterval = 0; // milliseconds
    bool ProcessMessages = true;
    QString NomeDocumento() const;
    void SetNomeDocumento(const QString& nome) { nomeDocumento_ = nome.trimmed(); }
    const QString& ArqLOG() const { return arqLog_; }
    void SetArqLOG(const QString& arquivo);

    std::function<void(THookSerialReason motivo, const QString& valor)> OnStatus;
    std::function<void(const QString& porta, const QString& parametros)> HookAtivar;
    std::function<void(const QString& porta)> HookDesativar;
    std::function<void(const QByteArray& dados)> HookEnviaString;
    std::function<void(int numBytes, int timeOut, QByteArray& retorno)> HookLeString;

    void EnviaString(const QByteArray& dados);
    // Reads exactly numBytes bytes when that is 1 or more, else up to the terminator (which is
    // dropped) when there is one, else whatever one packet brings; a time-out of 0 or less is
    // TimeOutMilissegundos.
    QByteArray LeString(int timeOut = 0, int numBytes = 0, const QByteArray& terminador = {});
    void Limpar();
    int BytesParaLer();

    // The parameter text the settings store serial lines in ("BAUD=19200 DATA=7 PARITY=E").
    QString GetParamsString();
    void SetParamsString(const QString& texto);
    QString DeviceToString(bool somenteDiferentes);

    // Appends the serial ports of this machine that can be opened, at most `maximo` of them.
    void AcharPortasSeriais(QStringList& lista, int maximo = 64);
    // The kind and model number of the USB device behind a serial or USB port name; may move
    // Porta to the serial port of a USB adapter.
    void ConsultarDispositivoUSB(int& tipoDispositivo, int& modelo);

    bool EhPortaSerial() const { return tipo_ == dtSerial; }
    bool EhPortaTCP() const { return tipo_ == dtTCP; }
    bool EhArquivo() const { return tipo_ == dtFile; }
    bool EhPortaDLL() const { return tipo_ == dtHook; }
    TZEDiDeviceSerial* Serial() const { return serial_.get(); }
    TZEDiUSBWinDeviceAPI* DispositivoWinUSB() const;

    // Copies the line settings, chunking and events of another port (not its name, time-out,
    // document name or log).
    void Assign(const TZEDiDevice& origem);

    // The port kinds log and fail through these. A line is written only when ArqLOG is set:
    // callers building a costly line ask LogAtivo first.
    bool LogAtivo() const { return !arqLog_.isEmpty(); }
    void RegistrarLog(const QString& mensagem) const;
    [[noreturn]] void DispararExcecao(const DeviceError& erro) const;

private:
    TZEDiDeviceClass* portaDoTipo(TZEDiDeviceType tipo) const;
    void configurarSerial();

    QString porta_;
    TZEDiDeviceType tipo_ = dtNenhum;
    bool ativo_ = false;
    int timeOutMs_ = 3000;
    QString nomeDocumento_;
    QString arqLog_;

    std::unique_ptr<TZEDiDeviceClass> nula_;
    std::unique_ptr<TZEDiDeviceSerial> serial_;
    std::unique_ptr<TZEDiDeviceTCP> tcp_;
    std::unique_ptr<TZEDiDeviceLPT> lpt_;
    std::unique_ptr<TZEDiDeviceHook> hook_;
    std::unique_ptr<TZEDiDeviceRaw> raw_;
    std::unique_ptr<TZEDiDeviceWinUSB> usb_;
    TZEDiDeviceClass* atual_ = nullptr;
};
