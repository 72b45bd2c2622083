#pragma once

#include <QString>
#include <vector>

// The product search list's query: the active products of one company, filtered by what the user
// typed in each box, in the list's order.
struct FiltroListaProdutos
{
    QString descricao;
    QString codigo;
    QString codigoFornecedor;
    QString grupo;
    QString subgrupo;
    QString extra;      // estoqueextra1
    QString fornecedor; // the supplier's name
    // A scanned code: the product of that code or supplier's code, the other boxes ignored.
    QString leitor;
    // "começando com", "em qualquer parte", "exatamente igual", "diferente", "descrição detalhada".
    QString como = QStringLiteral("começando com");
    // "descrição detalhada" searches the detailed description and leaves the other boxes
    // compared as the method chosen before it did.
    QString comoAnterior = QStringLiteral("começando com");
    // The box being typed in is the description: the detailed description is then looked for
    // anywhere; typed from another box, only ending with it.
    bool digitandoDescricao = true;
};

// The columns every query of the list reads.
extern const QStringList ColunasListaProdutos;

// How the list filters when it opens: "descrição detalhada" with "listaprodutodetalhada", else
// "em qualquer parte" with "listaprodutoqualquerpartedescricao", else "começando com".
QString ComoFiltrarInicial();
// The order of a list sorted by a column title: that column, after the balance when the largest
// balances come first ("listaprodutosaldomaior"); the list's own order when the name is not a
// plain column name.
QString OrdemListaProdutos(const QString& coluna = {});

// The base condition of the list: the company's active products, and the caller's condition.
QString CondicaoBaseListaProdutos(const QString& empresa, const QString& condicaoExtra = {});
// The whole select of the list; `limite` is a "limit" clause or empty.
QString SqlListaProdutos(const QString& condicaoBase, const FiltroListaProdutos& filtro,
                         const QString& ordem = QStringLiteral("descricao"), const QString& limite = {});

// The price panel: for each payment form (`formapag`, this machine's connection) the product's
// sale and resale prices raised by the form's `PERCENTUALPRECO`.
struct PrecoPorForma
{
    QString forma;
    double venda = 0;
    double revenda = 0;
};
std::vector<PrecoPorForma> PrecosPorFormaPagamento(double precoVenda, double precoRevenda);
// The price a key of the panel takes: "1" the sale price; "2" the resale price unless it is 0;
// Enter the resale price only from the resale column when it is above 0.
double PrecoEscolhidoPorTecla(const PrecoPorForma& linha, const QString& tecla, int coluna);

// The other-companies panel: the product's balance in the other companies of the group, the
// largest first; only those with stock unless stock may go negative ("EstoqueNegativo").
struct SaldoOutraEmpresa
{
    QString empresa;
    double saldo = 0;
};
std::vector<SaldoOutraEmpresa> SaldosOutrasEmpresas(const QString& codigo, const QString& empresaProduto);

// The reference search: every product (any company, active or not) of a reference barcode,
// each once, in the list's order.
QString SqlReferenciaProdutos(const QString& codigoBarra, const QString& ordem = QStringLiteral("descricao"));

// The related units of a product in the choice panel: the unit, "qtde x product unit", its own
// code, description and prices, and the product's balance in whole units of it (0 when the
// balance is not above zero or the unit holds less than one).
struct UnidadeListaProdutos
{
    QString unidade;
    QString relacao;
    QString codigoFornecedor;
    QString descricao;
    double precos[4] = {0, 0, 0, 0};
    double saldo = 0;
};
std::vector<UnidadeListaProdutos> UnidadesDoProduto(const QString& idEstoque, const QString& unidadeProduto,
                                                    double saldoProduto);

// The colours of a row of the list: text and background, by the product's balance against its
// minimum and by its type (invalid colours leave the grid's own).
struct CoresLinhaProduto
{
    QString texto;
    QString fundo;
};
CoresLinhaProduto CoresDoProduto(double saldo, double minimo, const QString& tipoProduto);
