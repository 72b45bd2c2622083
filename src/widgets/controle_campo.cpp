/*
 * Ties widgets to dataset fields through two dynamic properties kept on the widget itself, so
 * there is no separate registry to maintain and a link goes away with its widget.
 */
#include "widgets/controle_campo.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char PropriedadeDataset[] = "zefraCampoDataset";
constexpr char PropriedadeCampo[] = "zefraCampoNome";

} // namespace

// The dataset's address serves only as a key to compare and is not dereferenced; linking a widget
// again replaces its earlier link.
void LigarControleAoCampo(QWidget* controle, const Dataset& dataset, const QString& campo)
{
    if (!controle)
        return;
    controle->setProperty(PropriedadeDataset, QVariant::fromValue(reinterpret_cast<quintptr>(&dataset)));
    controle->setProperty(PropriedadeCampo, campo);
}

QWidget* ControleDoCampo(const Dataset* dataset, const QString& campo)
{
    if (!dataset || campo.isEmpty())
        return nullptr;
    const auto chave = reinterpret_cast<quintptr>(dataset);
    for (QWidget* w : QApplication::allWidgets()) {
        const QVariant ligado = w->property(PropriedadeDataset);
        if (!ligado.isValid() || ligado.value<quintptr>() != chave ||
            w->property(PropriedadeCampo).toString().compare(campo, Qt::CaseInsensitive) != 0)
            continue;
        // A bound control that cannot take the focus does not end the search, since another may
        // show the same field.
        if (w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
            return w;
    }
    return nullptr;
}
