#pragma once

#include <QElapsedTimer>

// A deadline on the project's clock. Time passes as real time plus the pauses that an instant
// clock (the tests') skips, so a loop that pauses between tries ends after as many tries as it
// would in the program, without the test waiting for them.
class Prazo
{
public:
    explicit Prazo(int milissegundos);
    qint64 decorrido() const;
    bool vencido() const { return decorrido() >= total_; }
    // Milliseconds left, 0 when the deadline has passed.
    int restante() const;

private:
    QElapsedTimer relogio_;
    qint64 pausadoNoInicio_;
    qint64 total_;
};
