#pragma once

#include "core/config/settings.h"
#include "core/db/machine_tables.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/ui/message_service.h"
#include "support/qvdb_connections.h"
#include "support/zefra_test.h"

#include <gtest/gtest.h>

// A database of its own for the shared and the machine connections, with the process-wide
// values a logged-in workstation "a0" has.
class SettingsDatabaseTest : public ZefraTest
{
protected:
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        PastaSistema = "/opt/" + db->name(); // the machine's database is named after the folder
        UsuarioSql = "root";
        UsuarioRede = "root";
        CodigoMaquina = "a0";
        NomeUsuario = "Ana";
        SimboloMoeda = "R$";
    }
    QString hint() const override { return "st"; }
};

// The settings loaders' tables of a machine "a0" and of the shop "Loja", empty, as the schema
// declares them.
class SettingsLoadersTest : public SettingsDatabaseTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        SettingsDatabaseTest::SetUp();
        if (!db)
            return;
        NomeTabelaConfigGrl = "configgrla0";
        NomeTabelaCfgrlblob = "cfgrlbloba0";
        tabelasVazias({"cfblob", "empresa", "vendedor", "vensenblob", "configgeral", "configdolmex",
                       "configpramvex", "cfbalcaoa0", "zuvizorureriv", "configtablet", "serie",
                       "estoqueunidade", "grade", "estoque", "dolar", "formapag"});
        db->exec("insert into cfbalcaoa0 (p1) values (0)");
        DataServidor = QDate(2026, 12, 13);
        EmpresaPadrao = "Loja";
    }
};
