#pragma once

#include <QString>

// The arithmetic of the item discount and surcharge dialog, without its window.

// The discount amount of a percentage on price × quantity, and back.
double ValorDescontoItem(double preco, double qtde, double percentual);
double PercentualDescontoItem(double preco, double qtde, double valor);
// The surcharge amount of a percentage.
double ValorAcrescimoItem(double preco, double qtde, double percentual);

// An item measured by height, width, thickness and count: its quantity and the description with
// the measures appended (" [L=W A=H E=T Q=C]", the count left out when it is 1). All four at 1
// change nothing (`alterado` false).
struct MedidasItem
{
    double qtde = 0;
    QString descricao;
    bool alterado = false;
};
MedidasItem MedirItem(const QString& descricao, double altura, double largura, double espessura,
                      double quantidade);
