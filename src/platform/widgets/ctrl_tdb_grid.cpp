#include "platform/widgets/ctrl_tdb_grid.h"

#include "platform/sql/dataset_model.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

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
        // A title wider than its column is cut at its end, never at both ends of a centred text.
        const QRect area = rect.adjusted(3, 0, -3, 0);
        const QString texto = fontMetrics().elidedText(
            model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString(),
            Qt::ElideRight, area.width());
        painter->drawText(area, int(t.alinhamento), texto);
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

void ctrlTDBGrid::setModel(QAbstractItemModel* modelo)
{
    if (modelo == model())
        return;
    if (model()) {
        disconnect(model(), &QAbstractItemModel::modelReset, this, &ctrlTDBGrid::ajustarTitulos);
        disconnect(model(), &QAbstractItemModel::headerDataChanged, this, &ctrlTDBGrid::ajustarTitulos);
    }
    QTableView::setModel(modelo);
    if (!modelo)
        return;
    connect(modelo, &QAbstractItemModel::modelReset, this, &ctrlTDBGrid::ajustarTitulos);
    connect(modelo, &QAbstractItemModel::headerDataChanged, this, &ctrlTDBGrid::ajustarTitulos);
    ajustarTitulos();
}

void ctrlTDBGrid::ajustarTitulos()
{
    // Every column is at least as wide as its title (up to a limit): a clerk reads the whole
    // caption. A column the user widened keeps its width.
    QAbstractItemModel* m = model();
    if (!m)
        return;
    // Only new titles are measured: a list read again keeps the widths its screen gave it.
    QStringList titulos;
    for (int c = 0; c < m->columnCount(); ++c)
        titulos << m->headerData(c, Qt::Horizontal).toString();
    if (titulos == titulosAjustados_)
        return;
    titulosAjustados_ = titulos;
    QHeaderView* h = horizontalHeader();
    const int margem = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 8;
    for (int c = 0; c < m->columnCount(); ++c) {
        const int largura = std::min(
            LarguraMaximaTitulo,
            h->fontMetrics().horizontalAdvance(m->headerData(c, Qt::Horizontal).toString()) + margem);
        if (h->sectionSize(c) < largura)
            h->resizeSection(c, largura);
    }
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
