#pragma once

// The two shapes in which the coded elements of the fiscal layouts convert to and from their texts.
//
// Table shape: parallel lists of codes and members. Writing gives the code of the LAST entry of the
// member; reading compares ignoring letter case and gives the member of the LAST equal code, and a
// text outside the table gives the FIRST entry with the ok flag cleared.
// Array shape: one code per member in member order; reading is exact and a text outside the table
// throws EZEDiException "Valor string inválido para <type>: <text>".

#include "fiscal/dfe/dfe_exception.h"

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace dfe {

using ::EZEDiException;

// Raises the fiscal layer's exception with a UTF-8 message.
[[noreturn]] inline void Falhar(const std::string& mensagem)
{
    throw EZEDiException(QString::fromStdString(mensagem));
}

template <typename E> using EntradaCodigo = std::pair<const char*, E>;

inline bool iguaisSemCaixa(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

template <typename E> std::string EnumeradoToStr(E membro, std::span<const EntradaCodigo<E>> tabela)
{
    const char* r = "";
    for (const auto& [codigo, m] : tabela)
        if (m == membro)
            r = codigo;
    return r;
}

template <typename E>
E StrToEnumerado(bool& ok, std::string_view texto, std::span<const EntradaCodigo<E>> tabela)
{
    ok = false;
    E r = tabela.front().second;
    for (const auto& [codigo, m] : tabela)
        if (iguaisSemCaixa(codigo, texto)) {
            r = m;
            ok = true;
        }
    return r;
}

template <typename E>
E StrToEnumeradoExato(std::string_view texto, std::span<const EntradaCodigo<E>> tabela, const char* tipo)
{
    for (const auto& [codigo, m] : tabela)
        if (texto == codigo)
            return m;
    Falhar(std::string("Valor string inválido para ") + tipo + ": " + std::string(texto));
}

} // namespace dfe
