#pragma once

#include <QStringList>

// The "Zuzuverida" edition keeps its software customers' name in seven tables of its own:
// a customer's rename reaches them first. Empty in the other editions and for the tables that
// are missing or hold no rows.
QStringList SqlRenomearClienteZuzuverida(const QString& antigo, const QString& novo);
