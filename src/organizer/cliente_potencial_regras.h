#pragma once

#include "platform/sql/connection.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The prospect registry's rules without a window: numbers, stand-by, conversion into a customer,
// the filter, the text import, the e-mail list and prospecting. Prospects are rows of `clipot`,
// known throughout the system by their Nome Fantasia.

// A new prospect's registry number ("Id"), drawn from the atomic counter: above every stored
// `id_cliente` and every number drawn before, never the same for two workstations.
qint64 NovoIdProspecto(Connection& conexao);

// The delete rule: a prospect not converted yet (no `cliente` of that Nome Fantasia) cannot leave
// while a sale or quote names it. Empty when it may leave, else the refusal.
QString ProspectoEmUso(Connection& conexao, const QString& fantasia);

// Puts the prospect aside: its `clistdby` row and its deletion, in one unit of work. Returns the
// refusal (nothing written), or empty when done.
QString ColocarEmStandBy(Connection& conexao, qint64 recno, const QDateTime& agora);

// Converts the prospect into a customer: the new `cliente` row (under the next customer id,
// active, customer since `agora`) and the deletion of the prospect, in one unit of work. The
// customer registry's demands come first: the fields its settings make obligatory, no customer of
// the same Nome Fantasia, nor of the same CPF or CNPJ unless the settings allow repeated ones.
// Returns the refusal (nothing written; without the nickname and its comma), or empty when done.
QString ConverterEmCliente(Connection& conexao, qint64 recno, const QDateTime& agora);

// The filter panel's fields.
struct FiltroProspecto
{
    QString fantasia, tipoCliente, razaoSocial, midia, contato, indicador, observacao, cpf, empresa,
        planoSaude, email, cgc, bairro, vendedor, atividade, cidade;
    QString inicioInclusao, fimInclusao; // "dd/mm/yyyy hh:mm"
    QString uf;
    QString tipoPessoa;                        // "Física", "Juridica" or empty
    QString inicioAniversario, fimAniversario; // "dd/mm"
};

// The filter panel's text fields: the member, the control's name and its label, in the order of
// the conditions.
struct CampoFiltroProspecto
{
    QString FiltroProspecto::*valor;
    const char* controle;
    const char* rotulo;
};
extern const CampoFiltroProspecto CamposFiltroProspecto[21];

struct CondicaoProspecto
{
    QString condicao;  // " where ..." or empty
    QString descricao; // "(Nome=...)(Cidade=...)", empty for the whole registry
};

// Builds the condition and its description; every typed value goes into the text quoted.
CondicaoProspecto MontarFiltroProspecto(const FiltroProspecto& filtro);

// One line of the import file: "name;business phone".
struct LinhaProspecto
{
    QString nome;
    QString fone;
};
LinhaProspecto LerLinhaProspecto(const QString& linha);

// Imports the file's lines as prospects of the activity and salesperson; returns how many were
// written. `progresso` is told the count and the name of each line. An unreadable file or a
// refused insert stops the import with `erro` set, the lines before it imported.
int ImportarProspectos(Connection& conexao, const QString& arquivo, const QString& atividade,
                       const QString& vendedor, const QDateTime& agora, QString& erro,
                       const std::function<void(int, const QString&)>& progresso = {});

// The e-mail list of the prospects under the condition: "Fantasia<email>;" for each one with an
// e-mail, in one line, in the list's order and within its first `limite` rows when it has a cut.
QString ConteudoListaEmail(Connection& conexao, const QString& condicao, const QString& ordem = "Inclusao",
                           int limite = 0);
// The list file's name in the `txt` folder: the typed name with ".txt" when it lacks it; empty
// when the name would leave that folder.
QString ArquivoListaEmail(const QString& pastaTxt, const QString& nome);

// A prospect's record as typed: column name (lower case) to text.
using RegistroProspecto = QMap<QString, QString>;

struct RecusaProspecto
{
    QString mensagem; // without the user's nickname in front; empty when the routine told the user
    QString campo;    // the column to refocus
};

// The save checks, in their order; the first refusal, or none. `recno` is the prospect's own key
// (0 for a new one), left out of the duplicate test.
std::optional<RecusaProspecto> ValidarProspecto(Connection& conexao, const RegistroProspecto& p,
                                                qint64 recno);

// Writes the prospect: a new one (its number from the counter, `Inclusao` now, company given) or
// the changes of an existing one; a changed Nome Fantasia renames its open bookings and its
// quotes. Everything in one unit of work. Returns the prospect's key.
qint64 GravarProspecto(Connection& conexao, RegistroProspecto p, qint64 recno, const QDateTime& agora);

// The Nome Fantasia of another prospect (not `recno`) of that CNPJ, or empty.
QString OutroProspectoDoCnpj(Connection& conexao, const QString& cgc, qint64 recno);

// The state's name and code kept in step through `estado`: for the value typed into `coluna`
// ("estado" for the name, "uf" for the code) the other one; empty when the table lacks it.
QString EstadoOuUf(Connection& conexao, const QString& coluna, const QString& valor);
