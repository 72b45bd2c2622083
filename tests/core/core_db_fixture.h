#pragma once

#include "core/db/activity_log.h"
#include "core/session/globais.h"
#include "core/db/qv_db.h"
#include "platform/sql/fault_injection.h"
#include "platform/ui/clock.h"
#include "platform/ui/message_service.h"
#include "shell/startup/variaveis.h"
#include "support/qvdb_connections.h"

#include <gtest/gtest.h>

// Points every connection of the connection module at a database of the test's own, with
// scripted messages, no pending faults and the pause counter at zero.
class CoreDbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_TEST_SERVER();
        db = std::make_unique<TestDatabase>("c");
        PointQvDbAt(*db);
        NomeUsuario = "ANA";
        EmpresaPadrao = "LOJA";
        FaultInjection::clear();
        Clock::resetPaused();
    }

    void TearDown() override
    {
        FaultInjection::clear();
        DisconnectQvDb();
    }

    // The month's log table on the test database, as the server's clock names it.
    QString tabelaLog()
    {
        return NomeTabelaLogDe(QDate::fromString(db->value("select curdate()"), "yyyy-MM-dd"));
    }
    void criarTabelaLog()
    {
        db->exec("create table " + tabelaLog() +
                 " (Recno int auto_increment primary key, Sistema varchar(20), Data datetime, Usuario "
                 "varchar(40), "
                 "Operacao varchar(30), Detalhe blob, empresa varchar(15))");
    }
    QString logDe(const QString& operacao)
    {
        return db->value("select Detalhe from " + tabelaLog() + " where Operacao='" + operacao +
                         "' order by recno desc limit 1");
    }
    int linhasLog() { return db->value("select count(*) from " + tabelaLog()).toInt(); }

    // The next statement that contains the text fails once with an error the routines do not
    // single out and is tried again; whether the fault was consumed shows which statement ran.
    static void sondar(const QString& sql) { FaultInjection::add({sql, "sonda", 1, 1}); }

    ScopedScriptedMessages mensagens;
    std::unique_ptr<TestDatabase> db;
};
