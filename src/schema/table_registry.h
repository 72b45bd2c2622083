#pragma once

#include "platform/sql/connection.h"

#include <QString>
#include <span>
#include <vector>

class TGenericoDb;

// A table creation routine, found by the name the structuring lists and the upgrade probes
// give it ("CriaEstoque"). Names compare without regard to case, as the lists spell some of
// them differently. A routine is either a method of the schema data module or a free routine.
struct RotinaTabela
{
    constexpr RotinaTabela(const char* nome, void (TGenericoDb::*metodo)(Connection*))
        : nome(nome), metodo(metodo)
    {}
    constexpr RotinaTabela(const char* nome, void (*rotina)(Connection*)) : nome(nome), rotina(rotina) {}

    const char* nome;
    void (TGenericoDb::*metodo)(Connection*) = nullptr;
    void (*rotina)(Connection*) = nullptr;

    void operator()(Connection* conexao) const;
};

// How an area file registers its routines: it ends with one function handing out its list,
//
//     // src/schema/tabelas_estoque.cpp
//     std::span<const RotinaTabela> RotinasTabelasEstoque()
//     {
//         static constexpr RotinaTabela rotinas[] = {
//             {"CriaEstoque", &TGenericoDb::CriaEstoque},
//             {"CriaGrupo", &TGenericoDb::CriaGrupo},
//             {"PopularBairros", PopularBairros}, // a free routine taking the connection
//         };
//         return rotinas;
//     }
//
// and names that function on one line of src/schema/table_areas.inc:
//
//     AREA_TABELAS(RotinasTabelasEstoque)
//
// A routine with more arguments than the connection is wrapped in a free routine of the area.

// Every registered routine, area by area.
std::vector<const RotinaTabela*> RotinasTabelasRegistradas();

// The routine registered under a name; null when no area registers it.
const RotinaTabela* AcharRotinaTabela(const QString& nome);

// Runs the routine registered under a name on a connection (null: the shared one). False,
// with nothing run, when the name is unknown: the caller decides whether that may be passed over.
[[nodiscard]] bool CriarTabelaRegistrada(const QString& nome, Connection* conexao);
