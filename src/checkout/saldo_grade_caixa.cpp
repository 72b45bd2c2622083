/*
 * Lists the balance of a product's grid cells and tells whether its grid has movements, both from
 * the network database. One query brings the cells with their names, then CalcularSaldoGrade is
 * called once per cell.
 */
#include "checkout/saldo_grade_caixa.h"

#include "checkout/consultas_caixa.h"

#include "core/documents/grade_item.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"

std::vector<SaldoCelulaGrade> SaldosDaGrade(const QString& idEstoque)
{
    std::vector<SaldoCelulaGrade> celulas;
    // The left joins keep a cell whose size or colour has no description; its null name becomes
    // blank below instead of the cell vanishing from the list.
    const ResultSet grade = ConexaoCaixaRede()->query(
        "select g.recno,d1.gradedesc1,d2.gradedesc2 from grade g left join gradedesc1 d1 on "
        "d1.recno=g.id_gradedesc1 left join gradedesc2 d2 on d2.recno=g.id_gradedesc2 where g.id_estoque=" +
        ColocarAspas(idEstoque) + " order by g.id_gradedesc1,g.id_gradedesc2");
    for (const auto& linha : grade.rows)
        celulas.push_back({linha.at(1).value_or(QString()), linha.at(2).value_or(QString()),
                           CalcularSaldoGrade(linha.at(0).value_or(QString()))});
    return celulas;
}

bool GradeMovimentada(const QString& codigo, const QString& empresa)
{
    return ExisteCaixa("select recno from grademovimento where codigo=" + ColocarAspas(codigo) +
                           " and empresa=" + ColocarAspas(empresa) + " limit 0,1",
                       ConexaoCaixaRede());
}
