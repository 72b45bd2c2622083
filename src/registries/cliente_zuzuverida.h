#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// One group of a customer's rename: the notice shown while it runs (empty: none) and its
// statements.
struct PassoRenomearCliente
{
    QString aviso;
    QStringList sql;
};

// The "Zuzuverida" edition keeps its software customers' name in seven tables of its own:
// a customer's rename reaches them first, each with its notice "[ Nivaro n / 7 ]". Empty in
// the other editions; the tables that are missing or hold no rows are left out.
std::vector<PassoRenomearCliente> PassosRenomearClienteZuzuverida(const QString& antigo, const QString& novo);
