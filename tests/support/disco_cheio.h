#pragma once

#include <csignal>
#include <sys/resource.h>

// A disk that fills up at a known point, for as long as this object lives: no file this process
// (or a program it starts) writes may grow past `bytes`; a write that would is cut short there
// and the next one fails, as on a full disk, instead of the process being stopped by SIGXFSZ.
// Files already longer (a log the tests write to) refuse every write: assert only after the
// object is gone.
class DiscoCheio
{
public:
    explicit DiscoCheio(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &antes_);
        struct sigaction ignorar = {};
        ignorar.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignorar, &sinal_);
        rlimit limite = antes_;
        limite.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~DiscoCheio()
    {
        setrlimit(RLIMIT_FSIZE, &antes_);
        sigaction(SIGXFSZ, &sinal_, nullptr);
    }
    DiscoCheio(const DiscoCheio&) = delete;
    DiscoCheio& operator=(const DiscoCheio&) = delete;

private:
    rlimit antes_ = {};
    struct sigaction sinal_ = {};
};
