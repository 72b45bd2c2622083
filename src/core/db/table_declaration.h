#pragma once

#include "platform/sql/connection.h"

#include <QString>
#include <functional>
#include <optional>

// Tables are declared in code as column lists and applied to the database at start-up:
// created when missing, otherwise completed with missing columns and widened. Nothing is
// ever dropped or renamed. One definition is pending at a time.

// Appends a column to the pending definition; novaDefinicao "S" empties it first.
// tamanho: empty, a length ("60") or precision and scale ("16,4").
void AdicionarCampo(const QString& nome, const QString& tipo, const QString& tamanho,
                    const QString& novaDefinicao = {}, const QString& semEfeito = {});
// The same for a declaration read already lowered, as MinusculasNome lowers its name and type:
// `nova` empties the definition first.
void AdicionarCampoMinusculo(QString nome, QString tipo, QString tamanho, bool nova);
void LimparDefinicaoTabela();
// Declares an index of the pending definition: a table that the next CriaArquivoSql creates gets
// it inside its one create statement. An existing table gets its indexes from CriarIndices,
// which the declaring routine still calls (it finds these already there).
void AdicionarIndice(const QString& nome, const QString& colunas);
// Applies the pending definition to the table of the kind ("rede", "redetmp", "tmp", "local").
bool CriaArquivoSql(const QString& tipo, const QString& tabela, Connection* conexao = nullptr,
                    const QString& campoChave = "recno");
// Whether the table of the kind ("tmp", "local", "redetmp") already stands exactly as dropping it and
// making it anew from the pending definition would leave it: the declared columns in order and
// of the types the create statement gives them, the declared indexes and no other, the engine
// and collation of a new table, no row and its counter at its start; or is missing, the catalogue
// read for this run says so, and the next CriaArquivoSql of the table makes it (dropping and
// making anew one it finds made there since). Changes nothing and leaves the definition pending;
// false when anything cannot be told.
bool TabelaComoNova(const QString& tipo, const QString& tabela);
bool CriaNovoSql(const QString& tabela, const QString& banco, const QString& tipo);
// The engine of the table the structuring just made, where the connection's database holds it and
// nothing has been sent since (SchemaCatalogue::knownEmpty): its create named none, so it took the
// making session's default engine, which is read once per session and kept while nothing that
// session sent could have changed it. Nothing when any of that cannot be told.
std::optional<QString> MotorDaTabelaFeita(Connection& conexao, const QString& tabela);
// Held while a table routine of the structuring runs: a shared table the routine finds missing is
// made by one create statement with the indexes the routine names right after, rather than by the
// create and one alter per index. The create waits until the routine sends any other statement,
// asks the catalogue, names another table or ends (the last holder going makes it).
class RotinaTabelaEmCurso
{
public:
    RotinaTabelaEmCurso();
    ~RotinaTabelaEmCurso();
    RotinaTabelaEmCurso(const RotinaTabelaEmCurso&) = delete;
    RotinaTabelaEmCurso& operator=(const RotinaTabelaEmCurso&) = delete;
};
// Held while a structuring run calls its table routines one after the other: the creates of
// consecutive routines that only make tables wait for one another and go to the server together
// (still one create statement each, in their order), when anything else is sent, a table among
// them is asked about, another table is indexed or the run ends (the last holder going).
class EstruturacaoEmCurso
{
public:
    EstruturacaoEmCurso();
    ~EstruturacaoEmCurso();
    EstruturacaoEmCurso(const EstruturacaoEmCurso&) = delete;
    EstruturacaoEmCurso& operator=(const EstruturacaoEmCurso&) = delete;
};
// Whether a table routine of the structuring runs on this thread (a RotinaTabelaEmCurso is held).
bool EmRotinaTabela();
// Adds an index, or a primary key over `nome` when colunas is "primary".
void CriarIndices(const QString& tipo, const QString& tabela, const QString& nome, const QString& colunas,
                  Connection* conexao = nullptr);

// Told of each table a structuring step works on: "Criando Arquivo " + table or "Analisando
// Rerazaz " + table. The progress window and the re-indexing screen set it; empty by default.
extern std::function<void(const QString& tabela, const QString& texto)>& ProgressoEstruturacao;
// The re-indexing screen's table label and gauge (set while the screen is open): while a
// structuring run that found it open goes on, it is told each table read for comparison and each
// table made in this machine's or the scratch database, in place of the progress window; a shared
// table made anew still says so in the progress window.
extern std::function<void(const QString& tabela)>& IndexacaoEstruturacao;
// Sizes the re-indexing screen's gauge (set while the screen is open).
extern std::function<void(int maximo)>& MaximoIndexacao;
// Called as a structuring run starts: forgets the previous run's use of the re-indexing screen
// and, when the screen is open, uses it for this run with its gauge sized to `maximo`.
void IniciarIndexacao(int maximo);

// Starts the next table routines on a fresh read of the server's catalogue (call at the start
// of a structuring run).
void RenovarCatalogoEstrutura();
// The same for a structuring run that follows another one at once (the groups of one
// structuring, one after the other): a snapshot read moments ago by the run before, which
// nothing this process did since has changed, is kept rather than read again.
void ContinuarCatalogoEstrutura();
