#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// A product's grid of sizes and colours: cells, each a first description (a size) and an
// optional second one (a colour), each with its own barcode. The description tables are shared
// by every product; a cell belongs to its product and so to that product's company.

// One cell as the grid tab holds it.
struct CelulaGradeProduto
{
    QString recno;     // empty for a new cell
    QString idEstoque; // the product
    QString idDesc1, idDesc2;
    QString codigoFornecedor;
};

// The checks before a cell is saved, in their order: the refusal after the user's nickname,
// or nothing. `tipo`, when given, takes the kind of box the refusal is shown in.
std::optional<QString> ConferirCelulaGrade(const CelulaGradeProduto& celula, QString* tipo = nullptr);
// A cell with grid movements cannot be deleted.
std::optional<QString> ConferirExclusaoCelula(const QString& recno);
// The activity log line of a new, changed or deleted cell.
void RegistrarCelulaGrade(const CelulaGradeProduto& celula, const QString& operacao);

// The barcode of a generated cell: the product's code in 6 characters and each description's
// key in 3, right-aligned with leading zeros (a longer value keeps its last characters).
QString CodigoBarraCelula(const QString& codigo, const QString& recno1, const QString& recno2);

// Replaces the grid of every listed product (their `recno`) by the combinations of the given
// first and second descriptions (texts; empty lists: every row of each description table), all
// or nothing in one transaction. A generated barcode that another cell of the company already
// holds is left empty. `aposProduto`, when given, is told how many products are done after each
// one. Returns the number of cells made.
int CriarGradeAuto(const QStringList& produtos, const QStringList& descricoes1 = {},
                   const QStringList& descricoes2 = {},
                   const std::function<void(int produtosFeitos)>& aposProduto = {});

// A product's cells with their description texts and balances, in the order of their descriptions,
// as the balance window and the distribution's cell list show them.
struct SaldoCelulaGrade
{
    QString recno, descricao1, descricao2;
    double saldo = 0;
};
std::vector<SaldoCelulaGrade> CelulasComSaldo(const QString& recnoProduto);

// The titles of the two dimensions: the configured ones, or the reminders to configure them.
QString TituloGrade(int dimensao);
