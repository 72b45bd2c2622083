/*
 * Builds the old-model cash closing as a report model and hands it to the print window. The typed
 * rows of the work table are read once into an in-memory source, with their type letter turned
 * into a section number. One group band and one detail band then carry the elements of all
 * sections on top of each other, and the hooks run before printing make visible those of the
 * current row's section. Section numbers, element name prefixes and the query's sort order
 * therefore depend on one another and have to change together. The summary band takes its figures
 * from the totals returned by the fill, so the fill must run before the report is built.
 */
#include "till/ui/fechamento_antigo_relatorio.h"

#include "till/fechamento_relatorio.h"
#include "till/sql_caixa.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/report/report_source.h"
#include "platform/sql/connection.h"
#include "platform/ui/wait_cursor.h"
#include "printing/ui/pre_imprime.h"

#include <QApplication>
#include <memory>

using namespace report;

namespace {

// The section a typed row prints in: the "D" row closes the payment forms, the "F" row the
// salespeople.
QString SecaoFechamentoAntigo(const QString& tipo)
{
    // The query sorts by Tipo, so C and D give section 1, E and F section 2, G section 3 and any
    // other letter section 4. Each section stays one unbroken run only while those other letters
    // sort after G; a row typed "A" would open section 4 at the top of the report.
    if (tipo == "C" || tipo == "D")
        return "1";
    if (tipo == "E" || tipo == "F")
        return "2";
    return tipo == "G" ? "3" : "4";
}

} // namespace

// Reads the work table as it stands and fills nothing itself, so the rows and `totais` must come
// from the same earlier fill.
Report MontarFechamentoAntigo(const FiltroFechamentoAntigo& filtro, const TotaisFechamentoAntigo& totais)
{
    // These names are what the bands' column bindings and the hooks' row.value() look up, and
    // their order is the order of the values given to addRow below.
    const QStringList colunas{"secao",     "forma",      "valor",    "numero",    "cliente",      "vendedor",
                              "cupom",     "data",       "desconto", "total",     "codigo",       "codfab",
                              "descricao", "fornecedor", "qtde",     "acrescimo", "totalprodutos"};
    auto linhas = std::make_shared<TableSource>(colunas);
    for (const auto& l :
         QvDbGlobal()
             .Tmp
             .query(
                 "select Tipo,Forma,Valor,Numero,Cliente,Vendedor,CupomFiscal,date_format(Data,'%d/%m/%Y'),"
                 "DescontoTotal,Total,Codigo,CodigoFornecedor,Descricao,Fornecedor,Qtde,VlAcrescimo,"
                 "TotalProdutos,VlDesconto from " +
                 TabelaFechamentoCaixa() + " order by Tipo,Forma,Recno")
             .rows) {
        // A null column becomes an empty string instead of being skipped, so the positions keep
        // matching the select list: 0 is Tipo, 8 is DescontoTotal and 17 is VlDesconto.
        QStringList v;
        for (const auto& c : l)
            v << c.value_or(QString());
        const QString secao = SecaoFechamentoAntigo(v.at(0));
        // An item's discount is its own, a document's the whole document's.
        linhas->addRow({secao, v.at(1), v.at(2), v.at(3), v.at(4), v.at(5), v.at(6), v.at(7),
                        secao == "4" ? v.at(17) : v.at(8), v.at(9), v.at(10), v.at(11), v.at(12), v.at(13),
                        v.at(14), v.at(15), v.at(16)});
    }

    Report r;
    r.title = "Fechamento de Caixa";
    r.page.marginsMm = QMarginsF(10, 10, 10, 10);
    r.source = linhas;
    // Read after the margins are set, since the positions and widths of the bands below are worked
    // out from this one figure.
    const double largura = r.page.contentPixels().width();
    const QFont normal("DejaVu Sans", 8), negrito("DejaVu Sans", 9, QFont::Bold);
    const auto todos = [](const QString& s) { return s.trimmed().isEmpty() ? QStringLiteral("Todos") : s; };
    const int direita = Qt::AlignRight | Qt::AlignVCenter;

    Band& titulo = r.addBand(BandKind::Title, 70, "Cabecalho");
    // Without a logo the picture is left out, while the texts still start at 100 and the space
    // stays blank.
    if (!EstadoVariaveis().EmpresaLogo.isNull())
        titulo.add({.kind = ElementKind::Picture,
                    .name = "Imagem",
                    .rect = {0, 0, 96, 48},
                    .picture = EstadoVariaveis().EmpresaLogo});
    titulo.add({.rect = {100, 0, largura - 100, 20},
                .text = "Fechamento de Caixa",
                .font = QFont("DejaVu Sans", 12, QFont::Bold)});
    titulo.add(
        {.name = "Empresa", .rect = {100, 20, largura / 2, 14}, .text = filtro.empresa, .font = normal});
    titulo.add({.rect = {largura / 2, 20, largura / 2, 14},
                .text = QString::fromUtf8("Emissão: ") + AgoraTill().toString("dd/MM/yyyy hh:mm:ss"),
                .font = normal,
                .alignment = direita});
    titulo.add({.rect = {100, 34, largura / 2, 14},
                .text = "De: " + filtro.inicio + QString::fromUtf8("  Até: ") + filtro.fim,
                .font = normal});
    titulo.add({.rect = {100, 48, largura / 2, 14},
                .text = "Operador(a): " + todos(filtro.operador),
                .font = normal});
    titulo.add({.rect = {largura / 2, 48, largura / 2, 14},
                .text = "Caixa: " + todos(filtro.caixa),
                .font = normal,
                .alignment = direita});

    Band& filho = r.addBand(BandKind::PageHeader, 24, "Filho0");
    filho.add({.name = "TitPrincipal",
               .rect = {0, 4, largura, 18},
               .text = "Total por Forma de Pagamento",
               .font = negrito});

    // A group opens when "secao" changes from one row to the next. Nothing sorts the source here,
    // so the order of the rows read above decides how often a heading prints.
    r.groups.push_back({.column = "secao"});
    Band& grupo = r.addBand(BandKind::GroupHeader, 30, "Titulos");
    // One column of a section's table: the heading, its place and width, the source column and the
    // number mask.
    struct Coluna
    {
        const char* titulo;
        double x, w;
        // Names the source column and is also the tail of both element names built in colunasDe.
        const char* campo;
        // An empty mask marks a text column, aligned left; any mask makes the column a number,
        // aligned right.
        const char* mascara;
    };
    // Each column starts 2 after the end of the one before: 0 + 110 + 2 = 112, then 112 + 170 + 2
    // = 284. The last one takes what is left of the page, so the page has to be wider than 592.
    const std::vector<Coluna> vendas{{"Venda", 0, 110, "numero", ""},
                                     {"Cliente", 112, 170, "cliente", ""},
                                     {"Vendedor/Oper", 284, 90, "vendedor", ""},
                                     {"Cupom", 376, 60, "cupom", ""},
                                     {"Data", 438, 70, "data", ""},
                                     {"Desc", 510, 80, "desconto", "#,##0.00"},
                                     {"Total", 592, largura - 592, "total", "#,##0.00"}};
    // Same spacing as the sales columns, with the last one starting at 676; this list sets the
    // smaller limit on how narrow the page may get.
    const std::vector<Coluna> itens{{"Número", 0, 100, "numero", ""},
                                    {"Código", 102, 60, "codigo", ""},
                                    {"Cód Fab", 164, 70, "codfab", ""},
                                    {"Descrição", 236, 190, "descricao", ""},
                                    {"Fornecedor", 428, 90, "fornecedor", ""},
                                    {"Qtde", 520, 50, "qtde", "#,##0.00"},
                                    {"Desc", 572, 50, "desconto", "#,##0.00"},
                                    {"Acrés", 624, 50, "acrescimo", "#,##0.00"},
                                    {"Total", 676, largura - 676, "totalprodutos", "#,##0.00"}};
    grupo.add(
        {.name = "TitVendedor", .rect = {0, 4, largura, 18}, .text = "Total por Vendedor", .font = negrito});
    // The payment form and amount, the sales columns and the item columns all share this one band
    // and overlap on purpose; the hook below shows one set per row.
    Band& dados = r.addBand(BandKind::Detail, 16, "BandaDados");
    dados.add({.name = "Forma",
               .rect = {0, 0, largura - 130, 16},
               .column = "forma",
               .font = normal,
               .caption = "Forma"});
    dados.add({.name = "Valor",
               .rect = {largura - 120, 0, 120, 16},
               .column = "valor",
               .mask = "#,##0.00",
               .font = normal,
               .alignment = direita,
               .caption = "Valor"});
    // Adds each column twice: its heading to the group band and its cell to the detail band. With
    // prefix "Vn" and field "numero" the heading is "VnTnumero" and the cell "Vnnumero". The
    // prefix is needed because both lists hold fields such as "numero" and "desconto", and the
    // hooks tell the sections apart by it.
    const auto colunasDe = [&](const std::vector<Coluna>& lista, const QString& prefixo) {
        for (const Coluna& c : lista) {
            const bool numero = QString(c.mascara).size() > 0;
            grupo.add({.name = prefixo + "T" + c.campo,
                       .rect = {c.x, 12, c.w, 16},
                       .text = QString::fromUtf8(c.titulo),
                       .font = negrito,
                       .alignment = numero ? direita : int(Qt::AlignLeft | Qt::AlignVCenter)});
            dados.add({.name = prefixo + c.campo,
                       .rect = {c.x, 0, c.w, 16},
                       .column = c.campo,
                       .mask = c.mascara,
                       .font = normal,
                       .alignment = numero ? direita : int(Qt::AlignLeft | Qt::AlignVCenter)});
        }
    };
    colunasDe(vendas, "Vn");
    colunasDe(itens, "Pd");
    // Each section shows its own columns; the payment forms' title is the page header's.
    grupo.beforePrint = [](Band& b, const ReportRow& row) {
        const QString secao = row.value("secao");
        for (ReportElement& e : b.elements)
            e.visible = (e.name == "TitVendedor" && secao == "2") ||
                        (e.name.startsWith("VnT") && secao == "3") ||
                        (e.name.startsWith("PdT") && secao == "4");
        // Section 2 has only its title, which ends at 4 + 18 = 22 and fits in 24; the column
        // headings of sections 3 and 4 end at 12 + 16 = 28 and need 30. The height is set for each
        // heading because the same band object serves them all.
        b.height = secao == "2" ? 24 : 30;
        return secao != "1";
    };
    // This machine's "ImprimeAmarelo" alternates the rows between pale yellow and white, each
    // printout starting white; without it every row is white.
    auto amarelo = std::make_shared<bool>(true);
    const bool alternar = ConfigLocalAtiva("ImprimeAmarelo");
    // The flag starts true and is flipped before it is used, so the first row gets false (white),
    // the second true (yellow), the third false again. With `alternar` off it becomes false on the
    // first row and stays so. It is shared so that copies of this hook go on with one sequence.
    dados.beforePrint = [amarelo, alternar](Band& b, const ReportRow& row) {
        *amarelo = alternar && !*amarelo;
        b.background = *amarelo ? QColor(0xFF, 0xFF, 0xE6) : QColor(Qt::white);
        const QString secao = row.value("secao");
        // The comparison with "3" is between strings, which works because the sections are single
        // digits. In sections 1 and 2 a row without a payment form has both of its elements
        // hidden.
        for (ReportElement& e : b.elements)
            e.visible =
                ((e.name == "Forma" || e.name == "Valor") && secao < "3" && !row.value("forma").isEmpty()) ||
                (e.name.startsWith("Vn") && secao == "3") || (e.name.startsWith("Pd") && secao == "4");
        // The row is kept even when none of its elements is visible, so such a row still counts in
        // the alternation of colours.
        return true;
    };

    Band& roda = r.addBand(BandKind::Summary, 130, "Roda");
    const QString moeda = SimboloMoeda;
    // The order is the printing order, five to a line; the loop below counts to 10 and has to
    // follow any change in the number of entries.
    const std::pair<QString, QString> resumo[] = {
        {"Em Caixa " + moeda, ValorCaixaTexto(totais.caixa)},
        {QString::fromUtf8("Serviços ") + moeda, ValorCaixaTexto(totais.servicos)},
        {"Vendedor " + moeda, ValorCaixaTexto(totais.vendedores)},
        {"Itens Venda", TextoGeral(totais.itensVendidos)},
        {QString::fromUtf8("Itens Devolução"), TextoGeral(totais.itensDevolvidos)},
        {"Vendas " + moeda, ValorCaixaTexto(totais.vendas)},
        {"Desc " + moeda, ValorCaixaTexto(totais.descontoImpresso())},
        {"Troca R$", ValorCaixaTexto(totais.trocas)},
        {QString::fromUtf8("Saídas ") + moeda, ValorCaixaTexto(totais.saidas)},
        {"Entradas " + moeda, ValorCaixaTexto(totais.entradas)},
    };
    const double passo = largura / 5;
    for (int i = 0; i < 10; ++i) {
        // Entry 7, the exchanges, goes to column 7 % 5 = 2 of the second line: y = 8 + 34 = 42 for
        // the label and 56 for the amount. The second line ends at 72, clear of the signatures at
        // 100.
        const double x = (i % 5) * passo, y = 8 + (i / 5) * 34;
        roda.add(
            {.rect = {x, y, passo - 4, 14}, .text = resumo[i].first, .font = normal, .alignment = direita});
        roda.add({.rect = {x, y + 14, passo - 4, 16},
                  .text = resumo[i].second,
                  .font = negrito,
                  .alignment = direita});
    }
    const char* assinaturas[] = {"Ass. Operador", "Visto 1", "Visto 2"};
    for (int i = 0; i < 3; ++i) {
        // Each signature takes a third of the width with 10 free on both sides; on a width of 750
        // the lines start at 10, 260 and 510 and are 230 long.
        const double x = i * largura / 3;
        roda.add({.kind = ElementKind::Line, .rect = {x + 10, 100, largura / 3 - 20, 0}});
        roda.add({.rect = {x + 10, 102, largura / 3 - 20, 14},
                  .text = assinaturas[i],
                  .font = normal,
                  .alignment = Qt::AlignHCenter | Qt::AlignVCenter});
    }
    return r;
}

void RelatorioFechamentoCaixa(const FiltroFechamentoAntigo& filtro, QWidget* janela,
                              const ProgressoRelatorio& progresso)
{
    WaitCursor espera;
    // Must come before the report is built: it writes the rows that MontarFechamentoAntigo reads
    // back through the same connection, and returns the totals of the summary band.
    const TotaisFechamentoAntigo totais = PreencherFechamentoAntigo(filtro, QvDbGlobal().Tmp, progresso);
    Report r = MontarFechamentoAntigo(filtro, totais);
    // The wait cursor is given back before the preview opens, or it would stay on while the user
    // works in that window.
    espera.release();
    ImprimirRelatorioQR(janela, r, {}, {}, {}, "V");
}
