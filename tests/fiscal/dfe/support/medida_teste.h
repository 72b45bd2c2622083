#pragma once

// The benchmarks' one measure: how many times a second `f` runs, over about `ms` milliseconds.

#include <QElapsedTimer>

#include <algorithm>
#include <ctime>
#include <vector>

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

// A rate measured two ways: per second of this process's own processor time (what `openssl
// speed` prints by default: on a shared machine the waits for the core are not counted) and per
// second of the wall clock (what `openssl speed -elapsed` prints).
struct Taxa
{
    double cpu = 0, relogio = 0;
};

inline double SegundosDeProcessador()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

template <typename F> Taxa TaxaPorSegundo(F&& f, int ms = 3000)
{
    QElapsedTimer t;
    const double cpu0 = SegundosDeProcessador();
    t.start();
    int n = 0;
    while (t.elapsed() < ms) {
        f();
        ++n;
    }
    const double relogio = double(t.nsecsElapsed()) * 1e-9;
    return {n / (SegundosDeProcessador() - cpu0), n / relogio};
}

inline double Mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The median of `rodadas` rates of `ms` milliseconds each, processor time and wall clock apart: a
// round that lost the core to another process does not move it.
template <typename F> Taxa TaxaMediana(F&& f, int rodadas = 5, int ms = 600)
{
    std::vector<double> cpu, relogio;
    for (int i = 0; i < rodadas; ++i) {
        const Taxa t = TaxaPorSegundo(f, ms);
        cpu.push_back(t.cpu);
        relogio.push_back(t.relogio);
    }
    return {Mediana(cpu), Mediana(relogio)};
}
