#pragma once

#include <functional>

// What a long cash report tells the selection window's gauges: the stage it is in, the rows of
// the stage and the row it is on. Empty: nobody watches.
using ProgressoRelatorio = std::function<void(int etapa, int atual, int maximo)>;

// Tells the watcher, when there is one.
inline void AvancarProgresso(const ProgressoRelatorio& progresso, int etapa, int atual, int maximo)
{
    if (progresso)
        progresso(etapa, atual, maximo);
}
