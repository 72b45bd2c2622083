#include "printing/cups_fixture.h"
#include "printing/ui/printer_choice.h"
#include "support/agendador_mudo.h"
#include "support/agendador_que_cai.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

TEST_F(CupsTest, RawPrinter_SendsTheBytesAsGivenAndEndsLinesWithLfCr)
{
    const QString out = addQueue();
    TRAWPrinter p;
    p.PrinterName = queueName();
    p.DocumentTitle = "Cupom";
    ASSERT_TRUE(p.Open()) << p.lastError().toStdString();
    EXPECT_EQ(p.state(), 3);
    // Control codes, a NUL and 8-bit characters pass untouched.
    const QByteArray codes("\x1b@\x1bW\x01\x00\xe7\xe3o\xff", 10);
    EXPECT_TRUE(p.WriteString(codes));
    EXPECT_TRUE(p.WriteLine("abc"));
    EXPECT_TRUE(p.WriteString(""));
    ASSERT_TRUE(p.Close());
    EXPECT_EQ(p.state(), 0);
    EXPECT_EQ(waitForOutput(out), codes + QByteArray("abc\x0a\x0d"));
}

TEST_F(CupsTest, RawPrinter_OpenTwiceKeepsOneJob)
{
    const QString out = addQueue();
    TRAWPrinter p;
    p.PrinterName = queueName();
    ASSERT_TRUE(p.Open());
    const int job = p.jobId();
    ASSERT_TRUE(p.Open());
    EXPECT_EQ(p.jobId(), job);
    p.WriteLine("x");
    ASSERT_TRUE(p.Close());
    EXPECT_EQ(waitForOutput(out), QByteArray("x\n\r"));
    EXPECT_EQ(finalJobState(queueName(), job), IPP_JSTATE_COMPLETED);
}

TEST_F(CupsTest, RawPrinter_UnknownPrinterFailsAndSendsNothing)
{
    TRAWPrinter p;
    p.PrinterName = "nao_existe_esta";
    EXPECT_FALSE(p.Open());
    EXPECT_EQ(p.state(), 0);
    EXPECT_TRUE(p.lastError().contains("nao_existe_esta"));
    EXPECT_EQ(p.Write("abc", 3), 0);
    EXPECT_FALSE(p.WriteLine("abc"));
    EXPECT_TRUE(p.WriteString(""));
    EXPECT_TRUE(p.Close());
}

TEST_F(CupsTest, RawPrinter_DestroyedWithAPageOpenDiscardsTheJob)
{
    addQueue();
    int job = 0;
    {
        TRAWPrinter p;
        p.PrinterName = queueName();
        ASSERT_TRUE(p.Open());
        job = p.jobId();
        p.WriteLine("nunca impresso");
    }
    EXPECT_EQ(finalJobState(queueName(), job), IPP_JSTATE_CANCELED);
}

namespace {
// The scheduler's state of a job as it stands now: each call of the raw printer ends when the
// scheduler has answered, so there is nothing to wait for.
ipp_jstate_t EstadoAgoraDoTrabalho(const QString& fila, int trabalho)
{
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, fila.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    ipp_jstate_t estado = ipp_jstate_t(0);
    for (int i = 0; i < n; ++i)
        if (jobs[i].id == trabalho)
            estado = jobs[i].state;
    cupsFreeJobs(n, jobs);
    return estado;
}
} // namespace

TEST_F(CupsTest, RawPrinter_AJobWhoseDocumentNeverStartedIsCancelledAtItsScheduler)
{
    addQueue();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    AgendadorQueCai enlace(pasta.path() + "/enlace.sock", qEnvironmentVariable("CUPS_SERVER"));
    ASSERT_TRUE(enlace.ouvindo());
    TRAWPrinter p;
    p.PrinterName = queueName();
    {
        AgendadorDoProcesso agendador(pasta.path() + "/enlace.sock");
        EXPECT_FALSE(p.Open());
    }
    ASSERT_TRUE(enlace.caiu());
    // The job was made, its document never started: it waits at the scheduler with nothing.
    ASSERT_EQ(p.state(), 2);
    const int job = p.jobId();
    ASSERT_GT(job, 0);
    EXPECT_EQ(p.Write("abc", 3), 0);
    ASSERT_LT(EstadoAgoraDoTrabalho(queueName(), job), IPP_JSTATE_STOPPED);
    // While its scheduler cannot be reached, closing fails and keeps the job to end it later
    // (the scheduler this process asks now is not the one the job was made at).
    EXPECT_FALSE(p.Close());
    EXPECT_EQ(p.state(), 2);
    EXPECT_FALSE(p.lastError().isEmpty());
    EXPECT_LT(EstadoAgoraDoTrabalho(queueName(), job), IPP_JSTATE_STOPPED);
    enlace.religar();
    EXPECT_TRUE(p.Close()) << p.lastError().toStdString();
    EXPECT_EQ(p.state(), 0);
    EXPECT_EQ(EstadoAgoraDoTrabalho(queueName(), job), IPP_JSTATE_CANCELED);
}

TEST_F(CupsTest, RawPrinter_AJobWhoseSchedulerFallsSilentMidDocumentIsNotTakenForPrinted)
{
    addQueue();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    AgendadorQueCai enlace(pasta.path() + "/enlace.sock", qEnvironmentVariable("CUPS_SERVER"),
                           AgendadorQueCai::Emudece);
    ASSERT_TRUE(enlace.ouvindo());
    TRAWPrinter p;
    p.PrinterName = queueName();
    p.EsperaMs = 300;
    {
        AgendadorDoProcesso agendador(pasta.path() + "/enlace.sock");
        // The job is made; from then on the scheduler neither takes the document nor says so.
        ASSERT_TRUE(p.Open()) << p.lastError().toStdString();
    }
    ASSERT_TRUE(enlace.caiu());
    const int job = p.jobId();
    ASSERT_GT(job, 0);
    EXPECT_TRUE(p.WriteLine("recibo"));
    // No answer to the document is no printed receipt: the close fails and keeps the page open.
    EXPECT_FALSE(p.Close());
    EXPECT_EQ(p.state(), 3);
    EXPECT_EQ(p.lastError(),
              QStringLiteral("o trabalho de impressão não foi aceito: o servidor de impressão não respondeu"));
    // Given up, the job is cancelled over a new connection to the same link, which passes it.
    EXPECT_TRUE(p.Abort());
    EXPECT_EQ(p.state(), 0);
    EXPECT_EQ(EstadoAgoraDoTrabalho(queueName(), job), IPP_JSTATE_CANCELED);
}

TEST_F(CupsTest, RawPrinter_EmptyNameTakesThisUsersDefault)
{
    const QString out = addQueue();
    DefinirImpressoraPadrao(queueName());
    TRAWPrinter p;
    ASSERT_TRUE(p.Open()) << p.lastError().toStdString();
    EXPECT_EQ(p.PrinterName, queueName());
    p.WriteString("padrao");
    ASSERT_TRUE(p.Close());
    EXPECT_EQ(waitForOutput(out), QByteArray("padrao"));
}

TEST_F(CupsTest, RawPrinter_WithoutADefaultTheNameIsEmptiedAndNothingPrints)
{
    addQueue("_padrao");
    addQueue("_outra");
    DefinirImpressoraPadrao(queueName(0));
    QProcess::execute("lpadmin", {"-h", qEnvironmentVariable("CUPS_SERVER"), "-x", queueName(0)});
    TRAWPrinter p;
    p.PrinterName = queueName(1);
    // Asked for the default when there is none, the printer named before is not kept.
    EXPECT_FALSE(p.GetDefaultPrinter());
    EXPECT_TRUE(p.PrinterName.isEmpty());
    EXPECT_FALSE(p.Open());
    EXPECT_EQ(p.state(), 0);
}

TEST_F(CupsTest, ImpressaoDos_PrintsLinesAsOneJobOnTheDefaultPrinter)
{
    const QString out = addQueue();
    DefinirImpressoraPadrao(queueName());
    EXPECT_TRUE(ImpressaoDos("P", "CUPOM", {}, false, "", true, false));
    EXPECT_TRUE(ImpressaoDos("P", "Total 10,00", {}, false, "", false, false));
    EXPECT_TRUE(ImpressaoDos("P", "", {}, false, "", false, true));
    EXPECT_EQ(waitForOutput(out), QByteArray("CUPOM\n\rTotal 10,00\n\r"));
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(CupsTest, ImpressaoDos_APrinterThatCannotBeOpenedIsToldNotLost)
{
    criarTabelaLog();
    addQueue();
    DefinirImpressoraPadrao(queueName());
    QProcess::execute("lpadmin", {"-h", qEnvironmentVariable("CUPS_SERVER"), "-x", queueName()});
    EXPECT_FALSE(ImpressaoDos("P", "CUPOM", {}, false, "", true, false));
    ASSERT_EQ(mensagens->count(), 1);
    // The user's default is gone: the scheduler names no printer in its place.
    EXPECT_TRUE(mensagens->last().text.startsWith("ANA, não foi possível imprimir na impressora ["));
    EXPECT_TRUE(logDe("Impressora").contains("Falha de impressão"));
    EXPECT_EQ(PrintDos().state(), 0);
}

TEST_F(CupsTest, ExisteImpressora_ComparesTrimmedWithoutCaseAndWarnsByOrigin)
{
    criarTabelaLog();
    addQueue();
    EXPECT_TRUE(ExisteImpressora("  " + queueName().toLower() + " ", "S", "Caixa"));
    EXPECT_FALSE(ExisteImpressora("   ", "S", "Caixa"));
    EXPECT_EQ(mensagens->count(), 0);
    EXPECT_EQ(linhasLog(), 0);

    struct Caso
    {
        const char* avisar;
        const char* origem;
        bool mostra;
    };
    const Caso casos[] = {
        {"S", "Terminal", false}, {"S", "Caixa", true}, {"S", "", true}, {"N", "Caixa", false}};
    for (const Caso& c : casos) {
        const int antes = mensagens->count();
        const int logAntes = linhasLog();
        EXPECT_FALSE(ExisteImpressora("Nao_Instalada", c.avisar, c.origem));
        EXPECT_EQ(mensagens->count() - antes, c.mostra ? 1 : 0) << c.origem;
        if (c.mostra) {
            EXPECT_EQ(mensagens->last().title, "Atenção");
        }
        EXPECT_EQ(linhasLog() - logAntes, 1) << c.origem;
    }
}

TEST_F(CupsTest, SelecionarImpressora_PointsTheReportsAndRawPrinterWithoutChangingTheDefault)
{
    addQueue("_a");
    addQueue("_b");
    DefinirImpressoraPadrao(queueName(0));
    SelecionarImpressora(queueName(1), -1);
    EXPECT_EQ(ImpressoraAtual(), queueName(1));
    EXPECT_EQ(PrintDos().PrinterName, queueName(1));
    // Found in the list (its position moves as other programs add queues to the scheduler).
    EXPECT_NE(IndiceImpressora, "-1");
    EXPECT_EQ(NomeImpressoraPadrao(), queueName(0));
    // A blank name with -1 keeps the index and follows the default printer again.
    IndiceImpressora = "-1";
    SelecionarImpressora("", -1);
    EXPECT_EQ(IndiceImpressora, "-1");
    EXPECT_EQ(ImpressoraAtual(), queueName(0));
}

// The file form of a job: its lines land in the installation's text folder, also when the job
// was written in that folder itself.
class ImpressaoDosArquivoTest : public ZefraTestBase
{
};

TEST_F(ImpressaoDosArquivoTest, AFileJobEndsInTheTextFolderAndOneWrittenThereIsKept)
{
    QTemporaryDir pasta;
    UnidadeSistema.clear();
    PastaSistema = pasta.path();
    QDir::setCurrent(pasta.path());
    const auto ler = [](const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
    };

    EXPECT_TRUE(ImpressaoDos("F", "linha 1", {}, false, "relatorio.txt", true, false));
    EXPECT_TRUE(ImpressaoDos("F", "linha 2", {}, false, "relatorio.txt", false, false));
    EXPECT_TRUE(ImpressaoDos("F", "", {}, false, "relatorio.txt", false, true));
    EXPECT_EQ(ler(pasta.filePath("txt/relatorio.txt")), "linha 1\nlinha 2\n");
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("relatorio.txt"))) << "the job's own file is removed";

    const QString noTxt = pasta.filePath("txt/relg.txt");
    EXPECT_TRUE(ImpressaoDos("V", "total", {}, false, noTxt, true, false));
    EXPECT_TRUE(ImpressaoDos("V", "", {}, false, noTxt, false, true));
    EXPECT_EQ(ler(noTxt), "total\n");
    EXPECT_EQ(mensagens->count(), 0);
}
