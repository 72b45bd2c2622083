#pragma once

#include <QColor>
#include <QString>

class QWidget;

// The countdown notice or question box, through the installed notice service: routines below
// the windows may show it too. The answer ("SIM" or "NAO") comes back in resposta. Kind "+"
// adds a line to the open box, "x" closes it.
void MostrarAviso(const QString& texto, const QString& titulo, const QString& tipo, const QColor& fundo,
                  const QColor& fonte, int tamanhoFonte, QWidget* foco, int contagem, QString& resposta);
