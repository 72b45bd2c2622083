// CF-e texts from outside (the device's answer, a stored row), damaged thousands of ways: each is
// read or refused with the reader's message, quickly, keeping nothing of it after.
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/sat/document/cfe.h"
#include "support/arquivos_sat.h"
#include "support/entradas_mutadas.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace cfe;

TEST(LeitorCFeMutado, EveryDamagedCFeIsReadOrRefusedWithTheReadersMessage)
{
    int lidos = 0, recusados = 0;
    unsigned semente = 128;
    for (const char* amostra : {"cfe_autorizado.xml", "cfe_completo.xml", "venda_dados_entrada.xml"}) {
        SCOPED_TRACE(amostra);
        const QByteArray base = LerGoldenSat(amostra).toUtf8();
        ASSERT_FALSE(base.isEmpty());
        {
            TCFe inteiro;
            inteiro.SetXMLString(QString::fromUtf8(base));
            EXPECT_GT(inteiro.det.Count(), 0u) << "the sample itself reads";
        }
        EntradasMutadas entradas(base, ++semente);
        const std::size_t heapAntes = BytesNoHeap();
        for (int n = 0; n < 1200; ++n) {
            const QString xml = QString::fromUtf8(entradas.proxima());
            QElapsedTimer relogio;
            relogio.start();
            TCFe cfe;
            try {
                cfe.SetXMLString(xml);
                ++lidos;
            } catch (const EZEDiException& e) {
                ++recusados;
                EXPECT_FALSE(e.Mensagem().trimmed().isEmpty()) << "input " << n;
            } catch (const std::exception& e) {
                ADD_FAILURE() << "input " << n << " raised something else than a refusal: " << e.what();
            }
            // A hang, not a speed goal: a reader caught in a loop never comes back.
            EXPECT_LT(relogio.elapsed(), 3000) << "input " << n;
        }
        EXPECT_LT(BytesNoHeap(), heapAntes + 4 * 1024 * 1024) << "the readings kept what they read";
    }
    EXPECT_GT(recusados, 1000);
    EXPECT_EQ(lidos + recusados, 3600);
}
