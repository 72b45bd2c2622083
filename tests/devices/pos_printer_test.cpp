/*
 * Checks TZEDiPosPrinter from the text and tags it is given down to the exact bytes that leave it,
 * and the answers it reads back. Imprimir() joins the buffered lines with its own text, translates
 * tags and code page, puts the model's initialisation ahead of the first send and passes the bytes
 * to the port, a send event or a vendor-library hook. Most expectations are byte sequences written
 * for Hex(), where quoted parts are literal characters and the rest are hexadecimal. Status and
 * information tests need a scripted partner that knows the request bytes. The model may be set by
 * the caller, taken from the USB id list or supplied from outside, and the last tests load a
 * printer library and register a hook for it.
 */
#include "devices/pos_printer.h"
#include "devices/printer_hook.h"
#include "support/ambiente_teste.h"
#include "support/hook_teste.h"
#include "support/parceiro_roteirizado.h"

#include <QBuffer>
#include <QImage>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string_view>

namespace {

// A receipt printer on a file port (what it sends lands in the file) or on a serial line with
// a scripted printer at the far end.
class ImpressoraDeCupom : public AmbienteDispositivosTeste
{
protected:
    // Sets up the printer without opening it, so the caller decides when Ativar() creates or
    // empties the file. The file name is fixed, so a second printer prepared in the same test
    // would share it.
    QString naArquivo(TZEDiPosPrinter& p, TZEDiPosPrinterModelo modelo = ppEscPosEpson)
    {
        const QString arquivo = caminho("cupom.txt");
        p.SetModelo(modelo);
        p.SetPorta(arquivo);
        return arquivo;
    }
    // A printer that answers its status and information requests.
    void responderComoEpson(ParceiroRoteirizado& par, char semPapel = 0x12)
    {
        // Each reply is tied to the exact request bytes. In the reply to request 2, which semPapel
        // replaces, bit 5 (0x20) reports the end of paper: it is clear in the default 0x12 and set
        // in 0x32 and 0x60.
        par.responder(QByteArray("\x10\x04\x01", 3), QByteArray("\x16", 1));
        par.responder(QByteArray("\x10\x04\x02", 3), QByteArray(1, semPapel));
        par.responder(QByteArray("\x10\x04\x04", 3), QByteArray("\x0C", 1));
        // The length is given because the reply is a NUL byte, which a C string would turn into an
        // empty answer.
        par.responder(QByteArray("\x10\x04\x05", 3), QByteArray("\x00", 1));
        par.responder(QByteArray("\x10\x04\x08\x01", 4), QByteArray("\x6C", 1));
        // Text replies end in a NUL and may begin with an underscore; neither belongs to the
        // value, so this one reads as EPSON.
        par.responder(QByteArray("\x1D\x49\x42", 3), QByteArray("_EPSON\0", 7));
        par.responder(QByteArray("\x1D\x49\x41", 3), QByteArray("1.00\0", 5));
        par.responder(QByteArray("\x1D\x49\x43", 3), QByteArray("TM-T20\0", 7));
        par.responder(QByteArray("\x1D\x49\x44", 3), QByteArray("X123\0", 5));
        par.responder(QByteArray("\x1D\x49\x32", 3), QByteArray("\x0A", 1));
    }
    // A USB device as the system lists it: its ids, and the printer node of its first interface.
    void dispositivoUsb(const QString& porta, const char* fabricante, const char* produto, const QString& lp)
    {
        const QString pasta = "sys/bus/usb/devices/" + porta;
        escrever(pasta + "/idVendor", QByteArray(fabricante) + "\n");
        escrever(pasta + "/idProduct", QByteArray(produto) + "\n");
        QDir().mkpath(caminho(pasta + ":1.0/usbmisc/" + lp));
    }
};

// Buffered lines are joined by LF, and the text passed to Imprimir() follows the last of them
// directly, which puts the 82 of the accented e right behind the 2. The final 0A comes from the
// true argument.
TEST_F(ImpressoraDeCupom, ImprimirConverteAPaginaTraduzAsTagsEInicializaUmaVez)
{
    TZEDiPosPrinter p;
    const QString arquivo = naArquivo(p);
    p.Ativar();
    p.Buffer.Add(QStringLiteral("<n>Ação</n>"));
    p.Buffer.Add(QStringLiteral("linha\r\n2"));
    p.Imprimir(QStringLiteral("é"), true);
    // Init (line spacing, page 850), the text in page 850, tag bytes untouched, CR LF as LF.
    EXPECT_EQ(lerArquivo(arquivo).toHex(' '),
              Hex("1B 32 1B 74 02 1B 21 08 'A' 87 C6 'o' 1B 21 00 0A 'linha' 0A '2' 82 0A").toHex(' '));
    EXPECT_EQ(p.Buffer.Count(), 0);
    p.Imprimir(QStringLiteral("x"));
    // The x stands alone after the earlier output: one activation initialises once.
    EXPECT_TRUE(lerArquivo(arquivo).endsWith(QByteArray("\x0A\x78", 2)));
}

// The printer looks for its initialisation inside the bytes being sent, wherever it stands, and
// then adds none of its own.
TEST_F(ImpressoraDeCupom, UmTextoQueJaTrazAInicializacaoOuEOZeraNaoRecebeOutra)
{
    TZEDiPosPrinter p;
    const QString arquivo = naArquivo(p);
    p.Ativar();
    p.EnviarStringDevice(Hex("'a' 1B 32 1B 74 02 'b'"));
    EXPECT_EQ(lerArquivo(arquivo), Hex("'a' 1B 32 1B 74 02 'b'"));
    p.Desativar();
    p.Ativar();
    // 1B 40 resets the printer and undoes any initialisation, so this send goes out bare and the
    // next one gets the sequence ahead of its c.
    p.EnviarStringDevice(Hex("1B 40"));
    p.EnviarStringDevice("c");
    EXPECT_EQ(lerArquivo(arquivo), Hex("1B 40 1B 32 1B 74 02 'c'"));
}

// The buffer has to end up empty whether printing fails, sends nothing or succeeds; otherwise the
// lines of one receipt would come out on the next.
TEST_F(ImpressoraDeCupom, CopiasEBufferSemprEsvaziado)
{
    TZEDiPosPrinter p;
    const QString arquivo = naArquivo(p, ppTexto);
    p.Buffer.Add(QStringLiteral("perdida"));
    try {
        p.Imprimir(QStringLiteral("x"));
        FAIL();
    } catch (const EPosPrinterException& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Não está Ativo"));
    }
    EXPECT_EQ(p.Buffer.Count(), 0);
    p.Ativar();
    p.Buffer.Add(QStringLiteral("zero copias"));
    // The last argument is the number of copies. Zero sends nothing, yet still uses up the buffer;
    // two repeat the text with nothing between the copies.
    p.Imprimir({}, false, true, true, 0);
    EXPECT_EQ(lerArquivo(arquivo), QByteArray());
    EXPECT_EQ(p.Buffer.Count(), 0);
    p.Imprimir(QStringLiteral("via"), false, true, true, 2);
    EXPECT_EQ(lerArquivo(arquivo), QByteArray("viavia"));
}

TEST_F(ImpressoraDeCupom, BufferSeImprimeQuandoPassaDoLimite)
{
    TZEDiPosPrinter p;
    const QString arquivo = naArquivo(p, ppTexto);
    p.Ativar();
    // The limit is the number of lines that may wait. Three stay in the buffer, and adding the
    // fourth prints all four at once without a call to Imprimir().
    p.LinhasBuffer = 3;
    for (const char* linha : {"1", "2", "3"})
        p.Buffer.Add(QLatin1String(linha));
    EXPECT_EQ(lerArquivo(arquivo), QByteArray());
    p.Buffer.Add(QStringLiteral("4"));
    EXPECT_EQ(lerArquivo(arquivo), QByteArray("1\n2\n3\n4"));
    EXPECT_EQ(p.Buffer.Count(), 0);
}

// The printer keeps the current font between calls, so the order of these checks matters. A line
// holds 48 columns in the normal font, 64 after <c> and 24 after <e>, and aligned text is filled
// up or cut to that width.
TEST_F(ImpressoraDeCupom, BlocosAlinhadosOcupamAsColunasDaFonteAtual)
{
    TZEDiPosPrinter p;
    p.SetModelo(ppEscPosEpson);
    auto t = [&](const char* texto) { return p.TagProcessor().TraduzirTexto(texto); };
    // 48 - 3 leaves 45 blanks, and the odd one goes to the right: 22 before and 23 after.
    EXPECT_EQ(t("<ce>ABC</ce>"), QByteArray(22, ' ') + "ABC" + QByteArray(23, ' '));
    EXPECT_EQ(t("<ad>ABC</ad>"), QByteArray(45, ' ') + "ABC");
    EXPECT_EQ(t("<ae>ABC</ae>"), "ABC" + QByteArray(45, ' '));
    // The condensed font stays on after this call: 3 bytes of command and then a block of 64
    // columns.
    EXPECT_EQ(t("<c><ce>ABC</ce>").size(), 3 + 64);
    // An alignment tag that is never closed produces no bytes. The expanded font chosen here is
    // what limits the next block to 24 of its 30 characters.
    EXPECT_EQ(t("</c><e><ad>"), Hex("1B 21 00 1B 21 20"));
    EXPECT_EQ(t("<ad>" + QByteArray(30, 'x') + "</ad>"), QByteArray(24, 'x'));
    // </fn> brings back the normal font, so the line is 48 wide again.
    EXPECT_EQ(t("</fn></linha_dupla>"), Hex("1B 21 00") + QByteArray(48, '='));
    p.SetModelo(ppTexto);
    EXPECT_EQ(t("</linha_simples>"), QByteArray(48, '-'));
}

TEST_F(ImpressoraDeCupom, BlocoDeCodigoDeBarrasValeEmQualquerCaixa)
{
    TZEDiPosPrinter p;
    p.SetModelo(ppEscPosEpson);
    const QByteArray barras = p.TraduzirTagBloco("<ean13>", "123");
    EXPECT_NE(barras, "123");
    EXPECT_EQ(p.TraduzirTagBloco("<EAN13>", "123"), barras);
    // Code 128 C takes digits only, so the letter is dropped and 1a2 gives the same code as 12.
    EXPECT_EQ(p.TraduzirTagBloco("<Code128C>", "1a2"), p.TraduzirTagBloco("<code128c>", "12"));
    // Other blocks go by their own name only.
    EXPECT_EQ(p.TraduzirTagBloco("<CE>", "ABC"), "ABC");
    p.SetModelo(ppTexto);
    // A text printer has no bars to draw and shows the digits, filled with zeros on the left to
    // the 12 that an EAN-13 carries ahead of its check digit.
    EXPECT_EQ(p.TraduzirTagBloco("<EAN13>", "123"), "000000000123");
}

TEST_F(ImpressoraDeCupom, TagNaoSuportadaFicaComoTextoESemLog)
{
    TZEDiPosPrinter p;
    QStringList log;
    p.OnGravarLog = [&](const QString& linha, bool& tratado) {
        log << linha;
        tratado = true;
    };
    p.SetModelo(ppEscBematech);
    // Choosing a model may write to the log as well, so it is emptied to leave just what the
    // translation records.
    log.clear();
    // This model has no command for the code, so the content is printed without its tags and
    // nothing is logged for it. The <n> that follows is translated as usual.
    EXPECT_EQ(p.TagProcessor().TraduzirTexto("<code128c>123</code128c><n>"), Hex("'123' 1B 45"));
    EXPECT_EQ(log, QStringList{"TraduzirTag(<n>) -> [ESC]E"});
}

TEST_F(ImpressoraDeCupom, AlturasEModoPagina)
{
    TZEDiPosPrinter p;
    // The height grows in steps with the amount of data: 19 bytes still fit the 248 step and 20
    // move on to 280. The longest text accepted is 599 bytes; 600 raises the error below.
    EXPECT_EQ(p.CalcularAlturaQRCode(QString(19, 'a')), 248);
    EXPECT_EQ(p.CalcularAlturaQRCode(QString(20, 'a')), 280);
    EXPECT_EQ(p.CalcularAlturaQRCode(QString(599, 'a')), 696);
    // Accented letters count as the printer's code page writes them.
    EXPECT_EQ(p.CalcularAlturaQRCode(QString(19, QChar(0xE7))), 248);
    p.PaginaDeCodigo = pcUTF8;
    EXPECT_EQ(p.CalcularAlturaQRCode(QString(19, QChar(0xE7))), 312); // 38 bytes
    p.PaginaDeCodigo = pc850;
    try {
        p.CalcularAlturaQRCode(QString(600, 'a'));
        FAIL();
    } catch (const EPosPrinterException& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("QRCode muito grande"));
    }
    // Three lines take 3 × 62 = 186 with the default spacing, and 3 × 32 = 96 once the spacing is
    // set to 30.
    EXPECT_EQ(p.CalcularAlturaTexto(3), 186);
    p.EspacoEntreLinhas = 30;
    EXPECT_EQ(p.CalcularAlturaTexto(3), 96);
    // The arguments are left, top, height, width and direction, while the direction comes first in
    // the tags. The spacing of 30 set above is carried along.
    EXPECT_EQ(p.ConfigurarModoPagina(1, 2, 3, 4, dirBaixoParaTopo),
              QStringLiteral("<mp_direcao>3</mp_direcao><mp_esquerda>1</mp_esquerda><mp_topo>2</mp_topo>"
                             "<mp_altura>3</mp_altura><mp_largura>4</mp_largura><mp_espaco>30</mp_espaco>"
                             "</mp_configurar>"));
}

TEST_F(ImpressoraDeCupom, PaginasDeCodigo)
{
    TZEDiPosPrinter p;
    // Each row pairs a code page with the bytes expected for the same text. The DOS pages agree on
    // these letters, 1252 has its own codes, UTF-8 needs two bytes for each accented letter, and
    // pcNone strips the accents.
    struct Caso
    {
        TZEDiPosPaginaCodigo pagina;
        const char* esperado;
    };
    const Caso casos[] = {{pc437, "87 82 'A' 20 'o'"},        {pc850, "87 82 'A' 20 'o'"},
                          {pc860, "87 82 'A' 20 'o'"},        {pc1252, "E7 E9 'A' 20 'o'"},
                          {pcUTF8, "C3 A7 C3 A9 'A' 20 'o'"}, {pcNone, "'ceA o'"},
                          {pc852, "87 82 'A' 20 'o'"}};
    for (const Caso& c : casos) {
        p.PaginaDeCodigo = c.pagina;
        EXPECT_EQ(p.CodificarPaginaDeCodigo(QStringLiteral("çéA o")).toHex(' '), Hex(c.esperado).toHex(' '))
            << c.pagina;
    }
    p.PaginaDeCodigo = pc437;
    // Page 437 has no euro sign, so the printer spells it out in three letters.
    EXPECT_EQ(p.CodificarPaginaDeCodigo(QStringLiteral("€")), QByteArray("EUR"));
}

TEST_F(ImpressoraDeCupom, ImagensDaTagBmp)
{
    TZEDiPosPrinter p;
    p.SetModelo(ppEscPosEpson);
    auto t = [&](const QByteArray& texto) { return p.TagProcessor().TraduzirTexto(texto); };
    // A 0/1 drawing of 12 × 2 dots.
    EXPECT_EQ(t("<bmp>111100001111\n000011110000</bmp>").toHex(' '),
              Hex("1D 28 4C 0E 00 '0p0' 01 01 '1' 0C 00 02 00 F0 F0 0F 00 1D 28 4C 02 00 30 32").toHex(' '));
    // A monochrome BMP as Base64: the same command over its raster.
    QImage mono(8, 1, QImage::Format_Mono);
    // Index 0 is black here, and the loop gives it to the first two dots. Black dots print as 1
    // bits, so the raster byte is 1100 0000, or C0.
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int x = 0; x < 8; ++x)
        mono.setPixel(x, 0, x < 2 ? 0 : 1);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file extension to tell it.
    ASSERT_TRUE(mono.save(&buffer, "BMP"));
    EXPECT_EQ(t("<bmp>" + bmp.toBase64() + "</bmp>").toHex(' '),
              Hex("1D 28 4C 0B 00 '0p0' 01 01 '1' 08 00 01 00 C0 1D 28 4C 02 00 30 32").toHex(' '));
    // A picture file, dark dots printed.
    QImage cor(8, 1, QImage::Format_RGB32);
    cor.fill(Qt::white);
    cor.setPixel(7, 0, qRgb(20, 20, 20));
    const QString arquivo = caminho("logo.png");
    ASSERT_TRUE(cor.save(arquivo));
    EXPECT_EQ(t("<bmp>" + arquivo.toUtf8() + "</bmp>").mid(13, 1), Hex("01"));
    try {
        // Content that is neither a drawing nor an encoded picture is taken as a path, and a
        // missing file is an error instead of an empty image.
        t("<bmp>/nao/existe.bmp</bmp>");
        FAIL();
    } catch (const EPosPrinterException& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Arquivo: /nao/existe.bmp não encontrado"));
    }
}

TEST_F(ImpressoraDeCupom, PortaQueSoEscreveNaoLeStatusNemInformacoes)
{
    TZEDiPosPrinter p;
    const QString arquivo = naArquivo(p);
    // The status is decided from the kind of port alone: nothing is opened, which is why the file
    // must not exist afterwards.
    EXPECT_EQ(p.LerStatusImpressora(), TZEDiPosPrinterStatus{stApenasEscrita});
    EXPECT_FALSE(QFile::exists(arquivo));
    try {
        p.LerInfoImpressora();
        FAIL();
    } catch (const EPosPrinterException& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Leitura de Informações não disponível na porta: dtFile"));
    }
    EXPECT_EQ(p.CaracteristicaCheque(), -1);
}

// The printer is never activated here: each query opens the port for itself and closes it again,
// as the check of Ativo() shows.
TEST_F(ImpressoraDeCupom, StatusEInformacoesDeUmaImpressoraSerial)
{
    ParPty par;
    responderComoEpson(par, 0x32);
    TZEDiPosPrinter p;
    p.SetModelo(ppEscPosEpson);
    p.SetPorta(nomearPorta(3, par.caminho()));
    // The printer answers at once; a loaded machine may take its time to pass the answer on.
    p.Device.SetTimeOutMilissegundos(5000);
    const TZEDiPosPrinterStatus status = p.LerStatusImpressora();
    EXPECT_EQ(status,
              (TZEDiPosPrinterStatus{stSemPapel, stPoucoPapel, stSlip, stTOF, stBOF, stAguardandoSlip}));
    EXPECT_FALSE(p.Ativo());
    EXPECT_EQ(
        p.LerInfoImpressora(),
        QStringLiteral("Fabricante=EPSON\nFirmware=1.00\nModelo=TM-T20\nSerial=X123\nGuilhotina=1\nCheque=1\n"
                       " MICR=1\nAutenticacao=0"));
    // The drawer bit reads the same as before, but its meaning is turned around, so a drawer not
    // reported as open a moment ago now is.
    p.ConfigGaveta.SinalInvertido = true;
    EXPECT_TRUE(p.LerStatusImpressora().contem(stGavetaAberta));
}

// The MICR reader's answer: its header (none, "=", "_" and a status byte, "7*" and a status
// byte) goes, a status byte with bit 5 set means no line was read, blanks go, and the line starts
// at its first "=".
TEST_F(ImpressoraDeCupom, LinhaCMC7LidaSemCabecalhoNemBrancos)
{
    using namespace std::string_view_literals;
    const struct
    {
        const char* nome;
        // The answers hold a NUL, so they are kept with their length through the sv suffix. The
        // blank after an escape such as \x01 also ends it; digits placed there would be read as
        // part of the number.
        std::string_view resposta;
        const char* linha;
    } casos[] = {
        {"cabecalho de dois bytes", "_\x01 123 456=789 \0"sv, "=789"},
        {"leitura falha", "_\x21 123=4\0"sv, ""},
        {"cabecalho de tres bytes sem igual", "7*\x01 <1234>\0"sv, "<1234>"},
        {"cabecalho de um byte", "= 12 34 \0"sv, "=1234"},
        {"sem cabecalho", " 12 34\0"sv, "1234"},
    };
    for (const auto& c : casos) {
        // A new line and printer for each case keep the leftovers of one answer out of the next.
        ParPty par;
        par.responder(QByteArray("\x1C\x62", 2), QByteArray(c.resposta.data(), qsizetype(c.resposta.size())));
        TZEDiPosPrinter p;
        p.SetModelo(ppEscPosEpson);
        p.SetPorta(nomearPorta(3, par.caminho()));
        p.Ativar();
        // The command class talks to the port directly, so the printer has to be active before
        // this call.
        EXPECT_EQ(p.ClasseComandos().LerCMC7(), QLatin1String(c.linha)) << c.nome;
        p.Desativar();
    }
}

// A silent printer is reported as a status value, not as an exception. The argument is the number
// of tries, and the short time out keeps both of them brief.
TEST_F(ImpressoraDeCupom, ImpressoraQueNaoRespondeDaErroDeLeitura)
{
    ParPty par;
    TZEDiPosPrinter p;
    p.SetModelo(ppEscBematech);
    p.SetPorta(nomearPorta(3, par.caminho()));
    p.Device.SetTimeOutMilissegundos(30);
    EXPECT_EQ(p.LerStatusImpressora(2), TZEDiPosPrinterStatus{stErroLeitura});
    // Two tries of the one status request, each purged first.
    ASSERT_TRUE(par.aguardarRecebidos(6));
    EXPECT_EQ(par.recebido(), Hex("1D F8 31 1D F8 31"));
}

// With VerificarImpressora set, Imprimir() asks for the status before it sends. The 0x60 reply has
// bit 5 set, so the text must never reach the line and the buffer is dropped.
TEST_F(ImpressoraDeCupom, VerificarImpressoraRecusaImprimirSemPapel)
{
    ParPty par;
    responderComoEpson(par, 0x60);
    TZEDiPosPrinter p;
    p.SetModelo(ppEscPosEpson);
    p.SetPorta(nomearPorta(3, par.caminho()));
    p.Device.SetTimeOutMilissegundos(5000);
    p.VerificarImpressora = true;
    p.Ativar();
    p.Buffer.Add(QStringLiteral("cupom"));
    try {
        p.Imprimir();
        FAIL();
    } catch (const EPosPrinterException& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Impressora Sem Papel"));
    }
    EXPECT_EQ(p.Buffer.Count(), 0);
    EXPECT_FALSE(par.recebido().contains("cupom"));
    p.VerificarImpressora = false;
    // Every status request was answered: all of it has come in.
    const qsizetype antes = par.recebido().size();
    p.Imprimir(QStringLiteral("cupom</corte_total>"));
    // The initialisation is still due, because status requests do not count as a send of text. The
    // cut tag feeds 21 lines of a blank and an LF before the cut, the first of them ending the
    // line of "cupom".
    const QByteArray esperado =
        Hex("1B 32 1B 74 02 'cupom'") + QByteArray(" \n").repeated(21) + Hex("1D 56 00");
    ASSERT_TRUE(par.aguardarRecebidos(antes + esperado.size()));
    EXPECT_TRUE(par.recebido().endsWith(esperado));
}

// Imprimir() is called without Ativar() and activates the printer by itself. Afterwards the
// printer counts as active while its device is closed, so the two flags must not be taken for one
// another.
TEST_F(ImpressoraDeCupom, ControlePortaAbreEFechaACadaEnvio)
{
    ServidorTcpLoopback servidor;
    TZEDiPosPrinter p;
    p.SetModelo(ppEscPosEpson);
    p.SetPorta(QStringLiteral("TCP:127.0.0.1:%1").arg(servidor.porta()));
    p.ControlePorta = true;
    p.Imprimir(QStringLiteral("rede"));
    EXPECT_TRUE(p.Ativo());
    EXPECT_FALSE(p.Device.Ativo());
    ASSERT_TRUE(servidor.aguardarConexao());
    // Five bytes of initialisation and four of text.
    EXPECT_TRUE(servidor.aguardarRecebidos(9));
    EXPECT_EQ(servidor.recebido(), Hex("1B 32 1B 74 02 'rede'"));
}

// The event sees the bytes after tag translation, and setting tratado keeps them from the port.
// The file is there because Ativar() opened it, but stays empty.
TEST_F(ImpressoraDeCupom, EventoDeEnvioTrataOTextoNoLugarDaPorta)
{
    TZEDiPosPrinter p;
    const QString arquivo = naArquivo(p, ppTexto);
    QByteArray visto;
    p.OnEnviarStringDevice = [&](const QByteArray& texto, bool& tratado) {
        visto = texto;
        tratado = true;
    };
    p.Ativar();
    p.Imprimir(QStringLiteral("<n>tratado</n>"));
    // The plain-text printer has no initialisation sequence.
    EXPECT_EQ(visto, QByteArray("tratado"));
    EXPECT_EQ(lerArquivo(arquivo), QByteArray());
}

// No model is set: Ativar() takes it from the protocol that the id list gives for the device
// found. A device listed as something other than a receipt printer is refused.
TEST_F(ImpressoraDeCupom, OModeloVemDaBaseUSBEUmaEtiquetadoraERecusada)
{
    dispositivoUsb("1-1", "0b1b", "0006", "lp0");
    dispositivoUsb("1-2", "0a5f", "00d3", "lp1");
    ParPty par;
    QDir().mkpath(caminho("dev/usb"));
    // Only lp0 gets a node; the refusal of the label printer below does not depend on one for lp1.
    QFile::link(par.caminho(), caminho("dev/usb/lp0"));
    TZEDiPosPrinter p;
    p.SetPorta(QStringLiteral("USB:Bematech"));
    p.Ativar();
    EXPECT_EQ(p.Modelo(), ppEscBematech);
    p.Imprimir(QStringLiteral("<n>"));
    // 11 bytes: this model puts 1D F9 20 00 ahead of the usual 5 of initialisation, and the tag
    // adds 2.
    EXPECT_TRUE(par.aguardarRecebidos(11));
    EXPECT_EQ(par.recebido(), Hex("1D F9 20 00 1B 32 1B 74 02 1B 45"));
    TZEDiPosPrinter etiquetas;
    etiquetas.SetPorta(QStringLiteral("USB:Zebra"));
    try {
        etiquetas.Ativar();
        FAIL();
    } catch (const EPosPrinterException& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Porta: USB:Zebra não está conectada a uma Impressora"));
    }
}

// The USB id list is a file the shop may edit: a protocol number that names no command set
// keeps the printer's model.
TEST_F(ImpressoraDeCupom, ProtocoloDesconhecidoNaBaseUSBMantemOModelo)
{
    // The fields after the name are type 1 and protocol 99, so the device is still accepted as a
    // printer while its protocol matches no model.
    escrever("programa/ZEDiUSBID.ini", "[Vendors]\n0b1b=Bematech\n[0b1b]\n0006=MP-5100 TH;1;99\n");
    dispositivoUsb("1-1", "0b1b", "0006", "lp0");
    ParPty par;
    QDir().mkpath(caminho("dev/usb"));
    QFile::link(par.caminho(), caminho("dev/usb/lp0"));
    TZEDiPosPrinter p;
    p.SetModelo(ppEscPosEpson);
    p.SetPorta(QStringLiteral("USB:Bematech"));
    p.Ativar();
    EXPECT_EQ(p.Modelo(), ppEscPosEpson);
    p.Imprimir(QStringLiteral("<n>"));
    EXPECT_TRUE(par.aguardarRecebidos(8));
    // The bytes confirm it as well: the Epson codes for bold and none of the four bytes a Bematech
    // starts with.
    EXPECT_EQ(par.recebido(), Hex("1B 32 1B 74 02 1B 21 08"));
}

TEST_F(ImpressoraDeCupom, ModeloExternoUsaOsComandosDeFora)
{
    TZEDiPosPrinter p;
    try {
        // The external commands must be assigned before this model is chosen; without them there
        // would be nothing to translate with.
        p.SetModelo(ppExterno);
        FAIL();
    } catch (const EPosPrinterException& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Nenhum Modelo Externo atribuído"));
    }
    struct ComandosDeFora : TZEDiPosPrinterClass
    {
        using TZEDiPosPrinterClass::TZEDiPosPrinterClass;
        // Returning true says that the tag was handled and that texto holds its replacement, so
        // the braces show which tags came this way.
        bool TraduzirTag(const QByteArray& tag, QByteArray& texto) override
        {
            texto = "{" + tag + "}";
            return true;
        }
    };
    // The object belongs to the test and the printer is given a pointer, so it has to live for as
    // long as the external model is in use.
    ComandosDeFora externo(&p, TZEDiEscPosEpson);
    p.ModeloExterno = &externo;
    p.SetModelo(ppExterno);
    EXPECT_EQ(&p.ClasseComandos(), &externo);
    // <n> goes through the external class, but <ce> does not: the printer aligns blocks itself,
    // here with 23 + 1 + 24 = 48 columns.
    EXPECT_EQ(p.TagProcessor().TraduzirTexto("<n><ce>a</ce>"),
              "{<n>}" + QByteArray(23, ' ') + "a" + QByteArray(24, ' '));
    p.SetModelo(ppTexto);
    EXPECT_EQ(p.ClasseComandos().NomeModelo, QStringLiteral("Texto"));
}

// The vendor-library hook over a printer library of our own.
class ImpressoraPorBiblioteca : public ImpressoraDeCupom
{
protected:
    // Loads the library directly to reach its test functions. A library opened twice in one
    // process is a single copy, so these functions see what the hook sends through its own handle.
    void SetUp() override
    {
        ImpressoraDeCupom::SetUp();
        biblioteca_ = dlopen(ZEFRA_TESTE_VENDOR, RTLD_NOW);
        ASSERT_NE(biblioteca_, nullptr);
        zerar_ = reinterpret_cast<void (*)(unsigned char)>(dlsym(biblioteca_, "TesteZerar"));
        recebidos_ = reinterpret_cast<int (*)(unsigned char*, int)>(dlsym(biblioteca_, "TesteRecebidos"));
        porta_ = reinterpret_cast<const char* (*)()>(dlsym(biblioteca_, "TestePorta"));
        // Clears what earlier tests left in the library and sets the byte it will answer to status
        // requests.
        zerar_(0x12);
        RegistrarHook({QString::fromLatin1(THookTeste::Marca),
                       [] { return BibliotecaNaPastaDoPrograma(ZEFRA_TESTE_VENDOR); },
                       [] { return std::make_unique<THookTeste>(); }});
    }
    // Runs even when SetUp() stopped at a failed load, hence the null check. The hook registry
    // outlives the test, so the brand has to be taken out again.
    void TearDown() override
    {
        RemoverHook(QString::fromLatin1(THookTeste::Marca));
        if (biblioteca_)
            dlclose(biblioteca_);
        ImpressoraDeCupom::TearDown();
    }
    // The library fills the buffer and returns how many bytes it wrote, so NUL bytes in the data
    // are kept.
    QByteArray recebidos() const
    {
        unsigned char buffer[4096];
        const int n = recebidos_(buffer, int(sizeof buffer));
        return QByteArray(reinterpret_cast<const char*>(buffer), n);
    }

    // The handle and the functions found through it are valid from SetUp() until dlclose() in
    // TearDown().
    void* biblioteca_ = nullptr;
    void (*zerar_)(unsigned char) = nullptr;
    int (*recebidos_)(unsigned char*, int) = nullptr;
    const char* (*porta_)() = nullptr;
};

TEST_F(ImpressoraPorBiblioteca, ImprimeELeOStatusPelaBibliotecaDoFabricante)
{
    TZEDiPosPrinter p;
    p.SetPorta(QStringLiteral("DLL:teste"));
    // The library answers status requests only: the information reads wait their time out.
    p.Device.SetTimeOutMilissegundos(50);
    p.Ativar();
    ASSERT_NE(p.Hook(), nullptr);
    EXPECT_EQ(p.Modelo(), ppEscPosEpson);
    // The library is asked to open "USB", not the port name DLL:teste given to the printer.
    EXPECT_EQ(QByteArray(porta_()), QByteArray("USB"));
    p.Imprimir(QStringLiteral("<n>vendor"));
    EXPECT_EQ(recebidos(), Hex("1B 32 1B 74 02 1B 21 08 'vendor'"));
    // Also empties the record of what was printed, so it must come after the check above.
    zerar_(0x40);
    // Status byte 40: offline cleared, printing (bit 6) of the first request.
    EXPECT_TRUE(p.LerStatusImpressora().contem(stImprimindo));
    p.Desativar();
    // An empty port name shows that Desativar() reached the library and closed the connection
    // there.
    EXPECT_EQ(QByteArray(porta_()), QByteArray());
}

TEST_F(ImpressoraPorBiblioteca, AMarcaSaiDaBibliotecaPresenteOuFalta)
{
    // The brand is the one whose library lies in the program folder.
    const QString nome = QFileInfo(QStringLiteral(ZEFRA_TESTE_VENDOR)).fileName();
    RemoverHook(QString::fromLatin1(THookTeste::Marca));
    // The hook from SetUp() looks for the library by its full path; this one uses the bare file
    // name, so it is found only once a copy lies in the test's program folder.
    RegistrarHook({QString::fromLatin1(THookTeste::Marca),
                   [nome] { return BibliotecaNaPastaDoPrograma(nome); },
                   [] { return std::make_unique<THookTeste>(); }});
    TZEDiPosPrinter p;
    p.SetPorta(QStringLiteral("DLL"));
    try {
        p.Ativar();
        FAIL();
    } catch (const EPosPrinterException& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Nenhuma biblioteca de modo USB encontrada"));
    }
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEFRA_TESTE_VENDOR), caminho("programa/" + nome)));
    // The same printer object succeeds now, so the search is made again at each activation and the
    // earlier failure is not remembered.
    p.Ativar();
    EXPECT_NE(p.Hook(), nullptr);
    p.Desativar();

    TZEDiPosPrinter outra;
    // A brand named outright must be registered; the library copied above does not stand in for
    // it.
    outra.SetPorta(QStringLiteral("DLL:BEMATECH"));
    try {
        outra.Ativar();
        FAIL();
    } catch (const EPosPrinterException& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Marca BEMATECH, não tem suporte em modo USB"));
    }
}

// A hook must go through Inicializar(), then Conectar(), before it reads or sends, and each step
// taken too early has its own message.
TEST_F(ImpressoraPorBiblioteca, FuncaoQueFaltaNaBibliotecaENomeada)
{
    struct HookIncompleto : THookTeste
    {
        void CarregarFuncoes() override
        {
            THookTeste::CarregarFuncoes();
            // The base functions load first, so the failure names the one that is missing and not
            // the library as a whole.
            CarregarFuncao("VendorCortaPapel");
        }
    };
    HookIncompleto hook;
    try {
        hook.Inicializar();
        FAIL();
    } catch (const EZEDiPosPrinterHook& e) {
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("Erro ao carregar a função: VendorCortaPapel na Biblioteca: %1")
                      .arg(QStringLiteral(ZEFRA_TESTE_VENDOR)));
    }
    // A partly loaded hook must not count as ready, even though the other functions were found.
    EXPECT_FALSE(hook.Inicializada());
    try {
        hook.LerDados(1, 100);
        FAIL();
    } catch (const EZEDiPosPrinterHook& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Não conectado a impressora TESTE"));
    }
    THookTeste semIniciar;
    try {
        semIniciar.Conectar(QStringLiteral("USB"));
        FAIL();
    } catch (const EZEDiPosPrinterHook& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("THookTeste não foi inicializada"));
    }
}

} // namespace
