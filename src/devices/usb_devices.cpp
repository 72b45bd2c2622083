/*
 * Finds USB printers and serial adapters in the system's device tree and exchanges bytes with one
 * of them. FindUSBPrinters fills a list of devices, each described through the USB ID database;
 * Conectar picks one by name, path or position and opens its device file in non-blocking mode.
 * Sending and receiving then wait with poll under a single deadline per call. An fd_ of 0 or more
 * means connected, and recebidos_ keeps bytes that arrived beyond what a request asked for, ready
 * for the next one.
 */
#include "devices/usb_devices.h"

#include "devices/ambiente_dispositivos.h"
#include "devices/device_error.h"
#include "devices/device_log.h"
#include "devices/prazo.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

QString ExtrairPortaCOM(const QString& texto)
{
    const qsizetype inicio = texto.indexOf(QLatin1String("(COM"));
    if (inicio < 0)
        return {};
    const qsizetype fim = texto.indexOf(QLatin1Char(')'), inicio);
    if (fim < 0)
        return {};
    // Leaves out both parentheses: in "Serial (COM12)" they stand at 7 and 13, so 5 characters
    // from position 8 give "COM12".
    return texto.mid(inicio + 1, fim - inicio - 1);
}

// Makes names comparable whatever port number the system gave: "Serial (COM3)" and "Serial (COM7)"
// both become "Serial (VCOM)". Text without a closed "(COM...)" comes back unchanged.
QString TrocarPortaCOMPorVCOM(const QString& texto)
{
    const QString porta = ExtrairPortaCOM(texto);
    if (porta.isEmpty())
        return texto;
    QString resultado = texto;
    return resultado.replace(porta, QStringLiteral("VCOM"));
}

namespace {

// At least one digit is required, so an empty ID is refused too.
bool EhHexadecimal(const QString& texto)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]+$"));
    return hex.match(texto).hasMatch();
}

QString LerArquivoSys(const QString& pasta, const char* nome)
{
    QFile f(pasta + QLatin1Char('/') + QLatin1String(nome));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).trimmed();
}

} // namespace

// An invalid value throws before anything changes. A valid one is kept in lower case and drops the
// cached lookup, so the next description or kind is searched again with the new ID.
void TZEDiUSBWinDevice::SetVendorID(const QString& valor)
{
    if (!EhHexadecimal(valor))
        throw DeviceError(QStringLiteral("VendorID inválido [%1]").arg(valor));
    vendorId_ = valor.toLower();
    procurado_ = false;
}

void TZEDiUSBWinDevice::SetProductID(const QString& valor)
{
    if (!EhHexadecimal(valor))
        throw DeviceError(QStringLiteral("ProductID inválido [%1]").arg(valor));
    productId_ = valor.toLower();
    procurado_ = false;
}

// Looks the device up once for the current pair of IDs. An unknown device is remembered as well,
// with empty descriptions and zeros, as is one without a database.
void TZEDiUSBWinDevice::procurar()
{
    if (procurado_)
        return;
    produto_ = {};
    if (banco_)
        banco_->Procurar(vendorId_, productId_, produto_);
    procurado_ = true;
}

int TZEDiUSBWinDevice::TipoDispositivo()
{
    procurar();
    return produto_.tipo;
}

int TZEDiUSBWinDevice::ProtocoloZEDi()
{
    procurar();
    return produto_.protocolo;
}

QString TZEDiUSBWinDevice::DescricaoProduto()
{
    procurar();
    return produto_.descricaoProduto;
}

QString TZEDiUSBWinDevice::DescricaoVendor()
{
    procurar();
    return produto_.descricaoVendor;
}

QString TZEDiUSBWinDevice::DescricaoDispositivo()
{
    const QString produto = DescricaoProduto();
    QStringList partes;
    // A comma in the product text means that it already carries its maker, so the vendor is not
    // put in front: "A, B" stays as it is, while product "B" of vendor "A" becomes "A, B". With
    // neither known, the two IDs serve as the description.
    if (!produto.contains(QLatin1Char(',')) && !DescricaoVendor().isEmpty())
        partes << DescricaoVendor();
    if (!produto.isEmpty())
        partes << produto;
    if (partes.isEmpty())
        return vendorId_ + QStringLiteral(", ") + productId_;
    return partes.join(QStringLiteral(", "));
}

QString TZEDiUSBWinDevice::NomeDispositivo()
{
    const QString descricao = DescricaoDispositivo();
    if (FriendlyName.isEmpty())
        return descricao;
    // Recognises the fallback made of bare IDs, such as "1234, 5678": four hex digits, a comma,
    // then hex digits. The length test comes first because at(4) needs a fifth character.
    const bool soIds = descricao.size() > 5 && descricao.at(4) == QLatin1Char(',') &&
                       EhHexadecimal(descricao.left(4)) && EhHexadecimal(descricao.mid(5).trimmed());
    const QString antesDaVirgula = descricao.section(QLatin1Char(','), 0, 0);
    // The system's name is preferred when the description is only IDs or when both begin alike:
    // for "A, B" the name "A B (COM3)" starts with "A" and wins, which keeps the port visible.
    if (soIds || FriendlyName.startsWith(antesDaVirgula))
        return FriendlyName;
    return descricao;
}

TZEDiUSBWinDeviceList::TZEDiUSBWinDeviceList(const QString& arquivoBanco) : banco_(arquivoBanco) {}

// The IDs are checked before the device enters the list, so a refused ID throws and leaves the
// list as it was. The list keeps ownership; the returned pointer survives later additions but not
// the removal of its entry.
TZEDiUSBWinDevice* TZEDiUSBWinDeviceList::Novo(const QString& vendorId, const QString& productId)
{
    auto dispositivo = std::make_unique<TZEDiUSBWinDevice>(&banco_);
    dispositivo->SetVendorID(vendorId);
    dispositivo->SetProductID(productId);
    itens_.push_back(std::move(dispositivo));
    return itens_.back().get();
}

int TZEDiUSBWinDeviceList::IndexOfClassGUID(const QString& classe) const
{
    if (classe.isEmpty())
        return -1;
    // Only the searched text is lowered here, so entries must already hold ClassGUID in lower
    // case, as NovoDoBarramento stores it.
    const QString procurado = classe.toLower();
    for (size_t i = 0; i < itens_.size(); ++i)
        if (itens_[i]->ClassGUID == procurado)
            return int(i);
    return -1;
}

// Finds the first device whose name begins with the given text, ignoring case and the COM number.
// An empty name means the first device, and -1 means none. List order matters, since a short
// prefix may fit several entries.
int TZEDiUSBWinDeviceList::AcharDispositivo(const QString& nome) const
{
    if (itens_.empty())
        return -1;
    if (nome.isEmpty())
        return 0;
    const QString procurado = TrocarPortaCOMPorVCOM(nome);
    for (size_t i = 0; i < itens_.size(); ++i)
        if (TrocarPortaCOMPorVCOM(itens_[i]->NomeDispositivo()).startsWith(procurado, Qt::CaseInsensitive))
            return int(i);
    return -1;
}

TZEDiUSBWinDeviceAPI::TZEDiUSBWinDeviceAPI() = default;

// Closes the descriptor directly because Desconectar throws when a close fails, and an exception
// must not leave a destructor.
TZEDiUSBWinDeviceAPI::~TZEDiUSBWinDeviceAPI()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// The handler sees each line first and can set tratado to keep it out of the log file.
void TZEDiUSBWinDeviceAPI::registrar(const QString& linha)
{
    bool tratado = false;
    if (OnGravarLog)
        OnGravarLog(linha, tratado);
    if (!tratado && !ArqLOG.isEmpty())
        AnexarLinhaLog(ArqLOG, "-- " + CarimboLog() + " - " + linha);
}

namespace {

// A device of the bus (not one of its interfaces, which are named "bus-port:config.interface").
struct DispositivoSys
{
    QString nome; // "1-1.2"
    QString pasta;
};

std::vector<DispositivoSys> DispositivosDoBarramento()
{
    const QDir raiz(AmbienteDispositivosAtual().raizSys + QStringLiteral("/bus/usb/devices"));
    QStringList nomes = raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator ordem;
    // Numeric order puts "1-2" before "1-10". It fixes which device comes first in the list, and
    // so which one Conectar takes when no name is given.
    ordem.setNumericMode(true);
    std::sort(nomes.begin(), nomes.end(), ordem);
    std::vector<DispositivoSys> dispositivos;
    for (const QString& nome : nomes) {
        const QString pasta = raiz.filePath(nome);
        if (!nome.contains(QLatin1Char(':')) && QFile::exists(pasta + QStringLiteral("/idVendor")))
            dispositivos.push_back({nome, pasta});
    }
    return dispositivos;
}

// The device files the interfaces of a device offer under one class: the kernel's USB printers
// ("usbmisc/lp0", older kernels "usb/lp0") or terminals ("ttyUSB0", "tty/ttyACM0").
QStringList ArquivosDoDispositivo(const DispositivoSys& d, const QString& classe)
{
    QStringList arquivos;
    const QDir raiz(AmbienteDispositivosAtual().raizSys + QStringLiteral("/bus/usb/devices"));
    const QString dev = AmbienteDispositivosAtual().raizDev;
    // The colon in the pattern keeps to this device's own interfaces: "1-1:*" matches "1-1:1.0"
    // but not "1-1.2:1.0", which belongs to a device behind it.
    for (const QString& interface : raiz.entryList({d.nome + QStringLiteral(":*")}, QDir::Dirs)) {
        const QDir pasta(raiz.filePath(interface));
        if (classe == QLatin1String("usbmisc")) {
            // Both folder names are tried, and the file is under "usb" in the device folder in
            // either case: "lp0" gives "/dev/usb/lp0" when the root is "/dev".
            for (const char* sub : {"usbmisc", "usb"})
                for (const QString& lp :
                     QDir(pasta.filePath(QLatin1String(sub))).entryList({QStringLiteral("lp*")}, QDir::Dirs))
                    arquivos << dev + QStringLiteral("/usb/") + lp;
        } else {
            // The two kinds of terminal sit at different depths: ttyUSB folders lie directly in
            // the interface, others such as ttyACM0 inside its "tty" folder.
            for (const QString& tty : pasta.entryList({QStringLiteral("ttyUSB*")}, QDir::Dirs))
                arquivos << dev + QLatin1Char('/') + tty;
            for (const QString& tty :
                 QDir(pasta.filePath(QStringLiteral("tty"))).entryList({QStringLiteral("tty*")}, QDir::Dirs))
                arquivos << dev + QLatin1Char('/') + tty;
        }
    }
    return arquivos;
}

TZEDiUSBWinDevice* NovoDoBarramento(TZEDiUSBWinDeviceList& lista, const DispositivoSys& d,
                                    const QString& classe)
{
    const QString vendor = LerArquivoSys(d.pasta, "idVendor");
    const QString produto = LerArquivoSys(d.pasta, "idProduct");
    // An ID file that cannot be read gives an empty text, so this also drops entries whose IDs are
    // unavailable.
    if (vendor.size() != 4 || produto.size() != 4)
        return nullptr;
    TZEDiUSBWinDevice* dispositivo = nullptr;
    try {
        dispositivo = lista.Novo(vendor, produto);
    } catch (const DeviceError&) {
        return nullptr; // an id the kernel wrote oddly: skipped as a device without ids
    }
    dispositivo->GUID = classe;
    // Holds the device's place on the bus, not a class. It is equal for each entry made from the
    // same physical device, which is how ListarDispositivosUSB recognises repeats.
    dispositivo->ClassGUID = d.nome.toLower();
    dispositivo->LocationInformation = d.nome;
    dispositivo->HardwareID = QStringLiteral("usb:v%1p%2").arg(vendor.toUpper(), produto.toUpper());
    return dispositivo;
}

} // namespace

// Adds one entry per device file, so an adapter with two terminals appears twice. Returns how many
// were added, and entries already in the list stay.
int TZEDiUSBWinDeviceAPI::ListarDispositivosPorClasse(const QString& classe, TZEDiUSBWinDeviceList& lista)
{
    int adicionados = 0;
    for (const DispositivoSys& d : DispositivosDoBarramento()) {
        for (const QString& arquivo : ArquivosDoDispositivo(d, classe)) {
            TZEDiUSBWinDevice* dispositivo = NovoDoBarramento(lista, d, classe);
            // The IDs belong to the device and not to the file, so its other files would be
            // refused as well.
            if (!dispositivo)
                break;
            dispositivo->DeviceInterface = arquivo;
            if (classe == QLatin1String("tty")) {
                // As the system names a serial adapter: its description and its port.
                const QString sistema = NomeSistemaDaPorta(arquivo);
                QString descricao = dispositivo->DescricaoDispositivo();
                // When the database does not name the vendor, the strings the device reports about
                // itself are used, then a generic text if those are empty too.
                if (dispositivo->DescricaoVendor().isEmpty()) {
                    descricao = (LerArquivoSys(d.pasta, "manufacturer") + QLatin1Char(' ') +
                                 LerArquivoSys(d.pasta, "product"))
                                    .trimmed();
                    if (descricao.isEmpty())
                        descricao = QStringLiteral("USB Serial");
                }
                // The comma is taken out so the name reads "A B (port)"; where the system has no
                // name for the port, the path of the device file stands in the parentheses.
                dispositivo->FriendlyName = descricao.replace(QStringLiteral(", "), QStringLiteral(" ")) +
                                            QStringLiteral(" (") + (sistema.isEmpty() ? arquivo : sistema) +
                                            QLatin1Char(')');
            }
            ++adicionados;
        }
    }
    return adicionados;
}

// Adds every device of the bus first and then prunes what it added: those of another kind when a
// filter is set, those of unknown vendor and those already listed. The count returned covers only
// what remains of its own additions.
int TZEDiUSBWinDeviceAPI::ListarDispositivosUSB(TZEDiUSBWinDeviceList& lista)
{
    const int antes = lista.Count();
    for (const DispositivoSys& d : DispositivosDoBarramento()) {
        TZEDiUSBWinDevice* dispositivo = NovoDoBarramento(lista, d, QStringLiteral("usb"));
        if (dispositivo)
            dispositivo->DeviceInterface =
                AmbienteDispositivosAtual().raizDev +
                QStringLiteral("/bus/usb/%1/%2")
                    .arg(LerArquivoSys(d.pasta, "busnum").toInt(), 3, 10, QLatin1Char('0'))
                    .arg(LerArquivoSys(d.pasta, "devnum").toInt(), 3, 10, QLatin1Char('0'));
    }
    // Goes from the end so that a removal does not shift the entries still to be checked, and
    // stops at antes to leave earlier entries alone.
    for (int i = lista.Count() - 1; i >= antes; --i) {
        TZEDiUSBWinDevice* d = lista[i];
        const bool tipoAceito = FiltroTipoDispositivo == 0 || FiltroTipoDispositivo == d->TipoDispositivo();
        // The first entry with the same bus name wins. If "1-2" was listed at 0 with its printer
        // file and again here at 3, then 0 < 3 and the raw entry at 3 is removed.
        const int primeiro = lista.IndexOfClassGUID(d->ClassGUID);
        if (!tipoAceito || d->DescricaoVendor().isEmpty() || (primeiro >= 0 && primeiro < i))
            lista.Remover(i);
    }
    return lista.Count() - antes;
}

// Refills the given list, or DeviceList when it is null; the old entries are destroyed, and
// pointers to them with them. The whole-bus search must come last, because it discards devices the
// two class searches have already found with a more useful device file.
int TZEDiUSBWinDeviceAPI::FindUSBPrinters(TZEDiUSBWinDeviceList* lista)
{
    TZEDiUSBWinDeviceList& alvo = lista ? *lista : DeviceList;
    alvo.Clear();
    int total = ListarDispositivosPorClasse(QStringLiteral("usbmisc"), alvo);
    total += ListarDispositivosPorClasse(QStringLiteral("tty"), alvo);
    total += ListarDispositivosUSB(alvo);
    return total;
}

// An open connection is closed before the index is checked, so an index past the end throws with
// the device already disconnected and the old index kept. Any negative index is stored as -1.
void TZEDiUSBWinDeviceAPI::SetDeviceIndex(int indice)
{
    if (fd_ >= 0)
        Desconectar();
    if (indice >= DeviceList.Count())
        throw DeviceError(QStringLiteral("Dispositivo USB num: %1 não existe").arg(indice));
    deviceIndex_ = indice < 0 ? -1 : indice;
}

void TZEDiUSBWinDeviceAPI::Conectar(const QString& porta)
{
    if (fd_ >= 0)
        Desconectar();
    QString nome = porta.trimmed();
    // Drops the prefix and the one character after it: "USB:Serial" becomes "Serial", and "USB"
    // alone becomes empty, which selects the first device.
    if (nome.startsWith(QLatin1String("USB"), Qt::CaseInsensitive))
        nome = nome.mid(4);
    // The bus is searched only while the list is empty, so a device plugged in later is not seen
    // until FindUSBPrinters runs again.
    if (DeviceList.Count() == 0)
        FindUSBPrinters();
    QString caminho;
    if (!nome.isEmpty()) {
        // A path is opened as given, without a list entry, hence the index -1.
        if (nome.startsWith(QLatin1String("\\\\")) || nome.startsWith(QLatin1Char('/'))) {
            deviceIndex_ = -1;
            caminho = nome;
        } else {
            const int i = DeviceList.AcharDispositivo(nome);
            if (i < 0)
                throw DeviceError(QStringLiteral("Erro, dispositivo [%1] não encontrado").arg(porta));
            SetDeviceIndex(i);
            caminho = DeviceList[i]->DeviceInterface;
        }
    } else {
        if (DeviceList.Count() == 0)
            throw DeviceError(QStringLiteral("Nenhum dispositivo USB encontrado"));
        SetDeviceIndex(0);
        caminho = DeviceList[0]->DeviceInterface;
    }
    // O_NONBLOCK is what makes reads and writes return EAGAIN instead of hanging, and the
    // time-outs below depend on it. O_NOCTTY keeps a terminal from becoming the program's
    // controlling one.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw DeviceError(QStringLiteral("Erro %1 ao abrir o Porta USB %2")
                              .arg(QString::fromLocal8Bit(std::strerror(errno)), porta));
    // A serial adapter behind the name is a terminal: its bytes must pass untouched.
    termios modo{};
    if (::isatty(fd) && ::tcgetattr(fd, &modo) == 0) {
        ::cfmakeraw(&modo);
        ::tcsetattr(fd, TCSANOW, &modo);
    }
    // The state changes only after a successful open, and bytes left from an earlier connection
    // are dropped.
    fd_ = fd;
    porta_ = porta;
    recebidos_.clear();
}

void TZEDiUSBWinDeviceAPI::Desconectar()
{
    if (fd_ < 0)
        return;
    // The state is cleared before the close, so even when close fails and this throws, the object
    // counts as disconnected and the descriptor is not closed twice. Calling it while disconnected
    // does nothing.
    const int fd = fd_;
    fd_ = -1;
    const QString porta = porta_;
    porta_.clear();
    if (::close(fd) != 0)
        throw DeviceError(QStringLiteral("Erro %1 ao fechar a Porta USB %2")
                              .arg(QString::fromLocal8Bit(std::strerror(errno)), porta));
}

void TZEDiUSBWinDeviceAPI::Limpar()
{
    registrar(QStringLiteral("Purge"));
    // What came before a request is not its answer.
    recebidos_.clear();
    if (fd_ < 0)
        return;
    registrar(QStringLiteral("  RX"));
    registrar(QStringLiteral("  TX"));
    // Only a terminal has kernel queues that tcflush can empty; for other device files just the
    // object's own buffer is cleared.
    if (::isatty(fd_))
        ::tcflush(fd_, TCIOFLUSH);
}

void TZEDiUSBWinDeviceAPI::verificarAberto() const
{
    if (fd_ < 0)
        throw DeviceError(QStringLiteral("Dispositivo USB não está aberto"));
}

// Writes everything or throws; after an exception part of the data may already have gone out. The
// deadline covers the whole transfer and not each write, and a timeOut of 0 or less uses the
// TimeOut property.
int TZEDiUSBWinDeviceAPI::EnviaString(const QByteArray& dados, int timeOut)
{
    verificarAberto();
    const Prazo prazo(timeOut > 0 ? timeOut : TimeOut);
    qsizetype escrito = 0;
    while (escrito < dados.size()) {
        pollfd p{fd_, POLLOUT, 0};
        const int pronto = ::poll(&p, 1, std::max(0, prazo.restante()));
        if (pronto == 0 || (pronto > 0 && !(p.revents & POLLOUT) && prazo.vencido()))
            throw DeviceError(QStringLiteral("Erro TimeOut, ao enviar %1 bytes para USB").arg(dados.size()));
        // A failed poll becomes -1 with its errno intact, so one check serves poll and write:
        // EAGAIN and EINTR go round again within the deadline, and other errors throw.
        const ssize_t n =
            pronto > 0 ? ::write(fd_, dados.constData() + escrito, size_t(dados.size() - escrito)) : -1;
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            throw DeviceError(QStringLiteral("Erro %1, ao enviar %2 bytes para USB")
                                  .arg(QString::fromLocal8Bit(std::strerror(errno)))
                                  .arg(dados.size()));
        }
        // A write may accept only part: with 100 bytes and 60 taken, the next round sends the
        // remaining 40.
        escrito += n;
    }
    return int(escrito);
}

// Returns the first bytes to arrive, at most 1024, without waiting for a complete message. Silence
// until the time-out gives an empty result and no exception.
QByteArray TZEDiUSBWinDeviceAPI::ReceivePacket(int timeOut)
{
    verificarAberto();
    const int espera = timeOut > 0 ? timeOut : TimeOut;
    registrar(QStringLiteral("ReceivePacket: TimeOut: %1").arg(espera));
    const Prazo prazo(espera);
    QByteArray resultado;
    while (resultado.isEmpty() && !prazo.vencido()) {
        // One read of what is there; nothing yet (EAGAIN) is a read left pending, waited for
        // up to the time-out and then read again.
        char buffer[1024];
        ssize_t n = ::read(fd_, buffer, sizeof buffer);
        // The error is saved at once because the logging that follows may change errno.
        int erro = n < 0 ? errno : 0;
        registrar(QStringLiteral("  ReadFile: Err: %1").arg(erro));
        if (n < 0 && (erro == EAGAIN || erro == EINTR)) {
            pollfd p{fd_, POLLIN, 0};
            // Waits at least 1 ms, since a negative remainder would make poll wait without limit.
            const int pronto = ::poll(&p, 1, std::max(1, prazo.restante()));
            if (pronto == 0) {
                registrar(QStringLiteral("  ReadFile: TimeOut"));
                break;
            }
            n = pronto > 0 ? ::read(fd_, buffer, sizeof buffer) : -1;
            erro = n < 0 ? errno : 0;
        }
        registrar(QStringLiteral("  Err: %1, BytesReaded: %2").arg(erro).arg(n < 0 ? 0 : n));
        if (n > 0) {
            resultado.append(buffer, n);
            registrar("  Buffer Lido: " + TraduzirControles(resultado));
        } else if (n == 0 || (erro != EAGAIN && erro != EINTR)) {
            break; // the device went away or refuses reads: what came is the answer
        }
    }
    return resultado;
}

// Collects packets until quantidade bytes are held. Any surplus stays for the next request: asked
// for 4 when 10 arrive, it returns 4 and keeps 6. At the time-out it returns the fewer bytes it
// has and removes them from the buffer.
QByteArray TZEDiUSBWinDeviceAPI::ReceiveNumBytes(int quantidade, int timeOut)
{
    if (quantidade <= 0)
        return {};
    const int espera = timeOut > 0 ? timeOut : TimeOut;
    registrar(QStringLiteral("ReceiveNumBytes: BytesToRead: %1, TimeOut: %2").arg(quantidade).arg(espera));
    const Prazo prazo(espera);
    while (recebidos_.size() < quantidade && !prazo.vencido())
        recebidos_ += ReceivePacket(std::max(1, prazo.restante()));
    const QByteArray resultado = recebidos_.left(quantidade);
    recebidos_.remove(0, resultado.size());
    return resultado;
}

// Returns what precedes the terminator, which is consumed but not returned. Searching the whole
// buffer also finds a terminator split between two packets. Without one by the deadline the result
// is empty and the partial bytes stay for a later call.
QByteArray TZEDiUSBWinDeviceAPI::ReceiveTerminated(const QByteArray& terminador, int timeOut)
{
    if (terminador.isEmpty())
        return {};
    const int espera = timeOut > 0 ? timeOut : TimeOut;
    registrar(QStringLiteral("ReceiveTerminated: Terminator: %1, TimeOut: %2")
                  .arg(TraduzirControles(terminador))
                  .arg(espera));
    const Prazo prazo(espera);
    while (!recebidos_.contains(terminador) && !prazo.vencido())
        recebidos_ += ReceivePacket(std::max(1, prazo.restante()));
    const qsizetype fim = recebidos_.indexOf(terminador);
    if (fim < 0)
        return {};
    const QByteArray resultado = recebidos_.left(fim);
    // With "OK\r\nAB" and the terminator "\r\n", fim is 2: "OK" is returned, 4 bytes are removed
    // and "AB" remains.
    recebidos_.remove(0, fim + terminador.size());
    return resultado;
}
