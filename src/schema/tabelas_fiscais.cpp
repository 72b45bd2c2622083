// Fiscal tables.
#include "schema/generico_db.h"
#include "schema/table_registry.h"

#include "core/db/statement_routines.h"
#include "core/db/table_declaration.h"

// The approximate-tax rates of one state by NCM/NBS code, on this machine's database. The
// rows come only from the IBPT import, so the table is always made anew and empty; it has
// no recno, the rows being replaced whole by each import.
void TGenericoDb::CriaIbptax(Connection* conexao, const QString& sufixo)
{
    const QString tabela = "ibptax" + sufixo;
    ExecutaSqlLocal("drop table if exists " + tabela);
    DeclararColunas({
        {"Codigo", "varchar", "20"},
        {"ex", "int", "11"},
        {"Tabela", "int", "11"},
        {"Descricao", "varchar", "255"},
        {"AliqNac", "double", "16,4"},
        {"AliqImp", "double", "16,4"},
        {"AliqEst", "double", "16,4"},
        {"AliqMun", "double", "16,4"},
    });
    CriaArquivoSql(TipoBancoLocal, tabela, conexao);
}

std::span<const RotinaTabela> RotinasTabelasFiscais()
{
    static constexpr RotinaTabela rotinas[] = {
        {"CriaIbptax", [](Connection* conexao) { GenericoDbGlobal().CriaIbptax(conexao); }},
    };
    return rotinas;
}
