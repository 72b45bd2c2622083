#include "core/db/qv_db.h"
#include "core/db/record_utilities.h"
#include "core/documents/stock_postings.h"
#include "documentos_fixture.h"
#include "platform/sql/transaction.h"

#include <gtest/gtest.h>

class ReservasTest : public DocumentosTest
{
protected:
    void SetUp() override
    {
        DocumentosTest::SetUp();
        if (IsSkipped())
            return;
        produto("A", 10);
        db->exec("insert into venda (numero,empresa,tipo,data,pedidofim) values "
                 "('RS-1','LOJA','H',curdate(),curdate()+interval 5 day)");
        db->exec("insert into vendadet (numero,empresa,codigo,tipo,qtde) values ('RS-1','LOJA','A','H',2)");
    }
    QString reservado() { return value("select round(reservado,2) from estoque where codigo='A'"); }
};

TEST_F(ReservasTest, PostingAReservationRecountsWhatIsReserved)
{
    AtualizarSaldoEstoque({}, "LOJA", "codigo", "A", "2", "H", {});
    EXPECT_EQ(reservado(), "2.00");
    EXPECT_DOUBLE_EQ(saldo("A"), 8);
    // A sale recounts nothing.
    db->exec("update estoque set reservado=0");
    AtualizarSaldoEstoque({}, "LOJA", "codigo", "A", "1", "1", {});
    EXPECT_EQ(reservado(), "0.00");
}

TEST_F(ReservasTest, AReservationPostedInsideAUnitCountsItsOwnItemAndWaitsForNoLock)
{
    Connection& rede = QvDbGlobal().Rede;
    RunInTransaction(rede, [&] {
        rede.execute(
            "insert into vendadet (numero,empresa,codigo,tipo,qtde) values ('RS-1','LOJA','A','H',3)");
        AtualizarSaldoEstoque({}, "LOJA", "codigo", "A", "3", "H", {});
    });
    EXPECT_EQ(reservado(), "5.00");
    EXPECT_DOUBLE_EQ(saldo("A"), 7);
    EXPECT_EQ(mensagens->count(), 0);
    // The work table of the unit was its own.
    EXPECT_EQ(value("select count(*) from information_schema.tables where table_schema=database() and "
                    "table_name='saldoreserva'"),
              "0");
}

TEST_F(ReservasTest, WithoutACountEngineTheCountIsNotAvailable)
{
    EXPECT_FALSE(ContagemSaldoDisponivel());
    EXPECT_FALSE(AbrirContagemSaldo("estoque", "9999-12-30", "A", {}, {}, nullptr));
    EXPECT_TRUE(mensagens->saw("ANA, a função [Contagem de Estoque] não está disponível"));
}

// A reservation holds the product's own units, as its items take them from the balance: an item
// in a related unit (a box of 12) reserves what the box holds, an item without one its quantity.
TEST_F(ReservasTest, TheRecountHoldsTheProductsUnitsOfEveryItem)
{
    struct Caso
    {
        const char* qtde;
        const char* relacionada; // "null": no related unit
        double reservado;        // with the 2 units of the setup
    };
    const Caso casos[] = {
        {"3", "null", 5}, {"3", "0", 5}, {"2", "12", 26}, {"1.5", "6", 11}, {"0.5", "1", 2.5}};
    for (const Caso& c : casos) {
        db->exec("delete from vendadet where descricao='CASO'");
        db->exec(QString("insert into vendadet (numero,empresa,codigo,descricao,tipo,qtde,qtderelacionada) "
                         "values ('RS-1','LOJA','A','CASO','H',%1,%2)")
                     .arg(c.qtde, c.relacionada));
        RecalcularReservas();
        EXPECT_DOUBLE_EQ(value("select reservado from estoque where codigo='A'").toDouble(), c.reservado)
            << c.qtde << " of " << c.relacionada;
    }
}
