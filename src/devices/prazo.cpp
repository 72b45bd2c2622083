#include "devices/prazo.h"

#include "platform/sql/clock.h"

#include <algorithm>

Prazo::Prazo(int milissegundos) : pausadoNoInicio_(Clock::pausedMilliseconds()), total_(milissegundos)
{
    relogio_.start();
}

qint64 Prazo::decorrido() const
{
    // A real clock has already spent its pauses in the elapsed time.
    const qint64 saltado = Clock::instant() ? Clock::pausedMilliseconds() - pausadoNoInicio_ : 0;
    return relogio_.elapsed() + saltado;
}

int Prazo::restante() const
{
    return int(std::max<qint64>(0, total_ - decorrido()));
}
