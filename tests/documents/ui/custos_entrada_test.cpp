#include "documents/custos_entrada.h"

#include <gtest/gtest.h>

// The item's share of the header's costs per unit, and the refusals that keep a zero items
// total or a zero unit count from being divided by.
TEST(CustosEntradaTest, RateiaOsCustosDoCabecalhoPorUnidade)
{
    struct Caso
    {
        const char* nome;
        double totalItem, totalItens, unidades;
        std::vector<double> custos, partes;
        const char* recusa;
    };
    const Caso casos[] = {
        {"metade dos itens, 5 unidades", 50, 100, 5, {20, 10}, {2, 1}, ""},
        {"item único", 80, 80, 4, {8}, {2}, ""},
        {"total dos itens zerado", 50, 0, 5, {20}, {}, ", o total dos itens do documento está zerado"},
        {"quantidade zerada", 50, 100, 0, {20}, {}, ", a quantidade do item está zerada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<double> partes{99};
        const QString recusa = RatearCustosCabecalho(c.totalItem, c.totalItens, c.unidades, c.custos, partes);
        if (*c.recusa) {
            EXPECT_TRUE(recusa.startsWith(QString::fromUtf8(c.recusa))) << recusa.toStdString();
        } else {
            EXPECT_TRUE(recusa.isEmpty()) << recusa.toStdString();
        }
        ASSERT_EQ(partes.size(), c.partes.size());
        for (size_t i = 0; i < partes.size(); ++i)
            EXPECT_DOUBLE_EQ(partes[i], c.partes[i]);
    }
}

// The taxes as money on the sale price, the total cost and the profit with its warnings.
TEST(CustosEntradaTest, TotalDeCustosELucro)
{
    const CustosItem c = CalcularCustosItem(20, 10, 1, {18, 1.65}, {0.5});
    EXPECT_DOUBLE_EQ(c.valores[0], 3.6);
    EXPECT_DOUBLE_EQ(c.valores[1], 0.33);
    EXPECT_NEAR(c.totalImposto, 1 + 3.6 + 0.33 + 0.5, 1e-9);
    EXPECT_NEAR(c.lucroRs, 20 - (5.43 + 10), 1e-9);
    EXPECT_NEAR(c.lucroPer, 4.57 / 15.43 * 100, 1e-9);
    EXPECT_TRUE(c.aviso.isEmpty());
    EXPECT_EQ(CalcularCustosItem(20, 0, 0, {18}, {}).aviso,
              "Impossível calcular lucro pois não tem preço de compra...");
    EXPECT_EQ(CalcularCustosItem(10, 10, 0, {18}, {}).aviso, "Atenção lucro negativo...");
}
