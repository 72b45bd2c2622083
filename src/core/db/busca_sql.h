#pragma once

#include <QString>
#include <QStringList>

// The statements of the lookups that narrow a list as the user types (the F3 lookup and the
// drop-down list). The typed text only ever reaches SQL as an escaped LIKE pattern; table and
// column names, which the calling screens give, must be plain names.

// The text with the LIKE wildcards (%, _) and the escape character (\) made literal; not
// quoted and not yet escaped for a literal.
QString EscaparCuringas(const QString& texto);
// A quoted pattern matching the texts that begin with `texto` ('ab\\_c%' for ab_c).
QString PadraoComecaCom(const QString& texto);
// The pattern's inside without the quotes, for a caller's statement that holds its own quoted
// "%" placeholder.
QString PadraoSemAspas(const QString& texto);

// A table or column name, optionally "table.column": letters, digits and "_" only.
bool NomeSqlValido(const QString& nome);

// The F3 lookup's statements over a table, its up to four listed columns and an extra hidden
// column. Column i is 0 to 3.
struct ConsultaAjudaF3
{
    QString tabela;
    QStringList colunas; // four entries, empty when not listed
    QString condicao;    // appended after the table unchanged ("where ..." with its own order)
    QString extra;       // "table.column" or empty

    // The names that are not plain names (empty when all are); the dialog is not opened then.
    QStringList nomesInvalidos() const;
    QString lista() const;
    QString base() const; // "select <list> from <table> <condition>"
    QString inicial() const;
    // The statement a search box opens when it takes the focus (boxes 1 to 3).
    QString foco(int coluna) const;
    // The list narrowed to the rows whose column begins with the typed text.
    QString busca(int coluna, const QString& texto) const;
    // The list again without a filter, ordered by the column.
    QString semFiltro(int coluna) const;
};

// The drop-down list's statements over one column (and an optional second one).
struct ConsultaComboF3
{
    QString tabela;
    QString coluna;
    QString coluna2;
    QString condicao; // may be a whole statement when it holds "union"
    bool distinto = false;

    QStringList nomesInvalidos() const;
    QString inicial() const;
    QString semFiltro() const;
    QString busca(const QString& texto) const;

private:
    QString selecao() const;
};
