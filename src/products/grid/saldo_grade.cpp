/*
 * Sums a grid cell's movements in the database, each signed by its type.
 */
#include "products/grid/saldo_grade.h"

#include "core/db/table_numbers.h"
#include "core/text/conversoes.h"

double CalcularSaldoGrade(const QString& idGrade)
{
    // A 'Z' row outside the exit types counts as zero until its product has a dataconclusao.
    return SomaSql("grademovimento",
                   "case when locate(tipo," + ColocarAspas(TiposSaidaGrade) +
                       ")>0 then -qtde when tipo='Z' and not exists (select 1 from produtos where "
                       "produtos.recno=grademovimento.id_vendadet and produtos.dataconclusao is not null) "
                       "then 0 else qtde end",
                   "id_grade=" + ColocarAspas(idGrade) + " and tipo<>'3'");
}
