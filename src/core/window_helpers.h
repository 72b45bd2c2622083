#pragma once

#include <QString>

// A call with the caption or the text "fechar" (any case) closes the progress window.
void MostrarProgresso(const QString& titulo, const QString& texto, int topo, int maximo, int etapa);
