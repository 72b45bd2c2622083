#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "platform/sql/clock.h"
#include "platform/sql/fault_injection.h"
#include "printing/cups_fixture.h"
#include "schema/structuring.h"
#include "tef/engine/servidor_vespague.h"
#include "tef/engine/simulador.h"
#include "tef/engine/tef_clisitef.h"
#include "tef/engine/tef_gerenciador.h"
#include "tef/operacao_tef.h"
#include "tef/ui/dialogos_tef.h"
#include "tef/ui/pagamento_tef.h"
#include "tef/ui/tef_nao_fiscal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cups/cups.h>
#include <optional>

// The card payment of a sale through the gateway program of the tests, its receipts on a raw
// queue of the private print scheduler, its transactions in `teftemp`.
class PagamentoTefTest : public CupsTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        CupsTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(pasta.isValid());
        tabelas({"formapag", "empresa"});
        CriarConfiguracaoBalcao(&QvDbGlobal().Local);
        criarTabelaLog();
        db->exec("insert into formapag (Descricao,TefRedeCartao) values ('CARTAO VISA','VISA'),"
                 "('CARTAO MASTER','MASTERCARD'),('DINHEIRO2','')");
        saida = addQueue();
        Settings().set("ImpressoraNotaConsumidor", queueName());
        Settings().set("TipoTef", "TefDial");
        Settings().set("viatef", 1);
        simulador = std::make_unique<SimuladorTef>(pasta.filePath("gp"));
        // The machine's gateway files and program, where the form reads them.
        const QString ini = pasta.filePath("tef.ini");
        QSettings s(ini, QSettings::IniFormat);
        s.setValue("TEF/PathBackup", pasta.filePath("backup"));
        s.setValue("TEF_DIAL/ArqReq", simulador->Requisicao());
        s.setValue("TEF_DIAL/ArqTemp", simulador->Temporario());
        s.setValue("TEF_DIAL/ArqResp", simulador->Resposta());
        s.setValue("TEF_DIAL/ArqSTS", simulador->Status());
        s.setValue("TEF_DIAL/ArqLOG", pasta.filePath("TEF_DIAL.log"));
        s.setValue("TEF_DIAL/GPExeName", ZEFRA_SIMULADOR_TEF);
        s.setValue("TEF_DIAL/GPExeParams", simulador->Roteiro());
        s.sync();
        Settings().set("ArquivoConfiguracaoTef", ini);
    }
    void TearDown() override
    {
        simulador.reset();
        CupsTest::TearDown();
    }

    void Cartoes(const QString& forma2, double valor2, const QString& forma3 = {}, double valor3 = 0)
    {
        db->exec(
            QString("update cfbalcao%1 set Pagamento1=10,forma2='%2',Pagamento2=%3,forma3='%4',Pagamento3=%5")
                .arg(CodigoMaquina, forma2)
                .arg(valor2)
                .arg(forma3)
                .arg(valor3));
    }
    // The highest job number the queue has seen (a queue of an earlier run keeps its history).
    static int UltimoTrabalho(const QString& fila)
    {
        cups_job_t* jobs = nullptr;
        const int n =
            cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, fila.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
        int maior = 0;
        for (int i = 0; i < n; ++i)
            maior = std::max(maior, jobs[i].id);
        cupsFreeJobs(n, jobs);
        return maior;
    }
    // The jobs of the queue after job `desde`, once the last one is done; `ultimo` is what that
    // one printed.
    int Trabalhos(QByteArray& ultimo, int desde, const QString& fila = {})
    {
        const QString nome = fila.isEmpty() ? queueName() : fila;
        cups_job_t* jobs = nullptr;
        const int n =
            cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nome.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
        int maior = 0;
        int novos = 0;
        for (int i = 0; i < n; ++i) {
            maior = std::max(maior, jobs[i].id);
            novos += jobs[i].id > desde ? 1 : 0;
        }
        cupsFreeJobs(n, jobs);
        EXPECT_EQ(finalJobState(nome, maior), IPP_JSTATE_COMPLETED);
        QFile f(saida);
        ultimo = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        return novos;
    }

    // A machine set to Banese, whose program (the tests' own) approves the payment.
    void ConfigurarBanese()
    {
        simulador->FormatoBanese();
        simulador->Iniciar("aprovada");
        QSettings ini(Settings().text("ArquivoConfiguracaoTef"), QSettings::IniFormat);
        ini.setValue("Banese/ArqReq", simulador->Requisicao());
        ini.setValue("Banese/ArqTemp", simulador->Temporario());
        ini.setValue("Banese/ArqResp", simulador->Resposta());
        ini.setValue("Banese/ArqSTS", simulador->Status());
        ini.setValue("Banese/ArqRespBkp", simulador->RespostaGuardada());
        ini.setValue("Banese/ArqRespMovBkp", simulador->MovimentoGuardado());
        ini.sync();
        Settings().set("TipoTef", "Banese");
    }

    ScopedClockMode relogio;
    QTemporaryDir pasta;
    QString saida;
    std::unique_ptr<SimuladorTef> simulador;
};

TEST_F(PagamentoTefTest, DoisCartoesDeixamUmaLinhaPorCartaoComSuaForma)
{
    simulador->Iniciar("aprovada:VISA,aprovada:MASTERCARD");
    Cartoes("CARTAO VISA", 40, "CARTAO MASTER", 60);
    const int desde = UltimoTrabalho(queueName());
    EXPECT_TRUE(PagarVendaComTef("LOJA", "VN-123", "caixa", 110, nullptr, ""));
    EXPECT_EQ(
        value("select group_concat(concat(formapagamento,'/',numerodocumento,'/',rede,'/',valor) order by "
              "recno separator ';') from teftemp"),
        "CARTAO VISA/100001/VISA/40.0000;CARTAO MASTER/100002/MASTERCARD/60.0000");
    // Slot 1 (the cash slot) is never paid by card.
    const QStringList crts = simulador->Recebidas().filter("000-000 = CRT");
    ASSERT_EQ(crts.size(), 2);
    EXPECT_TRUE(crts.at(0).contains("003-000 = 4000"));
    EXPECT_TRUE(crts.at(1).contains("003-000 = 6000"));
    EXPECT_TRUE(crts.at(0).contains("777-777 = TESTE REDECARD"));
    // Each card's copy, the sale's heading and the closing lines went to the receipt printer.
    QByteArray ultimo;
    EXPECT_GE(Trabalhos(ultimo, desde), 4);
    EXPECT_EQ(ultimo, QByteArray("\n\r\n\r\n\r\n\r"));
    EXPECT_TRUE(logDe("TEF IMPRESSÃO VIA").contains("CARTAO 411111******1111"));
    EXPECT_TRUE(logDe("TEF CONFIRMAÇÃO").contains("NSU: 10000"));
    EXPECT_TRUE(QDir(pasta.filePath("backup")).entryList({"*.tef"}).isEmpty());
}

// The card total reaches the engine to the cent whatever its size: the remaining balance it
// checks each card against is the sale's, and the last card brings it to zero.
TEST_F(PagamentoTefTest, CartaoDeValorAltoPagoAteOCentavo)
{
    const char* valores[] = {"12345.67", "10000.05", "250000.99"};
    QString roteiro;
    for (size_t i = 0; i < std::size(valores); ++i)
        roteiro += QString(i ? "," : "") + "aprovada:VISA";
    simulador->Iniciar(roteiro);
    for (const char* valor : valores) {
        db->exec(QString("update cfbalcao%1 set Pagamento1=0,forma2='CARTAO VISA',Pagamento2=%2,forma3='',"
                         "Pagamento3=0")
                     .arg(CodigoMaquina, valor));
        EXPECT_TRUE(PagarVendaComTef("LOJA", "VN-7", "CAIXA", 0, nullptr, "")) << valor;
        EXPECT_EQ(value("select concat(formapagamento,'/',valor) from teftemp"),
                  QString("CARTAO VISA/") + valor + "00")
            << valor;
        EXPECT_TRUE(simulador->Recebidas()
                        .filter("000-000 = CRT")
                        .last()
                        .contains("003-000 = " + QString(valor).remove('.')))
            << valor;
    }
    EXPECT_FALSE(mensagens->saw("ainda existem valores a passar"));
    EXPECT_FALSE(mensagens->saw("Saldo restante"));
}

TEST_F(PagamentoTefTest, SemCartaoOuForaDoCaixaNadaEhPagoPorCartao)
{
    struct Caso
    {
        const char* origem;
        const char* forma;
    };
    const Caso casos[] = {{"CAIXA", "DINHEIRO2"}, {"MOVIMENTO", "CARTAO VISA"}};
    simulador->Iniciar("");
    for (const Caso& c : casos) {
        Cartoes(c.forma, 20);
        TTefNaoFiscal formulario;
        bool exibido = true;
        EXPECT_TRUE(PagarCartoesDaVenda(formulario.Operacao(), "LOJA", "VN-1", c.origem, "", exibido))
            << c.origem;
        EXPECT_FALSE(exibido);
        EXPECT_FALSE(formulario.isVisible());
        EXPECT_EQ(count("select count(*) from teftemp"), 0);
    }
    EXPECT_TRUE(simulador->Recebidas().isEmpty());
}

// A confirmed card whose answer brought no receipt lines is paid: its row is there.
TEST_F(PagamentoTefTest, CartaoConfirmadoSemComprovanteContaComoPago)
{
    simulador->Iniciar("sem_comprovante:VISA");
    Cartoes("CARTAO VISA", 25);
    EXPECT_TRUE(PagarVendaComTef("LOJA", "VN-2", "CAIXA", 35, nullptr, ""));
    EXPECT_EQ(value("select formapagamento from teftemp"), "CARTAO VISA");
    EXPECT_FALSE(mensagens->saw("ainda existem valores a passar"));
}

TEST_F(PagamentoTefTest, CartaoNegadoOferecidoDeNovoOuAbandonado)
{
    simulador->Iniciar("negada,aprovada:VISA");
    Cartoes("CARTAO VISA", 25);
    mensagens->answer("SIM");
    EXPECT_TRUE(PagarVendaComTef("LOJA", "VN-3", "CAIXA", 35, nullptr, ""));
    EXPECT_TRUE(
        mensagens->saw("ANA, houve problemas para realizar a transação! deseja passar novamente [25.00] ?"));
    EXPECT_EQ(count("select count(*) from teftemp"), 1);

    simulador->Parar();
    simulador->Iniciar("negada");
    mensagens->answer("NAO");
    EXPECT_FALSE(PagarVendaComTef("LOJA", "VN-4", "CAIXA", 35, nullptr, ""));
    EXPECT_TRUE(
        mensagens->saw("ANA, o processo será abortado, nesse momento será necessário chamar as funções "
                       "administrativas para realizar o cancelamento se for necessário!"));
    EXPECT_EQ(count("select count(*) from teftemp"), 0);
}

// A sale stopped after its first card was approved: the card stays in the backup folder, and the
// next run of the gateway (here the administrative functions) undoes it before anything else.
TEST_F(PagamentoTefTest, PagamentoInterrompidoEhDesfeitoNaProximaInicializacao)
{
    simulador->Iniciar("aprovada:VISA,negada,aprovada:REDE");
    Cartoes("CARTAO VISA", 40, "CARTAO MASTER", 60);
    // The engine asks whether to go on with other forms (yes), then the routine whether to
    // pass the card again (no): the operator abandons.
    mensagens->answer("SIM");
    mensagens->answer("NAO");
    EXPECT_FALSE(PagarVendaComTef("LOJA", "VN-5", "CAIXA", 110, nullptr, ""));
    EXPECT_EQ(QDir(pasta.filePath("backup")).entryList({"*.tef"}).size(), 1);
    EXPECT_EQ(count("select count(*) from teftemp"), 0);

    TTefNaoFiscal formulario;
    EXPECT_TRUE(ExecutarAdministrativo(formulario.Operacao()));
    EXPECT_TRUE(QDir(pasta.filePath("backup")).entryList({"*.tef"}).isEmpty());
    // The first card was confirmed to the gateway when the second started: it is cancelled.
    const QStringList cancelamentos = simulador->Recebidas().filter("000-000 = CNC");
    ASSERT_EQ(cancelamentos.size(), 1);
    EXPECT_TRUE(cancelamentos.at(0).contains("012-000 = 100001"));
    EXPECT_TRUE(simulador->Cabecalhos().contains("ADM"));
    EXPECT_TRUE(formulario.TextoMemo().contains("TEF Executado"));
    EXPECT_TRUE(formulario.TextoMemo().contains("AbreGerencial"));
}

// A confirmed card whose cancellation the gateway refuses, and which the operator does not try
// again, stays in the backups for the administrative function, and the operator is told so.
TEST_F(PagamentoTefTest, CartaoConfirmadoQueNaoCancelaFicaParaOAdministrativo)
{
    simulador->Iniciar("aprovada:VISA,negada,negada");
    Cartoes("CARTAO VISA", 40, "CARTAO MASTER", 60);
    mensagens->answer("SIM");
    mensagens->answer("NAO");
    EXPECT_FALSE(PagarVendaComTef("LOJA", "VN-8", "CAIXA", 110, nullptr, ""));
    ASSERT_EQ(QDir(pasta.filePath("backup")).entryList({"*.tef"}).size(), 1);

    // The start-up cancellation is refused; not tried again.
    mensagens->answer("NAO");
    TTefNaoFiscal formulario;
    ExecutarAdministrativo(formulario.Operacao());
    EXPECT_EQ(simulador->Recebidas().filter("000-000 = CNC").size(), 1);
    EXPECT_TRUE(mensagens->saw("Não foi possível Cancelar a Transação TEF."));
    EXPECT_TRUE(
        mensagens->saw("A transação TEF continua confirmada e não foi cancelada:\r\nRede: VISA NSU: 100001 "
                       "Valor: 40.00\r\nCancele-a pela função administrativa do TEF."));
    EXPECT_EQ(QDir(pasta.filePath("backup")).entryList({"*.tef"}).size(), 1);
}

// The second of two cards declined after the first was approved. Going on with other forms keeps
// the first card pending, and passing the second again charges it once, for its own amount. Not
// going on cancels the first card at once (it was confirmed to the gateway when the second
// started); the document is then closed, so passing the card again is refused by the engine and
// the operator can only abandon: nothing is left charged.
TEST_F(PagamentoTefTest, SegundoCartaoNegadoDepoisDoPrimeiroAprovado)
{
    struct Caso
    {
        const char* nome;
        const char* roteiro;
        QStringList respostas;
        bool pago;
        int crts;
        const char* linhas;
        int cancelamentos;
    };
    const Caso casos[] = {
        {"continua e passa de novo",
         "aprovada:VISA,negada,aprovada:MASTERCARD",
         {"SIM", "SIM"},
         true,
         3,
         "CARTAO VISA/100001/40.0000;CARTAO MASTER/100003/60.0000",
         0},
        {"desiste e abandona",
         "aprovada:VISA,negada,aprovada:REDE",
         {"NAO", "SIM", "SIM"},
         false,
         2,
         nullptr,
         1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        simulador->Parar();
        QFile::remove(pasta.filePath("gp/recebidas.txt"));
        simulador->Iniciar(c.roteiro);
        Cartoes("CARTAO VISA", 40, "CARTAO MASTER", 60);
        mensagens->shown.clear();
        mensagens->answers.assign(c.respostas.begin(), c.respostas.end());
        EXPECT_EQ(PagarVendaComTef("LOJA", "VN-9", "CAIXA", 110, nullptr, ""), c.pago);
        EXPECT_TRUE(mensagens->saw("Gostaria de continuar a transação com outra(s) forma(s) de pagamento ?"));
        const QStringList crts = simulador->Recebidas().filter("000-000 = CRT");
        ASSERT_EQ(crts.size(), c.crts);
        EXPECT_TRUE(crts.at(0).contains("003-000 = 4000"));
        for (int i = 1; i < crts.size(); ++i)
            EXPECT_TRUE(crts.at(i).contains("003-000 = 6000")) << i;
        const QStringList cancelamentos = simulador->Recebidas().filter("000-000 = CNC");
        ASSERT_EQ(cancelamentos.size(), c.cancelamentos);
        if (c.cancelamentos > 0) {
            EXPECT_TRUE(cancelamentos.at(0).contains("012-000 = 100001"));
        }
        EXPECT_TRUE(simulador->Recebidas().filter("000-000 = NCN").isEmpty());
        if (c.linhas) {
            EXPECT_EQ(
                value("select group_concat(concat(formapagamento,'/',numerodocumento,'/',valor) order by "
                      "recno separator ';') from teftemp"),
                c.linhas);
        }
        if (!c.pago) {
            EXPECT_TRUE(
                mensagens->saw("ECF deve estar em Estado de \"Venda\", \"Pagamento\" ou \"Não Fiscal\""));
            EXPECT_TRUE(mensagens->saw("ANA, o processo será abortado"));
        }
        EXPECT_TRUE(mensagens->answers.empty());
        EXPECT_TRUE(QDir(pasta.filePath("backup")).entryList({"*.tef"}).isEmpty());
    }
}

// A card slot of no amount still goes to the engine, which refuses it before the gateway hears of
// it: the refusal is shown and the operator may abandon.
TEST_F(PagamentoTefTest, CartaoSemValorEhRecusadoPeloMotorEAbandonado)
{
    simulador->Iniciar("aprovada:VISA");
    Cartoes("CARTAO VISA", 0);
    mensagens->answer("SIM");
    EXPECT_FALSE(PagarVendaComTef("LOJA", "VN-10", "CAIXA", 10, nullptr, ""));
    EXPECT_TRUE(mensagens->saw("Valor inválido"));
    EXPECT_TRUE(mensagens->saw("ANA, deseja abandonar o processo?"));
    EXPECT_TRUE(mensagens->saw("ANA, o processo será abortado"));
    EXPECT_TRUE(simulador->Recebidas().filter("000-000 = CRT").isEmpty());
    EXPECT_EQ(count("select count(*) from teftemp"), 0);
}

// The cards of a sale held for its posting: approved, recorded with their NSUs for the
// receivables, and confirmed and printed only when the posted sale says so.
TEST_F(PagamentoTefTest, CartoesDaVendaConfirmadosSoDepoisDaVendaGravada)
{
    simulador->Iniciar("aprovada:VISA,aprovada:MASTERCARD");
    Cartoes("CARTAO VISA", 40, "CARTAO MASTER", 60);
    const int desde = UltimoTrabalho(queueName());
    CartoesVendaTef cartoes;
    ASSERT_TRUE(cartoes.Aprovar("LOJA", "VN-20", "CAIXA", ""));
    EXPECT_TRUE(cartoes.Pendente());
    EXPECT_EQ(value("select group_concat(concat(formapagamento,'/',numerodocumento) order by recno separator "
                    "';') from teftemp"),
              "CARTAO VISA/100001;CARTAO MASTER/100002");
    // The last card is not confirmed to the gateway, nor printed, before the sale posts.
    EXPECT_EQ(simulador->Recebidas().filter("000-000 = CNF").size(), 1);
    EXPECT_TRUE(logDe("TEF CONFIRMAÇÃO").isEmpty());
    EXPECT_EQ(UltimoTrabalho(queueName()), desde);

    EXPECT_TRUE(cartoes.Confirmar());
    EXPECT_FALSE(cartoes.Pendente());
    EXPECT_EQ(simulador->Recebidas().filter("000-000 = CNF").size(), 2);
    EXPECT_TRUE(logDe("TEF CONFIRMAÇÃO").contains("NSU: 100002"));
    EXPECT_EQ(count("select count(*) from teftemp"), 2);
    QByteArray ultimo;
    EXPECT_GE(Trabalhos(ultimo, desde), 4);
    EXPECT_TRUE(QDir(pasta.filePath("backup")).entryList({"*.tef"}).isEmpty());
}

// The sale posted but its card cannot be confirmed (the gateway program is gone): the cashier is
// told which card was not confirmed, that the gateway will undo it, and to take the amount some
// other way; the card stays in the backups for the next start to settle.
TEST_F(PagamentoTefTest, CartaoQueNaoConfirmaDepoisDaVendaGravadaEhDitoAoCaixa)
{
    {
        // The gateway's status is awaited one second: the program is not there to answer.
        QSettings ini(Settings().text("ArquivoConfiguracaoTef"), QSettings::IniFormat);
        ini.setValue("TEF_DIAL/EsperaSTS", 1);
    }
    simulador->Iniciar("aprovada:VISA");
    Cartoes("CARTAO VISA", 40);
    CartoesVendaTef cartoes;
    ASSERT_TRUE(cartoes.Aprovar("LOJA", "VN-22", "CAIXA", ""));
    simulador->Parar();
    EXPECT_FALSE(cartoes.Confirmar());
    EXPECT_FALSE(cartoes.Pendente());
    EXPECT_TRUE(
        mensagens->saw("ANA, a venda foi gravada mas o cartão não foi confirmado no TEF:\r\nRede: VISA "
                       "NSU: 100001 Valor: 40.00\r\nA transação será desfeita na próxima comunicação "
                       "com o TEF: receba esse valor de outra forma ou confira-a nas funções "
                       "administrativas do TEF!"));
    EXPECT_TRUE(logDe("TEF NÃO CONFIRMADO").contains("NSU: 100001"));
    EXPECT_TRUE(simulador->Recebidas().filter("000-000 = CNF").isEmpty());
    EXPECT_EQ(QDir(pasta.filePath("backup")).entryList({"*.tef"}).size(), 1);
}

// The sale's cards reach `teftemp` all or none: a card row the local server refuses fails the
// card payment, which undoes both cards, instead of posting the sale with a card lacking its NSU.
TEST_F(PagamentoTefTest, CartoesDaVendaQueNaoSeGravamSaoDesfeitos)
{
    simulador->Iniciar("aprovada:VISA,aprovada:MASTERCARD");
    Cartoes("CARTAO VISA", 40, "CARTAO MASTER", 60);
    CartoesVendaTef cartoes;
    FaultInjection::add(
        {.sqlContains = "'CARTAO MASTER','MASTERCARD'", .message = "Erro de teste", .errorNumber = 1105});
    EXPECT_FALSE(cartoes.Aprovar("LOJA", "VN-23", "CAIXA", ""));
    FaultInjection::clear();
    EXPECT_FALSE(cartoes.Pendente());
    EXPECT_EQ(count("select count(*) from teftemp"), 0);
    EXPECT_TRUE(mensagens->saw("Erro de teste"));
    EXPECT_EQ(simulador->Recebidas().filter("000-000 = CNC").size(), 1);
    const QStringList desfeitas = simulador->Recebidas().filter("000-000 = NCN");
    ASSERT_EQ(desfeitas.size(), 1);
    EXPECT_TRUE(desfeitas.at(0).contains("012-000 = 100002"));
    EXPECT_TRUE(QDir(pasta.filePath("backup")).entryList({"*.tef"}).isEmpty());
}

// A sale that does not post undoes its cards at once: the one the gateway took as confirmed is
// cancelled, the other undone; nothing stays for the next payment to charge again.
TEST_F(PagamentoTefTest, VendaQueNaoGravaDesfazOsCartoes)
{
    simulador->Iniciar("aprovada:VISA,aprovada:MASTERCARD");
    Cartoes("CARTAO VISA", 40, "CARTAO MASTER", 60);
    {
        CartoesVendaTef cartoes;
        ASSERT_TRUE(cartoes.Aprovar("LOJA", "VN-21", "CAIXA", ""));
        cartoes.Desfazer("ANA, a venda não foi gravada.");
        EXPECT_FALSE(cartoes.Pendente());
    }
    const QStringList cancelamentos = simulador->Recebidas().filter("000-000 = CNC");
    ASSERT_EQ(cancelamentos.size(), 1);
    EXPECT_TRUE(cancelamentos.at(0).contains("012-000 = 100001"));
    const QStringList desfeitas = simulador->Recebidas().filter("000-000 = NCN");
    ASSERT_EQ(desfeitas.size(), 1);
    EXPECT_TRUE(desfeitas.at(0).contains("012-000 = 100002"));
    EXPECT_TRUE(mensagens->saw("ANA, a venda não foi gravada.\r\nAs transações com cartão desta venda foram "
                               "desfeitas:\r\nRede: VISA NSU: 100001 Valor: 40.00\r\nRede: MASTERCARD NSU: "
                               "100002 Valor: 60.00"));
    EXPECT_EQ(count("select count(*) from teftemp"), 0);
    // Only the cancellation's own receipt was confirmed, never the sale's second card.
    EXPECT_FALSE(logDe("TEF CONFIRMAÇÃO").contains("NSU: 100002")) << logDe("TEF CONFIRMAÇÃO").toStdString();
    EXPECT_TRUE(QDir(pasta.filePath("backup")).entryList({"*.tef"}).isEmpty());
}

TEST_F(PagamentoTefTest, TipoTefDesconhecidoEhErroDoFormularioENaoDeixaEntradaBloqueada)
{
    Settings().set("TipoTef", "Dedicado");
    Cartoes("CARTAO VISA", 25);
    EXPECT_FALSE(PagarVendaComTef("LOJA", "VN-6", "CAIXA", 35, nullptr, ""));
    EXPECT_TRUE(
        mensagens->saw("ANA, aconteceu um erro inesperado: \r\nTipo de TEF \"Dedicado\" não reconhecido"));
    EXPECT_TRUE(logDe("TEF-Exception").contains("Dedicado"));
}

// The settings file the configuration screen names and that is gone stops the form with its
// name: the gateways are never started at their defaults, nor a card passed.
TEST_F(PagamentoTefTest, ArquivoDoTefQueSumiuEhDitoPeloNome)
{
    simulador->Iniciar("aprovada:VISA");
    const QString sumido = pasta.filePath("outro/tef.ini");
    Settings().set("ArquivoConfiguracaoTef", sumido);
    Cartoes("CARTAO VISA", 25);
    EXPECT_FALSE(PagarVendaComTef("LOJA", "VN-7", "CAIXA", 35, nullptr, ""));
    EXPECT_TRUE(mensagens->saw("ANA, aconteceu um erro inesperado: \r\nArquivo de configuração do TEF não "
                               "encontrado: " +
                               sumido));
    EXPECT_TRUE(simulador->Recebidas().isEmpty());
    EXPECT_EQ(count("select count(*) from teftemp"), 0);
}

TEST_F(PagamentoTefTest, AdministrativoSemTipoTefPedeAConfiguracao)
{
    Settings().set("TipoTef", "");
    ExecutarAdministrativoTef(nullptr);
    EXPECT_TRUE(mensagens->saw(
        "ANA, você precisa definir na configuração primeiro tipo de tef que está utilizando !!!"));
    EXPECT_EQ(mensagens->last().title, "Falta Configuração");
}

// An administrative run closes its form when it ends, whether the gateway carried it out or
// refused it; one broken off by an error leaves the form open, the error in view, until the
// operator closes it, and closing frees it.
TEST_F(PagamentoTefTest, AdministrativoComErroDeixaOFormularioAberto)
{
    struct Caso
    {
        const char* tipoTef;
        const char* mensagem;
        bool ficaAberto;
    };
    const Caso casos[] = {{"TefDial", nullptr, false},
                          {"TefDial", "ANA, Falha ao executar ADM!", false},
                          {"Dedicado",
                           "ANA, aconteceu um erro inesperado: \r\nTipo de TEF \"Dedicado\" não reconhecido",
                           true}};
    simulador->Iniciar("aprovada,negada");
    const auto formularioAberto = [] {
        TTefNaoFiscal* aberto = nullptr;
        for (QWidget* janela : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TTefNaoFiscal*>(janela))
                aberto = f;
        return aberto;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipoTef + std::string(" ") + (c.mensagem ? c.mensagem : "aprovado"));
        Settings().set("TipoTef", c.tipoTef);
        mensagens->shown.clear();
        ExecutarAdministrativoTef(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (c.mensagem) {
            EXPECT_TRUE(mensagens->saw(c.mensagem));
        } else {
            EXPECT_FALSE(mensagens->saw("Falha ao executar ADM!"));
            EXPECT_FALSE(mensagens->saw("erro inesperado"));
        }
        QPointer<TTefNaoFiscal> formulario = formularioAberto();
        ASSERT_EQ(formulario != nullptr, c.ficaAberto);
        if (!formulario)
            continue;
        EXPECT_TRUE(formulario->isVisible());
        EXPECT_TRUE(formulario->TextoEspera().contains("Dedicado"));
        formulario->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(formulario.isNull());
    }
    EXPECT_EQ(simulador->Cabecalhos().count("ADM"), 2);
}

namespace {
// Answers as the scripted box does and notes, for each text, whether the TEF form on show stood on
// top of the other windows at that moment.
class MensagensComTopo : public ScriptedMessages
{
public:
    QString show(const MessageRequest& request) override
    {
        QString topo;
        for (QWidget* janela : QApplication::topLevelWidgets())
            if (qobject_cast<TTefNaoFiscal*>(janela) && janela->isVisible())
                topo +=
                    janela->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? " [form no topo]" : " [form]";
        vistas << request.text + topo;
        return ScriptedMessages::show(request);
    }
    QStringList vistas;
};
} // namespace

// A box the engine asks for opens above the TEF form, which gives up its place on top while the
// box is up and takes it back afterwards; the routine's own question finds it on top again.
TEST_F(PagamentoTefTest, CaixaDoMotorAbreAcimaDoFormulario)
{
    simulador->Iniciar("aprovada:VISA,negada");
    Cartoes("CARTAO VISA", 40, "CARTAO MASTER", 60);
    auto servico = std::make_unique<MensagensComTopo>();
    MensagensComTopo* caixas = servico.get();
    caixas->answers = {"SIM", "NAO"};
    auto anterior = MessageService::install(std::move(servico));
    const bool pago = PagarVendaComTef("LOJA", "VN-12", "CAIXA", 100, nullptr, "");
    const QStringList vistas = caixas->vistas;
    MessageService::install(std::move(anterior));
    EXPECT_FALSE(pago);
    const QStringList continuar = vistas.filter("Gostaria de continuar");
    ASSERT_EQ(continuar.size(), 1) << vistas.join(" | ").toStdString();
    EXPECT_TRUE(continuar.first().endsWith(" [form]")) << continuar.first().toStdString();
    const QStringList passarDeNovo = vistas.filter("houve problemas para realizar a transação");
    ASSERT_EQ(passarDeNovo.size(), 1) << vistas.join(" | ").toStdString();
    EXPECT_TRUE(passarDeNovo.first().endsWith(" [form no topo]")) << passarDeNovo.first().toStdString();
}

// An administrative run shows no form of its own, yet its caller gives up its place on top from
// the start, while the gateway program's own screens are up, and takes it back when the run ends.
TEST_F(PagamentoTefTest, AdministrativoRebaixaOChamadorEnquantoDura)
{
    struct Observador : QObject
    {
        QWidget* chamador = nullptr;
        std::optional<bool> noTopo;
        bool event(QEvent* e) override
        {
            // Delivered by the first wait for the gateway, inside the run.
            if (e->type() == QEvent::User)
                noTopo = chamador->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            return QObject::event(e);
        }
    };
    simulador->Iniciar("aprovada");
    QWidget chamador(nullptr, Qt::WindowStaysOnTopHint);
    Observador observador;
    observador.chamador = &chamador;
    QCoreApplication::postEvent(&observador, new QEvent(QEvent::User));
    ExecutarAdministrativoTef(&chamador);
    ASSERT_TRUE(observador.noTopo.has_value());
    EXPECT_FALSE(*observador.noTopo);
    EXPECT_TRUE(chamador.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(mensagens->saw("Falha ao executar ADM!"));
    EXPECT_EQ(simulador->Cabecalhos().count("ADM"), 1);
}

// The form shows the engine's steps and gives the caller's place on top back when it closes.
TEST_F(PagamentoTefTest, FormularioMostraOsPassosEDevolveOTopoAoChamador)
{
    simulador->Iniciar("aprovada:VISA");
    Cartoes("CARTAO VISA", 25);
    QWidget chamador(nullptr, Qt::WindowStaysOnTopHint);
    {
        TTefNaoFiscal formulario(&chamador);
        bool exibido = false;
        EXPECT_TRUE(PagarCartoesDaVenda(formulario.Operacao(), "LOJA", "VN-7", "CAIXA", "", exibido));
        EXPECT_TRUE(exibido);
        EXPECT_TRUE(formulario.isVisible());
        EXPECT_FALSE(chamador.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        const QString memo = formulario.TextoMemo();
        for (const char* passo : {"Inicializando: Todos", "TEF Executado", "Enviando Solicitação 25.00",
                                  "Confirmado: CRT", "Saldo Restante: 0.00"})
            EXPECT_TRUE(memo.contains(passo)) << passo;
        EXPECT_FALSE(memo.contains("4111111111111111"));
        EXPECT_EQ(formulario.Operacao().EdtTotalGeral, "0");
    }
    EXPECT_TRUE(chamador.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// Keys typed while the gateway held the input are dropped when it gives the input back, unless
// the program takes care of them itself.
TEST_F(PagamentoTefTest, TeclasDigitadasDuranteOBloqueioSaoDescartadas)
{
    struct Receptor : QObject
    {
        int teclas = 0;
        bool event(QEvent* e) override
        {
            teclas += e->type() == QEvent::KeyPress ? 1 : 0;
            return QObject::event(e);
        }
    };
    struct Caso
    {
        bool tratado;
        int teclas;
    };
    for (const Caso c : {Caso{false, 0}, Caso{true, 1}}) {
        TZEDiTEFD tef;
        tef.OnLimpaTeclado = [&c](bool& tratado) { tratado = c.tratado; };
        Receptor caixa;
        tef.BloquearMouseTeclado(true);
        QCoreApplication::postEvent(&caixa, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        tef.BloquearMouseTeclado(false);
        QCoreApplication::sendPostedEvents(&caixa);
        EXPECT_EQ(caixa.teclas, c.teclas) << c.tratado;
    }
}

// The operator and customer messages cover the log until a click on either puts them away.
TEST_F(PagamentoTefTest, MensagensSaemComUmClique)
{
    TTefNaoFiscal formulario;
    formulario.Exibir();
    auto* area = formulario.findChild<QWidget*>("pMensagem");
    ASSERT_NE(area, nullptr);
    for (const char* rotulo : {"lMensagemOperador", "lMensagemCliente"}) {
        SCOPED_TRACE(rotulo);
        formulario.MostrarMensagemOperador("RETIRE O CARTAO");
        formulario.MostrarMensagemCliente("OBRIGADO");
        ASSERT_FALSE(area->isHidden());
        auto* label = formulario.findChild<QLabel*>(rotulo);
        ASSERT_NE(label, nullptr);
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_TRUE(area->isHidden());
    }
    formulario.close();
}

// The menu's title: a gateway menu sent blank asks the operator to choose, the CliSiTef menu
// shows the library's title as it comes; Retry hands back the return and leaves the choice.
TEST_F(PagamentoTefTest, TituloDoMenuConformeOGerenciador)
{
    TTefNaoFiscal formulario;
    QString titulo;
    const auto responder = [&](bool retry) {
        dialogos.whenOpened<TTefNaoFiscalMenu>([&titulo, retry](TTefNaoFiscalMenu& menu) {
            titulo = menu.Panel1->text();
            menu.ListBox1->setCurrentRow(1);
            if (retry)
                menu.BitBtn3->click();
            else
                menu.BitBtn1->click();
        });
    };
    responder(false);
    int item = -1;
    formulario.ExibirMenu("  ", {"A", "B"}, {}, item);
    EXPECT_EQ(titulo, "Escolha uma opção");
    EXPECT_EQ(item, 1);

    responder(false);
    item = -1;
    bool voltar = false;
    formulario.ExibirMenuComRetorno("", {"A", "B"}, item, voltar);
    EXPECT_TRUE(titulo.isEmpty()) << titulo.toStdString();
    EXPECT_EQ(item, 1);
    EXPECT_FALSE(voltar);

    responder(true);
    item = 7;
    formulario.ExibirMenuComRetorno("Forma", {"A", "B"}, item, voltar);
    EXPECT_EQ(titulo, "Forma");
    EXPECT_TRUE(voltar);
    EXPECT_EQ(item, 7);
}

// A V&SPague sale whose collection step is a menu: the operator picks in the TEF menu dialog.
TEST_F(PagamentoTefTest, VeSPagueComMenuRespondidoNoDialogo)
{
    ServidorVeSPague servidor("menu");
    QSettings ini(Settings().text("ArquivoConfiguracaoTef"), QSettings::IniFormat);
    ini.setValue("VeSPague/EnderecoIP", "127.0.0.1");
    ini.setValue("VeSPague/Porta", servidor.Porta());
    ini.setValue("VeSPague/TimeOut", 2000);
    ini.sync();
    Settings().set("TipoTef", "VeSPague");
    Cartoes("CARTAO VISA", 30);
    dialogos.whenOpened<TTefNaoFiscalMenu>([](TTefNaoFiscalMenu& menu) {
        EXPECT_EQ(menu.Panel1->text(), "Forma de pagamento");
        EXPECT_FALSE(menu.BitBtn3->isVisible());
        menu.ListBox1->setCurrentRow(1);
        menu.BitBtn1->click();
    });
    EXPECT_TRUE(PagarVendaComTef("LOJA", "VN-8", "CAIXA", 30, nullptr, ""));
    EXPECT_EQ(value("select concat(formapagamento,'/',numerodocumento) from teftemp"), "CARTAO VISA/5001");
    bool achou = false;
    for (const auto& m : servidor.Recebidas())
        achou = achou || m.value("automacao_coleta_informacao") == "Parcelado";
    EXPECT_TRUE(achou);
}

// The Banese administrative functions chosen in their dialog: the closing prints the program's
// answer as a management report.
TEST_F(PagamentoTefTest, BaneseFechamentoEscolhidoNoDialogo)
{
    ConfigurarBanese();
    dialogos.whenOpened<TTefNaoFiscalBaneseOpcoes>([](TTefNaoFiscalBaneseOpcoes& opcoes) {
        opcoes.RadioButton3->setChecked(true);
        opcoes.BitBtn1->click();
    });
    TTefNaoFiscal formulario;
    EXPECT_TRUE(ExecutarAdministrativo(formulario.Operacao()));
    EXPECT_TRUE(simulador->Recebidas().value(0).startsWith("SP0001TTTTM"));
    EXPECT_TRUE(formulario.TextoMemo().contains("BANESE CARD"));
    EXPECT_TRUE(QFile::exists(simulador->MovimentoGuardado()));
}

// A Banese card held for a sale that does not post: the program settles each payment at once
// and takes no undo, so the cashier is told the card stays charged and to cancel it through the
// administrative functions, never that it was undone.
TEST_F(PagamentoTefTest, CartaoBaneseDeVendaNaoGravadaContinuaCobrado)
{
    ConfigurarBanese();
    Cartoes("CARTAO VISA", 25);
    {
        CartoesVendaTef cartoes;
        ASSERT_TRUE(cartoes.Aprovar("LOJA", "VN-28", "CAIXA", ""));
        cartoes.Desfazer("ANA, a venda não foi gravada.");
    }
    EXPECT_FALSE(mensagens->saw("foram desfeitas"));
    EXPECT_TRUE(mensagens->saw("ANA, a venda não foi gravada.\r\nO TEF não desfaz estas transações com "
                               "cartão desta venda, que continuam cobradas:\r\n"));
    EXPECT_TRUE(mensagens->saw("Valor: 25.00\r\nCancele-as pelas funções administrativas do TEF!"));
}

// A form of payment whose description holds a quote is stored as written, never breaking the
// statement that ties the row to it.
TEST_F(PagamentoTefTest, FormaComAspasEhGravadaComoEscrita)
{
    db->exec("insert into formapag (Descricao,TefRedeCartao) values ('CARTAO D''OURO','ELO')");
    simulador->Iniciar("aprovada:ELO");
    db->exec(QString("update cfbalcao%1 set forma2='CARTAO D''OURO',Pagamento2=15").arg(CodigoMaquina));
    EXPECT_TRUE(PagarVendaComTef("LOJA", "VN-9", "CAIXA", 15, nullptr, ""));
    EXPECT_EQ(value("select formapagamento from teftemp"), "CARTAO D'OURO");
}

// The receipt's print jobs: the sale's heading, the company header when configured, the copy
// (twice with "tefforcavia") and the closing lines; with a number of lines printed at once, each
// of them in jobs of at most that many lines (the three-line copy and the four closing lines in
// two jobs each for two lines at once).
TEST_F(PagamentoTefTest, TrabalhosDoComprovanteConformeAsOpcoes)
{
    struct Caso
    {
        const char* fila;
        bool forcaVia, cabecalho;
        int linhasPorVez;
        int trabalhos;
    };
    const Caso casos[] = {{"_simples", false, false, 0, 3},
                          {"_forcavia", true, false, 0, 4},
                          {"_cabecalho", false, true, 0, 4},
                          {"_duaslinhas", false, false, 2, 5},
                          {"_tresporvez", false, false, 3, 4}};
    db->exec("insert into empresa (descricao,fantasia,endereco,numero,cidade,cnpj) values "
             "('LOJA','Farmácia Central','Rua A','10','Aracaju','12345678000199')");
    simulador->Iniciar("aprovada:VISA,aprovada:VISA,aprovada:VISA");
    Cartoes("CARTAO VISA", 20);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fila);
        saida = addQueue(c.fila);
        Settings().set("ImpressoraNotaConsumidor", queues.last());
        Settings().set("tefforcavia", c.forcaVia);
        Settings().set("tefcabecalhovia", c.cabecalho);
        Settings().set("linhastef", c.linhasPorVez);
        const int desde = UltimoTrabalho(queues.last());
        EXPECT_TRUE(PagarVendaComTef("LOJA", "VN-10", "CAIXA", 20, nullptr, ""));
        QByteArray ultimo;
        EXPECT_EQ(Trabalhos(ultimo, desde, queues.last()), c.trabalhos);
    }
}

// The machine's receipt copies reach the gateways the form prints them for; the others print
// one unless the settings file gives them their own count, and V&SPague always prints two.
TEST_F(PagamentoTefTest, ViasDaMaquinaNosGerenciadoresDoFormulario)
{
    struct Caso
    {
        int viatef;
        TZEDiTEFDTipo tipo;
        int vias;
    };
    const Caso casos[] = {{0, gpTefDial, 1},    {0, gpVeSPague, 2},  {0, gpPayGo, 1},
                          {2, gpTefDial, 2},    {2, gpTicketCar, 2}, {2, gpCliDTEF, 2},
                          {2, gpConvCard, 2},   {2, gpVeSPague, 2},  {2, gpPayGo, 1},
                          {2, gpPayGoWeb, 1},   {2, gpTefElgin, 1},  {2, gpTefDialScopeGetcard, 1},
                          {2, gpTefDirecao, 1}, {2, gpCappta, 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(NomeTipoTef(c.tipo).toStdString() + " viatef " + std::to_string(c.viatef));
        Settings().set("viatef", c.viatef);
        OperacaoTef op;
        EXPECT_EQ(op.ZEDiTEFD1.TEF(c.tipo).NumVias(), c.vias);
    }
    {
        QSettings ini(Settings().text("ArquivoConfiguracaoTef"), QSettings::IniFormat);
        ini.setValue("PagGo/NumVias", 2);
        ini.sync();
    }
    Settings().set("viatef", 0);
    OperacaoTef op;
    EXPECT_EQ(op.ZEDiTEFD1.TEF(gpPayGo).NumVias(), 2);
    EXPECT_EQ(op.ZEDiTEFD1.TEF(gpPayGoWeb).NumVias(), 1);
}

// The form's V&SPague starts its client's script when the client is down; without the server's
// address and port it asks for them.
TEST_F(PagamentoTefTest, VeSPagueDoFormularioComOScriptDoCliente)
{
    OperacaoTef op;
    TZEDiTEFDClass& vsp = op.ZEDiTEFD1.TEF(gpVeSPague);
    EXPECT_EQ(vsp.GPExeName(), "/VeSPague/Client/VeSPagueClient.bat");
    try {
        vsp.AtivarGP();
        FAIL();
    } catch (const EZEDiTEFDErro& e) {
        EXPECT_TRUE(e.Mensagem().startsWith("Parametros de Execução para o V&SPague Cliente não informados"))
            << e.Mensagem().toStdString();
    }
    {
        QSettings ini(Settings().text("ArquivoConfiguracaoTef"), QSettings::IniFormat);
        ini.setValue("VeSPague/GPExeName", "/opt/vespague/cliente.sh");
        ini.sync();
    }
    OperacaoTef outra;
    EXPECT_EQ(outra.ZEDiTEFD1.TEF(gpVeSPague).GPExeName(), "/opt/vespague/cliente.sh");
}

// "Todos" starts every gateway the form enables (TEF Dial alone), whose start-up check makes it
// the current one.
TEST_F(PagamentoTefTest, TodosPagaPeloGerenciadorHabilitado)
{
    Settings().set("TipoTef", "Todos");
    simulador->Iniciar("aprovada:VISA");
    Cartoes("CARTAO VISA", 12);
    EXPECT_TRUE(PagarVendaComTef("LOJA", "VN-11", "CAIXA", 12, nullptr, ""));
    EXPECT_EQ(value("select formapagamento from teftemp"), "CARTAO VISA");
}

// TicketCar asks the form for the sale's data: the sale number and one item of what each card
// pays, so the item matches the amount the request charges also when the sale has two cards.
TEST_F(PagamentoTefTest, TicketCarRecebeOsDadosDaVendaDoFormulario)
{
    simulador->FormatoTicketCar();
    QSettings ini(Settings().text("ArquivoConfiguracaoTef"), QSettings::IniFormat);
    ini.setValue("TicketCar/ArqReq", simulador->Requisicao());
    ini.setValue("TicketCar/ArqTemp", simulador->Temporario());
    ini.setValue("TicketCar/ArqResp", simulador->Resposta());
    ini.setValue("TicketCar/ArqSTS", simulador->Status());
    ini.setValue("TicketCar/GPExeName", "/bin/true");
    ini.setValue("TicketCar/NumLoja", 4);
    ini.sync();
    Settings().set("TipoTef", "TicketCar");
    simulador->Iniciar("aprovada,aprovada,aprovada");
    const struct
    {
        double primeiro, segundo;
        QStringList pedidos; // each card's amount and item price as the requests carry them
    } casos[] = {
        {12.34, 0, {"510-000 = 1234|519-000 = 12340"}},
        {12.34, 7.66, {"510-000 = 1234|519-000 = 12340", "510-000 = 766|519-000 = 7660"}},
    };
    for (const auto& c : casos) {
        const int antes = int(simulador->Recebidas().size());
        Cartoes("CARTAO VISA", c.primeiro, c.segundo > 0 ? "CARTAO MASTER" : "", c.segundo);
        EXPECT_TRUE(PagarVendaComTef("LOJA", "VN-12", "CAIXA", c.primeiro + c.segundo, nullptr, ""))
            << c.segundo;
        const QStringList pedidos = simulador->Recebidas().mid(antes);
        ASSERT_EQ(pedidos.size(), c.pedidos.size()) << c.segundo;
        for (qsizetype i = 0; i < pedidos.size(); ++i) {
            for (const char* linha :
                 {"500-000 = CRT", "504-000 = 12", "505-000 = 4", "507-000 = 100", "509-001 = VENDA VN-12"})
                EXPECT_TRUE(pedidos.at(i).contains(linha)) << linha << " " << c.segundo;
            for (const QString& linha : c.pedidos.at(i).split('|'))
                EXPECT_TRUE(pedidos.at(i).contains(linha + "\r\n")) << qPrintable(linha) << " " << c.segundo;
        }
        EXPECT_EQ(value("select group_concat(formapagamento order by recno) from teftemp"),
                  c.segundo > 0 ? "CARTAO VISA,CARTAO MASTER" : "CARTAO VISA");
    }
}

// While the V&SPague client keeps the cash desk waiting, the form offers its cancel button.
TEST_F(PagamentoTefTest, VeSPagueDemoradoOfereceOCancelamento)
{
    ServidorVeSPague servidor("lenta");
    QSettings ini(Settings().text("ArquivoConfiguracaoTef"), QSettings::IniFormat);
    ini.setValue("VeSPague/EnderecoIP", "127.0.0.1");
    ini.setValue("VeSPague/Porta", servidor.Porta());
    ini.setValue("VeSPague/TimeOut", 100);
    ini.sync();
    Settings().set("TipoTef", "VeSPague");
    Cartoes("CARTAO VISA", 30);
    TTefNaoFiscal formulario;
    dialogos.whenOpened<TTefNaoFiscalDadosDiversos>([&formulario](TTefNaoFiscalDadosDiversos& dados) {
        EXPECT_EQ(formulario.TextoEspera(), "Tecle \"ESC\" para cancelar.");
        EXPECT_FALSE(formulario.BotaoCancelar()->isHidden());
        EXPECT_EQ(dados.windowTitle(), "Dados Valor da entrada");
        dados.Edit1->setText("12,50");
        dados.BitBtn1->click();
    });
    bool exibido = false;
    EXPECT_TRUE(PagarCartoesDaVenda(formulario.Operacao(), "LOJA", "VN-13", "CAIXA", "", exibido));
    bool digitado = false;
    for (const auto& m : servidor.Recebidas())
        digitado = digitado || m.value("automacao_coleta_informacao") == "12.5";
    EXPECT_TRUE(digitado);
}

// A machine set to the D-TEF client library (ours, loaded by path from the folder in tef.ini),
// which leaves each card's receipt and logs as the maker's does and records every call; the
// library's script variable is put back as it was.
struct RoteiroDTEF
{
    explicit RoteiroDTEF(const QTemporaryDir& pasta)
        : registro(pasta.filePath("dpos/chamadas.txt")), anterior(qgetenv("ZEFRA_DPOS_ROTEIRO"))
    {
        QDir().mkpath(pasta.filePath("dpos/lib"));
        QDir().mkpath(pasta.filePath("dpos/cupons"));
        copiada = QFile::copy(ZEFRA_TESTE_DPOS, pasta.filePath("dpos/lib/DPOSDRV.DLL"));
        QFile roteiro(pasta.filePath("dpos/roteiro.txt"));
        if (roteiro.open(QIODevice::WriteOnly))
            roteiro.write(("pasta=" + pasta.filePath("dpos/cupons") + "\nterminal=001\nregistro=" + registro +
                           "\ncomprovante=VIA CLIENTE|NSU D-TEF 1|VIA LOJA\n" + "log=" + QString(10, ' ') +
                           "CDB" + QString(201, ' ') + "000000000000\n" + "logext=" + QString(50, ' ') +
                           "000000000001\n")
                              .toLatin1());
        qputenv("ZEFRA_DPOS_ROTEIRO", roteiro.fileName().toLocal8Bit());
        QSettings ini(Settings().text("ArquivoConfiguracaoTef"), QSettings::IniFormat);
        ini.setValue("CliDTEF/PastaBiblioteca", pasta.filePath("dpos/lib"));
        ini.setValue("CliDTEF/PastaCupons", pasta.filePath("dpos/cupons") + "/");
        ini.sync();
        Settings().set("TipoTef", "CliDTEF");
    }
    ~RoteiroDTEF()
    {
        if (anterior.isEmpty())
            qunsetenv("ZEFRA_DPOS_ROTEIRO");
        else
            qputenv("ZEFRA_DPOS_ROTEIRO", anterior);
    }
    QStringList Chamadas() const { return ChamadasRegistradas(registro); }
    QString registro;
    QByteArray anterior;
    bool copiada = false;
};

// A machine set to the D-TEF client library: the card kind is chosen in the form's menu, the
// library is confirmed with that kind's function and the card lands in `teftemp`.
TEST_F(PagamentoTefTest, CliDTEFComTipoDeCartaoEscolhidoNoMenu)
{
    RoteiroDTEF roteiro(pasta);
    ASSERT_TRUE(roteiro.copiada);
    Cartoes("CARTAO VISA", 30);
    dialogos.whenOpened<TTefNaoFiscalMenu>([](TTefNaoFiscalMenu& menu) {
        EXPECT_EQ(menu.Panel1->text(), "Tipo de cartão");
        menu.ListBox1->setCurrentRow(1);
        menu.BitBtn1->click();
    });
    EXPECT_TRUE(PagarVendaComTef("LOJA", "VN-9", "CAIXA", 30, nullptr, ""));
    // The library's administrative menu comes in the options box, its title below the list.
    dialogos.whenOpened<TTefNaoFiscalOpcoes>([](TTefNaoFiscalOpcoes& opcoes) {
        EXPECT_EQ(opcoes.windowTitle(), "Menu Opções");
        EXPECT_EQ(opcoes.pnlInformacao->text(), "Selecione a operação desejada");
        ASSERT_GT(opcoes.ListBox1->count(), 3);
        EXPECT_EQ(opcoes.ListBox1->item(3)->text(), "Resumo das Vendas");
        opcoes.ListBox1->setCurrentRow(3);
        opcoes.BitBtn1->click();
    });
    {
        TTefNaoFiscal formulario;
        EXPECT_TRUE(ExecutarAdministrativo(formulario.Operacao()));
    }
    EXPECT_EQ(value("select formapagamento from teftemp"), "CARTAO VISA");
    const QStringList linhas = roteiro.Chamadas();
    EXPECT_TRUE(linhas.filter("TransacaoCartaoDebito 000000003000").size() == 1)
        << linhas.join(';').toStdString();
    EXPECT_EQ(linhas.filter("ConfirmaCartaoDebito").size(), 1);
    EXPECT_TRUE(linhas.contains("FinalizaTransacao"));
    EXPECT_EQ(linhas.filter(QRegularExpression("^TransacaoResumoVendas")).size(), 1);
}

// Two D-TEF cards of different kinds in one sale: each is confirmed with its own kind's function,
// the last one closing the library's transaction.
TEST_F(PagamentoTefTest, CliDTEFCadaCartaoConfirmadoPeloSeuTipo)
{
    RoteiroDTEF roteiro(pasta);
    ASSERT_TRUE(roteiro.copiada);
    Cartoes("CARTAO VISA", 10, "CARTAO MASTER", 20);
    for (const int linha : {0, 1})
        dialogos.whenOpened<TTefNaoFiscalMenu>([linha](TTefNaoFiscalMenu& menu) {
            menu.ListBox1->setCurrentRow(linha);
            menu.BitBtn1->click();
        });
    EXPECT_TRUE(PagarVendaComTef("LOJA", "VN-27", "CAIXA", 30, nullptr, ""));
    const QStringList linhas = roteiro.Chamadas();
    const QStringList confirmacoes = linhas.filter(QRegularExpression("^Confirma"));
    ASSERT_EQ(confirmacoes.size(), 2) << linhas.join(';').toStdString();
    EXPECT_TRUE(confirmacoes.at(0).startsWith("ConfirmaCartaoCredito")) << linhas.join(';').toStdString();
    EXPECT_TRUE(confirmacoes.at(1).startsWith("ConfirmaCartaoDebito")) << linhas.join(';').toStdString();
    EXPECT_TRUE(linhas.contains("FinalizaTransacao"));
}

// A machine set to CliSiTef over our library, which follows the given steps and records each
// call; the library's script variable is put back as it was.
struct RoteiroCliSiTef
{
    RoteiroCliSiTef(const QTemporaryDir& pasta, const QString& passos)
        : registro(pasta.filePath("sitef/chamadas.txt")), anterior(qgetenv("ZEFRA_CLISITEF_ROTEIRO"))
    {
        QDir().mkpath(pasta.filePath("sitef"));
        QFile::copy(ZEFRA_TESTE_CLISITEF, pasta.filePath("sitef/CliSiTef32I.dll"));
        QFile roteiro(pasta.filePath("sitef/roteiro.txt"));
        if (roteiro.open(QIODevice::WriteOnly))
            roteiro.write(("registro=" + registro + "\n" + passos).toLatin1());
        qputenv("ZEFRA_CLISITEF_ROTEIRO", roteiro.fileName().toLocal8Bit());
        QSettings ini(Settings().text("ArquivoConfiguracaoTef"), QSettings::IniFormat);
        ini.setValue("CliSiTef/PastaBiblioteca", pasta.filePath("sitef"));
        ini.setValue("CliSiTef/EnderecoIP", "127.0.0.1");
        ini.sync();
        Settings().set("TipoTef", "CliSiTef");
    }
    ~RoteiroCliSiTef()
    {
        if (anterior.isEmpty())
            qunsetenv("ZEFRA_CLISITEF_ROTEIRO");
        else
            qputenv("ZEFRA_CLISITEF_ROTEIRO", anterior);
    }
    QStringList Chamadas() const { return ChamadasRegistradas(registro); }
    QString registro;
    QByteArray anterior;
};

// A machine set to CliSiTef: the library's menu and field are answered in the form's dialogs,
// the card confirmed through the library and written to `teftemp`; the administrative function
// runs the library's menu the same way.
TEST_F(PagamentoTefTest, CliSiTefComMenuECampoRespondidosNosDialogos)
{
    RoteiroCliSiTef roteiro(pasta,
                            "passo=21;0;0;0;1:Debito;2:Credito\npasso=30;512;4;19;Ultimos digitos\n"
                            "passo=0;121;0;0;VIA CLIENTE\npasso=0;134;0;0;3001\npasso=fim;0\n"
                            "passo=21;0;0;0;1:Reimpressao;2:Cancelamento\npasso=0;121;0;0;REIMPRESSAO\n"
                            "passo=fim;0\n");
    Cartoes("CARTAO VISA", 30);
    dialogos.whenOpened<TTefNaoFiscalMenu>([](TTefNaoFiscalMenu& menu) {
        menu.ListBox1->setCurrentRow(1);
        menu.BitBtn1->click();
    });
    dialogos.whenOpened<TTefNaoFiscalDadosDiversos>([](TTefNaoFiscalDadosDiversos& campo) {
        EXPECT_EQ(campo.Panel1->text(), "Ultimos digitos");
        campo.Edit1->setText("1111");
        campo.BitBtn1->click();
    });
    EXPECT_TRUE(PagarVendaComTef("LOJA", "VN-10", "CAIXA", 30, nullptr, ""));
    EXPECT_EQ(value("select concat(formapagamento,'/',numerodocumento) from teftemp"), "CARTAO VISA/3001");

    dialogos.whenOpened<TTefNaoFiscalMenu>([](TTefNaoFiscalMenu& menu) {
        menu.ListBox1->setCurrentRow(0);
        menu.BitBtn1->click();
    });
    {
        TTefNaoFiscal formulario;
        EXPECT_TRUE(ExecutarAdministrativo(formulario.Operacao()));
    }
    const QStringList linhas = roteiro.Chamadas();
    EXPECT_TRUE(linhas.contains("Continua 0 2")) << linhas.join(';').toStdString();
    EXPECT_TRUE(linhas.contains("Continua 0 1111"));
    // The card and the administrative receipt are each confirmed once, nothing undone.
    EXPECT_EQ(linhas.filter(QRegularExpression("^Finaliza 1 ")).size(), 2);
    EXPECT_TRUE(linhas.filter(QRegularExpression("^Finaliza 0 ")).isEmpty());
    EXPECT_EQ(linhas.filter(QRegularExpression("^Inicia 110 ")).size(), 1);
    EXPECT_TRUE(linhas.contains("Continua 0 1"));
}

// The CliSiTef library's menu and field offer the way back to its previous step (Retry), and the
// field box keeps to the lengths and kind the library gives: no more than the maximum, a text
// shorter than the minimum refused with the box left open, an amount typed only as digits and
// its separator from "0,00".
TEST_F(PagamentoTefTest, CliSiTefVoltaAoMenuAnteriorECampoRespeitaOsLimites)
{
    RoteiroCliSiTef roteiro(pasta, "passo=21;0;0;0;1:Debito;2:Credito\npasso=21;0;0;0;1:Debito;2:Credito\n"
                                   "passo=30;512;4;6;Ultimos digitos\npasso=34;130;0;8;Valor do saque\n"
                                   "passo=0;121;0;0;VIA CLIENTE\npasso=0;134;0;0;3002\npasso=fim;0\n");
    Cartoes("CARTAO VISA", 30);
    dialogos.whenOpened<TTefNaoFiscalMenu>([](TTefNaoFiscalMenu& menu) {
        EXPECT_TRUE(menu.BitBtn3->isVisible());
        menu.BitBtn3->click();
    });
    dialogos.whenOpened<TTefNaoFiscalMenu>([](TTefNaoFiscalMenu& menu) {
        menu.ListBox1->setCurrentRow(1);
        menu.BitBtn1->click();
    });
    bool ficouAberto = false;
    dialogos.whenOpened<TTefNaoFiscalDadosDiversos>([&ficouAberto](TTefNaoFiscalDadosDiversos& campo) {
        EXPECT_TRUE(campo.BitBtn3->isVisible());
        QTest::keyClicks(campo.Edit1, "12345678");
        EXPECT_EQ(campo.Edit1->text(), "123456");
        campo.Edit1->setText("12");
        campo.BitBtn1->click();
        ficouAberto = campo.isVisible();
        campo.Edit1->setText("1111");
        campo.BitBtn1->click();
    });
    dialogos.whenOpened<TTefNaoFiscalDadosDiversos>([](TTefNaoFiscalDadosDiversos& campo) {
        EXPECT_EQ(campo.Edit1->text(), "0,00");
        campo.Edit1->clear();
        QTest::keyClicks(campo.Edit1, "1x2,5");
        EXPECT_EQ(campo.Edit1->text(), "12,5");
        campo.BitBtn1->click();
    });
    EXPECT_TRUE(PagarVendaComTef("LOJA", "VN-11", "CAIXA", 30, nullptr, ""));
    EXPECT_TRUE(ficouAberto);
    EXPECT_TRUE(mensagens->saw("O Tamanho Mínimo para este campo e: 4"));
    EXPECT_EQ(value("select concat(formapagamento,'/',numerodocumento) from teftemp"), "CARTAO VISA/3002");
    const QStringList linhas = roteiro.Chamadas();
    // Retry asks the library for the previous step; then the choice, the digits and the amount.
    EXPECT_TRUE(linhas.filter(QRegularExpression("^Continua 1 ")).size() == 1)
        << linhas.join(';').toStdString();
    EXPECT_TRUE(linhas.contains("Continua 0 2"));
    EXPECT_TRUE(linhas.contains("Continua 0 1111"));
    EXPECT_TRUE(linhas.contains("Continua 0 12,50"));
}

// The server, store and terminal the configuration screen sets for the machine reach the library,
// unless the settings file gives the gateway its own (here the server).
TEST_F(PagamentoTefTest, CliSiTefTomaLojaETerminalDaMaquina)
{
    RoteiroCliSiTef roteiro(pasta, "passo=0;121;0;0;VIA CLIENTE\npasso=0;134;0;0;3002\npasso=fim;0\n");
    Settings().set("ipsitef", "127.0.0.9");
    Settings().set("codigoloja", "00000042");
    Settings().set("numeroterminal", "SE000077");
    Cartoes("CARTAO VISA", 12);
    EXPECT_TRUE(PagarVendaComTef("LOJA", "VN-12", "CAIXA", 12, nullptr, ""));
    const QStringList linhas = roteiro.Chamadas();
    EXPECT_EQ(linhas.filter(QRegularExpression("^Configura ")).value(0).section(' ', 0, 3),
              "Configura 127.0.0.1 00000042 SE000077")
        << linhas.join(';').toStdString();
}

// Without the machine's TEF area or the settings file, the CliSiTef gateway goes to the library's
// server on this machine, with the first store and terminal.
TEST_F(PagamentoTefTest, CliSiTefSemConfiguracaoUsaOsPadroesDoFormulario)
{
    struct Caso
    {
        const char* ip;
        const char* loja;
        const char* terminal;
        const char* esperado;
    };
    const Caso casos[] = {{"", "", "", "localhost 00000000 SE000001"},
                          {"10.0.0.5", "", "SE000077", "10.0.0.5 00000000 SE000077"}};
    for (const Caso& c : casos) {
        Settings().set("ipsitef", c.ip);
        Settings().set("codigoloja", c.loja);
        Settings().set("numeroterminal", c.terminal);
        OperacaoTef op;
        auto& sitef = dynamic_cast<TZEDiTEFDCliSiTef&>(op.ZEDiTEFD1.TEF(gpCliSiTef));
        EXPECT_EQ(sitef.EnderecoIP + " " + sitef.CodigoLoja + " " + sitef.NumeroTerminal, c.esperado);
    }
}

// The CliSiTef gateway keeps its log: "CliSiTef.log" unless the settings file names another, a
// relative name lying beside the settings file, whatever folder the program runs in.
TEST_F(PagamentoTefTest, CliSiTefGravaSeuLogOndeAsConfiguracoesDizem)
{
    struct Caso
    {
        const char* configurado; // nullptr: the settings file names none
        const char* arquivo;     // where the log is, in the case's folder
    };
    const Caso casos[] = {{nullptr, "CliSiTef.log"}, {"sitef/caixa1.log", "sitef/caixa1.log"}};
    for (const Caso& c : casos) {
        // The library's script starts over.
        QDir(pasta.filePath("sitef")).removeRecursively();
        RoteiroCliSiTef roteiro(pasta, "passo=0;121;0;0;VIA CLIENTE\npasso=0;134;0;0;3005\npasso=fim;0\n");
        {
            QSettings ini(Settings().text("ArquivoConfiguracaoTef"), QSettings::IniFormat);
            if (c.configurado)
                ini.setValue("CliSiTef/ArqLOG", c.configurado);
            else
                ini.remove("CliSiTef/ArqLOG");
        }
        const QString arquivo = pasta.filePath(c.arquivo);
        QFile::remove(arquivo);
        ASSERT_FALSE(QFile::exists(arquivo)) << c.arquivo;
        Cartoes("CARTAO VISA", 12);
        EXPECT_TRUE(PagarVendaComTef("LOJA", "VN-13", "CAIXA", 12, nullptr, "")) << c.arquivo;
        QFile log(arquivo);
        ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << c.arquivo;
        const QByteArray linhas = log.readAll();
        for (const char* esperada : {"CliSiTef Inicializado CliSiTEF", "*** ConfiguraIntSiTefInterativoEx",
                                     "*** FinalizaTransacaoSiTefInterativo. Confirma: SIM"})
            EXPECT_TRUE(linhas.contains(esperada)) << c.arquivo << ": " << esperada;
    }
}

// The library raises a QR code for the customer (command 50) and takes it away (command 51):
// the form shows it as a picture while the operator is asked for the next field, and nothing
// of it is left once the library says so.
TEST_F(PagamentoTefTest, CliSiTefMostraOQRCodeNoFormularioAteSerRetirado)
{
    RoteiroCliSiTef roteiro(pasta, "passo=50;0;0;0;00020101021226PIXCHAVE5204000053039865802BR\n"
                                   "passo=30;512;4;19;Aguardando pagamento\npasso=51;0;0;0;\n"
                                   "passo=0;121;0;0;VIA CLIENTE\npasso=0;134;0;0;3002\npasso=fim;0\n");
    Cartoes("CARTAO VISA", 30);
    bool visto = false;
    dialogos.whenOpened<TTefNaoFiscalDadosDiversos>([&visto](TTefNaoFiscalDadosDiversos& campo) {
        for (QWidget* janela : QApplication::topLevelWidgets()) {
            auto* formulario = qobject_cast<TTefNaoFiscal*>(janela);
            if (!formulario)
                continue;
            visto = true;
            EXPECT_EQ(formulario->TextoQRCode(), "00020101021226PIXCHAVE5204000053039865802BR");
            EXPECT_FALSE(formulario->ImagemQRCode()->isHidden());
            const QPixmap imagem = formulario->ImagemQRCode()->pixmap();
            ASSERT_FALSE(imagem.isNull());
            // Square, at least 21 modules of several pixels each, dark and light modules both.
            EXPECT_EQ(imagem.width(), imagem.height());
            EXPECT_GE(imagem.width(), 21 * 2);
            const QImage pontos = imagem.toImage();
            bool escuro = false, claro = false;
            for (int x = 0; x < pontos.width(); ++x) {
                const int cinza = qGray(pontos.pixel(x, pontos.height() / 2));
                escuro |= cinza < 64;
                claro |= cinza > 192;
            }
            EXPECT_TRUE(escuro && claro);
            EXPECT_FALSE(formulario->TextoMemo().contains("PIXCHAVE"));
        }
        campo.Edit1->setText("2222");
        campo.BitBtn1->click();
    });
    EXPECT_TRUE(PagarVendaComTef("LOJA", "VN-11", "CAIXA", 30, nullptr, ""));
    EXPECT_TRUE(visto);
    EXPECT_EQ(value("select numerodocumento from teftemp"), "3002");
    EXPECT_TRUE(roteiro.Chamadas().contains("Continua 0 2222")) << roteiro.Chamadas().join(';').toStdString();

    // Straight on the form: the text given shows, the empty text clears.
    TTefNaoFiscal formulario;
    formulario.MostrarQRCode("ABC");
    EXPECT_FALSE(formulario.ImagemQRCode()->isHidden());
    formulario.MostrarQRCode({});
    EXPECT_TRUE(formulario.ImagemQRCode()->isHidden());
    EXPECT_TRUE(formulario.TextoQRCode().isEmpty());
}

// A machine set to PayGo Web over our library, loaded from the folder tef.ini names; the
// variables the library and the binding read are put back as they were.
struct RoteiroPayGoWeb
{
    RoteiroPayGoWeb(const QTemporaryDir& pasta, const QString& passos)
        : registro(pasta.filePath("pgweb/chamadas.txt"))
    {
        for (const char* nome : kVariaveis)
            anteriores.push_back(qgetenv(nome));
        qunsetenv("PathPGWebLib");
        QDir().mkpath(pasta.filePath("pgweb"));
        QFile::copy(ZEFRA_TESTE_PGWEB, pasta.filePath("pgweb/PGWebLib.dll"));
        QFile roteiro(pasta.filePath("pgweb/roteiro.txt"));
        if (roteiro.open(QIODevice::WriteOnly))
            roteiro.write(("registro=" + registro + "\n" + passos).toLatin1());
        qputenv("ZEFRA_PGWEB_ROTEIRO", roteiro.fileName().toLocal8Bit());
        QSettings ini(Settings().text("ArquivoConfiguracaoTef"), QSettings::IniFormat);
        ini.setValue("PayGoWeb/PastaBiblioteca", pasta.filePath("pgweb"));
        ini.setValue("PayGoWeb/PontoCaptura", "1234");
        ini.setValue("PayGoWeb/ArqLOG", pasta.filePath("pgweb/PayGoWeb.log"));
        ini.sync();
        Settings().set("TipoTef", "PayGoWeb");
    }
    ~RoteiroPayGoWeb()
    {
        for (std::size_t i = 0; i < std::size(kVariaveis); ++i)
            if (anteriores[i].isNull())
                qunsetenv(kVariaveis[i]);
            else
                qputenv(kVariaveis[i], anteriores[i]);
    }
    QStringList Chamadas() const { return ChamadasRegistradas(registro); }
    static constexpr const char* kVariaveis[] = {"PathPGWebLib", "ZEFRA_PGWEB_ROTEIRO",
                                                 "PGWebLibPermiteAtualiza", "PontoDeCaptura", "CPFCNPJ"};
    QString registro;
    std::vector<QByteArray> anteriores;
};

// A machine set to PayGo Web: the library's menu and a hidden field (the manager's password) are
// answered in the form's dialogs, the card confirmed through the library and written to
// `teftemp`; the administrative function runs through the library the same way.
TEST_F(PagamentoTefTest, PayGoWebComMenuESenhaRespondidosNosDialogos)
{
    RoteiroPayGoWeb roteiro(pasta, "passo=menu;59;FINANCIAMENTO;0;A VISTA=1,PARCELADO=2\n"
                                   "passo=digitado;245;;0;7\npasso=fim;0\n"
                                   "37=3000\n50=55\n53=REDE\n54=VM\n66=APROVADA\n67=1\n68=LOC\n69=7001\n"
                                   "70=AUT\n84=VIA CLIENTE\n83=VIA LOJA\n");
    Cartoes("CARTAO VISA", 30);
    dialogos.whenOpened<TTefNaoFiscalMenu>([](TTefNaoFiscalMenu& menu) {
        EXPECT_EQ(menu.Panel1->text(), "FINANCIAMENTO");
        menu.ListBox1->setCurrentRow(1);
        menu.BitBtn1->click();
    });
    dialogos.whenOpened<TTefNaoFiscalDadosDiversos>([](TTefNaoFiscalDadosDiversos& campo) {
        EXPECT_EQ(campo.Panel1->text(), "INFORME A SENHA DO GERENTE");
        EXPECT_EQ(campo.Edit1->echoMode(), QLineEdit::Password);
        campo.Edit1->setText("s3nha");
        campo.BitBtn1->click();
    });
    EXPECT_TRUE(PagarVendaComTef("LOJA", "VN-20", "CAIXA", 30, nullptr, ""));
    EXPECT_EQ(value("select concat(formapagamento,'/',numerodocumento) from teftemp"), "CARTAO VISA/7001");
    const QStringList linhas = roteiro.Chamadas();
    for (const char* esperada : {"PW_iNewTransac 33", "PW_iAddParam 37=3000", "PW_iAddParam 59=2",
                                 "PW_iAddParam 245=s3nha", "PW_iConfirmation 289|55|LOC|7001|VM|REDE"})
        EXPECT_TRUE(linhas.contains(esperada)) << esperada << "\n" << linhas.join('\n').toStdString();
    // The password reaches the library, never the gateway's log.
    QFile log(pasta.filePath("pgweb/PayGoWeb.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray registrado = log.readAll();
    EXPECT_TRUE(registrado.contains("PWINFO_AUTHMNGTUSER"));
    EXPECT_FALSE(registrado.contains("s3nha"));

    dialogos.whenOpened<TTefNaoFiscalMenu>([](TTefNaoFiscalMenu& menu) {
        menu.ListBox1->setCurrentRow(0);
        menu.BitBtn1->click();
    });
    dialogos.whenOpened<TTefNaoFiscalDadosDiversos>([](TTefNaoFiscalDadosDiversos& campo) {
        campo.Edit1->setText("s3nha");
        campo.BitBtn1->click();
    });
    {
        TTefNaoFiscal formulario;
        EXPECT_TRUE(ExecutarAdministrativo(formulario.Operacao()));
    }
    EXPECT_EQ(roteiro.Chamadas().filter("PW_iNewTransac 32").size(), 1);
}

// A card PayGo Web refuses: the library's text reaches the form's operator message, and the
// operator who will not pass it again leaves the sale unpaid by card.
TEST_F(PagamentoTefTest, PayGoWebNegadaNaoDeixaCartao)
{
    RoteiroPayGoWeb roteiro(pasta, "passo=fim;-2596\n66=TRANSACAO NEGADA\n");
    Cartoes("CARTAO VISA", 30);
    mensagens->answer("NAO");
    EXPECT_FALSE(PagarVendaComTef("LOJA", "VN-21", "CAIXA", 30, nullptr, ""));
    EXPECT_TRUE(
        mensagens->saw("ANA, houve problemas para realizar a transação! deseja passar novamente [30.00] ?"));
    EXPECT_EQ(count("select count(*) from teftemp"), 0);
    EXPECT_TRUE(roteiro.Chamadas().filter("PW_iConfirmation").isEmpty());
}

// The operator breaks a PayGo Web card off with the form's cancel and passes it again: the
// cancel belongs to the attempt it was pressed in, so the PIN-pad of the next one is waited for
// and the card approved.
TEST_F(PagamentoTefTest, PayGoWebCanceladaPassaDeNovo)
{
    RoteiroPayGoWeb roteiro(pasta, "passo=menu;59;FINANCIAMENTO;0;A VISTA=1,PARCELADO=2\n"
                                   "passo=pinpad;6\npasso=fim;0\neventos=-2493\n"
                                   "37=3000\n50=55\n53=REDE\n54=VM\n66=APROVADA\n67=1\n68=LOC\n69=7002\n"
                                   "70=AUT\n84=VIA CLIENTE\n83=VIA LOJA\n");
    Cartoes("CARTAO VISA", 30);
    TTefNaoFiscal formulario;
    // The first attempt is broken off before its PIN-pad step; the second is let run.
    for (const bool cancelar : {true, false})
        dialogos.whenOpened<TTefNaoFiscalMenu>([&formulario, cancelar](TTefNaoFiscalMenu& menu) {
            if (cancelar)
                formulario.BotaoCancelar()->click();
            menu.ListBox1->setCurrentRow(0);
            menu.BitBtn1->click();
        });
    mensagens->answer("SIM");
    bool exibido = false;
    EXPECT_TRUE(PagarCartoesDaVenda(formulario.Operacao(), "LOJA", "VN-22", "CAIXA", "", exibido));
    EXPECT_TRUE(
        mensagens->saw("ANA, houve problemas para realizar a transação! deseja passar novamente [30.00] ?"));
    const QStringList linhas = roteiro.Chamadas();
    EXPECT_EQ(linhas.filter("PW_iPPAbort").size(), 1) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.contains("PW_iConfirmation 289|55|LOC|7002|VM|REDE"))
        << linhas.join('\n').toStdString();
    EXPECT_EQ(value("select concat(formapagamento,'/',numerodocumento) from teftemp"), "CARTAO VISA/7002");
}

// A PayGo Web menu comes up on the option the library proposes: the operator who just confirms
// it sends that option, not the first one.
TEST_F(PagamentoTefTest, PayGoWebMenuVemNaOpcaoProposta)
{
    RoteiroPayGoWeb roteiro(pasta, "passo=menu;59;FINANCIAMENTO;1;A VISTA=1,PARCELADO=2\npasso=fim;0\n"
                                   "37=3000\n50=55\n53=REDE\n54=VM\n66=APROVADA\n67=1\n68=LOC\n69=7003\n"
                                   "70=AUT\n84=VIA CLIENTE\n83=VIA LOJA\n");
    Cartoes("CARTAO VISA", 30);
    dialogos.whenOpened<TTefNaoFiscalMenu>([](TTefNaoFiscalMenu& menu) {
        EXPECT_EQ(menu.ListBox1->currentRow(), 1);
        menu.BitBtn1->click();
    });
    EXPECT_TRUE(PagarVendaComTef("LOJA", "VN-23", "CAIXA", 30, nullptr, ""));
    const QStringList linhas = roteiro.Chamadas();
    EXPECT_TRUE(linhas.contains("PW_iAddParam 59=2")) << linhas.join('\n').toStdString();
}

// PayGo Web's typed fields come up with their own lengths, mask and kind: a numeric field takes
// only digits and no more than its maximum, OK on fewer than its minimum says so and stays, a
// masked field is typed through its mask and answered with the typed characters alone. A card
// typed by hand asks its expiry next into "@@/@@", which the card number's lengths must not refuse.
TEST_F(PagamentoTefTest, PayGoWebCamposComTamanhosEMascara)
{
    struct Campo
    {
        const char* prompt;
        const char* curto; // typed first, below the minimum (nullptr: nothing short)
        int minimo;
        const char* teclas;   // then typed key by key
        const char* mostrado; // what the box shows then
        const char* parametro;
    };
    const Campo campos[] = {
        {"CPF DO PORTADOR", "123", 11, "123a45678909", "123.456.789-09", "PW_iAddParam 45=12345678909"},
        {"NUMERO DO CARTAO", "4111", 13, "4111x11111111111111111", "4111111111111111111",
         "PW_iAddParam 193=4111111111111111111"},
        {"VENCIMENTO CARTAO", nullptr, 0, "12x28", "12/28", "PW_iAddParam 194=1228"},
    };
    RoteiroPayGoWeb roteiro(pasta, "passo=digitado;45;CPF DO PORTADOR;0;1;;;0;;11;@@@.@@@.@@@-@@\n"
                                   "passo=cartao;0;1;0;13;19\npasso=fim;0\n"
                                   "37=3000\n50=55\n53=REDE\n54=VM\n66=APROVADA\n67=1\n68=LOC\n69=7004\n"
                                   "70=AUT\n84=VIA CLIENTE\n83=VIA LOJA\n");
    Cartoes("CARTAO VISA", 30);
    QStringList ficaramAbertos;
    for (const Campo& c : campos)
        dialogos.whenOpened<TTefNaoFiscalDadosDiversos>(
            [&c, &ficaramAbertos](TTefNaoFiscalDadosDiversos& campo) {
                EXPECT_EQ(campo.Panel1->text(), c.prompt);
                if (c.curto) {
                    campo.Edit1->setText(c.curto);
                    campo.BitBtn1->click();
                    if (campo.isVisible())
                        ficaramAbertos << c.prompt;
                    campo.Edit1->clear();
                }
                QTest::keyClicks(campo.Edit1, c.teclas);
                EXPECT_EQ(campo.Edit1->displayText(), c.mostrado) << c.prompt;
                campo.BitBtn1->click();
            });
    EXPECT_TRUE(PagarVendaComTef("LOJA", "VN-24", "CAIXA", 30, nullptr, ""));
    const QStringList linhas = roteiro.Chamadas();
    for (const Campo& c : campos) {
        EXPECT_TRUE(linhas.contains(c.parametro)) << c.parametro << "\n" << linhas.join('\n').toStdString();
        if (c.curto) {
            EXPECT_TRUE(mensagens->saw("O Tamanho Mínimo para este campo e: " + QString::number(c.minimo)))
                << c.prompt;
        }
    }
    EXPECT_EQ(ficaramAbertos, (QStringList{"CPF DO PORTADOR", "NUMERO DO CARTAO"}));
    EXPECT_EQ(value("select concat(formapagamento,'/',numerodocumento) from teftemp"), "CARTAO VISA/7004");
}

// Each kind of a PayGo Web field takes its own characters, typed key by key: letters with their
// blanks, letters and digits, the same through a mask, any character; a field that takes none is
// shown with its initial value, which is the answer whatever is typed.
TEST_F(PagamentoTefTest, PayGoWebCamposConformeOsTiposDeEntrada)
{
    struct Campo
    {
        const char* passo;
        const char* teclas;
        const char* mostrado;
        const char* parametro;
    };
    const Campo campos[] = {
        {"digitado;7992;NOME;0;2", "Ana1 Paula-", "Ana Paula", "PW_iAddParam 7992=Ana Paula"},
        {"digitado;9001;DOCUMENTO;0;3", "AB-12 3/", "AB12 3", "PW_iAddParam 9001=AB12 3"},
        {"digitado;9002;PLACA;0;3;;;0;;0;@@@-@@@@", "ab!c1234", "abc-1234", "PW_iAddParam 9002=abc1234"},
        {"digitado;9003;PLACA DO CARRO;0;2;;;0;;0;@@@-@@@@", "a1b2c", "abc-____", "PW_iAddParam 9003=abc"},
        {"digitado;9004;OBSERVACAO;0;7", "a-1 /!", "a-1 /!", "PW_iAddParam 9004=a-1 /!"},
        {"digitado;9005;LOJA;0;0;;;0;;0;;0001", "99", "0001", "PW_iAddParam 9005=0001"},
    };
    QString passos;
    for (const Campo& c : campos)
        passos += QString("passo=") + c.passo + "\n";
    RoteiroPayGoWeb roteiro(pasta, passos + "passo=fim;0\n"
                                            "37=3000\n50=55\n53=REDE\n54=VM\n66=APROVADA\n67=1\n68=LOC\n"
                                            "69=7005\n70=AUT\n84=VIA CLIENTE\n83=VIA LOJA\n");
    Cartoes("CARTAO VISA", 30);
    for (const Campo& c : campos)
        dialogos.whenOpened<TTefNaoFiscalDadosDiversos>([&c](TTefNaoFiscalDadosDiversos& campo) {
            QTest::keyClicks(campo.Edit1, c.teclas);
            EXPECT_EQ(campo.Edit1->displayText(), c.mostrado) << c.passo;
            campo.BitBtn1->click();
        });
    EXPECT_TRUE(PagarVendaComTef("LOJA", "VN-25", "CAIXA", 30, nullptr, ""));
    const QStringList linhas = roteiro.Chamadas();
    for (const Campo& c : campos)
        EXPECT_TRUE(linhas.contains(c.parametro)) << c.parametro << "\n" << linhas.join('\n').toStdString();
    EXPECT_EQ(value("select concat(formapagamento,'/',numerodocumento) from teftemp"), "CARTAO VISA/7005");
}

// A PayGo Web card the library would not confirm after the sale posted: the cashier is told what
// the gateway's next start will do with it, as that start then does. Set to confirm what it finds
// pending, it charges the card there, so the amount must not be taken some other way too.
TEST_F(PagamentoTefTest, PayGoWebNaoConfirmadoDepoisDaVendaDizOQueOInicioFara)
{
    struct Caso
    {
        bool confirmarPendentes;
        const char* aviso;
        const char* noInicio;
    };
    const Caso casos[] = {
        {true,
         "A transação será confirmada na próxima comunicação com o TEF: não receba esse valor de outra forma",
         "PW_iConfirmation 12833|55|LOC|7005|VM|REDE"},
        {false,
         "A transação será desfeita na próxima comunicação com o TEF: receba esse valor de outra forma",
         "PW_iConfirmation 536881|55|LOC|7005|VM|REDE"},
    };
    const QString aprovada = "passo=fim;0\n37=4000\n50=55\n53=REDE\n54=VM\n66=APROVADA\n67=1\n68=LOC\n"
                             "69=7005\n70=AUT\n84=VIA CLIENTE\n83=VIA LOJA\n";
    for (const Caso& c : casos) {
        QDir(pasta.filePath("pgweb")).removeRecursively();
        RoteiroPayGoWeb roteiro(pasta, aprovada + "confirmacao=-2599\n");
        {
            QSettings ini(Settings().text("ArquivoConfiguracaoTef"), QSettings::IniFormat);
            ini.setValue("PayGoWeb/ConfirmarTransacoesPendentes", c.confirmarPendentes);
        }
        mensagens->shown.clear();
        Cartoes("CARTAO VISA", 40);
        {
            CartoesVendaTef cartoes;
            ASSERT_TRUE(cartoes.Aprovar("LOJA", "VN-25", "CAIXA", ""));
            EXPECT_FALSE(cartoes.Confirmar());
        }
        EXPECT_TRUE(
            mensagens->saw("ANA, a venda foi gravada mas o cartão não foi confirmado no TEF:\r\nRede: "
                           "REDE NSU: 7005 Valor: 40.00\r\n" +
                           QString(c.aviso)))
            << c.confirmarPendentes;
        // The next start settles the card as the cashier was told, once the library takes it.
        QFile arquivo(pasta.filePath("pgweb/roteiro.txt"));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        arquivo.write(("registro=" + roteiro.registro + "\n" + aprovada).toLatin1());
        arquivo.close();
        {
            TTefNaoFiscal formulario;
            formulario.Operacao().InicializarTefConfigurado();
        }
        EXPECT_EQ(roteiro.Chamadas().filter(QRegularExpression("^PW_iConfirmation (12833|536881)\\|")),
                  QStringList{c.noInicio})
            << roteiro.Chamadas().join('\n').toStdString();
        EXPECT_TRUE(QDir(pasta.filePath("backup")).entryList({"ZEDi_PayGoWeb_*.tef"}).isEmpty());
    }
}

// The program stops after a PayGo Web card was approved for a sale and before the sale posted:
// the next start finds the card pending and undoes it, though the gateway is set to confirm
// what it finds pending, since no sale was recorded for that charge.
TEST_F(PagamentoTefTest, PayGoWebRetidoParaVendaNaoGravadaEhDesfeitoNoInicio)
{
    const QString aprovada = "passo=fim;0\n37=4000\n50=55\n53=REDE\n54=VM\n66=APROVADA\n67=1\n68=LOC\n"
                             "69=7006\n70=AUT\n84=VIA CLIENTE\n83=VIA LOJA\n";
    RoteiroPayGoWeb roteiro(pasta, aprovada);
    Cartoes("CARTAO VISA", 40);
    const QDir backups(pasta.filePath("backup"));
    std::vector<std::pair<QString, QByteArray>> deixados;
    {
        CartoesVendaTef cartoes;
        ASSERT_TRUE(cartoes.Aprovar("LOJA", "VN-26", "CAIXA", ""));
        // What a stop at this point leaves on disk.
        for (const QString& nome : backups.entryList({"ZEDi_PayGoWeb_*.tef"})) {
            QFile f(backups.filePath(nome));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            deixados.emplace_back(f.fileName(), f.readAll());
        }
    }
    ASSERT_EQ(deixados.size(), 1u);
    for (const auto& [nome, conteudo] : deixados) {
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    mensagens->shown.clear();
    {
        TTefNaoFiscal formulario;
        formulario.Operacao().InicializarTefConfigurado();
    }
    // The start's settlement, not the undo the stopped program never sent.
    const QStringList confirmacoes =
        roteiro.Chamadas().filter(QRegularExpression("^PW_iConfirmation (12833|536881)\\|"));
    EXPECT_EQ(confirmacoes, QStringList{"PW_iConfirmation 536881|55|LOC|7006|VM|REDE"})
        << roteiro.Chamadas().join('\n').toStdString();
    EXPECT_TRUE(mensagens->saw("Transação TEF Cancelada.\r\n7006\r\n"));
    EXPECT_TRUE(backups.entryList({"ZEDi_PayGoWeb_*.tef"}).isEmpty());
}
