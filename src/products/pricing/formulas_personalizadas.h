#pragma once

#include "core/documents/formulas_preco.h"
#include "products/pricing/formacao_preco.h"

#include <QString>
#include <optional>

// The three custom price formulas of the shop, kept in `configgeral` and in the settings:
// the sale formula "V=..." with, after a ";", the resale formula "R=..."; the promotion
// formula "X=..."; the promotion resale formula "Z=...". The letters P C O F S G D I H M K Y
// stand for the product's cost fields.
struct FormulasPreco
{
    QString venda;           // FormulaCalculo
    QString promocao;        // FormulaCalculoPro
    QString promocaoRevenda; // FormulaCalculoProRev
};

// The formulas held in the settings.
FormulasPreco FormulasAtuais();

// A formula as it is stored: without any blank, upper case.
QString NormalizarFormula(const QString& texto);

// Saves the three formulas (normalised) into `configgeral` and the settings; the values go
// escaped, so a quote typed in a formula is stored as typed. Returns the normalised formulas;
// nothing (after a message, nothing written) when a formula is longer than its column holds or
// the update fails.
std::optional<FormulasPreco> GravarFormulas(const FormulasPreco& formulas);

// The formula with each letter replaced by the product's value (SubstituirLetrasFormula).
QString SubstituirLetras(const QString& formula, const CamposFormacao& campos);

// The results of the custom formulas for one product. `revenda` is absent when the sale
// formula has no resale part.
struct ResultadoFormulas
{
    double venda = 0;
    std::optional<double> revenda;
    double promocao = 0;
    double promocaoRevenda = 0;
};
// Evaluates the formulas for the product. Without a sale formula nothing is evaluated: the
// user is told and nothing is returned.
std::optional<ResultadoFormulas> CalcularFormulas(const FormulasPreco& formulas,
                                                  const CamposFormacao& campos);

// Writes every result above 0 into its price column of the product row, in one statement; a
// result of 0 or below never overwrites a price. Returns false after the database's message
// when the writing failed (then no price changed).
bool AplicarFormulasProduto(const QString& recno, const ResultadoFormulas& resultado);
