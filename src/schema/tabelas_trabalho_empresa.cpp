// This workstation's work tables of the company and salespeople lists that lookups read.
#include "core/globais.h"
#include "core/statement_routines.h"
#include "core/table_declaration.h"
#include "schema/generico_db.h"

void TGenericoDb::CriaTmpEmpresaV(Connection* conexao)
{
    const QString tabela = "tempempresav" + CodigoMaquina;
    ExecutaSqlTmp("drop table if exists " + tabela);
    DeclararColunas({
        {"Recno", "int"},
        {"Descricao", "varchar", "15"},
        {"id_empresa", "int"},
    });
    CriaArquivoSql(TipoBancoTmp, tabela, conexao);
    CriarIndices(TipoBancoTmp, tabela, "Descricao", "Descricao");
}

void TGenericoDb::CriaMaqVenTp(Connection* conexao)
{
    const QString tabela = "ventp" + CodigoMaquina;
    ExecutaSqlTmp("drop table if exists " + tabela);
    DeclararColunas({
        {"recno", "int"},
        {"id", "int"},
        {"nome", "varchar", "60"},
    });
    CriaArquivoSql(TipoBancoTmp, tabela, conexao);
}
