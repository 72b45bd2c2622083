/*
 * Measures how long LerRetorno takes on returns built in memory for the collection types that
 * share bank 237's layout. Each row of a table gives a type, a layout and the bank number the file
 * carries; retornoFamilia237 turns it into lines, and the disabled test joins and encodes them,
 * then reads the same bytes five times with a new component and prints the median. The number of
 * titles read is checked, the time is not.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/texto_cnab.h"
#include "boleto/engine/tipos_cobranca.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using namespace boleto;

constexpr int kTitulosFamilia237 = 10000;

struct RetornoMedido
{
    TZEDiTipoCobranca tipo;
    bool cnab240;
    // Three digits are needed: the text fills columns 1 to 3 of each 240 line, where the fields
    // joined after it would shift with another length, and 77 to 79 of the 400 header. It can
    // differ from the bank's own number: cobSafraBradesco is bank 237 but its file carries 422.
    const char* bancoDoArquivo;
};

// Each bank of bank 237's layout (and those built beside it) with the number its return carries.
const RetornoMedido kRetornosFamilia237[] = {
    {cobBradesco, false, "237"},
    {cobBradesco, true, "237"},
    {cobBancoAthenaBradesco, false, "237"},
    {cobBancoQITechSCD, false, "329"},
    {cobBancoUY3, false, "457"},
    {cobBancoBocomBBM, false, "107"},
    {cobMoneyPlus, false, "274"},
    {cobMoneyPlus, true, "274"},
    {cobBancoCresolSCRS, false, "237"},
    {cobBancoCresol, false, "133"},
    {cobBancoCresol, true, "133"},
    {cobBancoSisprime, false, "084"},
    {cobBancoPine, false, "643"},
    {cobBancoPineBradesco, false, "643"},
    {cobBicBanco, false, "237"},
    {cobBradescoSICOOB, false, "756"},
    {cobBancoSafra, false, "422"},
    {cobBancoSafra, true, "422"},
    {cobSafraBradesco, false, "422"},
};

QStringList retornoFamilia237(const QString& banco, bool cnab240)
{
    QStringList linhas;
    if (cnab240) {
        linhas << Linha(240, {{1, banco + QStringLiteral("00000")},
                              {18, QStringLiteral("211222333000181")},
                              {144, QStringLiteral("07032025")}})
               << Linha(240, {{1, banco + QStringLiteral("00011")}});
        // One title takes two lines, segment T with number, due date and value and segment U with
        // the value again, so 20,000 lines must come back as 10,000 titles. Values start at 1000
        // cents, written 000000000001000.
        for (int i = 0; i < kTitulosFamilia237; ++i)
            linhas << Linha(240, {{1, banco + QStringLiteral("0001300001T 06")},
                                  {38, ZerosEsquerda(i + 1, 11)},
                                  {58, QStringLiteral("1")},
                                  {74, QStringLiteral("31032025") + ZerosEsquerda(1000 + i, 15)}})
                   << Linha(240, {{1, banco + QStringLiteral("0001300002U 06")},
                                  {78, ZerosEsquerda(1000 + i, 15)}});
        linhas << Linha(240, {{1, banco + QStringLiteral("00015")}})
               << Linha(240, {{1, banco + QStringLiteral("99999")}});
        return linhas;
    }
    linhas << Linha(
        400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {77, banco}, {95, QStringLiteral("070325")}});
    // The 400 layout needs one line per title. Due date and value share one string from column
    // 147: six digits of date, then thirteen of value from column 153.
    for (int i = 0; i < kTitulosFamilia237; ++i)
        linhas << Linha(400, {{1, QStringLiteral("10211222333000181")},
                              {63, ZerosEsquerda(i + 1, 9)},
                              {109, QStringLiteral("06070325")},
                              {147, QStringLiteral("310325") + ZerosEsquerda(1000 + i, 13)},
                              {254, ZerosEsquerda(1000 + i, 13)},
                              {319, QStringLiteral("00")}});
    linhas << Linha(400, {{1, QStringLiteral("9")}});
    return linhas;
}

// Figures only: run with --gtest_also_run_disabled_tests on one core (taskset); the median of five
// readings of a 10,000-title return, the beneficiary taken from the file. The remittances of these
// banks are timed with every bank's profile (Desempenho.DISABLED_Remessas10MilTitulosDosBancos).
TEST(Desempenho, DISABLED_Retornos10MilTitulosDaFamilia237)
{
    for (const RetornoMedido& m : kRetornosFamilia237) {
        QByteArray bytes = ParaWindows1252(
            retornoFamilia237(QString::fromLatin1(m.bancoDoArquivo), m.cnab240).join(QStringLiteral("\r\n")) +
            QStringLiteral("\r\n"));
        std::vector<double> tempos;
        for (int rodada = 0; rodada < 5; ++rodada) {
            // A new component per round keeps the titles of an earlier read out of the count, and
            // with the buffer opened before the clock starts only LerRetorno is timed.
            auto b = NovoBoleto(m.tipo, m.cnab240 ? c240 : c400);
            b->LeCedenteRetorno = true;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            QElapsedTimer relogio;
            relogio.start();
            b->LerRetorno(&buffer);
            tempos.push_back(relogio.nsecsElapsed() / 1e9);
            EXPECT_EQ(b->ListadeBoletos.size(), size_t(kTitulosFamilia237)) << m.tipo;
        }
        std::sort(tempos.begin(), tempos.end());
        std::printf("return %s %s, %d titles: median %.3f s\n", qPrintable(BancoDoTipo(m.tipo).classe),
                    m.cnab240 ? "CNAB240" : "CNAB400", kTitulosFamilia237, tempos[tempos.size() / 2]);
    }
}

} // namespace
