// This workstation's work tables of the company and salespeople lists that lookups read.
#include "core/session/globais.h"
#include "core/db/table_declaration.h"
#include "schema/generico_db.h"
#include "schema/table_registry.h"

void TGenericoDb::CriaTmpEmpresaV(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_empresa", "int"},
        {"descricao", "varchar", "15"},
    });
    CriaArquivoSql(TipoBancoTmp, "tempempresav" + CodigoMaquina, conexao);
}

void TGenericoDb::CriaMaqVenTp(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id", "int"},
        {"nome", "varchar", "40"},
    });
    CriaArquivoSql(TipoBancoTmp, "ventp" + CodigoMaquina, conexao);
}

std::span<const RotinaTabela> RotinasTabelasTrabalhoEmpresa()
{
    static constexpr RotinaTabela rotinas[] = {
        {"CriaTmpEmpresaV", &TGenericoDb::CriaTmpEmpresaV},
        {"CriaMaqVenTp", &TGenericoDb::CriaMaqVenTp},
    };
    return rotinas;
}
