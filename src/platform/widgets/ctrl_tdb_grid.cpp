#include "platform/widgets/ctrl_tdb_grid.h"

#include "platform/sql/dataset_model.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Paints each column title with the colours its grid keeps for it.
class CabecalhoGrade : public QHeaderView
{
public:
    explicit CabecalhoGrade(ctrlTDBGrid* grade) : QHeaderView(Qt::Horizontal, grade), grade_(grade)
    {
        setSectionsClickable(true);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        const ctrlTDBGrid::Titulo t = grade_->titulo(logicalIndex);
        if (!t.cor.isValid() && !t.corFonte.isValid()) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        painter->save();
        painter->fillRect(rect, t.cor.isValid() ? t.cor : palette().button().color());
        painter->setPen(palette().mid().color());
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        painter->setPen(t.corFonte.isValid() ? t.corFonte : palette().buttonText().color());
        const QString texto =
            model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
        painter->drawText(rect.adjusted(3, 0, -3, 0), int(t.alinhamento), texto);
        painter->restore();
    }

private:
    ctrlTDBGrid* grade_;
};
} // namespace

ctrlTDBGrid::ctrlTDBGrid(QWidget* parent) : QTableView(parent)
{
    setHorizontalHeader(new CabecalhoGrade(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

ctrlTDBGrid::Titulo ctrlTDBGrid::titulo(int coluna) const
{
    const auto it = titulos_.find(coluna);
    return it == titulos_.end() ? Titulo{} : it->second;
}

void ctrlTDBGrid::setTitulo(int coluna, const Titulo& titulo)
{
    titulos_[coluna] = titulo;
    horizontalHeader()->viewport()->update();
}

QString ctrlTDBGrid::nomeCampo(int coluna) const
{
    auto* modelo = qobject_cast<DatasetModel*>(model());
    if (!modelo || coluna < 0 || coluna >= modelo->columnCount())
        return {};
    const int campo = modelo->fieldIndex(coluna);
    if (campo < 0 || campo >= modelo->dataset().fieldCount())
        return {};
    return modelo->dataset().field(campo).name();
}

void ctrlTDBGrid::mousePressEvent(QMouseEvent* event)
{
    emit mouseDown(event->button(), event->position().toPoint());
    QTableView::mousePressEvent(event);
}
