#pragma once

#include <QPixmap>

#include "tables/pintura_grade.h"

#include "widgets/modelo_grade_editavel.h"

#include <QStyledItemDelegate>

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

    // The colours of a cell, selected (and focused) or not.
    CoresCelula cores(const QModelIndex& index, bool selecionada) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};

// Paints every cell by the model's painter; the focused cell of the grid takes the selection
// colours instead of the style's highlight.
class DelegadoGradeTabela : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A cell editor of a floating-point column takes "." as the decimal comma; a column with a
    // pick list drops it down.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
