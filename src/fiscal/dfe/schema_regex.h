#pragma once

// A schema pattern compiled to a deterministic automaton over the code points of the value (the
// pattern is anchored at both ends, as every schema pattern is). It reads the part of the pattern
// dialect whose meaning is plain: characters, classes with ranges, groups, alternatives and the
// quantifiers; \d stands for the ASCII digits only (a value with another digit is left to libxml2,
// whose \d takes every decimal digit). Any other construct, or an automaton too large, compiles to
// nothing and the pattern is checked by libxml2's regular expressions.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dfe::esquema {

class RegexRapida
{
public:
    static std::shared_ptr<const RegexRapida> Compilar(const std::string& padrao);

    // Whether the whole of `v` (UTF-8, `n` bytes) matches.
    bool Casa(const char* v, std::size_t n) const;

    // For the tests: the symbols (each an interval of code points [inicio, fim)) and the
    // transitions (-1: none) of each state.
    struct Intervalo
    {
        std::uint32_t inicio, fim;
    };
    const std::vector<Intervalo>& Simbolos() const { return simbolos_; }
    int Estados() const { return int(final_.size()); }
    int Transicao(int estado, int simbolo) const
    {
        return trans_[std::size_t(estado) * simbolos_.size() + simbolo];
    }
    bool Final(int estado) const { return final_[estado]; }

private:
    int simbolo(std::uint32_t cp) const;

    std::vector<Intervalo> simbolos_;
    std::int16_t ascii_[128];
    std::vector<int> trans_;
    std::vector<bool> final_;
};

} // namespace dfe::esquema
