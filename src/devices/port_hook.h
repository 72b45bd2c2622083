#pragma once

#include "devices/port_kind.h"

// A port whose four operations are events of the device port (HookAtivar, HookDesativar,
// HookEnviaString, HookLeString): a vendor library that the receipt printer binds to them.
class TZEDiDeviceHook : public TZEDiDeviceClass
{
public:
    using TZEDiDeviceClass::TZEDiDeviceClass;

    const char* NomeClasse() const override { return "TZEDiDeviceHook"; }
    void Conectar(const QString& porta, int timeOutMs) override;
    void Desconectar(bool ignorarErros = true) override;
    void EnviaString(const QByteArray& dados) override;
    QByteArray LeString(int timeOutMs, int numBytes, const QByteArray& terminador) override;
};
