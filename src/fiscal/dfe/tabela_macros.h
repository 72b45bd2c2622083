/*
 * Generates, from one list of code and member pairs, the writing and the reading function of an
 * enum, so both directions share a single table. The two macros write alike and differ in how
 * reading treats an unknown text: one reports it through a flag, the other throws.
 */
#pragma once

// Definitions of the code-table conversions of a document's own tables, in the two shapes of
// tabela_codigos.h. Used inside the document's namespace; the declarations are plain functions
// `std::string ToStr(Tipo)` and `Tipo StrTo(bool& ok, std::string_view)` (table shape) or
// `Tipo StrTo(std::string_view)` (array shape).

#include "fiscal/dfe/tabela_codigos.h"

// The table is named after the writer, so each writer name can be used once per namespace in a
// source file. Entries are pairs such as {"1", membro}, passed as variadic arguments because their
// commas would otherwise split them. The list cannot be empty, and its first entry is the fallback
// for an unknown text, so the order of entries matters.
#define DFE_TABELA(Tipo, ToStr, StrTo, ...)                                                                  \
    namespace {                                                                                              \
    constexpr ::dfe::EntradaCodigo<Tipo> tab_##ToStr[] = {__VA_ARGS__};                                      \
    }                                                                                                        \
    std::string ToStr(Tipo membro)                                                                           \
    {                                                                                                        \
        return ::dfe::EnumeradoToStr<Tipo>(membro, tab_##ToStr);                                             \
    }                                                                                                        \
    Tipo StrTo(bool& ok, std::string_view texto)                                                             \
    {                                                                                                        \
        return ::dfe::StrToEnumerado<Tipo>(ok, texto, tab_##ToStr);                                          \
    }
// Reading stops at the first equal code while writing keeps the last entry of a member. The type
// name in the error text is Tipo exactly as spelled in the macro call, because the stringizing
// operator does not expand it.
#define DFE_ARRAY(Tipo, ToStr, StrTo, ...)                                                                   \
    namespace {                                                                                              \
    constexpr ::dfe::EntradaCodigo<Tipo> tab_##ToStr[] = {__VA_ARGS__};                                      \
    }                                                                                                        \
    std::string ToStr(Tipo membro)                                                                           \
    {                                                                                                        \
        return ::dfe::EnumeradoToStr<Tipo>(membro, tab_##ToStr);                                             \
    }                                                                                                        \
    Tipo StrTo(std::string_view texto)                                                                       \
    {                                                                                                        \
        return ::dfe::StrToEnumeradoExato<Tipo>(texto, tab_##ToStr, #Tipo);                                  \
    }
