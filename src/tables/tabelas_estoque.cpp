/*
 * Builds the list that describes the stock and production table editors as plain data: query,
 * caption, rights, buttons, page layout and pictures. DescricoesEstoque hands the work to
 * MontarDescricoesEstoque, which fills a vector in three steps: the written-out entries, then the
 * twelve numbered titles, then a recipe entry copied from the raw-material kits. That copy has to
 * come after the entry it is taken from is in the list. An editor name may stand twice, told apart
 * by variante, so the name alone does not pick out one entry. No state is kept between calls.
 */
#include "tables/descricao_tabela.h"

// The stock and production tables: product groups, units, grids, pictures, price lists, kits
// and the production lookups.

namespace {

// A production lookup or characteristic title: one query, one caption, a right or fixed buttons.
DescricaoTabela TabelaEstoqueSimples(const QString& editor, const QString& tabela, const QString& ordem,
                                     const QString& titulo, const QString& direito, const QString& botoes,
                                     ModoEditor modo)
{
    // The query is put together from the names as given, so both must be plain SQL names:
    // "prodativ" with "atividade" gives "select * from prodativ order by atividade". Fields left
    // out here keep the defaults of DescricaoTabela. The named fields have to follow the order in
    // which that type declares them, or the code does not compile.
    DescricaoTabela d{.editor = editor,
                      .tabela = tabela,
                      .sql = "select * from " + tabela + " order by " + ordem,
                      .titulo = titulo,
                      .modo = modo};
    // An empty right, as the project table and the twelve titles pass it, leaves no right to tie
    // the buttons to, so the letters go to ligados. With a right they go to protegidos instead.
    // The same botoes string therefore means a different thing depending on direito, and the field
    // not chosen stays at its default.
    if (direito.isEmpty())
        d.ligados = botoes;
    else {
        d.direito = direito;
        d.protegidos = botoes;
    }
    return d;
}

// Assembles strings and flags and runs no query itself, so a misspelt table or column compiles and
// shows up when the query is run. The steps append to one vector: later entries never change
// earlier ones.
std::vector<DescricaoTabela> MontarDescricoesEstoque()
{
    using M = ModoEditor;
    // EditarGrupo and EditarReceitabruta show the same table under the same right, so one lambda
    // writes both and a change here reaches both. The editor name is the only difference between
    // them.
    const auto grupo = [](const QString& editor) {
        return DescricaoTabela{.editor = editor,
                               .tabela = "grupo",
                               .sql = "select * from grupo order by descricao",
                               .titulo = "Grupo de Estoque",
                               .direito = "grupo",
                               .protegidos = "EIPA",
                               .tamanhoPagina = 60,
                               .paginaTablet = true,
                               .campoImagemFast = "imfast",
                               .campoFoto = "jpeg",
                               .tituloFoto = "Imagem do Grupo"};
    };
    // Two positional lists need care. chaves runs excluir, incluir, imprimir, alterar, in step
    // with the letters E I P A, while chavesDetalhe runs incluir, excluir, alterar; swapping two
    // strings compiles and ties an action to another action's key. The grouped queries give one
    // master row per group: a product with five rows in kitprima under one empresa appears once.
    // EditarKit stands twice with the same query and caption, so a change to either is made in
    // both entries; variante "Tarvel" sets the second apart.
    std::vector<DescricaoTabela> lista = {
        grupo("EditarGrupo"),
        grupo("EditarReceitabruta"),
        {.editor = "EditarSubGrupo",
         .tabela = "subgrupo",
         .sql = "select * from subgrupo order by descricao",
         .titulo = "Sub-Grupo de Estoque",
         .direito = "subgrupo",
         .protegidos = "EIPA",
         .modo = M::Modal,
         .campoFoto = "jpeg",
         .tituloFoto = "Imagem do Sub Grupo"},
        TabelaEstoqueSimples("EditarGruSub", "grusub", "grupo", "Grupo x SubGrupo de Estoque", "grusub",
                             "EIA", M::Modal),
        {.editor = "EditarUnidade",
         .tabela = "unidade",
         .sql = "select * from unidade order by descricao",
         .titulo = "Unidade de Estoque",
         .protegidos = "EIPA",
         .chaves = {"excluirunidade", "incluirunidade", "imprimirunidade", "alterarunidade"}},
        TabelaEstoqueSimples("EditarGradeDesc1", "gradedesc1", "gradedesc1", "Grade descrição 1",
                             "gradedesc1", "EIA", M::Modal),
        TabelaEstoqueSimples("EditarGradeDesc2", "gradedesc2", "gradedesc2", "Grade descrição 2",
                             "gradedesc2", "EIA", M::Modal),
        // The fixed assets' groups and sub-groups: a description each, its first letters in capitals.
        {.editor = "EditarGrupoBens",
         .tabela = "grupobens",
         .sql = "select * from grupobens order by descricao",
         .titulo = "Grupo de Bens",
         .direito = "bensgrupo",
         .protegidos = "EIA",
         .modo = M::Modal,
         .colunas = {{.nome = "descricao", .legenda = "Descrição", .regra = RegraEntrada::PriMaiuscula}},
         .ocultas = {"recno"}},
        {.editor = "EditarSubGrupoBens",
         .tabela = "subgrupobens",
         .sql = "select * from subgrupobens order by descricao",
         .titulo = "Sub Grupo de Bens",
         .direito = "benssubgrupo",
         .protegidos = "EIA",
         .modo = M::Modal,
         .colunas = {{.nome = "descricao", .legenda = "Descrição", .regra = RegraEntrada::PriMaiuscula}},
         .ocultas = {"recno"}},
        {.editor = "EditarImgFastFood",
         .tabela = "imgfastfood",
         .sql = "select * from imgfastfood order by imfast",
         .titulo = "Imagens FastFood",
         .ligados = "IPA",
         .modo = M::Modal,
         .campoFoto = "imreal",
         .tituloFoto = "Imagem Fast Food"},
        {.editor = "EditarImgGrupoFastFood",
         .tabela = "imggrupofastfood",
         .sql = "select * from imggrupofastfood order by imfast",
         .titulo = "Imagens Grupo Fast Food",
         .ligados = "IPA",
         .modo = M::Modal,
         .campoFoto = "imreal",
         .tituloFoto = "Imagem Fast Food"},
        {.editor = "EditarCodOrigFornec",
         .tabela = "codorigfornec",
         .sql = "select * from codorigfornec order by recno desc",
         .titulo = "Relação de Produtos - Associação entre códigos",
         .ligados = "EPAF",
         .maximizar = true},
        // Price lists and kits: one master row per list or product, its items on the detail page.
        {.editor = "EditarEstoquePreco",
         .tabela = "estoquepreco",
         .sql = "select * from estoquepreco group by tabelacodigo order by tabelacodigo",
         .titulo = "Multiplos Preços de produto",
         .direito = "estoquemultiplo",
         .protegidos = "EIPA",
         .ligados = "F",
         .chavesDetalhe = {"estoquemultiploincluir", "estoquemultiploexcluir", "estoquemultiploalterar"},
         .paginaAoLado = true,
         .tamanhoPagina = 65,
         .maximizar = true,
         .tiposListagem = {"Tabela de Preço modelo 1", "Tabela de Preço modelo 2"},
         .ajustePreco = true,
         .colunaTituloDetalhe = 0,
         .fonteGrade = 10,
         .fonteDetalhe = 9},
        // The kits of products (procedures in the dental edition, whose set-up captions the
        // product column so).
        {.editor = "EditarKit",
         .tabela = "kit",
         .sql = "select * from kit order by kitcodigo,sequencia",
         .titulo = "Kit de Produtos",
         .protegidos = "EIPA",
         .chaves = {"excluirkit", "incluirkit", "imprimirkit", "alterarkit"},
         .ligados = "F",
         .modo = M::SemEspera,
         .maximizar = true},
        // The food-service kits: the gourmet keys, the fast-food and tablet pictures.
        {.editor = "EditarKit",
         .tabela = "kit",
         .sql = "select * from kit order by kitcodigo,sequencia",
         .titulo = "Kit de Produtos",
         .protegidos = "EIPA",
         .chaves = {"gourmetkitexcluir", "gourmetkitincluir", "gourmetkitimprimir", "gourmetkitalterar"},
         .ligados = "F",
         .modo = M::SemEspera,
         .paginaTablet = true,
         .campoImagemFast = "imfast",
         .tituloImagemFast = "Imagem do kit para FastFood",
         .chaveImagemFast = "gourmetkitimagem",
         .maximizar = true,
         .variante = "Tarvel"},
        {.editor = "EditarGradeMovimento",
         .tabela = "grademovimento",
         .sql = "select * from grademovimento order by recno desc",
         .titulo = "Movimentação de Grade",
         .direito = "tabeladestino",
         .protegidos = "EIA"},
        // The raw-material kits: production's keys or the recipes' keys, either one.
        {.editor = "EditarKitPrima",
         .tabela = "kitprima",
         .sql = "select * from kitprima group by empresa,codigoproduto order by codigoproduto",
         .titulo = "Kit de Matéria Prima",
         .protegidos = "EIPA",
         .chaves = {"producaokitprimaexcluir|receitaexcluir", "producaokitprimaincluir|receitaincluir",
                    "producaokitprimaimprimir|receitaimprimir", "producaokitprimaalterar|receitaalterar"},
         .ligados = "F",
         .chavesDetalhe = {"producaokitprimaincluir|receitaincluir", "producaokitprimaexcluir|receitaexcluir",
                           "producaokitprimaalterar|receitaalterar"},
         .modo = M::Modal,
         .paginaAoLado = true,
         .tamanhoPagina = 50,
         .maximizar = true,
         .ajusteMax = true,
         .clonar = true},
        {.editor = "EditarKitProcesso",
         .tabela = "kitprocesso",
         .sql = "select * from kitprocesso group by empresa,codigoproduto order by codigoproduto",
         .titulo = "Kit de Processos",
         .direito = "producaokitprocesso",
         .protegidos = "EIA",
         .chavesDetalhe = {"producaokitprocessoincluir", "producaokitprocessoexcluir",
                           "producaokitprocessoalterar"},
         .modo = M::SemEspera,
         .paginaAoLado = true,
         .tamanhoPagina = 53,
         .maximizar = true,
         .colunaTituloDetalhe = 0},
        // Production lookups.
        TabelaEstoqueSimples("EditarDestino", "destino", "destino", "Tabela de destino de produção",
                             "tabeladestino", "EIA", M::Chamador),
        TabelaEstoqueSimples("EditarOperador", "operador", "operador", "Tabela de operador de processos",
                             "tabelaoperador", "EIA", M::Chamador),
        TabelaEstoqueSimples("EditarProdAtiv", "prodativ", "atividade", "Tabela de Atividade de Produção",
                             "tabelaprocesso", "EIPA", M::Chamador),
        TabelaEstoqueSimples("EditarProdComplexidade", "prodcomplexidade", "qtprocesso",
                             "Tabela de complexidade", "tabelacomplexidade", "EIA", M::Chamador),
        TabelaEstoqueSimples("EditarProdProjeto", "prodprojeto", "projeto", "Tabela de Projetos", {}, "EIA",
                             M::Chamador),
        {.editor = "EditarTipoImp",
         .tabela = "tipoimp",
         .sql = "select * from tipoimp order by tipo",
         .titulo = "Tipo de Impressão",
         .direito = "tabelaimpressao",
         .protegidos = "EIA",
         .modo = M::SemEspera,
         .memo = "observacao",
         .tituloMemo = "Observação que deve Imprimir no rodapé da Ordem de Produção",
         .tamanhoPagina = 55},
        TabelaEstoqueSimples("EditarProjetoTabOrigem", "projetotaborigem", "descricao",
                             "Origem da etapa do projeto", "enterpriseprojetotabelaorigem", "EIA",
                             M::Chamador),
        TabelaEstoqueSimples("EditarProjetoTabTipo", "projetotabtipo", "descricao",
                             "Tipo da etapa do projeto", "enterpriseprojetotabelatipo", "EIA", M::Chamador),
    };
    // The twelve characteristic titles of the production order: print from the third on.
    for (int i = 1; i <= 12; ++i) {
        // The number is padded to two digits because it becomes part of the editor and table
        // names: 1 gives "01" and 12 stays "12".
        const QString n = QString::number(i).rightJustified(2, '0');
        // The empty right sends the letters to ligados in TabelaEstoqueSimples. For i = 3 this
        // yields editor "EditarTitulo03", query "select * from titulo03 order by descricao",
        // caption "Titulo 03" and buttons "EIPA"; for i = 2 the buttons are "EIA".
        lista.push_back(TabelaEstoqueSimples("EditarTitulo" + n, "titulo" + n, "descricao", "Titulo " + n, {},
                                             i >= 3 ? "EIPA" : "EIA", M::Modal));
    }
    // The food-service recipes: the raw-material kits under their own caption and listings.
    for (const DescricaoTabela& d : std::vector<DescricaoTabela>(lista))
        if (d.editor == "EditarKitPrima") {
            // The loop walks a temporary copy of the list, since push_back may move the storage of
            // lista and would leave a reference or iterator into it dangling. The copy also fixes
            // the range: the entry added below is again an EditarKitPrima, and walking the live
            // list would meet it and copy it once more. The temporary lives until the loop ends,
            // so d stays valid throughout.
            DescricaoTabela receita = d;
            // From here on the caption, the listing names and the variant are replaced. The query,
            // keys, page size and clonar come over from the raw-material entry, so an edit made
            // there reaches the recipes too.
            receita.titulo = "Tabela de Índice técnico de produção";
            receita.tiposListagem = {"Receita única", "Receita Listagem"};
            // Without the variant this entry and its source would agree in editor name with
            // nothing meant to separate them, as with the two EditarKit entries.
            receita.variante = "Tarvel";
            lista.push_back(receita);
        }
    return lista;
}

} // namespace

// The one function here that other source files can call, since the rest sits in an unnamed
// namespace. Each call builds a fresh vector that the caller owns; changing it does not affect
// what the next call returns.
std::vector<DescricaoTabela> DescricoesEstoque()
{
    return MontarDescricoesEstoque();
}
