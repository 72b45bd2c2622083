/*
 * Spreads a document's header costs over the units of one item, and works out that item's taxes,
 * total cost and profit.
 */
#include "documents/posting/custos_entrada.h"

#include "core/text/conversoes.h"

QString RatearCustosCabecalho(double totalItem, double totalItens, double unidades,
                              const std::vector<double>& custos, std::vector<double>& partes)
{
    partes.clear();
    if (totalItens == 0)
        return ", o total dos itens do documento está zerado, não é possível ratear os custos do item !!!";
    if (unidades == 0)
        return ", a quantidade do item está zerada, não é possível ratear os custos do item !!!";
    // An item of 200 in a document of 1000 has a share of 20 percent; a cost of 50 then gives it
    // 10, or 2 a unit over 5 units.
    const double participacao = totalItem * 100 / totalItens;
    for (double custo : custos)
        partes.push_back(participacao * (custo / 100) / unidades);
    return {};
}

CustosItem CalcularCustosItem(double precoVenda, double precoCompra, double valorFrete,
                              const std::vector<double>& taxas, const std::vector<double>& partes)
{
    CustosItem c;
    c.totalImposto = valorFrete;
    for (double taxa : taxas) {
        c.valores.push_back(Arredondar4(taxa * precoVenda / 100));
        c.totalImposto += c.valores.back();
    }
    for (double parte : partes)
        c.totalImposto += parte;
    // With a sale price of 100, costs of 20 and a purchase price of 60, the profit is 20, or 25
    // percent of the 80 spent. Without a purchase price there is nothing to compare, so only the
    // warning is set.
    if (precoCompra > 0) {
        c.lucroRs = precoVenda - (c.totalImposto + precoCompra);
        c.lucroPer = c.lucroRs / (precoCompra + c.totalImposto) * 100;
    } else {
        c.aviso = "Impossível calcular lucro pois não tem preço de compra...";
    }
    if (c.lucroRs < 0)
        c.aviso = "Atenção lucro negativo...";
    return c;
}
