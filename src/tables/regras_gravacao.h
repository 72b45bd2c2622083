#pragma once

#include "tables/descricao_tabela.h"

#include "platform/sql/connection.h"
#include "platform/sql/dataset.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The checks a row of a lookup table passes before it is saved, as data: each table has one rule
// set, a list of steps run in order; the first refusal ends the save, a warning shows its message
// and lets the save go on, and the values a step derives stay in the row even when a later step
// refuses it. A table without a rule set saves without checks.

struct RecusaGravacao
{
    QString texto; // after the nickname (or whole, when `semApelido`); empty: already told

    QString coluna{};   // the grid column selected; empty: none
    bool erro = false;  // kind "ERRO" rather than "OK"
    bool aviso = false; // a warning: the save goes on
    bool semApelido = false;
    QString titulo = "Atenção";
};

struct LinhaGravacao
{
    Connection& rede;
    Dataset& linha;
    bool incluindo;
    // The transport document the screen was opened for; null or empty: none.
    const ContextoDocumento* documento = nullptr;
    // The kit screen's set-up: its company column shown, its product column captioned as a
    // clinic procedure (the kit is a set of procedures, named by their description).
    bool empresaVisivel = true;
    bool kitProcedimentos = false;
    QString texto(const QString& coluna) const;
    void escrever(const QString& coluna, const QString& valor);
    // A row of `tabela` whose columns ("a;b") hold the values ("x;y"); with `recno` a row other
    // than that one. The company list "visiveis" is this workstation's work table. A table or
    // column this installation lacks finds nothing; any other failure of the lookup is raised.
    // `coluna` of the first row of `tabela` whose `chave` holds `valor`; empty when none.
    QString buscar(const QString& tabela, const QString& coluna, const QString& chave,
                   const QString& valor) const;
    bool existe(const QString& tabela, const QString& colunas, const QStringList& valores,
                const QString& excetoRecno = {}) const;
};

struct PassoGravacao
{
    enum class Tipo {
        Vazio,        // refused when the column's text is empty
        VazioAparado, // ... empty after trimming
        Apostrofo,    // refused when the text has "'"
        Dentro,       // refused when the text is not a part of `alvo` (an empty text never is)
        Existe,       // refused when no row of `alvo` (`colunasAlvo`) holds the values
        Duplicado,    // refused when another row of `alvo` (`colunasAlvo`) holds them
        Numero,       // the column gets the next number of the counter (inserting, or when empty)
        Derivar,      // the column gets `derivar` of its text
        Proprio,      // a step of its own
    };
    Tipo tipo;
    QString coluna;          // "descricao", or "descricao;empresa" for the values of two columns
    QString texto{};         // message
    QString alvo{};          // literal of Dentro; table of Existe and Duplicado
    QString colunasAlvo{};   // empty: `coluna`
    bool seNaoVazio = false; // checked only when the (first) column is not empty
    bool erro = false;
    bool aviso = false;
    QString selecionar{}; // column selected; empty: the first checked column; "-": none
    std::function<QString(const QString&)> derivar{};
    std::function<std::optional<RecusaGravacao>(LinhaGravacao&)> proprio{};
    bool soIncluindo = false; // Numero: only on insert (else: only when the column is empty)
};

// The rule set of a table (lower case); null when it has none.
const std::vector<PassoGravacao>* RegrasGravacaoDe(const QString& tabela);

// Runs the table's rule set on the row. Warnings go to `aoAvisar` as they come; the first
// refusal is returned.
std::optional<RecusaGravacao> ConferirGravacao(const QString& tabela, LinhaGravacao& linha,
                                               const std::function<void(const RecusaGravacao&)>& aoAvisar);

// Whether a row of a kit table ("kitprima", "kitprocesso") holding the product and company would
// make a second kit of that product in that company: another row holds them that is not of the
// kit the row `recno` belongs to (its stored product and company; empty `recno`: a new row, any
// row counts). The server's own comparison decides, so a code retyped in other letters is still
// the kit's own. A failure of the lookup is raised.
bool OutroKitDoProduto(Connection& rede, const QString& tabela, const QString& produto,
                       const QString& empresa, const QString& recno);
