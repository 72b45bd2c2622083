#pragma once

// Definitions of the conversions declared with NFE_DECLARA_TABELA and NFE_DECLARA_ARRAY.

#include "fiscal/nfe/model/tabela_codigos.h"

#define NFE_TABELA(Tipo, ToStr, StrTo, ...)                                                                  \
    namespace {                                                                                              \
    constexpr EntradaCodigo<Tipo> tab_##ToStr[] = {__VA_ARGS__};                                             \
    }                                                                                                        \
    std::string ToStr(Tipo membro)                                                                           \
    {                                                                                                        \
        return EnumeradoToStr<Tipo>(membro, tab_##ToStr);                                                    \
    }                                                                                                        \
    Tipo StrTo(bool& ok, std::string_view texto)                                                             \
    {                                                                                                        \
        return StrToEnumerado<Tipo>(ok, texto, tab_##ToStr);                                                 \
    }
#define NFE_ARRAY(Tipo, ToStr, StrTo, ...)                                                                   \
    namespace {                                                                                              \
    constexpr EntradaCodigo<Tipo> tab_##ToStr[] = {__VA_ARGS__};                                             \
    }                                                                                                        \
    std::string ToStr(Tipo membro)                                                                           \
    {                                                                                                        \
        return EnumeradoToStr<Tipo>(membro, tab_##ToStr);                                                    \
    }                                                                                                        \
    Tipo StrTo(std::string_view texto)                                                                       \
    {                                                                                                        \
        return StrToEnumeradoExato<Tipo>(texto, tab_##ToStr, #Tipo);                                         \
    }
