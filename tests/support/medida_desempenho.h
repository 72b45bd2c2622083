#pragma once

// What the benchmarks measure with: the median of their runs, and the processor time this
// process has spent so far (beside the wall clock, it tells a wait for the server or for the
// machine from work of our own).

#include <algorithm>
#include <ctime>
#include <vector>

inline double Mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    const auto meio = v.begin() + std::ptrdiff_t(v.size() / 2);
    std::nth_element(v.begin(), meio, v.end());
    return *meio;
}

// Milliseconds of processor time of the whole process (every thread: the engine may sign on
// another one); the server's own work is in its process, not counted here.
inline double MsDeProcessador()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}
