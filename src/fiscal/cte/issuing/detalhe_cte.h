#pragma once

// The transport detail tables of a CT-e as the screen shows them: each one's table, the columns
// it shows, how its rows belong to the CT-e, and whether rows come from an auxiliary-table
// editor or are typed in the grid. One description per table, walked by one set of operations.

#include "core/db/linhas_sql.h"

#include <QStringList>
#include <vector>

class Connection;

struct DetalheCTe
{
    const char* tabela;
    const char* pagina;  // the page: "Rodoviário|Dados Gerais" is the page "Dados Gerais" of "Rodoviário"
    QStringList colunas; // shown, in order
    QStringList titulos;
    const char* chave = "id_tabela"; // the column that holds the CT-e's `id_cte`
    bool porTipo = true;             // rows carry tipo='CTe'
    const char* extra = "";          // a further condition (header seals)
    const char* editor = nullptr;    // null: typed in the grid
    const char* ordem = " order by recno";
    QStringList chavesEditor = {}; // after the id and the kind
    // The grid's own name when one table fills several grids; by default the table's.
    const char* grade = nullptr;
    // A grid that follows the current row of another: its key is that row's `campoPai`; with no
    // row there, adding is refused with `recusa` after the user's name (or silently).
    const char* pai = nullptr;
    const char* campoPai = nullptr;
    const char* recusa = "";
    // Asked before a row is deleted (one beginning with ", " after the user's name); empty: deleted
    // without a question.
    const char* pergunta = "Deseja excluir o registro selecionado?";
    // The grids of the documents page share its two buttons, which act on the grid entered last:
    // this grid's number there (0: a grid with buttons of its own).
    int documento = 0;
    // The grid's own statement before the condition (the trailers with their vehicles); its rows
    // keep the key of the row to delete as `recno`.
    const char* selecao = nullptr;
};

inline QString NomeGradeCTe(const DetalheCTe& d)
{
    return QLatin1String(d.grade ? d.grade : d.tabela);
}

const std::vector<DetalheCTe>& DetalhesCTe();
const DetalheCTe* DetalheCTePorGrade(const QString& grade);

// The rows of a grid: those of the CT-e, or of the parent row's key for a grid that follows another.
std::vector<LinhaSql> LinhasDetalheCTe(Connection& rede, const DetalheCTe& d, const QString& chave);
// Why a typed row cannot be written, and the column at fault; an empty text when it can be: a
// date that is no date ("31/02/2026", "00/00/0000") or an amount that is no number ("12,5x") is
// refused, never stored as empty or as zero.
struct RecusaDetalheCTe
{
    QString texto;
    QString coluna;
};
RecusaDetalheCTe RecusaLinhaDetalheCTe(const DetalheCTe& d, const LinhaSql& valores);
// One typed row of a grid: its recno (empty for a new row) and its values by column name.
struct LinhaDigitadaCTe
{
    QString recno;
    LinhaSql valores;
};
// Inserts or updates the typed rows of a grid with the CT-e's keys, all in one unit of work; only
// the description's columns are written. A row with a refusal throws before anything is written,
// and a statement the server refuses undoes the rows written before it.
void GravarLinhasDetalheCTe(Connection& rede, const DetalheCTe& d, const QString& idCte,
                            const std::vector<LinhaDigitadaCTe>& linhas);
// The places a number of the grids and of the tax page is stored and built with: an amount of
// money at the cent (a typed 10,125 is 10,13 in its column, in the document and in any sum, never
// 10,125 in one and 10,13 in another), a quantity or a rate at four.
int CasasColunaCTe(const QString& coluna);
// A stored value as the grid shows it to be typed again: numbers with the decimal comma, dates
// "dd/mm/yyyy" (a row read and written back keeps its amounts and dates).
QString TextoLinhaDetalheCTe(const QString& coluna, const QString& valor);
void ExcluirLinhaDetalheCTe(Connection& rede, const DetalheCTe& d, const QString& recno);
