#pragma once

#include <QHash>
#include <QPixmap>
#include <QSet>

#include "tables/pintura_grade.h"

#include "widgets/editores_grade.h"
#include "widgets/modelo_grade_editavel.h"

// The grid model of the lookup-table screen: the editable grid, the row painter's colours and
// the sort column's title in green with white text.
// The organizer glyph a union record's sign column shows.
QPixmap GlifoOrganizador();

class ModeloGradeTabela : public ModeloGradeEditavel
{
public:
    using ModeloGradeEditavel::ModeloGradeEditavel;

    QString tabela;
    PintorLinha pintor = PintorLinha::Basico;
    int colunaTitulo = -1;
    // The detail grid paints its cells by its own rule, not by its table's painter.
    bool gradeDetalhe = false;
    // The display pattern of a column ("#,##0.00", "dd/mm/yyyy"), by lower-case field name.
    QHash<QString, QString> formatos;
    // The numeric columns shown left-justified (lower case); the other numbers go right.
    QSet<QString> esquerda;

    // The colours of a cell, selected (and focused) or not.
    CoresCelula cores(const QModelIndex& index, bool selecionada) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};

// Paints every cell by the model's painter; the focused cell of the grid takes the selection
// colours instead of the style's highlight. Its cells are typed in the shared grid editors (a
// pick list drops down, a number takes "." as the decimal comma).
class DelegadoGradeTabela : public EditoresGrade
{
public:
    using EditoresGrade::EditoresGrade;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
