#include "devices/command_set.h"

#include "devices/device_error.h"
#include "devices/device_log.h"
#include "devices/pos_printer.h"
#include "devices/printer_image.h"

using namespace std::string_view_literals;
using C = TZEDiPosComandos;

namespace {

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

const char* const TagsCodBarras[] = {"<ean8>",    "<ean13>",  "<std>",      "<inter>",    "<code11>",
                                     "<code39>",  "<code93>", "<code128>",  "<upca>",     "<upce>",
                                     "<codabar>", "<msi>",    "<code128a>", "<code128b>", "<code128c>"};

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

// ---- ESC/POS -------------------------------------------------------------------------------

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
    if (!prefixo.isEmpty() && !dados.startsWith('{'))
        dados.prepend(prefixo);
    const int largura = barras.LarguraLinha == 0 ? 2 : std::clamp(barras.LarguraLinha, 1, 4);
    const int altura = barras.Altura == 0 ? 50 : std::clamp(barras.Altura, 1, 255);
    const int posicaoTexto = barras.MostrarCodigo ? 2 : 0;
    return Bytes("\x1D\x77"sv) + Byte(largura) + Bytes("\x1D\x68"sv) + Byte(altura) + Bytes("\x1D\x48"sv) +
           Byte(posicaoTexto) + Bytes("\x1D\x6B"sv) + Byte(simbologia) + Byte(int(dados.size())) + dados;
}

QByteArray CodBarrasEscPosHook(TZEDiPosPrinterClass& c, const QByteArray& tag, const QByteArray& codigo)
{
    return CodBarrasEscPos(c, tag, codigo, false);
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

QByteArray QrCodeEpson(TZEDiPosPrinterClass& c, const QByteArray& codigo)
{
    const QByteArray modelo =
        Bytes("\x1D\x28\x6B\x04\x00\x31\x41"sv) + Byte('0' + Impressora(c).ConfigQRCode.Tipo()) + Byte(0);
    return QrCodeEscPos(c, codigo, "\x1D\x28\x6B"sv, modelo);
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

QByteArray GavetaEpson(TZEDiPosPrinterClass& c, int numero)
{
    const TZEDiConfigGaveta& g = Impressora(c).ConfigGaveta;
    return Bytes("\x1B\x70"sv) + Byte(numero >= 2 ? 1 : 0) + Byte(g.TempoON) + Byte(g.TempoOFF);
}

QByteArray ConfiguraModoPaginaEpson(TZEDiPosPrinterClass& c)
{
    const TZEDiConfigModoPagina& mp = Impressora(c).ConfigModoPagina;
    static const int direcoes[] = {0, 3, 2, 1};
    return Bytes("\x1B\x54"sv) + Byte(direcoes[mp.Direcao]) +
           c.ComandoEspacoEntreLinhas(mp.EspacoEntreLinhas) + Bytes("\x1B\x57"sv) + LE2(mp.Esquerda) +
           LE2(mp.Topo) + LE2(mp.Largura) + LE2(mp.Altura);
}

QByteArray PosicionaModoPaginaEpson(TZEDiPosPrinterClass&, int x, int y)
{
    return Bytes("\x1B\x24"sv) + LE2(x) + Bytes("\x1D\x24"sv) + LE2(y);
}

void VerificarKeyCodesEpson(TZEDiPosPrinterClass& c)
{
    const TZEDiConfigLogo& logo = Impressora(c).ConfigLogo;
    if (logo.KeyCode1 < 32 || logo.KeyCode1 > 126)
        throw EPosPrinterException(QStringLiteral("KeyCode1 deve estar entre 32 a 126"));
    if (logo.KeyCode2 < 32 || logo.KeyCode2 > 126)
        throw EPosPrinterException(QStringLiteral("KeyCode2 deve estar entre 32 a 126"));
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

QByteArray LogoEpson(TZEDiPosPrinterClass& c)
{
    const TZEDiConfigLogo& logo = Impressora(c).ConfigLogo;
    if (logo.KeyCode2 != 0) {
        c.VerificarKeyCodes();
        return Bytes("\x1D\x28\x4C\x06\x00\x30\x45"sv) + Byte(logo.KeyCode1) + Byte(logo.KeyCode2) +
               Byte(logo.FatorX) + Byte(logo.FatorY);
    }
    return Bytes("\x1C\x70"sv) + Byte(ConverterKeyCode(logo.KeyCode1)) + Byte(FatoresDoLogo(logo));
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

QByteArray GravarLogoEpson(TZEDiPosPrinterClass& c, const QByteArray& raster, int largura, int altura)
{
    const TZEDiConfigLogo& logo = Impressora(c).ConfigLogo;
    if (logo.KeyCode2 == 0)
        return GravarLogoColunas(raster, largura, altura, ConverterKeyCode(logo.KeyCode1));
    c.VerificarKeyCodes();
    // The body ends with one byte more than the raster, which the printers accept and store.
    const QByteArray corpo = Bytes("0C0"sv) + Byte(logo.KeyCode1) + Byte(logo.KeyCode2) + Byte(1) +
                             LE2(largura) + LE2(altura) + Bytes("1"sv) + raster + Byte(1);
    return EnvelopeGraficoEscPos(corpo);
}

QByteArray ApagarLogoEpson(TZEDiPosPrinterClass& c)
{
    const TZEDiConfigLogo& logo = Impressora(c).ConfigLogo;
    if (logo.KeyCode2 == 0)
        return GravarLogoColunas(Byte(0), 1, 1, ConverterKeyCode(logo.KeyCode1));
    c.VerificarKeyCodes();
    return Bytes("\x1D\x28\x4C\x04\x00\x30\x42"sv) + Byte(logo.KeyCode1) + Byte(logo.KeyCode2);
}

// Bit-image lines of 24 dots (ESC *), between a 16-dot line spacing and the printer's own.
QByteArray ImagemColunas(TZEDiPosPrinterClass& c, const QByteArray& raster, int largura, bool avancos)
{
    QByteArray comando = c.ComandoEspacoEntreLinhas(16);
    if (largura > 0)
        for (const QByteArray& linha : RasterStrToColumnStr(raster, largura, 3)) {
            comando += Bytes("\x1B\x2A\x21"sv) + LE2(largura) + linha;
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

QByteArray ImagemEpson(TZEDiPosPrinterClass& c, const QByteArray& raster, int largura, int altura)
{
    if (Impressora(c).ConfigLogo.KeyCode2 == 0)
        return ImagemColunas(c, raster, largura, true);
    const QByteArray corpo =
        Bytes("0p0"sv) + Byte(1) + Byte(1) + Bytes("1"sv) + LE2(largura) + LE2(altura) + raster;
    return EnvelopeGraficoEscPos(corpo) + Bytes("\x1D\x28\x4C\x02\x00\x30\x32"sv);
}

// One exchange of an information read; a failing one leaves its value empty.
QByteArray LerOuVazio(TZEDiPosPrinterClass& c, std::string_view comando, int bytesOuTerminador,
                      bool usarTerminador, int timeOut = 0)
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

QString LerInfoEpson(TZEDiPosPrinterClass& c)
{
    c.InfoImpressora.clear();
    c.AdicionarInfo(QStringLiteral("Fabricante"), Texto(LerOuVazio(c, "\x1D\x49\x42"sv, 0, true)));
    c.AdicionarInfo(QStringLiteral("Firmware"), Texto(LerOuVazio(c, "\x1D\x49\x41"sv, 0, true)));
    c.AdicionarInfo(QStringLiteral("Modelo"), Texto(LerOuVazio(c, "\x1D\x49\x43"sv, 0, true)));
    QByteArray serial = LerOuVazio(c, "\x1D\x49\x44"sv, 0, true);
    if (serial.isEmpty())
        serial = LerOuVazio(c, "\x1D\x49\x44"sv, 0, false);
    c.AdicionarInfo(QStringLiteral("Serial"), Texto(serial));
    const QByteArray recursos = LerOuVazio(c, "\x1D\x49\x32"sv, 1, false);
    if (!recursos.isEmpty()) {
        const uint8_t b = uint8_t(recursos[0]);
        c.AdicionarInfoBool(QStringLiteral("Guilhotina"), b & 0x02);
        c.AdicionarInfoBool(QStringLiteral("Cheque"), b & 0x08);
        c.AdicionarInfoBool(QStringLiteral(" MICR"), b & 0x08);
        c.AdicionarInfoBool(QStringLiteral("Autenticacao"), b & 0x40);
    }
    return c.InfoImpressora.join(QLatin1Char('\n'));
}

QByteArray ComandoLerCMC7Epson(TZEDiPosPrinterClass&, int segundos)
{
    return Bytes("\x1B\x3D\x01\x1B\x66\x00"sv) + Byte(segundos * 10) + Bytes("\x1B\x4A\x00"sv) +
           Bytes("\x1C\x28\x66\x08\x00\x00\xFF\x01\x01\x02\x01\x03\x00\x1C\x61\x30\x01"sv);
}

QByteArray SelecionarChequeEpson(TZEDiPosPrinterClass& c, bool lerMICR, int segundos)
{
    const QByteArray selecao =
        lerMICR ? c.ComandoLerCMC7(0)
                : Bytes("\x1B\x3D\x01\x1B\x66\x00"sv) + Byte(segundos * 10) + Bytes("\x1B\x4A\x00"sv);
    return selecao + Bytes("\x1D\x28\x47\x02\x00\x30\x04\x1D\x28\x47\x02\x00\x54\x01"sv);
}

QByteArray EjetarChequeEpson(TZEDiPosPrinterClass& c)
{
    return Bytes("\x10\x05\x03\x18"sv) + c.Comandos.DesligaModoPagina + Bytes("\x1C\x61\x32"sv) +
           c.Comandos.PuloDePagina;
}

QString LerCMC7Epson(TZEDiPosPrinterClass& c)
{
    const int espera = std::max(2000, Impressora(c).Device.TimeOutMilissegundos());
    const QByteArray resposta = Impressora(c).TxRx(Bytes("\x1C\x62"sv), 0, espera, true);
    int cabecalho = 0;
    if (resposta.startsWith('_'))
        cabecalho = 2;
    else if (resposta.startsWith("7*"))
        cabecalho = 3;
    else if (resposta.startsWith('='))
        cabecalho = 1;
    QString texto;
    if (cabecalho <= 1)
        texto = Texto(resposta).trimmed();
    else if (resposta.size() >= cabecalho && !(uint8_t(resposta[cabecalho - 1]) & 0x20))
        texto = Texto(resposta.mid(cabecalho)).trimmed();
    texto.remove(QLatin1Char(' '));
    const qsizetype igual = texto.indexOf(QLatin1Char('='));
    return igual < 0 ? texto : texto.mid(igual);
}

const ModoImpressao ModoEscPos{{ftCondensado, ftExpandido, ftNegrito, ftSublinhado, ftAlturaDupla},
                               {-1, 0, 5, 3, 7, -1, -1, -1, 4},
                               true};

const std::vector<LeituraStatus> StatusEscPos = {
    {"\x10\x04\x01"sv,
     1,
     0,
     false,
     {{0, 0x04, 0x00, stGavetaAberta},
      {0, 0x08, 0x08, stOffLine},
      {0, 0x20, 0x20, stErro},
      {0, 0x40, 0x40, stImprimindo}}},
    {"\x10\x04\x02"sv,
     1,
     0,
     false,
     {{0, 0x04, 0x04, stTampaAberta},
      {0, 0x08, 0x08, stImprimindo},
      {0, 0x20, 0x20, stSemPapel},
      {0, 0x40, 0x40, stErro}}},
    {"\x10\x04\x04"sv, 1, 0, false, {{0, 0x0C, 0x0C, stPoucoPapel}, {0, 0x60, 0x60, stSemPapel}}},
    {"\x10\x04\x05"sv,
     1,
     0,
     true,
     {{0, 0x04, 0x00, stSlip},
      {0, 0x08, 0x08, stAguardandoSlip},
      {0, 0x20, 0x00, stTOF},
      {0, 0x40, 0x00, stBOF}}},
    {"\x10\x04\x08\x01"sv,
     1,
     0,
     true,
     {{0, 0x04, 0x00, stMICR},
      {0, 0x08, 0x08, stAguardandoSlip},
      {0, 0x20, 0x00, stTOF},
      {0, 0x40, 0x00, stBOF}}},
};

// ---- Bematech and Elgin --------------------------------------------------------------------

QByteArray QrCodeBematech(TZEDiPosPrinterClass& c, const QByteArray& codigo)
{
    const TZEDiConfigQRCode& qr = Impressora(c).ConfigQRCode;
    return Bytes("\x1D\x6B\x51"sv) + Byte(qr.ErrorLevel()) + Byte(qr.LarguraModulo() * 2) + Byte(0) +
           Byte(1) + LE2(int(codigo.size())) + codigo;
}

QByteArray PaginaCodigoBematech(TZEDiPosPrinterClass&, TZEDiPosPaginaCodigo pagina)
{
    switch (pagina) {
    case pc437:
        return Bytes("\x1B\x74\x03"sv);
    case pc850:
        return Bytes("\x1B\x74\x02"sv);
    case pc860:
        return Bytes("\x1B\x74\x04"sv);
    case pcUTF8:
        return Bytes("\x1B\x74\x08"sv);
    case pcNone:
    case pc852:
    case pc1252:
        break;
    }
    return {};
}

QByteArray GavetaBematech(TZEDiPosPrinterClass& c, int numero)
{
    const TZEDiConfigGaveta& g = Impressora(c).ConfigGaveta;
    const int tempo = std::max(g.TempoON, g.TempoOFF);
    return (numero < 2 ? Bytes("\x1B\x76"sv) : Bytes("\x1B\x80"sv)) + Byte(tempo);
}

QByteArray InicializaBematech(TZEDiPosPrinterClass& c)
{
    return Bytes("\x1D\xF9\x20\x00"sv) + c.InicializaBase();
}

QByteArray LogoBematech(TZEDiPosPrinterClass& c)
{
    const TZEDiConfigLogo& logo = Impressora(c).ConfigLogo;
    const int n = logo.KeyCode2 != 0 ? NumeroDosKeyCodes(logo, 1) : ConverterKeyCode(logo.KeyCode1);
    return Bytes("\x1C\x70"sv) + Byte(n) + Byte(FatoresDoLogo(logo));
}

void LogoUnicoBematech(TZEDiPosPrinterClass& c)
{
    const TZEDiConfigLogo& logo = Impressora(c).ConfigLogo;
    if (logo.KeyCode1 != 1 || logo.KeyCode2 != 0)
        throw EPosPrinterException(QStringLiteral("Bematech apenas aceitas KeyCode1=1, KeyCode2=0"));
}

QByteArray GravarLogoBematech(TZEDiPosPrinterClass& c, const QByteArray& raster, int largura, int altura)
{
    LogoUnicoBematech(c);
    return GravarLogoColunas(raster, largura, altura, 1);
}

QByteArray ApagarLogoBematech(TZEDiPosPrinterClass& c)
{
    LogoUnicoBematech(c);
    return GravarLogoColunas(Byte(0), 1, 1, 1);
}

QString LerInfoBematech(TZEDiPosPrinterClass& c)
{
    c.InfoImpressora.clear();
    c.AdicionarInfo(QStringLiteral("Modelo"), Texto(LerOuVazio(c, "\x1D\xF9\x27\x00"sv, 10, false)));
    c.AdicionarInfo(QStringLiteral("Serial"), Texto(LerOuVazio(c, "\x1D\xF9\x27\x01"sv, 0, false)));
    c.AdicionarInfo(QStringLiteral("Firmware"), Texto(LerOuVazio(c, "\x1D\xF9\x27\x03"sv, 3, false)));
    const QByteArray status = LerOuVazio(c, "\x1D\xF8\x31"sv, 5, false);
    if (status.size() >= 3)
        c.AdicionarInfoBool(QStringLiteral("Guilhotina"), !(uint8_t(status[2]) & 0x04));
    return c.InfoImpressora.join(QLatin1Char('\n'));
}

const std::vector<LeituraStatus> StatusBematech = {
    {"\x1D\xF8\x31"sv,
     5,
     2,
     false,
     {{0, 0x04, 0x04, stImprimindo},
      {0, 0x08, 0x08, stOffLine},
      {0, 0x10, 0x10, stImprimindo},
      {1, 0x02, 0x02, stPoucoPapel},
      {1, 0x04, 0x04, stSemPapel},
      {1, 0x10, 0x00, stGavetaAberta},
      {1, 0x20, 0x20, stSemPapel},
      {1, 0x40, 0x40, stErro},
      {1, 0x80, 0x00, stTampaAberta}}},
};

QByteArray GavetaElgin(TZEDiPosPrinterClass& c, int)
{
    const TZEDiConfigGaveta& g = Impressora(c).ConfigGaveta;
    return Bytes("\x1B\x76\x6E"sv) + Byte(std::max(g.TempoON, g.TempoOFF));
}

QByteArray NivelQrEmLetra(int nivel)
{
    return Byte("LMQH"[std::clamp(nivel, 0, 3)]);
}

QByteArray QrCodeElgin(TZEDiPosPrinterClass& c, const QByteArray& codigo)
{
    const TZEDiConfigQRCode& qr = Impressora(c).ConfigQRCode;
    return Bytes("\x1D\x6F\x00"sv) + Byte(qr.LarguraModulo()) + Byte(0) + Byte(qr.Tipo()) +
           Bytes("\x1D\x6B\x0B"sv) + NivelQrEmLetra(qr.ErrorLevel()) + Bytes("A,"sv) + codigo + Byte(0);
}

const std::vector<LeituraStatus> StatusElgin = {
    {"\x05"sv,
     1,
     0,
     false,
     {{0, 0x01, 0x00, stOffLine},
      {0, 0x02, 0x02, stSemPapel},
      {0, 0x04, 0x04, stGavetaAberta},
      {0, 0x08, 0x00, stTampaAberta},
      {0, 0x10, 0x10, stPoucoPapel}}},
};

// ---- Daruma --------------------------------------------------------------------------------

QByteArray CodBarrasDaruma(TZEDiPosPrinterClass& c, const QByteArray& tagRecebida, const QByteArray& codigo)
{
    const TZEDiECFConfigBarras& barras = Impressora(c).ConfigBarras;
    const QByteArray tag = tagRecebida.toLower();
    int tipo = 0;
    if (tag == "<ean13>")
        tipo = 1;
    else if (tag == "<ean8>")
        tipo = 2;
    else if (tag == "<std>")
        tipo = 3;
    else if (tag == "<inter>")
        tipo = 4;
    else if (tag.startsWith("<code128"))
        tipo = 5;
    else if (tag == "<code39>")
        tipo = 6;
    else if (tag == "<code93>")
        tipo = 7;
    else if (tag == "<upca>")
        tipo = 8;
    else if (tag == "<codabar>")
        tipo = 9;
    else if (tag == "<msi>")
        tipo = 10;
    else if (tag == "<code11>")
        tipo = 11;
    else
        return codigo;
    const int largura = barras.LarguraLinha == 0 ? 2 : std::clamp(barras.LarguraLinha, 2, 5);
    const int altura = barras.Altura == 0 ? 50 : std::clamp(barras.Altura, 50, 200);
    return Bytes("\x1B\x62"sv) + Byte(tipo) + Byte(largura) + Byte(altura) +
           Byte(barras.MostrarCodigo ? 1 : 0) + codigo + Byte(0);
}

QByteArray QrCodeDaruma(TZEDiPosPrinterClass& c, const QByteArray& codigo)
{
    TZEDiConfigQRCode& qr = Impressora(c).ConfigQRCode;
    const int largura = qr.LarguraModulo() == 0 ? 5 : std::clamp(qr.LarguraModulo(), 3, 7);
    QByteArray nivel = qr.ErrorLevel() == 0 ? Byte(0) : Byte("MQH"[qr.ErrorLevel() - 1]);
    // Long codes need a wider module from the next one on, and at least level M now.
    if (codigo.size() > 256) {
        if (qr.LarguraModulo() < 4)
            qr.SetLarguraModulo(4);
        if (nivel == Byte(0))
            nivel = "M";
    }
    return Bytes("\x1B\x81"sv) + LE2(int(codigo.size()) + 2) + Byte(largura) + nivel + codigo;
}

QByteArray ComandoConfigurarDaruma(char byte)
{
    return Bytes("\x1B\xC6"sv) + QByteArray(30, 'X') + byte + QByteArray(9, 'X');
}

QByteArray InicializaDaruma(TZEDiPosPrinterClass& c)
{
    QByteArray comando;
    if (!c.Configurada)
        comando = ComandoConfigurarDaruma('1');
    return comando + c.InicializaBase();
}

void ConfigurarDaruma(TZEDiPosPrinterClass& c)
{
    c.Configurada = false;
    TZEDiPosPrinter& p = Impressora(c);
    const TZEDiDeviceType tipo = p.Device.DeviceType();
    if (tipo != dtSerial && tipo != dtTCP && tipo != dtHook)
        return;
    c.LerInfo();
    bool ok = false;
    const int colunas = c.Info(QStringLiteral("Colunas")).toInt(&ok);
    if (ok)
        p.ColunasFonteNormal = colunas;
    const int modelo = c.Info(QStringLiteral("Modelo")).toInt();
    char byte = '1';
    if (modelo <= 20000) {
        c.RazaoColunaFonte.Condensada = 0.8421;
    } else {
        c.RazaoColunaFonte.Condensada = 0.75;
        byte = '0';
    }
    p.Device.EnviaString(ComandoConfigurarDaruma(byte));
    c.Configurada = true;
}

QString LerInfoDaruma(TZEDiPosPrinterClass& c)
{
    c.InfoImpressora.clear();
    c.AdicionarInfo(QStringLiteral("Fabricante"), QStringLiteral("Daruma"));
    c.AdicionarInfo(QStringLiteral("Firmware"), Texto(LerOuVazio(c, "\x1B\xC7"sv, 0x0D, true)));
    c.AdicionarInfo(QStringLiteral("Modelo"), Texto(LerOuVazio(c, "\x1B\xC3"sv, 0x0D, true)));
    const QString config = Texto(LerOuVazio(c, "\x1B\xE5"sv, 0x0D, true));
    if (!config.isEmpty()) {
        c.AdicionarInfo(QStringLiteral("Guilhotina"), config.mid(8, 1));
        const QString colunas = config.mid(11, 1);
        c.AdicionarInfo(QStringLiteral("Colunas"), colunas == QLatin1String("1")   ? QStringLiteral("52")
                                                   : colunas == QLatin1String("2") ? QStringLiteral("34")
                                                                                   : QStringLiteral("48"));
        c.AdicionarInfo(QStringLiteral("CodPage"), config.mid(39, 1));
    }
    return c.InfoImpressora.join(QLatin1Char('\n'));
}

const std::vector<LeituraStatus> StatusDaruma = {
    {"\x05"sv,
     1,
     0,
     false,
     {{0, 0x01, 0x01, stImprimindo},
      {0, 0x08, 0x08, stErro},
      {0, 0x10, 0x00, stOffLine},
      {0, 0x20, 0x20, stSemPapel},
      {0, 0x80, 0x80, stTampaAberta}}},
    {"\x1D\x05"sv,
     1,
     0,
     false,
     {{0, 0x01, 0x01, stPoucoPapel},
      {0, 0x02, 0x02, stSemPapel},
      {0, 0x08, 0x08, stOffLine},
      {0, 0x10, 0x00, stTampaAberta},
      {0, 0x40, 0x40, stErro},
      {0, 0x80, 0x80, stGavetaAberta}}},
};

QByteArray GavetaDaruma(TZEDiPosPrinterClass&, int)
{
    return Bytes("\x1B\x70"sv);
}
QByteArray LogoDaruma(TZEDiPosPrinterClass&)
{
    return Bytes("\x16\x08\x16\x09"sv);
}

// ---- Diebold -------------------------------------------------------------------------------

QByteArray QrCodeDiebold(TZEDiPosPrinterClass& c, const QByteArray& codigo)
{
    const QByteArray modelo =
        Bytes("\x1B\x28\x6B\x03\x00\x31\x42"sv) + Byte(Impressora(c).Alinhamento == 0 ? '0' : '1');
    return QrCodeEscPos(c, codigo, "\x1B\x28\x6B"sv, modelo);
}

QByteArray LogoDiebold(TZEDiPosPrinterClass& c)
{
    return Bytes("\x1D\x30\x39"sv) + Byte(std::min(NumeroDosKeyCodes(Impressora(c).ConfigLogo, 0), 9));
}

QString LerInfoDiebold(TZEDiPosPrinterClass& c)
{
    c.InfoImpressora.clear();
    c.AdicionarInfo(QStringLiteral("Fabricante"), QStringLiteral("Diebold"));
    return c.InfoImpressora.join(QLatin1Char('\n'));
}

// ---- Custom --------------------------------------------------------------------------------

const ModoImpressao ModoCustom{{ftCondensado, ftExpandido, ftNegrito, ftSublinhado, ftItalico, ftAlturaDupla},
                               {-1, 0, 5, 3, 7, -1, 6, -1, 4},
                               false};

QByteArray QrCodeCustom(TZEDiPosPrinterClass& c, const QByteArray& codigo)
{
    const TZEDiConfigQRCode& qr = Impressora(c).ConfigQRCode;
    return Bytes("\x1D\x28\x6B\x03\x00\x31\x41"sv) + Byte(qr.Tipo() == 2 ? 0 : 1) +
           Bytes("\x1D\x28\x6B\x03\x00\x31\x42"sv) + Byte(std::max(2, qr.LarguraModulo())) +
           Bytes("\x1D\x28\x6B\x03\x00\x31\x45"sv) + Byte(qr.ErrorLevel()) + Bytes("\x1D\x28\x6B"sv) +
           LE2(int(codigo.size()) + 3) + Bytes("\x31\x50\x31"sv) + codigo +
           Bytes("\x1D\x28\x6B\x03\x00\x31\x51\x31"sv);
}

QByteArray SemModoPagina(TZEDiPosPrinterClass&)
{
    return {};
}

void VerificarKeyCodesCustom(TZEDiPosPrinterClass& c)
{
    const TZEDiConfigLogo& logo = Impressora(c).ConfigLogo;
    if (logo.KeyCode1 != 1 || logo.KeyCode2 != 0)
        throw EPosPrinterException(QStringLiteral("Custom apenas aceitas KeyCode1=1, KeyCode2=0"));
}

QByteArray GravarLogoCustom(TZEDiPosPrinterClass&, const QByteArray&, int, int)
{
    throw EPosPrinterException(
        QStringLiteral("Comando GravarLogoRasterStr ainda não suportado na CustomPos"));
}

QByteArray ApagarLogoCustom(TZEDiPosPrinterClass&)
{
    throw EPosPrinterException(QStringLiteral("Comando ApagarLogo ainda não suportado na CustomPos"));
}

QString LerInfoCustom(TZEDiPosPrinterClass& c)
{
    c.InfoImpressora.clear();
    c.AdicionarInfo(QStringLiteral("Fabricante"), QStringLiteral("CUSTOM"));
    c.AdicionarInfo(QStringLiteral("Firmware"), Texto(LerOuVazio(c, "\x1D\x49\x03"sv, 4, false)));
    QByteArray resposta = LerOuVazio(c, "\x1D\x49\x01"sv, 1, false);
    QString modelo;
    if (resposta.size() == 1) {
        const uint8_t b = uint8_t(resposta[0]);
        if (b != 0x8E && b != 0xFF && (b == '_' || b == 'e')) {
            resposta = LerOuVazio(c, "\x1D\x49\x05"sv, 1, false);
            if (resposta == Byte(0xBC))
                modelo = QStringLiteral("KUBE II");
            else if (resposta == Byte(0xA6))
                modelo = QStringLiteral("KUBE II ETH");
        } else if (b == 0x8E || b == 0xFF) {
            resposta = LerOuVazio(c, "\x1D\x49\xFF"sv, 2, false);
            if (resposta == Bytes("\x02\x0A"sv))
                modelo = QStringLiteral("K3");
            else if (resposta == Bytes("\x02\x29"sv))
                modelo = QStringLiteral("Q3X");
            else if (resposta == Bytes("\x02\x4F"sv))
                modelo = QStringLiteral("Q3X ETH");
        }
    }
    if (modelo.isEmpty())
        modelo = TraduzirControles(resposta);
    c.AdicionarInfo(QStringLiteral("Modelo"), modelo);
    const QByteArray recursos = LerOuVazio(c, "\x1D\x49\x02"sv, 1, false);
    if (!recursos.isEmpty())
        c.AdicionarInfoBool(QStringLiteral("Guilhotina"), uint8_t(recursos[0]) & 0x02);
    return c.InfoImpressora.join(QLatin1Char('\n'));
}

// ---- Star ----------------------------------------------------------------------------------

QByteArray PaginaCodigoStar(TZEDiPosPrinterClass& c, TZEDiPosPaginaCodigo pagina)
{
    return Bytes("\x1C\x2E"sv) + PaginaCodigoEpson(c, pagina);
}

QByteArray GavetaStar(TZEDiPosPrinterClass& c, int)
{
    const TZEDiConfigGaveta& g = Impressora(c).ConfigGaveta;
    return Bytes("\x10\x14\x01"sv) + Byte(g.SinalInvertido ? 1 : 0) + Byte(g.TempoOFF / 31);
}

const std::vector<LeituraStatus> StatusStar = {
    {"\x1D\x72\x01"sv,
     1,
     0,
     false,
     {{0, 0x01, 0x01, stPoucoPapel},
      {0, 0x02, 0x02, stPoucoPapel},
      {0, 0x04, 0x04, stSemPapel},
      {0, 0x08, 0x08, stSemPapel}}},
    {"\x1D\x72\x02"sv, 1, 0, false, {{0, 0x01, 0x01, stGavetaAberta}}},
};

// ---- ZJiang, Datecs, Sunmi -----------------------------------------------------------------

QByteArray QrCodeZJiang(TZEDiPosPrinterClass& c, const QByteArray& codigo)
{
    const TZEDiConfigQRCode& qr = Impressora(c).ConfigQRCode;
    return Bytes("\x1B\x5A\x00"sv) + NivelQrEmLetra(qr.ErrorLevel()) + Byte(std::min(8, qr.LarguraModulo())) +
           LE2(int(codigo.size())) + codigo;
}

QByteArray QrCodeDatecs(TZEDiPosPrinterClass& c, const QByteArray& codigo)
{
    const TZEDiConfigQRCode& qr = Impressora(c).ConfigQRCode;
    return Bytes("\x1D\x53\x00\x1D\x51\x06"sv) + Byte(std::min(14, qr.LarguraModulo())) +
           Byte(qr.ErrorLevel() + 1) + LE2(int(codigo.size())) + codigo;
}

QString LerInfoDatecs(TZEDiPosPrinterClass& c)
{
    c.InfoImpressora.clear();
    c.AdicionarInfo(QStringLiteral("Fabricante"), QStringLiteral("Datecs"));
    const QString identificacao = Texto(LerOuVazio(c, "\x1B\x5A"sv, 0, false));
    c.AdicionarInfo(QStringLiteral("Firmware"), identificacao.mid(22, 3).trimmed());
    c.AdicionarInfo(QStringLiteral("Modelo"), identificacao.left(22).trimmed());
    c.AdicionarInfo(QStringLiteral("Serial"), Texto(LerOuVazio(c, "\x1B\x4E"sv, 0, false)).trimmed());
    c.AdicionarInfo(QStringLiteral("Guilhotina"), QStringLiteral("0"));
    return c.InfoImpressora.join(QLatin1Char('\n'));
}

const ModoImpressao ModoSunmi{
    {ftCondensado, ftExpandido, ftNegrito, ftSublinhado, ftItalico, ftFonteB, ftAlturaDupla},
    {-1, 0, 5, 3, 7, -1, 6, 0, 4},
    false};

QByteArray QrCodeSunmi(TZEDiPosPrinterClass& c, const QByteArray& codigo)
{
    return QrCodeEscPos(c, codigo, "\x1D\x28\x6B"sv, Bytes("\x1D\x28\x6B\x04\x00\x31\x41\x00\x00"sv));
}

QByteArray SemLogo(TZEDiPosPrinterClass&)
{
    return {};
}
QByteArray SemGravarLogo(TZEDiPosPrinterClass&, const QByteArray&, int, int)
{
    return {};
}

QString LerInfoSunmi(TZEDiPosPrinterClass& c)
{
    c.InfoImpressora.clear();
    const QString firmware = Texto(LerOuVazio(c, "\x1D\x49\x41"sv, 0, true));
    if (firmware.trimmed().isEmpty())
        return {};
    c.AdicionarInfo(QStringLiteral("Firmware"), firmware);
    const QString fabricante = Texto(LerOuVazio(c, "\x1D\x49\x42"sv, 0, true));
    const QString modelo = Texto(LerOuVazio(c, "\x1D\x49\x43"sv, 0, true));
    c.AdicionarInfo(QStringLiteral("Fabricante"), fabricante);
    c.AdicionarInfo(QStringLiteral("Modelo"), modelo);
    c.AdicionarInfo(QStringLiteral("Serial"), Texto(LerOuVazio(c, "\x1D\x49\x44"sv, 0, true)));
    c.AdicionarInfoBool(QStringLiteral("Guilhotina"), fabricante.toLower().contains(QLatin1String("sunmi")) &&
                                                          modelo.toLower().contains(QLatin1String("nt")));
    return c.InfoImpressora.join(QLatin1Char('\n'));
}

} // namespace

const DescricaoFamilia TZEDiPosPrinterClassTexto{.classe = "TZEDiPosPrinterClass", .nomeModelo = "Texto"};

const DescricaoFamilia TZEDiEscPosEpson{
    .classe = "TZEDiEscPosEpson",
    .nomeModelo = "EscPosEpson",
    .pai = &TZEDiPosPrinterClassTexto,
    .campos = {{&C::Zera, "\x1B\x40"sv},
               {&C::PuloDeLinha, "\x0A"sv},
               {&C::PuloDePagina, "\x0C"sv},
               {&C::EspacoEntreLinhasPadrao, "\x1B\x32"sv},
               {&C::EspacoEntreLinhas, "\x1B\x33"sv},
               {&C::FonteNormal, "\x1B\x21\x00"sv},
               {&C::FonteA, "\x1B\x4D\x00"sv},
               {&C::FonteB, "\x1B\x4D\x01"sv},
               {&C::LigaNegrito, "\x1B\x45\x01"sv},
               {&C::DesligaNegrito, "\x1B\x45\x00"sv},
               {&C::LigaExpandido, "\x1D\x21\x10"sv},
               {&C::DesligaExpandido, "\x1D\x21\x00"sv},
               {&C::LigaAlturaDupla, "\x1D\x21\x01"sv},
               {&C::DesligaAlturaDupla, "\x1D\x21\x00"sv},
               {&C::LigaSublinhado, "\x1B\x2D\x01"sv},
               {&C::DesligaSublinhado, "\x1B\x2D\x00"sv},
               {&C::LigaInvertido, "\x1D\x42\x01"sv},
               {&C::DesligaInvertido, "\x1D\x42\x00"sv},
               {&C::LigaCondensado, "\x0F"sv},
               {&C::DesligaCondensado, "\x12"sv},
               {&C::AlinhadoEsquerda, "\x1B\x61\x00"sv},
               {&C::AlinhadoCentro, "\x1B\x61\x01"sv},
               {&C::AlinhadoDireita, "\x1B\x61\x02"sv},
               {&C::CorteTotal, "\x1D\x56\x00"sv},
               {&C::CorteParcial, "\x1D\x56\x01"sv},
               {&C::Beep, "\x1B\x28\x41\x05\x00\x61\x64\x01\x32\x32"sv},
               {&C::LigaModoPagina, "\x1B\x4C"sv},
               {&C::DesligaModoPagina, "\x1B\x53"sv},
               {&C::ImprimePagina, "\x1B\x0C"sv},
               {&C::LigaItalico, ""sv},
               {&C::DesligaItalico, ""sv}},
    .tagsAdicionadas = {"<msi>", "<i>", "</i>"},
    .modoImpressao = &ModoEscPos,
    .status = &StatusEscPos,
    .ativarAntesDoStatus = true,
    .codBarras = CodBarrasEscPosHook,
    .qrCode = QrCodeEpson,
    .paginaCodigo = PaginaCodigoEpson,
    .gaveta = GavetaEpson,
    .configuraModoPagina = ConfiguraModoPaginaEpson,
    .posicionaModoPagina = PosicionaModoPaginaEpson,
    .selecionarCheque = SelecionarChequeEpson,
    .ejetarCheque = EjetarChequeEpson,
    .comandoLerCMC7 = ComandoLerCMC7Epson,
    .lerCMC7 = LerCMC7Epson,
    .lerInfo = LerInfoEpson,
    .imprimirImagem = ImagemEpson,
    .logo = LogoEpson,
    .gravarLogo = GravarLogoEpson,
    .apagarLogo = ApagarLogoEpson,
    .verificarKeyCodes = VerificarKeyCodesEpson,
};

const DescricaoFamilia TZEDiEscEpsonP2{
    .classe = "TZEDiEscEpsonP2",
    .nomeModelo = "EscEpsonP2",
    .pai = &TZEDiPosPrinterClassTexto,
    .campos = {{&C::Zera, "\x1B\x40\x0F"sv},
               {&C::PuloDeLinha, "\x0A"sv},
               {&C::EspacoEntreLinhasPadrao, "\x1B\x32"sv},
               {&C::EspacoEntreLinhas, "\x1B\x30"sv},
               {&C::LigaNegrito, "\x1B\x47"sv},
               {&C::DesligaNegrito, "\x1B\x48"sv},
               {&C::LigaExpandido, "\x1B\x57\x31"sv},
               {&C::DesligaExpandido, "\x1B\x57\x30"sv},
               {&C::LigaSublinhado, "\x1B\x2D\x01"sv},
               {&C::DesligaSublinhado, "\x1B\x2D\x00"sv},
               {&C::LigaItalico, "\x1B\x34"sv},
               {&C::DesligaItalico, "\x1B\x35"sv},
               {&C::LigaCondensado, "\x0F"sv},
               {&C::DesligaCondensado, "\x12"sv},
               {&C::FonteNormal, "\x0F"sv},
               {&C::FonteA, "\x12"sv},
               {&C::FonteB, "\x0F"sv}},
    .tagsAdicionadas = {"<ean8>",         "<ean13>",
                        "<std>",          "<inter>",
                        "<code11>",       "<code39>",
                        "<code93>",       "<code128>",
                        "<upca>",         "<upce>",
                        "<codabar>",      "<msi>",
                        "<code128a>",     "<code128b>",
                        "<code128c>",     "<qrcode>",
                        "<ad>",           "<ae>",
                        "<ce>",           "<in>",
                        "</in>",          "</corte_parcial>",
                        "</corte_total>", "<logo_imprimir>",
                        "</abre_gaveta>", "<abre_gaveta>",
                        "</beep>",        "<mp>"},
};

const DescricaoFamilia TZEDiEscBematech{
    .classe = "TZEDiEscBematech",
    .nomeModelo = "EscBematech",
    .pai = &TZEDiPosPrinterClassTexto,
    .campos = {{&C::Zera, "\x1B\x40"sv},
               {&C::PuloDeLinha, "\x0A"sv},
               {&C::EspacoEntreLinhasPadrao, "\x1B\x32"sv},
               {&C::EspacoEntreLinhas, "\x1B\x33"sv},
               {&C::LigaNegrito, "\x1B\x45"sv},
               {&C::DesligaNegrito, "\x1B\x46"sv},
               {&C::LigaExpandido, "\x1B\x57\x01"sv},
               {&C::DesligaExpandido, "\x1B\x57\x00"sv},
               {&C::LigaAlturaDupla, "\x1B\x64\x01"sv},
               {&C::DesligaAlturaDupla, "\x1B\x64\x00"sv},
               {&C::LigaSublinhado, "\x1B\x2D\x01"sv},
               {&C::DesligaSublinhado, "\x1B\x2D\x00"sv},
               {&C::LigaItalico, "\x1B\x34"sv},
               {&C::DesligaItalico, "\x1B\x35"sv},
               {&C::LigaCondensado, "\x1B\x0F"sv},
               {&C::DesligaCondensado, "\x1B\x48"sv},
               {&C::AlinhadoEsquerda, "\x1B\x61\x00"sv},
               {&C::AlinhadoCentro, "\x1B\x61\x01"sv},
               {&C::AlinhadoDireita, "\x1B\x61\x02"sv},
               {&C::CorteTotal, "\x1B\x77"sv},
               {&C::CorteParcial, "\x1B\x6D"sv},
               {&C::Beep, "\x1B\x28\x41\x04\x00\x01\x02\x01\x00"sv},
               {&C::LigaInvertido, ""sv},
               {&C::DesligaInvertido, ""sv},
               {&C::FonteNormal, "\x1B\x21\x00\x1B\x48\x1B\x35"sv},
               {&C::FonteA, "\x1B\x48"sv},
               {&C::FonteB, "\x1B\x0F"sv}},
    .tagsAdicionadas = {"<msi>", "<code128c>", "<mp>"},
    .status = &StatusBematech,
    .codBarras = CodBarrasEscPosSemSubset,
    .qrCode = QrCodeBematech,
    .paginaCodigo = PaginaCodigoBematech,
    .gaveta = GavetaBematech,
    .inicializa = InicializaBematech,
    .lerInfo = LerInfoBematech,
    .imprimirImagem = ImagemColunasComAvanco,
    .logo = LogoBematech,
    .gravarLogo = GravarLogoBematech,
    .apagarLogo = ApagarLogoBematech,
};

const DescricaoFamilia TZEDiEscElgin{
    .classe = "TZEDiEscElgin",
    .nomeModelo = "EscElgin",
    .pai = &TZEDiEscBematech,
    .status = &StatusElgin,
    .qrCode = QrCodeElgin,
    .gaveta = GavetaElgin,
};

const DescricaoFamilia TZEDiEscDaruma{
    .classe = "TZEDiEscDaruma",
    .nomeModelo = "EscDaruma",
    .pai = &TZEDiPosPrinterClassTexto,
    .campos = {{&C::Zera, "\x1B\x40"sv},
               {&C::PuloDeLinha, "\x0A"sv},
               {&C::EspacoEntreLinhasPadrao, "\x1B\x32"sv},
               {&C::EspacoEntreLinhas, "\x1B\x33"sv},
               {&C::FonteNormal, "\x1B\x21\x00\x12"sv},
               {&C::FonteA, "\x14"sv},
               {&C::FonteB, "\x1B\x0F"sv},
               {&C::LigaNegrito, "\x1B\x45"sv},
               {&C::DesligaNegrito, "\x1B\x46"sv},
               {&C::LigaExpandido, "\x1B\x57\x01"sv},
               {&C::DesligaExpandido, "\x1B\x57\x00"sv},
               {&C::LigaAlturaDupla, "\x1B\x77\x01"sv},
               {&C::DesligaAlturaDupla, "\x1B\x77\x00"sv},
               {&C::LigaSublinhado, "\x1B\x2D\x01"sv},
               {&C::DesligaSublinhado, "\x1B\x2D\x00"sv},
               {&C::LigaItalico, "\x1B\x34\x01"sv},
               {&C::DesligaItalico, "\x1B\x34\x00"sv},
               {&C::LigaInvertido, ""sv},
               {&C::DesligaInvertido, ""sv},
               {&C::LigaCondensado, "\x1B\x0F"sv},
               {&C::DesligaCondensado, "\x12"sv},
               {&C::AlinhadoEsquerda, "\x1B\x6A\x00"sv},
               {&C::AlinhadoCentro, "\x1B\x6A\x01"sv},
               {&C::AlinhadoDireita, "\x1B\x6A\x02"sv},
               {&C::CorteTotal, "\x1B\x6D"sv},
               {&C::CorteParcial, "\x1B\x6D"sv},
               {&C::Beep, "\x07"sv}},
    .tagsAdicionadas = {"<code128c>", "<mp>"},
    .razaoCondensada = 0.8421,
    .status = &StatusDaruma,
    .codBarras = CodBarrasDaruma,
    .qrCode = QrCodeDaruma,
    .gaveta = GavetaDaruma,
    .inicializa = InicializaDaruma,
    .configurar = ConfigurarDaruma,
    .lerInfo = LerInfoDaruma,
    .logo = LogoDaruma,
};

const DescricaoFamilia TZEDiEscDiebold{
    .classe = "TZEDiEscDiebold",
    .nomeModelo = "EscDiebold",
    .pai = &TZEDiEscPosEpson,
    .campos = {{&C::DesligaExpandido, "\x1B\x21\x00"sv},
               {&C::LigaItalico, "\x1B\x34"sv},
               {&C::DesligaItalico, "\x1B\x35"sv}},
    .tagsAdicionadas = {"<code128c>"},
    .tagsRemovidas = {"<i>", "</i>"},
    .codBarras = CodBarrasEscPosSemSubset,
    .qrCode = QrCodeDiebold,
    .lerInfo = LerInfoDiebold,
    .logo = LogoDiebold,
};

const DescricaoFamilia TZEDiEscCustomPos{
    .classe = "TZEDiEscCustomPos",
    .nomeModelo = "EscCustomPos",
    .pai = &TZEDiEscPosEpson,
    .campos = {{&C::CorteTotal, "\x1B\x69"sv},
               {&C::CorteParcial, "\x1B\x6D"sv},
               {&C::Beep, ""sv},
               {&C::ImprimePagina, ""sv},
               {&C::LigaModoPagina, ""sv},
               {&C::DesligaModoPagina, ""sv},
               {&C::LigaItalico, ""sv},
               {&C::DesligaItalico, ""sv},
               {&C::LigaCondensado, ""sv},
               {&C::DesligaCondensado, ""sv}},
    .tagsAdicionadas = ComModoPagina({"</beep>"}),
    .tagsRemovidas = {"<i>", "</i>"},
    .modoImpressao = &ModoCustom,
    .qrCode = QrCodeCustom,
    .configuraModoPagina = SemModoPagina,
    .lerInfo = LerInfoCustom,
    .imprimirImagem = ImagemColunasComAvanco,
    .gravarLogo = GravarLogoCustom,
    .apagarLogo = ApagarLogoCustom,
    .verificarKeyCodes = VerificarKeyCodesCustom,
};

const DescricaoFamilia TZEDiEscPosStar{
    .classe = "TZEDiEscPosStar",
    .nomeModelo = "EscPosStar",
    .pai = &TZEDiEscPosEpson,
    .campos = {{&C::Beep, "\x1B\x1D\x07\x01\x02\x05"sv}},
    .status = &StatusStar,
    .ativarAntesDoStatus = true,
    .paginaCodigo = PaginaCodigoStar,
    .gaveta = GavetaStar,
    .imprimirImagem = ImagemColunasSemAvanco,
};

const DescricaoFamilia TZEDiEscZJiang{
    .classe = "TZEDiEscZJiang",
    .nomeModelo = "EscZJiang",
    .pai = &TZEDiEscPosEpson,
    .campos = {{&C::CorteTotal, "\x1D\x56\x01"sv},
               {&C::Beep, "\x1B\x42\x01\x03"sv},
               {&C::LigaModoPagina, ""sv},
               {&C::DesligaModoPagina, ""sv},
               {&C::ImprimePagina, ""sv}},
    .tagsAdicionadas = ComModoPagina({}),
    .qrCode = QrCodeZJiang,
    .verificarKeyCodes = VerificarKeyCodesUmaPosicao,
};

const DescricaoFamilia TZEDiEscGPrinter{
    .classe = "TZEDiEscGPrinter",
    .nomeModelo = "EscGPrinter",
    .pai = &TZEDiEscPosEpson,
    .campos = {{&C::Beep, "\x1B\x42\x01\x03"sv}},
};

const DescricaoFamilia TZEDiEscDatecs{
    .classe = "TZEDiEscDatecs",
    .nomeModelo = "EscDatecs",
    .pai = &TZEDiEscPosEpson,
    .campos = {{&C::Beep, "\x07"sv}},
    .qrCode = QrCodeDatecs,
    .lerInfo = LerInfoDatecs,
    .verificarKeyCodes = VerificarKeyCodesUmaPosicao,
};

const DescricaoFamilia TZEDiEscSunmi{
    .classe = "TZEDiEscSunmi",
    .nomeModelo = "EscSunmi",
    .pai = &TZEDiEscPosEpson,
    .campos = {{&C::FonteA, "\x1B\x4D\x00"sv},
               {&C::Zera, "\x1B\x40\x1B\x4D\x00"sv},
               {&C::Beep, "\x1B\x1D\x07\x31\x02\x05"sv},
               {&C::LigaCondensado, ""sv},
               {&C::DesligaCondensado, ""sv}},
    .tagsAdicionadas = {"</logo>", "<logo_kc1>", "<logo_kc2>", "<logo_fatorx>", "<logo_fatory>"},
    .modoImpressao = &ModoSunmi,
    .qrCode = QrCodeSunmi,
    .paginaCodigo = PaginaCodigoStar,
    .lerInfo = LerInfoSunmi,
    .imprimirImagem = ImagemColunasSemAvanco,
    .logo = SemLogo,
    .gravarLogo = SemGravarLogo,
    .apagarLogo = SemLogo,
};

const DescricaoFamilia& FamiliaDoModelo(TZEDiPosPrinterModelo modelo)
{
    switch (modelo) {
    case ppEscPosEpson:
        return TZEDiEscPosEpson;
    case ppEscBematech:
        return TZEDiEscBematech;
    case ppEscDaruma:
        return TZEDiEscDaruma;
    case ppEscVox:
        return TZEDiEscElgin;
    case ppEscDiebold:
        return TZEDiEscDiebold;
    case ppEscEpsonP2:
        return TZEDiEscEpsonP2;
    case ppCustomPos:
        return TZEDiEscCustomPos;
    case ppEscPosStar:
        return TZEDiEscPosStar;
    case ppEscZJiang:
        return TZEDiEscZJiang;
    case ppEscGPrinter:
        return TZEDiEscGPrinter;
    case ppEscDatecs:
        return TZEDiEscDatecs;
    case ppEscSunmi:
        return TZEDiEscSunmi;
    case ppTexto:
    case ppExterno:
        break;
    }
    return TZEDiPosPrinterClassTexto;
}
