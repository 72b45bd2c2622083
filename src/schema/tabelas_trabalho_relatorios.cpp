// The work tables of reports, charts, labels, marks, the Sintegra registers and help: every run
// of a per-machine table's routine leaves it empty; the fixed-name tables keep their rows.
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_declaration.h"
#include "core/session/globais.h"
#include "schema/generico_db.h"
#include "schema/grupos_colunas.h"
#include "schema/table_registry.h"

namespace {

// Rebuilds this machine's stock-turnover table, with one column per month, through the shared
// connections only. The unnamed parameter is there for the signature that the list of routines
// expects.
void CriaTmpGiro(Connection*)
{
    // This one lives in the shared scratch database, reached through the shared connection.
    const QString tabela = "tempgiro" + CodigoMaquina;
    // The twelve month columns from JanAtu to DezAtu stand for one year per row, so a report
    // across two years cannot keep both in the same row. Total, Saldo and MediaAtu are ordinary
    // columns that the filling code has to work out.
    DeclararColunas({
        {"Recno", "int"},
        {"Codigo", "varchar", "11"},
        {"CodigoFornecedor", "varchar", "22"},
        {"Unidade", "varchar", "3"},
        {"Descricao", "varchar", "80"},
        {"UltimoCusto", "double", "16,4"},
        {"PrecoVenda", "double", "16,4"},
        {"JanAtu", "double", "16,4"},
        {"FevAtu", "double", "16,4"},
        {"MarAtu", "double", "16,4"},
        {"AbrAtu", "double", "16,4"},
        {"MaiAtu", "double", "16,4"},
        {"JunAtu", "double", "16,4"},
        {"JulAtu", "double", "16,4"},
        {"AgoAtu", "double", "16,4"},
        {"SetAtu", "double", "16,4"},
        {"OutAtu", "double", "16,4"},
        {"NovAtu", "double", "16,4"},
        {"DezAtu", "double", "16,4"},
        {"Total", "double", "16,4"},
        {"Qtde", "double", "16,4"},
        {"Saldo", "double", "16,4"},
        {"MediaAtu", "double", "16,4"},
        {"aprovado", "varchar", "1"},
    });
    // The indexes are declared before the TabelaComoNova test, which is given only the database
    // and the name. Whatever it compares with must already be declared by then.
    AdicionarIndice("Codigo", "Codigo");
    AdicionarIndice("descricao", "descricao");
    // Each run leaves it empty and as declared: one that already stands so in the scratch
    // database the shared connection drops it from is kept.
    const TQvDb& q = QvDbGlobal();
    // The test looks at the table through RedeTmp, while the drop goes through ExecutaSql with a
    // qualified name. Only when host, port and database all agree do both mean the same table.
    // With a main database called "loja", the scratch one has to be "lojatmp".
    const bool mesmoBanco = q.RedeTmp.hostName == q.Rede.hostName && q.RedeTmp.port == q.Rede.port &&
                            q.RedeTmp.database == NomeBancoDados() + "tmp";
    // When the databases differ, the || stops at its first half: TabelaComoNova is not consulted
    // and the drop always runs. When they agree, the drop is spared only if the table already
    // stands as new.
    if (!mesmoBanco || !TabelaComoNova(TipoBancoRedeTmp, tabela))
        ExecutaSql("drop table if exists " + NomeBancoDados() + "tmp." + tabela);
    // Runs whether or not the drop did, with RedeTmp given explicitly in place of the caller's
    // connection. This and the index calls below therefore also have to cope with a table that was
    // kept.
    CriaArquivoSql(TipoBancoRedeTmp, tabela, &QvDbGlobal().RedeTmp);
    CriarIndices(TipoBancoRedeTmp, tabela, "Codigo", "Codigo");
    CriarIndices(TipoBancoRedeTmp, tabela, "descricao", "descricao");
}

// Spreads a month over one row per item: a D, a Q and a T column for each day from 01 to 31. Day
// numbers have two digits, so day 7 uses D07, Q07 and T07. Shorter months leave their last columns
// unused, and a sum over all 31 days has to allow for nulls there.
void CriaTmpTotMes(Connection* conexao)
{
    // The machine code ends the table name, so two workstations can run the same report without
    // mixing rows. With a code of 07 the name is "temptotmes07". The other per-machine tables
    // build their names in the same way.
    const QString tabela = "temptotmes" + CodigoMaquina;
    DeclararColunas({
        {"Recno", "int"},
        {"Codigo", "varchar", "12"},
        {"Descricao", "varchar", "60"},
        {"Empresa", "varchar", "15"},
        {"D01", "double", "16,4"},
        {"Q01", "double", "16,4"},
        {"T01", "double", "16,4"},
        {"D02", "double", "16,4"},
        {"Q02", "double", "16,4"},
        {"T02", "double", "16,4"},
        {"D03", "double", "16,4"},
        {"Q03", "double", "16,4"},
        {"T03", "double", "16,4"},
        {"D04", "double", "16,4"},
        {"Q04", "double", "16,4"},
        {"T04", "double", "16,4"},
        {"D05", "double", "16,4"},
        {"Q05", "double", "16,4"},
        {"T05", "double", "16,4"},
        {"D06", "double", "16,4"},
        {"Q06", "double", "16,4"},
        {"T06", "double", "16,4"},
        {"D07", "double", "16,4"},
        {"Q07", "double", "16,4"},
        {"T07", "double", "16,4"},
        {"D08", "double", "16,4"},
        {"Q08", "double", "16,4"},
        {"T08", "double", "16,4"},
        {"D09", "double", "16,4"},
        {"Q09", "double", "16,4"},
        {"T09", "double", "16,4"},
        {"D10", "double", "16,4"},
        {"Q10", "double", "16,4"},
        {"T10", "double", "16,4"},
        {"D11", "double", "16,4"},
        {"Q11", "double", "16,4"},
        {"T11", "double", "16,4"},
        {"D12", "double", "16,4"},
        {"Q12", "double", "16,4"},
        {"T12", "double", "16,4"},
        {"D13", "double", "16,4"},
        {"Q13", "double", "16,4"},
        {"T13", "double", "16,4"},
        {"D14", "double", "16,4"},
        {"Q14", "double", "16,4"},
        {"T14", "double", "16,4"},
        {"D15", "double", "16,4"},
        {"Q15", "double", "16,4"},
        {"T15", "double", "16,4"},
        {"D16", "double", "16,4"},
        {"Q16", "double", "16,4"},
        {"T16", "double", "16,4"},
        {"D17", "double", "16,4"},
        {"Q17", "double", "16,4"},
        {"T17", "double", "16,4"},
        {"D18", "double", "16,4"},
        {"Q18", "double", "16,4"},
        {"T18", "double", "16,4"},
        {"D19", "double", "16,4"},
        {"Q19", "double", "16,4"},
        {"T19", "double", "16,4"},
        {"D20", "double", "16,4"},
        {"Q20", "double", "16,4"},
        {"T20", "double", "16,4"},
        {"D21", "double", "16,4"},
        {"Q21", "double", "16,4"},
        {"T21", "double", "16,4"},
        {"D22", "double", "16,4"},
        {"Q22", "double", "16,4"},
        {"T22", "double", "16,4"},
        {"D23", "double", "16,4"},
        {"Q23", "double", "16,4"},
        {"T23", "double", "16,4"},
        {"D24", "double", "16,4"},
        {"Q24", "double", "16,4"},
        {"T24", "double", "16,4"},
        {"D25", "double", "16,4"},
        {"Q25", "double", "16,4"},
        {"T25", "double", "16,4"},
        {"D26", "double", "16,4"},
        {"Q26", "double", "16,4"},
        {"T26", "double", "16,4"},
        {"D27", "double", "16,4"},
        {"Q27", "double", "16,4"},
        {"T27", "double", "16,4"},
        {"D28", "double", "16,4"},
        {"Q28", "double", "16,4"},
        {"T28", "double", "16,4"},
        {"D29", "double", "16,4"},
        {"Q29", "double", "16,4"},
        {"T29", "double", "16,4"},
        {"D30", "double", "16,4"},
        {"Q30", "double", "16,4"},
        {"T30", "double", "16,4"},
        {"D31", "double", "16,4"},
        {"Q31", "double", "16,4"},
        {"T31", "double", "16,4"},
        {"QtdeTotal", "double", "16,4"},
    });
    // Unlike CriaArquivoSql in the fixed-name routines, this call is what leaves the table empty
    // for the new run. Code that fills the table must run after it, and rows from an earlier
    // report cannot be counted on.
    RecriarTabelaTrabalho(tabela, conexao);
}

// Keeps ten sale prices and ten sign-up prices side by side under a display name. The table name
// has no machine code, so everyone connected to the same scratch database shares these rows.
void CriaTmpPrecos(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"NomeDisplay", "varchar", "30"},
        {"Venda01", "double", "16,4"},
        {"Venda02", "double", "16,4"},
        {"Venda03", "double", "16,4"},
        {"Venda04", "double", "16,4"},
        {"Venda05", "double", "16,4"},
        {"Venda06", "double", "16,4"},
        {"Venda07", "double", "16,4"},
        {"Venda08", "double", "16,4"},
        {"Venda09", "double", "16,4"},
        {"Venda10", "double", "16,4"},
        {"Adesao01", "double", "16,4"},
        {"Adesao02", "double", "16,4"},
        {"Adesao03", "double", "16,4"},
        {"Adesao04", "double", "16,4"},
        {"Adesao05", "double", "16,4"},
        {"Adesao06", "double", "16,4"},
        {"Adesao07", "double", "16,4"},
        {"Adesao08", "double", "16,4"},
        {"Adesao09", "double", "16,4"},
        {"Adesao10", "double", "16,4"},
    });
    // CriaArquivoSql takes the place of RecriarTabelaTrabalho here, so the prices outlast another
    // run. Code that wants a fresh list has to delete the old rows itself.
    CriaArquivoSql(TipoBancoTmp, "precos", conexao);
}

// One row per kind of price, named in tipo, with ten numbered prices across. As the table is
// shared and keeps its rows, a filling routine should replace the row of its tipo and not add a
// second one.
void CriaTmpPrecoContrato(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"tipo", "varchar", "20"},
        {"Pr01", "double", "16,4"},
        {"Pr02", "double", "16,4"},
        {"Pr03", "double", "16,4"},
        {"Pr04", "double", "16,4"},
        {"Pr05", "double", "16,4"},
        {"Pr06", "double", "16,4"},
        {"Pr07", "double", "16,4"},
        {"Pr08", "double", "16,4"},
        {"Pr09", "double", "16,4"},
        {"Pr10", "double", "16,4"},
    });
    CriaArquivoSql(TipoBancoTmp, "precocontrato", conexao);
}

// Copies order items flat, with customer, title and product features in the same row, so a report
// can print from this table without joins. Data holds only the day, while DataEntrega and
// DataConclusao also carry the time.
void CriaTmpProdTmp(Connection* conexao)
{
    const QString tabela = "tempprod" + CodigoMaquina;
    // The product feature columns come from the group ColunasCaracteristicasProduto. A column
    // added to that group appears in this table too, so its names must not repeat one declared
    // here.
    DeclararColunas({
        {"Recno", "int"},
        {"Item", "varchar", "6"},
        {"Empresa", "varchar", "15"},
        {"Numero", "varchar", "15"},
        {"Tipo", "varchar", "1"},
        {"Data", "date"},
        {"Codigo", "varchar", "11"},
        {"Descricao", "varchar", "80"},
        {"Detalhada", "blob"},
        {"Unidade", "varchar", "3"},
        {"Qtde", "double", "16,4"},
        {"DataEntrega", "datetime"},
        {"DataConclusao", "datetime"},
        {"ProducaoHora", "double", "16,4"},
        {"Ipi", "double", "16,4"},
        {"Icms", "double", "16,4"},
        {"PrecoVenda", "double", "16,4"},
        {"PrecoCusto", "double", "16,4"},
        {"Desconto", "double", "16,4"},
        {"Acrescimo", "double", "16,4"},
        {"Total", "double", "16,4"},
        {ColunasCaracteristicasProduto},
        {"Marca", "varchar", "1"},
        {"Titulo", "varchar", "60"},
        {"Cliente", "varchar", "60"},
    });
    RecriarTabelaTrabalho(tabela, conexao);
}

// Lists the materials of the items in tempprod. Item, Tipo, Empresa and Numero have the same types
// and widths as there, so rows of the two tables can be matched without conversion. Codigo and
// CodigoRelacao are both product-code width, 11 characters.
void CriaTmpMatPrimaTmp(Connection* conexao)
{
    const QString tabela = "tempmatprima" + CodigoMaquina;
    // Quantity and price are each kept twice, per unit (QtdeUnitaria, PrecoUnitario) and as Qtde
    // and PrecoVenda. No column is computed by the server, so the code that changes one has to
    // update the others and Total.
    DeclararColunas({
        {"Recno", "int"},
        {"Item", "varchar", "6"},
        {"Tipo", "varchar", "1"},
        {"Empresa", "varchar", "15"},
        {"Numero", "varchar", "15"},
        {"CodigoRelacao", "varchar", "11"},
        {"Codigo", "varchar", "11"},
        {"Data", "date"},
        {"Descricao", "varchar", "80"},
        {"Unidade", "varchar", "3"},
        {"Qtde", "double", "16,4"},
        {"QtdeUnitaria", "double", "16,4"},
        {"PrecoVenda", "double", "16,4"},
        {"PrecoUnitario", "double", "16,4"},
        {"Altura", "double", "16,4"},
        {"Largura", "double", "16,4"},
        {"MetroQuadrado", "double", "12,4"},
        {"Observacao", "blob"},
        {"Total", "double", "16,4"},
        {"EmpresaBaixa", "varchar", "15"},
    });
    RecriarTabelaTrabalho(tabela, conexao);
}

// One wide table serves several charts, each using the columns it needs. A point can carry its
// period as text (MesAno), as a number (Month) or as a date (Data); sort by the number or the
// date, since text sorts character by character.
void CriaTmpGrafico(Connection* conexao)
{
    const QString tabela = "tempgrafico" + CodigoMaquina;
    DeclararColunas({
        {"recno", "int"},
        {"MesAno", "varchar", "7"},
        {"Empresa", "varchar", "15"},
        {"Entrada", "double", "16,4"},
        {"Saida", "double", "16,4"},
        {"Month", "double", "16,4"},
        {"Data", "date"},
        {"CustoPrincipal", "varchar", "30"},
        {"Indicacao", "varchar", "60"},
        {"CustoSecundario", "varchar", "30"},
        {"Percentual", "double", "16,4"},
        {"Percentual1", "double", "16,4"},
        {"Exclui", "double", "16,4"},
        {"Saldo", "double", "16,4"},
        {"MediaEntrada", "double", "16,4"},
        {"MediaSaida", "double", "16,4"},
        {"ReceitaBruta", "double", "16,4"},
        {"Despesas", "double", "16,4"},
        {"Comissoes", "double", "16,4"},
        {"ReceitaLiquida", "double", "16,4"},
        {"outros", "varchar", "100"},
    });
    RecriarTabelaTrabalho(tabela, conexao);
}

// Offers two free text columns of 200 characters each. Longer text has to be split over the
// columns or over more rows before it is inserted.
void CriaTmpTexto(Connection* conexao)
{
    const QString tabela = "temptexto" + CodigoMaquina;
    DeclararColunas({
        {"Recno", "int"},
        {"Dados1", "varchar", "200"},
        {"Dados2", "varchar", "200"},
    });
    RecriarTabelaTrabalho(tabela, conexao);
}

// A general-purpose table with four slots each of cost names, texts and numbers. The column names
// do not tell what a slot holds, so the code that fills it and the code that reads it must agree
// on the numbering.
void CriaTmpImpTab(Connection* conexao)
{
    const QString tabela = "tempimptab" + CodigoMaquina;
    DeclararColunas({
        {"Recno", "int"},
        {"CustoSecundario1", "varchar", "35"},
        {"CustoSecundario2", "varchar", "35"},
        {"CustoSecundario3", "varchar", "35"},
        {"CustoSecundario4", "varchar", "35"},
        {"varstring1", "varchar", "60"},
        {"varstring2", "varchar", "60"},
        {"varstring3", "varchar", "60"},
        {"varstring4", "varchar", "60"},
        {"Vardouble1", "double", "16,4"},
        {"Vardouble2", "double", "16,4"},
        {"Vardouble3", "double", "16,4"},
        {"Vardouble4", "double", "16,4"},
    });
    RecriarTabelaTrabalho(tabela, conexao);
}

// Stores the weekday name next to the date, so a report can group or print by it without asking
// the server, whose day names depend on its language setting.
void CriaTmpDiaSemana(Connection* conexao)
{
    const QString tabela = "tempdiasemana" + CodigoMaquina;
    DeclararColunas({
        {"Recno", "int"},
        {"Data", "date"},
        {"DiaSemana", "varchar", "20"},
    });
    RecriarTabelaTrabalho(tabela, conexao);
}

// Data is a datetime here, though most columns of that name in these tables are plain dates.
// Comparing it with a bare day matches midnight only, so a filter for one day needs a range up to
// the next day.
void CriaTmpRelMkt(Connection* conexao)
{
    const QString tabela = "tempmkt" + CodigoMaquina;
    DeclararColunas({
        {"Recno", "int"},
        {"Vendedor", "varchar", "40"},
        {"Cliente", "varchar", "60"},
        {"Endereco", "varchar", "60"},
        {"Bairro", "varchar", "20"},
        {"Data", "datetime"},
        {"Telefone", "varchar", "20"},
        {"NumeroVenda", "varchar", "10"},
        {"ValorVenda", "double", "16,4"},
        {"Qtde", "int"},
        {"Observacao", "blob"},
    });
    RecriarTabelaTrabalho(tabela, conexao);
}

// Holds the totals per salesperson for the rows of tempmkt. Vendedor, ValorVenda and Qtde have the
// same types as there, so a grouped insert from one into the other needs no conversion and cuts no
// name.
void CriaTmpTotalMkt(Connection* conexao)
{
    const QString tabela = "temptotalmkt" + CodigoMaquina;
    DeclararColunas({
        {"Recno", "int"},
        {"Vendedor", "varchar", "40"},
        {"ValorVenda", "double", "16,4"},
        {"Qtde", "int"},
    });
    RecriarTabelaTrabalho(tabela, conexao);
}

// The tasks are counted in whole numbers, while the matching Per columns and the averages are
// doubles, because ratios rarely come out even: 1 task of 3 is 33.3333 per cent. Code that fills
// the percentages has to handle a person with no tasks, where the divisor is zero.
void CriaTmpVelocidade(Connection* conexao)
{
    const QString tabela = "tempvelocidade" + CodigoMaquina;
    DeclararColunas({
        {"Recno", "int"},
        {"Apelido", "varchar", "40"},
        {"Posicao", "int", "0"},
        {"Pendente", "int", "0"},
        {"Concluido", "int", "0"},
        {"naociente", "int", "0"},
        {"Criacao", "int", "0"},
        {"Pontuacao", "int", "0"},
        {"ConcluidoPer", "double", "16,4"},
        {"PendentePer", "double", "16,4"},
        {"naocientePer", "double", "16,4"},
        {"MediaGeral", "double", "16,4"},
        {"MediaCriacao", "double", "16,4"},
    });
    RecriarTabelaTrabalho(tabela, conexao);
}

// Keeps the appointment time three ways: DataHora for ordering, Data for choosing a day and Hora
// for display. The server does not keep them in step, so whoever writes one has to write all
// three.
void CriaTmpAgendaTmp(Connection* conexao)
{
    const QString tabela = "tempagenda" + CodigoMaquina;
    // The columns for the stages of an appointment come from the group ColunasEtapasAgendamento,
    // so a stage added there also reaches this work table.
    DeclararColunas({
        {"Recno", "int"},
        {"Dentista", "varchar", "50"},
        {"Atendente", "varchar", "40"},
        {"DataHora", "datetime"},
        {"Data", "date"},
        {"Hora", "time"},
        {"Motivo", "varchar", "30"},
        {"Telefone", "varchar", "40"},
        {"Paciente", "varchar", "60"},
        {"Servico", "varchar", "60"},
        {"Retorno", "varchar", "60"},
        {"Observacao", "varchar", "100"},
        {ColunasEtapasAgendamento},
        {"Livre", "blob"},
        {"Empresa", "varchar", "15"},
    });
    RecriarTabelaTrabalho(tabela, conexao);
}

// Lays the salary table out as a grid, with one row per nivel and one column per group. The salary
// of group 3 at a given level is in the grupo03 column of that level's row. A sixteenth group
// would need a new column here.
void CriaTmpTabelaSalario(Connection* conexao)
{
    const QString tabela = "temptabsal" + CodigoMaquina;
    DeclararColunas({
        {"Recno", "int"},
        {"nivel", "varchar", "2"},
        {"grupo01", "double", "16,4"},
        {"grupo02", "double", "16,4"},
        {"grupo03", "double", "16,4"},
        {"grupo04", "double", "16,4"},
        {"grupo05", "double", "16,4"},
        {"grupo06", "double", "16,4"},
        {"grupo07", "double", "16,4"},
        {"grupo08", "double", "16,4"},
        {"grupo09", "double", "16,4"},
        {"grupo10", "double", "16,4"},
        {"grupo11", "double", "16,4"},
        {"grupo12", "double", "16,4"},
        {"grupo13", "double", "16,4"},
        {"grupo14", "double", "16,4"},
        {"grupo15", "double", "16,4"},
    });
    RecriarTabelaTrabalho(tabela, conexao);
}

// Compares the pump readings with the physical stock, fuel by fuel. The amounts are "12,4", which
// leaves eight digits before the decimal point, up to 99999999.9999. The name is fixed, so the
// rows are shared and stay until something deletes them.
void CriaTmpRelMov(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Tanque", "varchar", "10"},
        {"Bomba", "varchar", "2"},
        {"Material", "varchar", "20"},
        {"InicioLitros", "double", "12,4"},
        {"FimLitros", "double", "12,4"},
        {"Afericao", "double", "12,4"},
        {"Total", "double", "12,4"},
        {"TotalFisico", "double", "12,4"},
    });
    CriaArquivoSql(TipoBancoTmp, "relmov", conexao);
}

// Logs scheduled activities with three separate times: when one is due, when it began and when it
// ended. A row with Comecou filled and Concluido null can stand for an activity still running, so
// readers should expect nulls.
void CriaTmpIcExecutando(Connection* conexao)
{
    const QString tabela = "tempicexe" + CodigoMaquina;
    DeclararColunas({
        {"Recno", "int"},
        {"Atividade", "varchar", "70"},
        {"HoraExecutar", "datetime"},
        {"Comecou", "datetime"},
        {"Concluido", "datetime"},
        {"Duracao", "int"},
        {"Arquivo", "varchar", "70"},
        {"Local", "varchar", "70"},
        {"Obs", "varchar", "100"},
        {"Periodicidade", "varchar", "20"},
    });
    RecriarTabelaTrabalho(tabela, conexao);
}

// Flattens a tree of documents: each row repeats the names of its whole path, from principal down
// to quaternario, and a viewer can build the branches by watching where a name changes. The first
// three levels have their own image number, while imagem stands apart from them.
void CriaTmpTree(Connection* conexao)
{
    const QString tabela = "temptree" + CodigoMaquina;
    DeclararColunas({
        {"Recno", "int"},
        {"id_cfblob", "int"},
        {"ano", "varchar", "4"},
        {"cliente", "varchar", "60"},
        {"principal", "varchar", "100"},
        {"imagempri", "int"},
        {"secundario", "varchar", "170"},
        {"imagemsec", "int"},
        {"terciario", "varchar", "170"},
        {"imagemter", "int"},
        {"quaternario", "varchar", "170"},
        {"nome", "varchar", "80"},
        {"status", "varchar", "1"},
        {"imagem", "int"},
    });
    // Declared before the table is recreated, because RecriarTabelaTrabalho is not given the
    // indexes as arguments. Moving these calls below it would leave them out of that step.
    AdicionarIndice("treenome", "nome");
    // The index follows the order of the tree levels, so rows can be read already grouped by
    // branch. Its key spans 100 + 170 + 170 + 170 = 610 characters; servers limit the length of a
    // key in bytes, so widening one of these columns can make the index impossible.
    AdicionarIndice("treeTot", "principal,secundario,terciario,quaternario");
    RecriarTabelaTrabalho(tabela, conexao);
    // Index names and column lists repeat those declared above. Change both places together, or
    // the table will be declared with one index and given another.
    CriarIndices(TipoBancoTmp, tabela, "treenome", "nome");
    CriarIndices(TipoBancoTmp, tabela, "treeTot", "principal,secundario,terciario,quaternario");
}

// Lists program functions by module and family. The index on modulo serves reading one module at a
// time; a search by funcao alone reads the whole table.
void CriaTempSysFun(Connection* conexao)
{
    const QString tabela = "tempsysfun" + CodigoMaquina;
    DeclararColunas({
        {"Recno", "int"},
        {"modulo", "varchar", "40"},
        {"funcao", "varchar", "100"},
        {"familia", "varchar", "4"},
    });
    AdicionarIndice("modulo", "modulo");
    RecriarTabelaTrabalho(tabela, conexao);
    CriarIndices(TipoBancoTmp, tabela, "modulo", "modulo");
}

// Fatias counts slices as whole numbers, while qtde has four decimals and can hold a share of a
// pizza: 1 slice of 3 is stored as 0.3333. Three such shares add up to 0.9999, so compare sums
// with a tolerance or count the slices instead.
void CriaTempPizza(Connection* conexao)
{
    const QString tabela = "temppizza" + CodigoMaquina;
    DeclararColunas({
        {"Recno", "int"},
        {"Codigo", "varchar", "11"},
        {"Descricao", "varchar", "80"},
        {"CodigoFornecedor", "varchar", "22"},
        {"Fatias", "int"},
        {"qtde", "double", "16,4"},
        {"Valor", "double", "16,4"},
        {"EmpresaBaixa", "varchar", "15"},
        {"Unidade", "varchar", "3"},
        {"ValorCheio", "double", "16,4"},
        {"obs", "varchar", "30"},
    });
    RecriarTabelaTrabalho(tabela, conexao);
}

// Has a terminal column besides the machine code in its name, so one workstation can hold the
// choices of several terminals; queries need to filter by terminal. Fatias stands beside
// totalFatias, which gives the part and the whole in one row.
void CriaTempTermPizza(Connection* conexao)
{
    const QString tabela = "temptermpizza" + CodigoMaquina;
    DeclararColunas({
        {"Recno", "int"},
        {"terminal", "varchar", "20"},
        {"codigo", "varchar", "11"},
        {"totalFatias", "int"},
        {"obscozinha", "varchar", "30"},
        {"Fatias", "int"},
        {"valor", "double", "16,4"},
    });
    RecriarTabelaTrabalho(tabela, conexao);
}

// Receives pizza orders made on tablets under a fixed name, so orders from different devices meet
// in one table and another run does not erase them. obs has 100 characters against 30 in
// temppizza, so a note copied there may have to be shortened.
void CriaTmpTabletPizza(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Cliente", "varchar", "60"},
        {"garcom", "varchar", "40"},
        {"Codigo", "varchar", "11"},
        {"qtde", "double", "16,4"},
        {"Valor", "double", "16,4"},
        {"sequencia", "varchar", "1"},
        {"obs", "varchar", "100"},
    });
    CriaArquivoSql(TipoBancoTmp, "tabletpizza", conexao);
}

// Keeps a tablet's request and its answer in the same row: the order details, the time in captura,
// the reply in mensagemretorno and the time it was read in lidomsnretorno. Both sides depend on
// finding the same row later, so the table must not be emptied between runs.
void CriaTmpSolicitacaoTablet(Connection* conexao)
{
    // mesa and mesadestino have the same width, so a request can name a table and the one it moves
    // to. The two blobs hold text of any usual length, which means they cannot be indexed whole
    // like the short columns.
    DeclararColunas({
        {"Recno", "int"},
        {"empresa", "varchar", "15"},
        {"tablet", "varchar", "60"},
        {"mesa", "varchar", "6"},
        {"mesadestino", "varchar", "6"},
        {"id_cliente", "int"},
        {"codigo", "varchar", "11"},
        {"tarefa", "varchar", "30"},
        {"qtde", "double", "16,4"},
        {"garcom", "varchar", "40"},
        {"registro", "varchar", "20"},
        {"Observacao", "blob"},
        {"captura", "datetime"},
        {"mensagemretorno", "blob"},
        {"lidomsnretorno", "datetime"},
    });
    CriaArquivoSql(TipoBancoTmp, "solicitacaotablet", conexao);
}

// Fills labels printed across the page: one row carries up to seven products. A slot is marked by
// a digit in some columns and by a letter in others, so the third product is spread over Cod3,
// Preco3a, FantasiaC and PrecoPromocao3.
void CriaTmpCodBarra(Connection* conexao)
{
    const QString tabela = "tempcodbarra" + CodigoMaquina;
    // The slots are not alike. The first four are complete; slots 5 and 6 have no extra3, grupo or
    // gradeDesc columns, and slot 7 also lacks the a, b and c prices. Code that builds column
    // names from the slot number must respect this, or the server will refuse the insert.
    DeclararColunas({
        {"Recno", "int"},
        {"Cod1", "varchar", "22"},
        {"Descricao1", "varchar", "70"},
        {"Preco1", "double", "16,4"},
        {"Preco1a", "double", "16,4"},
        {"Preco1b", "double", "16,4"},
        {"Preco1c", "double", "16,4"},
        {"Fab1", "varchar", "22"},
        {"Local1", "varchar", "15"},
        {"FantasiaA", "varchar", "70"},
        {"extra1A", "varchar", "70"},
        {"extra2A", "varchar", "70"},
        {"extra3A", "varchar", "70"},
        {"grupoA", "varchar", "70"},
        {"gradeDesc1A", "varchar", "70"},
        {"gradeDesc2A", "varchar", "70"},
        {"PrecoPromocao", "double", "16,4"},
        {"PrecoRevenda", "double", "16,4"},
        {"PrecoPromocaoRevenda", "double", "16,4"},
        {"PrecoPromocao2", "double", "16,4"},
        {"PrecoRevenda2", "double", "16,4"},
        {"PrecoPromocaoRevenda2", "double", "16,4"},
        {"PrecoPromocao3", "double", "16,4"},
        {"PrecoRevenda3", "double", "16,4"},
        {"PrecoPromocaoRevenda3", "double", "16,4"},
        {"PrecoPromocao4", "double", "16,4"},
        {"PrecoRevenda4", "double", "16,4"},
        {"PrecoPromocaoRevenda4", "double", "16,4"},
        {"PrecoPromocao5", "double", "16,4"},
        {"PrecoRevenda5", "double", "16,4"},
        {"PrecoPromocaoRevenda5", "double", "16,4"},
        {"PrecoPromocao6", "double", "16,4"},
        {"PrecoRevenda6", "double", "16,4"},
        {"PrecoPromocaoRevenda6", "double", "16,4"},
        {"PrecoPromocao7", "double", "16,4"},
        {"PrecoRevenda7", "double", "16,4"},
        {"PrecoPromocaoRevenda7", "double", "16,4"},
        {"Cod2", "varchar", "22"},
        {"Descricao2", "varchar", "70"},
        {"Preco2", "double", "16,4"},
        {"Preco2a", "double", "16,4"},
        {"Preco2b", "double", "16,4"},
        {"Preco2c", "double", "16,4"},
        {"Fab2", "varchar", "22"},
        {"Local2", "varchar", "15"},
        {"FantasiaB", "varchar", "70"},
        {"extra1B", "varchar", "70"},
        {"extra2B", "varchar", "70"},
        {"extra3B", "varchar", "70"},
        {"grupoB", "varchar", "70"},
        {"gradeDesc1B", "varchar", "70"},
        {"gradeDesc2B", "varchar", "70"},
        {"Cod3", "varchar", "22"},
        {"Descricao3", "varchar", "70"},
        {"Preco3", "double", "16,4"},
        {"Preco3a", "double", "16,4"},
        {"Preco3b", "double", "16,4"},
        {"Preco3c", "double", "16,4"},
        {"Fab3", "varchar", "22"},
        {"Local3", "varchar", "15"},
        {"FantasiaC", "varchar", "70"},
        {"extra1C", "varchar", "70"},
        {"extra2C", "varchar", "70"},
        {"extra3C", "varchar", "70"},
        {"grupoC", "varchar", "70"},
        {"gradeDesc1C", "varchar", "70"},
        {"gradeDesc2C", "varchar", "70"},
        {"Cod4", "varchar", "22"},
        {"Descricao4", "varchar", "70"},
        {"Preco4", "double", "16,4"},
        {"Preco4a", "double", "16,4"},
        {"Preco4b", "double", "16,4"},
        {"Preco4c", "double", "16,4"},
        {"Fab4", "varchar", "22"},
        {"Local4", "varchar", "15"},
        {"FantasiaD", "varchar", "70"},
        {"extra1D", "varchar", "70"},
        {"extra2D", "varchar", "70"},
        {"extra3D", "varchar", "70"},
        {"grupoD", "varchar", "70"},
        {"gradeDesc1D", "varchar", "70"},
        {"gradeDesc2D", "varchar", "70"},
        {"Cod5", "varchar", "22"},
        {"Descricao5", "varchar", "70"},
        {"Preco5", "double", "16,4"},
        {"Preco5a", "double", "16,4"},
        {"Preco5b", "double", "16,4"},
        {"Preco5c", "double", "16,4"},
        {"Fab5", "varchar", "22"},
        {"Local5", "varchar", "15"},
        {"FantasiaE", "varchar", "70"},
        {"extra1E", "varchar", "70"},
        {"extra2E", "varchar", "70"},
        {"Cod6", "varchar", "22"},
        {"Descricao6", "varchar", "70"},
        {"Preco6", "double", "16,4"},
        {"Preco6a", "double", "16,4"},
        {"Preco6b", "double", "16,4"},
        {"Preco6c", "double", "16,4"},
        {"Fab6", "varchar", "22"},
        {"Local6", "varchar", "15"},
        {"FantasiaF", "varchar", "70"},
        {"extra1F", "varchar", "70"},
        {"extra2F", "varchar", "70"},
        {"Cod7", "varchar", "22"},
        {"Descricao7", "varchar", "70"},
        {"Preco7", "double", "16,4"},
        {"Fab7", "varchar", "22"},
        {"Local7", "varchar", "15"},
        {"FantasiaG", "varchar", "70"},
        {"extra1G", "varchar", "70"},
        {"extra2G", "varchar", "70"},
    });
    // The promotion and resale prices of all seven slots are declared right after the first
    // product, and the first set has no digit: PrecoPromocao belongs to slot 1 and PrecoPromocao2
    // to slot 2. Insert by column name, not by position.
    RecriarTabelaTrabalho(tabela, conexao);
}

// Up to six finished labels per row, each in a blob so that its length need not be declared. The
// seventh label needs a new row; with 8 labels, the second row uses Etiqueta1 and Etiqueta2 and
// leaves four columns unfilled.
void CriaTmpEtiqueta(Connection* conexao)
{
    const QString tabela = "tempetiqueta" + CodigoMaquina;
    DeclararColunas({
        {"Recno", "int"},
        {"Tipo", "varchar", "10"},
        {"Etiqueta1", "blob"},
        {"Etiqueta2", "blob"},
        {"Etiqueta3", "blob"},
        {"Etiqueta4", "blob"},
        {"Etiqueta5", "blob"},
        {"Etiqueta6", "blob"},
    });
    RecriarTabelaTrabalho(tabela, conexao);
}

// Keeps the items the user has marked on this workstation, one text per row. The prefix, the
// column and the index are all called marca, so a search for the word finds three different
// things.
void CriaTmpMarca(Connection* conexao)
{
    const QString tabela = "marca" + CodigoMaquina;
    DeclararColunas({
        {"recno", "int"},
        {"marca", "varchar", "200"},
    });
    // Probed by its mark column, which the screens always read.
    AdicionarIndice("marca", "marca");
    // The only call here with a third argument: it names marca as the column to test the table by.
    // Renaming that column means changing the declaration, both index calls and this argument.
    RecriarTabelaTrabalho(tabela, conexao, "marca");
    CriarIndices(TipoBancoTmp, tabela, "marca", "marca");
}

// Summarises a run of documents per day, from NumeroInicial to NumeroFinal. Both are six-character
// text, so they compare correctly only when padded with zeros: "000099" sorts before "000100", but
// "99" sorts after "100".
void CriaTmpSint61(Connection* conexao)
{
    const QString tabela = "temp61" + CodigoMaquina;
    // Total, Base, Isencao and Outras carry four decimals, more than money needs, so sums can be
    // rounded once at the end and not line by line. Aliquota is part of the row, so a day with two
    // rates needs two rows.
    DeclararColunas({
        {"Recno", "int"},
        {"Empresa", "varchar", "15"},
        {"Emissao", "date"},
        {"NumeroInicial", "varchar", "6"},
        {"NumeroFinal", "varchar", "6"},
        {"Total", "double", "14,4"},
        {"Base", "double", "14,4"},
        {"ValorImposto", "double", "14,4"},
        {"Isencao", "double", "14,4"},
        {"Outras", "double", "14,4"},
        {"Aliquota", "double", "14,4"},
    });
    RecriarTabelaTrabalho(tabela, conexao);
}

// Details sales by product where temp61 summarises them by document range. Empresa, Emissao and
// Aliquota have the same types in both tables, so their totals can be checked against each other.
// CodigoProduto has 14 characters, wider than the 11 of Codigo elsewhere.
void CriaTmpSint61R(Connection* conexao)
{
    const QString tabela = "temp61r" + CodigoMaquina;
    DeclararColunas({
        {"Recno", "int"},
        {"Empresa", "varchar", "15"},
        {"Emissao", "date"},
        {"CodigoProduto", "varchar", "14"},
        {"QtdeProduto", "double", "14,4"},
        {"ValorProduto", "double", "14,4"},
        {"Base", "double", "14,4"},
        {"Aliquota", "double", "14,4"},
    });
    RecriarTabelaTrabalho(tabela, conexao);
}

// Gathers register types and dates in one list so that they can be read in order.
void CriaTmpSintegra(Connection* conexao)
{
    const QString tabela = "tempsintegra" + CodigoMaquina;
    DeclararColunas({
        {"Recno", "int"},
        {"Tipo", "varchar", "2"},
        {"Data", "date"},
        {"CGC", "double", "16,4"},
    });
    // Tipo comes first in the index, so it serves a search by type or by type and date, and
    // returns the rows of one type already in date order. A search by date alone gains little from
    // it.
    AdicionarIndice("TipoData", "Tipo,Data");
    RecriarTabelaTrabalho(tabela, conexao);
    CriarIndices(TipoBancoTmp, tabela, "TipoData", "Tipo,Data");
}

// Stores help entries under a fixed name, so they survive each run and are shared. Audio and
// Imagem are text of 200 characters, room for a file name or path but not for the content itself.
void CriaTmpBuscaAjuda(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Tipo", "varchar", "30"},
        {"DataHora", "datetime"},
        {"Registro", "int"},
        {"Titulo", "varchar", "100"},
        {"Audio", "varchar", "200"},
        {"Imagem", "varchar", "200"},
    });
    CriaArquivoSql(TipoBancoTmp, "buscaajuda", conexao);
}

} // namespace

// Gives other files their access to the 30 routines above, which are hidden in the unnamed
// namespace. A routine left out of the list cannot be called from outside, and a misspelt name
// text compiles all the same, so check both halves of each pair.
std::span<const RotinaTabela> RotinasTabelasTrabalhoRelatorios()
{
    // Static storage keeps the array alive for the span that is returned. Being constexpr, it is
    // built at compile time and does not depend on the order in which the program's globals are
    // set up.
    static constexpr RotinaTabela rotinas[] = {
        {"CriaTmpGiro", CriaTmpGiro},
        {"CriaTmpTotMes", CriaTmpTotMes},
        {"CriaTmpPrecos", CriaTmpPrecos},
        {"CriaTmpPrecoContrato", CriaTmpPrecoContrato},
        {"CriaTmpProdTmp", CriaTmpProdTmp},
        {"CriaTmpMatPrimaTmp", CriaTmpMatPrimaTmp},
        {"CriaTmpGrafico", CriaTmpGrafico},
        {"CriaTmpTexto", CriaTmpTexto},
        {"CriaTmpImpTab", CriaTmpImpTab},
        {"CriaTmpDiaSemana", CriaTmpDiaSemana},
        {"CriaTmpRelMkt", CriaTmpRelMkt},
        {"CriaTmpTotalMkt", CriaTmpTotalMkt},
        {"CriaTmpVelocidade", CriaTmpVelocidade},
        {"CriaTmpAgendaTmp", CriaTmpAgendaTmp},
        {"CriaTmpTabelaSalario", CriaTmpTabelaSalario},
        {"CriaTmpRelMov", CriaTmpRelMov},
        {"CriaTmpIcExecutando", CriaTmpIcExecutando},
        {"CriaTmpTree", CriaTmpTree},
        {"CriaTempSysFun", CriaTempSysFun},
        {"CriaTempPizza", CriaTempPizza},
        {"CriaTempTermPizza", CriaTempTermPizza},
        {"CriaTmpTabletPizza", CriaTmpTabletPizza},
        {"CriaTmpSolicitacaoTablet", CriaTmpSolicitacaoTablet},
        {"CriaTmpCodBarra", CriaTmpCodBarra},
        {"CriaTmpEtiqueta", CriaTmpEtiqueta},
        {"CriaTmpMarca", CriaTmpMarca},
        {"CriaTmpSint61", CriaTmpSint61},
        {"CriaTmpSint61R", CriaTmpSint61R},
        {"CriaTmpSintegra", CriaTmpSintegra},
        {"CriaTmpBuscaAjuda", CriaTmpBuscaAjuda},
    };
    return rotinas;
}
