/*
 * Compares the commands built for the printer models with expected byte sequences. Two tables pair
 * a model with an action, which goes through the tag processor or calls the command class
 * directly, and one parameterized test runs both tables on a new printer per case. The tests after
 * them cover what a fixed byte string shows poorly: refused logo keys, contents at the edge of
 * their length field, pictures of several sizes, and settings that a command changes. Where a test
 * names a model, it sets it before asking for ClasseComandos, because the answering class depends
 * on the model.
 */
#include "devices/pos_printer.h"
#include "support/ambiente_teste.h"

#include <bit>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One family's bytes for one thing a receipt asks of it, as the hardware sheets give them.
struct CasoComando
{
    const char* nome;
    TZEDiPosPrinterModelo modelo;
    // Runs on a printer whose model is already set. It may still change the printer's settings
    // before building the bytes.
    std::function<QByteArray(TZEDiPosPrinter&)> acao;
    // Written in the notation that Hex reads: pairs of hexadecimal digits, with literal characters
    // between single quotes. An empty text means that the action must produce no bytes at all.
    const char* esperado;
};

// GoogleTest uses this operator to print the parameter, so a failing case shows its name and not a
// dump of the struct's memory.
std::ostream& operator<<(std::ostream& o, const CasoComando& c)
{
    return o << c.nome;
}

QByteArray Tags(TZEDiPosPrinter& p, const char* texto)
{
    return p.TagProcessor().TraduzirTexto(texto);
}

// Delays the translation until the test has a printer with its model set. The lambda keeps the
// pointer and not the characters, so the text must outlive the table, as string literals do.
std::function<QByteArray(TZEDiPosPrinter&)> T(const char* texto)
{
    return [texto](TZEDiPosPrinter& p) { return Tags(p, texto); };
}

// Asks the command class directly for the code page command, so the bytes hold that command alone,
// without the rest of an initialization.
std::function<QByteArray(TZEDiPosPrinter&)> PaginaDeCodigo(TZEDiPosPaginaCodigo pagina)
{
    return [pagina](TZEDiPosPrinter& p) { return p.ClasseComandos().ComandoPaginaCodigo(pagina); };
}

// Writes the logo keys and scale factors when the case runs, just before the action, so the
// command reads these values and not the defaults. The closure copies the action and the numbers
// because the arguments no longer exist by then. Keys may be plain numbers or digit characters: 1
// and '1' are different bytes, and the tables use both.
std::function<QByteArray(TZEDiPosPrinter&)> ComLogo(uint8_t kc1, uint8_t kc2, uint8_t fx, uint8_t fy,
                                                    std::function<QByteArray(TZEDiPosPrinterClass&)> acao)
{
    return [=](TZEDiPosPrinter& p) {
        p.ConfigLogo.KeyCode1 = kc1;
        p.ConfigLogo.KeyCode2 = kc2;
        p.ConfigLogo.FatorX = fx;
        p.ConfigLogo.FatorY = fy;
        return acao(p.ClasseComandos());
    };
}

// A count of zero gives an empty array, so a band with no repeated columns can be written the same
// way.
QByteArray Repetido(const char* hex, int vezes)
{
    QByteArray r;
    for (int i = 0; i < vezes; ++i)
        r += Hex(hex);
    return r;
}

class BytesDasFamilias : public ::testing::TestWithParam<CasoComando>
{
};

// Both sides are turned into spaced hexadecimal text before the comparison, so a failure shows
// readable bytes even when they hold control characters or zeros.
TEST_P(BytesDasFamilias, DaOsBytesDaFolhaDoFabricante)
{
    TZEDiPosPrinter p;
    p.SetModelo(GetParam().modelo);
    // Fixes the feed before a cut at two lines. Every cut in the tables that expects a feed counts
    // on it and starts with 20 0A 20 0A, a space and a line feed for each line.
    p.LinhasEntreCupons = 2;
    EXPECT_EQ(GetParam().acao(p).toHex(' '), Hex(GetParam().esperado).toHex(' '));
}

// Several cases fix limits as well as bytes. Code 128C gets 12345, pads it to 012345 and packs the
// pairs 01, 23 and 45 into 01 17 2D; with the two prefix bytes the count is 05. A bar width of 9
// becomes 4, a height of 300 becomes FF, and a QR width of 20 becomes 10, which is 16. The QR
// store command counts three bytes besides the content, so ABC gives 06 00 and A gives 04 00.
const CasoComando CasosEscPos[] = {
    {"negrito com condensado", ppEscPosEpson, T("<c><n>"), "1B 21 01 1B 21 09"},
    {"expandido e sublinhado", ppEscPosEpson, T("<e><s></e>"), "1B 21 20 1B 21 A0 1B 21 80"},
    {"invertido acompanha o modo", ppEscPosEpson, T("<in><n>"), "1D 42 01 1B 21 08 1D 42 01"},
    {"fonte normal e fontes A e B", ppEscPosEpson, T("</fn></fa></fb>"), "1B 21 00 1B 4D 00 1B 4D 01"},
    {"alinhamentos", ppEscPosEpson, T("</ae></ce></ad>"), "1B 61 00 1B 61 01 1B 61 02"},
    {"ean13 de doze digitos", ppEscPosEpson, T("<ean13>123456789012</ean13>"),
     "1D 77 02 1D 68 32 1D 48 00 1D 6B 43 0C '123456789012'"},
    {"ean13 de treze digitos e cortado", ppEscPosEpson, T("<ean13>1234567890128</ean13>"),
     "1D 77 02 1D 68 32 1D 48 00 1D 6B 43 0C '123456789012'"},
    {"code128c empacota os digitos", ppEscPosEpson, T("<code128c>12345</code128c>"),
     "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 05 '{C' 01 17 2D"},
    {"code128 com o prefixo B", ppEscPosEpson, T("<code128>ABC</code128>"),
     "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 05 '{BABC'"},
    {"code128a com o prefixo A", ppEscPosEpson, T("<code128a>ABC</code128a>"),
     "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 05 '{AABC'"},
    {"code128 ja prefixado", ppEscPosEpson, T("<code128>{AX</code128>"),
     "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 03 '{AX'"},
    {"upca completa onze digitos", ppEscPosEpson, T("<upca>123</upca>"),
     "1D 77 02 1D 68 32 1D 48 00 1D 6B 41 0B '00000000123'"},
    {"interleaved par", ppEscPosEpson, T("<inter>123</inter>"),
     "1D 77 02 1D 68 32 1D 48 00 1D 6B 46 04 '0123'"},
    {"code39 filtra", ppEscPosEpson, T("<code39>ab-1</code39>"),
     "1D 77 02 1D 68 32 1D 48 00 1D 6B 45 02 '-1'"},
    {"std sai como texto", ppEscPosEpson, T("<std>12a3</std>"), "'123'"},
    {"configuracao das barras", ppEscPosEpson,
     T("<barra_largura>9</barra_largura><barra_altura>300</barra_altura><barra_mostrar>1</barra_mostrar>"
       "<ean8>1234567</ean8>"),
     "1D 77 04 1D 68 FF 1D 48 02 1D 6B 44 07 '1234567'"},
    {"qrcode", ppEscPosEpson, T("<qrcode>ABC</qrcode>"),
     "1D 28 6B 04 00 31 41 32 00 1D 28 6B 03 00 31 43 04 1D 28 6B 03 00 31 45 30 1D 28 6B 06 00 31 50 30 "
     "'ABC' "
     "1D 28 6B 03 00 31 51 30"},
    {"qrcode configurado", ppEscPosEpson,
     T("<qrcode_tipo>1</qrcode_tipo><qrcode_largura>20</qrcode_largura><qrcode_error>2</qrcode_error>"
       "<qrcode>A</qrcode>"),
     "1D 28 6B 04 00 31 41 31 00 1D 28 6B 03 00 31 43 10 1D 28 6B 03 00 31 45 32 1D 28 6B 04 00 31 50 30 'A' "
     "1D 28 6B 03 00 31 51 30"},
    {"pagina 437", ppEscPosEpson, PaginaDeCodigo(pc437), "1B 74 00"},
    {"pagina 850", ppEscPosEpson, PaginaDeCodigo(pc850), "1B 74 02"},
    {"pagina 852", ppEscPosEpson, PaginaDeCodigo(pc852), "1B 74 12"},
    {"pagina 860", ppEscPosEpson, PaginaDeCodigo(pc860), "1B 74 03"},
    {"pagina 1252", ppEscPosEpson, PaginaDeCodigo(pc1252), "1B 74 10"},
    {"pagina utf8", ppEscPosEpson, PaginaDeCodigo(pcUTF8), ""},
    {"inicializacao", ppEscPosEpson,
     [](TZEDiPosPrinter& p) { return p.ClasseComandos().ComandoInicializa(); }, "1B 32 1B 74 02"},
    {"zera e inicializa", ppEscPosEpson, T("</zera>"), "1B 40 1B 32 1B 74 02"},
    {"gaveta 1", ppEscPosEpson, T("</abre_gaveta>"), "1B 70 00 32 C8"},
    {"gaveta 2", ppEscPosEpson, T("<abre_gaveta>2</abre_gaveta>"), "1B 70 01 32 C8"},
    {"corte total", ppEscPosEpson, T("</corte_total>"), "20 0A 20 0A 1D 56 00"},
    {"corte parcial", ppEscPosEpson, T("</corte_parcial>"), "20 0A 20 0A 1D 56 01"},
    {"corte sem cortar o papel", ppEscPosEpson,
     [](TZEDiPosPrinter& p) {
         // With cutting turned off the paper still advances: the two feed lines stay and the cut
         // bytes alone disappear.
         p.CortaPapel = false;
         return Tags(p, "</corte>");
     },
     "20 0A 20 0A"},
    {"corte conforme o tipo", ppEscPosEpson,
     [](TZEDiPosPrinter& p) {
         // The generic cut tag takes its kind from this setting, so the result equals that of the
         // partial cut tag, ending in 1D 56 01.
         p.TipoCorte = ctParcial;
         return Tags(p, "</corte>");
     },
     "20 0A 20 0A 1D 56 01"},
    {"beep", ppEscPosEpson, T("</beep>"), "1B 28 41 05 00 61 64 01 32 32"},
    {"pulo e retorno", ppEscPosEpson, T("</lf></cr></pular_linhas>"), "20 0A 0D 20 0A 20 0A"},
    {"modo pagina", ppEscPosEpson, T("<mp></mp_imprimir></mp>"), "1B 4C 1B 0C 1B 0C 1B 53"},
    {"regiao do modo pagina", ppEscPosEpson,
     T("<mp_direcao>1</mp_direcao><mp_esquerda>10</mp_esquerda><mp_topo>20</mp_topo><mp_largura>300</"
       "mp_largura>"
       "<mp_altura>400</mp_altura><mp_espaco>0</mp_espaco></mp_configurar>"),
     "1B 54 03 1B 32 1B 57 0A 00 14 00 2C 01 90 01"},
    {"posicao no modo pagina", ppEscPosEpson, T("<mp_pos>5,300</mp_pos><mp_pos>7</mp_pos>"),
     "1B 24 05 00 1D 24 2C 01 1B 24 07 00 1D 24 00 00"},
    {"logo pelas duas chaves", ppEscPosEpson, T("</logo>"), "1D 28 4C 06 00 30 45 20 20 01 01"},
    {"logo legado ampliado", ppEscPosEpson,
     ComLogo('1', 0, 2, 2, [](TZEDiPosPrinterClass& c) { return c.ComandoLogo(); }), "1C 70 01 03"},
    {"logo ignorado", ppEscPosEpson, T("<logo_imprimir>0</logo_imprimir></logo>"), ""},
    {"gravar logo guarda o byte final", ppEscPosEpson,
     ComLogo(32, 32, 1, 1, [](TZEDiPosPrinterClass& c) { return c.GravarLogoRasterStr(Hex("FF"), 8, 1); }),
     "1D 28 4C 0D 00 '0C0' 20 20 01 08 00 01 00 '1' FF 01"},
    {"apagar logo", ppEscPosEpson,
     ComLogo(32, 33, 1, 1, [](TZEDiPosPrinterClass& c) { return c.ApagarLogo(); }),
     "1D 28 4C 04 00 30 42 20 21"},
    {"imagem raster", ppEscPosEpson,
     [](TZEDiPosPrinter& p) { return p.ClasseComandos().ComandoImprimirImagemRasterStr(Hex("F0"), 4, 1); },
     "1D 28 4C 0B 00 '0p0' 01 01 '1' 04 00 01 00 F0 1D 28 4C 02 00 30 32"},
    {"italico nao existe", ppEscPosEpson, T("<i>x</i>"), "'x'"},
    {"cheque", ppEscPosEpson,
     [](TZEDiPosPrinter& p) {
         // Joins both commands so that one string covers selecting and ejecting the cheque. The 3
         // appears as 1E, that is 30, ten times the argument, just as the CMC7 case below turns 2
         // into 14, that is 20.
         return p.ClasseComandos().ComandoSelecionarCheque(false, 3) +
                p.ClasseComandos().ComandoEjetarCheque();
     },
     "1B 3D 01 1B 66 00 1E 1B 4A 00 1D 28 47 02 00 30 04 1D 28 47 02 00 54 01 10 05 03 18 1B 53 1C 61 32 0C"},
    {"leitura cmc7", ppEscPosEpson, [](TZEDiPosPrinter& p) { return p.ClasseComandos().ComandoLerCMC7(2); },
     "1B 3D 01 1B 66 00 14 1B 4A 00 1C 28 66 08 00 00 FF 01 01 02 01 03 00 1C 61 30 01"},
};
// The prefix separates these instances from those of the second table, as both use the same test
// fixture and need distinct names.
INSTANTIATE_TEST_SUITE_P(EscPos, BytesDasFamilias, ::testing::ValuesIn(CasosEscPos));

// The same tags give different bytes here, and limits differ too: a bar width of 9 becomes 5 on
// Daruma, where a height of 20 rises to 32, that is 50, and a QR width of 12 becomes 8 on ZJiang.
// Daruma counts two bytes besides the QR content, so ABC gives 05 00. Where a family lacks a
// command, the tag vanishes and its content prints as text: 12345 for Code 128C on Bematech. The
// text model still pads EAN-13 content, so 123 comes out as 000000000123.
const CasoComando CasosOutrasFamilias[] = {
    {"bematech negrito", ppEscBematech, T("<n></n>"), "1B 45 1B 46"},
    {"bematech fonte normal", ppEscBematech, T("</fn></fa></fb>"), "1B 21 00 1B 48 1B 35 1B 48 1B 0F"},
    {"bematech altura dupla", ppEscBematech, T("<a></a>"), "1B 64 01 1B 64 00"},
    {"bematech code128b sem prefixo", ppEscBematech, T("<code128b>ABC</code128b>"),
     "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 03 'ABC'"},
    {"bematech code128c nao suportado", ppEscBematech, T("<code128c>12345</code128c>"), "'12345'"},
    {"bematech qrcode", ppEscBematech, T("<qrcode>ABC</qrcode>"), "1D 6B 51 00 08 00 01 03 00 'ABC'"},
    {"bematech pagina 437", ppEscBematech, PaginaDeCodigo(pc437), "1B 74 03"},
    {"bematech pagina 860", ppEscBematech, PaginaDeCodigo(pc860), "1B 74 04"},
    {"bematech pagina utf8", ppEscBematech, PaginaDeCodigo(pcUTF8), "1B 74 08"},
    {"bematech pagina 852", ppEscBematech, PaginaDeCodigo(pc852), ""},
    {"bematech inicializacao", ppEscBematech,
     [](TZEDiPosPrinter& p) { return p.ClasseComandos().ComandoInicializa(); }, "1D F9 20 00 1B 32 1B 74 02"},
    {"bematech gavetas", ppEscBematech, T("</abre_gaveta><abre_gaveta>2</abre_gaveta>"), "1B 76 C8 1B 80 C8"},
    {"bematech corte", ppEscBematech, T("</corte_total></corte_parcial>"),
     "20 0A 20 0A 1B 77 20 0A 20 0A 1B 6D"},
    {"bematech beep", ppEscBematech, T("</beep>"), "1B 28 41 04 00 01 02 01 00"},
    {"bematech logo pelas chaves", ppEscBematech,
     ComLogo('0', '2', 3, 1, [](TZEDiPosPrinterClass& c) { return c.ComandoLogo(); }), "1C 70 02 01"},
    {"bematech logo ilegivel", ppEscBematech, T("</logo>"), "1C 70 01 00"},
    {"bematech imagem em colunas", ppEscBematech,
     [](TZEDiPosPrinter& p) { return p.ClasseComandos().ComandoImprimirImagemRasterStr(Hex("80"), 1, 1); },
     "1B 33 10 1B 2A 21 08 00 80 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 0A 1B "
     "32"},
    {"elgin gaveta", ppEscVox, T("<abre_gaveta>2</abre_gaveta>"), "1B 76 6E C8"},
    {"elgin qrcode", ppEscVox, T("<qrcode>ABC</qrcode>"), "1D 6F 00 04 00 02 1D 6B 0B 'LA,ABC' 00"},
    {"daruma fontes", ppEscDaruma, T("</fn></fa></fb><i></i><a>"),
     "1B 21 00 12 14 1B 0F 1B 34 01 1B 34 00 1B 77 01"},
    {"daruma alinhamento", ppEscDaruma, T("</ae></ce></ad>"), "1B 6A 00 1B 6A 01 1B 6A 02"},
    {"daruma ean13", ppEscDaruma, T("<ean13>123456789012</ean13>"), "1B 62 01 02 32 00 '123456789012' 00"},
    {"daruma code128 e barras configuradas", ppEscDaruma,
     T("<barra_largura>9</barra_largura><barra_altura>20</barra_altura><barra_mostrar>1</barra_mostrar>"
       "<code128>AB</code128>"),
     "1B 62 05 05 32 01 'AB' 00"},
    {"daruma qrcode", ppEscDaruma, T("<qrcode>ABC</qrcode>"), "1B 81 05 00 04 00 'ABC'"},
    {"daruma qrcode com nivel", ppEscDaruma, T("<qrcode_error>3</qrcode_error><qrcode>A</qrcode>"),
     "1B 81 03 00 04 'HA'"},
    {"daruma gaveta logo beep corte", ppEscDaruma, T("</abre_gaveta></logo></beep></corte_total>"),
     "1B 70 16 08 16 09 07 20 0A 20 0A 1B 6D"},
    {"daruma inicializa configurando", ppEscDaruma,
     [](TZEDiPosPrinter& p) { return p.ClasseComandos().ComandoInicializa(); },
     "1B C6 'XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX1XXXXXXXXX' 1B 32"},
    {"diebold qrcode", ppEscDiebold, T("<qrcode>ABC</qrcode>"),
     "1B 28 6B 03 00 31 42 30 1B 28 6B 03 00 31 43 04 1B 28 6B 03 00 31 45 30 1B 28 6B 06 00 31 50 30 'ABC' "
     "1B 28 6B 03 00 31 51 30"},
    {"diebold qrcode centralizado", ppEscDiebold, T("</ce><qrcode>A</qrcode>"),
     "1B 61 01 1B 28 6B 03 00 31 42 31 1B 28 6B 03 00 31 43 04 1B 28 6B 03 00 31 45 30 1B 28 6B 04 00 31 50 "
     "30 'A' "
     "1B 28 6B 03 00 31 51 30"},
    {"diebold italico e expandido", ppEscDiebold, T("<i><e>"), "1B 34 1B 21 20 1B 34"},
    {"diebold code128c nao suportado", ppEscDiebold, T("<code128c>12</code128c>"), "'12'"},
    {"diebold code128a sem prefixo", ppEscDiebold, T("<code128a>AB</code128a>"),
     "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 02 'AB'"},
    {"diebold logo", ppEscDiebold,
     ComLogo('1', '5', 1, 1, [](TZEDiPosPrinterClass& c) { return c.ComandoLogo(); }), "1D 30 39 09"},
    {"diebold logo ilegivel", ppEscDiebold, T("</logo>"), "1D 30 39 00"},
    {"custom corte e beep", ppCustomPos, T("</corte_total></corte_parcial></beep>"),
     "20 0A 20 0A 1B 69 20 0A 20 0A 1B 6D"},
    {"custom italico no modo", ppCustomPos, T("<i><n><c>"), "1B 21 40 1B 21 48 1B 21 49"},
    {"custom modo pagina nao suportado", ppCustomPos, T("<mp></mp_configurar><mp_pos>1,2</mp_pos>"),
     "1B 24 01 00 1D 24 02 00"},
    {"custom qrcode", ppCustomPos, T("<qrcode>ABC</qrcode>"),
     "1D 28 6B 03 00 31 41 00 1D 28 6B 03 00 31 42 04 1D 28 6B 03 00 31 45 00 1D 28 6B 06 00 31 50 31 'ABC' "
     "1D 28 6B 03 00 31 51 31"},
    {"custom logo legado", ppCustomPos,
     ComLogo(1, 0, 1, 2, [](TZEDiPosPrinterClass& c) { return c.ComandoLogo(); }), "1C 70 01 02"},
    {"star beep", ppEscPosStar, T("</beep>"), "1B 1D 07 01 02 05"},
    {"star pagina 850", ppEscPosStar, PaginaDeCodigo(pc850), "1C 2E 1B 74 02"},
    {"star pagina utf8", ppEscPosStar, PaginaDeCodigo(pcUTF8), "1C 2E"},
    {"star gaveta", ppEscPosStar, T("<abre_gaveta>2</abre_gaveta>"), "10 14 01 00 06"},
    {"star imagem sem avanco", ppEscPosStar,
     ComLogo(32, 0, 1, 1,
             [](TZEDiPosPrinterClass& c) { return c.ComandoImprimirImagemRasterStr(Hex("80"), 1, 1); }),
     "1B 33 10 1B 2A 21 08 00 80 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 1B 32"},
    {"zjiang corte e beep", ppEscZJiang, T("</corte_total></beep>"), "20 0A 20 0A 1D 56 01 1B 42 01 03"},
    {"zjiang qrcode", ppEscZJiang, T("<qrcode_largura>12</qrcode_largura><qrcode>ABC</qrcode>"),
     "1B 5A 00 'L' 08 03 00 'ABC'"},
    {"zjiang modo pagina nao suportado", ppEscZJiang, T("<mp>x</mp>"), "'x'"},
    {"gprinter beep", ppEscGPrinter, T("</beep>"), "1B 42 01 03"},
    {"datecs beep e qrcode", ppEscDatecs, T("</beep><qrcode_error>1</qrcode_error><qrcode>ABC</qrcode>"),
     "07 1D 53 00 1D 51 06 04 02 03 00 'ABC'"},
    {"sunmi fontes no modo", ppEscSunmi, T("</fb><n><i>"), "1B 21 01 1B 21 09"},
    {"sunmi zera", ppEscSunmi, T("</reset>"), "1B 40 1B 4D 00"},
    {"sunmi qrcode", ppEscSunmi, T("<qrcode>ABC</qrcode>"),
     "1D 28 6B 04 00 31 41 00 00 1D 28 6B 03 00 31 43 04 1D 28 6B 03 00 31 45 30 1D 28 6B 06 00 31 50 30 "
     "'ABC' "
     "1D 28 6B 03 00 31 51 30"},
    {"sunmi logo nao suportado", ppEscSunmi, T("</logo><logo_kc1>1</logo_kc1>"), "'1'"},
    {"sunmi pagina", ppEscSunmi, PaginaDeCodigo(pc437), "1C 2E 1B 74 00"},
    {"epson p2 fontes", ppEscEpsonP2, T("<n></n><e></e><i></i></fn></fa></fb>"),
     "1B 47 1B 48 1B 57 31 1B 57 30 1B 34 1B 35 0F 12 0F"},
    {"epson p2 blocos sem comandos", ppEscEpsonP2, T("<qrcode>AB</qrcode><ce>C</ce><ean8>1</ean8>"),
     "'ABC1'"},
    {"epson p2 zera", ppEscEpsonP2, T("</reset>"), "1B 40 0F"},
    {"texto ignora os comandos", ppTexto, T("<n>a</n></corte_total></beep>"), "'a' 20 0A 20 0A"},
    {"texto imprime codigos como texto", ppTexto, T("<qrcode>ABC</qrcode><ean13>123</ean13>"),
     "'ABC000000000123'"},
};
INSTANTIATE_TEST_SUITE_P(OutrasFamilias, BytesDasFamilias, ::testing::ValuesIn(CasosOutrasFamilias));

// Covers storing, refusing and deleting a logo with the older command on one printer, so the key
// changes between the steps matter.
TEST(ComandosDasFamilias, LogoLegadoGravaUmaFaixaDeColunasDaAlturaToda)
{
    TZEDiPosPrinter p;
    p.SetModelo(ppEscPosEpson);
    p.ConfigLogo.KeyCode1 = 1;
    // Zero in the second key selects the older logo commands, which start with 1C. With both keys
    // in the printable range this model uses the 1D 28 4C ones, as the table above shows.
    p.ConfigLogo.KeyCode2 = 0;
    // 8 × 9 dots: one column band of two bytes, then zeros up to width × y × 8 bytes.
    const QByteArray raster = Hex("FF FF FF FF FF FF FF FF 80");
    // After the position 01 come the width, 08 00 for eight columns, and the height in bytes, 02
    // 00, since nine rows need two bytes per column.
    QByteArray esperado = Hex("1C 71 01 08 00 02 00");
    // The raster is stored by rows and the command by columns, so the picture is turned. Rows one
    // to eight are full, which gives FF to each column; row nine is 80, its leftmost dot, so the
    // first column ends in 80 and the other seven end in 00.
    esperado += Repetido("FF 80", 1) + Repetido("FF 00", 7);
    // The command announces 8 × 2 × 8 = 128 bytes. The band takes 16 of them, so 112 zeros must
    // follow, or the printer would take the next bytes it receives as logo data.
    esperado += QByteArray(8 * 2 * 8 - 16, '\0');
    EXPECT_EQ(p.ClasseComandos().GravarLogoRasterStr(raster, 8, 9).toHex(' '), esperado.toHex(' '));
    // The older definition keeps one logo, at position 1.
    p.ConfigLogo.KeyCode1 = '2';
    // The key is the character '2', which is read as position 2 and so refused. Reaching FAIL
    // would mean that the logo was accepted.
    try {
        p.ClasseComandos().GravarLogoRasterStr(raster, 8, 9);
        FAIL();
    } catch (const EPosPrinterException& e) {
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral(
                      "ZEDiPosPrinter gravando Logo em modo Legado (FS q), somente aceita a posição \"1\""));
    }
    // Returns to the position that the older definition accepts before the delete is checked.
    p.ConfigLogo.KeyCode1 = 1;
    // Deleting in this mode means storing a blank logo over the old one: width 1 and height 1 take
    // 1 × 1 × 8 = 8 zero bytes.
    EXPECT_EQ(p.ClasseComandos().ApagarLogo().toHex(' '),
              (Hex("1C 71 01 01 00 01 00") + QByteArray(8, '\0')).toHex(' '));
}

// A model, a pair of logo keys and an operation that the model must refuse with exactly this
// message.
struct CasoRecusa
{
    TZEDiPosPrinterModelo modelo;
    uint8_t kc1;
    uint8_t kc2;
    std::function<QByteArray(TZEDiPosPrinterClass&)> acao;
    // Holds UTF-8, as some messages have accents, so it is read with fromUtf8 and not as Latin-1.
    const char* mensagem;
};

// Each operation is a lambda on the command class, so one loop can try printing, storing and
// deleting on any model.
TEST(ComandosDasFamilias, ChavesDeLogoQueAFamiliaNaoAceitaSaoRecusadasComAMensagemDela)
{
    auto logo = [](TZEDiPosPrinterClass& c) { return c.ComandoLogo(); };
    auto gravar = [](TZEDiPosPrinterClass& c) { return c.GravarLogoRasterStr(Hex("FF"), 8, 1); };
    auto apagar = [](TZEDiPosPrinterClass& c) { return c.ApagarLogo(); };
    // The first two rows sit outside the range 32 to 126, one below it and one just above. The
    // other families want exactly 1 and 0. CustomPos gets those good keys in its last two rows, so
    // there the refusal comes from the operation itself.
    const CasoRecusa casos[] = {
        {ppEscPosEpson, 10, 32, logo, "KeyCode1 deve estar entre 32 a 126"},
        {ppEscPosEpson, 32, 127, gravar, "KeyCode2 deve estar entre 32 a 126"},
        {ppEscZJiang, 32, 32, logo, "EscZJiang apenas aceitas KeyCode1=1, KeyCode2=0"},
        {ppEscDatecs, 32, 32, apagar, "EscDatecs apenas aceitas KeyCode1=1, KeyCode2=0"},
        {ppCustomPos, 32, 32, logo, "Custom apenas aceitas KeyCode1=1, KeyCode2=0"},
        {ppCustomPos, 1, 0, gravar, "Comando GravarLogoRasterStr ainda não suportado na CustomPos"},
        {ppCustomPos, 1, 0, apagar, "Comando ApagarLogo ainda não suportado na CustomPos"},
        {ppEscBematech, 32, 32, gravar, "Bematech apenas aceitas KeyCode1=1, KeyCode2=0"},
        {ppEscBematech, 1, 1, apagar, "Bematech apenas aceitas KeyCode1=1, KeyCode2=0"},
    };
    for (const CasoRecusa& caso : casos) {
        // A new printer per row keeps the keys and model of one case from reaching the next.
        TZEDiPosPrinter p;
        p.SetModelo(caso.modelo);
        p.ConfigLogo.KeyCode1 = caso.kc1;
        p.ConfigLogo.KeyCode2 = caso.kc2;
        try {
            caso.acao(p.ClasseComandos());
            // Records the failure and goes on, so one model that accepts its keys does not hide
            // the results of the remaining rows. The expected message names the row.
            ADD_FAILURE() << caso.mensagem;
        } catch (const EPosPrinterException& e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(caso.mensagem));
        }
    }
}

// Building a QR code can change the printer's settings: the first call sends the width it found,
// 3, and leaves 4 behind for the next. The two calls must therefore run in this order and on the
// same printer.
TEST(ComandosDasFamilias, QRCodeLongoNaDarumaAlargaOModuloDoProximo)
{
    TZEDiPosPrinter p;
    p.SetModelo(ppEscDaruma);
    p.ConfigQRCode.SetLarguraModulo(3);
    // 300 characters plus the two bytes that this family counts with them make 302, or 012E, sent
    // low byte first as 2E 01. At this length the level byte is 'M', where the short code in the
    // table has 00.
    const QByteArray codigo(300, 'A');
    const QByteArray primeiro = p.ClasseComandos().ComandoQrCode(codigo);
    EXPECT_EQ(primeiro.left(6), Hex("1B 81 2E 01 03 'M'"));
    EXPECT_EQ(p.ConfigQRCode.LarguraModulo(), 4);
    EXPECT_EQ(p.ClasseComandos().ComandoQrCode(codigo).left(6), Hex("1B 81 2E 01 04 'M'"));
}

// The lengths go in one byte (bar codes) or two (QR codes): a content that does not fit is cut
// to the byte, prefix included, or refused, never sent with a length that wrapped round.
TEST(ComandosDasFamilias, ConteudoLongoNaoEstouraOComprimentoDoComando)
{
    TZEDiPosPrinter p;
    p.SetModelo(ppEscPosEpson);
    // The prefix adds two bytes to the count. With 253 characters the total is 255 and just fits
    // in a byte; with 254 it is 256, which would wrap to zero, so the content has to be cut from
    // there on.
    for (const int n : {253, 254, 255, 300}) {
        const QByteArray r = p.TagProcessor().TraduzirTexto("<code128>" + QByteArray(n, 'A') + "</code128>");
        // Finds the start of the bar code command, which the width, height and text settings
        // precede. The assertion below stops the test if it is absent, since the later indexes are
        // taken from this position.
        const qsizetype k = r.indexOf("\x1D\x6B\x49");
        ASSERT_GE(k, 0) << n;
        // The count byte follows the three command bytes, and the content starts at k + 4. Nothing
        // is sent after the content, so the rest of the string is its real length.
        EXPECT_EQ(uint8_t(r[k + 3]), r.size() - k - 4) << n;
        // The cut must fall at the end of the content: losing the prefix would change how the
        // printer reads the code.
        EXPECT_EQ(r.mid(k + 4, 2), "{B") << n;
    }
    // Epson counts three more bytes than the content, so 65532 gives 65535, the largest value of
    // two bytes, and 65533 would wrap. The same limit is expected of all four families, including
    // Daruma, which adds two.
    for (const TZEDiPosPrinterModelo modelo : {ppEscPosEpson, ppEscBematech, ppEscDaruma, ppEscZJiang}) {
        p.SetModelo(modelo);
        EXPECT_EQ(p.ClasseComandos().ComandoQrCode(QByteArray(65532, '1')).size() > 65532, true);
        try {
            p.ClasseComandos().ComandoQrCode(QByteArray(65533, '1'));
            ADD_FAILURE() << modelo;
        } catch (const EPosPrinterException& e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("QRCode muito grande"));
        }
    }
}

// A 24-dot bit-image line (ESC * 33) is read as exactly three bytes per column the command names:
// every line names the columns it carries, three bytes each, whatever the picture's width and
// height, so no text after the picture is taken as dots and no dot byte is printed as text.
TEST(ComandosDasFamilias, LinhasDeImagemEmColunasLevamTresBytesPorColunaNomeada)
{
    struct Caso
    {
        int largura;
        int altura;
        // The width rounded up to a multiple of eight, as the raster comes in whole bytes: 12
        // gives 16 and 20 gives 24.
        int colunas;
        // The number of 24-dot lines that the height needs, rounded up: 30 rows need two.
        int linhas;
    };
    const Caso casos[] = {{1, 1, 8, 1}, {8, 1, 8, 1}, {8, 2, 8, 1}, {12, 3, 16, 1}, {20, 30, 24, 2}};
    for (const TZEDiPosPrinterModelo modelo :
         {ppEscPosEpson, ppEscBematech, ppEscPosStar, ppCustomPos, ppEscSunmi}) {
        TZEDiPosPrinter p;
        p.SetModelo(modelo);
        // Selects the column image on Epson, which sends a raster picture with its default keys.
        // It is set for every model so that one loop can serve them all.
        p.ConfigLogo.KeyCode2 = 0;
        // These three end each image line with a line feed. Star and Sunmi send none, so the walk
        // must not expect one there.
        const bool avanco = modelo == ppEscPosEpson || modelo == ppEscBematech || modelo == ppCustomPos;
        for (const Caso& c : casos) {
            // Rounds up to whole bytes per row: a width of 12 takes (12 + 7) / 8 = 2.
            const int bytesLinha = (c.largura + 7) / 8;
            QByteArray linha(bytesLinha, char(0xFF));
            // Clears the padding bits of the last byte, so that the raster holds exactly the dots
            // of the picture. For 12 columns, 12 % 8 is 4 and FF shifted left by 4 leaves F0. A
            // width that fills its last byte needs no mask.
            if (c.largura % 8)
                linha[bytesLinha - 1] = char(uint8_t(0xFF << (8 - c.largura % 8)));
            const QByteArray raster = linha.repeated(c.altura);
            const QByteArray r =
                p.ClasseComandos().ComandoImprimirImagemRasterStr(raster, c.largura, c.altura);
            const QString caso = QStringLiteral("%1 %2x%3").arg(modelo).arg(c.largura).arg(c.altura);
            ASSERT_TRUE(r.startsWith(Hex("1B 33 10"))) << caso.toStdString();
            qsizetype k = 3;
            int linhas = 0;
            int pontos = 0;
            // Ends by itself at the closing command or at the end of the data, because mid returns
            // a shorter array there and the comparison fails.
            while (r.mid(k, 3) == Hex("1B 2A 21")) {
                // The column count comes low byte first: 08 00 is 8. Going through uint8_t keeps a
                // byte above 7F from turning negative.
                const int n = uint8_t(r[k + 3]) | uint8_t(r[k + 4]) << 8;
                EXPECT_EQ(n, c.colunas) << caso.toStdString();
                // Must stop the test and not just record a failure, since the dots and the
                // position after them are read by this count. Eight columns take 5 + 24 = 29
                // bytes.
                ASSERT_LE(k + 5 + 3 * n, r.size()) << caso.toStdString();
                for (const char byte : r.mid(k + 5, 3 * n))
                    pontos += std::popcount(uint8_t(byte));
                k += 5 + 3 * n;
                if (avanco) {
                    EXPECT_EQ(r.at(k), '\x0A') << caso.toStdString();
                    ++k;
                }
                ++linhas;
            }
            EXPECT_EQ(linhas, c.linhas) << caso.toStdString();
            // Every dot of the picture prints once; the pad columns and rows stay blank.
            EXPECT_EQ(pontos, c.largura * c.altura) << caso.toStdString();
            // The line spacing reset must be all that remains. Any extra byte would be printed as
            // text after the picture.
            EXPECT_EQ(r.mid(k), Hex("1B 32")) << caso.toStdString();
        }
    }
}

TEST(ComandosDasFamilias, CadaModeloTemSuaFamiliaEColunas)
{
    struct Caso
    {
        TZEDiPosPrinterModelo modelo;
        const char* nome;
        int condensadas;
        int expandidas;
    };
    // The plain text model has a single width of 48, Daruma fits 57 condensed columns, and the
    // others agree on 64 and 24. The name can differ from the enumerator: ppEscVox answers as
    // EscElgin.
    const Caso casos[] = {{ppTexto, "Texto", 48, 48},
                          {ppEscPosEpson, "EscPosEpson", 64, 24},
                          {ppEscBematech, "EscBematech", 64, 24},
                          {ppEscDaruma, "EscDaruma", 57, 24},
                          {ppEscVox, "EscElgin", 64, 24},
                          {ppEscDiebold, "EscDiebold", 64, 24},
                          {ppEscEpsonP2, "EscEpsonP2", 64, 24},
                          {ppCustomPos, "EscCustomPos", 64, 24},
                          {ppEscPosStar, "EscPosStar", 64, 24},
                          {ppEscZJiang, "EscZJiang", 64, 24},
                          {ppEscGPrinter, "EscGPrinter", 64, 24},
                          {ppEscDatecs, "EscDatecs", 64, 24},
                          {ppEscSunmi, "EscSunmi", 64, 24}};
    for (const Caso& c : casos) {
        TZEDiPosPrinter p;
        // Starts from another model, so that in all rows but the Sunmi one the second call has to
        // replace an earlier name and earlier column counts.
        p.SetModelo(ppEscSunmi);
        p.SetModelo(c.modelo);
        EXPECT_EQ(p.ClasseComandos().NomeModelo, QLatin1String(c.nome));
        EXPECT_EQ(p.GetColunasFonteCondensada(), c.condensadas) << c.nome;
        EXPECT_EQ(p.GetColunasFonteExpandida(), c.expandidas) << c.nome;
    }
}

// A value made of just a colon and spaces counts as empty and leaves no entry. Storing Modelo
// again replaces its value in place, so it stays ahead of Guilhotina, and a true value is kept as
// 1.
TEST(ComandosDasFamilias, InformacoesGuardadasSemDoisPontosNemSublinhado)
{
    TZEDiPosPrinter p;
    TZEDiPosPrinterClass& c = p.ClasseComandos();
    c.AdicionarInfo(QStringLiteral("Fabricante"), QStringLiteral(" : "));
    c.AdicionarInfo(QStringLiteral("Modelo"), QStringLiteral("_TM-T20 "));
    c.AdicionarInfoBool(QStringLiteral("Guilhotina"), true);
    c.AdicionarInfo(QStringLiteral("Modelo"), QStringLiteral("TM-T20X"));
    EXPECT_EQ(c.InfoImpressora, (QStringList{"Modelo=TM-T20X", "Guilhotina=1"}));
    EXPECT_EQ(c.ComandoPuloLinhas(3), Hex("20 0A 20 0A 20 0A"));
    // With no model chosen, the command returns the content as it came. The padding to twelve
    // digits seen with the text model belongs to the path through the tags.
    EXPECT_EQ(c.ComandoCodBarras("<ean13>", "123"), QByteArray("123"));
}

} // namespace
