#pragma once

#include <QMap>
#include <QString>

#include <optional>

// The shop's own ICMS formulas (table `impostoformula`, row 1: `baseicms`, `valoricms`,
// `baseicmsst`, `valoricmsst`), written over the columns of the sale's item. They are worked
// out by the arithmetic evaluator with the item's numeric columns as named values, never handed
// to the database: a formula that names anything else is refused.

// The value of one formula over the item's columns (names in lower case). Empty formula: 0.
// Refused (nullopt) when it names something that is not a numeric column of the item or is
// not arithmetic; `erro` then tells why.
std::optional<double> AvaliarFormulaImpostoNFCe(const QString& formula, const QMap<QString, double>& colunas,
                                                QString* erro = nullptr);

struct FormulasIcmsItem
{
    double baseIcms = 0, valorIcms = 0, baseIcmsSt = 0, valorIcmsSt = 0;
};

// The four formulas of row 1 over the `vendadet` item of `recno`. Nullopt, with the user told
// which formula and which name, when one is refused.
std::optional<FormulasIcmsItem> FormulasIcmsItemNFCe(int recnoItem);
