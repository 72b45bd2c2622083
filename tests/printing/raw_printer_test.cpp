/*
 * Prints raw bytes through TRAWPrinter to a capture queue and compares what comes out byte by
 * byte. A job runs from Open through the writes to Close, with state 3 while it is open and 0
 * otherwise; the job number read after Open lets a test ask for the job's final state.
 */
#include "cups_fixture.h"
#include "printing/printer_choice.h"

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
    // The array was built with its length of 10, so the NUL in sixth place does not cut it short.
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
    // Writing nothing succeeds even with no job open, while real text fails.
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
        // The scope ends without Close, so the destructor has to end the job, and it must cancel
        // it rather than let it print.
        p.WriteLine("nunca impresso");
    }
    EXPECT_EQ(finalJobState(queueName(), job), IPP_JSTATE_CANCELED);
}

TEST_F(CupsTest, RawPrinter_EmptyNameTakesThisUsersDefault)
{
    const QString out = addQueue();
    // The choice is handed over as the queue's position in the printer list, written as text.
    IndiceImpressora = QString::number(ListaImpressoras().indexOf(queueName()));
    DefinirImpressoraPadrao();
    TRAWPrinter p;
    ASSERT_TRUE(p.Open()) << p.lastError().toStdString();
    EXPECT_EQ(p.PrinterName, queueName());
    p.WriteString("padrao");
    ASSERT_TRUE(p.Close());
    EXPECT_EQ(waitForOutput(out), QByteArray("padrao"));
}
