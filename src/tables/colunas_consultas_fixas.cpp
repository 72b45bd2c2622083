/*
 * Keeps a fixed catalogue of column layouts, one entry per lookup table, and hands out the entry
 * that matches a table name. Small helpers build the recurring rows and number the columns, one
 * builder function assembles the whole catalogue, and the lookup at the end keeps it in a static
 * for the life of the program. The catalogue is built on the first lookup and is read-only
 * afterwards, so callers share the same entries through const pointers. The order of rows inside
 * an entry is data, because it becomes the column positions.
 */
#include "tables/colunas_configuradas.h"

// The fields of the tables that have a screen layout of their own (result centres, kits,
// apportionments, the clinic's, the pet clinic's, the organizer's and the union's tables): their
// order, captions, widths, formats, masks, the columns shown read-only or kept out of the grid and
// the input rules they carry. The grid shows the fields in the order listed here.

namespace {

using R = RegraEntrada;

// The display formats use "mm" for the month in the date part and for the minutes after "hh". Qt's
// own date formats write the month as "MM", so these strings can't go unchanged to QDate or
// QDateTime.
const QString Data = "dd/mm/yyyy";
const QString DataCurta = "dd/mm/yy";
const QString Quando = "dd/mm/yy hh:mm";
// Each mask has the same shape as one of the formats above, with a 9 for each digit: "99/99/9999"
// goes with "dd/mm/yyyy", "99/99/99" with "dd/mm/yy". Mask and format are separate settings on a
// column, so a change to one of them does not carry over to the other.
const QString MascaraData = "99/99/9999";
const QString MascaraDataCurta = "99/99/99";
const QString MascaraQuando = "99/99/99 99:99";
// Thousands are grouped and two decimals are kept: 1234.5 shows four integer digits with a group
// mark and "50" after the decimal point, and 0.5 keeps its leading zero.
const QString Valor = "#,##0.00";

// The fields in the order given: each takes its place in the grid.
ColunasConfiguradas Fixa(const QString& tabela, std::vector<ColunaTabela> colunas)
{
    // The index overwrites whatever position a row came with, so moving a row in a list below is
    // enough to move the column. Hidden rows are numbered too: with a hidden column at index 3,
    // the next visible one gets 4 and the visible positions have a gap.
    for (std::size_t i = 0; i < colunas.size(); ++i)
        colunas[i].posicao = static_cast<int>(i);
    // The middle member, the list of hidden names, stays empty for these tables: here a hidden
    // column is marked by the flag on its own row. The vector was taken by value, so moving it out
    // costs the caller nothing.
    return {tabela, {}, std::move(colunas)};
}

// Builds the usual first row: the record number, visible but not editable. Tables that hide it,
// give it a width or caption it differently write the row out themselves instead of calling this.
ColunaTabela Registro()
{
    return {.nome = "recno", .legenda = "Registro", .somenteLeitura = true};
}

// Builds a row with a name and the hidden flag, leaving caption, width, mask and format at their
// defaults. A hidden field that needs a caption or a format is written out in full with the flag
// set, as several of the union tables do.
ColunaTabela Oculta(const QString& nome)
{
    return {.nome = nome, .oculta = true};
}

// Builds the catalogue from scratch on every call, so it is meant to run once, from the static in
// the lookup. A new entry needs its table name in lower case, because the lookup lowers the
// requested name and compares exactly. It also needs a name not yet used: with two entries of the
// same name, the first one pushed would be the one found.
std::vector<ColunasConfiguradas> MontarColunasConsultasFixas()
{
    std::vector<ColunasConfiguradas> v;
    // The record number is written out because it is hidden as well as read-only. It still takes
    // position 0, so the company is at 1 and the hidden id at the end is at 8. In these rows the
    // designators must follow the order in which the column struct declares its members, or C++20
    // rejects the initializer.
    v.push_back(Fixa("ccustop",
                     {{.nome = "recno", .legenda = "Registro", .oculta = true, .somenteLeitura = true},
                      {.nome = "empresa", .legenda = "Empresa [F3]"},
                      {.nome = "descricao", .legenda = "Centro de Resultados", .regra = R::PriMaiuscula},
                      {.nome = "tipox", .legenda = "(D)espesa (R)eceita (A)mbos", .mascara = ">A<"},
                      {.nome = "master", .legenda = "Master [F3]", .largura = 15, .regra = R::Maiusculas},
                      {.nome = "codigo", .legenda = "Código contabil"},
                      {.nome = "dt_alt", .legenda = "Data Inc/Alt", .mascara = MascaraData, .formato = Data},
                      {.nome = "ativo", .legenda = "Ativo (S/N)", .regra = R::Maiusculas},
                      Oculta("id_centroresultado")}));
    // The three dates, issue, due and payment, carry the read-only rule, so they have a display
    // format and no input mask. Columns without a width, such as the instalment value, keep the
    // struct's default.
    v.push_back(Fixa(
        "bordero",
        {Registro(),
         {.nome = "empresa", .legenda = "Empresa", .largura = 12},
         {.nome = "cliente", .legenda = "Cliente", .largura = 30},
         {.nome = "documento", .legenda = "Documento", .largura = 14},
         {.nome = "dataemissao", .legenda = "Emissão", .largura = 6, .regra = R::ReadOnly, .formato = DataCurta},
         {.nome = "datavencimento",
          .legenda = "Vencimento",
          .largura = 8,
          .regra = R::ReadOnly,
          .formato = DataCurta},
         {.nome = "valorprincipal", .legenda = "R$ Principal", .largura = 8, .formato = Valor},
         {.nome = "valornegociado", .legenda = "R$ Negociado", .largura = 8, .formato = Valor},
         {.nome = "plano", .legenda = "Plano", .largura = 4},
         {.nome = "valorparcela", .legenda = "Parcela", .formato = Valor},
         {.nome = "datapagamento", .legenda = "Pagamento", .regra = R::ReadOnly, .formato = DataCurta},
         {.nome = "valorsemencargos", .legenda = "S/Encargo", .formato = Valor},
         {.nome = "valorrepasse", .legenda = "Repasse", .largura = 7, .formato = Valor},
         {.nome = "ocorrencia", .legenda = "Ocorrência", .largura = 8}}));
    // The plan type and the billing rule must be chosen from a pick list, but only the rule is set
    // here. The choices themselves are not part of these rows, so adding a choice needs no change
    // in this entry.
    v.push_back(Fixa("convenio",
                     {Registro(),
                      {.nome = "planosaude", .legenda = "Convênio", .regra = R::Maiusculas},
                      {.nome = "tipo", .legenda = "Tipo", .regra = R::ExigePickup},
                      {.nome = "tabelaprocedimento", .legenda = "Tab Procedimento [F3]", .regra = R::Maiusculas},
                      {.nome = "indicerelacionado", .legenda = "Tab Índice [F3]", .regra = R::Maiusculas},
                      {.nome = "regrafaturamento", .legenda = "Regra Faturamento", .regra = R::ExigePickup}}));
    {
        // Built in a local vector so that the long run of hidden names can be appended in a loop.
        // The twelve rows listed here get positions 0 to 11. The 23 hidden ones follow at 12 to
        // 34, which keeps the visible columns contiguous.
        std::vector<ColunaTabela> c = {
            Registro(),
            {.nome = "empresa", .legenda = "Empresa [F3]", .regra = R::Maiusculas},
            {.nome = "datamovimento", .legenda = "Data Movimento", .mascara = MascaraData, .formato = DataCurta},
            {.nome = "emissao", .legenda = "Emissão", .mascara = MascaraData, .formato = DataCurta},
            {.nome = "emissaohora", .legenda = "Emissão Hora"},
            {.nome = "numeroserie", .legenda = "Serial Impressora"},
            {.nome = "numerofabricacao", .legenda = "Número Fábrica"},
            {.nome = "mf_adicional", .legenda = "MF Adicional"},
            {.nome = "modelo_ecf", .legenda = "Modelo ECF", .largura = 10},
            {.nome = "desc_issqn"},
            {.nome = "numero_usuario", .legenda = "Nume usuário", .largura = 10},
            {.nome = "numerosequencial", .legenda = "Sequencial"}};
        // The totals of the day are read on the complementary page.
        for (const char* oculta :
             {"imp4", "imp5", "imp7", "imp12", "imp13", "imp17", "imp18", "imp19", "imp20", "imp25", "imp27",
              "impsubs", "impisento", "impnaoincidente", "impdesconto", "impcancelamento", "impiss",
              "primeirocupom", "ultimocupom", "contadorz", "contadorreinicio", "vendabruta", "totalizadorgeral"})
            c.push_back(Oculta(oculta));
        // The vector is moved into the entry and must not be read after this line. The enclosing
        // block ends its scope here, which also lets the later blocks reuse the same name.
        v.push_back(Fixa("sint60a", std::move(c)));
    }
    // The record number is hidden and sits fourth, between the two halves of the apportionment.
    // The percentage is therefore at position 2 and the company at 4, with 3 taken by the hidden
    // column. The first three rows describe the receiving side and the last three the side being
    // apportioned.
    v.push_back(Fixa("rateio",
                     {{.nome = "empresarateio", .legenda = "Empresa Ratiada [F3]"},
                      {.nome = "secundario", .legenda = "Conta Ratiada [F3]", .regra = R::Maiusculas},
                      {.nome = "percentual", .legenda = "% Rateio", .formato = Valor},
                      Oculta("recno"),
                      {.nome = "empresa", .legenda = "Empresa [F3]", .regra = R::Maiusculas},
                      {.nome = "principalratiar", .legenda = "Centro de Resultado [F3]", .regra = R::Maiusculas},
                      {.nome = "secundarioratiar", .legenda = "Plano de Contas [F3]", .regra = R::Maiusculas}}));
    {
        // The appointment history is read only: every column tells so.
        std::vector<ColunaTabela> c = {
            Registro(),
            {.nome = "dentista", .legenda = "Dentista", .largura = 30},
            {.nome = "atendente", .legenda = "Atendente", .largura = 15},
            {.nome = "data", .legenda = "Data", .largura = 14, .formato = DataCurta},
            {.nome = "paciente", .legenda = "Paciente", .largura = 40},
            {.nome = "motivo", .legenda = "Motivo", .largura = 15},
            {.nome = "telefone", .legenda = "Fone", .largura = 20},
            {.nome = "servico", .legenda = "Serviço", .largura = 30},
            {.nome = "retorno", .legenda = "Retorno", .largura = 30},
            {.nome = "datahoraconfirmado", .legenda = "Confirmado", .largura = 10, .formato = Quando},
            {.nome = "datahorachegada", .legenda = "Chegada", .formato = Quando},
            {.nome = "datahoraatendimento", .formato = Quando},
            {.nome = "datahoraconclusao", .legenda = "Conclusão", .formato = Quando},
            {.nome = "quemgerou", .legenda = "Quem Gerou"},
            {.nome = "quemmarcou", .legenda = "Quem Marcou"},
            {.nome = "quemconfirmou", .legenda = "Quem Confirmou"},
            {.nome = "quemconfirmouchegada", .legenda = "Confirmou Chegada"},
            {.nome = "queminiciouatendimento", .legenda = "Iniciou Atendimento"},
            {.nome = "quemfezconclusao", .legenda = "Concluio"},
            {.nome = "datahoragerou", .formato = Quando},
            {.nome = "datahoramarcou", .legenda = "Data Chegou", .largura = 12, .formato = Quando},
            {.nome = "observacao", .legenda = "Observação"}};
        // Starts at 1 because row 0 is the record number, which already has its own read-only
        // flag. The loop covers rows 1 to 21, so a column added to the list becomes read-only
        // without further work. It replaces the rule of each row it visits, so a rule written in
        // the list above would be lost.
        for (std::size_t i = 1; i < c.size(); ++i)
            c[i].regra = R::ReadOnly;
        // Must come after the loop: the entry takes over the rows as they are at this point, and a
        // rule set on the local vector later would not reach it.
        v.push_back(Fixa("agnhst", std::move(c)));
    }
    // Two quantity fields exist: the one shown with the caption "Qtde" is kitdoubleqtde, while
    // kitqtde is hidden at the end. The hidden sequence sits at position 2, so the kit code is at
    // 1 and the company at 3.
    v.push_back(Fixa("kit",
                     {{.nome = "recno", .legenda = "Registro", .oculta = true, .somenteLeitura = true},
                      {.nome = "kitcodigo", .legenda = "Código do Kit", .largura = 15, .regra = R::Maiusculas},
                      {.nome = "sequencia", .legenda = "Sequência", .oculta = true},
                      {.nome = "empresa", .legenda = "Empresa [ F3 ]"},
                      {.nome = "codigoproduto",
                       .legenda = "Código do Produto [ F3 ]",
                       .largura = 25,
                       .regra = R::Maiusculas},
                      {.nome = "descricaoproduto", .legenda = "Produto", .largura = 30},
                      {.nome = "kitdoubleqtde", .legenda = "Qtde", .largura = 6},
                      {.nome = "descricao", .legenda = "Descrição do Kit", .largura = 40, .regra = R::Maiusculas},
                      {.nome = "tipopreco", .legenda = "Tipo Preço", .largura = 15, .regra = R::ExigePickup},
                      {.nome = "valor", .legenda = "Valor", .formato = Valor},
                      Oculta("imfast"),
                      Oculta("imgtablet"),
                      Oculta("codimgtablet"),
                      Oculta("kitqtde")}));
    // Both times are entered in minutes, as their captions tell the user. The unit appears nowhere
    // else in the entry, so the captions must keep it.
    v.push_back(Fixa("troperalerta",
                     {Registro(),
                      {.nome = "nomeatividade", .legenda = "Atividade", .largura = 40},
                      {.nome = "responsavel", .legenda = "Responsável [ F3 ]"},
                      {.nome = "tempoalerta", .legenda = "Alerta (min)"},
                      {.nome = "tempodestruicao", .legenda = "Destruição (min)"}}));
    // The hidden fields keep their captions, masks and formats, so code that reads this
    // description can still label and format them outside the grid. They are not all at the end:
    // the type is hidden at position 8 and the value is visible at 9. The two visible dates also
    // carry the valid-date rule, which is set separately from the mask.
    v.push_back(Fixa("sindicatohomologacao",
                     {Registro(),
                      {.nome = "sede", .legenda = "Sede [F3]"},
                      {.nome = "empresa", .legenda = "Empresa [F3]", .largura = 30},
                      {.nome = "trabalhador", .legenda = "Trabalhador [F3]", .largura = 40},
                      {.nome = "funcao", .legenda = "Função"},
                      {.nome = "avisoprevio",
                       .legenda = "Aviso",
                       .regra = R::DataValida,
                       .mascara = MascaraDataCurta,
                       .formato = DataCurta},
                      {.nome = "data",
                       .legenda = "Data",
                       .regra = R::DataValida,
                       .mascara = MascaraDataCurta,
                       .formato = DataCurta},
                      {.nome = "situacao", .legenda = "Situação"},
                      {.nome = "tipo", .legenda = "Tipo", .oculta = true},
                      {.nome = "valor", .legenda = "Valor", .largura = 10, .formato = Valor},
                      {.nome = "dataresalva",
                       .legenda = "Cumprida",
                       .oculta = true,
                       .mascara = MascaraDataCurta,
                       .formato = DataCurta},
                      {.nome = "valorresalva", .legenda = "R$ Ressalva", .oculta = true, .formato = Valor},
                      {.nome = "prazo", .legenda = "Prazo (dias)", .oculta = true},
                      {.nome = "atendente", .legenda = "Assistente", .oculta = true},
                      {.nome = "local", .legenda = "Local", .oculta = true}}));
    v.push_back(Fixa("sindicatobase",
                     {Registro(),
                      {.nome = "sede", .legenda = "Sede [ F3 ]"},
                      {.nome = "cidade", .legenda = "Cidade"},
                      {.nome = "rodovia", .legenda = "Rodovia", .largura = 25},
                      {.nome = "km", .legenda = "Distância Km"},
                      {.nome = "observacao", .legenda = "Observação", .largura = 50}}));
    {
        // Only these six fields are visible, at positions 0 to 5. The 26 names appended by the
        // loop below get 6 to 31 and carry just a name and the hidden flag.
        std::vector<ColunaTabela> c = {Registro(),
                                       {.nome = "nome", .legenda = "Nome"},
                                       {.nome = "companhia", .legenda = "Empresa [F3]", .largura = 30},
                                       {.nome = "sede", .legenda = "Sede [F3]"},
                                       {.nome = "identidade", .legenda = "Identidade"},
                                       {.nome = "cpf", .legenda = "CPF", .mascara = "999.999.999-99;1;_"}};
        // The rest of the worker's registry is read on the complementary page.
        for (const char* oculta : {"nascimento", "funcao", "salario", "contribuicaosindical", "taxa", "cargocipa",
                                   "ctps", "sexo", "endereco", "foneresidencial", "referencia", "bairro", "cidade",
                                   "uf", "estado", "cep", "enderecocomercial", "bairrocomercial", "cidadecomercial",
                                   "complementocomercial", "cepcomercial", "fonecomercial", "fax", "email",
                                   "admissao", "demissao"})
            c.push_back(Oculta(oculta));
        v.push_back(Fixa("trabalhador", std::move(c)));
    }
    // Three date shapes meet here: plain dates with a four-digit year, the return with a two-digit
    // year and time, and the conclusion with a four-digit year and time. No constant covers the
    // last shape, so its mask and format are written out and have to be changed together.
    v.push_back(Fixa("sindicatodocumento",
                     {Registro(),
                      {.nome = "imagemparlenk", .legenda = "Parlenk"},
                      {.nome = "modelo", .legenda = "Modelo", .regra = R::ExigePickup},
                      {.nome = "numero", .legenda = "Número", .mascara = "99999999999999999999"},
                      {.nome = "setor", .legenda = "Setor [F3]", .largura = 20},
                      {.nome = "data",
                       .legenda = "Data",
                       .regra = R::DataValida,
                       .mascara = MascaraData,
                       .formato = Data},
                      {.nome = "tipo", .legenda = "Tipo", .regra = R::ExigePickup},
                      {.nome = "empresa", .legenda = "Empresa [F3]", .largura = 40},
                      {.nome = "retorno", .legenda = "Retorno", .mascara = MascaraQuando, .formato = Quando},
                      {.nome = "sede", .legenda = "Sede [F3]"},
                      {.nome = "prazo", .legenda = "Prazo", .mascara = MascaraData, .formato = Data},
                      {.nome = "pauta", .legenda = "Pauta", .largura = 40},
                      {.nome = "destinatario", .legenda = "Destinatário", .oculta = true},
                      {.nome = "status", .legenda = "Status", .oculta = true},
                      {.nome = "conclusao",
                       .legenda = "Conclusao",
                       .oculta = true,
                       .mascara = "99/99/9999 99:99",
                       .formato = "dd/mm/yyyy hh:mm"}}));
    // The photo's location is the one hidden field and comes last, at position 11, so the visible
    // columns run from 0 to 10 without a gap.
    v.push_back(Fixa("sindicatocomunicacao",
                     {Registro(),
                      {.nome = "imagemparlenk", .legenda = "Parlenk"},
                      {.nome = "data", .legenda = "Data", .mascara = MascaraData, .formato = Data},
                      {.nome = "ano", .legenda = "Ano"},
                      {.nome = "numero", .legenda = "Número"},
                      {.nome = "assunto", .legenda = "Assunto"},
                      {.nome = "impresso", .legenda = "Impresso"},
                      {.nome = "qtde"},
                      {.nome = "valor", .legenda = "Valor"},
                      {.nome = "autorizado", .legenda = "Autorizado", .largura = 30},
                      {.nome = "funcionario", .legenda = "Funcionário"},
                      Oculta("localfoto")}));
    // The lawyer, the place and the situation are hidden at positions 6 to 8 but keep their
    // captions, unlike fields built by the short hidden-row helper.
    v.push_back(Fixa("sindicatojuridico",
                     {Registro(),
                      {.nome = "imagemparlenk", .legenda = "Parlenk"},
                      {.nome = "sede", .legenda = "Sede [F3]", .largura = 30},
                      {.nome = "trabalhador", .legenda = "Trabalhador [F3]", .largura = 40},
                      {.nome = "empresa", .legenda = "Empresa [F3]"},
                      {.nome = "datahora", .legenda = "Data Hora", .mascara = MascaraQuando, .formato = Quando},
                      {.nome = "advogado", .legenda = "Advogado", .oculta = true},
                      {.nome = "local", .legenda = "Local", .oculta = true},
                      {.nome = "situacao", .legenda = "Situação", .oculta = true}}));
    // The record number uses the short hidden form, so it has neither a caption nor the read-only
    // flag. It still occupies position 0, which makes the head office at 1 the first visible
    // column. The image path is hidden in the same way at 14.
    v.push_back(Fixa("sindicatodsst",
                     {Oculta("recno"),
                      {.nome = "sede", .legenda = "Sede [F3]"},
                      {.nome = "data", .legenda = "Data", .mascara = MascaraData, .formato = Data},
                      {.nome = "empresa", .legenda = "Empresa [F3]"},
                      {.nome = "qtdetraba", .legenda = "Trabalhadores"},
                      {.nome = "local", .legenda = "Local da Obra", .largura = 40},
                      {.nome = "responsavel", .legenda = "Responsável", .largura = 35},
                      {.nome = "participante", .legenda = "Participante", .largura = 35},
                      {.nome = "prazo", .mascara = MascaraData, .formato = Data},
                      {.nome = "funcionario", .legenda = "Funcionários", .largura = 50},
                      {.nome = "trabalhador", .legenda = "Trabalhador [F3]"},
                      {.nome = "funcao", .legenda = "Função [F3]"},
                      {.nome = "tipo", .legenda = "Tipo"},
                      {.nome = "atendente", .legenda = "Atendente"},
                      Oculta("caminhoimagem")}));
    // Four columns are visible, at positions 0 to 3. The other five are hidden but fully
    // described, the two mandate dates with mask and format included, so making one visible only
    // takes removing its flag.
    v.push_back(Fixa("sindicatocipa",
                     {Registro(),
                      {.nome = "sede", .legenda = "Sede [F3]"},
                      {.nome = "trabalhador", .legenda = "Trabalhador [F3]"},
                      {.nome = "empresa", .legenda = "Empresa [F3]"},
                      {.nome = "local", .legenda = "Local da Obra", .oculta = true},
                      {.nome = "cargo", .legenda = "Cargo", .oculta = true},
                      {.nome = "funcao", .legenda = "Função", .oculta = true},
                      {.nome = "mandato",
                       .legenda = "Mandato Eleição",
                       .oculta = true,
                       .mascara = MascaraData,
                       .formato = Data},
                      {.nome = "fimmandato",
                       .legenda = "Fim Mandato",
                       .oculta = true,
                       .mascara = MascaraData,
                       .formato = Data}}));
    // The record number is written out here because the shared helper sets no width and this grid
    // wants 6. Reason, origin and destination are hidden in the middle, at 7 to 9, so the vehicle
    // comes right after the employee on screen although its position is 10.
    v.push_back(Fixa("sindicatoviagem",
                     {{.nome = "recno", .legenda = "Registro", .largura = 6, .somenteLeitura = true},
                      {.nome = "sede", .legenda = "Sede [F3]"},
                      {.nome = "data", .legenda = "Data", .mascara = MascaraData, .formato = Data},
                      {.nome = "km"},
                      {.nome = "ticket", .legenda = "Ticket"},
                      {.nome = "valorticket", .legenda = "R$ Ticket"},
                      {.nome = "funcionario", .legenda = "Funcionário [F3]", .largura = 20},
                      {.nome = "motivo", .legenda = "Motivo", .oculta = true},
                      {.nome = "origem", .legenda = "Origem", .oculta = true},
                      {.nome = "destino", .legenda = "Destino", .oculta = true},
                      {.nome = "veiculo", .legenda = "Veículo", .largura = 10},
                      {.nome = "placa", .legenda = "Placa"},
                      {.nome = "combustivel", .legenda = "Combustível"}}));
    // The "Finalizado" column holds a date, not a yes or no: it has the same mask and format as
    // the other date. The last five fields, positions 11 to 15, are hidden with their captions
    // kept.
    v.push_back(Fixa("sindicatolicitacao",
                     {Registro(),
                      {.nome = "imagemparlenk", .legenda = "Parlenk"},
                      {.nome = "orgao", .legenda = "Orgão"},
                      {.nome = "categoria", .legenda = "Categoria", .largura = 20},
                      {.nome = "subsede", .legenda = "SubSede"},
                      {.nome = "empresa", .legenda = "Empresa [F3]", .largura = 30},
                      {.nome = "data", .legenda = "Data", .mascara = MascaraData, .formato = Data},
                      {.nome = "valor", .legenda = "Valor", .formato = Valor},
                      {.nome = "valoraditivo", .legenda = "Valor Aditivado", .formato = Valor},
                      {.nome = "finalizado", .legenda = "Finalizado", .mascara = MascaraData, .formato = Data},
                      {.nome = "situacao", .legenda = "Situação"},
                      {.nome = "edital", .legenda = "Edital", .oculta = true},
                      {.nome = "tipoobra", .legenda = "Tipo de Obra", .oculta = true},
                      {.nome = "localobra", .legenda = "Local da Obra", .oculta = true},
                      {.nome = "prazodias", .legenda = "Prazo dias", .oculta = true},
                      {.nome = "trabalhadores", .legenda = "Trabalhadores", .oculta = true}}));
    // The description is the single visible column, at position 1, because the hidden record
    // number takes 0.
    v.push_back(Fixa("petraca", {Oculta("recno"), {.nome = "descricao", .legenda = "Descrição"}}));
    // Mask and format are both the short form here, so the year is typed and shown with two
    // digits.
    v.push_back(Fixa("treinamento",
                     {Oculta("recno"),
                      {.nome = "data", .legenda = "Data", .largura = 10, .mascara = MascaraDataCurta, .formato = DataCurta},
                      {.nome = "titulo", .legenda = "Título", .largura = 40},
                      {.nome = "modulo", .legenda = "Módulo [F3]", .largura = 20},
                      {.nome = "versao", .legenda = "Versão"}}));
    // The hidden keys stay in the middle of the list: id_vendadet is at 5, id_grade at 7 and tipo1
    // at 8. The quantity is therefore at 6 and the first description at 9.
    v.push_back(Fixa("grademovimento",
                     {{.nome = "recno"},
                      {.nome = "empresa", .legenda = "Empresa"},
                      {.nome = "numero", .legenda = "Número1"},
                      {.nome = "maquina"},
                      {.nome = "codigo"},
                      Oculta("id_vendadet"),
                      {.nome = "qtde"},
                      Oculta("id_grade"),
                      Oculta("tipo1"),
                      {.nome = "descricao1"},
                      {.nome = "descricao2"}}));
    // The code is filled through the F3 lookup and the description is read-only, so the user picks
    // an item instead of typing its text. The stock id is carried in a hidden column.
    v.push_back(Fixa("petvacina",
                     {{.nome = "recno", .legenda = "Id", .largura = 5, .somenteLeitura = true},
                      {.nome = "codigo", .legenda = "Código + empresa estoque [F3]", .regra = R::UseF3},
                      {.nome = "descricao", .legenda = "Descrição", .somenteLeitura = true},
                      {.nome = "dose", .legenda = "Dose"},
                      {.nome = "peridodias", .legenda = "Período (dias)"},
                      {.nome = "tipo", .legenda = "Tipo (Filhote ou Adulto)", .regra = R::ExigePickup},
                      Oculta("id_estoque")}));
    // The column captioned "Registro" is id_medicamento, while recno is hidden. Code that needs
    // recno must read it by name and not rely on the first column or on that caption. The stock id
    // is visible in this table, unlike in the vaccine one, and is filled through F3.
    v.push_back(Fixa("petmedicamento",
                     {{.nome = "id_medicamento", .legenda = "Registro", .somenteLeitura = true},
                      {.nome = "nomecomercial", .legenda = "Nome comercial", .largura = 20},
                      {.nome = "nomequimico", .legenda = "Nome químico", .largura = 25},
                      {.nome = "laboratorio", .legenda = "Laboratório", .largura = 30},
                      {.nome = "atencao", .legenda = "Atenção"},
                      {.nome = "uso", .legenda = "Uso", .regra = R::ExigePickup},
                      Oculta("recno"),
                      {.nome = "id_estoque", .legenda = "Vinc estoque [F3]", .regra = R::UseF3},
                      {.nome = "estoquedescricao", .legenda = "Descrição estoque", .largura = 30},
                      {.nome = "estoquesaldo", .legenda = "Saldo"}}));
    // The grid shows the owner, the animal and the laboratory as text and keeps the id columns
    // hidden. The vaccine id is hidden at position 0, so the vaccine name at 1 is the first column
    // seen. The remaining ids and the record number follow the visible ones, at 11 to 14.
    v.push_back(Fixa("petdosevacina",
                     {{.nome = "id_vacina", .legenda = "Id", .oculta = true},
                      {.nome = "vacina", .legenda = "Vacina", .largura = 40},
                      {.nome = "tipo"},
                      {.nome = "nomeproprietario", .legenda = "Proprietário", .largura = 40},
                      {.nome = "nomeanimal", .legenda = "Nome animal", .largura = 25},
                      {.nome = "dataprevista",
                       .legenda = "Data prevista",
                       .regra = R::DataValida,
                       .mascara = MascaraData,
                       .formato = Data},
                      {.nome = "dataefetivada",
                       .legenda = "Data vacinação",
                       .regra = R::DataValida,
                       .mascara = MascaraData,
                       .formato = Data},
                      {.nome = "dose", .legenda = "Dose"},
                      {.nome = "laboratorio", .legenda = "Laboratório"},
                      {.nome = "lote", .legenda = "Lote"},
                      {.nome = "operador", .legenda = "Operador", .largura = 15, .somenteLeitura = true},
                      Oculta("id_laboratorio"),
                      Oculta("recno"),
                      Oculta("id_cliente"),
                      Oculta("id_animal")}));
    // The scheduled time can be typed, so it has a mask as well as a format. The last activity
    // uses the same format but is read-only and needs no mask.
    v.push_back(Fixa("nucleoperfil",
                     {Oculta("recno"),
                      {.nome = "nomenucleo", .legenda = "Nome Nucleo [F3]", .largura = 20},
                      {.nome = "nomeatividade", .legenda = "Atividade [F3]", .largura = 30},
                      {.nome = "periodicidade", .legenda = "Periodicidade"},
                      {.nome = "horaexecutar", .legenda = "Quando Executar", .mascara = MascaraQuando, .formato = Quando},
                      {.nome = "ativo", .legenda = "Ativo", .largura = 10, .regra = R::ExigePickup},
                      {.nome = "ultimaatividade", .somenteLeitura = true, .formato = Quando}}));
    return v;
}

} // namespace

// Finds the entry by a linear scan, which is enough for a couple of dozen tables. The pointer
// refers to an element of the static vector below, so it stays valid until the program ends; the
// caller must neither delete it nor change the entry through it.
const ColunasConfiguradas* ColunasConsultaFixaDe(const QString& tabela)
{
    // Built on the first call, and C++ guarantees that concurrent first calls wait for a single
    // initialization. The builder reads the format and mask constants above, so the first call has
    // to come after they are constructed, and not from a static initializer elsewhere that may run
    // earlier.
    static const std::vector<ColunasConfiguradas> todas = MontarColunasConsultasFixas();
    // Only the requested name is lowered, so "Kit" and "KIT" both find "kit". An entry stored with
    // a capital letter would never match.
    const QString nome = tabela.toLower();
    // The loop variable must stay a reference: its address is returned, and a copy would be gone
    // once the function ends.
    for (const ColunasConfiguradas& c : todas)
        if (c.tabela == nome)
            return &c;
    // Reached for a table without a layout here, and also for an empty name, since no entry has
    // one. Callers have to test for null before using the result.
    return nullptr;
}
