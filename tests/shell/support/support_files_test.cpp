/*
 * Checks the start-up helpers that run SQL scripts, choose button picture packages and fetch help
 * files. The script tests work on the test database and answer the failure question through
 * scripted messages. The download tests point the network settings at a local FTP peer and replace
 * the help opener with a recorder, so no help viewer has to run. These settings and hooks are
 * process-wide, so the fixture's TearDown has to put them back.
 */
#include "../../core/net/peers.h"
#include "core/files/ajuda.h"
#include "core/net/servicos_rede.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/ui/message_service.h"
#include "shell/startup/support_files.h"
#include "support/zefra_test.h"

#include <gtest/gtest.h>

namespace {

TEST(PacotesBotoes, FollowTheModuleInTheirOrder)
{
    const auto pastas = [](const QString& modulo) {
        QStringList r;
        for (const PacoteBotoes& p : PacotesBotoes(modulo))
            r << p.pasta;
        return r;
    };
    const QStringList sempre{"caixa",         "control", "boletologo", "erp",
                             "frentedecaixa", "padaria", "relatorio",  "nivaro"};
    // The name contains Zefra and still gets the plain list, whereas ZEFRA alone adds a folder.
    EXPECT_EQ(pastas("Nivaro Rerazaz Zefra"), sempre) << "module conditions are exact";
    QStringList zefra = sempre;
    // Position 2 places the extra folder between control and boletologo, so its place in the order
    // is checked too.
    zefra.insert(2, "zefra");
    EXPECT_EQ(pastas("ZEFRA"), zefra);
    EXPECT_EQ(pastas("Nivaro Tarvel").last(), "gourmet") << "Tarvel is a part of the name";
    EXPECT_EQ(PacotesBotoes("PRODUCAO").last().aviso, "Instalando imagens produção");
    EXPECT_EQ(NomesSchemasCte().size(), 47);
}

TEST(ComandosScript, SplitsAtSemicolonsOutsideQuotes)
{
    // The input covers semicolons inside single quotes, inside double quotes after an escaped
    // quote, and inside backticks. The empty pieces of "; ;" vanish, and the last command counts
    // although no semicolon ends it.
    EXPECT_EQ(ComandosScript("insert into t values ('a;b');\n insert into t values (\"c;\\\"d\") ; ;create "
                             "table `x;y` (a int)"),
              (QStringList{"insert into t values ('a;b')", "insert into t values (\"c;\\\"d\")",
                           "create table `x;y` (a int)"}));
}

// Answers every question "SIM" after running the given action once (for a script that the
// user fixes while the question is on the screen).
class CorrigeNaPergunta : public ScriptedMessages
{
public:
    std::function<void()> acao;
    QString show(const MessageRequest& r) override
    {
        // std::exchange empties acao before calling it, so a second question doesn't repeat the
        // action. It runs before the base class answers, which means the repair is in place when
        // the next round starts.
        if (r.kind == "?" && acao)
            std::exchange(acao, nullptr)();
        return ScriptedMessages::show(r);
    }
};

class ScriptTest : public ZefraTest
{
protected:
    void SetUp() override
    {
        ZefraTest::SetUp();
        NomeUsuario = "ANA";
    }
};

TEST_F(ScriptTest, RunsTheScriptInOneUnitPassingOverWhatAlreadyExists)
{
    // The table exists beforehand, so the script's first statement can't succeed. The two rows
    // counted later show that the remaining statements still ran.
    db->exec("create table existente (a int)");
    EstadoVariaveis().MemoX = {"create table existente (a int);", "create table nova (a int) engine=innodb;",
                               "insert into nova values (1);", "insert into nova values (2);"};
    EXPECT_TRUE(ExecutarScript(nullptr, "nova"));
    EXPECT_EQ(count("select count(*) from nova"), 2);
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(ScriptTest, AFailureIsShownAndTheScriptRunAgainOnlyWhileTheUserSaysSo)
{
    db->exec("create table itens (a int) engine=innodb");
    // The first insert works and the second has no table. The zero rows expected below therefore
    // need a transactional engine, which is why itens is made as InnoDB.
    EstadoVariaveis().MemoX = {"insert into itens values (1);", "insert into falta values (1);"};
    mensagens->answer("NAO");
    EXPECT_FALSE(ExecutarScript(nullptr, "itens"));
    EXPECT_EQ(count("select count(*) from itens"), 0) << "the failed round is rolled back";
    ASSERT_EQ(mensagens->count(), 2);
    EXPECT_TRUE(mensagens->shown[0].text.startsWith(" criação de arquivo via script "));
    EXPECT_TRUE(mensagens->shown[1].text.startsWith(
        "ANA, (ExecutarScript) não foi possível executar o script da tabela (itens)"));

    // Fixed while the question is up: the next round runs the whole script once.
    auto servico = std::make_unique<CorrigeNaPergunta>();
    // The raw pointer is taken before ownership moves to the message service. It is used until the
    // former service is installed again, so the count is read before that step.
    CorrigeNaPergunta* corrige = servico.get();
    corrige->acao = [this] { db->exec("create table falta (a int) engine=innodb"); };
    auto anterior = MessageService::install(std::move(servico));
    EXPECT_TRUE(ExecutarScript(nullptr, "itens"));
    EXPECT_EQ(corrige->count(), 2) << "one error message and its question";
    MessageService::install(std::move(anterior));
    EXPECT_EQ(count("select count(*) from itens"), 1);
    EXPECT_EQ(count("select count(*) from falta"), 1);

    // Unanswered, the question's countdown says "SIM": the rounds are bounded.
    db->exec("drop table falta");
    // The row count stays at 1, the row of the successful run above: the failed rounds leave
    // nothing behind.
    EXPECT_FALSE(ExecutarScript(nullptr, "itens"));
    EXPECT_EQ(count("select count(*) from itens"), 1);
}

class AjudaDownloadTest : public ZefraTest
{
protected:
    void SetUp() override
    {
        ZefraTest::SetUp();
        // Comes before the assignments below, so that the test's own host and port are the last
        // values set.
        RestaurarServicosRede();
        PastaSistema = pasta.path();
        NomeUsuario = "ANA";
        HostDownload = ftp.address();
        UsuarioDownload = "loja";
        SenhaDownload = "segredo";
        Servicos().hostInternet = "127.0.0.1";
        Servicos().portaInternet = ftp.port;
        anterior = AbridorAjuda;
        // The recorder captures the fixture, so TearDown must replace it before the fixture is
        // destroyed. Returning true reports the file as opened.
        AbridorAjuda = [this](const QString& caminho, int topico) {
            abertos.push_back({caminho, topico});
            return true;
        };
    }
    void TearDown() override
    {
        AbridorAjuda = anterior;
        RestaurarServicosRede();
        // Leaves the process in a directory that outlasts pasta, which is deleted with the
        // fixture.
        QDir::setCurrent(QDir::tempPath());
        ZefraTest::TearDown();
    }
    QTemporaryDir pasta;
    FtpPeer ftp;
    std::function<bool(const QString&, int)> anterior;
    std::vector<std::pair<QString, int>> abertos;
};

TEST_F(AjudaDownloadTest, AMissingHelpFileIsFetchedThenOpenedAtItsTopic)
{
    WriteFile(ftp.file("public/basearq/help/help_nivaro_operacional.chm"), "ajuda");
    // The empty name stands for the operational help file, and the text "12" arrives at the opener
    // as the number 12.
    AbrirAjuda("12", "");
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_EQ(abertos[0].first, pasta.filePath("help/help_nivaro_operacional.chm"));
    EXPECT_EQ(abertos[0].second, 12);
    EXPECT_EQ(ReadFile(pasta.filePath("help/help_nivaro_operacional.chm")), "ajuda");

    // The server doesn't hold this file: the list of opened files stays at one and the user gets
    // one message.
    AbrirAjuda("3", "falta.chm");
    EXPECT_EQ(abertos.size(), 1u);
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->last().text.startsWith("ANA, não consegui baixar da internet (falta.chm)"));
}

TEST_F(AjudaDownloadTest, ButtonPicturesAreUnpackedIntoTheirFoldersAndThePackagesRemoved)
{
    QTemporaryDir trabalho;
    // The folder name doubles as the file's content, so a picture unpacked into the wrong folder
    // would be noticed. The zip stores it as img/caixa1.bmp, but it is expected directly in
    // btn/caixa.
    for (const char* w : {"caixa", "control"}) {
        const QString zip = trabalho.filePath(QString(w) + ".zip");
        WriteFile(trabalho.filePath(QString(w) + "1.bmp"), w);
        QProcess::execute("/usr/bin/python3",
                          {"-c",
                           "import zipfile,sys; z=zipfile.ZipFile(sys.argv[1],'w'); "
                           "z.write(sys.argv[2],'img/'+sys.argv[3]); z.close()",
                           zip, trabalho.filePath(QString(w) + "1.bmp"), QString(w) + "1.bmp"});
        WriteFile(ftp.file(QString("public/btn/") + w + "/" + w + ".zip"), ReadFile(zip));
    }
    InstalarImagensBotoes();
    EXPECT_EQ(ReadFile(pasta.filePath("btn/caixa/caixa1.bmp")), "caixa");
    EXPECT_EQ(ReadFile(pasta.filePath("btn/control/control1.bmp")), "control");
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("btn/caixa/caixa.zip")));
    // The packages the server lacks were each told to the user; nothing stops.
    EXPECT_GT(mensagens->count(), 0);
}

} // namespace
