#include "admin/ui/ajuda_controles.h"

#include "widgets/screen_helpers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace {

class FiltroAjudaAdmin : public QObject
{
public:
    explicit FiltroAjudaAdmin(QWidget* form) : QObject(form), form_(form) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::MouseButtonPress && objeto->isWidgetType()) {
            const auto* clique = static_cast<QMouseEvent*>(evento);
            if (clique->button() == Qt::RightButton) {
                auto* controle = static_cast<QWidget*>(objeto);
                // A list's clicks come on its viewport: the help is the list's.
                if (auto* lista = qobject_cast<QAbstractItemView*>(controle->parentWidget());
                    lista && lista->viewport() == controle)
                    controle = lista;
                MenuAjudaControle(controle, form_, Qt::RightButton, "help_nivaro_operacional");
                return true;
            }
        }
        return false;
    }

private:
    QWidget* form_;
};

} // namespace

void InstalarAjudaControles(QWidget* form)
{
    auto* filtro = new FiltroAjudaAdmin(form);
    form->installEventFilter(filtro);
    // Buttons, captions and lists; a typing box keeps its own menu (copy, paste).
    for (QWidget* w : form->findChildren<QWidget*>())
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w))
            w->installEventFilter(filtro);
        else if (auto* lista = qobject_cast<QAbstractItemView*>(w))
            lista->viewport()->installEventFilter(filtro);
}
