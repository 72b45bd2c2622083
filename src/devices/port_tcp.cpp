/*
 * Talks to a device over a TCP socket in a blocking way, waiting on the socket itself instead of
 * relying on an event loop. Conectar splits the port name, closes an earlier connection, connects
 * and discards waiting input; both send methods end in enviar, which returns once Qt has handed
 * all the bytes to the system.
 */
#include "devices/port_tcp.h"

#include "devices/zedi_device.h"
#include "platform/sql/clock.h"

#include <QTcpSocket>

TZEDiDeviceTCP::TZEDiDeviceTCP(TZEDiDevice* dono) : TZEDiDeviceBiblioteca(dono), socket_(new QTcpSocket) {}

QIODevice& TZEDiDeviceTCP::io()
{
    return *socket_;
}

qintptr TZEDiDeviceTCP::descritor() const
{
    return socket_->socketDescriptor();
}

TZEDiDeviceTCP::~TZEDiDeviceTCP()
{
    // Drops the connection at once, so destruction does not wait on the network.
    socket_->abort();
}

TZEDiDeviceTCP::Endereco TZEDiDeviceTCP::SepararHostPorta(const QString& porta)
{
    // "TCP:balanca:4001" gives host "balanca" and port "4001"; "TCP:balanca:" has an empty port
    // and gets the default as well. The four-character prefix is cut off without being checked.
    const QString texto = porta.mid(4, 255);
    Endereco e;
    const qsizetype doisPontos = texto.indexOf(QLatin1Char(':'));
    if (doisPontos < 0) {
        e.host = texto;
    } else {
        e.host = texto.left(doisPontos);
        e.porta = texto.mid(doisPontos + 1, 5);
    }
    if (e.porta.isEmpty())
        e.porta = QStringLiteral("9100");
    return e;
}

void TZEDiDeviceTCP::Conectar(const QString& porta, int timeOutMs)
{
    TZEDiDeviceClass::Conectar(porta, timeOutMs);
    const Endereco e = SepararHostPorta(porta);
    Desconectar(true);
    if (dono_->LogAtivo())
        dono_->RegistrarLog(QStringLiteral("  IP:%1, Porta:%2)").arg(e.host, e.porta));
    timeOutMs_ = timeOutMs;
    bool numero = false;
    const int numeroPorta = e.porta.toInt(&numero);
    // Five characters can hold more than a port number allows: 70000 would become 4464 in the cast
    // to quint16 below.
    if (!numero || numeroPorta <= 0 || numeroPorta > 65535)
        dono_->DispararExcecao(DeviceError(QStringLiteral("Porta TCP inválida [%1]").arg(e.porta)));
    socket_->connectToHost(e.host, quint16(numeroPorta));
    // Qt reads a negative time as no limit, hence at least 1 ms.
    if (!socket_->waitForConnected(std::max(1, timeOutMs))) {
        const QString mensagem = socket_->errorString();
        socket_->abort();
        dono_->DispararExcecao(DeviceError(mensagem));
    }
    Limpar();
}

void TZEDiDeviceTCP::Desconectar(bool ignorarErros)
{
    TZEDiDeviceClass::Desconectar(ignorarErros);
    pendente_.clear();
    if (socket_->state() != QAbstractSocket::UnconnectedState) {
        socket_->disconnectFromHost();
        // With nothing left to send the socket may already be closed here. Otherwise it gets the
        // time-out to finish, and is then cut off.
        if (socket_->state() != QAbstractSocket::UnconnectedState &&
            !socket_->waitForDisconnected(timeOutMs_))
            socket_->abort();
    }
}

void TZEDiDeviceTCP::enviar(const QByteArray& dados)
{
    if (socket_->state() != QAbstractSocket::ConnectedState)
        dono_->DispararExcecao(
            DeviceError(QStringLiteral("Erro ao enviar dados para a porta: %1").arg(porta_)));
    socket_->write(dados);
    // write() only queues. The time-out holds for each wait, so a long text that keeps moving may
    // take longer in total.
    while (socket_->bytesToWrite() > 0)
        if (!socket_->waitForBytesWritten(std::max(1, timeOutMs_)))
            dono_->DispararExcecao(DeviceError(socket_->errorString()));
    limitarBanda(dados.size());
}

void TZEDiDeviceTCP::EnviaString(const QByteArray& dados)
{
    EnviaEmBlocos(dados, "", [this](const QByteArray& parte) { enviar(parte); });
}

void TZEDiDeviceTCP::EnviaByte(uint8_t byte)
{
    enviar(QByteArray(1, char(byte)));
}

void TZEDiDeviceTCP::Limpar()
{
    pendente_.clear();
    if (socket_->state() == QAbstractSocket::ConnectedState) {
        // Makes Qt fetch what the system has already received, without waiting; readAll() alone
        // returns only what Qt has buffered.
        socket_->waitForReadyRead(0);
        socket_->readAll();
    }
}
