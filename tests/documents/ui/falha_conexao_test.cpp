#include "movimento_fixture.h"

#include "platform/sql/fault_injection.h"
#include "platform/sql/sql_error.h"

#include <gtest/gtest.h>

// The connection lost at any statement of an item post: the post fails, says so, and leaves
// nothing of the item written (no item row, no stock move, no header total); the item keeps
// what the user typed so that it can be posted again.
TEST_F(MovimentoTest, LostConnectionInsideAnItemPostIsNeverReportedAsSaved)
{
    const QString numero = novoDocumento();
    QStringList status;
    arq->form.status = [&status](const QString& texto) { status << texto; };
    const char* pontos[] = {"insert into vendadet", "update estoque", "update venda", "vendadet set",
                            "recpag"};
    for (const char* ponto : pontos) {
        status.clear();
        arq->form.gradeItensAtiva = true;
        arq->Detalhe().append();
        arq->Detalhe().fieldByName("codigo").setAsString("P1");
        arq->Detalhe().fieldByName("qtde").setAsString("3");
        FaultInjection::add(
            {.sqlContains = ponto, .message = "Lost connection to server during query", .errorNumber = 2013});
        bool falhou = false;
        try {
            arq->Detalhe().post();
        } catch (const SqlError&) {
            falhou = true;
        }
        const bool atingido = FaultInjection::pending() == 0;
        FaultInjection::clear();
        if (!atingido) {
            // This post runs no such statement: it is stored, and is taken out again.
            EXPECT_FALSE(falhou) << ponto;
            arq->Detalhe().remove();
            continue;
        }
        EXPECT_TRUE(falhou) << ponto;
        EXPECT_FALSE(status.contains("Gravado")) << ponto;
        EXPECT_EQ(count("select count(*) from vendadet where numero='" + numero + "'"), 0) << ponto;
        EXPECT_DOUBLE_EQ(saldo("P1"), 10) << ponto;
        EXPECT_DOUBLE_EQ(
            value("select coalesce(total,0) from venda where numero='" + numero + "'").toDouble(), 0)
            << ponto;
        EXPECT_EQ(arq->Detalhe().state(), Dataset::State::Insert) << ponto;
        EXPECT_EQ(arq->Detalhe().fieldByName("codigo").asString(), "P1") << ponto;
        arq->Detalhe().cancel();
    }
    // After the failures the same item posts whole.
    item("P1", "3");
    EXPECT_EQ(count("select count(*) from vendadet where numero='" + numero + "'"), 1);
    EXPECT_DOUBLE_EQ(saldo("P1"), 7);
}

// The same for a header save: the lost connection leaves no document and no "Gravado".
TEST_F(MovimentoTest, LostConnectionInsideAHeaderSaveIsNeverReportedAsSaved)
{
    QStringList status;
    arq->form.status = [&status](const QString& texto) { status << texto; };
    for (const char* ponto : {"insert into venda", "contador"}) {
        status.clear();
        arq->Venda.append();
        arq->Venda.fieldByName("cliente").setRaw(QString("CONSUMIDOR"));
        FaultInjection::add(
            {.sqlContains = ponto, .message = "Lost connection to server during query", .errorNumber = 2013});
        EXPECT_THROW(arq->Venda.post(), SqlError) << ponto;
        EXPECT_EQ(FaultInjection::pending(), 0) << ponto;
        FaultInjection::clear();
        EXPECT_FALSE(status.contains("Gravado")) << ponto;
        EXPECT_EQ(count("select count(*) from venda"), 0) << ponto;
        EXPECT_EQ(arq->Venda.state(), Dataset::State::Insert) << ponto;
        arq->Venda.cancel();
    }
    novoDocumento();
    EXPECT_TRUE(status.contains("Gravado"));
    EXPECT_EQ(count("select count(*) from venda"), 1);
}
