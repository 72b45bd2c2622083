// Product and stock tables.
#include "schema/declaracao_tabela.h"
#include "schema/grupos_colunas.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

namespace {

// One product can have several rows, one for each price table in TabelaCodigo. Atualizado may be
// null in rows that were never stamped, and CriaEstoquePreco fills it.
constexpr Coluna ColunasEstoquePreco[] = {
    {"Recno", "int"},
    {"TabelaCodigo", "int"},
    {"Empresa", "varchar", "15"},
    {"Codigo", "varchar", "11"},
    {"descricao", "varchar", "15"},
    {"ajustepercentual", "double", "7,2"},
    {"margemlucro", "double", "7,2"},
    {"Preco", "double", "16,4"},
    {"MenorPreco", "double", "16,4"},
    {"Atualizado", "datetime"},
};
// The two indexes lead with different columns: the first finds a product inside a given price
// table, the second finds its prices across the tables. MySQL ignores case in column names, so
// codigo here is the Codigo declared above.
constexpr Indice IndicesEstoquePreco[] = {
    {"TabelaCodigo", "TabelaCodigo,codigo,empresa"},
    {"Empresa", "Empresa,codigo"},
};
// A declaration ties together the table name, where the table lives, its columns and its indexes.
// CriarTabela or AplicarDeclaracao works from it, so a change of layout is made in the arrays and
// not in the routines.
const DeclaracaoTabela TabelaEstoquePreco{"estoquepreco", "rede", ColunasEstoquePreco, IndicesEstoquePreco};

// A price valid for a product on one weekday between two hours. The table itself does not stop two
// ranges of the same day from overlapping, so whatever writes the rows has to see to that.
constexpr Coluna ColunasPrecoHora[] = {
    {"Recno", "int"},       {"id_estoque", "int"}, {"diasemana", "varchar", "1"},
    {"horainicio", "time"}, {"horafim", "time"},   {"PrecoVenda", "double", "16,4"},
};
// The longer index narrows the search to one weekday of one product, which is the step before
// comparing the hours.
constexpr Indice IndicesPrecoHora[] = {
    {"id_estoque", "id_estoque"},
    {"id_estUnd", "id_estoque,diasemana"},
};
const DeclaracaoTabela TabelaPrecoHora{"precohora", "rede", ColunasPrecoHora, IndicesPrecoHora};

// The dates are real dates but the hours are text of five characters, enough for 08:30. Text
// compares in time order only when the hour has two digits: 08:30 sorts before 18:00, while 8:30
// would sort after it.
constexpr Coluna ColunasPromocoes[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"Codigo", "varchar", "11"},
    {"Descricao", "varchar", "80"},
    {"DataInicio", "date"},
    {"HoraInicio", "varchar", "5"},
    {"DataFim", "date"},
    {"HoraFim", "varchar", "5"},
    {"NomePromocao", "varchar", "40"},
    {"operador", "varchar", "40"},
    {"dataCriacao", "datetime"},
    {"operadorAlteracao", "varchar", "40"},
    {"dataAlteracao", "datetime"},
    {"PrecoVenda", "double", "16,4"},
};
// The first index finds the promotions of a product, the second the products gathered under one
// promotion name. The name is the only thing that holds a promotion together, so renaming it has
// to reach all its rows.
constexpr Indice IndicesPromocoes[] = {
    {"EmpCod", "Empresa,Codigo"},
    {"EmpNom", "Empresa,NomePromocao"},
};
const DeclaracaoTabela TabelaPromocoes{"promocoes", "rede", ColunasPromocoes, IndicesPromocoes};

// Prices are tied to a client by name, not by id. The 60 characters equal those of Cliente in
// producao, so a name that fits the order fits here.
constexpr Coluna ColunasPreco[] = {
    {"Recno", "int"},
    {"Cliente", "varchar", "60"},
    {"Preco", "double", "14,4"},
    {"Desconto", "double", "14,4"},
};
// The index list is left out, so this declaration asks for no index.
const DeclaracaoTabela TabelaPreco{"preco", "rede", ColunasPreco};

// Each row gives the commission for margins between MargemInicio and MargemFim. Nothing in the
// declaration prevents gaps or overlaps between the ranges.
constexpr Coluna ColunasMargem[] = {
    {"Recno", "int"},
    {"MargemInicio", "double", "16,4"},
    {"MargemFim", "double", "16,4"},
    {"Comissao", "double", "16,4"},
};
const DeclaracaoTabela TabelaMargem{"margem", "rede", ColunasMargem};

// Unidade names the base unit and Relacao says how many of it make one of this unit. A box of 12
// pieces would be CX with Relacao 12 and Unidade UND. Both codes have three characters because one
// refers to the other. Zero and an empty base mean that the unit stands alone.
constexpr Coluna ColunasUnidade[] = {
    {"Recno", "int"},
    {"descricao", "varchar", "3"},
    {"Relacao", "double", "10,4"},
    {"Unidade", "varchar", "3"},
    {"descricaoUnidade", "varchar", "30"},
};
const DeclaracaoTabela TabelaUnidade{"unidade", "rede", ColunasUnidade};

// Group and subgroup are stored as a pair of texts, so a group with three subgroups takes three
// rows that repeat its name.
constexpr Coluna ColunasGruSub[] = {
    {"Recno", "int"},
    {"grupo", "varchar", "30"},
    {"subgrupo", "varchar", "30"},
};
const DeclaracaoTabela TabelaGruSub{"grusub", "rede", ColunasGruSub};

// These columns serve extra1, extra2 and extra3 alike, so a change here alters all three tables.
constexpr Coluna ColunasExtra1[] = {
    {"Recno", "int"},
    {"Descricao", "varchar", "70"},
};
constexpr Indice IndicesExtra1[] = {
    {"Descricao", "Descricao"},
};
const DeclaracaoTabela TabelaExtra1{"extra1", "rede", ColunasExtra1, IndicesExtra1};

const DeclaracaoTabela TabelaExtra2{"extra2", "rede", ColunasExtra1, IndicesExtra1};

const DeclaracaoTabela TabelaExtra3{"extra3", "rede", ColunasExtra1, IndicesExtra1};

// The column is called recno in lower case here. MySQL does not distinguish it from Recno, so
// statements may use either form.
constexpr Coluna ColunasFamilia[] = {
    {"recno", "int"},
    {"familia", "varchar", "50"},
};
const DeclaracaoTabela TabelaFamilia{"familia", "rede", ColunasFamilia};

// The code is text of two characters, which keeps the leading zero: 01 stays 01, where a number
// would turn it into 1.
constexpr Coluna ColunasGeneroItem[] = {
    {"Recno", "int"},
    {"Codigo", "varchar", "2"},
    {"Descricao", "varchar", "170"},
};
const DeclaracaoTabela TabelaGeneroItem{"generoitem", "rede", ColunasGeneroItem};

// ncm and descricao are blobs and can be long. MySQL indexes a blob only with a prefix length, so
// the indexes below are limited to item and cest.
constexpr Coluna ColunasTabCest[] = {
    {"Recno", "int"}, {"item", "varchar", "11"}, {"cest", "varchar", "10"},
    {"ncm", "blob"},  {"descricao", "blob"},
};
// An index on item and cest cannot serve a search by cest alone, because the leading column would
// be missing. The second index covers that search.
constexpr Indice IndicesTabCest[] = {
    {"cestitem", "item,cest"},
    {"cestcest", "cest"},
};
const DeclaracaoTabela TabelaTabCest{"tabcest", "rede", ColunasTabCest, IndicesTabCest};

// The two grid descriptions have column arrays of their own because the column carries the table's
// name. The extra tables can share one array since their column is called Descricao in each.
constexpr Coluna ColunasGradeDesc1[] = {
    {"Recno", "int"},
    {"GradeDesc1", "varchar", "30"},
};
constexpr Indice IndicesGradeDesc1[] = {
    {"GradeDesc1", "GradeDesc1"},
};
const DeclaracaoTabela TabelaGradeDesc1{"gradedesc1", "rede", ColunasGradeDesc1, IndicesGradeDesc1};

// The counterpart of ColunasGradeDesc1 with the same width; a change of size normally concerns
// both.
constexpr Coluna ColunasGradeDesc2[] = {
    {"Recno", "int"},
    {"GradeDesc2", "varchar", "30"},
};
constexpr Indice IndicesGradeDesc2[] = {
    {"GradeDesc2", "GradeDesc2"},
};
const DeclaracaoTabela TabelaGradeDesc2{"gradedesc2", "rede", ColunasGradeDesc2, IndicesGradeDesc2};

// The fixed assets' groups and sub-groups, lookups of the asset registry.
constexpr Coluna ColunasGrupoBens[] = {
    {"Recno", "int"},
    {"descricao", "varchar", "30"},
};
// Groups and subgroups use the same index, as their columns are the same. An index name needs to
// be unique only within its table in MySQL.
constexpr Indice IndicesGrupoBens[] = {
    {"Descricao", "descricao"},
};
const DeclaracaoTabela TabelaGrupoBens{"grupobens", "rede", ColunasGrupoBens, IndicesGrupoBens};
const DeclaracaoTabela TabelaSubGrupoBens{"subgrupobens", "rede", ColunasGrupoBens, IndicesGrupoBens};

// The columns are shared by serievn and seriecp, which differ in their indexes alone. Each row
// links one CodigoBarra to the document given by Empresa, Numero and Maquina.
constexpr Coluna ColunasSerieVn[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"Numero", "varchar", "20"},
    {"Maquina", "varchar", "2"},
    {"Codigo", "varchar", "11"},
    {"CodigoBarra", "varchar", "22"},
    {"Contagem", "varchar", "1"},
};
// The bar code comes first because it is the most selective part of the search, followed by the
// product code and the company.
constexpr Indice IndicesSerieVn[] = {
    {"empcodvn", "CodigoBarra,codigo,empresa"},
};
const DeclaracaoTabela TabelaSerieVn{"serievn", "rede", ColunasSerieVn, IndicesSerieVn};

// seriecp is searched by bar code and company without the product code, so it cannot reuse the
// index of serievn to full effect.
constexpr Indice IndicesSerieCp[] = {
    {"empcodcp", "CodigoBarra,empresa"},
};
const DeclaracaoTabela TabelaSerieCp{"seriecp", "rede", ColunasSerieVn, IndicesSerieCp};

// The balance is kept by lot, so a product with two lots has two rows with their own Validade and
// Saldo. Lote has 20 characters, as in produtos, and a lot number taken from an order item fits
// whole.
constexpr Coluna ColunasValidade[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"Codigo", "varchar", "11"},
    {"NumeroSerie", "varchar", "22"},
    {"Lote", "varchar", "20"},
    {"Fabricacao", "date"},
    {"Validade", "date"},
    {"Saldo", "double", "16,4"},
};
// Whatever the index name suggests, the third column is Lote. The order finds all lots of a
// product first and then a single one.
constexpr Indice IndicesValidade[] = {
    {"EmpNumeroCodigo", "Empresa,Codigo,Lote"},
};
const DeclaracaoTabela TabelaValidade{"validade", "rede", ColunasValidade, IndicesValidade};

// There are two quantities: Kitqtde is a whole number and KitDoubleQtde keeps four decimals, so
// half a unit can be stored as 0.5000 only in the second. CriaKit carries the first over to rows
// where the second is still null.
constexpr Coluna ColunasKit[] = {
    {"Recno", "int"},
    {"KitCodigo", "varchar", "10"},
    {"CodigoProduto", "varchar", "60"},
    {"Kitqtde", "int"},
    {"KitDoubleQtde", "double", "16,4"},
    {"TipoPreco", "varchar", "30"},
    {"Descricao", "varchar", "30"},
    {"Valor", "double", "16,4"},
    {"Empresa", "varchar", "15"},
    {"Sequencia", "varchar", "10"},
    {"imfast", "integer"},
    {"codimgtablet", "varchar", "3"},
    {"imgtablet", "longblob"},
};
// Kits are found either by code across companies or by code within one company.
constexpr Indice IndicesKit[] = {
    {"kitcodigo", "KitCodigo"},
    {"kitcodigoemp", "KitCodigo,empresa"},
};
const DeclaracaoTabela TabelaKit{"kit", "rede", ColunasKit, IndicesKit};

// The materials that make up a product. Qtde, Altura, Largura and PerdaPercentual have the same
// precision as in matprima, so a recipe value fits an order's material without being rounded
// again. Empresa and EmpresaBaixa are separate because stock may be taken from a company other
// than the one that owns the recipe.
constexpr Coluna ColunasKitPrima[] = {
    {"Recno", "int"},
    {"id_empresa", "int"},
    {"CodigoProduto", "varchar", "11"},
    {"Codigo", "varchar", "11"},
    {"Qtde", "double", "16,4"},
    {"id_empresaBaixa", "int"},
    {"Altura", "double", "16,4"},
    {"Largura", "double", "16,4"},
    {"PrecoCusto", "double", "16,4"},
    {"PerdaPercentual", "double", "10,4"},
    {"Empresa", "varchar", "15"},
    {"EmpresaBaixa", "varchar", "15"},
};
// The two indexes differ in the company they use, the owner of the recipe or the one whose stock
// is reduced.
constexpr Indice IndicesKitPrima[] = {
    {"CodEmp", "codigoproduto,empresa"},
    {"CodEmpBx", "codigoproduto,EmpresaBaixa"},
};
const DeclaracaoTabela TabelaKitPrima{"kitprima", "rede", ColunasKitPrima, IndicesKitPrima};

// The steps that make a product, with machine, activity and operator held as ids just as in
// processo. The text columns that may still exist in the table are not declared here;
// CriaKitProcesso converts them.
constexpr Coluna ColunasKitProcesso[] = {
    {"Recno", "int"},           {"Empresa", "varchar", "15"}, {"codigoproduto", "varchar", "11"},
    {"id_prodativ", "int"},     {"id_maquina", "int"},        {"id_operador", "int"},
    {"Qtde", "double", "16,4"}, {"Custo", "double", "16,4"},  {"Observacao", "blob"},
};
constexpr Indice IndicesKitProcesso[] = {
    {"CodEmp", "codigoproduto,empresa"},
};
const DeclaracaoTabela TabelaKitProcesso{"kitprocesso", "rede", ColunasKitProcesso, IndicesKitProcesso};

// An entry is either one column or a named group such as ColunasCaracteristicasProduto, which
// stands for several. The items of active orders are declared here and those of archived orders in
// ItensProdtHst, so a new column has to go into both lists.
constexpr ItemColuna ItensProdutos[] = {
    {"Recno", "int"},
    {"Item", "varchar", "6"},
    {"Empresa", "varchar", "15"},
    {"Numero", "varchar", "20"},
    {"Maquina", "varchar", "2"},
    {"Tipo", "varchar", "1"},
    {"Data", "date"},
    {"Codigo", "varchar", "11"},
    {"Descricao", "varchar", "80"},
    {"Detalhada", "blob"},
    {"Unidade", "varchar", "3"},
    {"Qtde", "double", "16,4"},
    {"QtdeRelacionada", "double", "16,4"},
    {"QtdeUn", "double", "16,4"},
    {"Altura", "double", "16,4"},
    {"Largura", "double", "16,4"},
    {"Comprimento", "double", "16,4"},
    {"DataEntrega", "datetime"},
    {"DataConclusao", "datetime"},
    {"ProducaoHora", "double", "16,4"},
    {"Ipi", "double", "16,4"},
    {"Icms", "double", "16,4"},
    {"Iss", "double", "16,4"},
    {"PrecoVenda", "double", "16,4"},
    {"PrecoCusto", "double", "16,4"},
    {"ComplexidadeCusto", "double", "16,4"},
    {"Desconto", "double", "16,4"},
    {"Acrescimo", "double", "16,4"},
    {"Total", "double", "16,4"},
    {ColunasCaracteristicasProduto},
    {"Marca", "varchar", "1"},
    {"Vendedor", "varchar", "40"},
    {"CodigoFornecedor", "varchar", "22"},
    {"VLIPI", "double", "16,4"},
    {"pDevol", "double", "16,2"},
    {"vIPIDevol", "double", "16,2"},
    {"ipicst", "varchar", "4"},
    {"VlDesconto", "double", "16,4"},
    {"VlAcrescimo", "double", "16,4"},
    {"Comissao", "double", "16,4"},
    {"VlComissao", "double", "16,4"},
    {"IcmsSubstituicao", "double", "16,7"},
    {"Mva", "double", "16,7"},
    {"LucroPresumido", "double", "16,4"},
    {"Lote", "varchar", "20"},
    {"Natureza", "varchar", "5"},
    {"SitTrib", "varchar", "4"},
    {"EmpresaBaixa", "varchar", "15"},
    {"ReducaoBase", "double", "16,4"},
    {"FotoProduto", "longblob"},
    {"CaminhoFoto", "varchar", "150"},
    {"Destino", "varchar", "20"},
    {"ClassificacaoFiscal", "varchar", "10"},
    {ColunasValoresIcmsItem},
    {"modbcst", "int"},
    {"userAltBaseReg", "varchar", "1"},
    {"tipotributo", "varchar", "1"},
};
// The groups are replaced by their columns at compile time. The list is passed as a template
// argument because the size of the resulting array depends on its contents, which a function
// parameter could not provide as a constant.
constexpr auto ColunasProdutos = ExpandirColunas<ItensProdutos>();
// All items of an order are read together by company and number, so the item number is not part of
// the index.
constexpr Indice IndicesProdutos[] = {
    {"empnum", "Empresa,Numero"},
};
const DeclaracaoTabela TabelaProdutos{"produtos", "rede", ColunasProdutos, IndicesProdutos};

// The set of columns matches that of produtos but the order does not: modbcst and Destino, for
// instance, stand in other places. Rows must therefore be copied between the two by column name.
constexpr ItemColuna ItensProdtHst[] = {
    {"Recno", "int"},
    {"Item", "varchar", "6"},
    {"Empresa", "varchar", "15"},
    {"Numero", "varchar", "20"},
    {"Maquina", "varchar", "2"},
    {"Tipo", "varchar", "1"},
    {"Data", "date"},
    {"Codigo", "varchar", "11"},
    {"Descricao", "varchar", "80"},
    {"Detalhada", "blob"},
    {"Unidade", "varchar", "3"},
    {"Qtde", "double", "16,4"},
    {"QtdeRelacionada", "double", "16,4"},
    {"QtdeUn", "double", "16,4"},
    {"Altura", "double", "16,4"},
    {"Largura", "double", "16,4"},
    {"Comprimento", "double", "16,4"},
    {"DataEntrega", "datetime"},
    {"DataConclusao", "datetime"},
    {"ProducaoHora", "double", "16,4"},
    {"Ipi", "double", "16,4"},
    {"Icms", "double", "16,4"},
    {"Iss", "double", "16,4"},
    {"PrecoVenda", "double", "16,4"},
    {"PrecoCusto", "double", "16,4"},
    {"ComplexidadeCusto", "double", "16,4"},
    {"Desconto", "double", "16,4"},
    {"Acrescimo", "double", "16,4"},
    {"Total", "double", "16,4"},
    {ColunasCaracteristicasProduto},
    {"Marca", "varchar", "1"},
    {"Vendedor", "varchar", "40"},
    {"CodigoFornecedor", "varchar", "22"},
    {"VLIPI", "double", "16,4"},
    {"pDevol", "double", "16,2"},
    {"vIPIDevol", "double", "16,2"},
    {"modbcst", "int"},
    {"ipicst", "varchar", "4"},
    {"VlDesconto", "double", "16,4"},
    {"VlAcrescimo", "double", "16,4"},
    {"Comissao", "double", "16,4"},
    {"VlComissao", "double", "16,4"},
    {"IcmsSubstituicao", "double", "16,7"},
    {"Mva", "double", "16,7"},
    {"LucroPresumido", "double", "16,4"},
    {"Lote", "varchar", "20"},
    {"Natureza", "varchar", "5"},
    {"SitTrib", "varchar", "4"},
    {"Destino", "varchar", "20"},
    {"EmpresaBaixa", "varchar", "15"},
    {"ReducaoBase", "double", "16,4"},
    {"FotoProduto", "longblob"},
    {"CaminhoFoto", "varchar", "150"},
    {"ClassificacaoFiscal", "varchar", "10"},
    // The history holds every column of the active table: an order archived keeps its item
    // taxes, and one brought back finds each of its columns.
    {ColunasValoresIcmsItem},
    {"userAltBaseReg", "varchar", "1"},
    {"tipotributo", "varchar", "1"},
};
constexpr auto ColunasProdtHst = ExpandirColunas<ItensProdtHst>();
// Both history tables, prodthst for the items and prodhst for the orders, use this index. Its
// columns must exist in each of them.
constexpr Indice IndicesProdtHst[] = {
    {"EmpNum", "Empresa,Numero"},
};
const DeclaracaoTabela TabelaProdtHst{"prodthst", "rede", ColunasProdtHst, IndicesProdtHst};

// The history counterpart of producao, whose columns are declared in CriaProducao with another
// mechanism. The compiler cannot compare the two lists, so a column added there has to be added
// here by hand.
constexpr ItemColuna ItensProdHst[] = {
    {"Recno", "int"},
    {"Cliente", "varchar", "60"},
    {"id_cliente", "int"},
    {"id_clipot", "int"},
    {"Empresa", "varchar", "15"},
    {"Numero", "varchar", "20"},
    {"VendaGerada", "varchar", "20"},
    {"Maquina", "varchar", "2"},
    {"Titulo", "varchar", "60"},
    {"Data", "date"},
    {"PrazoEntrega", "date"},
    {"Conclusao", "datetime"},
    {"Vendedor", "varchar", "40"},
    {"Comissao", "double", "16,4"},
    {"AcrescimoTotal", "double", "16,4"},
    {"DescontoTotal", "double", "16,4"},
    {"Total", "double", "16,4"},
    {"projeto", "varchar", "40"},
    {"totaltroca", "double", "16,2"},
    {"NF", "varchar", "25"},
    {"NFes", "varchar", "10"},
    {"RPS", "varchar", "10"},
    {"Observacao", "blob"},
    {"Ocorrencia", "varchar", "40"},
    {"Responsavel", "varchar", "20"},
    {"Destino", "varchar", "20"},
    {"Tipo", "varchar", "1"},
    {"VlComissao", "double", "12,4"},
    {"Frete", "double", "14,4"},
    {"cnf", "varchar", "10"},
    {"Placa", "varchar", "25"},
    {"IcmsFrete", "double", "10,4"},
    {"CupomFiscal", "varchar", "10"},
    {"Serie", "varchar", "5"},
    {"modelo", "varchar", "2"},
    {"Natureza", "varchar", "5"},
    {"SitTrib", "varchar", "4"},
    {"Operador", "varchar", "40"},
    {"Destinatario", "varchar", "60"},
    {"Emissao", "datetime"},
    {"TipoNota", "varchar", "1"},
    {"DataHoraAtualizado", "datetime"},
    {"OperadorAtualizado", "varchar", "40"},
    {"OrcamentoOrigem", "varchar", "15"},
    {"Protocolo", "varchar", "60"},
    {"Danfe", "varchar", "150"},
    {"LoteRecibo", "int"},
    {"Importacao", "double", "16,4"},
    {"servbaseinss", "double", "16,4"},
    {ColunasRetencaoServico},
    {"ValorFidelidade", "double", "16,4"},
    {"PedidoInicio", "datetime"},
    {"PedidoFim", "datetime"},
    {"PedidoDuracao", "double", "10,4"},
    {"situacao", "varchar", "10"},
    {"CustoMatPrima", "double", "16,4"},
    {"CustoMaoObra", "double", "16,4"},
    {"CustoComplexidade", "double", "16,4"},
    {"CustoOperacional", "double", "16,4"},
    {"CustoTerceiros", "double", "16,4"},
    {"LucroDesejado", "double", "16,4"},
    {"Impostos", "double", "16,4"},
    // The history holds every column of the active order: one archived keeps its tax totals.
    {"ValorBCIcms", "double", "16,4"},
    {"ValorIcms", "double", "16,4"},
    {"ValorBCIcmsST", "double", "16,4"},
    {"ValorIcmsST", "double", "16,4"},
    {"userAltBaseReg", "varchar", "1"},
};
constexpr auto ColunasProdHst = ExpandirColunas<ItensProdHst>();
// The index comes from the item history, because an order and its items are found by the same
// company and number.
const DeclaracaoTabela TabelaProdHst{"prodhst", "rede", ColunasProdHst, IndicesProdtHst};

// Financeiro is a flag of one letter, S or N in the seed rows. Observacao is not set by the seeds
// and starts out null.
constexpr Coluna ColunasTipoImp[] = {
    {"Recno", "int"},       {"Tipo", "varchar", "30"}, {"Financeiro", "varchar", "1"},
    {"DiasEntrega", "int"}, {"Observacao", "blob"},
};
constexpr Indice IndicesTipoImp[] = {
    {"Tipo", "Tipo"},
};
const DeclaracaoTabela TabelaTipoImp{"tipoimp", "rede", ColunasTipoImp, IndicesTipoImp};

// Twelve tables, titulo01 to titulo12, share this layout. A title longer than 20 characters does
// not fit in any of them, and widening the column here widens it for all.
constexpr Coluna ColunasTitulo01[] = {
    {"Recno", "int"},
    {"Descricao", "varchar", "20"},
};
const DeclaracaoTabela TabelaTitulo01{"titulo01", "rede", ColunasTitulo01};

const DeclaracaoTabela TabelaTitulo02{"titulo02", "rede", ColunasTitulo01};

const DeclaracaoTabela TabelaTitulo03{"titulo03", "rede", ColunasTitulo01};

const DeclaracaoTabela TabelaTitulo04{"titulo04", "rede", ColunasTitulo01};

const DeclaracaoTabela TabelaTitulo05{"titulo05", "rede", ColunasTitulo01};

const DeclaracaoTabela TabelaTitulo06{"titulo06", "rede", ColunasTitulo01};

const DeclaracaoTabela TabelaTitulo07{"titulo07", "rede", ColunasTitulo01};

const DeclaracaoTabela TabelaTitulo08{"titulo08", "rede", ColunasTitulo01};

const DeclaracaoTabela TabelaTitulo09{"titulo09", "rede", ColunasTitulo01};

const DeclaracaoTabela TabelaTitulo10{"titulo10", "rede", ColunasTitulo01};

const DeclaracaoTabela TabelaTitulo11{"titulo11", "rede", ColunasTitulo01};

const DeclaracaoTabela TabelaTitulo12{"titulo12", "rede", ColunasTitulo01};

// A stored balance per product and company. There is no date column, so a row does not say which
// day its balance belongs to.
constexpr Coluna ColunasSaldoHst[] = {
    {"Recno", "int"},
    {"Codigo", "varchar", "11"},
    {"Descricao", "varchar", "80"},
    {"Empresa", "varchar", "15"},
    {"unidade", "varchar", "3"},
    {"Saldo", "double", "16,4"},
};
// The product code leads, so the balances of one product in all companies can be read through the
// same index.
constexpr Indice IndicesSaldoHst[] = {
    {"codigoEmp", "codigo,Empresa"},
};
const DeclaracaoTabela TabelaSaldoHst{"saldohst", "rede", ColunasSaldoHst, IndicesSaldoHst};

// A working list for stock corrections that puts the wanted, current and recalculated balances
// side by side. SaldoDiferenca is a stored column, so whoever changes one of the balances has to
// write the difference again.
constexpr Coluna ColunasLocMaqAjuste[] = {
    {"Recno", "int"},
    {"Codigo", "varchar", "11"},
    {"Descricao", "varchar", "80"},
    {"CodigoFornecedor", "varchar", "22"},
    {"SaldoDesejado", "double", "16,4"},
    {"SaldoAtual", "double", "16,4"},
    {"SaldoRecalculado", "double", "16,4"},
    {"SaldoDiferenca", "double", "16,4"},
    {"Unidade", "varchar", "3"},
    {"Empresa", "varchar", "15"},
    {"Valor", "double", "16,4"},
};
// Shared by both local lists, which is possible because each of them has a Codigo column.
constexpr Indice IndicesLocMaqAjuste[] = {
    {"Codigo", "codigo"},
};
// This table is declared as local instead of rede. The two flags at the end are set for the two
// local lists alone; the network tables leave them out.
const DeclaracaoTabela TabelaLocMaqAjuste{"ajuste", "local", ColunasLocMaqAjuste, IndicesLocMaqAjuste,
                                          true,     true};

// The price counterpart of the list above, with the current and the new price in each row.
// id_estoque identifies the product by number next to its text code.
constexpr Coluna ColunasLocMaqAjustePreco[] = {
    {"Recno", "int"},
    {"Codigo", "varchar", "11"},
    {"Descricao", "varchar", "80"},
    {"CodigoFornecedor", "varchar", "22"},
    {"precoatual", "double", "16,4"},
    {"preconovo", "double", "16,4"},
    {"Empresa", "varchar", "15"},
    {"id_estoque", "int"},
};
const DeclaracaoTabela TabelaLocMaqAjustePreco{"ajustepreco",       "local", ColunasLocMaqAjustePreco,
                                               IndicesLocMaqAjuste, true,    true};

// The closing of one till for one operator and shift. The balance known to the system stands
// beside the one the operator declared, with the difference in money and in number of payments
// kept apart, since one can be zero while the other is not.
constexpr Coluna ColunasApurado[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"NumeroCaixa", "varchar", "2"},
    {"Operador", "varchar", "40"},
    {"Data", "date"},
    {"inicioturno", "datetime"},
    {"fimturno", "datetime"},
    {"Abertura", "datetime"},
    {"Fechamento", "datetime"},
    {"Supervisao", "datetime"},
    {"OperadorSupervisor", "varchar", "40"},
    {"SaldoSistema", "double", "16,4"},
    {"SaldoOperadora", "double", "16,4"},
    {"DiferencaValor", "double", "16,4"},
    {"ApuradoValor", "double", "16,4"},
    {"DiferencaQtde", "int"},
    {"Observacao", "blob"},
};
const DeclaracaoTabela TabelaApurado{"apurado", "rede", ColunasApurado};

// The closing split by payment method. There is no column with the record number of the closing,
// so the lines belong to it through Empresa, NumeroCaixa, Operador and Data.
constexpr Coluna ColunasApuradoDet[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"NumeroCaixa", "varchar", "2"},
    {"Operador", "varchar", "40"},
    {"Data", "date"},
    {"datahora", "datetime"},
    {"FormaPagamento", "varchar", "40"},
    {"QtdeSistema", "int"},
    {"QtdeOperadora", "int"},
    {"QtdeDiferenca", "int"},
    {"ValorSistema", "double", "16,4"},
    {"ValorOperadora", "double", "16,4"},
    {"ValorDiferenca", "double", "16,4"},
};
const DeclaracaoTabela TabelaApuradoDet{"apuradodet", "rede", ColunasApuradoDet};

// The same summary without NumeroCaixa, Operador and Fechamento, so a row covers a company's shift
// and not a single till.
constexpr Coluna ColunasApuradoMae[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"Data", "date"},
    {"inicioturno", "datetime"},
    {"fimturno", "datetime"},
    {"Abertura", "datetime"},
    {"Supervisao", "datetime"},
    {"OperadorSupervisor", "varchar", "40"},
    {"SaldoSistema", "double", "16,4"},
    {"SaldoOperadora", "double", "16,4"},
    {"DiferencaValor", "double", "16,4"},
    {"ApuradoValor", "double", "16,4"},
    {"DiferencaQtde", "int"},
    {"Observacao", "blob"},
};
const DeclaracaoTabela TabelaApuradoMae{"apuradomae", "rede", ColunasApuradoMae};

// The payment lines of the company summary. Like the summary they carry neither till nor operator,
// so they cannot be traced back to one of them from here.
constexpr Coluna ColunasApuradoMaeDet[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"Data", "date"},
    {"Datahora", "datetime"},
    {"FormaPagamento", "varchar", "40"},
    {"QtdeSistema", "int"},
    {"QtdeOperadora", "int"},
    {"QtdeDiferenca", "int"},
    {"ValorSistema", "double", "16,4"},
    {"ValorOperadora", "double", "16,4"},
    {"ValorDiferenca", "double", "16,4"},
};
const DeclaracaoTabela TabelaApuradoMaeDet{"apuradomaedet", "rede", ColunasApuradoMaeDet};

// A medicine request to the Farmácia Popular programme. The prescribed, requested, authorised and
// returned quantities are separate because they may differ at each stage. CpfCli has 11
// characters, which is exactly the digits of a CPF; written with its punctuation it would need 14.
constexpr Coluna ColunasFarmaciaPopular[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"Numero", "varchar", "20"},
    {"CodigoSolicitaFarmacia", "varchar", "20"},
    {"CodigoAutSus", "varchar", "20"},
    {"CodigoCanSus", "varchar", "20"},
    {"Maquina", "varchar", "2"},
    {"CpfCli", "varchar", "11"},
    {"crm", "varchar", "15"},
    {"crmuf", "varchar", "2"},
    {"DataReceita", "datetime"},
    {"DataSolicitacao", "date"},
    {"DataConfirmacao", "date"},
    {"vendedor", "varchar", "40"},
    {"CodigoFornecedor", "varchar", "22"},
    {"unidade", "varchar", "3"},
    {"Descricao", "varchar", "80"},
    {"QtdePrescrita", "double", "16,4"},
    {"QtdeSolicitada", "double", "16,4"},
    {"QtdeAutorizada", "double", "16,4"},
    {"QtdeDevolvida", "double", "16,4"},
    {"PrecoVenda", "double", "16,4"},
    {"VLPaciente", "double", "16,4"},
    {"VLSus", "double", "16,4"},
    {"Status", "varchar", "40"},
    {"cupomfiscal", "varchar", "40"},
    {"Ambiente", "varchar", "20"},
    {"mensagem", "blob"},
    {"vinccupom", "blob"},
};
// Each index follows a different way into the table: the request code, the product at one till,
// the authorisation code with its date, and the sale number with the confirmation date. In each
// the identifying code comes first, so it can also be searched without the second column.
constexpr Indice IndicesFarmaciaPopular[] = {
    {"CodEmp", "CodigoSolicitaFarmacia,Empresa"},
    {"ForMaq", "codigofornecedor,maquina"},
    {"DatSus", "codigoautsus,datasolicitacao"},
    {"numDat", "numero,dataconfirmacao"},
};
const DeclaracaoTabela TabelaFarmaciaPopular{"farmaciapopular", "rede", ColunasFarmaciaPopular,
                                             IndicesFarmaciaPopular};

// The prescription data of a sale. The patient and the buyer are separate columns, as the two need
// not be the same person. idade has no meaning without unidadeidade: an age of 8 may count months
// or years.
constexpr Coluna ColunasZefraReceita[] = {
    {"Recno", "int"},
    {"empresa", "varchar", "15"},
    {"numero", "varchar", "15"},
    {"maquina", "varchar", "2"},
    {"medico", "varchar", "60"},
    {"dataprescricao", "date"},
    {"registro", "varchar", "30"},
    {"tiporeceita", "varchar", "60"},
    {"tipouso", "varchar", "40"},
    {"conselho", "varchar", "40"},
    {"conselhouf", "varchar", "2"},
    {"paciente", "varchar", "60"},
    {"idade", "int", "3"},
    {"unidadeidade", "varchar", "5"},
    {"sexo", "varchar", "9"},
    {"cid", "varchar", "10"},
    {"comprador", "varchar", "60"},
    {"numerodocumento", "varchar", "20"},
    {"documento", "varchar", "30"},
    {"orgaoexpedidor", "varchar", "40"},
    {"expedidoruf", "varchar", "2"},
};
// The first index finds the prescriptions of a sale. The second one, despite its name, is built on
// registro.
constexpr Indice IndicesZefraReceita[] = {
    {"EmpNum", "empresa,numero"},
    {"EmpNf", "empresa,registro"},
};
const DeclaracaoTabela TabelaZefraReceita{"zefrareceita", "rede", ColunasZefraReceita, IndicesZefraReceita};

// The seeds have factor 0 and an empty base, the form CriaUnidade uses for a unit that stands
// alone, so the correction that runs after them does not alter their meaning.
constexpr const char* SementesUnidade[] = {
    "insert into unidade (descricao,Relacao,descricaoUnidade,Unidade) VALUES ('L',0,'Litro','')",
    "insert into unidade (descricao,Relacao,descricaoUnidade,Unidade) VALUES ('G',0,'Grama','')",
    "insert into unidade (descricao,Relacao,descricaoUnidade,Unidade) VALUES ('KG',0,'Kilo','')",
    "insert into unidade (descricao,Relacao,descricaoUnidade,Unidade) VALUES ('CX',0,'Caixa','')",
    "insert into unidade (descricao,Relacao,descricaoUnidade,Unidade) VALUES ('TON',0,'Tonelada','')",
    "insert into unidade (descricao,Relacao,descricaoUnidade,Unidade) VALUES ('UND',0,'Unidade','')",
};
// Long descriptions are split over two literals that the compiler joins, so the space before the
// break must stay or two words would run together. The text of code 95 contains a semicolon, so
// each entry has to be sent as one whole statement and not cut at semicolons. The double quotes
// delimit text in MySQL unless its ANSI_QUOTES mode is on.
constexpr const char* SementesGeneroItem[] = {
    "INSERT INTO generoitem (codigo,descricao) VALUES(\"00\", \"Serviço\")",
    "INSERT INTO generoitem (codigo,descricao) VALUES(\"01\", \"Animais vivos\")",
    "INSERT INTO generoitem (codigo,descricao) VALUES(\"02\", \"Carnes e miudezas, comestíveis\")",
    "INSERT INTO generoitem (codigo,descricao) VALUES(\"03\", \"Peixes e crustáceos, moluscos e os outros "
    "invertebrados aquáticos\")",
    "INSERT INTO generoitem (codigo,descricao) VALUES(\"04\", \"Leite e laticínios, ovos de aves, mel "
    "natural, produtos comestíveis de origem animal, não especificados\")",
    "INSERT INTO generoitem (codigo,descricao) VALUES(\"05\", \"Outros produtos de origem animal, não "
    "especificados nem compreendidos em outros\")",
    "INSERT INTO generoitem (codigo,descricao) VALUES(\"06\", \"Plantas vivas e produtos de floricultura\")",
    "INSERT INTO generoitem (codigo,descricao) VALUES(\"07\", \"Produtos hortícolas, plantas, raízes e "
    "tubérculos, comestíveis\")",
    "INSERT INTO generoitem (codigo,descricao) VALUES(\"08\", \"Frutas, cascas de cítricos e de melões\")",
    "INSERT INTO generoitem (codigo,descricao) VALUES(\"09\", \"Café, chá, mate e especiarias\")",
    "INSERT INTO generoitem (codigo,descricao) VALUES(\"17\", \"Açúcares e produtos de confeitaria\")",
    "INSERT INTO generoitem (codigo,descricao) VALUES(\"26\", \"Minérios, escórias e cinzas\")",
    "INSERT INTO generoitem (codigo,descricao) VALUES(\"31\", \"Adubos ou fertilizantes\")",
    "INSERT INTO generoitem (codigo,descricao) VALUES(\"39\", \"Plásticos e suas obras\")",
    "INSERT INTO generoitem (codigo,descricao) VALUES(\"48\", \"Papel e cartão, obras de pasta de celulose, "
    "de papel ou de cartão\")",
    "INSERT INTO generoitem (codigo,descricao) VALUES(\"57\", \"Tapetes e outros revestimentos para "
    "pavimentos, de matérias têxteis\")",
    "INSERT INTO generoitem (codigo,descricao) VALUES(\"83\", \"Obras diversas de metais comuns\")",
    "INSERT INTO generoitem (codigo,descricao) VALUES(\"95\", \"Brinquedos, jogos, artigos para divertimento "
    "ou para esporte; suas partes e acessórios\")",
    "INSERT INTO generoitem (codigo,descricao) VALUES(\"96\", \"Obras diversas\")",
};
// Administração and Cliente start with the financial flag S, the other types with N. All begin
// with zero delivery days.
constexpr const char* SementesTipoImp[] = {
    "insert into tipoimp (Tipo,Financeiro,DiasEntrega) VALUES ('Administração','S',0)",
    "insert into tipoimp (Tipo,Financeiro,DiasEntrega) VALUES ('Cliente','S',0)",
    "insert into tipoimp (Tipo,Financeiro,DiasEntrega) VALUES ('Criação','N',0)",
    "insert into tipoimp (Tipo,Financeiro,DiasEntrega) VALUES ('Embalagem','N',0)",
    "insert into tipoimp (Tipo,Financeiro,DiasEntrega) VALUES ('Revelação','N',0)",
    "insert into tipoimp (Tipo,Financeiro,DiasEntrega) VALUES ('Silk','N',0)",
};
// Only the name is given, which leaves recno to the database.
constexpr const char* SementesFamilia[] = {
    "insert into familia (familia) VALUES ('FARMÁCIA')",
    "insert into familia (familia) VALUES ('VAREJO')",
    "insert into familia (familia) VALUES ('ALIMENTAÇÃO')",
};

// Prices that have no update time are stamped once with the server's clock, so the value does not
// depend on the workstation that runs this. Rows already stamped keep their time.
void CriaEstoquePreco(Connection* conexao)
{
    CriarTabela(TabelaEstoquePreco, conexao);
    ExecutaSql("update estoquepreco set atualizado=" + DataHoraServidorSql() + " where atualizado is null");
}

// Seeds go in before the correction, so one pass covers both new and existing rows. CX with factor
// 12 on base UND is left alone, while UND with factor 12 on base UND, or a unit with factor 1, is
// reset to 0 and an empty base. A null factor does not satisfy the comparison, so such a row
// changes only if it names itself.
void CriaUnidade(Connection* conexao)
{
    CriarTabela(TabelaUnidade, conexao);
    SemearTabelaVazia("unidade", "descricao", SementesUnidade);
    // A unit that names itself as its base, or whose factor is at most 1, has no base unit.
    ExecutaSql("update unidade set relacao=0,unidade=" + ColocarAspas("") +
               " where descricao=unidade or relacao<=1");
}

// The table has to exist before the seeds are offered. recno is passed as the column to look at.
void CriaFamilia(Connection* conexao)
{
    CriarTabela(TabelaFamilia, conexao);
    SemearTabelaVazia("familia", "recno", SementesFamilia);
}

// The seeds depend on Codigo and Descricao being wide enough, so the column sizes should not be
// reduced without checking the longest description.
void CriaGeneroItem(Connection* conexao)
{
    CriarTabela(TabelaGeneroItem, conexao);
    SemearTabelaVazia("generoitem", "codigo", SementesGeneroItem);
}

// The null test lets the copy run on each call without harm. A kit with Kitqtde 3 and no decimal
// quantity gets 3.0000, while one already set to 0.5 is not overwritten by its whole number.
void CriaKit(Connection* conexao)
{
    CriarTabela(TabelaKit, conexao);
    // Kits of the older layout keep their whole-number quantity.
    ExecutaSql("update kit set KitDoubleQtde=KitQtde where KitDoubleQtde is null");
}

// The older recipe steps named the operator, machine and activity by text. Each text column
// is dropped only once every row that had a text has found its number: a text that matches
// no registry row keeps the column, and the next start tries again.
void CriaKitProcesso(Connection* conexao)
{
    // The declared columns come first, because the updates below write into id_operador,
    // id_maquina and id_prodativ.
    CriarTabela(TabelaKitProcesso, conexao);
    // One replacement of a text column by a number, kept as data so that the three conversions go
    // through the same call.
    struct Conversao
    {
        // The text column to be dropped once it is converted.
        const char* antiga;
        // The number column that has to be filled before the old one may go.
        const char* nova;
        // A complete update statement, since each conversion joins a different registry table. It
        // must write into the column named by nova, or the check for unfilled rows would look at
        // the wrong column.
        const char* atualizacao;
    };
    // The conversions do not depend on one another. An unknown operator leaves the operador column
    // in place and the machine and the activity are still converted. The activity needs the ids
    // that CriaProdAtiv fills in prodativ.
    static constexpr Conversao conversoes[] = {
        {"operador", "id_operador",
         "update kitprocesso inner join operador on operador.operador=kitprocesso.operador set "
         "kitprocesso.id_operador=operador.id_operador"},
        {"maquina", "id_maquina",
         "update kitprocesso inner join maquina on maquina.maquina=kitprocesso.maquina set "
         "kitprocesso.id_maquina=maquina.id_maquina"},
        {"atividade", "id_prodativ",
         "update kitprocesso inner join prodativ on prodativ.Atividade=kitprocesso.Atividade set "
         "kitprocesso.id_prodativ=prodativ.id_prodativ"},
    };
    Connection* rede = &QvDbGlobal().Rede;
    // The loop does not test whether the old column exists and does not use a result, so one
    // conversion left undone does not stop the next.
    for (const Conversao& c : conversoes)
        ConverterColunaAntiga("kitprocesso", c.antiga, c.nova, c.atualizacao);
    // codigokit has no replacement to fill, so it is dropped without a count. Its content is gone
    // afterwards; the test keeps the statement from failing once the column no longer exists.
    if (ExisteFieldMySql(rede, "kitprocesso", "codigokit"))
        ExecutaSql("alter table kitprocesso drop codigokit", nullptr, true);
}

// The recno of these rows is what matprima and processo store in id_produto, so existing rows must
// keep their numbers whatever else is changed here.
void CriaProdutos(Connection* conexao)
{
    CriarTabela(TabelaProdutos, conexao);
    // Items without an order number are removed before the type codes are rewritten, so no work is
    // spent on them.
    ExecutaSql("delete from produtos where Numero=" + ColocarAspas(""));
    // The type codes must match those of producao, which goes through the same two changes: 2 to Z
    // and 0 to 3.
    ExecutaSql("update produtos Set Tipo=" + ColocarAspas("Z") + " where Tipo=" + ColocarAspas("2"));
    ExecutaSql("update produtos Set Tipo=" + ColocarAspas("3") + " where Tipo=" + ColocarAspas("0"));
    // The same call is made for prodthst in CriaProdtHst, so that the active and the archived
    // items are treated alike.
    AlargarAliquotas("produtos");
}

// Unlike CriaProdutos, this routine removes no rows and rewrites no type codes; archived items
// stay as they were stored.
void CriaProdtHst(Connection* conexao)
{
    CriarTabela(TabelaProdtHst, conexao);
    AlargarAliquotas("prodthst");
}

// Tipo is both the column passed to the seeding call and the one the index is built on.
void CriaTipoImp(Connection* conexao)
{
    CriarTabela(TabelaTipoImp, conexao);
    SemearTabelaVazia("tipoimp", "Tipo", SementesTipoImp);
}

// This workstation's adjustment lists start empty on every call; the table of the older,
// machine-independent name goes too.
void CriaLocMaqAjuste(Connection* conexao)
{
    // The local list does not survive this call, so corrections still needed must have been
    // applied before it.
    ApagarTabelaLocal("ajuste");
    CriarTabela(TabelaLocMaqAjuste, conexao);
}

// The price list is handled like the stock list, and the two can be rebuilt independently.
void CriaLocMaqAjustePreco(Connection* conexao)
{
    ApagarTabelaLocal("ajustepreco");
    CriarTabela(TabelaLocMaqAjustePreco, conexao);
}

// Each entry joins a routine's name, the function and the declaration it applies. The three must
// speak of the same table, which the compiler does not check. Tables that need nothing beyond
// their declaration use AplicarDeclaracao, which takes the declaration as a template argument and
// so needs a named object with static storage. Those with seeds, conversions or clean-up have a
// function of their own.
const RotinaCriacao ListaRotinasProdutos[] = {
    {"CriaEstoquePreco", CriaEstoquePreco, &TabelaEstoquePreco},
    {"CriaPrecoHora", AplicarDeclaracao<TabelaPrecoHora>, &TabelaPrecoHora},
    {"CriaPromocoes", AplicarDeclaracao<TabelaPromocoes>, &TabelaPromocoes},
    {"CriaPreco", AplicarDeclaracao<TabelaPreco>, &TabelaPreco},
    {"CriaMargem", AplicarDeclaracao<TabelaMargem>, &TabelaMargem},
    {"CriaUnidade", CriaUnidade, &TabelaUnidade},
    {"CriaGruSub", AplicarDeclaracao<TabelaGruSub>, &TabelaGruSub},
    {"CriaExtra1", AplicarDeclaracao<TabelaExtra1>, &TabelaExtra1},
    {"CriaExtra2", AplicarDeclaracao<TabelaExtra2>, &TabelaExtra2},
    {"CriaExtra3", AplicarDeclaracao<TabelaExtra3>, &TabelaExtra3},
    {"CriaFamilia", CriaFamilia, &TabelaFamilia},
    {"CriaGeneroItem", CriaGeneroItem, &TabelaGeneroItem},
    {"CriaTabCest", AplicarDeclaracao<TabelaTabCest>, &TabelaTabCest},
    {"CriaGradeDesc1", AplicarDeclaracao<TabelaGradeDesc1>, &TabelaGradeDesc1},
    {"CriaGradeDesc2", AplicarDeclaracao<TabelaGradeDesc2>, &TabelaGradeDesc2},
    {"CriaGrupoBens", AplicarDeclaracao<TabelaGrupoBens>, &TabelaGrupoBens},
    {"CriaSubGrupoBens", AplicarDeclaracao<TabelaSubGrupoBens>, &TabelaSubGrupoBens},
    {"CriaSerieVn", AplicarDeclaracao<TabelaSerieVn>, &TabelaSerieVn},
    {"CriaSerieCp", AplicarDeclaracao<TabelaSerieCp>, &TabelaSerieCp},
    {"CriaValidade", AplicarDeclaracao<TabelaValidade>, &TabelaValidade},
    {"CriaKit", CriaKit, &TabelaKit},
    {"CriaKitPrima", AplicarDeclaracao<TabelaKitPrima>, &TabelaKitPrima},
    {"CriaKitProcesso", CriaKitProcesso, &TabelaKitProcesso},
    {"CriaProdutos", CriaProdutos, &TabelaProdutos},
    {"CriaProdtHst", CriaProdtHst, &TabelaProdtHst},
    {"CriaProdHst", AplicarDeclaracao<TabelaProdHst>, &TabelaProdHst},
    {"CriaTipoImp", CriaTipoImp, &TabelaTipoImp},
    {"CriaTitulo01", AplicarDeclaracao<TabelaTitulo01>, &TabelaTitulo01},
    {"CriaTitulo02", AplicarDeclaracao<TabelaTitulo02>, &TabelaTitulo02},
    {"CriaTitulo03", AplicarDeclaracao<TabelaTitulo03>, &TabelaTitulo03},
    {"CriaTitulo04", AplicarDeclaracao<TabelaTitulo04>, &TabelaTitulo04},
    {"CriaTitulo05", AplicarDeclaracao<TabelaTitulo05>, &TabelaTitulo05},
    {"CriaTitulo06", AplicarDeclaracao<TabelaTitulo06>, &TabelaTitulo06},
    {"CriaTitulo07", AplicarDeclaracao<TabelaTitulo07>, &TabelaTitulo07},
    {"CriaTitulo08", AplicarDeclaracao<TabelaTitulo08>, &TabelaTitulo08},
    {"CriaTitulo09", AplicarDeclaracao<TabelaTitulo09>, &TabelaTitulo09},
    {"CriaTitulo10", AplicarDeclaracao<TabelaTitulo10>, &TabelaTitulo10},
    {"CriaTitulo11", AplicarDeclaracao<TabelaTitulo11>, &TabelaTitulo11},
    {"CriaTitulo12", AplicarDeclaracao<TabelaTitulo12>, &TabelaTitulo12},
    {"CriaSaldoHst", AplicarDeclaracao<TabelaSaldoHst>, &TabelaSaldoHst},
    {"CriaLocMaqAjuste", CriaLocMaqAjuste, &TabelaLocMaqAjuste},
    {"CriaLocMaqAjustePreco", CriaLocMaqAjustePreco, &TabelaLocMaqAjustePreco},
    {"CriaApurado", AplicarDeclaracao<TabelaApurado>, &TabelaApurado},
    {"CriaApuradoDet", AplicarDeclaracao<TabelaApuradoDet>, &TabelaApuradoDet},
    {"CriaApuradoMae", AplicarDeclaracao<TabelaApuradoMae>, &TabelaApuradoMae},
    {"CriaApuradoMaeDet", AplicarDeclaracao<TabelaApuradoMaeDet>, &TabelaApuradoMaeDet},
    {"CriaFarmaciaPopular", AplicarDeclaracao<TabelaFarmaciaPopular>, &TabelaFarmaciaPopular},
    {"CriaZefraReceita", AplicarDeclaracao<TabelaZefraReceita>, &TabelaZefraReceita},
};

} // namespace

// The list has static storage, so the span stays valid for the whole run. Everything else here is
// local to the file, and a table that is not entered in the list is not offered to the caller.
std::span<const RotinaCriacao> RotinasProdutos()
{
    return ListaRotinasProdutos;
}
