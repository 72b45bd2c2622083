#pragma once

#include "devices/printer_hook.h"

// Epson receipt printers on USB, through the maker's library "InterfaceEpsonNF.dll" (here also
// "libInterfaceEpsonNF.so"). The library sends commands but reads no answers: the ESC/POS status
// (10 04 n) and information (1D 49 n, 1C 62) requests are kept and answered by the next read from
// the library's own status and information calls, shaped as the printer would answer them.
class TEpsonUSBPrinter : public TZEDiPosPrinterHook
{
public:
    static constexpr const char* Marca = "EPSON";
    static bool BibliotecaExiste();

    TEpsonUSBPrinter();
    ~TEpsonUSBPrinter() override;

    const char* NomeClasse() const override { return "TEpsonUSBPrinter"; }
    void CarregarFuncoes() override;
    void DescarregarBiblioteca() override;
    void Inicializar() override;
    void Conectar(const QString& porta) override;
    void Desconectar() override;
    void EnviarDados(const QByteArray& dados) override;
    // The answer to the request kept by the last send (empty when none); count and time-out are
    // not used.
    QByteArray LerDados(int bytes, int timeOut) override;

private:
    QByteArray respostaStatus();
    QByteArray respostaInfo();
    QByteArray modelo();

    // The library's calls; texts are zero-terminated, the buffers filled by the library.
    using AbrirPorta = int (*)(const char* porta);
    using FecharPorta = int (*)();
    using Comando = int (*)(const char* bytes, int quantos);
    using LerStatus = int (*)();
    using LerTexto = int (*)(char* buffer);

    AbrirPorta iniciaPorta_ = nullptr;
    FecharPorta fechaPorta_ = nullptr;
    Comando comandoTX_ = nullptr;
    LerStatus leStatus_ = nullptr;
    LerStatus leStatusGaveta_ = nullptr;
    LerTexto leStatusSlip_ = nullptr;
    LerTexto leModelo_ = nullptr;
    LerTexto leNumeroSerie_ = nullptr;
    void* leMICR_ = nullptr; // loaded with the others, never called

    int pedidoStatus_ = 0;  // the n of a pending 10 04 n; 0: none
    char pedidoInfo_ = ' '; // the n of a pending 1D 49 n, 'b' for 1C 62; blank: none
    QByteArray modeloCache_;
};
