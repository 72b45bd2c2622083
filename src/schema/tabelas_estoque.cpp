// Product and stock tables.
#include "schema/declaracao_tabela.h"
#include "schema/generico_db.h"
#include "schema/table_registry.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_declaration.h"
#include "core/documents/customer_helpers.h"
#include "core/text/conversoes.h"

// A product of one company, with its balances, prices, tax settings and the settings of the
// pharmacy, food-service and production screens.
void TGenericoDb::CriaEstoque(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_Est", "int"},
        {"Codigo", "varchar", "11"},
        {"Descricao", "varchar", "80"},
        {"CodigoFornecedor", "varchar", "22"},
        {"Detalhada", "blob"},
        {"id_Empresa", "int"},
        {"Empresa", "varchar", "15"},
        {"minimo", "double", "16,4"},
        {"Saldo", "double", "16,4"},
        {"reservado", "double", "16,4"},
        {"Unidade", "varchar", "3"},
        {"id_Fornecedor", "int"},
        {"Fornecedor", "varchar", "60"},
        {"id_Grupo", "int"},
        {"Grupo", "varchar", "30"},
        {"id_SubGrupo", "int"},
        {"SubGrupo", "varchar", "30"},
        {"Localizacao", "varchar", "15"},
        {"PrecoCompra", "double", "16,4"},
        {"PrecoDolar", "double", "16,4"},
        {"PrecoVenda", "double", "16,4"},
        {"CobrarIcms", "char", "1"},
        {"CobrarIcmsSN", "char", "1"},
        {"dificmscusto", "char", "1"},
        {"CobrarIcmsSubstituicao", "char", "1"},
        {"TributarApenasSaida", "char", "1"},
        {"Tributaria", "varchar", "4"},
        {"TributariaConsumidor", "varchar", "4"},
        {"cest", "varchar", "7"},
        {"Tributariasimples", "varchar", "4"},
        {"Natureza", "varchar", "5"},
        {"NaturezaEntrada", "varchar", "5"},
        {"Atualizado", "date"},
        {"AtualizadoDataHora", "datetime"},
        {"Validade", "date"},
        {"ValidadeDias", "int"},
        {"EstoqueExtra1", "varchar", "70"},
        {"EstoqueExtra2", "varchar", "70"},
        {"EstoqueExtra3", "varchar", "70"},
        {"CodBarra", "int"},
        {"PrecoCusto", "double", "16,4"},
        {"CustoMedio", "double", "16,4"},
        {"IPI", "double", "16,4"},
        {"codigoIpi", "varchar", "2"},
        {"MargemLucro", "double", "16,4"},
        {"MargemLucroRevenda", "double", "16,4"},
        {"TipoProduto", "varchar", "15"},
        {"Embalagem", "varchar", "15"},
        {"bloco0200tipoprod", "int"},
        {"cbenef", "varchar", "10"},
        {"ComissaoProduto", "double", "16,4"},
        {"ComissaoValorProduto", "double", "16,4"},
        {"Observacao", "varchar", "70"},
        {"PrecoRevenda", "double", "16,4"},
        {"PrecoPromocao", "double", "16,4"},
        {"PrecoPromocaoRevenda", "double", "16,4"},
        {"Largura", "double", "16,4"},
        {"espessura", "double", "16,4"},
        {"comprimento", "double", "16,4"},
        {"Area", "double", "16,4"},
        {"Peso", "double", "16,4"},
        {"PesoLiquido", "double", "16,4"},
        {"CustoOperacional", "double", "16,4"},
        {"CustoFrete", "double", "16,4"},
        {"CreditoIcms", "double", "16,4"},
        {"Mva", "double", "16,7"},
        {"DebitoIcms", "double", "16,4"},
        {"Impostos", "double", "16,4"},
        {"ValorAdicional", "double", "16,4"},
        {"Pesavel", "varchar", "1"},
        {"Ativo", "varchar", "1"},
        {"EmpresaBaixa", "varchar", "15"},
        {"PrecoMinimo", "double", "16,4"},
        {"ClassificacaoFiscal", "varchar", "10"},
        {"PrecoCustoAntigo", "double", "16,4"},
        {"PrecoVendaAntigo", "double", "16,4"},
        {"PromocaoInicio", "datetime"},
        {"PromocaoFim", "datetime"},
        {"duracao", "int"},
        {"DescricaoEtiqueta", "varchar", "40"},
        {"CodigoImpFiscal", "varchar", "3"},
        {"FotoProduto", "longblob"},
        {"LocalFotoProduto", "varchar", "150"},
        {"CodigoServico", "varchar", "5"},
        {"codigocnae", "varchar", "7"},
        {"Pontuacao", "double", "16,4"},
        {"ReducaoBase", "double", "16,4"},
        {"Reducaoicmssubstituicao", "double", "16,4"},
        {"BaseCalculoIcmsFixa", "double", "16,4"},
        {"Icms", "double", "16,4"},
        {"Iss", "double", "16,4"},
        {"Pis", "double", "16,4"},
        {"Cofins", "double", "16,4"},
        {"Irpj", "double", "16,4"},
        {"SaldoTmp", "double", "16,4"},
        {"reservadoTmp", "double", "16,4"},
        {"Saldohistorico", "double", "16,4"},
        {"Suframa", "double", "16,4"},
        {"cssl", "double", "16,4"},
        {"uea", "double", "16,4"},
        {"fmpes", "double", "16,4"},
        {"creditoestimulo", "double", "16,4"},
        {"imp_fti", "double", "16,4"},
        {"imp_ext01", "double", "16,4"},
        {"imp_ext02", "double", "16,4"},
        {"imp_ext03", "double", "16,4"},
        {"imp_ext04", "double", "16,4"},
        {"Tempoduracaoservico", "int"},
        {"sngpc", "char", "1"},
        {"CodigoAbcFarma", "varchar", "13"},
        {"codigodcb", "varchar", "16"},
        {"indicacao", "longblob"},
        {"imprimeprecocozinha", "char", "1"},
        {"viasimpressao", "int"},
        {"codimgtablet", "varchar", "3"},
        {"imgtablet", "longblob"},
        {"ImpressoraGourmet", "varchar", "50"},
        {"ImpressoraGourmetRede", "varchar", "50"},
        {"TempoPreparo", "int"},
        {"ImpressoraGourmetPapel", "varchar", "60"},
        {"imfast", "int"},
        {"tarvelimpticket", "char", "1"},
        {"Resumo", "blob"},
        {"Descritiva", "blob"},
        {"Ncm", "varchar", "15"},
        {"CodigoFabricanteImportacao", "varchar", "60"},
        {"md5", "varchar", "255"},
        {"indic_arredondamento", "varchar", "1"},
        {"CodigoAnterior", "varchar", "11"},
        {"PisGeneroItem", "varchar", "2"},
        {"COFCST", "varchar", "4"},
        {"PISCST", "varchar", "4"},
        {"COFCSTCompra", "varchar", "4"},
        {"PISCSTCompra", "varchar", "4"},
        {"codigoanp", "varchar", "22"},
        {"codexipi", "varchar", "3"},
        {"irrf", "double", "7,2"},
        {"csll", "double", "7,2"},
        {"indic_producao", "varchar", "1"},
    });
    CriaArquivoSql(TipoBancoRede, "estoque", conexao);
    CriarIndices(TipoBancoRede, "estoque", "codigoemp", "codigo,Empresa");
    CriarIndices(TipoBancoRede, "estoque", "descricaoemp", "Descricao,Empresa");
    CriarIndices(TipoBancoRede, "estoque", "codigofornecedoremp", "CodigoFornecedor,Empresa");
    // The registry opens on the products changed last: read from the index, not a sort of all.
    CriarIndices(TipoBancoRede, "estoque", "atualizadoemp", "atualizadodatahora");
    // The create-or-alter never changes the decimals of a double, so an older Mva keeps 4.
    AjustarTipoColuna("estoque", "mva", "double(16,7)");

    if (TabelaVazia("estoque")) {
        ExecutaSql(
            "insert into estoque (empresa,codigo,descricao,detalhada,tipoproduto,unidade,Ativo,precovenda,"
            "imfast,Pesavel)   VALUES (" +
            QStringList{ColocarAspas("Empresa"), ColocarAspas("00001"), ColocarAspas("Teste de Produto"),
                        ColocarAspas("Teste de Produto"), ColocarAspas("Produto"), ColocarAspas("UND"),
                        ColocarAspas("S"), ValorSql(10), ValorSql(0), ColocarAspas("N")}
                .join(",") +
            ")");
        CriarItensTaxaServico("empresa");
    }

    // Rows of older versions: a product is active unless marked otherwise, has a long
    // description, belongs to its company by number and was updated when its date says.
    ExecutaSql("update estoque set Ativo=" + ColocarAspas("S") +
               " where (Ativo is null) or (Ativo=" + ColocarAspas("") + ")");
    ExecutaSql("update estoque set imprimeprecocozinha=" + ColocarAspas("N") +
               " where imprimeprecocozinha is null");
    ExecutaSql("update estoque set imfast=0 where imfast is null");
    ExecutaSql("update estoque inner join empresa on estoque.empresa=empresa.descricao set "
               "estoque.id_empresa=empresa.id_empresa where estoque.id_empresa is null");
    ExecutaSql("update estoque set detalhada=descricao where (detalhada is null) or (detalhada=" +
               ColocarAspas("") + ")");
    ExecutaSql("update estoque set atualizadodatahora=atualizado where atualizadodatahora is null");
}

// A related unit of a product: how many of the product's base unit it holds, with its own
// supplier code, description and prices.
void TGenericoDb::CriaEstoqueUnidade(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Empresa", "varchar", "15"},
        {"id_estoque", "int"},
        {"Unidade", "varchar", "3"},
        {"qtde", "double", "16,4"},
        {"CodigoFornecedor", "varchar", "22"},
        {"Descricao", "varchar", "80"},
        {"PrecoVenda", "double", "16,4"},
        {"PrecoRevenda", "double", "16,4"},
        {"PrecoPromocao", "double", "16,4"},
        {"PrecoPromocaoRevenda", "double", "16,4"},
    });
    // A new table is made with its indexes; the calls below then find them there.
    AdicionarIndice("id_estoque", "id_estoque");
    AdicionarIndice("id_estUnd", "id_estoque,unidade");
    AdicionarIndice("estundfornecedor", "empresa,CodigoFornecedor");
    CriaArquivoSql(TipoBancoRede, "estoqueunidade", conexao);
    // A related unit always belongs to its product's company.
    ExecutaSql("update estoqueunidade inner join estoque on estoqueunidade.id_estoque=Estoque.recno set "
               "estoqueunidade.empresa=estoque.empresa");
    CriarIndices(TipoBancoRede, "estoqueunidade", "id_estoque", "id_estoque");
    CriarIndices(TipoBancoRede, "estoqueunidade", "id_estUnd", "id_estoque,unidade");
    CriarIndices(TipoBancoRede, "estoqueunidade", "estundfornecedor", "empresa,CodigoFornecedor");
}

// The dollar quotation of a date, with the official value.
void TGenericoDb::CriaDolar(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Data", "date"},
        {"Valor", "double", "16,4"},
        {"ValorOficial", "double", "16,4"},
    });
    CriaArquivoSql(TipoBancoRede, "dolar", conexao);
    // The item entry asks for the day's rate at every item, and the login for the latest one.
    CriarIndices(TipoBancoRede, "dolar", "dolardata", "Data");
}

// A product group with its picture, default profit margin and the pictures of the fast-food
// and tablet screens.
void TGenericoDb::CriaGrupo(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"descricao", "varchar", "30"},
        {"JPEG", "longblob"},
        {"MargemLucro", "double", "16,4"},
        {"imfast", "integer"},
        {"codimgtablet", "varchar", "3"},
        {"imgtablet", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "grupo", conexao);
    CriarIndices(TipoBancoRede, "grupo", "Descricao", "Descricao");
}

void TGenericoDb::CriaSubGrupo(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"descricao", "varchar", "30"},
        {"JPEG", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "subgrupo", conexao);
}

// A grid cell of a product: its value in each of the two dimensions and its own supplier code.
void TGenericoDb::CriaGrade(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_estoque", "int"},
        {"id_GradeDesc1", "int"},
        {"id_GradeDesc2", "int"},
        {"CodigoFornecedor", "varchar", "22"},
    });
    CriaArquivoSql(TipoBancoRede, "grade", conexao);
    CriarIndices(TipoBancoRede, "grade", "id_estoque", "id_estoque");
    CriarIndices(TipoBancoRede, "grade", "CodigoFornecedor", "CodigoFornecedor");
}

namespace {

constexpr Coluna ColunasGradeMovimento[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"Numero", "varchar", "20"},
    {"Maquina", "varchar", "2"},
    {"Codigo", "varchar", "11"},
    {"id_vendadet", "varchar", "20"},
    {"id_grade", "int"},
    {"tipo", "varchar", "1"},
    {"qtde", "double", "10,4"},
};

} // namespace

// The grid quantities each document item moved, one row per grid cell.
void TGenericoDb::CriaGradeMovimento(Connection* conexao)
{
    Connection* rede = &QvDbGlobal().Rede;
    // An empty table of an older layout is simply created afresh; one of the current layout
    // is left alone.
    if (TabelaVazia("grademovimento") && !MesmoLayout("grademovimento", ColunasGradeMovimento))
        ExecutaSql("drop table if exists grademovimento", rede);
    DeclararColunas(ColunasGradeMovimento);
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

// A serial number of a product of a company in stock.
void TGenericoDb::CriaSerie(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Empresa", "varchar", "15"},
        {"Numero", "varchar", "20"},
        {"Maquina", "varchar", "2"},
        {"Codigo", "varchar", "11"},
        {"CodigoBarra", "varchar", "22"},
    });
    CriaArquivoSql(TipoBancoRede, "serie", conexao);
    CriarIndices(TipoBancoRede, "serie", "empcodse", "codigo,empresa");
    CriarIndices(TipoBancoRede, "serie", "empcodbarse", "codigobarra,empresa");
}

std::span<const RotinaTabela> RotinasTabelasEstoque()
{
    static constexpr RotinaTabela rotinas[] = {
        {"CriaEstoque", &TGenericoDb::CriaEstoque},
        {"CriaEstoqueUnidade", &TGenericoDb::CriaEstoqueUnidade},
        {"CriaDolar", &TGenericoDb::CriaDolar},
        {"CriaGrupo", &TGenericoDb::CriaGrupo},
        {"CriaSubGrupo", &TGenericoDb::CriaSubGrupo},
        {"CriaGrade", &TGenericoDb::CriaGrade},
        {"CriaGradeMovimento", &TGenericoDb::CriaGradeMovimento},
        {"CriaSerie", &TGenericoDb::CriaSerie},
    };
    return rotinas;
}
