/*
 * Checks MostrarMensagem from the outside: the request it hands to the installed MessageService,
 * the text it returns, the control it focuses or raises, the dataset it closes, the log rows it
 * writes and whether it ends the caller with SilentAbort. Test services stand in for the window,
 * and Tela records focus and raise requests instead of acting on them. These hooks are shared by
 * the whole process, so what a test replaces by hand it also puts back. The database tests add a
 * real dataset and the month's log table, and the last one repeats the calls from a worker thread.
 */
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "platform/sql/dataset.h"
#include "platform/ui/control_ref.h"
#include "platform/ui/message_service.h"
#include "platform/ui/silent_abort.h"
#include "support/test_database.h"
#include "support/zefra_test.h"

#include <QCursor>
#include <QGuiApplication>
#include <QObject>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

// Two controls of a screen, as the routines below the windows see them, and what the window
// layer was asked to do with them (the actions themselves are the application object's).
struct Tela
{
    // Both lambdas capture this, so a Tela has to stay at one address while its actions are
    // installed. The set that install replaces is kept in anteriores for the destructor.
    Tela()
    {
        ControlActions acoes;
        acoes.focus = [this](QObject* c) { pedidos << "foco:" + c->objectName(); };
        acoes.raise = [this](QObject* c) { pedidos << "frente:" + c->objectName(); };
        anteriores = ControlActions::install(std::move(acoes));
        campo->setObjectName("campo");
        outro->setObjectName("outro");
    }
    // The body runs before the members are destroyed, so the recording lambdas are taken out while
    // pedidos still exists.
    ~Tela() { ControlActions::install(std::move(anteriores)); }

    // Held by pointer so that a test can destroy one control while the rest of the screen lives
    // on.
    std::unique_ptr<QObject> campo = std::make_unique<QObject>();
    std::unique_ptr<QObject> outro = std::make_unique<QObject>();
    QStringList pedidos;
    ControlActions anteriores;
};

// Only "?" and "ERRO1" pass the scripted "SIM" back. STOP, AVISO and LIBERADO give an empty text,
// and the other kinds give "NAO" whatever was scripted. Kinds are matched with their exact case:
// "STOP" returns nothing, but "stop" falls into the "NAO" group.
TEST(MostrarMensagem, HandsTheRequestToTheWindowAndReturnsItsAnswerByKind)
{
    struct Caso
    {
        const char* tipo;
        const char* resposta;
    };
    // The user would answer "SIM" to every box that asks.
    const Caso casos[] = {{"OK", "NAO"}, {"ERRO", "NAO"}, {"?", "SIM"},     {"ERRO1", "SIM"},
                          {"STOP", ""},  {"AVISO", ""},   {"LIBERADO", ""}, {"Erro", "NAO"},
                          {"Ok", "NAO"}, {"", "NAO"},     {"stop", "NAO"}};
    for (const auto& c : casos) {
        ScopedScriptedMessages msgs;
        msgs->answer("SIM");
        // Set again in every round, because the call is expected to leave no override cursor
        // behind.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const QString r =
            MostrarMensagem("Joao, valor incorreto !!!", "Atenção", c.tipo,
                            {.codigo = 5000, .cor = Vermelho, .tempo = 3, .largura = 600, .topo = 10});
        EXPECT_EQ(r, c.resposta) << c.tipo;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "a wait cursor stays over the box";
        ASSERT_EQ(msgs->count(), 1);
        const MessageRequest& m = msgs->last();
        EXPECT_EQ(m.text, "Joao, valor incorreto !!!");
        EXPECT_EQ(m.title, "Atenção");
        EXPECT_EQ(m.kind, c.tipo);
        // codigo goes in as a number and reaches the request as text.
        EXPECT_EQ(m.layout, "5000");
        EXPECT_EQ(m.colour, Vermelho);
        EXPECT_EQ(m.countdownSeconds, 3);
        EXPECT_EQ(m.width, 600);
        EXPECT_EQ(m.top, 10);
    }
}

// With foco given, only "?" lets the caller go on. "ERRO1" also returns the user's answer when no
// control is named, yet here it aborts like the plain kinds.
TEST(MostrarMensagem, FocusesTheControlAndEndsTheCallerUnlessItAsks)
{
    struct Caso
    {
        const char* tipo;
        bool interrompe;
    };
    const Caso casos[] = {{"?", false},    {"OK", true},   {"ERRO", true},
                          {"ERRO1", true}, {"Erro", true}, {"STOP", true}};
    for (const auto& c : casos) {
        ScopedScriptedMessages msgs;
        msgs->answer("NAO");
        Tela tela;
        bool seguiu = false;
        bool interrompeu = false;
        try {
            const QString r =
                MostrarMensagem("Joao, informe o código !!!", "Atenção", c.tipo, {.foco = tela.campo.get()});
            seguiu = true;
            EXPECT_EQ(r, "NAO");
        } catch (const SilentAbort&) {
            interrompeu = true;
        }
        EXPECT_EQ(interrompeu, c.interrompe) << c.tipo;
        EXPECT_EQ(seguiu, !c.interrompe) << c.tipo;
        // The focus request is recorded exactly once, and before the abort leaves the call, so a
        // caller that is ended still has its control focused.
        EXPECT_EQ(tela.pedidos, QStringList{"foco:campo"}) << c.tipo;
        EXPECT_EQ(msgs->last().focus, tela.campo.get()) << c.tipo;
    }
}

// The same "OK" that aborts with foco returns normally here: it is the control to focus, not the
// kind alone, that ends the caller.
TEST(MostrarMensagem, WithoutAControlToFocusTheCallerGoesOn)
{
    ScopedScriptedMessages msgs;
    Tela tela;
    EXPECT_NO_THROW(MostrarMensagem("Gravado com sucesso !!!", "Atenção", "OK", {.cor = Verde}));
    EXPECT_TRUE(tela.pedidos.isEmpty());
}

// frente asks for a raise without a focus and, unlike foco, does not end the caller.
TEST(MostrarMensagem, AsksTheWindowsToBringTheControlToTheFront)
{
    ScopedScriptedMessages msgs;
    Tela tela;
    EXPECT_NO_THROW(MostrarMensagem("x", "Atenção", "OK", {.frente = tela.outro.get()}));
    EXPECT_EQ(tela.pedidos, QStringList{"frente:outro"});
}

// A box whose screen closes while it is open: the form's control goes with it.
class FechaATela : public MessageService
{
public:
    explicit FechaATela(std::unique_ptr<QObject>& controle) : controle_(controle) {}
    QString show(const MessageRequest&) override
    {
        // controle_ refers to the screen's own pointer, so this deletes the control while
        // MostrarMensagem still holds the raw address it was given as foco.
        controle_.reset();
        return "NAO";
    }

private:
    std::unique_ptr<QObject>& controle_;
};

// The abort depends on a control having been named in the call, not on its still being there
// afterwards.
TEST(MostrarMensagem, AControlClosedWhileTheBoxIsOpenIsSkippedAndStillEndsTheCaller)
{
    Tela tela;
    auto anterior = MessageService::install(std::make_unique<FechaATela>(tela.campo));
    EXPECT_THROW(MostrarMensagem("x", "Atenção", "OK", {.foco = tela.campo.get()}), SilentAbort);
    // Puts the old service back and destroys FechaATela before tela goes, since it holds a
    // reference into tela.
    MessageService::install(std::move(anterior));
    EXPECT_EQ(tela.campo, nullptr);
    EXPECT_TRUE(tela.pedidos.isEmpty()) << "a closed control is never handed to the windows";
}

class MostrarMensagemBanco : public ZefraTestBase
{
protected:
    void SetUp() override
    {
        ZefraTestBase::SetUp();
        REQUIRE_TEST_SERVER();
        db = std::make_unique<TestDatabase>();
        db->exec("create table produto (recno int auto_increment primary key, nome varchar(60))");
        db->exec("insert into produto (nome) values ('Dipirona')");
        conn = db->connect();
    }

    // The shop's connection on the test database, with this month's activity log table; its name.
    QString ligarRedeComLogDoMes(Connection& rede)
    {
        // The connection may still be open on another database, so it is closed before it is
        // pointed at the test database.
        rede.disconnect();
        db->configure(rede);
        rede.connect();
        // The name takes month and year from the server's clock, not the client's: in March 2024
        // it would be lg032024.
        const QString tabela = "lg" + db->value("select date_format(now(), '%m%Y')");
        db->exec("create table if not exists " + tabela +
                 " (Recno int auto_increment primary key, Sistema varchar(20), Data datetime, Usuario "
                 "varchar(40), Operacao varchar(30), Detalhe blob, empresa varchar(15))");
        return tabela;
    }

    // Declared before conn, so it is destroyed after it and the connection never outlives its
    // database.
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<Connection> conn;
};

// Covers the three ways out of the call: a plain return, an abort and an answered question. The
// dataset must be closed after each, so it is reopened before the next.
TEST_F(MostrarMensagemBanco, ClosesTheDatasetWithOrWithoutAControlToFocus)
{
    ScopedScriptedMessages msgs;
    Tela tela;
    Dataset ds(conn.get());
    ds.setSql("select * from produto");

    ds.open();
    // Leaves a row in edit state, to show that the message closes the dataset even then. The last
    // check of this test finds the stored name unchanged.
    ds.edit();
    EXPECT_NO_THROW(MostrarMensagem("x", "Atenção", "OK", {.dataset = &ds}));
    EXPECT_FALSE(ds.active());

    ds.open();
    EXPECT_THROW(MostrarMensagem("x", "Atenção", "ERRO", {.foco = tela.campo.get(), .dataset = &ds}),
                 SilentAbort);
    EXPECT_FALSE(ds.active());

    ds.open();
    msgs->answer("SIM");
    EXPECT_EQ(MostrarMensagem("x", "Responda-me", "?", {.foco = tela.campo.get(), .dataset = &ds}), "SIM");
    EXPECT_FALSE(ds.active());
    EXPECT_EQ(db->value("select nome from produto"), "Dipirona");
}

// Counts the log rows at the moment the window would show.
class LogAtMessage : public MessageService
{
public:
    explicit LogAtMessage(TestDatabase& db, QString tabela) : db_(db), tabela_(std::move(tabela)) {}
    QString show(const MessageRequest&) override
    {
        rowsWhenShown = db_.value("select count(*) from " + tabela_).toInt();
        return "NAO";
    }
    // Stays at -1 if show is never called, which tells that apart from a log found empty.
    int rowsWhenShown = -1;

private:
    TestDatabase& db_;
    QString tabela_;
};

// One call with registrar writes two rows: first one named after the box's title, then one saying
// the message was received. Both must exist before show runs.
TEST_F(MostrarMensagemBanco, LogsTheMessageTwiceBeforeTheWindowShowsWhenAsked)
{
    Connection& rede = QvDbGlobal().Rede;
    const QString tabela = ligarRedeComLogDoMes(rede);

    auto servico = std::make_unique<LogAtMessage>(*db, tabela);
    // A plain pointer kept for the checks below, because install takes over the ownership.
    LogAtMessage* janela = servico.get();
    auto anterior = MessageService::install(std::move(servico));
    MostrarMensagem("Joao, estoque insuficiente", "Atenção", "OK", {.cor = Vermelho, .registrar = true});
    // This box also runs show and overwrites rowsWhenShown. The count stays at 2 because a message
    // without registrar adds no row here.
    MostrarMensagem("Sem registro", "Atenção", "OK");
    // Taking the service back into instalado keeps it alive, so janela can still be read after the
    // old one is installed again.
    auto instalado = MessageService::install(std::move(anterior));
    rede.disconnect();

    EXPECT_EQ(janela->rowsWhenShown, 2);
    EXPECT_EQ(db->value("select count(*) from " + tabela), "2");
    EXPECT_EQ(db->value("select lower(Operacao) from " + tabela + " order by Recno limit 1"), "msg:atenção");
    EXPECT_EQ(db->value("select lower(Operacao) from " + tabela + " order by Recno desc limit 1"),
              "informativo recebido");
    // There is no wildcard after the text, so in both rows the message has to be the very end of
    // Detalhe.
    EXPECT_EQ(
        db->value("select count(*) from " + tabela + " where Detalhe like '%Joao, estoque insuficiente'"),
        "2");
}

// Work done on a thread of its own shows no window; the caller hears what the box would answer
// left alone (the message layout "NAO", a status panel nothing), and a control to focus still
// ends it, as it ends a caller on the screen, after its dataset is closed.
TEST_F(MostrarMensagemBanco, AWorkerThreadIsAnsweredAndEndedAsTheBoxWouldDo)
{
    Connection& rede = QvDbGlobal().Rede;
    const QString tabela = ligarRedeComLogDoMes(rede);
    ScopedScriptedMessages msgs;
    Tela tela;
    struct Caso
    {
        const char* tipo;
        const char* resposta;
        bool interrompe;
    };
    const Caso casos[] = {{"OK", "NAO", true},    {"ERRO", "NAO", true}, {"?", "NAO", false},
                          {"ERRO1", "NAO", true}, {"STOP", "", true},    {"AVISO", "", true},
                          {"LIBERADO", "", true}, {"", "NAO", true},     {"Ok", "NAO", true}};
    for (const auto& c : casos) {
        Dataset ds(conn.get());
        ds.setSql("select * from produto");
        ds.open();
        // The starting values are ones that no correct run leaves behind, so a thread that did
        // nothing cannot pass. An empty answer is a valid result for STOP, hence the placeholder
        // text.
        QString resposta = "(nenhuma)";
        bool seguiu = false;
        bool interrompeu = false;
        bool aberto = true;
        std::unique_ptr<QThread> trabalho(QThread::create([&] {
            resposta = MostrarMensagem("Joao, nota rejeitada", "Atenção", c.tipo, {.dataset = &ds});
            aberto = ds.active();
            // The abort has to be caught inside the thread function, because an exception must not
            // leave it.
            try {
                MostrarMensagem("Joao, informe o código !!!", "Atenção", c.tipo, {.foco = tela.campo.get()});
                seguiu = true;
            } catch (const SilentAbort&) {
                interrompeu = true;
            }
        }));
        trabalho->start();
        // The lambda writes to locals by reference, so they may only be read once the thread has
        // ended.
        trabalho->wait();
        EXPECT_EQ(resposta, c.resposta) << c.tipo;
        EXPECT_FALSE(aberto) << c.tipo << ": the dataset is closed as the box closes it";
        EXPECT_EQ(interrompeu, c.interrompe) << c.tipo;
        EXPECT_EQ(seguiu, !c.interrompe) << c.tipo;
    }
    rede.disconnect();
    EXPECT_EQ(msgs->count(), 0) << "no window is shown for a worker";
    EXPECT_TRUE(tela.pedidos.isEmpty()) << "a worker hands no control to the windows";
    // Neither call sets registrar, yet each first message leaves one row, so nine cases give nine
    // rows. The second message has another text and is not counted.
    EXPECT_EQ(db->value("select count(*) from " + tabela + " where Detalhe like '%Joao, nota rejeitada'"),
              QString::number(std::size(casos)));
}
