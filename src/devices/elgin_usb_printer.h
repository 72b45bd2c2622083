#pragma once

#include "devices/printer_hook.h"

// Elgin receipt printers on USB, through the maker's library "HprtPrinter.dll" (here also
// "libHprtPrinter.so"): a printer object is created for the model, its port opened by name, and
// bytes written and read through one call.
class TElginUSBPrinter : public TZEDiPosPrinterHook
{
public:
    static constexpr const char* Marca = "ELGIN";
    static bool BibliotecaExiste();

    TElginUSBPrinter();
    ~TElginUSBPrinter() override;

    const char* NomeClasse() const override { return "TElginUSBPrinter"; }
    // Initialised means the library gave a printer object.
    bool Inicializada() const override { return impressora_ != nullptr; }
    void CarregarFuncoes() override;
    void DescarregarBiblioteca() override;
    void Inicializar() override;
    void Desinicializar() override;
    void Conectar(const QString& porta) override;
    void Desconectar() override;
    void EnviarDados(const QByteArray& dados) override;
    // What the printer has to say, up to 1024 bytes; the library takes no count or time-out.
    QByteArray LerDados(int bytes, int timeOut) override;

private:
    // The library's calls; text arguments are zero-terminated UTF-16.
    using Criar = int (*)(void** impressora, const char16_t* modelo);
    using AbrirPorta = int (*)(void* impressora, const char16_t* porta);
    using FecharPorta = int (*)(void* impressora);
    using EntradaSaida = int (*)(void* impressora, const unsigned char* escrever, unsigned int quantos,
                                 unsigned char* ler, unsigned int tamanho, unsigned int* lidos);

    Criar criar_ = nullptr;
    AbrirPorta abrirPorta_ = nullptr;
    FecharPorta fecharPorta_ = nullptr;
    EntradaSaida entradaSaida_ = nullptr;
    void* impressora_ = nullptr;
};
