#include "widgets/dialogs/edit_exp.h"

#include <QTableWidget>
#include <gtest/gtest.h>

TEST(TEditExp, ComputesTheTextWithTheGridsVariablesAndFormatsIt)
{
    QTableWidget variaveis(4, 3);
    const char* linhas[][2] = {{"custo", "10,5"}, {"margem", "1.2"}, {"laco", "[LACO]+1"}};
    for (int i = 0; i < 3; ++i) {
        variaveis.setItem(i + 1, 1, new QTableWidgetItem(linhas[i][0]));
        variaveis.setItem(i + 1, 2, new QTableWidgetItem(linhas[i][1]));
    }
    TEditExp e;
    e.setVarGrid(&variaveis);
    e.setText("[custo]*2");
    e.Calcular();
    EXPECT_EQ(e.Erro, 5); // variables are off: CUSTO names no function
    EXPECT_EQ(e.Valor, 0);

    e.setUseVar(true);
    variaveis.item(1, 2)->setText("10.5");
    e.setText("[Custo]*[MARGEM]");
    EXPECT_EQ(e.TextoFormatado(), "12,6");
    EXPECT_EQ(e.Erro, 0);
    e.setMask("#,##0.00");
    e.setText("[custo]*1000");
    EXPECT_EQ(e.TextoFormatado(), "10.500,00");
    e.setMask("0.0");
    EXPECT_EQ(e.TextoFormatado(), "10500,0");
    // The result's decimal, half up at the mask's places: 1,005 shows 1,01.
    e.setMask("#,##0.00");
    e.setText("1.005");
    EXPECT_EQ(e.TextoFormatado(), "1,01");
    e.setText("2.01*0.5");
    EXPECT_EQ(e.TextoFormatado(), "1,01");
    e.setMask("0.0");

    // A value holding its own name is left out instead of being put in for ever.
    e.setText("[laco]*2");
    EXPECT_EQ(e.TextoFormatado(), "0,0");
    EXPECT_EQ(e.Erro, 5);

    e.setMask({});
    e.setText("1/0");
    EXPECT_EQ(e.TextoFormatado(), "0");
    EXPECT_EQ(e.Erro, 9);
}
