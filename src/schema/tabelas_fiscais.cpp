// Fiscal tables.
#include "core/db/query_routines.h"
#include "core/db/statement_routines.h"
#include "core/db/table_declaration.h"
#include "core/text/conversoes.h"
#include "schema/declaracao_tabela.h"
#include "schema/generico_db.h"
#include "schema/scripts_carga.h"
#include "schema/table_registry.h"

// The approximate-tax rates of one state by NCM/NBS code, on this machine's database. The
// rows come only from the IBPT import, so the table is always made anew and empty; it has
// no recno, the rows being replaced whole by each import.
void TGenericoDb::CriaIbptax(Connection* conexao, const QString& sufixo)
{
    // The suffix is appended as it comes, with no separator, so a suffix of "SP" gives the table
    // ibptaxSP. The same string must go to both the drop and the creation below, which is why it
    // is built once.
    const QString tabela = "ibptax" + sufixo;
    // The drop has to come before the creation: with the old table still in place, rates from an
    // earlier import could remain beside the new ones. After this line the state has no rates
    // until the import has run again.
    ApagarTabelaLocal(tabela);
    // The column list is handed over without a table name, and CriaArquivoSql below gets the name
    // without the columns. The two calls therefore meet through state held outside this method,
    // and no other table's declaration may come between them.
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
    // TipoBancoLocal sends this table to the local database, while the declarations further down
    // all carry "rede". That difference is why ibptax is built by hand here and not through a
    // DeclaracaoTabela.
    CriaArquivoSql(TipoBancoLocal, tabela, conexao);
}

namespace {

// Each entry gives name, type and, where the type needs one, size; int, datetime and longblob go
// without. This array serves both danfe and danfehst, so a column added, widened or removed here
// changes both tables. The sent and the cancelled XML have their own blobs, so storing a
// cancellation need not overwrite the document it cancels.
constexpr Coluna ColunasDanfe[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"Maquina", "varchar", "2"},
    {"cliente", "varchar", "60"},
    {"NotaFiscal", "varchar", "10"},
    {"Danfe", "varchar", "150"},
    {"xmlx", "longblob"},
    {"xmlx_cancelado", "longblob"},
    {"Numero", "varchar", "20"},
    {"ambiente", "varchar", "20"},
    {"autorizacao", "varchar", "20"},
    {"nRegDPEC", "varchar", "70"},
    {"DhRegDPEC", "varchar", "20"},
    {"DataHora", "datetime"},
    {"TipoNfcNfe", "varchar", "3"},
    {"QtTentou", "int"},
};
// Each entry is an index name followed by its columns, separated by commas, in index order. The
// order matters: an index on empresa,numero helps a search by company, or by company and number,
// but not one by number alone. Column names are matched regardless of case, so empresa here is the
// column declared as Empresa.
constexpr Indice IndicesDanfe[] = {
    {"NotaFiscal", "empresa,NotaFiscal"},
    // A note's number drawn from the shared counter is looked for under every company (is it taken
    // already?): without this the look scans every note stored, at every note issued.
    {"NotaFiscalSemEmpresa", "NotaFiscal"},
    {"Danfe", "empresa,Danfe"},
    {"numero", "empresa,numero"},
};
// The declaration ties the table name to its column and index arrays. It has to be a
// namespace-level object, since the list at the end stores its address and, for the plain tables,
// AplicarDeclaracao takes the object itself as a template argument.
const DeclaracaoTabela TabelaDanfe{"danfe", "rede", ColunasDanfe, IndicesDanfe};

// The history table has the same columns and indexes as danfe, so a row can be moved across column
// by column. It is created by the generic routine, so the filling of empty ambiente values done by
// CriaDanfe does not touch it.
const DeclaracaoTabela TabelaDanfehst{"danfehst", "rede", ColunasDanfe, IndicesDanfe};

// A correction is tied to its note by the danfe text, not by a row number, so the column keeps the
// width of 150 that Danfe has in the danfe table. A narrower column here could cut the value and
// break the match. nSeqEvento tells apart several corrections of one note.
constexpr Coluna ColunasDanfecc[] = {
    {"Recno", "int"},      {"danfe", "varchar", "150"}, {"Correcao", "varchar", "1000"},
    {"nSeqEvento", "int"}, {"xmlResp", "longblob"},
};
// This index starts with the note itself, with no company before it, because danfecc has no
// Empresa column.
constexpr Indice IndicesDanfecc[] = {
    {"Danfecc", "Danfe"},
};
const DeclaracaoTabela TabelaDanfecc{"danfecc", "rede", ColunasDanfecc, IndicesDanfecc};

// One row carries up to three XML texts: the sale, the authorised document and the cancelled one.
// DataHora and DataHoraCancel are likewise separate, so a cancellation leaves the original time
// readable.
constexpr Coluna ColunasDanfeCFe[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"Numero", "varchar", "20"},
    {"Maquina", "varchar", "2"},
    {"data", "date"},
    {"DataHora", "datetime"},
    {"DataHoraCancel", "datetime"},
    {"cliente", "varchar", "60"},
    {"cnf", "varchar", "6"},
    {"NR_SAT", "varchar", "60"},
    {"CHV_CFE", "varchar", "50"},
    {"xmlvenda", "longblob"},
    {"xmlautorizado", "longblob"},
    {"xmlcancelado", "longblob"},
    {"ambiente", "varchar", "20"},
};
// All three indexes lead with empresa, so a query on cnf, CHV_CFE or numero should name the
// company too; without it none of them narrows the search.
constexpr Indice IndicesDanfeCFe[] = {
    {"empcnf", "empresa,cnf"},
    {"empchv", "empresa,CHV_CFE"},
    {"empnum", "empresa,numero"},
};
const DeclaracaoTabela TabelaDanfeCFe{"danfecfe", "rede", ColunasDanfeCFe, IndicesDanfeCFe};

// chavedfe is 44 wide, exactly the length of an NF-e access key, so it has no room for a prefix or
// for separators. nf is an int: a note number has at most nine digits, and 999999999 is well below
// the 32-bit limit of 2147483647.
constexpr Coluna ColunasDanfeManifesto[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"fornec_cnpj", "varchar", "15"},
    {"fornec_ie", "varchar", "15"},
    {"dhEmi", "datetime"},
    {"situacao", "varchar", "15"},
    {"xml", "longblob"},
    {"nf", "int"},
    {"chavedfe", "varchar", "44"},
    {"cstat", "int"},
    // The distribution's sequence numbers run past 32 bits: 64-bit, widened on existing tables.
    {"nsu", "bigint", "20"},
    {"manifdestconfirmacao", "varchar", "1"},
};
// The index names do not tell what they cover: empcodse is company plus supplier CNPJ, and
// empcodbarse is the access key alone. The key can therefore be looked up without knowing the
// company, while a search by nsu needs the company first.
constexpr Indice IndicesDanfeManifesto[] = {
    {"empcodse", "empresa,fornec_cnpj"},
    {"empcodbarse", "chavedfe"},
    {"empnsu", "empresa,nsu"},
};
const DeclaracaoTabela TabelaDanfeManifesto{"danfemanifesto", "rede", ColunasDanfeManifesto,
                                            IndicesDanfeManifesto};

// id_cte is a number of its own beside Recno, and the impostocte table carries a column of the
// same name for its tax rows. Sizes such as 13,2 mean thirteen digits in all with two after the
// point, so vTPrest holds up to 99999999999.99.
constexpr Coluna ColunasDanfeCTe[] = {
    {"Recno", "int"},
    {"id_cte", "int"},
    {"Operador", "varchar", "40"},
    {"Empresa", "varchar", "15"},
    {"serie", "varchar", "3"},
    {"nf", "varchar", "25"},
    {"rntrc", "varchar", "15"},
    {"ciot", "varchar", "15"},
    {"emissao", "datetime"},
    {"Natureza", "varchar", "5"},
    {"uf", "varchar", "2"},
    {"Cidade", "varchar", "30"},
    {"ufdescarregamento", "varchar", "2"},
    {"cidadedescarregamento", "varchar", "30"},
    {"tiposervico", "varchar", "30"},
    {"tipoemissao", "varchar", "30"},
    {"tipodataentrega", "varchar", "30"},
    {"tipohoraentrega", "varchar", "30"},
    {"tipotomador", "varchar", "30"},
    {"indicadortomador", "int"},
    {"tipocte", "varchar", "1"},
    {"dataentregainicio", "date"},
    {"dataentregafim", "date"},
    {"horaentregainicio", "time"},
    {"horaentregafim", "time"},
    {"xCaracAd", "varchar", "15"},
    {"xCaracSer", "varchar", "30"},
    {"xRota", "varchar", "10"},
    {"xOrig", "varchar", "15"},
    {"xDest", "varchar", "15"},
    {"fantasiatomador", "varchar", "60"},
    {"fantasiaremetente", "varchar", "60"},
    {"fantasiaexpedidor", "varchar", "60"},
    {"fantasiarecebedor", "varchar", "60"},
    {"fantasiadestinatario", "varchar", "60"},
    {"modalidade", "varchar", "12"},
    {"autorizacao", "varchar", "20"},
    {"codagendamentoporto", "varchar", "20"},
    {"ambiente", "varchar", "20"},
    {"CHV_CTe", "varchar", "50"},
    {"CHV_CTe_Referenciada", "varchar", "50"},
    {"dataemissreferenciada", "date"},
    {"CHV_CTe_complementar", "varchar", "50"},
    {"lota", "varchar", "1"},
    {"valortotalcarga", "double", "10,4"},
    {"propred", "varchar", "60"},
    {"xoutcat", "varchar", "30"},
    {"vTPrest", "double", "13,2"},
    {"vRec", "double", "13,2"},
    {"xml", "longblob"},
    {"xmlautorizado", "longblob"},
    {"xmlcancelado", "longblob"},
    {"observacao", "blob"},
    {"detalheretirada", "blob"},
};
// idcte finds a document from its id_cte without the company, as when coming from a row of
// impostocte. The other two serve searches within one company, by number or by key.
constexpr Indice IndicesDanfeCTe[] = {
    {"idcte", "id_cte"},
    {"empcnf", "empresa,nf"},
    {"empchv", "empresa,CHV_CTe"},
};
const DeclaracaoTabela TabelaDanfeCTe{"danfecte", "rede", ColunasDanfeCTe, IndicesDanfeCTe};

// The layout follows danfecte where the two overlap: an own id beside Recno, one wide key column,
// and separate blobs for the XML as built, authorised and cancelled. The columns are still a
// separate array, so a change wanted in both tables has to be made twice.
constexpr Coluna ColunasDanfeMdfe[] = {
    {"Recno", "int"},
    {"id_mdfe", "int"},
    {"Empresa", "varchar", "15"},
    {"Numero", "varchar", "20"},
    {"serie", "varchar", "3"},
    {"nf", "varchar", "25"},
    {"id_veiculo", "int"},
    {"rntrc", "varchar", "15"},
    {"ciot", "varchar", "15"},
    {"emissao", "datetime"},
    {"inicioviagem", "datetime"},
    {"uf", "varchar", "2"},
    {"ufdescarregamento", "varchar", "2"},
    {"emitprestaservicotransp", "varchar", "30"},
    {"modalidade", "varchar", "12"},
    {"autorizacao", "varchar", "20"},
    {"codagendamentoporto", "varchar", "20"},
    {"ambiente", "varchar", "20"},
    {"CHV_MDFe", "varchar", "50"},
    {"valortotalcarga", "double", "10,4"},
    {"pesototalcarga", "double", "10,4"},
    {"undmedidapeso", "varchar", "5"},
    {"xml", "longblob"},
    {"xmlautorizado", "longblob"},
    {"xmlcancelado", "longblob"},
    {"observacao", "blob"},
    {"observacaofisco", "blob"},
};
// The names empcnf and empchv also occur in the danfecte indexes; they do not clash there because
// an index name in MySQL needs to be unique only within its table.
constexpr Indice IndicesDanfeMdfe[] = {
    {"idmdfe", "id_mdfe"},
    {"empcnf", "empresa,nf"},
    {"empchv", "empresa,CHV_MDFe"},
};
const DeclaracaoTabela TabelaDanfeMdfe{"danfemdfe", "rede", ColunasDanfeMdfe, IndicesDanfeMdfe};

// Both references here come in two parts: id_clifor with tabelacadastro, and id_movimento with
// tabelamov. The number alone is ambiguous, since row 10 may exist in more than one table, so the
// table name has to be stored and compared with it.
constexpr Coluna ColunasEnderecoDanfe[] = {
    {"recno", "int"},
    {"id_clifor", "int"},
    {"tabelacadastro", "varchar", "15"},
    {"tabelamov", "varchar", "15"},
    {"id_movimento", "int"},
    {"retiradaentrada", "int"},
};
// The index covers the movement's whole reference plus retiradaentrada, so the address of one kind
// for one movement is reached directly. A search by id_clifor gets no help from it.
constexpr Indice IndicesEnderecoDanfe[] = {
    {"indmovtabmov", "id_movimento,tabelamov,retiradaentrada"},
};
const DeclaracaoTabela TabelaEnderecoDanfe{"enderecodanfe", "rede", ColunasEnderecoDanfe,
                                           IndicesEnderecoDanfe};

// cnpj is 18 wide here, enough for the punctuated form 00.000.000/0000-00. Other tables keep a
// CNPJ in 14 characters, which takes the bare digits only, so a value copied from here to there
// may need its punctuation removed first.
constexpr Coluna ColunasNfeConhecimento[] = {
    {"Recno", "int"},
    {"numero", "varchar", "15"},
    {"empresa", "varchar", "15"},
    {"mesemis", "varchar", "7"},
    {"tipo", "varchar", "20"},
    {"chvacesso", "varchar", "50"},
    {"uf", "varchar", "2"},
    {"cnpj", "varchar", "18"},
    {"modelo", "varchar", "10"},
    {"serie", "varchar", "5"},
    {"numeronf", "varchar", "10"},
    {"inscestadual", "varchar", "20"},
    {"numecf", "varchar", "3"},
    {"numcoo", "varchar", "9"},
    {"export_nre", "varchar", "15"},
};
// The number leads and the company follows, the reverse of the danfe indexes, so this one also
// serves a search by number with no company given.
constexpr Indice IndicesNfeConhecimento[] = {
    {"NumEmp", "Numero,Empresa"},
};
const DeclaracaoTabela TabelaNfeConhecimento{"nfeconhecimento", "rede", ColunasNfeConhecimento,
                                             IndicesNfeConhecimento};

// id_tabela holds the number of an owner row and tipo says which kind of owner it is. The pair
// recurs in many of the tables below; reading by id_tabela alone can bring back rows that belong
// to an owner of another kind.
constexpr Coluna ColunasAutorizaDownload[] = {
    {"Recno", "int"},
    {"id_tabela", "int"},
    {"tipo", "varchar", "5"},
    {"cpf_cnpj", "varchar", "20"},
};
// ordemcoleta uses this array as well, so a change made here for autorizadownload changes the
// indexes of that table too, and the columns named must exist in both.
constexpr Indice IndicesAutorizaDownload[] = {
    {"idtabela", "id_tabela,tipo"},
};
const DeclaracaoTabela TabelaAutorizaDownload{"autorizadownload", "rede", ColunasAutorizaDownload,
                                              IndicesAutorizaDownload};

// These are the vehicle details of one sale item, tied to it by id_vendadet. The 17-character
// vehicle number goes in chassi; VIN is a single character and cannot hold it.
constexpr Coluna ColunasDetEspecificoVeicNovos[] = {
    {"recno", "int"},
    {"id_vendadet", "int"},
    {"tpop", "int"},
    {"chassi", "varchar", "17"},
    {"ccor", "varchar", "4"},
    {"xcor", "varchar", "40"},
    {"pot", "varchar", "4"},
    {"cilin", "varchar", "4"},
    {"pesol", "double", "16,4"},
    {"pesob", "double", "16,2"},
    {"nserie", "varchar", "9"},
    {"tpcomb", "varchar", "2"},
    {"nmotor", "varchar", "21"},
    {"cmt", "double", "16,4"},
    {"dist", "varchar", "4"},
    {"anomod", "int"},
    {"anofab", "int"},
    {"tppint", "varchar", "1"},
    {"tpveic", "int"},
    {"espveic", "int"},
    {"VIN", "varchar", "1"},
    {"condveic", "int"},
    {"cmod", "int"},
    {"ccordenatran", "int"},
    {"lota", "int"},
    {"tprest", "int"},
};
constexpr Indice IndicesDetEspecificoVeicNovos[] = {
    {"idpesquisa", "id_vendadet"},
};
const DeclaracaoTabela TabelaDetEspecificoVeicNovos{
    "detespecificoveicnovos", "rede", ColunasDetEspecificoVeicNovos, IndicesDetEspecificoVeicNovos};

// The referenced document can be given by id_referencia, by chave or by segundachave. The owner is
// the usual pair of id_tabela and tipo, so one owner can have several references, one per row.
constexpr Coluna ColunasNotaReferencia[] = {
    {"Recno", "int"},         {"id_tabela", "int"},       {"tipo", "varchar", "5"},
    {"id_referencia", "int"}, {"chave", "varchar", "60"}, {"segundachave", "varchar", "60"},
    {"pin", "varchar", "10"}, {"dPrev", "date"},
};
// The columns are the same as in IndicesAutorizaDownload, but the index is called idTipo.
// Replacing this array with the other would look equal and still change the index name declared
// for the table.
constexpr Indice IndicesNotaReferencia[] = {
    {"idTipo", "id_tabela,tipo"},
};
const DeclaracaoTabela TabelaNotaReferencia{"notareferencia", "rede", ColunasNotaReferencia,
                                            IndicesNotaReferencia};

// The parent is id_undtransporte rather than id_tabela, and for that reason the table cannot
// borrow one of the index arrays shared by its neighbours.
constexpr Coluna ColunasUnidadeTransporteCarga[] = {
    {"Recno", "int"},
    {"id_undtransporte", "int"},
    {"id_referencia", "int"},
    {"tipo", "varchar", "5"},
    {"destino", "varchar", "5"},
    {"tipotransporte", "varchar", "20"},
    {"identificacao", "varchar", "25"},
    {"qtderateada", "double", "10,4"},
};
// In spite of its name, the index is on id_undtransporte; the table has no id_tabela column.
constexpr Indice IndicesUnidadeTransporteCarga[] = {
    {"idtabela", "id_undtransporte"},
};
const DeclaracaoTabela TabelaUnidadeTransporteCarga{
    "unidadetransportecarga", "rede", ColunasUnidadeTransporteCarga, IndicesUnidadeTransporteCarga};

// The table must keep both id_tabela and tipo, because the index array it borrows names them. cnpj
// is 14 wide and fits the digits without punctuation.
constexpr Coluna ColunasOrdemColeta[] = {
    {"Recno", "int"},         {"id_tabela", "int"},   {"tipo", "varchar", "5"},  {"serie", "varchar", "3"},
    {"nocc", "varchar", "6"}, {"demi", "date"},       {"cnpj", "varchar", "14"}, {"cint", "varchar", "10"},
    {"ie", "varchar", "14"},  {"uf", "varchar", "2"}, {"fone", "varchar", "14"},
};
// The indexes are those of autorizadownload, so this table gets an index named idtabela on
// id_tabela,tipo.
const DeclaracaoTabela TabelaOrdemColeta{"ordemcoleta", "rede", ColunasOrdemColeta, IndicesAutorizaDownload};

// Two parties are kept apart here: cnpjfornecvale for the voucher's supplier and
// cnpjresponsavelpagto for whoever pays. Both are 20 wide, so a punctuated CNPJ of 18 characters
// fits.
constexpr Coluna ColunasValePedagio[] = {
    {"Recno", "int"},
    {"id_tabela", "int"},
    {"tipo", "varchar", "5"},
    {"cnpjfornecvale", "varchar", "20"},
    {"numcomprovantecompra", "varchar", "40"},
    {"cnpjresponsavelpagto", "varchar", "20"},
    {"valorvale", "double", "10,4"},
};
// condutores, relacaoreboque and localcargadescarga share this array, so any column added to it
// must exist in all four tables. tipo is left out of the index: a search by id_tabela and tipo
// finds the rows of the number first and then discards those of other kinds.
constexpr Indice IndicesValePedagio[] = {
    {"idtabela", "id_tabela"},
};
const DeclaracaoTabela TabelaValePedagio{"valepedagio", "rede", ColunasValePedagio, IndicesValePedagio};

constexpr Coluna ColunasCondutores[] = {
    {"Recno", "int"},          {"id_tabela", "int"},     {"tipo", "varchar", "5"},
    {"nome", "varchar", "40"}, {"Cpf", "varchar", "20"},
};
// A driver belongs to an owner row through id_tabela and tipo, so the same person is stored again
// for each document. The borrowed index reaches all the drivers of one owner number at once.
const DeclaracaoTabela TabelaCondutores{"condutores", "rede", ColunasCondutores, IndicesValePedagio};

// There are two state columns: ufveiculo sits with the plate and uf with the owner's data, and
// they may differ for one vehicle. cpfcnpj is 14 wide, taking a bare CNPJ of 14 digits or a CPF of
// 11, while a punctuated CNPJ would not fit. Capacity and tare are whole numbers, so fractions are
// lost.
constexpr Coluna ColunasVeiculoFiscal[] = {
    {"Recno", "int"},
    {"id_veiculo", "int"},
    {"tipoveiculo", "varchar", "20"},
    {"placa", "varchar", "10"},
    {"ufveiculo", "varchar", "2"},
    {"tipocarroceria", "varchar", "20"},
    {"tiporodado", "varchar", "20"},
    {"capacidadekg", "int"},
    {"capacidadem3", "int"},
    {"tarakg", "int"},
    {"renavam", "varchar", "10"},
    {"tipoproprietario", "varchar", "20"},
    {"proprietario", "varchar", "60"},
    {"rntrc", "varchar", "15"},
    {"ciot", "varchar", "15"},
    {"cpfcnpj", "varchar", "14"},
    {"InscricaoEstadual", "varchar", "20"},
    {"uf", "varchar", "2"},
};
// A vehicle can be found by its number or by its plate, in both cases without a company, as the
// table has no company column.
constexpr Indice IndicesVeiculoFiscal[] = {
    {"idveiculo", "id_veiculo"},
    {"indplaca", "placa"},
};
const DeclaracaoTabela TabelaVeiculoFiscal{"veiculofiscal", "rede", ColunasVeiculoFiscal,
                                           IndicesVeiculoFiscal};

// Both id_veiculo and placa are stored, so the plate written here is a copy: changing it in
// veiculofiscal does not change the rows already saved in this table.
constexpr Coluna ColunasRelacaoReboque[] = {
    {"Recno", "int"},      {"id_tabela", "int"},       {"tipo", "varchar", "5"},
    {"id_veiculo", "int"}, {"placa", "varchar", "10"},
};
const DeclaracaoTabela TabelaRelacaoReboque{"relacaoreboque", "rede", ColunasRelacaoReboque,
                                            IndicesValePedagio};

// There is one row for each state of a route. No column holds the position along the way, so a
// reader that cares about the sequence has only Recno to sort by.
constexpr Coluna ColunasUfPercurso[] = {
    {"Recno", "int"},
    {"id_tabela", "int"},
    {"tipo", "varchar", "5"},
    {"uf", "varchar", "2"},
};
constexpr Indice IndicesUfPercurso[] = {
    {"idtabelaTipo", "id_tabela,tipo"},
};
const DeclaracaoTabela TabelaUfPercurso{"ufpercurso", "rede", ColunasUfPercurso, IndicesUfPercurso};

// Loading and unloading places share the table, and the one-character cargadescarga tells them
// apart. A query that leaves it out mixes both lists.
constexpr Coluna ColunasLocalcargadescarga[] = {
    {"Recno", "int"},
    {"id_tabela", "int"},
    {"tipo", "varchar", "5"},
    {"cargadescarga", "varchar", "1"},
    {"cidade", "varchar", "40"},
    {"uf", "varchar", "2"},
};
const DeclaracaoTabela TabelaLocalcargadescarga{"localcargadescarga", "rede", ColunasLocalcargadescarga,
                                                IndicesValePedagio};

// vCarga with 14,2 holds up to 999999999999.99. As the owner is a pair of id_tabela and tipo, a
// document may have several insurance rows.
constexpr Coluna ColunasSeguro[] = {
    {"Recno", "int"},           {"id_tabela", "int"},
    {"tipo", "varchar", "5"},   {"respSeg", "varchar", "20"},
    {"xSeg", "varchar", "60"},  {"nApol", "varchar", "20"},
    {"nAver", "varchar", "20"}, {"vCarga", "double", "14,2"},
};
// detalhecarga, obsfisco and obscontribuinte use this array too. It has tipo as second column,
// unlike IndicesValePedagio, so the rows of one owner are reached without reading those of another
// kind with the same number.
constexpr Indice IndicesSeguro[] = {
    {"pesqpadrao", "id_tabela,tipo"},
};
const DeclaracaoTabela TabelaSeguro{"seguro", "rede", ColunasSeguro, IndicesSeguro};

constexpr Coluna ColunasDetalheCarga[] = {
    {"Recno", "int"},           {"id_tabela", "int"},       {"tipo", "varchar", "5"},
    {"cunid", "varchar", "10"}, {"tpmed", "varchar", "20"}, {"qcarga", "double", "11,4"},
};
const DeclaracaoTabela TabelaDetalheCarga{"detalhecarga", "rede", ColunasDetalheCarga, IndicesSeguro};

// xtexto is 60 wide here and 160 in obscontribuinte, while the remaining columns are the same.
// That width is what keeps the two arrays separate; a text of 100 characters fits the other table
// but not this one.
constexpr Coluna ColunasObsFisco[] = {
    {"Recno", "int"},
    {"id_tabela", "int"},
    {"tipo", "varchar", "5"},
    {"xcampo", "varchar", "20"},
    {"xtexto", "varchar", "60"},
};
const DeclaracaoTabela TabelaObsFisco{"obsfisco", "rede", ColunasObsFisco, IndicesSeguro};

constexpr Coluna ColunasObsContribuinte[] = {
    {"Recno", "int"},
    {"id_tabela", "int"},
    {"tipo", "varchar", "5"},
    {"xcampo", "varchar", "20"},
    {"xtexto", "varchar", "160"},
};
const DeclaracaoTabela TabelaObsContribuinte{"obscontribuinte", "rede", ColunasObsContribuinte,
                                             IndicesSeguro};

// Names beginning with v are amounts with two decimals, and those beginning with p are percentages
// with four. So a vBC of 1000.00 at a pICMS of 12.0000 gives a vICMS of 120.00. The table has no
// company column: a row is reached from its document by id_cte.
constexpr Coluna ColunasImpostoCTe[] = {
    {"Recno", "int"},
    {"id_cte", "int"},
    {"CST", "varchar", "15"},
    {"vBC", "double", "10,2"},
    {"pRedBC", "double", "10,4"},
    {"pICMS", "double", "10,4"},
    {"vICMS", "double", "10,2"},
    {"vBCSTRet", "double", "10,2"},
    {"vICMSSTRet", "double", "10,2"},
    {"pICMSSTRet", "double", "10,4"},
    {"vCred", "double", "10,2"},
};
constexpr Indice IndicesImpostoCTe[] = {
    {"idcte", "id_cte"},
};
const DeclaracaoTabela TabelaImpostoCTe{"impostocte", "rede", ColunasImpostoCTe, IndicesImpostoCTe};

// The seed rows fill just Codigo and Descricao, so Empresa, the rates and the remaining columns
// stay at their defaults until someone sets them. Code reading this table must expect rows without
// a company or a rate.
constexpr Coluna ColunasTributo[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"Codigo", "varchar", "4"},
    {"Descricao", "varchar", "70"},
    {"Reducao", "double", "10,4"},
    {"ICMS", "double", "10,4"},
    {"CodigoFiscal", "varchar", "5"},
    {"tipotributo", "varchar", "1"},
    {"modbcst", "int"},
};
// No index array is passed, so the declaration asks for none beyond whatever the creation itself
// adds.
const DeclaracaoTabela TabelaTributo{"tributo", "rede", ColunasTributo};

constexpr Coluna ColunasTribipi[] = {
    {"Recno", "int"},
    {"Codigo", "varchar", "4"},
    {"Descricao", "varchar", "70"},
};
const DeclaracaoTabela TabelaTribipi{"tribipi", "rede", ColunasTribipi};

// Each contribution has a value and a rate column, and a second pair ending in st. Descricao is
// 160 wide against 70 in tributo and tribipi, because some seed texts are far longer: the one for
// code 61 alone has 109 characters.
constexpr Coluna ColunasTribpiscofins[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"Codigo", "varchar", "4"},
    {"Descricao", "varchar", "160"},
    {"isento", "varchar", "1"},
    {"valorpis", "double", "10,4"},
    {"aliquotapis", "double", "10,4"},
    {"valorcofins", "double", "10,4"},
    {"aliquotacofins", "double", "10,4"},
    {"valorpisst", "double", "10,4"},
    {"aliquotapisst", "double", "10,4"},
    {"valorcofinsst", "double", "10,4"},
    {"aliquotacofinsst", "double", "10,4"},
};
// The index supports a search by company and code. The seed rows name no company, so a search for
// them has to allow for an empty Empresa.
constexpr Indice IndicesTribpiscofins[] = {
    {"empcodtrib", "empresa,Codigo"},
};
const DeclaracaoTabela TabelaTribpiscofins{"tribpiscofins", "rede", ColunasTribpiscofins,
                                           IndicesTribpiscofins};

constexpr Coluna ColunasIpi[] = {
    {"Recno", "int"},
    {"CodigoIpi", "varchar", "2"},
    {"DescricaoIpi", "varchar", "50"},
};
constexpr Indice IndicesIpi[] = {
    {"CodigoIpi", "CodigoIpi"},
};
const DeclaracaoTabela TabelaIpi{"ipi", "rede", ColunasIpi, IndicesIpi};

// The four base and value columns are text, not numbers: they hold what is to be worked out for a
// CFOP, so a reader has to evaluate them before using the result. The size of 6 for cfop takes
// both 5102 and 5.102.
constexpr Coluna ColunasImpostoFormula[] = {
    {"Recno", "int"},
    {"empresa", "varchar", "15"},
    {"cfop", "varchar", "6"},
    {"baseicms", "varchar", "255"},
    {"valoricms", "varchar", "255"},
    {"baseicmsst", "varchar", "255"},
    {"valoricmsst", "varchar", "255"},
};
const DeclaracaoTabela TabelaImpostoFormula{"impostoformula", "rede", ColunasImpostoFormula};

// crt, cfopxml and sittribxml describe what the incoming XML says, and the last three columns give
// what to use in its place. All the codes are text 5 characters wide; compare them in the same
// written form, since 5102 and 5.102 are different strings.
constexpr Coluna ColunasTabelaRelacaoXmlentrada[] = {
    {"Recno", "int"},
    {"crt", "int"},
    {"cfopxml", "varchar", "5"},
    {"sittribxml", "varchar", "5"},
    {"cfopmovimento", "varchar", "5"},
    {"sittribcadastro", "varchar", "5"},
    {"cfopcadastrosaida", "varchar", "5"},
};
// The index follows the order of the look-up: crt first, then cfopxml, then sittribxml. It also
// serves a search by the first one or two of these, but not one that leaves crt out.
constexpr Indice IndicesTabelaRelacaoXmlentrada[] = {
    {"geral", "crt,cfopxml,sittribxml"},
};
const DeclaracaoTabela TabelaTabelaRelacaoXmlentrada{
    "tabelarelacaoxmlentrada", "rede", ColunasTabelaRelacaoXmlentrada, IndicesTabelaRelacaoXmlentrada};

// The first digit of a code is the origin and the other two the treatment: 010, 110 and 210 are
// the same treatment for national goods, direct import and import bought internally. The codes are
// quoted so that 010 keeps its leading zero. Each element is one whole statement; where a text is
// split over two lines, the space before the break is part of the text.
constexpr const char* SementesTributo[] = {
    "insert into tributo (Codigo,descricao) VALUES ('000','Nacional - Tributada Integralmente')",
    "insert into tributo (Codigo,descricao) VALUES ('010','Nacional - Tributada e Cobrança de Icms por "
    "Substituição')",
    "insert into tributo (Codigo,descricao) VALUES ('020','Nacional - Redução de Base de Cálculo')",
    "insert into tributo (Codigo,descricao) VALUES ('030','Nacional - Isenta e Cobrança de Icms por "
    "Substituição')",
    "insert into tributo (Codigo,descricao) VALUES ('040','Nacional - Isenta ou não Tributada')",
    "insert into tributo (Codigo,descricao) VALUES ('050','Nacional - com suspensão ou diferimento')",
    "insert into tributo (Codigo,descricao) VALUES ('060','Nacional - Icms Cobrando antes por Substituição')",
    "insert into tributo (Codigo,descricao) VALUES ('070','Nacional - Redução de Base cálculo e Icms por "
    "Substituição')",
    "insert into tributo (Codigo,descricao) VALUES ('090','Nacional - Outras')",
    "insert into tributo (Codigo,descricao) VALUES ('100','Importação Direta - Tributada Integralmente')",
    "insert into tributo (Codigo,descricao) VALUES ('110','Importação Direta - Tributada e Cobrança de Icms "
    "por Substituição')",
    "insert into tributo (Codigo,descricao) VALUES ('120','Importação Direta - Redução de Base de Cálculo')",
    "insert into tributo (Codigo,descricao) VALUES ('130','Importação Direta - Isenta e Cobrança de Icms por "
    "Substituição')",
    "insert into tributo (Codigo,descricao) VALUES ('140','Importação Direta - Isenta ou não Tributada')",
    "insert into tributo (Codigo,descricao) VALUES ('150','Importação Direta - com suspensão ou "
    "diferimento')",
    "insert into tributo (Codigo,descricao) VALUES ('160','Importação Direta - Icms Cobrando antes por "
    "Substituição')",
    "insert into tributo (Codigo,descricao) VALUES ('170','Importação Direta - Redução de Base cálculo e "
    "Icms por Substituição')",
    "insert into tributo (Codigo,descricao) VALUES ('190','Importação Direta - Outras')",
    "insert into tributo (Codigo,descricao) VALUES ('200','Imp. Adq. Interno - Tributada Integralmente')",
    "insert into tributo (Codigo,descricao) VALUES ('210','Imp. Adq. Interno - Tributada e Cobrança de Icms "
    "por Substituição')",
    "insert into tributo (Codigo,descricao) VALUES ('220','Imp. Adq. Interno - Redução de Base de Cálculo')",
    "insert into tributo (Codigo,descricao) VALUES ('230','Imp. Adq. Interno - Isenta e Cobrança de Icms por "
    "Substituição')",
    "insert into tributo (Codigo,descricao) VALUES ('240','Imp. Adq. Interno - Isenta ou não Tributada')",
    "insert into tributo (Codigo,descricao) VALUES ('250','Imp. Adq. Interno - com suspensão ou "
    "diferimento')",
    "insert into tributo (Codigo,descricao) VALUES ('260','Imp. Adq. Interno - Icms Cobrando antes por "
    "Substituição')",
    "insert into tributo (Codigo,descricao) VALUES ('270','Imp. Adq. Interno - Redução de Base cálculo e "
    "Icms por Substituição')",
};
// Codes 00 to 49 are entries and 50 to 99 exits, with the same treatments repeated 50 higher: 02
// is an exempt entry and 52 an exempt exit. The values stand in double quotes, which MySQL reads
// as text in its default mode; with ANSI_QUOTES on they would be taken for column names.
constexpr const char* SementesTribipi[] = {
    "INSERT INTO tribipi (codigo,descricao) VALUES(\"00\",\"Entrada com recuperação de crédito\")",
    "INSERT INTO tribipi (codigo,descricao) VALUES(\"01\",\"Entrada tributada com alíquota zero\")",
    "INSERT INTO tribipi (codigo,descricao) VALUES(\"02\",\"Entrada isenta\")",
    "INSERT INTO tribipi (codigo,descricao) VALUES(\"03\",\"Entrada não-Tributada\")",
    "INSERT INTO tribipi (codigo,descricao) VALUES(\"04\",\"Entrada imune\")",
    "INSERT INTO tribipi (codigo,descricao) VALUES(\"05\",\"Entrada com suspensão\")",
    "INSERT INTO tribipi (codigo,descricao) VALUES(\"49\",\"Outras entradas\")",
    "INSERT INTO tribipi (codigo,descricao) VALUES(\"50\",\"Saída tributada\")",
    "INSERT INTO tribipi (codigo,descricao) VALUES(\"51\",\"Saída tributada com alíquota zero\")",
    "INSERT INTO tribipi (codigo,descricao) VALUES(\"52\",\"Saída isenta\")",
    "INSERT INTO tribipi (codigo,descricao) VALUES(\"53\",\"Saída não-Tributada\")",
    "INSERT INTO tribipi (codigo,descricao) VALUES(\"54\",\"Saída imune\")",
    "INSERT INTO tribipi (codigo,descricao) VALUES(\"55\",\"Saída com suspensão\")",
    "INSERT INTO tribipi (codigo,descricao) VALUES(\"99\",\"Outras saídas\")",
};
// The codes come in groups: 01 to 49 for outgoing operations, 50 to 56 for purchases with credit,
// 60 to 67 for presumed credit, 70 to 75 for purchases without credit, and 98 and 99 for the rest.
// The second digit repeats its meaning between the credit groups, so 53 and 63 both concern taxed
// and untaxed income on the home market.
constexpr const char* SementesTribpiscofins[] = {
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"01\", \"Operação Tributável - Base de Cálculo = "
    "valor da Operação Aliquota Normal (Culmutativo/Não Cumutativo)\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"02\", \"Operação Tributável - Base de Cálculo = "
    "Valor da Operação (Aliquota Diferenciada)\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"03\", \"Operação Tributável - Base de Cálculo = "
    "Quantidade Vendida X Aliquota por unidade de Produto\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"04\", \"Operação Tributável - Tributação "
    "Monofásica - (Alíquota Zero)\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"06\", \"Operação Tributável - Alíquota Zero\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"07\", \"Operação Isenta da Contribuição\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"08\", \"Operação sem incidência da "
    "Contribuição\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"09\", \"Operação com suspensão da Contribuição\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"49\", \"Outras Operações de Saída\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"50\", \"Operação com Direito a Crédito - "
    "Vinculada Exclusivamente a Receita Tributada no Mercado Interno\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"51\", \"Operação com Direito a Crédito - "
    "Vinculada Exclusivamente a Receita Não Tributada no Mercado Interno\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"52\", \"Operação com Direito a Crédito - "
    "Vinculada Exclusivamente a Receita de Exportação\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"53\", \"Operação com Direito a Crédito - "
    "Vinculada a Receitas tributadas e Não-Tributadas no mercado Interno\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"54\", \"Operação com Direito a Crédito - "
    "Vinculada a Receitas Tributadas no mercado Interno e de exportação\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"55\", \"Operação com Direito a Crédito - "
    "Vinculada a Receitas Não-Tributadas no mercado interno e de Exportação\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"56\", \"Operação com Direito a Crédito - "
    "Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, e de Exportação\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"60\", \"Crédito Presumido - Operação de Aquisição "
    "Vinculada Exclusivamente a Receita Tributada no Mercado Interno\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"61\", \"Crédito Presumido - Operação de Aquisição "
    "Vinculada Exclusivamente a Receita Não-Tributada no Mercado Interno\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"62\", \"Crédito Presumido - Operação de Aquisição "
    "Vinculada Exclusivamente a Receita de Exportação\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"63\", \"Crédito Presumido - Operação de Aquisição "
    "Vinculada a Receitas Tributadas e Não-Tributadas no mercado interno\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"64\", \"Crédito Presumido - Operação de Aquisição "
    "Vinculada a Receitas Tributadas no Mercado Interno e de Exportação\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"65\", \"Crédito Presumido - Operações de "
    "Aquisição Vinculada a Receitas Não-Tributadas no mercado Interno e de exportação\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"66\", \"Crédito Presumido - Operações de "
    "Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no mercado Interno, e de exportação\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"67\", \"Crédito Presumido - Outras Operações\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"70\", \"Operação de aquisição sem Direito a "
    "Crédito\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"71\", \"Operação de Aquisição com Isenção\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"72\", \"Operação de Aquisição com Suspensão\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"73\", \"Operação de Aquisição a Alíquota zero\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"74\", \"Operações de Aquisição sem Incidência da "
    "Contribuição\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"75\", \"Operações de Aquisição por Substituição "
    "Tributária\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"98\", \"Outras operacões de entrada\")",
    "INSERT INTO tribpiscofins (codigo,descricao) VALUES(\"99\", \"Outras operações\")",
};
// These ten codes also appear in SementesTribipi, which has 00, 49, 50 and 99 besides. The two
// tables are seeded separately, so a changed description has to be entered in both lists.
constexpr const char* SementesIpi[] = {
    "insert into ipi (CodigoIpi,DescricaoIpi) VALUES ('01','Entrada tributada com alíquota zero')",
    "insert into ipi (CodigoIpi,DescricaoIpi) VALUES ('02','Entrada isenta')",
    "insert into ipi (CodigoIpi,DescricaoIpi) VALUES ('03','Entrada não tributada')",
    "insert into ipi (CodigoIpi,DescricaoIpi) VALUES ('04','Entrada imune')",
    "insert into ipi (CodigoIpi,DescricaoIpi) VALUES ('05','Entrada com suspensão')",
    "insert into ipi (CodigoIpi,DescricaoIpi) VALUES ('51','Saída tributada com alíquota zero')",
    "insert into ipi (CodigoIpi,DescricaoIpi) VALUES ('52','Saída isenta')",
    "insert into ipi (CodigoIpi,DescricaoIpi) VALUES ('53','Saída não tributada')",
    "insert into ipi (CodigoIpi,DescricaoIpi) VALUES ('54','Saída imune')",
    "insert into ipi (CodigoIpi,DescricaoIpi) VALUES ('55','Saída com suspensão')",
};

// danfe has its own routine because existing rows need a value after the table has been brought up
// to its declaration; danfehst, with the same columns, goes through the generic one.
void CriaDanfe(Connection* conexao)
{
    CriarTabela(TabelaDanfe, conexao);
    // This must follow CriarTabela, since on a new database the table does not exist before it and
    // the update would have nothing to run on. Rows without an ambiente are taken as Producao;
    // those with any text, even an empty one, are left alone. Running it again is harmless to
    // values already set, because it touches null rows only. The statement is not given conexao,
    // unlike the creation.
    ExecutaSql("update danfe set ambiente=" + ColocarAspas("Producao") + " where ambiente is null");
}

// The seeding stands apart from the creation because it is also listed as a routine of its own,
// which lets tributo be filled again without going through its declaration.
void PopularTributo()
{
    // The second argument names a column of the table: recno here and for ipi, codigo for the
    // other two seeded tables. It must be one the table really has.
    SemearTabelaVazia("tributo", "recno", SementesTributo);
}

// The table has to exist before it can be seeded, so the order of the two calls matters. Since the
// seeding is meant for an empty table, a later change to a seed text does not reach databases that
// already have rows.
void CriaTributo(Connection* conexao)
{
    CriarTabela(TabelaTributo, conexao);
    PopularTributo();
}

// The seeds name their columns but not Recno, so new rows depend on the table to number them. The
// conexao is used for the creation alone; the seeding call does not receive it.
void CriaTribipi(Connection* conexao)
{
    CriarTabela(TabelaTribipi, conexao);
    SemearTabelaVazia("tribipi", "codigo", SementesTribipi);
}

// A table that already has rows keeps them, including rates entered by hand; the seeds supply
// codes and descriptions without any rate.
void CriaTribpiscofins(Connection* conexao)
{
    CriarTabela(TabelaTribpiscofins, conexao);
    SemearTabelaVazia("tribpiscofins", "codigo", SementesTribpiscofins);
}

// This works like CriaTribipi on a separate table with its own column names, CodigoIpi and
// DescricaoIpi, so statements written for tribipi do not fit here.
void CriaIpi(Connection* conexao)
{
    CriarTabela(TabelaIpi, conexao);
    SemearTabelaVazia("ipi", "recno", SementesIpi);
}

// A new relation table is filled from the purchase-rules script that ships with the program.
void CriaTabelaRelacaoXmlentrada(Connection* conexao)
{
    CriarTabela(TabelaTabelaRelacaoXmlentrada, conexao);
    // The test keeps the script from running again on a table that has rows, which would double
    // the rules and could mix them with edited ones. A single remaining row is enough to stop it;
    // a table emptied on purpose is filled again at the next run.
    if (TabelaVazia("tabelarelacaoxmlentrada"))
        ExecutarScriptCarga("tabelaxml.txt", "tabelarelacaoxmlentrada");
}

// Each row has a name, the routine to run and, for routines that create a table, its declaration.
// Plain tables use AplicarDeclaracao, while those needing a step after creation have a function
// above. A row names its declaration twice, as template argument and as pointer, and both must be
// the same, or the routine would build one table while the list reports another. PopularTributo
// creates nothing and so has no declaration; its lambda only drops the unused connection. ibptax
// is absent because it is not declared this way.
const RotinaCriacao ListaRotinasFiscais[] = {
    {"PopularTributo", [](Connection*) { PopularTributo(); }},
    {"CriaDanfe", CriaDanfe, &TabelaDanfe},
    {"CriaDanfehst", AplicarDeclaracao<TabelaDanfehst>, &TabelaDanfehst},
    {"CriaDanfecc", AplicarDeclaracao<TabelaDanfecc>, &TabelaDanfecc},
    {"CriaDanfeCFe", AplicarDeclaracao<TabelaDanfeCFe>, &TabelaDanfeCFe},
    {"CriaDanfeManifesto", AplicarDeclaracao<TabelaDanfeManifesto>, &TabelaDanfeManifesto},
    {"CriaDanfeCTe", AplicarDeclaracao<TabelaDanfeCTe>, &TabelaDanfeCTe},
    {"CriaDanfeMdfe", AplicarDeclaracao<TabelaDanfeMdfe>, &TabelaDanfeMdfe},
    {"CriaEnderecoDanfe", AplicarDeclaracao<TabelaEnderecoDanfe>, &TabelaEnderecoDanfe},
    {"CriaNfeConhecimento", AplicarDeclaracao<TabelaNfeConhecimento>, &TabelaNfeConhecimento},
    {"CriaAutorizaDownload", AplicarDeclaracao<TabelaAutorizaDownload>, &TabelaAutorizaDownload},
    {"CriaDetEspecificoVeicNovos", AplicarDeclaracao<TabelaDetEspecificoVeicNovos>,
     &TabelaDetEspecificoVeicNovos},
    {"CriaNotaReferencia", AplicarDeclaracao<TabelaNotaReferencia>, &TabelaNotaReferencia},
    {"CriaUnidadeTransporteCarga", AplicarDeclaracao<TabelaUnidadeTransporteCarga>,
     &TabelaUnidadeTransporteCarga},
    {"CriaOrdemColeta", AplicarDeclaracao<TabelaOrdemColeta>, &TabelaOrdemColeta},
    {"CriaValePedagio", AplicarDeclaracao<TabelaValePedagio>, &TabelaValePedagio},
    {"CriaCondutores", AplicarDeclaracao<TabelaCondutores>, &TabelaCondutores},
    {"CriaVeiculoFiscal", AplicarDeclaracao<TabelaVeiculoFiscal>, &TabelaVeiculoFiscal},
    {"CriaRelacaoReboque", AplicarDeclaracao<TabelaRelacaoReboque>, &TabelaRelacaoReboque},
    {"CriaUfPercurso", AplicarDeclaracao<TabelaUfPercurso>, &TabelaUfPercurso},
    {"Crialocalcargadescarga", AplicarDeclaracao<TabelaLocalcargadescarga>, &TabelaLocalcargadescarga},
    {"CriaSeguro", AplicarDeclaracao<TabelaSeguro>, &TabelaSeguro},
    {"CriaDetalheCarga", AplicarDeclaracao<TabelaDetalheCarga>, &TabelaDetalheCarga},
    {"CriaObsFisco", AplicarDeclaracao<TabelaObsFisco>, &TabelaObsFisco},
    {"CriaObsContribuinte", AplicarDeclaracao<TabelaObsContribuinte>, &TabelaObsContribuinte},
    {"CriaImpostoCTe", AplicarDeclaracao<TabelaImpostoCTe>, &TabelaImpostoCTe},
    {"CriaTributo", CriaTributo, &TabelaTributo},
    {"CriaTribipi", CriaTribipi, &TabelaTribipi},
    {"CriaTribpiscofins", CriaTribpiscofins, &TabelaTribpiscofins},
    {"CriaIpi", CriaIpi, &TabelaIpi},
    {"CriaImpostoFormula", AplicarDeclaracao<TabelaImpostoFormula>, &TabelaImpostoFormula},
    {"CriaTabelaRelacaoXmlentrada", CriaTabelaRelacaoXmlentrada, &TabelaTabelaRelacaoXmlentrada},
};

} // namespace

// The caller gets a view of the list, not a copy. The array lasts as long as the program, so the
// view stays valid, and its length comes from the array itself: a new row needs no count to be
// changed.
std::span<const RotinaCriacao> RotinasFiscais()
{
    return ListaRotinasFiscais;
}

// This second list is for tables built by a TGenericoDb method instead of a declaration. Running
// CriaIbptax from it is not a harmless repeat, unlike creating the tables above: it drops the
// rates, and they have to be imported again.
std::span<const RotinaTabela> RotinasTabelasFiscais()
{
    // The array must be static, because the returned span only points at it and a plain local
    // would be gone on return. The lambda captures nothing, so it can sit in a constexpr array; it
    // fetches the global object when run, not when the list is built.
    static constexpr RotinaTabela rotinas[] = {
        {"CriaIbptax", [](Connection* conexao) { GenericoDbGlobal().CriaIbptax(conexao); }},
    };
    return rotinas;
}
