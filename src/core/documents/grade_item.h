#pragma once

#include <QString>

// Grid cells (a product's sizes and colours, table `grade`) and their movements
// (`grademovimento`) outside the movement form: a cell's balance, and the cell code typed at the
// point of sale turned into its product with the cell's movement recorded.

// Document types that take units out of a grid cell.
inline const QString TiposSaidaGrade = "0158AP6MU";

// The balance of one grid cell (`grade.recno`): its movements less those of the exit types.
// Quotes (type 3) never count; a production entry (type "Z") counts once its production line
// (`produtos`, through `id_vendadet`) is concluded.
double CalcularSaldoGrade(const QString& idGrade);

// When `codigo` is the code of a grid cell of a product of `empresa`: checks the quantity (a
// screen number) against the cell's balance unless stock may go negative, leaves the product's
// code in `produto` and, for `origem` "caixa" (a sale) or "troca" (goods back in an exchange),
// records the cell's movement pointing at this machine's next checkout item. False, silently,
// for a code that is no cell code; false after a message when the quantity is refused.
bool LancarGradeItem(const QString& codigo, const QString& empresa, const QString& qtde,
                     const QString& origem, QString& produto);
