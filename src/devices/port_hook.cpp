/*
 * Forwards the port operations to handlers set on the owning device. A handler that is not set
 * makes its step do nothing, and reading then gives an empty result.
 */
#include "devices/port_hook.h"

#include "devices/prazo.h"
#include "devices/zedi_device.h"

#include <algorithm>

void TZEDiDeviceHook::Conectar(const QString& porta, int timeOutMs)
{
    TZEDiDeviceClass::Conectar(porta, timeOutMs);
    if (dono_->HookAtivar)
        dono_->HookAtivar(porta, dono_->DeviceToString(false));
}

void TZEDiDeviceHook::Desconectar(bool ignorarErros)
{
    TZEDiDeviceClass::Desconectar(ignorarErros);
    // The base step leaves porta_ in place, so the handler still learns which port is ending.
    if (dono_->HookDesativar)
        dono_->HookDesativar(porta_);
}

void TZEDiDeviceHook::EnviaString(const QByteArray& dados)
{
    if (!dono_->HookEnviaString)
        return;
    if (dono_->LogAtivo())
        dono_->RegistrarLog(QStringLiteral("  TZEDiDeviceHook.EnviaString"));
    dono_->HookEnviaString(dados);
}

QByteArray TZEDiDeviceHook::LeString(int timeOutMs, int numBytes, const QByteArray& terminador)
{
    QByteArray resultado;
    if (!dono_->HookLeString)
        return resultado;
    // A count of 0 still asks the handler for one byte.
    int tamanho = std::max(numBytes, 1);
    const Prazo prazo(timeOutMs);
    do {
        QByteArray parte;
        dono_->HookLeString(tamanho, timeOutMs, parte);
        // A terminator closing a part is cut off and ends the loop through the zero size: "OK;"
        // with ";" gives "OK".
        if (!terminador.isEmpty() && parte.endsWith(terminador)) {
            parte.chop(terminador.size());
            tamanho = 0;
        }
        resultado += parte;
    } while (resultado.size() < tamanho && !prazo.vencido());
    return resultado;
}
