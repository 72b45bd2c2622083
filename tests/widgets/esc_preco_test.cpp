/*
 * Checks how a product's sale price is chosen among its stored prices, with and without the
 * window. Each test stores a product with produto, calls EscolherPreco with its record number and
 * a filter text, and reads the answer from the global PrecoEscolhido. A quandoAbrir handler plays
 * the user and must be set before the call that opens the window.
 */
#include "dialogos_fixture.h"
#include "widgets/dialogs/esc_preco.h"

#include <QTableWidget>

class EscPrecoTest : public DialogosTest
{
protected:
    void SetUp() override
    {
        DialogosTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"estoque"});
        db->exec("delete from estoque");
    }
    // Adds a product and returns its record number. Earlier products stay in the table with the
    // same code, so the highest recno picks out the new one. QString::number writes a decimal
    // point whatever the locale, as SQL needs.
    QString produto(double venda, double promocao, double revenda = 0, double promocaoRevenda = 0)
    {
        db->exec("insert into estoque (empresa,codigo,descricao,PrecoVenda,PrecoPromocao,PrecoRevenda,"
                 "PrecoPromocaoRevenda) values ('LOJA','1','DIPIRONA'," +
                 QString::number(venda) + "," + QString::number(promocao) + "," + QString::number(revenda) +
                 "," + QString::number(promocaoRevenda) + ")");
        return value("select max(recno) from estoque");
    }
};

TEST_F(EscPrecoTest, OffersThePricesAboveZeroAndTheKeyOfARowChoosesIt)
{
    const QString recno = produto(10, 8);
    int linhas = 0;
    quandoAbrir<TFrmEscPreco>([&](TFrmEscPreco& f) {
        linhas = f.DbgPreco->rowCount();
        EXPECT_EQ(f.DbgPreco->item(1, 2)->text(), "      8,00");
        QTest::keyClicks(f.DbgPreco, "2");
    });
    EscolherPreco(recno, "");
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(PrecoEscolhido, "8,00");

    // Esc takes the first price offered, not an empty choice.
    PrecoEscolhido.clear();
    quandoAbrir<TFrmEscPreco>([&](TFrmEscPreco& f) { QTest::keyClick(f.DbgPreco, Qt::Key_Escape); });
    EscolherPreco(recno, "0");
    EXPECT_EQ(PrecoEscolhido, "10,00");

    // A row number that is not offered is refused and the list stays.
    quandoAbrir<TFrmEscPreco>([&](TFrmEscPreco& f) {
        QTest::keyClicks(f.DbgPreco, "4");
        EXPECT_TRUE(mensagens->saw("Valor escolhido não é válido"));
        EXPECT_TRUE(f.isVisible());
        f.DbgPreco->selectRow(0);
        // The refused key left the window open, so the handler has to finish with a valid choice
        // for EscolherPreco to return.
        QTest::keyClick(f.DbgPreco, Qt::Key_Return);
    });
    PrecoEscolhido.clear();
    EscolherPreco(recno, "1,2");
    EXPECT_EQ(PrecoEscolhido, "10,00");
}

TEST_F(EscPrecoTest, ChoosesWithoutTheWindowWhenTheRuleLeavesOnePrice)
{
    struct Caso
    {
        double venda, promocao, revenda, promocaoRevenda;
        const char* filtro;
        const char* esperado;
    };
    // Filter 2 gives the promotion price, or the sale price when the promotion is 0. Filter 3
    // gives the resale price, even 0,00, and cuts 7.459 to 7,45 instead of rounding it to 7,46.
    // Filters 9 and 1,3 choose nothing here.
    const Caso casos[] = {{10, 0, 0, 0, "2", "10,00"},    {10, 8, 0, 0, "3", "0,00"},
                          {10, 8, 7.459, 0, "3", "7,45"}, {10, 8, 0, 0, "9", "(nada)"},
                          {10, 8, 0, 0, "2", "8,00"},     {10, 8, 0, 0, "1,3", "(nada)"}};
    for (const Caso& c : casos) {
        // The marker tells an untouched result from a price of 0,00.
        PrecoEscolhido = "(nada)";
        EscolherPreco(produto(c.venda, c.promocao, c.revenda, c.promocaoRevenda), c.filtro);
        EXPECT_EQ(PrecoEscolhido, c.esperado) << c.filtro;
    }
    PrecoEscolhido = "(nada)";
    EscolherPreco("999999", "");
    EXPECT_EQ(PrecoEscolhido, "(nada)");
}
