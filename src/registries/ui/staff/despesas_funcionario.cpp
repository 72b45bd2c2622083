/*
 * Builds the landscape layout of a labour-cost listing and registers it under a template name.
 * ModeloDespesasFuncionario lays out header, detail, summary and footer bands, taking titles,
 * values and sums from the one table ColunasDespesa so that they stay aligned, then attaches the
 * rows. RegistrarModeloDespesasFuncionario must run before the template name is looked up.
 */
#include "registries/ui/staff/despesas_funcionario.h"

#include "core/session/variaveis_estado.h"
#include "printing/db_fast_report.h"
#include "printing/ui/imprimir_fast.h"

#include <QDateTime>

namespace {

// One value column: the query field that feeds it and the title above it. Titles carry accents, so
// they are read with fromUtf8.
struct ColunaDespesa
{
    const char* campo;
    const char* titulo;
};

// The costs in the query's order; the total closes the line.
const ColunaDespesa ColunasDespesa[] = {
    {"Salario", "Salário"},    {"fgts", "FGTS"},          {"inss", "INSS"},
    {"alimentacao", "Alim."},  {"decimoterceiro", "13º"}, {"bonificacao", "Bonif."},
    {"transporte", "Transp."}, {"saude", "Saúde"},        {"bonustecnico", "Bônus Téc."},
    {"dentista", "Dentista"},  {"ferias", "Férias"},      {"anuenio", "Anuênio"},
    {"total", "Total"},
};

// Width kept for the person's name, in the page's content pixels; the value columns start where it
// ends.
constexpr double LarguraNomeDespesa = 190;

} // namespace

report::Report ModeloDespesasFuncionario(const VariaveisFast& v)
{
    using namespace report;
    Report r;
    r.title = v.TituloPrincipal;
    r.page.orientation = QPageLayout::Landscape;
    r.page.marginsMm = QMarginsF(8, 8, 8, 8);
    const double largura = r.page.contentPixels().width();
    // The columns share what the name leaves: with a content width of 1100, (1100 - 190) / 13
    // gives 70 for each. A new entry in ColunasDespesa narrows them all.
    const double larguraValor = (largura - LarguraNomeDespesa) / double(std::size(ColunasDespesa));
    const QFont f8("DejaVu Sans", 8), negrito("DejaVu Sans", 8, QFont::Bold),
        titulo("DejaVu Sans", 12, QFont::Bold);
    const int direita = int(Qt::AlignRight | Qt::AlignVCenter);
    // Left edge of value column i: at 70 per column, i = 2 starts at 190 + 2 * 70 = 330.
    const auto xColuna = [&](size_t i) { return LarguraNomeDespesa + double(i) * larguraValor; };

    const QString empresa =
        v.TituloSecundario.isEmpty() ? EstadoVariaveis().EmpresaRazaoSocial : v.TituloSecundario;
    Band& cab = r.addBand(BandKind::PageHeader, 64, "Cabecalho");
    if (!EstadoVariaveis().EmpresaLogo.isNull())
        cab.add(
            {.kind = ElementKind::Picture, .rect = {0, 0, 90, 40}, .picture = EstadoVariaveis().EmpresaLogo});
    cab.add(
        {.name = "Titulo", .rect = {100, 0, largura - 300, 20}, .text = v.TituloPrincipal, .font = titulo});
    cab.add({.name = "Empresa", .rect = {100, 22, largura - 300, 16}, .text = empresa, .font = negrito});
    cab.add({.rect = {largura - 200, 0, 200, 14},
             .text = QDateTime::currentDateTime().toString("dd/MM/yyyy hh:mm"),
             .font = f8,
             .alignment = direita});
    cab.add({.rect = {0, 46, LarguraNomeDespesa, 16}, .text = "Funcionário", .font = negrito});
    // Taking 4 off the width leaves a gap between right-aligned neighbours; the detail and summary
    // loops use the same edges.
    for (size_t i = 0; i < std::size(ColunasDespesa); ++i)
        cab.add({.rect = {xColuna(i), 46, larguraValor - 4, 16},
                 .text = QString::fromUtf8(ColunasDespesa[i].titulo),
                 .font = negrito,
                 .alignment = direita});
    cab.add({.kind = ElementKind::Line, .rect = {0, 63, largura, 0}});

    Band& det = r.addBand(BandKind::Detail, 15, "Funcionario");
    det.alternateBackground = QColor(235, 242, 255);
    det.add({.rect = {0, 0, LarguraNomeDespesa, 15}, .column = "nome", .font = f8, .caption = "Funcionário"});
    // Bold falls on the last entry, so the total must stay at the end of ColunasDespesa.
    for (size_t i = 0; i < std::size(ColunasDespesa); ++i)
        det.add({.rect = {xColuna(i), 0, larguraValor - 4, 15},
                 .column = ColunasDespesa[i].campo,
                 .mask = "#,##0.00",
                 .font = i + 1 == std::size(ColunasDespesa) ? negrito : f8,
                 .alignment = direita,
                 .caption = QString::fromUtf8(ColunasDespesa[i].titulo)});

    Band& soma = r.addBand(BandKind::Summary, 36, "Totais");
    soma.add({.kind = ElementKind::Line, .rect = {0, 1, largura, 0}});
    soma.add({.rect = {0, 4, LarguraNomeDespesa, 15}, .text = "Total geral", .font = negrito});
    // The sum under the total column adds the rows' own totals, not the sums printed beside it.
    for (size_t i = 0; i < std::size(ColunasDespesa); ++i)
        soma.add({.rect = {xColuna(i), 4, larguraValor - 4, 15},
                  .column = ColunasDespesa[i].campo,
                  .mask = "#,##0.00",
                  .aggregate = AggregateKind::Sum,
                  .font = negrito,
                  .alignment = direita});
    soma.add({.rect = {0, 20, LarguraNomeDespesa, 15}, .text = "Funcionários: ", .font = f8});
    // The count starts at 100, inside the label's 190 width, so that it prints close after the
    // label's text.
    soma.add({.rect = {100, 20, 80, 15}, .column = "nome", .aggregate = AggregateKind::Count, .font = f8});

    Band& rodape = r.addBand(BandKind::PageFooter, 16, "Rodape");
    rodape.add({.rect = {0, 0, largura, 14},
                .text = "Página: [PAGE] / [PAGES]   Oper: " + v.Operador + "   Versão: " + v.versaosistema,
                .font = f8});

    TDbFrp* db = DbFrp();
    // Without the data module, or with its query closed, a table with no columns stands in, so the
    // report still has a source.
    if (db && db->Zq(1).active())
        r.source = std::make_shared<DatasetSource>(db->Zq(1));
    else
        r.source = std::make_shared<TableSource>(QStringList{});
    return r;
}

void RegistrarModeloDespesasFuncionario()
{
    // The function itself is registered, not a finished report, so the layout is built from the
    // values given at the time of the call.
    RegistrarModeloFast("despesafuncionario23022016.fr3", &ModeloDespesasFuncionario);
}
