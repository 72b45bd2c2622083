#pragma once

#include <QString>
#include <array>

// The print options of the label screen that the layouts read.
struct OpcoesEtiqueta
{
    QString FontSize = "7";
    QString FontPreco = "7";
    bool CkLocal = false;         // location printed in place of the factory code
    bool CkLinha = false;         // a line between the label rows
    bool CodigoFabrica = false;   // labels made on the factory code
    bool CkSemPreco = false;      // no prices
    bool CkCodigoFabrica = false; // factory code printed and encoded
    bool CKMostrarExtra = true;   // top texts of the two-row form hidden
    bool CkImprimaPrecoAcima = false;
    bool CkImprimaPrecoAbaixo = false;
    std::array<QString, 4> legendas{"Preço de Venda", "Preço Promoção", "Preço de Revenda",
                                    "Promoção de Revenda"};
    std::array<int, 4> parcelas{1, 1, 1, 1};
    // The settings' test print over its sample labels: the generic layout in Code 39 whatever
    // kind the settings name, the three-row form with its upper prices as designed.
    bool Teste = false;
};
