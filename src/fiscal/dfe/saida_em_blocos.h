#pragma once

#include <cstddef>
#include <cstring>
#include <functional>

// Bytes written a few at a time (names, brackets, escapes) go through a small buffer to whoever
// takes them (a text, a digest), in blocks.
class SaidaEmBlocos
{
public:
    explicit SaidaEmBlocos(const std::function<void(const char*, size_t)>& escoar) : escoar_(escoar) {}
    ~SaidaEmBlocos() { esvaziar(); }
    void esvaziar()
    {
        if (n_)
            escoar_(buf_, n_);
        n_ = 0;
    }
    void append(const char* p, size_t n)
    {
        if (n_ + n > sizeof buf_) {
            esvaziar();
            if (n > sizeof buf_) {
                escoar_(p, n);
                return;
            }
        }
        std::memcpy(buf_ + n_, p, n);
        n_ += n;
    }
    SaidaEmBlocos& operator+=(char c)
    {
        if (n_ == sizeof buf_)
            esvaziar();
        buf_[n_++] = c;
        return *this;
    }
    SaidaEmBlocos& operator+=(const char* t)
    {
        append(t, std::strlen(t));
        return *this;
    }

private:
    const std::function<void(const char*, size_t)>& escoar_;
    char buf_[8192];
    size_t n_ = 0;
};
