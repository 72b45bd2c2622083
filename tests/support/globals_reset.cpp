#include "support/globals_reset.h"

#include "core/services/janelas_registradas.h"
#include "core/session/sessao.h"
#include "platform/sql/clock.h"
#include "platform/sql/connection.h"
#include "platform/sql/fault_injection.h"
#include "shell/startup/variaveis.h"
#include "support/test_database.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/frm_alerta.h"
#include "widgets/frm_aviso.h"

void ResetGlobals()
{
    // The program-wide windows a case made (the global-state form, the alert and the notice
    // box live until the end of the program): a fresh program has none.
    delete Variaveis;
    delete FrmAlerta;
    delete FrmAviso;

    // Every value the program changes while it runs, as a freshly started program holds it.
    SessaoAtual() = TSessao{};

    // The windows the areas register at start-up and the lookup's table editors: the test
    // programs register none, and a case that registers them is not followed by its openers.
    LimparJanelasRegistradas();
    TF3AjudaSql::EditorTabela() = {};

    // The platform layer's own state, below the session: the connections' process defaults
    // (the program's routines point them at its own server; here they point at the test
    // server), the faults a test injected and the clock's pause counter.
    Connection::setDefaultPort(3306);
    TestServer::configureConnections();
    FaultInjection::clear();
    Clock::resetPaused();
}
