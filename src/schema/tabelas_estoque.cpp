// Product and stock tables.
#include "schema/generico_db.h"

#include "core/query_routines.h"
#include "core/qv_db.h"
#include "core/statement_routines.h"
#include "core/table_declaration.h"

// The grid quantities each document item moved, one row per grid cell.
void TGenericoDb::CriaGradeMovimento(Connection* conexao)
{
    Connection* rede = &QvDbGlobal().Rede;
    // An empty table of an older layout is simply created afresh.
    if (ExisteArquivoMySql(rede, "select recno from grademovimento limit 0") && TabelaVazia("grademovimento"))
        ExecutaSql("drop table if exists grademovimento", rede);
    DeclararColunas({
        {"Recno", "int"},
        {"Empresa", "varchar", "15"},
        {"Numero", "varchar", "20"},
        {"Maquina", "varchar", "2"},
        {"Codigo", "varchar", "11"},
        {"id_vendadet", "varchar", "20"},
        {"id_grade", "int"},
        {"tipo", "varchar", "1"},
        {"qtde", "double", "10,4"},
    });
    CriaArquivoSql(TipoBancoRede, "grademovimento", conexao);
    CriarIndices(TipoBancoRede, "grademovimento", "id_venid_gra", "id_vendadet,id_grade");
    // Rows written before the item's document was copied onto them take it from the item.
    if (!TabelaVazia("grademovimento"))
        ExecutaSql("update grademovimento inner join vendadet on vendadet.recno=grademovimento.id_vendadet "
                   "set grademovimento.empresa=vendadet.empresa,grademovimento.numero=vendadet.numero,"
                   "grademovimento.maquina=vendadet.maquina,grademovimento.codigo=vendadet.codigo "
                   "where grademovimento.numero is null",
                   rede);
}
