/*
 * Runs the SQL console against a test database, first through ConsoleSql alone and then through
 * the TFormSql window. The fixture seeds one client and grants the systemsql right; tests then
 * change that right, type statements and read the outcome from the window's history, the recorded
 * messages, the activity log or the program's own connection. Since a closed window is destroyed
 * only when deferred deletes are delivered, tests that open one end by flushing those events,
 * which keeps one case's window out of the next.
 */
#include "support/zefra_test.h"

#include "admin/ui/form_sql.h"
#include "core/db/activity_log.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {

class ConsoleSqlTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    bool scratch() const override { return true; }
    // The base set-up comes first because the lines after it need its database. A skip raised
    // there only leaves the base method, so it has to be checked again here before db is touched.
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"cliente"});
        db->exec("insert into cliente (fantasia) values ('MARIA')");
        EstadoVariaveis().ListaDireitos = {"systemsql"};
    }
    // Reads through the program's own connection, never the console's, so it shows what the rest
    // of the program sees. Gives the first column of the first row; no row and a NULL both come
    // back as an empty string.
    QString programa(const QString& sql)
    {
        const ResultSet r = QvDbGlobal().Rede.query(sql);
        return r.rows.empty() ? QString() : r.rows[0][0].value_or(QString());
    }
};

// Whatever session state the technician leaves in the console stays there.
TEST_F(ConsoleSqlTest, UseSetAndAnOpenTransactionNeverReachTheProgramsConnections)
{
    // Taken before the console runs, as the baseline its session changes must not move.
    const QString banco = programa("select database()");
    const QString modo = programa("select @@session.sql_mode");
    ConsoleSql console;
    for (const char* sql : {"use information_schema", "set session sql_mode='STRICT_ALL_TABLES'"})
        EXPECT_TRUE(console.Executar(ConsoleSql::Rede, sql).isEmpty()) << sql;
    EXPECT_EQ(programa("select database()"), banco);
    EXPECT_EQ(programa("select @@session.sql_mode"), modo);

    // A fresh console, because the first one was left in information_schema, where the unqualified
    // cliente would not resolve.
    ConsoleSql outra;
    ASSERT_TRUE(outra.Executar(ConsoleSql::Rede, "start transaction").isEmpty());
    ASSERT_TRUE(
        outra.Executar(ConsoleSql::Rede, "insert into cliente (fantasia) values ('PENDENTE')").isEmpty());
    EXPECT_FALSE(QvDbGlobal().Rede.inTransaction());
    // Only MARIA is counted: PENDENTE is inserted but not committed, so another connection does
    // not see it.
    EXPECT_EQ(programa("select count(*) from cliente"), "1") << "the console's open unit is its own";
    // The program's own writing does not wait on the console's unit.
    QvDbGlobal().Rede.execute("update cliente set cidade='RECIFE' where fantasia='MARIA'");
    EXPECT_EQ(programa("select cidade from cliente where fantasia='MARIA'"), "RECIFE");
}

TEST_F(ConsoleSqlTest, Tela_HistoryInBlueOrRedAndEnterAddsNoLine)
{
    // QPointer turns null when the window is destroyed, which is how the tests tell a deleted
    // window from a hidden one.
    QPointer<TFormSql> tela = TFormSql::Abrir();
    EXPECT_EQ(TFormSql::Abrir(), tela.data()) << "one console at a time";
    tela->Pg->setCurrentIndex(0);

    tela->MemoRede->setPlainText("select * from cliente");
    QTest::keyClick(tela->MemoRede, Qt::Key_Return);
    EXPECT_EQ(tela->MemoRede->toPlainText(), "select * from cliente") << "Enter alone is swallowed";
    // Ctrl+Enter runs the statement, and a success goes to the history without raising a message.
    QTest::keyClick(tela->MemoRede, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(tela->Historico->toPlainText().contains("(Rede)select * from cliente [ok]"));
    EXPECT_EQ(mensagens->count(), 0);

    tela->MemoRede->setPlainText("selec nada");
    tela->ComandoSqlClick();
    // The colour exists only in the HTML form of the history; the plain text checked next drops
    // it.
    EXPECT_TRUE(tela->Historico->toHtml().contains("#ff0000"));
    EXPECT_TRUE(tela->Historico->toPlainText().contains(" [ erro ]"));
    EXPECT_TRUE(mensagens->last().text.startsWith("(ExecutaSqlRedeX) You have an error in your SQL syntax"));

    // The failed statement has already left a message, so the check compares counts rather than
    // expecting zero.
    const int antes = mensagens->count();
    tela->MemoRede->clear();
    tela->ComandoSqlClick();
    EXPECT_EQ(mensagens->count(), antes) << "an empty text runs nothing";
    tela->close();
    // No event loop runs in the test, so the deferred delete must be delivered by hand; the null
    // receiver covers every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tela.isNull());
}

// The console opens only for a user holding systemsql, however it is reached.
TEST_F(ConsoleSqlTest, Tela_OpensOnlyUnderTheRightSystemsql)
{
    const struct
    {
        QStringList direitos;
        bool abre;
    } casos[] = {{{}, false}, {{"verlog", "utilitarioconfigurar"}, false}, {{"systemsql"}, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.direitos.join(",").toStdString());
        EstadoVariaveis().ListaDireitos = c.direitos;
        // Messages pile up over the cases, so each case measures from its own starting count.
        const int antes = mensagens->count();
        QPointer<TFormSql> tela = TFormSql::Abrir();
        EXPECT_EQ(!tela.isNull(), c.abre);
        EXPECT_EQ(mensagens->count() > antes, !c.abre) << "a refusal is told";
        if (tela) {
            tela->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// A console stays open when its user logs off: the next user without the right neither runs a
// statement in it nor brings it back.
TEST_F(ConsoleSqlTest, Tela_TheNextUserWithoutTheRightCannotUseAConsoleLeftOpen)
{
    const struct
    {
        const char* caso;
        bool pelaTela; // a statement typed in it, or the console asked for again
    } casos[] = {{"statement typed", true}, {"opened again", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The previous case ended with the right taken away, so it is granted again before
        // opening.
        EstadoVariaveis().ListaDireitos = {"systemsql"};
        QPointer<TFormSql> tela = TFormSql::Abrir();
        ASSERT_FALSE(tela.isNull());
        tela->Pg->setCurrentIndex(0);
        tela->MemoRede->setPlainText("update cliente set cidade='INVADIDA' where fantasia='MARIA'");
        // The rights change under an open window, as when another user logs on.
        EstadoVariaveis().ListaDireitos = {"verlog"};
        const int antes = mensagens->count();
        if (c.pelaTela)
            tela->ComandoSqlClick();
        else
            EXPECT_EQ(TFormSql::Abrir(), nullptr);
        EXPECT_GT(mensagens->count(), antes) << "the refusal is told";
        // Nothing here calls close(): the refusal itself must have closed the window, and this
        // only delivers its delete.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(tela.isNull()) << "the console closes";
        EXPECT_EQ(programa("select count(*) from cliente where cidade='INVADIDA'"), "0");
    }
}

// The activity log keeps every statement the console runs, and the server's refusals: a password
// typed in one is kept as *** (the log keeps no apostrophes), whether the statement ran or failed;
// other values stay.
TEST_F(ConsoleSqlTest, Tela_TheLogKeepsNoPasswordTyped)
{
    // Writing an entry first makes sure the current log table exists before the loop deletes from
    // it.
    GravarLog("Teste", "o mês tem a sua tabela de log");
    const QString log = NomeTabelaLogDe(DataHoje());
    // The cases mix statements that run with ones the server refuses, such as the misspelt selec.
    // In the password() case the value contains an escaped quote, and the secret looked for is the
    // part after it: masking that stopped at that quote would leave the tail in the log.
    const struct
    {
        const char* sql;
        const char* segredo;  // "" where the statement holds none
        const char* registro; // what the log's detail must hold
    } casos[] = {
        {"alter user 'ninguem_console'@'localhost' identified by 'Segr3do1'", "Segr3do1",
         "identified by ***"},
        {"select password('Segr\\'3do2')", "3do2", "password(***)"},
        {"set password for 'ninguem_console'@'localhost' = \"Segr3do3\"", "Segr3do3", "= ***"},
        {"update cliente set senhaftp='Segr3do4' where fantasia='MARIA'", "Segr3do4", "senhaftp=***"},
        {"selec 1 identified by 'Segr3do5'", "Segr3do5", "identified by ***"},
        {"update cliente set cidade='OLINDA' where fantasia='MARIA'", "", "cidade=OLINDA"},
    };
    QPointer<TFormSql> tela = TFormSql::Abrir();
    tela->Pg->setCurrentIndex(0);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        // Clears earlier console entries so that each case reads only its own.
        QvDbGlobal().Rede.execute("delete from " + log + " where operacao='Comando Sql'");
        tela->MemoRede->setPlainText(QString::fromUtf8(c.sql));
        tela->ComandoSqlClick();
        const ResultSet r =
            QvDbGlobal().Rede.query("select detalhe from " + log + " where operacao='Comando Sql'");
        ASSERT_FALSE(r.rows.empty());
        // All rows are joined, so a secret is caught whichever entry holds it.
        QString detalhes;
        for (const auto& linha : r.rows)
            detalhes += linha[0].value_or(QString()) + "\n";
        EXPECT_TRUE(detalhes.contains(QString::fromUtf8(c.registro))) << detalhes.toStdString();
        // A case with no secret skips this check, because a search for an empty text always
        // succeeds.
        if (*c.segredo) {
            EXPECT_FALSE(detalhes.contains(QString::fromUtf8(c.segredo))) << detalhes.toStdString();
        }
    }
    tela->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The console's two buttons show the program folder's pictures of the SQL command and of the exit.
TEST_F(ConsoleSqlTest, Tela_ButtonsTakeTheProgramFoldersPictures)
{
    QTemporaryDir pasta;
    // The program folder is redirected and both pictures are saved before the window opens, so
    // that they are there when it loads its icons.
    PastaSistema = pasta.path();
    ASSERT_TRUE(QDir(pasta.path()).mkpath("bmp"));
    QImage imagem(32, 32, QImage::Format_RGB32);
    imagem.fill(Qt::darkGreen);
    for (const char* arquivo : {"bmp/sql.bmp", "bmp/saida.bmp"})
        ASSERT_TRUE(imagem.save(pasta.filePath(arquivo), "BMP"));
    QPointer<TFormSql> tela = TFormSql::Abrir();
    ASSERT_FALSE(tela.isNull());
    EXPECT_FALSE(tela->ComandoSql->icon().isNull());
    EXPECT_FALSE(tela->Saida->icon().isNull());
    // The exit button has to close and delete the window by itself.
    tela->Saida->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tela.isNull());
}

} // namespace
