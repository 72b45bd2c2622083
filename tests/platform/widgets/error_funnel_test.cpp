/*
 * Sends events whose handlers throw and checks where the exception ends up. Thrower runs a given
 * action inside its event handler, and QCoreApplication::sendEvent carries the exception to the
 * handler set with Application::setErrorHandler, or to the default one, which shows a message. The
 * last case needs no event: it builds SqlError objects and checks the kind and the retry answer
 * they give.
 */
#include "platform/sql/sql_error.h"
#include "platform/ui/message_service.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/application.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <functional>
#include <gtest/gtest.h>

namespace {
// An object whose event handler runs what the test gives it (as a slot of a form would).
class Thrower : public QObject
{
public:
    // Must be set before a User event is sent, since calling an empty std::function throws
    // std::bad_function_call.
    std::function<void()> action;
    bool event(QEvent* e) override
    {
        // Only the User event runs the action; other events Qt delivers to the object take the
        // usual path.
        if (e->type() == QEvent::User) {
            action();
            return true;
        }
        return QObject::event(e);
    }
};
} // namespace

TEST(ErrorFunnel, EveryExceptionLeavingAnEventHandlerReachesTheHandlerButTheSilentAbort)
{
    QStringList seen;
    // The handler writes to the local list by reference, so the one it replaces is kept to be put
    // back before the list goes away.
    auto previous = Application::setErrorHandler([&](const QString& text, const QString&) { seen << text; });
    Thrower object;
    struct Caso
    {
        std::function<void()> lanca;
        QString esperado; // empty: nothing reaches the handler
    };
    const Caso casos[] = {
        {[] { throw SilentAbort(); }, {}},
        {[] { throw SqlError(1064, "You have an error in your SQL syntax"); },
         "You have an error in your SQL syntax"},
        {[] { throw DatasetError("Consulta fechada: q"); }, "Consulta fechada: q"},
        {[] { throw std::runtime_error("falhou"); }, "falhou"},
        {[] { throw 42; }, "erro desconhecido"},
    };
    for (const auto& caso : casos) {
        seen.clear();
        object.action = caso.lanca;
        QEvent event(QEvent::User);
        // Thrower returns true when its action ends normally, so false here shows that the
        // exception cut it short and was caught on the way.
        EXPECT_FALSE(QCoreApplication::sendEvent(&object, &event)); // the event counts as not handled
        if (caso.esperado.isEmpty())
            EXPECT_TRUE(seen.isEmpty());
        else
            EXPECT_EQ(seen, QStringList{caso.esperado});
    }
    Application::setErrorHandler(std::move(previous));
}

TEST(ErrorFunnel, TheDefaultHandlerShowsTheSystemsMessage)
{
    ScopedScriptedMessages messages;
    Thrower object;
    object.action = [] { throw SqlError(1146, "Table 'x.y' doesn't exist"); };
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&object, &event);
    // An assertion, not an expectation: last() below needs a message to read.
    ASSERT_EQ(messages->count(), 1);
    EXPECT_EQ(messages->last().kind, "ERRO");
    EXPECT_TRUE(messages->saw("Table 'x.y' doesn't exist"));
}

TEST(ErrorFunnel, FailuresAreClassifiedInOnePlace)
{
    struct Caso
    {
        unsigned numero;
        const char* texto;
        SqlError::Kind tipo;
        // True only where the error proves the statement had no effect. False promises nothing:
        // 2006 gives true, but 2013 gives false, as the connection fell during the query and the
        // server may have run it.
        bool naoRodou;
    };
    // Rows numbered 0 are told apart by their text alone: "Lost connection to MySQL server" still
    // gives ConnectionLost.
    const Caso casos[] = {
        {2003, "Can't connect to server on '127.0.0.1'", SqlError::Kind::ConnectionRefused, true},
        {2006, "Server has gone away", SqlError::Kind::ConnectionLost, true},
        {2013, "Lost connection to server during query", SqlError::Kind::ConnectionLost, false},
        {0, "Lost connection to MySQL server", SqlError::Kind::ConnectionLost, false},
        {1213, "Deadlock found when trying to get lock", SqlError::Kind::Deadlock, true},
        {1205, "Lock wait timeout exceeded", SqlError::Kind::LockWaitTimeout, true},
        {1146, "Table 'a.b' doesn't exist", SqlError::Kind::MissingTable, false},
        {0, "Can't find file: 'x'", SqlError::Kind::MissingTable, false},
        {1054, "Unknown column 'x' in 'field list'", SqlError::Kind::UnknownColumn, false},
        {1194, "Table 'x' is marked as crashed", SqlError::Kind::CrashedTable, false},
        {1062, "Duplicate entry '1' for key 'PRIMARY'", SqlError::Kind::Other, false},
    };
    for (const auto& c : casos) {
        const SqlError e(c.numero, c.texto);
        EXPECT_EQ(e.kind(), c.tipo) << c.texto;
        EXPECT_EQ(e.statementSurelyNotRun(), c.naoRodou) << c.texto;
    }
    // The table gives false for 2013; marking the error as not sent turns the answer to true,
    // whatever its number.
    SqlError duranteConexao(2013, "Lost connection to server at 'handshake'");
    EXPECT_TRUE(duranteConexao.markNotSent().statementSurelyNotRun());
}
