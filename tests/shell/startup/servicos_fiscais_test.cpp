#include "core/db/activity_log.h"
#include "core/db/tabela_log.h"
#include "core/session/globais.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/ui/recibo_nfce_programa.h"
#include "fiscal/nfe/component/zedi_nfe.h"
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
        InstalarReciboNFCePrograma(false);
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
    // The notes issued without a form of their own (the cash desk's) print on the program's receipt.
    EXPECT_EQ(ComponenteNFCe().DANFE(), ReciboNFCeInstalado());
    EXPECT_TRUE(ReciboNFCeInstalado());
}
