#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/tabela_log.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "fiscal/danfe/nfce_danfce.h"
#include "fiscal/dfe/dfe_ssl.h"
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

// The certificates of the smart cards and tokens are offered to the operator, one line each with
// the holder, the validity and the serial; the line picked gives its serial. One certificate is
// taken without asking; a choice given up gives none.
TEST_F(ServicosFiscais, OperadorEscolheOCertificadoDoToken)
{
    InstalarServicosFiscais();
    std::vector<TDadosCertificado> certificados(2);
    certificados[0].RazaoSocial = "FARMACIA MODELO LTDA";
    certificados[0].NumeroSerie = "0A1B";
    certificados[0].DataVenc = QDateTime(QDate(2027, 5, 31), QTime(23, 59));
    certificados[1].SubjectName = "CN=JOAO DA SILVA:12345678909, OU=ICP-Brasil";
    certificados[1].NumeroSerie = "0C2D";
    certificados[1].DataVenc = QDateTime(QDate(2028, 1, 15), QTime(12, 0));

    const QString segundo =
        "CN=JOAO DA SILVA:12345678909, OU=ICP-Brasil - Validade: 15/01/2028 - Série: 0C2D";
    dialogos.answerInput(segundo);
    EXPECT_EQ(ServicosDFeInstalados().EscolherCertificado(certificados), "0C2D");
    ASSERT_EQ(dialogos.inputRequests.size(), 1u);
    const InputRequest& pedido = dialogos.inputRequests.back();
    EXPECT_EQ(pedido.kind, InputRequest::Kind::Item);
    EXPECT_EQ(pedido.title, "Selecione um Certificado");
    EXPECT_EQ(pedido.label, "Selecione o Certificado que deseja utilizar:");
    EXPECT_EQ(pedido.items,
              (QStringList{"FARMACIA MODELO LTDA - Validade: 31/05/2027 - Série: 0A1B", segundo}));

    dialogos.giveUpInput();
    EXPECT_EQ(ServicosDFeInstalados().EscolherCertificado(certificados), "");

    certificados.pop_back();
    EXPECT_EQ(ServicosDFeInstalados().EscolherCertificado(certificados), "0A1B");
    EXPECT_EQ(dialogos.inputRequests.size(), 2u);
}
