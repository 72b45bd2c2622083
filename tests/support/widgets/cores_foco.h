#pragma once

#include <QCoreApplication>
#include <QFocusEvent>
#include <QPalette>
#include <QWidget>
#include <utility>

// The background a box shows while it has the focus, then once it has lost it, as the forms'
// focus colours paint it.
inline std::pair<QColor, QColor> CoresDoFoco(QWidget* caixa)
{
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(caixa, &entra);
    const QColor dentro = caixa->palette().color(QPalette::Base);
    QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(caixa, &sai);
    return {dentro, caixa->palette().color(QPalette::Base)};
}
