#pragma once

#include <functional>

// What a long cash report tells the selection window's gauges: the stage it is in, the rows of
// the stage and the row it is on. Empty: nobody watches.
using ProgressoRelatorio = std::function<void(int etapa, int atual, int maximo)>;
