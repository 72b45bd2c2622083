/*
 * Times the writing of remittances and the reading of returns for a set of banks, and prints
 * medians instead of judging them. The writing test generates a file, reads it back and times a
 * plain line-by-line copy of it as a yardstick. The reading test builds each bank's return in
 * memory from a table of header, title and trailer lines, then parses it with a new component each
 * round. Input is prepared outside the timed stretch in both. Their names start with DISABLED_, so
 * GoogleTest skips them unless disabled tests are asked for.
 */
#include "support/bancos_proprios.h"

#include "boleto/engine/texto_cnab.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace boleto;

// Used to build the input and also as the count expected after reading. The title number goes into
// fields as narrow as five digits (HSBC 400), so a much larger value would need those fields
// looked at first.
constexpr int kTitulosBancosProprios = 10000;
// Odd, so that the median is a time really measured: with 5 rounds the index is 5 / 2 = 2, the
// third smallest.
constexpr int kRodadasBancosProprios = 5;

// Takes the vector by value because sorting reorders it, and the caller's times stay in the order
// measured. It needs at least one time, since an empty vector has no element 0 to return. The
// median keeps one slow round, such as the first with cold caches, from moving the figure.
double medianaDosTempos(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The remittance's bytes written again as plain lines, in the same run: the floor of the figure.
double segundosComoLinhasSimples(const QByteArray& conteudo, const QString& arquivo)
{
    // Started before the file is opened, so opening, splitting, converting, writing and closing
    // all count towards the floor.
    QElapsedTimer relogio;
    relogio.start();
    QFile simples(arquivo);
    simples.open(QIODevice::WriteOnly);
    // Splitting on '\n' leaves a '\r' at the end of its piece, so CRLF endings survive. The trip
    // through QString gives back the same bytes, as Latin-1 maps each byte to one character, and
    // adds the cost of a text conversion to the floor.
    for (const QByteArray& linha : conteudo.split('\n'))
        simples.write(QString::fromLatin1(linha).toLatin1() + '\n');
    // Closing flushes what QFile still buffers, so it has to come before the clock is read or part
    // of the writing would go uncounted.
    simples.close();
    // Dividing by a floating-point 1e9 turns nanoseconds into seconds and keeps the fraction:
    // 25,000,000 ns gives 0.025.
    return relogio.nsecsElapsed() / 1e9;
}

} // namespace

// Figures only (run on one core with taskset): a 10,000-title remittance of every bank here in each
// layout it writes, five runs, the median beside the same bytes written as plain lines.
TEST(Desempenho, DISABLED_Remessas10MilTitulosDosBancosProprios)
{
    for (const BancoProprio& banco : BancosProprios()) {
        for (TZEDiLayoutRemessa layout : {c400, c240}) {
            // The flag tested is the one for the current layout, so a bank that writes only one of
            // the two gives one line of output, not two.
            if (!(layout == c400 ? banco.cnab400 : banco.cnab240))
                continue;
            // Built once per bank and layout, outside the timed part. The five rounds generate
            // from this same component.
            auto b = BoletoDoBancoProprio(banco, layout, kTitulosBancosProprios);
            // The folder and its files are removed when this goes out of scope, at the end of each
            // layout, so the large files do not pile up across banks.
            QTemporaryDir pasta;
            b->DirArqRemessa = pasta.path();
            std::vector<double> tempos, simples;
            for (int rodada = 0; rodada < kRodadasBancosProprios; ++rodada) {
                // A new name each round, remessa0.rem to remessa4.rem, so that no round finds the
                // file of an earlier one in its way.
                b->NomeArqRemessa = QStringLiteral("remessa%1.rem").arg(rodada);
                QElapsedTimer relogio;
                relogio.start();
                const QString nome = b->GerarRemessa(rodada + 1);
                // Read straight after the call, before the file is loaded again, so that only the
                // generation is measured.
                tempos.push_back(relogio.nsecsElapsed() / 1e9);
                QFile lido(nome);
                lido.open(QIODevice::ReadOnly);
                // The floor is measured in every round, next to the time it is compared with, so
                // both meet similar machine conditions. simples.txt is opened for writing only,
                // which truncates it, so each round starts from an empty file.
                simples.push_back(
                    segundosComoLinhasSimples(lido.readAll(), pasta.filePath(QStringLiteral("simples.txt"))));
            }
            // Each median is taken on its own, so t and s may come from different rounds. With t =
            // 0.060 and s = 0.020 the ratio printed is 3.0.
            const double t = medianaDosTempos(tempos), s = medianaDosTempos(simples);
            // The goal is only printed next to the ratio. No assertion depends on it, so a slow
            // run does not fail the test.
            std::printf(
                "remittance %-22s %s %d titles: median %.3f s; plain lines %.3f s (ratio %.1f, goal <= 4)\n",
                banco.nome, layout == c240 ? "CNAB240" : "CNAB400", kTitulosBancosProprios, t, s, t / s);
        }
    }
}

namespace {

// A return of one bank: its header lines, one title's detail lines for title i, and its trailers.
struct RetornoDeBanco
{
    const char* nome;
    // Several rows can share a type, as the 400 and 240 returns of one bank do. The layout then
    // shows only in the lines.
    TZEDiTipoCobranca tipo;
    // Null leaves Convenio as NovoBoleto set it. Just one row, Banco da Amazônia 400, gives a
    // value, and its header carries the same 314159.
    const char* convenio;
    QStringList cabecalho;
    // Called with i from 1 to the number of titles. It returns one line in the 400 layout and two,
    // segments T and U, in the 240 layout, and both lines must stand for a single title.
    std::function<QStringList(int)> titulo;
    QStringList rodape;
};

QString cabecalhoRetorno400(const char* banco, std::initializer_list<std::pair<int, QString>> campos)
{
    // The bank's own fields go in first and the common ones are laid over them, so the common ones
    // win if they overlap. Fields are given by position from 1 while replace() counts from 0:
    // index 76 is position 77, and index 94 is position 95. Each replacement is as long as the
    // text it removes, given a three-digit bank code, so nothing after it shifts.
    QString l = Linha(400, campos);
    l.replace(0, 9, QStringLiteral("02RETORNO"));
    l.replace(76, 3, QString::fromLatin1(banco));
    l.replace(94, 6, QStringLiteral("070325"));
    return l;
}

QString detalhe400(std::initializer_list<std::pair<int, QString>> campos)
{
    return Linha(400, campos);
}

} // namespace

// Figures only: reading a 10,000-title return of every reader of the banks here, five runs.
TEST(Desempenho, DISABLED_Retornos10MilTitulosDosBancosProprios)
{
    // The ABC Brasil 400 and BCO INDUSTRIAL lambdas capture this by reference, so it must be
    // declared outside the table and live as long as it.
    const QString cedente = QStringLiteral("11222333000181000123");
    // Returns a generator for one bank. The inner lambda copies the pointer, as a reference to the
    // parameter would dangle once the outer call returns. The pointer itself stays valid because
    // the callers pass string literals.
    const auto t240 = [](const char* banco) {
        return [banco](int i) {
            const QString b = QString::fromLatin1(banco);
            // The two lines of one title. Segment T carries the title number, at 38 and again at
            // 47, and U the amount and two eight-digit dates in a row, 07032025 at 138 and
            // 10032025 at 146. The record numbers 00001 and 00002 are the same for every title.
            return QStringList{Linha(240, {{1, b + QStringLiteral("0001300001T 06")},
                                           {38, ZerosEsquerda(i, 10)},
                                           {47, ZerosEsquerda(i, 10)},
                                           {58, QStringLiteral("1")},
                                           {82, QStringLiteral("000000000010000")}}),
                               Linha(240, {{1, b + QStringLiteral("0001300002U 06")},
                                           {78, QStringLiteral("000000000010000")},
                                           {138, QStringLiteral("0703202510032025")}})};
        };
    };
    const auto lote240 = [](const char* banco) {
        const QString b = QString::fromLatin1(banco);
        // Position 8 holds the record type: "00000" after the bank code gives 0, the file header,
        // and "00011" gives lot 0001 and type 1, the lot header.
        return QStringList{Linha(240, {{1, b + QStringLiteral("00000")},
                                       {18, QStringLiteral("211222333000181")},
                                       {33, QStringLiteral("3141592")},
                                       {144, QStringLiteral("07032025")}}),
                           Linha(240, {{1, b + QStringLiteral("00011")}})};
    };
    const auto fim240 = [](const char* banco) {
        return QStringList{Linha(240, {{1, QString::fromLatin1(banco) + QStringLiteral("99999")}})};
    };
    const QStringList fim400{Trailer400()};
    // Each row places the title number, the 06 and the amount where that bank's reader looks for
    // them, so positions cannot be copied from one row to another. Title numbers are padded to the
    // width of the field, since a shorter one would leave blanks inside it.
    const RetornoDeBanco casos[] = {
        {"BTG Pactual 240", cobBTGPactual, nullptr, lote240("208"),
         [](int i) {
             // Not built with t240: the number takes 11 digits, position 58 has two characters,
             // there is a single date, and a "04" is added at 214.
             return QStringList{Linha(240, {{1, QStringLiteral("2080001300001T 06")},
                                            {38, ZerosEsquerda(i, 11)},
                                            {58, QStringLiteral("01")},
                                            {82, QStringLiteral("000000000010000")},
                                            {214, QStringLiteral("04")}}),
                                Linha(240, {{1, QStringLiteral("2080001300002U 06")},
                                            {78, QStringLiteral("000000000010000")},
                                            {138, QStringLiteral("07032025")}})};
         },
         fim240("208")},
        {"ABC Brasil 240", cobBancoABCBrasil, nullptr, lote240("246"), t240("246"), fim240("246")},
        {"ABC Brasil 400",
         cobBancoABCBrasil,
         nullptr,
         {cabecalhoRetorno400("246", {})},
         [&](int i) {
             return QStringList{detalhe400({{1, QStringLiteral("102")},
                                            {4, cedente},
                                            {63, ZerosEsquerda(i, 10)},
                                            {108, QStringLiteral("106")},
                                            {153, QStringLiteral("0000000010000")}})};
         },
         fim400},
        {"Daycoval",
         cobDaycoval,
         nullptr,
         {cabecalhoRetorno400("707", {{27, QStringLiteral("000123")}})},
         [](int i) {
             return QStringList{detalhe400({{1, QStringLiteral("102")},
                                            {63, ZerosEsquerda(i, 8)},
                                            {109, QStringLiteral("06")},
                                            {153, QStringLiteral("0000000010000")}})};
         },
         fim400},
        {"Alfa",
         cobBancoAlfa,
         nullptr,
         {cabecalhoRetorno400("025", {{27, QStringLiteral("00000000000000000123")}})},
         [](int i) {
             return QStringList{detalhe400({{1, QStringLiteral("102")},
                                            {4, QStringLiteral("11222333000181")},
                                            {26, QStringLiteral("01230012345")},
                                            {63, ZerosEsquerda(i, 8)},
                                            {109, QStringLiteral("06")},
                                            {153, QStringLiteral("0000000010000")}})};
         },
         fim400},
        {"C6",
         cobBancoC6,
         nullptr,
         {cabecalhoRetorno400("336", {{39, QStringLiteral("000000000123")}})},
         [](int i) {
             // Written from 107, so "1006" puts 10 at 107 and the 06 at 109, the position where
             // the Daycoval row also has it.
             return QStringList{detalhe400({{1, QStringLiteral("102")},
                                            {63, ZerosEsquerda(i, 10)},
                                            {107, QStringLiteral("1006")},
                                            {153, QStringLiteral("0000000010000")}})};
         },
         fim400},
        {"Pefisa",
         cobBancoPefisa,
         nullptr,
         {cabecalhoRetorno400("174", {{27, QStringLiteral("0012345    6")}})},
         [](int i) {
             return QStringList{detalhe400({{1, QStringLiteral("102")},
                                            {71, ZerosEsquerda(i, 10)},
                                            {109, QStringLiteral("06")},
                                            {153, QStringLiteral("0000000010000")}})};
         },
         fim400},
        {"RENDIMENTO",
         cobBancoRendimento,
         nullptr,
         {cabecalhoRetorno400("633", {{27, QStringLiteral("00000000000123")}})},
         [](int i) {
             return QStringList{detalhe400({{1, QStringLiteral("102")},
                                            {38, ZerosEsquerda(i, 10)},
                                            {109, QStringLiteral("06")},
                                            {153, QStringLiteral("0000000010000")}})};
         },
         fim400},
        {"Bs2",
         cobBS2,
         nullptr,
         {cabecalhoRetorno400("218", {})},
         [](int i) {
             return QStringList{detalhe400({{1, QStringLiteral("1")},
                                            {60, ZerosEsquerda(i, 11)},
                                            {108, QStringLiteral("0106")},
                                            {154, QStringLiteral("0000000010000")}})};
         },
         fim400},
        {"INTER",
         cobBancoInter,
         nullptr,
         {cabecalhoRetorno400("077", {})},
         [](int i) {
             // The 06 sits at 90, as the last two digits of "11206" written from 87, and the
             // amount starts at 125, where most 400 rows have it at 153.
             return QStringList{detalhe400({{1, QStringLiteral("1")},
                                            {71, ZerosEsquerda(i, 11)},
                                            {87, QStringLiteral("11206")},
                                            {125, QStringLiteral("0000000010000")}})};
         },
         fim400},
        {"ORIGINAL",
         cobBancoOriginal,
         nullptr,
         {cabecalhoRetorno400("212", {})},
         [](int i) {
             return QStringList{detalhe400({{1, QStringLiteral("102")},
                                            {63, ZerosEsquerda(i, 10)},
                                            {108, QStringLiteral("106")},
                                            {153, QStringLiteral("0000000010000")}})};
         },
         fim400},
        {"BCO INDUSTRIAL",
         cobBancoIndustrialBrasil,
         nullptr,
         {cabecalhoRetorno400("604", {})},
         [&](int i) {
             return QStringList{detalhe400({{1, QStringLiteral("102")},
                                            {4, cedente},
                                            {63, ZerosEsquerda(i, 10)},
                                            {108, QStringLiteral("106")},
                                            {153, QStringLiteral("0000000010000")}})};
         },
         fim400},
        {"Votorantim",
         cobBancoVotorantim,
         nullptr,
         {cabecalhoRetorno400("655", {{27, QStringLiteral("0000000123")}})},
         [](int i) {
             return QStringList{detalhe400({{1, QStringLiteral("102")},
                                            {63, ZerosEsquerda(i, 10)},
                                            {99, QStringLiteral("0106")},
                                            {153, QStringLiteral("0000000010000")}})};
         },
         fim400},
        {"FIBRA",
         cobBancoFibra,
         nullptr,
         {cabecalhoRetorno400("224", {{27, QStringLiteral("000123")}})},
         [](int i) {
             return QStringList{detalhe400({{1, QStringLiteral("102")},
                                            {63, ZerosEsquerda(i, 10)},
                                            {90, QStringLiteral("06")},
                                            {153, QStringLiteral("0000000010000")}})};
         },
         fim400},
        {"Uniprime 400",
         cobUniprime,
         nullptr,
         {cabecalhoRetorno400("099", {{27, QStringLiteral("00000000000000000123")}})},
         [](int i) {
             return QStringList{detalhe400({{1, QStringLiteral("102")},
                                            {22, QStringLiteral("009 012300123456")},
                                            {71, ZerosEsquerda(i, 11)},
                                            {109, QStringLiteral("06")},
                                            {153, QStringLiteral("0000000010000")},
                                            {319, QStringLiteral("00")}})};
         },
         fim400},
        {"Uniprime 240", cobUniprime, nullptr, lote240("099"), t240("099"), fim240("099")},
        {"HSBC 400",
         cobHSBC,
         nullptr,
         {cabecalhoRetorno400(
             "399", {{28, QStringLiteral("0123      1234506")}, {109, QStringLiteral("00000123456")}})},
         [](int i) {
             // The number has just five digits here, so the modulo keeps it within 1 to 99999 and
             // the + 1 avoids zero: title 1 gives 00002 and title 10,000 gives 10001. Numbers stay
             // distinct up to 99,999 titles.
             return QStringList{detalhe400({{1, QStringLiteral("102")},
                                            {108, QStringLiteral("106")},
                                            {127, ZerosEsquerda(i % 99999 + 1, 5)},
                                            {153, QStringLiteral("0000000010000")},
                                            {319, QStringLiteral("00")}})};
         },
         fim400},
        {"HSBC 240",
         cobHSBC,
         nullptr,
         {Linha(240, {{1, QStringLiteral("39900000")},
                      {53, QStringLiteral("00123")},
                      {59, QStringLiteral("0000000123456")},
                      {144, QStringLiteral("07032025")}}),
          Linha(240, {{1, QStringLiteral("39900011")}, {19, QStringLiteral("011222333000181")}})},
         [](int i) {
             return QStringList{Linha(240, {{1, QStringLiteral("3990001300001T 06")},
                                            {38, ZerosEsquerda(i, 13)},
                                            {58, QStringLiteral("2")},
                                            {82, QStringLiteral("000000000010000")}}),
                                Linha(240, {{1, QStringLiteral("3990001300002U 06")},
                                            {78, QStringLiteral("000000000010000")}})};
         },
         fim240("399")},
        {"Banco da Amazônia 400",
         cobBancoDaAmazonia,
         "314159",
         {cabecalhoRetorno400("003",
                              {{27, QStringLiteral("01234 0012345")}, {41, QStringLiteral("314159")}})},
         [](int i) {
             // The blank fills position 63, so the ten digits of the number start at 64.
             return QStringList{detalhe400({{1, QStringLiteral("1")},
                                            {63, QStringLiteral(" ") + ZerosEsquerda(i, 10)},
                                            {107, QStringLiteral("0306")},
                                            {153, QStringLiteral("0000000010000")}})};
         },
         fim400},
        {"Banco da Amazônia 240", cobBancoDaAmazonia, nullptr, lote240("003"),
         [](int i) {
             // The number is written without padding, so its length varies from one digit to five
             // and the rest of the field is left as Linha fills it.
             return QStringList{Linha(240, {{1, QStringLiteral("0030001300001T 06")},
                                            {38, QString::number(i)},
                                            {58, QStringLiteral("3")},
                                            {82, QStringLiteral("000000000010000")}}),
                                Linha(240, {{1, QStringLiteral("0030001300002U 06")},
                                            {78, QStringLiteral("000000000010000")}})};
         },
         fim240("003")},
    };
    for (const RetornoDeBanco& c : casos) {
        QStringList linhas = c.cabecalho;
        // Counts from 1 so that no title gets an all-zero number.
        for (int i = 1; i <= kTitulosBancosProprios; ++i)
            linhas << c.titulo(i);
        linhas << c.rodape;
        // join() puts CRLF only between lines, so one more is added to end the last. The text is
        // encoded once per bank, outside the timing, and bytes is not const because QBuffer takes
        // a pointer to a modifiable array.
        QByteArray bytes = ParaWindows1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        std::vector<double> tempos;
        for (int rodada = 0; rodada < kRodadasBancosProprios; ++rodada) {
            // A new component for each round, so that the title count checked below covers one
            // reading and not the sum of several.
            auto b = NovoBoleto(c.tipo);
            b->Cedente.CodigoTransmissao = QStringLiteral("00123456");
            b->Cedente.CodigoCedente = QStringLiteral("000123");
            if (c.convenio)
                b->Cedente.Convenio = QString::fromLatin1(c.convenio);
            // Must follow the general assignment above, which it overrides. Both HSBC headers
            // carry 123456 and not the 000123 used for the other banks.
            if (c.tipo == cobHSBC)
                b->Cedente.CodigoCedente = QStringLiteral("123456");
            // A new buffer starts at position 0, so every round reads the whole return from the
            // same bytes.
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            QElapsedTimer relogio;
            relogio.start();
            b->LerRetorno(&buffer);
            tempos.push_back(relogio.nsecsElapsed() / 1e9);
            // Shows that the time belongs to a complete reading: in the 240 layout 20,000 detail
            // lines must still give 10,000 titles. A failure leaves the test at once, so the banks
            // after it are not measured, and the name tells which one stopped it.
            ASSERT_EQ(b->ListadeBoletos.size(), size_t(kTitulosBancosProprios)) << c.nome;
        }
        const double t = medianaDosTempos(tempos);
        // Printed only after all five rounds have passed the count check, with one line for each
        // row of the table.
        std::printf("return %-22s %d titles: median %.3f s\n", c.nome, kTitulosBancosProprios, t);
    }
}
