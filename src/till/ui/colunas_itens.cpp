#include "till/ui/colunas_itens.h"

#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/window_helpers.h"

#include <QWidget>

namespace {

bool CampoNaGradeItens(const ctrlTDBGrid& grade, const QString& campo)
{
    for (int c = 0; grade.model() && c < grade.model()->columnCount(); ++c)
        if (!grade.isColumnHidden(c) && grade.nomeCampo(c).compare(campo, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

void AjustarColunasItens(ctrlTDBGrid* grade, const QWidget* referencia, const QWidget* colorido,
                         QWidget* entrada)
{
    if (!grade || !grade->model() || !referencia || !colorido)
        return;
    // -1: the column keeps its width.
    static constexpr int comBaixa[] = {4, 9, 35, 5, 9, 5, 5, 8, 10, 11};
    static constexpr int semBaixa[] = {4, 10, 40, 6, 9, 20, -1, -1, -1, -1};
    const bool baixa = CampoNaGradeItens(*grade, "empresabaixa");
    const int largura = referencia->width();
    const int colunas = grade->model()->columnCount();
    for (int c = 0; c < 10 && c < colunas; ++c)
        if (const int percentual = (baixa ? comBaixa : semBaixa)[c]; percentual >= 0)
            grade->setColumnWidth(c, largura * percentual / 100);
    const QColor cor = colorido->palette().color(QPalette::Window);
    const QColor corFonte = colorido->palette().color(QPalette::WindowText);
    if (!baixa && CampoNaGradeItens(*grade, "sittrib") && colunas > 6)
        grade->setTitulo(6, {Qt::AlignCenter, cor, corFonte});
    FormatarTitulosGrade(grade, cor, corFonte, -1);
    if (entrada)
        entrada->setFocus();
}
