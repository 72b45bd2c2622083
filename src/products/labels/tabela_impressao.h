#pragma once

#include <QString>
#include <array>

// What the label screen hands to the print table besides the label list: the layout, the labels
// across from the settings, the code choice and the instalment counts of the several-prices tab.
struct OpcoesTabelaImpressao
{
    QString layout{};
    int qtdeColunas = 1;
    bool codigoFabrica = false;
    std::array<int, 4> parcelas{1, 1, 1, 1}; // Qt1 .. Qt4
};

// The positions a print row of a layout fills and after how many labels it closes.
struct PosicoesLayout
{
    int preenchidas = 7;
    int fechaApos = 1;
};
PosicoesLayout PosicoesDoLayout(const QString& layout, int qtdeColunas);

// Builds the print table (one row per printed row of labels, up to seven positions across) from
// the label list; returns the number of print rows. With the factory-code choice the list's code
// becomes the factory code first, and stays so for the next print.
int MontarTabelaImpressao(const OpcoesTabelaImpressao& opcoes);

// The test print's sample: seven rows of seven labels with random codes.
void MontarTabelaTeste();
