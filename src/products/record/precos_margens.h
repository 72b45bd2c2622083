#pragma once

#include "platform/ui/control_ref.h"

#include <QSet>
#include <QString>
#include <optional>

// The price and margin rules of the product row: typing one price or margin may change others.
// They work on the prices of the current row without a window; the registry's field handlers
// read the typed text, call these and show the outcome.

// Sale price from the margin over the larger of purchase price and cost. With the IPI option
// the IPI term is margin × IPI ÷ 100 (not base × IPI): the shops' price lists rely on it.
double PrecoVendaPelaMargem(double precoCompra, double precoCusto, double margem, double ipi, bool lucroIpi);
// The percentage by which `preco` exceeds `referencia`, rounded to 2 decimals; none when the
// reference is not above 0.
std::optional<double> MargemSobrePreco(double preco, double referencia);
// Resale price from the resale margin over the cost, not rounded.
double PrecoRevendaPelaMargem(double precoCusto, double margemRevenda);
// The lowest price: cost plus the configured percentage, not rounded; none when the
// percentage is not above 0.
std::optional<double> PrecoMinimoPeloCusto(double precoCusto, double percentualMenorPreco);

// The real margin shown in the list: (sale ÷ cost − 1) × 100 as "1.234,56"; blank when the
// cost is not positive.
QString MargemReal(double precoVenda, double precoCusto);

// The prices, margins and commissions of one product row.
struct PrecosProduto
{
    double precoCompra = 0;          // PRECOCOMPRA
    double precoCusto = 0;           // PRECOCUSTO
    double custoMedio = 0;           // CUSTOMEDIO
    double precoVenda = 0;           // PRECOVENDA
    double precoRevenda = 0;         // PRECOREVENDA
    double precoPromocao = 0;        // PRECOPROMOCAO
    double precoPromocaoRevenda = 0; // PRECOPROMOCAOREVENDA
    double precoMinimo = 0;          // PRECOMINIMO
    double precoCustoAntigo = 0;     // precocustoantigo
    double precoVendaAntigo = 0;     // precovendaantigo
    double margemLucro = 0;          // MARGEMLUCRO
    double margemLucroRevenda = 0;   // MARGEMLUCROREVENDA
    double ipi = 0;                  // IPI
    double comissaoProduto = 0;      // COMISSAOPRODUTO
    double comissaoValorProduto = 0; // COMISSAOVALORPRODUTO
    // Change flags of the typed prices (column names in capitals), offered to the other
    // companies after the save.
    QSet<QString> alterados{};
};

// What the rules need of the registry and the settings.
struct ContextoPrecos
{
    bool editando = false;           // the row is being edited (not inserted): rights apply
    bool inserindo = false;          // the row is a new one
    bool lucroIpi = false;           // setting EstoqueLucroIpi
    double percentualMenorPreco = 0; // configgeral PercentualMenorPreco
    bool abaComplemento = false;     // the registry shows "1 - Dados Complementares"
    // The boxes a refusal sends the focus to: the typed price's, the sale price's and the
    // promotional price's.
    ControlRef caixaDigitada{}, caixaVenda{}, caixaPromocao{};
};

// The typed fields of the price rules, named by their columns.
enum class CampoPreco {
    PRECOCOMPRA,
    PRECOCUSTO,
    PRECOVENDA,
    PRECOREVENDA,
    PRECOPROMOCAO,
    PRECOPROMOCAOREVENDA,
    PRECOMINIMO,
    CUSTOMEDIO,
    MARGEMLUCRO,
    MARGEMLUCROREVENDA,
    COMISSAOPRODUTO,
    COMISSAOVALORPRODUTO,
};

// One typed text into one field, with every rule it sets off (rights, margin questions, the
// "before" prices, the cost taking the purchase price, the lowest price, the negative-price
// refusals). Returns false when the typing was refused: the refusal was shown and `precos`
// is left exactly as it was.
bool DigitarPreco(PrecosProduto& precos, CampoPreco campo, const QString& digitado,
                  const ContextoPrecos& contexto);
