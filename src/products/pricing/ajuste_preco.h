#pragma once

#include <QString>
#include <QStringList>

// This workstation's list of new sale prices ("ajustepreco" + machine code, local database).
QString NomeTabelaAjustePreco();

// A price typed into a grid cell: a point is the decimal comma ("12.5" is 12,50), unless the
// text has a comma, when its points are the thousands points the cell showed ("1.234,50").
double PrecoDigitado(const QString& texto);

struct ProdutoAjustePreco
{
    QString recno, codigo, codigoFornecedor, descricao;
    double precoVenda = 0;
};

// The active product of the company by its code or supplier code; false after the message.
bool BuscarProdutoPreco(const QString& digitado, const QString& empresa, ProdutoAjustePreco& produto);

// Adds one row with the typed new price; false after the message when it is not above zero.
bool IncluirAjustePreco(const QString& empresa, const ProdutoAjustePreco& produto, const QString& novo);

// The capture condition from the filled fields, joined by " and "; the values escaped.
QString CondicaoCapturaPreco(const QString& fornecedor, const QString& grupo, const QString& subgrupo,
                             const QString& descricao);
// Adds the company's active products of the condition (all of them, emptying the list first,
// without one) after the user's yes. Returns the rows added; -1 when the user declined.
int CapturarAjustePreco(const QString& empresa, const QString& condicao);

// The list's order as the grid shows it: a column of the list, " desc" allowed, newest first
// ("recno desc") when empty or not a column of the list; equal values keep the order of entry.
QString OrdemAjustePreco(const QString& ordem);

// Applies the new prices of the listed rows (within `condicao` on the list, e.g. a range of
// items, when given), walked in the grid's order `ordem` (see OrdemAjustePreco), so that a
// product listed twice ends with the price of its last row as shown: the product keeps its
// price in `precovendaantigo` and takes the new one.
// All of it in one unit: when a row cannot be written (its product is gone, the statement
// fails) no price changes, the list stays whole and the message names the rows that failed,
// which `falhas` also receives. The list (or range) keeps a posting key written in the same
// unit: applied again after a lost reply it changes no price (the old price stays the real
// one), and the message says whether the server had written it. After the unit each row is
// logged and the applied rows leave the list.
bool AplicarAjustePreco(const QString& condicao = {}, const QString& ordem = {},
                        QStringList* falhas = nullptr);
