/*
 * Runs the FTP and HTTPS transfers, the digest check and the CEP lookup against servers started as
 * child processes on this machine. A case writes files straight into the server's root folder,
 * runs the call under test, then looks at the returned value or the global ResultadoTransferencia,
 * at the files on disk and at the recorded messages; the CEP cases also read the city and log
 * tables. Host, login, authority file and stall timeout are process-wide, so they must be set
 * before the transfer that depends on them. The HTTPS cases trust a test authority, set up before
 * their first request.
 */
#include "core/db/activity_log.h"
#include "core/net/consulta_cep.h"
#include "core/net/download.h"
#include "core/net/internet.h"
#include "core/net/servicos_rede.h"
#include "core/net/transferencia_ftp.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "ftp_peer_fixture.h"
#include "peers.h"
#include "platform/net/http_client.h"
#include "platform/net/net_options.h"
#include "support/globals_reset.h"
#include "support/zefra_test.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

namespace {

// Counts the work events and can cancel after the first.
struct Observador : ObservadorTransferencia
{
    // Rises even on the call that cancels, because trabalho() counts before it answers.
    int trabalhos = 0;
    bool cancelar = false;
    // Set by fechar(), so a case can tell that the transfer closed its observer.
    bool fechada = false;
    bool trabalho(qint64) override
    {
        ++trabalhos;
        // False asks the transfer to stop. With cancelar set, the first event already answers
        // false.
        return !cancelar;
    }
    void fechar() override { fechada = true; }
};

// Adds nothing to its base: it gives these cases a suite name of their own, while the server `ftp`
// and the local folder `pasta` are inherited.
class TransferenciaTest : public FtpPeerTest
{
};

TEST_F(TransferenciaTest, InternetReceber_DownloadsReplacesAndTellsAMissingFileWithoutMessage)
{
    WriteFile(ftp.file("public/util/tabela.txt"), QByteArray(300000, 'x'));
    // A digest file that does not match its neighbour. The receive below still ends in "S", so
    // InternetReceber does not judge the file by it.
    WriteFile(ftp.file("public/util/tabela.txt.sha256"), "nao e o arquivo");
    // The old copy has 5 bytes, so a size of 300000 afterwards shows it was replaced and not kept
    // or appended to.
    WriteFile(pasta.filePath("tabela.txt"), "velho");
    Observador obs;
    TransferenciaFtp(&obs).InternetReceber(pasta.path() + "/", "/public/util/tabela.txt", "tabela.txt", "",
                                           HostDownload, UsuarioDownload, SenhaDownload, "S");
    EXPECT_EQ(ResultadoTransferencia, "S");
    EXPECT_EQ(ReadFile(pasta.filePath("tabela.txt")).size(), 300000);
    EXPECT_GT(obs.trabalhos, 0);
    EXPECT_TRUE(obs.fechada);

    // Without an observer this time, and for a file the server lacks: the outcome is told by "N"
    // alone, with no message and no empty file left under the local name.
    TransferenciaFtp().InternetReceber(pasta.path() + "/", "/public/util/falta.txt", "falta.txt", "",
                                       HostDownload, UsuarioDownload, SenhaDownload, "S");
    EXPECT_EQ(ResultadoTransferencia, "N");
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("falta.txt")));
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(TransferenciaTest, CancelLeavesNAndNoPartialFile)
{
    // 8 << 20 is 8388608 bytes, large enough for a cancel at the first work event to come before
    // the file is complete.
    WriteFile(ftp.file("grande.bin"), QByteArray(8 << 20, 'g'));
    Observador obs;
    obs.cancelar = true;
    TransferenciaFtp(&obs).InternetReceberGeral(pasta.path() + "/", "/", "grande.bin", HostDownload, "loja",
                                                "segredo");
    // A cancel reads the same as a missing file: "N" and no message. A caller that must tell them
    // apart has to remember its own cancel.
    EXPECT_EQ(ResultadoTransferencia, "N");
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("grande.bin")));
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(TransferenciaTest, SendsAndRemovesAndReportsAWrongLogin)
{
    WriteFile(pasta.filePath("backup.zip"), "dados");
    // The remote folder is made beforehand, so the case does not depend on the send creating it.
    QDir().mkpath(ftp.file("nuvem"));
    TransferenciaFtp().InternetEnviarGeral(pasta.path() + "/", "/nuvem", "backup.zip", HostDownload, "loja",
                                           "segredo");
    EXPECT_EQ(ResultadoTransferencia, "S");
    EXPECT_EQ(ReadFile(ftp.file("nuvem/backup.zip")), "dados");
    TransferenciaFtp().InternetRemoverGeral("/nuvem", "backup.zip", HostDownload, "loja", "segredo");
    // The "S" of the send may still be in this global, so the check that the remote file is gone
    // is what proves the removal. The message text is streamed only if there is one, as last()
    // needs a non-empty list.
    EXPECT_EQ(ResultadoTransferencia, "S")
        << (mensagens->count() ? mensagens->last().text.toStdString() : "");
    EXPECT_FALSE(QFileInfo::exists(ftp.file("nuvem/backup.zip")));

    // The password is wrong, so the login fails before x.zip matters; the file need not exist.
    // Unlike a missing file, a failed login does show a message.
    TransferenciaFtp().InternetReceberGeral(pasta.path() + "/", "/nuvem", "x.zip", HostDownload, "loja",
                                            "errada");
    EXPECT_EQ(ResultadoTransferencia, "N");
    // ASSERT and not EXPECT: the next statement calls last(), which needs a message to be there.
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text, "não foi possível conectar " + HostDownload + " !!!");
}

// A server that takes what is sent at 600 bytes a second (above the stall floor) holds the
// sender no longer than the purpose's time: the send fails with that reason.
TEST_F(TransferenciaTest, Enviar_ASlowServerIsHeldToThePurposesTime)
{
    // More than the loopback's socket buffers hold, so the sender waits on the server.
    WriteFile(pasta.filePath("backup.zip"), QByteArray(24 << 20, 'b'));
    // Kept to be put back at the end, because the stall timeout is shared by the whole test
    // program.
    const int parada = NetOptions::stallTimeout();
    // Raised so that the stall check does not end the send first; the time limit of 2 set below
    // has to be the reason.
    NetOptions::setStallTimeout(120);
    FileTransfer cliente;
    cliente.setServer(ftp.address(), "lento", "segredo");
    // Keeps the size cap of a support file and shortens the time alone. At 600 bytes a second the
    // 24 << 20 = 25165824 bytes would take about 41943 seconds, over eleven hours, so the send
    // cannot finish within 2.
    cliente.setLimits({LimitsFor(TransferPurpose::SupportFile).maxBytes, 2});
    try {
        cliente.put(pasta.filePath("backup.zip"), "/lento.zip");
        ADD_FAILURE() << "a send to a trickling server ran to its end";
    } catch (const TransferCancelled&) {
        // Caught apart from NetError and ahead of it, so that a cancel is not taken for the time
        // limit.
        ADD_FAILURE() << "cancelled";
    } catch (const NetError& e) {
        EXPECT_EQ(e.message(), "O envio de /lento.zip passou do tempo limite de 2 segundos");
    }
    NetOptions::setStallTimeout(parada);
}

TEST_F(TransferenciaTest, BaixarArquivo_ModesAndTheFourReasonMessage)
{
    WriteFile(ftp.file("public/schemas/a.xsd"), "<xs/>");
    // Present: no download, whatever the mode.
    WriteFile(pasta.filePath("a.xsd"), "local");
    // The two copies differ in content, so reading "local" afterwards proves that the server's
    // "<xs/>" was not fetched.
    EXPECT_TRUE(BaixarArquivo(pasta.path() + "/", "/public/schemas/a.xsd", "a.xsd"));
    EXPECT_EQ(ReadFile(pasta.filePath("a.xsd")), "local");
    // Deleted first: fetched again.
    EXPECT_TRUE(BaixarArquivo(pasta.path() + "/", "/public/schemas/a.xsd", "a.xsd", "S", "S", true, nullptr,
                              nullptr, "S"));
    EXPECT_EQ(ReadFile(pasta.filePath("a.xsd")), "<xs/>");
    // Standard mode without "Baixar": true with nothing fetched.
    EXPECT_TRUE(BaixarArquivo(pasta.path() + "/", "/public/schemas/b.xsd", "b.xsd", "N"));
    // b.xsd is on neither side at this point: a true from BaixarArquivo in this mode does not
    // promise that the file exists.
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("b.xsd")));
    // Three calls without a message so far, so the single message counted below belongs to the
    // failing call.
    EXPECT_EQ(mensagens->count(), 0);
    // A file the server lacks: the leftover unzip library goes and the four reasons are shown.
    WriteFile(pasta.filePath("unzdll.dll"), "x");
    EXPECT_FALSE(BaixarArquivo(pasta.path() + "/", "/public/schemas/b.xsd", "b.xsd", "S", "N", false));
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("unzdll.dll")));
    ASSERT_EQ(mensagens->count(), 1);
    // Only the opening is compared, since the reasons follow it in the same text.
    EXPECT_TRUE(mensagens->last().text.startsWith("ANA, não consegui baixar da internet (b.xsd)"));
    EXPECT_EQ(mensagens->last().kind, "STOP");
}

TEST_F(TransferenciaTest, ConferirDigest_ADigestFromTheSamePlainFtpServerProvesNothing)
{
    const QByteArray pacote = "conteudo do pacote";
    const QByteArray hex = QCryptographicHash::hash(pacote, QCryptographicHash::Sha256).toHex();
    WriteFile(ftp.file("public/rerazaz/bom.zip"), pacote);
    // The usual checksum layout: hex digest, two spaces, file name, line end. The digest is the
    // right one, so a refusal can't come from a mismatch.
    WriteFile(ftp.file("public/rerazaz/bom.zip.sha256"), hex + "  bom.zip\n");
    // Must succeed before going on: if the package had not arrived, its absence after
    // ConferirDigest would prove nothing.
    ASSERT_TRUE(BaixarArquivo(pasta.path() + "/", "/public/rerazaz/bom.zip", "bom.zip"));
    EXPECT_EQ(ConferirDigest(pasta.path() + "/", "/public/rerazaz/bom.zip", "bom.zip"),
              ResultadoDigest::SemCanalSeguro);
    // ConferirDigest removes the file it refuses, so a caller must not open it after a result
    // other than Confere.
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("bom.zip")));
    // The check itself returns a result; telling the user about the refusal is this separate call.
    AvisarDigestRecusado("bom.zip", ResultadoDigest::SemCanalSeguro);
    EXPECT_TRUE(mensagens->saw("sem conexão segura"));
}

TEST_F(TransferenciaTest, TestarInternet_WithoutInsistingTouchesNoNetworkAndAsksWhileItFails)
{
    // Names under .invalid are reserved and do not resolve, so a true answer shows that no
    // connection was needed.
    Servicos().hostInternet = "nao.existe.invalid";
    EXPECT_TRUE(TestarInternet(false));
    EXPECT_EQ(mensagens->count(), 0);
    Servicos().hostInternet = "127.0.0.1";
    Servicos().portaInternet = 1; // nothing listens there
    // Answers are queued before the call and used in order. The first attempt fails and "SIM"
    // tries again; the second fails and "NAO" gives up, which returns false.
    mensagens->answer("SIM");
    mensagens->answer("NAO");
    EXPECT_FALSE(TestarInternet(true, "S"));
    // Two questions, each followed by the caller's message.
    ASSERT_EQ(mensagens->count(), 4);
    // The order is question, "S", question, "S": index 1 is the text passed as the second
    // argument, shown after the first question.
    EXPECT_EQ(mensagens->shown[1].text, "S");
    // The FTP server's port does accept connections. No answer is queued now, so this call has to
    // succeed without asking.
    Servicos().portaInternet = ftp.port;
    EXPECT_TRUE(TestarInternet(true));
}

// ---- HTTPS: certificate checks and the CEP lookup.

class CepTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // Comes before enderecoCep is set below, otherwise the reset would undo that address.
        RestaurarServicosRede();
        NomeUsuario = "ANA";
        // LocalPeer::start leaves the port at 0 when the script prints no usable port within 30
        // seconds. A fatal failure in SetUp makes gtest skip the test body, so the cases do not
        // run against a dead server.
        ASSERT_GT(https.port, 0);
        // Needed before the first request: the server's certificate is signed by the test
        // authority, which the system's store does not know.
        NetOptions::setCaFile(ca.ca());
        Servicos().enderecoCep = https.address();
        tabelas({"cidade"});
        // The cases count the rows of the whole table, so they must start from none.
        db->exec("delete from cidade");
    }
    void TearDown() override
    {
        RestaurarServicosRede();
        ZefraTest::TearDown();
    }
    // The download server is the HTTPS peer; the installation folder, `pasta`.
    void baixarDoHttps(const QTemporaryDir& pasta)
    {
        // These are globals, so they stay in force for the rest of the case. The login is cleared
        // because this source is read without one, and hostInternet with portaInternet is where
        // TestarInternet connects.
        PastaSistema = pasta.path();
        HostDownload = https.address();
        UsuarioDownload.clear();
        SenhaDownload.clear();
        Servicos().hostInternet = "127.0.0.1";
        Servicos().portaInternet = https.port;
    }
    void resposta(const QString& cep, const QString& xml)
    {
        // The server answers a lookup from a file named after the CEP digits. A CEP with no such
        // file gets a 404, which the failure cases use.
        WriteFile(https.file("cep/" + cep + ".xml"), xml.toUtf8());
    }
    // Declared before the server on purpose: members are built in this order and destroyed in
    // reverse, so the certificate files exist when the server starts and the set is given back
    // after the server has stopped.
    TestCa ca;
    HttpsPeer https{ca};
};

TEST_F(CepTest, HttpsPeersAreVerifiedAgainstTheConfiguredAuthorities)
{
    WriteFile(https.file("ola.txt"), "ola");
    EXPECT_EQ(HttpGet(https.address() + "/ola.txt"), "ola");
    NetOptions::setCaFile({}); // the system's store does not know the test authority
    // The same address and file as the successful request above; the authority file is the one
    // thing changed, so the exception comes from the certificate check.
    EXPECT_THROW(HttpGet(https.address() + "/ola.txt"), NetError);
}

TEST_F(CepTest, ConsultarCepCidade_KeepsTheCityTableInStep)
{
    const QString xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><webservicecep><resultado>1</resultado>"
        "<cep>01001-000</cep><logradouro>Praça da Sé</logradouro><bairro>Sé</bairro>"
        "<cidade>São Paulo</cidade><uf>SP</uf><cod_ibge_municipio>3550308</cod_ibge_municipio>"
        "<cod_ibge_estado>35</cod_ibge_estado></webservicecep>";
    resposta("01001000", xml);
    // The city is known by name but has no code. The lookup must fill in this row, which is why
    // the count stays 1.
    db->exec("insert into cidade (cidade,cidadecodigo) values ('São Paulo','')");
    EXPECT_EQ(ConsultarCepCidade("01001-000"), 3550308);
    // The peer leaves the last request in this file. The CEP was typed as 01001-000 and is sent as
    // 01001000, without the hyphen.
    EXPECT_TRUE(ReadFile(https.file("cep/last.txt")).endsWith("&val=01001000"));
    EXPECT_EQ(value("select cidadecodigo from cidade where cidade='São Paulo'"), "3550308");
    EXPECT_FALSE(value("select atualizado from cidade where cidade='São Paulo'").isEmpty());
    EXPECT_EQ(count("select count(*) from cidade"), 1);
    // Known now: nothing changes on a second lookup.
    EXPECT_EQ(ConsultarCepCidade("01001000"), 3550308);
    EXPECT_EQ(count("select count(*) from cidade"), 1);

    // A city missing from the table is inserted once.
    resposta("20000000", QString(xml)
                             .replace("São Paulo", "Rio de Janeiro")
                             .replace("3550308", "3304557")
                             .replace("01001-000", "20000-000"));
    // The first call inserts the city and the second must find it, so one row with this code
    // remains.
    EXPECT_EQ(ConsultarCepCidade("20000-000"), 3304557);
    EXPECT_EQ(ConsultarCepCidade("20000-000"), 3304557);
    EXPECT_EQ(count("select count(*) from cidade where cidadecodigo='3304557'"), 1);
}

TEST_F(CepTest, ConsultarCepCidade_LogsAndAnswersZeroOnEveryFailure)
{
    resposta("99999999", "<r><resultado>0</resultado><msg_error>CEP inexistente</msg_error></r>");
    resposta("88888888", "isto não é xml <");
    // Well-formed and marked as found, with a city code, but with an empty street: the answer is
    // still 0, and this case expects no log entry.
    resposta("77777777", "<r><resultado>1</resultado><logradouro></logradouro><cod_ibge_municipio>123"
                         "</cod_ibge_municipio></r>");
    const struct
    {
        const char* cep;
        const char* log; // fragment of the log detail, empty for none
    } casos[] = {{"99999-999", "CEP inexistente"},
                 {"88888888", "Resposta inválida"},
                 {"66666666", "404"},
                 {"77777777", ""}};
    // The lookups run first and the log is read in a second loop, so the counts below cover the
    // whole batch.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cep);
        EXPECT_EQ(ConsultarCepCidade(c.cep), 0);
    }
    // A failed lookup must leave no city behind, nor show a message: the log is where the reason
    // goes.
    EXPECT_EQ(count("select count(*) from cidade"), 0);
    EXPECT_EQ(mensagens->count(), 0);
    const QString tabela = NomeTabelaLog;
    for (const auto& c : casos) {
        // An empty fragment would turn the pattern into '%%', which matches any detail and would
        // count the other cases' rows.
        if (*c.log == 0)
            continue;
        EXPECT_EQ(count("select count(*) from " + tabela +
                        " where operacao='Consultar CEP ERRO' and detalhe like '%" + c.log + "%'"),
                  1)
            << c.cep;
    }
    // Port 1 has no server, so here there is no reply at all, unlike the 404 above. The lookup
    // still answers 0 and does not throw.
    Servicos().enderecoCep = "https://127.0.0.1:1";
    EXPECT_EQ(ConsultarCepCidade("01001000"), 0);
}

// The address of another CEP is neither taken nor kept; the same CEP without its leading zero is.
TEST_F(CepTest, ConsultarCepCidade_RefusesTheAddressOfAnotherCep)
{
    const QString xml = "<webservicecep><resultado>1</resultado><cep>01001-000</cep><logradouro>Praça da Sé"
                        "</logradouro><cidade>São Paulo</cidade><uf>SP</uf><cod_ibge_municipio>3550308"
                        "</cod_ibge_municipio></webservicecep>";
    // The file is stored under 02002000 but speaks of 01001-000, as a server answering for the
    // wrong CEP would.
    resposta("02002000", xml);
    EXPECT_EQ(ConsultarCepCidade("02002-000"), 0);
    // Ordering by recno downwards with a limit of 1 picks the newest entry. Its detail quotes both
    // CEPs: the reply's as received, the requested one as digits.
    EXPECT_TRUE(value("select detalhe from " + NomeTabelaLog +
                      " where operacao='Consultar CEP ERRO' order by recno desc limit 1")
                    .contains("respondeu pelo CEP 01001-000, não pelo CEP 02002000"));
    EXPECT_EQ(count("select count(*) from cidade"), 0);

    // Seven digits: the request goes out as 1001000, without a zero added in front. The reply's
    // 01001000 differs by that leading zero alone, so it counts as the same CEP.
    resposta("1001000", xml);
    EXPECT_EQ(ConsultarCepCidade("1001-000"), 3550308);
    EXPECT_EQ(count("select count(*) from cidade"), 1);
}

} // namespace

namespace {

// Replies built to hurt the reader: each is refused with a logged reason, never a crash.
TEST_F(CepTest, ConsultarCepCidade_RefusesHostileReplies)
{
    // Enough fields for an ordinary reply, so that the refusals of the second and third replies
    // are due to what is added around them.
    const QString campos = "<resultado>1</resultado><logradouro>Rua</logradouro><cidade>Vila</cidade>"
                           "<cod_ibge_municipio>123</cod_ibge_municipio>";
    // Each level takes 3 bytes to open and 4 to close: 80000 × 7 + 7 = 560007 bytes. The expected
    // reason is the limit, not the nesting.
    resposta("11111111", "<r>" + QString("<a>").repeated(80000) + QString("</a>").repeated(80000) + "</r>");
    // The street is given through an entity declared in the document's own DTD; the refusal must
    // name the entities, even though this one is harmless in size.
    resposta("22222222", "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e \"Rua Falsa\">]><r>" +
                             QString(campos).replace("Rua", "&e;") + "</r>");
    // The filler alone is 1048576 bytes, in an element that the lookup has no use for.
    resposta("33333333", "<r>" + campos + "<extra>" + QString(1024 * 1024, 'x') + "</extra></r>");
    const struct
    {
        const char* cep;
        const char* log;
    } casos[] = {{"11111111", "limite"}, {"22222222", "entidades"}, {"33333333", "limite"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cep);
        EXPECT_EQ(ConsultarCepCidade(c.cep), 0);
        // Read right after the lookup, so the newest entry is the one for this reply; reading
        // after the loop would show the last reason alone.
        EXPECT_TRUE(value("select detalhe from " + NomeTabelaLog +
                          " where operacao='Consultar CEP ERRO' order by recno desc limit 1")
                        .contains(c.log));
    }
    EXPECT_EQ(count("select count(*) from cidade"), 0);
    // Deep but within the size: the depth stops the reader.
    TCep cep;
    try {
        // Calls the reader directly with 5000 × 7 + 7 = 35007 bytes, far below the reply refused
        // for its size, so the nesting check is what answers.
        LerRespostaCep(
            ("<r>" + QString("<a>").repeated(5000) + QString("</a>").repeated(5000) + "</r>").toUtf8(), cep);
        ADD_FAILURE() << "a reply 5000 levels deep was read";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("aninhamento")) << e.what();
    }
}

// A download that does not end in a success, grows past what was announced, or trickles, is no file.
TEST_F(CepTest, BaixarArquivo_FollowsFewRedirectsAndRefusesPagesTricklesAndLoops)
{
    QTemporaryDir pasta;
    baixarDoHttps(pasta);
    const int parada = NetOptions::stallTimeout();
    // Shortened so that the trickling reply is given up soon instead of holding the test program.
    NetOptions::setStallTimeout(2);
    WriteFile(https.file("public/util/tabela.txt"), "tabela");
    // Three redirects are followed and forty are not, so the allowed number lies from 3 to 39. The
    // other two are a redirect without a target and a reply that trickles.
    const struct
    {
        const char* remoto;
        bool baixa;
    } casos[] = {{"/redir/3/public/util/tabela.txt", true},
                 {"/redir/40/public/util/tabela.txt", false},
                 {"/semdestino", false},
                 {"/gotejar", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.remoto);
        EXPECT_EQ(BaixarArquivo(pasta.path() + "/", c.remoto, "baixado.txt", "S", "N"), c.baixa);
        EXPECT_EQ(QFileInfo::exists(pasta.filePath("baixado.txt")), c.baixa);
        if (c.baixa) {
            EXPECT_EQ(ReadFile(pasta.filePath("baixado.txt")), "tabela");
        }
        // BaixarArquivo fetches nothing when the local file exists. Left in place, the file of the
        // first case would make the second return true without asking the server.
        QFile::remove(pasta.filePath("baixado.txt"));
    }
    NetOptions::setStallTimeout(parada);
    // The current folder belongs to the whole process, and pasta is deleted when the case ends.
    // Moving out first keeps later cases from starting in a folder that is gone.
    QDir::setCurrent(QDir::tempPath());
}

// A server that announces no length is held to the cap of the download's purpose all the same,
// and one that trickles above the stall floor to the purpose's time: the transfer is refused and
// nothing of it stays on the disk.
TEST_F(CepTest, BaixarArquivo_EveryDownloadHasACapAndATimeLimitFromItsPurpose)
{
    for (const TransferPurpose p :
         {TransferPurpose::Picture, TransferPurpose::SupportFile, TransferPurpose::UpdatePackage}) {
        EXPECT_GT(LimitsFor(p).maxBytes, 0);
        EXPECT_GT(LimitsFor(p).maxSeconds, 0);
    }
    // 64 << 20 is 67108864 bytes. The picture cap must be below the amount /semfim sends, or that
    // download would fit and not be refused.
    EXPECT_LT(LimitsFor(TransferPurpose::Picture).maxBytes, 64LL << 20);
    QTemporaryDir pasta;
    baixarDoHttps(pasta);
    // Lists the folder afresh at each call and includes hidden files, so a partial file under
    // another name is noticed too.
    const auto restos = [&] { return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden); };

    // 64 MB with no length announced, for a picture.
    EXPECT_FALSE(BaixarArquivo(pasta.path() + "/", "/semfim", "foto.bmp", "S", "N", true, nullptr, nullptr,
                               "N", nullptr, TransferPurpose::Picture));
    EXPECT_TRUE(restos().isEmpty()) << restos().join(", ").toStdString();

    // 600 bytes a second, over a time limit of two seconds.
    FileTransfer cliente;
    cliente.setServer(https.address(), {}, {});
    // Just the time is shortened, to 2 seconds; the size cap stays that of a support file, so it
    // is not what stops a reply of 600 bytes a second.
    cliente.setLimits({LimitsFor(TransferPurpose::SupportFile).maxBytes, 2});
    try {
        cliente.get("/devagar", pasta.filePath("lento.txt"));
        ADD_FAILURE() << "a trickle ran to its end";
    } catch (const TransferCancelled&) {
        ADD_FAILURE() << "cancelled";
    } catch (const NetError& e) {
        EXPECT_TRUE(e.message().contains("tempo limite de 2 segundos")) << e.message().toStdString();
    }
    EXPECT_TRUE(restos().isEmpty()) << restos().join(", ").toStdString();
    QDir::setCurrent(QDir::tempPath());
}

// Over HTTPS the digest beside the file is a check: only a file that matches it is kept.
TEST_F(CepTest, ConferirDigest_KeepsOnlyAFileWhoseDigestMatches)
{
    QTemporaryDir pasta;
    baixarDoHttps(pasta);
    const QByteArray pacote = "conteudo do pacote";
    const QByteArray hex = QCryptographicHash::hash(pacote, QCryptographicHash::Sha256).toHex();
    WriteFile(https.file("public/rerazaz/bom.zip"), pacote);
    WriteFile(https.file("public/rerazaz/bom.zip.sha256"), hex + "  bom.zip\n");
    // One byte longer than the package, while its digest file holds the digest of the shorter
    // content: the mismatch is the point.
    WriteFile(https.file("public/rerazaz/mau.zip"), pacote + "!");
    WriteFile(https.file("public/rerazaz/mau.zip.sha256"), hex + "  mau.zip\n");
    // No digest file is written for this one, so the result must be SemDigest and not Diferente.
    WriteFile(https.file("public/rerazaz/sem.zip"), pacote);
    const struct
    {
        const char* nome;
        ResultadoDigest esperado;
    } casos[] = {{"bom.zip", ResultadoDigest::Confere},
                 {"mau.zip", ResultadoDigest::Diferente},
                 {"sem.zip", ResultadoDigest::SemDigest}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(BaixarArquivo(pasta.path() + "/", QString("/public/rerazaz/") + c.nome, c.nome));
        EXPECT_EQ(ConferirDigest(pasta.path() + "/", QString("/public/rerazaz/") + c.nome, c.nome),
                  c.esperado);
        // Presence is compared with the result itself: the matching file stays, while both the
        // differing file and the one without a digest are removed.
        EXPECT_EQ(QFileInfo::exists(pasta.filePath(c.nome)), c.esperado == ResultadoDigest::Confere);
        // The fetched digest must not stay in the folder either, whatever the result.
        EXPECT_FALSE(QFileInfo::exists(pasta.filePath(QString(c.nome) + ".sha256")));
    }
    QDir::setCurrent(QDir::tempPath());
}

TEST_F(CepTest, BaixarArquivo_FetchesFromAnHttpsUpdateSourceToo)
{
    QTemporaryDir pasta;
    baixarDoHttps(pasta);
    WriteFile(https.file("public/util/tabela.txt"), "tabela");
    EXPECT_TRUE(BaixarArquivo(pasta.path() + "/", "/public/util/tabela.txt", "tabela.txt"));
    EXPECT_EQ(ReadFile(pasta.filePath("tabela.txt")), "tabela");
    EXPECT_FALSE(BaixarArquivo(pasta.path() + "/", "/public/util/falta.txt", "falta.txt"));
    ASSERT_EQ(mensagens->count(), 1) << "only the four reasons: the server's 404 is no error of its own";
    EXPECT_EQ(mensagens->last().kind, "STOP");
    // An update source whose certificate the authorities do not vouch for gives nothing.
    NetOptions::setCaFile({});
    // Saved under a new name because tabela.txt is already in the folder: asking for it again
    // would return true without contacting the server.
    EXPECT_FALSE(BaixarArquivo(pasta.path() + "/", "/public/util/tabela.txt", "outra.txt"));
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("outra.txt")));
    QDir::setCurrent(QDir::tempPath());
}

} // namespace
