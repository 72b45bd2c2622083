#pragma once

#include "core/db/schema_catalogue.h"
#include "platform/sql/connection.h"
#include "schema/generico_db.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// One index of a table declaration: its name and its comma-separated columns, or "primary".
struct Indice
{
    const char* nome;
    const char* colunas;
};

// A table stated as data: its columns in order, its indexes in order and the kind word of
// its database. A per-machine table is named by its fixed word followed by the machine code;
// a work table marked `apagarAntes` is dropped before every creation, so each run leaves it
// empty and of the declared shape.
struct DeclaracaoTabela
{
    const char* nome;
    const char* tipo;
    std::span<const Coluna> colunas;
    std::span<const Indice> indices = {};
    bool porMaquina = false;
    bool apagarAntes = false;
};

// The table's name as it stands now (with this machine's code for a per-machine table).
QString NomeTabela(const DeclaracaoTabela& tabela);

// Declares the columns, creates or alters the table and adds its indexes (dropping a work
// table first when it is so marked).
void CriarTabela(const DeclaracaoTabela& tabela, Connection* conexao = nullptr);

// Runs the seed statements, in order, when the shared table exists and has no row (tested on
// `coluna`); true when they ran.
bool SemearTabelaVazia(const QString& tabela, const QString& coluna, std::span<const char* const> insercoes);
// `porCopia` false: where one unit of work cannot take the seed, its rows go in one by one, with
// the numbers the table's counter gives them (no work copy, which numbers them from one).
bool SemearTabelaVazia(const QString& tabela, const QString& coluna, const QStringList& insercoes,
                       bool porCopia = true);

// Runs `escrever`, statements of a seed on the shared connection, in one unit of work, so that a
// program stopped in its middle leaves nothing of it; true when it was written. False, with
// nothing of it written, when the server refused one of its statements (the refusal logged) or a
// unit is already open on the connection, which a seed does not join.
bool SemearNumaUnidade(const std::function<void()>& escrever);

// The statements in order, each run of inserts of one row of plain values (quoted texts and
// numbers) into the same columns of the same table joined into one insert of all their rows, up
// to a length any server takes in one packet; every other statement as it is. The rows keep
// their order, and so the numbers the table's counter gives them.
QStringList InsercoesEmLotes(const QStringList& comandos);

// Runs each statement in order on the shared connection, its failures logged and not shown.
void ExecutarTodos(std::span<const char* const> comandos);

// Changes a column to the given type only when the stored column has another one, so that a
// database already widened receives no statement.
void AjustarTipoColuna(const QString& tabela, const QString& coluna, const QString& tipo);

// The server's date and time as last read at start-up, as an SQL date-time literal (read now
// when start-up has not read it).
QString DataHoraServidorSql();

// Whether the connection's database has the table, as the server's catalogue says (false when
// it cannot be read).
bool ExisteTabela(Connection& conexao, const QString& tabela);

// Whether the shared table has exactly the declared columns, in order and of the declared types.
bool MesmoLayout(const QString& tabela, std::span<const Coluna> colunas);

// Keeps the mobile numbers of `coluna` in `tabela` as their digits alone (a number holding
// "ISENTO" stays as written, trimmed): each row whose number holds a bracket, a blank, a hyphen,
// a slash, a backslash or a full stop is rewritten by its key `chave`, a failure shown.
void LimparCelulares(const QString& tabela, const QString& chave, const QString& coluna);

// Widens the tax rates `mva` and `IcmsSubstituicao` of an older layout to seven decimals.
void AlargarAliquotas(const QString& tabela);
// Drops a table of this machine's database (drop table if exists): nothing is sent when the
// catalogue read for this run already knows it is not there, as an older name is not in a new
// installation.
void ApagarTabelaLocal(const QString& tabela);

// The table as the catalogue read for this run knows it on the connection, asking the server
// nothing: nothing when it is not known so (not read, marked for a fresh read, or the name may
// stand there for another table).
std::optional<CatalogueTable> TabelaSabida(const Connection& conexao, const QString& tabela);
// Notes, right after this process's own statement on the connection added the index on the plain
// columns (comma-separated) to the table known as `antes`, the table as that statement left it.
// Nothing is noted when a column is not one of the table's or the name is already in use there.
void NotarIndiceAdicionado(const Connection& conexao, const QString& tabela, CatalogueTable antes,
                           const QString& indice, const QString& colunas);

// Converts an old text column into its number column through `atualizacao`, then drops the old
// column, but only when every row holding a text received its number; otherwise both columns
// stay and the rows left over are logged, so that nothing the conversion could not place is
// lost. Nothing happens when the old column is gone.
void ConverterColunaAntiga(const QString& tabela, const QString& antiga, const QString& nova,
                           const QString& atualizacao);

// The rows of a query on the shared connection, each as its column texts (null as empty);
// none when the query fails, which is not shown.
std::vector<QStringList> LinhasSql(const QString& sql);

// The routine of a table that has nothing but its declaration.
template <const DeclaracaoTabela& tabela> void AplicarDeclaracao(Connection* conexao)
{
    CriarTabela(tabela, conexao);
}

// A creation routine of the catalogue, by the name the structuring lists give it, with the
// declaration of its table when it has one (the table registry finds the routines by name).
struct RotinaCriacao
{
    const char* nome;
    void (*rotina)(Connection*);
    const DeclaracaoTabela* tabela = nullptr;

    void operator()(Connection* conexao) const { rotina(conexao); }
};

// The creation routines of one area of the catalogue.
std::span<const RotinaCriacao> RotinasProdutos();
std::span<const RotinaCriacao> RotinasClientes();
std::span<const RotinaCriacao> RotinasDocumentos();
std::span<const RotinaCriacao> RotinasFinancas();
std::span<const RotinaCriacao> RotinasFiscais();
std::span<const RotinaCriacao> RotinasTrabalho();
std::span<const RotinaCriacao> RotinasCorrecoes();

// Every routine of the areas above.
std::vector<const RotinaCriacao*> RotinasCatalogo();
