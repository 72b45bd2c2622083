// Product, stock, payment-method and dollar tables that the settings loaders read at every
// login. Each declaration holds the columns read so far; the screens of those areas add theirs
// to the same declaration, and the create-or-alter brings older databases up to it.
#include "schema/generico_db.h"

#include "core/table_declaration.h"

void TGenericoDb::CriaEstoque(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Codigo", "varchar", "20"},
        {"Empresa", "varchar", "15"},
        {"Descricao", "varchar", "120"},
        {"Unidade", "varchar", "6"},
        {"CodigoFornecedor", "varchar", "60"},
        {"Grupo", "varchar", "40"},
        {"SubGrupo", "varchar", "40"},
        {"Saldo", "double", "16,4"},
        {"Reservado", "double", "16,4"},
        {"Minimo", "double", "16,4"},
        {"PrecoVenda", "double", "16,4"},
    });
    CriaArquivoSql(TipoBancoRede, "estoque", conexao);
    CriarIndices(TipoBancoRede, "estoque", "EmpresaCodigo", "Empresa,Codigo");
}

void TGenericoDb::CriaEstoqueUnidade(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_estoque", "int"},
        {"Unidade", "varchar", "6"},
        {"Qtde", "double", "16,4"},
        {"CodigoFornecedor", "varchar", "60"},
        {"Descricao", "varchar", "120"},
    });
    CriaArquivoSql(TipoBancoRede, "estoqueunidade", conexao);
    CriarIndices(TipoBancoRede, "estoqueunidade", "id_estoque", "id_estoque");
}

void TGenericoDb::CriaGrupo(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Descricao", "varchar", "40"},
        {"JPEG", "longblob"},
        {"MargemLucro", "double", "10,4"},
    });
    CriaArquivoSql(TipoBancoRede, "grupo", conexao);
}

void TGenericoDb::CriaSubGrupo(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Descricao", "varchar", "40"},
        {"JPEG", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "subgrupo", conexao);
}

void TGenericoDb::CriaGrade(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_estoque", "int"},
        {"id_GradeDesc1", "int"},
        {"id_GradeDesc2", "int"},
        {"CodigoFornecedor", "varchar", "60"},
    });
    CriaArquivoSql(TipoBancoRede, "grade", conexao);
    CriarIndices(TipoBancoRede, "grade", "id_estoque", "id_estoque");
}

void TGenericoDb::CriaSerie(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Empresa", "varchar", "15"},
        {"Codigo", "varchar", "20"},
        {"CodigoBarra", "varchar", "60"},
        {"Documento", "varchar", "30"},
        {"Maquina", "varchar", "2"},
    });
    CriaArquivoSql(TipoBancoRede, "serie", conexao);
    CriarIndices(TipoBancoRede, "serie", "CodigoBarra", "CodigoBarra");
}

void TGenericoDb::CriaFormaPag(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Descricao", "varchar", "30"},
        {"Administracao", "double", "10,4"},
        {"Tarifa", "double", "10,4"},
        {"Dias", "int"},
        {"AvistaOuParcelado", "char", "1"},
        {"TipoPagamento", "varchar", "20"},
        {"Ativo", "char", "1"},
        {"UsarVenda", "char", "1"},
    });
    CriaArquivoSql(TipoBancoRede, "formapag", conexao);
    CriarIndices(TipoBancoRede, "formapag", "Descricao", "Descricao");
}

void TGenericoDb::CriaDolar(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Data", "date"},
        {"Valor", "double", "16,4"},
        {"ValorOficial", "double", "16,4"},
    });
    CriaArquivoSql(TipoBancoRede, "dolar", conexao);
    CriarIndices(TipoBancoRede, "dolar", "Data", "Data");
}
