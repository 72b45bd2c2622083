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
    // Most pieces are a few bytes (a name, a value, a run between escapes): copied in two
    // overlapping words, which a call to memcpy costs more than for so little.
    static void copiar(char* d, const char* p, size_t n)
    {
        if (n > 16) {
            std::memcpy(d, p, n);
        } else if (n >= 8) {
            std::memcpy(d, p, 8);
            std::memcpy(d + n - 8, p + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(d, p, 4);
            std::memcpy(d + n - 4, p + n - 4, 4);
        } else if (n > 0) {
            d[0] = p[0];
            d[n / 2] = p[n / 2];
            d[n - 1] = p[n - 1];
        }
    }
    // Room for `n` bytes written straight into the buffer (the buffer emptied first if it has not
    // that room), taken with `avancar`; null when `n` is more than the buffer holds.
    char* reservar(size_t n)
    {
        if (n_ + n > sizeof buf_) {
            esvaziar();
            if (n > sizeof buf_)
                return nullptr;
        }
        return buf_ + n_;
    }
    void avancar(size_t n) { n_ += n; }
    void append(const char* p, size_t n)
    {
        if (n <= 16 && n_ + 16 <= sizeof buf_) {
            copiar(buf_ + n_, p, n);
            n_ += n;
            return;
        }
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
    // Names, brackets and escapes: copied as they are read, without measuring them first.
    SaidaEmBlocos& operator+=(const char* t)
    {
        for (; *t; ++t) {
            if (n_ == sizeof buf_)
                esvaziar();
            buf_[n_++] = *t;
        }
        return *this;
    }

private:
    const std::function<void(const char*, size_t)>& escoar_;
    char buf_[8192];
    size_t n_ = 0;
};
