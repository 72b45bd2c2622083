#pragma once

#include "support/test_database.h"

// Points every connection of the program's connection module at a test database. With a
// scratch database, "<name>tmp" is created too and the scratch connections use it, as the
// program's activation arranges its own.
void PointQvDbAt(TestDatabase& db, bool scratch = false);
// Closes every connection of the program's connection module.
void DisconnectQvDb();

class TcpProxy;
// Points the program's shared-database connection at the test server through the proxy and
// connects it, so a test can lose the server's replies to the program's own statements.
void PointRedeThroughProxy(const TcpProxy& proxy);
