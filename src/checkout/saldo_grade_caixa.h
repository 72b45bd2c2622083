#pragma once

#include <QString>
#include <vector>

// The balance of each size and colour cell of a product's grid, in the grid's order, with the
// names of its two dimensions (blank when a cell has none).
struct SaldoCelulaGrade
{
    QString descricao1;
    QString descricao2;
    double saldo = 0;
};
std::vector<SaldoCelulaGrade> SaldosDaGrade(const QString& idEstoque);

// True when the grid of the product has movements in the company (its balance window has
// something to show).
bool GradeMovimentada(const QString& codigo, const QString& empresa);
