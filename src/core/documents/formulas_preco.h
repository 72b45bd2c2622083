#pragma once

#include <QString>
#include <array>

// The shop's custom price formulas as text: the sale formula "V=..." with, after a ";", the
// resale formula "R=..."; the promotion formula "X=..."; the promotion resale formula "Z=...".
// The letters P C O F S G D I H M K Y stand for the product's cost fields; the product screen
// and the purchase's price button both turn them into numbers here.

// The product values in the order of the letters of LetrasFormulaPreco.
inline constexpr char LetrasFormulaPreco[] = "PCOFSGDIHMKY";
using ValoresFormulaPreco = std::array<double, 12>;

// The formula with each letter replaced by its value, letter by letter in the fixed order,
// every occurrence, the value with two decimals and a decimal point (a comma typed in the
// formula becomes a point too).
QString SubstituirLetrasFormula(const QString& formula, const ValoresFormulaPreco& valores);

// The expressions of the sale formula after the substitution: sale and, when present, resale.
struct ExpressoesVenda
{
    QString venda;
    QString revenda;
    bool temRevenda = false;
};
ExpressoesVenda SepararVendaRevenda(const QString& substituida);
// The expression after the prefix ("X=" or "Z="), at most `limite` characters; the whole text
// without it.
QString SepararPromocao(const QString& substituida, const QString& prefixo, int limite = 900);

// The value of one expression rounded to 2 decimals; 0 when it is empty or cannot be computed.
double AvaliarFormula(const QString& expressao);
