// Dental and clinic tables: professionals, the weekday appointment book with its history and
// waiting list, treatments with their items and photos, the chart lookups and price list.
#include "core/db/query_routines.h"
#include "core/db/statement_routines.h"
#include "core/db/table_declaration.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "schema/generico_db.h"
#include "schema/grupos_colunas.h"
#include "schema/recursos_padrao.h"
#include "schema/sementes.h"
#include "schema/table_registry.h"

#include <utility>

namespace {

// Creates the clinic's tables on the network database, one routine per table, and publishes the
// routines as a list of names and functions. A routine hands its columns to DeclararColunas and
// then calls CriaArquivoSql, which receives the table name but not the columns, so the list
// travels between the two as shared state and that order must hold. Further indexes, first rows
// and repairs of old values come afterwards, since they need the table. Seeding depends on
// TabelaVazia, so a second run adds no copies. The scratch table at the end is instead rebuilt
// through RecriarTabelaTrabalho.
constexpr ItemColuna ItensAgenda[] = {
    {"Recno", "int"},
    {"Dentista", "varchar", "50"},
    {"Atendente", "varchar", "40"},
    {"Data", "datetime"},
    {"Motivo", "varchar", "30"},
    {"Telefone", "varchar", "40"},
    {"Paciente", "varchar", "60"},
    {"Servico", "varchar", "60"},
    {"Retorno", "varchar", "60"},
    {ColunasEtapasAgendamento},
    {"Observacao", "varchar", "100"},
    {"Empresa", "varchar", "15"},
};
// ExpandirColunas puts the columns of the ColunasEtapasAgendamento group in place of that entry at
// compile time. CriaAgnHst and CriarDiaAgenda both declare the result, so a column added to
// ItensAgenda reaches eight tables: the history and the seven weekdays.
constexpr auto ColunasAgenda = ExpandirColunas<ItensAgenda>();
// Shared by radiogdt and radiogdthst, so an item and its history have the same columns in the same
// order. Empresa, Numero and Maquina have the same types as in radiog and should change together
// with it. A double of 14,4 keeps fourteen digits in all, four of them after the point, so the
// largest amount is 9999999999.9999.
const Coluna ColunasItemTratamento[] = {
    {"Recno", "int"},
    {"Numero", "varchar", "20"},
    {"Maquina", "varchar", "2"},
    {"Empresa", "varchar", "15"},
    {"Tipo", "varchar", "1"},
    {"Ocorrencia", "varchar", "60"},
    {"Dente0", "varchar", "10"},
    {"Dente1", "varchar", "10"},
    {"Dente2", "varchar", "10"},
    {"Dente3", "varchar", "10"},
    {"Dente4", "varchar", "10"},
    {"Dente5", "varchar", "10"},
    {"Dente6", "varchar", "10"},
    {"Dente7", "varchar", "10"},
    {"Dente8", "varchar", "10"},
    {"Dente9", "varchar", "10"},
    {"Dente10", "varchar", "10"},
    {"Dente11", "varchar", "10"},
    {"Dente12", "varchar", "10"},
    {"Dente13", "varchar", "10"},
    {"Dente14", "varchar", "10"},
    {"Dente15", "varchar", "10"},
    {"Simbolo", "blob"},
    {"Desenho", "char", "1"},
    {"Desconto", "double", "14,4"},
    {"Acrescimo", "double", "14,4"},
    {"Total", "double", "14,4"},
    {"PlanoSaude", "varchar", "20"},
    {"Dentista", "varchar", "50"},
    {"DentistaConvidado", "varchar", "50"},
    {"QtdeUs", "double", "14,4"},
    {"Fator", "double", "14,4"},
    {"Fatura", "varchar", "12"},
    {"Inicio", "datetime"},
    {"Fim", "datetime"},
    {"Sequencia", "varchar", "10"},
};
// Shared by fotorad and fotoradhst. Foto is a longblob because a MySQL blob ends at 65,535 bytes,
// which a photo easily exceeds; Observacao stays within a blob.
const Coluna ColunasFotoTratamento[] = {
    {"Recno", "int"},
    {"Empresa", "varchar", "15"},
    {"Numero", "varchar", "20"},
    {"Maquina", "varchar", "2"},
    {"Cliente", "varchar", "60"},
    {"Descricao", "varchar", "60"},
    {"Data", "date"},
    {"Observacao", "blob"},
    {"Foto", "longblob"},
};
// The shape of the three findings tables periapic, periodonto and anomalia. Their seeding goes
// through InserirComSimboloDental, which is told just the table and the descriptions, so a column
// renamed for one of them would break the common insert.
const Coluna ColunasAchado[] = {
    {"Recno", "int"},
    {"Descricao", "varchar", "60"},
    {"Simbolo", "blob"},
};

void CriaDentista(Connection* conexao)
{
    // The working hours are a grid of columns named by day, period and value: seven days from Seg
    // to Dom, three periods (Man, Tar, Noi) and four values (Ini, Fim, Int, Cad), which makes 84
    // columns. Ini and Fim are times, Int and Cad whole numbers. A change to the grid has to be
    // made in all 21 groups of four.
    DeclararColunas({
        {"Recno", "int"},
        {"id_dentista", "int"},
        {"Empresa", "varchar", "15"},
        {"Nome", "varchar", "50"},
        {"CRO", "varchar", "13"},
        {"Especialidade", "varchar", "22"},
        {"Identidade", "varchar", "20"},
        {"Cpf", "varchar", "20"},
        {"ResidencialEndereco", "varchar", "60"},
        {"ResidencialBairro", "varchar", "40"},
        {"ResidencialCidade", "varchar", "40"},
        {"ResidencialUf", "varchar", "2"},
        {"ResidencialCep", "varchar", "10"},
        {"ResidencialTelefone", "varchar", "40"},
        {"ResidencialFax", "varchar", "40"},
        {"ComercialEndereco", "varchar", "60"},
        {"ComercialBairro", "varchar", "40"},
        {"ComercialCidade", "varchar", "40"},
        {"ComercialUf", "varchar", "2"},
        {"ComercialCep", "varchar", "10"},
        {"ComercialTelefone", "varchar", "40"},
        {"ComercialFax", "varchar", "40"},
        {"email", "varchar", "100"},
        {"EmailConfirmadoquem", "varchar", "40"},
        {"EmailConfirmadoquando", "datetime"},
        {"Nascimento", "date"},
        {"Demissao", "date"},
        {"Comissao", "double", "16,4"},
        {"SegManIni", "time"},
        {"SegManFim", "time"},
        {"SegManInt", "int"},
        {"SegManCad", "int"},
        {"SegTarIni", "time"},
        {"SegTarFim", "time"},
        {"SegTarInt", "int"},
        {"SegTarCad", "int"},
        {"SegNoiIni", "time"},
        {"SegNoiFim", "time"},
        {"SegNoiInt", "int"},
        {"SegNoiCad", "int"},
        {"TerManIni", "time"},
        {"TerManFim", "time"},
        {"TerManInt", "int"},
        {"TerManCad", "int"},
        {"TerTarIni", "time"},
        {"TerTarFim", "time"},
        {"TerTarInt", "int"},
        {"TerTarCad", "int"},
        {"TerNoiIni", "time"},
        {"TerNoiFim", "time"},
        {"TerNoiInt", "int"},
        {"TerNoiCad", "int"},
        {"QuaManIni", "time"},
        {"QuaManFim", "time"},
        {"QuaManInt", "int"},
        {"QuaManCad", "int"},
        {"QuaTarIni", "time"},
        {"QuaTarFim", "time"},
        {"QuaTarInt", "int"},
        {"QuaTarCad", "int"},
        {"QuaNoiIni", "time"},
        {"QuaNoiFim", "time"},
        {"QuaNoiInt", "int"},
        {"QuaNoiCad", "int"},
        {"QuiManIni", "time"},
        {"QuiManFim", "time"},
        {"QuiManInt", "int"},
        {"QuiManCad", "int"},
        {"QuiTarIni", "time"},
        {"QuiTarFim", "time"},
        {"QuiTarInt", "int"},
        {"QuiTarCad", "int"},
        {"QuiNoiIni", "time"},
        {"QuiNoiFim", "time"},
        {"QuiNoiInt", "int"},
        {"QuiNoiCad", "int"},
        {"SexManIni", "time"},
        {"SexManFim", "time"},
        {"SexManInt", "int"},
        {"SexManCad", "int"},
        {"SexTarIni", "time"},
        {"SexTarFim", "time"},
        {"SexTarInt", "int"},
        {"SexTarCad", "int"},
        {"SexNoiIni", "time"},
        {"SexNoiFim", "time"},
        {"SexNoiInt", "int"},
        {"SexNoiCad", "int"},
        {"SabManIni", "time"},
        {"SabManFim", "time"},
        {"SabManInt", "int"},
        {"SabManCad", "int"},
        {"SabTarIni", "time"},
        {"SabTarFim", "time"},
        {"SabTarInt", "int"},
        {"SabTarCad", "int"},
        {"SabNoiIni", "time"},
        {"SabNoiFim", "time"},
        {"SabNoiInt", "int"},
        {"SabNoiCad", "int"},
        {"DomManIni", "time"},
        {"DomManFim", "time"},
        {"DomManInt", "int"},
        {"DomManCad", "int"},
        {"DomTarIni", "time"},
        {"DomTarFim", "time"},
        {"DomTarInt", "int"},
        {"DomTarCad", "int"},
        {"DomNoiIni", "time"},
        {"DomNoiFim", "time"},
        {"DomNoiInt", "int"},
        {"DomNoiCad", "int"},
    });
    // A new table is made with its indexes; the calls below then find them there.
    AdicionarIndice("nome", "nome");
    AdicionarIndice("id_dentista", "id_dentista");
    // Has to come after both the columns and the two AdicionarIndice calls, as a new table takes
    // its indexes from what was declared by then.
    CriaArquivoSql(TipoBancoRede, "dentista", conexao);
    // A professional with no number of its own takes the row's Recno: row 7 with a null or 0 id
    // gets 7. Numbers already set are kept, so a repeated run changes nothing for them.
    ExecutaSql("update dentista set id_dentista=recno where id_dentista is null or id_dentista=0");
    // These two calls serve a table that existed before the indexes were declared. Name and
    // columns must stay equal to the AdicionarIndice calls above, otherwise a new table would end
    // up with a second index over the same column.
    CriarIndices(TipoBancoRede, "dentista", "nome", "nome");
    CriarIndices(TipoBancoRede, "dentista", "id_dentista", "id_dentista");
    if (TabelaVazia("dentista"))
        ExecutaSql("insert into dentista (nome) VALUES ('MARIA APARECIDA SOUZA')");
}

void CriaAgnHst(Connection* conexao)
{
    // Uses the weekday tables' own column list, so an appointment fits here without conversion.
    // Unlike those tables it gets no index on professional, date or patient, so a search by them
    // reads the whole history.
    DeclararColunas(ColunasAgenda);
    CriaArquivoSql(TipoBancoRede, "agnhst", conexao);
}

void CriaEspera(Connection* conexao)
{
    // The waiting list spells out its columns and does not use ColunasAgenda, so a change to the
    // appointment book does not reach it. It has both Data, with a time, and DataEvento, a plain
    // date.
    DeclararColunas({
        {"Recno", "int"},
        {"Dentista", "varchar", "50"},
        {"Atendente", "varchar", "40"},
        {"Data", "datetime"},
        {"DataEvento", "date"},
        {"Motivo", "varchar", "30"},
        {"Telefone", "varchar", "40"},
        {"Paciente", "varchar", "60"},
        {"Servico", "varchar", "60"},
        {"Retorno", "varchar", "60"},
        {"DataHoraConfirmado", "datetime"},
        {"DataHoraChegada", "datetime"},
        {"DataHoraAtendimento", "datetime"},
        {"DataHoraConclusao", "datetime"},
        {"Observacao", "varchar", "100"},
        {"QuemGerou", "varchar", "20"},
        {"QuemMarcou", "varchar", "20"},
        {"QuemConfirmou", "varchar", "20"},
        {"QuemConfirmouChegada", "varchar", "20"},
        {"QuemIniciouAtendimento", "varchar", "20"},
        {"QuemFezConclusao", "varchar", "20"},
        {"Empresa", "varchar", "15"},
    });
    CriaArquivoSql(TipoBancoRede, "espera", conexao);
}

void CriaRadiog(Connection* conexao)
{
    // Holds the head of a treatment; its items are in radiogdt and its photos in fotorad, which
    // repeat Empresa, Numero and Maquina. Denticao and Observacao are blobs and so cannot be
    // indexed whole.
    DeclararColunas({
        {"Recno", "int"},
        {"Empresa", "varchar", "15"},
        {"Numero", "varchar", "20"},
        {"Maquina", "varchar", "2"},
        {"NF", "varchar", "10"},
        {"Cliente", "varchar", "60"},
        {"PlanoSaude", "varchar", "20"},
        {"Data", "date"},
        {"Denticao", "blob"},
        {"DentistaResponsavel", "varchar", "50"},
        {"Estilo", "varchar", "20"},
        {"Tipo", "varchar", "1"},
        {"Dentista", "varchar", "50"},
        {"Observacao", "blob"},
        {"DescontoTotal", "double", "14,4"},
        {"Total", "double", "14,4"},
        {"Conclusao", "datetime"},
        {"Origem", "varchar", "15"},
        {"DentistaOutro", "varchar", "50"},
    });
    CriaArquivoSql(TipoBancoRede, "radiog", conexao);
    // Separate indexes for the two ways in, by client and by treatment number. Neither is declared
    // with AdicionarIndice, so a new table gets them from these calls.
    CriarIndices(TipoBancoRede, "radiog", "cliente", "cliente");
    CriarIndices(TipoBancoRede, "radiog", "numero", "numero");
}

void CriaRadiogHst(Connection* conexao)
{
    // The same nineteen columns as radiog but in another order: DentistaResponsavel follows
    // Dentista here, and Conclusao comes before Total. A copy between the two tables must
    // therefore name its columns; an insert from a select * would put Total into Conclusao.
    DeclararColunas({
        {"Recno", "int"},
        {"Empresa", "varchar", "15"},
        {"Numero", "varchar", "20"},
        {"Maquina", "varchar", "2"},
        {"NF", "varchar", "10"},
        {"Cliente", "varchar", "60"},
        {"PlanoSaude", "varchar", "20"},
        {"Data", "date"},
        {"Denticao", "blob"},
        {"Estilo", "varchar", "20"},
        {"Tipo", "varchar", "1"},
        {"Dentista", "varchar", "50"},
        {"DentistaResponsavel", "varchar", "50"},
        {"Observacao", "blob"},
        {"DescontoTotal", "double", "14,4"},
        {"Conclusao", "datetime"},
        {"Total", "double", "14,4"},
        {"Origem", "varchar", "15"},
        {"DentistaOutro", "varchar", "50"},
    });
    CriaArquivoSql(TipoBancoRede, "radioghst", conexao);
    // The history is indexed by client alone; a search by Numero, which radiog serves with an
    // index, has none here.
    CriarIndices(TipoBancoRede, "radioghst", "Cliente", "Cliente");
}

void CriaRadiogDT(Connection* conexao)
{
    DeclararColunas(ColunasItemTratamento);
    CriaArquivoSql(TipoBancoRede, "radiogdt", conexao);
    // Older items may have a null Sequencia. In SQL a comparison with null is not true, so such
    // rows would drop out of conditions on that column; after this they hold an empty text. The
    // history table gets no such update.
    ExecutaSql("update radiogdt set sequencia='' where sequencia is null");
}

void CriaRadiogDTHst(Connection* conexao)
{
    // Must be the list radiogdt uses, so that an item moves to the history without losing a
    // column.
    DeclararColunas(ColunasItemTratamento);
    CriaArquivoSql(TipoBancoRede, "radiogdthst", conexao);
}

void CriaFotoRad(Connection* conexao)
{
    DeclararColunas(ColunasFotoTratamento);
    CriaArquivoSql(TipoBancoRede, "fotorad", conexao);
}

void CriaFotoRadHst(Connection* conexao)
{
    // The photo history follows fotorad column for column; a new photo column belongs in
    // ColunasFotoTratamento, not here.
    DeclararColunas(ColunasFotoTratamento);
    CriaArquivoSql(TipoBancoRede, "fotoradhst", conexao);
}

void CriaPeriapical(Connection* conexao)
{
    DeclararColunas(ColunasAchado);
    CriaArquivoSql(TipoBancoRede, "periapic", conexao);
    // The descriptions go in just while the table has no rows, so entries the clinic changes or
    // deletes do not come back. Once the last row is deleted, the next run seeds the list again.
    if (TabelaVazia("periapic"))
        InserirComSimboloDental("periapic", {"Aumento  do espaço periamentário", "Condensação óssea",
                                             "Rarefação óssea periapica circunscrita",
                                             "Rarefação óssea periapica circunscrita com contorno radiopaco "
                                             "(imagem cistica)",
                                             "Rarefação óssea periapical difusa"});
}

void CriaPeriodonto(Connection* conexao)
{
    DeclararColunas(ColunasAchado);
    CriaArquivoSql(TipoBancoRede, "periodonto", conexao);
    // Seeded under the same condition as periapic. Severity and shape are part of the description
    // text, because the table has no column for either of them.
    if (TabelaVazia("periodonto"))
        InserirComSimboloDental(
            "periodonto",
            {"Cálculo dentário", "Perda óssea generalizada (Leve)", "Perda óssea generalizada (Moderada)",
             "Perda óssea generalizada (Severa)", "Perda óssea Localizada (Circunferencial)",
             "Perda óssea Localizada (Horizontal)", "Perda óssea Localizada (Com extensão apical)",
             "Perda óssea Localizada (Semi-Circunferencial)", "Perda óssea Localizada (Vertical)",
             "Perda óssea Localizada (Crateriforme)", "Perda óssea Localizada (Comprometimento da furca)",
             "Perda óssea Localizada (Vestibular/lingual)"});
}

void CriaAnomalia(Connection* conexao)
{
    DeclararColunas(ColunasAchado);
    CriaArquivoSql(TipoBancoRede, "anomalia", conexao);
    // Adding a name to this list affects new databases alone: where anomalia already has rows, the
    // list is not read again.
    if (TabelaVazia("anomalia"))
        InserirComSimboloDental("anomalia", {"Anodontia",
                                             "Dens in dente",
                                             "Dente não irrompido",
                                             "Dente parcialmente irrompido",
                                             "Dente supranumerário",
                                             "Dilaceração (Coronária)",
                                             "Dilaceração (Radicular)",
                                             "Geminação/Fusão",
                                             "Giroversão",
                                             "Hipoplasia de esmalte",
                                             "Infra-oclusão",
                                             "Macrodontia",
                                             "Microdontia",
                                             "Pérola de esmalte",
                                             "Raiz fusionada",
                                             "Raiz supranumerária",
                                             "Retenção dentária",
                                             "Supra-Oclusão",
                                             "Taurodontia",
                                             "Transposição"});
}

void CriaProcede(Connection* conexao)
{
    // Beside its own description and price, a procedure has the plan's code and description for
    // it, so one row belongs to one plan. ComPer and ComVal sit side by side as two separate
    // amounts.
    DeclararColunas({
        {"Recno", "int"},
        {"Descricao", "varchar", "60"},
        {"Simbolo", "blob"},
        {"Valor", "double", "14,4"},
        {"PlanoSaude", "varchar", "20"},
        {"CodigoPlano", "varchar", "20"},
        {"DescricaoPlano", "varchar", "40"},
        {"IndiceRelacionado", "varchar", "30"},
        {"Grupo", "varchar", "1"},
        {"ComPer", "double", "14,4"},
        {"ComVal", "double", "14,4"},
        {"Custo", "double", "14,4"},
    });
    CriaArquivoSql(TipoBancoRede, "procede", conexao);
    CriarIndices(TipoBancoRede, "procede", "descricao", "descricao");
    if (TabelaVazia("procede")) {
        // The picture is turned into an SQL literal once and reused in the three rows, so the
        // conversion does not run per row.
        const QString simbolo = LiteralBinario(SimboloDentalJpeg());
        // With LinhaALinha a refused batch is tried again row by row, so one bad row does not cost
        // the others.
        InsercaoEmLotes insercao("insert into procede (descricao,simbolo,valor) VALUES ",
                                 InsercaoEmLotes::SeFalhar::LinhaALinha);
        // The first entry names std::pair so that the compiler can settle the element type as text
        // and int; the other two can then be plain braces. Remove it and the loop no longer
        // compiles.
        for (const auto& [descricao, valor] :
             {std::pair{"IMPLANTE STANDARD", 900}, {"IMPLANTE OSSEOTITE", 1900}, {"COROA CERAMICA", 990}})
            insercao.adicionar("(" + ColocarAspas(descricao) + "," + simbolo + "," + QString::number(valor) +
                               ")");
        // The rows must be written before the two updates below: they name no plan and no index,
        // and it is those updates that mark them PARTICULAR within the same run.
        insercao.gravar();
    }
    // A procedure without a plan or index belongs to the private-patient list.
    ExecutaSql("update procede set PlanoSaude='PARTICULAR' where PlanoSaude is null or PlanoSaude=''");
    // Plan and index are filled independently, so a procedure with a plan but no index keeps its
    // plan and gets just the missing value.
    ExecutaSql("update procede set IndiceRelacionado='PARTICULAR' where IndiceRelacionado is null or "
               "IndiceRelacionado=''");
}

void CriaEspDente(Connection* conexao)
{
    // A plain list of specialties. Descricao takes 50 characters here while Especialidade in
    // dentista takes 22, so a longer text does not fit there in full.
    DeclararColunas({
        {"Recno", "int"},
        {"Descricao", "varchar", "50"},
    });
    CriaArquivoSql(TipoBancoRede, "espdente", conexao);
    if (TabelaVazia("espdente", "descricao"))
        ExecutaSql("insert into espdente (descricao) VALUES ('Cirurgião Dentista')");
}

void CriaRelDente(Connection* conexao)
{
    // Links a tooth's code to its name. It starts empty, as no rows are seeded. Dente is text of
    // 10 characters, the same size as Dente0 to Dente15 in the treatment items.
    DeclararColunas({
        {"Recno", "int"},
        {"Dente", "varchar", "10"},
        {"NomeDente", "varchar", "50"},
    });
    CriaArquivoSql(TipoBancoRede, "reldente", conexao);
}

void CriaProcedimento(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Identidade", "varchar", "20"},
        {"Titulo", "varchar", "100"},
        {"Operador", "varchar", "40"},
        {"DataHoraCriacao", "datetime"},
        {"DataHoraAtualizado", "datetime"},
        {"Direitos", "longblob"},
        {"Texto", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "procedimento", conexao);
    // The index is called posicao although it covers Identidade; look it up under that name when
    // changing it, since another name would add a second index.
    CriarIndices(TipoBancoRede, "procedimento", "posicao", "Identidade");
}

// An appointment lives in the table of its date's weekday; every weekday table has the index
// of professional and date and one on the patient named after the day.
void CriarDiaAgenda(const QString& tabela, const QString& indicePaciente, Connection* conexao)
{
    // The declaration is repeated on each call because CriaArquivoSql works from the latest one;
    // the seven days cannot share a single declaration made beforehand.
    DeclararColunas(ColunasAgenda);
    CriaArquivoSql(TipoBancoRede, tabela, conexao);
    // The order of the columns matters: the index serves a search by professional, or by
    // professional and date, but not one by date alone.
    CriarIndices(TipoBancoRede, tabela, "DentData", "Dentista,Data");
    // MySQL keeps index names per table, so the day in the name is not needed for uniqueness, but
    // existing databases know the index by it and a new name would add another index.
    CriarIndices(TipoBancoRede, tabela, indicePaciente, "Paciente");
}

// The day routines are thin wrappers: the routine list needs functions that take just a
// connection, so the table and index names are fixed here and the work stays in CriarDiaAgenda.
void CriaSegunda(Connection* conexao)
{
    CriarDiaAgenda("segunda", "SegPac", conexao);
}

void CriaTerca(Connection* conexao)
{
    CriarDiaAgenda("terca", "TerPac", conexao);
}

void CriaQuarta(Connection* conexao)
{
    CriarDiaAgenda("quarta", "QuaPac", conexao);
}

void CriaQuinta(Connection* conexao)
{
    CriarDiaAgenda("quinta", "QuiPac", conexao);
}

void CriaSexta(Connection* conexao)
{
    CriarDiaAgenda("sexta", "SexPac", conexao);
}

void CriaSabado(Connection* conexao)
{
    CriarDiaAgenda("sabado", "SabPac", conexao);
}

void CriaDomingo(Connection* conexao)
{
    CriarDiaAgenda("domingo", "DomPac", conexao);
}

// The treatment screen's scratch rows; every run starts it empty.
void CriaTmpRadioTmp(Connection* conexao)
{
    // The machine code is part of the name, so workstations do not empty each other's rows: code
    // 07 works in tempradio07. CodigoMaquina has to be set before this runs, or the name ends at
    // tempradio.
    const QString tabela = "tempradio" + CodigoMaquina;
    DeclararColunas({
        {"Recno", "int"},
        {"Ocorrencia", "varchar", "60"},
        {"Dentes", "varchar", "200"},
        {"Simbolo", "blob"},
        {"Desenho", "char", "1"},
        {"Descontos", "double", "14,4"},
        {"Total", "double", "14,4"},
    });
    // Used in place of CriaArquivoSql, which would keep the rows of an earlier run. It too depends
    // on the columns declared just before.
    RecriarTabelaTrabalho(tabela, conexao);
}
} // namespace

// The routines above are local to this file, so this list is the way to reach them from outside. A
// new table needs its routine and a line here, otherwise nothing creates it.
std::span<const RotinaTabela> RotinasTabelasClinica()
{
    // Static storage is what keeps the returned span valid: it points at this array and does not
    // copy it, so a plain local array would be gone on return.
    static constexpr RotinaTabela rotinas[] = {
        {"CriaDentista", CriaDentista},
        {"CriaAgnHst", CriaAgnHst},
        {"CriaEspera", CriaEspera},
        {"CriaRadiog", CriaRadiog},
        {"CriaRadiogHst", CriaRadiogHst},
        {"CriaRadiogDT", CriaRadiogDT},
        {"CriaRadiogDTHst", CriaRadiogDTHst},
        {"CriaFotoRad", CriaFotoRad},
        {"CriaFotoRadHst", CriaFotoRadHst},
        {"CriaPeriapical", CriaPeriapical},
        {"CriaPeriodonto", CriaPeriodonto},
        {"CriaAnomalia", CriaAnomalia},
        {"CriaProcede", CriaProcede},
        {"CriaEspDente", CriaEspDente},
        {"CriaRelDente", CriaRelDente},
        {"CriaProcedimento", CriaProcedimento},
        {"CriaSegunda", CriaSegunda},
        {"CriaTerca", CriaTerca},
        {"CriaQuarta", CriaQuarta},
        {"CriaQuinta", CriaQuinta},
        {"CriaSexta", CriaSexta},
        {"CriaSabado", CriaSabado},
        {"CriaDomingo", CriaDomingo},
        {"CriaTmpRadioTmp", CriaTmpRadioTmp},
    };
    return rotinas;
}
