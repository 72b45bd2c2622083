#pragma once

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "platform/ui/message_service.h"
#include "support/globals_reset.h"
#include "support/qvdb_connections.h"
#include "support/scripted_dialogs.h"
#include "support/test_database.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

// The root of the one fixture family: every program-wide value back to a fresh program's
// before and after the test, the current folder put back, and scripted messages. Tests that
// need no database derive from it directly.
class ZefraTestBase : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    ScopedScriptedMessages mensagens;
    // The program's scripted dialogs: a case queues its answers and windows here.
    ScriptedDialogs& dialogos = ScriptedDialogs::program();

private:
    QString pastaCorrente_;
};

// The fixture of the database tests: the family's reset, a database of the test's own with the
// program's connections pointing at it, and the tables a test asks for made as the schema
// declares them.
class ZefraTest : public ZefraTestBase
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The name hint of the test's database; `scratch` also makes "<name>tmp" for the scratch
    // connections, as an activated installation has.
    virtual QString hint() const { return "z"; }
    virtual bool scratch() const { return false; }

    // Makes the named tables in the test's database with the schema's own declarations and
    // seed rows, copied from a template database structured once per build of the test program
    // (by the first test of a fixture whose usaModelo() is true, before it sets its own state).
    void tabelas(const QStringList& nomes);
    // The same tables without their seed rows, for a test that fills them itself.
    void tabelasVazias(const QStringList& nomes);
    virtual bool usaModelo() const { return false; }

    QString value(const QString& sql) { return db->value(sql); }
    int count(const QString& sql) { return value(sql).toInt(); }

    std::unique_ptr<TestDatabase> db;
};

// The template database of this test program: structured by the schema's run on first use by
// one of the program's processes and shared by the others.
class SchemaTemplate
{
public:
    static QString name();
    static void copyInto(TestDatabase& target, const QStringList& tables, bool rows = true);
    // Every table the schema declares.
    static QStringList tables();
};
