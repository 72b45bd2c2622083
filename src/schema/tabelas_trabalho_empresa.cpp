// This workstation's work tables of the company and salespeople lists that lookups read.
#include "core/db/statement_routines.h"
#include "core/db/table_declaration.h"
#include "core/session/globais.h"
#include "schema/generico_db.h"
#include "schema/table_registry.h"

// Each workstation gets its own table, as its code ends the name. The column and index
// declarations must come before RecriarTabelaTrabalho, which receives neither.
void TGenericoDb::CriaTmpEmpresaV(Connection* conexao)
{
    const QString tabela = "tempempresav" + CodigoMaquina;
    DeclararColunas({
        {"Recno", "int"},
        {"Descricao", "varchar", "15"},
        {"id_empresa", "int"},
    });
    AdicionarIndice("Descricao", "Descricao");
    RecriarTabelaTrabalho(tabela, conexao);
    CriarIndices(TipoBancoTmp, tabela, "Descricao", "Descricao");
}

// Has no index, unlike the company table: a lookup by id or nome reads all the rows.
void TGenericoDb::CriaMaqVenTp(Connection* conexao)
{
    const QString tabela = "ventp" + CodigoMaquina;
    DeclararColunas({
        {"recno", "int"},
        {"id", "int"},
        {"nome", "varchar", "60"},
    });
    RecriarTabelaTrabalho(tabela, conexao);
}

std::span<const RotinaTabela> RotinasTabelasTrabalhoEmpresa()
{
    // Static, so that the returned span stays valid. The entries are member pointers, hence the
    // "&TGenericoDb::" form.
    static constexpr RotinaTabela rotinas[] = {
        {"CriaTmpEmpresaV", &TGenericoDb::CriaTmpEmpresaV},
        {"CriaMaqVenTp", &TGenericoDb::CriaMaqVenTp},
    };
    return rotinas;
}
