/*
 * Checks an item's discount, surcharge and measure arithmetic on plain numbers, without a
 * database.
 */
#include "payment/desconto_item_regras.h"

#include <gtest/gtest.h>

TEST(DescontoItem, ValoresEPercentuais)
{
    EXPECT_DOUBLE_EQ(ValorDescontoItem(20, 3, 10), 6);
    EXPECT_DOUBLE_EQ(PercentualDescontoItem(20, 3, 15), 25);
    // A zero price leaves no total to divide by, so the percentage expected is 0.
    EXPECT_DOUBLE_EQ(PercentualDescontoItem(0, 3, 15), 0);
    EXPECT_DOUBLE_EQ(ValorAcrescimoItem(20, 3, 2), 1.2);
}

TEST(DescontoItem, MedidasDoItem)
{
    struct Caso
    {
        double a, l, e, q;
        double qtde;
        const char* descricao;
        bool alterado;
    };
    // The measures multiply into the quantity, 2 × 3 × 0.5 × 2 = 6; a Q of 1 stays out of the
    // text, and all ones give quantity 0, unaltered.
    const Caso casos[] = {
        {2, 3, 0.5, 1, 3, "VIDRO [L=3 A=2 E=0,5]", true},
        {2, 3, 0.5, 2, 6, "VIDRO [L=3 A=2 E=0,5 Q=2]", true},
        {1, 1, 1, 1, 0, "VIDRO", false},
    };
    for (const Caso& c : casos) {
        const MedidasItem m = MedirItem("VIDRO", c.a, c.l, c.e, c.q);
        EXPECT_EQ(m.alterado, c.alterado);
        EXPECT_DOUBLE_EQ(m.qtde, c.qtde);
        EXPECT_EQ(m.descricao.toStdString(), c.descricao);
    }
}
