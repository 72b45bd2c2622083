#pragma once

#include "devices/usb_database.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// The COM port named in a device name ("COM3" out of "... (COM3)"); empty when none.
QString ExtrairPortaCOM(const QString& texto);
// The device name with its COM port replaced by "VCOM", so that names whose virtual COM
// number changed compare alike.
QString TrocarPortaCOMPorVCOM(const QString& texto);

// One USB device found on the bus, with what the vendor and product database says of it.
class TZEDiUSBWinDevice
{
public:
    explicit TZEDiUSBWinDevice(TZEDiUSBIDDataBase* banco) : banco_(banco) {}

    const QString& VendorID() const { return vendorId_; }
    void SetVendorID(const QString& valor);
    const QString& ProductID() const { return productId_; }
    void SetProductID(const QString& valor);

    QString GUID;            // the class the device was found by ("usbmisc", "tty", "usb")
    QString DeviceInterface; // the device file its bytes go through
    QString ClassGUID;       // the device's place on the bus, one per physical device
    QString LocationInformation;
    QString HardwareID;
    QString FriendlyName; // the name the system gives it (a serial adapter's shows its port)

    int TipoDispositivo();
    int ProtocoloZEDi();
    QString DescricaoProduto();
    QString DescricaoVendor();
    QString DescricaoDispositivo();
    QString NomeDispositivo();

private:
    void procurar();

    TZEDiUSBIDDataBase* banco_;
    QString vendorId_;
    QString productId_;
    bool procurado_ = false;
    TZEDiUSBIDDataBase::Produto produto_;
};

class TZEDiUSBWinDeviceList
{
public:
    explicit TZEDiUSBWinDeviceList(const QString& arquivoBanco = {});

    TZEDiUSBWinDevice* Novo(const QString& vendorId, const QString& productId);
    int Count() const { return int(itens_.size()); }
    TZEDiUSBWinDevice* operator[](int i) const { return itens_[size_t(i)].get(); }
    void Remover(int i) { itens_.erase(itens_.begin() + i); }
    void Clear() { itens_.clear(); }
    int IndexOfClassGUID(const QString& classe) const;
    int AcharDispositivo(const QString& nome) const;
    TZEDiUSBIDDataBase& Banco() { return banco_; }

private:
    TZEDiUSBIDDataBase banco_;
    std::vector<std::unique_ptr<TZEDiUSBWinDevice>> itens_;
};

// The USB devices of this machine, listed from the kernel's sysfs tree, and one of them opened
// for bytes: a receipt printer through the kernel's USB printer device (/dev/usb/lpN), a serial
// adapter through its terminal.
class TZEDiUSBWinDeviceAPI
{
public:
    TZEDiUSBWinDeviceAPI();
    ~TZEDiUSBWinDeviceAPI();
    TZEDiUSBWinDeviceAPI(const TZEDiUSBWinDeviceAPI&) = delete;
    TZEDiUSBWinDeviceAPI& operator=(const TZEDiUSBWinDeviceAPI&) = delete;

    TZEDiUSBWinDeviceList DeviceList;
    int FiltroTipoDispositivo = 0; // 0 every kind; the receipt printer asks for 1
    int TimeOut = 1000;
    QString ArqLOG;
    std::function<void(const QString& linha, bool& tratado)> OnGravarLog;

    // Lists, in this order, the printers behind the kernel's USB printer driver, the serial
    // adapters and, filtered, every other device the database knows; returns how many.
    int FindUSBPrinters(TZEDiUSBWinDeviceList* lista = nullptr);
    int ListarDispositivosPorClasse(const QString& classe, TZEDiUSBWinDeviceList& lista);
    int ListarDispositivosUSB(TZEDiUSBWinDeviceList& lista);

    int DeviceIndex() const { return deviceIndex_; }
    void SetDeviceIndex(int indice);
    bool Aberto() const { return fd_ >= 0; }
    const QString& Porta() const { return porta_; }

    void Conectar(const QString& porta);
    void Desconectar();
    void Limpar();
    int EnviaString(const QByteArray& dados, int timeOut = 0);
    QByteArray ReceivePacket(int timeOut = 0);
    QByteArray ReceiveNumBytes(int quantidade, int timeOut = 0);
    QByteArray ReceiveTerminated(const QByteArray& terminador, int timeOut = 0);

private:
    void registrar(const QString& linha);
    void verificarAberto() const;

    int deviceIndex_ = -1;
    int fd_ = -1;
    QString porta_;
    QByteArray recebidos_;
};
