/*
 * Drives a USB receipt printer through a vendor library that has separate calls for commands,
 * status and identity. Ordinary bytes go straight to the library, while status and information
 * requests are caught in EnviarDados and only remembered. The next LerDados turns the remembered
 * request into a library call and shapes the result as the printer's own answer. A request must
 * therefore be sent before its answer is read, and each answer uses its request up. The calls for
 * port, command and texts report success as 1.
 */
#include "devices/epson_usb_printer.h"

#include "devices/device_error.h"

#include <cstring>

namespace {

const QString BibliotecaEpson = QStringLiteral("InterfaceEpsonNF.dll");

// A text the library writes into a buffer of blanks: up to its end mark, blanks and control
// characters trimmed at both ends.
QByteArray TextoDoBuffer(const char* buffer, std::size_t tamanho)
{
    // The search stops at the end mark or after tamanho bytes, so a buffer filled to the brim
    // without a mark is still read within its limits. For example, " AB " followed by a zero gives
    // "AB".
    const void* fim = std::memchr(buffer, 0, tamanho);
    const std::size_t n = fim ? std::size_t(static_cast<const char*>(fim) - buffer) : tamanho;
    QByteArray texto(buffer, qsizetype(n));
    qsizetype i = 0;
    // Compared as unsigned: where char is signed, an accented letter would be negative and be
    // trimmed as if it were a control character.
    while (i < texto.size() && uchar(texto[i]) <= ' ')
        ++i;
    qsizetype j = texto.size();
    while (j > i && uchar(texto[j - 1]) <= ' ')
        --j;
    return texto.mid(i, j - i);
}

} // namespace

bool TEpsonUSBPrinter::BibliotecaExiste()
{
    return BibliotecaNaPastaDoPrograma(BibliotecaEpson);
}

TEpsonUSBPrinter::TEpsonUSBPrinter()
{
    NomeImpressora = QString::fromLatin1(Marca);
    NomeBiblioteca = BibliotecaEpson;
}

TEpsonUSBPrinter::~TEpsonUSBPrinter()
{
    // Here, unlike in the base's destructor, the port is still closed through the library.
    try {
        // Nothing may leave the destructor as an exception, so a failed close is dropped here.
        Desinicializar();
    } catch (...) {
    }
}

void TEpsonUSBPrinter::CarregarFuncoes()
{
    iniciaPorta_ = reinterpret_cast<AbrirPorta>(CarregarFuncao("IniciaPorta"));
    fechaPorta_ = reinterpret_cast<FecharPorta>(CarregarFuncao("FechaPorta"));
    comandoTX_ = reinterpret_cast<Comando>(CarregarFuncao("ComandoTX"));
    leStatus_ = reinterpret_cast<LerStatus>(CarregarFuncao("Le_Status"));
    leStatusGaveta_ = reinterpret_cast<LerStatus>(CarregarFuncao("Le_Status_Gaveta"));
    leStatusSlip_ = reinterpret_cast<LerTexto>(CarregarFuncao("Le_Status_Slip"));
    leModelo_ = reinterpret_cast<LerTexto>(CarregarFuncao("LeModelo"));
    leNumeroSerie_ = reinterpret_cast<LerTexto>(CarregarFuncao("LeNumeroSerie"));
    leMICR_ = CarregarFuncao("LeMICR");
}

void TEpsonUSBPrinter::DescarregarBiblioteca()
{
    TZEDiPosPrinterHook::DescarregarBiblioteca();
    // These pointers are worthless once the library is let go; leMICR_ is cleared with them
    // although nothing calls it.
    iniciaPorta_ = nullptr;
    fechaPorta_ = nullptr;
    comandoTX_ = nullptr;
    leStatus_ = nullptr;
    leStatusGaveta_ = nullptr;
    leStatusSlip_ = nullptr;
    leModelo_ = nullptr;
    leNumeroSerie_ = nullptr;
    leMICR_ = nullptr;
}

void TEpsonUSBPrinter::Inicializar()
{
    if (Inicializada())
        return;
    TZEDiPosPrinterHook::Inicializar();
    // Requests and the model name from an earlier session must not answer for the next one.
    pedidoStatus_ = 0;
    pedidoInfo_ = ' ';
    modeloCache_.clear();
}

void TEpsonUSBPrinter::Conectar(const QString& porta)
{
    if (Conectada())
        return;
    try {
        TZEDiPosPrinterHook::Conectar(porta);
        // The Latin-1 copy is a temporary that lives until the call returns, so the pointer is
        // good only for this call.
        if (iniciaPorta_(Porta.toLatin1().constData()) != 1)
            throw DeviceError(
                QStringLiteral("Erro ao Abrir porta %1 da impressora %2").arg(Porta, NomeImpressora));
    } catch (...) {
        // Undoes what the base step recorded, after the message has already taken the port name.
        Porta.clear();
        conectada_ = false;
        throw;
    }
}

void TEpsonUSBPrinter::Desconectar()
{
    if (!Conectada())
        return;
    // When the close fails the base step is not reached, so the port still counts as connected.
    if (fechaPorta_() != 1)
        throw DeviceError(
            QStringLiteral("Erro ao Fechar a porta %1 da impressora %2").arg(Porta, NomeImpressora));
    TZEDiPosPrinterHook::Desconectar();
}

void TEpsonUSBPrinter::EnviarDados(const QByteArray& dados)
{
    VerificarConectada();
    // A request is swallowed here and never reaches comandoTX_. Only the start of the data is
    // looked at: 10 04 02 keeps 2 and returns, and a request without its third byte leaves nothing
    // pending.
    if (dados.startsWith("\x10\x04")) {
        pedidoStatus_ = dados.size() > 2 ? uchar(dados[2]) : 0;
        return;
    }
    if (dados.startsWith("\x1D\x49")) {
        pedidoInfo_ = dados.size() > 2 ? dados[2] : ' ';
        return;
    }
    if (dados.startsWith("\x1C\x62")) {
        pedidoInfo_ = 'b';
        return;
    }
    if (comandoTX_(dados.constData(), int(dados.size())) != 1)
        throw DeviceError(
            QStringLiteral("Erro ao Enviar Dados para porta %1 da impressora %2").arg(Porta, NomeImpressora));
}

QByteArray TEpsonUSBPrinter::LerDados(int, int)
{
    VerificarConectada();
    // A pending status request is answered before a pending information request, which then waits
    // for the following read.
    if (pedidoStatus_ != 0)
        return respostaStatus();
    if (pedidoInfo_ != ' ')
        return respostaInfo();
    return {};
}

// The status byte of ESC/POS's 10 04 n, from the library's status codes.
QByteArray TEpsonUSBPrinter::respostaStatus()
{
    const int pedido = pedidoStatus_;
    // Cleared before the library is asked, so that a second read does not repeat the answer.
    pedidoStatus_ = 0;
    uchar s = 0;
    switch (pedido) {
    case 1: // the drawer
        if (leStatusGaveta_() == 2)
            s |= 0x04;
        break;
    case 2: { // off-line causes
        // The codes are alternatives and set at most one bit: 9 gives 0x04, and a code not listed
        // gives 0x00.
        const int codigo = leStatus_();
        if (codigo == 0)
            s |= 0x40;
        else if (codigo == 9)
            s |= 0x04;
        else if (codigo == 32)
            s |= 0x20;
        break;
    }
    case 4: { // the paper roll
        const int codigo = leStatus_();
        if (codigo == 5)
            s |= 0x04;
        else if (codigo == 32)
            s |= 0x40;
        break;
    }
    case 5: { // the slip: "1"/"0" flags
        // Starts as blanks, so a flag the library does not write counts as not '1'.
        char flags[5] = "    ";
        leStatusSlip_(flags);
        // 0x06 is set in every slip answer. The first flag adds its bit when it is '1', the other
        // two when they are not: "111" gives 0x0E and blanks give 0x66.
        s = 0x06;
        if (flags[0] == '1')
            s |= 0x08;
        if (flags[1] != '1')
            s |= 0x20;
        if (flags[2] != '1')
            s |= 0x40;
        break;
    }
    default:
        break;
    }
    return QByteArray(1, char(s));
}

// The answers of ESC/POS's 1D 49 n, from the library's model and serial number.
QByteArray TEpsonUSBPrinter::respostaInfo()
{
    const char pedido = pedidoInfo_;
    pedidoInfo_ = ' ';
    switch (pedido) {
    case '2': // capabilities: cutter, and the cheque station of the H6000
        // Asking for the capabilities may itself call the library for the model; an unknown model
        // gives 0x02.
        return QByteArray(1, modelo().contains("H6000") ? '\x0A' : '\x02');
    case 'A':
        return QByteArrayLiteral("A");
    case 'B':
        return QByteArrayLiteral("_EPSON");
    case 'C':
        return modelo();
    case 'D': {
        char buffer[33];
        // The 32 blanks and the final zero keep the text bounded even if the library writes no end
        // mark.
        std::memset(buffer, ' ', 32);
        buffer[32] = 0;
        return leNumeroSerie_(buffer) == 1 ? TextoDoBuffer(buffer, 32) : QByteArray();
    }
    default:
        return {};
    }
}

// The model name, asked of the library once and kept.
QByteArray TEpsonUSBPrinter::modelo()
{
    // Only a non-empty name counts as known, so after a failed call the next request asks the
    // library again.
    if (modeloCache_.isEmpty()) {
        char buffer[33];
        std::memset(buffer, ' ', 32);
        buffer[32] = 0;
        if (leModelo_(buffer) == 1)
            modeloCache_ = TextoDoBuffer(buffer, 32);
    }
    return modeloCache_;
}
