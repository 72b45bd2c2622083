#include "products/grid/saldo_grade.h"

#include "core/db/table_numbers.h"
#include "core/text/conversoes.h"

#include <QStringList>

namespace {

QString ListaTipos(const QString& tipos)
{
    QStringList t;
    for (const QChar c : tipos)
        t << QString(c);
    return ListaAspas(t);
}

} // namespace

double CalcularSaldoGrade(const QString& idGrade)
{
    return SomaSql("grademovimento",
                   "case when tipo in (" + ListaTipos(TiposEntradaGrade) + ") then qtde when tipo in (" +
                       ListaTipos(TiposSaidaGrade) + ") then -qtde else 0 end",
                   "id_grade=" + ColocarAspas(idGrade));
}
