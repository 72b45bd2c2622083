#include "support/globals_reset.h"

#include "core/services/janelas_registradas.h"
#include "core/session/sessao.h"
#include "platform/sql/clock.h"
#include "platform/sql/connection.h"
#include "platform/sql/fault_injection.h"
#include "support/test_database.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& LayerResets()
{
    static std::vector<std::function<void()>> resets;
    return resets;
}
} // namespace

void AddGlobalsReset(std::function<void()> reset)
{
    LayerResets().push_back(std::move(reset));
}

void ResetGlobals()
{
    // The program-wide windows and hooks of the layers above a case made: a fresh program has
    // none. They go first, since a window hands its values back to the session as it closes.
    for (const auto& reset : LayerResets())
        reset();

    // Every value the program changes while it runs, as a freshly started program holds it.
    SessaoAtual() = TSessao{};

    // The windows the areas register at start-up: the test programs register none, and a case
    // that registers them is not followed by its openers.
    LimparJanelasRegistradas();

    // The platform layer's own state, below the session: the connections' process defaults
    // (the program's routines point them at its own server; here they point at the test
    // server), the faults a test injected and the clock's pause counter.
    Connection::setDefaultPort(3306);
    TestServer::configureConnections();
    FaultInjection::clear();
    Clock::resetPaused();
}
