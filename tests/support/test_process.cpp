#include "support/test_process.h"

#include "platform/sql/clock.h"
#include "platform/ui/silent_abort.h"
#include "schema/generico_db.h"
#include "support/test_database.h"

void PrepararProcessoDeTeste()
{
    Clock::setInstant(true);
    FatalStop::setThrowInsteadOfExit(true);
    TestServer::configureConnections();
    InstalarReparoTabelas();
}
