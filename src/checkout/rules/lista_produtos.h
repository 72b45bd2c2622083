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
    // "começando com", "em qualquer parte", "exatamente igual", "diferente", "descrição detalhada".
    QString como = QStringLiteral("começando com");
};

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
