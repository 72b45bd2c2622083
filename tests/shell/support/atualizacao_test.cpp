/*
 * Checks how a module's installed version is compared with the cloud's, and how a newer package is
 * fetched over HTTPS, checked against its digest, unpacked and handed to the updater. The fixture
 * supplies a second database with the version table and an HTTPS peer with two packages, the
 * updater and the module. Some tests call BaixarAtualizacaoModulo directly, others press the
 * button of the TFrmAtualiza dialog, which reads the version and module from globals that must be
 * set first. Where the program would end, FatalStop::Stopped is thrown and caught by the test.
 */
#include "../../core/net/ftp_peer_fixture.h"
#include "../../core/net/peers.h"
#include "core/net/servicos_rede.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/net/net_options.h"
#include "platform/ui/silent_abort.h"
#include "shell/startup/inicio.h"
#include "shell/support/atualizacao_modulo.h"
#include "shell/support/frm_atualiza.h"
#include "support/zefra_test.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QPlainTextEdit>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

namespace {

TEST(VersaoNuvemMaisNova, ComparesTheWeighedVersionsAndNeverUpdatesOnABadOne)
{
    ScopedScriptedMessages mensagens;
    // In the first case the installed version has the higher lower parts, 9.9-9 against 0.0-0, yet
    // 2 over 1 decides. An empty cloud version is refused silently, while "x" is refused with a
    // message.
    const struct
    {
        const char* instalada;
        const char* nuvem;
        bool maisNova;
        int mensagens;
    } casos[] = {{"1.9.9-9", "2.0.0-0", true, 0},
                 {"2.0.0-0", "2.0.0-0", false, 0},
                 {"1.2.3-5", "1.2.3-4", false, 0},
                 {"1.2.3-4", "", false, 0},
                 {"1.2.3-4", "x", false, 1}};
    for (const auto& c : casos) {
        // The count runs on over the cases, so each one is judged by its difference.
        const int antes = mensagens->count();
        EXPECT_EQ(VersaoNuvemMaisNova(c.instalada, c.nuvem), c.maisNova) << c.nuvem;
        EXPECT_EQ(mensagens->count() - antes, c.mensagens) << c.nuvem;
    }
}

// A zip with one entry; `programa` marks it runnable as a Unix program.
QByteArray ZipCom(const QString& nome, const QByteArray& dados, bool programa)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath("p.zip");
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    // libzip keeps a pointer to the bytes and reads them in zip_close. The caller's data outlives
    // that, even when it is a temporary made in the call.
    zip_source_t* s = zip_source_buffer(z, dados.constData(), zip_uint64_t(dados.size()), 0);
    const zip_int64_t i = zip_file_add(z, nome.toUtf8().constData(), s, 0);
    // The Unix mode sits in the upper 16 bits of the attributes: S_IFREG | 0755 is 0x81ED, which
    // becomes 0x81ED0000. The entry's execute permission is carried there.
    if (programa)
        zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, (S_IFREG | 0755u) << 16);
    zip_close(z);
    // Read after zip_close has written the archive and before dir removes it.
    return ReadFile(caminho);
}

class AtualizacaoTest : public HttpsPeerTest
{
protected:
    void SetUp() override
    {
        // The packages come from an HTTPS source: a digest read over plain FTP proves nothing.
        HttpsPeerTest::SetUp();
        // A failed ASSERT in the base's SetUp returns from that function alone; without this check
        // the preparation would go on with a broken peer.
        if (HasFatalFailure())
            return;
        // The maker's cloud database: a second database on the test server, with its table of
        // module versions (the maker's own table, not the shop's `modulos`).
        Connection modelo;
        // modelo is not opened here: configure fills it in, and its address and credentials are
        // passed on to the services.
        nuvem.configure(modelo);
        Servicos().hostNuvem = modelo.hostName;
        Servicos().portaNuvem = modelo.port;
        Servicos().bancoNuvem = nuvem.name();
        Servicos().nuvemGeral = {modelo.user, modelo.password};
        nuvem.exec("create table modulos (nomedownload varchar(60), versao varchar(20))");
        // The tests play against this version: 1.0.0-0 and 1.5.0-0 are older, 2.0.0-0 is equal.
        nuvem.exec("insert into modulos values ('nivarodesktopzefra','2.0.0-0')");
        // The companion programs are current: only the module is at stake.
        for (const char* p :
             {"nivarodesktopsped.exe", "nivarodesktopfinanceiro.exe", "nivarodesktoprelatorio.exe"})
            WriteFile(pasta.filePath(p), "x");
        // The mark appears whole (written aside, then renamed): the redirection alone creates the
        // file empty before echo writes, and a reader in between would see no arguments.
        const QByteArray atualizador = "#!/bin/sh\necho \"$@\" > \"$2/argumentos.tmp\" && mv "
                                       "\"$2/argumentos.tmp\" \"$2/argumentos.txt\"\n";
        // The updater's entry is marked runnable because it gets started; the module's is not, as
        // only its bytes are compared.
        publicar("nivarodesktopatualiza2022.zip", ZipCom("nivarodesktopatualiza2022.exe", atualizador, true));
        publicar("nivarodesktopzefra.zip", ZipCom("nivarodesktopzefra.exe", "novo programa", false));
    }
    // With comDigest false the digest file is left as it is, not removed. SetUp has already
    // published one for both packages, so a test that wants it wrong or missing must overwrite or
    // delete it.
    void publicar(const QString& nome, const QByteArray& dados, bool comDigest = true)
    {
        WriteFile(https.file("public/rerazaz/" + nome), dados);
        if (comDigest)
            WriteFile(https.file("public/rerazaz/" + nome + ".sha256"),
                      QCryptographicHash::hash(dados, QCryptographicHash::Sha256).toHex() + "  " +
                          nome.toUtf8());
    }
    // The updater runs on its own: its mark is waited for, within a bound.
    QByteArray argumentosDoAtualizador()
    {
        // Looks every 20 ms and gives up after 10 seconds, so an updater that does not start fails
        // the caller's comparison instead of hanging the run.
        QDeadlineTimer prazo(10000);
        while (!QFileInfo::exists(pasta.filePath("argumentos.txt")) && !prazo.hasExpired())
            QThread::msleep(20);
        return ReadFile(pasta.filePath("argumentos.txt")).trimmed();
    }
    TestDatabase nuvem{"nuvem"};
};

TEST_F(AtualizacaoTest, WithoutACloudToCompareWithNothingIsFetched)
{
    // 1.0.0-0 is older than the cloud's version and both packages are published, so the empty host
    // alone keeps everything from being fetched.
    Servicos().hostNuvem.clear();
    BaixarAtualizacaoModulo("nivarodesktopzefra", "1.0.0-0", "nivarodesktopzefra");
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("nivarodesktopatualiza2022.exe")));
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("dsk")));
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(AtualizacaoTest, EqualVersionsFetchNothingButTheMissingUpdater)
{
    BaixarAtualizacaoModulo("nivarodesktopzefra", "2.0.0-0", "nivarodesktopzefra");
    // The folder starts without the updater, so it is fetched although the versions are equal. The
    // execute permission has to survive the unpacking.
    EXPECT_TRUE(QFileInfo(pasta.filePath("nivarodesktopatualiza2022.exe")).isExecutable());
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("dsk/nivarodesktopzefra.zip")));
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("dsk/nivarodesktopzefra.exe")));
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(AtualizacaoTest, ANewerVersionIsUnpackedAndTheUpdaterStartedWithTheFolderAndPackage)
{
    BaixarAtualizacaoModulo("nivarodesktopzefra", "1.5.0-0", "nivarodesktopzefra");
    EXPECT_EQ(ReadFile(pasta.filePath("dsk/nivarodesktopzefra.exe")), "novo programa");
    EXPECT_EQ(argumentosDoAtualizador(), (pasta.path() + " nivarodesktopzefra").toUtf8());
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(AtualizacaoTest, APackageWhoseDigestDiffersIsDeletedAndNeverUnpackedOrStarted)
{
    publicar("nivarodesktopzefra.zip", ZipCom("nivarodesktopzefra.exe", "adulterado", false), false);
    // Replaces the digest that SetUp published with one of the right length and a wrong value.
    WriteFile(https.file("public/rerazaz/nivarodesktopzefra.zip.sha256"), QByteArray(64, 'a') + "  x");
    // Called directly, a refused package ends the program instead of returning to the caller.
    EXPECT_THROW(BaixarAtualizacaoModulo("nivarodesktopzefra", "1.5.0-0", "nivarodesktopzefra"),
                 FatalStop::Stopped);
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("dsk/nivarodesktopzefra.zip")));
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("dsk/nivarodesktopzefra.exe")));
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("argumentos.txt")));
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->last().text.contains("não confere com a assinatura SHA-256"));
}

TEST_F(AtualizacaoTest, AnUpdaterWithoutDigestIsRefusedAndEndsTheProgram)
{
    publicar("nivarodesktopatualiza2022.zip", ZipCom("nivarodesktopatualiza2022.exe", "#!/bin/sh\n", true),
             false);
    // The digest from SetUp is still there after publicar, which merely skipped writing a new one.
    QFile::remove(https.file("public/rerazaz/nivarodesktopatualiza2022.zip.sha256"));
    EXPECT_THROW(BaixarAtualizacaoModulo("nivarodesktopzefra", "1.5.0-0", "nivarodesktopzefra"),
                 FatalStop::Stopped);
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("nivarodesktopatualiza2022.exe")));
    // More than one message is allowed; the check below looks at the last.
    ASSERT_GE(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->last().text.contains("não tem a assinatura SHA-256"));
}

TEST_F(AtualizacaoTest, TheDialogTellsThatTheVersionIsTheNewestAndKeepsTheProgramRunning)
{
    VersaoSistema = "2.0.0-0";
    NomeArquivoPrograma = "nivarodesktopzefra";
    // Made with new because the window is disposed of by a deferred delete, which an object on the
    // stack would not survive.
    auto* janela = new TFrmAtualiza;
    janela->BtAtualizarClick();
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text, "Sua versão já é a mais nova !!! Não será necessário atualizar.");
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("dsk/nivarodesktopzefra.zip")));
    // No event loop runs in the test, so the pending deletion is carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A cloud that holds no version for the module proves nothing: the dialog says the version could
// not be read, never that the installed one is the newest, and fetches nothing.
TEST_F(AtualizacaoTest, TheDialogNeverCallsAnUnreadVersionTheNewest)
{
    VersaoSistema = "1.0.0-0";
    NomeArquivoPrograma = "nivarodesktopzefra";
    // The cloud still answers but has no row for the module, unlike the tests that clear its host
    // name.
    nuvem.exec("delete from modulos");
    auto* janela = new TFrmAtualiza;
    janela->show();
    EXPECT_NO_THROW(janela->BtAtualizarClick());
    ASSERT_GE(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text,
              "ANA, não foi possível ler a versão nova de nivarodesktopzefra na nuvem, "
              "tente atualizar mais tarde !!!");
    // Looks through the messages shown, not just the last, so an earlier claim would be noticed
    // too.
    EXPECT_FALSE(mensagens->saw("Sua versão já é a mais nova"));
    EXPECT_TRUE(janela->isVisible()) << "the dialog stays open";
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("dsk/nivarodesktopzefra.zip")));
    janela->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(AtualizacaoTest, WithoutAServerTheDialogSaysSoOnceAndTheProgramGoesOn)
{
    VersaoSistema = "1.0.0-0";
    NomeArquivoPrograma = "nivarodesktopzefra";
    // This nuvem is the host name and hides the fixture's database of the same name inside the
    // test.
    const QString download = HostDownload, nuvem = Servicos().hostNuvem;
    // Each round takes away one of the two servers and gives the other back, so either absence
    // must be enough for the same message.
    for (const bool semDownload : {true, false}) {
        SCOPED_TRACE(semDownload ? "no download server" : "no cloud");
        HostDownload = semDownload ? QString() : download;
        Servicos().hostNuvem = semDownload ? nuvem : QString();
        // Cleared so that the count of one holds for the round alone.
        mensagens->shown.clear();
        auto* janela = new TFrmAtualiza;
        janela->show();
        EXPECT_NO_THROW(janela->BtAtualizarClick());
        ASSERT_EQ(mensagens->count(), 1);
        EXPECT_EQ(mensagens->last().text,
                  "ANA, não existe servidor de atualização definido em servicos.ini, não "
                  "é possível atualizar a versão !!!");
        EXPECT_TRUE(janela->isVisible()) << "the dialog stays open";
        EXPECT_FALSE(QFileInfo::exists(pasta.filePath("nivarodesktopatualiza2022.exe")));
        EXPECT_FALSE(QFileInfo::exists(pasta.filePath("dsk")));
        janela->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    HostDownload = download;
    Servicos().hostNuvem = nuvem;
}

TEST_F(AtualizacaoTest, AnUpdaterThatCannotBeFetchedLeavesTheProgramRunning)
{
    VersaoSistema = "1.0.0-0";
    NomeArquivoPrograma = "nivarodesktopzefra";
    // The same missing digest ends the program when BaixarAtualizacaoModulo is called directly;
    // from the dialog it is told and the window stays.
    QFile::remove(https.file("public/rerazaz/nivarodesktopatualiza2022.zip.sha256"));
    auto* janela = new TFrmAtualiza;
    janela->show();
    EXPECT_NO_THROW(janela->BtAtualizarClick());
    EXPECT_TRUE(janela->isVisible());
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("nivarodesktopatualiza2022.exe")));
    ASSERT_GE(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->last().text.contains("não tem a assinatura SHA-256"));
    // The whole text is compared, so no progress lines may remain beside this one.
    EXPECT_EQ(janela->MnAvisos->toPlainText(), "A atualização não foi concluída.");
    janela->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(AtualizacaoTest, TheDialogUpdatesANewerVersionAndEndsTheProgram)
{
    VersaoSistema = "1.0.0-0";
    NomeArquivoPrograma = "nivarodesktopzefra";
    auto* janela = new TFrmAtualiza;
    // The exception leaves the click handler midway. The window is still alive, so its notes can
    // be read below, and the test has to delete it itself.
    EXPECT_THROW(janela->BtAtualizarClick(), FatalStop::Stopped);
    EXPECT_TRUE(janela->MnAvisos->toPlainText().contains("Download concluído..."));
    EXPECT_EQ(argumentosDoAtualizador(), (pasta.path() + " nivarodesktopzefra").toUtf8());
    delete janela;
}

} // namespace
