/*
 * Drives the contacts window against a local FTP peer and checks what the user is told and what
 * lands on disk. The fixture puts one picture on the server; each case then scripts the answers or
 * changes the download host before it opens the window. The message list, the record of windows
 * run and HostDownload are shared between the steps of a case, so they are cleared, compared or
 * set again as it goes on.
 */
#include "../../core/net/ftp_peer_fixture.h"
#include "../../core/net/peers.h"
#include "core/net/servicos_rede.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "shell/support/frm_telefones_nivaro.h"
#include "support/zefra_test.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class TelefonesTest : public FtpPeerTest
{
protected:
    void SetUp() override
    {
        FtpPeerTest::SetUp();
        // A fatal failure in the base set-up ends that function alone, so it is looked for here
        // before the server folder is used.
        if (HasFatalFailure())
            return;
        // The later numbers rest on this size: 120 wide gives a form of 120 + 30 + 20 = 170, and
        // the button is expected at 90, ten below the height of 80.
        QImage contatos(120, 80, QImage::Format_RGB32);
        contatos.fill(Qt::white);
        QDir().mkpath(ftp.file("public/util"));
        ASSERT_TRUE(contatos.save(ftp.file("public/util/telefonenivaro.bmp"), "BMP"));
    }
};

TEST_F(TelefonesTest, AMissingContactsPictureAsksAtOnceAndIsFetchedOnYes)
{
    TFrmTelefonesNivaro janela;
    mensagens->answer("NAO");
    janela.ImMenuTelefoneClick();
    ASSERT_EQ(mensagens->count(), 2);
    EXPECT_EQ(mensagens->shown[0].text, "ANA, não encontrei o arquivo de contatos da Nivaro !!!");
    EXPECT_EQ(mensagens->shown[1].text, "ANA, deseja atualizar o telefones da Nivaro via internet ?");
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("telefonenivaro.bmp")));

    mensagens->shown.clear();
    mensagens->answer("SIM");
    janela.ImMenuTelefoneClick();
    EXPECT_TRUE(QFileInfo::exists(pasta.filePath("telefonenivaro.bmp")));
    EXPECT_EQ(janela.ImContatoNivaro->pixmap().width(), 120);
    EXPECT_EQ(janela.width(), 170) << "the picture + 30, and 20 more for the form";
    EXPECT_EQ(janela.BtAtualizarTelefone->pos(), QPoint(10, 90));
}

TEST_F(TelefonesTest, WithoutTheContactsOrAServerItSaysSoOnceAndOpensNoEmptyWindow)
{
    HostDownload.clear();
    // Windows already recorded are the baseline, so the checks hold whatever ran before.
    const qsizetype antes = dialogos.windowsRun.size();
    EXPECT_EQ(TFrmTelefonesNivaro::AtivarTelefone(nullptr), 0);
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text,
              "ANA, não encontrei o arquivo de contatos da Nivaro e não existe servidor "
              "de download definido para obtê-lo !!!");
    EXPECT_EQ(dialogos.windowsRun.size(), antes) << "no window opens without its contacts";

    // With a server, a "no" to the fetch leaves no window either.
    HostDownload = ftp.address();
    mensagens->shown.clear();
    mensagens->answer("NAO");
    EXPECT_EQ(TFrmTelefonesNivaro::AtivarTelefone(nullptr), 0);
    EXPECT_EQ(mensagens->count(), 2);
    EXPECT_EQ(dialogos.windowsRun.size(), antes);
}

} // namespace
