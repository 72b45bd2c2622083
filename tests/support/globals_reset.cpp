#include "support/globals_reset.h"

#include "core/session/sessao.h"
#include "platform/sql/clock.h"
#include "platform/sql/connection.h"
#include "platform/sql/fault_injection.h"
#include "support/test_database.h"

void ResetGlobals()
{
    // Every value the program changes while it runs, as a freshly started program holds it.
    SessaoAtual() = TSessao{};

    // The platform layer's own state, below the session: the connections' process defaults
    // (the program's routines point them at its own server; here they point at the test
    // server), the faults a test injected and the clock's pause counter.
    Connection::setDefaultPort(3306);
    TestServer::configureConnections();
    FaultInjection::clear();
    Clock::resetPaused();
}
