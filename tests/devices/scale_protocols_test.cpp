/*
 * Checks what TZEDiBAL makes of the replies of many scale dialects, in two ways. The serial cases
 * pass a frame through a pseudo-terminal and read it with LePeso, so the request, the OnLePeso
 * callback and the port state are checked along with the number. The interpretation cases hand the
 * bytes straight to InterpretarResposta and open no port. In both, a negative result is a status,
 * such as -1 for unstable, -2 for negative, -10 for overload and -9 for a reply that does not fit
 * its frame. The last tests cover what one object remembers between replies.
 */
#include "devices/scale.h"
#include "support/ambiente_teste.h"
#include "support/parceiro_roteirizado.h"

#include <gtest/gtest.h>

namespace {

const char STX = 2, ETX = 3, SOH = 1;
// The count comes first: one byte of value 5. It must stay above CasosDeLeitura, whose rows copy
// it during static initialisation, because objects of one file are initialised in the order they
// are defined.
const QByteArray ENQ(1, 5);

// Joins pieces so that a control byte can stand next to digits. Written as one literal, \x0200125
// would be a single hex escape that runs on through the digits.
QByteArray Q(std::initializer_list<QByteArray> partes)
{
    QByteArray r;
    for (const QByteArray& p : partes)
        r += p;
    return r;
}
QByteArray B(char c)
{
    return QByteArray(1, c);
}

// A scale of each dialect on a pseudo-terminal: the scripted scale answers its request (or
// sends by itself) and the reading must be the weight or status code of its frame.
struct CasoLeitura
{
    const char* nome;
    TZEDiBALModelo modelo;
    QByteArray pedido; // empty: the scale sends by itself
    QByteArray resposta;
    // The exact value LePeso must return, so a row that expects a status holds the negative code
    // here.
    double peso;
    // The start counts from 1, and posFim works as a length, not as an end position: 3 and 6 over
    // "xx001250yy" take the six characters "001250", which give 1.25. Both at 0 leave the
    // component's own positions alone.
    int posIni = 0;
    int posFim = 0;
    int timeOut = 3000; // a reading that stays unstable is asked again until this passes
};

// GoogleTest finds this by argument lookup when it prints a parameter, so it must stay in the
// namespace of CasoLeitura. Without it a failing case would be shown as a dump of the struct's
// bytes.
std::ostream& operator<<(std::ostream& o, const CasoLeitura& c)
{
    return o << c.nome;
}

// The first base supplies the temporary folders that nomearPorta writes to, the second supplies
// GetParam. SetUp runs again for each row, so no port name passes from one case to the next.
class LeituraPelaSerial : public AmbienteDispositivosTeste, public ::testing::WithParamInterface<CasoLeitura>
{
};

TEST_P(LeituraPelaSerial, LeOPesoOuOEstadoDoQuadroDaBalanca)
{
    const CasoLeitura& c = GetParam();
    ParPty balancaFisica;
    // The answer is scripted before the scale is opened, so it is in place when LePeso sends its
    // first request.
    if (!c.pedido.isEmpty())
        balancaFisica.responder(c.pedido, c.resposta);
    TZEDiBAL balanca;
    // The model goes in while the scale is inactive, since SetModelo throws on an active one.
    balanca.SetModelo(c.modelo);
    balanca.SetPorta(nomearPorta(1, balancaFisica.caminho()));
    if (c.posIni || c.posFim) {
        balanca.SetPosIni(c.posIni);
        balanca.SetPosFim(c.posFim);
    }
    // Opened here and not left to LePeso, which would close the port again after the reading and
    // make the last check of Ativo fail. It also gives a scale that sends by itself an open line
    // before its frame is written.
    balanca.Ativar();
    if (c.pedido.isEmpty())
        balancaFisica.enviar(c.resposta);
    double lido = 0;
    QByteArray resposta;
    // The callback writes to locals by reference. Its weight, the return value and UltimoPesoLido
    // must agree, for status codes as well as for weights.
    balanca.OnLePeso = [&](double peso, const QByteArray& r) {
        lido = peso;
        resposta = r;
    };
    EXPECT_DOUBLE_EQ(balanca.LePeso(c.timeOut), c.peso);
    EXPECT_DOUBLE_EQ(lido, c.peso);
    EXPECT_DOUBLE_EQ(balanca.UltimoPesoLido(), c.peso);
    EXPECT_FALSE(resposta.isEmpty());
    // Only the start is compared, because an unstable reading is asked again and the request then
    // arrives several times.
    if (!c.pedido.isEmpty()) {
        EXPECT_TRUE(balancaFisica.recebido().startsWith(c.pedido))
            << balancaFisica.recebido().toHex(' ').constData();
    }
    // LePeso leaves the scale as it found it.
    EXPECT_TRUE(balanca.Ativo());
}

// The dialects scale the same digits differently, so a row's weight cannot be worked out from its
// digits alone: "00125" is 0.125 for Filizola and 1.25 for Digitron, while "001250" is 1.25 for
// Toledo, 12.5 for Alfa and 1250 for the 9091. Some replies carry several readings that must
// agree: five equal ones from the 2180 give 1.25, and a single 01.260 among them gives -1. An
// empty request in braces marks a scale that sends by itself.
const CasoLeitura CasosDeLeitura[] = {
    {"generica posicional", balGenerica, ENQ, "xx001250yy", 1.25, 3, 6},
    {"nenhum como generica", balNenhum, ENQ, "xx1,2500yy", 1.25, 3, 6},
    {"filizola", balFilizola, ENQ, Q({B(STX), "00125", B(ETX)}), 0.125},
    {"filizola instavel", balFilizola, ENQ, Q({B(STX), "I", B(ETX)}), -1, 0, 0, 300},
    {"toledo protocolo b", balToledo, ENQ, Q({B(STX), "001250", B(ETX)}), 1.25},
    {"toledo sobrepeso", balToledo, ENQ, Q({B(STX), "+SSS,SSS", B(ETX)}), -10},
    {"toledo 2090", balToledo2090, ENQ, Q({"inicio\r", B(STX), "ax", "a0001250", "zzzzz"}), 1.25},
    {"toledo 2180", balToledo2180, ENQ, QByteArray("`01.250\r").repeated(5), 1.25},
    {"toledo 2180 oscilando", balToledo2180, ENQ, "`01.250\r`01.250\r`01.250\r`01.260\r`01.250\r", -1},
    {"urano", balUrano, ENQ, "PESO L: 01,250kg", 1.25},
    {"urano negativo", balUrano, ENQ, "PESO L:-01,250kg", -2},
    {"lucastec", balLucasTec, ENQ, Q({B(STX), " 1,250 kg L 0,000 kg T 1,250 kg B \r"}).repeated(4), 1.25},
    {"magna", balMagna, "P", "\t 01,250 kg\r", 1.25},
    {"digitron", balDigitron, ENQ, Q({B(STX), "00125", B(ETX)}), 1.25},
    {"magellan", balMagellan, "W", Q({B(STX), "1250\r"}), 1.25},
    {"urano pop", balUranoPOP, ENQ, "PESO L: 01,250kg", 1.25},
    {"lider envia sozinha", balLider, {}, Q({B(SOH), " 1,250E", B(STX)}), 1.25},
    {"rinnert", balRinnert, ENQ, Q({"+001.250", B(ETX)}), 1.25},
    {"muller", balMuller, ENQ, Q({"+01.250", B(ETX)}), 1.25},
    {"saturno", balSaturno, ENQ,
     "\xB0\xB1,\xB2\xB5\xB0"
     "E",
     1.25},
    {"afts", balAFTS, ENQ, "X052.1  YZ", 1.25},
    {"libratek envia sozinha", balLibratek, {}, "ST,GS, 001.250 kg", 1.25, 7, 9},
    {"micheletti", balMicheletti, ENQ, "abc 01.250", 1.25},
    {"alfa em centesimos", balAlfa, ENQ, "abcd001250", 12.5},
    {"toledo 9091 sem dividir", balToledo9091_8530_8540, ENQ, Q({B(STX), "ab001250"}), 1250},
    {"weightech wt1000", balWeightechWT1000, ENQ, Q({"\n0", QByteArray(17, 'x'), " 01.250"}), 1.25},
    {"marel", balMarelCG62XL, ENQ, Q({B(STX), "abcdefghijklm", " 0001.250"}), 1.25},
    // The frame kept as the reply starts at its STX; the weight is still taken where the frame
    // puts it, whatever arrived before it.
    {"marel apos ruido", balMarelCG62XL, ENQ, Q({"ruido", B(STX), "abcdefghijklm", " 0001.250"}), 1.25},
    {"toledo eth apos ruido", balToledo, ENQ, Q({"xyz", B(STX), "02abc001250", QByteArray(48, '.'), B(ETX)}),
     1.25},
    {"weightech wt3000 abs", balWeightechWT3000_ABS, ENQ, "\n0abcdef01.250 xx", 1.25},
    {"toledo 2090n", balToledo2090N, ENQ, Q({B(STX), "aaz001250000000"}), 1.25},
    {"toledo 2090n instavel", balToledo2090N, ENQ, Q({B(STX), "axz001250000000"}), -1},
    {"toledo bcs21", balToledoBCS21, ENQ, Q({B(STX), "S+001.250\r"}), 1.25},
    {"toledo bcs21 negativo", balToledoBCS21, ENQ, Q({B(STX), "S-001.250\r"}), -2},
    {"precision envia sozinha", balPrecision, {}, Q({B(STX), "S 001250\r"}), 1.25},
    {"precision instavel", balPrecision, {}, Q({B(STX), "A 001250\r"}), -1},
    {"digitron ul", balDigitron_UL, ENQ, "D00125", 1.25},
    {"libratek wt3000ir", balLibratekWT3000IR, ENQ, "ST,GS,+ 001.250kg\r\n", 1.25},
    {"libratek wt3000ir negativo", balLibratekWT3000IR, ENQ, "OL,GS,-000.000kg\r\n", -2},
    {"toledo ti420", balToledoTi420, ENQ, QByteArray("`02.500\r").repeated(5), 2.5},
    {"weightech wt27r", balWeightechWT27R_ETH, ENQ, "ST,GS,NT 001250", 1.25},
    {"weightech wt27r sobrecarga", balWeightechWT27R_ETH, ENQ, "ST,GS,NT 999999", -10},
    {"capital", balCapital, ENQ, "E 1.250kg\r", 1.25},
    {"marte pede duas vezes", balMarte, Q({ENQ, "D05"}), "xx001250yy", 1.25, 3, 6},
    {"lenke envia sozinha", balLenkeLK2500, {}, Q({B(STX), "  001250  \r"}), 1.25},
    {"lenke negativa", balLenkeLK2500, {}, Q({B(STX), "  001250MN\r"}), -2},
    {"weigh tru-test", balWeighTRUTest, "{RW}", "[12.345]", 12.345},
    // A reply longer than 255 bytes is read whole, not cut to its count's low byte.
    {"weigh tru-test longa", balWeighTRUTest, "{RW}", "[12.345]" + QByteArray(252, ' '), 12.345},
    {"urano udc", balUranoUDC, QByteArray(1, 4), "PESO L: 02,000kg", 2.0},
    {"siciliano ip09", balSiciliano, ENQ, Q({B(STX), "abcd01.250xyz", B(ETX)}), 1.25},
    {"trentin", balTrentin, ENQ, Q({B(STX), "x0001250\r"}), 1.25},
    {"weightech wt3000ir fm", balWeightechWT3000IR_ABS, ENQ, "ST,GS,+ 001.250  kg", 1.25},
    {"weightech wt3000ir sobrecarga", balWeightechWT3000IR_ABS, ENQ, "OL,GS,+ 000.000  kg", -10},
};
// Cases are numbered by their place in the table, so a row put in the middle renumbers those after
// it. The row's nome shows up in the printed parameter, not in the test's name.
INSTANTIATE_TEST_SUITE_P(Dialetos, LeituraPelaSerial, ::testing::ValuesIn(CasosDeLeitura));

// How each dialect reads a reply, without a line: the edge cases of the protocol sheets.
struct CasoInterpretacao
{
    TZEDiBALModelo modelo;
    QByteArray resposta;
    // The expected weight or status code. There are no positions in this struct, so the generic
    // model, which needs them, has a test of its own below.
    double peso;
};

TEST(InterpretacaoDasBalancas, CadaDialetoLeSeusQuadros)
{
    // Neighbouring rows often differ in one detail that decides the result. Toledo reads an empty
    // reply as 0 while Digitron gives -9. For the 2090, a sixth trailing z turns 1.25 into 12.5.
    // For the WT27R, "kg" in the header keeps 001250 as 1250, where the serial table's frame
    // without it gives 1.25. For the WT3000IR_ABS, one blank fewer before "kg" is enough for -9.
    // For LucasTec, a net weight of 0,000 gives the gross, 1.0.
    const CasoInterpretacao casos[] = {
        {balToledo, Q({B(STX), "+III,III", B(ETX)}), -1},
        {balToledo, Q({B(STX), "-1,250", B(ETX)}), 1.25},
        {balToledo, Q({B(STX), "-III,III", B(ETX)}), -2},
        {balToledo, Q({B(STX), " 1,250kg\r"}), 1.25},
        {balToledo, Q({B(STX), "CCCCCC", B(ETX)}), -11},
        {balToledo, "", 0},
        {balFilizola, Q({B(STX), "00125", B(ETX)}), 0.125},
        {balFilizola, Q({B(STX), "001250000000", B(ETX)}), 1.25},
        {balToledo2090, Q({"a\n", B(STX), "ar", "a0001250", "zzzzz"}), -1.25},
        {balToledo2090, Q({"a\n", B(STX), "as", "a0001250", "zzzzz"}), -10},
        {balToledo2090, Q({"a\n", B(STX), "ax", "a0001250", "zzzzzz"}), 12.5},
        {balToledo2090, "sem linhas", -9},
        {balUrano, "  PESO L: 01,250kg", -1},
        {balLucasTec, Q({B(STX), " 0,500 kg L 2,000 kg T 1,000 kg B "}), -2},
        {balLucasTec, Q({B(STX), " 0,000 kg L 0,100 kg T 1,000 kg B "}), 1.0},
        {balLucasTec, Q({B(STX), "sem bruto"}), 0},
        {balDigitron, "", -9},
        {balDigitron, Q({B(STX), "xyz", B(ETX)}), -9},
        {balLider, Q({B(SOH), " 1,250I", B(STX)}), -1},
        {balMuller, "+001250", 1250},
        {balToledo9091_8530_8540, "001250", -9},
        {balToledo9091_8530_8540, Q({B(STX), "ab 001250"}), 1250},
        {balWeightechWT1000, Q({"\n1", QByteArray(17, 'x'), " 01.250"}), -1},
        {balWeightechWT1000, "\ncurto", 0},
        {balToledoBCS21, Q({B(STX), "S+001.250"}), 1.25},
        {balToledoBCS21, Q({B(STX), "D+001.250\r"}), -1},
        {balMarelCG62XL, Q({B(STX), "abcdefghijklm", "    01250"}), 1250},
        {balDigitron_UL, "", -9},
        {balLibratekWT3000IR, "OL,GS,+000.000kg", -10},
        {balLibratekWT3000IR, "XX", -9},
        {balWeightechWT27R_ETH, "I", -1},
        {balWeightechWT27R_ETH, "ST,kg,GS 001250", 1250},
        {balWeightechWT27R_ETH, "ST,GS,GS-001250", -2},
        {balCapital, "", 0},
        {balSiciliano, Q({B(STX), "abc-01.250xyz", B(ETX)}), -2},
        {balTrentin, "ab001250\r", 1.25},
        {balTrentin, Q({B(STX), "xOVER   \r"}), -10},
        {balWeightechWT3000IR_ABS, "ST,GS,+ 001.250  kg", 1.25},
        {balWeightechWT3000IR_ABS, "lixo\nUS,GS,+ 001.250  kg\r\n", -1},
        {balWeightechWT3000IR_ABS, "OL,GS,- 000.000  kg", -2},
        {balWeightechWT3000IR_ABS, "ST,GS,+ 001.250 kg", -9},
        {balWeightechWT3000IR_ABS, "ST,XX,+ 001.250  kg", -9},
        // Toledo's Ethernet frame: "02" after the STX, ETX 60 on, the weight 6 on.
        {balToledo, Q({B(STX), "02abc001250", QByteArray(48, 'x'), B(ETX)}), 1.25},
        // Toledo's P03 frame: CR 17th; bit 3 of its second character counts hundredths.
        {balToledo, Q({B(STX), "0ab001250xxxxxx\r"}), 1.25},
        {balToledo, Q({B(STX), "8ab001250xxxxxx\r"}), 12.5},
        // Magellan's long frame: the weight at 3, bit 3 of the 9th character counts hundredths.
        {balMagellan, Q({"ab001250", "0", QByteArray(12, 'x')}), 1.25},
        {balMagellan, Q({"ab001250", "8", QByteArray(12, 'x')}), 12.5},
        // Toledo 2090N: the third character says unstable, negative or overload by the tare.
        {balToledo2090N, Q({B(STX), "arz001250000000"}), -2},
        {balToledo2090N, Q({B(STX), "asz001250000000"}), -10},
        {balToledo2090N, Q({B(STX), "ayz001250000100"}), -1},
        {balToledo2090N, Q({B(STX), "asz001250000100"}), 0},
        {balToledo2090N, Q({B(STX), "aaz001250000100"}), 1.25},
        // Its weight field's own marks: unstable and overload, not an empty pan.
        {balToledo2090N, Q({B(STX), "aazIIIIII000000"}), -1},
        {balToledo2090N, Q({B(STX), "aazSSSSSS000000"}), -10},
        {balToledo2090N, Q({B(STX), "aaz??????000000"}), 0},
        // Siciliano IP10: gross less tare; a tare above the gross is negative.
        {balSiciliano, Q({B(STX), "abc02.000xxxxx00.500", B(ETX)}), 1.5},
        {balSiciliano, Q({B(STX), "abc00.500xxxxx02.000", B(ETX)}), -2},
        // Precision and Lenke: the status letters are no weight.
        {balPrecision, Q({B(STX), "G 001250\r"}), 0},
        {balPrecision, Q({B(STX), "M 001250\r"}), -2},
        {balLenkeLK2500, Q({B(STX), "  001250MP\r"}), -1},
        {balSaturno, "S", -10},
        {balAlfa, "I   xxxxxx", -1},
        {balUranoPOP, "TARA: 01,250kg", 0},
        {balUranoPOP, "xx 01,250 kg", 1.25},
        {balLider, Q({B(SOH), " 1,250X", B(STX)}), 0},
        {balAFTS, "XS       Z", -10},
    };
    for (const CasoInterpretacao& c : casos) {
        // A new object for each row, because a Toledo object that has met a variant A frame goes
        // on counting in hundredths. With one shared object, a row's result could depend on the
        // rows before it.
        TZEDiBAL balanca;
        balanca.SetModelo(c.modelo);
        // These rows have no name, so the message identifies a failure by the model and the reply
        // in hex.
        EXPECT_DOUBLE_EQ(balanca.InterpretarResposta(c.resposta), c.peso)
            << balanca.Protocolo().NomeModelo.toStdString() << " " << c.resposta.toHex(' ').constData();
    }
}

TEST(InterpretacaoDasBalancas, GenericaLeAsPosicoesDadas)
{
    TZEDiBAL balanca;
    // No model is chosen, so this is the default one. Until positions are given, a readable frame
    // still yields 0.
    EXPECT_DOUBLE_EQ(balanca.InterpretarResposta("xx001250yy"), 0);
    balanca.SetPosIni(3);
    balanca.SetPosFim(6);
    // Six characters are taken from the third on. "001250" has no separator and is divided by
    // 1000, while "1,2500" in the next check has one and is read as it stands, so both give 1.25.
    EXPECT_DOUBLE_EQ(balanca.InterpretarResposta("xx001250yy"), 1.25);
    EXPECT_DOUBLE_EQ(balanca.InterpretarResposta("xx1,2500yy"), 1.25);
    EXPECT_DOUBLE_EQ(balanca.InterpretarResposta("xxI     yy"), -1);
    EXPECT_DOUBLE_EQ(balanca.InterpretarResposta("xxN     yy"), -2);
    EXPECT_DOUBLE_EQ(balanca.InterpretarResposta("xxS     yy"), -10);
    EXPECT_DOUBLE_EQ(balanca.InterpretarResposta("xx?     yy"), 0);
}

TEST(InterpretacaoDasBalancas, ToledoProtocoloAPassaAContarEmCentesimos)
{
    TZEDiBAL balanca;
    balanca.SetModelo(balToledo);
    // Variant A: CR 21 after the STX; bit 3 of the 9th character set.
    const QByteArray a = Q({B(STX), "A001250", "8", QByteArray(12, '0'), "\r"});
    // The ninth character is '8', 0x38, which has bit 3 set, where '0', 0x30, does not. So 001250
    // counts as hundredths, 12.5.
    EXPECT_DOUBLE_EQ(balanca.InterpretarResposta(a), 12.5);
    EXPECT_EQ(balanca.Protocolo().Variante, QStringLiteral("Protocolo A"));
    // This frame carries no such bit, yet it is read as 12.5: the object keeps the scale it took
    // from the variant A frame.
    EXPECT_DOUBLE_EQ(balanca.InterpretarResposta(Q({B(STX), "001250", B(ETX)})), 12.5);
    // The same frame in a second object gives 1.25, so the memory belongs to the object and is not
    // shared.
    TZEDiBAL outra;
    outra.SetModelo(balToledo);
    EXPECT_DOUBLE_EQ(outra.InterpretarResposta(Q({B(STX), "001250", B(ETX)})), 1.25);
}

TEST(InterpretacaoDasBalancas, FormatoFm9GuardaALeituraValida)
{
    TZEDiBAL balanca;
    balanca.SetModelo(balWeightechWT3000IR_ABS);
    // Interpreting is enough to store the weight for this model; no LePeso is needed.
    balanca.InterpretarResposta("ST,GS,+ 002.000  kg");
    EXPECT_DOUBLE_EQ(balanca.UltimoPesoLido(), 2.0);
    // The -9 goes back to the caller but does not replace the stored 2.0, so UltimoPesoLido alone
    // does not show that the latest reply was refused.
    EXPECT_DOUBLE_EQ(balanca.InterpretarResposta("curto"), -9);
    EXPECT_DOUBLE_EQ(balanca.UltimoPesoLido(), 2.0);
}

} // namespace
