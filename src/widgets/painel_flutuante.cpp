/*
 * Adds mouse behaviour to existing widgets through event filters, without subclassing them. Each
 * public function creates a filter whose parent is the widget, so the filter is freed with it. A
 * drag goes through press, move and release: the press stores the starting point and opens an
 * outline, the moves shift the outline alone, and the release moves the panel. The outline's
 * existence is what tells that a drag is under way.
 */
#include "widgets/painel_flutuante.h"

#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QRubberBand>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

class CliqueNoRotulo : public QObject
{
public:
    CliqueNoRotulo(QWidget* rotulo, std::function<void()> acao) : QObject(rotulo), acao_(std::move(acao))
    {
        rotulo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
            // The action must hold a callable, since an empty std::function throws when called.
            // The press is then consumed and does not reach the label.
            acao_();
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> acao_;
};

class ArrastoDoPainel : public QObject
{
public:
    ArrastoDoPainel(QWidget* painel, std::initializer_list<QWidget*> pegas) : QObject(painel), painel_(painel)
    {
        painel->installEventFilter(this);
        for (QWidget* p : pegas) {
            // The handles are kept for comparison with the event's object; none may be null.
            pegas_.push_back(p);
            p->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto != painel_ && std::find(pegas_.begin(), pegas_.end(), objeto) == pegas_.end())
            return QObject::eventFilter(objeto, evento);
        switch (evento->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(evento);
            if (m->button() != Qt::LeftButton)
                break;
            inicio_ = m->globalPosition().toPoint();
            // The rectangle is a window of its own, so that it follows the mouse off the form.
            moldura_ = std::make_unique<QRubberBand>(QRubberBand::Rectangle);
            moldura_->setGeometry(QRect(painel_->mapToGlobal(QPoint(0, 0)), painel_->size()));
            moldura_->show();
            return true;
        }
        case QEvent::MouseMove:
            // Without an outline no left press started a drag, so plain mouse moves go on to the
            // widget.
            if (moldura_) {
                const QPoint desvio = static_cast<QMouseEvent*>(evento)->globalPosition().toPoint() - inicio_;
                // The panel stays put during the drag, so its origin plus the whole distance gives
                // the place: pressed at (100, 100) and now at (130, 90), the outline stands 30
                // right and 10 up.
                moldura_->move(painel_->mapToGlobal(QPoint(0, 0)) + desvio);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (moldura_ && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
                moldura_.reset();
                // A panel a layout placed would be put back there at the next layout pass.
                if (QLayout* disposicao =
                        painel_->parentWidget() ? painel_->parentWidget()->layout() : nullptr)
                    disposicao->removeWidget(painel_);
                painel_->move(painel_->pos() + static_cast<QMouseEvent*>(evento)->globalPosition().toPoint() -
                              inicio_);
                painel_->raise();
                return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QWidget* painel_;
    std::vector<QObject*> pegas_;
    QPoint inicio_;
    std::unique_ptr<QRubberBand> moldura_;
};

} // namespace

void AoClicarRotulo(QWidget* rotulo, std::function<void()> acao)
{
    new CliqueNoRotulo(rotulo, std::move(acao));
}

void ArrastarPeloFundo(QWidget* painel, std::initializer_list<QWidget*> pegas)
{
    new ArrastoDoPainel(painel, pegas);
}
