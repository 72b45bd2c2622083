/*
 * Builds CNAB 400 and CNAB 240 return files in memory by laying short texts over blank lines,
 * hands them to the engine, and checks the titles, the warnings and the beneficiary that come out.
 * The shared table from casosRetorno pairs the settings of a beneficiary with a file that suits
 * them; it drives both the reading test and the timing run at the end. The other tests hold their
 * own small tables or files, for refused files, warnings, beneficiary data and the code tables. In
 * the shared cases the settings must be applied before the lines are built, because several files
 * copy the account or agency from them.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

// The return files of the cooperative and regional banks, built from the layouts' position tables:
// what a file gives its titles, a file read twice, the beneficiary left alone unless the file is
// asked to give it, and a file with a bad line read whole or not at all.
namespace {

using namespace boleto;

// A line of the width with texts put at 1-based positions over it.
QString com(QString linha, std::initializer_list<std::pair<int, QString>> campos)
{
    // The layouts count columns from 1 and QString from 0, hence the minus one: a text of six
    // characters at 95 fills indexes 94 to 99. The text replaces as many characters as it has, so
    // the width holds as long as the field ends inside the line; one that ran past the end would
    // lengthen it. Fields go down in list order, so a later one overwrites an earlier one it
    // overlaps.
    for (const auto& [pos, texto] : campos)
        linha.replace(pos - 1, texto.size(), texto);
    return linha;
}

QString l400(std::initializer_list<std::pair<int, QString>> campos)
{
    // Columns no case sets stay blank rather than zero, so a case also shows how the reader takes
    // empty fields.
    return com(QString(400, QLatin1Char(' ')), campos);
}

QString l240(std::initializer_list<std::pair<int, QString>> campos)
{
    // The width matters beyond the reading itself: the timing test tells the two layouts apart by
    // a first line of 240 characters.
    return com(QString(240, QLatin1Char(' ')), campos);
}

QString cabecalho400(const char* banco, std::initializer_list<std::pair<int, QString>> campos)
{
    // The bank code lands on columns 77 to 79. The fields of the case are laid over the finished
    // prefix, so a text that reaches column 77 would overwrite the code.
    return com(l400({{1, QStringLiteral("02RETORNO01COBRANCA")}, {77, QString::fromLatin1(banco)}}), campos);
}

// Built once at start-up and shared by the CNAB 400 files here; only the record type in column 1
// is filled.
const QString kTrailer400 = l400({{1, QStringLiteral("9")}});

QString s(const char* texto)
{
    // One byte becomes one character, which keeps the columns true for the plain figures and
    // letters used as fields. Expected texts with accents go through fromUtf8 instead.
    return QString::fromLatin1(texto);
}

// What the beneficiary holds, to see that a file read against the settings leaves it alone.
QStringList dadosDoCedente(const TZEDiCedente& c)
{
    // The order is relied on elsewhere: CedenteDoArquivoSoQuandoPedido picks the CNPJ by index 1
    // and the agreement by index 6. A new entry belongs at the end, or those indexes must move
    // with it.
    return {c.Nome,    c.CNPJCPF(),   c.Agencia(), c.AgenciaDigito,
            c.Conta(), c.ContaDigito, c.Convenio,  c.CodigoCedente};
}

// One return file together with the settings it is read against and what its first title must
// hold.
struct CasoRetorno
{
    const char* nome;
    TZEDiTipoCobranca tipo;
    // Runs on a boleto that NovoBoleto has already filled, so it only changes what this file
    // needs; an empty lambda keeps those defaults.
    std::function<void(TZEDiCedente&)> cedente;
    // Takes the configured boleto because some files must repeat its account, agency or field
    // widths to be accepted as its own.
    std::function<QStringList(const TZEDiBoleto&)> linhas;
    // Null skips the comparison, for a file whose number is built from a width only known at run
    // time.
    const char* nossoNumero;
    // In cents: 19950 stands for 199.50.
    qint64 recebido;
};

void codigo(TZEDiCedente& c, const char* valor)
{
    // Sets the code that many of the files below repeat in their header, usually padded with zeros
    // to the width of the field.
    c.CodigoCedente = QString::fromLatin1(valor);
}

const std::vector<CasoRetorno>& casosRetorno()
{
    // Built on the first call and kept for the whole run, so references to its cases stay valid.
    // Most files carry different amounts in two fields, 200.00 and 199.50, so a reader that took
    // the wrong one would fail on the received value.
    static const std::vector<CasoRetorno> casos = {
        {"Sicredi CNAB 400", cobSicred, [](TZEDiCedente& c) { codigo(c, "321"); },
         [](const TZEDiBoleto&) {
             // The file gives eight figures of the number and the title must hold nine, with a
             // zero in front: 25200001 becomes 025200001. The header date is written year first,
             // unlike the day-first date that follows the occurrence in the detail line.
             return QStringList{
                 cabecalho400("748", {{27, s("00321")}, {95, s("20250307")}, {111, s("0000015")}}),
                 l400({{1, s("1")},
                       {14, s("A")},
                       {48, s("25200001")},
                       {109, s("06070325")},
                       {117, s("DOC1")},
                       {147, s("310325")},
                       {153, s("0000000020000")},
                       {254, s("0000000019950")},
                       {319, s("00")}}),
                 kTrailer400};
         },
         "025200001", 19950},
        {"Sicoob CNAB 400", cobBancoob, [](TZEDiCedente& c) { codigo(c, "123456"); },
         [](const TZEDiBoleto&) {
             // The text at 107 runs across three fields: 01 fills 107 and 108, the occurrence 06
             // falls on 109, and the date starts at 111.
             return QStringList{cabecalho400("756", {{95, s("070325")}}),
                                l400({{1, s("1")},
                                      {67, s("0000001")},
                                      {107, s("0106070325")},
                                      {153, s("0000000020000")},
                                      {254, s("0000000019950")}}),
                                kTrailer400};
         },
         "0000001", 19950},
        {"Banrisul CNAB 400", cobBanrisul, [](TZEDiCedente& c) { codigo(c, "1234567"); },
         [](const TZEDiBoleto&) {
             // The only CNAB 400 file of the table with two titles. The second is an entry with
             // occurrence 03 whose motives leave the middle pair blank, 01, two spaces, 16, which
             // must not stop the reading. Only the first title has its values checked, but both
             // enter the count compared between readings.
             return QStringList{
                 cabecalho400("041", {{27, s("0123")}, {31, s("1234567")}, {95, s("070325")}}),
                 l400({{1, s("1")},
                       {63, s("0000000001")},
                       {109, s("06070325")},
                       {153, s("0000000020000")},
                       {254, s("0000000019950")}}),
                 l400({{1, s("1")}, {63, s("0000000002")}, {109, s("03070325")}, {383, s("01  16")}}),
                 kTrailer400};
         },
         "0000000001", 19950},
        {"Banestes CNAB 400", cobBanestes, [](TZEDiCedente&) {},
         [](const TZEDiBoleto& b) {
             // The received value is worked out, not copied: 200.00 at 254 less 2.50 at 176 gives
             // the 197.50 expected. The header takes the last eleven figures of the configured
             // account.
             return QStringList{cabecalho400("021", {{27, Ultimos(SomenteDigitos(b.Cedente.Conta()), 11)}}),
                                l400({{1, s("102")},
                                      {4, s("11222333000181")},
                                      {63, s("00000001")},
                                      {109, s("06070325")},
                                      {176, s("0000000000250")},
                                      {254, s("0000000020000")}}),
                                kTrailer400};
         },
         "00000001", 19750},
        {"Mercantil CNAB 400", cobBancoMercantil, [](TZEDiCedente& c) { codigo(c, "123"); },
         [](const TZEDiBoleto& b) {
             // The account width and the number width are asked of the bank, so the columns stay
             // right if either changes. The number is zeros up to the maximum width with a 7 in
             // the last place, which is why the case has no fixed text to compare.
             const int conta = b.Banco.BancoClass().DefineTamanhoContaRemessa();
             return QStringList{
                 cabecalho400("389", {{27, s("00000000000000000123")}}),
                 l400({{1, s("102")},
                       {4, s("11222333000181")},
                       {26, s("0123")},
                       {30, PadEsquerda(SomenteDigitos(b.Cedente.Conta()), conta)},
                       {71, QString(b.Banco.TamanhoMaximoNossoNum(), QLatin1Char('0'))
                                .replace(b.Banco.TamanhoMaximoNossoNum() - 1, 1, QLatin1Char('7'))},
                       {109, s("06070325")},
                       {254, s("0000000019950")}}),
                 kTrailer400};
         },
         nullptr, 19950},
        {"Nordeste CNAB 400", cobBancoDoNordeste, [](TZEDiCedente&) {},
         [](const TZEDiBoleto& b) {
             // Agency and account come from the boleto, so the header matches its settings. The
             // text at 108 starts one column before the occurrence: 1 at 108, 06 at 109, the date
             // at 111. The date at 296 is the credit date of a settled title.
             return QStringList{
                 cabecalho400("004", {{27, b.Cedente.Agencia()}, {33, b.Cedente.Conta()}, {95, s("070325")}}),
                 l400({{1, s("102")},
                       {4, s("11222333000181")},
                       {63, s("0000123")},
                       {108, s("106070325")},
                       {254, s("0000000019950")},
                       {296, s("070325")}}),
                 kTrailer400};
         },
         "0000123", 19950},
        {"BRB arquivo do banco", cobBRB, [](TZEDiCedente&) {},
         [](const TZEDiBoleto&) {
             // This layout departs from the others: the header carries no bank code at 77, dates
             // have a year of four figures, and the received value sits at 258 instead of 254. In
             // the text at 109 the first two figures are the occurrence and the other eight the
             // date.
             return QStringList{l400({{1, s("02RETORNO")}, {95, s("07032025")}}),
                                l400({{1, s("1")},
                                      {71, s("000000000042")},
                                      {109, s("0607032025")},
                                      {258, s("0000000019950")}}),
                                kTrailer400};
         },
         "000000000042", 19950},
        {"Ailos CNAB 400", cobBancoAilos, [](TZEDiCedente& c) { c.Convenio = QStringLiteral("123456"); },
         [](const TZEDiBoleto&) {
             // Detail lines here are of type 7 instead of 1, and the received value is at 306. The
             // number opens with 000123456, the same nine figures that close the header field at
             // 27.
             return QStringList{cabecalho400("085", {{27, s("01234000123456")}, {41, s("000001")}}),
                                l400({{1, s("7")},
                                      {64, s("00012345600000098")},
                                      {87, s("00")},
                                      {107, s("0106070325")},
                                      {306, s("0000000019950")}}),
                                kTrailer400};
         },
         "00012345600000098", 19950},
        {"UNICRED 091 CNAB 400", cobUnicredRS, [](TZEDiCedente& c) { codigo(c, "123"); },
         [](const TZEDiBoleto& b) {
             // The account is padded to twelve places from column 30 and so ends at 41, well
             // before the number at 71.
             return QStringList{cabecalho400("091", {{27, s("00000000000000000123")}}),
                                l400({{1, s("102")},
                                      {4, s("11222333000181")},
                                      {22, s("021")},
                                      {26, s("0123")},
                                      {30, PadEsquerda(SomenteDigitos(b.Cedente.Conta()), 12)},
                                      {71, s("0000000123")},
                                      {109, s("06070325")},
                                      {254, s("0000000019950")}}),
                                kTrailer400};
         },
         "0000000123", 19950},
        {"UNICRED DO BRASIL CNAB 400", cobUnicredES, [](TZEDiCedente& c) { codigo(c, "123"); },
         [](const TZEDiBoleto&) {
             // The fields at 254 and 306 both hold an amount; the expected 199.50 shows that the
             // received value comes from 306. The number is wider than the ten places this bank
             // works with outside a reading, which Unicred136OrigemMotivosECanal checks are
             // restored afterwards.
             return QStringList{
                 cabecalho400("136",
                              {{47, s("FARMACIA ZEFRA")}, {101, s("0000042")}, {108, s("00000000000123")}}),
                 l400({{1, s("102")},
                       {4, s("11222333000181")},
                       {18, s("0123")},
                       {23, s("00012345")},
                       {31, s("6")},
                       {46, s("00000000000000123")},
                       {109, s("06070325")},
                       {254, s("0000000020000")},
                       {306, s("0000000019950")}}),
                 kTrailer400};
         },
         "00000000000000123", 19950},
        {"UNICRED SC CNAB 400", cobUnicredSC, [](TZEDiCedente& c) { codigo(c, "123"); },
         [](const TZEDiBoleto& b) {
             // The header carries bank code 237, so the type chosen for the boleto, and not a code
             // of its own in the file, is what selects this reader.
             return QStringList{cabecalho400("237", {{27, s("00000000000000000123")}}),
                                l400({{1, s("102")},
                                      {4, s("11222333000181")},
                                      {22, s("009")},
                                      {26, s("0123")},
                                      {30, PadEsquerda(SomenteDigitos(b.Cedente.Conta()), 12)},
                                      {71, s("00000000123")},
                                      {109, s("06070325")},
                                      {254, s("0000000019950")}}),
                                kTrailer400};
         },
         "00000000123", 19950},
        {"CrediSIS CNAB 400", cobCrediSIS, [](TZEDiCedente& c) { c.Convenio = QStringLiteral("20471"); },
         [](const TZEDiBoleto& b) {
             // The agreement 20471 appears as 020471 in the header, padded to six places, and
             // opens the number as well: 020471 followed by 00125. The occurrence 06 is the second
             // pair of the text at 107.
             return QStringList{
                 cabecalho400("097",
                              {{27, s("0123")}, {32, Ultimos(b.Cedente.Conta(), 8)}, {41, s("020471")}}),
                 l400({{1, s("1")},
                       {63, s("02047100125")},
                       {81, s("00")},
                       {107, s("1806070325")},
                       {254, s("0000000019950")}}),
                 kTrailer400};
         },
         "02047100125", 19950},
        {"Banese CNAB 400", cobBanese, [](TZEDiCedente&) {},
         [](const TZEDiBoleto& b) {
             // The detail gives eight figures and the title must hold nine: 00017209 becomes
             // 000017209.
             return QStringList{cabecalho400("047", {{27, SomenteDigitos(b.Cedente.Conta())}}),
                                l400({{1, s("102")},
                                      {4, s("11222333000181")},
                                      {63, s("00017209")},
                                      {109, s("06070325")},
                                      {254, s("0000000019950")}}),
                                kTrailer400};
         },
         "000017209", 19950},
        // CNAB 240.
        {"Sicredi CNAB 240", cobSicred, [](TZEDiCedente& c) { codigo(c, "12345"); },
         [](const TZEDiBoleto&) {
             // Column 8 tells the kind of line: 0 opens the file, 1 opens the batch, 3 is a
             // detail, 5 closes the batch and 9 closes the file. In a detail, columns 9 to 13 hold
             // the sequence, 14 the segment letter and 16 to 17 the occurrence. Segment T brings
             // the number and segment U the received value, and the two make one title.
             return QStringList{
                 l240({{1, s("74800000")}, {33, s("12345")}, {54, s("0123")}, {144, s("07032025")}}),
                 l240({{1, s("74800011")}}),
                 l240({{1, s("7480001300001T 06")}, {38, s("25200001")}, {82, s("000000000020000")}}),
                 l240({{1, s("7480001300002U 06")}, {93, s("000000000019950")}}),
                 l240({{1, s("74800015")}}),
                 l240({{1, s("74899999")}})};
         },
         "025200001", 19950},
        {"Sicoob CNAB 240", cobBancoob, [](TZEDiCedente&) {},
         [](const TZEDiBoleto& b) {
             // The text at 78 is two amounts of fifteen places side by side: 200.00 up to column
             // 92 and 199.50 from column 93. The title must take the second as received.
             return QStringList{
                 l240({{1, s("75600000")},
                       {53, s("00123")},
                       {59, PadEsquerda(SomenteDigitos(b.Cedente.Conta()), 12)},
                       {71, b.Cedente.ContaDigito},
                       {144, s("07032025")}}),
                 l240({{1, s("75600011")}, {18, s("2011222333000181")}}),
                 l240({{1, s("7560001300001T 06")}, {40, s("0000001")}, {58, s("1")}}),
                 l240({{1, s("7560001300002U 06")}, {78, s("000000000020000000000000019950")}}),
                 l240({{1, s("75600015")}}),
                 l240({{1, s("75699999")}})};
         },
         "0000001", 19950},
        {"Banrisul CNAB 240", cobBanrisul, [](TZEDiCedente&) {},
         [](const TZEDiBoleto& b) {
             // The CNPJ, agency and account sit in the line that opens the batch, not in the one
             // that opens the file as in some other layouts.
             return QStringList{l240({{1, s("04100000")}, {144, s("07032025")}}),
                                l240({{1, s("04100011")},
                                      {20, s("11222333000181")},
                                      {54, s("00123")},
                                      {60, PadEsquerda(SomenteDigitos(b.Cedente.Conta()), 12)}}),
                                l240({{1, s("0410001300001T 06")}, {38, s("00000001")}}),
                                l240({{1, s("0410001300002U 06")}, {93, s("000000000019950")}}),
                                l240({{1, s("04100015")}}),
                                l240({{1, s("04199999")}})};
         },
         "00000001", 19950},
        {"Banestes CNAB 240", cobBanestes, [](TZEDiCedente&) {},
         [](const TZEDiBoleto& b) {
             // Here the line that opens the file holds the CNPJ and the account, and the one that
             // opens the batch is blank after its T in column 9.
             return QStringList{l240({{1, s("02100000")},
                                      {19, s("11222333000181")},
                                      {59, PadEsquerda(SomenteDigitos(b.Cedente.Conta()), 12)},
                                      {144, s("07032025")}}),
                                l240({{1, s("02100011T")}}),
                                l240({{1, s("0210001300001T 06")}, {38, s("00000001")}, {58, s("1")}}),
                                l240({{1, s("0210001300002U 06")}, {93, s("000000000019950")}}),
                                l240({{1, s("02100015")}}),
                                l240({{1, s("02199999")}})};
         },
         "00000001", 19950},
        {"Ailos CNAB 240", cobBancoAilos, [](TZEDiCedente& c) { c.Convenio = QStringLiteral("123456"); },
         [](const TZEDiBoleto&) {
             // The received value is at 78 in this segment U, where the preceding cases read it at
             // 93. A single position for all banks would not do.
             return QStringList{
                 l240({{1, s("08500000")}, {18, s("211222333000181")}, {144, s("07032025")}}),
                 l240({{1, s("08500011")}}),
                 l240({{1, s("0850001300001T 06")}, {38, s("00012345600000098")}, {58, s("1")}}),
                 l240({{1, s("0850001300002U 06")}, {78, s("000000000019950")}}),
                 l240({{1, s("08500015")}}),
                 l240({{1, s("08599999")}})};
         },
         "00012345600000098", 19950},
        {"UNICRED 091 CNAB 240", cobUnicredRS, [](TZEDiCedente& c) { codigo(c, "123"); },
         [](const TZEDiBoleto&) {
             // Segment T holds 021 at 39 and the number only from 46, so the reader must step over
             // what precedes it.
             return QStringList{l240({{1, s("09100000")}, {18, s("211222333000181")}, {144, s("07032025")}}),
                                l240({{1, s("09100011")}}),
                                l240({{1, s("0910001300001T 06")}, {39, s("021")}, {46, s("0000000123")}}),
                                l240({{1, s("0910001300002U 06")}, {78, s("000000000019950")}}),
                                l240({{1, s("09100015")}}),
                                l240({{1, s("09199999")}})};
         },
         "0000000123", 19950},
        {"UNICRED DO BRASIL CNAB 240", cobUnicredES, [](TZEDiCedente& c) { codigo(c, "123"); },
         [](const TZEDiBoleto&) {
             // The 333 at 108 lies where other layouts keep an amount;
             // Unicred136OrigemMotivosECanal checks that it is taken as the settlement channel.
             return QStringList{
                 l240({{1, s("13600000")}, {18, s("211222333000181")}, {144, s("07032025")}}),
                 l240({{1, s("13600011")}}),
                 l240({{1, s("1360001300001T 06")}, {39, s("0000000000000000123")}, {59, s("DOC-9")}}),
                 l240({{1, s("1360001300002U 06")}, {78, s("000000000019950")}, {108, s("333")}}),
                 l240({{1, s("13600015")}}),
                 l240({{1, s("13699999")}})};
         },
         "0000000000000000123", 19950},
        {"CrediSIS CNAB 240", cobCrediSIS, [](TZEDiCedente& c) { c.Convenio = QStringLiteral("20471"); },
         [](const TZEDiBoleto&) {
             // Only the six figures at 52 are the number, without the agreement in front, while
             // the CNAB 400 file of the same bank gives 02047100125 with it.
             return QStringList{l240({{1, s("09700000")}, {18, s("211222333000181")}, {144, s("07032025")}}),
                                l240({{1, s("09700011")}}),
                                l240({{1, s("0970001300001T 06")}, {52, s("000125")}, {58, s("1")}}),
                                l240({{1, s("0970001300002U 06")}, {78, s("000000000019950")}}),
                                l240({{1, s("09700015")}}),
                                l240({{1, s("09799999")}})};
         },
         "000125", 19950},
        {"Banese CNAB 240", cobBanese, [](TZEDiCedente& c) { codigo(c, "123456"); },
         [](const TZEDiBoleto&) {
             // The agency 00023 answers to the 23 set in boletoDoCaso, and 123456 to the code set
             // by this case. The file date is in the line that opens the batch, at 192.
             return QStringList{l240({{1, s("04700000")}, {53, s("00023")}, {59, s("123456")}}),
                                l240({{1, s("04700011")}, {19, s("011222333000181")}, {192, s("07032025")}}),
                                l240({{1, s("0470001300001T 06")}, {42, s("000017209")}}),
                                l240({{1, s("0470001300002U 06")}, {93, s("000000000019950")}}),
                                l240({{1, s("04700015")}}),
                                l240({{1, s("04799999")}})};
         },
         "000017209", 19950},
    };
    return casos;
}

std::unique_ptr<TZEDiBoleto> boletoDoCaso(const CasoRetorno& c)
{
    // A new boleto comes back from each call, so nothing read for one case, or in one timing
    // round, reaches another.
    auto b = NovoBoleto(c.tipo);
    // Set before the settings of the case run, so a case could still override it. The CNAB 240
    // header of this bank writes the same agency as 00023.
    if (c.tipo == cobBanese)
        b->Cedente.SetAgencia(QStringLiteral("23"));
    c.cedente(b->Cedente);
    return b;
}

// Each file gives its titles, the same ones when it is read again, and leaves the beneficiary as
// it was configured.
TEST(CooperativasRetorno, CadaBancoLeSeusTitulosEDeixaOCedente)
{
    // A case added to the table is picked up here and by the timing test without further code.
    for (const CasoRetorno& c : casosRetorno()) {
        // Puts the name of the case on any failure inside the loop; without it the messages would
        // not tell which file broke.
        SCOPED_TRACE(c.nome);
        auto b = boletoDoCaso(c);
        // Taken after the settings of the case and before any reading, so any difference later
        // comes from the reading.
        const QStringList antes = dadosDoCedente(b->Cedente);
        // Built once, so the readings below get identical lines even if one of them changed the
        // boleto they were built from.
        const QStringList linhas = c.linhas(*b);
        // The second turn repeats the same checks on a boleto that already holds titles, which
        // shows that leftovers of the first reading do not leak into the result.
        for (int vez = 0; vez < 2; ++vez) {
            try {
                LerRetornoDasLinhas(*b, linhas);
            } catch (const BoletoError& e) {
                // The break leaves only this inner loop, since checking titles after a failed
                // reading would add noise to the report.
                ADD_FAILURE() << e.Mensagem().toStdString();
                break;
            }
            // ASSERT rather than EXPECT, because front() on an empty list is undefined. It ends
            // the whole test, so the cases after this one are not run.
            ASSERT_FALSE(b->ListadeBoletos.empty());
            const TZEDiTitulo& t = *b->ListadeBoletos.front();
            // Comparing std::string with a null pointer would be undefined, so a case without a
            // fixed number must be skipped here.
            if (c.nossoNumero) {
                EXPECT_EQ(t.NossoNumero().toStdString(), c.nossoNumero);
            }
            EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
            EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(c.recebido));
            EXPECT_EQ(dadosDoCedente(b->Cedente), antes);
        }
        // The count is taken after two readings and compared with a third. If titles were
        // appended, a file of one title would show 2 here and 3 afterwards.
        const int titulos = int(b->ListadeBoletos.size());
        LerRetornoDasLinhas(*b, linhas);
        EXPECT_EQ(int(b->ListadeBoletos.size()), titulos) << "a file read twice gives its titles once";
    }
}

// A line that cannot be read stops the reading naming it (Banrisul's CNAB 240 names the file): no
// title of the file stays and the beneficiary is as it was.
TEST(CooperativasRetorno, LinhaRuimNaoDeixaNada)
{
    struct Caso
    {
        const char* nome;
        TZEDiTipoCobranca tipo;
        QStringList linhas;
        // How the message must begin. The rest of the text is left open, so its wording can change
        // without touching the table.
        const char* linha;
    };
    // The three headers declared here serve the table of motives further down. They name a
    // beneficiary other than the configured one, which is why those files are read with
    // LeCedenteRetorno on.
    const QString ailos = cabecalho400("085", {{27, s("01234000123456")}, {47, s("OUTRA EMPRESA")}});
    const QString credisis =
        cabecalho400("097", {{27, s("0123")}, {32, s("00012345")}, {47, s("OUTRA EMPRESA")}});
    const QString sicoob =
        l240({{1, s("75600000")}, {53, s("00123")}, {59, s("000000012345")}, {71, s("6")}});
    // The segment T before the faulty segment Y has already described a title by the time the
    // reading stops, so an empty list shows that the title was discarded and not merely never
    // reached.
    const Caso casos[] = {
        {"Banrisul: PIX sem identificador",
         cobBanrisul,
         {l240({{1, s("04100000")}}),
          l240({{1, s("04100011")}, {20, s("11222333000181")}, {54, s("00123")}, {60, s("000000012345")}}),
          l240({{1, s("0410001300001T 06")}, {38, s("00000001")}}),
          l240({{1, s("0410001300002Y 04")}, {82, s("pix.exemplo.com.br/qr/1")}}), l240({{1, s("04100015")}}),
          l240({{1, s("04199999")}})},
         "Não foi possível realizar a leitura do arquivo de retorno"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto b = NovoBoleto(c.tipo);
        b->Cedente.CodigoCedente = QStringLiteral("123456");
        if (c.tipo == cobBanese)
            b->Cedente.SetAgencia(QStringLiteral("23"));
        // An agreement of up to six places reads the short CNAB 400 form.
        if (c.tipo == cobCrediSIS)
            b->Cedente.Convenio = QStringLiteral("20471");
        // With this on the file may write to the beneficiary, and this one holds an agency and an
        // account. Only then does finding the beneficiary unchanged prove anything about a failed
        // reading.
        b->LeCedenteRetorno = true;
        // A title present before the reading. The list must be empty afterwards, so a failed
        // reading also drops what was there before.
        b->CriarTituloNaLista();
        const QStringList antes = dadosDoCedente(b->Cedente);
        try {
            LerRetornoDasLinhas(*b, c.linhas);
            // Reached only when nothing was thrown; without it a file wrongly accepted would slip
            // past the catch below.
            ADD_FAILURE() << "the file was read";
        } catch (const BoletoError& e) {
            // fromUtf8 is needed because the expected text has accents; reading it as Latin-1
            // would split each accented letter in two.
            EXPECT_TRUE(e.Mensagem().startsWith(QString::fromUtf8(c.linha))) << e.Mensagem().toStdString();
        }
        EXPECT_TRUE(b->ListadeBoletos.empty());
        EXPECT_EQ(dadosDoCedente(b->Cedente), antes);
    }

    // A motive explains an occurrence and settles nothing: one left blank or unreadable is
    // reported naming its line, and the file is read.
    const Caso motivos[] = {
        {"Ailos: motivo em branco",
         cobBancoAilos,
         {ailos, l400({{1, s("7")}, {64, s("00012345600000001")}, {87, s("00")}, {109, s("06")}}),
          l400({{1, s("7")}, {64, s("00012345600000002")}, {109, s("03")}}), kTrailer400},
         "Linha 3"},
        {"CrediSIS: motivo que não é número",
         cobCrediSIS,
         {credisis, l400({{1, s("1")}, {63, s("00000000001")}, {81, s("00")}, {109, s("06")}}),
          l400({{1, s("1")}, {63, s("00000000002")}, {81, s("AB")}, {109, s("03")}}), kTrailer400},
         "Linha 3"},
        {"Sicoob: segmento W",
         cobBancoob,
         {sicoob, l240({{1, s("75600011")}, {18, s("2011222333000181")}}),
          l240({{1, s("7560001300001T 06")}, {40, s("0000001")}, {58, s("1")}}),
          l240({{1, s("7560001300002U 06")}}), l240({{1, s("7560001300003W 06")}, {29, s("XY")}}),
          l240({{1, s("75600015")}}), l240({{1, s("75699999")}})},
         "Linha 5"},
        {"Caixa: segmento W",
         cobCaixaEconomica,
         {l240({{1, s("10400000")}, {18, s("2")}}), l240({{1, s("10400011")}, {18, s("2011222333000181")}}),
          l240({{1, s("1040001300001T 06")}, {40, s("14000000000000123")}}),
          l240({{1, s("1040001300002U 06")}}), l240({{1, s("1040001300003W 06")}, {29, s("XY")}}),
          l240({{1, s("10400015")}}), l240({{1, s("10499999")}})},
         "Linha 5"},
        {"Banese: segmento W",
         cobBanese,
         {l240({{1, s("04700000")}, {53, s("00023")}, {59, s("12345")}, {64, s("6")}}),
          l240({{1, s("04700011")}, {19, s("011222333000181")}}),
          l240({{1, s("0470001300001T 06")}, {42, s("000017209")}}),
          l240({{1, s("0470001300002W 06")}, {29, s("X1")}}), l240({{1, s("04700015")}}),
          l240({{1, s("04799999")}})},
         "Linha 4"},
    };
    for (const Caso& c : motivos) {
        SCOPED_TRACE(c.nome);
        auto b = NovoBoleto(c.tipo);
        b->Cedente.CodigoCedente = QStringLiteral("123456");
        if (c.tipo == cobBanese)
            b->Cedente.SetAgencia(QStringLiteral("23"));
        if (c.tipo == cobCrediSIS)
            b->Cedente.Convenio = QStringLiteral("20471");
        // The headers of these files do not match the configured beneficiary. With this on the
        // data is taken from the file instead of the file being refused, so the test reaches the
        // motives.
        b->LeCedenteRetorno = true;
        // No try block here: an exception from a motive would itself fail the test, as these files
        // must be read to the end.
        LerRetornoDasLinhas(*b, c.linhas);
        EXPECT_FALSE(b->ListadeBoletos.empty());
        // Exactly one, so the other lines must pass without a warning, such as the first detail
        // with its motive 00. It also guards the first() below against an empty list.
        ASSERT_EQ(b->AvisosRetorno.size(), 1);
        EXPECT_TRUE(b->AvisosRetorno.first().startsWith(QString::fromLatin1(c.linha)))
            << b->AvisosRetorno.first().toStdString();
    }
}

// Asked to, a return gives the beneficiary the file's data; Banrisul's CNAB 400 file has no CNPJ or
// agreement to give and leaves them as they were.
TEST(CooperativasRetorno, CedenteDoArquivoSoQuandoPedido)
{
    struct Caso
    {
        const char* nome;
        TZEDiTipoCobranca tipo;
        QStringList linhas;
        // The agency as the beneficiary must hold it, in four places: 00456 in a CNAB 240 line
        // becomes 0456.
        const char* agencia;
    };
    // Its 22 characters from column 47 end at 68, short of the bank code at 77 in a CNAB 400
    // header. A name of more than 30 would overwrite that code.
    const QString nome = QStringLiteral("COOPERATIVA DO ARQUIVO");
    // Agencies, accounts and CNPJs here are chosen to differ from the settings. They must stay
    // different, or the first reading below would have no reason to refuse the file.
    const Caso casos[] = {
        {"Banrisul CNAB 400",
         cobBanrisul,
         {cabecalho400("041", {{27, s("0456")}, {31, s("7654321")}, {47, nome}}),
          l400({{1, s("1")}, {63, s("0000000001")}, {109, s("06")}}), kTrailer400},
         "0456"},
        {"Banrisul CNAB 240",
         cobBanrisul,
         {l240({{1, s("04100000")}, {73, nome}}),
          l240({{1, s("04100011")}, {20, s("11444777000161")}, {54, s("00456")}, {60, s("000007654321")}}),
          l240({{1, s("0410001300001T 06")}, {38, s("00000001")}}), l240({{1, s("04100015")}}),
          l240({{1, s("04199999")}})},
         "0456"},
        {"Nordeste",
         cobBancoDoNordeste,
         {cabecalho400("004", {{27, s("0456")}, {33, s("7654321")}, {47, nome}}),
          l400({{1, s("102")}, {4, s("11444777000161")}, {63, s("0000123")}, {109, s("06")}}), kTrailer400},
         "0456"},
        {"Ailos CNAB 400",
         cobBancoAilos,
         {cabecalho400("085", {{27, s("04560000765432")}, {47, nome}}),
          l400({{1, s("7")}, {64, s("00076543200000001")}, {87, s("00")}, {109, s("06")}}), kTrailer400},
         "0456"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Read against the settings, the file of another beneficiary is refused and changes nothing.
        auto b = NovoBoleto(c.tipo);
        // A value unlike the 7654321 of the files, so that the header cannot match by chance.
        b->Cedente.CodigoCedente = QStringLiteral("1234567");
        // Kept for two uses: to show that the refusal changed nothing, and later to show which
        // data an accepted file leaves alone.
        const QStringList antes = dadosDoCedente(b->Cedente);
        EXPECT_THROW(LerRetornoDasLinhas(*b, c.linhas), BoletoError);
        EXPECT_EQ(dadosDoCedente(b->Cedente), antes);
        // The same boleto is used again after the refusal, which also shows that a refused file
        // does not stop the next reading.
        b->LeCedenteRetorno = true;
        LerRetornoDasLinhas(*b, c.linhas);
        EXPECT_EQ(b->Cedente.Nome, nome);
        EXPECT_EQ(b->Cedente.Agencia(), QString::fromLatin1(c.agencia));
        // One title, not two: the refused reading must not have left one behind.
        ASSERT_EQ(b->ListadeBoletos.size(), 1u);
        // Indexes 1 and 6 are the CNPJ and the agreement in the order dadosDoCedente lists them.
        if (c.tipo == cobBanrisul && b->LayoutRemessa == c400) {
            EXPECT_EQ(b->Cedente.CNPJCPF(), antes[1]);
            EXPECT_EQ(b->Cedente.Convenio, antes[6]);
        }
    }
}

// The bank 136 return: the instruction an answer refers to, the motives given as text and the
// settlement channel; the nosso-número width comes back after the reading.
TEST(CooperativasRetorno, Unicred136OrigemMotivosECanal)
{
    auto b = NovoBoleto(cobUnicredES);
    b->Cedente.CodigoCedente = QStringLiteral("123");
    // Holds what both detail lines share; com lays the differing fields over a copy, leaving this
    // line as it is.
    const QString detalhe =
        l400({{1, s("102")}, {4, s("11222333000181")}, {18, s("0123")}, {23, s("00012345")}, {31, s("6")}});
    // Both details carry occurrence 02 and differ in the origin at 327, 02 against 00. The motives
    // at 319 are four pairs, 00, blank, E2 and 99, and end at column 326, right before the origin.
    LerRetornoDasLinhas(
        *b,
        {cabecalho400("136", {{108, s("00000000000123")}}),
         com(detalhe, {{46, s("12345678901234567")}, {109, s("02")}, {327, s("02")}}),
         com(detalhe, {{46, s("00000000000000002")}, {109, s("02")}, {319, s("00  E299")}, {327, s("00")}}),
         kTrailer400});
    // Guards the two indexed accesses below.
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    TZEDiBancoClass& banco = b->Banco.BancoClass();
    const TZEDiTitulo& baixa = *b->ListadeBoletos[0];
    // Seventeen figures, all kept, although the configured width is ten: the reading needs a wider
    // number for a while.
    EXPECT_EQ(baixa.NossoNumero(), QStringLiteral("12345678901234567"));
    // The lookup receives only the type, and both texts are asked after the whole file was read.
    // The origin must therefore have given the two lines different types.
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(baixa.OcorrenciaOriginal.Tipo),
              QStringLiteral("02-Pedido de Baixa"));
    const TZEDiTitulo& confirmado = *b->ListadeBoletos[1];
    EXPECT_EQ(banco.TipoOcorrenciaToDescricao(confirmado.OcorrenciaOriginal.Tipo),
              QStringLiteral("02-Instrução Confirmada"));
    // The blank pair comes out as 00, so the list keeps four entries and each motive keeps its
    // place.
    EXPECT_EQ(confirmado.MotivoRejeicaoComando, QStringList({QStringLiteral("00"), QStringLiteral("00"),
                                                             QStringLiteral("E2"), QStringLiteral("99")}));
    // Two texts for four motives: the pairs of 00 give none, E2 gives its own, and 99 gives an
    // empty one that still holds a place.
    EXPECT_EQ(
        confirmado.DescricaoMotivoRejeicaoComando,
        QStringList({QStringLiteral(
                         "E2 – Tipo de logradouro para o endereço do Pagador não compatível o CEP indicado"),
                     QString()}));
    // A width left at the wider value would affect whatever uses this boleto after the reading, so
    // it is checked here and again after the CNAB 240 files.
    EXPECT_EQ(b->Banco.TamanhoMaximoNossoNum(), 10);
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(confirmado.OcorrenciaOriginal.Tipo, 9),
              QStringLiteral("09 – Protestar"));
    // A motive without a text gives a fixed answer that starts with XX instead of the number asked
    // for.
    EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(confirmado.OcorrenciaOriginal.Tipo, 77),
              QStringLiteral("XX – Evento Não Mapeado"));
    // CNAB 240: the settlement channel of segment U, and no other expenses from its positions.
    struct Canal
    {
        const char* codigo;
        // Empty for a code without a description; the code itself must still be kept on the title.
        const char* texto;
    };
    // Both rounds use the same boleto, so the second also shows that the description of the first
    // channel is not carried over.
    for (const Canal& canal : {Canal{"333", "333 Pix"}, Canal{"999", ""}}) {
        // The channel fills 108 to 110 and the 50 that follows ends at 122. Taken together as one
        // amount of fifteen places they would give a value above zero, so the check on other
        // expenses would catch a reader that did so.
        LerRetornoDasLinhas(
            *b, {l240({{1, s("13600000")}, {18, s("211222333000181")}}), l240({{1, s("13600011")}}),
                 l240({{1, s("1360001300001T 06")}, {39, s("0000000000000000123")}, {214, s("C1")}}),
                 l240({{1, s("1360001300002U 06")}, {108, s(canal.codigo)}, {111, s("000000000050")}}),
                 l240({{1, s("13600015")}}), l240({{1, s("13699999")}})});
        ASSERT_EQ(b->ListadeBoletos.size(), 1u);
        const TZEDiTitulo& t = *b->ListadeBoletos[0];
        EXPECT_EQ(t.CodigoLiquidacao, QString::fromLatin1(canal.codigo));
        EXPECT_EQ(t.CodigoLiquidacaoDescricao, QString::fromUtf8(canal.texto));
        EXPECT_TRUE(t.ValorOutrasDespesas.zero());
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando,
                  QStringList({QStringLiteral("C1 - Situação do título Aberto")}));
    }
    // Repeated because the width must come back after a CNAB 240 reading too, not only after CNAB
    // 400.
    EXPECT_EQ(b->Banco.TamanhoMaximoNossoNum(), 10);
}

// The code tables of the banks as their returns read them: a code to its occurrence and back to
// its text, and a motive of the occurrence to its text, by layout.
TEST(CooperativasRetorno, TabelasDeOcorrenciasEMotivos)
{
    struct Caso
    {
        const char* nome;
        TZEDiTipoCobranca tipo;
        // Decides which table answers: code 9 of one bank gives one text in CNAB 400 and another
        // in CNAB 240.
        TZEDiLayoutRemessa layout;
        int ocorrencia;
        const char* descricao;
        int motivo;
        // Null means the motive is not checked, while an empty text demands that the lookup give
        // nothing back.
        const char* textoMotivo;
    };
    // The texts are compared whole, hyphen or long dash and spaces included. The number that opens
    // a text is not always the code asked for: motive 67 expects a text that starts with 66. Codes
    // without an entry, such as 45 or 99, expect the text of occurrence 02.
    const Caso casos[] = {
        {"CrediSIS 400: liquidação por conta", cobCrediSIS, c400, 7, "07-Liquidação por Conta", 3,
         "03-Liquidação por saldo"},
        {"CrediSIS 400: despesas de sustação", cobCrediSIS, c400, 97, "97-Despesas de Sustação de Protesto",
         0, nullptr},
        {"CrediSIS 400: comando recusado", cobCrediSIS, c400, 3, "03-Comando recusado", 67,
         "66-Título/carne rejeitado"},
        {"CrediSIS 400: baixa", cobCrediSIS, c400, 9, "09-Baixa de Título", 15, "15-Protestado"},
        {"CrediSIS 400: baixa sem motivo de liquidação", cobCrediSIS, c400, 9, "09-Baixa de Título", 1, ""},
        {"CrediSIS 240: baixa", cobCrediSIS, c240, 9, "09 – Baixa", 15, "15-Título Excluído"},
        {"CrediSIS 240: motivo de liquidação na baixa", cobCrediSIS, c240, 9, "09 – Baixa", 1, "Por saldo"},
        {"CrediSIS 240: franco de pagamento", cobCrediSIS, c240, 15, "15 – Franco de Pagamento", 0, nullptr},
        {"CrediSIS 400: código 04", cobCrediSIS, c400, 4, "02-Confirmação de Entrada de Título", 0, nullptr},
        {"Banese: código sem tabela", cobBanese, c400, 45, "02-Entrada Confirmada", 0, nullptr},
        {"Banese 400: código 29", cobBanese, c400, 29, "02-Entrada Confirmada", 0, nullptr},
        {"Banese 240: código 29", cobBanese, c240, 29, "29-Ocorrência do Sacado", 0, nullptr},
        {"Banese: baixa", cobBanese, c400, 9, "09-Baixa", 3, "03 - Outros Motivos"},
        {"Banese: liquidação", cobBanese, c400, 6, "06-Liquidação", 4, "COMPENSAÇÃO ELETRONICA"},
        {"Banese: confirmação sem motivos", cobBanese, c400, 2, "02-Entrada Confirmada", 4, ""},
        {"UNICRED 091 400: baixa rejeitada", cobUnicredRS, c400, 27, "27-Baixa Rejeitada", 77,
         "70-Transferencia para desconto nao permitido para a carteira"},
        {"UNICRED 091 400: motivo 70", cobUnicredRS, c400, 27, "27-Baixa Rejeitada", 70,
         "70 - Outros Motivos"},
        {"UNICRED 091 400: liquidação", cobUnicredRS, c400, 6, "06-Liquidação Normal", 5,
         "05 - Outros Motivos"},
        {"UNICRED 091 240: liquidação", cobUnicredRS, c240, 6, "06-Liquidação Normal", 5, ""},
        {"UNICRED 091: código 99", cobUnicredRS, c400, 99, "02-Entrada Confirmada", 0, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The layout is fixed when the boleto is made, before any code is looked up, because the
        // tables depend on it.
        auto b = NovoBoleto(c.tipo, c.layout);
        TZEDiBancoClass& banco = b->Banco.BancoClass();
        // The type found here feeds both lookups below, so a wrong mapping from the code shows up
        // in the text of the occurrence before the motive is checked.
        const TZEDiTipoOcorrencia tipo = banco.CodOcorrenciaToTipo(c.ocorrencia);
        EXPECT_EQ(banco.TipoOcorrenciaToDescricao(tipo), QString::fromUtf8(c.descricao));
        if (c.textoMotivo) {
            EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(tipo, c.motivo), QString::fromUtf8(c.textoMotivo));
        }
    }
}

TEST(CooperativasRetorno, TabelasDosBancosDoSulDoSudesteEDoNordeste)
{
    auto sicredi = NovoBoleto(cobSicred, c240);
    TZEDiBancoClass& s240 = sicredi->Banco.BancoClass();
    // Taken while the layout is still CNAB 240; swapping this with the change of layout below
    // would compare a type with itself.
    const TZEDiTipoOcorrencia desconto240 = s240.CodOcorrenciaToTipo(7);
    // Changes the layout on the existing boleto. The bank class must look at it on each lookup,
    // not keep the one it was made with, and from here s240 answers for CNAB 400 despite its name.
    sicredi->LayoutRemessa = c400;
    EXPECT_NE(s240.CodOcorrenciaToTipo(7), desconto240) << "code 07 is another occurrence in CNAB 400";
    // Code 99 has no entry of its own in either layout and must fall back to the text of
    // occurrence 02.
    for (TZEDiLayoutRemessa layout : {c400, c240}) {
        sicredi->LayoutRemessa = layout;
        EXPECT_EQ(s240.TipoOcorrenciaToDescricao(s240.CodOcorrenciaToTipo(99)),
                  QStringLiteral("02-Entrada Confirmada"));
    }
    // Sicoob reads codes 19 and 21 as one occurrence, which gives 19 back; 07 has no code of its own.
    auto sicoob = NovoBoleto(cobBancoob, c400);
    TZEDiBancoClass& sc = sicoob->Banco.BancoClass();
    // Two codes share one type, so going back is not an exact inverse: 21 goes in and 19 comes
    // out.
    EXPECT_EQ(sc.CodOcorrenciaToTipo(21), sc.CodOcorrenciaToTipo(19));
    EXPECT_EQ(sc.TipoOcorrenciaToCod(sc.CodOcorrenciaToTipo(21)), QStringLiteral("19"));
    EXPECT_EQ(sc.TipoOcorrenciaToDescricao(sc.CodOcorrenciaToTipo(7)),
              QStringLiteral("02-CONFIRMAÇÃO ENTRADA TÍTULO"));
    struct Caso
    {
        const char* nome;
        TZEDiTipoCobranca tipo;
        TZEDiLayoutRemessa layout;
        int ocorrencia;
        const char* descricao;
        // Kept as text because some motives are letters, such as AA, or mix both, such as 5X. Null
        // leaves the motive unchecked, as a null description does for the occurrence.
        const char* motivo;
        const char* textoMotivo;
    };
    const Caso casos[] = {
        {"Banestes: código sem tabela", cobBanestes, c400, 10, "02-Entrada Confirmada", nullptr, nullptr},
        {"Mercantil: liquidado", cobBancoMercantil, c400, 6, "06-Liquidado", nullptr, nullptr},
        {"Banrisul: baixa por pagamento", cobBanrisul, c240, 9, nullptr, "AA", "Baixa por pagamento"},
        {"Banrisul: baixa sem motivo", cobBanrisul, c240, 9, nullptr, "00", "00 - Outros Motivos"},
        {"Banrisul: motivo que não é número", cobBanrisul, c240, 9, nullptr, "5X", "00 - Outros Motivos"},
        {"Ailos 240: entrada rejeitada", cobBancoAilos, c240, 3, nullptr, "96",
         "Ocorrencia(02,03,26)- retorno não mapeado"},
    };
    // Each case gets its own boleto with the layout it names, so the order of the cases does not
    // matter.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto b = NovoBoleto(c.tipo, c.layout);
        TZEDiBancoClass& banco = b->Banco.BancoClass();
        const TZEDiTipoOcorrencia tipo = banco.CodOcorrenciaToTipo(c.ocorrencia);
        if (c.descricao) {
            EXPECT_EQ(banco.TipoOcorrenciaToDescricao(tipo), QString::fromUtf8(c.descricao));
        }
        if (c.motivo) {
            // LerInteiro is tested before its result is dereferenced, so a motive that is not a
            // number goes to the text lookup instead of to an empty value.
            const QString motivo = QString::fromLatin1(c.motivo);
            // Banrisul gives its motives as text, the others as numbers.
            const QString texto = c.tipo != cobBanrisul && LerInteiro(motivo)
                                      ? banco.CodMotivoRejeicaoToDescricao(tipo, int(*LerInteiro(motivo)))
                                      : banco.CodMotivoRejeicaoToDescricaoTexto(tipo, motivo);
            EXPECT_EQ(texto, QString::fromUtf8(c.textoMotivo));
        }
    }
    // Nordeste flags its errors by position; a settled title's credit date is no error.
    auto nordeste = NovoBoleto(cobBancoDoNordeste);
    // Takes agency and account from the boleto itself, so the file counts as its own and is read
    // without LeCedenteRetorno.
    const QString cabecalho =
        cabecalho400("004", {{27, nordeste->Cedente.Agencia()}, {33, nordeste->Cedente.Conta()}});
    const QString detalhe = l400({{1, s("102")}, {4, s("11222333000181")}, {63, s("0000123")}});
    // The number of an error is its column less 279: the 1 at 280 is error 1 and the 1 at 297 is
    // error 18. In the settled title the date 110325 also puts a 1 on columns 296 and 297, which
    // would read as errors 17 and 18 if the occurrence were not looked at first.
    LerRetornoDasLinhas(*nordeste, {cabecalho, com(detalhe, {{109, s("03")}, {280, s("1")}, {297, s("1")}}),
                                    com(detalhe, {{109, s("06")}, {296, s("110325")}}), kTrailer400});
    ASSERT_EQ(nordeste->ListadeBoletos.size(), 2u);
    // The texts come in the order of the columns, and unmarked columns add no empty entries
    // between them.
    EXPECT_EQ(
        nordeste->ListadeBoletos[0]->DescricaoMotivoRejeicaoComando,
        QStringList({QStringLiteral("01-Falta valor do IOC."), QStringLiteral("18-Vencimento Inválido.")}));
    EXPECT_TRUE(nordeste->ListadeBoletos[1]->DescricaoMotivoRejeicaoComando.isEmpty());
    // The same columns that hold flags in the rejected title give the credit date here, with the
    // year 25 taken as 2025.
    EXPECT_EQ(nordeste->ListadeBoletos[1]->DataCredito, QDate(2025, 3, 11));
}

// Nordeste gives each tariff of its list (02 to 06, 08, 12 to 107 and 110) the text of the bank
// 237 tariff table, as the Bic correspondent reads them; a tariff outside the list is "Outros".
TEST(CooperativasRetorno, NordesteTarifasComTexto)
{
    auto nordeste = NovoBoleto(cobBancoDoNordeste);
    auto bic = NovoBoleto(cobBicBanco);
    TZEDiBancoClass& n = nordeste->Banco.BancoClass();
    TZEDiBancoClass& b = bic->Banco.BancoClass();
    // Nordeste's returns carry no tariff code; its table serves the lookup by type.
    const TZEDiTipoOcorrencia tarifaN = toRetornoDebitoTarifas;
    const TZEDiTipoOcorrencia tarifaB = b.CodOcorrenciaToTipo(28);
    // The comparison of the two banks only makes sense if both lookups use the same type, so the
    // test stops here if code 28 of the second bank leads elsewhere.
    ASSERT_EQ(tarifaB, toRetornoDebitoTarifas);
    // The seven codes outside the continuous run; with the 96 from 12 to 107 the loop checks 103
    // tariffs.
    std::vector<int> comTexto = {2, 3, 4, 5, 6, 8, 110};
    for (int c = 12; c <= 107; ++c)
        comTexto.push_back(c);
    for (int c : comTexto) {
        const QString texto = n.CodMotivoRejeicaoToDescricao(tarifaN, c);
        EXPECT_EQ(texto, b.CodMotivoRejeicaoToDescricao(tarifaB, c)) << "tarifa " << c;
        // Needed beside the equality: two tables that both lacked a tariff would give the same
        // fallback text and pass as equal.
        EXPECT_FALSE(texto.contains(QStringLiteral("Outros Motivos"))) << "tarifa " << c;
    }
    // Fixed texts for a few listed codes, then the gaps at 1, 7 and 9 and the first code past the
    // run, 108. The fallback for 108 starts with 10, only two of its three figures.
    const std::pair<int, const char*> linhas[] = {
        {2, "02-Tarifa de permanência título cadastrado"}, {12, "12-Tarifa de registro"},
        {50, "50-Tarifa título baixado SUS/SEM/REM/CARTÓRIO"}, {110, "110-Tarifa reg/pagto Bradesco Expresso"},
        {1, "01 - Outros Motivos"}, {7, "07 - Outros Motivos"}, {9, "09 - Outros Motivos"},
        {108, "10 - Outros Motivos"}};
    for (const auto& [codigo, texto] : linhas)
        EXPECT_EQ(n.CodMotivoRejeicaoToDescricao(tarifaN, codigo), QString::fromUtf8(texto)) << codigo;
}

// Banese's segment U gives the occurrence and credit dates of eight places, each read only when
// it is not zeros.
TEST(CooperativasRetorno, BaneseDatasDoSegmentoU)
{
    auto b = NovoBoleto(cobBanese);
    // Agency 23 and code 123456 match the header below, which has 00023 at 53 and, from 59, 12345
    // followed directly by 6.
    b->Cedente.SetAgencia(QStringLiteral("23"));
    b->Cedente.CodigoCedente = QStringLiteral("123456");
    // The same segment T opens both titles. They share number and sequence, so finding two titles
    // also shows that equal numbers are not merged.
    const QString t = l240({{1, s("0470001300001T 06")}, {42, s("000017209")}});
    // The text at 138 is two dates of eight figures: 10 March 2025 up to column 145 and 11 March
    // 2025 from column 146. The second title has zeros in the first date only.
    LerRetornoDasLinhas(*b, {l240({{1, s("04700000")}, {53, s("00023")}, {59, s("12345")}, {64, s("6")}}),
                             l240({{1, s("04700011")}, {19, s("011222333000181")}}), t,
                             l240({{1, s("0470001300002U 06")}, {138, s("1003202511032025")}}), t,
                             l240({{1, s("0470001300004U 06")}, {138, s("0000000011032025")}}),
                             l240({{1, s("04700015")}}), l240({{1, s("04799999")}})});
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    EXPECT_EQ(b->ListadeBoletos[0]->DataOcorrencia, QDate(2025, 3, 10));
    EXPECT_EQ(b->ListadeBoletos[0]->DataCredito, QDate(2025, 3, 11));
    // Zeros must leave the date unset, and must not stop the credit date next to them from being
    // read.
    EXPECT_FALSE(b->ListadeBoletos[1]->DataOcorrencia.isValid());
    EXPECT_EQ(b->ListadeBoletos[1]->DataCredito, QDate(2025, 3, 11));
}

// Figures only: run with --gtest_also_run_disabled_tests on one core (taskset). Each bank's return
// file of this file's cases with its titles repeated to 10,000, read five times; the median beside
// splitting the same bytes into plain lines.
TEST(Desempenho, DISABLED_Retornos10MilTitulosDasCooperativas)
{
    // An upper bound: a model with more than one title is repeated fewer times, and the total is
    // rounded down to a multiple of its titles.
    constexpr int kTitulos = 10000;
    for (const CasoRetorno& c : casosRetorno()) {
        auto b = boletoDoCaso(c);
        const QStringList modelo = c.linhas(*b);
        // CNAB 240 opens and closes with two lines, for the file and for the batch; CNAB 400 with
        // one. The same count serves both ends.
        const int inicio = modelo.first().size() == 240 ? 2 : 1;
        // The middle of the file: of six CNAB 240 lines it takes the two segments, from index 2.
        const QStringList titulos = modelo.mid(inicio, modelo.size() - 2 * inicio);
        // Reads the model once, outside the timing, to learn how many titles it gives. It must
        // give at least one, as the count is a divisor below.
        LerRetornoDasLinhas(*b, modelo);
        const int porModelo = int(b->ListadeBoletos.size());
        QStringList linhas = modelo.mid(0, inicio);
        // A model of two titles is added 5,000 times and a model of one 10,000 times. The lines
        // are repeated as they are, so numbers and sequences repeat too.
        for (int i = 0; i < kTitulos / porModelo; ++i)
            linhas << titulos;
        linhas << modelo.mid(modelo.size() - inicio);
        // Turned into the bytes a device would deliver, one per character, with a line break after
        // the last line as well.
        QByteArray bytes = ParaWindows1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        std::vector<double> tempos, simples;
        for (int rodada = 0; rodada < 5; ++rodada) {
            // A new reader in each round, so no round pays for clearing the 10,000 titles of the
            // one before.
            auto leitor = boletoDoCaso(c);
            // The buffer works on bytes directly, so that array must outlive it and stay unchanged
            // through the rounds.
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            QElapsedTimer relogio;
            // Started once the reader exists and the buffer is open, so only the reading is timed.
            relogio.start();
            leitor->LerRetorno(&buffer);
            tempos.push_back(relogio.nsecsElapsed() / 1e9);
            // Checked after the time is stored, so the check is not part of the figure; it keeps a
            // fast but incomplete reading from passing as a good one.
            EXPECT_EQ(int(leitor->ListadeBoletos.size()), kTitulos / porModelo * porModelo) << c.nome;
            relogio.restart();
            qint64 soma = 0;
            // The baseline cuts at the line feed only, so the carriage return stays on each piece
            // and an empty piece follows the last line. Each piece goes to QString and back, to
            // count the cost of conversion as well.
            for (const QByteArray& linha : bytes.split('\n'))
                soma += QString::fromLatin1(linha).toLatin1().size();
            simples.push_back(relogio.nsecsElapsed() / 1e9);
            // Uses the sum, so the work of the baseline loop has a visible result and cannot
            // simply be dropped.
            EXPECT_GT(soma, 0);
        }
        // Sorted for the median: of five times, index 2 is the middle one, which a single slow
        // round does not move. Changing the number of rounds means changing that index.
        std::sort(tempos.begin(), tempos.end());
        std::sort(simples.begin(), simples.end());
        std::printf("return %s, %d titles: median %.3f s; plain lines %.3f s (ratio %.1f)\n", c.nome,
                    kTitulos / porModelo * porModelo, tempos[2], simples[2], tempos[2] / simples[2]);
    }
}

} // namespace
