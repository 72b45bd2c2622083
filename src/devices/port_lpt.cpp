/*
 * Writes to a file or a device node by opening it anew for each send. Conectar only proves that
 * the target can be opened and, for a file, leaves it empty; no descriptor is kept between calls.
 * EnviaString then appends to a file or writes to the device, in the owner's chunk sizes.
 */
#include "devices/port_lpt.h"

#include "devices/ambiente_dispositivos.h"
#include "devices/zedi_device.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

QString TZEDiDeviceLPT::NomeArquivo(const QString& porta)
{
    QString nome = porta;
    // "file:/tmp/x" becomes "/tmp/x" before the name is resolved; the prefix is matched in either
    // case.
    if (nome.startsWith(QLatin1String("FILE:"), Qt::CaseInsensitive))
        nome = nome.mid(5);
    return CaminhoDaPorta(nome);
}

namespace {

QString ErroDoArquivo(const QString& caminho)
{
    // errno is read here, so this must run before another system call can change it.
    return QStringLiteral("EFOpenError: Não foi possível abrir o arquivo \"%1\": %2")
        .arg(caminho, QString::fromLocal8Bit(std::strerror(errno)));
}

// Receipts written to a file hold shop data: a new file is readable by this user only. A
// device (a parallel port) must exist already: writing never creates a file in its place.
int AbrirSaida(const QString& caminho, bool arquivo, bool acrescentar)
{
    // O_NOCTTY keeps a terminal device from becoming the controlling terminal of the process.
    int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY;
    if (arquivo)
        flags |= O_CREAT | (acrescentar ? O_APPEND : O_TRUNC);
    return ::open(QFile::encodeName(caminho).constData(), flags, 0600);
}

} // namespace

void TZEDiDeviceLPT::Conectar(const QString& porta, int timeOutMs)
{
    TZEDiDeviceClass::Conectar(porta, timeOutMs);
    const QString caminho = NomeArquivo(porta);
    if (dono_->LogAtivo())
        dono_->RegistrarLog("  NomeArq: " + caminho);
    const bool arquivo = dono_->DeviceType() == dtFile;
    if (arquivo && QFile::exists(caminho)) {
        if (dono_->LogAtivo())
            dono_->RegistrarLog("  DeleteFile(" + caminho + ")");
        // Removed and not just truncated: an existing file would keep its old permissions, as the
        // mode counts only on creation.
        QFile::remove(caminho);
    }
    // Opened once without writing, so a bad port fails at activation and not at the first send.
    const int fd = AbrirSaida(caminho, arquivo, false);
    if (fd < 0)
        dono_->DispararExcecao(DeviceError(ErroDoArquivo(caminho)));
    ::close(fd);
}

void TZEDiDeviceLPT::Desconectar(bool ignorarErros)
{
    TZEDiDeviceClass::Desconectar(ignorarErros);
}

void TZEDiDeviceLPT::EnviaString(const QByteArray& dados)
{
    const QString caminho = NomeArquivo(porta_);
    const bool arquivo = dono_->DeviceType() == dtFile;
    // A file that vanished since activation is created again; otherwise the send is added at its
    // end.
    const int fd = AbrirSaida(caminho, arquivo, arquivo && QFile::exists(caminho));
    if (fd < 0)
        dono_->DispararExcecao(DeviceError(ErroDoArquivo(caminho)));
    try {
        EnviaEmBlocos(dados, " ", [&](const QByteArray& parte) {
            qsizetype escrito = 0;
            // A write may accept only part of the chunk, so the loop continues from the first
            // unwritten byte.
            while (escrito < parte.size()) {
                const ssize_t n = ::write(fd, parte.constData() + escrito, size_t(parte.size() - escrito));
                // An interrupted call wrote nothing and is simply repeated.
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    dono_->DispararExcecao(
                        DeviceError(QStringLiteral("EInOutError: Erro ao gravar \"%1\": %2")
                                        .arg(caminho, QString::fromLocal8Bit(std::strerror(errno)))));
                escrito += n;
            }
        });
    } catch (...) {
        ::close(fd);
        // The descriptor is closed before the error goes on, so a failed send leaks none.
        throw;
    }
    ::close(fd);
}
