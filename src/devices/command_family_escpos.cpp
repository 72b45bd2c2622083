#include "devices/command_families_p.h"

#include "devices/device_error.h"
#include "devices/device_log.h"
#include "devices/pos_printer.h"
#include "devices/printer_image.h"

using namespace std::string_view_literals;
using namespace familias_pos;
using C = TZEDiPosComandos;

// The ESC/POS family and the families that refine it.

namespace {

QByteArray CodBarrasEscPosHook(TZEDiPosPrinterClass& c, const QByteArray& tag, const QByteArray& codigo)
{
    return CodBarrasEscPos(c, tag, codigo, false);
}

QByteArray QrCodeEpson(TZEDiPosPrinterClass& c, const QByteArray& codigo)
{
    const QByteArray modelo =
        Bytes("\x1D\x28\x6B\x04\x00\x31\x41"sv) + Byte('0' + Impressora(c).ConfigQRCode.Tipo()) + Byte(0);
    return QrCodeEscPos(c, codigo, "\x1D\x28\x6B"sv, modelo);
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

QByteArray ImagemEpson(TZEDiPosPrinterClass& c, const QByteArray& raster, int largura, int altura)
{
    if (Impressora(c).ConfigLogo.KeyCode2 == 0)
        return ImagemColunas(c, raster, largura, true);
    const QByteArray corpo =
        Bytes("0p0"sv) + Byte(1) + Byte(1) + Bytes("1"sv) + LE2(largura) + LE2(altura) + raster;
    return EnvelopeGraficoEscPos(corpo) + Bytes("\x1D\x28\x4C\x02\x00\x30\x32"sv);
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
