#pragma once

#include <QString>
#include <optional>

// A product's related units: a box of 12, a pack of 6, each with its own barcode, description
// and four prices, rows of `estoqueunidade`.

struct UnidadeRelacionada
{
    QString recno; // empty for a new row
    QString empresa, idEstoque, unidade, codigoFornecedor;
    double qtde = 0;
    double precoVenda = 0, precoPromocao = 0, precoRevenda = 0, precoPromocaoRevenda = 0;
};

class Dataset;
// The four prices of the related unit the dataset stands on.
UnidadeRelacionada PrecosDaUnidade(Dataset& ds);

// The refusal of a row about to be saved (the text after the user's nickname) and the column
// it sends the user to, or nothing.
struct RecusaUnidade
{
    QString mensagem;
    QString coluna;
};
std::optional<RecusaUnidade> ConferirUnidadeRelacionada(const UnidadeRelacionada& u);

// The choice a related unit hands back to the caller (sale, purchase, checkout).
struct EscolhaUnidade
{
    QString unidade, qtde, preco, idEstoque, descricao;
};
// The price of a kind ("1" sale, "2" promotion, "3" resale, "4" resale promotion) of a related
// unit, the sale price when that one is 0.
double PrecoUnidadePorTipo(const UnidadeRelacionada& u, const QString& tipoPreco);
// The related unit of the company with that barcode, or nothing.
std::optional<EscolhaUnidade> UnidadePorCodigoBarras(const QString& empresa, const QString& codigoBarras,
                                                     const QString& tipoPreco);

// The calculated columns of the registry's list of related units, from the product's row:
// " x UN", the balance in related units, and the cost and average cost of one related unit.
QString RelacaoUnidade(const QString& unidadeProduto);
QString SaldoEmUnidades(double saldoProduto, double qtde);
QString CustoUnidade(double qtde, double custo);
