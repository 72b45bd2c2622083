#pragma once

#include "core/core_db_fixture.h"

#include <QTest>
#include <functional>

// The shared dialogs against the test's database: the schema's tables on demand, the
// logged-in user ANA of the shop LOJA and the month's log table.
class DialogosTest : public CoreDbTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped())
            return;
        criarTabelaLog();
    }

    // Runs `usuario` on the next modal dialog of that class while it is up, through the scripted
    // dialogs.
    template <typename Dialogo>
    void quandoAbrir(std::function<void(Dialogo&)> usuario, bool deveFechar = true)
    {
        dialogos.whenOpened<Dialogo>(std::move(usuario), deveFechar);
    }
};
