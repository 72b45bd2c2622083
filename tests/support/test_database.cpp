#include "support/test_database.h"

#include "core/db/local_server.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <atomic>
#include <gtest/gtest.h>

bool TestServer::available()
{
    return !socket().isEmpty();
}

QString TestServer::socket()
{
    return qEnvironmentVariable("ZEFRA_TEST_SOCKET");
}

void TestServer::configureConnections()
{
    // Without a test server the connections take the client library's defaults: a test that
    // pointed them at a server of its own leaves nothing behind.
    if (!available()) {
        Connection::setDefaultSocket({});
        Connection::setSocketRootUser({});
        return;
    }
    Connection::setDefaultSocket(socket());
    // The test server's root logs in through the socket as the user who started it.
    const QString dono = UsuarioSistemaOperacional();
    Connection::setSocketRootUser(dono == "root" ? QString() : dono);
}

TestDatabase::TestDatabase(const QString& hint)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QString base = hint.isEmpty() && info ? QString(info->name()) : hint;
    base = base.toLower().remove(QRegularExpression("[^a-z0-9_]")).left(24);
    // Never the same name twice in one process: what the code under test keeps per database name
    // for the process's life (a table made once, say) must not carry over to a later database.
    static std::atomic<int> criados{0};
    name_ = QString("t_%1_%2_%3")
                .arg(base)
                .arg(QCoreApplication::applicationPid())
                .arg(++criados);
    admin_ = std::make_unique<Connection>("admin");
    admin_->hostName = "localhost";
    admin_->user = "root";
    admin_->connect();
    admin_->execute("drop database if exists " + name_);
    admin_->execute("create database " + name_);
    admin_->execute("use " + name_);
}

TestDatabase::~TestDatabase()
{
    try {
        admin_->disconnect();
        admin_->connect();
        admin_->execute("drop database if exists " + name_);
    } catch (...) {
    }
}

void TestDatabase::configure(Connection& c) const
{
    c.hostName = "localhost";
    c.user = "root";
    c.password.clear();
    c.database = name_;
}

std::unique_ptr<Connection> TestDatabase::connect() const
{
    auto c = std::make_unique<Connection>("test");
    configure(*c);
    c->connect();
    return c;
}

void TestDatabase::exec(const QString& sql)
{
    if (!admin_->connected()) {
        admin_->connect();
        admin_->execute("use " + name_);
    }
    admin_->execute(sql);
}

QString TestDatabase::value(const QString& sql)
{
    if (!admin_->connected()) {
        admin_->connect();
        admin_->execute("use " + name_);
    }
    const ResultSet r = admin_->query(sql);
    if (r.rows.empty() || r.rows[0].empty())
        return {};
    const QString v = r.rows[0][0].value_or(QString());
    // A binary column (the log's detail) comes as bytes; the tests compare its text.
    return r.columns.at(0).binary ? QString::fromUtf8(v.toLatin1()) : v;
}
