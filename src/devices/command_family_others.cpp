/*
 * Builds the byte sequences, status tables and information reads for several printer families, and
 * maps each printer model to a family description. A description holds fixed commands in `campos`
 * and function pointers for commands that depend on the configuration; `pai` links it to the
 * family it builds on. Most functions return bytes for the caller to send, but the information
 * reads exchange data with the printer and `ConfigurarDaruma` writes to the device itself. The
 * Daruma functions also share state: `Configurada`, set by `ConfigurarDaruma`, decides what
 * `InicializaDaruma` sends.
 */
#include "devices/command_families_p.h"

#include "devices/device_error.h"
#include "devices/device_log.h"
#include "devices/pos_printer.h"
#include "devices/printer_image.h"

using namespace std::string_view_literals;
using namespace familias_pos;
using C = TZEDiPosComandos;

// The plain-text printer and the families of their own: Bematech (and Elgin on it), Daruma and
// the Epson dot-matrix printers.

namespace {

// ---- Bematech and Elgin --------------------------------------------------------------------

QByteArray QrCodeBematech(TZEDiPosPrinterClass& c, const QByteArray& codigo)
{
    const TZEDiConfigQRCode& qr = Impressora(c).ConfigQRCode;
    // The module width is doubled for this command, so a configured 3 goes out as 6. The final two
    // bytes before the content count only the content, low byte first: 300 bytes are written as 2C
    // 01.
    return Bytes("\x1D\x6B\x51"sv) + Byte(qr.ErrorLevel()) + Byte(qr.LarguraModulo() * 2) + Byte(0) +
           Byte(1) + LE2(int(codigo.size())) + codigo;
}

// The table numbers differ from those in `PaginaCodigoEpson`: pc437 is 3 here and 0 there, and
// pc860 is 4 here and 3 there. The two functions therefore cannot stand in for each other.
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
    // Pages without a number in this family yield an empty command, so no page selection is sent
    // for them.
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
    // The command has room for one time only, so the longer of the two configured times is used.
    // `Byte` keeps the low 8 bits, which means that a time of 300 would go out as 44.
    const int tempo = std::max(g.TempoON, g.TempoOFF);
    // Any number below 2, including 0, selects the first command; 2 and above select the second.
    return (numero < 2 ? Bytes("\x1B\x76"sv) : Bytes("\x1B\x80"sv)) + Byte(tempo);
}

QByteArray InicializaBematech(TZEDiPosPrinterClass& c)
{
    // The prefix has to come before the base sequence. The `sv` literal carries its length, which
    // keeps the final zero byte; read as a plain C string, the command would end before it.
    return Bytes("\x1D\xF9\x20\x00"sv) + c.InicializaBase();
}

QByteArray LogoBematech(TZEDiPosPrinterClass& c)
{
    const TZEDiConfigLogo& logo = Impressora(c).ConfigLogo;
    // With a second key code, the two are read together as characters: 48 and 49 give "01", hence
    // logo 1, and a pair that is no number also gives 1. With KeyCode2 at zero, KeyCode1 alone
    // decides, and both 3 and '3' select logo 3.
    const int n = logo.KeyCode2 != 0 ? NumeroDosKeyCodes(logo, 1) : ConverterKeyCode(logo.KeyCode1);
    return Bytes("\x1C\x70"sv) + Byte(n) + Byte(FatoresDoLogo(logo));
}

// Guards recording and erasing, which work on a single logo position. It throws before any bytes
// are built, so a rejected configuration sends nothing. Printing through `LogoBematech` does not
// pass through this check.
void LogoUnicoBematech(TZEDiPosPrinterClass& c)
{
    const TZEDiConfigLogo& logo = Impressora(c).ConfigLogo;
    if (logo.KeyCode1 != 1 || logo.KeyCode2 != 0)
        throw EPosPrinterException(QStringLiteral("Bematech apenas aceitas KeyCode1=1, KeyCode2=0"));
}

QByteArray GravarLogoBematech(TZEDiPosPrinterClass& c, const QByteArray& raster, int largura, int altura)
{
    LogoUnicoBematech(c);
    // The position is the constant 1 because the key codes were just checked, so the position test
    // in `GravarLogoColunas` cannot fail here.
    return GravarLogoColunas(raster, largura, altura, 1);
}

// Erases by recording a blank picture of 1 by 1 dot over the stored logo. `GravarLogoColunas`
// rounds the height up to one 8-dot unit and pads the data to at least 8 zero bytes.
QByteArray ApagarLogoBematech(TZEDiPosPrinterClass& c)
{
    LogoUnicoBematech(c);
    return GravarLogoColunas(Byte(0), 1, 1, 1);
}

QString LerInfoBematech(TZEDiPosPrinterClass& c)
{
    // Clearing first keeps values from an earlier read out of the joined result. Each exchange
    // below goes through `LerOuVazio`, so one that fails leaves its own value empty and the rest
    // are still read.
    c.InfoImpressora.clear();
    c.AdicionarInfo(QStringLiteral("Modelo"), Texto(LerOuVazio(c, "\x1D\xF9\x27\x00"sv, 10, false)));
    c.AdicionarInfo(QStringLiteral("Serial"), Texto(LerOuVazio(c, "\x1D\xF9\x27\x01"sv, 0, false)));
    c.AdicionarInfo(QStringLiteral("Firmware"), Texto(LerOuVazio(c, "\x1D\xF9\x27\x03"sv, 3, false)));
    const QByteArray status = LerOuVazio(c, "\x1D\xF8\x31"sv, 5, false);
    // The size test protects the access to the third byte when the reply is short or the exchange
    // failed; the cutter entry is then left out instead of being reported as absent. A clear 0x04
    // bit means that there is a cutter.
    if (status.size() >= 3)
        c.AdicionarInfoBool(QStringLiteral("Guilhotina"), !(uint8_t(status[2]) & 0x04));
    return c.InfoImpressora.join(QLatin1Char('\n'));
}

// Each inner row gives a byte index, a bit mask, the value expected under that mask and the state
// it reports. A value of 0x00 reports the state when the bit is clear, as for the open drawer and
// open cover. Several bits may lead to the same state: 0x04 and 0x20 of byte 1 both mean no paper.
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

// The drawer number is ignored, so every drawer request produces the same command, timed by the
// longer of the two configured times.
QByteArray GavetaElgin(TZEDiPosPrinterClass& c, int)
{
    const TZEDiConfigGaveta& g = Impressora(c).ConfigGaveta;
    return Bytes("\x1B\x76\x6E"sv) + Byte(std::max(g.TempoON, g.TempoOFF));
}

// Sends two commands, first the module width and code type, then the content. No length is sent;
// the zero byte closes the content. The error level travels as a letter, with out-of-range values
// clamped: 0 becomes L, and 3 or more becomes H.
QByteArray QrCodeElgin(TZEDiPosPrinterClass& c, const QByteArray& codigo)
{
    const TZEDiConfigQRCode& qr = Impressora(c).ConfigQRCode;
    return Bytes("\x1D\x6F\x00"sv) + Byte(qr.LarguraModulo()) + Byte(0) + Byte(qr.Tipo()) +
           Bytes("\x1D\x6B\x0B"sv) + NivelQrEmLetra(qr.ErrorLevel()) + Bytes("A,"sv) + codigo + Byte(0);
}

// The polarity varies by bit: off-line and open cover are reported when their bits are clear. A
// reply of 0x0B, with bits 0x01, 0x02 and 0x08 set, therefore reports only missing paper.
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
    // Lowercasing makes the comparisons below independent of the case of the received tag. The
    // `<code128` prefix test takes the a, b and c variants too, all as type 5, and an unknown tag
    // returns the content unchanged, to print as text.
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
    // Zero means "not configured" and picks the default, while other values are brought into this
    // family's range. A width of 1 becomes 2 and 9 becomes 5; a height of 30 becomes 50 and 250
    // becomes 200. These ranges are narrower at the low end than those of `CodBarrasEscPos`.
    const int largura = barras.LarguraLinha == 0 ? 2 : std::clamp(barras.LarguraLinha, 2, 5);
    const int altura = barras.Altura == 0 ? 50 : std::clamp(barras.Altura, 50, 200);
    return Bytes("\x1B\x62"sv) + Byte(tipo) + Byte(largura) + Byte(altura) +
           Byte(barras.MostrarCodigo ? 1 : 0) + codigo + Byte(0);
}

QByteArray QrCodeDaruma(TZEDiPosPrinterClass& c, const QByteArray& codigo)
{
    // The reference is not const because a long code changes the shared configuration, which
    // affects later codes as well.
    TZEDiConfigQRCode& qr = Impressora(c).ConfigQRCode;
    const int largura = qr.LarguraModulo() == 0 ? 5 : std::clamp(qr.LarguraModulo(), 3, 7);
    // Level 0 is sent as a zero byte, and levels 1, 2 and 3 as M, Q and H. The index relies on the
    // level staying within 0 to 3.
    QByteArray nivel = qr.ErrorLevel() == 0 ? Byte(0) : Byte("MQH"[qr.ErrorLevel() - 1]);
    // Long codes need a wider module from the next one on, and at least level M now.
    if (codigo.size() > 256) {
        // `largura` was already taken above, so this change does not reach the current command.
        // With 300 bytes, width 3 and level 0, this code still goes out with width 3, but with
        // level M.
        if (qr.LarguraModulo() < 4)
            qr.SetLarguraModulo(4);
        if (nivel == Byte(0))
            nivel = "M";
    }
    // The length counts the width and level bytes along with the content, hence the 2: for 300
    // bytes it is 302, written as 2E 01.
    return Bytes("\x1B\x81"sv) + LE2(int(codigo.size()) + 2) + Byte(largura) + nivel + codigo;
}

// Builds a block of 40 setting characters with `byte` at index 30 and X in all the others. The
// position carries the meaning, so the two filler lengths must not change independently.
QByteArray ComandoConfigurarDaruma(char byte)
{
    return Bytes("\x1B\xC6"sv) + QByteArray(30, 'X') + byte + QByteArray(9, 'X');
}

QByteArray InicializaDaruma(TZEDiPosPrinterClass& c)
{
    QByteArray comando;
    // Until `ConfigurarDaruma` has succeeded, every initialization carries the setting block with
    // '1', ahead of the base sequence.
    if (!c.Configurada)
        comando = ComandoConfigurarDaruma('1');
    return comando + c.InicializaBase();
}

void ConfigurarDaruma(TZEDiPosPrinterClass& c)
{
    // The flag is cleared first, so an early return or an exception leaves the setting to
    // `InicializaDaruma`.
    c.Configurada = false;
    TZEDiPosPrinter& p = Impressora(c);
    const TZEDiDeviceType tipo = p.Device.DeviceType();
    if (tipo != dtSerial && tipo != dtTCP && tipo != dtHook)
        return;
    // Must run before the `Info` calls below, which look up the values it collects.
    c.LerInfo();
    bool ok = false;
    const int colunas = c.Info(QStringLiteral("Colunas")).toInt(&ok);
    // The configured column count is replaced only when the printer's answer is a number.
    if (ok)
        p.ColunasFonteNormal = colunas;
    // `toInt` gives 0 for an unreadable model, which falls in the first branch below: ratio 0.8421
    // and setting '1'.
    const int modelo = c.Info(QStringLiteral("Modelo")).toInt();
    char byte = '1';
    if (modelo <= 20000) {
        c.RazaoColunaFonte.Condensada = 0.8421;
    } else {
        c.RazaoColunaFonte.Condensada = 0.75;
        byte = '0';
    }
    p.Device.EnviaString(ComandoConfigurarDaruma(byte));
    // Set only after the send, so that a send that throws does not count as configured.
    c.Configurada = true;
}

QString LerInfoDaruma(TZEDiPosPrinterClass& c)
{
    c.InfoImpressora.clear();
    c.AdicionarInfo(QStringLiteral("Fabricante"), QStringLiteral("Daruma"));
    c.AdicionarInfo(QStringLiteral("Firmware"), Texto(LerOuVazio(c, "\x1B\xC7"sv, 0x0D, true)));
    c.AdicionarInfo(QStringLiteral("Modelo"), Texto(LerOuVazio(c, "\x1B\xC3"sv, 0x0D, true)));
    const QString config = Texto(LerOuVazio(c, "\x1B\xE5"sv, 0x0D, true));
    // An empty reply adds none of the entries below, so no column count is made up for a printer
    // that did not answer.
    if (!config.isEmpty()) {
        c.AdicionarInfo(QStringLiteral("Guilhotina"), config.mid(8, 1));
        // The character at index 11 selects the columns: "1" gives 52, "2" gives 34, and anything
        // else gives 48, including a reply too short to hold it, as `mid` then returns an empty
        // string.
        const QString colunas = config.mid(11, 1);
        c.AdicionarInfo(QStringLiteral("Colunas"), colunas == QLatin1String("1")   ? QStringLiteral("52")
                                                   : colunas == QLatin1String("2") ? QStringLiteral("34")
                                                                                   : QStringLiteral("48"));
        c.AdicionarInfo(QStringLiteral("CodPage"), config.mid(39, 1));
    }
    return c.InfoImpressora.join(QLatin1Char('\n'));
}

// Two requests, each with a one-byte reply, complement each other. The same bit means different
// things in each: 0x08 is an error in the first and off-line in the second, and 0x10, when clear,
// is off-line in the first and open cover in the second.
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

// Neither the drawer number nor the configured times enter this command.
QByteArray GavetaDaruma(TZEDiPosPrinterClass&, int)
{
    return Bytes("\x1B\x70"sv);
}
// A fixed sequence: the key codes and scale factors in `ConfigLogo` have no effect on it.
QByteArray LogoDaruma(TZEDiPosPrinterClass&)
{
    return Bytes("\x16\x08\x16\x09"sv);
}

} // namespace

// The root of the families defined here: it has no `pai` and sets only its names. It is also the
// fallback of `FamiliaDoModelo`.
const DescricaoFamilia TZEDiPosPrinterClassTexto{.classe = "TZEDiPosPrinterClass", .nomeModelo = "Texto"};

// Condensed print is this family's normal state: `FonteNormal` and `FonteB` send the same byte as
// `LigaCondensado`, and `Zera` ends with it, so a reset returns to condensed. `FonteA` equals
// `DesligaCondensado`.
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

// `FonteNormal` also repeats the bytes of `DesligaCondensado` and `DesligaItalico`, so a change to
// either of those belongs there too. Bar codes use the variant without code-set prefixes, which
// sends code set C digits as plain characters instead of packing them in pairs.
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

// Builds on the Bematech description and replaces only the status table, the QR code and the
// drawer. Changes to the other Bematech commands or functions must therefore suit these printers
// too.
const DescricaoFamilia TZEDiEscElgin{
    .classe = "TZEDiEscElgin",
    .nomeModelo = "EscElgin",
    .pai = &TZEDiEscBematech,
    .status = &StatusElgin,
    .qrCode = QrCodeElgin,
    .gaveta = GavetaElgin,
};

// Total and partial cut send the same bytes. The condensed ratio matches the one
// `ConfigurarDaruma` sets for models up to 20000; that function changes it to 0.75 for higher
// ones.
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

// Returns a reference to a shared constant description, so callers neither own nor copy it.
const DescricaoFamilia& FamiliaDoModelo(TZEDiPosPrinterModelo modelo)
{
    switch (modelo) {
    case ppEscPosEpson:
        return TZEDiEscPosEpson;
    case ppEscBematech:
        return TZEDiEscBematech;
    case ppEscDaruma:
        return TZEDiEscDaruma;
    // This model has no description of its own name and uses the Elgin one.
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
    // Both models leave the switch and get the plain-text family, as would a value outside the
    // enumeration.
    case ppTexto:
    case ppExterno:
        break;
    }
    return TZEDiPosPrinterClassTexto;
}
