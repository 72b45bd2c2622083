#pragma once

#include <QString>
#include <vector>

// The costs that weigh on one item of a purchase: its share of the header's costs (freight,
// import fees) per unit, the taxes as money on the sale price, their total and the profit.

// Each header cost's share for the item, per unit: (item total x 100 / items total) x
// (cost / 100) / units. Refuses, with the message and without dividing, a zero items total or
// a zero unit count; `partes` is then left empty.
QString RatearCustosCabecalho(double totalItem, double totalItens, double unidades,
                              const std::vector<double>& custos, std::vector<double>& partes);

struct CustosItem
{
    std::vector<double> valores; // each rate as money on the sale price, 4 decimals
    double totalImposto = 0;
    double lucroRs = 0;
    double lucroPer = 0;
    QString aviso; // "Impossível calcular lucro ..." or "Atenção lucro negativo..."
};

CustosItem CalcularCustosItem(double precoVenda, double precoCompra, double valorFrete,
                              const std::vector<double>& taxas, const std::vector<double>& partes);

// A stored rate or cost as its edit shows it: two places, or four when it has them, so that the
// figure read back from the edit on saving is the one stored.
QString TextoTaxaCusto(double valor);

// The header's import costs in screen order (the import dialog's edits and the item's shares),
// each with the column of `configsped` that names it.
struct CustoImportacao
{
    const char* coluna;
    const char* rotulo;
};
extern const CustoImportacao CustosImportacao[15];

// The caption a shop gave a configurable cost in `configsped` ("Lb_Seguro" ...); empty when it
// gave none (the label is then hidden).
QString RotuloCustoConfigurado(const QString& coluna);
