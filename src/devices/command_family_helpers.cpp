#include "devices/command_families_p.h"

#include "devices/device_error.h"
#include "devices/pos_printer.h"
#include "devices/printer_image.h"

using namespace std::string_view_literals;

namespace familias_pos {

QByteArray Bytes(std::string_view b)
{
    return QByteArray(b.data(), qsizetype(b.size()));
}
QByteArray Byte(int valor)
{
    return QByteArray(1, char(uint8_t(valor)));
}
QByteArray LE2(int valor)
{
    return Byte(valor & 0xFF) + Byte((valor >> 8) & 0xFF);
}
QByteArray LE4(qint64 valor)
{
    return LE2(int(valor & 0xFFFF)) + LE2(int((valor >> 16) & 0xFFFF));
}

TZEDiPosPrinter& Impressora(TZEDiPosPrinterClass& c)
{
    return *c.PosPrinter;
}

const char* const TagsModoPagina[] = {"<mp>",          "</mp>",           "</mp_imprimir>", "<mp_direcao>",
                                      "<mp_esquerda>", "<mp_topo>",       "<mp_largura>",   "<mp_altura>",
                                      "<mp_espaco>",   "</mp_configurar>"};

std::vector<const char*> ComModoPagina(std::vector<const char*> tags)
{
    tags.insert(tags.end(), std::begin(TagsModoPagina), std::end(TagsModoPagina));
    return tags;
}

// A digit character key code ("0".."9") selects the logo of that number; any other code is the
// number itself.
int ConverterKeyCode(int codigo)
{
    return (codigo >= '0' && codigo <= '9') ? codigo - '0' : codigo;
}

// The number the two key codes write as characters ("0" "1" is 1); `seIlegivel` when they do not.
int NumeroDosKeyCodes(const TZEDiConfigLogo& logo, int seIlegivel)
{
    bool ok = false;
    const int n = QString(QChar(logo.KeyCode1)).append(QChar(logo.KeyCode2)).toInt(&ok);
    return ok ? n : seIlegivel;
}

// The length of a stored-graphics body, as the two forms of the command carry it.
QByteArray EnvelopeGraficoEscPos(const QByteArray& corpo)
{
    if (corpo.size() > 65535)
        return Bytes("\x1D\x38\x4C"sv) + LE4(corpo.size()) + corpo;
    return Bytes("\x1D\x28\x4C"sv) + LE2(int(corpo.size())) + corpo;
}

QByteArray CodBarrasEscPos(TZEDiPosPrinterClass& c, const QByteArray& tagRecebida, const QByteArray& codigo,
                           bool semSubset)
{
    const TZEDiECFConfigBarras& barras = Impressora(c).ConfigBarras;
    QByteArray tag = tagRecebida.toLower();
    if (semSubset && (tag == "<code128a>" || tag == "<code128b>" || tag == "<code128c>"))
        tag = "<code128>";
    int simbologia = 0;
    QByteArray dados = codigo;
    QByteArray prefixo;
    if (tag == "<upca>")
        simbologia = 0x41;
    else if (tag == "<upce>")
        simbologia = 0x42;
    else if (tag == "<ean13>")
        simbologia = 0x43;
    else if (tag == "<ean8>")
        simbologia = 0x44;
    else if (tag == "<code39>")
        simbologia = 0x45;
    else if (tag == "<inter>")
        simbologia = 0x46;
    else if (tag == "<codabar>")
        simbologia = 0x47;
    else if (tag == "<code93>")
        simbologia = 0x48;
    else if (tag == "<code128>" || tag == "<code128b>") {
        simbologia = 0x49;
        prefixo = "{B";
    } else if (tag == "<code128a>") {
        simbologia = 0x49;
        prefixo = "{A";
    } else if (tag == "<code128c>") {
        simbologia = 0x49;
        prefixo = "{C";
        // Code set C carries two digits per byte.
        QByteArray digitos = codigo;
        if (digitos.size() % 2)
            digitos.prepend('0');
        dados.clear();
        for (qsizetype i = 0; i + 1 < digitos.size(); i += 2)
            dados += char(uint8_t(digitos.mid(i, 2).toInt()));
    } else if (tag == "<msi>")
        simbologia = 0x52;
    else
        return codigo;
    if (semSubset)
        prefixo.clear();
    // The length goes in one byte: the code-set prefix counts in it, and what does not fit is
    // left out as a longer content is, rather than read by the printer as text and commands.
    if (!prefixo.isEmpty() && !dados.startsWith('{'))
        dados = (prefixo + dados).left(255);
    const int largura = barras.LarguraLinha == 0 ? 2 : std::clamp(barras.LarguraLinha, 1, 4);
    const int altura = barras.Altura == 0 ? 50 : std::clamp(barras.Altura, 1, 255);
    const int posicaoTexto = barras.MostrarCodigo ? 2 : 0;
    return Bytes("\x1D\x77"sv) + Byte(largura) + Bytes("\x1D\x68"sv) + Byte(altura) + Bytes("\x1D\x48"sv) +
           Byte(posicaoTexto) + Bytes("\x1D\x6B"sv) + Byte(simbologia) + Byte(int(dados.size())) + dados;
}

// Bematech, Elgin and Diebold take Code 128 without a code-set prefix.
QByteArray CodBarrasEscPosSemSubset(TZEDiPosPrinterClass& c, const QByteArray& tag, const QByteArray& codigo)
{
    return CodBarrasEscPos(c, tag, codigo, true);
}

// The five QR-code commands of ESC/POS (function 165 to 169 of "( k"), with the family's

// command prefix and model command.
QByteArray QrCodeEscPos(TZEDiPosPrinterClass& c, const QByteArray& codigo, std::string_view prefixo,
                        const QByteArray& comandoModelo)
{
    const TZEDiConfigQRCode& qr = Impressora(c).ConfigQRCode;
    const QByteArray p = Bytes(prefixo);
    return comandoModelo + p + Bytes("\x03\x00\x31\x43"sv) + Byte(qr.LarguraModulo()) + p +
           Bytes("\x03\x00\x31\x45"sv) + Byte('0' + qr.ErrorLevel()) + p + LE2(int(codigo.size()) + 3) +
           Bytes("\x31\x50\x30"sv) + codigo + p + Bytes("\x03\x00\x31\x51\x30"sv);
}

QByteArray PaginaCodigoEpson(TZEDiPosPrinterClass&, TZEDiPosPaginaCodigo pagina)
{
    switch (pagina) {
    case pc437:
        return Bytes("\x1B\x74\x00"sv);
    case pc850:
        return Bytes("\x1B\x74\x02"sv);
    case pc852:
        return Bytes("\x1B\x74\x12"sv);
    case pc860:
        return Bytes("\x1B\x74\x03"sv);
    case pc1252:
        return Bytes("\x1B\x74\x10"sv);
    case pcNone:
    case pcUTF8:
        break;
    }
    return {};
}

// The families whose printers keep one logo only, in the older definition.
void VerificarKeyCodesUmaPosicao(TZEDiPosPrinterClass& c)
{
    const TZEDiConfigLogo& logo = Impressora(c).ConfigLogo;
    if (logo.KeyCode1 != 1 || logo.KeyCode2 != 0)
        throw EPosPrinterException(c.NomeModelo + QStringLiteral(" apenas aceitas KeyCode1=1, KeyCode2=0"));
}

int FatoresDoLogo(const TZEDiConfigLogo& logo)
{
    return (logo.FatorX > 1 ? 1 : 0) + (logo.FatorY > 1 ? 2 : 0);
}

// The older stored-logo definition (FS q): one logo, position 1, as one band of columns
// holding the whole height.
QByteArray GravarLogoColunas(const QByteArray& raster, int largura, int altura, int posicao)
{
    if (posicao != 1)
        throw EPosPrinterException(QStringLiteral(
            "ZEDiPosPrinter gravando Logo em modo Legado (FS q), somente aceita a posição \"1\""));
    QByteArray dados;
    if (largura > 0)
        for (const QByteArray& faixa : RasterStrToColumnStr(raster, largura, 0))
            dados += faixa;
    const int y = (altura + 7) / 8;
    const qsizetype total = qsizetype(largura) * y * 8;
    if (dados.size() < total)
        dados.append(QByteArray(total - dados.size(), '\0'));
    return Bytes("\x1C\x71\x01"sv) + LE2(largura) + LE2(y) + dados;
}

// Bit-image lines of 24 dots (ESC *), between a 16-dot line spacing and the printer's own.
// The printer reads exactly three bytes for each column the command names, so the command names
// the columns sent (the width rounded up to 8, the pad dots blank), and a picture of one or two
// rows is completed with blank rows to a line of three bytes per column: otherwise the printer
// would take the text after the picture as dots, or print the pad bytes as text.
QByteArray ImagemColunas(TZEDiPosPrinterClass& c, const QByteArray& raster, int largura, bool avancos)
{
    constexpr int kBytesPorColuna = 3;
    QByteArray comando = c.ComandoEspacoEntreLinhas(16);
    QByteArray completo = raster;
    const qsizetype bytesLinha = (qsizetype(largura) + 7) / 8;
    if (largura > 0 && completo.size() < bytesLinha * kBytesPorColuna)
        completo.append(QByteArray(bytesLinha * kBytesPorColuna - completo.size(), '\0'));
    if (largura > 0)
        for (const QByteArray& linha : RasterStrToColumnStr(completo, largura, kBytesPorColuna)) {
            comando += Bytes("\x1B\x2A\x21"sv) + LE2(int(linha.size() / kBytesPorColuna)) + linha;
            if (avancos)
                comando += '\x0A';
        }
    return comando + c.ComandoEspacoEntreLinhas(Impressora(c).EspacoEntreLinhas);
}

QByteArray ImagemColunasComAvanco(TZEDiPosPrinterClass& c, const QByteArray& raster, int largura, int)
{
    return ImagemColunas(c, raster, largura, true);
}

QByteArray ImagemColunasSemAvanco(TZEDiPosPrinterClass& c, const QByteArray& raster, int largura, int)
{
    return ImagemColunas(c, raster, largura, false);
}

// One exchange of an information read; a failing one leaves its value empty.
QByteArray LerOuVazio(TZEDiPosPrinterClass& c, std::string_view comando, int bytesOuTerminador,
                      bool usarTerminador, int timeOut)
{
    try {
        return Impressora(c).TxRx(Bytes(comando), bytesOuTerminador, timeOut, usarTerminador);
    } catch (const std::exception&) {
        return {};
    }
}

QString Texto(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

QByteArray NivelQrEmLetra(int nivel)
{
    return Byte("LMQH"[std::clamp(nivel, 0, 3)]);
}

} // namespace familias_pos
