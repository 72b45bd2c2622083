#include "devices/port_kind.h"

#include "devices/prazo.h"
#include "devices/zedi_device.h"
#include "platform/sql/clock.h"

#include <QIODevice>
#include <sys/ioctl.h>

TZEDiDeviceClass::TZEDiDeviceClass(TZEDiDevice* dono) : dono_(dono)
{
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
    return lido.isEmpty() ? 0 : uint8_t(lido.at(0));
}

void TZEDiDeviceClass::Limpar()
{
    while (!LeString(100, 0, {}).isEmpty()) {
    }
}

void TZEDiDeviceClass::EnviaEmBlocos(const QByteArray& dados, const char* rotulo,
                                     const std::function<void(const QByteArray&)>& enviar)
{
    if (dono_->LogAtivo())
        dono_->RegistrarLog(QStringLiteral("  %1.EnviaString%2").arg(NomeClasse(), QLatin1String(rotulo)));
    const qsizetype bloco = dono_->SendBytesCount > 0 ? dono_->SendBytesCount : dados.size();
    for (qsizetype inicio = 0; inicio < dados.size(); inicio += bloco) {
        const QByteArray parte = dados.mid(inicio, bloco);
        if (dono_->LogAtivo())
            dono_->RegistrarLog(QStringLiteral("  BytesToSend:%1").arg(parte.size()));
        enviar(parte);
        if (dono_->SendBytesInterval > 0) {
            if (dono_->LogAtivo())
                dono_->RegistrarLog(QStringLiteral("  Sleep(%1)").arg(dono_->SendBytesInterval));
            Clock::pause(dono_->SendBytesInterval);
        }
    }
}

namespace leitura_porta {

QByteArray Ler(QIODevice& io, QByteArray& pendente, int timeOutMs, int numBytes, const QByteArray& terminador,
               const QString& esgotado)
{
    const Prazo prazo(timeOutMs);
    auto receber = [&] {
        pendente += io.readAll();
        if (!io.isOpen())
            return false;
        if (!io.waitForReadyRead(std::max(1, prazo.restante())))
            return false;
        pendente += io.readAll();
        return true;
    };
    if (numBytes >= 1) {
        while (pendente.size() < numBytes) {
            if (prazo.vencido() || !receber()) {
                if (pendente.size() >= numBytes)
                    break;
                throw DeviceError(esgotado);
            }
        }
        const QByteArray resultado = pendente.left(numBytes);
        pendente.remove(0, numBytes);
        return resultado;
    }
    if (!terminador.isEmpty()) {
        qsizetype fim;
        while ((fim = pendente.indexOf(terminador)) < 0) {
            if (prazo.vencido() || !receber()) {
                if ((fim = pendente.indexOf(terminador)) >= 0)
                    break;
                throw DeviceError(esgotado);
            }
        }
        const QByteArray resultado = pendente.left(fim);
        pendente.remove(0, fim + terminador.size());
        return resultado;
    }
    pendente += io.readAll();
    if (pendente.isEmpty() && io.isOpen() && io.waitForReadyRead(std::max(1, timeOutMs)))
        pendente += io.readAll();
    QByteArray resultado;
    resultado.swap(pendente);
    return resultado;
}

int BytesNoDescritor(qintptr descritor)
{
    int n = 0;
    if (descritor < 0 || ::ioctl(int(descritor), FIONREAD, &n) != 0)
        return 0;
    return n;
}

} // namespace leitura_porta
