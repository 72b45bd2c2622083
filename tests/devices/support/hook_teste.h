/*
 * Connects the printer hook interface to the small test library through four function pointers.
 * CarregarFuncoes fills them, and they must be set before a port is opened. The base class keeps
 * the port name and the connected state, while this class turns a failing return code into a
 * DeviceError.
 */
#pragma once

#include "devices/device_error.h"
#include "devices/printer_hook.h"

// The hook of a maker's printer library, as a brand's hook is written, over the library the
// tests build (support/biblioteca_vendor.cpp).
class THookTeste : public TZEDiPosPrinterHook
{
public:
    static constexpr const char* Marca = "TESTE";

    THookTeste()
    {
        NomeImpressora = QString::fromLatin1(Marca);
        NomeBiblioteca = QStringLiteral(ZEFRA_TESTE_VENDOR);
    }
    const char* NomeClasse() const override { return "THookTeste"; }

    // The names must match the library's extern "C" functions exactly, and the casts are
    // unchecked, so a changed signature there has to be repeated here.
    void CarregarFuncoes() override
    {
        abre_ = reinterpret_cast<int (*)(const char*)>(CarregarFuncao("VendorAbrePorta"));
        fecha_ = reinterpret_cast<int (*)()>(CarregarFuncao("VendorFechaPorta"));
        envia_ = reinterpret_cast<int (*)(const unsigned char*, int)>(CarregarFuncao("VendorEnvia"));
        le_ = reinterpret_cast<int (*)(unsigned char*, int)>(CarregarFuncao("VendorLe"));
    }
    void Conectar(const QString& porta) override
    {
        if (Conectada())
            return;
        TZEDiPosPrinterHook::Conectar(porta);
        if (abre_(Porta.toUtf8().constData()) != 1) {
            const QString p = Porta;
            // Calls the base and not this class's Desconectar, which would call fecha_ on a port
            // that never opened, get 0 and throw the closing error instead.
            TZEDiPosPrinterHook::Desconectar();
            throw DeviceError(
                QStringLiteral("Erro ao Abrir porta %1 da impressora %2").arg(p, NomeImpressora));
        }
    }
    void Desconectar() override
    {
        // A failed close throws before the base is told, so the hook still counts as connected.
        if (Conectada() && fecha_() != 1)
            throw DeviceError(
                QStringLiteral("Erro ao Fechar a porta %1 da impressora %2").arg(Porta, NomeImpressora));
        TZEDiPosPrinterHook::Desconectar();
    }
    void EnviarDados(const QByteArray& dados) override
    {
        VerificarConectada();
        if (envia_(reinterpret_cast<const unsigned char*>(dados.constData()), int(dados.size())) != 1)
            throw DeviceError(QStringLiteral("Erro ao Enviar Dados para porta %1 da impressora %2")
                                  .arg(Porta, NomeImpressora));
    }
    QByteArray LerDados(int, int) override
    {
        VerificarConectada();
        unsigned char buffer[1024];
        const int n = le_(buffer, int(sizeof buffer));
        // Both -1 for a closed port and 0 for no answer become an empty array.
        return n > 0 ? QByteArray(reinterpret_cast<const char*>(buffer), n) : QByteArray();
    }

private:
    int (*abre_)(const char*) = nullptr;
    int (*fecha_)() = nullptr;
    int (*envia_)(const unsigned char*, int) = nullptr;
    int (*le_)(unsigned char*, int) = nullptr;
};
