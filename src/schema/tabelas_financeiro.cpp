// Finance tables.
#include "schema/generico_db.h"
#include "schema/table_registry.h"

#include "core/text/conversoes.h"
#include "core/db/query_routines.h"
#include "core/db/statement_routines.h"
#include "core/db/table_declaration.h"

namespace {

struct FormaInicial
{
    const char* descricao;
    const char* administracao;
    const char* tarifa;
    const char* dias;
};

// The payment forms of a new database.
constexpr FormaInicial FormasIniciais[] = {
    {"DINHEIRO", "0", "0", "0"},   {"VISA", "3.5", "0", "30"},
    {"REDESHOP", "2.2", "0", "2"}, {"CREDICARD", "4", "0", "30"},
    {"AMERICAN", "3", "0", "30"},  {"MASTER DINNER", "4", "0", "30"},
    {"BOLETO", "0", "0", "0"},     {"TROCA", "0", "0", "0"},
    {"CHEQUE", "0", "0", "0"},     {"TICKET ELETRONICO", "0", "0", "0"},
};

} // namespace

// A payment form of a company: its flags, fees, days, receiving account, fiscal and card
// codes and the twelve percentage, value and instalment groups.
void TGenericoDb::CriaFormaPag(Connection* conexao)
{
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
    CriaArquivoSql(TipoBancoRede, "formapag", conexao);
    CriarIndices(TipoBancoRede, "formapag", "Descricao", "Descricao");
    CriarIndices(TipoBancoRede, "formapag", "id_formapag", "id_formapag");
    CriarIndices(TipoBancoRede, "formapag", "DescEmp", "Descricao,empresa");

    if (TabelaVazia("formapag"))
        for (const FormaInicial& f : FormasIniciais)
            ExecutaSql("insert into formapag (ativo,descricao,administracao,tarifa,dias) VALUES (" +
                       ColocarAspas("S") + "," + ColocarAspas(f.descricao) + "," + f.administracao + "," +
                       f.tarifa + "," + f.dias + ")");

    // Forms of older versions get their lasting number, and the flags they lack are on; a
    // flag set to "N" stays.
    ExecutaSql("update formapag set id_formapag=recno where id_formapag is null or id_formapag=0");
    for (const char* flag : {"Ativo", "usarvenda", "usarboleto"})
        ExecutaSql(QString("update formapag set %1=").arg(flag) + ColocarAspas("S") +
                   QString(" where (%1 is null) or (%1=").arg(flag) + ColocarAspas("") + ")");
}

std::span<const RotinaTabela> RotinasTabelasFinanceiro()
{
    static constexpr RotinaTabela rotinas[] = {
        {"CriaFormaPag", &TGenericoDb::CriaFormaPag},
    };
    return rotinas;
}
