#pragma once

// The benchmarks' one measure: how many times a second `f` runs, over about `ms` milliseconds.

#include <QElapsedTimer>

template <typename F> double PorSegundo(F&& f, int ms = 3000)
{
    QElapsedTimer t;
    t.start();
    int n = 0;
    while (t.elapsed() < ms) {
        f();
        ++n;
    }
    return n * 1e9 / double(t.nsecsElapsed());
}
