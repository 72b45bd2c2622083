// Customer, supplier and contact tables.
#include "schema/declaracao_tabela.h"
#include "schema/envelope_numeros.h"
#include "schema/grupos_colunas.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "schema/data_fixes.h"

#include <array>

namespace {

// An item is either one column (name, type, size) or one braced name that stands for a group of
// columns, such as ColunasEmailCliente, which is why the list holds ItemColuna and not Coluna.
// Sizes are MySQL's: double 10,2 keeps two decimals and eight digits before them, up to
// 99999999.99, while 5,2 ends at 999.99. A column supplied by a group must not be listed again,
// since a table cannot have the same column twice.
constexpr ItemColuna ItensCliente[] = {
    {"Recno", "int"},
    {"Atualizado", "datetime"},
    {"ativo", "varchar", "1"},
    {"id_Cliente", "int"},
    {"CertificadoRenovado", "date"},
    {"CertificadoTipo", "varchar", "2"},
    {"id_Convenio", "int"},
    {"Fantasia", "varchar", "60"},
    {"Nome", "varchar", "60"},
    {"Empresa", "varchar", "15"},
    {"Apelido", "varchar", "20"},
    {"TipoCli", "varchar", "10"},
    {"Historico", "blob"},
    {"Identidade", "varchar", "20"},
    {"identificaestrangeiro", "varchar", "20"},
    {"CPF", "varchar", "14"},
    {"Nascimento", "date"},
    {"Aniversario", "varchar", "5"},
    {"CGC", "varchar", "20"},
    {"Vencimento", "tinyint", "0"},
    {"Id_vendedor", "int"},
    {"vendedorArquivo", "int"},
    {"Vendedor", "varchar", "40"},
    {"VendedorAdicional", "blob"},
    {"Atividade", "varchar", "20"},
    {"FoneResidencial", "varchar", "40"},
    {"Celular", "varchar", "30"},
    {"Endereco", "varchar", "60"},
    {"Zona", "varchar", "20"},
    {"Logradouro", "varchar", "10"},
    {"Numero", "varchar", "10"},
    {"Referencia", "varchar", "50"},
    {"Bairro", "varchar", "30"},
    {"Cidade", "varchar", "30"},
    {"id_pais", "int"},
    {"Pais", "varchar", "30"},
    {"UF", "varchar", "2"},
    {"Estado", "varchar", "40"},
    {"CEP", "varchar", "12"},
    {"FoneComercial", "varchar", "40"},
    {ColunasEnderecoComercial},
    {"Fax", "varchar", "20"},
    {"EnderecoCob", "varchar", "60"},
    {"FoneCobranca", "varchar", "40"},
    {"ComplementoCobranca", "varchar", "50"},
    {"BairroCob", "varchar", "30"},
    {"CidadeCob", "varchar", "30"},
    {"CEPCob", "varchar", "12"},
    {"UFCob", "varchar", "2"},
    {"CelularCob", "varchar", "30"},
    {"EnderecoCobrar", "varchar", "20"},
    {"Ciente", "varchar", "20"},
    {"FormaPagamento", "varchar", "30"},
    {"ClienteDesde", "date"},
    {"InscricaoEstadual", "varchar", "20"},
    {"InscricaoMunicipal", "varchar", "20"},
    {"Extra1", "varchar", "20"},
    {"Extra2", "varchar", "20"},
    {"Juros", "double", "5,2"},
    {"Multa", "double", "5,2"},
    {"DiasPagar1", "smallint", "0"},
    {"DiasPagar2", "smallint", "0"},
    {"DiasPagar3", "smallint", "0"},
    {"DiasPagar4", "smallint", "0"},
    {"DiasPagar5", "smallint", "0"},
    {"DiasPagar6", "smallint", "0"},
    {"DiasPagar7", "smallint", "0"},
    {"VendaProibida", "char", "1"},
    {"Indicacao", "char", "60"},
    {"PlanoSaude", "varchar", "20"},
    {"CarteiraPlano", "varchar", "20"},
    {"CarteiraValidade", "date"},
    {"Dentista", "varchar", "50"},
    {"Sexo", "varchar", "1"},
    {"Foto", "longblob"},
    {"Assinatura", "longblob"},
    {"historicocomercial", "longblob"},
    {"LimiteCredito", "double", "10,2"},
    {"LimiteDisponivel", "double", "10,2"},
    {"Profissao", "varchar", "20"},
    {"SalarioBruto", "double", "10,2"},
    {"SalarioLiquido", "double", "10,2"},
    {"EmpresaTrabalho", "varchar", "60"},
    {"DataAdmissao", "date"},
    {"Conta", "varchar", "15"},
    {"Agencia", "varchar", "15"},
    {"Contribuinte", "char", "1"},
    {"TabelaPreco", "int"},
    {"facebook", "varchar", "60"},
    {"twitter", "varchar", "60"},
    {"whatsapp", "varchar", "20"},
    {"Pai", "varchar", "60"},
    {"Mae", "varchar", "60"},
    {"Credito", "double", "10,2"},
    {"Preco", "varchar", "1"},
    {"DiasBloqueio", "int"},
    {"DiasJuros", "int"},
    {"Civil", "varchar", "25"},
    {"Codigo", "varchar", "10"},
    {"Matriz", "varchar", "60"},
    {"digital", "blob"},
    {ColunasEmailCliente},
    {"suframa", "varchar", "12"},
    {"codigoparticipante", "varchar", "60"},
    {"md5", "varchar", "255"},
    {"Precohora", "double", "10,2"},
    {"tiposoftware", "int"},
};
// Flattens single columns and groups into one constexpr array of plain columns. The list is passed
// as a template argument, so it has to stay a constant with static storage; a list put together at
// run time could not be used here.
constexpr auto ColunasCliente = ExpandirColunas<ItensCliente>();
// No item of the list is called email, so the clienteemail index relies on ColunasEmailCliente to
// bring that column in. Dropping the group, or renaming the column inside it, would leave the
// index naming a column the table lacks. The index writes id_cliente and the list id_Cliente,
// which is one and the same column to MySQL.
constexpr Indice IndicesCliente[] = {
    {"clientefantasia", "Fantasia"},
    {"clienteemail", "email"},
    {"id_cliente", "id_cliente"},
};
// Both CriaCliente and the routine list at the end refer to this one object, so a column added to
// the list reaches both without another edit.
const DeclaracaoTabela TabelaCliente{"cliente", "rede", ColunasCliente, IndicesCliente};

// The two amounts share the precision 10,2, so they can be compared or subtracted without a
// rounding difference. Numero and Numeroutilizado are both 20 wide for the same kind of match. The
// spelling dataconverssao is the column's name, and queries have to use it as it stands.
constexpr Coluna ColunasClienteFidelidade[] = {
    {"Recno", "int"},
    {"Fantasia", "varchar", "60"},
    {"Empresa", "varchar", "15"},
    {"Numero", "varchar", "20"},
    {"dataprocessado", "datetime"},
    {"valorBonus", "double", "10,2"},
    {"dataconverssao", "datetime"},
    {"valorutilizado", "double", "10,2"},
    {"Numeroutilizado", "varchar", "20"},
};
// The correio table uses this list too, so an index added here must name columns that both tables
// have. Fantasia meets that: both declare it as varchar 60.
constexpr Indice IndicesClienteFidelidade[] = {
    {"Fantasia", "Fantasia"},
};
const DeclaracaoTabela TabelaClienteFidelidade{"clientefidelidade", "rede", ColunasClienteFidelidade,
                                               IndicesClienteFidelidade};

// Takes the same two column groups as cliente, so an edit to either group changes both tables.
// Fantasia, Nome, CPF and CGC have the widths they have in cliente, and a row can be carried over
// without cutting them. TipoCli is 20 wide here and 10 there, so a type of 11 to 20 characters
// fits in this table only.
constexpr ItemColuna ItensCliPot[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"id_cliente", "int"},
    {"Inclusao", "datetime"},
    {"Contato", "datetime"},
    {"TipoCli", "varchar", "20"},
    {"Fantasia", "varchar", "60"},
    {"Nome", "varchar", "60"},
    {"Apelido", "varchar", "20"},
    {"FoneComercial", "varchar", "40"},
    {"FoneCobranca", "varchar", "40"},
    {"FoneResidencial", "varchar", "40"},
    {"Celular", "varchar", "30"},
    {"Identidade", "varchar", "20"},
    {"CPF", "varchar", "14"},
    {"Nascimento", "date"},
    {"Aniversario", "varchar", "5"},
    {"CGC", "varchar", "20"},
    {"Fax", "varchar", "20"},
    {"Indicacao", "varchar", "60"},
    {"Id_vendedor", "int"},
    {"vendedorArquivo", "int"},
    {"Vendedor", "varchar", "40"},
    {"Atividade", "varchar", "20"},
    {"Logradouro", "varchar", "10"},
    {"Endereco", "varchar", "60"},
    {"Numero", "varchar", "10"},
    {"Bairro", "varchar", "30"},
    {"Cidade", "varchar", "30"},
    {"Cep", "varchar", "12"},
    {"id_pais", "int"},
    {"Pais", "varchar", "30"},
    {"Estado", "varchar", "40"},
    {"UF", "varchar", "2"},
    {"InscricaoEstadual", "varchar", "20"},
    {"InscricaoMunicipal", "varchar", "20"},
    {"PlanoSaude", "varchar", "20"},
    {"Historico", "blob"},
    {"LimiteCredito", "double", "10,2"},
    {"FormaPagamento", "varchar", "30"},
    {"Extra1", "varchar", "20"},
    {"Extra2", "varchar", "20"},
    {"Referencia", "varchar", "50"},
    {"Assinatura", "longblob"},
    {"Foto", "longblob"},
    {ColunasEnderecoComercial},
    {"ClienteDesde", "date"},
    {"Credito", "double", "10,2"},
    {"Preco", "varchar", "1"},
    {"DiasBloqueio", "int"},
    {"DiasJuros", "int"},
    {"Vencimento", "tinyint", "0"},
    {"Juros", "double", "5,2"},
    {"Multa", "double", "5,2"},
    {"Codigo", "varchar", "10"},
    {"Ciente", "varchar", "20"},
    {"Situacao", "varchar", "30"},
    {"facebook", "varchar", "60"},
    {"twitter", "varchar", "60"},
    {"whatsapp", "varchar", "20"},
    {ColunasEmailCliente},
    {"Concorrenteservico", "varchar", "40"},
    {"Concorrentenome", "varchar", "40"},
    {"Concorrentevalor", "double", "10,2"},
    {"Concorrenteobs", "longblob"},
};
constexpr auto ColunasCliPot = ExpandirColunas<ItensCliPot>();
// Unlike cliente, this table declares no index on id_cliente or email, so a search by either has
// none of these to use.
constexpr Indice IndicesCliPot[] = {
    {"Fantasia", "Fantasia"},
    {"Nome", "Nome"},
};
const DeclaracaoTabela TabelaCliPot{"clipot", "rede", ColunasCliPot, IndicesCliPot};

// Three tables are built from this list: contat, clipotcontato and revendacontato. A column added,
// widened or removed here changes all three, so a change meant for one of them needs a list of its
// own.
constexpr Coluna ColunasContat[] = {
    {"Recno", "int"},
    {"Setor", "varchar", "30"},
    {"Fantasia", "varchar", "60"},
    {"Cargo", "varchar", "30"},
    {"Contato", "varchar", "50"},
    {"Aniversario", "varchar", "5"},
    {"Telefone", "varchar", "30"},
    {"Email", "varchar", "100"},
    {"EmailConfirmadoquem", "varchar", "40"},
    {"EmailConfirmadoquando", "datetime"},
    {"Endereco", "varchar", "60"},
    {"Bairro", "varchar", "30"},
    {"Cep", "varchar", "12"},
    {"inclusao", "datetime"},
    {"msg", "char", "1"},
};
// Declared without indexes, like the two other tables built on the same columns. A search by
// Fantasia therefore has no declared index behind it.
const DeclaracaoTabela TabelaContat{"contat", "rede", ColunasContat};

// The customer's credit movements the account lists (newest first).
constexpr Coluna ColunasCreditos[] = {
    {"Recno", "int"},
    {"Fantasia", "varchar", "60"},
    {"Data", "datetime"},
    {"Motivo", "varchar", "100"},
    {"Valor", "double", "16,4"},
};
// The order of the two columns matters. With Fantasia first, MySQL can find one customer's rows
// and read them already sorted by Data, backwards for newest first; with Data first, it would have
// to go through the dates of every customer.
constexpr Indice IndicesCreditos[] = {
    {"Fantasia", "Fantasia,Data"},
};
const DeclaracaoTabela TabelaCreditos{"creditos", "rede", ColunasCreditos, IndicesCreditos};

// The layout is shared with contat but the rows are not: this is a separate table under its own
// name.
const DeclaracaoTabela TabelaCliPotContato{"clipotcontato", "rede", ColunasContat};

const DeclaracaoTabela TabelaRevendaContato{"revendacontato", "rede", ColunasContat};

// Phone columns are 30 wide here, while FoneComercial and FoneResidencial are 40 in cliente and
// clipot, so a number of 31 to 40 characters cannot be carried over whole. The e-mail columns are
// written out instead of taken from ColunasEmailCliente, so a change to that group does not reach
// this table.
constexpr Coluna ColunasCliMkt[] = {
    {"Recno", "int"},
    {"Nome", "varchar", "60"},
    {"Tipo", "varchar", "20"},
    {"Empresa", "varchar", "15"},
    {"ContatoNome", "varchar", "30"},
    {"TelefoneComercial", "varchar", "30"},
    {"TelefoneResidencial", "varchar", "30"},
    {"Celular", "varchar", "30"},
    {"Fax", "varchar", "30"},
    {"Email", "varchar", "100"},
    {"EmailConfirmadoquem", "varchar", "40"},
    {"EmailConfirmadoquando", "datetime"},
    {"Indicacao", "varchar", "20"},
    {"Vendedor", "varchar", "40"},
    {"Logradouro", "varchar", "10"},
    {"Endereco", "varchar", "60"},
    {"Bairro", "varchar", "30"},
    {"Cidade", "varchar", "30"},
    {"Cep", "varchar", "12"},
    {"Estado", "varchar", "30"},
    {"UF", "varchar", "2"},
    {"Ligacao", "date"},
    {"Observacao", "blob"},
    {"Extra1", "varchar", "20"},
    {"Extra2", "varchar", "20"},
    {"Atividade", "varchar", "20"},
    {"Situacao", "varchar", "30"},
    {"CPF", "varchar", "14"},
    {"CGC", "varchar", "20"},
};
// The index bears the table's own name. MySQL asks for index names to be unique only within one
// table, so this does not clash with anything outside climkt.
constexpr Indice IndicesCliMkt[] = {
    {"climkt", "nome"},
};
const DeclaracaoTabela TabelaCliMkt{"climkt", "rede", ColunasCliMkt, IndicesCliMkt};

// Writes out Email and the two EmailConfirmado columns itself, so it does not follow changes made
// to ColunasEmailCliente. Situacao is 30 wide as in clipot and climkt, and TipoCli is 20 wide as
// in clipot, which keeps values interchangeable between these tables.
constexpr Coluna ColunasCliStdBy[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"Inclusao", "datetime"},
    {"Contato", "datetime"},
    {"TipoCli", "varchar", "20"},
    {"Fantasia", "varchar", "60"},
    {"Nome", "varchar", "60"},
    {"Apelido", "varchar", "20"},
    {"FoneComercial", "varchar", "30"},
    {"FoneResidencial", "varchar", "30"},
    {"Celular", "varchar", "30"},
    {"Identidade", "varchar", "20"},
    {"CPF", "varchar", "14"},
    {"Nascimento", "date"},
    {"Aniversario", "varchar", "5"},
    {"CGC", "varchar", "20"},
    {"InscricaoEstadual", "varchar", "20"},
    {"Fax", "varchar", "20"},
    {"Email", "varchar", "100"},
    {"EmailConfirmadoquem", "varchar", "40"},
    {"EmailConfirmadoquando", "datetime"},
    {"Indicacao", "varchar", "60"},
    {"Vendedor", "varchar", "40"},
    {"Logradouro", "varchar", "10"},
    {"Endereco", "varchar", "60"},
    {"Bairro", "varchar", "30"},
    {"Cidade", "varchar", "30"},
    {"Cep", "varchar", "12"},
    {"Estado", "varchar", "40"},
    {"UF", "varchar", "2"},
    {"InscricaoMunicipal", "varchar", "20"},
    {"Observacao", "blob"},
    {"Extra1", "varchar", "20"},
    {"Extra2", "varchar", "20"},
    {"Atividade", "varchar", "20"},
    {"Situacao", "varchar", "30"},
};
const DeclaracaoTabela TabelaCliStdBy{"clistdby", "rede", ColunasCliStdBy};

// Fantasia has the width of cliente.Fantasia, so a name taken from this table fits wherever a
// customer's does. CriaCliapoio supplies the first rows.
constexpr Coluna ColunasCliapoio[] = {
    {"Recno", "int"},
    {"Fantasia", "varchar", "60"},
};
constexpr Indice IndicesCliapoio[] = {
    {"cliapoiofantasia", "Fantasia"},
};
const DeclaracaoTabela TabelaCliapoio{"cliapoio", "rede", ColunasCliapoio, IndicesCliapoio};

// Indicacao is 60 wide, as in cliente, clipot and clistdby, whereas climkt gives it 20. Comissao,
// at 16,4, has room for twelve digits before the point and four after. id_indica is not a key by
// itself: CriaIndica fills it from Recno where it is null.
constexpr Coluna ColunasIndica[] = {
    {"Recno", "int"},
    {"id_indica", "int"},
    {"Indicacao", "varchar", "60"},
    {"Comissao", "double", "16,4"},
    {"Telefone", "varchar", "40"},
    {"Celular", "varchar", "40"},
    {"Email", "varchar", "100"},
    {"EmailConfirmadoquem", "varchar", "40"},
    {"EmailConfirmadoquando", "datetime"},
    {"Aniversario", "varchar", "5"},
    {"ContaDeposito", "varchar", "50"},
    {"Ativo", "varchar", "1"},
};
// id_indica has its own index beside the one on the name, so a row can be found by either without
// reading the whole table.
constexpr Indice IndicesIndica[] = {
    {"Indicacao", "Indicacao"},
    {"id_indica", "id_indica"},
};
const DeclaracaoTabela TabelaIndica{"indica", "rede", ColunasIndica, IndicesIndica};

constexpr Coluna ColunasAmigos[] = {
    {"Recno", "int"},
    {"Nome", "varchar", "40"},
    {"Email", "varchar", "100"},
    {"EmailConfirmadoquem", "varchar", "40"},
    {"EmailConfirmadoquando", "datetime"},
    {"Endereco", "varchar", "60"},
    {"Bairro", "varchar", "30"},
    {"CEP", "varchar", "12"},
    {"FoneResidencial", "varchar", "40"},
    {"FoneComercial", "varchar", "40"},
    {"Cidade", "varchar", "30"},
    {"Uf", "varchar", "2"},
    {"Fax", "varchar", "20"},
    {"Nascimento", "date"},
};
constexpr Indice IndicesAmigos[] = {
    {"nome", "Nome"},
};
const DeclaracaoTabela TabelaAmigos{"amigos", "rede", ColunasAmigos, IndicesAmigos};

// Tipo is 10 wide, the width of TipoCli in cliente, fornec and revenda, so a type chosen from this
// lookup fits there. Widening it here alone would admit types those columns cannot hold.
constexpr Coluna ColunasTipoCli[] = {
    {"Recno", "int"},
    {"Tipo", "varchar", "10"},
};
const DeclaracaoTabela TabelaTipoCli{"tipocli", "rede", ColunasTipoCli};

// The width of 20 equals that of cliente.Atividade, because CriaAtividad copies the values of that
// column straight into this one. A wider column in cliente needs the same change here.
constexpr Coluna ColunasAtividad[] = {
    {"Recno", "int"},
    {"Atividade", "varchar", "20"},
};
const DeclaracaoTabela TabelaAtividad{"atividad", "rede", ColunasAtividad};

// Descricao has the same width as the Ciente column of cliente and clipot, so a description can be
// stored there whole. id_MidiaIndicacao is filled by CriaCiente from Recno.
constexpr Coluna ColunasCiente[] = {
    {"Recno", "int"},
    {"id_MidiaIndicacao", "int"},
    {"Descricao", "varchar", "20"},
    {"Ativo", "varchar", "1"},
};
const DeclaracaoTabela TabelaCiente{"ciente", "rede", ColunasCiente};

// PlanoSaude is text and 20 wide here, in convenious and in cliente. A plan is matched between
// these tables by its name, so a longer name needs all of them widened together.
constexpr Coluna ColunasConvenio[] = {
    {"Recno", "int"},
    {"PlanoSaude", "varchar", "20"},
    {"Tipo", "varchar", "20"},
    {"TabelaProcedimento", "varchar", "30"},
    {"IndiceRelacionado", "varchar", "30"},
    {"RegraFaturamento", "varchar", "20"},
};
const DeclaracaoTabela TabelaConvenio{"convenio", "rede", ColunasConvenio};

// id_convenio is an int like the id_Convenio of cliente, while convenio itself declares no column
// of that name and has Recno as its one number. The two discounts are 10,4: six digits before the
// point and four after.
constexpr Coluna ColunasDescConvenio[] = {
    {"Recno", "int"},
    {"id_convenio", "int"},
    {"descricao", "varchar", "40"},
    {"descontoavista", "double", "10,4"},
    {"descontoaprazo", "double", "10,4"},
};
constexpr Indice IndicesDescConvenio[] = {
    {"id_convenio", "id_convenio"},
    {"descricao", "descricao"},
};
const DeclaracaoTabela TabelaDescConvenio{"descconvenio", "rede", ColunasDescConvenio, IndicesDescConvenio};

// Indice is 14,4, so a factor such as 1.2345 keeps its four decimals. PlanoSaude has the width it
// has in convenio.
constexpr Coluna ColunasConvenioUs[] = {
    {"Recno", "int"},
    {"PlanoSaude", "varchar", "20"},
    {"Indice", "double", "14,4"},
};
const DeclaracaoTabela TabelaConvenioUs{"convenious", "rede", ColunasConvenioUs};

// The customer is kept as text in Cliente, as wide as cliente.Fantasia, and there is no customer
// number beside it. When a customer's name changes, these rows keep the old one unless they are
// updated as well.
constexpr Coluna ColunasVeiculos[] = {
    {"Recno", "int"},
    {"Placa", "varchar", "25"},
    {"Marca", "varchar", "20"},
    {"Modelo", "varchar", "20"},
    {"Ano", "varchar", "20"},
    {"Cor", "varchar", "20"},
    {"Cliente", "varchar", "60"},
    {"Chassi", "varchar", "20"},
    {"Descricao", "blob"},
    {"Data", "date"},
    {"ContratoNumero", "varchar", "20"},
    {"ContratoVencimento", "date"},
    {"Preventiva", "varchar", "1"},
};
constexpr Indice IndicesVeiculos[] = {
    {"Placa", "Placa"},
};
const DeclaracaoTabela TabelaVeiculos{"veiculos", "rede", ColunasVeiculos, IndicesVeiculos};

// CodigoBarra is 22 wide, the same as CodigoBarra and cean in codorigfornec, so a bar code can be
// compared across the two tables without being cut. Having both id_estoque and the code lets one
// stock item own several rows, each with a different code.
constexpr Coluna ColunasEstoqueReferencia[] = {
    {"Recno", "int"},
    {"id_estoque", "int"},
    {"CodigoBarra", "varchar", "22"},
};
// One index serves each direction: from a stock item to its codes and from a code back to its
// item. Neither is declared here as unique, so code that needs one item per bar code has to check
// that itself.
constexpr Indice IndicesEstoqueReferencia[] = {
    {"refestoque", "id_estoque"},
    {"codigobarra", "codigobarra"},
};
const DeclaracaoTabela TabelaEstoqueReferencia{"estoquereferencia", "rede", ColunasEstoqueReferencia,
                                               IndicesEstoqueReferencia};

// The seven DiasPagar columns are int here and smallint in cliente, where the largest value is
// 32767. id_fornecedor stays unset on insert unless the statement gives it, and CriaFornec then
// copies Recno into it.
constexpr Coluna ColunasFornec[] = {
    {"Recno", "int"},
    {"Ativo", "varchar", "1"},
    {"Fantasia", "varchar", "60"},
    {"id_fornecedor", "int"},
    {"Nome", "varchar", "60"},
    {"Pix", "varchar", "200"},
    {"Empresa", "varchar", "15"},
    {"Contato", "varchar", "20"},
    {"TipoCli", "varchar", "10"},
    {"Historico", "blob"},
    {"CPF", "varchar", "14"},
    {"CGC", "varchar", "20"},
    {"identificaestrangeiro", "varchar", "20"},
    {"InscricaoEstadual", "varchar", "20"},
    {"InscricaoMunicipal", "varchar", "20"},
    {"inatividade", "date"},
    {"Fundacao", "date"},
    {"Endereco", "varchar", "60"},
    {"referencia", "varchar", "50"},
    {"Logradouro", "varchar", "10"},
    {"Numero", "varchar", "10"},
    {"Bairro", "varchar", "30"},
    {"Cidade", "varchar", "30"},
    {"UF", "varchar", "2"},
    {"Estado", "varchar", "40"},
    {"id_pais", "int"},
    {"Pais", "varchar", "30"},
    {"CEP", "varchar", "12"},
    {"FoneResidencial", "varchar", "30"},
    {"FoneComercial", "varchar", "30"},
    {"Fax", "varchar", "20"},
    {"Email", "varchar", "100"},
    {"EmailConfirmadoquem", "varchar", "40"},
    {"EmailConfirmadoquando", "datetime"},
    {"ClienteDesde", "date"},
    {"Atividade", "varchar", "20"},
    {"DiasPagar1", "int"},
    {"DiasPagar2", "int"},
    {"DiasPagar3", "int"},
    {"DiasPagar4", "int"},
    {"DiasPagar5", "int"},
    {"DiasPagar6", "int"},
    {"DiasPagar7", "int"},
    {"Desconto", "double", "8,2"},
    {"ccustop", "varchar", "30"},
    {"ccustos", "varchar", "30"},
    {"DadosBancarios", "varchar", "40"},
    {"Inclusao", "datetime"},
    {"ReterIss", "varchar", "1"},
    {"Extra1", "varchar", "20"},
    {"Extra2", "varchar", "20"},
    {"Contribuinte", "char", "1"},
    {"suframa", "varchar", "12"},
    {"codigoparticipante", "varchar", "60"},
};
// The index called cliente covers this table's own Fantasia and has no tie to the cliente table.
constexpr Indice IndicesFornec[] = {
    {"cliente", "Fantasia"},
    {"Nome", "Nome"},
};
const DeclaracaoTabela TabelaFornec{"fornec", "rede", ColunasFornec, IndicesFornec};

// Contacts hang on Registro, a number, and not on a Fantasia text as in ColunasContat, so this
// table cannot share that list. It also leaves out Setor and inclusao.
constexpr Coluna ColunasFornecContato[] = {
    {"Recno", "int"},
    {"Registro", "int"},
    {"Cargo", "varchar", "30"},
    {"Contato", "varchar", "50"},
    {"Aniversario", "varchar", "5"},
    {"Telefone", "varchar", "30"},
    {"Email", "varchar", "100"},
    {"EmailConfirmadoquem", "varchar", "40"},
    {"EmailConfirmadoquando", "datetime"},
    {"Endereco", "varchar", "60"},
    {"Bairro", "varchar", "30"},
    {"Cep", "varchar", "12"},
    {"msg", "char", "1"},
};
const DeclaracaoTabela TabelaFornecContato{"forneccontato", "rede", ColunasFornecContato};

// Two pairs of when and who are kept apart: ocorrenciaquando with ocorrenciaquem for the event,
// Registradoquando with registroquem for its entry. An event entered days later therefore keeps
// both dates. Registro is the number that forneccontato uses as well.
constexpr Coluna ColunasFornecAvaliacao[] = {
    {"Recno", "int"},
    {"Registro", "int"},
    {"ocorrenciaquando", "datetime"},
    {"ocorrenciaquem", "varchar", "40"},
    {"Registradoquando", "datetime"},
    {"registroquem", "varchar", "40"},
    {"descricao", "varchar", "150"},
    {"pontuacao", "int"},
};
const DeclaracaoTabela TabelaFornecAvaliacao{"fornecavaliacao", "rede", ColunasFornecAvaliacao};

// Prices and quantities share 16,4, so a product of the two starts from four decimals on either
// side. The columns ending in Xml and cstxml stand next to Unidade, cst and others of the same
// width, so either form of a value fits both places.
constexpr Coluna ColunasCodOrigFornec[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"Codigo", "varchar", "11"},
    {"CodigoBarra", "varchar", "22"},
    {"descricaofornec", "varchar", "80"},
    {"cst", "varchar", "5"},
    {"cfop", "varchar", "5"},
    {"cfopfornec", "varchar", "5"},
    {"Unidade", "varchar", "4"},
    {"QtdeRelacionada", "double", "16,4"},
    {"PrecoVenda", "double", "16,4"},
    {"Precocompra", "double", "16,4"},
    {"UnidadeXml", "varchar", "4"},
    {"QtdeXml", "double", "16,4"},
    {"cstxml", "varchar", "5"},
    {"relacao", "int"},
    {"cean", "varchar", "22"},
    {"vuncom", "double", "16,4"},
    {"qtdetotal", "double", "16,4"},
    {"nitem", "int"},
    {"cstpis", "varchar", "4"},
    {"cstcofins", "varchar", "4"},
    {"Ncm", "varchar", "15"},
    {"fornecedor", "varchar", "18"},
};
// Codigo and codigobarra come first in their indexes, so MySQL can use these for a search by code
// alone or by code and empresa together, but not for one by empresa alone.
constexpr Indice IndicesCodOrigFornec[] = {
    {"empcodse", "codigo,empresa"},
    {"empcodbarse", "codigobarra,empresa"},
};
const DeclaracaoTabela TabelaCodOrigFornec{"codorigfornec", "rede", ColunasCodOrigFornec,
                                           IndicesCodOrigFornec};

// Municipio does here what Cidade does in the other tables and has the same width of 30. CNPJ is
// the later name of the CGC and is 20 wide like the CGC columns, so the numbers can be compared as
// text.
constexpr Coluna ColunasTranspor[] = {
    {"Recno", "int"},
    {"Nome", "varchar", "60"},
    {"Placa", "varchar", "15"},
    {"Endereco", "varchar", "50"},
    {"Municipio", "varchar", "30"},
    {"UF", "varchar", "2"},
    {"InscricaoEstadual", "varchar", "20"},
    {"CNPJ", "varchar", "20"},
    {"UF2", "varchar", "2"},
    {"rntc", "varchar", "20"},
};
constexpr Indice IndicesTranspor[] = {
    {"Nome", "Nome"},
};
const DeclaracaoTabela TabelaTranspor{"transpor", "rede", ColunasTranspor, IndicesTranspor};

// Aniversario is a real date here, while cliente, fornec contacts and indica keep it as five
// characters, enough for a day and month such as 25/12. Code that moves a birthday between them
// has to convert it. Credito is 16,4 here against 10,2 in cliente, so an amount copied to a
// customer is rounded to two decimals.
constexpr Coluna ColunasRevenda[] = {
    {"Recno", "int"},
    {"Id_Revenda", "int"},
    {"Empresa", "varchar", "15"},
    {"Fantasia", "varchar", "60"},
    {"RazaoSocial", "varchar", "60"},
    {"Nome", "varchar", "60"},
    {"Pix", "varchar", "200"},
    {"Apelido", "varchar", "20"},
    {"descontopercentual", "double", "10,2"},
    {"Inclusao", "datetime"},
    {"Email", "varchar", "100"},
    {"EmailConfirmadoquem", "varchar", "40"},
    {"EmailConfirmadoquando", "datetime"},
    {"homepage", "varchar", "100"},
    {"Identidade", "varchar", "20"},
    {"CGC", "varchar", "20"},
    {"CPF", "varchar", "14"},
    {"InscricaoEstadual", "varchar", "20"},
    {"InscricaoMunicipal", "varchar", "20"},
    {"Endereco", "varchar", "60"},
    {"Referencia", "varchar", "50"},
    {"Bairro", "varchar", "30"},
    {"CEP", "varchar", "12"},
    {"FoneResidencial", "varchar", "40"},
    {"FoneComercial", "varchar", "40"},
    {"Celular", "varchar", "40"},
    {"Voip", "varchar", "40"},
    {"UF", "varchar", "2"},
    {"Fax", "varchar", "20"},
    {"admissao", "date"},
    {"demissao", "date"},
    {"id_pais", "int"},
    {"Pais", "varchar", "30"},
    {"Cidade", "varchar", "30"},
    {"Estado", "varchar", "40"},
    {"Aniversario", "date"},
    {"Historico", "blob"},
    {"Profissao", "varchar", "20"},
    {"Saldo", "double", "16,4"},
    {"Login", "varchar", "20"},
    {"senha", "varchar", "10"},
    {"Foto", "longblob"},
    {"Foto48x48", "blob"},
    {"Foto32x32", "blob"},
    {"Foto22x22", "blob"},
    {"id_setor", "int"},
    {"Setor", "varchar", "30"},
    {"perfil", "blob"},
    {"FeriasInicio", "date"},
    {"FeriasFim", "date"},
    {"ExibirAgendaVisita", "varchar", "1"},
    {"Percentual", "double", "6,2"},
    {"Contacorrente", "varchar", "100"},
    {"BancoNome", "varchar", "60"},
    {"Bancoagencia", "varchar", "10"},
    {"BancoConta", "varchar", "15"},
    {"Credito", "double", "16,4"},
    {"ordem", "int"},
    {"Graduacao", "int"},
    {"diasmaximodebito", "double", "16,4"},
    {"Atividade", "varchar", "20"},
    {"Contato", "varchar", "20"},
    {"FaturaRevenda", "char", "1"},
    {"Vendedor", "varchar", "40"},
    {"EnderecoCob", "varchar", "60"},
    {"BairroCob", "varchar", "30"},
    {"CidadeCob", "varchar", "30"},
    {"CEPCob", "varchar", "12"},
    {"UFCob", "varchar", "2"},
    {"Zona", "varchar", "20"},
    {"Logradouro", "varchar", "10"},
    {"Numero", "varchar", "10"},
    {"TipoCli", "varchar", "10"},
    {"Preco", "varchar", "1"},
    {"LimiteCredito", "double", "10,2"},
    {"Tabletsenha", "varchar", "10"},
    {"DireitoSenha", "varchar", "20"},
    {"TipoUsuario", "varchar", "10"},
    {"EmailAssinatura", "varchar", "100"},
    {"Emailusuario", "varchar", "100"},
    {"Emailsenha", "varchar", "100"},
    {"Sexo", "varchar", "1"},
    {"SetorParlenk", "longblob"},
    {"LoginRede", "varchar", "30"},
    {"SenhaRede", "varchar", "30"},
};
// Four separate indexes and not one combined, because MySQL uses an index from its leftmost column
// on: a single index over fantasia, nome, apelido and id_revenda would not help a search by
// id_revenda alone.
constexpr Indice IndicesRevenda[] = {
    {"revendafantasiafantasia", "fantasia"},
    {"revendanome", "nome"},
    {"revendaapelido", "apelido"},
    {"revendaid", "id_revenda"},
};
const DeclaracaoTabela TabelaRevenda{"revenda", "rede", ColunasRevenda, IndicesRevenda};

// The width of 30 is that of the Cidade columns in cliente, fornec, revenda and cep, and of
// Municipio in transpor. cidadecodigo is text, so zeros at the front of a code are kept.
constexpr Coluna ColunasCidade[] = {
    {"Recno", "int"},
    {"cidade", "varchar", "30"},
    {"Atualizado", "datetime"},
    {"cidadecodigo", "varchar", "10"},
};
constexpr Indice IndicesCidade[] = {
    {"cidade", "cidade"},
    {"cidadecodigo", "cidadecodigo"},
};
const DeclaracaoTabela TabelaCidade{"cidade", "rede", ColunasCidade, IndicesCidade};

// The names shift here: the short street type, 10 wide and called Logradouro in cliente, is
// TipoLogradouro, and Logradouro is the street name, 60 wide like cliente.Endereco. Copying by
// equal column name would mix the two. The cep has room for nine characters, exactly a code
// written with its hyphen as 00000-000, while the customer tables allow 12.
constexpr Coluna ColunasCep[] = {
    {"Recno", "int"},
    {"cep", "varchar", "9"},
    {"TipoLogradouro", "varchar", "10"},
    {"Uf", "char", "2"},
    {"Cidade", "varchar", "30"},
    {"Bairro", "varchar", "30"},
    {"Logradouro", "varchar", "60"},
};
constexpr Indice IndicesCep[] = {
    {"cep", "cep"},
    {"bairro", "bairro"},
};
const DeclaracaoTabela TabelaCep{"cep", "rede", ColunasCep, IndicesCep};

// picmsinterpart serves CriaEstado as a marker: a table without that column counts as older than
// the rates and gets them filled in. Renaming or removing the column needs the same change there,
// or the rates would be written again on every run. Codigo is two characters, as are the UF
// columns that refer to it.
constexpr Coluna ColunasEstado[] = {
    {"Recno", "int"},
    {"Codigo", "varchar", "2"},
    {"Descricao", "varchar", "40"},
    {"IcmsVenda", "double", "8,2"},
    {"IcmsCompra", "double", "8,2"},
    {"IcmsSubstituicao", "double", "8,7"},
    {"MargemLucroPresumida", "double", "8,2"},
    {"Mva", "double", "16,7"},
    {"picmsinterpart", "double", "10,4"},
    {"picmsinter", "double", "10,4"},
    {"pfcpufdest", "double", "10,4"},
    // The shop's state registration as tax substitute in this state (the NF-e's IEST).
    {"iest", "varchar", "14"},
};
constexpr Indice IndicesEstado[] = {
    {"Codigo", "Codigo"},
    {"Descricao", "Descricao"},
};
const DeclaracaoTabela TabelaEstado{"estado", "rede", ColunasEstado, IndicesEstado};

// codigo is text and not a number, so Brazil's 01058 keeps its zero and all five characters; an
// int would store 1058. id_pais is filled by CriaPais from Recno.
constexpr Coluna ColunasPais[] = {
    {"Recno", "int"},
    {"id_pais", "int"},
    {"codigo", "varchar", "5"},
    {"pais", "varchar", "50"},
};
const DeclaracaoTabela TabelaPais{"pais", "rede", ColunasPais};

// The width of 10 is that of the Logradouro columns in cliente, fornec and revenda, so a street
// type picked here fits there.
constexpr Coluna ColunasLogradouro[] = {
    {"Recno", "int"},
    {"logradouro", "varchar", "10"},
};
const DeclaracaoTabela TabelaLogradouro{"logradouro", "rede", ColunasLogradouro};

constexpr Coluna ColunasIdioma[] = {
    {"recno", "int"},
    {"Descricao", "varchar", "20"},
};
// The profissao table uses this list as well, so an index added here must name a column that both
// tables have.
constexpr Indice IndicesIdioma[] = {
    {"Descricao", "descricao"},
};
const DeclaracaoTabela TabelaIdioma{"idioma", "rede", ColunasIdioma, IndicesIdioma};

// Lays out both profissao and tipocurso. Widening Descricao for one widens it for the other.
constexpr Coluna ColunasProfissao[] = {
    {"recno", "int"},
    {"Descricao", "varchar", "30"},
};
const DeclaracaoTabela TabelaProfissao{"profissao", "rede", ColunasProfissao, IndicesIdioma};

constexpr Coluna ColunasInstrucao[] = {
    {"recno", "int"},
    {"Descricao", "varchar", "25"},
};
constexpr Indice IndicesInstrucao[] = {
    {"descricao", "descricao"},
};
const DeclaracaoTabela TabelaInstrucao{"instrucao", "rede", ColunasInstrucao, IndicesInstrucao};

// Cursos is 30 wide, the same as Descricao in tipocurso and curso in dicas, so a course type fits
// in any of the three.
constexpr Coluna ColunasCursos[] = {
    {"recno", "int"},          {"Nome", "varchar", "60"},    {"Cursos", "varchar", "30"},
    {"Realizada", "datetime"}, {"Duracao", "varchar", "20"},
};
const DeclaracaoTabela TabelaCursos{"cursos", "rede", ColunasCursos};

constexpr Indice IndicesTipoCurso[] = {
    {"Descricao", "Descricao"},
};
// Takes its columns from the profissao layout but brings its own index list, so index changes made
// for idioma and profissao leave it alone.
const DeclaracaoTabela TabelaTipoCurso{"tipocurso", "rede", ColunasProfissao, IndicesTipoCurso};

constexpr Coluna ColunasReligiao[] = {
    {"Recno", "int"},
    {"descricao", "varchar", "40"},
};
const DeclaracaoTabela TabelaReligiao{"religiao", "rede", ColunasReligiao};

// The width of 25 is also that of cliente.Civil, so a status chosen from this lookup is stored
// there uncut.
constexpr Coluna ColunasCivil[] = {
    {"Recno", "int"},
    {"Descricao", "varchar", "25"},
};
const DeclaracaoTabela TabelaCivil{"civil", "rede", ColunasCivil};

// Descricao cannot be made any narrower: the longest seed, AGÊNCIA NACIONAL DE VIGILÂNCIA
// SANITÁRIA, is exactly 40 characters long.
constexpr Coluna ColunasOrgaoExpedidor[] = {
    {"Recno", "int"},
    {"descricao", "varchar", "40"},
    {"sigla", "varchar", "10"},
};
// With descricao first, the index helps a search by description, alone or with sigla. A search by
// sigla alone cannot use it.
constexpr Indice IndicesOrgaoExpedidor[] = {
    {"DescricaoSigla", "descricao,sigla"},
};
const DeclaracaoTabela TabelaOrgaoExpedidor{"orgaoexpedidor", "rede", ColunasOrgaoExpedidor,
                                            IndicesOrgaoExpedidor};

// codigo is a number of its own, set by the seeds and not copied from Recno. The index below
// starts with descricao, so it does not help a search by codigo alone.
constexpr Coluna ColunasDocumentoIdentificacao[] = {
    {"Recno", "int"},
    {"descricao", "varchar", "40"},
    {"codigo", "int", "2"},
};
constexpr Indice IndicesDocumentoIdentificacao[] = {
    {"DescricaoCodigo", "descricao,codigo"},
};
const DeclaracaoTabela TabelaDocumentoIdentificacao{
    "documentoidentificacao", "rede", ColunasDocumentoIdentificacao, IndicesDocumentoIdentificacao};

// id_parentesco is given by no seed; CriaParentesco copies Recno into it after the rows are in.
constexpr Coluna ColunasParentesco[] = {
    {"Recno", "int"},
    {"id_parentesco", "int"},
    {"descricao", "varchar", "20"},
};
constexpr Indice IndicesParentesco[] = {
    {"parentesco", "descricao"},
};
const DeclaracaoTabela TabelaParentesco{"parentesco", "rede", ColunasParentesco, IndicesParentesco};

// DataFeriado is a full date with its year. A holiday that falls on the same day each year needs
// one row per year, or a query that leaves the year out of the comparison.
constexpr Coluna ColunasFeriado[] = {
    {"Recno", "int"},
    {"DataFeriado", "date"},
    {"Descricao", "varchar", "40"},
};
const DeclaracaoTabela TabelaFeriado{"feriado", "rede", ColunasFeriado};

// Nothing in this declaration keeps Numero from repeating. CriaEnvelope turns to
// GarantirNumeroEnvelopeUnico for that after the table is in place, so creating the table from the
// declaration alone does not cover it.
constexpr Coluna ColunasEnvelope[] = {
    {"Recno", "int"},
    {"Numero", "int"},
    {"Usado", "varchar", "1"},
    {"NumeroOrcamento", "varchar", "15"},
    {"NumeroVenda", "varchar", "15"},
};
const DeclaracaoTabela TabelaEnvelope{"envelope", "rede", ColunasEnvelope};

constexpr Coluna ColunasCorreio[] = {
    {"Recno", "int"},
    {"Usuario", "varchar", "40"},
    {"DataHoraCriacao", "datetime"},
    {"Fantasia", "varchar", "60"},
    {"objeto", "varchar", "80"},
    {"meio", "varchar", "40"},
    {"Documento", "varchar", "20"},
    {"DataHoraEnvio", "datetime"},
    {"DataHoraConfirmacao", "datetime"},
    {"QuemConfirmou", "varchar", "40"},
};
// Borrows the index list of clientefidelidade, which names Fantasia alone. This table must
// therefore keep a Fantasia column.
const DeclaracaoTabela TabelaCorreio{"correio", "rede", ColunasCorreio, IndicesClienteFidelidade};

// Corpo is a longblob, so a message is not held to the 65,535 bytes of a plain blob. Destino and
// Copia are limited to 100 characters, and a longer list of addresses has no room in them.
constexpr Coluna ColunasEmail[] = {
    {"Recno", "int"},
    {"NumeroEmail", "varchar", "20"},
    {"Numero", "varchar", "20"},
    {"Maquina", "varchar", "2"},
    {"DataHora", "datetime"},
    {"Usuario", "varchar", "40"},
    {"Destino", "varchar", "100"},
    {"Assinatura", "varchar", "100"},
    {"Copia", "varchar", "100"},
    {"Assunto", "varchar", "100"},
    {"Corpo", "longblob"},
};
const DeclaracaoTabela TabelaEmail{"email", "rede", ColunasEmail};

constexpr Coluna ColunasEmailPergunta[] = {
    {"Recno", "int"},
    {"pergunta", "varchar", "200"},
};
// The index covers the whole 200 characters, which is 800 bytes in utf8mb4. InnoDB allows at most
// 3072 bytes for a key, so with that character set the column could grow to 768 characters before
// the index would need a prefix length.
constexpr Indice IndicesEmailPergunta[] = {
    {"emailpergunta", "pergunta"},
};
const DeclaracaoTabela TabelaEmailPergunta{"emailpergunta", "rede", ColunasEmailPergunta,
                                           IndicesEmailPergunta};

// Conteudo, Texto and EnviarPara are plain blobs, each limited by MySQL to 65,535 bytes, and
// accented letters take two bytes in UTF-8. DataHoraCriacao and DataHoraEnviar are separate, so a
// mailing can be written now and set for later.
constexpr Coluna ColunasMalaCli[] = {
    {"Recno", "int"},
    {"Assunto", "varchar", "60"},
    {"DataHoraCriacao", "datetime"},
    {"DataHoraEnviar", "datetime"},
    {"Executado", "varchar", "1"},
    {"Conteudo", "blob"},
    {"Texto", "blob"},
    {"EnviarPara", "blob"},
    {"LinkImagem", "varchar", "100"},
    {"nomeimagem", "varchar", "40"},
    {"Conta", "varchar", "60"},
    {"Senha", "varchar", "60"},
    {"Servidor", "varchar", "60"},
    {"emailporta", "varchar", "10"},
    {"emailprotocolossl", "varchar", "30"},
};
const DeclaracaoTabela TabelaMalaCli{"malacli", "rede", ColunasMalaCli};

// Id_MalaCli has no column of the same name in malacli, whose one number is Recno. Enviar and
// Enviado are two times, the first for when a message is due and the second for when it went, so a
// row with Enviado still null can be told from one that was sent.
constexpr Coluna ColunasMalaCliDet[] = {
    {"Recno", "int"},           {"Id_MalaCli", "int"},       {"Arquivo", "varchar", "20"},
    {"Nome", "varchar", "100"}, {"email", "varchar", "150"}, {"DataCriacao", "date"},
    {"Enviar", "datetime"},     {"Enviado", "datetime"},
};
const DeclaracaoTabela TabelaMalaCliDet{"malaclidet", "rede", ColunasMalaCliDet};

// pergunta and observacao are longblobs and Numero is short text, so the index below is on Numero:
// MySQL cannot index a blob without a prefix length. The id columns are plain ints with no foreign
// key declared here, so deleting a customer or sale does not by itself remove these rows.
constexpr Coluna ColunasPesquisa[] = {
    {"Recno", "int"},
    {"id_criador", "int"},
    {"id_executor", "int"},
    {"id_cliente", "int"},
    {"id_venda", "int"},
    {"Numero", "varchar", "20"},
    {"documento", "varchar", "20"},
    {"nomepesquisa", "varchar", "60"},
    {"DataCriacao", "date"},
    {"Dataconclusao", "date"},
    {"tipo", "varchar", "10"},
    {"resposta", "varchar", "1"},
    {"pergunta", "longblob"},
    {"observacao", "longblob"},
};
constexpr Indice IndicesPesquisa[] = {
    {"Numero", "Numero"},
};
const DeclaracaoTabela TabelaPesquisa{"pesquisa", "rede", ColunasPesquisa, IndicesPesquisa};

// nomepesquisa is 60 wide, as in pesquisa, so a survey's name can be copied there whole. The rows
// of pesquisaperdet hold the question texts, which this table does not have.
constexpr Coluna ColunasPesquisaPer[] = {
    {"Recno", "int"},          {"id_criador", "int"},
    {"DataCriacao", "date"},   {"nomepesquisa", "varchar", "60"},
    {"tipo", "varchar", "10"},
};
constexpr Indice IndicesPesquisaPer[] = {
    {"nomepesquisa", "nomepesquisa"},
};
const DeclaracaoTabela TabelaPesquisaPer{"pesquisaper", "rede", ColunasPesquisaPer, IndicesPesquisaPer};

constexpr Coluna ColunasPesquisaPerDet[] = {
    {"Recno", "int"},
    {"id_pergunta", "int"},
    {"pergunta", "longblob"},
};
// The number is indexed and not the text, since pergunta is a longblob and would need a prefix
// length. The index is not declared unique, so several rows may carry the same id_pergunta.
constexpr Indice IndicesPesquisaPerDet[] = {
    {"id_pergunta", "id_pergunta"},
};
const DeclaracaoTabela TabelaPesquisaPerDet{"pesquisaperdet", "rede", ColunasPesquisaPerDet,
                                            IndicesPesquisaPerDet};

// Contexto is the indexed column and is limited to 60 characters, so a context name longer than
// that cannot be looked up in full. The long texts, Descricao and VejaTambem, are blobs and stay
// outside the index.
constexpr Coluna ColunasDicas[] = {
    {"Recno", "int"},      {"Contexto", "varchar", "60"}, {"Modulo", "varchar", "20"},
    {"Data", "date"},      {"Topico", "varchar", "60"},   {"Master", "varchar", "60"},
    {"Descricao", "blob"}, {"VejaTambem", "blob"},        {"curso", "varchar", "30"},
};
constexpr Indice IndicesDicas[] = {
    {"Contexto", "Contexto"},
};
const DeclaracaoTabela TabelaDicas{"dicas", "rede", ColunasDicas, IndicesDicas};

constexpr Coluna ColunasBiblia[] = {
    {"Recno", "int"},
    {"Descricao", "blob"},
};
const DeclaracaoTabela TabelaBiblia{"biblia", "rede", ColunasBiblia};

// The texts go into the data exactly as spelled here, accents and capitals included, so a query
// that looks for one of them has to use the same spelling. Changing a text here does not alter
// rows that are already stored.
constexpr const char* SementesCliapoio[] = {
    "insert into cliapoio (fantasia) VALUES ('Transferência entre contas')",
    "insert into cliapoio (fantasia) VALUES ('Saida Matéria Prima')",
};
// BOM has to stay in this list: the customer and the supplier seeded by CriaCliente and CriaFornec
// carry it as their tipocli. New types must keep to the 10 characters of the column; the longest
// now is POTENCIAL with nine.
constexpr const char* SementesTipoCli[] = {
    "insert into tipocli (tipo) VALUES ('ATRASA')",    "insert into tipocli (tipo) VALUES ('BOM')",
    "insert into tipocli (tipo) VALUES ('DEVEDOR')",   "insert into tipocli (tipo) VALUES ('INTERNET')",
    "insert into tipocli (tipo) VALUES ('OFICIAL')",   "insert into tipocli (tipo) VALUES ('OTIMO')",
    "insert into tipocli (tipo) VALUES ('POTENCIAL')", "insert into tipocli (tipo) VALUES ('REGULAR')",
    "insert into tipocli (tipo) VALUES ('RUIM')",
};
// The inserts leave out id_MidiaIndicacao, which CriaCiente fills afterwards from recno. The texts
// must stay within the 20 characters of Descricao.
constexpr const char* SementesCiente[] = {
    "insert into ciente (descricao) VALUES ('JORNAL')",
    "insert into ciente (descricao) VALUES ('OUTDOOR')",
    "insert into ciente (descricao) VALUES ('REVISTA')",
    "insert into ciente (descricao) VALUES ('AMIGO')",
    "insert into ciente (descricao) VALUES ('BUSDOOR')",
    "insert into ciente (descricao) VALUES ('FOLDER')",
    "insert into ciente (descricao) VALUES ('CONGRESSO')",
};
// Brazil stays first: CriaPais copies recno into id_pais, and the customer seeded by CriaCliente
// points to id_pais 1 with the name BRASIL. Put behind JAPÃO, it would become number 2 in a table
// that counts from 1, and that customer would refer to the wrong country. The other two rows leave
// codigo unset.
constexpr const char* SementesPais[] = {
    // Brazil with its central bank code: the NFC-e refuses a shop's country without it.
    "insert into pais (pais,codigo) VALUES ('BRASIL','01058')",
    "insert into pais (pais) VALUES ('JAPÃO')",
    "insert into pais (pais) VALUES ('ANGOLA')",
};
constexpr const char* SementesLogradouro[] = {
    "insert into logradouro (logradouro) VALUES ('Rua')",
    "insert into logradouro (logradouro) VALUES ('Trav')",
    "insert into logradouro (logradouro) VALUES ('Av')",
};
// The longest text, ADMINISTRADOR DE EMPRESA, has 24 characters and fits the 30 of the column. The
// rows give no number; profissao has no id column beside recno.
constexpr const char* SementesProfissao[] = {
    "insert into profissao (descricao) VALUES ('ANALISTA DE SISTEMA')",
    "insert into profissao (descricao) VALUES ('PROGRAMADOR')",
    "insert into profissao (descricao) VALUES ('DIGITADOR')",
    "insert into profissao (descricao) VALUES ('ADMINISTRADOR DE EMPRESA')",
    "insert into profissao (descricao) VALUES ('ENGENHEIRO CIVIL')",
    "insert into profissao (descricao) VALUES ('ENGENHEIRO MECÂNICO')",
};
// The digit at the front makes an alphabetical sort list the degrees in order, though with the
// complete and incomplete forms of one degree next to each other. The longest text has 18
// characters, within the 25 of the column.
constexpr const char* SementesInstrucao[] = {
    "insert into instrucao (descricao) VALUES ('1. GRAU COMPLETO')",
    "insert into instrucao (descricao) VALUES ('2. GRAU COMPLETO')",
    "insert into instrucao (descricao) VALUES ('3. GRAU COMPLETO')",
    "insert into instrucao (descricao) VALUES ('1. GRAU INCOMPLETO')",
    "insert into instrucao (descricao) VALUES ('2. GRAU INCOMPLETO')",
    "insert into instrucao (descricao) VALUES ('3. GRAU INCOMPLETO')",
};
// The longest text, the one that begins with Mormons, has 33 characters and fits the 40 of the
// column. The last row, outra, takes whatever the others do not name.
constexpr const char* SementesReligiao[] = {
    "insert into religiao (descricao) VALUES ('Congregação Cristã')",
    "insert into religiao (descricao) VALUES ('Adventista')",
    "insert into religiao (descricao) VALUES ('Testemunha de Jeová')",
    "insert into religiao (descricao) VALUES ('Espirita')",
    "insert into religiao (descricao) VALUES ('Catolica')",
    "insert into religiao (descricao) VALUES ('Ateu')",
    "insert into religiao (descricao) VALUES ('Assembleia de Deus')",
    "insert into religiao (descricao) VALUES ('Presbiteriana')",
    "insert into religiao (descricao) VALUES ('Deus é Amor')",
    "insert into religiao (descricao) VALUES ('Universal do Reino de Deus')",
    "insert into religiao (descricao) VALUES ('Mormons - Santos dos últimos dias')",
    "insert into religiao (descricao) VALUES ('Batista Tradicional')",
    "insert into religiao (descricao) VALUES ('Batista Renovada')",
    "insert into religiao (descricao) VALUES ('Candomblé')",
    "insert into religiao (descricao) VALUES ('Agnostico')",
    "insert into religiao (descricao) VALUES ('Evangelho Quadrangular')",
    "insert into religiao (descricao) VALUES ('Budista')",
    "insert into religiao (descricao) VALUES ('Seicho no ie')",
    "insert into religiao (descricao) VALUES ('outra')",
};
// OUTROS takes the cases the other four do not name. Texts must keep to 25 characters, the width
// both here and in cliente.Civil.
constexpr const char* SementesCivil[] = {
    "insert into civil (descricao) VALUES ('CASADO')",
    "insert into civil (descricao) VALUES ('SOLTEIRO')",
    "insert into civil (descricao) VALUES ('DESQUITADO')",
    "insert into civil (descricao) VALUES ('VIUVO')",
    "insert into civil (descricao) VALUES ('OUTROS')",
};
// The rows carry no id_parentesco; CriaParentesco gives them one from recno after the insert. The
// (a) lets one row stand for both genders, and each text fits the 20 characters of the column.
constexpr const char* SementesParentesco[] = {
    "insert into parentesco (descricao) VALUES ('Pai')",
    "insert into parentesco (descricao) VALUES ('Mãe')",
    "insert into parentesco (descricao) VALUES ('Filho(a)')",
    "insert into parentesco (descricao) VALUES ('Sobrinho(a)')",
    "insert into parentesco (descricao) VALUES ('Cunhado(a)')",
    "insert into parentesco (descricao) VALUES ('Genro')",
    "insert into parentesco (descricao) VALUES ('Nora')",
    "insert into parentesco (descricao) VALUES ('Neto(a)')",
};
// The last statement is split over two literals with no comma between them, which the compiler
// joins into one. A comma added there would turn it into two statements, both of them broken.
// sigla has room for 10 characters; the longest here is ANVISA.
constexpr const char* SementesOrgaoExpedidor[] = {
    "insert into orgaoexpedidor (descricao,sigla) VALUES ('SECRETARIA DE SEGURANÇA PÚBLICA','SSP')",
    "insert into orgaoexpedidor (descricao,sigla) VALUES ('POLICIA MILITAR','PM')",
    "insert into orgaoexpedidor (descricao,sigla) VALUES ('CONSELHO REGIONAL DE MEDICINA','CRM')",
    "insert into orgaoexpedidor (descricao,sigla) VALUES ('CORPO DE BOMBEIROS MILITAR','CBM')",
    "insert into orgaoexpedidor (descricao,sigla) VALUES ('ORDEM DOS ADVOGADOS DO BRASIL','OAB')",
    "insert into orgaoexpedidor (descricao,sigla) VALUES ('AGÊNCIA NACIONAL DE VIGILÂNCIA "
    "SANITÁRIA','ANVISA')",
};
// The codes run 1, 2, 5, 6, 7, 13, so a row's code is not its position in the list and must be
// written out. They are quoted, and MySQL turns them into numbers for the int column.
constexpr const char* SementesDocumentoIdentificacao[] = {
    "insert into documentoidentificacao (descricao,codigo) VALUES ('CARTEIRA DE REGISTRO PROFISSIONAL','1')",
    "insert into documentoidentificacao (descricao,codigo) VALUES ('CARTEIRA DE IDENTIDADE','2')",
    "insert into documentoidentificacao (descricao,codigo) VALUES ('CERTIDÃO DE NASCIMENTO','5')",
    "insert into documentoidentificacao (descricao,codigo) VALUES ('CERTIDÃO DE CASAMENTO','6')",
    "insert into documentoidentificacao (descricao,codigo) VALUES ('CERTIFICADO DE RESERVISTA','7')",
    "insert into documentoidentificacao (descricao,codigo) VALUES ('PASSAPORTE','13')",
};
// The list holds the 26 states and the Federal District, plus FN and EX, 29 rows in all. The rates
// are quoted text that MySQL converts, so the decimal mark must be a point: '17.5' for RO is
// stored as 17.50. IcmsCompra is 7 for SP and GO and 0 for the others. The interstate rates are
// not given here; CriaEstado sets them with the updates below.
constexpr const char* SementesEstado[] = {
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('AM','AMAZONAS','18','0')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('PA','PARÁ','17','0')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('AC','ACRE','17','0')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('RO','RONDÔNIA','17.5','0')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('RR','RORAIMA','17','0')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('AP','AMAPÁ','18','0')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('MA','MARANHÃO','18','0')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('PI','PIAUÍ','17','0')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('CE','CEARÁ','17','0')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('RN','RIO GRANDE DO NORTE','18','0')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('PB','PARAÍBA','18','0')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('PE','PERNAMBUCO','18','0')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('AL','ALAGOAS','17','0')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('FN','FERNANDO DE NORONHA','18','0')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('SE','SERGIPE','18','0')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('BA','BAHIA','18','0')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('TO','TOCANTINS','18','0')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('RJ','RIO DE JANEIRO','18','0')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('SP','SÃO PAULO','18','7')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('MG','MINAS GERAIS','18','0')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('ES','ESPÍRITO SANTO','17','0')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('PR','PARANÁ','18','0')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('SC','SANTA CATARINA','17','0')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('RS','RIO GRANDE DO SUL','18','0')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('DF','DISTRITO FEDERAL','18','0')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('GO','GOIÁS','17','7')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('MT','MATO GROSSO','17','0')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('MS','MATO GROSSO DO SUL','17','0')",
    "insert into estado (codigo,descricao,IcmsVenda,IcmsCompra)VALUES('EX','EXTERIOR','4','0')",
};
// The two conditions are opposites over the same six codes, so a state gets one rate or the other:
// BA gets 12, SP gets 7. FN and EX are not among the six and get 12 too. A code added to one list
// has to be added to the other, or a state would match both updates or neither. A row with a null
// codigo matches neither, because SQL treats both tests on null as unknown.
constexpr const char* AliquotasInterestaduais[] = {
    "update estado set picmsinter='12',pfcpufdest=2 where codigo not in ('MG','PR','RS','RJ','SC','SP')",
    "update estado set picmsinter='7',pfcpufdest=2 where codigo in ('MG','PR','RS','RJ','SC','SP')",
};

// Fills `tabela` (`coluna`) with the values of a query not yet there, one insert each.
void AcrescentarFaltantes(const QString& consulta, const QString& tabela, const QString& coluna)
{
    // Rows are handled one at a time, the lookup running after the insert of the row before. If a
    // query returned SAÚDE twice, the second would find the first already stored and be skipped.
    for (const QStringList& linha : LinhasSql(consulta)) {
        // value(0) yields an empty string when a row has no column at all, and the test below then
        // passes over it. Only the first column of the query counts.
        const QString valor = linha.value(0);
        // A value counts as missing when the search for it brings back no recno. The search goes
        // to the network database, so the table has to be there. ColocarAspas quotes the value for
        // the insert; the table and column names are joined in as they are, so callers must pass
        // fixed names.
        if (!valor.isEmpty() && BuscarCampo2(tabela, &QvDbGlobal().Rede, coluna, valor, "recno").isEmpty())
            ExecutaSql("insert into " + tabela + " (" + coluna + ") VALUES (" + ColocarAspas(valor) + ")");
    }
}

void CriaCliente(Connection* conexao)
{
    // The update stamp of old rows is written from the server's time read at start-up; when a
    // row is still without it the method runs once more (and only once).
    static bool repetindo = false;
    // Comes first because the statements below use columns such as contribuinte, id_pais and
    // atualizado, which a table from an earlier run may lack until the declaration has been
    // applied.
    CriarTabela(TabelaCliente, conexao);
    // The one customer of a new database is the final consumer a new machine's cash desk names as
    // its default customer ("Cliente Padrão na Venda do Caixa"): no document, no state, no city,
    // and never an ICMS contributor.
    SemearTabelaVazia(
        "cliente", "recno",
        std::array{"insert into cliente (fantasia,nome,ativo,tipocli,contribuinte,id_pais,pais)   "
                   "VALUES ('CONSUMIDOR FINAL','CONSUMIDOR FINAL','S','BOM','F','1','BRASIL')"});
    // Rows without a number take their recno, the row seeded above among them, since its insert
    // gives none. A row with recno 7 and id_cliente 0 gets 7; one that already has 12 keeps 12.
    // Both tests are needed, because in SQL null=0 is not true.
    ExecutaSql("update cliente set id_cliente=recno where id_cliente is null or id_cliente=0");
    // An empty or null ativo counts as active and becomes S. Any other value, such as N, is left
    // as it was.
    ExecutaSql("update cliente set ativo=" + ColocarAspas("S") + " where ativo=" + ColocarAspas("") +
               " or ativo is null");
    // The column is text but is compared with a number, so MySQL converts it first: an empty text
    // and '0' both count as 0 and become null. A code has to read as a number above zero to be
    // kept.
    ExecutaSql("update cliente set codigoparticipante=null where codigoparticipante<=0");
    // Rows that already have a stamp keep it, so running the routine again does not make old
    // customers look freshly changed.
    ExecutaSql("update cliente set atualizado=" + DataHoraServidorSql() + " where atualizado is null");
    // The flag is tested first, so during the repeat the query is not sent and no third pass can
    // start. If the server's time was unusable and a row stayed null, the outer pass goes in here,
    // the inner one runs once, and the method ends even if the row is still null.
    if (!repetindo &&
        !PrimeiroCampoSql("select recno from cliente where atualizado is null limit 0,1", &QvDbGlobal().Rede)
             .isEmpty()) {
        repetindo = true;
        CriaCliente(nullptr);
        // Cleared after the repeat because the flag is static and outlives the call. Left at true,
        // it would stop the repeat in every later run of the program.
        repetindo = false;
    }
    // Run after the id update above, because the call is given id_cliente as the column that
    // identifies a row, and before that update several rows could share 0 or null.
    LimparCelulares("cliente", "id_cliente", "celular");
    LimparCelulares("cliente", "id_cliente", "celularcob");
}

void CriaCliapoio(Connection* conexao)
{
    CriarTabela(TabelaCliapoio, conexao);
    // The table has to exist before it can be seeded. The second argument names a column of the
    // table, here the same one the inserts fill.
    SemearTabelaVazia("cliapoio", "fantasia", SementesCliapoio);
}

void CriaIndica(Connection* conexao)
{
    CriarTabela(TabelaIndica, conexao);
    // Only null is replaced here, unlike in CriaCliente, where 0 is too: an id_indica of 0 stays
    // 0. A row with recno 5 and no number gets 5.
    ExecutaSql("update indica set id_indica=recno where id_indica is null", nullptr, true);
    // A null ativo becomes S, while an empty text is kept, which also differs from how CriaCliente
    // treats its own column.
    ExecutaSql("update indica set ativo=" + ColocarAspas("S") + " where ativo is null", nullptr, true);
}

void CriaEnvelope(Connection* conexao)
{
    CriarTabela(TabelaEnvelope, conexao);
    // The function takes a reference, so a null pointer has to be replaced by the network
    // connection before it is followed. It comes after the creation because it works on the
    // numbers of a table that must already be there.
    GarantirNumeroEnvelopeUnico(conexao ? *conexao : QvDbGlobal().Rede);
}

void CriaTipoCli(Connection* conexao)
{
    CriarTabela(TabelaTipoCli, conexao);
    // New rows get their recno from the table, and no other number has to be filled in, so nothing
    // follows the seeds.
    SemearTabelaVazia("tipocli", "tipo", SementesTipoCli);
}

// A new activity lookup starts with the activities the customers already have.
void CriaAtividad(Connection* conexao)
{
    // The cliente table has to exist by the time this runs, because the activities are read from
    // it.
    CriarTabela(TabelaAtividad, conexao);
    // Asked before anything is inserted, so a list the users have since edited is not topped up
    // again: an activity they deleted stays deleted even if customers still have it. With an empty
    // table the query gives each activity once through its group by, and rows without an activity
    // are left out.
    if (TabelaVazia("atividad"))
        AcrescentarFaltantes("select atividade from cliente where atividade<>" + ColocarAspas("") +
                                 " and atividade is not null group by atividade",
                             "atividad", "atividade");
}

void CriaCiente(Connection* conexao)
{
    CriarTabela(TabelaCiente, conexao);
    SemearTabelaVazia("ciente", "descricao", SementesCiente);
    // Follows the seeds because they carry no id_MidiaIndicacao. Rows that already have a number
    // above zero keep it, so running this again changes nothing.
    ExecutaSql(
        "update ciente set id_MidiaIndicacao=recno where id_MidiaIndicacao=0 or id_MidiaIndicacao is null");
}

void CriaConvenio(Connection* conexao)
{
    CriarTabela(TabelaConvenio, conexao);
    // std::array works out its own type from the one element, a single statement written as three
    // joined literals. A comma between them would make three elements and three broken statements.
    // PARTICULAR is also the plan seeded by CriaConvenioUs, so the two names should change
    // together.
    SemearTabelaVazia(
        "convenio", "recno",
        std::array{"insert into convenio (PlanoSaude,Tipo,TabelaProcedimento,IndiceRelacionado,"
                   "RegraFaturamento)   VALUES ('PARTICULAR','CLINICA','PARTICULAR','PARTICULAR',"
                   "'PAGAR REALIZADO')"});
}

void CriaConvenioUs(Connection* conexao)
{
    CriarTabela(TabelaConvenioUs, conexao);
    // The plan carries the same name as the one in convenio, where IndiceRelacionado is PARTICULAR
    // as well, and its index is 1, so multiplying by it leaves an amount as it is.
    SemearTabelaVazia("convenious", "recno",
                      std::array{"insert into convenious (PlanoSaude,indice) VALUES ('PARTICULAR',1)"});
}

void CriaFornec(Connection* conexao)
{
    CriarTabela(TabelaFornec, conexao);
    // The row gives no id_fornecedor, which the last update of this method supplies. Its tipocli
    // BOM is one of the types seeded by CriaTipoCli.
    SemearTabelaVazia(
        "fornec", "Fantasia",
        std::array{"insert into fornec (empresa,fantasia,nome,Contato,TipoCli,cidade,UF,Estado)   "
                   "VALUES ('Empresa','Nivaro','NIVARO SISTEMAS','CARLOS','BOM','SALVADOR','BA',"
                   "'BAHIA')"});
    // As in CriaCliente, the text is compared as a number, so an empty code or '0' becomes null
    // and a code such as '15' stays.
    ExecutaSql("update fornec set codigoparticipante=null where codigoparticipante<=0");
    // Has to come after the seed so that a new table's first supplier gets its number in the same
    // run. A supplier with recno 3 and id 0 gets 3.
    ExecutaSql("update fornec set id_fornecedor=recno where id_fornecedor is null or id_fornecedor=0");
}

void CriaRevenda(Connection* conexao)
{
    CriarTabela(TabelaRevenda, conexao);
    // Only rows without a number are touched, so an id_revenda that other tables may already hold
    // is never renumbered here.
    ExecutaSql("update revenda set id_revenda=recno where id_revenda is null or id_revenda=0");
    // The query has limit 0 and so returns no row even from a full table; it serves to learn
    // whether revsenblob and its id_cfblob can be read. When they cannot, the table is created by
    // its own routine, so structuring revenda alone is enough to have both.
    if (!ExisteArquivoMySql(&QvDbGlobal().Rede, "select id_cfblob from revsenblob limit 0"))
        GenericoDbGlobal().CriaRevSenBlob(nullptr);
}

void CriaCidade(Connection* conexao)
{
    CriarTabela(TabelaCidade, conexao);
    // Cities come from PopularCidades and not from a seed list like the others, and it is called
    // once the table is sure to have been declared.
    PopularCidades();
}

void CriaEstado(Connection* conexao)
{
    // Has to be read before CriarTabela, which adds the missing columns: asked afterwards, it
    // would be true for an old table as well, and its rates would stay empty.
    const bool tinhaAliquotas = ExisteFieldMySql(&QvDbGlobal().Rede, "estado", "picmsinterpart");
    CriarTabela(TabelaEstado, conexao);
    AlargarAliquotas("estado");
    // The rates go on the states just seeded and on a table that had no rate columns before; they
    // set the same values whichever way, so a table new on both counts gets them once.
    const bool semeada = SemearTabelaVazia("estado", "codigo", SementesEstado);
    // A filled table that already had the columns gives false and true, so the updates are skipped
    // and rates changed by the users survive. An old table with states but no rate columns gives
    // false and false and gets the rates. In a new table the seeds have just gone in, so the
    // updates find rows to work on.
    if (semeada || !tinhaAliquotas)
        ExecutarTodos(AliquotasInterestaduais);
}

void CriaPais(Connection* conexao)
{
    CriarTabela(TabelaPais, conexao);
    SemearTabelaVazia("pais", "pais", SementesPais);
    // Numbers the seeded rows from recno, which is how Brazil, inserted first, comes to have the
    // id_pais 1 that the seeded customer uses. Countries with a number keep it.
    ExecutaSql("update pais set id_pais=recno where id_pais=0 or id_pais is null");
}

void CriaLogradouro(Connection* conexao)
{
    CriarTabela(TabelaLogradouro, conexao);
    // The column named for the check is the one the seeds fill; the table has no other besides
    // recno.
    SemearTabelaVazia("logradouro", "logradouro", SementesLogradouro);
}

void CriaProfissao(Connection* conexao)
{
    CriarTabela(TabelaProfissao, conexao);
    // Seeds profissao alone. tipocurso has the same columns but no rows of its own from here,
    // since it is created from its declaration only.
    SemearTabelaVazia("profissao", "recno", SementesProfissao);
}

void CriaInstrucao(Connection* conexao)
{
    CriarTabela(TabelaInstrucao, conexao);
    SemearTabelaVazia("instrucao", "recno", SementesInstrucao);
}

void CriaReligiao(Connection* conexao)
{
    CriarTabela(TabelaReligiao, conexao);
    SemearTabelaVazia("religiao", "recno", SementesReligiao);
}

void CriaCivil(Connection* conexao)
{
    CriarTabela(TabelaCivil, conexao);
    SemearTabelaVazia("civil", "recno", SementesCivil);
}

void CriaOrgaoExpedidor(Connection* conexao)
{
    CriarTabela(TabelaOrgaoExpedidor, conexao);
    SemearTabelaVazia("orgaoexpedidor", "recno", SementesOrgaoExpedidor);
}

void CriaDocumentoIdentificacao(Connection* conexao)
{
    CriarTabela(TabelaDocumentoIdentificacao, conexao);
    SemearTabelaVazia("documentoidentificacao", "recno", SementesDocumentoIdentificacao);
}

void CriaParentesco(Connection* conexao)
{
    CriarTabela(TabelaParentesco, conexao);
    SemearTabelaVazia("parentesco", "recno", SementesParentesco);
    // The seeds leave id_parentesco out, so this must follow them. Running it again leaves
    // numbered rows as they are.
    ExecutaSql("update parentesco set id_parentesco=recno where id_parentesco=0 or id_parentesco is null");
}

// Pairs the name used by the structuring lists with the function to run and the table's
// declaration. Tables that need nothing beyond their declaration use AplicarDeclaracao with it as
// template argument; those with seeds, repairs or numbering have a function above. Within a row
// the function and the pointer must refer to the same table. The name is matched as text, so
// renaming it here alone would leave the structuring lists with an entry that no routine answers.
const RotinaCriacao ListaRotinasClientes[] = {
    {"CriaCliente", CriaCliente, &TabelaCliente},
    {"CriaClienteFidelidade", AplicarDeclaracao<TabelaClienteFidelidade>, &TabelaClienteFidelidade},
    {"CriaCliPot", AplicarDeclaracao<TabelaCliPot>, &TabelaCliPot},
    {"CriaContat", AplicarDeclaracao<TabelaContat>, &TabelaContat},
    {"CriaCreditos", AplicarDeclaracao<TabelaCreditos>, &TabelaCreditos},
    {"CriaCliPotContato", AplicarDeclaracao<TabelaCliPotContato>, &TabelaCliPotContato},
    {"CriaRevendaContato", AplicarDeclaracao<TabelaRevendaContato>, &TabelaRevendaContato},
    {"CriaCliMkt", AplicarDeclaracao<TabelaCliMkt>, &TabelaCliMkt},
    {"CriaCliStdBy", AplicarDeclaracao<TabelaCliStdBy>, &TabelaCliStdBy},
    {"CriaCliapoio", CriaCliapoio, &TabelaCliapoio},
    {"CriaIndica", CriaIndica, &TabelaIndica},
    {"CriaAmigos", AplicarDeclaracao<TabelaAmigos>, &TabelaAmigos},
    {"CriaTipoCli", CriaTipoCli, &TabelaTipoCli},
    {"CriaAtividad", CriaAtividad, &TabelaAtividad},
    {"CriaCiente", CriaCiente, &TabelaCiente},
    {"CriaConvenio", CriaConvenio, &TabelaConvenio},
    {"CriaDescConvenio", AplicarDeclaracao<TabelaDescConvenio>, &TabelaDescConvenio},
    {"CriaConvenioUs", CriaConvenioUs, &TabelaConvenioUs},
    {"CriaVeiculos", AplicarDeclaracao<TabelaVeiculos>, &TabelaVeiculos},
    {"CriaEstoqueReferencia", AplicarDeclaracao<TabelaEstoqueReferencia>, &TabelaEstoqueReferencia},
    {"CriaFornec", CriaFornec, &TabelaFornec},
    {"CriaFornecContato", AplicarDeclaracao<TabelaFornecContato>, &TabelaFornecContato},
    {"CriaFornecAvaliacao", AplicarDeclaracao<TabelaFornecAvaliacao>, &TabelaFornecAvaliacao},
    {"CriaCodOrigFornec", AplicarDeclaracao<TabelaCodOrigFornec>, &TabelaCodOrigFornec},
    {"CriaTranspor", AplicarDeclaracao<TabelaTranspor>, &TabelaTranspor},
    {"CriaRevenda", CriaRevenda, &TabelaRevenda},
    {"CriaCidade", CriaCidade, &TabelaCidade},
    {"CriaCep", AplicarDeclaracao<TabelaCep>, &TabelaCep},
    {"CriaEstado", CriaEstado, &TabelaEstado},
    {"CriaPais", CriaPais, &TabelaPais},
    {"CriaLogradouro", CriaLogradouro, &TabelaLogradouro},
    {"CriaIdioma", AplicarDeclaracao<TabelaIdioma>, &TabelaIdioma},
    {"CriaProfissao", CriaProfissao, &TabelaProfissao},
    {"CriaInstrucao", CriaInstrucao, &TabelaInstrucao},
    {"CriaCursos", AplicarDeclaracao<TabelaCursos>, &TabelaCursos},
    {"CriaTipoCurso", AplicarDeclaracao<TabelaTipoCurso>, &TabelaTipoCurso},
    {"CriaReligiao", CriaReligiao, &TabelaReligiao},
    {"CriaCivil", CriaCivil, &TabelaCivil},
    {"CriaOrgaoExpedidor", CriaOrgaoExpedidor, &TabelaOrgaoExpedidor},
    {"CriaDocumentoIdentificacao", CriaDocumentoIdentificacao, &TabelaDocumentoIdentificacao},
    {"CriaParentesco", CriaParentesco, &TabelaParentesco},
    {"CriaFeriado", AplicarDeclaracao<TabelaFeriado>, &TabelaFeriado},
    {"CriaEnvelope", CriaEnvelope, &TabelaEnvelope},
    {"CriaCorreio", AplicarDeclaracao<TabelaCorreio>, &TabelaCorreio},
    {"CriaEmail", AplicarDeclaracao<TabelaEmail>, &TabelaEmail},
    {"CriaEmailPergunta", AplicarDeclaracao<TabelaEmailPergunta>, &TabelaEmailPergunta},
    {"CriaMalaCli", AplicarDeclaracao<TabelaMalaCli>, &TabelaMalaCli},
    {"CriaMalaCliDet", AplicarDeclaracao<TabelaMalaCliDet>, &TabelaMalaCliDet},
    {"CriaPesquisa", AplicarDeclaracao<TabelaPesquisa>, &TabelaPesquisa},
    {"CriaPesquisaPer", AplicarDeclaracao<TabelaPesquisaPer>, &TabelaPesquisaPer},
    {"CriaPesquisaPerDet", AplicarDeclaracao<TabelaPesquisaPerDet>, &TabelaPesquisaPerDet},
    {"CriaDicas", AplicarDeclaracao<TabelaDicas>, &TabelaDicas},
    {"CriaBiblia", AplicarDeclaracao<TabelaBiblia>, &TabelaBiblia},
};

} // namespace

// Hands out a view of the list and copies nothing. The list is static, so the span stays valid as
// long as the program runs, and a routine added to the list is included without a change here.
// This is the one way into the unnamed namespace above.
std::span<const RotinaCriacao> RotinasClientes()
{
    return ListaRotinasClientes;
}
