/*
 * Builds the statements and the printed reports for the prospect, agenda and activity listings.
 * The SQL functions only return text; running it and passing the resulting datasets to the report
 * functions is left to the caller. The two sides are tied by column names: a report slot's `campo`
 * must match a column or alias its statement selects. For the agenda, the group and detail
 * statements share one condition, and for the activities the listing type steers both the
 * statement and the layout.
 */
#include "organizer/listagens_organizador.h"

#include "core/config/settings.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "organizer/sql_organizador.h"
#include "printing/generico01.h"
#include "printing/generico02.h"

namespace {

// Returns everything from the `from` clause on, with the table aliased as `a`, so whatever is put
// before or after it must use that alias. Both agenda statements use it, which keeps the group's
// count equal to the number of detail rows.
QString CondicaoListagemAgenda(const QString& vendedor, const QDateTime& inicio, const QDateTime& fim)
{
    QString sql = " from agenda a where a.vendedor=" + ColocarAspas(vendedor) + " and a.datafim is null";
    // Each limit is added only for a valid date and includes the moment itself, so a booking
    // starting exactly at `inicio` or at `fim` is listed.
    if (inicio.isValid())
        sql += " and a.DataInicio>=" + DataHoraSqlOrganizador(inicio);
    if (fim.isValid())
        sql += " and a.DataInicio<=" + DataHoraSqlOrganizador(fim);
    // A booking without a start is not listed.
    return sql + " and a.DataInicio is not null";
}

} // namespace

report::Report ListagemProspectos(const Dataset& lista, const QString& descricao)
{
    TGenerico01 g(lista);
    g.TituloPrincipal = "Cadastro de Clientes Potenciais Sintético";
    g.TituloSecundario = Settings().text("Empresa");
    g.Imagem = EstadoVariaveis().EmpresaLogo;
    g.TituloTerciario = (descricao.isEmpty() ? QString("Todo o Arquivo") : descricao) +
                        ", Total de Clientes " + QString::number(lista.recordCount());
    g.Colunas = {
        {.cabecalho = "Nome Fantasia", .largura = 210, .campo = "Fantasia"},
        {.cabecalho = "Cidade", .largura = 98, .campo = "Cidade"},
        {.cabecalho = "UF", .largura = 22, .campo = "UF"},
        {.cabecalho = "Contato", .largura = 86, .campo = "Apelido"},
        {.cabecalho = "Fone Comercial", .largura = 80, .campo = "FoneComercial"},
        {.cabecalho = "Fone Res", .largura = 60, .campo = "FoneResidencial"},
        {.cabecalho = "Email", .largura = 142, .campo = "Email"},
    };
    g.SomaLabel = {"", "", "", ""};
    return g.Montar();
}

QString SqlListagemAgenda(const QString& vendedor, const QDateTime& inicio, const QDateTime& fim,
                          bool comObservacao)
{
    // Both branches deliver the same four aliases, so the two layouts can read the same row shape.
    // With the observation, `endereco` carries the document and not an address; without it, the
    // observation is an empty text.
    const QString dados =
        comObservacao ? "a.vendagerada as endereco,'' as bairro,'' as telefone,a.observacao" : [] {
            // The customer of that name, else the prospect, else nothing: a customer's empty column
            // stays empty rather than showing a prospect's of the same name.
            auto de = [](const char* coluna) {
                // The existence test picks the table, and only then is the column read from it.
                // `limit 1` is needed because a name may occur more than once and a subquery used
                // as a value may return only one row. The outer coalesce turns a null, or a name
                // found in neither table, into an empty text.
                const QString c = QString::fromUtf8(coluna);
                return "coalesce(case when exists(select 1 from cliente where fantasia=a.fantasia) then "
                       "(select " +
                       c + " from cliente where fantasia=a.fantasia limit 1) else (select " + c +
                       " from clipot where fantasia=a.fantasia limit 1) end,'')";
            };
            return de("endereco") + " as endereco," + de("bairro") + " as bairro," + de("fonecomercial") +
                   " as telefone,'' as observacao";
        }();
    return "select a.vendedor,a.datainicio as data,a.fantasia as cliente," + dados +
           CondicaoListagemAgenda(vendedor, inicio, fim) + " order by a.datainicio";
}

// The `group by` also decides the empty case: with no bookings the statement returns no row at
// all, where a bare count would return one row with 0.
QString SqlGrupoListagemAgenda(const QString& vendedor, const QDateTime& inicio, const QDateTime& fim)
{
    return "select a.vendedor,count(*) as qtde" + CondicaoListagemAgenda(vendedor, inicio, fim) +
           " group by a.vendedor order by a.vendedor";
}

report::Report ListagemAgenda(const Dataset& grupos, const Dataset& detalhes, bool comObservacao)
{
    // `vendedor` is the name passed for the group set and for the detail set, so both statements
    // have to go on selecting it.
    TGenerico02 g(grupos, detalhes, "vendedor", "vendedor");
    g.TituloPrincipal = "Clientes Agendados";
    g.TituloSecundario = Settings().text("Empresa");
    g.TituloTerciario = "Todo o Arquivo";
    g.Imagem = EstadoVariaveis().EmpresaLogo;
    g.MasterLabel = "Vendedor";
    g.MasterDb = "vendedor";
    const SlotListagem data{
        .cabecalho = "Data Visita", .largura = 70, .alinhamento = Qt::AlignHCenter, .campo = "data"};
    // The layout must be the one the detail statement was built with, since the same field means
    // different things: `endereco` is headed "Atendimento" here and "Endereço" in the other
    // branch. Both branches fill slots 0 to 4.
    if (comObservacao) {
        g.Colunas[0] = data;
        g.Colunas[1] = {.cabecalho = "Atendimento", .largura = 70, .campo = "endereco"};
        g.Colunas[2] = {.cabecalho = "Nome Cliente", .largura = 200, .campo = "cliente"};
        g.Colunas[3] = {.cabecalho = "Técnico", .largura = 50, .campo = "telefone"};
        g.Colunas[4] = {.cabecalho = "Observação", .largura = 200, .campo = "observacao"};
    } else {
        g.Colunas[0] = data;
        g.Colunas[1] = {.cabecalho = "Endereço", .largura = 250, .campo = "endereco"};
        g.Colunas[2] = {.cabecalho = "Bairro", .largura = 100, .campo = "bairro"};
        g.Colunas[3] = {.cabecalho = "Nome Cliente", .largura = 200, .campo = "cliente"};
        g.Colunas[4] = {.cabecalho = "Telefone", .largura = 100, .campo = "telefone"};
    }
    return g.Montar();
}

// `condicao` is pasted directly after the table name, so it has to bring its own "where". Columns
// are qualified with `T`, which keeps them unambiguous if the clause refers to other tables.
// `recno` is among the columns, so `distinct` cannot merge two different activities that look
// alike.
QString SqlListagemAtividades(const QString& tipo, const QString& T, const QString& condicao,
                              const QList<qint64>& mantidas)
{
    // The subject is selected once in either case: as the fourth column for the subject listing,
    // otherwise after the company. The test compares the full title, so changing that text in the
    // list of listings means changing it here and in the report as well.
    const QString assunto = tipo == "Listagem Sintética com assunto" ? T + ".assunto," : QString();
    const QString colunas = "select distinct " + T + ".setor," + T + ".recno," + T + ".fim," + assunto + T +
                            ".sistema," + T + ".responsavel," + T + ".numero," + T + ".inicio," + T +
                            ".versao," + T + ".prazoconclusao," + T + ".contato," + T + ".empresa," +
                            (assunto.isEmpty() ? T + ".assunto," : QString()) + T + ".cliente," + T +
                            ".atendente," + T + ".problema," + T + ".resumoproblema from " + T + " ";
    if (mantidas.isEmpty())
        return colunas + condicao;
    // For kept records 12 and 40 the second half ends in "recno in (12,40)". Both halves start
    // from the same column text, as a union needs the same columns in the same order, and the
    // folding of duplicates compares whole rows. An empty list returned earlier, because "in ()"
    // is not valid SQL.
    QStringList recnos;
    for (const qint64 recno : mantidas)
        recnos << QString::number(recno);
    // The union folds a kept activity the clause lists as well.
    return "(" + colunas + condicao + ") union (" + colunas + "where " + T + ".recno in (" +
           recnos.join(',') + "))";
}

// Only two titles are compared here, so a type that matches neither gets the layout with the
// activity's text, the same as "Listagem Sintética com Resumo da Atividade".
report::Report ListagemAtividades(const Dataset& lista, const QString& tipo, const QString& resumo)
{
    TGenerico01 g(lista);
    g.TituloPrincipal = "Registro de Atividades Sintético";
    g.TituloSecundario = Settings().text("Empresa");
    g.TituloTerciario = resumo;
    g.Imagem = EstadoVariaveis().EmpresaLogo;
    // The dates print as day/month/year, centred; each listing has widths of its own.
    const auto data = [](const QString& cabecalho, const QString& campo, int largura) {
        return SlotListagem{.cabecalho = cabecalho,
                            .largura = largura,
                            .alinhamento = Qt::AlignHCenter,
                            .campo = campo,
                            .marcador = "DD/MM/AA"};
    };
    // These two fix the heading and field of a date column and leave just the width open, so the
    // layouts cannot differ in anything else about their dates.
    const auto inicio = [&](int largura) { return data("início", "Inicio", largura); };
    const auto prazo = [&](int largura) { return data("Prazo", "PrazoConclusao", largura); };
    if (tipo == "Listagem Sintética com assunto") {
        g.Colunas = {
            {.cabecalho = "Assunto", .largura = 126, .campo = "assunto"},
            {.cabecalho = "Responsável", .largura = 70, .campo = "responsavel"},
            {.cabecalho = "Número", .largura = 70, .campo = "numero"},
            {.cabecalho = "Setor", .largura = 64, .campo = "setor"},
            inicio(50),
            {.cabecalho = "Cliente", .largura = 150, .campo = "Cliente"},
            {.cabecalho = "Contato", .largura = 102, .campo = "Contato"},
            prazo(80),
        };
    } else {
        // The summary listing gives the text under each row, and its columns other widths.
        const bool comResumo = tipo != "Listagem Sintética";
        // The widths add up to 720 with the text and 706 without it; a change to one column shifts
        // that total.
        g.Colunas = {
            {.cabecalho = "Número", .largura = comResumo ? 74 : 72, .campo = "Numero"},
            {.cabecalho = "Responsável", .largura = comResumo ? 60 : 64, .campo = "responsavel"},
            {.cabecalho = "Setor", .largura = comResumo ? 60 : 56, .campo = "setor"},
            inicio(comResumo ? 54 : 64),
            {.cabecalho = "Criador", .largura = comResumo ? 80 : 78, .campo = "Atendente"},
            {.cabecalho = "Cliente", .largura = 150, .campo = "Cliente"},
            {.cabecalho = "Contato", .largura = comResumo ? 102 : 90, .campo = "Contato"},
            {.cabecalho = "Tipo", .largura = 80, .campo = "ResumoProblema"},
            prazo(comResumo ? 60 : 52),
        };
    }
    // The listings with the activity's text print it under each row.
    if (tipo != "Listagem Sintética")
        g.MbDetalhada = "problema";
    g.SomaLabel = {"", "", "", ""};
    return g.Montar();
}
