#pragma once

#include <QString>
#include <QStringList>

class Connection;
class Dataset;
struct DescricaoTabela;

// The listing the print button produces for a table, and how the grid's rows go into it: as
// they are, or packed into this machine's print work table, several rows on one printed line.
struct ListagemDaTabela
{
    QString tipo;     // the listing kind the printing subsystem lays out ("Estado")
    int porLinha = 0; // grid rows per printed line; 0: the grid's rows as they are
    // The print panel's entry that asks for this listing, besides "Listagem Sintética" (the
    // result centres' "Listagem Centro de Resultados").
    QString entrada{};
};

// The listing of a table's print button; null when the table has none of its own (the generic
// listing of its visible columns then prints).
const ListagemDaTabela* ListagemDe(const QString& tabela);

// Whether the entry chosen in the print panel (empty: none offered) asks for the table's own
// listing rather than a print of its own name.
bool PedeListagemPropria(const QString& tabela, const QString& escolhido);

// This machine's print work table (created when missing).
QString TabelaTrabalhoImpressao(Connection& tmp);

// Empties the print work table and packs the grid's rows into it, from the first, in the grid's
// order: each printed line takes `porLinha` rows, their texts side by side in CustoSecundario1..4
// (the last line may be partly empty). Returns the lines written.
int EmpacotarListagem(Dataset& grade, const QString& tabela, Connection& tmp);

// The recipes' print: empties the print work table and writes one line per raw material of the
// grid's current product (`unica`) or of every product listed, in the grid's order: company,
// product and its description, the material, the company supplying it and its description,
// quantity, cost and loss. The grid keeps its current row. Returns the lines written.
int PrepararReceita(Dataset& grade, Connection& rede, Connection& tmp, bool unica);
// The product kits' print: empties the print work table and writes one line per row of the grid,
// in the grid's order: the kit's code, the product with its description, the quantity, the kit's
// name and the price (the row's own value when positive, otherwise the product's price of the
// row's price kind: 1 sale, 2 promotion, 3 resale, 4 resale promotion). The grid keeps its
// current row. Returns the lines written.
int PrepararKit(Dataset& grade, Connection& rede, Connection& tmp);

// Whether the kits are procedures: the product column captioned "Código do Procedimento [ F3 ]"
// (the dental edition's caption, or the shop's own). Their listing is the grid's rows as they
// are, without the products' prices of the work table.
bool KitDeProcedimentos(const DescricaoTabela& descricao);

// The vaccine doses' print: empties this machine's general work table and writes one line per
// dose of the grid, in the grid's order: the planned date, the owner, the animal, the vaccine and
// its kind, the dose and the owner's home telephone. The grid keeps its current row. Returns the
// work table's name.
QString PrepararDosesVacina(Dataset& grade, Connection& rede, Connection& tmp);

// The listing kind of the recipes' print for the kind chosen in the panel ("Receita única",
// "Receita Listagem"; none: the production edition's plain list).
QString TipoListagemReceita(const QString& escolhido);
