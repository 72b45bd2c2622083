#include "platform/sql/clock.h"
#include "simulador.h"
#include "tef/engine/tef_banese.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

TEST(BaneseTef, LinhasDeRequisicaoESegmentos)
{
    struct Caso
    {
        int funcao;
        double valor;
        const char* linha;
    };
    const Caso casos[] = {{0, 25.9, "SP0001TTTTC000000002590"},
                          {0, 12345678901.23, "SP0001TTTTC123456789012"},
                          {2, 0, "SP0001TTTTL"},
                          {3, 0, "SP0001TTTTM"},
                          {-1, 0, "CF0000TTTT00"}};
    for (const Caso& c : casos)
        EXPECT_EQ(TZEDiTEFDBanese::LinhaRequisicao(c.funcao, c.valor), c.linha);
    EXPECT_TRUE(TZEDiTEFDBanese::SegmentosComprovante(QString(25, 'x')).isEmpty());
    const QString linha = QString(24, 'x') + QString(40, 'A') + "BC";
    EXPECT_EQ(TZEDiTEFDBanese::SegmentosComprovante(linha), (QStringList{QString(40, 'A'), "BC"}));
    // A last segment of one character is never taken.
    EXPECT_EQ(TZEDiTEFDBanese::SegmentosComprovante(QString(24, 'x') + QString(40, 'A') + "B").size(), 1);
}

// The pending copies of Banese and TicketCar read the payment's kind, its date and the receipt
// from the lines their gateway built; both copies of the receipt show the same text.
TEST(BaneseTef, RespostaPendenteLeAsLinhasDoGerenciador)
{
    const QString linhas = "100-000 = 01\n101-000 = DEBITO A VISTA\n102-000 = T.E.F.\n"
                           "121-000 = L1\\x0D\\x0AL2\\x0D\\x0A\n134-000 = 101010\n527-000 = 15122026\n"
                           "899-103 = 2590\n899-130 = IMPRIMINDO...";
    TZEDiTEFDRespBanese banese;
    TZEDiTEFDRespTicketCar ticket;
    for (TZEDiTEFDRespBanese* r : {&banese, static_cast<TZEDiTEFDRespBanese*>(&ticket)}) {
        r->Conteudo.SetTexto(linhas);
        r->ConteudoToProperty();
        EXPECT_EQ(r->ModalidadePagto, "01");
        EXPECT_EQ(r->ModalidadePagtoExtenso, "DEBITO A VISTA");
        EXPECT_EQ(r->ModalidadePagtoDescrita, "T.E.F.");
        EXPECT_EQ(r->DataAdicional, QDate(2026, 12, 15));
        EXPECT_EQ(r->NSU, "101010");
        EXPECT_DOUBLE_EQ(r->ValorTotal, 25.90);
        EXPECT_EQ(r->ImagemComprovante1aVia, (QStringList{"L1", "L2"}));
        EXPECT_EQ(r->ImagemComprovante2aVia, (QStringList{"L1", "L2"}));
    }
    EXPECT_EQ(banese.TextoEspecialOperador, "IMPRIMINDO...");
}

// Only Banese's cards are paid in instalments: the TicketCar copy takes the instalment count and
// the pre-dated date from no line of its answer (its program uses those numbers for the store
// and the item's code), and the payment keeps one instalment.
TEST(BaneseTef, SoOCartaoBaneseLeParcelas)
{
    const QString linhas = "505-000 = 2\n506-000 = 20012027\n141-001 = 20012027\n142-001 = 10.00\n"
                           "141-002 = 20022027\n142-002 = 10.00";
    TZEDiTEFDRespBanese banese;
    banese.Conteudo.SetTexto(linhas);
    banese.ConteudoToProperty();
    EXPECT_EQ(banese.QtdParcelas, 2);
    EXPECT_EQ(banese.DataPreDatado, QDate(2027, 1, 20));
    EXPECT_EQ(banese.Parcelas.size(), 2u);
    TZEDiTEFDRespTicketCar ticket;
    ticket.Conteudo.SetTexto(linhas);
    ticket.ConteudoToProperty();
    EXPECT_EQ(ticket.QtdParcelas, 0);
    EXPECT_FALSE(ticket.DataPreDatado.isValid());
    EXPECT_TRUE(ticket.Parcelas.empty());
}

class BaneseTefTroca : public TrocaTefTeste
{
protected:
    void SetUp() override
    {
        TrocaTefTeste::SetUp();
        banese = &static_cast<TZEDiTEFDBanese&>(tef->TEF(gpBanese));
        simulador->ConfigurarBanese(*banese);
    }

    TZEDiTEFDBanese* banese = nullptr;
};

TEST_F(BaneseTefTroca, PagamentoAprovadoConfirmaEImprimeOComprovante)
{
    simulador->Iniciar("aprovada");
    tef->Inicializar(gpBanese);
    caixa->subTotal = 25.90;
    EXPECT_TRUE(tef->CRT(25.90, "CARTAO"));
    // The confirmation is left in the request folder and nothing waits for it: the program takes
    // it up in its own time.
    QElapsedTimer relogio;
    relogio.start();
    while (simulador->Recebidas().size() < 2 && relogio.elapsed() < 10000)
        QThread::msleep(5);
    const QStringList pedidos = simulador->Recebidas();
    ASSERT_GE(pedidos.size(), 2);
    EXPECT_TRUE(pedidos.at(0).startsWith("SP0001TTTTC000000002590"));
    EXPECT_TRUE(pedidos.at(1).startsWith("CF0000TTTT00"));
    ASSERT_EQ(caixa->vias.size(), 1);
    EXPECT_TRUE(caixa->vias.at(0).contains("BANESE CARD"));
    EXPECT_TRUE(caixa->vias.at(0).contains("NSU 100001"));
    EXPECT_EQ(caixa->confirmadas.size(), 1);
    EXPECT_TRUE(QFile::exists(pasta.filePath("resposta.txt")));
}

TEST_F(BaneseTefTroca, PagamentoNegadoMostraAMensagemDoPrograma)
{
    simulador->Iniciar("negada");
    tef->Inicializar(gpBanese);
    caixa->subTotal = 10;
    EXPECT_FALSE(tef->CRT(10, "CARTAO"));
    EXPECT_TRUE(caixa->mensagens.contains("CARTAO BLOQUEADO"));
    EXPECT_EQ(tef->RespostasPendentes.Count(), 0);
}

// Only the answer's first line counts, as the file has it: a blank first line is no approval
// taken from the line after it; the kept copy of an approved answer is the answer as the program
// wrote it, blank lines and all.
TEST_F(BaneseTefTroca, RespostaLidaComoOArquivoEsta)
{
    struct Caso
    {
        const char* roteiro;
        bool aprovada;
        int linhasGuardadas; // -1: no copy kept
    };
    const Caso casos[] = {{"vazia_primeiro", false, -1}, {"espacada", true, 3}};
    simulador->Iniciar("vazia_primeiro,espacada");
    tef->Inicializar(gpBanese);
    for (const Caso& c : casos) {
        caixa->confirmadas.clear();
        caixa->subTotal = 25.90;
        EXPECT_EQ(tef->CRT(25.90, "CARTAO"), c.aprovada) << c.roteiro;
        EXPECT_EQ(caixa->confirmadas.size(), c.aprovada ? 1 : 0) << c.roteiro;
        QFile guardada(simulador->RespostaGuardada());
        if (c.linhasGuardadas < 0) {
            EXPECT_FALSE(guardada.exists()) << c.roteiro;
        } else {
            ASSERT_TRUE(guardada.open(QIODevice::ReadOnly)) << c.roteiro;
            const QStringList linhas = QString::fromLatin1(guardada.readAll()).split("\r\n");
            ASSERT_EQ(linhas.size(), c.linhasGuardadas + 1) << c.roteiro;
            EXPECT_TRUE(linhas.at(0).mid(18, 2) == "00") << c.roteiro;
            EXPECT_EQ(linhas.mid(1), (QStringList{"", "FIM", ""})) << c.roteiro;
        }
    }
}

// The administrative functions: reprint of the last answer, cancellation, closing.
TEST_F(BaneseTefTroca, AdministrativoReimprimeCancelaEFecha)
{
    simulador->Iniciar("aprovada,aprovada,aprovada");
    tef->Inicializar(gpBanese);
    caixa->estado = "L";
    int escolha = 1;
    banese->OnObtemInformacao = [&escolha](int& item) { item = escolha; };
    EXPECT_FALSE(tef->ADM(gpBanese));
    EXPECT_TRUE(caixa->mensagens.contains("Não existe arquivo de resposta para imprimir"));
    for (int funcao : {2, 3, 1}) {
        escolha = funcao;
        EXPECT_TRUE(tef->ADM(gpBanese)) << funcao;
    }
    EXPECT_EQ(caixa->vias.size(), 3);
    EXPECT_TRUE(QFile::exists(pasta.filePath("copiamovimento.txt")));
    EXPECT_TRUE(simulador->Recebidas().filter("SP0001TTTTL").size() == 1);
    EXPECT_TRUE(simulador->Recebidas().filter("SP0001TTTTM").size() == 1);
    banese->OnObtemInformacao = nullptr;
    EXPECT_FALSE(tef->ADM(gpBanese));
    EXPECT_TRUE(caixa->mensagens.contains("Evento \"OnObtemInformacao\" não programado"));
    try {
        banese->AtivarGP();
        FAIL();
    } catch (const EZEDiTEFDErro& e) {
        EXPECT_EQ(e.Mensagem(), "CliBanese não pode ser ativado localmente");
    }
}

// A request or confirmation that cannot take the name the program reads (a file stands where its
// folder should be) never reaches the program: the operation fails with the rename's error,
// instead of waiting for an answer that cannot come or taking an unsent confirmation as made.
TEST_F(BaneseTefTroca, PedidoNaoEntregueFalhaSemEsperar)
{
    QFile bloqueio(pasta.filePath("bloqueio"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    simulador->Iniciar("aprovada");
    tef->Inicializar(gpBanese);
    banese->BaneseArqReq = pasta.filePath("bloqueio/req.txt");
    // Without the fix the request path waits: the waiting gives up after a few turns.
    int voltas = 0;
    tef->OnAguardaResp = [&voltas](const QString&, int, bool& interromper) { interromper = ++voltas > 3; };
    caixa->subTotal = 25.90;
    struct Caso
    {
        const char* nome;
        std::function<void()> operacao;
    };
    const Caso casos[] = {{"pagamento", [&] { tef->CRT(25.90, "CARTAO"); }},
                          {"confirmação", [&] { banese->CNF({}, {}, {}, {}); }}};
    for (const Caso& c : casos) {
        try {
            c.operacao();
            ADD_FAILURE() << c.nome << ": nenhum erro";
        } catch (const EZEDiTEFArquivo& e) {
            EXPECT_TRUE(e.Mensagem().startsWith("Erro ao Renomear:"))
                << c.nome << ": " << e.Mensagem().toStdString();
        }
    }
    EXPECT_TRUE(simulador->Recebidas().isEmpty());
    EXPECT_EQ(caixa->confirmadas.size(), 0);
}

// The program confirms an approved charge at once and takes no undo: when the coupon does not
// keep the payment (the operator gives up after a printer error, or another error stops the
// registration), the charge stays with the customer and the operator is told to cancel it.
TEST_F(BaneseTefTroca, PagamentoQueOCupomNaoGuardouEAvisado)
{
    struct Caso
    {
        const char* nome;
        bool lancaErro; // an error other than the printer's leaves the registration
    };
    const Caso casos[] = {{"impressora", false}, {"outro erro", true}};
    simulador->Iniciar("aprovada,aprovada");
    tef->Inicializar(gpBanese);
    tef->SetAutoEfetuarPagamento(true);
    bool lancaErro = false;
    tef->OnComandaECFPagamento = [&lancaErro](const QString&, double, int& retorno) {
        if (lancaErro)
            throw EZEDiTEFDErro("Falha de comunicação");
        retorno = 0;
    };
    for (const Caso& c : casos) {
        lancaErro = c.lancaErro;
        caixa->mensagens.clear();
        caixa->estado = "N"; // the coupon the first case cancelled is open again
        caixa->subTotal = 25.90;
        try {
            EXPECT_TRUE(tef->CRT(25.90, "CARTAO")) << c.nome;
            EXPECT_FALSE(c.lancaErro) << c.nome;
        } catch (const EZEDiTEFDErro& e) {
            EXPECT_TRUE(c.lancaErro) << c.nome;
            EXPECT_EQ(e.Mensagem(), "Falha de comunicação") << c.nome;
        }
        EXPECT_EQ(tef->RespostasPendentes.Count(), 0) << c.nome;
        EXPECT_TRUE(caixa->mensagens.contains("A transação TEF continua confirmada e não foi cancelada:\r\n"
                                              "Rede: Banese Valor: 25,90\r\n"
                                              "Cancele-a pela função administrativa do TEF."))
            << c.nome << ": " << caixa->mensagens.join(" / ").toStdString();
    }
}
