#pragma once

#include <QString>
#include <functional>
#include <optional>

// The cost fields of one product from which its prices are formed, and the two prices they
// give. Percentages are plain percent values (12.5 means 12.5 %).
struct CamposFormacao
{
    double precoCompra = 0;        // PRECOCOMPRA, letter P
    double precoCusto = 0;         // PRECOCUSTO, letter C
    double custoOperacional = 0;   // CUSTOOPERACIONAL, letter O
    double custoFrete = 0;         // CUSTOFRETE, letter F
    double comissaoProduto = 0;    // COMISSAOPRODUTO, letter S
    double creditoIcms = 0;        // CREDITOICMS, letter G
    double debitoIcms = 0;         // DEBITOICMS, letter D
    double impostos = 0;           // IMPOSTOS, letter I
    double ipi = 0;                // IPI, letter H
    double margemLucro = 0;        // MARGEMLUCRO, letter M
    double margemLucroRevenda = 0; // MARGEMLUCROREVENDA, letter K
    double custoMedio = 0;         // CUSTOMEDIO, letter Y
    double valorAdicional = 0;     // VALORADICIONAL, added at the end
    double precoVenda = 0;         // PRECOVENDA
    double precoRevenda = 0;       // PRECOREVENDA
};

struct PrecosFormados
{
    double precoVenda = 0;
    double precoRevenda = 0;
};

// The special calculation ("Calcular 1"): freight, IPI and ICMS credit over the cost, then the
// operational cost, commission, ICMS debit and other taxes taken "by inside" of the price,
// then the margins. A percentage of exactly 100 in one of the inside steps leaves no price:
// nothing is returned and `recusa` names the field.
// Both calculations work the amounts and percentages exactly, each cut taken on the exact value;
// the percentages' sums that decide where the margins go are exact too.
std::optional<PrecosFormados> CalcularPrecoEspecial(const CamposFormacao& campos, QString* recusa = nullptr);

// The standard calculation ("Fórmula 2"): the percentages compound over the cost one after
// another, then the margins.
PrecosFormados CalcularPrecoPadrao(const CamposFormacao& campos);

// The help text of the special calculation, with the given currency symbol, one line each
// ended by CR LF.
QString TextoFormulaCalculo(const QString& moeda);

// Reads the cost fields of the product row with this recno; none when there is no such row.
// `travado`: read locked, for the unit of work that writes the prices formed from them.
std::optional<CamposFormacao> LerCamposFormacao(const QString& recno, bool travado = false);
// Reads the product's cost fields locked and calls `formar` with them in one unit of work, so
// the prices it writes are formed from the costs as they stand: a purchase another workstation
// posts meanwhile (its cost and price) is waited for, never overwritten by prices formed from
// the costs before it. `formar` writes and says whether it did; it must show no message (the
// row stays locked until it returns). False when nothing was written, after the database's
// message when the unit failed.
bool FormarPrecosProduto(const QString& recno, const std::function<bool(const CamposFormacao&)>& formar);

// Writes the two formed prices into the product row by its recno, in one statement. Returns
// false after the database's message when the write failed.
bool GravarPrecosFormados(const QString& recno, const PrecosFormados& precos);
