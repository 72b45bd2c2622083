// Finance tables.
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_declaration.h"
#include "core/text/conversoes.h"
#include "schema/declaracao_tabela.h"
#include "schema/generico_db.h"
#include "schema/scripts_carga.h"
#include "schema/table_registry.h"

#include <algorithm>
#include <array>

namespace {

// Declares the columns, indexes and starting rows of the finance tables and repairs the rows that
// older databases already hold. Two lists lead in: one gives free functions with their
// declarations, the other the single member routine for `formapag`. A table that needs nothing
// more goes straight through AplicarDeclaracao; the others have a routine that first brings the
// table to its declared shape, then seeds it if empty, then fills numbers and defaults. That order
// matters, since the later statements name columns that the first step provides. The repairs touch
// only rows that lack a value, so running a routine again leaves finished rows alone.
struct FormaInicial
{
    const char* descricao;
    // The two fees and the days are pasted into the insert without quotes, so each text must be a
    // valid SQL number with a point as its decimal mark, such as 3.5. The description and the
    // payment kind are quoted instead.
    const char* administracao;
    const char* tarifa;
    const char* dias;
    // When this is null the insert does not name the column at all, so the row gets whatever the
    // table gives an unnamed column. Being last and defaulted, it can be left out of an entry.
    const char* tipopagamento = nullptr;
};

// The payment forms of a new database. The cash form carries its payment kind, so that a new
// shop's fiscal notes tell cash as cash (without it the NFC-e reports it as "other").
constexpr FormaInicial FormasIniciais[] = {
    {"DINHEIRO", "0", "0", "0", "DINHEIRO"},
    {"VISA", "3.5", "0", "30"},
    {"REDESHOP", "2.2", "0", "2"},
    {"CREDICARD", "4", "0", "30"},
    {"AMERICAN", "3", "0", "30"},
    {"MASTER DINNER", "4", "0", "30"},
    {"BOLETO", "0", "0", "0"},
    {"TROCA", "0", "0", "0"},
    {"CHEQUE", "0", "0", "0"},
    {"TICKET ELETRONICO", "0", "0", "0"},
};

} // namespace

// A payment form of a company: its flags, fees, days, receiving account, fiscal and card
// codes and the twelve percentage, value and instalment groups.
void TGenericoDb::CriaFormaPag(Connection* conexao)
{
    // CriaArquivoSql below is given only the table name, so the columns have to be declared before
    // it is called. In a size such as 6,2 the first number counts all digits and the second those
    // after the point: Administracao reaches 9999.99, while the groups with 16,4 keep four
    // decimals.
    DeclararColunas({
        {"Recno", "int"},
        {"Empresa", "varchar", "15"},
        {"id_FormaPag", "int"},
        {"Ativo", "varchar", "1"},
        {"UsarVenda", "varchar", "1"},
        {"UsarBoleto", "varchar", "1"},
        {"Descricao", "varchar", "30"},
        {"Administracao", "double", "6,2"},
        {"desconto", "double", "6,2"},
        {"acrescimo", "double", "6,2"},
        {"Tarifa", "double", "8,2"},
        {"Dias", "int"},
        {"ClienteConta", "varchar", "20"},
        {"CodigoFormaPagamento", "varchar", "20"},
        {"TefRedeCartao", "varchar", "20"},
        {"MaxDias", "int"},
        {"PercentualPreco", "double", "16,2"},
        {"valorcontemplado", "double", "16,2"},
        {"qtdediv", "int"},
        {"Avista", "varchar", "1"},
        {"AvistaOuParcelado", "varchar", "1"},
        {"Promocao", "varchar", "1"},
        {"Revenda", "varchar", "1"},
        {"PromocaoRevenda", "varchar", "1"},
        {"DebitarLimiteCreditoCliente", "varchar", "1"},
        {"ExibirInternet", "varchar", "1"},
        {"pagarsoweb", "varchar", "1"},
        {"comissao", "double", "16,2"},
        {"TipoPagamento", "varchar", "30"},
        {"NomeOperadora", "varchar", "60"},
        {"CGC", "varchar", "18"},
        {"Codparticipante", "varchar", "10"},
        {"Per01", "double", "16,4"},
        {"val01", "double", "16,4"},
        {"par01", "double", "16,4"},
        {"Per02", "double", "16,4"},
        {"val02", "double", "16,4"},
        {"par02", "double", "16,4"},
        {"Per03", "double", "16,4"},
        {"val03", "double", "16,4"},
        {"par03", "double", "16,4"},
        {"Per04", "double", "16,4"},
        {"val04", "double", "16,4"},
        {"par04", "double", "16,4"},
        {"Per05", "double", "16,4"},
        {"val05", "double", "16,4"},
        {"par05", "double", "16,4"},
        {"Per06", "double", "16,4"},
        {"val06", "double", "16,4"},
        {"par06", "double", "16,4"},
        {"Per07", "double", "16,4"},
        {"val07", "double", "16,4"},
        {"par07", "double", "16,4"},
        {"Per08", "double", "16,4"},
        {"val08", "double", "16,4"},
        {"par08", "double", "16,4"},
        {"Per09", "double", "16,4"},
        {"val09", "double", "16,4"},
        {"par09", "double", "16,4"},
        {"Per10", "double", "16,4"},
        {"val10", "double", "16,4"},
        {"par10", "double", "16,4"},
        {"Per11", "double", "16,4"},
        {"val11", "double", "16,4"},
        {"par11", "double", "16,4"},
        {"Per12", "double", "16,4"},
        {"val12", "double", "16,4"},
        {"par12", "double", "16,4"},
        {"p1", "int"},
        {"p2", "int"},
        {"p3", "int"},
        {"p4", "int"},
        {"p5", "int"},
        {"p6", "int"},
        {"x", "int"},
    });
    // The indexes, the seeds and the updates that follow all name this table and its columns, so
    // creation has to come before them.
    CriaArquivoSql(TipoBancoRede, "formapag", conexao);
    // The last two arguments are the index name and its column list. Column names in MySQL ignore
    // case, which is why id_formapag here meets id_FormaPag of the declaration. DescEmp puts the
    // description first and the company second, so it finds a form by name within one company.
    CriarIndices(TipoBancoRede, "formapag", "Descricao", "Descricao");
    CriarIndices(TipoBancoRede, "formapag", "id_formapag", "id_formapag");
    CriarIndices(TipoBancoRede, "formapag", "DescEmp", "Descricao,empresa");

    // The first forms go in whole or not at all where the table takes them in one unit of work;
    // an emptied table numbers them on from its counter, as ever.
    QStringList formas;
    // Both conditions on tipopagamento must agree, or the column list and the values would differ
    // in number. DINHEIRO names six columns and gives 'S','DINHEIRO',0,0,0,'DINHEIRO'; VISA names
    // five and gives 'S','VISA',3.5,0,30.
    for (const FormaInicial& f : FormasIniciais)
        formas << QString("insert into formapag (ativo,descricao,administracao,tarifa,dias") +
                      (f.tipopagamento ? ",tipopagamento" : "") + ") VALUES (" + ColocarAspas("S") + "," +
                      ColocarAspas(f.descricao) + "," + f.administracao + "," + f.tarifa + "," + f.dias +
                      (f.tipopagamento ? "," + ColocarAspas(f.tipopagamento) : QString()) + ")";
    // The inserts give neither id_formapag nor the usarvenda and usarboleto flags. Seeding
    // therefore comes before the updates below, which complete the new rows together with the old
    // ones in the same run.
    SemearTabelaVazia("formapag", "recno", formas, false);

    // Forms of older versions get their lasting number, and the flags they lack are on; a
    // flag set to "N" stays.
    ExecutaSql("update formapag set id_formapag=recno where id_formapag is null or id_formapag=0");
    // Each flag has its own update, so a form that lacks one flag keeps the other two as they are.
    // The column name is put into each piece of text before the quoted values are joined on, so a
    // value is never searched for the %1 mark.
    for (const char* flag : {"Ativo", "usarvenda", "usarboleto"})
        ExecutaSql(QString("update formapag set %1=").arg(flag) + ColocarAspas("S") +
                   QString(" where (%1 is null) or (%1=").arg(flag) + ColocarAspas("") + ")");
}

namespace {

// Live entries and their history share this one list, so a column added or widened here changes
// both `recpag` and `hstconta`. The amounts use 14,4, which leaves ten digits before the point and
// four after it. The cost centre, plan account, payment form, client and bank account are each
// kept as a number and as a text side by side.
constexpr Coluna ColunasRecPag[] = {
    {"Recno", "int"},
    {"id_RecPag", "int"},
    {"id_Empresa", "int"},
    {"id_arquivo", "varchar", "20"},
    {"Empresa", "varchar", "15"},
    {"Maquina", "varchar", "2"},
    {"Tipo", "varchar", "1"},
    {"id_CentroResultado", "int"},
    {"CustoPrincipal", "varchar", "40"},
    {"id_PlanoConta", "int"},
    {"CustoSecundario", "varchar", "40"},
    {"Historico", "blob"},
    {"id_FormaPag", "int"},
    {"FormaPagamento", "varchar", "30"},
    {"Documento", "varchar", "20"},
    {"DataDocumento", "date"},
    {"id_Cliente", "int"},
    {"Cliente", "varchar", "60"},
    {"DaTaVencimento", "date"},
    {"ValorPrevisto", "double", "14,4"},
    {"DataPagamento", "date"},
    {"ValorReal", "double", "14,4"},
    {"id_ContaCorrente", "int"},
    {"ClienteConta", "varchar", "20"},
    {"NumeroDocumento", "varchar", "30"},
    {"TipoLancamento", "varchar", "15"},
    {"Conciliado", "varchar", "3"},
    {"Anexado", "varchar", "5"},
    {"DataHoraAtualizado", "datetime"},
    {"id_vendedor", "int"},
    {"Operador", "varchar", "40"},
    {"nf", "varchar", "10"},
    {"ValorOriginal", "double", "14,4"},
    {"DataCompetencia", "date"},
    {"DocumentoAuxiliar", "varchar", "20"},
    {"DocFtp", "varchar", "20"},
    {"numeroprotocolo", "varchar", "90"},
    {"LoteConta", "varchar", "20"},
    {"Projeto", "varchar", "40"},
};
// Each entry is an index name followed by its columns, separated by commas. The pair in empnum
// starts with the company, so it serves a search on company plus document, while a search on the
// document alone needs the first index.
constexpr Indice IndicesRecPag[] = {
    {"Documento", "Documento"},
    {"cliente", "cliente"},
    {"empnum", "Empresa,documento"},
    {"id_recpag", "id_recpag"},
};
// The parts are the table name, the database it belongs to, its columns and its indexes. The index
// list may be left out, as `hstcobra`, `rateio`, `caixahst` and `sint60a` do. These objects live
// at namespace scope because the routine list below takes their addresses and also passes them as
// template arguments.
const DeclaracaoTabela TabelaRecPag{"recpag", "rede", ColunasRecPag, IndicesRecPag};

// The history is indexed by due date and payment date, which the live table is not, and has no
// pair of company and document. The index on id_recpag also helps CriaHstConta find unnumbered
// rows and the highest number.
constexpr Indice IndicesHstConta[] = {
    {"DaTaVencimento", "DaTaVencimento"}, {"DataPagamento", "DataPagamento"},
    {"id_recpag", "id_recpag"},           {"Cliente", "Cliente"},
    {"Documento", "Documento"},           {"NumeroDocumento", "NumeroDocumento"},
};
// Built from the live table's column list, so an entry finds a column of the same name, type and
// size for everything it holds when it goes into the history.
const DeclaracaoTabela TabelaHstConta{"hstconta", "rede", ColunasRecPag, IndicesHstConta};

// The boletos already sent to their bank: one row per title (account and nosso número) with the
// remittance batch that carried it, so a later remittance of the same selection sends only the
// titles not yet sent.
constexpr Coluna ColunasRemessaBoleto[] = {
    {"Recno", "int"},      {"ClienteConta", "varchar", "20"}, {"NossoNumero", "varchar", "30"},
    {"NumeroLote", "int"}, {"DataHora", "datetime"},          {"Operador", "varchar", "40"},
};
// The account comes first because a title number has meaning only within its account. The same
// index therefore also serves a search for all titles of one account, but not a search by title
// number alone.
constexpr Indice IndicesRemessaBoleto[] = {
    {"titulo", "ClienteConta,NossoNumero"},
};
const DeclaracaoTabela TabelaRemessaBoleto{"remessaboleto", "rede", ColunasRemessaBoleto,
                                           IndicesRemessaBoleto};

// The amounts of one document stand in separate columns of equal size, 14,4, so they can be
// compared or subtracted without one being rounded more than another. The document is 20
// characters wide, as in `recpag` and `caixa`; widening it in one place calls for the same in the
// others.
constexpr Coluna ColunasBordero[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"Cliente", "varchar", "90"},
    {"Documento", "varchar", "20"},
    {"DataEmissao", "date"},
    {"DataVencimento", "date"},
    {"ValorPrincipal", "double", "14,4"},
    {"ValorNegociado", "double", "14,4"},
    {"ValorSemEncargos", "double", "14,4"},
    {"Plano", "varchar", "5"},
    {"ValorParcela", "double", "14,4"},
    {"ValorRepasse", "double", "14,4"},
    {"DataPagamento", "date"},
    {"Ocorrencia", "varchar", "20"},
};
// A document number may occur in more than one company, so the lookup goes by company first and
// document second.
constexpr Indice IndicesBordero[] = {
    {"EmpDoc", "Empresa,Documento"},
};
const DeclaracaoTabela TabelaBordero{"bordero", "rede", ColunasBordero, IndicesBordero};

// This table has its own shorter list and does not share the one of `recpag`. There is no
// id_RecPag column, so a row can be matched to an entry only through its texts, dates and amounts.
// Its amounts are 16,4, two digits wider before the point than those of `recpag`.
constexpr Coluna ColunasHstCobra[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"Historico", "varchar", "90"},
    {"FormaPagamento", "varchar", "30"},
    {"Documento", "varchar", "20"},
    {"DataDocumento", "date"},
    {"Cliente", "varchar", "60"},
    {"DaTaVencimento", "date"},
    {"ValorPrevisto", "double", "16,4"},
    {"DataPagamento", "date"},
    {"ValorReal", "double", "16,4"},
};
const DeclaracaoTabela TabelaHstCobra{"hstcobra", "rede", ColunasHstCobra};

// The size 5,2 lets a percentage reach 999.99 and keeps two decimals. An equal split in three is
// therefore held as 33.33 for each part, which adds up to 99.99.
constexpr Coluna ColunasRateio[] = {
    {"Recno", "int"},
    {"EmpresaRateio", "varchar", "15"},
    {"secundario", "varchar", "30"},
    {"Empresa", "varchar", "15"},
    {"PrincipalRatiar", "varchar", "30"},
    {"SecundarioRatiar", "varchar", "30"},
    {"Percentual", "double", "5,2"},
};
const DeclaracaoTabela TabelaRateio{"rateio", "rede", ColunasRateio};

// The moment of issue is kept twice: as a date, which the CaixaData index uses for whole days, and
// as a date with time, which the third index uses to put movements of one document in order. The
// payment form is 100 wide here against 30 in `recpag` and `formapag`, so a text copied from here
// to those tables may not fit.
constexpr Coluna ColunasCaixa[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"DataEmissao", "date"},
    {"DataHoraEmissao", "datetime"},
    {"Cliente", "varchar", "60"},
    {"FormaPagamento", "varchar", "100"},
    {"Documento", "varchar", "20"},
    {"NumeroDocumento", "varchar", "30"},
    {"Valor", "double", "16,4"},
    {"Vendedor", "varchar", "40"},
    {"Desconto", "double", "16,4"},
    {"Operador", "varchar", "40"},
    {"NumeroCaixa", "varchar", "2"},
    // A card's authorisation (the TEF transaction's NSU, else the one typed) on the till's row of a
    // sale, for the NFC-e built later from that row when no receivable holds the card.
    {"AutorizacaoCartao", "varchar", "30"},
};
// In the longest index the order of the columns is what makes it work. Company and document are
// fixed by the search, so their entries lie together sorted by time, and the earliest moment is
// simply the first of them. With the time placed earlier, the entries of one document would be
// scattered.
constexpr Indice IndicesCaixa[] = {
    {"CaixaEmpDoc", "Empresa,Documento"},
    {"CaixaData", "DataEmissao"},
    // A document's first cash moment read from the index alone (the closing report asks it of
    // every sale of the period).
    {"CaixaEmpDocHora", "Empresa,Documento,DataHoraEmissao"},
};
const DeclaracaoTabela TabelaCaixa{"caixa", "rede", ColunasCaixa, IndicesCaixa};

// The history holds the live table's columns as they are, with no index: archiving moves the rows
// and deletes them from `caixa`, so a narrower history column would cut the payment form, the
// salesperson or the operator for good.
const DeclaracaoTabela TabelaCaixaHst{"caixahst", "rede", ColunasCaixa};

// Account, branch, agreement and wallet codes are texts even where they look like numbers, so
// their leading zeros survive. ClienteConta is 20 wide here and also in `formapag`, `recpag` and
// `remessaboleto`, which refer to an account by that text; a wider name has to be allowed in all
// of them together.
constexpr Coluna ColunasConta[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"Ativa", "varchar", "1"},
    {"id_ContaCorrente", "int"},
    {"ClienteConta", "varchar", "20"},
    {"NomeBanco", "varchar", "30"},
    {"NumeroConta", "varchar", "20"},
    {"Agencia", "varchar", "20"},
    {"Lastro", "double", "16,2"},
    {"Limite", "double", "16,2"},
    {"JurosChequeEspecial", "double", "9,2"},
    {"Tipo", "varchar", "20"},
    {"TipoConta", "varchar", "2"},
    {"Ativavendas", "varchar", "1"},
    {"PodeRealizar", "varchar", "1"},
    {"NomeCedente", "varchar", "60"},
    {"CodigoCedente", "varchar", "30"},
    {"DigitoCodigoCedente", "varchar", "3"},
    {"NossoNumero", "varchar", "30"},
    {"NossoNumeroProtesto", "varchar", "30"},
    {"Carteira", "varchar", "30"},
    {"CarteiraProtesto", "varchar", "30"},
    {"CarteiraProtestoCodigo", "varchar", "1"},
    {"QtdeDiasJuros", "int"},
    {"JurosMora", "double", "16,2"},
    {"multa", "double", "16,2"},
    {"especie", "varchar", "2"},
    {"Convenio", "varchar", "30"},
    {"ConvenioProtesto", "varchar", "30"},
    {"TipoInscricao", "varchar", "1"},
    {"NumeroLote", "int", "0"},
    {"aceite", "varchar", "1"},
    {"Cip", "varchar", "4"},
    {"diasprotesto", "varchar", "2"},
    {"CpfCnpj", "varchar", "20"},
    {"SacadorAvalista", "varchar", "60"},
    {"EmpresaAvalista", "varchar", "60"},
    {"DirecionamentoCobranca", "varchar", "1"},
    {"ModalidadeCobrancaoutros", "varchar", "3"},
    {"ModalidadeCobrancaCedente", "varchar", "3"},
    {"layoutboleto", "varchar", "20"},
    {"layoutcnab", "varchar", "10"},
    {"localpagamento", "varchar", "120"},
    {"codinstrucao1", "varchar", "2"},
    {"codinstrucao2", "varchar", "2"},
    {"OperacaoDeposito", "varchar", "5"},
    {"diaslimiteretorno", "int"},
};
// An account is looked up by its name or by its number, since entries in `recpag` carry both. The
// number column is filled by CriaConta, so the index is of little use for a row until that has
// run.
constexpr Indice IndicesConta[] = {
    {"ClienteConta", "ClienteConta"},
    {"id_ContaCorrente", "id_ContaCorrente"},
};
const DeclaracaoTabela TabelaConta{"conta", "rede", ColunasConta, IndicesConta};

// The number id_DocConta is only declared here. The table goes through the plain declaration with
// no routine of its own, so nothing in its creation fills that number the way CriaConta does for
// `conta`.
constexpr Coluna ColunasDocConta[] = {
    {"Recno", "int"},
    {"Ativa", "varchar", "1"},
    {"id_DocConta", "int"},
    {"NomeConta", "varchar", "20"},
    {"NomeBanco", "varchar", "30"},
    {"NumeroConta", "varchar", "20"},
    {"Agencia", "varchar", "20"},
    {"NomeDestinatario", "varchar", "60"},
};
constexpr Indice IndicesDocConta[] = {
    {"NomeConta", "NomeConta"},
    {"id_DocConta", "id_DocConta"},
};
const DeclaracaoTabela TabelaDocConta{"docconta", "rede", ColunasDocConta, IndicesDocConta};

// The code is a text of three characters, so '001' keeps its zeros and must be compared as text.
// The Cheque columns come in pairs of Top and Left, one pair for each item printed on a cheque,
// while ChequeExtensoWidth stands alone and is not given by the seeds.
constexpr Coluna ColunasBanco[] = {
    {"Recno", "int"},
    {"codigo", "varchar", "3"},
    {"descricao", "varchar", "30"},
    {"EmitirLocal", "char", "1"},
    {"Instrucao", "blob"},
    {"ChequeValorTop", "int"},
    {"ChequeValorLeft", "int"},
    {"ChequeExtensoTop", "int"},
    {"ChequeExtensoLeft", "int"},
    {"ChequeNominalTop", "int"},
    {"ChequeNominalLeft", "int"},
    {"ChequeCidadeTop", "int"},
    {"ChequeCidadeLeft", "int"},
    {"ChequeDiaTop", "int"},
    {"ChequeDiaLeft", "int"},
    {"ChequeMesTop", "int"},
    {"ChequeMesLeft", "int"},
    {"ChequeAnoTop", "int"},
    {"ChequeAnoLeft", "int"},
    {"ChequeExtenso2Top", "int"},
    {"ChequeExtenso2Left", "int"},
    {"ChequeExtensoWidth", "int"},
};
// The seeds hold two banks under the code '033', so the index on the code cannot be made unique,
// and a search by code may find more than one row.
constexpr Indice IndicesBanco[] = {
    {"Codigo", "Codigo"},
    {"BancoDescricao", "descricao"},
};
const DeclaracaoTabela TabelaBanco{"banco", "rede", ColunasBanco, IndicesBanco};

// The number id_CentroResultado has the same name and type in `recpag`, which is how an entry
// points to its centre. Master is as wide as the description, 30 characters. Changing the size of
// one text should be weighed against the other and against CustoPrincipal in `recpag`, which
// allows 40.
constexpr Coluna ColunasCcustop[] = {
    {"Recno", "int"},
    {"Ativo", "varchar", "1"},
    {"id_CentroResultado", "int"},
    {"Empresa", "varchar", "15"},
    {"descricao", "varchar", "30"},
    {"Tipox", "varchar", "1"},
    {"Master", "varchar", "30"},
    {"Codigo", "varchar", "15"},
    {"DT_ALT", "date"},
};
constexpr Indice IndicesCcustop[] = {
    {"Descricao", "Descricao"},
    {"id_CentroResultado", "id_CentroResultado"},
};
const DeclaracaoTabela TabelaCcustop{"ccustop", "rede", ColunasCcustop, IndicesCcustop};

// This is the second level of the plan, tied to `recpag` through id_PlanoConta. A new database
// gets a description of 30 characters, although CustoSecundario in `recpag` takes 40; CriaCcustos
// explains what happens to a wider column that is already there.
constexpr Coluna ColunasCcustos[] = {
    {"Recno", "int"},
    {"Ativo", "varchar", "1"},
    {"id_PlanoConta", "int"},
    {"Empresa", "varchar", "15"},
    {"descricao", "varchar", "30"},
    {"Tipox", "varchar", "1"},
    {"Codigo", "varchar", "15"},
    {"DT_ALT", "date"},
    {"COD_NAT_CC", "varchar", "2"},
    {"IND_CTA", "varchar", "1"},
    {"Nivel", "varchar", "5"},
    {"COD_CTA", "varchar", "60"},
};
constexpr Indice IndicesCcustos[] = {
    {"Descricao", "Descricao"},
    {"id_PlanoConta", "id_PlanoConta"},
};
const DeclaracaoTabela TabelaCcustos{"ccustos", "rede", ColunasCcustos, IndicesCcustos};

// Five characters are enough for a code written with its point, such as 5.102, and CriaNatureza
// later turns that into 5102. The description is long, 400 characters, because it holds the full
// wording of the nature.
constexpr Coluna ColunasNatureza[] = {
    {"Recno", "int"},
    {"Codigo", "varchar", "5"},
    {"Descricao", "varchar", "400"},
    {"contanaliticacontabil", "varchar", "20"},
};
constexpr Indice IndicesNatureza[] = {
    {"Codigo", "codigo"},
    {"Descricao", "Descricao"},
};
const DeclaracaoTabela TabelaNatureza{"natureza", "rede", ColunasNatureza, IndicesNatureza};

// Links a nature code to a kind of movement. The code has the same five characters as in
// `natureza`, so a longer code would need both tables widened.
constexpr Coluna ColunasNatMovi[] = {
    {"Recno", "int"},
    {"Codigo", "varchar", "5"},
    {"TipoMovimento", "varchar", "50"},
};
constexpr Indice IndicesNatMovi[] = {
    {"Codigo", "codigo"},
    {"TipoMovimento", "TipoMovimento"},
};
const DeclaracaoTabela TabelaNatMovi{"natmovi", "rede", ColunasNatMovi, IndicesNatMovi};

// Counters, coupon numbers and the hour are texts of a fixed width, so leading zeros stay and a
// text comparison follows the numeric order as long as every value is padded. The day of movement
// is kept apart from the day of issue, and CriaSint60A fills it where it is missing.
constexpr Coluna ColunasSint60A[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"NumeroSerie", "varchar", "20"},
    {"Emissao", "date"},
    {"EmissaoHora", "varchar", "6"},
    {"dataMovimento", "date"},
    {"Imp4", "double", "14,4"},
    {"Imp5", "double", "14,4"},
    {"Imp7", "double", "14,4"},
    {"Imp12", "double", "14,4"},
    {"Imp13", "double", "14,4"},
    {"Imp17", "double", "14,4"},
    {"Imp18", "double", "14,4"},
    {"Imp19", "double", "14,4"},
    {"Imp20", "double", "14,4"},
    {"Imp25", "double", "14,4"},
    {"Imp27", "double", "14,4"},
    {"ImpSubs", "double", "14,4"},
    {"ImpIsento", "double", "14,4"},
    {"ImpNaoIncidente", "double", "14,4"},
    {"ImpDesconto", "double", "14,4"},
    {"ImpISS", "double", "14,4"},
    {"ImpCancelamento", "double", "14,4"},
    {"NumeroSequencial", "varchar", "3"},
    {"PrimeiroCupom", "varchar", "6"},
    {"UltimoCupom", "varchar", "6"},
    {"ContadorZ", "varchar", "6"},
    {"ContadorReinicio", "varchar", "6"},
    {"VendaBruta", "double", "14,4"},
    {"TotalizadorGeral", "double", "14,4"},
    {"NumeroFabricacao", "varchar", "20"},
    {"Numero_Usuario", "varchar", "20"},
    {"mf_adicional", "varchar", "1"},
    {"Modelo_Ecf", "varchar", "20"},
    {"desc_issqn", "varchar", "1"},
    {"md5", "varchar", "255"},
};
const DeclaracaoTabela TabelaSint60A{"sint60a", "rede", ColunasSint60A};

// Each entry is one statement made of adjacent literals that the compiler joins; the comma after
// the closing bracket ends it, and leaving one out would glue two inserts together. All banks
// start with the same cheque layout, meant to be adjusted for each one. The second line of the
// written amount is at 70,74 and the first at 48,74: the same left edge, 22 units lower.
constexpr const char* SementesBanco[] = {
    "insert into banco "
    "(codigo,descricao,EmitirLocal,Instrucao,ChequeValorTop,ChequeValorLeft,ChequeExtensoTop,"
    "ChequeExtensoLeft,ChequeNominalTop,ChequeNominalLeft,ChequeCidadeTop,ChequeCidadeLeft,ChequeDiaTop,"
    "ChequeDiaLeft,ChequeMesTop,ChequeMesLeft,ChequeAnoTop,ChequeAnoLeft,ChequeExtenso2Top,"
    "ChequeExtenso2Left) VALUES ('001','BANCO DO "
    "BRASIL','F','',14,516,48,74,122,27,188,257,126,133,189,508,188,622,70,74)",
    "insert into banco "
    "(codigo,descricao,EmitirLocal,Instrucao,ChequeValorTop,ChequeValorLeft,ChequeExtensoTop,"
    "ChequeExtensoLeft,ChequeNominalTop,ChequeNominalLeft,ChequeCidadeTop,ChequeCidadeLeft,ChequeDiaTop,"
    "ChequeDiaLeft,ChequeMesTop,ChequeMesLeft,ChequeAnoTop,ChequeAnoLeft,ChequeExtenso2Top,"
    "ChequeExtenso2Left) VALUES "
    "('356','REAL','F','',14,516,48,74,122,27,188,257,126,133,189,508,188,622,70,74)",
    "insert into banco "
    "(codigo,descricao,EmitirLocal,Instrucao,ChequeValorTop,ChequeValorLeft,ChequeExtensoTop,"
    "ChequeExtensoLeft,ChequeNominalTop,ChequeNominalLeft,ChequeCidadeTop,ChequeCidadeLeft,ChequeDiaTop,"
    "ChequeDiaLeft,ChequeMesTop,ChequeMesLeft,ChequeAnoTop,ChequeAnoLeft,ChequeExtenso2Top,"
    "ChequeExtenso2Left) VALUES ('104','CX ECONOMICA "
    "FEDERAL','F','',14,516,48,74,122,27,188,257,126,133,189,508,188,622,70,74)",
    "insert into banco "
    "(codigo,descricao,EmitirLocal,Instrucao,ChequeValorTop,ChequeValorLeft,ChequeExtensoTop,"
    "ChequeExtensoLeft,ChequeNominalTop,ChequeNominalLeft,ChequeCidadeTop,ChequeCidadeLeft,ChequeDiaTop,"
    "ChequeDiaLeft,ChequeMesTop,ChequeMesLeft,ChequeAnoTop,ChequeAnoLeft,ChequeExtenso2Top,"
    "ChequeExtenso2Left) VALUES ('641','BILBAO "
    "VIZCAYA','F','',14,516,48,74,122,27,188,257,126,133,189,508,188,622,70,74)",
    "insert into banco "
    "(codigo,descricao,EmitirLocal,Instrucao,ChequeValorTop,ChequeValorLeft,ChequeExtensoTop,"
    "ChequeExtensoLeft,ChequeNominalTop,ChequeNominalLeft,ChequeCidadeTop,ChequeCidadeLeft,ChequeDiaTop,"
    "ChequeDiaLeft,ChequeMesTop,ChequeMesLeft,ChequeAnoTop,ChequeAnoLeft,ChequeExtenso2Top,"
    "ChequeExtenso2Left) VALUES "
    "('422','SAFRA','F','',14,516,48,74,122,27,188,257,126,133,189,508,188,622,70,74)",
    "insert into banco "
    "(codigo,descricao,EmitirLocal,Instrucao,ChequeValorTop,ChequeValorLeft,ChequeExtensoTop,"
    "ChequeExtensoLeft,ChequeNominalTop,ChequeNominalLeft,ChequeCidadeTop,ChequeCidadeLeft,ChequeDiaTop,"
    "ChequeDiaLeft,ChequeMesTop,ChequeMesLeft,ChequeAnoTop,ChequeAnoLeft,ChequeExtenso2Top,"
    "ChequeExtenso2Left) VALUES "
    "('347','SUDAMERIS','F','',14,516,48,74,122,27,188,257,126,133,189,508,188,622,70,74)",
    "insert into banco "
    "(codigo,descricao,EmitirLocal,Instrucao,ChequeValorTop,ChequeValorLeft,ChequeExtensoTop,"
    "ChequeExtensoLeft,ChequeNominalTop,ChequeNominalLeft,ChequeCidadeTop,ChequeCidadeLeft,ChequeDiaTop,"
    "ChequeDiaLeft,ChequeMesTop,ChequeMesLeft,ChequeAnoTop,ChequeAnoLeft,ChequeExtenso2Top,"
    "ChequeExtenso2Left) VALUES ('215','AMERICA DO "
    "SUL','F','',14,516,48,74,122,27,188,257,126,133,189,508,188,622,70,74)",
    "insert into banco "
    "(codigo,descricao,EmitirLocal,Instrucao,ChequeValorTop,ChequeValorLeft,ChequeExtensoTop,"
    "ChequeExtensoLeft,ChequeNominalTop,ChequeNominalLeft,ChequeCidadeTop,ChequeCidadeLeft,ChequeDiaTop,"
    "ChequeDiaLeft,ChequeMesTop,ChequeMesLeft,ChequeAnoTop,ChequeAnoLeft,ChequeExtenso2Top,"
    "ChequeExtenso2Left) VALUES "
    "('399','BAMERINDUS','F','',14,516,48,74,122,27,188,257,126,133,189,508,188,622,70,74)",
    "insert into banco "
    "(codigo,descricao,EmitirLocal,Instrucao,ChequeValorTop,ChequeValorLeft,ChequeExtensoTop,"
    "ChequeExtensoLeft,ChequeNominalTop,ChequeNominalLeft,ChequeCidadeTop,ChequeCidadeLeft,ChequeDiaTop,"
    "ChequeDiaLeft,ChequeMesTop,ChequeMesLeft,ChequeAnoTop,ChequeAnoLeft,ChequeExtenso2Top,"
    "ChequeExtenso2Left) VALUES "
    "('008','MERIDIONAL','F','',14,516,48,74,122,27,188,257,126,133,189,508,188,622,70,74)",
    "insert into banco "
    "(codigo,descricao,EmitirLocal,Instrucao,ChequeValorTop,ChequeValorLeft,ChequeExtensoTop,"
    "ChequeExtensoLeft,ChequeNominalTop,ChequeNominalLeft,ChequeCidadeTop,ChequeCidadeLeft,ChequeDiaTop,"
    "ChequeDiaLeft,ChequeMesTop,ChequeMesLeft,ChequeAnoTop,ChequeAnoLeft,ChequeExtenso2Top,"
    "ChequeExtenso2Left) VALUES "
    "('230','BANDEIRANTES','F','',14,516,48,74,122,27,188,257,126,133,189,508,188,622,70,74)",
    "insert into banco "
    "(codigo,descricao,EmitirLocal,Instrucao,ChequeValorTop,ChequeValorLeft,ChequeExtensoTop,"
    "ChequeExtensoLeft,ChequeNominalTop,ChequeNominalLeft,ChequeCidadeTop,ChequeCidadeLeft,ChequeDiaTop,"
    "ChequeDiaLeft,ChequeMesTop,ChequeMesLeft,ChequeAnoTop,ChequeAnoLeft,ChequeExtenso2Top,"
    "ChequeExtenso2Left) VALUES ('351','BOZZANO "
    "SIMONSEN','F','',14,516,48,74,122,27,188,257,126,133,189,508,188,622,70,74)",
    "insert into banco "
    "(codigo,descricao,EmitirLocal,Instrucao,ChequeValorTop,ChequeValorLeft,ChequeExtensoTop,"
    "ChequeExtensoLeft,ChequeNominalTop,ChequeNominalLeft,ChequeCidadeTop,ChequeCidadeLeft,ChequeDiaTop,"
    "ChequeDiaLeft,ChequeMesTop,ChequeMesLeft,ChequeAnoTop,ChequeAnoLeft,ChequeExtenso2Top,"
    "ChequeExtenso2Left) VALUES "
    "('033','BANESPA','F','',14,516,48,74,122,27,188,257,126,133,189,508,188,622,70,74)",
    "insert into banco "
    "(codigo,descricao,EmitirLocal,Instrucao,ChequeValorTop,ChequeValorLeft,ChequeExtensoTop,"
    "ChequeExtensoLeft,ChequeNominalTop,ChequeNominalLeft,ChequeCidadeTop,ChequeCidadeLeft,ChequeDiaTop,"
    "ChequeDiaLeft,ChequeMesTop,ChequeMesLeft,ChequeAnoTop,ChequeAnoLeft,ChequeExtenso2Top,"
    "ChequeExtenso2Left) VALUES "
    "('028','BANEB','F','',14,516,48,74,122,27,188,257,126,133,189,508,188,622,70,74)",
    "insert into banco "
    "(codigo,descricao,EmitirLocal,Instrucao,ChequeValorTop,ChequeValorLeft,ChequeExtensoTop,"
    "ChequeExtensoLeft,ChequeNominalTop,ChequeNominalLeft,ChequeCidadeTop,ChequeCidadeLeft,ChequeDiaTop,"
    "ChequeDiaLeft,ChequeMesTop,ChequeMesLeft,ChequeAnoTop,ChequeAnoLeft,ChequeExtenso2Top,"
    "ChequeExtenso2Left) VALUES "
    "('029','BANERJ','F','',14,516,48,74,122,27,188,257,126,133,189,508,188,622,70,74)",
    "insert into banco "
    "(codigo,descricao,EmitirLocal,Instrucao,ChequeValorTop,ChequeValorLeft,ChequeExtensoTop,"
    "ChequeExtensoLeft,ChequeNominalTop,ChequeNominalLeft,ChequeCidadeTop,ChequeCidadeLeft,ChequeDiaTop,"
    "ChequeDiaLeft,ChequeMesTop,ChequeMesLeft,ChequeAnoTop,ChequeAnoLeft,ChequeExtenso2Top,"
    "ChequeExtenso2Left) VALUES "
    "('341','ITAÚ','F','',14,516,48,74,122,27,188,257,126,133,189,508,188,622,70,74)",
    "insert into banco "
    "(codigo,descricao,EmitirLocal,Instrucao,ChequeValorTop,ChequeValorLeft,ChequeExtensoTop,"
    "ChequeExtensoLeft,ChequeNominalTop,ChequeNominalLeft,ChequeCidadeTop,ChequeCidadeLeft,ChequeDiaTop,"
    "ChequeDiaLeft,ChequeMesTop,ChequeMesLeft,ChequeAnoTop,ChequeAnoLeft,ChequeExtenso2Top,"
    "ChequeExtenso2Left) VALUES "
    "('282','BBC','F','',14,516,48,74,122,27,188,257,126,133,189,508,188,622,70,74)",
    "insert into banco "
    "(codigo,descricao,EmitirLocal,Instrucao,ChequeValorTop,ChequeValorLeft,ChequeExtensoTop,"
    "ChequeExtensoLeft,ChequeNominalTop,ChequeNominalLeft,ChequeCidadeTop,ChequeCidadeLeft,ChequeDiaTop,"
    "ChequeDiaLeft,ChequeMesTop,ChequeMesLeft,ChequeAnoTop,ChequeAnoLeft,ChequeExtenso2Top,"
    "ChequeExtenso2Left) VALUES "
    "('291','BCN','F','',14,516,48,74,122,27,188,257,126,133,189,508,188,622,70,74)",
    "insert into banco "
    "(codigo,descricao,EmitirLocal,Instrucao,ChequeValorTop,ChequeValorLeft,ChequeExtensoTop,"
    "ChequeExtensoLeft,ChequeNominalTop,ChequeNominalLeft,ChequeCidadeTop,ChequeCidadeLeft,ChequeDiaTop,"
    "ChequeDiaLeft,ChequeMesTop,ChequeMesLeft,ChequeAnoTop,ChequeAnoLeft,ChequeExtenso2Top,"
    "ChequeExtenso2Left) VALUES "
    "('409','UNIBANCO','F','',14,516,48,74,122,27,188,257,126,133,189,508,188,622,70,74)",
    "insert into banco "
    "(codigo,descricao,EmitirLocal,Instrucao,ChequeValorTop,ChequeValorLeft,ChequeExtensoTop,"
    "ChequeExtensoLeft,ChequeNominalTop,ChequeNominalLeft,ChequeCidadeTop,ChequeCidadeLeft,ChequeDiaTop,"
    "ChequeDiaLeft,ChequeMesTop,ChequeMesLeft,ChequeAnoTop,ChequeAnoLeft,ChequeExtenso2Top,"
    "ChequeExtenso2Left) VALUES "
    "('237','BRADESCO','F','',14,516,48,74,122,27,188,257,126,133,189,508,188,622,70,74)",
    "insert into banco "
    "(codigo,descricao,EmitirLocal,Instrucao,ChequeValorTop,ChequeValorLeft,ChequeExtensoTop,"
    "ChequeExtensoLeft,ChequeNominalTop,ChequeNominalLeft,ChequeCidadeTop,ChequeCidadeLeft,ChequeDiaTop,"
    "ChequeDiaLeft,ChequeMesTop,ChequeMesLeft,ChequeAnoTop,ChequeAnoLeft,ChequeExtenso2Top,"
    "ChequeExtenso2Left) VALUES "
    "('453','RURAL','F','',14,516,48,74,122,27,188,257,126,133,189,508,188,622,70,74)",
    "insert into banco "
    "(codigo,descricao,EmitirLocal,Instrucao,ChequeValorTop,ChequeValorLeft,ChequeExtensoTop,"
    "ChequeExtensoLeft,ChequeNominalTop,ChequeNominalLeft,ChequeCidadeTop,ChequeCidadeLeft,ChequeDiaTop,"
    "ChequeDiaLeft,ChequeMesTop,ChequeMesLeft,ChequeAnoTop,ChequeAnoLeft,ChequeExtenso2Top,"
    "ChequeExtenso2Left) VALUES "
    "('033','SANTANDER','F','',14,516,48,74,122,27,188,257,126,133,189,508,188,622,70,74)",
};
// These rows name no number, company or code. CompletarPlanoContas supplies those after the
// insert, so this list must not be used without it.
constexpr const char* SementesCcustop[] = {
    "insert into ccustop (descricao,ativo,tipox) VALUES ('ADMINISTRATIVO','S','D')",
    "insert into ccustop (descricao,ativo,tipox) VALUES ('PESSOAL','S','D')",
    "insert into ccustop (descricao,ativo,tipox) VALUES ('DESPESAS','S','D')",
    "insert into ccustop (descricao,ativo,tipox) VALUES ('COMPRAS','S','D')",
    "insert into ccustop (descricao,ativo,tipox) VALUES ('COMERCIAL','S','R')",
    "insert into ccustop (descricao,ativo,tipox) VALUES ('VENDAS','S','R')",
};
// The last entry carries the type 'A', unlike the 'D' and 'R' of the others, so code that reads
// tipox has to expect three letters here and not two.
constexpr const char* SementesCcustos[] = {
    "insert into ccustos (descricao,ativo,tipox) VALUES ('ALUGUEL','S','D')",
    "insert into ccustos (descricao,ativo,tipox) VALUES ('COMPRA','S','D')",
    "insert into ccustos (descricao,ativo,tipox) VALUES ('FRETE','S','D')",
    "insert into ccustos (descricao,ativo,tipox) VALUES ('TELEFONE','S','D')",
    "insert into ccustos (descricao,ativo,tipox) VALUES ('ELETRICIDADE','S','D')",
    "insert into ccustos (descricao,ativo,tipox) VALUES ('FGTS','S','D')",
    "insert into ccustos (descricao,ativo,tipox) VALUES ('INSS','S','D')",
    "insert into ccustos (descricao,ativo,tipox) VALUES ('FERIAS','S','D')",
    "insert into ccustos (descricao,ativo,tipox) VALUES ('SALARIO','S','D')",
    "insert into ccustos (descricao,ativo,tipox) VALUES ('VENDA DE PRODUTOS','S','R')",
    "insert into ccustos (descricao,ativo,tipox) VALUES ('SERVICOS PRESTADOS','S','A')",
};

// Lasting numbers and empty texts in place of nulls for the two levels of the plan of accounts.
void CompletarPlanoContas(const QString& tabela, const QString& numero)
{
    // The row's own recno becomes its number, which cannot clash with that of another row numbered
    // the same way. A row with recno 7 and no number gets 7, while one already numbered 3 keeps 3,
    // so references to it hold. Null and zero both count as missing. Table and column names go
    // into the statement unquoted, so callers must pass fixed names.
    ExecutaSql("update " + tabela + " set " + numero + "=recno where " + numero + " is null or " + numero +
               "=0");
    // In SQL a null matches neither an equality nor an inequality, so a filter on one of these
    // columns would silently miss the row. Both names are given to one arg call, which puts the
    // table at %1 and the column at both places marked %2.
    for (const char* coluna : {"empresa", "ativo", "codigo"})
        ExecutaSql(QString("update %1 set %2='' where %2 is null").arg(tabela, coluna));
}

// Unlike its history, a live entry is numbered from its own recno. The steps run from removal to
// repair, so no work is spent on rows that are about to go.
void CriaRecPag(Connection* conexao)
{
    CriarTabela(TabelaRecPag, conexao);
    // This deletes data each time the routine runs: an entry saved without a type is gone after
    // the next run. Only null counts, so a row with any other content in that column stays.
    ExecutaSql("delete from recpag where tipo is null");
    // A null original amount marks an entry that has neither of the two values, and both are
    // filled at once. One expected at 150.00 and due on 10 March gets 150.00 as its original
    // amount and 10 March as its accrual date. Any accrual date already in such a row is
    // overwritten, while a row that has its original amount is not touched at all.
    ExecutaSql("update recpag set valororiginal=valorprevisto,datacompetencia=datavencimento where "
               "valororiginal is null");
    // The number follows the entry into the history, where CriaHstConta takes the highest one of
    // both tables as its starting point.
    ExecutaSql("update recpag set id_recpag=recno where id_recpag is null or id_recpag=0");
}

// History entries without a number are numbered, in recno order, above every number that the
// live and the history tables hold; one statement, so that no number is drawn twice.
void CriaHstConta(Connection* conexao)
{
    // Adds what an older history table lacks, including id_recpag, which the query right after it
    // reads.
    CriarTabela(TabelaHstConta, conexao);
    // The reads below go through the network database's own connection, whichever connection was
    // handed in for creating the table.
    Connection* rede = &QvDbGlobal().Rede;
    // One unnumbered row is enough to know that there is work, so the search stops at the first.
    // In the usual case there is none, and the two maximum queries and the update are skipped.
    // Only null counts here, whereas `recpag` also treats zero as missing.
    if (PrimeiroCampoSql("select recno from hstconta where id_recpag is null limit 0,1", rede).isEmpty())
        return;
    // The highest number comes back as text and is turned into an integer. For a table without
    // rows, or with no numbers yet, SQL gives null as the maximum, so there are no digits to
    // convert.
    const auto maior = [rede](const char* tabela) {
        return TextoParaInteiro(PrimeiroCampoSql(QString("select max(id_recpag) from %1").arg(tabela), rede));
    };
    // Both tables count because an entry keeps its number when it moves between them. With 120 as
    // the highest in `recpag` and 95 in `hstconta`, numbering starts from 120; starting from 95
    // would hand out numbers that live entries already use.
    const qint64 inicio = std::max(maior("recpag"), maior("hstconta"));
    // The inner query counts the unnumbered rows from 1, so with a start of 120 they get 121, 122
    // and so on, without gaps. Reading the rows through a joined subquery lets MySQL change the
    // same table it selects from. The server must support window functions for row_number.
    ExecutaSql("update hstconta h join (select recno,row_number() over (order by recno) as n from hstconta "
               "where id_recpag is null) x on h.recno=x.recno set h.id_recpag=" +
               QString::number(inicio) + "+x.n");
}

// Makes sure there is at least one account to work with, then gives every account the number by
// which other tables refer to it.
void CriaConta(Connection* conexao)
{
    CriarTabela(TabelaConta, conexao);
    // A new table starts with one active account named CAIXA. The defaults below are for the other
    // case, when the call returns false, and complete accounts that were already there. The single
    // statement is wrapped in an array because the seeds are passed as a list.
    if (!SemearTabelaVazia(
            "conta", "clienteconta",
            std::array{"insert into conta (ativa,clienteconta,tipo,limite) VALUES ('S','CAIXA','C','0')"})) {
        // Each pair is a column and the value it gets where it has none. A choice already made
        // stays: an account with ativavendas set to 'N' is not switched back on.
        const std::pair<const char*, const char*> padroes[] = {
            {"ativa", "S"}, {"ativavendas", "S"}, {"tipoinscricao", "F"}, {"tipo", "C"}};
        // One update for each column, so an account that lacks only its tipoinscricao gets that
        // value and keeps the other three.
        for (const auto& [coluna, valor] : padroes)
            ExecutaSql(QString("update conta set %1=").arg(coluna) + ColocarAspas(valor) +
                       QString(" where %1=").arg(coluna) + ColocarAspas("") +
                       QString(" or %1 is null").arg(coluna));
    }
    // Kept in a variable because it may be run twice below. As with the plan of accounts, the
    // row's recno serves as its number.
    const QString numerar =
        "update conta set id_ContaCorrente=recno where id_ContaCorrente is null or id_ContaCorrente=0";
    ExecutaSql(numerar);
    // The numbering is checked by reading the table back, and repeated once if a row is still
    // without a number. An account left without one could not be found through id_ContaCorrente.
    // This is a single second attempt, not a loop, so it cannot hang the creation of the tables.
    if (!PrimeiroCampoSql("select recno from conta where id_ContaCorrente is null or id_ContaCorrente=0",
                          &QvDbGlobal().Rede)
             .isEmpty())
        ExecutaSql(numerar);
}

// The banks go in only while the table is empty. Once it has rows, a changed cheque layout stays
// as the user left it and a deleted bank does not come back; equally, a bank added to the list
// above does not reach existing databases.
void CriaBanco(Connection* conexao)
{
    CriarTabela(TabelaBanco, conexao);
    SemearTabelaVazia("banco", "codigo", SementesBanco);
}

// The completing step runs last and on each call, not only after seeding. In that way it reaches
// both the rows just inserted and those that were saved without a number.
void CriaCcustop(Connection* conexao)
{
    CriarTabela(TabelaCcustop, conexao);
    SemearTabelaVazia("ccustop", "descricao", SementesCcustop);
    CompletarPlanoContas("ccustop", "id_CentroResultado");
}

void CriaCcustos(Connection* conexao)
{
    // An older, wider description column keeps its width (a stored size is only ever widened),
    // and its texts stay whole: cut to 30 characters they would no longer name the entries of
    // `recpag` and the settings that hold the full description, nor tell apart two that begin alike.
    CriarTabela(TabelaCcustos, conexao);
    // The seeds are for an empty table only, so a shop's own plan is never mixed with them. They
    // have to precede the completing step, which gives them their id_PlanoConta.
    SemearTabelaVazia("ccustos", "descricao", SementesCcustos);
    CompletarPlanoContas("ccustos", "id_PlanoConta");
}

// A new natures table is filled from the natures script that ships with the program; a table
// with rows has the points taken out of its codes wherever the system stores a nature.
void CriaNatureza(Connection* conexao)
{
    // The table has to exist before the test for rows, which decides between loading the script
    // and cleaning the codes.
    CriarTabela(TabelaNatureza, conexao);
    // This path ends the routine, so the codes stay as the script wrote them during this run. The
    // point removal is reached only in a run that finds rows in the table.
    if (TabelaVazia("natureza")) {
        ExecutarScriptCarga("natureza.txt", "natureza");
        return;
    }
    // Each pair is a table and a column that holds a nature code; `estoque` appears twice because
    // it has two such columns. A new column that stores a nature has to be added here, or its
    // dotted codes would no longer equal the plain ones in `natureza`. The listed tables must
    // already exist when this runs.
    const std::pair<const char*, const char*> colunas[] = {
        {"natureza", "codigo"},         {"venda", "natureza"},
        {"vendadet", "natureza"},       {"os", "natureza"},
        {"osdet", "natureza"},          {"estoque", "natureza"},
        {"estoque", "naturezaentrada"}, {"configgeral", "caixacfopnfcecab"},
    };
    // A stored 5.102 becomes 5102, the same on both sides of a comparison. There is no condition,
    // so every row is covered on each run, but a code without points comes out unchanged and a
    // null stays null, which makes repeating it harmless.
    for (const auto& [tabela, coluna] : colunas)
        ExecutaSql(QString("UPDATE %1 SET %2 = REPLACE(%2,").arg(tabela, coluna) + ColocarAspas(".") + "," +
                   ColocarAspas("") + ")");
}

void CriaSint60A(Connection* conexao)
{
    CriarTabela(TabelaSint60A, conexao);
    // MySQL can hold a zero date as well as a null one, and both mean here that the day of
    // movement is missing. Such a row takes its day of issue, so a selection by movement date
    // finds it too. A movement date that differs from the issue date is kept.
    ExecutaSql("update sint60a set dataMovimento=Emissao where dataMovimento=0 or dataMovimento is null");
}

// Each row joins a name, the function to run and the declaration it works on, and all three must
// speak of the same table. AplicarDeclaracao takes the declaration as a template argument, so it
// gives a plain function of the same type as the handwritten ones. CriaRecPag stands before
// CriaHstConta, which reads the highest number of `recpag`; keep that order when adding rows.
const RotinaCriacao ListaRotinasFinancas[] = {
    {"CriaRecPag", CriaRecPag, &TabelaRecPag},
    {"CriaHstConta", CriaHstConta, &TabelaHstConta},
    {"CriaBordero", AplicarDeclaracao<TabelaBordero>, &TabelaBordero},
    {"CriaRemessaBoleto", AplicarDeclaracao<TabelaRemessaBoleto>, &TabelaRemessaBoleto},
    {"CriaHstCobra", AplicarDeclaracao<TabelaHstCobra>, &TabelaHstCobra},
    {"CriaRateio", AplicarDeclaracao<TabelaRateio>, &TabelaRateio},
    {"CriaCaixa", AplicarDeclaracao<TabelaCaixa>, &TabelaCaixa},
    {"CriaCaixaHst", AplicarDeclaracao<TabelaCaixaHst>, &TabelaCaixaHst},
    {"CriaConta", CriaConta, &TabelaConta},
    {"CriaDocConta", AplicarDeclaracao<TabelaDocConta>, &TabelaDocConta},
    {"CriaBanco", CriaBanco, &TabelaBanco},
    {"CriaCcustop", CriaCcustop, &TabelaCcustop},
    {"CriaCcustos", CriaCcustos, &TabelaCcustos},
    {"CriaNatureza", CriaNatureza, &TabelaNatureza},
    {"CriaNatMovi", AplicarDeclaracao<TabelaNatMovi>, &TabelaNatMovi},
    {"CriaSint60A", CriaSint60A, &TabelaSint60A},
};

} // namespace

// The list itself is private to this unit and is reached only through here. The span does not copy
// it, but the list lasts as long as the program, so the caller may keep the span.
std::span<const RotinaCriacao> RotinasFinancas()
{
    return ListaRotinasFinancas;
}

// The payment forms are listed apart because their routine is a member of TGenericoDb: it is held
// as a pointer to a member and needs an object to be called, which the function type of the other
// list cannot express.
std::span<const RotinaTabela> RotinasTabelasFinanceiro()
{
    // It has to be static, because the returned span only points at these elements; an ordinary
    // local array would be gone once the function returns.
    static constexpr RotinaTabela rotinas[] = {
        {"CriaFormaPag", &TGenericoDb::CriaFormaPag},
    };
    return rotinas;
}
