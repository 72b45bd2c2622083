/*
 * Runs the transfer window against a local FtpPeer that serves a large file. InternetReceberGeral
 * returns once the transfer has ended, leaving "S" or "N" in the global ResultadoTransferencia.
 * The window is hidden by then but is freed only through a deferred delete, so tests hold it in a
 * QPointer and deliver that event themselves.
 */
#include "../core/net/peers.h"
#include "core/session/globais.h"
#include "support/zefra_test.h"
#include "widgets/transferir.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class TransferirTest : public ZefraTest
{
protected:
    void SetUp() override
    {
        ZefraTest::SetUp();
        NomeUsuario = "ANA";
        ASSERT_GT(ftp.port, 0);
        // 16 << 20 is 16,777,216 bytes, the size the first test expects on disk after the
        // transfer.
        WriteFile(ftp.file("grande.bin"), QByteArray(16 << 20, 'g'));
    }
    void TearDown() override
    {
        // Windows waiting for their deferred delete are destroyed here, before the base fixture is
        // torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The working directory belongs to the whole process; this keeps it from being inside
        // pasta when that folder is removed.
        QDir::setCurrent(QDir::tempPath());
        ZefraTest::TearDown();
    }
    QTemporaryDir pasta;
    FtpPeer ftp;
};

TEST_F(TransferirTest, ShowsTheTransferAndFreesItselfWhenDone)
{
    QPointer<TTransferir> janela = new TTransferir;
    janela->InternetReceberGeral(pasta.path() + "/", "/", "grande.bin", ftp.address(), "loja", "segredo");
    EXPECT_EQ(ResultadoTransferencia, "S");
    EXPECT_EQ(QFileInfo(pasta.filePath("grande.bin")).size(), 16 << 20);
    // The window must still exist here, since its labels and list are read below; the QPointer
    // turns null once it is deleted.
    ASSERT_TRUE(janela);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_TRUE(janela->VelocidadeMedia->text().endsWith(" kb/s"));
    // The time left reads as the system's elapsed times do: "mm:ss" under an hour.
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d$").match(janela->TempoConclusao->text()).hasMatch())
        << janela->TempoConclusao->text().toStdString();
    EXPECT_TRUE(
        QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(janela->TempoDecorrido->text()).hasMatch());
    EXPECT_FALSE(janela->DebugListBox->findItems("Conectado ao Servidor", Qt::MatchExactly).isEmpty());
    EXPECT_FALSE(janela->DebugListBox->findItems(" Transferência completa.", Qt::MatchExactly).isEmpty());
    EXPECT_TRUE(janela->DebugListBox->findItems("PASS segredo", Qt::MatchContains).isEmpty())
        << "the password is never shown";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(janela);
}

TEST_F(TransferirTest, PararLeavesNAndClosesTheWindow)
{
    QPointer<TTransferir> janela = new TTransferir;
    // The receive call blocks, so the click is queued beforehand and fires when the event loop
    // runs during the transfer.
    QTimer::singleShot(0, janela, [&] { janela->CancelBtn->click(); });
    janela->InternetReceberGeral(pasta.path() + "/", "/", "grande.bin", ftp.address(), "loja", "segredo");
    EXPECT_EQ(ResultadoTransferencia, "N");
    // A stopped transfer leaves no partial file behind, and the user gets no message about it.
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("grande.bin")));
    EXPECT_EQ(mensagens->count(), 0);
    ASSERT_TRUE(janela);
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(TransferirTest, AfterShowPrintTheWorkEventsUpdateNothing)
{
    // This window lives on the stack, so nothing may delete it; the closing timer is checked to be
    // idle as well.
    TTransferir janela(nullptr, false);
    janela.ShowPrint();
    janela.tamanhoEsperado(1000);
    janela.inicioTrabalho();
    // 500 of the expected 1000 would be half the bar, yet the bar stays at 0. The call still
    // returns true.
    EXPECT_TRUE(janela.trabalho(500));
    EXPECT_EQ(janela.Progresso->value(), 0);
    EXPECT_TRUE(janela.VelocidadeMedia->text().isEmpty());
    EXPECT_FALSE(janela.TimerFechar.isActive());
    // A negative y places the top of the window above the screen's upper edge.
    EXPECT_LT(janela.y(), 0);
}

} // namespace
