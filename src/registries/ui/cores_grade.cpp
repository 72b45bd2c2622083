/*
 * Resolves the colours of a registry grid's cell and paints them. paint() collects the flags of an
 * index, CorCelulaCadastro turns them into two colours by letting later steps overwrite earlier
 * ones, and pintar() fills the background before the base delegate draws the text over it.
 */
#include "registries/ui/cores_grade.h"

#include <QAbstractItemView>
#include <QPainter>

CoresCelulaCadastro CorCelulaCadastro(int linha, bool inativo, bool somenteLeitura, bool focada,
                                      OrdemCores ordem)
{
    CoresCelulaCadastro c;
    // Even rows (2, 4, 6) get the light blue; odd ones stay invalid, which pintar() takes as
    // nothing to fill.
    if (linha % 2 == 0)
        c.fundo = QColor(223, 239, 255);
    const auto pintarInativo = [&] {
        if (inativo) {
            c.fundo = Qt::red;
            c.fonte = Qt::white;
        }
    };
    // The place of this call decides the winner: a deactivated row's read-only cell ends silver
    // here, red with the later call.
    if (ordem == OrdemCores::LeituraSobreInativo)
        pintarInativo();
    if (somenteLeitura) {
        c.fundo = QColor(192, 192, 192);
        c.fonte = Qt::black;
    }
    if (ordem == OrdemCores::InativoSobreLeitura)
        pintarInativo();
    if (focada) {
        c.fundo = Qt::yellow;
        c.fonte = Qt::black;
    }
    return c;
}

CoresGrade::CoresGrade(QObject* parent, std::function<bool(int)> inativo, std::function<bool(int)> leitura,
                       OrdemCores ordem)
    : EditoresGrade(parent), inativo_(std::move(inativo)), leitura_(std::move(leitura)), ordem_(ordem)
{}

void CoresGrade::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* grade = qobject_cast<const QAbstractItemView*>(option.widget);
    // An empty predicate counts as false for its flag.
    const bool focada = grade && grade->hasFocus() && grade->currentIndex() == index;
    // The row number counts from 1, as the grid shows it.
    const CoresCelulaCadastro c = CorCelulaCadastro(index.row() + 1, inativo_ && inativo_(index.row()),
                                                    leitura_ && leitura_(index.column()), focada, ordem_);
    pintar(painter, option, index, c, focada);
}

void CoresGrade::pintar(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                        const CoresCelulaCadastro& cor, bool focada) const
{
    QStyleOptionViewItem o = option;
    if (cor.fundo.isValid())
        painter->fillRect(option.rect, cor.fundo);
    if (cor.fonte.isValid()) {
        o.palette.setColor(QPalette::Text, cor.fonte);
        // Selected text is drawn with this role, so both need the colour.
        o.palette.setColor(QPalette::HighlightedText, cor.fonte);
    }
    // Otherwise the selection highlight would cover the fill.
    if (focada)
        o.state &= ~QStyle::State_Selected;
    QStyledItemDelegate::paint(painter, o, index);
}
