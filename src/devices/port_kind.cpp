/*
 * Holds the behaviour that the port kinds share: logging, chunked sending and buffered reading.
 * The plain base moves no data, so a kind overrides EnviaString and LeString, and the byte calls
 * and Limpar work through them. The library-backed reader collects input in pendente_, from which
 * each read takes its share and leaves the rest for the next.
 */
#include "devices/port_kind.h"

#include "devices/prazo.h"
#include "devices/zedi_device.h"
#include "platform/sql/clock.h"

#include <QIODevice>
#include <sys/ioctl.h>

TZEDiDeviceClass::TZEDiDeviceClass(TZEDiDevice* dono) : dono_(dono)
{
    // Refused here because the other methods use dono_ without checking it.
    if (!dono)
        throw DeviceError(QStringLiteral("Dono de TZEDiDeviceClass deve ser TZEDiDevice"));
}

TZEDiDeviceClass::~TZEDiDeviceClass() = default;

void TZEDiDeviceClass::Conectar(const QString& porta, int timeOutMs)
{
    if (dono_->LogAtivo())
        dono_->RegistrarLog(QStringLiteral("   %1.Conectar(%2, %3)").arg(NomeClasse(), porta).arg(timeOutMs));
    porta_ = porta;
}

void TZEDiDeviceClass::Desconectar(bool ignorarErros)
{
    if (dono_->LogAtivo())
        dono_->RegistrarLog(
            QStringLiteral("   %1.Desconectar(%2)")
                .arg(NomeClasse(), ignorarErros ? QStringLiteral("True") : QStringLiteral("False")));
}

bool TZEDiDeviceClass::DispositivoPronto(int)
{
    return true;
}

void TZEDiDeviceClass::EnviaString(const QByteArray&) {}

void TZEDiDeviceClass::EnviaByte(uint8_t byte)
{
    EnviaString(QByteArray(1, char(byte)));
}

QByteArray TZEDiDeviceClass::LeString(int, int, const QByteArray&)
{
    return {};
}

uint8_t TZEDiDeviceClass::LeByte(int timeOutMs)
{
    const QByteArray lido = LeString(timeOutMs, 1, {});
    // Nothing read also gives 0, so a caller cannot tell it from a zero byte.
    return lido.isEmpty() ? 0 : uint8_t(lido.at(0));
}

void TZEDiDeviceClass::Limpar()
{
    // Discards input packet by packet until a read with a 100 ms limit brings nothing.
    while (!LeString(100, 0, {}).isEmpty()) {
    }
}

void TZEDiDeviceClass::EnviaEmBlocos(const QByteArray& dados, const char* rotulo,
                                     const std::function<void(const QByteArray&)>& enviar)
{
    if (dono_->LogAtivo())
        dono_->RegistrarLog(QStringLiteral("  %1.EnviaString%2").arg(NomeClasse(), QLatin1String(rotulo)));
    // With a limit of 4, ten bytes go out as 4, 4 and 2. Empty data may give a chunk size of 0,
    // but the loop is then not entered.
    const qsizetype bloco = dono_->SendBytesCount > 0 ? dono_->SendBytesCount : dados.size();
    for (qsizetype inicio = 0; inicio < dados.size(); inicio += bloco) {
        const QByteArray parte = dados.mid(inicio, bloco);
        if (dono_->LogAtivo())
            dono_->RegistrarLog(QStringLiteral("  BytesToSend:%1").arg(parte.size()));
        enviar(parte);
        if (dono_->SendBytesInterval > 0) {
            if (dono_->LogAtivo())
                dono_->RegistrarLog(QStringLiteral("  Sleep(%1)").arg(dono_->SendBytesInterval));
            // The pause follows the last chunk too, which spaces it from the next send.
            Clock::pause(dono_->SendBytesInterval);
        }
    }
}

namespace {

// Bytes waiting in the kernel for a descriptor (0 when it cannot tell).
int BytesNoDescritor(qintptr descritor)
{
    int n = 0;
    if (descritor < 0 || ::ioctl(int(descritor), FIONREAD, &n) != 0)
        return 0;
    return n;
}

} // namespace

QByteArray TZEDiDeviceBiblioteca::LeString(int timeOutMs, int numBytes, const QByteArray& terminador)
{
    QIODevice& fonte = io();
    const Prazo prazo(timeOutMs);
    auto receber = [&] {
        // Bytes Qt has already buffered are taken first, since the wait reports only new arrivals.
        pendente_ += fonte.readAll();
        // At least 1 ms, because a negative time would make Qt wait without limit.
        if (!fonte.isOpen() || !fonte.waitForReadyRead(std::max(1, prazo.restante())))
            return false;
        pendente_ += fonte.readAll();
        return true;
    };
    auto esgotado = [this] {
        // The read loops have no exit of their own after this, so they rely on the exception being
        // thrown.
        dono_->DispararExcecao(DeviceError(QStringLiteral("Tempo esgotado lendo a porta %1").arg(porta_)));
    };
    if (numBytes >= 1) {
        // The size is checked again after a failed wait, because receber may have taken in
        // buffered bytes before it gave up.
        while (pendente_.size() < numBytes)
            if ((prazo.vencido() || !receber()) && pendente_.size() < numBytes)
                esgotado();
        // With "ABCDE" pending and a count of 3, "ABC" is returned and "DE" stays.
        const QByteArray resultado = pendente_.left(numBytes);
        pendente_.remove(0, numBytes);
        return resultado;
    }
    if (!terminador.isEmpty()) {
        while (!pendente_.contains(terminador))
            if ((prazo.vencido() || !receber()) && !pendente_.contains(terminador))
                esgotado();
        // The terminator is removed but not returned: "12;34" with ";" gives "12" and keeps "34".
        const qsizetype fim = pendente_.indexOf(terminador);
        const QByteArray resultado = pendente_.left(fim);
        pendente_.remove(0, fim + terminador.size());
        return resultado;
    }
    pendente_ += fonte.readAll();
    // Waits only when nothing is pending, and silence is an empty result here, not an error.
    if (pendente_.isEmpty() && fonte.isOpen() && fonte.waitForReadyRead(std::max(1, timeOutMs)))
        pendente_ += fonte.readAll();
    QByteArray resultado;
    resultado.swap(pendente_);
    return resultado;
}

uint8_t TZEDiDeviceBiblioteca::LeByte(int timeOutMs)
{
    // Taking the first byte relies on a counted read either delivering that byte or throwing.
    return uint8_t(LeString(timeOutMs, 1, {}).at(0));
}

int TZEDiDeviceBiblioteca::BytesParaLer()
{
    QIODevice& fonte = io();
    // Input can sit in three places: kept from an earlier read, in Qt's buffer, or still in the
    // kernel.
    return int(pendente_.size() + (fonte.isOpen() ? fonte.bytesAvailable() : 0)) +
           BytesNoDescritor(descritor());
}

void TZEDiDeviceBiblioteca::limitarBanda(qsizetype enviados) const
{
    // The limit is in bytes per second: 500 bytes at 2000 pause for 250 ms.
    if (maxBandwidth_ > 0)
        Clock::pause(int(enviados * 1000 / maxBandwidth_));
}
