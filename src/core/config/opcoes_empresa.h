#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Several on/off columns of the company's `empresa` row read in one statement: each "T" or not,
// in the order asked (all off when the company has no row or a name is not a plain column name).
std::vector<bool> ConfigsAtivasEmpresa(const QStringList& nomes, const QString& empresa);
