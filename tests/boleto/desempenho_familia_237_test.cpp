#include "support/boleto_teste.h"

#include "boleto/engine/texto_cnab.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using namespace boleto;

constexpr int kTitulosDesempenho = 10000;
constexpr int kRodadas = 5;

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

struct BancoMedido
{
    TZEDiTipoCobranca tipo;
    const char* nome;
    bool cnab240;
    const char* bancoDoRetorno;
};

const BancoMedido kBancosMedidos[] = {
    {cobBradesco, "Bradesco", true, "237"},
    {cobBancoAthenaBradesco, "Athena", true, "237"},
    {cobBancoQITechSCD, "QI SCD", true, "329"},
    {cobBancoUY3, "UY3", true, "457"},
    {cobBancoBocomBBM, "BOCOM BBM", false, "107"},
    {cobMoneyPlus, "MoneyPlus", true, "274"},
    {cobBancoCresolSCRS, "Cresol SC/RS", false, "237"},
    {cobBancoCresol, "Cresol", true, "133"},
    {cobBancoSisprime, "Sisprime", false, "084"},
    {cobBancoPine, "Pine", false, "643"},
    {cobBancoPineBradesco, "Pine Bradesco", false, "643"},
    {cobBicBanco, "Bic", false, "237"},
    {cobBradescoSICOOB, "Bradesco SICOOB", false, "756"},
    {cobBancoSafra, "Safra", true, "422"},
    {cobSafraBradesco, "Safra Bradesco", false, "422"},
};

QStringList retornoDeDezMil(const QString& banco, bool cnab240)
{
    QStringList linhas;
    linhas.reserve(kTitulosDesempenho + 3);
    if (cnab240) {
        linhas << Linha(240, {{1, banco + QStringLiteral("00000")},
                              {18, QStringLiteral("211222333000181")},
                              {144, QStringLiteral("07032025")}})
               << Linha(240, {{1, banco + QStringLiteral("00011")}});
        for (int i = 0; i < kTitulosDesempenho; ++i) {
            linhas << Linha(240, {{1, banco + QStringLiteral("0001300001T 06")},
                                  {38, ZerosEsquerda(i + 1, 11)},
                                  {58, QStringLiteral("1")},
                                  {74, QStringLiteral("31032025") + ZerosEsquerda(1000 + i, 15)}});
            linhas << Linha(
                240, {{1, banco + QStringLiteral("0001300002U 06")}, {78, ZerosEsquerda(1000 + i, 15)}});
        }
        linhas << Linha(240, {{1, banco + QStringLiteral("00015")}})
               << Linha(240, {{1, banco + QStringLiteral("99999")}});
        return linhas;
    }
    linhas << Linha(
        400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {77, banco}, {95, QStringLiteral("070325")}});
    for (int i = 0; i < kTitulosDesempenho; ++i)
        linhas << Linha(400, {{1, QStringLiteral("10211222333000181")},
                              {63, ZerosEsquerda(i + 1, 9)},
                              {109, QStringLiteral("06070325")},
                              {147, QStringLiteral("310325") + ZerosEsquerda(1000 + i, 13)},
                              {254, ZerosEsquerda(1000 + i, 13)},
                              {319, QStringLiteral("00")}});
    linhas << Linha(400, {{1, QStringLiteral("9")}});
    return linhas;
}

// Figures only: run with --gtest_also_run_disabled_tests on one core (taskset). Each figure is the
// median of five rounds; the plain figure writes the same bytes as lines to a file.
TEST(Desempenho, DISABLED_RemessasERetornosDaFamilia237)
{
    QTemporaryDir dir;
    for (const BancoMedido& m : kBancosMedidos) {
        for (TZEDiLayoutRemessa layout : {c400, c240}) {
            if (layout == c240 && !m.cnab240)
                continue;
            auto b = NovoBoleto(m.tipo, layout);
            b->Cedente.CodigoCedente = QStringLiteral("305");
            b->Cedente.Modalidade = QStringLiteral("019");
            for (int i = 0; i < kTitulosDesempenho; ++i) {
                TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 1000 + i, QString::number(i + 1),
                                            QString::number(i + 1));
                t.SetCarteira(m.tipo == cobBicBanco ? QStringLiteral("09") : QStringLiteral("1"));
                t.PercentualMulta = Decimal(2);
            }
            b->DirArqRemessa = dir.path();
            std::vector<double> remessa, simples;
            QByteArray conteudo;
            for (int r = 0; r < kRodadas; ++r) {
                b->NomeArqRemessa = QStringLiteral("remessa%1.rem").arg(r);
                QElapsedTimer relogio;
                relogio.start();
                const QString nome = b->GerarRemessa(r + 1);
                remessa.push_back(relogio.nsecsElapsed() / 1e9);
                QFile lido(nome);
                lido.open(QIODevice::ReadOnly);
                conteudo = lido.readAll();
                relogio.restart();
                QFile plano(dir.filePath(QStringLiteral("simples%1.txt").arg(r)));
                plano.open(QIODevice::WriteOnly);
                for (const QByteArray& linha : conteudo.split('\n'))
                    plano.write(QString::fromLatin1(linha).toLatin1() + '\n');
                plano.close();
                simples.push_back(relogio.nsecsElapsed() / 1e9);
            }
            const QStringList retorno =
                retornoDeDezMil(QString::fromLatin1(m.bancoDoRetorno), layout == c240);
            QByteArray bytes = ParaWindows1252(retorno.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
            std::vector<double> leitura;
            for (int r = 0; r < kRodadas; ++r) {
                auto leitor = NovoBoleto(m.tipo, layout);
                leitor->LeCedenteRetorno = true;
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::ReadOnly);
                QElapsedTimer relogio;
                relogio.start();
                leitor->LerRetorno(&buffer);
                leitura.push_back(relogio.nsecsElapsed() / 1e9);
                EXPECT_EQ(leitor->ListadeBoletos.size(), size_t(kTitulosDesempenho)) << m.nome;
            }
            const double tr = mediana(remessa), ts = mediana(simples), tl = mediana(leitura);
            std::printf("%-16s CNAB %s: remittance of %d titles %.3f s, same bytes as plain lines %.3f s "
                        "(ratio %.1f); "
                        "return of %d titles read %.3f s\n",
                        m.nome, layout == c240 ? "240" : "400", kTitulosDesempenho, tr, ts, tr / ts,
                        kTitulosDesempenho, tl);
        }
    }
}

} // namespace
