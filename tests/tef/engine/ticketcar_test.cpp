#include "platform/sql/clock.h"
#include "simulador.h"
#include "tef/engine/tef_banese.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TicketCarTef, LinhasDoPedidoDeCartao)
{
    DadosVendaTicketCar d;
    d.QuantProduto = 1;
    d.VlrUnitario = 12.34;
    d.NumCOO = 55;
    d.DescricaoProduto = "GASOLINA";
    const QStringList linhas = TZEDiTEFDTicketCar::LinhasCRT(d, 3, 7, 12.34, 100);
    for (const char* linha :
         {"500-000 = CRT", "501-000 = 100", "502-000 = 7", "504-000 = 55", "505-000 = 3", "507-000 = 100",
          "508-000 = 0", "509-001 = GASOLINA", "510-000 = 1234", "519-000 = 12340", "999-999 = 0"})
        EXPECT_TRUE(linhas.contains(linha)) << linha;
}

class TicketCarTefTroca : public TrocaTefTeste
{
protected:
    void SetUp() override
    {
        TrocaTefTeste::SetUp();
        simulador->FormatoTicketCar();
        ticket = &static_cast<TZEDiTEFDTicketCar&>(tef->TEF(gpTicketCar));
        ticket->ProprioArqReq = simulador->Requisicao();
        ticket->ProprioArqTemp = simulador->Temporario();
        ticket->ProprioArqResp = simulador->Resposta();
        ticket->ProprioArqSTS = simulador->Status();
        // The program is started for every request; the one of the tests answers already.
        ticket->SetGPExeName("/bin/true");
        ticket->OnObtemDadosVenda = [](DadosVendaTicketCar& d) {
            d.QuantProduto = 1;
            d.DescricaoProduto = "ITEM";
        };
    }

    TZEDiTEFDTicketCar* ticket = nullptr;
};

TEST_F(TicketCarTefTroca, PagamentoImprimeAsLinhasDoPrograma)
{
    simulador->Iniciar("aprovada");
    tef->Inicializar(gpTicketCar);
    caixa->subTotal = 12.34;
    EXPECT_TRUE(tef->CRT(12.34, "TICKET"));
    ASSERT_EQ(caixa->vias.size(), 1);
    EXPECT_EQ(caixa->vias.at(0), "1:TICKETCAR CRT|VALOR 1234");
    EXPECT_EQ(caixa->confirmadas.size(), 1);
    EXPECT_FALSE(QFile::exists(simulador->Requisicao()));
}

// The program's answer is the payment's response: what it answers beyond the receipt (the
// card's institution, the authorisation) reaches the payment confirmed; the time, the kind and
// the receipt are the gateway's own.
TEST_F(TicketCarTefTroca, PagamentoLevaAsLinhasDaResposta)
{
    simulador->LinhasExtras({"102-000 = DO PROGRAMA", "131-000 = TICKET CAR", "133-000 = 654321"});
    simulador->Iniciar("aprovada");
    tef->Inicializar(gpTicketCar);
    QStringList lidas;
    tef->OnDepoisConfirmarTransacoes = [&lidas](TZEDiTEFDRespostasPendentes& p) {
        for (int i = 0; i < p.Count(); ++i)
            lidas << p[i].Instituicao << p[i].CodigoAutorizacaoTransacao << p[i].ModalidadePagtoDescrita
                  << p[i].ImagemComprovante1aVia.join('|');
    };
    caixa->subTotal = 12.34;
    EXPECT_TRUE(tef->CRT(12.34, "TICKET"));
    EXPECT_EQ(lidas, (QStringList{"TICKET CAR", "654321", "T.E.F.", "TICKETCAR CRT|VALOR 1234"}));
}

// What the program answers beyond the lines the response reads is kept in the backup file and
// the pending card: a card number there is cut to its first six and last four digits and the
// card's expiry and holder hidden, while the lines read (a 14-digit time among them) stay whole.
TEST_F(TicketCarTefTroca, CartaoDaRespostaGuardadoMascarado)
{
    simulador->LinhasExtras({"740-000 = 6031123456789012", "300-001 = 1230", "300-002 = FULANO DE TAL",
                             "105-000 = 03012027113000", "133-000 = 1234567890123"});
    simulador->Iniciar("aprovada");
    tef->Inicializar(gpTicketCar);
    // A part of the sale: the card stays pending with its backup file.
    caixa->subTotal = 100;
    ASSERT_TRUE(tef->CRT(12.34, "TICKET"));
    const QDir pastaBackup(pasta.filePath("backup"));
    const QStringList backups = pastaBackup.entryList({"*.tef"});
    ASSERT_EQ(backups.size(), 1);
    QFile backup(pastaBackup.filePath(backups.first()));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    ASSERT_EQ(tef->RespostasPendentes.Count(), 1);
    for (const QString& texto :
         {QString::fromLatin1(backup.readAll()), tef->RespostasPendentes[0].Conteudo.Texto()}) {
        EXPECT_TRUE(texto.contains("740-000 = 603112******9012")) << texto.toStdString();
        EXPECT_FALSE(texto.contains("6031123456789012"));
        EXPECT_TRUE(texto.contains("300-001 = ****"));
        EXPECT_FALSE(texto.contains("FULANO"));
        EXPECT_TRUE(texto.contains("105-000 = 03012027113000"));
        EXPECT_TRUE(texto.contains("133-000 = 1234567890123"));
    }
    EXPECT_EQ(tef->RespostasPendentes[0].CodigoAutorizacaoTransacao, "1234567890123");
}

TEST_F(TicketCarTefTroca, StatusComErroMostraOTextoERecusa)
{
    simulador->Iniciar("negada");
    tef->Inicializar(gpTicketCar);
    caixa->subTotal = 10;
    EXPECT_THROW(tef->CRT(10, "TICKET"), EZEDiTEFDErro);
    EXPECT_TRUE(caixa->mensagens.contains("CARTAO SEM SALDO"));
    EXPECT_EQ(tef->RespostasPendentes.Count(), 0);
}

// A payment the cash desk gave no sale data for is refused before anything is sent.
TEST_F(TicketCarTefTroca, SemDadosDaVendaNadaEhEnviado)
{
    simulador->Iniciar("aprovada");
    ticket->OnObtemDadosVenda = nullptr;
    tef->Inicializar(gpTicketCar);
    caixa->subTotal = 10;
    EXPECT_THROW(tef->CRT(10, "TICKET"), EZEDiTEFDErro);
    EXPECT_TRUE(caixa->mensagens.contains("Evento \"OnObtemDadosVenda\" não programado"));
    EXPECT_TRUE(simulador->Recebidas().isEmpty());
}

TEST_F(TicketCarTefTroca, AdministrativoImprimeORelatorio)
{
    simulador->Iniciar("aprovada");
    tef->Inicializar(gpTicketCar);
    caixa->estado = "L";
    EXPECT_TRUE(tef->ADM(gpTicketCar));
    EXPECT_TRUE(simulador->Recebidas().value(0).contains("500-000 = ADM"));
    EXPECT_EQ(caixa->vias, (QStringList{"1:TICKETCAR ADM|VALOR "}));
    EXPECT_TRUE(tef->CNC("X", "1", {}, 1));
}

// A request that cannot take the name the program reads (a file stands where its folder should
// be) is refused with the rename's error; the program is never left waiting on nothing.
TEST_F(TicketCarTefTroca, PedidoNaoEntregueFalhaSemEsperar)
{
    QFile bloqueio(pasta.filePath("bloqueio"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    simulador->Iniciar("aprovada");
    tef->Inicializar(gpTicketCar);
    ticket->ProprioArqReq = pasta.filePath("bloqueio/req.txt");
    int voltas = 0;
    tef->OnAguardaResp = [&voltas](const QString&, int, bool& interromper) { interromper = ++voltas > 3; };
    caixa->subTotal = 12.34;
    try {
        tef->CRT(12.34, "TICKET");
        ADD_FAILURE() << "nenhum erro";
    } catch (const EZEDiTEFArquivo& e) {
        EXPECT_TRUE(e.Mensagem().startsWith("Erro ao Renomear:")) << e.Mensagem().toStdString();
    }
    EXPECT_TRUE(caixa->vias.isEmpty());
    EXPECT_EQ(caixa->confirmadas.size(), 0);
}

// The program spaces its receipt with blank lines: a card's receipt and an administrative list
// print with them where the program put them.
TEST_F(TicketCarTefTroca, ComprovanteMantemAsLinhasEmBranco)
{
    struct Caso
    {
        const char* operacao;
        const char* via;
    };
    const Caso casos[] = {{"CRT", "1:TICKETCAR CRT||VALOR 1234"}, {"ADM", "1:TICKETCAR ADM||VALOR "}};
    simulador->Iniciar("espacada,espacada");
    tef->Inicializar(gpTicketCar);
    for (const Caso& c : casos) {
        caixa->vias.clear();
        if (QString(c.operacao) == "CRT") {
            caixa->subTotal = 12.34;
            EXPECT_TRUE(tef->CRT(12.34, "TICKET")) << c.operacao;
        } else {
            caixa->estado = "L";
            EXPECT_TRUE(tef->ADM(gpTicketCar)) << c.operacao;
        }
        EXPECT_EQ(caixa->vias, (QStringList{c.via})) << c.operacao;
    }
}
