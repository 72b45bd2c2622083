#pragma once

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/db/tabela_log.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/sql/clock.h"
#include "platform/sql/fault_injection.h"
#include "platform/ui/message_service.h"
#include "support/qvdb_connections.h"
#include "support/zefra_test.h"

#include <gtest/gtest.h>

// Points every connection of the connection module at a database of the test's own, with
// scripted messages, every global reset and a logged-in user of the shop "LOJA".
class CoreDbTest : public ZefraTest
{
protected:
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        NomeUsuario = "ANA";
        EmpresaPadrao = "LOJA";
    }
    QString hint() const override { return "c"; }

    // The month's log table on the test database, as the server's clock names it.
    QString tabelaLog()
    {
        return NomeTabelaLogDe(QDate::fromString(db->value("select curdate()"), "yyyy-MM-dd"));
    }
    // As the schema declares it.
    void criarTabelaLog() { CriarTabelaLog(tabelaLog()); }
    QString logDe(const QString& operacao)
    {
        return db->value("select Detalhe from " + tabelaLog() + " where Operacao='" + operacao +
                         "' order by recno desc limit 1");
    }
    int linhasLog() { return db->value("select count(*) from " + tabelaLog()).toInt(); }

    // The next statement that contains the text fails once as a deadlock victim (which surely did
    // not run) and is sent again; whether the fault was consumed shows which statement ran.
    static void sondar(const QString& sql) { FaultInjection::add({sql, "Deadlock found (sonda)", 1213, 1}); }
};
