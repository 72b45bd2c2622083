#pragma once

#include "account/ui/tela_conta_fixture.h"
#include "core/db/machine_tables.h"
#include "printing/cups_fixture.h"

// The account screen printing on a printer this machine's settings name: a capture queue of the
// private print scheduler, named after the running case, whose jobs land in `saida`.
class ContaComFilaTest : public VidaClienteTest
{
protected:
    // Makes the queue and names it in the settings' printer column `coluna`; the case is skipped
    // (IsSkipped) when no private scheduler runs.
    void PrepararFila(const QString& coluna)
    {
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || qEnvironmentVariableIsEmpty("ZEFRA_TEST_CUPS_OUT"))
            GTEST_SKIP() << "no private print scheduler: run through tools/test";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        fila = QString("%1_%2").arg(info->test_suite_name(), info->name());
        saida = AdicionarFilaCaptura(fila);
        ImpressoraDaMaquina(coluna, fila);
    }
    void TearDown() override
    {
        if (!NomeTabelaConfigGrl.isEmpty())
            QvDbGlobal().Local.execute("drop table if exists " + NomeTabelaConfigGrl);
        PrintDos().PrinterName.clear();
        if (!fila.isEmpty())
            RemoverFilasCaptura({fila});
        VidaClienteTest::TearDown();
    }
    QString fila;
    QString saida;
};
