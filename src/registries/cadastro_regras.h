#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>
#include <vector>

class Connection;
class Dataset;

// The rules of the registry windows that need no window: filter and order statements, the
// proposed and final ids, the save and delete statements, the e-mail list and the field
// conversions. The window (cadastro_base.h) reads its controls and calls these.

// --- Filter -----------------------------------------------------------------------------

// Builds a registry's filter condition and the description printed on listings together, so
// both always tell the same selection. Every value is escaped here; a LIKE value also escapes
// its wildcards, so a typed "%" or "_" finds that character and nothing else.
class FiltroCadastro
{
public:
    enum class Modo {
        Igual,  // column = value
        Comeca, // column like 'value%'
        Contem, // column like '%value%'
    };

    // A blank value adds nothing. `rotulo` names the field in the description ("Cidade").
    void adicionar(const QString& coluna, const QString& valor, Modo modo, const QString& rotulo);
    // Rows whose date column lies in the period; a missing end leaves that side open.
    void adicionarPeriodo(const QString& coluna, std::optional<QDate> de, std::optional<QDate> ate,
                          const QString& rotulo);
    // A condition the registry wrote itself from fixed text (never from typed values).
    void adicionarCondicao(const QString& condicao, const QString& descricao);

    bool vazio() const { return condicoes_.isEmpty(); }
    // "where <c1> and <c2> ..." or empty.
    QString condicao() const;
    // "Cidade: SANTOS  Nome começa com: JO" — what the listings print as the selection.
    QString descricao() const;

private:
    QStringList condicoes_;
    QStringList descricoes_;
};

// The value of a LIKE pattern between quotes, its "\", "%" and "_" taken literally.
QString PadraoLike(const QString& valor, FiltroCadastro::Modo modo);

// --- Order --------------------------------------------------------------------------------

// "select * from <tabela> <condicao> order by <campo>", with " limit 0,<limite>" when a
// limit is given. The order column must be one of the table's columns: it comes from the grid.
QString SqlCadastro(const QString& tabela, const QString& condicao, const QString& campoOrdem, int limite = 0,
                    const QString& colunas = "*");

// A column of the current row as trimmed text; empty when the dataset has no such column.
QString TextoAparado(Dataset& ds, const QString& campo);

// --- Ids, saving and deleting ---------------------------------------------------------------

// The id shown on a new row: the greatest id of the table plus 1.
qint64 CodigoProposto(const QString& tabela, const QString& coluna);
// The id the row is saved with: the proposed one when free, otherwise the greatest plus 1,
// reserved for this workstation so that two saving at once never get the same one.
qint64 CodigoFinal(const QString& tabela, const QString& coluna, qint64 proposto);

// Writes the dataset's current row (a new one with GravarInclusao, an existing one with
// GravarAlteracoes) and runs `cascata` with the saved recno, all in one transaction on the
// shared connection: when the cascade fails, the row is not written either. Returns the recno.
// The save carries `chave` (a new one when empty) as its posting key: after a lost reply the
// server is asked and the user told whether the record was saved (the silent abort follows
// when it was not or cannot be known), and a save repeated with the same key writes nothing
// and returns the recno saved before.
QString GravarRegistro(Dataset& dataset, const QString& tabela, bool inclusao,
                       const std::function<void(const QString& recno)>& cascata, const QString& chave = {});

// One group of a rename cascade: the floating notice shown while it runs (empty: none) and
// its statements.
struct PassoRenomeacao
{
    QString aviso;
    QStringList sql;
};
// Runs the groups in order on the shared connection, each after its notice, inside the
// caller's transaction: the first statement that fails throws. The notice closes when the
// cascade ends, however it ends.
void ExecutarRenomeacao(const std::vector<PassoRenomeacao>& passos);
// Every statement of the groups, in their order.
QStringList SqlDosPassos(const std::vector<PassoRenomeacao>& passos);

// "delete from <tabela> where recno='<recno>'".
QString SqlExcluirRegistro(const QString& tabela, const QString& recno);

// --- E-mail list --------------------------------------------------------------------------

// The list's file name: the name as typed, with ".txt" appended unless it holds ".txt".
// Empty when the name is blank or names a folder (the file always goes to the txt folder).
QString NomeArquivoListaEmail(const QString& nome);
// "Name<address>;Name<address>;" for every row with an address, in the dataset's order; the
// dataset returns to the row it was on.
QString TextoListaEmail(Dataset& dataset, const QString& campoNome, const QString& campoEmail = "email");
// Writes the text into the program's txt folder; the full path, empty when it cannot be written.
QString GravarListaEmail(const QString& arquivo, const QString& texto);

// --- Field conversions ----------------------------------------------------------------------

// Trimmed and without the characters that break the system's SQL text; upper case with accents
// when asked (staff and companies).
QString TextoMaiusculas(const QString& texto, bool paraMaiusculas);

// How a registry tells an empty date mask.
enum class TesteDataVazia {
    DoisPrimeiros,  // the first two characters are zero or no number
    PrimeiroBranco, // the first character is a blank
};

// What a typed date or time turns into: null, a value, or nothing readable.
struct CampoLido
{
    enum class Tipo { Nulo, Valor, Invalido } tipo = Tipo::Nulo;
    QString valor; // the server's form: yyyy-MM-dd or hh:mm:ss
};
CampoLido LerDataCampo(const QString& texto, TesteDataVazia teste);
CampoLido LerHoraCampo(const QString& texto, TesteDataVazia teste);
// A text beginning with a blank is null; anything else stays as typed.
std::optional<QString> LerCampoNulo(const QString& texto);
