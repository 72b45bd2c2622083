#pragma once

#include <QColor>
#include <QString>
#include <functional>

// The messenger's alert: opens its alert window (when none is open) and shows the text in it.
// The messenger registers the window; until it does, the system's notice that the function is
// not available is shown instead.
void MostrarAlertaTroper(const QString& texto, const QString& titulo, const QString& dados,
                         const QColor& fundo, const QColor& fonte, int tag);

using JanelaAlertaTroper =
    std::function<void(const QString& texto, const QString& titulo, const QString& dados, const QColor& fundo,
                       const QColor& fonte, int tag)>;
JanelaAlertaTroper& AlertaTroperRegistrado();
