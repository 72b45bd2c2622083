/*
 * Checks printing through the CUPS spooler, from choosing a printer by name to the bytes that
 * reach its queue. The name lookup is tested alone on plain lists; the other tests drive a
 * TZEDiDevice against a private scheduler that the suite starts once and shares. A typical test
 * creates a queue, sets the port, activates the device, sends a string and waits for the queue's
 * output file. Failure tests refuse the job, name a missing printer or put a silent or absent
 * scheduler in the way, and expect a DeviceError.
 */
#include "devices/port_raw.h"
#include "devices/zedi_device.h"
#include "support/ambiente_teste.h"
#include "../support/agendador_mudo.h"
#include "../support/agendador_que_cai.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(ImpressoraDoSpooler, ONomeDaPortaAchaAImpressoraDaLista)
{
    const QStringList lista{"Balcao", "\\\\srv\\Caixa", "Cozinha@servidor", "Escritorio"};
    // Matching ignores case and also accepts the part after a server prefix or before an @: caixa
    // finds \\srv\Caixa and COZINHA finds Cozinha@servidor. An asterisk takes the default printer,
    // or the first in the list when no default is given.
    EXPECT_EQ(TZEDiDeviceRaw::IndiceImpressora("escritorio", lista, {}), 3);
    EXPECT_EQ(TZEDiDeviceRaw::IndiceImpressora("caixa", lista, {}), 1);
    EXPECT_EQ(TZEDiDeviceRaw::IndiceImpressora("COZINHA", lista, {}), 2);
    EXPECT_EQ(TZEDiDeviceRaw::IndiceImpressora("*", lista, "Escritorio"), 3);
    EXPECT_EQ(TZEDiDeviceRaw::IndiceImpressora("*", lista, {}), 0);
    try {
        TZEDiDeviceRaw::IndiceImpressora("Deposito", lista, {});
        FAIL();
    } catch (const DeviceError& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Impressora não encontrada [Deposito]"));
    }
    try {
        TZEDiDeviceRaw::IndiceImpressora("*", {}, {});
        FAIL();
    } catch (const DeviceError& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Erro Nenhuma impressora Padrão foi detectada"));
    }
}

// A print scheduler of this test's own, started as the test harness starts its one, so the
// printer list and the default printer are exactly what each case makes of them.
class PortaRaw : public AmbienteDispositivosTeste
{
protected:
    static void SetUpTestSuite()
    {
        pasta_ = std::make_unique<QTemporaryDir>();
        home_ = qgetenv("HOME");
        // CUPS clients read per-user settings, including a default printer, from under HOME. It
        // must change before the scheduler and the tools start, since child processes inherit it.
        qputenv("HOME", pasta_->filePath(QStringLiteral("home")).toUtf8());
        QDir().mkpath(pasta_->filePath(QStringLiteral("home")));
        const int rc =
            QProcess::execute(QStringLiteral("bash"),
                              {"-c", QStringLiteral(". '%1/lib/private_cups.sh' && private_cups_start '%2'")
                                         .arg(QStringLiteral(ZEFRA_TOOLS_DIR), cups())});
        iniciado_ = rc == 0;
        if (iniciado_)
            cupsSetServer(QFile::encodeName(cups() + "/cups.sock").constData());
    }
    static void TearDownTestSuite()
    {
        cupsSetServer(nullptr);
        // The pid is read before the stop, while the scheduler's files are still in place.
        const QByteArray pid = lerArquivo(cups() + "/cupsd.pid").trimmed();
        QProcess::execute(QStringLiteral("bash"),
                          {"-c", QStringLiteral(". '%1/lib/private_cups.sh' && private_cups_stop '%2'")
                                     .arg(QStringLiteral(ZEFRA_TOOLS_DIR), cups())});
        // The scheduler is not this process's child: its folder goes once it has gone.
        QElapsedTimer relogio;
        relogio.start();
        // An empty pid must skip the wait: the path would become /proc//cmdline, which exists on
        // Linux whatever runs, and the loop would last its full ten seconds.
        while (!pid.isEmpty() && QFile::exists("/proc/" + pid + "/cmdline") && relogio.elapsed() < 10000)
            QThread::msleep(20);
        pasta_.reset();
        qputenv("HOME", home_);
    }
    void SetUp() override
    {
        AmbienteDispositivosTeste::SetUp();
        // Skipping here also keeps the loop below from asking for printers when the client was
        // never pointed at the private socket.
        if (!iniciado_)
            GTEST_SKIP() << "cupsd did not start";
        // The scheduler outlives each test, so queues left by the previous one are removed; the
        // asterisk test relies on its queue being alone.
        for (const QString& fila : ImpressorasDoSpooler())
            lpadmin({"-x", fila});
    }

    // Usable only between suite setup and teardown, while pasta_ holds the folder.
    static QString cups() { return pasta_->filePath(QStringLiteral("cups")); }
    static int lpadmin(const QStringList& argumentos)
    {
        // Naming the private socket with -h keeps these changes away from the machine's own
        // queues; it comes first because lpadmin wants it ahead of -p and -x.
        return QProcess::execute(QStringLiteral("lpadmin"),
                                 QStringList{"-h", cups() + "/cups.sock"} + argumentos);
    }
    // Adds a queue whose jobs land, byte for byte, in a file.
    static QString fila(const QString& nome)
    {
        const QString saida = cups() + "/out/" + nome + ".prn";
        // A file left by an earlier test would satisfy aguardarSaida at once with old bytes.
        QFile::remove(saida);
        // Placed after -p, -E enables the queue and makes it accept jobs; before it, the same
        // option would ask for encryption.
        EXPECT_EQ(lpadmin({"-p", nome, "-v", "capture:" + saida, "-E"}), 0);
        return saida;
    }
    // The scheduler hands the job to its device a moment later: the file appears whole.
    static QByteArray aguardarSaida(const QString& arquivo)
    {
        QElapsedTimer relogio;
        relogio.start();
        // Gives up after 30 seconds and goes on to the read regardless.
        while (!QFile::exists(arquivo) && relogio.elapsed() < 30000)
            QThread::msleep(20);
        return lerArquivo(arquivo);
    }

    static inline std::unique_ptr<QTemporaryDir> pasta_;
    static inline QByteArray home_;
    static inline bool iniciado_ = false;
};

TEST_F(PortaRaw, CadaEnvioEUmTrabalhoCruNaFila)
{
    const QString saida = fila(QStringLiteral("Caixa"));
    TZEDiDevice d;
    d.SetPorta(QStringLiteral("RAW:caixa"));
    d.SetNomeDocumento(QStringLiteral("Cupom 123"));
    d.Ativar();
    // The length is explicit because the data holds zero bytes: without it the array would end
    // after 11 bytes, at the first one, and the test would not show that they survive.
    const QByteArray bytes("\x1B@Texto \xE7\xE3o\x00\x1DV\x00", 15);
    d.EnviaString(bytes);
    EXPECT_EQ(aguardarSaida(saida), bytes);
    cups_job_t* trabalhos = nullptr;
    // Asks for the jobs of all users and in all states, because this one may have completed
    // already.
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &trabalhos, "Caixa", 0, CUPS_WHICHJOBS_ALL);
    ASSERT_GE(n, 1);
    EXPECT_STREQ(trabalhos[n - 1].title, "Cupom 123");
    cupsFreeJobs(n, trabalhos);
}

TEST_F(PortaRaw, NomeDeImpressoraInstaladaEAsteriscoSemPadrao)
{
    const QString saida = fila(QStringLiteral("Balcao"));
    TZEDiDevice pelaImpressora;
    pelaImpressora.SetPorta(QStringLiteral("balcao"));
    // The bare name of an installed queue selects the spooler without the RAW: prefix, so the
    // queue must exist before the port is set.
    EXPECT_EQ(pelaImpressora.DeviceType(), dtRawPrinter);
    // No default printer and one printer installed: that one.
    TZEDiDevice padrao;
    padrao.SetPorta(QStringLiteral("*"));
    padrao.Ativar();
    padrao.EnviaString("pelo asterisco");
    EXPECT_EQ(aguardarSaida(saida), QByteArray("pelo asterisco"));
}

TEST_F(PortaRaw, FilaQueRecusaTrabalhosNaoPassaPorImpresso)
{
    fila(QStringLiteral("Recusa"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("cupsreject"), {"-h", cups() + "/cups.sock", "Recusa"}), 0);
    TZEDiDevice d;
    d.SetPorta(QStringLiteral("RAW:Recusa"));
    // Activation succeeds because the queue exists; the refusal shows up when the job is sent.
    d.Ativar();
    try {
        d.EnviaString("nunca impresso");
        FAIL();
    } catch (const DeviceError& e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Erro ao imprimir na impressora [Recusa]")))
            << e.Mensagem().toStdString();
    }
}

// A scheduler hung with its socket open, or gone, fails the receipt with the printer's message
// instead of holding the cash desk; the same device prints it again once the scheduler is back.
TEST_F(PortaRaw, AgendadorMudoOuAusenteFalhaOReciboSemPrenderOCaixa)
{
    const QString saida = fila(QStringLiteral("Caixa"));
    TZEDiDevice d;
    d.SetPorta(QStringLiteral("RAW:Caixa"));
    // Activated while the real scheduler answers, so the failures below come from the send, which
    // reports the printer as not found.
    d.Ativar();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString mudo = pasta.path() + "/mudo.sock";
    AgendadorMudo agendadorMudo(mudo);
    ASSERT_TRUE(agendadorMudo.ouvindo()) << mudo.toStdString();
    const struct
    {
        const char* nome;
        QString servidor;
    } casos[] = {
        {"a scheduler that never answers", mudo},
        {"no scheduler at the socket", pasta.path() + "/nenhum.sock"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        {
            // The inner block ends this object's life before the reprint, which must reach the
            // private scheduler again.
            AgendadorDoProcesso agendador(c.servidor);
            try {
                d.EnviaString("recibo");
                FAIL();
            } catch (const DeviceError& e) {
                EXPECT_EQ(e.Mensagem(), QStringLiteral("Impressora não encontrada [Caixa]"));
            }
        }
        EXPECT_FALSE(QFile::exists(saida));
        d.EnviaString("reimpresso");
        EXPECT_EQ(aguardarSaida(saida), QByteArray("reimpresso"));
        // Without this the next case would find the reprint's file and take the failed receipt for
        // printed.
        QFile::remove(saida);
    }
}

// A scheduler that makes the receipt's job and then falls silent, hung in the middle of it: the
// receipt is not taken for printed.
TEST_F(PortaRaw, AgendadorQueSeCalaNoMeioDoReciboNaoPassaPorImpresso)
{
    const QString saida = fila(QStringLiteral("Caixa"));
    TZEDiDevice d;
    d.SetPorta(QStringLiteral("RAW:Caixa"));
    d.Ativar();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // Stands between the device and the real scheduler, so the printer is found and the failure
    // comes later, with the message of a job not accepted rather than a printer not found.
    AgendadorQueCai enlace(pasta.path() + "/enlace.sock", cups() + "/cups.sock", AgendadorQueCai::Emudece);
    ASSERT_TRUE(enlace.ouvindo());
    {
        AgendadorDoProcesso agendador(pasta.path() + "/enlace.sock");
        try {
            d.EnviaString("recibo");
            FAIL();
        } catch (const DeviceError& e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("Erro ao imprimir na impressora [Caixa]: trabalho não aceito - "
                                                   "o servidor de impressão não respondeu"));
        }
    }
    // Confirms that the link did fall silent, so the error above was not raised for some other
    // reason.
    EXPECT_TRUE(enlace.caiu());
    EXPECT_FALSE(QFile::exists(saida));
}

TEST_F(PortaRaw, ImpressoraQueNaoExisteFalhaAoAtivar)
{
    // With another printer installed the list is not empty, so this shows that an unknown name is
    // refused rather than replaced by the one printer there is.
    fila(QStringLiteral("Outra"));
    TZEDiDevice d;
    d.SetPorta(QStringLiteral("RAW:nao_existe"));
    try {
        d.Ativar();
        FAIL();
    } catch (const DeviceError& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Impressora não encontrada [nao_existe]"));
    }
    EXPECT_FALSE(d.Ativo());
}

} // namespace
