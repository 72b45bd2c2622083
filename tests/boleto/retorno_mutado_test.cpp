// Return files from outside, damaged thousands of ways, and one longer than a return can be: each
// is read whole or refused with the engine's message, quickly, keeping nothing of it after.
#include "support/boleto_teste.h"
#include "support/entradas_mutadas.h"

#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

using namespace boleto;

struct Amostra
{
    TZEDiTipoCobranca tipo;
    QStringList linhas;
};

// The returns the engine's tests read: a CNAB 400 with two titles and a CNAB 240 with two.
std::vector<Amostra> Amostras()
{
    const QString detalhe089 = Linha(400, {{1, QStringLiteral("1")},
                                           {38, QStringLiteral("SEU1")},
                                           {63, QStringLiteral("00000001234")},
                                           {81, QStringLiteral("07")},
                                           {107, QStringLiteral("0106070325DOC1")},
                                           {147, QStringLiteral("3103250000000250075")},
                                           {176, QStringLiteral("100325")},
                                           {254, QStringLiteral("0000000250075")}});
    const QString cabecalho322 = Linha(240, {{1, QStringLiteral("32200000")},
                                             {18, QStringLiteral("2")},
                                             {19, QStringLiteral("11222333000181")},
                                             {73, QStringLiteral("FARMÁCIA ZEFRA")},
                                             {144, QStringLiteral("07032025")},
                                             {158, QStringLiteral("000042")}});
    return {
        {cobBancoCredisan,
         {Linha(400, {{1, QStringLiteral("02RETORNO")},
                      {27, QStringLiteral("01234000123456")},
                      {47, QStringLiteral("FARMÁCIA")},
                      {77, QStringLiteral("089")},
                      {95, QStringLiteral("0703250000015")}}),
          detalhe089, QString(detalhe089).replace(62, 11, QStringLiteral("00000001235")),
          Linha(400, {{1, QStringLiteral("9")}})}},
        {cobBancoSulcredi,
         {cabecalho322, Linha(240, {{1, QStringLiteral("32200011")}}),
          Linha(240, {{1, QStringLiteral("3220001300001T 06")}, {42, QStringLiteral("00000000027")}}),
          Linha(240, {{1, QStringLiteral("3220001300002U 06")}, {78, QStringLiteral("000000000250075")}}),
          Linha(240, {{1, QStringLiteral("3220001300003T 06")}, {42, QStringLiteral("00000000028")}}),
          Linha(240, {{1, QStringLiteral("3220001300004U 06")}, {78, QStringLiteral("000000000100000")}}),
          Linha(240, {{1, QStringLiteral("32200015")}}), Linha(240, {{1, QStringLiteral("32299999")}})}},
    };
}

} // namespace

TEST(RetornoMutado, EveryDamagedReturnIsReadOrRefusedWithTheEnginesMessage)
{
    int lidos = 0, recusados = 0;
    for (const Amostra& amostra : Amostras()) {
        const QString texto = amostra.linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        for (const QByteArray& base : {ParaWindows1252(texto), texto.toUtf8()}) {
            {
                auto inteiro = NovoBoleto(amostra.tipo);
                QByteArray bytes = base;
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::ReadOnly);
                inteiro->LerRetorno(&buffer);
                ASSERT_EQ(inteiro->ListadeBoletos.size(), 2u) << "the sample itself reads";
            }
            EntradasMutadas entradas(base, 20261229u + unsigned(amostra.tipo));
            const std::size_t heapAntes = BytesNoHeap();
            for (int n = 0; n < 1500; ++n) {
                QByteArray bytes = entradas.proxima();
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::ReadOnly);
                auto b = NovoBoleto(amostra.tipo);
                QElapsedTimer relogio;
                relogio.start();
                try {
                    b->LerRetorno(&buffer);
                    ++lidos;
                } catch (const BoletoError& e) {
                    ++recusados;
                    EXPECT_FALSE(e.Mensagem().trimmed().isEmpty()) << "input " << n;
                    EXPECT_TRUE(b->ListadeBoletos.empty()) << "input " << n;
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "input " << n << " raised something else than a refusal: " << e.what();
                }
                // A hang, not a speed goal: a reader caught in a loop never comes back.
                EXPECT_LT(relogio.elapsed(), 3000) << "input " << n;
            }
            EXPECT_LT(BytesNoHeap(), heapAntes + 4 * 1024 * 1024) << "the readings kept what they read";
        }
    }
    EXPECT_GT(recusados, 0);
    EXPECT_GT(lidos + recusados, 5000);
}

// A file longer than the most records a return can number is refused before its lines are read,
// named by its path; a file of that longest size is not refused for its size.
TEST(RetornoMutado, AFileLongerThanAReturnCanBeIsRefusedUnread)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("retorno.ret");
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ParaWindows1252(Amostras().front().linhas.first() + QStringLiteral("\r\n")));
        // Sparse: the disk holds only the first line.
        ASSERT_TRUE(f.resize(MaximoBytesRetorno + 1));
    }
    auto b = NovoBoleto(cobBancoCredisan);
    b->NomeArqRetorno = caminho;
    const std::size_t heapAntes = BytesNoHeap();
    try {
        b->LerRetorno();
        ADD_FAILURE() << "read";
    } catch (const EZEDiBoleto& e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("grande demais"))) << qPrintable(e.Mensagem());
        EXPECT_TRUE(e.Mensagem().contains(caminho)) << qPrintable(e.Mensagem());
    }
    EXPECT_LT(BytesNoHeap(), heapAntes + 1024 * 1024);
    EXPECT_TRUE(b->ListadeBoletos.empty());
}

// The memory a large return takes to be split into its lines: about the lines themselves (two
// bytes a character), not several copies of the file. Figures only; run by name.
TEST(RetornoMutado, DISABLED_MemoriaDeUmRetornoDeSessentaMegabytes)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("grande.ret");
    const QByteArray detalhe = ParaWindows1252(Amostras().front().linhas.at(1) + QStringLiteral("\r\n"));
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (qint64 escritos = 0; escritos < 60LL * 1024 * 1024; escritos += detalhe.size())
            f.write(detalhe);
    }
    rusage antes{};
    getrusage(RUSAGE_SELF, &antes);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = LinhasDoRetorno(f, caminho);
    rusage depois{};
    getrusage(RUSAGE_SELF, &depois);
    std::printf("retorno de %lld bytes, %lld linhas: pico de memória +%ld MB (meta: perto de 2 bytes por "
                "caractere, %lld MB)\n",
                static_cast<long long>(f.size()), static_cast<long long>(linhas.size()),
                (depois.ru_maxrss - antes.ru_maxrss) / 1024,
                static_cast<long long>(f.size() * 2 / (1024 * 1024)));
}
