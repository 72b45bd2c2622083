#include "platform/sql/clock.h"
#include "simulador.h"
#include "tef/engine/tef_componente.h"
#include "tef/engine/tef_gerenciador.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

// The file-exchange protocol against the gateway program of the tests, through real folders.
class TrocaArquivosTef : public TrocaTefTeste
{
protected:
    void SetUp() override
    {
        TrocaTefTeste::SetUp();
        tef->SetArqLOG(pasta.filePath("tef.log"));
        simulador->Configurar(tef->TEF(gpTefDial));
        tef->TEF(gpTefDial).LogDebug = true;
    }
};

TEST_F(TrocaArquivosTef, UmCartaoAprovadoConfirmaImprimeEApagaOsArquivos)
{
    simulador->Iniciar("aprovada:VISA");
    tef->Inicializar(gpTefDial);
    caixa->subTotal = 25.90;
    EXPECT_TRUE(tef->CRT(25.90, "CARTAO", "123"));
    EXPECT_EQ(simulador->Cabecalhos(), (QStringList{"ATV", "ATV", "CRT", "ATV", "CNF"}));
    const QString crt = simulador->Recebidas().at(2);
    for (const char* linha : {"002-000 = 123", "003-000 = 2590", "004-000 = 0", "999-999 = 0"})
        EXPECT_TRUE(crt.contains(linha)) << linha;
    const QString cnf = simulador->Recebidas().at(4);
    for (const char* linha : {"010-000 = VISA", "012-000 = 100001", "027-000 = FIN1", "002-000 = 123"})
        EXPECT_TRUE(cnf.contains(linha)) << linha;
    EXPECT_EQ(caixa->vias, (QStringList{"1:VISA COMPROVANTE|CARTAO 411111******1111|NSU 100001"}));
    EXPECT_EQ(caixa->confirmadas, (QStringList{"100001"}));
    EXPECT_TRUE(caixa->comandos.contains("AbreVinculado CARTAO 25.90"));
    EXPECT_TRUE(Backups().isEmpty());
    EXPECT_FALSE(QFile::exists(simulador->Resposta()));
    EXPECT_EQ(tef->RespostasPendentes.Count(), 0);
    // Card numbers and expiry dates reach no log line, though the gateway answered them in clear.
    QFile log(pasta.filePath("tef.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray texto = log.readAll();
    EXPECT_TRUE(texto.contains("740-000 = 411111******1111"));
    EXPECT_FALSE(texto.contains("4111111111111111"));
    EXPECT_FALSE(texto.contains("300-001 = 1229"));
}

// A cheque guaranteed as a payment: its data go in the request's lines (the compensation code
// does not), the approved answer is kept pending and confirmed like a card; a customer datum
// typed on the pin-pad comes back from the answer's document line. The gateways driven by
// programs of their own take no cheque through this road.
TEST_F(TrocaArquivosTef, ChequeComSeusDadosEDadoDoClienteNoPinPad)
{
    simulador->LinhasExtras({"032-000 = AUTENTICADO 0001"});
    simulador->Iniciar("aprovada:SERASA");
    tef->Inicializar(gpTefDial);
    caixa->subTotal = 150;
    TZEDiTEFDCheque cheque;
    cheque.CMC7 = "<00100123<0180000015>000012345678:";
    cheque.TipoPessoa = "J";
    cheque.DocumentoPessoa = "12345678000195";
    cheque.DataCheque = QDate(2027, 1, 15);
    cheque.Banco = "001", cheque.Agencia = "0123", cheque.AgenciaDC = "4", cheque.Conta = "98765",
    cheque.ContaDC = "0", cheque.Cheque = "000123", cheque.ChequeDC = "7", cheque.Compensacao = "777";
    EXPECT_TRUE(tef->CHQ(150, "CHEQUE", "321", cheque));
    const QStringList recebidas = simulador->Recebidas();
    const QStringList chq = recebidas.filter("000-000 = CHQ");
    ASSERT_EQ(chq.size(), 1);
    for (const char* linha :
         {"002-000 = 321", "003-000 = 15000", "004-000 = 0", "005-000 = <00100123<0180000015>000012345678:",
          "006-000 = J", "007-000 = 12345678000195", "008-000 = 15012027", "033-000 = 001", "034-000 = 0123",
          "035-000 = 4", "036-000 = 98765", "037-000 = 0", "038-000 = 000123", "039-000 = 7"})
        EXPECT_TRUE(chq.first().contains(linha)) << linha;
    // The compensation code is no field of the request (its identification and clock lines may
    // hold the same digits by chance: only a field's whole value counts).
    for (const QString& campo : chq.first().split(QRegularExpression(QStringLiteral("[\r\n]+"))))
        EXPECT_FALSE(campo.trimmed().endsWith(QLatin1String("= 777"))) << campo.toStdString();
    EXPECT_EQ(caixa->confirmadas, (QStringList{"100001"}));
    EXPECT_TRUE(Backups().isEmpty());
    // The operator is told what to write on the back of the cheque.
    EXPECT_TRUE(caixa->mensagens.contains("Favor anotar no verso do Cheque:\r\nAUTENTICADO 0001"));

    // Cancelling the cheque held in the answer repeats its bank data.
    TZEDiTEFDResp& resp = tef->TEF(gpTefDial).Resp();
    resp.Rede = "SERASA", resp.NSU = "100001", resp.ValorTotal = 150;
    resp.Banco = "001", resp.Agencia = "0123", resp.Conta = "98765", resp.Cheque = "000123";
    tef->TEF(gpTefDial).CNC();
    const QString cnc = simulador->Recebidas().filter("000-000 = CNC").value(0);
    for (const char* linha : {"010-000 = SERASA", "012-000 = 100001", "033-000 = 001", "034-000 = 0123",
                              "036-000 = 98765", "038-000 = 000123"})
        EXPECT_TRUE(cnc.contains(linha)) << linha;

    QString documento;
    EXPECT_TRUE(tef->TEF(gpTefDial).CDP("F", documento));
    EXPECT_EQ(documento, "11144477735");
    EXPECT_TRUE(simulador->Recebidas().filter("000-000 = CDP").value(0).contains("006-000 = F"));
    EXPECT_FALSE(QFile::exists(simulador->Resposta()));

    for (TZEDiTEFDTipo tipo : {gpTicketCar, gpBanese}) {
        QString nada;
        EXPECT_FALSE(tef->TEF(tipo).CHQ(10, "CHEQUE", "1", cheque)) << tipo;
        EXPECT_FALSE(tef->TEF(tipo).CDP("F", nada)) << tipo;
    }
}

// Two cards: the first stays pending (backup file) until the second pays the rest; then both
// are confirmed and printed.
TEST_F(TrocaArquivosTef, DoisCartoesFicamPendentesAteOSaldoZerar)
{
    simulador->Iniciar("aprovada:VISA,aprovada:MASTER");
    tef->Inicializar(gpTefDial);
    caixa->subTotal = 100;
    EXPECT_TRUE(tef->CRT(40, "CARTAO"));
    EXPECT_EQ(tef->RespostasPendentes.Count(), 1);
    EXPECT_EQ(Backups(), (QStringList{"ZEDi_TEF_DIAL_001.tef"}));
    EXPECT_TRUE(caixa->vias.isEmpty());
    EXPECT_TRUE(tef->CRT(60, "CARTAO"));
    EXPECT_EQ(caixa->confirmadas, (QStringList{"100001", "100002"}));
    EXPECT_EQ(caixa->vias.size(), 2);
    EXPECT_TRUE(Backups().isEmpty());
    // The first card is confirmed when the second's request starts (several cards, one gateway).
    EXPECT_EQ(simulador->Cabecalhos().count("CNF"), 2);
}

// The receipts of a sale's cards: one linked receipt per form of payment, each card's copy
// printed once, under its own form, whether the cards share a form or not.
TEST_F(TrocaArquivosTef, CadaCartaoImpressoUmaVezSobSuaForma)
{
    struct Caso
    {
        const char* forma1;
        const char* forma2;
        QStringList aberturas;
    };
    const Caso casos[] = {
        {"CARTAO VISA", "CARTAO VISA", {"AbreVinculado CARTAO VISA 100.00"}},
        {"CARTAO VISA",
         "CARTAO MASTER",
         {"AbreVinculado CARTAO VISA 40.00", "AbreVinculado CARTAO MASTER 60.00"}},
    };
    simulador->Iniciar("aprovada:VISA,aprovada:MASTER,aprovada:VISA,aprovada:MASTER");
    tef->Inicializar(gpTefDial);
    for (const Caso& c : casos) {
        caixa->comandos.clear();
        caixa->vias.clear();
        caixa->estado = "N";
        caixa->subTotal = 100;
        ASSERT_TRUE(tef->CRT(40, c.forma1)) << c.forma2;
        ASSERT_TRUE(tef->CRT(60, c.forma2)) << c.forma2;
        EXPECT_EQ(caixa->comandos.filter("AbreVinculado"), c.aberturas) << c.forma2;
        ASSERT_EQ(caixa->vias.size(), 2) << caixa->vias.join(';').toStdString();
        EXPECT_TRUE(caixa->vias.at(0).startsWith("1:VISA COMPROVANTE")) << c.forma2;
        EXPECT_TRUE(caixa->vias.at(1).startsWith("1:MASTER COMPROVANTE")) << c.forma2;
        EXPECT_EQ(caixa->comandos.count("opeFechaVinculado"), c.aberturas.size()) << c.forma2;
    }
}

TEST_F(TrocaArquivosTef, CartaoAcimaDoSaldoEValorZeroSaoRecusados)
{
    simulador->Iniciar("");
    tef->Inicializar(gpTefDial);
    caixa->subTotal = 10;
    struct Caso
    {
        double valor;
        const char* erro;
    };
    const Caso casos[] = {{0, "Valor inválido"},
                          {10.01, "Operação TEF deve ser limitada ao Saldo restante a Pagar"}};
    for (const Caso& c : casos) {
        try {
            tef->CRT(c.valor, "CARTAO");
            ADD_FAILURE() << c.valor;
        } catch (const EZEDiTEFDErro& e) {
            EXPECT_EQ(e.Mensagem(), c.erro);
        }
    }
    tef->SetNumeroMaximoCartoes(1);
    try {
        tef->CRT(5, "CARTAO");
        ADD_FAILURE() << "a card below the balance with one card allowed";
    } catch (const EZEDiTEFDErro& e) {
        EXPECT_EQ(
            e.Mensagem(),
            "Multiplos Cartões Limitado a 1 operações.\r\nEsta Operação TEF deve ser igual ao Saldo a Pagar");
    }
}

// With change allowed a card may pass the balance by the change plus one cent, and not a cent
// more: 1,11 over 1,00 with 0,10 of change is at the limit (in doubles it came out a hair over).
TEST_F(TrocaArquivosTef, CartaoComTrocoAteOLimiteExatoDoCentavo)
{
    simulador->Iniciar("aprovada:VISA,aprovada:VISA");
    tef->Inicializar(gpTefDial);
    tef->TrocoMaximo = 0.10;
    struct Caso
    {
        double saldo, valor;
        const char* erro; // empty: accepted
    };
    const Caso casos[] = {
        {1.00, 1.12, "Operação TEF permite Troco Máximo de R$ 0.10"},
        {1.00, 1.11, ""},
        {10.00, 10.11, ""},
    };
    for (const Caso& c : casos) {
        caixa->estado = "N";
        caixa->subTotal = c.saldo;
        try {
            EXPECT_TRUE(tef->CRT(c.valor, "CARTAO")) << c.valor;
            EXPECT_STREQ(c.erro, "") << c.valor;
        } catch (const EZEDiTEFDErro& e) {
            EXPECT_EQ(e.Mensagem().toStdString(), c.erro) << c.valor;
        }
    }
}

// A declined last card with another pending: the operator is asked; "no" cancels the coupon and
// undoes the approved card.
TEST_F(TrocaArquivosTef, UltimoCartaoNegadoDesfazOsPendentesQuandoOOperadorDesiste)
{
    simulador->Iniciar("aprovada:VISA,negada");
    tef->Inicializar(gpTefDial);
    caixa->subTotal = 100;
    EXPECT_TRUE(tef->CRT(40, "CARTAO"));
    caixa->respostas = {mrNo};
    EXPECT_FALSE(tef->CRT(60, "CARTAO"));
    EXPECT_TRUE(
        caixa->mensagens.contains("Gostaria de continuar a transação com outra(s) forma(s) de pagamento ?"));
    EXPECT_TRUE(caixa->comandos.contains("opeCancelaCupom"));
    EXPECT_TRUE(Backups().isEmpty());
    EXPECT_EQ(tef->RespostasPendentes.Count(), 0);
    // The first card was confirmed when the second started, so it is cancelled, not undone.
    const QStringList cancelamentos = simulador->Recebidas().filter("000-000 = CNC");
    ASSERT_EQ(cancelamentos.size(), 1);
    EXPECT_TRUE(cancelamentos.at(0).contains("012-000 = 100001"));
    EXPECT_TRUE(simulador->Recebidas().filter("000-000 = NCN").isEmpty());
}

TEST_F(TrocaArquivosTef, UltimoCartaoNegadoContinuaQuandoOOperadorAceita)
{
    simulador->Iniciar("aprovada:VISA,negada,aprovada:ELO");
    tef->Inicializar(gpTefDial);
    caixa->subTotal = 100;
    EXPECT_TRUE(tef->CRT(40, "CARTAO"));
    caixa->respostas = {mrYes};
    EXPECT_FALSE(tef->CRT(60, "CARTAO"));
    EXPECT_EQ(tef->RespostasPendentes.Count(), 1);
    EXPECT_TRUE(tef->CRT(60, "CARTAO"));
    EXPECT_EQ(caixa->confirmadas.size(), 2);
}

TEST_F(TrocaArquivosTef, GerenciadorQueNaoRespondeFalhaComONome)
{
    simulador->Iniciar("", "nenhum");
    tef->SetAutoAtivarGP(false);
    tef->TEF(gpTefDial).EsperaSTS = 1;
    try {
        tef->Inicializar(gpTefDial);
        FAIL() << "no status file must fail";
    } catch (const EZEDiTEFDGPNaoResponde& e) {
        EXPECT_EQ(e.Mensagem(), "O gerenciador padrão TEF_DIAL não está ativo !");
    }
    EXPECT_FALSE(tef->TEF(gpTefDial).Inicializado());
}

// A request no gateway program acknowledged is taken back, so that a program started afterwards
// never answers it (nor charges a card for a sale given up), and the next request's status is
// never the stale one's.
TEST_F(TrocaArquivosTef, PedidoSemStatusNaoFicaParaUmGerenciadorIniciadoDepois)
{
    simulador->Escrever("");
    tef->SetAutoAtivarGP(false);
    tef->TEF(gpTefDial).EsperaSTS = 1;
    EXPECT_THROW(tef->Inicializar(gpTefDial), EZEDiTEFDGPNaoResponde);
    EXPECT_FALSE(QFile::exists(simulador->Requisicao()));
    EXPECT_FALSE(QFile::exists(simulador->Temporario()));
}

TEST_F(TrocaArquivosTef, StatusDeOutraRequisicaoEhFalhaDeComunicacao)
{
    simulador->Iniciar("", "id_errado");
    try {
        tef->Inicializar(gpTefDial);
        FAIL() << "a status of another request must fail";
    } catch (const EZEDiTEFDSTSInvalido& e) {
        EXPECT_EQ(e.Mensagem(), "Falha na comunicação com o Gereciador Padrão: TEF_DIAL");
    }
}

// With automatic activation the engine starts the gateway program itself and asks again.
TEST_F(TrocaArquivosTef, GerenciadorInativoEhAtivadoAutomaticamente)
{
    simulador->Escrever("");
    tef->TEF(gpTefDial).EsperaSTS = 1;
    tef->Inicializar(gpTefDial);
    EXPECT_TRUE(
        caixa->mensagens.contains("O Gerenciador Padrão não está ativo e será ativado automaticamente!"));
    EXPECT_TRUE(tef->TEF(gpTefDial).Inicializado());
    EXPECT_EQ(simulador->Cabecalhos().value(0), "ATV");
}

// An approved card left pending by a sale that stopped: the next start undoes it while the
// document is open, and confirms it (with the reprint notice) once the document was finished.
TEST_F(TrocaArquivosTef, TransacaoPendenteNoInicioEhDesfeitaOuConfirmada)
{
    struct Caso
    {
        const char* estado;
        bool confirmarAntes;
        const char* pedido;
    };
    const Caso casos[] = {{"N", true, "NCN"}, {"L", true, "CNF"}, {"L", false, "NCN"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.estado);
        simulador->Iniciar("aprovada:VISA");
        {
            TZEDiTEFD venda;
            venda.SetPathBackup(pasta.filePath("backup"));
            venda.SetEsperaSleep(10);
            venda.SetMultiplosCartoes(true);
            CaixaTeste caixaVenda(venda);
            simulador->Configurar(venda.TEF(gpTefDial));
            venda.Inicializar(gpTefDial);
            caixaVenda.subTotal = 100;
            ASSERT_TRUE(venda.CRT(40, "CARTAO"));
        }
        ASSERT_EQ(Backups().size(), 1);
        TZEDiTEFD proximo;
        proximo.SetPathBackup(pasta.filePath("backup"));
        proximo.SetEsperaSleep(10);
        proximo.ConfirmarAntesDosComprovantes = c.confirmarAntes;
        CaixaTeste caixaProximo(proximo);
        caixaProximo.estado = c.estado;
        simulador->Configurar(proximo.TEF(gpTefDial));
        proximo.Inicializar(gpTefDial);
        EXPECT_TRUE(Backups().isEmpty());
        EXPECT_TRUE(simulador->Cabecalhos().contains(c.pedido));
        EXPECT_TRUE(simulador->Recebidas()
                        .filter(QString("000-000 = ") + c.pedido)
                        .value(0)
                        .contains("012-000 = 100001"))
            << simulador->Recebidas().join("\n").toStdString();
        if (QString(c.pedido) == "CNF") {
            EXPECT_TRUE(caixaProximo.mensagens.filter("Transação T.E.F. realizada com sucesso")
                            .value(0)
                            .contains("NSU: 100001"));
        }
        simulador->Parar();
        QFile::remove(pasta.filePath("recebidas.txt"));
    }
}

// A card confirmed before its receipts print, and the program stopped while they printed (a
// crash, a power cut): the disk as the stop left it is what the next start finds. Whatever the
// document's state then reads, the card is settled as confirmed, never undone nor cancelled,
// and its row is not recorded a second time.
TEST_F(TrocaArquivosTef, CartaoConfirmadoAntesDosComprovantesNuncaEhDesfeitoNoInicio)
{
    const QString naParada = pasta.filePath("na_parada");
    QDir().mkpath(naParada);
    simulador->Iniciar("aprovada:VISA");
    tef->ConfirmarAntesDosComprovantes = true;
    QStringList pedidosAntesDaVia;
    const auto imprimir = tef->OnComandaECFImprimeVia;
    tef->OnComandaECFImprimeVia = [&](TZEDiTEFDTipoRelatorio tipo, int via, const QStringList& linhas,
                                      int& retorno) {
        if (pedidosAntesDaVia.isEmpty()) {
            pedidosAntesDaVia = simulador->Cabecalhos();
            for (const QString& nome : Backups())
                QFile::copy(pasta.filePath("backup/" + nome), naParada + "/" + nome);
            QFile::copy(simulador->Resposta(), naParada + "/resposta");
        }
        imprimir(tipo, via, linhas, retorno);
    };
    tef->Inicializar(gpTefDial);
    caixa->subTotal = 100;
    ASSERT_TRUE(tef->CRT(100, "CARTAO", "55"));
    ASSERT_EQ(pedidosAntesDaVia.count("CNF"), 1);
    tef.reset();
    simulador->Parar();

    // The files as they were when the receipt began to print.
    QDir(pasta.filePath("backup")).removeRecursively();
    QDir().mkpath(pasta.filePath("backup"));
    QFile::remove(simulador->Resposta());
    for (const QString& nome : QDir(naParada).entryList({"*.tef"}, QDir::Files))
        QFile::copy(naParada + "/" + nome, pasta.filePath("backup/" + nome));
    if (QFile::exists(naParada + "/resposta"))
        QFile::copy(naParada + "/resposta", simulador->Resposta());
    ASSERT_EQ(Backups().size(), 1);
    QFile::remove(pasta.filePath("recebidas.txt"));

    simulador->Iniciar("");
    TZEDiTEFD proximo;
    proximo.SetPathBackup(pasta.filePath("backup"));
    proximo.SetEsperaSleep(10);
    proximo.ConfirmarAntesDosComprovantes = true;
    CaixaTeste caixaProximo(proximo);
    simulador->Configurar(proximo.TEF(gpTefDial));
    proximo.Inicializar(gpTefDial);
    EXPECT_FALSE(simulador->Cabecalhos().contains("NCN")) << simulador->Recebidas().join("\n").toStdString();
    EXPECT_FALSE(simulador->Cabecalhos().contains("CNC"));
    EXPECT_TRUE(Backups().isEmpty());
    EXPECT_FALSE(QFile::exists(simulador->Resposta()));
    EXPECT_TRUE(caixaProximo.confirmadas.isEmpty());
    EXPECT_TRUE(caixaProximo.mensagens.filter("Transação T.E.F. realizada com sucesso")
                    .value(0)
                    .contains("NSU: 100001"))
        << caixaProximo.mensagens.join("\n").toStdString();
}

TEST_F(TrocaArquivosTef, RespostaAntigaComStatusFFEhApagadaNoInicio)
{
    QFile f(simulador->Resposta());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("000-000 = CRT\r\n001-000 = 1\r\n009-000 = FF\r\n999-999 = 0\r\n");
    f.close();
    simulador->Iniciar("");
    tef->Inicializar(gpTefDial);
    EXPECT_FALSE(QFile::exists(simulador->Resposta()));
}

// The administrative functions: the answer's receipt goes to a management report and the
// transaction is confirmed after it is printed.
TEST_F(TrocaArquivosTef, AdministrativoImprimeRelatorioEConfirma)
{
    simulador->Iniciar("aprovada:REDE");
    tef->Inicializar(gpTefDial);
    EXPECT_TRUE(tef->ADM(gpTefDial));
    EXPECT_TRUE(caixa->comandos.contains("opeAbreGerencial"));
    EXPECT_TRUE(caixa->comandos.contains("opeFechaGerencial"));
    EXPECT_EQ(caixa->vias.size(), 1);
    EXPECT_EQ(simulador->Cabecalhos().mid(2), (QStringList{"ADM", "ATV", "CNF"}));
    EXPECT_TRUE(Backups().isEmpty());
}

// The gateway stops answering between the report's printout and its confirmation: the backup of
// the transaction stays, and the next start settles it from there.
TEST_F(TrocaArquivosTef, AdministrativoSemConfirmacaoGuardaOBackup)
{
    simulador->Iniciar("aprovada:REDE");
    tef->Inicializar(gpTefDial);
    tef->SetAutoAtivarGP(false);
    bool parado = false;
    tef->OnAguardaResp = [&](const QString&, int, bool& interromper) {
        if (!caixa->comandos.contains("opeFechaGerencial"))
            return;
        if (!std::exchange(parado, true))
            simulador->Parar();
        interromper = true;
    };
    tef->ADM(gpTefDial);
    ASSERT_TRUE(parado);
    EXPECT_FALSE(simulador->Cabecalhos().contains("CNF"));
    EXPECT_EQ(Backups().size(), 1);

    simulador->Iniciar("");
    TZEDiTEFD proximo;
    proximo.SetPathBackup(pasta.filePath("backup"));
    proximo.SetEsperaSleep(10);
    CaixaTeste caixaProximo(proximo);
    simulador->Configurar(proximo.TEF(gpTefDial));
    proximo.Inicializar(gpTefDial);
    const QStringList acertos =
        simulador->Recebidas().filter("000-000 = CNF") + simulador->Recebidas().filter("000-000 = NCN");
    ASSERT_EQ(acertos.size(), 1) << simulador->Recebidas().join("\n").toStdString();
    EXPECT_TRUE(acertos.first().contains("012-000 = 100001")) << acertos.first().toStdString();
    EXPECT_TRUE(Backups().isEmpty());
}

// Each member of the family keeps its own backup files, even two sharing one folder.
TEST_F(TrocaArquivosTef, DialEDirecaoNaMesmaPastaGuardamBackupsSeparados)
{
    simulador->Configurar(tef->TEF(gpTefDirecao));
    simulador->Iniciar("aprovada:VISA,aprovada:ELO");
    tef->TEF(gpTefDial).Habilitado = true;
    tef->TEF(gpTefDirecao).Habilitado = true;
    tef->Inicializar();
    caixa->subTotal = 100;
    tef->SetGPAtual(gpTefDial);
    ASSERT_TRUE(tef->CRT(40, "CARTAO"));
    tef->SetGPAtual(gpTefDirecao);
    ASSERT_TRUE(tef->CRT(30, "CARTAO"));
    EXPECT_EQ(Backups(), (QStringList{"ZEDi_TEF_DIAL_001.tef", "ZEDi_TEF_Direcao_001.tef"}));
}

// The Auttar integrator is told when a payment belongs to a sale of several cards.
TEST_F(TrocaArquivosTef, AuttarMarcaOSegundoCartao)
{
    simulador->Configurar(tef->TEF(gpTefAuttar));
    simulador->Iniciar("aprovada:VISA,aprovada:ELO");
    tef->Inicializar(gpTefAuttar);
    caixa->subTotal = 100;
    ASSERT_TRUE(tef->CRT(40, "CARTAO"));
    ASSERT_TRUE(tef->CRT(60, "CARTAO"));
    const QStringList crts = simulador->Recebidas().filter("000-000 = CRT");
    ASSERT_EQ(crts.size(), 2);
    EXPECT_FALSE(crts.at(0).contains("099-000"));
    EXPECT_TRUE(crts.at(1).contains("099-000 = 1"));
}

// Every member of the file-exchange family, Dial Scope/Getcard included, pays, confirms, runs its
// administrative functions and undoes a card left pending, each against the program in its own
// folders.
TEST_F(TrocaArquivosTef, CadaMembroDaFamiliaPagaConfirmaAdministraEDesfaz)
{
    std::vector<TZEDiTEFDTipo> tipos;
    for (const DescricaoGerenciadorArquivos& d : FamiliaGerenciadoresArquivos())
        tipos.push_back(d.tipo);
    tipos.push_back(gpTefDialScopeGetcard);
    for (const TZEDiTEFDTipo tipo : tipos) {
        SCOPED_TRACE(NomeTipoTef(tipo).toStdString());
        const QString base = pasta.filePath(NomeTipoTef(tipo));
        SimuladorTef programa(base);
        programa.Iniciar("aprovada,aprovada,aprovada");
        {
            TZEDiTEFD venda;
            venda.SetPathBackup(base + "/backup");
            venda.SetEsperaSleep(10);
            venda.SetMultiplosCartoes(true);
            venda.SetNumVias(1);
            CaixaTeste caixaVenda(venda);
            programa.Configurar(venda.TEF(tipo));
            venda.Inicializar(tipo);
            caixaVenda.subTotal = 10;
            ASSERT_TRUE(venda.CRT(10, "CARTAO"));
            EXPECT_EQ(caixaVenda.confirmadas.size(), 1);
            caixaVenda.estado = "L";
            EXPECT_TRUE(venda.ADM(tipo));
            caixaVenda.estado = "N";
            caixaVenda.subTotal = 100;
            ASSERT_TRUE(venda.CRT(40, "CARTAO"));
        }
        TZEDiTEFD proximo;
        proximo.SetPathBackup(base + "/backup");
        proximo.SetEsperaSleep(10);
        CaixaTeste caixaProximo(proximo);
        programa.Configurar(proximo.TEF(tipo));
        proximo.Inicializar(tipo);
        EXPECT_EQ(programa.Cabecalhos().count("CNF"), 2);
        EXPECT_EQ(programa.Cabecalhos().count("NCN"), 1);
        EXPECT_TRUE(QDir(base + "/backup").entryList({"*.tef"}).isEmpty());
    }
}
