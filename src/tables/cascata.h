#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Connection;

// Lookup values are stored by copy of their text in the business tables: a renamed row is
// carried into every copy, and a row still copied somewhere is not deleted.

struct CopiaTexto
{
    QString aviso; // the progress notice shown before the statement (empty: none)
    QString tabela;
    QString coluna;
};

struct CascataTabela
{
    QString tabela;      // the lookup table
    QString colunaChave; // the column whose text is copied
    std::vector<CopiaTexto> copias;
};

// The cascade of a lookup table; null when its texts are copied nowhere.
const CascataTabela* CascataDe(const QString& tabela);

// Rewrites every copy of `antigo` to `novo` in the tables the cascade lists, inside the caller's
// unit of work on `conexao` (all or nothing). Runs nothing when `antigo` is empty or equal to
// `novo` (a change of letter case counts as a change). The columns of one table are rewritten by
// one statement. Returns the statements run.
int RenomearCopias(Connection& conexao, const CascataTabela& cascata, const QString& antigo,
                   const QString& novo);

struct ReferenciaTabela
{
    QString tabela; // where the value is copied
    QString coluna;
    QString mensagem;       // the refusal; a leading "," or blank means the user's nickname goes first
    bool pulaVazio = false; // an empty value is not checked
};

struct VerificacaoExclusao
{
    QString tabela;
    QString colunaValor;
    bool sempreRecusa = false; // the row can never be deleted (the text says what to do instead)
    QString mensagemSempre{};
    std::vector<ReferenciaTabela> referencias{};
    QString colunaRecusa{}; // the column a refusal selects in the grid (empty: the grid alone)
};

const VerificacaoExclusao* VerificacaoDe(const QString& tabela);

// The refusal text for deleting a row whose key column holds `valor`, or empty when no table
// uses it.
QString MotivoRecusaExclusao(Connection& conexao, const VerificacaoExclusao& verificacao,
                             const QString& valor);

// The checks that name the use by the row found (a payment method's receivable or payable, a cost
// centre's account, a unit's product or sale, a laboratory's vaccine dose, a grid description's
// grid): the refusal text, or empty when nothing uses the row (or the table is none of these).
// `campo` gives the deleted row's text of a column.
// In both, a lookup on a table or column this installation lacks counts as no use; any other
// failed lookup refuses the deletion with the server's text.
QString MotivoRecusaPorUso(Connection& conexao, const QString& tabela,
                           const std::function<QString(const QString& coluna)>& campo);
