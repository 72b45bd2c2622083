/*
 * Answers a "." key press by sending the object a comma press, which passes this same filter
 * untouched, and swallowing the original.
 */
#include "widgets/virgula_decimal.h"

#include <QCoreApplication>
#include <QKeyEvent>

bool VirgulaDecimal::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->text() != ".")
        return false;
    QKeyEvent virgula(QEvent::KeyPress, Qt::Key_Comma, tecla->modifiers(), ",");
    QCoreApplication::sendEvent(objeto, &virgula);
    return true;
}
