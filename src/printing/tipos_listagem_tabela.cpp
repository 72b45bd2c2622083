/*
 * Turns an open dataset into a printed listing laid out for the kind of listing asked for. A table
 * built in code holds one entry per layout: the kinds it serves, its columns, fonts, titles, sums
 * and an optional last step. The builder looks the kind up, copies the entry into a TGenerico01,
 * drops the columns the dataset lacks and gives date fields a formatter. The order matters at the
 * end: the entry's last step replaces titles and footer already assigned, and the report is made
 * after it. A kind without an entry yields no report.
 */
#include "printing/tipos_listagem_tabela.h"

#include "printing/generico01.h"
#include "tables/descricao_tabela.h"
#include "tables/listagens_tabela.h"

#include "core/business/dinheiro.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

// One column of a layout. The table fills it by position, so the order of the members is part of
// its contract: {"Limite", "limite", 60, d} is heading, field, width, alignment. A row that stops
// after the width is left aligned, with no mask and no formula.
struct ColunaDoTipo
{
    QString cabecalho;
    // Needed by a computed column too: there its value is not printed, but the column is dropped
    // when the dataset has no such field.
    QString campo;
    int largura;
    int alinhamento = Qt::AlignLeft;
    QString mascara{};
    // A cell computed from the row in place of a field ("Líquido" of the daily reductions).
    std::function<double(const report::ReportRow&)> formula{};
};

// One layout and the kinds that share it. Some entries are filled by position and others by member
// name, and C++ wants the named ones in declaration order, so moving a member here means going
// through the whole table. "Saldo" relies on the detail, the main title and the third-title switch
// following the columns in just this order.
struct TipoListagemTabela
{
    QStringList nomes;
    std::vector<ColunaDoTipo> colunas;
    QString detalhe{}; // rich text printed under each row
    // The main title in place of the table's; the screen's caption as the third title.
    QString tituloPrincipal{};
    // When set, the subtitle handed to the builder is not printed; the screen's caption, trimmed,
    // takes its place. "Saldo" is the entry that sets it.
    bool terciarioDaTela = false;
    // What a kind adds over its rows (the recipe's product and its cost summary).
    std::function<void(TGenerico01&, const Dataset&)> completar{};
    // The fields summed under their columns, and the caption at the left of the sums.
    QStringList somas{};
    QString rotuloSoma{};
    QString imagem{};            // picture field beside each row
    bool detalheSimples = false; // the detail field is plain text
    // The fields whose cells grow to their text (a long one wraps and its row grows instead of
    // being cut at the column's edge), and those printed in 7 points.
    QStringList crescem{};
    // A field listed here prints in 7 points even when the entry sets another size for its cells.
    QStringList pequenas{};
    int fonte = 0;          // the point size of every cell (0: the listing's 8)
    int fonteTerciario = 0; // the third title's point size (0: the listing's 7)
};

// One recipe: the product in the third title, and below its materials the cost, the product's
// sale price and the profit.
void CompletarReceitaUnica(TGenerico01& lista, const Dataset& dados)
{
    // Reading the rows means moving the dataset's cursor, which a const reference does not allow.
    // The current row number is kept below and put back after the sum, so the caller finds the
    // dataset on the row where it left it. With no rows the titles and the footer stay as the
    // builder set them.
    Dataset& linhas = const_cast<Dataset&>(dados);
    if (linhas.isEmpty())
        return;
    const int atual = linhas.recNo();
    linhas.first();
    // Company and product are read from the first row alone: the listing is taken to hold one
    // recipe, with the same two codes on each of its material rows.
    const QString empresa = linhas.fieldByName("custosecundario1").asString();
    const QString produto = linhas.fieldByName("custosecundario2").asString();
    lista.TituloTerciario =
        "Empresa: " + empresa + "  Produto:" + produto + " " + linhas.fieldByName("varstring1").asString();
    // Summed exactly and rounded at the cent (halves up): costs of four decimals add up to
    // halves a sum of doubles puts a cent low (1,0025 + 1,0025 is 2,01). The profit is the two
    // amounts as printed, one less the other.
    Dinheiro custo;
    // The cursor already stands on the first row, and the loop ends past the last one; this is why
    // the row is restored right after it, before the query.
    for (; !linhas.eof(); linhas.next())
        custo += Dinheiro::deDouble(linhas.fieldByName("vardouble2").asFloat());
    linhas.setRecNo(atual);
    // The server writes its numbers with a point ("12.5000"): read as such, never as Brazilian text.
    const ResultSet r = QvDbGlobal().Rede.query(
        "select coalesce(precovenda,0) from estoque where empresa=" + ColocarAspas(empresa) +
        " and codigo=" + ColocarAspas(produto) + " limit 1");
    const Dinheiro precoVenda =
        Dinheiro::deDouble(r.rows.empty() ? 0.0 : r.rows.front().front().value_or("0").toDouble());
    // Both amounts are rounded before the subtraction so that the printed line adds up. A cost of
    // 1.004 and a price of 3.006 print as 1.00 and 3.01, and the profit as 2.01; subtracting first
    // would give 2.002 and print 2.00 beside them.
    custo = custo.emCentavos();
    const Dinheiro venda = precoVenda.emCentavos();
    const auto valor = [](Dinheiro v) { return TextoFixo(v.paraDouble(), 2, 15); };
    // Replaces the footer lines the builder took from its caller, so a footer passed for this kind
    // is not printed.
    lista.QrMemo1 = {"   Custo Total =" + valor(custo) + "                Venda R$ " + valor(venda) +
                     "                Lucro R$ " + valor(venda - custo)};
}

// Builds the four columns of the listings that read custosecundario1 to custosecundario4. The
// headings repeat in turn: {"Código", "Descrição"} with widths {60, 250, 60, 250} gives code and
// description twice across the row, and a single heading is repeated over the four. At least one
// heading is required, since its count is the divisor; a width missing from the list becomes 0.
std::vector<ColunaDoTipo> Quatro(const QStringList& cabecalhos, const QList<int>& larguras)
{
    std::vector<ColunaDoTipo> c;
    for (int i = 0; i < 4; ++i)
        c.push_back({cabecalhos.value(i % cabecalhos.size()), "custosecundario" + QString::number(i + 1),
                     larguras.value(i)});
    return c;
}

// Made at each listing: captions such as the quotations' "Valor R$" follow the settings loaded.
std::vector<TipoListagemTabela> Tipos()
{
    // The lambda is called on the spot; it only gives the table its short local names. d aligns to
    // the right, for numbers, and m to the centre, which keeps each column on one line.
    return [] {
        const int d = Qt::AlignRight;
        const int m = Qt::AlignHCenter;
        const QList<int> padrao{174, 170, 170, 170};
        // Kind names are matched with their case, so "kit" does not find "KitPrima" or "Kit".
        // Field names are matched without it. A new kind is added as one more entry, or as one
        // more name in an entry whose columns suit it.
        return std::vector<TipoListagemTabela>{
            {{"FormaPag"}, Quatro({"Descrição", "Tx Serviço + Dias Pagamento"}, {176, 170, 170, 170})},
            {{"Grupo", "SubGrupo", "Extra1", "Funcao", "CustoPrincipal", "ccustos", "Banco", "EstadoCivil",
              "Atividade", "TipoCliente"},
             Quatro({"Descrição"}, padrao)},
            {{"Natureza"}, Quatro({"Código", "Descrição"}, {60, 250, 60, 250})},
            {{"PetEspecie"}, Quatro({"Espécie"}, padrao)},
            {{"PetPelagem"}, Quatro({"Pelagem"}, padrao)},
            {{"ProdAtiv"}, Quatro({"Atividade", "Duração(min)"}, padrao)},
            {{"Dolar"}, Quatro({"Data", "Valor " + SimboloMoeda}, padrao)},
            {{"Estado"}, Quatro({"Estado", "Imposto"}, padrao)},
            {{"ContaBancaria"},
             {{"Nome da Conta", "clienteconta", 170},
              {"Nome do Banco", "nomebanco", 206},
              {"Número da Conta", "numeroconta", 90},
              {"Agência", "agencia", 104},
              {"Limite", "limite", 60, d},
              {"Lastro", "lastro", 60, d}}},
            {.nomes = {"codorigfornec"},
             .colunas = {{"Empresa", "empresa", 60},
                         {"Código", "codigo", 90},
                         {"Códig Fornec", "codigobarra", 90},
                         {"Descricão", "descricaofornec", 200},
                         {"Cnpj Fornecedor", "fornecedor", 110},
                         {"Cst", "cst", 50},
                         {"Und", "unidade", 40},
                         {"NCM", "ncm", 80}},
             .crescem = {"descricaofornec"}},
            {{"Unidade"},
             {{"Descrição", "descricao", 160},
              {"Relação", "relacao", 36, d},
              {"Unidade Relacionada", "unidade", 100}}},
            {{"bomba"},
             {{"Nome", "nome", 60, m},
              {"tanque", "tanque", 100},
              {"Preço", "preco", 70, d},
              {"Status", "status", 40, m},
              {"Tipo Bomba", "bombamecanica", 60, m},
              {"Tipo medição", "tipo_medicao", 80, m},
              {"Encerrante Inicial", "encerranteinicial", 100, d},
              {"Encerrante Final", "encerrantefinal", 100, d},
              {"Última Leitura", "marcalitros", 100, d}}},
            {{"mesas"},
             {{"Empresa", "empresa", 100},
              {"Mesa", "mesanumero", 100},
              {"Garçom", "garcompadrao", 100},
              {"Com %", "comissaoper", 40, d},
              {"Com R$", "comissaors", 40, d},
              {"Cobrar 10%", "cobrarservicos", 80, m},
              {"Fumante", "fumante", 80, m},
              {"Setor", "setor", 100, d}}},
            {{"Indica"},
             {{"Nome", "indicacao", 160},
              {"% Com", "comissao", 36, d},
              {"Conta Depósito", "contadeposito", 100},
              {"Telefone", "telefone", 100},
              {"Aniversário", "aniversario", 100},
              {"Email", "email", 180}}},
            // The raw materials of the kits (the recipes of the food service).
            {{"KitPrima", "KitPrimaReceitaListagem"},
             {{"Empresa", "custosecundario1", 80},
              {"Código do Produto", "custosecundario2", 100},
              {"Descrição", "varstring1", 150},
              {"Cod Mat Prima", "custosecundario3", 100},
              {"Qtde", "vardouble1", 50, d},
              {"Descrição", "varstring2", 170},
              {"Preço Custo", "vardouble2", 70, d}}},
            {.nomes = {"KitPrimaReceitaUnica"},
             .colunas = {{"Código ítem relacionado", "custosecundario3", 150},
                         {"Descrição", "varstring2", 350},
                         {"Qtde", "vardouble1", 100, d},
                         {"Preço Custo", "vardouble2", 100, d, "#,##0.00"}},
             .completar = CompletarReceitaUnica,
             .fonte = 12,
             .fonteTerciario = 12},
            // The bank accounts' balances of the period, under the screen's caption.
            {{"Saldo"},
             {{"Conta Corrente", "clienteconta", 80},
              {"Entrada", "entrada", 60, d},
              {"Saída", "saida", 70, d, "#,##0.00"},
              {"Ent.Conc", "entradaconciliada", 80, d},
              {"Saí.Conc", "saidaconciliada", 80, d},
              {"Realizado", "saldorealizado", 70, d},
              {"Conciliado", "saldo", 70, d},
              {"Conci+Limite", "saldorealcomlimite", 70, d, "#,##0.00"},
              {"Futuro", "saldonaoconciliado", 70, d},
              {"Fut + Lim", "saldofuturocomlimite", 60, d}},
             {},
             "Acompanhamento de Conta Corrente",
             true},
            {.nomes = {"PrecoCliente"},
             .colunas = {{"Nome do Cliente", "cliente", 450},
                         {"Preço", "preco", 100, d},
                         {"% Desconto", "desconto", 100, d}},
             .fonte = 10},
            // The product kits, their lines with the products' prices from the work table.
            {{"kit"},
             {{"Kit Código", "custosecundario1", 70},
              {"Código Produto", "custosecundario2", 70},
              {"Descrição do Produto", "varstring1", 250},
              {"Qtde", "vardouble1", 60, d, "#,##0.00"},
              {"Nome do Kit", "varstring2", 200},
              {"Valor", "vardouble2", 70, d, "#,##0.00"}}},
            // The procedure kits, over the grid's own rows.
            {{"KitProcedimento"},
             {{"Kit Código", "kitcodigo", 120},
              {"Sequência", "sequencia", 60},
              {"Procedimento", "codigoproduto", 280},
              {"Qtde", "kitqtde", 60, d},
              {"Descrição do kit", "descricao", 210}}},
            // The salary groups, each with its responsibilities under it.
            {.nomes = {"vendedorgruposalario"},
             .colunas = {{"Grupo", "grupo", 50},
                         {"Salário inicial", "salarioinicial", 100, d, "#,##0.00"},
                         {"Qtde nível", "qtdenivel", 80}},
             .detalhe = "funcao",
             .detalheSimples = true,
             .crescem = {"qtdenivel"}},
            // The vaccine doses planned, with the owner's telephone.
            {.nomes = {"PetDoseVacina"},
             .colunas = {{"Data", "data", 70, m},
                         {"Cliente", "cliente", 190},
                         {"Animal", "codigo", 120},
                         {"telefone", "vendedor", 110},
                         {"Vacina", "produto", 200},
                         {"Dose", "placa", 40}},
             .fonte = 10,
             .fonteTerciario = 10},
            {.nomes = {"PetRaca"}, .colunas = {{"Nome da Raça", "descricao", 200}}, .imagem = "fotoraca"},
            // The daily reductions' totals per rate, with the gross, net and grand totals.
            {.nomes = {"Sint60A"},
             .colunas = {{"Data", "emissao", 44, m},
                         {"7 %", "imp7", 56, d, "#,##0.00"},
                         {"12 %", "imp12", 56, d, "#,##0.00"},
                         {"17 %", "imp17", 56, d, "#,##0.00"},
                         {"Substit", "impsubs", 56, d, "#,##0.00"},
                         {"Isento", "impisento", 36, d, "#,##0.00"},
                         {"N.Incid", "impnaoincidente", 36, d, "#,##0.00"},
                         {"Desc", "impdesconto", 36, d, "#,##0.00"},
                         {"Cancel", "impcancelamento", 38, d, "#,##0.00"},
                         {"Pri Cup", "primeirocupom", 48, d},
                         {"Ult Cup", "ultimocupom", 40, d},
                         {"Bruto", "vendabruta", 60, d, "#,##0.00"},
                         {"Líquido", "vendabruta", 60, d, "#,##0.00",
                          [](const report::ReportRow& r) {
                              // Net sales are the gross less discounts and cancellations: 1000.00
                              // gross with 20.00 and 30.00 gives 950.00. The same function serves
                              // the cell of each row and the sum under the column, so it returns a
                              // number and leaves the formatting to the builder.
                              return r.number("vendabruta") - r.number("impdesconto") -
                                     r.number("impcancelamento");
                          }},
                         {"Total", "totalizadorgeral", 60, d, "#,##0.00"}},
             .tituloPrincipal = "Arquivo Sintegra Tipo 60 A",
             .somas = {"imp17", "impsubs", "vendabruta", "Líquido"},
             .rotuloSoma = "Total...:",
             .fonte = 7},
            {.nomes = {"SindicatoBeneficio"},
             .colunas = {{"Sede", "sede", 80},
                         {"Trabalhador", "trabalhador", 180},
                         {"Empresa", "empresa", 150},
                         {"Dependente", "dependente", 180},
                         {"Parentesco", "parentesco", 60},
                         {"Núm Dep", "numerodependente", 50}},
             .detalhe = "motivo",
             .crescem = {"trabalhador", "empresa", "dependente"}},
            {.nomes = {"SindicatoCipa"},
             .colunas = {{"Sede", "sede", 100},
                         {"Cargo", "cargo", 100},
                         {"Trabalhador", "trabalhador", 230},
                         {"Empresa", "empresa", 150},
                         {"Mandato", "mandato", 70, m},
                         {"Fim Mandato", "fimmandato", 70, m}},
             .detalhe = "livre",
             .crescem = {"cargo", "trabalhador", "empresa", "mandato"}},
            {.nomes = {"SindicatoViagem"},
             .colunas = {{"Sede", "sede", 80},
                         {"Funcionário", "funcionario", 100},
                         {"Origem", "origem", 80},
                         {"Destino", "destino", 80},
                         {"Data", "data", 50, m},
                         {"Km", "km", 50, d},
                         {"Ticket", "ticket", 80, d},
                         {"R$ Ticket", "valorticket", 60, d, "#,##0.00"},
                         {"Veículo", "veiculo", 60},
                         {"Placa", "placa", 50}},
             .somas = {"km", "ticket", "valorticket"},
             .rotuloSoma = "Total...:",
             .crescem = {"origem", "destino"}},
            {.nomes = {"SindicatoBase"},
             .colunas = {{"Sede", "sede", 70},
                         {"Cidade", "cidade", 70},
                         {"rodovia", "rodovia", 150},
                         {"Ditância em Km", "km", 100},
                         {"Observacao", "observacao", 150}},
             .crescem = {"cidade", "rodovia", "km", "observacao"}},
            // The maker's modules: where to download each, and their prices (the title and the
            // footer by the technology the filter chose).
            {.nomes = {"Download versão"},
             .colunas = {{"Módulo", "modulo", 200},
                         {"Versão", "versao", 70, m},
                         {"Data da versão", "data", 80, m},
                         {"Download versão atual", "link", 500}},
             .detalhe = "instalador",
             .detalheSimples = true},
            {.nomes = {"Tabela de Preços"},
             .colunas = {{"Módulo", "modulo", 160},
                         {"Migração", "migracao", 54, d, "#,##0.00"},
                         {"R$ adesão", "adesao", 56, d, "#,##0.00"},
                         {"Telecurso", "treinamentoremoto", 56, d, "#,##0.00"},
                         {"Presencial", "treinamentopresencial", 56, d, "#,##0.00"},
                         {"1 maq", "precoaluguel", 48, d, "#,##0.00"},
                         {"2 maq", "precomes01", 48, d, "#,##0.00"},
                         {"3 maq", "precomes02", 48, d, "#,##0.00"},
                         {"4 maq", "precomes03", 48, d, "#,##0.00"},
                         {"Semestre 10%", "precosemestral01", 76, d, "#,##0.00"},
                         {"Anual 20%", "precoanual01", 60, d, "#,##0.00"}}},
            // The union records' synthetic listings.
            {.nomes = {"SindicatoComunicacao"},
             .colunas = {{"Data", "data", 60},
                         {"Ano", "ano", 40},
                         {"Número", "numero", 50},
                         {"Assunto", "assunto", 220},
                         {"Impresso", "impresso", 50},
                         {"Qtde", "qtde", 24},
                         {"Valor", "valor", 80},
                         {"Autorizado", "autorizado", 60},
                         {"Funcionário", "funcionario", 80}},
             .crescem = {"autorizado"}},
            {.nomes = {"SindicatoDsstSintetico"},
             .colunas = {{"Núm", "recno", 30, d},
                         {"Sede", "sede", 70},
                         {"Data", "data", 50},
                         {"Empresa", "empresa", 100},
                         {"Local da Obra", "local", 100},
                         {"Responsável", "responsavel", 70},
                         {"Trabalhador", "funcionario", 70}},
             .detalhe = "solicitacao",
             .crescem = {"sede", "data", "empresa", "local"},
             .pequenas = {"funcionario"}},
            {.nomes = {"SindicatoDespesa"},
             .colunas = {{"Sede", "sede", 80},
                         {"Nome", "nome", 180},
                         {"Empresa", "Empresa", 130},
                         {"Data", "data", 60, m},
                         {"Tipo", "tipo", 60},
                         {"Situação", "situacao", 60},
                         {"Descrição", "descricao", 130}},
             .crescem = {"sede", "nome", "empresa", "tipo", "situacao", "descricao"}},
            {.nomes = {"SindicatoDocumentoSintetico"},
             .colunas = {{"Número", "numero", 60, d},
                         {"Sede", "sede", 100},
                         {"Pauta", "pauta", 150},
                         {"Empresa", "empresa", 150},
                         {"Prazo", "prazo", 50},
                         {"Tipo", "tipo", 50},
                         {"Data", "data", 50},
                         {"Status", "status", 100}},
             .crescem = {"sede", "pauta", "empresa", "status"},
             .pequenas = {"data"}},
            {.nomes = {"SindicatoJuridico"},
             .colunas = {{"Número", "recno", 30, d},
                         {"Sede", "sede", 70},
                         {"Trabalhador", "Trabalhador", 150},
                         {"Empresa", "empresa", 140},
                         {"advogado", "advogado", 80},
                         {"Situação", "situacao", 70},
                         {"Data Hora", "datahora", 70},
                         {"Local", "local", 100}},
             .detalhe = "observacao",
             .crescem = {"sede", "trabalhador", "empresa", "advogado", "local"},
             .pequenas = {"datahora"}},
            {.nomes = {"SindicatoProcesso"},
             .colunas = {{"Número", "numero", 100, d},
                         {"Sede", "sede", 70},
                         {"Autor", "Autor", 120},
                         {"Empresa", "empresa", 120},
                         {"advogado", "advogado", 70},
                         {"Andamento", "andamento", 60},
                         {"Data Hora", "datahora", 70},
                         {"Local", "local", 90}},
             .detalhe = "pauta",
             .crescem = {"sede", "autor", "empresa", "advogado", "local"},
             .pequenas = {"datahora"}},
            {.nomes = {"SindicatoTriagem"},
             .colunas = {{"Número", "recno", 30, d},
                         {"Sede", "sede", 70},
                         {"Trabalhador", "trabalhador", 150},
                         {"Atendente", "atendente", 100},
                         {"Tipo", "tipo", 80},
                         {"Situação", "situacao", 70},
                         {"Data Hora", "datahora", 70},
                         {"Local", "local", 100}},
             .detalhe = "texto",
             .crescem = {"sede", "trabalhador", "atendente", "tipo", "local"},
             .pequenas = {"datahora"}},
        };
    }();
}

// Finds the entry that lists the kind among its names, the first one if several did; no value
// means the kind has no layout here.
std::optional<TipoListagemTabela> TipoDe(const QString& tipo)
{
    // The loop keeps the temporary table alive until it ends. Moving the entry out is right only
    // because the table is made anew at each call; from a table kept between calls, the move would
    // leave an emptied entry for the next listing.
    for (TipoListagemTabela& t : Tipos())
        if (t.nomes.contains(tipo))
            return std::move(t);
    return std::nullopt;
}

// Looks a field up without regard to case and returns the dataset's own spelling, so "Trabalhador"
// in the table finds a column called "trabalhador". An empty result means the dataset has no such
// field, and callers test for that.
QString CampoDoDataset(const Dataset& dados, const QString& campo)
{
    // The slots name the field as the dataset spells it (the tables mix the case of their columns).
    for (int i = 0; i < dados.fieldCount(); ++i)
        if (dados.field(i).name().compare(campo, Qt::CaseInsensitive) == 0)
            return dados.field(i).name();
    return {};
}

} // namespace

// Gives the function that prints a date field in Brazilian order, or an empty function for a field
// of another type. The builder assigns the result to the column in either case, so the empty one
// means the cell has no formatter of its own.
std::function<QString(const report::ReportRow&)> DataDoCampo(const Dataset& dados, const QString& campo)
{
    // A field that is not found keeps this type and is treated like any other that is not a date.
    FieldType tipo = FieldType::String;
    for (int i = 0; i < dados.fieldCount(); ++i)
        if (dados.field(i).name().compare(campo, Qt::CaseInsensitive) == 0)
            tipo = dados.field(i).type();
    if (tipo != FieldType::Date && tipo != FieldType::DateTime)
        return {};
    const bool comHora = tipo == FieldType::DateTime;
    // The field name and the flag are captured by value because the function is called later, row
    // by row, when this call has ended.
    return [campo, comHora](const report::ReportRow& r) {
        const QString bruto = r.value(campo);
        // The first 19 characters hold the date and time to the second; fractions after them are
        // cut. "2024-03-05 14:07:33.250" prints as "05/03/2024 14:07".
        const QDateTime dt = QDateTime::fromString(bruto.left(19), "yyyy-MM-dd HH:mm:ss");
        if (comHora && dt.isValid())
            return dt.toString("dd/MM/yyyy HH:mm");
        // Reached by plain dates and by a date-time whose text has no time that could be read:
        // "2024-03-05" prints as "05/03/2024". Text that does not begin with a valid date, an
        // empty one included, is returned as it came rather than hidden.
        const QDate d = QDate::fromString(bruto.left(10), "yyyy-MM-dd");
        return d.isValid() ? d.toString("dd/MM/yyyy") : bruto;
    };
}

// Builds the report for one kind. The texts passed in are choices, not demands: an empty main or
// secondary title falls back to a default, and some kinds replace the subtitle or the footer with
// their own. With no layout for the kind it returns nothing before the listing is created.
std::optional<report::Report> MontarListagemDoTipo(const Dataset& dados, const DescricaoTabela& descricao,
                                                   const QString& tipo, const QString& subtitulo,
                                                   const QString& legendaTela, const QString& titulo,
                                                   const QStringList& rodape, const QString& tituloSecundario)
{
    const std::optional<TipoListagemTabela> t =
        TipoDe(tipo == "kit" && KitDeProcedimentos(descricao) ? QStringLiteral("KitProcedimento") : tipo);
    if (!t)
        return std::nullopt;
    TGenerico01 lista(dados);
    lista.Imagem = EstadoVariaveis().EmpresaLogo;
    // The caller's title wins, then the kind's own, then the table's. "Saldo" with no title passed
    // prints "Acompanhamento de Conta Corrente"; "Unidade" prints the title of its table.
    lista.TituloPrincipal = !titulo.isEmpty()              ? titulo
                            : t->tituloPrincipal.isEmpty() ? TituloDaTabela(descricao)
                                                           : t->tituloPrincipal;
    lista.QrMemo1 = rodape;
    lista.TituloSecundario =
        tituloSecundario.isEmpty() ? EstadoVariaveis().EmpresaRazaoSocial : tituloSecundario;
    lista.TituloTerciario = t->terciarioDaTela ? legendaTela.trimmed() : subtitulo;
    // Zero is not a size but the sign that the entry has no preference, so the listing's own value
    // must be left alone.
    if (t->fonteTerciario > 0)
        lista.FonteTerciario = t->fonteTerciario;
    for (const ColunaDoTipo& c : t->colunas) {
        // A column the open table lacks is left out (an installation without the column).
        const QString campo = CampoDoDataset(dados, c.campo);
        if (campo.isEmpty())
            continue;
        // Both lists are checked against the field written in the table, not against the heading.
        // Two columns over one field, such as "Bruto" and "Líquido", would therefore grow or
        // shrink together.
        const bool cresce = t->crescem.contains(c.campo, Qt::CaseInsensitive);
        const int fonte = t->pequenas.contains(c.campo, Qt::CaseInsensitive) ? 7 : t->fonte;
        // A computed column gets its text from the formula and is given no field. The function is
        // copied into the new closure because c belongs to the entry held by this call, while the
        // closure is stored in the listing.
        if (c.formula) {
            const auto formula = c.formula;
            lista.Colunas.push_back(
                {.cabecalho = c.cabecalho,
                 .largura = c.largura,
                 .alinhamento = c.alinhamento,
                 .marcador = c.mascara,
                 .formula = [formula](const report::ReportRow& r) { return TextoFixo(formula(r), 2, 15); },
                 .ajustar = cresce,
                 .fonte = fonte});
            continue;
        }
        // The field goes in with the dataset's spelling. For a date field the formula holds the
        // formatter; for the others it is empty and the field and its mask remain to describe the
        // cell.
        lista.Colunas.push_back({.cabecalho = c.cabecalho,
                                 .largura = c.largura,
                                 .alinhamento = c.alinhamento,
                                 .campo = campo,
                                 .marcador = c.mascara,
                                 .formula = DataDoCampo(dados, campo),
                                 .mascara = c.mascara,
                                 .ajustar = cresce,
                                 .fonte = fonte});
    }
    // The detail is looked up like a column, so a dataset without the field leaves the name empty.
    // It is taken as rich text unless the entry marks it plain, as "vendedorgruposalario" does for
    // its responsibilities.
    if (!t->detalhe.isEmpty()) {
        lista.MbDetalhada = CampoDoDataset(dados, t->detalhe);
        lista.MbDetalhadaRich = !t->detalheSimples;
    }
    if (!t->imagem.isEmpty()) {
        // The breeds' picture beside the row, 74 wide on a band 43 high.
        lista.DbImagem = CampoDoDataset(dados, t->imagem);
        lista.LarguraImagem = 74;
        lista.AlturaDados = 43;
    }
    // The sums: a field under its column, a computed column's sum beside them.
    size_t k = 0;
    // k is the next free slot and moves on only when one is filled, so a field the dataset lacks
    // leaves no gap. For "Sint60A" with its fields present, imp17, impsubs and vendabruta take
    // slots 0 to 2 and "Líquido" takes slot 3 as a formula.
    for (const QString& soma : t->somas) {
        // The listing has a fixed number of sum slots; items beyond it are left out instead of
        // being written past the end.
        if (k >= lista.Soma.size())
            break;
        // Headings are compared with their case, so the item "km" does not match the heading "Km"
        // and goes on to be looked up as a field. Only a column with a formula is summed through
        // its heading.
        const auto coluna = std::find_if(t->colunas.begin(), t->colunas.end(),
                                         [&](const ColunaDoTipo& c) { return c.cabecalho == soma; });
        if (coluna != t->colunas.end() && coluna->formula) {
            // The sum takes the numeric formula itself, not the closure made for the cells, which
            // returns formatted text. Field sums and formula sums share one numbering, so a slot
            // is used by one or the other.
            lista.SomaFormula[k++] = coluna->formula;
        } else if (const QString campo = CampoDoDataset(dados, soma); !campo.isEmpty()) {
            lista.Soma[k++] = campo;
        }
    }
    // Without a single sum filled, the caption would stand alone at the foot of the listing.
    if (!t->rotuloSoma.isEmpty() && k > 0)
        lista.SomaLabel[0] = t->rotuloSoma;
    // Must come after the titles and the footer are assigned: the recipe's step writes over the
    // third title and the footer, and an earlier call would have its texts replaced by the general
    // ones.
    if (t->completar)
        t->completar(lista, dados);
    // Called last, when columns, sums and texts are in place, since the report is made from what
    // the listing holds at this point.
    return lista.Montar();
}
