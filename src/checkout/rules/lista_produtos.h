#pragma once

#include <QString>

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
