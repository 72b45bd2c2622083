#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The filter panel's criteria of a table, stated as data. Each criterion applies only when its
// field is filled; the values reach the SQL through the quoting helper, so a quote or backslash
// typed in a field is searched for as text.
struct CriterioFiltro
{
    enum class Tipo {
        Prefixo,
        Contem,
        Igual,
        DataMaiorIgual,
        DataMenorIgual,
        DataIgual,
        DataHoraMaiorIgual,
        DataHoraMenorIgual,
        // The text anywhere as typed, in capitals, in small letters, or at the start with
        // capital initials (notes typed in any case).
        ContemQualquerCaixa,
        // A date-and-time column within the day, from 00:01 to 23:59.
        DiaInteiro,
        // The product code column of the products whose description starts with the text.
        PrefixoDescricaoProduto,
    };
    QString campo;  // the panel's field ("FtCidadeCodigo")
    QString rotulo; // its label
    Tipo tipo;
    QString coluna;
    bool soSemAnterior = false; // applies only while the criterion before it is empty
    // The text the field holds when the page is first shown and after a cancel (the bank
    // accounts' "Ativa" starts at "S": a filter by kind alone still lists the active accounts).
    QString inicial{};
};

// A tick box of a page: when it is the only box ticked, its condition applies; with every box
// ticked or none, none does.
struct CaixaFiltro
{
    QString campo;        // "CkPendenteConfirmacao"
    QString rotulo;       // "Pendente de Confirmação"
    bool marcada = false; // ticked when the page is first shown
    QString condicao;
};

struct PaginaFiltro
{
    QString tabela;
    QString pagina; // "PgCidade"
    QString titulo; // the caption's text before the row count
    std::vector<CriterioFiltro> criterios;
    std::vector<CaixaFiltro> caixas{};
    // The confirm re-reads the rows only when a field is filled (the Sintegra rows stay as they
    // are, a row being typed included, when every field is empty).
    bool somentePreenchido = false;
    // The editor's own condition, kept beside the criteria (a filter replaces the editor's where).
    QString condicaoPropria{};
};

// Every page, in the order the confirm tests them.
const std::vector<PaginaFiltro>& PaginasFiltro();
// The page of a table (null: the table has no filter).
const PaginaFiltro* PaginaFiltroDe(const QString& tabela);
// The where clause of the filled fields (values in the order of the criteria), with " where " in
// front; empty when no field is filled. A date field that does not read as a date is skipped.
// `marcadas` holds the boxes' states in their order (missing ones read as unticked).
QString MontarCondicaoFiltro(const PaginaFiltro& pagina, const QStringList& valores,
                             const QList<bool>& marcadas = {});

class Connection;

// The vaccine doses' page: planned and given dates, the animal by code, chip or name of the
// customer's animals, the customer, and whether only doses not given yet are wanted.
struct FiltroDoseVacina
{
    QString dataInicio{};
    QString codigoAnimal{};
    QString chipAnimal{};
    QString nomeAnimal{}; // among the animals of the customer `idCliente`
    QString idCliente{};
    QString cliente{}; // the customer's trade name as typed (its id in `idCliente`)
    QString dataFim{};
    QString dataInicioEfetivada{};
    QString dataFimEfetivada{};
    bool naoVacinados = false;
};

// The where clause of the vaccine doses (with " where "), and in `descricao` the readable
// filter the prints show. A typed date that does not exist stops with the date message naming
// "a data Inicial" or "a data final" (the silent abort follows). An animal that is not found
// matches no dose.
QString CondicaoDosesVacina(Connection& conexao, const FiltroDoseVacina& filtro, QString& descricao);

// The modules' page: the technology chosen ("Rerazaz", "Aerovo", "Aerovo + Rerazaz", "App",
// "Nivaro Exclusivo"), the inactive ones or the active ones, and the visibility typed (empty:
// any). Returns the condition (without " where "); `tecnologia` gets the technology the prints
// name ("Rerazaz", "Aerovo" for both cloud choices, "APP" or "Nivaro").
QString CondicaoModulos(const QString& escolha, bool inativos, const QString& visivel, QString& tecnologia);

// The kit raw materials' page: only the first filled of the product's code, the product's
// description, its group and its subgroup counts. The text goes between the table and its
// grouping: " where ..." (a description that names no product matches nothing; the group and
// subgroup through the products of that group or subgroup).
QString CondicaoKitMateriaPrima(Connection& conexao, const QString& codigo, const QString& descricao,
                                const QString& grupo, const QString& subgrupo);
