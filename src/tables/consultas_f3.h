#pragma once

#include <QString>
#include <QStringList>

class Dataset;

// The F3 search of a grid column of the lookup-table screen, as data: which table is searched,
// what it shows and which column's value goes back into the row.
struct ConsultaF3Tabela
{
    QStringList tabelas;       // the open tables the search serves
    QString coluna;            // the grid's column, lower case ("*": any column of those tables)
    QString alvo;              // the searched table; "tempempresav": the user's visible companies
    QStringList colunas;       // up to four shown; the first orders the list and is searched
    QString retorno;           // the column whose value is written back
    QString titulo;            // the dialog's caption
    QString condicao{};        // the where clause; "<col>" stands for the row's quoted value of col
    QString destino{};         // the field that receives the value (empty: the column itself)
    QString direito{};         // the right that lets the dialog open the searched table's editor
    bool avancaColuna = false; // a chosen value moves the cursor one column right
};

// The search of the column `coluna` of the open table `tabela`, or null when the column has none.
const ConsultaF3Tabela* ConsultaF3De(const QString& tabela, const QString& coluna);
// Whether the table is shown through a query of its own layout (result centres, kits, health
// plans, apportionments, the clinic's, the organizer's and the union's tables) rather than the
// general one: on those a double click in the grid searches the cell as F3 does.
bool DuploCliqueBuscaComoF3(const QString& tabela);

// The search as it runs on the row of `linha`: the searched table with this machine's suffix for
// the visible companies, and the where clause with the row's values quoted. A search that depends
// on options or on other rows (a kit's product, the apportionment's destination account) is
// settled here too.
struct ConsultaF3Pronta
{
    QString alvo;
    QString conexao;
    QStringList colunas;
    QString retorno;
    QString condicao;
};
ConsultaF3Pronta PrepararConsultaF3(const ConsultaF3Tabela& consulta, Dataset& linha);

// The where clause of a kit's product search: one product kind per network option that is on,
// and the kit's company when it is filled.
QString CondicaoProdutoKit(const QString& empresa);
