/*
 * Drives a serial line through QSerialPort and feeds the shared reading code of its base class
 * through io() and descritor(). Conectar drops an earlier connection, opens the device, applies
 * `parametros` and discards old input, so a change to `parametros` on an open port needs a new
 * ConfigurarSerial call. Sending goes around Qt and writes to the port's descriptor, which lets
 * the loop in EnviaString count what the driver took. Failures mostly go through the owner's
 * DispararExcecao, and progress through its optional OnStatus. The last part lists the ports of
 * the machine by opening each candidate for a moment.
 */
#include "devices/port_serial.h"

#include "devices/ambiente_dispositivos.h"
#include "devices/device_log.h"
#include "devices/prazo.h"
#include "devices/zedi_device.h"
#include "platform/sql/clock.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <cerrno>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

TZEDiDeviceSerial::TZEDiDeviceSerial(TZEDiDevice* dono)
    : TZEDiDeviceBiblioteca(dono), serial_(new QSerialPort)
{}

QIODevice& TZEDiDeviceSerial::io()
{
    return *serial_;
}

qintptr TZEDiDeviceSerial::descritor() const
{
    // A closed port answers -1, which no open descriptor can be.
    return serial_->isOpen() ? serial_->handle() : -1;
}

TZEDiDeviceSerial::~TZEDiDeviceSerial()
{
    // Closes without the HR_SerialClose status that Desconectar sends, so destroying the object
    // makes no callback into the owner.
    if (serial_->isOpen())
        serial_->close();
}

bool TZEDiDeviceSerial::Aberta() const
{
    return serial_->isOpen();
}

void TZEDiDeviceSerial::status(int motivo, const QString& valor)
{
    if (dono_->OnStatus)
        dono_->OnStatus(THookSerialReason(motivo), valor);
}

void TZEDiDeviceSerial::Conectar(const QString& porta, int timeOutMs)
{
    TZEDiDeviceClass::Conectar(porta, timeOutMs);
    // Reconnecting starts from a closed port: QSerialPort refuses to open twice. The earlier
    // connection, if open, is reported as closed before the new one is tried.
    Desconectar(true);
    timeOutMs_ = timeOutMs;
    const QString caminho = CaminhoDaPorta(porta);
    // A port that is not there is told as such before the serial library takes its lock file,
    // which is named after the device alone: another program opening a device of the same name
    // elsewhere would turn "not found" into a locking error.
    // (A bare name is a device of /dev, as the serial library reads it.)
    if (!QFileInfo::exists(caminho.contains('/') ? caminho : "/dev/" + caminho))
        dono_->DispararExcecao(DeviceError(QStringLiteral("Porta %1 não encontrada").arg(porta)));
    serial_->setPortName(caminho);
    if (!serial_->open(QIODevice::ReadWrite)) {
        // The message is built before close(), while the error is still the one of the failed
        // open.
        const QString mensagem = serial_->error() == QSerialPort::DeviceNotFoundError
                                     ? QStringLiteral("Porta %1 não encontrada").arg(porta)
                                     : serial_->errorString();
        serial_->close();
        dono_->DispararExcecao(DeviceError(mensagem));
    }
    status(HR_Connect, porta);
    // A port that opened but refused its settings must not stay open with the wrong ones: it is
    // closed and the same exception goes on to the caller.
    try {
        ConfigurarSerial();
        Limpar();
    } catch (...) {
        serial_->close();
        throw;
    }
}

void TZEDiDeviceSerial::Desconectar(bool ignorarErros)
{
    TZEDiDeviceClass::Desconectar(ignorarErros);
    pendente_.clear();
    // The status is sent only for a port that was open, so a second call in a row reports nothing.
    if (serial_->isOpen()) {
        serial_->close();
        status(HR_SerialClose, porta_);
    }
}

void TZEDiDeviceSerial::ConfigurarSerial()
{
    if (!serial_->isOpen())
        return;
    if (dono_->LogAtivo())
        dono_->RegistrarLog(QStringLiteral("  ConfigurarSerial"));
    const ParametrosSerial& p = parametros;
    // Each setting is tried only if the ones before it succeeded, so the error text raised below
    // belongs to the first one that failed.
    bool ok = serial_->setBaudRate(p.baud) && serial_->setDataBits(QSerialPort::DataBits(p.data));
    QSerialPort::Parity paridade = QSerialPort::NoParity;
    // Only these four capital letters choose a parity; another value, a lower-case 'e' included,
    // means no parity.
    switch (p.paridade) {
    case 'O':
        paridade = QSerialPort::OddParity;
        break;
    case 'E':
        paridade = QSerialPort::EvenParity;
        break;
    case 'M':
        paridade = QSerialPort::MarkParity;
        break;
    case 'S':
        paridade = QSerialPort::SpaceParity;
        break;
    default:
        break;
    }
    ok = ok && serial_->setParity(paridade);
    // The kernel has no one-and-a-half stop bits: two stop bits are what a device expecting 1.5
    // reads without a framing error.
    ok = ok && serial_->setStopBits(p.stop == 0 ? QSerialPort::OneStop : QSerialPort::TwoStop);
    // Hardware flow control wins when both flags are set.
    const QSerialPort::FlowControl fluxo = p.hardFlow   ? QSerialPort::HardwareControl
                                           : p.softFlow ? QSerialPort::SoftwareControl
                                                        : QSerialPort::NoFlowControl;
    ok = ok && serial_->setFlowControl(fluxo);
    if (!ok)
        dono_->DispararExcecao(DeviceError(serial_->errorString()));
    // The modem lines are a courtesy to the device: a line the driver cannot drive (a
    // pseudo-terminal, an adapter without it, or RTS under hardware flow control) is logged.
    if (p.handShake == hsRTS_CTS) {
        if (dono_->LogAtivo())
            dono_->RegistrarLog(QStringLiteral("  Serial.RTS"));
        if (!p.hardFlow && !serial_->setRequestToSend(true) && dono_->LogAtivo())
            dono_->RegistrarLog("  " + serial_->errorString());
    } else if (p.handShake == hsDTR_DSR) {
        if (dono_->LogAtivo())
            dono_->RegistrarLog(QStringLiteral("  Serial.DTR"));
        if (!serial_->setDataTerminalReady(true) && dono_->LogAtivo())
            dono_->RegistrarLog("  " + serial_->errorString());
    }
    // A modem line that was refused above was only logged; its error must not be left on the port
    // for a later check to find.
    serial_->clearError();
}

// Polls the line that the handshake setting names, CTS or DSR, about every 10 ms until it is on or
// the time runs out. Without either handshake an open port is ready at once. The lines are read
// before the deadline is checked, so even a spent time-out gets one reading.
bool TZEDiDeviceSerial::DispositivoPronto(int timeOutMs)
{
    if (!serial_->isOpen())
        return false;
    const Prazo prazo(timeOutMs);
    for (;;) {
        bool pronto = true;
        if (parametros.handShake == hsRTS_CTS)
            pronto = serial_->pinoutSignals() & QSerialPort::ClearToSendSignal;
        else if (parametros.handShake == hsDTR_DSR)
            pronto = serial_->pinoutSignals() & QSerialPort::DataSetReadySignal;
        // Reading the lines fails on devices without them, such as a pseudo-terminal, and would
        // leave an error on the port.
        serial_->clearError();
        if (pronto)
            return true;
        if (prazo.vencido())
            return false;
        Clock::pause(10);
    }
}

namespace {

// Writes what the line takes within the time-out, straight to the descriptor so that the
// count is what the driver accepted (Qt's own buffer would take everything and send later).
qsizetype EscreverNaSerial(int fd, const char* dados, qsizetype tamanho, int timeOutMs)
{
    // A negative time-out would make poll() wait for ever, so it is taken as zero, a plain look at
    // the state.
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, std::max(0, timeOutMs)) <= 0 || !(p.revents & POLLOUT))
        return 0;
    // The driver may take fewer bytes than offered. An error counts as nothing sent, the same as a
    // time-out, and the caller decides whether to try again.
    const ssize_t n = ::write(fd, dados, size_t(tamanho));
    return n < 0 ? 0 : n;
}

} // namespace

void TZEDiDeviceSerial::EnviaString(const QByteArray& dados)
{
    if (dono_->LogAtivo())
        dono_->RegistrarLog(QStringLiteral("  TZEDiDeviceSerial.EnviaString"));
    if (!serial_->isOpen())
        dono_->DispararExcecao(
            DeviceError(QStringLiteral("Erro ao enviar dados para a porta: %1").arg(porta_)));
    // Without a block size the whole text is one block. With 250 bytes and a SendBytesCount of 100
    // the blocks are 100, 100 and 50; if the driver takes only 60 of the first, the next block
    // starts at byte 60.
    const qsizetype bloco = dono_->SendBytesCount > 0 ? dono_->SendBytesCount : dados.size();
    qsizetype posicao = 0;
    int falhas = 0;
    // Gives up after ten failures in a row, since progress sets the count back to zero. With a
    // time-out of 300 ms a blocked line is thus given up after about 3 seconds of waiting, plus
    // the pauses between attempts.
    while (posicao < dados.size() && falhas < 10) {
        const qsizetype tamanho = std::min(bloco, dados.size() - posicao);
        if (dono_->LogAtivo())
            dono_->RegistrarLog(QStringLiteral("  BytesToSend:%1").arg(tamanho));
        const qsizetype enviados =
            EscreverNaSerial(int(serial_->handle()), dados.constData() + posicao, tamanho, timeOutMs_);
        if (enviados <= 0) {
            ++falhas;
            if (dono_->LogAtivo())
                dono_->RegistrarLog(QStringLiteral("  FailCount:%1").arg(falhas));
        } else {
            falhas = 0;
            posicao += enviados;
            status(HR_WriteCount, QString::number(enviados));
            limitarBanda(enviados);
        }
        // The pause follows failed attempts and the last block too.
        if (dono_->SendBytesInterval > 0) {
            if (dono_->LogAtivo())
                dono_->RegistrarLog(QStringLiteral("  Sleep(%1)").arg(dono_->SendBytesInterval));
            Clock::pause(dono_->SendBytesInterval);
        }
    }
    if (falhas >= 10)
        dono_->DispararExcecao(
            DeviceError(QStringLiteral("Erro ao enviar dados para a porta: %1").arg(porta_)));
}

void TZEDiDeviceSerial::EnviaByte(uint8_t byte)
{
    // A single attempt, without the retries of EnviaString.
    if (!serial_->isOpen() ||
        EscreverNaSerial(int(serial_->handle()), reinterpret_cast<const char*>(&byte), 1, timeOutMs_) != 1)
        dono_->DispararExcecao(
            DeviceError(QStringLiteral("Erro ao enviar dados para a porta: %1").arg(porta_)));
}

QByteArray TZEDiDeviceSerial::LeString(int timeOutMs, int numBytes, const QByteArray& terminador)
{
    if (!serial_->isOpen())
        dono_->DispararExcecao(DeviceError(QStringLiteral("Porta %1 não está aberta").arg(porta_)));
    const QByteArray lido = TZEDiDeviceBiblioteca::LeString(timeOutMs, numBytes, terminador);
    // The count is reported even when it is zero.
    status(HR_ReadCount, QString::number(lido.size()));
    return lido;
}

void TZEDiDeviceSerial::Limpar()
{
    // Input only: bytes already written but still on their way out are left to go.
    pendente_.clear();
    if (serial_->isOpen()) {
        serial_->clear(QSerialPort::Input);
        serial_->readAll();
    }
}

void TZEDiDeviceSerial::Purge()
{
    Limpar();
}

// The base class is called by name to skip the HR_ReadCount status of this class's LeString, and a
// closed port throws directly instead of going through the owner. No count and no terminator are
// given.
QByteArray TZEDiDeviceSerial::RecvPacket(int timeOutMs)
{
    if (!serial_->isOpen())
        throw DeviceError(QStringLiteral("Porta %1 não está aberta").arg(porta_));
    return TZEDiDeviceBiblioteca::LeString(timeOutMs, 0, {});
}

namespace {

// An on-board port name that the kernel lists even without a chip behind it answers to the
// serial ioctl as of unknown type.
bool PortaSerialPresente(const QString& caminho)
{
    // O_NONBLOCK keeps the open from waiting for a carrier on a port with nothing attached, and
    // O_NOCTTY keeps the port from becoming the terminal of this process.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false; // missing, in use, refused or without hardware
    bool presente = ::isatty(fd);
    serial_struct info{};
    // Only a clear "unknown type" rules a port out; a driver that does not support this request
    // still counts as present.
    if (presente && ::ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type == PORT_UNKNOWN)
        presente = false;
    ::close(fd);
    return presente;
}

} // namespace

// Appends to `lista` without emptying it, and `maximo` counts only the ports added by this call.
void TZEDiDeviceSerial::AcharPortasSeriais(QStringList& lista, int maximo)
{
    if (maximo <= 0)
        return;
    const QDir dev(AmbienteDispositivosAtual().raizDev);
    QCollator ordem;
    // Numeric order puts ttyS2 before ttyS10.
    ordem.setNumericMode(true);
    int achadas = 0;
    for (const char* padrao : {"ttyS*", "ttyUSB*", "ttyACM*"}) {
        // Device nodes are not regular files, so QDir lists them only with the System filter.
        QStringList nomes =
            dev.entryList({QLatin1String(padrao)}, QDir::System | QDir::Files | QDir::NoDotAndDotDot);
        std::sort(nomes.begin(), nomes.end(), ordem);
        for (const QString& nome : nomes) {
            const QString caminho = dev.filePath(nome);
            if (!PortaSerialPresente(caminho))
                continue;
            const QString sistema = NomeSistemaDaPorta(caminho);
            lista << (sistema.isEmpty() ? caminho : sistema);
            // The limit covers the three patterns together, in their order: with a limit of 4 and
            // four ttyS ports present, USB adapters are not looked at.
            if (++achadas >= maximo)
                return;
        }
    }
}
