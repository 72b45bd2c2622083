#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/tabela_log.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "fiscal/danfe/nfce_danfce.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/envio_nfce.h"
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
        ReciboCaixaNFCe() = {};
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

// The cash desk links no receipt of its own: the program's start gives the NFC-e component the
// program's receipt, on this machine's consumer-note printer, straight to it in the Zefra edition
// that issues at the end of every sale.
TEST_F(ServicosFiscais, ReciboDoCaixaNaImpressoraDaMaquina)
{
    ReciboCaixaNFCe() = {};
    InstalarServicosFiscais();
    ASSERT_TRUE(ReciboCaixaNFCe());
    Settings().set("ImpressoraNotaConsumidor", "bobina-caixa");
    const QString edicao = EstadoVariaveis().SistemaAtivo;
    EstadoVariaveis().SistemaAtivo = "Zefra";
    EstadoVariaveis().ListaConfigLocal << "emitirnfcefinalvenda";
    auto* recibo = dynamic_cast<TZEDiNFeDANFCeFortes*>(ReciboCaixaNFCe()());
    ASSERT_NE(recibo, nullptr);
    EXPECT_EQ(recibo->Impressora, "bobina-caixa");
    EXPECT_FALSE(recibo->MostraPreview);
    EXPECT_EQ(recibo->LarguraBobina, 280);
    EstadoVariaveis().ListaConfigLocal.removeAll("emitirnfcefinalvenda");
    EXPECT_TRUE(dynamic_cast<TZEDiNFeDANFCeFortes*>(ReciboCaixaNFCe()())->MostraPreview);
    EstadoVariaveis().SistemaAtivo = edicao;
}
