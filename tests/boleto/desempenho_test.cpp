/*
 * Prints timings for three paths of the engine: building bar codes with their digitable lines,
 * writing remittances and reading returns. Each test prepares its titles or file first, runs the
 * clock around the measured work and, except for the single run for bank 089, reports the median
 * of five rounds. Bar codes are set against a bare digit loop and remittances against the same
 * bytes written as plain lines, because a ratio depends less on the machine than seconds do. The
 * tests are disabled and, apart from the title count of the returns, assert nothing.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/regra_digito.h"
#include "boleto/engine/texto_cnab.h"
#include "boleto/engine/tipos_cobranca.h"

#include <QBuffer>
#include <algorithm>
#include <functional>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using namespace boleto;

// Sorts its own copy, so the caller's readings keep their order. Five readings give index 2, the
// middle one; an even count would give the upper of the two middle ones, and an empty vector has
// no element to return.
double medianaDoCodigo(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Figures only: run with --gtest_also_run_disabled_tests, one core (taskset). Five rounds of a
// million bar codes with their lines, each beside the bare digit loop over the same kind of
// digits; the medians and their ratio, whose goal is 8 at most.
TEST(Desempenho, DISABLED_CodigoDeBarrasELinhaDigitavel)
{
    constexpr int kTitulos = 1000000;
    auto b = NovoBoleto(cobBancoSulcredi);
    // One title serves the whole run: the loop changes its number and its value, from 1.00 up by a
    // cent, so the codes differ without the cost of a million titles.
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"));
    // Results are added to this sum and the sum is printed at the end, which keeps the optimiser
    // from dropping work whose result nobody reads.
    qint64 soma = 0;
    std::vector<double> tempos, nus;
    for (int rodada = 0; rodada < 5; ++rodada) {
        QElapsedTimer relogio;
        relogio.start();
        QStringList codigos;
        codigos.reserve(1000);
        for (int i = 0; i < kTitulos; ++i) {
            t.SetNossoNumero(QString::number(i));
            t.SetValorDocumento(Decimal::deCentavos(100 + i));
            const QString codigo = b->Banco.MontarCodigoBarras(t);
            soma += b->Banco.MontarLinhaDigitavel(codigo, t).size();
            if (i < 1000)
                codigos << codigo;
        }
        tempos.push_back(relogio.nsecsElapsed() / 1e9);
        // The bare loop: the general digit and the three field digits over the same kind of digits.
        relogio.restart();
        for (int i = 0; i < kTitulos; ++i) {
            // The first 1000 codes of the round are reused in turn, so building them stays out of
            // this reading.
            const QString& c = codigos.at(i % 1000);
            soma += CalcularDigito(regras::DigitoCodigoBarras(), c).resto;
            // The slices are the 25 digits of the free field, cut as in the digitable line:
            // indexes 19 to 23, 24 to 33 and 34 to 43 of the 44. QStringView cuts them without
            // copying, so the loop does little beyond the digit arithmetic.
            soma += CalcularDigito(regras::Modulo10(), QStringView(c).mid(24, 10)).resto;
            soma += CalcularDigito(regras::Modulo10(), QStringView(c).mid(34, 10)).resto;
            soma += CalcularDigito(regras::Modulo10(), QStringView(c).mid(19, 5)).resto;
        }
        nus.push_back(relogio.nsecsElapsed() / 1e9);
    }
    const double segundos = medianaDoCodigo(tempos), nu = medianaDoCodigo(nus);
    std::printf(
        "bar code + digitable line: %d titles, median %.3f s = %.0f per second; bare mod-10/11 loop median "
        "%.3f s = %.0f per second (ratio %.1f, goal <= 8) [%lld]\n",
        kTitulos, segundos, kTitulos / segundos, nu, kTitulos / nu, segundos / nu,
        static_cast<long long>(soma));
}

// A single reading, not a median: 10,000 titles with monthly interest and a percentage penalty are
// written as a CNAB 400 file for bank 089, then the file's lines are written again as plain text
// for comparison.
TEST(Desempenho, DISABLED_Remessa400DoBanco089)
{
    constexpr int kTitulos = 10000;
    auto b = NovoBoleto(cobBancoCredisan);
    b->Cedente.Convenio = QStringLiteral("314159");
    for (int i = 0; i < kTitulos; ++i) {
        TZEDiTitulo& t =
            NovoTitulo(*b, QDate(2025, 3, 31), 1000 + i, QString::number(i + 1), QString::number(i + 1));
        t.CodigoMoraJuros = cjTaxaMensal;
        t.CodigoMulta = cmPercentual;
        t.ValorMoraJuros = Decimal(2);
    }
    QTemporaryDir dir;
    b->DirArqRemessa = dir.path();
    QElapsedTimer relogio;
    relogio.start();
    const QString nome = b->GerarRemessa(1);
    const double segundos = relogio.nsecsElapsed() / 1e9;
    QFile lido(nome);
    lido.open(QIODevice::ReadOnly);
    const QByteArray conteudo = lido.readAll();
    // Restarted after the read, so the second figure covers splitting, converting and writing but
    // not loading the file.
    relogio.restart();
    QFile simples(dir.filePath(QStringLiteral("simples.txt")));
    simples.open(QIODevice::WriteOnly);
    for (const QByteArray& linha : conteudo.split('\n'))
        simples.write(QString::fromLatin1(linha).toLatin1() + '\n');
    simples.close();
    const double texto = relogio.nsecsElapsed() / 1e9;
    std::printf(
        "CNAB 400 remittance of %d titles (bank 089) to disk: %.3f s; the same lines as plain text %.3f s "
        "(ratio %.1f)\n",
        kTitulos, segundos, texto, segundos / texto);
}

} // namespace

namespace {

// The same bytes written as plain lines: what a remittance costs beyond the disk.
double escreverLinhasSimples(const QByteArray& conteudo, const QString& arquivo)
{
    // Latin-1 maps each byte to one character and back, so the round trip changes no byte but
    // still costs a text conversion. The file is closed before the clock is read, so data held in
    // the buffer is counted too.
    QElapsedTimer relogio;
    relogio.start();
    QFile simples(arquivo);
    simples.open(QIODevice::WriteOnly);
    for (const QByteArray& linha : conteudo.split('\n'))
        simples.write(QString::fromLatin1(linha).toLatin1() + '\n');
    simples.close();
    return relogio.nsecsElapsed() / 1e9;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

// Figures only: a 10,000-title remittance of every profile of the banks in each
// layout it writes, five runs each, the median beside the plain-lines figure.
TEST(Desempenho, DISABLED_Remessas10MilTitulosDosBancos)
{
    constexpr int kTitulos = 10000;
    for (const PerfilBanco& p : PerfisDosBancos()) {
        for (TZEDiLayoutRemessa layout : {c400, c240}) {
            if (!(layout == c400 ? p.cnab400 : p.cnab240))
                continue;
            // Built once per profile and layout, outside the clock; the five rounds write the same
            // titles.
            auto b = BoletoDoPerfil(p, layout, kTitulos);
            QTemporaryDir dir;
            b->DirArqRemessa = dir.path();
            std::vector<double> tempos, simples;
            for (int rodada = 0; rodada < 5; ++rodada) {
                // From remessa0.rem to remessa4.rem, each round writes under a new name, so none
                // meets the file left by the one before. The plain file simples.txt is truncated
                // and reused.
                b->NomeArqRemessa = QStringLiteral("remessa%1.rem").arg(rodada);
                QElapsedTimer relogio;
                relogio.start();
                const QString nome = b->GerarRemessa(1);
                tempos.push_back(relogio.nsecsElapsed() / 1e9);
                QFile lido(nome);
                lido.open(QIODevice::ReadOnly);
                simples.push_back(
                    escreverLinhasSimples(lido.readAll(), dir.filePath(QStringLiteral("simples.txt"))));
            }
            std::printf("remittance %s %s wallet %s, %d titles: median %.3f s; plain lines %.3f s (ratio "
                        "%.1f, goal <= 4)\n",
                        qPrintable(BancoDoTipo(p.tipo).classe), layout == c240 ? "CNAB240" : "CNAB400",
                        p.carteira, kTitulos, mediana(tempos), mediana(simples),
                        mediana(tempos) / mediana(simples));
        }
    }
}

// Figures only: reading a 10,000-title return of each layout of banks 001, 033, 104 and 341.
TEST(Desempenho, DISABLED_Retornos10MilTitulosDosBancos)
{
    constexpr int kTitulos = 10000;
    struct Caso
    {
        TZEDiTipoCobranca tipo;
        // The whole first line. Its length, 240 or 400, later tells which layout the case uses, so
        // no separate flag is kept.
        QString cabecalho;
        // Gives the lines of one title, numbered from 1: one line in the 400 cases, segments T and
        // U in the 240 case.
        std::function<QStringList(int)> titulo;
    };
    // Lays the bank's own fields first, then writes the common start over columns 1 to 9 and the
    // bank number over 77 to 79. Each replacement has the length of what it replaces, so the line
    // stays at 400 characters.
    const auto cab400 = [](const char* banco, std::initializer_list<std::pair<int, QString>> campos) {
        QString l = Linha(400, campos);
        l.replace(0, 9, QStringLiteral("02RETORNO"));
        l.replace(76, 3, QString::fromLatin1(banco));
        return l;
    };
    const Caso casos[] = {
        {cobBancoDoBrasil,
         cab400("001", {{27, QStringLiteral("0123400012345")}, {41, QStringLiteral("314159")}}),
         [](int i) {
             // The remainder keeps the number within its five columns: 1 to 10,000 become 00002 to
             // 10001, still all different.
             return QStringList{Linha(400, {{1, QStringLiteral("1")},
                                            {69, ZerosEsquerda(i % 99999 + 1, 5)},
                                            {81, QStringLiteral("01")},
                                            {107, QStringLiteral("1706")},
                                            {153, QStringLiteral("0000000010000")}})};
         }},
        {cobItau, cab400("341", {{27, QStringLiteral("01230012345")}}),
         [](int i) {
             return QStringList{Linha(400, {{1, QStringLiteral("102")},
                                            {4, QStringLiteral("11222333000181")},
                                            {63, ZerosEsquerda(i, 8)},
                                            {83, QStringLiteral("109")},
                                            {109, QStringLiteral("06")}})};
         }},
        {cobSantander, cab400("033", {{47, QStringLiteral("FARMACIA")}}),
         [](int i) {
             return QStringList{Linha(400, {{1, QStringLiteral("102")},
                                            {4, QStringLiteral("11222333000181")},
                                            {18, QStringLiteral("012300001234")},
                                            {63, ZerosEsquerda(i, 7)},
                                            {109, QStringLiteral("06")},
                                            {384, QStringLiteral("56")}})};
         }},
        {cobCaixaEconomica,
         Linha(240, {{1, QStringLiteral("10400000")},
                     {18, QStringLiteral("211222333000181")},
                     {53, QStringLiteral("00123000123")}}),
         [](int i) {
             return QStringList{Linha(240, {{1, QStringLiteral("1040001300001T 06")},
                                            {40, QStringLiteral("14") + ZerosEsquerda(i, 15)},
                                            {82, QStringLiteral("000000000010000")}}),
                                Linha(240, {{1, QStringLiteral("1040001300002U 06")},
                                            {78, QStringLiteral("000000000010000")}})};
         }},
    };
    for (const Caso& c : casos) {
        const bool cnab240 = c.cabecalho.size() == 240;
        QStringList linhas{c.cabecalho};
        // CNAB 240 puts a batch header between the file header and the titles; the 400 layout goes
        // straight to them. Bank 104 can be fixed here because it is the one 240 case in the
        // table.
        if (cnab240)
            linhas << Linha(240, {{1, QStringLiteral("10400011")}, {18, QStringLiteral("2011222333000181")}});
        for (int i = 0; i < kTitulos; ++i)
            linhas << c.titulo(i + 1);
        linhas << (cnab240 ? Linha(240, {{1, QStringLiteral("10499999")}})
                           : Linha(400, {{1, QStringLiteral("9")}}));
        QByteArray bytes =
            boleto::ParaWindows1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        std::vector<double> tempos;
        for (int rodada = 0; rodada < 5; ++rodada) {
            auto b = NovoBoleto(c.tipo);
            b->Cedente.Convenio = QStringLiteral("314159");
            b->Cedente.CodigoCedente = QStringLiteral("123");
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            QElapsedTimer relogio;
            relogio.start();
            b->LerRetorno(&buffer);
            tempos.push_back(relogio.nsecsElapsed() / 1e9);
            EXPECT_EQ(b->ListadeBoletos.size(), size_t(kTitulos));
        }
        std::printf("return %s %s, %d titles: median %.3f s\n", qPrintable(BancoDoTipo(c.tipo).classe),
                    cnab240 ? "CNAB240" : "CNAB400", kTitulos, mediana(tempos));
    }
}
