#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Documents, histories and production records store a product's code, short description and
// unit as text instead of a key. When a saved product changes any of the three, the change is
// carried into those tables: all of it or none of it, in one transaction, so no document is
// left pointing at a code that no longer exists.

// What changed in one save: the values when the edit began and the saved ones. A blank old
// value (a new product, a code that was blank before the edit) carries nothing.
struct AlteracaoProduto
{
    QString empresa{};
    QString codigoAntigo{}, codigoNovo{};
    QString descricaoAntiga{}, descricaoNova{};
    QString unidadeAntiga{}, unidadeNova{};
};

// One numbered step the user sees as a notice, with its statements in order.
struct PassoCascata
{
    QString aviso;
    QString tabela; // the table its statements change
    QStringList comandos;
    bool local = false; // the table is in this machine's database (the stock count), not the shop's
};

// The steps due for the change, in the order they run: code, then description, then unit.
// `maquina` names this workstation's stock-count table (`ajuste` + machine code).
QList<PassoCascata> PassosCascata(const AlteracaoProduto& alteracao, const QString& maquina);

// Numeric product codes: no capital letter and none of . , ! @ # $ % ^ & * -, above 0. Put
// "binary" in front where the capital-letter test must not ignore case.
inline const QString CondicaoCodigoNumerico =
    "codigo not regexp '[A-Z]' and codigo not regexp '[.,!@#$%^&*-]' and CAST(codigo AS UNSIGNED)>0";

// Runs the steps of the change on the shared database in one transaction. A table the server
// does not have (the server's catalogue says so) has nothing to change and is passed over; any
// other failure undoes every step, is shown with the server's text and gives false. The steps of
// this machine's stock count then run in a unit of their own on this machine's database, which
// cannot join the shared one; their failure is shown and leaves the count as it was.
bool CascataProduto(const AlteracaoProduto& alteracao);
// The two halves of it. A save that writes the product in a unit of its own runs the shop's steps
// inside that unit and this machine's once the unit has committed: a save undone after the count
// had followed would leave the count naming a code the product no longer has.
bool CascataProdutoLoja(const AlteracaoProduto& alteracao);
void CascataProdutoEstacao(const AlteracaoProduto& alteracao);

// The next code of the company: the highest numeric code + 1, zero-padded to the width of that
// code (5 when the company has none). With an active filter, the highest numeric code among
// the filtered products + 1 when no product of the company has it yet. `larguraPadrao`
// receives the company's standard code width.
QString SugerirCodigoProduto(const QString& empresa, int& larguraPadrao, bool filtroAtivo = false,
                             const QString& condicaoFiltro = {});
