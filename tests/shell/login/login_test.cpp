#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/db/tabela_log.h"
#include "core/files/ajuda.h"
#include "core/session/globais.h"
#include "core/session/login_password.h"
#include "core/session/login_routines.h"
#include "core/session/qv_tempo.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "core/text/password_transform.h"
#include "fiscal/nfce/issuing/reenvio_nfce.h"
#include "platform/sql/fault_injection.h"
#include "platform/ui/message_service.h"
#include "schema/generico_db.h"
#include "schema/structuring.h"
#include "shell/login/login_frame.h"
#include "shell/main/menu_principal.h"
#include "shell/startup/support_files.h"
#include "shell/startup/variaveis.h"
#include "support/qvdb_connections.h"
#include "support/zefra_test.h"
#include "widgets/frm_aviso.h"
#include "widgets/glyphs.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

// The login over the tables the program's start has made before anybody logs in, copied from
// the schema's template, driven by the keyboard as a user would: nickname, Enter, password, Enter.
class LoginTest : public ZefraTest
{
protected:
    QString hint() const override { return "lg"; }
    bool scratch() const override { return true; }
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        pasta = PastaSistema;
        QDir().mkpath(PastaSistema);
        VariaveisGlobais().NomeModulo = "Nivaro Rerazaz Zefra";
        VariaveisGlobais().MostrarProgressoEstrutura = "N";
        // The messenger's window opens after the login's own steps: here it opens nothing.
        JanelasDaSessao().abrirMensageiro = [] { return true; };

        // The shared tables the login reads and writes, from the first supervisor to the log-off,
        // and this machine's settings tables.
        tabelas({"atendcli",      "cfblob",         "configgeral", "configpramvex",  "configtablet",
                 "dolar",         "empresa",        "estoque",     "estoqueunidade", "formapag",
                 "grade",         "grademovimento", "grupo",       "ibptax",         "serie",
                 "subgrupo",      "usuario",        "vendedor",    "vensenblob",     "visiemp",
                 "zuvizorureriv", "ajustea0",       "cfbalcaoa0",  "cfgrlbloba0",    "configgrla0",
                 "temppagara0"});
        // The tables the program's start makes before anybody logs in.
        CriarTabelaLog();
        GenericoDbGlobal().CriaConfigDolmex();
        QvDbGlobal().CriaConfigVersao(&QvDbGlobal().Local);
        VerificarConfiguracaoMaquina();
    }

    void TearDown() override
    {
        // A case that stopped before letting its held NFC-e pass go.
        if (soltar.joinable())
            soltarReenvio();
        if (FrameSenhaEntrada)
            delete FrameSenhaEntrada.data();
        // Only the folder this test made: an empty path would name the current folder.
        if (!pasta.isEmpty())
            QDir(pasta).removeRecursively();
        // The openers this test registered, as the program's start-up would.
        JanelasDaSessao().abrirMensageiro = {};
        TMenuPrincipal::AbrirLoginPrincipal() = {};
        // A login switches the background clock on: it would tick into the next case's database
        // (the timers object of an earlier start-up lives as long as the process).
        PararTimers();
        ZefraTest::TearDown();
    }

    // Opens a new login and types the nickname and the password, each ended by Enter.
    TFrameSenhaEntrada* entrar(const QString& apelido, const QString& senha)
    {
        TFrameSenhaEntrada* f = abrir();
        digitar(f, apelido, senha);
        return f;
    }
    // The two halves of entrar(), for a case that does something between them (opening a login
    // is a log-off).
    TFrameSenhaEntrada* abrir()
    {
        TFrameSenhaEntrada* f = AbrirLogin(nullptr, nullptr);
        QObject::connect(f, &TFrameSenhaEntrada::menuAtivado, f, [this] { ++menus; });
        return f;
    }
    void digitar(TFrameSenhaEntrada* f, const QString& apelido, const QString& senha)
    {
        QTest::keyClicks(f->ApelidoAcesso, apelido);
        QTest::keyClick(f->ApelidoAcesso, Qt::Key_Return);
        QTest::keyClicks(f->SenhaAcesso, senha);
        QTest::keyClick(f->SenhaAcesso, Qt::Key_Return);
    }

    // A user holding the right "vendaincluir" with the status given ("" : no rights rows at all).
    void criarUsuario(const QString& apelido, const QString& armazenada, const QString& status = "T")
    {
        db->exec("insert into vendedor (apelido,nome,tipousuario,direitosenha,empresa) values ('" + apelido +
                 "','" + apelido + "','VENDEDOR'," + ColocarAspas(armazenada) + ",'LOJA')");
        db->exec("update vendedor set id_vendedor=recno where id_vendedor is null or id_vendedor=0");
        if (!status.isEmpty())
            db->exec(
                "insert into vensenblob (id_vendedor,nome,status,data) select id_vendedor,'vendaincluir','" +
                status + "',curdate() from vendedor where apelido='" + apelido + "'");
    }

    QString armazenada(const QString& apelido)
    {
        return db->value("select direitosenha from vendedor where apelido='" + apelido + "'");
    }
    QString ultimoLog(const QString& operacao)
    {
        return db->value("select Detalhe from " +
                         NomeTabelaLogDe(QDate::fromString(db->value("select curdate()"), "yyyy-MM-dd")) +
                         " where Operacao='" + operacao + "' order by recno desc limit 1");
    }

    // A background NFC-e pass at work for the user "ANA" of the company LOJA: an offline note of
    // this machine starts it, and another connection's lock on the company table holds it at its
    // first reading (the emitter's row) until soltarReenvio(), or at most a while when the step
    // under test is waiting for the pass.
    void prenderReenvio()
    {
        tabelas({"danfe", "venda"});
        db->exec("insert into venda (empresa,numero,maquina) values ('LOJA','000100'," +
                 ColocarAspas(CodigoMaquina) + ")");
        db->exec(
            "insert into danfe (empresa,maquina,numero,autorizacao,tiponfcnfe,qttentou) values ('LOJA'," +
            ColocarAspas(CodigoMaquina) + ",'000100','NFCEOFFLINE','NFC',0)");
        NomeUsuario = "ANA";
        empresaAntes = EmpresaPadrao;
        EmpresaPadrao = "LOJA";
        tabelaLog = NomeTabelaLogDe(QDate::fromString(db->value("select curdate()"), "yyyy-MM-dd"));
        logAntes = db->value("select coalesce(max(recno),0) from " + tabelaLog);

        trava = db->connect();
        trava->execute("lock tables empresa write");
        VerificarReenvioNFCe();
        devolvido = false;
        soltar = std::thread([this] {
            std::unique_lock<std::mutex> l(m);
            cv.wait_for(l, std::chrono::seconds(2), [this] { return devolvido; });
            trava->execute("unlock tables");
        });
    }

    // Called once the step under test has returned: whether the pass was still running then. The
    // pass is let go and has ended when this returns.
    bool soltarReenvio()
    {
        const bool emAndamento = ReenvioNFCeEmAndamento();
        {
            std::lock_guard<std::mutex> l(m);
            devolvido = true;
        }
        cv.notify_one();
        soltar.join();
        trava.reset();
        EsperarReenvioNFCe();
        EmpresaPadrao = empresaAntes;
        return emAndamento;
    }

    // The user of the held pass's message (no certificate: it cannot reach SEFAZ and says so to
    // the user it started with), among the log rows written after prenderReenvio() and before the
    // row `ate` ("" : up to the last).
    QString usuarioDoAvisoDoReenvio(const QString& ate = {})
    {
        return db->value("select Usuario from " + tabelaLog + " where recno>" + logAntes +
                         (ate.isEmpty() ? QString() : " and recno<" + ate) +
                         " and Detalhe like '%ANA, não foi possível conectar a Sefaz%'");
    }

    QString pasta;
    int menus = 0;

    QString empresaAntes;
    QString tabelaLog;
    QString logAntes;
    std::unique_ptr<Connection> trava;
    std::mutex m;
    std::condition_variable cv;
    bool devolvido = false;
    std::thread soltar;
};

TEST_F(LoginTest, FirstLoginCreatesTheSupervisorWithEveryRight)
{
    TFrameSenhaEntrada* f = AbrirLogin(nullptr, nullptr);
    EXPECT_EQ(f->windowTitle(), " Primeira Senha");
    // The frame has no title bar: the panel says it, and what the first login does.
    EXPECT_EQ(f->LbTituloLogin->text(), "Primeira Senha");
    EXPECT_TRUE(f->LbPrimeiraSenha->isVisible());
    EXPECT_TRUE(f->LbPrimeiraSenha->text().contains("supervisor"));
    delete f;

    entrar("ana", "segredo");
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(NomeUsuario, "ANA");
    EXPECT_EQ(db->value("select tipousuario from vendedor where apelido='ANA'"), "SUPERVISOR");
    const QString forma = armazenada("ANA");
    EXPECT_TRUE(SenhaEmHash(forma));
    EXPECT_TRUE(SenhaConfere("SEGREDO", forma));
    EXPECT_GT(VariaveisGlobais().ListaDireitos.size(), 100);
    EXPECT_EQ(db->value("select count(*) from vensenblob where status<>'T'"), "0");
    EXPECT_TRUE(ultimoLog("Senha").contains("Inclusão de Primeira Senha"));
    EXPECT_TRUE(QFile::exists(PastaSistema + "/nivarorerazazzefra.txt"));
}

TEST_F(LoginTest, ALongTitleIsShownWholeAtTheHeadOfTheLogin)
{
    TFrameSenhaEntrada* f = AbrirLogin(nullptr, nullptr);
    f->show();
    const QString titulo = "Nivaro Rerazaz Zefra - Drogaria e Perfumaria Exemplo da Esquina Ltda - Acesso";
    f->setWindowTitle(titulo);
    QCoreApplication::processEvents();
    QLabel* l = f->LbTituloLogin;
    EXPECT_EQ(l->text(), titulo);
    const QRect necessario = QFontMetrics(l->font()).boundingRect(QRect(0, 0, l->width(), 10000),
                                                                  Qt::AlignCenter | Qt::TextWordWrap, titulo);
    EXPECT_LE(necessario.width(), l->width()) << "no end of the title is cut";
    EXPECT_LE(necessario.height(), l->height()) << "every line of it shows";
    EXPECT_TRUE(f->rect().contains(l->geometry().translated(l->parentWidget()->pos())));
    delete f;
}

TEST_F(LoginTest, FirstNicknameLongerThanItsColumnIsRefusedBeforeAnythingIsWritten)
{
    const QString longo = QString("A").repeated(41);
    entrar(longo, "segredo");
    EXPECT_EQ(menus, 0);
    EXPECT_TRUE(NomeUsuario.isEmpty());
    EXPECT_TRUE(mensagens->last().text.contains("no máximo 40")) << mensagens->last().text.toStdString();
    EXPECT_EQ(db->value("select count(*) from vendedor where tipousuario='SUPERVISOR'"), "0");
    EXPECT_EQ(db->value("select count(*) from vendedor where apelido like 'AAAA%'"), "0");
    EXPECT_EQ(db->value("select count(*) from vensenblob"), "0");

    // Forty letters fit, and log in at once.
    delete FrameSenhaEntrada.data();
    entrar(QString("B").repeated(40), "segredo");
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(NomeUsuario, QString("B").repeated(40));
}

TEST_F(LoginTest, FirstSupervisorIsCreatedWholeOrNotAtAll)
{
    // The password update fails: the supervisor row and its rights written before go too.
    FaultInjection::add({"set direitosenha", "Lock wait timeout exceeded", 1205, 4});
    entrar("ana", "segredo");
    FaultInjection::clear();
    EXPECT_EQ(menus, 0);
    EXPECT_TRUE(
        mensagens->saw("Não foi possível criar o supervisor ANA, nada foi gravado. Tente outra vez !!!"));
    EXPECT_EQ(db->value("select count(*) from vendedor where apelido='ANA'"), "0");
    EXPECT_EQ(db->value("select count(*) from vensenblob"), "0");

    delete FrameSenhaEntrada.data();
    entrar("ana", "segredo");
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(db->value("select count(*) from vendedor where tipousuario='SUPERVISOR'"), "1");
}

TEST_F(LoginTest, RefusesWithTheMessageAndLeavesNobodyLoggedIn)
{
    criarUsuario("BETO", GerarHashSenha("1234"));
    criarUsuario("CAIO", GerarHashSenha("1234"));
    db->exec("insert into usuario (usuario,bloqueio) values ('CAIO','S')");
    criarUsuario("DITO", GerarHashSenha("1234"));
    db->exec("update vendedor set demissao='2026-11-30' where apelido='DITO'");
    // A placeholder date of old rows is no dismissal: EDU logs in (checked below).
    criarUsuario("EDU", GerarHashSenha("1234"));
    db->exec("update vendedor set demissao='1800-01-01' where apelido='EDU'");
    const QString hashBeto = armazenada("BETO");
    const struct
    {
        const char* caso;
        QString apelido;
        QString senha;
        QString mensagem;
        QString log;
    } casos[] = {
        {"wrong password", "BETO", "9999", "BETO, sua senha não confere, fale com seu Gerente.",
         "Senha Incorreta"},
        {"stored hash typed", "BETO", hashBeto, "BETO, sua senha não confere, fale com seu Gerente.",
         "Senha Incorreta"},
        {"unknown nickname", "NINGUEM", "1234", "Nome de usuário não encontrado", "Usuário Incorreto"},
        {"pattern as nickname", "%", "1234", "Nome de usuário não encontrado", "Usuário Incorreto"},
        {"quote in nickname", "BETO' or '1'='1", "1234", "Nome de usuário não encontrado",
         "Usuário Incorreto"},
        {"blocked user",
         "CAIO",
         "1234",
         "CAIO, este usuário foi bloqueado pelo supervisor entre em contato com o ele !!!",
         {}},
        {"dismissed user", "DITO", "1234",
         "DITO, este usuário foi demitido e não pode mais entrar no sistema !!!", "Usuário Demitido"},
        {"dismissed user with a wrong password", "DITO", "9999",
         "DITO, sua senha não confere, fale com seu Gerente.", "Senha Incorreta"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        mensagens->shown.clear();
        entrar(c.apelido, c.senha);
        EXPECT_EQ(menus, 0);
        EXPECT_TRUE(NomeUsuario.isEmpty());
        ASSERT_EQ(mensagens->count(), 1);
        EXPECT_EQ(mensagens->last().text, c.mensagem);
        EXPECT_EQ(mensagens->last().colour, QColor(255, 0, 0));
        if (!c.log.isEmpty()) {
            EXPECT_TRUE(ultimoLog("Senha").endsWith(c.log));
        }
    }
    EXPECT_EQ(armazenada("BETO"), hashBeto);

    mensagens->shown.clear();
    entrar("EDU", "1234");
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(NomeUsuario, "EDU");
}

TEST_F(LoginTest, GoodLoginLoadsTheUserAndOnlyTheGrantedRights)
{
    const struct
    {
        const char* apelido;
        QString status;
        QStringList direitos;
    } casos[] = {
        {"BETO", "T", {"vendaincluir"}},
        {"DUDA", "F", {}}, // a withheld right is no right
        {"EDU", "", {}},   // no rights rows at all
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.apelido);
        criarUsuario(c.apelido, GerarHashSenha("1234"), c.status);
        VariaveisGlobais().ListaDireitos = QStringList{"sobra"};
        menus = 0;
        NomeUsuario.clear();
        QFile::remove(PastaSistema + "/nivarorerazazzefra.txt"); // each a clean start
        TFrameSenhaEntrada* f = entrar(QString(c.apelido).toLower(), "1234");
        EXPECT_EQ(menus, 1);
        EXPECT_TRUE(mensagens->shown.empty());
        EXPECT_EQ(NomeUsuario, c.apelido);
        EXPECT_EQ(SenhaUsuario, "1234");
        EXPECT_EQ(EmpresaUsuario, "LOJA");
        EXPECT_EQ(VariaveisGlobais().ListaDireitos, c.direitos);
        EXPECT_TRUE(ultimoLog("Senha").endsWith("Acesso ao Sistema [Nivaro Rerazaz Zefra]"));
        EXPECT_LT(f->y(), 0); // moved off screen until the next log-off
    }
}

// The workstation's default company is the one its settings name, else the company of the user
// who logs in: a fresh machine names none, and its cash desk must still find the shop's products.
TEST_F(LoginTest, TheDefaultCompanyIsTheMachinesElseTheUsersOwn)
{
    criarUsuario("BETO", GerarHashSenha("1234"));
    const struct
    {
        const char* local;
        const char* padrao;
    } casos[] = {{"", "LOJA"}, {"MATRIZ", "MATRIZ"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.local);
        db->exec("update configgrla0 set empresalocal=" + ColocarAspas(c.local));
        NomeUsuario.clear();
        EmpresaPadrao.clear();
        QFile::remove(PastaSistema + "/nivarorerazazzefra.txt");
        entrar("beto", "1234");
        EXPECT_TRUE(mensagens->shown.empty());
        EXPECT_EQ(NomeUsuario, "BETO");
        EXPECT_EQ(EmpresaPadrao, c.padrao);
        EXPECT_EQ(EmpresaUsuario, "LOJA");
    }
}

TEST_F(LoginTest, OldStoredFormsOpenOnceAndAreRehashed)
{
    const struct
    {
        const char* apelido;
        QString forma;
    } antigos[] = {
        {"VINTE", CodificarSenha("SENHA1", 20)},
        {"DEZ", CodificarSenha("SENHA1", 10)},
        {"PLANO", "SENHA1"},
    };
    for (const auto& a : antigos)
        criarUsuario(a.apelido, a.forma);
    for (const auto& a : antigos) {
        SCOPED_TRACE(a.apelido);
        if (a.forma != "SENHA1") {
            entrar(a.apelido, a.forma); // the stored form itself is no password
            EXPECT_EQ(menus, 0);
            EXPECT_EQ(armazenada(a.apelido), a.forma);
        }
        QFile::remove(PastaSistema + "/nivarorerazazzefra.txt"); // each a clean start
        entrar(a.apelido, "senha1");
        EXPECT_EQ(menus, 1);
        EXPECT_TRUE(SenhaEmHash(armazenada(a.apelido)));
        EXPECT_TRUE(SenhaConfere("SENHA1", armazenada(a.apelido)));
        menus = 0;
        NomeUsuario.clear();
    }
}

TEST_F(LoginTest, MasterPasswordIsOffUntilSetAndNeverRehashesTheRow)
{
    criarUsuario("BETO", CodificarSenha("1234", 20));
    criarUsuario("CAIO", GerarHashSenha("1234"));
    db->exec("insert into usuario (usuario,bloqueio) values ('CAIO','S')");
    entrar("BETO", "MESTRE01");
    EXPECT_EQ(menus, 0);

    DefinirSenhaMestra("MESTRE01");
    EXPECT_TRUE(SenhaEmHash(db->value("select SenhaMestra from configgeral")));
    entrar("CAIO", "MESTRE01");
    EXPECT_EQ(menus, 0);
    entrar("BETO", "MESTRE01");
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(armazenada("BETO"), CodificarSenha("1234", 20));

    DefinirSenhaMestra({});
    menus = 0;
    entrar("BETO", "MESTRE01");
    EXPECT_EQ(menus, 0);
}

TEST_F(LoginTest, PasswordChangeChecksTheOldOneAndStoresAHash)
{
    criarUsuario("BETO", GerarHashSenha("1234"));
    TFrameSenhaEntrada* f = AbrirLogin(nullptr, nullptr);
    QTest::keyClicks(f->ApelidoAcesso, "BETO");
    f->BtSenhaTrocar->click();
    ASSERT_TRUE(f->PnSenhaNova->isVisible());
    EXPECT_EQ(f->ApelidoNovo->text(), "BETO");

    const auto trocar = [&](const QString& antiga, const QString& nova, const QString& repetida) {
        mensagens->shown.clear();
        for (QLineEdit* e : {f->SenhaAntiga, f->SenhaNova, f->RepitaSenha})
            e->clear();
        QTest::keyClicks(f->SenhaAntiga, antiga);
        QTest::keyClick(f->SenhaAntiga, Qt::Key_Return);
        QTest::keyClicks(f->SenhaNova, nova);
        QTest::keyClick(f->SenhaNova, Qt::Key_Return);
        QTest::keyClicks(f->RepitaSenha, repetida);
        QTest::keyClick(f->RepitaSenha, Qt::Key_Return);
    };
    trocar("9999", "abcd", "abcd");
    EXPECT_EQ(mensagens->last().text, "BETO sua senha não confere, verifique !!!");
    trocar("1234", "abcd", "abce");
    EXPECT_EQ(mensagens->last().text, "BETO a senha nova está diferente do valor repetido !!!");
    EXPECT_TRUE(SenhaConfere("1234", armazenada("BETO")));

    // The server refuses the new password: the user is told so, and the old one still opens.
    FaultInjection::add({.sqlContains = "update vendedor set direitosenha",
                         .message = "Erro de teste",
                         .errorNumber = 1105,
                         .times = 100});
    trocar("1234", "abcd", "abcd");
    FaultInjection::clear();
    EXPECT_EQ(mensagens->last().text,
              "BETO não foi possível gravar a senha nova, a senha antiga continua valendo !!!");
    EXPECT_FALSE(mensagens->saw("sua senha foi alterada tecle (enter) !!!"));
    EXPECT_TRUE(f->PnSenhaNova->isVisible());
    EXPECT_TRUE(SenhaConfere("1234", armazenada("BETO")));
    EXPECT_FALSE(ultimoLog("Senha Alterar").endsWith("Alteração de Senha"));

    trocar("1234", "abcd", "abcd");
    EXPECT_EQ(mensagens->last().text, "sua senha foi alterada tecle (enter) !!!");
    EXPECT_TRUE(f->PnEntradaSenha->isVisible());
    EXPECT_TRUE(SenhaEmHash(armazenada("BETO")));
    EXPECT_TRUE(SenhaConfere("ABCD", armazenada("BETO")));
    EXPECT_TRUE(ultimoLog("Senha Alterar").endsWith("Alteração de Senha"));
}

TEST_F(LoginTest, EveryButtonOfTheThreePanelsShowsItsGlyph)
{
    TFrameSenhaEntrada* f = AbrirLogin(nullptr, nullptr);
    const std::pair<const char*, QList<QPushButton*>> glifos[] = {
        {"Teclado32",
         {f->BtSenha, f->BtSenhaAntiga, f->BtRepitaSenha, f->BtSenhaNova, f->BtSenhaEmail, f->BtEmail}},
        {"mala48", {f->BtConfigurar}},
        {"saida48", {f->BtSaidaSenha, f->BtEmailSaida, f->BtTrocarSenhaSaida}},
        {"Siga48", {f->BtSenhaSiga, f->BtTrocarSenhaSiga}},
        {"Ok48", {f->BtSenhaTrocar}},
        {"Salvar48", {f->BtEmailGravar}},
    };
    // Each panel as its button shows it: every button with its glyph, whole inside the panel.
    const auto conferir = [&](QFrame* painel) {
        SCOPED_TRACE(painel->objectName().toStdString());
        ASSERT_TRUE(painel->isVisible());
        for (const auto& [glifo, botoes] : glifos) {
            const QImage esperado = DesenharGlifo(glifo).convertToFormat(QImage::Format_ARGB32);
            for (QPushButton* b : botoes) {
                if (b->parentWidget() != painel)
                    continue;
                SCOPED_TRACE(b->objectName().toStdString());
                ASSERT_FALSE(b->icon().isNull());
                EXPECT_EQ(b->icon().pixmap(esperado.size()).toImage().convertToFormat(QImage::Format_ARGB32),
                          esperado);
                EXPECT_TRUE(painel->rect().contains(b->geometry())) << glifo;
            }
        }
    };
    conferir(f->PnEntradaSenha);
    f->BtConfigurar->click();
    conferir(f->PnConfig);
    f->BtEmailSaida->click();
    QTest::keyClicks(f->ApelidoAcesso, "BETO");
    f->BtSenhaTrocar->click();
    conferir(f->PnSenhaNova);
}

TEST_F(LoginTest, EmailSignatureIsShownAfterThePasswordAndSavedOnlyWhenTheValidatorPassesIt)
{
    criarUsuario("BETO", GerarHashSenha("1234"));
    db->exec("update vendedor set EmailAssinatura='beto@loja.com.br' where apelido='BETO'");
    TFrameSenhaEntrada* f = AbrirLogin(nullptr, nullptr);
    f->BtConfigurar->click();
    ASSERT_TRUE(f->PnConfig->isVisible());
    EXPECT_EQ(f->ApelidoConfig->findText("BETO"), 0);

    QTest::keyClicks(f->ApelidoConfig, "beto");
    QTest::keyClick(f->ApelidoConfig, Qt::Key_Return);
    QTest::keyClicks(f->SenhaConfig, "9999");
    QTest::keyClick(f->SenhaConfig, Qt::Key_Return);
    EXPECT_EQ(mensagens->last().text, "BETO senha não confere verifique !!!");
    EXPECT_TRUE(f->EmailAssinatura->text().isEmpty());
    f->SenhaConfig->clear();
    QTest::keyClicks(f->SenhaConfig, "1234");
    QTest::keyClick(f->SenhaConfig, Qt::Key_Return);
    EXPECT_EQ(f->EmailAssinatura->text(), "beto@loja.com.br");

    // The e-mail fields' own validator judges the address and says why it refuses it.
    const struct
    {
        const char* caso;
        QString email;
        QString mensagem;
    } recusados[] = {
        {"accented letter", "joão@loja.com.br", " não é permitido usar [ ã ] por favor verifique !!!"},
        {"no at sign", "beto.loja.com.br", " formato do email incorreto !!!"},
    };
    for (const auto& c : recusados) {
        SCOPED_TRACE(c.caso);
        mensagens->shown.clear();
        f->EmailAssinatura->clear();
        // Typed key by key; a letter outside ASCII goes as the text of its key press.
        for (const QChar letra : c.email)
            QTest::sendKeyEvent(QTest::Click, f->EmailAssinatura, Qt::Key_unknown, QString(letra),
                                Qt::NoModifier);
        QTest::mouseClick(f->BtEmailGravar, Qt::LeftButton);
        ASSERT_GE(mensagens->count(), 1);
        EXPECT_EQ(mensagens->shown.front().text, c.mensagem);
        EXPECT_TRUE(f->PnConfig->isVisible());
        EXPECT_EQ(db->value("select EmailAssinatura from vendedor where apelido='BETO'"), "beto@loja.com.br");
    }

    // The server refuses the update: the signature stays, and the user is not told otherwise.
    mensagens->shown.clear();
    f->EmailAssinatura->clear();
    QTest::keyClicks(f->EmailAssinatura, "outro@loja.com.br");
    FaultInjection::add({.sqlContains = "update vendedor set emailassinatura",
                         .message = "Erro de teste",
                         .errorNumber = 1105,
                         .times = 100});
    QTest::mouseClick(f->BtEmailGravar, Qt::LeftButton);
    FaultInjection::clear();
    EXPECT_EQ(mensagens->last().text,
              "BETO não foi possível gravar a assinatura de e-mail, nada foi alterado !!!");
    EXPECT_FALSE(mensagens->saw("Sua assinatura de e-mail foi alterada !!!"));
    EXPECT_TRUE(f->PnConfig->isVisible());
    EXPECT_EQ(db->value("select EmailAssinatura from vendedor where apelido='BETO'"), "beto@loja.com.br");

    mensagens->shown.clear();
    f->EmailAssinatura->clear();
    QTest::keyClicks(f->EmailAssinatura, "Beto@Loja.com.br;caixa@loja.com.br");
    QTest::mouseClick(f->BtEmailGravar, Qt::LeftButton);
    EXPECT_EQ(mensagens->last().text, "Sua assinatura de e-mail foi alterada !!!");
    EXPECT_EQ(mensagens->last().colour, QColor(255, 255, 0));
    EXPECT_EQ(db->value("select EmailAssinatura from vendedor where apelido='BETO'"),
              "Beto@Loja.com.br;caixa@loja.com.br");
    EXPECT_TRUE(f->PnEntradaSenha->isVisible());
    EXPECT_TRUE(ultimoLog("Senha email").endsWith("Alteração de Assinatura"));
}

TEST_F(LoginTest, LoginThroughTheMainWindowShowsTheAreasAndLogOffReturnsToTheLogin)
{
    criarUsuario("BETO", GerarHashSenha("1234"));
    // Already the edition's word: opening the first area starts no second database activation.
    VariaveisGlobais().SistemaAtivo = "Zefra";
    RegistrarLoginPrincipal();
    TMenuPrincipal janela;
    janela.EntradaSenha();
    auto* login = qobject_cast<TFrameSenhaEntrada*>(janela.FrameLogin());
    ASSERT_TRUE(login);
    EXPECT_TRUE(janela.MenuErp->isHidden());

    QTest::keyClicks(login->ApelidoAcesso, "beto");
    QTest::keyClick(login->ApelidoAcesso, Qt::Key_Return);
    QTest::keyClicks(login->SenhaAcesso, "1234");
    QTest::keyClick(login->SenhaAcesso, Qt::Key_Return);

    ASSERT_EQ(NomeUsuario, "BETO");
    EXPECT_FALSE(janela.MenuErp->isHidden());
    QStringList areas;
    for (int i = 0; i < janela.MenuErp->count(); ++i)
        areas << janela.MenuErp->item(i)->text();
    EXPECT_EQ(areas, QStringList({"Zefra", "Estoque", "Módulos", "Fiscal", "Tabelas", "Relatórios",
                                  "Utilitários", "Vídeo aula", "Atualizar"}));
    EXPECT_EQ(janela.windowTitle(), TituloUsuarioAtivo());
    EXPECT_TRUE(TemDireito("vendaincluir", false));
    db->exec(
        "insert into usuario (usuario,sistema,dataatividade) values ('BETO','Nivaro Rerazaz Zefra',now())");

    EXPECT_FALSE(janela.close()); // logs off instead of closing

    EXPECT_TRUE(NomeUsuario.isEmpty());
    EXPECT_FALSE(TemDireito("vendaincluir", false)) << "the rights leave with the user";
    EXPECT_FALSE(janela.windowTitle().contains("BETO")) << janela.windowTitle().toStdString();
    EXPECT_TRUE(TipoUsuarioAtivo.isEmpty());
    EXPECT_TRUE(janela.MenuErp->isHidden());
    auto* novo = qobject_cast<TFrameSenhaEntrada*>(janela.FrameLogin());
    ASSERT_TRUE(novo);
    EXPECT_NE(novo, login);
    EXPECT_TRUE(novo->isVisible());
    EXPECT_TRUE(novo->PnEntradaSenha->isVisible());
    EXPECT_GE(novo->ApelidoAcesso->findText("Beto"), 0);
    EXPECT_FALSE(QFile::exists(PastaSistema + "/nivarorerazazzefra.txt"));
    EXPECT_EQ(db->value("select parada from usuario where usuario='BETO'"), "N");
    EXPECT_EQ(db->value("select count(*) from usuario where usuario='BETO' and dataatividade is null and "
                        "logoff is not null"),
              "1");
    EXPECT_TRUE(ultimoLog("Saída").endsWith("Saída do Módulo Nivaro Rerazaz Zefra"));

    // Leaving from the login ends the program through the main window's exit timer.
    mensagens->answer("NAO");
    novo->BtSaidaSenha->click();
    EXPECT_TRUE(janela.TimerSaidaSenha->isActive());
    janela.TimerSaidaSenha->stop();
}

// A log-off meets the background NFC-e pass at work. The pass's rows carry the user who was there;
// the user leaves only after it has ended.
TEST_F(LoginTest, LogOffWaitsForTheRunningNFCeResendBeforeTheUserLeaves)
{
    TFrameSenhaEntrada* f = AbrirLogin(nullptr, nullptr);
    prenderReenvio();
    ASSERT_TRUE(ReenvioNFCeEmAndamento());

    f->EditarSenha(nullptr, 0);
    EXPECT_FALSE(soltarReenvio());

    EXPECT_TRUE(NomeUsuario.isEmpty());
    // Every row after the log-off's own is the pass's; none of them came after the user left.
    const QString saida =
        db->value("select recno from " + tabelaLog + " where Operacao='Saída' and recno>" + logAntes);
    ASSERT_FALSE(saida.isEmpty());
    EXPECT_EQ(db->value("select count(*) from " + tabelaLog + " where recno>" + saida), "0");
    EXPECT_EQ(usuarioDoAvisoDoReenvio(saida), "Ana");
}

// The login screen keeps the pass going: the next good login meets one at work, and the new user's
// values are written only after it has ended, so its rows keep the user it started with.
TEST_F(LoginTest, LoginWaitsForTheRunningNFCeResendBeforeTheNewUserIsSet)
{
    criarUsuario("BETO", GerarHashSenha("1234"));
    TFrameSenhaEntrada* f = abrir();
    prenderReenvio();
    ASSERT_TRUE(ReenvioNFCeEmAndamento());

    digitar(f, "beto", "1234");
    EXPECT_FALSE(soltarReenvio());

    EXPECT_EQ(menus, 1);
    EXPECT_EQ(NomeUsuario, "BETO");
    EXPECT_EQ(usuarioDoAvisoDoReenvio(), "Ana");
}

TEST_F(LoginTest, EscLeavesTheProgramFromAnyBox)
{
    criarUsuario("BETO", GerarHashSenha("1234"));
    mensagens->answer("NAO");
    TFrameSenhaEntrada* f = AbrirLogin(nullptr, nullptr);
    int saidas = 0;
    QObject::connect(f, &TFrameSenhaEntrada::saidaPedida, f, [&] { ++saidas; });
    QTest::keyClick(f->SenhaAcesso, Qt::Key_Escape);
    EXPECT_EQ(saidas, 1);
    EXPECT_TRUE(mensagens->saw("Gostaria de fazer backup para fora do computador Agora ?"));
}

TEST_F(LoginTest, F1AndTheRightButtonOpenTheHelp)
{
    QDir().mkpath(PastaSistema + "/help");
    QFile ajuda(PastaSistema + "/help/" + ArquivoAjudaPadrao);
    ASSERT_TRUE(ajuda.open(QIODevice::WriteOnly));
    ajuda.close();
    QStringList abertos;
    const auto anterior = AbridorAjuda;
    AbridorAjuda = [&](const QString& caminho, int topico) {
        abertos << QFileInfo(caminho).fileName() + "#" + QString::number(topico);
        return true;
    };
    TFrameSenhaEntrada* f = AbrirLogin(nullptr, nullptr);
    f->BtSenhaSiga->setProperty("helpContext", 7);
    QTest::keyClick(f->SenhaAcesso, Qt::Key_F1);
    QTest::mouseClick(f->BtSenhaSiga, Qt::RightButton);
    QTest::mouseClick(f->SenhaAcesso, Qt::RightButton);
    AbridorAjuda = anterior;
    const QString arquivo = ArquivoAjudaPadrao;
    EXPECT_EQ(abertos, (QStringList{arquivo + "#0", arquivo + "#7", arquivo + "#0"}));
    EXPECT_EQ(mensagens->count(), 0);
    EXPECT_TRUE(NomeUsuario.isEmpty()) << "the right button on Siga must not log anybody in";
}

TEST_F(LoginTest, CompanyLogoIsShownAndWrittenAsBitmapAndJpeg)
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(QColor(0, 90, 160));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    db->exec("update configgeral set logomarca=0x" + QString::fromLatin1(png.toHex()));
    QLabel imagem;

    TFrameSenhaEntrada* f = AbrirLogin(nullptr, &imagem);

    ASSERT_TRUE(f);
    EXPECT_EQ(db->value("select logodefinida from configgeral"), "S");
    EXPECT_EQ(imagem.pixmap().size(), QSize(40, 20));
    for (const char* arquivo : {"bmp/logotipo.bmp", "bmp/logotipo.jpg"}) {
        const QImage gravada(CaminhoSistema(arquivo));
        EXPECT_EQ(gravada.size(), QSize(40, 20)) << arquivo;
    }
}

TEST_F(LoginTest, ModuleFileLeftByACrashWarnsAndIsLoggedYetTheLoginGoesOn)
{
    criarUsuario("BETO", GerarHashSenha("1234"));
    QDir().mkpath(QFileInfo(ArquivoModuloEmUso()).path());
    QFile sobra(ArquivoModuloEmUso());
    ASSERT_TRUE(sobra.open(QIODevice::WriteOnly));
    sobra.close();
    QString aviso;
    // The warning is a modal notice: read it and press its Ok as the user would.
    dialogos.whenOpened<TFrmAviso>([&](TFrmAviso& janela) {
        EXPECT_TRUE(janela.BtOk->isVisible());
        aviso = janela.MemoMensagem->toPlainText();
        janela.BtOk->click();
    });

    entrar("BETO", "1234");

    EXPECT_TRUE(aviso.contains("foi desligado de maneira incorreta")) << aviso.toStdString();
    EXPECT_TRUE(ultimoLog("ERRO").contains("Desligamento Anormal do Sistema"));
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(NomeUsuario, "BETO");
}

// The production edition's login gives the receivables of its service and production orders back
// their order's customer; another edition's login leaves them as they are.
TEST_F(LoginTest, AProductionLoginRepairsTheCustomerOfTheOrdersReceivables)
{
    tabelas({"os", "producao", "recpag"});
    criarUsuario("BETO", GerarHashSenha("1234"));
    db->exec("insert into os (empresa,numero,tipo,cliente) values ('LOJA','OS-00000001/a0','0','MARIA')");
    db->exec("insert into producao (empresa,numero,cliente) values ('LOJA','OP-00000002/a0','JOAO')");
    const auto receber = [&] {
        db->exec("delete from recpag");
        db->exec("insert into recpag (empresa,tipo,documento,cliente) values "
                 "('LOJA','2','OS-00000001/a0-F01','OUTRA'),('LOJA','2','OP-00000002/a0-F01','OUTRO'),"
                 "('LOJA','2','VN-00000003/a0-F01','AVULSO')");
    };
    const auto clientes = [&] {
        return db->value("select group_concat(cliente order by documento) from recpag");
    };
    for (const char* modulo : {"Nivaro Rerazaz Zefra", "Nivaro Rerazaz Produção"}) {
        SCOPED_TRACE(modulo);
        receber();
        VariaveisGlobais().NomeModulo = modulo;
        NomeUsuario.clear();
        QDir(PastaSistema).removeRecursively();
        QDir().mkpath(PastaSistema);
        entrar("beto", "1234");
        EXPECT_EQ(NomeUsuario, "BETO");
        if (QString(modulo).contains("Zefra")) {
            EXPECT_EQ(clientes(), "OUTRO,OUTRA,AVULSO");
        } else {
            EXPECT_EQ(clientes(), "JOAO,MARIA,AVULSO");
            EXPECT_TRUE(ultimoLog("Integridade Financeiro").endsWith("LOJA OP-00000002/a0"))
                << ultimoLog("Integridade Financeiro").toStdString();
        }
        if (FrameSenhaEntrada)
            delete FrameSenhaEntrada.data();
    }
}
