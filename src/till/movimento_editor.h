#pragma once

#include <QString>

class Dataset;

// The cash movement editor's statements: the latest entries of `caixa` or of its history table,
// the filtered and sorted lists, the deletion and the payment form of a tagged row.

// "caixa" or "caixahst"; anything else reads "caixa".
QString TabelaMovimento(const QString& tabela);
// The latest 50 entries, sale documents "CV(" left out.
QString SqlUltimosLancamentos(const QString& tabela);
// The filtered (or whole) list of `caixa`, ordered by a column of the grid.
QString SqlMovimentoFiltrado(const QString& condicao, const QString& coluna = "DataEmissao");
// Deletes the row (recno) of the table and logs what it was, as one unit. False when the user
// declined or the row is gone.
bool ExcluirLancamentoCaixa(const QString& tabela, const QString& recno);
// A cash in or cash out row (its `FormaPagamento` tagged "( + )" or "( - )") gets another payment
// form; false for any other row.
bool TrocarFormaLancamento(const QString& tabela, const QString& recno, const QString& forma);
// Saves the row the grid is editing into the table shown, as one unit: a new row is inserted and
// logged ("Inclusão de Caixa"), a changed row writes only its changed columns, each logged. The
// dataset is read again on the saved row. Returns its recno; empty when nothing was being edited.
QString GravarLancamentoMovimento(Dataset& caixa, const QString& tabela);
