#pragma once

#include "platform/ui/control_ref.h"

#include <QColor>
#include <QString>

// The countdown notice or question box, through the installed notice service: routines below
// the windows may show it too. The answer ("SIM" or "NAO") comes back in resposta. Kind "+"
// adds a line to the open box, "x" closes it.
void MostrarAviso(const QString& texto, const QString& titulo, const QString& tipo, const QColor& fundo,
                  const QColor& fonte, int tamanhoFonte, const ControlRef& foco, int contagem,
                  QString& resposta);
