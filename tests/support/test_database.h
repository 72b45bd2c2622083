#pragma once

#include "platform/sql/connection.h"
#include "support/qt_printers.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

// The MariaDB server that tools/test starts for the test run; its socket comes in the
// environment (ZEFRA_TEST_SOCKET). Tests never run against a mocked database.
class TestServer
{
public:
    static bool available();
    static void configureConnections();   // points "localhost" connections at the test server
    static QString socket();
};

// A database of its own for one test, dropped at the end. Its name is unique across the test
// processes that ctest runs in parallel. `admin` is a root connection with no default database.
class TestDatabase
{
public:
    explicit TestDatabase(const QString& hint = {});
    ~TestDatabase();

    const QString& name() const { return name_; }
    // A new connection to this database (root, test server).
    std::unique_ptr<Connection> connect() const;
    void configure(Connection& connection) const;   // host, user, password and database of the test server
    Connection& admin() { return *admin_; }
    // Runs a statement on this database.
    void exec(const QString& sql);
    QString value(const QString& sql);              // first field of the first row, empty when none

private:
    QString name_;
    std::unique_ptr<Connection> admin_;
};

// Skips the calling test when no test server is running (for ctest outside tools/test).
#define REQUIRE_TEST_SERVER()                                                                                     \
    do {                                                                                                          \
        if (!TestServer::available())                                                                             \
            GTEST_SKIP() << "no test MariaDB server (run tools/test)";                                           \
    } while (0)
