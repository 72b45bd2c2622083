// The SAT component driving our emulator library through the library binding: a sale becomes an
// authorised CF-e with its files, refusals stay answers, answers that lack their document are
// refused as invalid, a foreign session is reported or recovered, and secrets stay out of the log.

#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/sat/device/extrato_sat.h"
#include "fiscal/sat/device/integrador.h"
#include "fiscal/sat/device/sat_modelo.h"
#include "fiscal/sat/device/zedi_sat.h"
#include "support/arquivos_sat.h"
#include "support/emulador.h"
#include "support/venda_exemplo.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// The code the emulator accepts at the start of each test. The expected calls further down spell
// it out as 12345678, so a change here has to be made there too.
const QString kCodigo = QStringLiteral("12345678");

// GoogleTest builds a new fixture for each test, so the folder, the emulator object and the
// component start afresh. SetUp only configures: loading the library is left to Inicializar, which
// the tests call directly or through venda().
class ComponenteSat : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The handler reads the member when the component asks for the code. A test can therefore
        // assign codigo halfway, after the sale is built, and the next command uses the new value.
        sat.OnGetcodigoDeAtivacao = [this](QString& c) { c = codigo; };
        sat.OnGetsignAC = [](QString& s) { s = kSignACTeste; };
        sat.Config.ide_CNPJ = kCNPJSoftwareHouseTeste;
        sat.Config.emit_CNPJ = kCNPJEmitenteTeste;
        sat.Config.emit_IE = QStringLiteral("111111111111");
        sat.Config.ide_numeroCaixa = 1;
        sat.ArqLOG = dir.filePath(QStringLiteral("sat.log"));
        sat.ConfigArquivos.setPastaCFeVenda(dir.filePath(QStringLiteral("Vendas")));
        sat.ConfigArquivos.setPastaCFeCancelamento(dir.filePath(QStringLiteral("Cancelamentos")));
        sat.ConfigArquivos.setPastaEnvio(dir.filePath(QStringLiteral("Enviado")));
        sat.setModelo(satDinamico_cdecl);
        // The component gets the path of the library the emulator object holds, so what a test
        // sets through Configurar acts on the same loaded library that the component calls. Naming
        // it loads nothing yet.
        sat.setNomeDLL(emulador.Caminho());
    }

    // The counter sale as the screen builds it: the component's header, the example's rows.
    QString venda()
    {
        // Inicializar may be called again here: some tests have initialised the component already.
        // The header from Config is laid before the rows are appended, and the XML is generated
        // last, so the text returned holds all of them. Nothing is sent; the caller passes the
        // text to EnviarDadosVenda.
        sat.Inicializar();
        sat.InicializarCFe();
        cfe::TCFe exemplo;
        VendaExemplo(exemplo);
        for (const auto& d : exemplo.det)
            sat.CFe.det.New() = d;
        for (const auto& mp : exemplo.pgto)
            sat.CFe.pgto.New() = mp;
        sat.CFe.total.vCFeLei12741 = exemplo.total.vCFeLei12741;
        return sat.CFe.GerarXML(true);
    }

    // Reads the file again on each call and returns the whole of it, so a line written by an
    // earlier command of the same test also matches.
    QString log() const { return QString::fromUtf8(LerArquivoSat(sat.ArqLOG)); }

    // Members are destroyed in reverse order: the component goes before the emulator whose library
    // it calls and before the folder it writes in.
    QTemporaryDir dir;
    EmuladorSat emulador;
    TZEDiSAT sat;
    QString codigo = kCodigo;
};

// Lists files in all subfolders with paths relative to the folder given. The order is whatever the
// iterator yields, so a caller that compares several names sorts them first. A folder that does
// not exist gives an empty list, which is how tests check that nothing was saved.
QStringList arquivosEm(const QString& pasta)
{
    QStringList r;
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << QDir(pasta).relativeFilePath(it.next());
    return r;
}

} // namespace

TEST_F(ComponenteSat, SaleBecomesAnAuthorisedCFeWithItsFiles)
{
    sat.ConfigArquivos.SalvarCFe = true;
    sat.ConfigArquivos.SalvarEnvio = true;
    sat.ConfigArquivos.setSepararPorMes(true);
    // A fixed session makes it traceable: 42 comes back in the answer and appears as 000042 at the
    // end of the name of the file sent.
    sat.OnGetNumeroSessao = [](int& n) { n = 42; };
    const QString dados = venda();
    sat.EnviarDadosVenda(dados);

    EXPECT_EQ(sat.Resposta.CodigoRetorno, 6000);
    EXPECT_EQ(sat.Resposta.NumeroSessao, 42);
    EXPECT_FALSE(sat.AguardandoResposta());
    ASSERT_EQ(sat.CFe.infCFe.ID.size(), 44);
    // These values come from the document the device returned, which has replaced the sale built
    // by venda(). The change is the payment less the total: 33.00 paid for 32.97 leaves 0.03.
    EXPECT_EQ(sat.CFe.det.Count(), 3u);
    EXPECT_EQ(sat.CFe.total.vCFe, cfe::Currency("32.97"));
    EXPECT_EQ(sat.CFe.pgto.vTroco, cfe::Currency("0.03"));
    EXPECT_EQ(sat.CFe.ide.nserieSAT, 900004019);
    EXPECT_FALSE(sat.CFe.Signature.SignatureValue.isEmpty());

    // The month folder is taken from the emission date in the CF-e and not from the test's clock,
    // so a run across midnight at the end of a month still looks in the right place. A sale of
    // March 2024 would be under Vendas/202403.
    const QString mes = sat.CFe.ide.dEmi().toString(QStringLiteral("yyyyMM"));
    const QString salvo = dir.filePath(QStringLiteral("Vendas/") + mes + QStringLiteral("/AD") +
                                       sat.CFe.infCFe.ID + QStringLiteral(".xml"));
    EXPECT_TRUE(QFile::exists(salvo)) << arquivosEm(dir.path()).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(QString::fromUtf8(LerArquivoSat(salvo)), sat.CFe.AsXMLString());
    // Exactly one file is expected for one sale. Only the end of its name is compared, so whatever
    // the component puts before the session does not matter here.
    const QStringList enviados = arquivosEm(dir.filePath(QStringLiteral("Enviado")));
    ASSERT_EQ(enviados.size(), 1);
    EXPECT_TRUE(enviados.first().endsWith(QStringLiteral("-000042-env.xml")))
        << enviados.first().toStdString();
    EXPECT_TRUE(QString::fromUtf8(LerArquivoSat(dir.filePath(QStringLiteral("Enviado/") + enviados.first())))
                    .startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe>")));
    EXPECT_TRUE(log().contains(QStringLiteral("  Gravando XML Venda recebido: ") + salvo));
}

TEST_F(ComponenteSat, DeviceRefusalIsAnAnswerNotAnError)
{
    const QString dados = venda();
    // Changed after the XML was built, so only the sending uses the wrong code.
    codigo = QStringLiteral("errado99");
    sat.EnviarDadosVenda(dados);
    // A refusal is told through Resposta without an exception, so a caller has to look at the
    // code. No document came with it, and the ID of the sale in memory stays empty.
    EXPECT_EQ(sat.Resposta.CodigoRetorno, 6001);
    EXPECT_EQ(sat.Resposta.MensagemRetorno, QStringLiteral("Código de ativação inválido."));
    EXPECT_TRUE(sat.CFe.infCFe.ID.isEmpty());
    EXPECT_FALSE(sat.AguardandoResposta());
}

TEST_F(ComponenteSat, SuccessAnswersLackingTheirDocumentAreRefusedAsInvalid)
{
    // Both modes answer with the success code but without a usable document. The two are run on
    // the same component, so the second pass also shows that the first refusal did not leave it
    // unable to send.
    for (const char* modo : {"curta", "malformada"}) {
        const QString dados = venda();
        emulador.Configurar("modo", modo);
        try {
            sat.EnviarDadosVenda(dados);
            ADD_FAILURE() << modo;
        } catch (const EZEDiSATErro& e) {
            EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Resposta inválida do SAT"))) << modo;
        }
        // The code stays at 6000 although the call threw. CodigoRetorno alone therefore does not
        // prove a sale was read: the exception and the empty ID are what tell the difference.
        EXPECT_EQ(sat.Resposta.CodigoRetorno, 6000) << modo;
        EXPECT_FALSE(sat.AguardandoResposta()) << modo;
        EXPECT_TRUE(sat.CFe.infCFe.ID.isEmpty()) << modo;
    }
}

TEST_F(ComponenteSat, ALibraryErrorTextIsTheWholeMessage)
{
    const QString dados = venda();
    emulador.Configurar("modo", "sem_barras");
    sat.EnviarDadosVenda(dados);
    // An answer with no "|" cannot be split into fields. The code is then 0 and the full text
    // becomes the message, with no exception raised.
    EXPECT_EQ(sat.Resposta.CodigoRetorno, 0);
    EXPECT_EQ(sat.Resposta.MensagemRetorno, QStringLiteral("Erro interno da biblioteca do SAT"));
}

TEST_F(ComponenteSat, AFailureInsideTheLibraryReachesTheCallerAndEndsTheCommand)
{
    sat.Inicializar();
    emulador.Configurar("modo", "excecao");
    // What is thrown inside the library has to come out at the caller of the command, and the
    // waiting state has to end on that path too, or later commands would be refused as busy.
    EXPECT_THROW(sat.ConsultarSAT(), std::runtime_error);
    EXPECT_FALSE(sat.AguardandoResposta());
    // The last line in the log is the one that announces the session: no line of an answer follows
    // it, since none was received.
    EXPECT_TRUE(log().endsWith(QStringLiteral(" - NumeroSessao: ") + QString::number(sat.NumeroSessao()) +
                               QStringLiteral("\r\n")))
        << log().toStdString();
    emulador.Configurar("modo", "");
    // The component is still usable after the failure, with no new Inicializar between the two
    // commands.
    sat.ConsultarSAT();
    EXPECT_EQ(sat.Resposta.CodigoRetorno, 8000);
}

TEST_F(ComponenteSat, ForeignSessionIsLoggedAndReturnedWhenNotValidated)
{
    const QString dados = venda();
    emulador.Configurar("modo", "sessao_estranha");
    // The emulator answers under the number after the one sent, 501 for 500.
    // ValidarNumeroSessaoResposta is not turned on in this test, so the difference is only logged
    // and the answer is read as the sale's own.
    sat.OnGetNumeroSessao = [](int& n) { n = 500; };
    sat.EnviarDadosVenda(dados);
    EXPECT_EQ(sat.Resposta.NumeroSessao, 501);
    EXPECT_TRUE(log().contains(
        QStringLiteral("   ERRO: Sessao retornada pelo SAT [501], diferente da enviada [500].")));
    // The document of the foreign answer was read into the component.
    EXPECT_EQ(sat.CFe.total.vCFe, cfe::Currency("32.97"));
}

TEST_F(ComponenteSat, ForeignSessionIsRecoveredByQueryingTheSessionSent)
{
    const QString dados = venda();
    emulador.Configurar("modo", "sessao_estranha");
    sat.ValidarNumeroSessaoResposta = true;
    int proxima = 700;
    // Consecutive numbers tell the commands apart: the sale is sent under 700 and the query that
    // recovers it draws 701 for itself.
    sat.OnGetNumeroSessao = [&proxima](int& n) { n = proxima++; };
    sat.EnviarDadosVenda(dados);
    EXPECT_TRUE(log().contains(QStringLiteral("   Consultando Sessao [700], tentativa: 1")));
    EXPECT_TRUE(log().contains(QStringLiteral("   Sessao [700] recuperada com sucesso")));
    // The answer kept is the one for the sale's session, 700, not the query's 701. A CF-e number
    // of 1 shows that the device signed a single sale: recovery asks about the session and does
    // not send the sale again.
    EXPECT_EQ(sat.Resposta.NumeroSessao, 700);
    EXPECT_EQ(sat.Resposta.CodigoRetorno, 6000);
    EXPECT_EQ(sat.CFe.ide.nCFe, 1);
}

TEST_F(ComponenteSat, ForeignSessionAgainAfterTheQueryIsAnError)
{
    const QString dados = venda();
    emulador.Configurar("modo", "sessao_estranha_sempre");
    sat.ValidarNumeroSessaoResposta = true;
    // The sale goes out under 800 and the query under 801. The query's answer comes back as 802,
    // and that pair is the one in the message: a mismatch on the query ends in an error and does
    // not start another recovery.
    int proxima = 800;
    sat.OnGetNumeroSessao = [&proxima](int& n) { n = proxima++; };
    try {
        sat.EnviarDadosVenda(dados);
        ADD_FAILURE();
    } catch (const EZEDiSATErro& e) {
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("ERRO: Sessao retornada pelo SAT [802], diferente da enviada [801]."));
    }
    EXPECT_FALSE(sat.AguardandoResposta());
}

// A device whose reply never comes does not hold the cash desk: the call gives up at its limit
// naming the session, a command meanwhile finds the device busy, and once the device lets the
// earlier call go the sale it signed is found by that session.
TEST_F(ComponenteSat, ReplyThatNeverComesEndsAtTheLimitAndTheSessionFindsTheSale)
{
    const QString dados = venda();
    emulador.Configurar("modo", "mudo");
    // Short so that the test gives up quickly. It is set after the sale is built and applies to
    // the commands that follow, until the test raises it again.
    sat.TempoLimiteResposta = std::chrono::milliseconds(50);
    int proxima = 950;
    sat.OnGetNumeroSessao = [&proxima](int& n) { n = proxima++; };
    // Runs a command and returns the text of its error, or an empty text when it raised none.
    // Exceptions of other kinds pass through and fail the test.
    const auto falha = [](const std::function<void()>& comando) {
        try {
            comando();
        } catch (const EZEDiSATErro& e) {
            return e.Mensagem();
        }
        return QString();
    };
    const QString semResposta = falha([&] { sat.EnviarDadosVenda(dados); });
    EXPECT_TRUE(semResposta.startsWith("O SAT não respondeu em ")) << semResposta.toStdString();
    EXPECT_TRUE(semResposta.contains(" segundos à sessão 950.")) << semResposta.toStdString();
    EXPECT_TRUE(semResposta.contains("\"Consultar Número Sessão\"")) << semResposta.toStdString();
    // Two states are kept apart: the component no longer waits for the answer, yet the device is
    // still inside the earlier call. A new command is therefore refused as busy even though
    // AguardandoResposta is false.
    EXPECT_FALSE(sat.AguardandoResposta());
    EXPECT_TRUE(falha([&] { sat.ConsultarSAT(); }).startsWith("SAT ocupado!"));

    // Lets the held call finish. The limit goes up before the query, so that the 50 ms used to
    // provoke the failure cannot cut the query short too.
    emulador.Configurar("liberar", "");
    sat.TempoLimiteResposta = std::chrono::seconds(30);
    sat.ConsultarNumeroSessao(950);
    // Querying the session given in the error brings back the signed document itself, with its
    // number and total, so the caller recovers the sale without sending it twice.
    EXPECT_EQ(sat.Resposta.CodigoRetorno, 6000);
    EXPECT_EQ(sat.CFe.ide.nCFe, 1);
    EXPECT_EQ(sat.CFe.total.vCFe, cfe::Currency("32.97"));
}

TEST_F(ComponenteSat, CallingThreadIsJoinedWhenTheLibraryIsLetGoOrOnceItOutlivedItsLimit)
{
    // The device's library ends each caller's thread slowly (its thread data is destroyed then):
    // a library let go before its calling thread is joined leaves that thread running beside the
    // next command and the process's end. The commands share the one calling thread.
    ASSERT_EQ(TZEDiSATDinamico::EncerrarChamadasDeixadas(std::chrono::seconds(30)), 0);
    // Makes the end of a calling thread slow enough for a missing join to show in the counts
    // below.
    emulador.Configurar("fim_lento", "1");
    sat.Inicializar();
    int proxima = 960;
    sat.OnGetNumeroSessao = [&proxima](int& n) { n = proxima++; };
    // The counts are compared with this reading, so threads that ended before it make no
    // difference.
    const int antes = emulador.LinhasEncerradas();
    sat.ConsultarSAT();
    EXPECT_EQ(sat.Resposta.CodigoRetorno, 8000);
    sat.ConsultarSAT();
    EXPECT_EQ(sat.Resposta.CodigoRetorno, 8000);
    sat.DesInicializar();
    // Two commands but one more thread ended, so both ran on the same thread. The count is read
    // right after DesInicializar, which means it waited for that thread to end.
    EXPECT_EQ(emulador.LinhasEncerradas(), antes + 1);

    // A sale past its limit stays inside the library, kept until its thread is joined, even when
    // the binding that made it is gone; the next command runs on a thread of its own.
    sat.Inicializar();
    const QString dados = venda();
    emulador.Configurar("modo", "mudo");
    sat.TempoLimiteResposta = std::chrono::milliseconds(50);
    // Giving up at the limit has an exception type of its own, so a caller can tell "no answer"
    // from the other errors. The device may still sign the sale.
    EXPECT_THROW(sat.EnviarDadosVenda(dados), EZEDiSATSemResposta);
    // With a wait of zero the call only reports how many calls are still held inside the library:
    // here the sale that was given up.
    EXPECT_EQ(TZEDiSATDinamico::EncerrarChamadasDeixadas(std::chrono::milliseconds(0)), 1);
    sat.DesInicializar();
    // Unchanged: letting the library go neither waited for the stuck thread nor ended it.
    EXPECT_EQ(emulador.LinhasEncerradas(), antes + 1);
    emulador.Configurar("liberar", "");
    // Once the device lets the call go, this waits for the thread and joins it. Zero left means
    // nothing still runs in the library, and the count rises to two.
    EXPECT_EQ(TZEDiSATDinamico::EncerrarChamadasDeixadas(std::chrono::seconds(30)), 0);
    EXPECT_EQ(emulador.LinhasEncerradas(), antes + 2);

    sat.Inicializar();
    // The limit is still the 50 ms of the stuck sale, so it is raised before an ordinary command.
    // That command runs on a third thread, which the last count confirms.
    sat.TempoLimiteResposta = std::chrono::seconds(30);
    sat.ConsultarSAT();
    EXPECT_EQ(sat.Resposta.CodigoRetorno, 8000);
    sat.DesInicializar();
    EXPECT_EQ(emulador.LinhasEncerradas(), antes + 3);
}

// The program lets the library go from its screens' work while a sale waits for a device that
// does not answer: that does not wait for the sale's thread (the cash desk would freeze), the sale
// still gives up at its limit, and its thread is kept until it leaves the library.
TEST_F(ComponenteSat, LibraryLetGoWhileASaleWaitsLeavesTheSaleToItsLimit)
{
    ASSERT_EQ(TZEDiSATDinamico::EncerrarChamadasDeixadas(std::chrono::seconds(30)), 0);
    sat.Inicializar();
    const QString dados = venda();
    emulador.Configurar("modo", "mudo");
    sat.TempoLimiteResposta = std::chrono::milliseconds(200);
    // The event can be called more than once while the sale waits, and the library is to be let go
    // only on the first call. The flag also proves afterwards that the event was called at all.
    bool soltou = false;
    sat.OnAguardarResposta = [&] {
        if (!soltou) {
            soltou = true;
            sat.DesInicializar();
        }
    };
    // The sale ends in its own "no answer" error, although the library was let go from inside its
    // wait.
    EXPECT_THROW(sat.EnviarDadosVenda(dados), EZEDiSATSemResposta);
    EXPECT_TRUE(soltou);
    // The handler refers to a local variable of this test while the component belongs to the
    // fixture and lives longer, so the handler is removed before that variable goes away.
    sat.OnAguardarResposta = nullptr;
    EXPECT_EQ(TZEDiSATDinamico::EncerrarChamadasDeixadas(std::chrono::milliseconds(0)), 1);
    emulador.Configurar("liberar", "");
    // Joining the thread here leaves no held call behind for the tests that follow in the same
    // process.
    EXPECT_EQ(TZEDiSATDinamico::EncerrarChamadasDeixadas(std::chrono::seconds(30)), 0);
}

// A sale answered under a foreign session whose recovery query is never answered: the session
// the device may have signed the sale under is the one named, not the query's own.
TEST_F(ComponenteSat, UnansweredRecoveryQueryNamesTheSessionOfTheSale)
{
    const QString dados = venda();
    // Two modes at once, separated by a comma: the sale is answered under a foreign session, and
    // the query sent to recover it gets no answer.
    emulador.Configurar("modo", "sessao_estranha,consulta_muda");
    sat.ValidarNumeroSessaoResposta = true;
    int proxima = 970;
    // The sale is answered at once; only the query's reply is held, so only the query gives up.
    sat.OnGetNumeroSessao = [&](int& n) {
        n = proxima;
        if (proxima > 970)
            sat.TempoLimiteResposta = std::chrono::milliseconds(50);
        // A step of ten keeps the numbers apart: the sale uses 970, the emulator's foreign answer
        // comes as 971 and the query draws 980. Each number found in the message then has one
        // possible origin.
        proxima += 10;
    };
    try {
        sat.EnviarDadosVenda(dados);
        ADD_FAILURE();
    } catch (const EZEDiSATSemResposta& e) {
        // The caller has to ask about the session the sale was sent under. Naming 980 would send
        // it to a session that holds only a query, and the signed sale would not be found.
        EXPECT_EQ(e.Sessao(), 970);
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("consulte a sessão 970")))
            << e.Mensagem().toStdString();
        EXPECT_FALSE(e.Mensagem().contains(QStringLiteral("980"))) << e.Mensagem().toStdString();
    }
    EXPECT_FALSE(sat.AguardandoResposta());

    emulador.Liberar();
    sat.TempoLimiteResposta = std::chrono::seconds(30);
    sat.ConsultarNumeroSessao(970);
    // The session named in the error does lead to the sale, which the device had signed.
    EXPECT_EQ(sat.Resposta.CodigoRetorno, 6000);
    EXPECT_EQ(sat.CFe.total.vCFe, cfe::Currency("32.97"));
}

TEST_F(ComponenteSat, LostSessionIsReportedWithTheQueriedSession)
{
    const QString dados = venda();
    // After the foreign answer, the recovery query is told that the device does not have the
    // session.
    emulador.Configurar("modo", "sessao_estranha,sessao_perdida");
    sat.ValidarNumeroSessaoResposta = true;
    int proxima = 900;
    sat.OnGetNumeroSessao = [&proxima](int& n) { n = proxima++; };
    try {
        sat.EnviarDadosVenda(dados);
        ADD_FAILURE();
    } catch (const EZEDiSATErro& e) {
        // 900 is the session of the sale being looked for. The query's own number, 901, does not
        // appear.
        EXPECT_EQ(e.Mensagem(), QStringLiteral("ERRO: SAT nao respondeu a sessao [900]"));
    }
}

TEST_F(ComponenteSat, BlankSaleIsRefusedBeforeAnySession)
{
    sat.Inicializar();
    bool sorteou = false;
    // Notes that a number was asked for. The handler should not run: blank data is refused before
    // a session is drawn, so a call that cannot succeed uses up no number.
    sat.OnGetNumeroSessao = [&sorteou](int&) { sorteou = true; };
    try {
        sat.EnviarDadosVenda(QStringLiteral("   "));
        ADD_FAILURE();
    } catch (const EZEDiSATErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Parâmetro: \"dadosVenda\" não informado"));
    }
    EXPECT_FALSE(sorteou);
}

TEST_F(ComponenteSat, SecondOperationWhileWaitingIsRefused)
{
    sat.Inicializar();
    sat.OnGetNumeroSessao = [](int& n) { n = 77; };
    QString recusa;
    // The event is raised both when the waiting starts and when it ends. Only the start matters
    // here, because at the end the component is free again and a nested command would be accepted.
    sat.OnAguardandoRespostaChange = [&] {
        if (!sat.AguardandoResposta())
            return;
        // The refusal is caught inside the handler so that it does not travel up through the outer
        // command, which has to go on to its own answer.
        try {
            sat.ConsultarSAT();
        } catch (const EZEDiSATErro& e) {
            recusa = e.Mensagem();
        }
    };
    sat.ConsultarSAT();
    // The message names the session in progress, 77, and the outer command still ends with its
    // normal code: the refused one did not disturb it.
    EXPECT_EQ(recusa, QStringLiteral("SAT ocupado!\r\nAguardando resposta da sessão 77"));
    EXPECT_EQ(sat.Resposta.CodigoRetorno, 8000);
}

TEST_F(ComponenteSat, ConsultarSATPassesTheSessionAlone)
{
    sat.Inicializar();
    sat.OnGetNumeroSessao = [](int& n) { n = 31; };
    sat.ConsultarSAT();
    // The activation code is absent from the call, unlike in the other operations, which send it
    // after the session.
    EXPECT_EQ(emulador.UltimaChamada(), QStringLiteral("ConsultarSAT|31"));
}

TEST_F(ComponenteSat, EveryDeviceFunctionGetsItsArgumentsInOrderUnderTheSessionDrawn)
{
    sat.Inicializar();
    QStringList logs;
    struct Caso
    {
        const char* nome;
        std::function<void()> chamar;
        QString esperada; // what reached the device, "|" between the arguments after the session
    };
    // Some rows check more than the order. The CNPJ loses its punctuation and the accents arrive
    // intact. With option 2 the emergency code takes the place of the activation code, and the new
    // code is passed twice. For TesteFimAFim the emulator notes 6, which equals the length of
    // "<CFe/>".
    const Caso casos[] = {
        {"AssociarAssinatura",
         [&] { sat.AssociarAssinatura(QStringLiteral("11.222.333/0001-81"), QStringLiteral("assinação")); },
         QStringLiteral("AssociarAssinatura|12345678|11222333000181|assinação")},
        {"AtivarSAT", [&] { sat.AtivarSAT(1, QStringLiteral("11222333000181"), 35); },
         QStringLiteral("AtivarSAT|1|12345678|11222333000181|35")},
        {"AtualizarSoftwareSAT", [&] { sat.AtualizarSoftwareSAT(); },
         QStringLiteral("AtualizarSoftwareSAT|12345678")},
        {"BloquearSAT", [&] { sat.BloquearSAT(); }, QStringLiteral("BloquearSAT|12345678")},
        {"DesbloquearSAT", [&] { sat.DesbloquearSAT(); }, QStringLiteral("DesbloquearSAT|12345678")},
        {"ComunicarCertificadoICPBRASIL", [&] { sat.ComunicarCertificadoICPBRASIL(QStringLiteral("MIIC")); },
         QStringLiteral("ComunicarCertificadoICPBRASIL|12345678|MIIC")},
        {"ConsultarNumeroSessao", [&] { sat.ConsultarNumeroSessao(4321); },
         QStringLiteral("ConsultarNumeroSessao|12345678|4321")},
        {"ConsultarStatusOperacional", [&] { sat.ConsultarStatusOperacional(); },
         QStringLiteral("ConsultarStatusOperacional|12345678")},
        {"ExtrairLogs", [&] { sat.ExtrairLogs(logs); }, QStringLiteral("ExtrairLogs|12345678")},
        {"TrocarCodigoDeAtivacao",
         [&] { sat.TrocarCodigoDeAtivacao(QStringLiteral("emergencia1"), 2, QStringLiteral("novo4321")); },
         QStringLiteral("TrocarCodigoDeAtivacao|emergencia1|2|novo4321|novo4321")},
        // The two the component offers no operation for run under the session last drawn.
        {"TesteFimAFim", [&] { sat.Binding().TesteFimAFim(QStringLiteral("<CFe/>")); },
         QStringLiteral("TesteFimAFim|12345678|6")},
        {"ConsultarUltimaSessaoFiscal", [&] { sat.Binding().ConsultarUltimaSessaoFiscal(); },
         QStringLiteral("ConsultarUltimaSessaoFiscal|12345678")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.chamar();
        EXPECT_EQ(emulador.UltimaChamada(), c.esperada);
        // The session is compared separately because the component draws it and the table cannot
        // know it. Each call must reach the device under the number the component reports as its
        // last.
        EXPECT_EQ(emulador.UltimaSessao(), sat.NumeroSessao());
    }
}

TEST_F(ComponenteSat, ASessionNumberIsNeverDrawnAgainWhileItIsAmongTheLastOnes)
{
    std::vector<int> sorteios;
    size_t proximo = 0;
    // Plays the numbers of sorteios in order in place of a random draw. Running out throws, so one
    // draw more than a case expects ends in a failure and not in an endless search for a free
    // number.
    sat.SortearSessao = [&] {
        if (proximo >= sorteios.size())
            throw EZEDiSATErro(QStringLiteral("sorteios esgotados"));
        return sorteios[proximo++];
    };
    sat.Inicializar();
    // The program remembers its last draws, whichever case made them: first the list is filled
    // with draws of this test alone (a number the list holds is drawn again, the next one taken),
    // so a number an earlier case drew at random cannot stand among them.
    int preenchimento = 700000;
    // Consecutive numbers far from the ones used below. Running as many commands as the list holds
    // pushes out whatever was remembered before.
    sat.SortearSessao = [&] { return preenchimento++; };
    for (int i = 0; i < TZEDiSAT::kSessoesSemRepetir; ++i)
        sat.ConsultarSAT();
    sat.SortearSessao = [&] {
        if (proximo >= sorteios.size())
            throw EZEDiSATErro(QStringLiteral("sorteios esgotados"));
        return sorteios[proximo++];
    };
    // The last numbers drawn are known: every one of them drawn by this test.
    for (int i = 0; i < TZEDiSAT::kSessoesSemRepetir; ++i)
        sorteios.push_back(800000 + i);
    for (int i = 0; i < TZEDiSAT::kSessoesSemRepetir; ++i)
        sat.ConsultarSAT();
    // The list now holds exactly 800000 up to 800000 + kSessoesSemRepetir - 1, the last of them
    // just used. The cases below count on this, so the test stops if it does not hold.
    ASSERT_EQ(sat.NumeroSessao(), 800000 + TZEDiSAT::kSessoesSemRepetir - 1);

    struct Caso
    {
        std::vector<int> sorteados;
        int sessao;
    };
    const Caso casos[] = {
        // The session just used and one used long before are drawn again: both are skipped.
        {{800000 + TZEDiSAT::kSessoesSemRepetir - 1, 800000, 900000}, 900000},
        // 800000 has left the last ones (900000 came after it); 800001 has not.
        {{800001, 800000}, 800000},
    };
    // The order of the cases matters: the second relies on 900000, drawn in the first, having
    // pushed the oldest number, 800000, out of the list. 800001 is then the oldest one still held
    // and is skipped.
    for (const Caso& c : casos) {
        sorteios = c.sorteados;
        proximo = 0;
        sat.ConsultarSAT();
        EXPECT_EQ(sat.NumeroSessao(), c.sessao);
        // All the numbers of the case were taken, so the skipped ones were really drawn and
        // rejected, and none was drawn beyond the accepted one.
        EXPECT_EQ(proximo, c.sorteados.size());
        EXPECT_EQ(emulador.UltimaChamada(), QStringLiteral("ConsultarSAT|") + QString::number(c.sessao));
        EXPECT_EQ(sat.Resposta.NumeroSessao, c.sessao);
    }
}

TEST_F(ComponenteSat, CancellationOfTheLastSale)
{
    sat.ConfigArquivos.SalvarCFeCanc = true;
    sat.EnviarDadosVenda(venda());
    ASSERT_EQ(sat.Resposta.CodigoRetorno, 6000);
    // The ID in memory is the 44 digits alone, while the cancellation refers to the sale by the
    // key with its "CFe" prefix.
    const QString chave = QStringLiteral("CFe") + sat.CFe.infCFe.ID;
    // Prepares the request from the sale held in memory, so it has to follow a sale that was read
    // successfully; the key checked next comes from there.
    sat.InicializarCFeCanc();
    EXPECT_EQ(sat.CFeCanc.infCFe.chCanc, chave);
    sat.CancelarUltimaVenda(sat.CFeCanc.infCFe.chCanc, sat.CFeCanc.GerarXML(true));
    EXPECT_EQ(sat.Resposta.CodigoRetorno, 7000);
    // After the call CFeCanc holds the device's document and not the request: it still points to
    // the same sale and carries the cancelled total.
    EXPECT_EQ(sat.CFeCanc.infCFe.chCanc, chave);
    EXPECT_EQ(sat.CFeCanc.total.vCFe, cfe::Currency("32.97"));
    // No month folder in this path, because this test does not turn on the separation by month.
    // The prefix is ADC, where a sale has AD.
    const QString arquivo =
        dir.filePath(QStringLiteral("Cancelamentos/ADC") + sat.CFeCanc.infCFe.ID + QStringLiteral(".xml"));
    EXPECT_TRUE(QFile::exists(arquivo)) << arquivosEm(dir.path()).join(QLatin1Char(' ')).toStdString();
    // A second cancellation of the same sale is the device's refusal.
    sat.CancelarUltimaVenda(chave, sat.CFeCanc.GerarXML(true));
    // Told by the code, with no exception, like the refusal of a sale.
    EXPECT_EQ(sat.Resposta.CodigoRetorno, 7002);
}

// The copy of a returned document that cannot be written (a file stands where its folder should
// be) does not undo the device's answer: the sale and its cancellation are issued, held in memory
// for the caller to store, and the lost copy is logged.
TEST_F(ComponenteSat, UnwritableCopyOfAnIssuedDocumentIsLoggedNotRaised)
{
    // A plain file in the place of a folder makes creating anything below it fail for any user.
    // Taking permissions away would not stop a run as root.
    QFile bloqueio(dir.filePath(QStringLiteral("bloqueio")));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    sat.ConfigArquivos.SalvarCFe = sat.ConfigArquivos.SalvarCFeCanc = true;
    sat.ConfigArquivos.setPastaCFeVenda(dir.filePath(QStringLiteral("bloqueio/Vendas")));
    sat.ConfigArquivos.setPastaCFeCancelamento(dir.filePath(QStringLiteral("bloqueio/Cancelamentos")));
    // The rows depend on each other: the second cancels the sale that the first one left in
    // memory. The name in caso is also looked for in the log line, so it cannot be changed freely.
    const struct
    {
        const char* caso;
        int codigo;
        std::function<void()> operacao;
    } casos[] = {
        {"Venda", 6000, [&] { sat.EnviarDadosVenda(venda()); }},
        {"Cancelamento", 7000,
         [&] {
             // The request is built when the row runs and not when the table is made, since the
             // sale it refers to does not exist before then.
             sat.InicializarCFeCanc();
             sat.CancelarUltimaVenda(sat.CFeCanc.infCFe.chCanc, sat.CFeCanc.GerarXML(true));
         }},
    };
    for (const auto& c : casos) {
        EXPECT_NO_THROW(c.operacao()) << c.caso;
        EXPECT_EQ(sat.Resposta.CodigoRetorno, c.codigo) << c.caso;
        EXPECT_TRUE(log().contains(QStringLiteral("  Cópia do XML ") + QString::fromUtf8(c.caso) +
                                   QStringLiteral(" recebido não gravada: ")))
            << c.caso;
    }
    // Both documents are still complete in memory, so the caller can store them by other means.
    EXPECT_EQ(sat.CFe.infCFe.ID.size(), 44);
    EXPECT_EQ(sat.CFeCanc.infCFe.chCanc, QStringLiteral("CFe") + sat.CFe.infCFe.ID);
}

TEST_F(ComponenteSat, CancellationAnswerLackingItsDocumentIsInvalid)
{
    sat.EnviarDadosVenda(venda());
    ASSERT_EQ(sat.Resposta.CodigoRetorno, 6000);
    sat.InicializarCFeCanc();
    // Set after the sale, which needs a whole answer for there to be something to cancel.
    emulador.Configurar("modo", "curta");
    EXPECT_THROW(sat.CancelarUltimaVenda(sat.CFeCanc.infCFe.chCanc, sat.CFeCanc.GerarXML(true)),
                 EZEDiSATErro);
    // The answer is split and kept for inspection even though it was refused. Four fields cannot
    // include the document, which is the seventh, so the ID of the cancellation stays empty.
    EXPECT_EQ(sat.Resposta.Campos.size(), 4);
    EXPECT_FALSE(sat.AguardandoResposta());
    EXPECT_TRUE(sat.CFeCanc.infCFe.ID.isEmpty());
}

namespace {

// A device answer with its document (the seventh field) replaced.
QString comDocumento(const QString& resposta, const QByteArray& documento)
{
    // Needs an answer of at least seven fields, as a successful sale or cancellation has. Base64
    // has no "|" in its alphabet, so the new document cannot shift the fields after it.
    QStringList campos = resposta.split(QLatin1Char('|'));
    campos[6] = QString::fromLatin1(documento.toBase64());
    return campos.join(QLatin1Char('|'));
}

// The inverse of comDocumento: takes the seventh field, counted from zero as 6, and decodes it.
QByteArray documentoDe(const QString& resposta)
{
    return QByteArray::fromBase64(resposta.section(QLatin1Char('|'), 6, 6).toLatin1());
}

} // namespace

TEST_F(ComponenteSat, SuccessAnswersWithASpoiltDocumentAreRefusedAndNothingIsSaved)
{
    const QString dados = venda();
    sat.EnviarDadosVenda(dados);
    // The raw answer has to be copied now, because the next command replaces it. Real answers of
    // the device are the base of the spoilt ones, so each case differs from a valid answer only in
    // its document.
    const QString respostaVenda = sat.RespostaComando();
    const QString autorizado = sat.CFe.AsXMLString();
    sat.InicializarCFeCanc();
    const QString dadosCanc = sat.CFeCanc.GerarXML(true);
    sat.CancelarUltimaVenda(sat.CFeCanc.infCFe.chCanc, dadosCanc);
    ASSERT_EQ(sat.Resposta.CodigoRetorno, 7000);
    const QString cancelamento = sat.RespostaComando();
    const QString cancelado = sat.CFeCanc.AsXMLString();
    const QByteArray cfe = documentoDe(respostaVenda), canc = documentoDe(cancelamento);

    // Turned on only after the two valid operations, which therefore left no file. Any file found
    // at the end would come from a spoilt answer.
    sat.ConfigArquivos.SalvarCFe = sat.ConfigArquivos.SalvarCFeCanc = true;
    QString resposta;
    // From here the events answer in place of the device, returning whatever resposta holds at
    // that moment. The replayed answers carry the session of their first use, which is not refused
    // because session validation is off in this test.
    sat.OnEnviarDadosVenda = [&](const QString&, QString& r) { r = resposta; };
    sat.OnCancelarUltimaVenda = [&](const QString&, QString& r) { r = resposta; };
    // The cases go from text that is not whole XML, through whole XML of the wrong kind (a
    // cancellation for a sale and the reverse), to the right document with a bad value. Each needs
    // a different check, and passing one does not imply the next.
    const struct
    {
        const char* caso;
        bool venda;
        QByteArray documento;
    } casos[] = {
        {"venda pela metade", true, cfe.left(cfe.size() / 2)},
        {"venda sem o fim", true, cfe.left(cfe.lastIndexOf("</CFe>"))},
        {"venda que não é XML", true, "Emitido com sucesso"},
        {"venda com o cancelamento", true, canc},
        {"cancelamento pela metade", false, canc.left(canc.size() / 2)},
        {"cancelamento com a venda", false, cfe},
        // Whole documents whose reader refuses a value: never half read into the one held.
        {"venda com letras no total", true, QByteArray(cfe).replace("<vCFe>", "<vCFe>X")},
        {"cancelamento com letras no total", false, QByteArray(canc).replace("<vCFe>", "<vCFe>X")},
    };
    for (const auto& c : casos) {
        // The spoilt document goes back into an answer of its own operation, so the success code
        // matches the command and only the document can be the reason for the refusal.
        resposta = comDocumento(c.venda ? respostaVenda : cancelamento, c.documento);
        try {
            if (c.venda)
                sat.EnviarDadosVenda(dados);
            else
                sat.CancelarUltimaVenda(QStringLiteral("CFe1"), dadosCanc);
            ADD_FAILURE() << c.caso << " foi aceito";
        } catch (const EZEDiSATErro& e) {
            EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Resposta inválida do SAT: o "))) << c.caso;
        }
        EXPECT_FALSE(sat.AguardandoResposta()) << c.caso;
        // The documents in memory are still the device's last whole ones.
        EXPECT_EQ(sat.CFe.AsXMLString(), autorizado) << c.caso;
        EXPECT_EQ(sat.CFeCanc.AsXMLString(), cancelado) << c.caso;
    }
    // Saving was on all along, so the empty folders show that a document is checked before its
    // copy is written.
    EXPECT_TRUE(arquivosEm(dir.filePath(QStringLiteral("Vendas"))).isEmpty());
    EXPECT_TRUE(arquivosEm(dir.filePath(QStringLiteral("Cancelamentos"))).isEmpty());

    // Blank lines around a whole document and the NULs of the device's buffer after it are no fault.
    sat.ConfigArquivos.SalvarCFe = sat.ConfigArquivos.SalvarCFeCanc = false;
    // The length of 4 is given because a text taken up to its first NUL would lose exactly the two
    // bytes under test.
    resposta = comDocumento(respostaVenda, "\r\n  " + cfe + QByteArray("\r\n\0\0", 4));
    EXPECT_NO_THROW(sat.EnviarDadosVenda(dados));
    // The blanks in front are kept: the text in memory is what the device sent, not a tidied copy.
    EXPECT_TRUE(sat.CFe.AsXMLString().startsWith(QStringLiteral("\r\n  <?xml")));
    resposta = comDocumento(cancelamento, "\n" + canc + "\n");
    EXPECT_NO_THROW(sat.CancelarUltimaVenda(QStringLiteral("CFe1"), dadosCanc));
    EXPECT_TRUE(sat.CFeCanc.AsXMLString().startsWith(QStringLiteral("\n<?xml")));
}

TEST_F(ComponenteSat, TheDocumentIdNeverChoosesTheFolderOfItsFile)
{
    const QString dados = venda();
    sat.EnviarDadosVenda(dados);
    const QString respostaVenda = sat.RespostaComando();
    sat.InicializarCFeCanc();
    const QString dadosCanc = sat.CFeCanc.GerarXML(true);
    sat.CancelarUltimaVenda(sat.CFeCanc.infCFe.chCanc, dadosCanc);
    ASSERT_EQ(sat.Resposta.CodigoRetorno, 7000);
    const QString cancelamento = sat.RespostaComando();
    // Taken before the answers are replaced, while the ID is still the plain key; the file name
    // expected below is built from it.
    const QString chave = sat.CFe.infCFe.ID;

    // Ids that climb out of the folder, with no prefix in front of them.
    QString resposta;
    sat.OnEnviarDadosVenda = [&](const QString&, QString& r) { r = resposta; };
    sat.OnCancelarUltimaVenda = [&](const QString&, QString& r) { r = resposta; };
    sat.ConfigArquivos.SalvarCFe = sat.ConfigArquivos.SalvarCFeCanc = true;
    // With a prefix the file name would begin with fixed text. Clearing it puts the ID first, so
    // the "/../" that the replacement inserts would act directly on the path: Vendas/ followed by
    // /../fora35... leads to a file beside the folder.
    sat.ConfigArquivos.PrefixoArqCFe.clear();
    sat.ConfigArquivos.PrefixoArqCFeCanc.clear();
    resposta =
        comDocumento(respostaVenda, documentoDe(respostaVenda).replace("Id=\"CFe", "Id=\"CFe/../fora"));
    sat.EnviarDadosVenda(dados);
    resposta = comDocumento(cancelamento, documentoDe(cancelamento).replace("Id=\"CFe", "Id=\"CFe/../fora"));
    sat.CancelarUltimaVenda(QStringLiteral("CFe1"), dadosCanc);

    // The whole temporary folder is searched and not just the two destinations, so a file that had
    // climbed out of its folder would appear in the list.
    QStringList xml = arquivosEm(dir.path()).filter(QStringLiteral(".xml"));
    xml.sort();
    // The files are named by the digits of the ID alone. The inserted "/../fora" has none, so the
    // sale's file carries the same name it would have had with the untouched key.
    const QString esperados = QStringLiteral("Cancelamentos/") + SomenteNumeros(sat.CFeCanc.infCFe.ID) +
                              QStringLiteral(".xml Vendas/") + chave + QStringLiteral(".xml");
    EXPECT_EQ(xml.join(QLatin1Char(' ')).toStdString(), esperados.toStdString());
}

TEST_F(ComponenteSat, OperationalStatusFillsTheStatusAndTheNetwork)
{
    sat.Inicializar();
    // One answer fills two objects: the status and the network configuration of the device.
    sat.ConsultarStatusOperacional();
    EXPECT_EQ(sat.Status.NSERIE, QStringLiteral("900004019"));
    EXPECT_EQ(sat.Status.LAN_MAC, QStringLiteral("00:11:22:33:44:55"));
    EXPECT_EQ(sat.Status.VER_LAYOUT, QStringLiteral("0.07"));
    EXPECT_EQ(sat.Status.LISTA_FINAL, QStringLiteral("000000"));
    EXPECT_EQ(sat.Status.CERT_VENCIMENTO.date(), QDate(2029, 1, 1));
    EXPECT_EQ(sat.Status.ESTADO_OPERACAO, DESBLOQUEADO);
    EXPECT_EQ(sat.Rede.lanIP, QStringLiteral("192.168.0.20"));
    // Returns the device's own version when it reaches the minimum asked for: 0.07 for a minimum
    // of 0.06.
    EXPECT_DOUBLE_EQ(sat.VerificarVersaoSAT(0.06), 0.07);
    // A minimum above the device's version is named as versions are written: two places.
    const struct
    {
        double minimo;
        const char* mensagem;
    } acimaDoSat[] = {
        {0.08, "VerificarVersaoSAT: SAT não suporta a versão [0.08]"},
        {0.1, "VerificarVersaoSAT: SAT não suporta a versão [0.10]"},
        {1, "VerificarVersaoSAT: SAT não suporta a versão [1.00]"},
    };
    // The versions are compared as numbers and only formatted for the message, so 0.1 is above
    // 0.07 and is written as 0.10.
    for (const auto& k : acimaDoSat) {
        SCOPED_TRACE(k.mensagem);
        try {
            sat.VerificarVersaoSAT(k.minimo);
            ADD_FAILURE();
        } catch (const EZEDiSATErro& e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(k.mensagem));
        }
    }
    // The status follows the same rule as the sale: an answer too short for its code is refused as
    // an error, and the waiting still ends.
    emulador.Configurar("modo", "curta");
    EXPECT_THROW(sat.ConsultarStatusOperacional(), EZEDiSATErro);
    EXPECT_FALSE(sat.AguardandoResposta());
}

TEST_F(ComponenteSat, InitialisationAsksTheLayoutVersionWhenNoneIsSet)
{
    // Zero stands for "not set". Inicializar then asks the device and stores the version it
    // reports, 0.07, in the settings.
    sat.Config.infCFe_versaoDadosEnt = 0;
    sat.Inicializar();
    EXPECT_DOUBLE_EQ(sat.Config.infCFe_versaoDadosEnt, 0.07);
}

TEST_F(ComponenteSat, LogsAreExtractedToAFile)
{
    sat.Inicializar();
    const QString arquivo = dir.filePath(QStringLiteral("logs.txt"));
    // The overload that takes a file name writes the decoded log; the one used in the table of
    // device functions fills a list. The CRLF line ends are part of the comparison.
    sat.ExtrairLogs(arquivo);
    EXPECT_EQ(QString::fromUtf8(LerArquivoSat(arquivo)),
              QStringLiteral(
                  "20240305120000|SAT|info|Sessao iniciada\r\n20240305120001|SAT|info|Venda emitida\r\n"));
    try {
        // Without a name there is nowhere to write, and the call is refused with a message of its
        // own.
        sat.ExtrairLogs(QString());
        ADD_FAILURE();
    } catch (const EZEDiSATErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Nome para Arquivo de Log não especificado"));
    }
}

TEST_F(ComponenteSat, LogAnswerLackingItsLogIsInvalidAndTheFileIsKept)
{
    sat.Inicializar();
    const QString arquivo = dir.filePath(QStringLiteral("logs.txt"));
    {
        // An earlier extraction, there to show whether the file is touched by a call that fails.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("extraido antes\r\n");
    }
    // An answer with the success code 15000 but just three fields: session, code and message. The
    // refusal counts them, which is the 3 in the text expected below.
    sat.OnExtrairLogs = [this](QString& r) {
        r = QString::number(sat.NumeroSessao()) + QStringLiteral("|15000|Transferência completa");
    };
    try {
        sat.ExtrairLogs(arquivo);
        ADD_FAILURE() << "a resposta sem o log foi aceita";
    } catch (const EZEDiSATErro& e) {
        EXPECT_TRUE(
            e.Mensagem().startsWith(QStringLiteral("Resposta inválida do SAT: o código 15000 veio com 3")))
            << e.what();
    }
    // The old content survives, so the file must not be opened for writing until the answer has
    // been found complete.
    EXPECT_EQ(LerArquivoSat(arquivo), QByteArray("extraido antes\r\n"));
    EXPECT_FALSE(sat.AguardandoResposta());
}

TEST_F(ComponenteSat, ActivationCodesNeverReachTheLog)
{
    sat.Inicializar();
    // With option 1 and no current code given, the component fills in the activation code it gets
    // from its event. The call noted by the emulator shows 12345678 in that place.
    sat.TrocarCodigoDeAtivacao(QString(), 1, QStringLiteral("novo4321"));
    EXPECT_EQ(sat.Resposta.CodigoRetorno, 18000);
    EXPECT_EQ(emulador.UltimaChamada(),
              QStringLiteral("TrocarCodigoDeAtivacao|12345678|1|novo4321|novo4321"));
    // The device now expects the new code, so the event has to supply it for the next command. The
    // success of BloquearSAT confirms that the change took effect.
    codigo = QStringLiteral("novo4321");
    sat.BloquearSAT();
    EXPECT_EQ(sat.Resposta.CodigoRetorno, 16000);
    const QString texto = log();
    // Checked first, because an empty log would pass the two checks that follow without proving
    // anything.
    EXPECT_TRUE(texto.contains(QStringLiteral("TrocarCodigoDeAtivacao(")));
    EXPECT_FALSE(texto.contains(QStringLiteral("12345678")));
    EXPECT_FALSE(texto.contains(QStringLiteral("novo4321")));

    // A code too short to be hidden everywhere in the log is still hidden where the command
    // carries it.
    sat.TrocarCodigoDeAtivacao(QStringLiteral("x9é"), 2, QStringLiteral("k7é"));
    // Three characters each, one of them accented. The command line shows both as *** and leaves
    // the option readable.
    EXPECT_FALSE(log().contains(QStringLiteral("x9é")));
    EXPECT_FALSE(log().contains(QStringLiteral("k7é")));
    EXPECT_TRUE(log().contains(QStringLiteral("TrocarCodigoDeAtivacao(***, 2, *** )")));
}

TEST_F(ComponenteSat, NetworkPasswordsGoToTheDeviceButNotToTheLog)
{
    sat.Inicializar();
    // Secured Wi-Fi and an active proxy are chosen so that both passwords belong to the
    // configuration sent.
    sat.Rede.tipoInter = cfe::infWIFI;
    sat.Rede.SSID = QStringLiteral("LOJA");
    sat.Rede.seg = cfe::segWPA2;
    sat.Rede.codigo = QStringLiteral("chaveWifi9");
    sat.Rede.proxy = 1;
    sat.Rede.proxy_senha = QStringLiteral("senhaProxy7");
    sat.ConfigurarInterfaceDeRede();
    EXPECT_EQ(sat.Resposta.CodigoRetorno, 12000);
    // The device has to receive the real passphrase: the hiding applies to the log line and not to
    // the XML of the command.
    EXPECT_TRUE(emulador.UltimaChamada().contains(QStringLiteral("<codigo>chaveWifi9</codigo>")));
    const QString texto = log();
    EXPECT_TRUE(texto.contains(QStringLiteral("ConfigurarInterfaceDeRede(")));
    EXPECT_FALSE(texto.contains(QStringLiteral("chaveWifi9")));
    EXPECT_FALSE(texto.contains(QStringLiteral("senhaProxy7")));
}

TEST_F(ComponenteSat, HandledLogLinesStayOutOfTheFile)
{
    QStringList linhas;
    sat.OnGravarLog = [&linhas](const QString& l, bool& tratado) {
        linhas << l;
        // Marks the line as dealt with, so the component does not write it to ArqLOG. The file is
        // not even created.
        tratado = true;
    };
    sat.Inicializar();
    EXPECT_EQ(linhas, QStringList{QStringLiteral("ZEDiSAT.Inicializado")});
    EXPECT_FALSE(QFile::exists(sat.ArqLOG));
}

// The library's answer is decoded from the device's code page; an answer event's is the program's
// own text and stays as given.
TEST_F(ComponenteSat, AnswersKeepTheirAccentsWhereverTheyComeFrom)
{
    sat.Inicializar();
    // The texts must come out the same under both code page settings, whether they were decoded
    // from the library or given by the event.
    for (const quint16 pagina : {quint16(0), quint16(65001)}) {
        SCOPED_TRACE(pagina);
        sat.Config.PaginaDeCodigo = pagina;
        // A wrong code makes the library itself produce an accented message, which therefore goes
        // through the decoding.
        codigo = QStringLiteral("errado99");
        sat.BloquearSAT();
        EXPECT_EQ(sat.Resposta.MensagemRetorno, QStringLiteral("Código de ativação inválido."));
        // This text is already a QString. Decoding it again as if it came from the device would
        // spoil its accents.
        sat.OnConsultarSAT = [this](QString& r) {
            r = QString::number(sat.NumeroSessao()) + QStringLiteral("|08000|Operação em curso||");
        };
        sat.ConsultarSAT();
        EXPECT_EQ(sat.Resposta.MensagemRetorno, QStringLiteral("Operação em curso"));
        sat.OnConsultarSAT = nullptr;
    }
}

TEST_F(ComponenteSat, AnAnswerEventReplacesTheDevice)
{
    sat.Inicializar();
    sat.OnConsultarSAT = [this](QString& r) {
        r = QString::number(sat.NumeroSessao()) + QStringLiteral("|08000|Da tela||");
    };
    // Had the device been called, its answer without separators would have become the message.
    // Together with the empty last call below, this shows that the event's answer is used in place
    // of the call.
    emulador.Configurar("modo", "sem_barras");
    sat.ConsultarSAT();
    EXPECT_EQ(sat.Resposta.MensagemRetorno, QStringLiteral("Da tela"));
    EXPECT_TRUE(emulador.UltimaChamada().isEmpty());
}

namespace {

// A receipt that only notes what it was asked to print.
class ExtratoAnotado : public TZEDiSATExtratoClass
{
public:
    // Notes the kind and the ID, so the test can check which method was called, with which sale,
    // and in what order.
    void ImprimirExtrato(cfe::TCFe& c) override { impressos << QStringLiteral("completo ") + c.infCFe.ID; }
    void ImprimirExtratoResumido(cfe::TCFe& c) override
    {
        impressos << QStringLiteral("resumido ") + c.infCFe.ID;
    }
    void ImprimirExtratoCancelamento(cfe::TCFe&, cfecanc::TCFeCanc&) override
    {
        impressos << QStringLiteral("cancelamento");
    }
    QStringList impressos;
};

} // namespace

TEST_F(ComponenteSat, ReceiptsPrintThroughTheLinkedReceiptOnly)
{
    // Returns the text of the error, or an empty text when the call raised none, so each refusal
    // fits in one comparison.
    const auto mensagem = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const EZEDiSATErro& e) {
            return e.Mensagem();
        }
        return QString();
    };
    EXPECT_EQ(mensagem([&] { sat.ImprimirExtrato(); }),
              QStringLiteral("Nenhum componente \"ZEDiSATExtrato\" associado"));
    {
        // Lives in a block of its own so that it is destroyed while the component still exists;
        // the check after the block needs that.
        ExtratoAnotado extrato;
        // Linking from the receipt's side is enough: the component knows its receipt from then on.
        extrato.setZEDiSAT(&sat);
        EXPECT_EQ(sat.Extrato(), &extrato);
        EXPECT_EQ(mensagem([&] { sat.ImprimirExtratoResumido(); }),
                  QStringLiteral("Nenhum CFe carregado na memória"));
        // Either document in memory would do for this receipt, which is why it prints further down
        // after a sale alone, with no cancellation made.
        EXPECT_EQ(mensagem([&] { sat.ImprimirExtratoCancelamento(); }),
                  QStringLiteral("Nenhum CFeCanc ou CFe carregado na memória"));
        sat.EnviarDadosVenda(venda());
        sat.ImprimirExtrato();
        sat.ImprimirExtratoResumido();
        sat.ImprimirExtratoCancelamento();
        EXPECT_EQ(extrato.impressos, (QStringList{QStringLiteral("completo ") + sat.CFe.infCFe.ID,
                                                  QStringLiteral("resumido ") + sat.CFe.infCFe.ID,
                                                  QStringLiteral("cancelamento")}));
    }
    // The receipt going away leaves no dangling link.
    EXPECT_EQ(sat.Extrato(), nullptr);
}

TEST(BibliotecaSat, LoadingFailuresNameTheFileOrTheFunction)
{
    // Starts with no model chosen. The steps below follow the order in which Inicializar can fail:
    // the model, then the file, then the functions.
    TZEDiSAT sat;
    try {
        sat.Inicializar();
        ADD_FAILURE();
    } catch (const EZEDiSATErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Modelo de SAT não definido"));
    }
    sat.setModelo(satDinamico_stdcall);
    sat.setNomeDLL(QStringLiteral("/nao/existe/libsat.so"));
    try {
        sat.Inicializar();
        ADD_FAILURE();
    } catch (const EZEDiSATErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Arquivo não encontrado: /nao/existe/libsat.so"));
    }
    EXPECT_FALSE(sat.Inicializado());
    sat.setNomeDLL(QString());
    // Without a name the default one is used. Its failure is told on AssociarAssinatura and not as
    // a missing file, unlike the full path above.
    EXPECT_EQ(sat.NomeDLL(), TZEDiSAT::kNomeDLLPadrao);
    try {
        sat.Inicializar();
        ADD_FAILURE();
    } catch (const EZEDiSATErro& e) {
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("Erro ao carregar a função: AssociarAssinatura na Biblioteca: ") +
                      TZEDiSAT::kNomeDLLPadrao);
    }
    // A library lacking one of the fifteen functions every device has is refused on it.
    sat.setNomeDLL(QStringLiteral(ZEFRA_TESTE_SAT_INCOMPLETO));
    try {
        sat.Inicializar();
        ADD_FAILURE();
    } catch (const EZEDiSATErro& e) {
        // The message gives both the function that is missing and the library it was looked for
        // in. Nothing counts as initialised after that.
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Erro ao carregar a função: BloquearSAT na Biblioteca: ") +
                                    QStringLiteral(ZEFRA_TESTE_SAT_INCOMPLETO));
    }
    EXPECT_FALSE(sat.Inicializado());
    sat.setNomeDLL(QStringLiteral("/opt/sat/"));
    // A name that ends in a slash is taken as a folder, and the default file name is added to it.
    EXPECT_EQ(sat.NomeDLL(), QStringLiteral("/opt/sat/") + TZEDiSAT::kNomeDLLPadrao);
}

// A library refused half-way leaves nothing bound: once the right one is named, every function
// is bound from it, none from the one refused.
TEST(BibliotecaSat, AfterARefusedLibraryTheNextOneNamedIsBoundWhole)
{
    EmuladorSat emulador;
    TZEDiSAT sat;
    sat.setModelo(satDinamico_cdecl);
    sat.setNomeDLL(QStringLiteral(ZEFRA_TESTE_SAT_INCOMPLETO));
    // The functions found before the missing one must not stay bound, or the next library would be
    // mixed with this one.
    EXPECT_THROW(sat.Inicializar(), EZEDiSATErro);
    EXPECT_FALSE(sat.Inicializado());
    sat.setNomeDLL(emulador.Caminho());
    // AssociarAssinatura sends the activation code, so the event has to be there before the call
    // at the end.
    sat.OnGetcodigoDeAtivacao = [](QString& c) { c = QStringLiteral("12345678"); };
    try {
        sat.Inicializar();
    } catch (const EZEDiSATErro& e) {
        ADD_FAILURE() << e.what();
    }
    ASSERT_TRUE(sat.Inicializado());
    // A function the refused library had too answers from the one named now.
    sat.Binding().AssociarAssinatura(QStringLiteral("11222333000181"), QStringLiteral("assinatura"));
    EXPECT_TRUE(emulador.UltimaChamada().startsWith(QStringLiteral("AssociarAssinatura|")))
        << emulador.UltimaChamada().toStdString();
    sat.DesInicializar();
}

TEST(BibliotecaSat, EachModelNamesItsBindingAndWhatItDoesNotImplement)
{
    // Declared before the component, so it is destroyed after it: the component holds a pointer to
    // it.
    TZEDiIntegradorPastas integrador;
    TZEDiSAT sat;
    sat.setIntegrador(&integrador);
    // The ending shared by the two "not implemented" messages; it is added to each when they are
    // compared.
    const QString forum = QStringLiteral("\r\n\r\nAjude no desenvolvimento do ZEDiSAT. \r\nAcesse nosso "
                                         "Forum em: https://forum.zefra.com.br/");
    struct Caso
    {
        TZEDiSATModelo modelo;
        QString nome;
    };
    const Caso casos[] = {
        {satNenhum, QStringLiteral("Não Definido")},
        {satDinamico_cdecl, QStringLiteral("Emulador_SAT_Dinamico_cdecl")},
        {satDinamico_stdcall, QStringLiteral("Emulador_SAT_Dinamico")},
        {mfe_Integrador_XML, QStringLiteral("MFe_Integrador_XML")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        // Changing the model replaces the binding at once. No library is loaded for this, so the
        // names can be read without a device.
        sat.setModelo(c.modelo);
        EXPECT_EQ(sat.Binding().NomeModelo(), c.nome);
    }
    // No model, any operation; the Integrador, the last fiscal session it has no command for.
    const std::pair<TZEDiSATModelo, QString> naoImplementadas[] = {
        {satNenhum, QStringLiteral("Procedure: ConsultarSAT \r\n não implementada para o SAT: Não Definido")},
        {mfe_Integrador_XML, QStringLiteral("Procedure: ConsultarUltimaSessaoFiscal \r\n não implementada "
                                            "para o SAT: MFe_Integrador_XML")},
    };
    for (const auto& [modelo, mensagem] : naoImplementadas) {
        sat.setModelo(modelo);
        try {
            // Each model gets an operation it lacks: without a model even ConsultarSAT is refused,
            // while the Integrador is asked for the one it has no command for.
            modelo == satNenhum ? sat.Binding().ConsultarSAT() : sat.Binding().ConsultarUltimaSessaoFiscal();
            ADD_FAILURE() << mensagem.toStdString();
        } catch (const EZEDiSATErro& e) {
            EXPECT_EQ(e.Mensagem(), mensagem + forum);
        }
    }
    sat.setModelo(satNenhum);
}

TEST(BibliotecaSat, TheStandInsThreadDataIsInEveryThreadsStaticBlock)
{
    // A thread that never called into the device already has the library's thread data: no thread
    // makes it on first use, where the sanitizers' runtime would have to guess the block's bounds.
    for (const char* caminho : {ZEFRA_TESTE_SAT, ZEFRA_TESTE_SAT_ANTIGO}) {
        SCOPED_TRACE(caminho);
        EmuladorSat emulador(caminho);
        void* dados = nullptr;
        int resultado = -1;
        // Has to run on a new thread: dlinfo gives the address of the library's thread data for
        // the thread that calls it, and a null address where that thread has no block yet. The
        // main thread may have used the library already and would prove nothing.
        std::thread([&] { resultado = dlinfo(emulador.Handle(), RTLD_DI_TLS_DATA, &dados); }).join();
        EXPECT_EQ(resultado, 0) << dlerror();
        EXPECT_NE(dados, nullptr);
    }
}

TEST(BibliotecaSat, AnOlderLibraryWithoutTheLastFiscalSessionStillInitialises)
{
    EmuladorSat antigo(ZEFRA_TESTE_SAT_ANTIGO);
    TZEDiSAT sat;
    sat.setModelo(satDinamico_cdecl);
    sat.setNomeDLL(antigo.Caminho());
    sat.Inicializar();
    EXPECT_TRUE(sat.Inicializado());
    // Counts how often the code is asked for, to check the order of the steps inside the call
    // below.
    int pedidosDoCodigo = 0;
    sat.OnGetcodigoDeAtivacao = [&pedidosDoCodigo](QString& c) {
        ++pedidosDoCodigo;
        c = QStringLiteral("12345678");
    };
    try {
        // The lack of this function does not stop Inicializar, as the lack of BloquearSAT does. It
        // is reported only when the function is used, with the same text as a loading error.
        sat.Binding().ConsultarUltimaSessaoFiscal();
        ADD_FAILURE();
    } catch (const EZEDiSATErro& e) {
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("Erro ao carregar a função: ConsultarUltimaSessaoFiscal na Biblioteca: ") +
                      antigo.Caminho());
    }
    // The missing function is told before the activation code is asked for.
    EXPECT_EQ(pedidosDoCodigo, 0);
    // The model cannot be changed while the component is initialised: DesInicializar has to come
    // first.
    EXPECT_THROW(sat.setModelo(satNenhum), EZEDiSATErro);
    sat.DesInicializar();
}

// The signing library of the settings reaches the component's SSL; one this build lacks is
// refused there and both keep the library they had; the defaults put both back to none.
TEST(ConfigSatAssinatura, XmlSignLibIsTheSSLsAndARefusedOneKeepsTheOld)
{
    TZEDiSAT sat;
    EXPECT_EQ(sat.Config.XmlSignLib(), xsNone);
    sat.Config.setXmlSignLib(xsLibXml2);
    EXPECT_EQ(sat.Config.XmlSignLib(), xsLibXml2);
    EXPECT_EQ(sat.SSL().SSLXmlSignLib(), xsLibXml2);
    try {
        sat.Config.setXmlSignLib(xsMsXml);
        ADD_FAILURE() << "xsMsXml accepted";
    } catch (const EZEDiDFeException& e) {
        // The refusal comes from the SSL side, hence its exception type, and leaves through the
        // setter. The two checks that follow make sure the settings did not take the new value
        // before the SSL refused it.
        EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Suporte a \"xsMsXml\""))) << e.what();
    }
    EXPECT_EQ(sat.Config.XmlSignLib(), xsLibXml2);
    EXPECT_EQ(sat.SSL().SSLXmlSignLib(), xsLibXml2);
    // Limpar has to reach the SSL as well as the settings, otherwise the two would disagree about
    // the library in use.
    sat.Config.Limpar();
    EXPECT_EQ(sat.Config.XmlSignLib(), xsNone);
    EXPECT_EQ(sat.SSL().SSLXmlSignLib(), xsNone);
    // Cleared settings still hand the library on.
    sat.Config.setXmlSignLib(xsLibXml2);
    EXPECT_EQ(sat.SSL().SSLXmlSignLib(), xsLibXml2);
}
