#pragma once

#include <QColor>
#include <QStyledItemDelegate>

#include <functional>

class QAbstractItemView;

// The cell editors of every editing grid (ModeloGradeEditavel): a box that follows its column
// (upper case or first letter upper where the column says so, the decimal comma in numbers, the
// mask of dates and times, a drop-down for a pick list), opened by typing, F2 or a double click
// once the row may be edited. In the box, Enter and Tab take the text and then act in the grid as
// they do there (the screen's own moves), F3 takes the text and opens the grid's search, and Esc
// drops the row's pending edit. A screen's cell painter derives from it.
class EditoresGrade : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The object name of the open editors (tests and screens find the box by it).
    static constexpr const char* NomeEditor = "EditorGrade";

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

// The cell editors painted as most editing grids paint their cells: the rows of even number on
// their own colour, the cells not typed silver, the focused cell yellow, every text black.
class CoresEditoresGrade : public EditoresGrade
{
public:
    // Without `prataSomenteLeitura` the cells not typed keep their row's colour.
    CoresEditoresGrade(QObject* parent, const QColor& corLinhaPar, bool prataSomenteLeitura = true);

    // The colour of a cell's ground.
    QColor fundo(const QModelIndex& index, bool focada) const;

    // Rows this says are done (a concluded document, say) are painted green, over the row's and
    // the silver colour; the focused cell stays yellow.
    std::function<bool(int linha)> linhaVerde;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QColor corLinhaPar_;
    bool prata_;
};

// The text a cell box holds: a masked box with no digit is empty.
QString TextoEditorGrade(const QWidget* editor);
