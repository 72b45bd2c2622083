/*
 * Turns percentages into money and back for an item, and folds an item's measures into one
 * quantity; each result depends on the arguments alone.
 */
#include "payment/rules/desconto_item_regras.h"

#include "core/text/conversoes.h"

double ValorDescontoItem(double preco, double qtde, double percentual)
{
    return Arredondar2(preco * qtde * percentual / 100);
}

double PercentualDescontoItem(double preco, double qtde, double valor)
{
    // A base of zero or less gives 0 instead of a division; 5 off 2 × 25 gives 10.
    return preco * qtde > 0 ? Arredondar2(valor / (preco * qtde) * 100) : 0;
}

double ValorAcrescimoItem(double preco, double qtde, double percentual)
{
    return Arredondar2(preco * percentual * qtde / 100);
}

MedidasItem MedirItem(const QString& descricao, double altura, double largura, double espessura,
                      double quantidade)
{
    MedidasItem m;
    m.descricao = descricao;
    // This early return leaves `qtde` at 0, so a caller must test `alterado` before using it.
    if (altura == 1 && largura == 1 && espessura == 1 && quantidade == 1)
        return m;
    auto texto = [](double v) { return QString::number(v, 'g', 15).replace('.', ','); };
    m.alterado = true;
    m.qtde = largura * altura * espessura * quantidade;
    m.descricao = descricao + " [L=" + texto(largura) + " A=" + texto(altura) + " E=" + texto(espessura) +
                  (quantidade == 1 ? QString() : " Q=" + texto(quantidade)) + "]";
    return m;
}
