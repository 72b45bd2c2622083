/*
 * Drives a USB receipt printer through function pointers looked up in a vendor library. The steps
 * depend on each other: Inicializar loads the library and obtains the printer object, Conectar
 * opens a port on that object, and sends and reads then share one library call. Creating, opening
 * and closing report success as 0; another result becomes an exception.
 */
#include "devices/elgin_usb_printer.h"

#include "devices/device_error.h"

#include <algorithm>

namespace {

const QString BibliotecaElgin = QStringLiteral("HprtPrinter.dll");

} // namespace

bool TElginUSBPrinter::BibliotecaExiste()
{
    return BibliotecaNaPastaDoPrograma(BibliotecaElgin);
}

TElginUSBPrinter::TElginUSBPrinter()
{
    NomeImpressora = QString::fromLatin1(Marca);
    NomeBiblioteca = BibliotecaElgin;
}

TElginUSBPrinter::~TElginUSBPrinter()
{
    // Here, unlike in the base's destructor, the port is still closed through the library.
    try {
        // Exceptions stop here, because one that left a destructor would end the program.
        Desinicializar();
    } catch (...) {
    }
}

void TElginUSBPrinter::CarregarFuncoes()
{
    criar_ = reinterpret_cast<Criar>(CarregarFuncao("PrtPrinterCreatorW"));
    abrirPorta_ = reinterpret_cast<AbrirPorta>(CarregarFuncao("PrtPortOpenW"));
    fecharPorta_ = reinterpret_cast<FecharPorta>(CarregarFuncao("PrtPortClose"));
    entradaSaida_ = reinterpret_cast<EntradaSaida>(CarregarFuncao("PrtDirectIO"));
}

void TElginUSBPrinter::DescarregarBiblioteca()
{
    TZEDiPosPrinterHook::DescarregarBiblioteca();
    // The pointers lead into the library just let go, so none may outlive it.
    criar_ = nullptr;
    abrirPorta_ = nullptr;
    fecharPorta_ = nullptr;
    entradaSaida_ = nullptr;
}

void TElginUSBPrinter::Inicializar()
{
    if (Inicializada())
        return;
    try {
        TZEDiPosPrinterHook::Inicializar();
        // The object stays in a local until creation succeeds, since Inicializada() is true as
        // soon as impressora_ is set.
        void* impressora = nullptr;
        const int erro = criar_(&impressora, u"i7");
        if (erro != 0)
            throw EZEDiPosPrinterHook(
                QStringLiteral("Erro ao criar instância do Objeto da impressora ELGIN: %1").arg(erro));
        impressora_ = impressora;
    } catch (...) {
        // Nothing half made stays: the library is let go and the hook is not initialised.
        DescarregarBiblioteca();
        inicializada_ = false;
        throw;
    }
}

void TElginUSBPrinter::Desinicializar()
{
    TZEDiPosPrinterHook::Desinicializar();
    // Dropped last: closing the port during the base step still needs the object.
    impressora_ = nullptr;
}

void TElginUSBPrinter::Conectar(const QString& porta)
{
    if (Conectada())
        return;
    try {
        TZEDiPosPrinterHook::Conectar(porta);
        if (abrirPorta_(impressora_, reinterpret_cast<const char16_t*>(Porta.utf16())) != 0)
            throw DeviceError(
                QStringLiteral("Erro ao Abrir porta %1 da impressora %2").arg(Porta, NomeImpressora));
    } catch (...) {
        // The error text was built from Porta before this clears it.
        Porta.clear();
        conectada_ = false;
        throw;
    }
}

void TElginUSBPrinter::Desconectar()
{
    if (!Conectada())
        return;
    // A failed close throws before the base step, so the connection state stays as it was.
    if (fecharPorta_(impressora_) != 0)
        throw DeviceError(
            QStringLiteral("Erro ao Fechar a porta %1 da impressora %2").arg(Porta, NomeImpressora));
    TZEDiPosPrinterHook::Desconectar();
}

void TElginUSBPrinter::EnviarDados(const QByteArray& dados)
{
    VerificarConectada();
    unsigned int lidos = 0;
    // A null read buffer of size 0 makes this exchange write only.
    entradaSaida_(impressora_, reinterpret_cast<const unsigned char*>(dados.constData()),
                  static_cast<unsigned int>(dados.size()), nullptr, 0, &lidos);
}

QByteArray TElginUSBPrinter::LerDados(int, int)
{
    VerificarConectada();
    unsigned char buffer[1024];
    unsigned int lidos = 0;
    entradaSaida_(impressora_, nullptr, 0, buffer, sizeof buffer, &lidos);
    // The count is capped at the buffer: a reported 1500 gives 1024 bytes, and 0 gives an empty
    // array.
    return QByteArray(reinterpret_cast<const char*>(buffer),
                      qsizetype(std::min<unsigned int>(lidos, sizeof buffer)));
}
