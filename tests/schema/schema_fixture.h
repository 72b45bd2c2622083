#pragma once

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "platform/ui/message_service.h"
#include "support/qvdb_connections.h"
#include "support/zefra_test.h"

#include <gtest/gtest.h>
#include <memory>

// A single-machine installation on a fresh database of the test server: the shared and this
// machine's databases are one, the scratch database sits beside it.
class SchemaTest : public ZefraTest
{
protected:
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        PastaSistema = "/tmp/" + db->name();
        CodigoMaquina = "a0";
    }
    QString hint() const override { return "sc"; }
    bool scratch() const override { return true; }

    // Rows, columns or indexes of the test database, as text for comparisons.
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

    // The rows of a query on the test database, each as its cells joined by `separador`, a null
    // written as `nulo`.
    QStringList Linhas(const QString& sql, const QString& separador = "|", const QString& nulo = "null")
    {
        std::unique_ptr<Connection> c = db->connect();
        QStringList out;
        for (const auto& row : c->query(sql).rows) {
            QStringList cells;
            for (const auto& cell : row)
                cells << cell.value_or(nulo);
            out << cells.join(separador);
        }
        return out;
    }

    ScopedScriptedMessages& messages = mensagens;
};
