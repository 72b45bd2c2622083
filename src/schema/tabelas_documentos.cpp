// Commercial document tables.
#include "schema/declaracao_tabela.h"
#include "schema/grupos_colunas.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/progresso.h"
#include "core/text/conversoes.h"

namespace {

// Describes the sales, service-order, pre-sale, delivery and small lookup tables and hands out, as
// one list, the routines that create them. A column list may splice in shared column groups;
// ExpandirColunas flattens it at compile time, and a table declaration then joins the flat columns
// to a table name, to "rede" or "local", and to its indexes. Plain tables get their routine from
// the AplicarDeclaracao template. The others have a written routine that adds work around the
// creation: repairs of older rows and starting rows come after CriarTabela, because they need the
// columns in place. The card table teftemp has no declaration and is created by its own SQL.
constexpr ItemColuna ItensVenda[] = {
    {"Recno", "int"},
    {"operador", "varchar", "40"},
    {"id_empresa", "int"},
    {"Empresa", "varchar", "15"},
    {"id_vendedor", "int"},
    {"vendedor", "varchar", "40"},
    {"id_cliente", "int"},
    {"Cliente", "varchar", "60"},
    {"id_clipot", "int"},
    {"id_fornecedor", "int"},
    {"Numero", "varchar", "20"},
    {"Maquina", "varchar", "2"},
    {"Data", "date"},
    {"troco", "double", "16,2"},
    {"Total", "double", "16,4"},
    {"totaltroca", "double", "16,2"},
    {"Tipo", "varchar", "1"},
    {"DescontoTotal", "double", "14,4"},
    {"AcrescimoTotal", "double", "14,4"},
    {"NF", "varchar", "25"},
    {"NFes", "varchar", "10"},
    {"RPS", "varchar", "10"},
    {"Observacao", "blob"},
    {"Comissao", "double", "6,2"},
    {"VlComissao", "double", "12,4"},
    {"Placa", "varchar", "25"},
    {"cnf", "varchar", "10"},
    {"DataRetorno", "date"},
    {"status", "varchar", "20"},
    {"PedidoInicio", "datetime"},
    {"PedidoFim", "datetime"},
    {"PedidoDuracao", "double", "10,4"},
    {"Abertura", "datetime"},
    {"Mesa", "int"},
    {"QtdePessoas", "int"},
    {"Frete", "double", "14,4"},
    {"IcmsFrete", "double", "10,4"},
    {"ValorBCIcms", "double", "16,4"},
    {"ValorIcms", "double", "16,4"},
    {"ValorBCIcmsST", "double", "16,4"},
    {"ValorIcmsST", "double", "16,4"},
    {ColunasRetencaoServico},
    {"userAltBaseReg", "varchar", "1"},
    {"situacao", "varchar", "10"},
    {"Serie", "varchar", "5"},
    {"modelo", "varchar", "2"},
    {"Natureza", "varchar", "5"},
    {"Importacao", "double", "16,4"},
    {ColunasCustoImportacao},
    {"imp_ext05", "double", "16,4"},
    {"imp_ext06", "double", "16,4"},
    {"imp_ext07", "double", "16,4"},
    {"imp_ext08", "double", "16,4"},
    {"servbaseinss", "double", "16,4"},
    {"vfcpufdest", "double", "16,4"},
    {"vicmsufdest", "double", "16,4"},
    {"vicmsufremet", "double", "16,4"},
    {"emissao", "datetime"},
    {"destinatario", "varchar", "60"},
    {"TipoNota", "varchar", "1"},
    {"Protocolo", "varchar", "60"},
    {"Danfe", "varchar", "150"},
    {"LoteRecibo", "int"},
    {"ValorFidelidade", "double", "16,4"},
    {"TipoEmissaoNota", "varchar", "1"},
    {"DefeitoReclamado", "varchar", "50"},
    {"CupomFiscal", "varchar", "10"},
    {ColunasCupomFiscal},
};
// The item list is itself the template argument, so it has to stay a constexpr array with static
// storage. An entry such as {"Data", "date"} yields one column, while {ColunasCupomFiscal} stands
// for all the columns of that group. The same flat result describes both venda and movihst.
constexpr auto ColunasVenda = ExpandirColunas<ItensVenda>();
// MySQL can use an index from its leftmost column on: EmpNum serves a search by Empresa, or by
// Empresa and Numero, but not by Numero alone. The column numerofabricacao is not named in
// ItensVenda itself, so it has to come from one of the spliced groups; dropping it there would
// leave NumFab without its column.
constexpr Indice IndicesVenda[] = {
    {"EmpNum", "Empresa,Numero"},
    {"EmpNF", "Empresa,NF"},
    {"EmpPlaca", "Empresa,Placa"},
    {"NumFab", "numerofabricacao"},
};
// The repairs in CriaVenda name emissao, status, nf, placa, frete, icmsfrete, pedidoduracao and
// QtdePessoas in plain SQL text. Renaming one of these columns in the list compiles without
// complaint, but the SQL text has to change with it.
const DeclaracaoTabela TabelaVenda{"venda", "rede", ColunasVenda, IndicesVenda};

// Items reach their document through Numero together with Empresa; no column here holds the
// document's Recno. A table cannot have two columns of one name, and MySQL ignores case in column
// names, so a name added here must not occur in a spliced group either, even with other capitals.
// For amounts, "16,4" means 16 digits in all, 4 of them after the point: 2.34567 is stored as
// 2.3457, and the largest value has 12 digits before the point.
constexpr ItemColuna ItensVendaDet[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"Data", "date"},
    {"Numero", "varchar", "20"},
    {"Tipo", "varchar", "1"},
    {"Maquina", "varchar", "2"},
    {"Codigo", "varchar", "11"},
    {"Unidade", "varchar", "3"},
    {"Descricao", "varchar", "80"},
    {"Detalhada", "blob"},
    {"PrecoVenda", "double", "16,4"},
    {"CodigoFornecedor", "varchar", "22"},
    {ColunasQuantidadeItem},
    {"Vendedor", "varchar", "40"},
    {"Comissao", "double", "16,4"},
    {"VlComissao", "double", "16,4"},
    {"Total", "double", "16,4"},
    {"id_fornecedor", "int"},
    {"EmpresaBaixa", "varchar", "15"},
    {"Natureza", "varchar", "5"},
    {"LucroPresumido", "double", "16,4"},
    {"ICMS", "double", "16,4"},
    {"IcmsSubstituicao", "double", "16,7"},
    {"Reducaoicmssubstituicao", "double", "16,4"},
    {"Mva", "double", "16,7"},
    {ColunasIpiItem},
    {"SitTrib", "varchar", "4"},
    {"Iss", "double", "16,4"},
    {ColunasIssqnItem},
    {"valorfrete", "double", "16,4"},
    {"despesaaduaneira", "double", "16,4"},
    {"valorImportacao", "double", "16,4"},
    {"Situacao", "varchar", "30"},
    {ColunasPartilhaIcmsItem},
    {"modbcst", "int"},
    {ColunasValoresIcmsItem},
    {"userAltBaseReg", "varchar", "1"},
    {"tipotributo", "varchar", "1"},
    {ColunasEncargosItem},
    {"imp_ext01", "double", "16,4"},
    {"imp_ext02", "double", "16,4"},
    {"imp_ext03", "double", "16,4"},
    {"imp_ext04", "double", "16,4"},
    {"ClassificacaoFiscal", "varchar", "10"},
    {"ReducaoBase", "double", "16,4"},
    {"TotalImposto", "double", "16,4"},
    {"imp_frete", "double", "16,4"},
    {ColunasCustoImportacao},
    {"imp_ext05", "double", "16,4"},
    {"imp_ext06", "double", "16,4"},
    {"imp_ext07", "double", "16,4"},
    {"imp_ext08", "double", "16,4"},
    {ColunasPisCofinsItem},
    {"Lote", "varchar", "20"},
    {"prazo", "datetime"},
    {"InicioServico", "datetime"},
    {"TerminoServico", "datetime"},
    {"xped", "varchar", "15"},
    {"nitemped", "int"},
    {"mesaorigem", "varchar", "4"},
    {"extra1", "varchar", "30"},
    {"extra2", "varchar", "30"},
    {"extra3", "varchar", "30"},
    {"motivoperda", "varchar", "33"},
    {"Converte", "varchar", "1"},
    {"Convertido", "varchar", "1"},
    {"Contagem", "varchar", "1"},
    {"indic_producao", "varchar", "1"},
    {"indic_arrend_truc", "varchar", "1"},
    {"indicador_cancelado", "varchar", "1"},
    {"canc_acres_item", "double", "10,2"},
    {"valor_cancelado", "double", "10,2"},
    {"totalizador", "varchar", "7"},
    {"Qtde_vc_sd", "double", "16,4"},
    {"qtd_cancelado", "double", "10,2"},
    {"md5", "varchar", "255"},
    // What a purchase item last did to its product's costs: the unit cost and quantity it
    // applied, the average it wrote, and the cost price and average the product had before it.
    // Saving the purchase again recomputes from those, so the costs move once per item.
    {"CustoAplicado", "double", "16,4"},
    {"QtdeCustoAplicado", "double", "16,4"},
    {"CustoMedioAplicado", "double", "16,4"},
    {"CustoAnterior", "double", "16,4"},
    {"CustoMedioAnterior", "double", "16,4"},
};
// This flat list also builds dethst, so a column added for the active items, such as the applied
// costs, reaches their history without a second edit.
constexpr auto ColunasVendaDet = ExpandirColunas<ItensVendaDet>();
// All three indexes begin with Numero and Empresa, the pair that finds a document's items; the
// longer two go on to one product, by its own code or by the supplier's. Writing "codigo" for the
// column "Codigo" works because MySQL compares column names without regard to case.
constexpr Indice IndicesVendaDet[] = {
    {"NumEmp", "Numero,Empresa"},
    {"NumEmpcod", "Numero,Empresa,codigo"},
    {"NumEmpcodfor", "Numero,Empresa,codigofornecedor"},
};
// CriaVendaDet tests by name whether the stored table already has CustoAplicado before it applies
// this declaration. The table and column names are repeated there as strings and must be kept
// equal to the ones here.
const DeclaracaoTabela TabelaVendaDet{"vendadet", "rede", ColunasVendaDet, IndicesVendaDet};

// Shared by the two header histories, movihst and oshst. An index added here is added to both, so
// it may name only columns that ColunasVenda and ColunasOsHst have in common.
constexpr Indice IndicesMoviHst[] = {
    {"EmpNum", "Empresa,Numero"},
    {"EmpNF", "Empresa,NF"},
};
// The history of venda reuses its columns but not its indexes: of the four on venda, the searches
// by number and by NF are kept, and those by plate and by numerofabricacao are left out.
const DeclaracaoTabela TabelaMoviHst{"movihst", "rede", ColunasVenda, IndicesMoviHst};

// Shared by dethst, osdet, osdethst and etentrega, which all have Numero and Empresa. The same
// index name can appear in several tables because MySQL keeps index names per table. An index that
// needs another column calls for a list of its own, as etentrega has few columns in common with
// the item tables.
constexpr Indice IndicesDetHst[] = {
    {"NumEmp", "Numero,Empresa"},
};
const DeclaracaoTabela TabelaDetHst{"dethst", "rede", ColunasVendaDet, IndicesDetHst};

// The tank fields sit beside the usual tax fields of an item. Tanque holds a tank's name, not a
// row number: CriaMovDet matches it, with Empresa, against tanque.nome to fill Codigo, so both
// parts must be stored for a row to take the tank's product.
constexpr ItemColuna ItensMovDet[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"Numero", "varchar", "20"},
    {"Codigo", "varchar", "11"},
    {"Maquina", "varchar", "2"},
    {"Tipo", "varchar", "1"},
    {"Tanque", "varchar", "10"},
    {"Bomba", "varchar", "2"},
    {"InicioLitros", "double", "14,4"},
    {"FimLitros", "double", "14,4"},
    {"Data", "date"},
    {"TotalLitros", "double", "14,4"},
    {"Total", "double", "14,4"},
    {"Qtde", "double", "16,4"},
    {"valorfrete", "double", "16,4"},
    {"Natureza", "varchar", "5"},
    {"SitTrib", "varchar", "4"},
    {"ICMS", "double", "16,4"},
    {"IPI", "double", "16,4"},
    {"VlDesconto", "double", "16,4"},
    {"ReducaoBase", "double", "16,4"},
    {"IcmsSubstituicao", "double", "16,7"},
    {"Reducaoicmssubstituicao", "double", "16,4"},
    {"Mva", "double", "16,7"},
    {"VLIPI", "double", "16,4"},
    {"pDevol", "double", "16,2"},
    {"vIPIDevol", "double", "16,2"},
    {"ipicst", "varchar", "4"},
    {"despesaaduaneira", "double", "16,4"},
    {"valorImportacao", "double", "16,4"},
    {"LucroPresumido", "double", "16,4"},
    {"CodigoFornecedor", "varchar", "22"},
    {"unidade", "varchar", "3"},
    {"PrecoVenda", "double", "16,4"},
    {"Acrescimo", "double", "16,4"},
    {"VlAcrescimo", "double", "16,4"},
    {ColunasPisCofinsItem},
    {ColunasValoresIcmsItem},
    {"userAltBaseReg", "varchar", "1"},
    {"tipotributo", "varchar", "1"},
};
constexpr auto ColunasMovDet = ExpandirColunas<ItensMovDet>();
// Here the company leads, the reverse of the order in vendadet. A search that gives Numero without
// Empresa cannot use this index.
constexpr Indice IndicesMovDet[] = {
    {"OuEmpNum", "Empresa,Numero"},
};
const DeclaracaoTabela TabelaMovDet{"movdet", "rede", ColunasMovDet, IndicesMovDet};

// One sale may have several rows here, tied to it by IdVenda. The payment form and the seller are
// stored both as ids and as texts, so a row can be shown without looking either of them up.
constexpr Coluna ColunasPagParcial[] = {
    {"Recno", "int"},         {"IdVenda", "int"},           {"Id_formapag", "int"},
    {"obs", "varchar", "30"}, {"Total", "double", "16,4"},  {"datahora", "datetime"},
    {"Id_vendedor", "int"},   {"Apelido", "varchar", "40"}, {"FormaPagamento", "varchar", "30"},
};
// Finds the partial payments of one sale. The index happens to bear the table's own name, which
// MySQL allows.
constexpr Indice IndicesPagParcial[] = {
    {"PagParcial", "IdVenda"},
};
const DeclaracaoTabela TabelaPagParcial{"PagParcial", "rede", ColunasPagParcial, IndicesPagParcial};

// ItensOsHst repeats these columns in a second list, unlike venda and movihst, which share one. A
// column added here must be added there too. The two lists differ in order: Empresa follows the
// ids here but comes after Tipo there, so a copy from os to oshst has to name its columns and not
// rely on their positions.
constexpr ItemColuna ItensOs[] = {
    {"Recno", "int"},
    {"id_empresa", "int"},
    {"id_Vendedor", "int"},
    {"id_Cliente", "int"},
    {"id_clipot", "int"},
    {"id_fornecedor", "int"},
    {"Empresa", "varchar", "15"},
    {"Numero", "varchar", "20"},
    {"NumeroPAF", "varchar", "20"},
    {"Maquina", "varchar", "2"},
    {"status", "varchar", "20"},
    {"Abertura", "datetime"},
    {"Cliente", "varchar", "60"},
    {"Data", "date"},
    {"DataRetorno", "date"},
    {"Vendedor", "varchar", "40"},
    {"troco", "double", "16,2"},
    {"totaltroca", "double", "16,2"},
    {"Total", "double", "16,4"},
    {"Tipo", "varchar", "1"},
    {"DescontoTotal", "double", "14,4"},
    {"AcrescimoTotal", "double", "14,4"},
    {"NF", "varchar", "25"},
    {"NFes", "varchar", "10"},
    {"RPS", "varchar", "10"},
    {"Observacao", "blob"},
    {"Comissao", "double", "6,2"},
    {"VlComissao", "double", "12,4"},
    {"Placa", "varchar", "25"},
    {"cnf", "varchar", "10"},
    {"Frete", "double", "14,4"},
    {"IcmsFrete", "double", "10,4"},
    {"PrevisaoServico", "datetime"},
    {"ConclusaoServico", "datetime"},
    {"CupomFiscal", "varchar", "10"},
    {"DefeitoReclamado", "varchar", "50"},
    {"Serie", "varchar", "5"},
    {"modelo", "varchar", "2"},
    {"Natureza", "varchar", "5"},
    {"TipoServico", "varchar", "20"},
    {"Operador", "varchar", "40"},
    {"Destinatario", "varchar", "60"},
    {"Km", "int"},
    {"Emissao", "datetime"},
    {"TipoNota", "varchar", "1"},
    {"Protocolo", "varchar", "60"},
    {"Danfe", "varchar", "150"},
    {"LoteRecibo", "int"},
    {"Importacao", "double", "16,4"},
    {"ValorFidelidade", "double", "16,4"},
    {"TipoEmissaoNota", "varchar", "1"},
    {"vfcpufdest", "double", "16,4"},
    {"vicmsufdest", "double", "16,4"},
    {"vicmsufremet", "double", "16,4"},
    {"ValorBCIcms", "double", "16,4"},
    {"ValorIcms", "double", "16,4"},
    {"ValorBCIcmsST", "double", "16,4"},
    {"ValorIcmsST", "double", "16,4"},
    {"servbaseinss", "double", "16,4"},
    {ColunasRetencaoServico},
    {"userAltBaseReg", "varchar", "1"},
    {"Mesa", "int"},
    {"PedidoInicio", "datetime"},
    {"PedidoFim", "datetime"},
    {"PedidoDuracao", "double", "10,4"},
    {"situacao", "varchar", "10"},
    {"QtdePessoas", "int"},
    {ColunasCupomFiscal},
    // The cash desk that captured the order (its machine code), so that no other desk charges it.
    {"CapturaMaquina", "varchar", "2"},
};
constexpr auto ColunasOs = ExpandirColunas<ItensOs>();
// The first and last indexes cover the same pair in both orders: empnum serves searches that start
// from the company, NumEmpcodfor those that start from the number. Two of the four need
// numerofabricacao, which arrives through a spliced group and not through a line of ItensOs.
constexpr Indice IndicesOs[] = {
    {"empnum", "Empresa,Numero"},
    {"EmpNF", "Empresa,NF"},
    {"EmpNumFab", "empresa,numerofabricacao"},
    {"NumEmpcodfor", "Numero,Empresa,numerofabricacao"},
};
// No written routine goes with this table: AplicarDeclaracao takes this object as its template
// argument, which works because it has static storage. Work on older rows of os would need a
// routine like CriaVenda, set in the list in place of the template.
const DeclaracaoTabela TabelaOs{"os", "rede", ColunasOs, IndicesOs};

// ItensOsDetHst must be kept in step with this list. Area-priced items have Altura, Largura,
// MetroQuadrado and PrecoUnitario beside PrecoVenda; vendadet names none of these four in its own
// list.
constexpr ItemColuna ItensOsDet[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"Numero", "varchar", "20"},
    {"Maquina", "varchar", "2"},
    {"Codigo", "varchar", "11"},
    {"Descricao", "varchar", "80"},
    {"PrecoVenda", "double", "16,4"},
    {"Reducaoicmssubstituicao", "double", "16,4"},
    {"id_fornecedor", "int"},
    {"CodigoFornecedor", "varchar", "22"},
    {"ICMS", "double", "16,4"},
    {"IcmsSubstituicao", "double", "16,7"},
    {"Mva", "double", "16,7"},
    {"LucroPresumido", "double", "16,4"},
    {ColunasIpiItem},
    {ColunasQuantidadeItem},
    {"Total", "double", "16,4"},
    {"SitTrib", "varchar", "4"},
    {"Unidade", "varchar", "3"},
    {"Vendedor", "varchar", "40"},
    {"Comissao", "double", "16,4"},
    {"VlComissao", "double", "16,4"},
    {"Detalhada", "blob"},
    {"Tipo", "varchar", "1"},
    {"Converte", "varchar", "1"},
    {"Convertido", "varchar", "1"},
    {"InicioServico", "datetime"},
    {"TerminoServico", "datetime"},
    {"Altura", "double", "16,4"},
    {"Largura", "double", "16,4"},
    {"MetroQuadrado", "double", "12,4"},
    {"PrecoUnitario", "double", "12,4"},
    {"Lote", "varchar", "20"},
    {"Data", "date"},
    {"Natureza", "varchar", "5"},
    {"EmpresaBaixa", "varchar", "15"},
    {"ClassificacaoFiscal", "varchar", "10"},
    {"ReducaoBase", "double", "16,4"},
    {"Iss", "double", "16,4"},
    {"Contagem", "varchar", "1"},
    {"valorfrete", "double", "16,4"},
    {"despesaaduaneira", "double", "16,4"},
    {"valorImportacao", "double", "16,4"},
    {"situacao", "varchar", "20"},
    {ColunasPartilhaIcmsItem},
    {ColunasIssqnItem},
    {"modbcst", "int"},
    {"qtd_cancelado", "double", "10,2"},
    {"mesaorigem", "varchar", "4"},
    {"md5", "varchar", "255"},
    {ColunasPisCofinsItem},
    {ColunasValoresIcmsItem},
    {"xped", "varchar", "15"},
    {"nitemped", "int"},
    {"extra1", "varchar", "30"},
    {"extra2", "varchar", "30"},
    {"extra3", "varchar", "30"},
    {"userAltBaseReg", "varchar", "1"},
    {"tipotributo", "varchar", "1"},
    {"motivoperda", "varchar", "33"},
    {ColunasEncargosItem},
    {"TotalImposto", "double", "16,4"},
    {"imp_frete", "double", "16,4"},
    {ColunasCustoImportacao},
    {"imp_ext01", "double", "16,4"},
    {"imp_ext02", "double", "16,4"},
    {"imp_ext03", "double", "16,4"},
    {"imp_ext04", "double", "16,4"},
    {"imp_ext05", "double", "16,4"},
    {"imp_ext06", "double", "16,4"},
    {"imp_ext07", "double", "16,4"},
    {"imp_ext08", "double", "16,4"},
    {ColunasCancelamentoItem},
};
constexpr auto ColunasOsDet = ExpandirColunas<ItensOsDet>();
// Borrows the index list of dethst, so items are found by Numero and Empresa. The product is not
// indexed here, while vendadet has two longer indexes that include it.
const DeclaracaoTabela TabelaOsDet{"osdet", "rede", ColunasOsDet, IndicesDetHst};

// Holds the same columns as ItensOs in a different order. When one list gains a column, the other
// has to gain it with the same type and width, or a row moved to the history would lose or cut
// that value.
constexpr ItemColuna ItensOsHst[] = {
    {"Recno", "int"},
    {"id_empresa", "int"},
    {"id_Vendedor", "int"},
    {"id_Cliente", "int"},
    {"id_clipot", "int"},
    {"id_fornecedor", "int"},
    {"Numero", "varchar", "20"},
    {"NumeroPAF", "varchar", "20"},
    {"Maquina", "varchar", "2"},
    {"Abertura", "datetime"},
    {"status", "varchar", "20"},
    {"Cliente", "varchar", "60"},
    {"Data", "date"},
    {"DataRetorno", "date"},
    {"Vendedor", "varchar", "40"},
    {"troco", "double", "16,2"},
    {"totaltroca", "double", "16,2"},
    {"Total", "double", "16,4"},
    {"Tipo", "varchar", "1"},
    {"Empresa", "varchar", "15"},
    {"DescontoTotal", "double", "14,4"},
    {"AcrescimoTotal", "double", "14,4"},
    {"NF", "varchar", "25"},
    {"NFes", "varchar", "10"},
    {"RPS", "varchar", "10"},
    {"Observacao", "blob"},
    {"Comissao", "double", "6,2"},
    {"VlComissao", "double", "12,4"},
    {"Placa", "varchar", "25"},
    {"cnf", "varchar", "10"},
    {"Frete", "double", "14,4"},
    {"IcmsFrete", "double", "10,4"},
    {"PrevisaoServico", "datetime"},
    {"ConclusaoServico", "datetime"},
    {"CupomFiscal", "varchar", "10"},
    {"DefeitoReclamado", "varchar", "50"},
    {"Serie", "varchar", "5"},
    {"modelo", "varchar", "2"},
    {"Natureza", "varchar", "5"},
    {"TipoServico", "varchar", "20"},
    {"Operador", "varchar", "40"},
    {"Destinatario", "varchar", "60"},
    {"Km", "int"},
    {"Emissao", "datetime"},
    {"TipoNota", "varchar", "1"},
    {"Protocolo", "varchar", "60"},
    {"Danfe", "varchar", "150"},
    {"LoteRecibo", "int"},
    {"Importacao", "double", "16,4"},
    {"ValorFidelidade", "double", "16,4"},
    {"TipoEmissaoNota", "varchar", "1"},
    {"vfcpufdest", "double", "16,4"},
    {"vicmsufdest", "double", "16,4"},
    {"vicmsufremet", "double", "16,4"},
    {ColunasCupomFiscal},
    {"ValorBCIcms", "double", "16,4"},
    {"ValorIcms", "double", "16,4"},
    {"ValorBCIcmsST", "double", "16,4"},
    {"ValorIcmsST", "double", "16,4"},
    {"servbaseinss", "double", "16,4"},
    {ColunasRetencaoServico},
    {"userAltBaseReg", "varchar", "1"},
    {"Mesa", "int"},
    {"PedidoInicio", "datetime"},
    {"PedidoFim", "datetime"},
    {"PedidoDuracao", "double", "10,4"},
    {"QtdePessoas", "int"},
    {"situacao", "varchar", "10"},
    // The history holds every column of the active table.
    {"CapturaMaquina", "varchar", "2"},
};
constexpr auto ColunasOsHst = ExpandirColunas<ItensOsHst>();
// Takes the index list of movihst: by company and number, and by company and NF. The two indexes
// of os on numerofabricacao are not carried into the history, though the column is.
const DeclaracaoTabela TabelaOsHst{"oshst", "rede", ColunasOsHst, IndicesMoviHst};

// The counterpart of ItensOsDet. The group ColunasIssqnItem stands at the end here and in the
// middle there, so the columns after it have other positions in the two tables and a copy between
// them must go by name.
constexpr ItemColuna ItensOsDetHst[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"Numero", "varchar", "20"},
    {"Maquina", "varchar", "2"},
    {"Codigo", "varchar", "11"},
    {"Descricao", "varchar", "80"},
    {"PrecoVenda", "double", "16,4"},
    {"Reducaoicmssubstituicao", "double", "16,4"},
    {"id_fornecedor", "int"},
    {"CodigoFornecedor", "varchar", "22"},
    {"ICMS", "double", "16,4"},
    {"IcmsSubstituicao", "double", "16,4"},
    {"Mva", "double", "16,7"},
    {"LucroPresumido", "double", "16,4"},
    {ColunasIpiItem},
    {ColunasQuantidadeItem},
    {"Total", "double", "16,4"},
    {"SitTrib", "varchar", "4"},
    {"Unidade", "varchar", "3"},
    {"Vendedor", "varchar", "40"},
    {"Comissao", "double", "16,4"},
    {"VlComissao", "double", "16,4"},
    {"Detalhada", "blob"},
    {"Tipo", "varchar", "1"},
    {"Converte", "varchar", "1"},
    {"Convertido", "varchar", "1"},
    {"InicioServico", "datetime"},
    {"TerminoServico", "datetime"},
    {"Altura", "double", "16,4"},
    {"Largura", "double", "16,4"},
    {"MetroQuadrado", "double", "12,4"},
    {"PrecoUnitario", "double", "12,4"},
    {"Lote", "varchar", "20"},
    {"Data", "date"},
    {"Natureza", "varchar", "5"},
    {"EmpresaBaixa", "varchar", "15"},
    {"ClassificacaoFiscal", "varchar", "10"},
    {"ReducaoBase", "double", "16,4"},
    {"Iss", "double", "16,4"},
    {"Contagem", "varchar", "1"},
    {"valorfrete", "double", "16,4"},
    {"despesaaduaneira", "double", "16,4"},
    {"valorImportacao", "double", "16,4"},
    {"situacao", "varchar", "20"},
    {ColunasPartilhaIcmsItem},
    {"modbcst", "int"},
    {"qtd_cancelado", "double", "10,2"},
    {"mesaorigem", "varchar", "4"},
    {"md5", "varchar", "255"},
    {ColunasPisCofinsItem},
    {ColunasValoresIcmsItem},
    {"xped", "varchar", "15"},
    {"nitemped", "int"},
    {"extra1", "varchar", "30"},
    {"extra2", "varchar", "30"},
    {"extra3", "varchar", "30"},
    {"userAltBaseReg", "varchar", "1"},
    {"tipotributo", "varchar", "1"},
    {"motivoperda", "varchar", "33"},
    {ColunasEncargosItem},
    {"TotalImposto", "double", "16,4"},
    {"imp_frete", "double", "16,4"},
    {ColunasCustoImportacao},
    {"imp_ext01", "double", "16,4"},
    {"imp_ext02", "double", "16,4"},
    {"imp_ext03", "double", "16,4"},
    {"imp_ext04", "double", "16,4"},
    {"imp_ext05", "double", "16,4"},
    {"imp_ext06", "double", "16,4"},
    {"imp_ext07", "double", "16,4"},
    {"imp_ext08", "double", "16,4"},
    {ColunasCancelamentoItem},
    // The history holds every column of the active table (an item archived keeps its service tax).
    {ColunasIssqnItem},
};
constexpr auto ColunasOsDetHst = ExpandirColunas<ItensOsDetHst>();
// CriaOsDetHst applies this declaration and then calls AlargarAliquotas on the table, the same two
// steps that osdet, vendadet, dethst and movdet go through. A further item table with rate columns
// would follow that pattern.
const DeclaracaoTabela TabelaOsDetHst{"osdethst", "rede", ColunasOsDetHst, IndicesDetHst};

// The pre-sale header has room for up to four payments: Pagamento1 to Pagamento4 are the amounts,
// and Forma2 to Forma4 name the forms from the second on. CapturaMaquina is two characters wide
// like Maquina, because it stores a code of the same kind; widening one calls for widening the
// other, in os and oshst as well.
constexpr ItemColuna ItensTransito[] = {
    {"Recno", "int"},
    {"Numero", "varchar", "20"},
    {"Maquina", "varchar", "2"},
    {"Cliente", "varchar", "60"},
    {"TipoPreco", "varchar", "20"},
    {"Data", "date"},
    {"Vendedor", "varchar", "40"},
    {"Total", "double", "16,4"},
    {"Origem", "varchar", "1"},
    {"Empresa", "varchar", "15"},
    {"Forma2", "varchar", "30"},
    {"Forma3", "varchar", "30"},
    {"Forma4", "varchar", "30"},
    {"Pagamento1", "double", "16,4"},
    {"Pagamento2", "double", "16,4"},
    {"Pagamento3", "double", "16,4"},
    {"Pagamento4", "double", "16,4"},
    {ColunasPrazosPagamento},
    {"TipoVenda", "varchar", "20"},
    {"Desconto", "double", "16,4"},
    {"FormaPagamento", "blob"},
    {ColunasParcelasPagamento},
    {"CupomFiscal", "varchar", "10"},
    // The cash desk that captured the pre-sale (its machine code), so that no other desk charges it.
    {"CapturaMaquina", "varchar", "2"},
};
constexpr auto ColunasTransito = ExpandirColunas<ItensTransito>();
// With the last arguments left out, the table gets no index from this declaration, so a search by
// number and company is not backed by one here. The same holds for ittrans.
const DeclaracaoTabela TabelaTransito{"transito", "rede", ColunasTransito};

// Each item carries its own Empresa, Numero and Maquina. This list has no spliced groups, so it is
// a plain Coluna array and goes into the declaration directly, with no call to ExpandirColunas.
constexpr Coluna ColunasItTrans[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"Numero", "varchar", "20"},
    {"Maquina", "varchar", "2"},
    {"Codigo", "varchar", "11"},
    {"Descricao", "varchar", "70"},
    {"PrecoVenda", "double", "16,4"},
    {"CodigoFornecedor", "varchar", "22"},
    {"ICMS", "double", "16,4"},
    {"Qtde", "double", "16,4"},
    {"QtdeRelacionada", "double", "16,4"},
    {"Total", "double", "16,4"},
    {"Tipo", "varchar", "1"},
    {"Unidade", "varchar", "3"},
    {"Desconto", "double", "16,4"},
    {"VlDesconto", "double", "16,4"},
    {"Acrescimo", "double", "16,4"},
    {"VlAcrescimo", "double", "16,4"},
    {"SitTrib", "varchar", "4"},
    {"Comissao", "double", "16,4"},
    {"VlComissao", "double", "16,4"},
    {"Vendedor", "varchar", "40"},
    {"Checado", "varchar", "2"},
    {"TipoProduto", "varchar", "1"},
    {"TipoPreco", "varchar", "1"},
    {"EmpresaBaixa", "varchar", "15"},
    {"FormaPagamento", "varchar", "30"},
    {"ClassificacaoFiscal", "varchar", "10"},
    {"BaseReducao", "double", "16,4"},
    {"Detalhada", "blob"},
    {"IPI", "double", "16,4"},
    {"VLIPI", "double", "16,4"},
    {"ipicst", "varchar", "4"},
    {"Lote", "varchar", "20"},
};
const DeclaracaoTabela TabelaItTrans{"ittrans", "rede", ColunasItTrans};

// The working list of the counter sale, emptied whenever its routine runs, so nothing that must
// last belongs here. The two summing indexes below name Imprimiu, Tipo, Qtde, QtdeRelacionada and
// Total, and renaming one of these means changing the index text too.
constexpr Coluna ColunasLocMaqItBalcao[] = {
    {"Recno", "int"},
    {"Numero", "varchar", "20"},
    {"Maquina", "varchar", "2"},
    {"Codigo", "varchar", "11"},
    {"CodigoFornecedor", "varchar", "22"},
    {"Descricao", "varchar", "70"},
    {"PrecoVenda", "double", "16,4"},
    {"ICMS", "double", "16,4"},
    {"SitTrib", "varchar", "4"},
    {"Natureza", "varchar", "5"},
    {"Unidade", "varchar", "3"},
    {"Qtde", "double", "16,4"},
    {"QtdeRelacionada", "double", "16,4"},
    {"Total", "double", "16,4"},
    {"Tipo", "varchar", "1"},
    {"Checado", "varchar", "2"},
    {"Desconto", "double", "16,4"},
    {"VlDesconto", "double", "16,4"},
    {"Acrescimo", "double", "16,4"},
    {"VlAcrescimo", "double", "16,4"},
    {"Comissao", "double", "16,4"},
    {"VlComissao", "double", "16,4"},
    {"Ipi", "double", "16,4"},
    {"Vendedor", "varchar", "40"},
    {"TipoProduto", "varchar", "1"},
    {"Imprimiu", "varchar", "1"},
    {"Altura", "double", "16,4"},
    {"Largura", "double", "16,4"},
    {"MetroQuadrado", "double", "16,4"},
    {"PrecoUnitario", "double", "16,4"},
    {"InicioServico", "datetime"},
    {"FimServico", "datetime"},
    {"TipoPreco", "varchar", "1"},
    {"Tanque", "varchar", "10"},
    {"Bico", "varchar", "2"},
    {"EmpresaBaixa", "varchar", "15"},
    {"FormaPagamento", "varchar", "30"},
    {"Empresa", "varchar", "15"},
    {"ClassificacaoFiscal", "varchar", "10"},
    {"ReducaoBase", "double", "16,4"},
    {"Detalhada", "blob"},
    {"numero_item", "varchar", "4"},
    {"qtd_cancelado", "double", "10,2"},
    {"mesaorigem", "varchar", "4"},
    {"Lote", "varchar", "20"},
    {"indicador_cancelado", "varchar", "1"},
    {"indic_producao", "varchar", "1"},
    {"indic_arrend_truc", "varchar", "1"},
    {"valor_cancelado", "double", "10,2"},
    {"canc_acres_item", "double", "10,2"},
    {"totalizador", "varchar", "7"},
};
// A covering index helps as long as it holds every column the query reads. If a sum begins to use
// another column, that column has to join the index, or MySQL goes back to the rows. The order
// matters for the reason given below: in binary arithmetic 0.1+0.2+0.3 gives 0.6000000000000001,
// while 0.3+0.2+0.1 gives 0.6.
constexpr Indice IndicesLocMaqItBalcao[] = {
    {"balcaocodigoempresa", "codigo,Empresa"},
    // The two sums run at every item entered, over what the sale holds so far, read these
    // instead of the rows: the stock check's (of one product) and the sale's totals (of all).
    // The row number follows the product and company in the first and leads the second, so each
    // sum adds its rows in the order of their numbers (within a company), as a read of the rows
    // does: a sum of binary amounts can differ in its last digit when added in another order.
    {"balcaocodigosaldo", "codigo,Empresa,Recno,Imprimiu,Tipo,Qtde,QtdeRelacionada"},
    {"balcaototal", "Recno,Imprimiu,Tipo,Total"},
};
// Two flags close the declarations of the lists that start empty on each call: itbalcao, itpet and
// petservico. The posting keys, which must survive a structuring, set the first flag and leave out
// the second. Adding the second flag to a table means giving up its rows.
const DeclaracaoTabela TabelaLocMaqItBalcao{"itbalcao", "local", ColunasLocMaqItBalcao, IndicesLocMaqItBalcao,
                                            true,       true};

// Close to the counter's list but kept apart from it: this one lacks Natureza, QtdeRelacionada and
// Lote, and takes its cancellation columns from a group instead of naming them one by one. A
// column needed on both screens has to be added to both lists.
constexpr ItemColuna ItensLocMaqItPet[] = {
    {"Recno", "int"},
    {"Numero", "varchar", "20"},
    {"Maquina", "varchar", "2"},
    {"Codigo", "varchar", "11"},
    {"CodigoFornecedor", "varchar", "22"},
    {"Descricao", "varchar", "70"},
    {"PrecoVenda", "double", "16,4"},
    {"ICMS", "double", "16,4"},
    {"SitTrib", "varchar", "4"},
    {"Unidade", "varchar", "3"},
    {"Qtde", "double", "16,4"},
    {"Total", "double", "16,4"},
    {"Tipo", "varchar", "1"},
    {"Checado", "varchar", "2"},
    {"Desconto", "double", "16,4"},
    {"VlDesconto", "double", "16,4"},
    {"Acrescimo", "double", "16,4"},
    {"VlAcrescimo", "double", "16,4"},
    {"Comissao", "double", "16,4"},
    {"VlComissao", "double", "16,4"},
    {"Ipi", "double", "16,4"},
    {"Vendedor", "varchar", "40"},
    {"TipoProduto", "varchar", "1"},
    {"Imprimiu", "varchar", "1"},
    {"Altura", "double", "16,4"},
    {"Largura", "double", "16,4"},
    {"MetroQuadrado", "double", "16,4"},
    {"PrecoUnitario", "double", "16,4"},
    {"InicioServico", "datetime"},
    {"FimServico", "datetime"},
    {"TipoPreco", "varchar", "1"},
    {"Tanque", "varchar", "10"},
    {"Bico", "varchar", "2"},
    {"EmpresaBaixa", "varchar", "15"},
    {"FormaPagamento", "varchar", "30"},
    {"Empresa", "varchar", "15"},
    {"ClassificacaoFiscal", "varchar", "10"},
    {"ReducaoBase", "double", "16,4"},
    {"Detalhada", "blob"},
    {"numero_item", "varchar", "4"},
    {"qtd_cancelado", "double", "10,2"},
    {"mesaorigem", "varchar", "4"},
    {ColunasCancelamentoItem},
};
constexpr auto ColunasLocMaqItPet = ExpandirColunas<ItensLocMaqItPet>();
// The empty braces stand for "no indexes". They cannot be dropped, because the two flags come
// after them in the argument order.
const DeclaracaoTabela TabelaLocMaqItPet{"itpet", "local", ColunasLocMaqItPet, {}, true, true};

constexpr Coluna ColunasLocMaqPetServico[] = {
    {"Recno", "int"},
    {"Descricao", "varchar", "200"},
};
// Built like itpet: local, without indexes, with both flags set, so its rows last no longer than
// until the next run of CriaLocMaqPetServico.
const DeclaracaoTabela TabelaLocMaqPetServico{"petservico", "local", ColunasLocMaqPetServico, {}, true, true};

// Start of the delivery chain. A delivery points to its document by Empresa and Numero; etmontagem
// points to the delivery by id_entrega, and etmanutencao and etfabrica point to the assembly by
// id_montagem. These links are plain int columns, so code that removes a row has to look after the
// rows that point to it.
constexpr Coluna ColunasEtEntrega[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"Numero", "varchar", "20"},
    {"PrazoEntrega", "date"},
    {"DataEntrega", "date"},
    {"DataMontagem", "date"},
    {"DataHoraEntrega", "datetime"},
    {"PrazoMontagem", "datetime"},
    {"id_usuario", "int"},
    {"id_motorista", "int"},
    {"id_ocorrencia", "int"},
    {"observacao", "longblob"},
};
const DeclaracaoTabela TabelaEtEntrega{"etentrega", "rede", ColunasEtEntrega, IndicesDetHst};

// One row joins a delivery (id_entrega) to one sold item (id_vendadet), so a delivery of three
// items to assemble can have three rows. It is the row number of the item that is kept here, not
// its product code, which tells apart two lines of the same product in one sale.
constexpr Coluna ColunasEtMontagem[] = {
    {"Recno", "int"},
    {"id_entrega", "int"},
    {"id_montador", "int"},
    {"id_vendadet", "int"},
    {"id_ocorrencia", "int"},
    {"id_usuario", "int"},
    {"montadortelefone", "varchar", "40"},
    {"observacao", "longblob"},
    {"DataMontagem", "date"},
    {"permontador", "double", "16,4"},
};
constexpr Indice IndicesEtMontagem[] = {
    {"id_entrega", "id_entrega"},
    // The assembly check of a delivery reads its items' rows for update: by this index it locks
    // those rows alone, not the whole table.
    {"id_vendadet", "id_vendadet"},
};
const DeclaracaoTabela TabelaEtMontagem{"etmontagem", "rede", ColunasEtMontagem, IndicesEtMontagem};

// Prazosolucao and Solucionado are separate moments, the time limit and the actual solution. A row
// whose Solucionado is still null has no solution recorded.
constexpr Coluna ColunasEtManutencao[] = {
    {"Recno", "int"},
    {"id_montagem", "int"},
    {"id_ocorrencia", "int"},
    {"RegistroDataHora", "datetime"},
    {"tipo", "varchar", "20"},
    {"Prazosolucao", "datetime"},
    {"Solucionado", "datetime"},
    {"observacao", "longblob"},
    {"id_usuario", "int"},
};
// Used by etfabrica as well, since both tables are read from an assembly. Any column named here
// must exist in both.
constexpr Indice IndicesEtManutencao[] = {
    {"id_montagem", "id_montagem"},
};
const DeclaracaoTabela TabelaEtManutencao{"etmanutencao", "rede", ColunasEtManutencao, IndicesEtManutencao};

// Follows the shape of etmanutencao, with two differences a shared query has to allow for: there
// is no tipo, and the end is Conclusao, a date without a time, where the other has the datetime
// Solucionado.
constexpr Coluna ColunasEtFabrica[] = {
    {"Recno", "int"},
    {"id_montagem", "int"},
    {"id_ocorrencia", "int"},
    {"RegistroDataHora", "datetime"},
    {"Prazosolucao", "datetime"},
    {"Conclusao", "date"},
    {"observacao", "longblob"},
    {"id_usuario", "int"},
};
const DeclaracaoTabela TabelaEtFabrica{"etfabrica", "rede", ColunasEtFabrica, IndicesEtManutencao};

// The texts behind id_ocorrencia, the column found in the delivery, assembly, maintenance and
// factory tables. No starting rows are planted, so the table is empty until occurrences are
// entered.
constexpr Coluna ColunasEtOcorrencia[] = {
    {"Recno", "int"},
    {"descricao", "varchar", "40"},
};
const DeclaracaoTabela TabelaEtOcorrencia{"etocorrencia", "rede", ColunasEtOcorrencia};

// The 28 measure columns follow one naming scheme: eye (dir, esq), then distance (perto, longe),
// then one of seven measures, so 2 x 2 x 7. Code that builds a name from these parts depends on
// the scheme being complete. The measures are text of up to 14 characters, so they sort and
// compare as text: "10" comes before "9". Cliente is an int here, while in os and venda the column
// of that name holds the customer's name.
constexpr Coluna ColunasOtica[] = {
    {"Recno", "int"},
    {"Cliente", "int"},
    {"Medico", "int"},
    {"data", "date"},
    {"obs", "longblob"},
    {"tipo", "varchar", "20"},
    {"Id_Os", "int"},
    {"Id_clinica", "int"},
    {"olhodirpertoadicao", "varchar", "14"},
    {"olhodirpertoesferico", "varchar", "14"},
    {"olhodirpertocilindrico", "varchar", "14"},
    {"olhodirpertoeixo", "varchar", "14"},
    {"olhodirpertodnp", "varchar", "14"},
    {"olhodirpertopelicula", "varchar", "14"},
    {"olhodirpertoalturapupilar", "varchar", "14"},
    {"olhodirlongeadicao", "varchar", "14"},
    {"olhodirlongeesferico", "varchar", "14"},
    {"olhodirlongecilindrico", "varchar", "14"},
    {"olhodirlongeeixo", "varchar", "14"},
    {"olhodirlongednp", "varchar", "14"},
    {"olhodirlongepelicula", "varchar", "14"},
    {"olhodirlongealturapupilar", "varchar", "14"},
    {"olhoesqpertoadicao", "varchar", "14"},
    {"olhoesqpertoesferico", "varchar", "14"},
    {"olhoesqpertocilindrico", "varchar", "14"},
    {"olhoesqpertoeixo", "varchar", "14"},
    {"olhoesqpertodnp", "varchar", "14"},
    {"olhoesqpertopelicula", "varchar", "14"},
    {"olhoesqpertoalturapupilar", "varchar", "14"},
    {"olhoesqlongeadicao", "varchar", "14"},
    {"olhoesqlongeesferico", "varchar", "14"},
    {"olhoesqlongecilindrico", "varchar", "14"},
    {"olhoesqlongeeixo", "varchar", "14"},
    {"olhoesqlongednp", "varchar", "14"},
    {"olhoesqlongepelicula", "varchar", "14"},
    {"olhoesqlongealturapupilar", "varchar", "14"},
    {"ArmacaoPA", "varchar", "14"},
    {"ArmacaoAM", "varchar", "14"},
    {"ArmacaoPONTE", "varchar", "14"},
    {"ArmacaoAV", "varchar", "14"},
};
// Finds a customer's prescriptions and the one that belongs to a service order. The index called
// "otica" covers cliente; its name gives no hint of the column.
constexpr Indice IndicesOtica[] = {
    {"otica", "cliente"},
    {"id_os", "id_os"},
};
const DeclaracaoTabela TabelaOtica{"otica", "rede", ColunasOtica, IndicesOtica};

constexpr Coluna ColunasClinica[] = {
    {"Recno", "int"},
    {"clinica", "varchar", "70"},
};
constexpr Indice IndicesClinica[] = {
    {"clinica", "clinica"},
};
const DeclaracaoTabela TabelaClinica{"clinica", "rede", ColunasClinica, IndicesClinica};

constexpr Coluna ColunasTipoOculos[] = {
    {"Recno", "int"},
    {"tipooculos", "varchar", "20"},
};
constexpr Indice IndicesTipoOculos[] = {
    {"tipooculos", "tipooculos"},
};
const DeclaracaoTabela TabelaTipoOculos{"tipooculos", "rede", ColunasTipoOculos, IndicesTipoOculos};

// Each row is one quotation of a product, with its date and supplier, so a product can have many.
// The supplier is stored by name, up to 60 characters, and not by id.
constexpr Coluna ColunasCotacao[] = {
    {"Recno", "int"},           {"Codigo", "varchar", "11"},        {"Fornecedor", "varchar", "60"},
    {"Data", "date"},           {"Peso", "double", "16,4"},         {"PrecoVenda", "double", "16,4"},
    {"Nota", "varchar", "10"},  {"Tamanho", "varchar", "10"},       {"PrecoTonelada", "double", "16,4"},
    {"Qtde", "double", "16,4"}, {"CustoLiquido", "double", "16,4"}, {"CustoBruto", "double", "16,4"},
};
constexpr Indice IndicesCotacao[] = {
    {"codrec", "recno"},
    {"codigo", "codigo"},
};
const DeclaracaoTabela TabelaCotacao{"cotacao", "rede", ColunasCotacao, IndicesCotacao};

// Works out a transfer of stock between two places, one row per product, with the balances of
// origin and destination side by side. The figures are copies taken when the row was written and
// do not follow later stock movements.
constexpr Coluna ColunasTransfere[] = {
    {"Recno", "int"},
    {"Codigo", "varchar", "11"},
    {"transfere", "char", "1"},
    {"Descricao", "varchar", "80"},
    {"CodigoFornecedor", "varchar", "22"},
    {"Unidade", "varchar", "3"},
    {"Fornecedor", "varchar", "60"},
    {"PrecoCusto", "double", "16,4"},
    {"minimoOrigem", "double", "16,4"},
    {"SaldoOrigem", "double", "16,4"},
    {"DisponivelOrigem", "double", "16,4"},
    {"minimoDestino", "double", "16,4"},
    {"SaldoDestino", "double", "16,4"},
    {"sugestao", "double", "16,4"},
    {"Peso", "double", "16,4"},
    {"QtdeRelacionada", "double", "16,4"},
};
const DeclaracaoTabela TabelaTransfere{"transfere", "rede", ColunasTransfere};

// Several seals can belong to one transport unit, which is why id_undtransporte is a column of the
// seal and carries the index. The number is text, so leading zeros are kept.
constexpr Coluna ColunasLacres[] = {
    {"Recno", "int"},
    {"id_undtransporte", "int"},
    {"tipo", "varchar", "5"},
    {"numerolacre", "varchar", "25"},
    {"destinolacre", "varchar", "20"},
};
constexpr Indice IndicesLacres[] = {
    {"idtabela", "id_undtransporte"},
};
const DeclaracaoTabela TabelaLacres{"lacres", "rede", ColunasLacres, IndicesLacres};

constexpr Coluna ColunasNFImp[] = {
    {"Recno", "int"},
    {"Numero", "varchar", "30"},
};
constexpr Indice IndicesNFImp[] = {
    {"Numero", "Numero"},
};
const DeclaracaoTabela TabelaNFImp{"nfimp", "rede", ColunasNFImp, IndicesNFImp};

constexpr Coluna ColunasDestino[] = {
    {"Recno", "int"},
    {"Destino", "varchar", "20"},
};
constexpr Indice IndicesDestino[] = {
    {"Destino", "Destino"},
};
const DeclaracaoTabela TabelaDestino{"destino", "rede", ColunasDestino, IndicesDestino};

// The starting rows of SementesMotivo fill Descricao alone, so Duracao, Comissao and Simbolo must
// be able to stay without a value, and code that reads them has to expect that.
constexpr Coluna ColunasMotivo[] = {
    {"Recno", "int"},    {"Descricao", "varchar", "30"}, {"Duracao", "int"}, {"Comissao", "double", "14,4"},
    {"Simbolo", "blob"},
};
const DeclaracaoTabela TabelaMotivo{"motivo", "rede", ColunasMotivo};

constexpr Coluna ColunasMotivoCancela[] = {
    {"Recno", "int"},
    {"Descricao", "varchar", "30"},
};
const DeclaracaoTabela TabelaMotivoCancela{"motivocancela", "rede", ColunasMotivoCancela};

// The index on dente finds the entries of one tooth. Simbolo and Desenho are longblob, so a query
// that does not show them does well to name its columns and spare the transfer.
constexpr Coluna ColunasRelOc[] = {
    {"Recno", "int"},        {"Dente", "varchar", "10"}, {"Ocorrencia", "varchar", "60"},
    {"Simbolo", "longblob"}, {"Desenho", "longblob"},
};
constexpr Indice IndicesRelOc[] = {
    {"reloc", "dente"},
};
const DeclaracaoTabela TabelaRelOc{"reloc", "rede", ColunasRelOc, IndicesRelOc};

constexpr Coluna ColunasOfnomarq[] = {
    {"Recno", "int"},
    {"qtde", "int"},
    {"Serial", "varchar", "50"},
    {"Situacao", "varchar", "30"},
    {"Sistema", "varchar", "20"},
    {"Versao", "varchar", "5"},
    {"VersaoReal", "varchar", "15"},
    {"Data", "date"},
};
const DeclaracaoTabela TabelaOfnomarq{"ofnomarq", "rede", ColunasOfnomarq};

// Complete statements, with table and column spelled out in each. They give no Recno, so the
// numbering is left to the database. A text added here must fit the 20 characters of the column,
// and an apostrophe inside it has to be doubled, since the values stand in single quotes.
constexpr const char* SementesTipoOculos[] = {
    "insert into tipooculos (tipooculos) VALUES ('Normal')",
    "insert into tipooculos (tipooculos) VALUES ('Bifocal')",
    "insert into tipooculos (tipooculos) VALUES ('Multifocal')",
};
// Some texts have accents, so these char strings depend on the encoding in which the source is
// saved; re-saving it in another would change the stored words. Descricao takes up to 30
// characters, and the longest text here, 'TROCA DE ELASTIQUE', uses 18.
constexpr const char* SementesMotivo[] = {
    "insert into motivo (descricao) VALUES ('ARCO LINGUAL')",
    "insert into motivo (descricao) VALUES ('BANDA')",
    "insert into motivo (descricao) VALUES ('CASO ESTUDADO')",
    "insert into motivo (descricao) VALUES ('COLOCAR ARCOS')",
    "insert into motivo (descricao) VALUES ('CONSERTO')",
    "insert into motivo (descricao) VALUES ('CONSULTA')",
    "insert into motivo (descricao) VALUES ('CONTENÇÃO')",
    "insert into motivo (descricao) VALUES ('CONVERSAR')",
    "insert into motivo (descricao) VALUES ('DOCUMENTAÇÃO')",
    "insert into motivo (descricao) VALUES ('MANUTENÇÃO')",
    "insert into motivo (descricao) VALUES ('MONTAGEM')",
    "insert into motivo (descricao) VALUES ('PLACA')",
    "insert into motivo (descricao) VALUES ('RETORNO')",
    "insert into motivo (descricao) VALUES ('RETIRAR APARELHO')",
    "insert into motivo (descricao) VALUES ('RETRAÇÃO')",
    "insert into motivo (descricao) VALUES ('SEPARADOR')",
    "insert into motivo (descricao) VALUES ('TRATAMENTO')",
    "insert into motivo (descricao) VALUES ('TROCA DE ARCO')",
    "insert into motivo (descricao) VALUES ('TROCA DE ELASTIQUE')",
    "insert into motivo (descricao) VALUES ('TROCA DE RETRAÇÃO')",
};
// Sets Descricao alone, the one column besides Recno. The words are rows like any other once
// planted, so editing a text here does not change a database that already holds it.
constexpr const char* SementesMotivoCancela[] = {
    "insert into motivocancela (Descricao) VALUES ('Custos')",
    "insert into motivocancela (Descricao) VALUES ('Suporte nao atende')",
    "insert into motivocancela (Descricao) VALUES ('Demora resolver bugs')",
};

// A document without an issue time takes the time of its cash-register entry (whose first 14
// characters are the document number).
void CorrigirEmissao(const QString& tabela)
{
    // The inner join limits the update to documents with a matching entry in caixa; the others
    // keep their null. For example, documento 'ABC12345678901-2' is cut to 'ABC12345678901' and
    // meets the document of that number in the same company, since numbers may repeat between
    // companies. A row that has received a time is no longer null and is passed over on the next
    // run. The table name goes into the SQL as it stands, so callers give it as a fixed name, and
    // caixa must exist by then.
    ExecutaSql("update " + tabela + " inner join caixa on " + tabela +
               ".numero=substring(caixa.documento,1,14) and " + tabela + ".empresa=caixa.empresa set " +
               tabela + ".emissao=caixa.datahoraemissao where " + tabela + ".emissao is null");
}

// Restaurant-table orders of older versions kept their duration in IcmsFrete and the number of
// people in Frete.
void CorrigirPedidosMesa(const QString& tabela)
{
    // MySQL carries out the assignments of a single-table update from left to right, so the
    // duration is copied before icmsfrete is cleared; the other way round would copy null. With
    // placa 'mesa12' and icmsfrete 45.5, the row ends with pedidoduracao 45.5 and icmsfrete null.
    // Null is not greater than zero, so a second run leaves the row alone. The test on placa keeps
    // the real freight tax of ordinary documents.
    ExecutaSql("update " + tabela +
               " set pedidoduracao=icmsfrete,icmsfrete=null where icmsfrete>0 and placa like " +
               ColocarAspas("mesa%"));
    // The same move for the number of people: frete 4 on 'mesa7' becomes QtdePessoas 4 and frete
    // null. It relies on a table order having no real freight in Frete, because any positive
    // amount there is taken as a head count.
    ExecutaSql("update " + tabela + " set QtdePessoas=frete,frete=null where frete>0 and placa like " +
               ColocarAspas("mesa%"));
}

// The table comes first because each repair names columns that an older database may get just
// then. The repairs are written so that running them again finds nothing left to change, which
// matters as the routine may be called on a database already put right.
void CriaVenda(Connection* conexao)
{
    CriarTabela(TabelaVenda, conexao);
    CorrigirEmissao("venda");
    // The restaurant-order states belong in `status`; older data kept them in `NF`.
    const QString estados =
        "nf=" +
        QStringList{ColocarAspas("ESPERANDO"), ColocarAspas("FAZENDO"), ColocarAspas("VIAJANDO")}.join(
            " or nf=");
    // The join builds one condition, nf='ESPERANDO' or nf='FAZENDO' or nf='VIAJANDO', and both
    // updates use it. If a further test is ever joined to it with "and", the whole needs
    // parentheses, since "and" binds more tightly than "or" in SQL.
    ExecutaSql("update venda set status=nf where " + estados);
    // Has to follow the copy to status: the condition looks at nf, so clearing it first would lose
    // the states and leave the copy with no rows to find. A document with nf 'FAZENDO' ends with
    // status 'FAZENDO' and an empty nf; a true NF number matches none of the three and stays.
    ExecutaSql("update venda set nf=" + ColocarAspas("") + " where " + estados);
    CorrigirPedidosMesa("venda");
}

// Besides creating the table, this marks older purchase items, and does so once: when the column
// CustoAplicado is first added to a table that already exists.
void CriaVendaDet(Connection* conexao)
{
    // A null conexao stands for the shared network connection, so the two checks below look at the
    // database the caller means.
    Connection& c = conexao ? *conexao : QvDbGlobal().Rede;
    // Must be read before CriarTabela, which brings the column in; afterwards an old table could
    // not be told from a new one. A table that does not exist yet gives false, as it has no old
    // items to mark, and the && then skips the question about its column. On later runs the column
    // is there, so purchase items whose CustoAplicado is still null are not marked as already
    // applied.
    const bool semCustos = ExisteTabela(c, "vendadet") && !ExisteFieldMySql(&c, "vendadet", "CustoAplicado");
    CriarTabela(TabelaVendaDet, conexao);
    AlargarAliquotas("vendadet");
    // The purchase items stored before the items kept what they did to their products' costs
    // had moved them already: marked as applied at no cost, saving such a purchase again finds
    // the product's costs no longer its own and leaves them.
    if (semCustos)
        ExecutaSql("update vendadet set CustoAplicado=0 where tipo='2' and CustoAplicado is null", conexao);
}

// Applies to the history the two repairs it shares with venda, for which both helpers take the
// table name as a parameter. The columns they touch come from ColunasVenda, the list behind both
// tables.
void CriaMoviHst(Connection* conexao)
{
    CriarTabela(TabelaMoviHst, conexao);
    CorrigirEmissao("movihst");
    CorrigirPedidosMesa("movihst");
}

void CriaDetHst(Connection* conexao)
{
    CriarTabela(TabelaDetHst, conexao);
    AlargarAliquotas("dethst");
}

// Two repairs follow the creation: rows without a type get one, and rows tied to a tank take that
// tank's product code.
void CriaMovDet(Connection* conexao)
{
    CriarTabela(TabelaMovDet, conexao);
    // Both forms of a missing type are covered, because in SQL a comparison with '' does not find
    // null. Once set to '2' a row no longer matches; other types are left alone.
    ExecutaSql("update movdet set tipo=" + ColocarAspas("2") + " where tipo=" + ColocarAspas("") +
               " or tipo is null");
    // A tank is known by name within a company, so both parts are needed: two companies may each
    // have a tank of the same name with different products. Rows without a matching tank keep
    // their code. There is no test on the present code, so a row that already has one takes the
    // tank's current product as well. The table tanque must exist when this runs.
    ExecutaSql(
        "update movdet inner join tanque on movdet.tanque=tanque.nome and movdet.empresa=tanque.empresa set "
        "movdet.codigo=tanque.codigo");
    AlargarAliquotas("movdet");
}

void CriaOsDet(Connection* conexao)
{
    CriarTabela(TabelaOsDet, conexao);
    AlargarAliquotas("osdet");
}

void CriaOsDetHst(Connection* conexao)
{
    CriarTabela(TabelaOsDetHst, conexao);
    AlargarAliquotas("osdethst");
}

// This machine's item lists of the counter and the pet clinic start empty on every call; the
// tables of the older, machine-independent names go too.
void RecriarLocal(const DeclaracaoTabela& tabela, const char* nomeAntigo, Connection* conexao)
{
    // This is the plain name, without the machine. It is the same text as the name in the
    // declaration, yet the table built next is another one, since that declaration is marked as
    // belonging to the machine. The names are plain ASCII, so reading them as Latin-1 loses
    // nothing.
    ApagarTabelaLocal(QString::fromLatin1(nomeAntigo));
    CriarTabela(tabela, conexao);
}

// Calling this discards the items of a counter sale in progress on this machine, so it has to run
// when no sale is open. The same care applies to the two pet routines below.
void CriaLocMaqItBalcao(Connection* conexao)
{
    RecriarLocal(TabelaLocMaqItBalcao, "itbalcao", conexao);
}

void CriaLocMaqItPet(Connection* conexao)
{
    RecriarLocal(TabelaLocMaqItPet, "itpet", conexao);
}

void CriaLocMaqPetServico(Connection* conexao)
{
    RecriarLocal(TabelaLocMaqPetServico, "petservico", conexao);
}

// The shop's posted keys: each posting a person may repeat writes its key here inside its own
// unit, so a posting whose reply was lost can be asked after, and a second run of it finds its
// key and writes nothing. `Referencia` holds what the posting made (a document number, a row).
constexpr Coluna ColunasPostagem[] = {
    {"Recno", "int"},
    {"Chave", "varchar", "32"},
    {"Rotina", "varchar", "40"},
    {"Maquina", "varchar", "3"},
    {"Usuario", "varchar", "30"},
    {"Data", "datetime"},
    {"Referencia", "varchar", "60"},
};
// Asking after a posting means looking for its key, a search that runs before each repeat; the
// index keeps it from reading the whole table as postings pile up.
constexpr Indice IndicesPostagem[] = {
    {"chave", "chave"},
};
// The key is 32 characters here and in the workstation's table chavepostagem, and Rotina is 40 in
// both. The widths must stay equal, because a key cut short on one side would not be found on the
// other, and the posting would be taken for a new one.
const DeclaracaoTabela TabelaPostagem{"postagem", "rede", ColunasPostagem, IndicesPostagem};

// This workstation's pending posting keys, one per list (the count, the batch prices, ...): a
// list keeps its key from its first try until it is emptied after the posting. Never dropped
// by a structuring, unlike the lists' own work tables: a key must outlive a restart.
constexpr Coluna ColunasLocMaqChavePostagem[] = {
    {"Recno", "int"},
    {"Rotina", "varchar", "40"},
    {"Chave", "varchar", "32"},
};
// A list looks up its pending key by its own name, Rotina, so that is the column indexed, whereas
// the shop's table is searched by the key itself.
constexpr Indice IndicesLocMaqChavePostagem[] = {
    {"rotina", "rotina"},
};
// Local, because a pending key concerns the lists of this workstation alone. The final flag that
// itbalcao, itpet and petservico set is left out on purpose here: the rows must survive a
// structuring.
const DeclaracaoTabela TabelaLocMaqChavePostagem{"chavepostagem", "local", ColunasLocMaqChavePostagem,
                                                 IndicesLocMaqChavePostagem, true};

// The card transactions of the sale being paid: made once, never altered, its rows kept.
void CriaTefTemp(Connection*)
{
    MostrarAlerta("Criando teftemp", 1);
    // An existing table is left exactly as it is, with its rows. It follows that a column added to
    // the SQL below reaches new databases but not those that already have teftemp; such a change
    // needs its own step before this return.
    if (ExisteTabela(QvDbGlobal().Local, "teftemp"))
        return;
    // The connection passed in is not used, as the table belongs to the local database. The layout
    // is written out in full here because no declaration describes it, including the automatic
    // numbering of recno and the primary key.
    ExecutaSqlLocal(
        "CREATE TABLE IF NOT EXISTS teftemp (   recno int(11) NOT NULL auto_increment,  valor "
        "double(16,4) ,  formapagamento varchar(30) ,  numerodocumento varchar(30) ,  rede varchar(30) "
        ",  datahora datetime ,  PRIMARY KEY (recno) );");
}

// The starting rows can go in once the table is there, so the order of the two calls matters.
// CriaMotivo and CriaMotivoCancela work the same way, each with its own statements.
void CriaTipoOculos(Connection* conexao)
{
    CriarTabela(TabelaTipoOculos, conexao);
    SemearTabelaVazia("tipooculos", "tipooculos", SementesTipoOculos);
}

void CriaMotivo(Connection* conexao)
{
    CriarTabela(TabelaMotivo, conexao);
    SemearTabelaVazia("motivo", "descricao", SementesMotivo);
}

void CriaMotivoCancela(Connection* conexao)
{
    CriarTabela(TabelaMotivoCancela, conexao);
    SemearTabelaVazia("motivocancela", "recno", SementesMotivoCancela);
}

// Each entry pairs a routine with the declaration it applies, and the two must name the same
// table, as nothing here compares them. A new table needs its declaration above and a line here.
// Where repairs, starting rows or a prior drop are needed, the line points to a written routine;
// otherwise the template makes one from the declaration. CriaTefTemp gives no declaration, so
// whoever reads the third field has to allow for an entry without one.
const RotinaCriacao ListaRotinasDocumentos[] = {
    {"CriaTefTemp", CriaTefTemp},
    {"CriaVenda", CriaVenda, &TabelaVenda},
    {"CriaVendaDet", CriaVendaDet, &TabelaVendaDet},
    {"CriaMoviHst", CriaMoviHst, &TabelaMoviHst},
    {"CriaDetHst", CriaDetHst, &TabelaDetHst},
    {"CriaMovDet", CriaMovDet, &TabelaMovDet},
    {"CriaPagParcial", AplicarDeclaracao<TabelaPagParcial>, &TabelaPagParcial},
    {"CriaOs", AplicarDeclaracao<TabelaOs>, &TabelaOs},
    {"CriaOsDet", CriaOsDet, &TabelaOsDet},
    {"CriaOsHst", AplicarDeclaracao<TabelaOsHst>, &TabelaOsHst},
    {"CriaOsDetHst", CriaOsDetHst, &TabelaOsDetHst},
    {"CriaTransito", AplicarDeclaracao<TabelaTransito>, &TabelaTransito},
    {"CriaItTrans", AplicarDeclaracao<TabelaItTrans>, &TabelaItTrans},
    {"CriaLocMaqItBalcao", CriaLocMaqItBalcao, &TabelaLocMaqItBalcao},
    {"CriaLocMaqItPet", CriaLocMaqItPet, &TabelaLocMaqItPet},
    {"CriaLocMaqPetServico", CriaLocMaqPetServico, &TabelaLocMaqPetServico},
    {"CriaPostagem", AplicarDeclaracao<TabelaPostagem>, &TabelaPostagem},
    {"CriaLocMaqChavePostagem", AplicarDeclaracao<TabelaLocMaqChavePostagem>, &TabelaLocMaqChavePostagem},
    {"CriaEtEntrega", AplicarDeclaracao<TabelaEtEntrega>, &TabelaEtEntrega},
    {"CriaEtMontagem", AplicarDeclaracao<TabelaEtMontagem>, &TabelaEtMontagem},
    {"CriaEtManutencao", AplicarDeclaracao<TabelaEtManutencao>, &TabelaEtManutencao},
    {"CriaEtFabrica", AplicarDeclaracao<TabelaEtFabrica>, &TabelaEtFabrica},
    {"CriaEtOcorrencia", AplicarDeclaracao<TabelaEtOcorrencia>, &TabelaEtOcorrencia},
    {"CriaOtica", AplicarDeclaracao<TabelaOtica>, &TabelaOtica},
    {"CriaClinica", AplicarDeclaracao<TabelaClinica>, &TabelaClinica},
    {"CriaTipoOculos", CriaTipoOculos, &TabelaTipoOculos},
    {"CriaCotacao", AplicarDeclaracao<TabelaCotacao>, &TabelaCotacao},
    {"CriaTransfere", AplicarDeclaracao<TabelaTransfere>, &TabelaTransfere},
    {"CriaLacres", AplicarDeclaracao<TabelaLacres>, &TabelaLacres},
    {"CriaNFImp", AplicarDeclaracao<TabelaNFImp>, &TabelaNFImp},
    {"CriaDestino", AplicarDeclaracao<TabelaDestino>, &TabelaDestino},
    {"CriaMotivo", CriaMotivo, &TabelaMotivo},
    {"CriaMotivoCancela", CriaMotivoCancela, &TabelaMotivoCancela},
    {"CriaRelOc", AplicarDeclaracao<TabelaRelOc>, &TabelaRelOc},
    {"CriaOfnomarq", AplicarDeclaracao<TabelaOfnomarq>, &TabelaOfnomarq},
};

} // namespace

// The single way in from outside: everything else sits in the unnamed namespace and cannot be
// reached by name from other sources.
std::span<const RotinaCriacao> RotinasDocumentos()
{
    // The span is a view of a static array, so nothing is copied and the caller owns nothing. The
    // entries are const and keep their place for the whole run of the program, but the array is
    // initialized with the other globals, so the list should not be read from the constructor of a
    // global object in another source.
    return ListaRotinasDocumentos;
}
