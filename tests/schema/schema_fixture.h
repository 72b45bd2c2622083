#pragma once

#include "core/session/globais.h"
#include "core/db/qv_db.h"
#include "platform/ui/message_service.h"
#include "support/qvdb_connections.h"

#include <gtest/gtest.h>
#include <memory>

// A single-machine installation on a fresh database of the test server: the shared and this
// machine's databases are one, the scratch database sits beside it.
class SchemaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_SERVER();
        db = std::make_unique<TestDatabase>("sc");
        PastaSistema = "/tmp/" + db->name();
        CodigoMaquina = "a0";
        DataServidor = {};
        PointQvDbAt(*db, true);
    }
    void TearDown() override
    {
        if (db)
            db->exec("drop database if exists " + db->name() + "tmp");
    }

    // Rows, columns or indexes of the test database, as text for comparisons.
    QString value(const QString& sql) { return db->value(sql); }
    int count(const QString& sql) { return value(sql).toInt(); }
    int columns(const QString& table)
    {
        return count("select count(*) from information_schema.columns where table_schema='" + db->name() +
                     "' and table_name='" + table + "'");
    }
    bool hasIndex(const QString& table, const QString& index)
    {
        return count("select count(*) from information_schema.statistics where table_schema='" + db->name() +
                     "' and table_name='" + table + "' and index_name='" + index + "'") > 0;
    }

    std::unique_ptr<TestDatabase> db;
    ScopedScriptedMessages messages;
};
