#pragma once

#include "widgets/editores_grade.h"

#include <QColor>
#include <functional>

// The colours of a registry grid's cell: alternate rows, deactivated rows, read-only columns
// and the focused cell, in that order of weight (the later wins).
struct CoresCelulaCadastro
{
    QColor fundo; // invalid: the grid's own
    QColor fonte; // invalid: the grid's own
};
// Which of the two wins on a read-only column of a deactivated row: the supplier grid keeps the
// column silver, the customer grid paints the whole row red.
enum class OrdemCores { LeituraSobreInativo, InativoSobreLeitura };
CoresCelulaCadastro CorCelulaCadastro(int linha, bool inativo, bool somenteLeitura, bool focada,
                                      OrdemCores ordem = OrdemCores::LeituraSobreInativo);

// Paints the registry grids with CorCelulaCadastro; the registry tells which rows are
// deactivated and which columns read-only. Its cells are typed through the grids' editors.
class CoresGrade : public EditoresGrade
{
public:
    CoresGrade(QObject* parent, std::function<bool(int linha)> inativo,
               std::function<bool(int coluna)> leitura, OrdemCores ordem = OrdemCores::LeituraSobreInativo);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    // Paints the cell in the given colours; a focused cell does not show the selection.
    void pintar(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                const CoresCelulaCadastro& cor, bool focada) const;

private:
    std::function<bool(int)> inativo_;
    std::function<bool(int)> leitura_;
    OrdemCores ordem_;
};
