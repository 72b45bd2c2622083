#include "core/db/activity_log.h"
#include "core/db/tabela_log.h"
#include "core/session/globais.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "platform/sql/clock.h"
#include "shell/startup/servicos_fiscais.h"
#include "support/zefra_test.h"

namespace {
class ServicosFiscais : public ZefraTest
{
protected:
    void TearDown() override
    {
        InstalarServicosDFe(nullptr);
        ZefraTest::TearDown();
    }
};
} // namespace

// The fiscal layer's messages reach the program's message window and its activity log, its folder
// is the installation's and its pauses go through the program's clock.
TEST_F(ServicosFiscais, MensagensPastaEPausasDoPrograma)
{
    const QString tabela = NomeTabelaLogDe(QDate::fromString(value("select curdate()"), "yyyy-MM-dd"));
    CriarTabelaLog(tabela);
    PastaSistema = "/opt/loja";
    InstalarServicosFiscais();

    ServicosDFeInstalados().MostrarMensagem("Status Código: 107", "TNFeStatusServico");
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text, "Status Código: 107");
    EXPECT_EQ(mensagens->last().title, "TNFeStatusServico");
    EXPECT_TRUE(value("select Detalhe from " + tabela + " where Operacao='msg:TNFeStatusServico'")
                    .endsWith("\nStatus Código: 107"));
    EXPECT_EQ(ServicosDFeInstalados().PastaPrograma(), "/opt/loja");
    Clock::resetPaused();
    ServicosDFeInstalados().Pausar(1000);
    EXPECT_EQ(Clock::pausedMilliseconds(), 1000);
}
