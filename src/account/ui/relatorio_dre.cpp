/*
 * Lays out the income statement as a landscape table with a label column, the month columns and a
 * total. The builder is registered under a template name and reads DbFrp's query slot 1 for the
 * headings and slot 2 for the body, so both must be filled before it runs. ColunasRelatorioDre
 * sets the one column order that the reading, the headings and the cells share.
 */
#include "account/ui/relatorio_dre.h"

#include "account/impressao_dre.h"

#include "platform/report/report_model.h"
#include "platform/report/report_source.h"
#include "printing/db_fast_report.h"
#include "printing/ui/imprimir_fast.h"

using namespace report;

namespace {

// `indice`, `ref1`..`ref12`, `total`: the print table's text columns.
QStringList ColunasRelatorioDre()
{
    QStringList c{"indice"};
    for (int n = 1; n <= MesesImpressaoDre; ++n)
        c << "ref" + QString::number(n);
    return c << "total";
}

// A field the query lacks yields an empty text instead of being skipped, so the list stays as long
// as `colunas` and later values do not slide into the wrong month.
QStringList LinhaRelatorioDre(Dataset& q, const QStringList& colunas)
{
    QStringList l;
    for (const QString& c : colunas) {
        const Field* f = q.findField(c);
        l << (f ? f->asString() : QString());
    }
    return l;
}

Report MontarRelatorioDre(const VariaveisFast& v)
{
    const QStringList colunas = ColunasRelatorioDre();
    Dataset& titulo = DbFrp()->Zq(1);
    Dataset& corpo = DbFrp()->Zq(2);
    QStringList cabecalho;
    // With no heading record `cabecalho` stays empty, and value(c) further down then gives blank
    // headings where at(c) would be out of range.
    if (titulo.active() && !titulo.isEmpty()) {
        titulo.first();
        cabecalho = LinhaRelatorioDre(titulo, colunas);
    }
    // Rows are copied into a table of the report's own, so drawing it does not depend on the
    // query's cursor. A closed body query gives a report with no rows.
    auto linhas = std::make_shared<TableSource>(colunas);
    if (corpo.active())
        for (corpo.first(); !corpo.eof(); corpo.next())
            linhas->addRow(LinhaRelatorioDre(corpo, colunas));

    Report r;
    r.title = v.TituloTerciario;
    r.page.orientation = QPageLayout::Landscape;
    r.page.marginsMm = QMarginsF(8, 8, 8, 8);
    r.source = linhas;
    const double largura = r.page.contentPixels().width();
    // The + 1 is the total's column. With a width of 1060 a cell is (1060 - 150) / 13 = 70, so the
    // first month starts at 150, the second at 220 and the total at 990, ending exactly at 1060.
    const double rotulo = 150, celula = (largura - rotulo) / (MesesImpressaoDre + 1);
    const QFont normal("DejaVu Sans", 7), negrito("DejaVu Sans", 7, QFont::Bold);
    const auto x = [&](int c) { return c == 0 ? 0.0 : rotulo + (c - 1) * celula; };
    const auto w = [&](int c) { return c == 0 ? rotulo : celula; };
    const auto alinhamento = [](int c) {
        return c == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    };
    Band& topo = r.addBand(BandKind::PageHeader, 64, "Titulo");
    topo.add({.rect = {0, 0, largura, 16},
              .text = v.TituloPrincipal,
              .font = QFont("DejaVu Sans", 11, QFont::Bold)});
    topo.add({.rect = {0, 16, largura, 14}, .text = v.TituloTerciario, .font = QFont("DejaVu Sans", 9)});
    topo.add({.rect = {0, 30, largura, 14}, .text = v.TituloSecundario, .font = normal});
    // Headings and detail cells use the same x, w and alignment so that they line up; the 2 taken
    // off the width keeps neighbouring texts apart.
    for (int c = 0; c < colunas.size(); ++c)
        topo.add({.rect = {x(c), 46, w(c) - 2, 16},
                  .text = cabecalho.value(c),
                  .font = negrito,
                  .alignment = alinhamento(c)});
    topo.add({.kind = ElementKind::Line, .rect = {0, 63, largura, 0}});
    Band& linha = r.addBand(BandKind::Detail, 14, "Linha");
    linha.alternateBackground = QColor(238, 238, 238);
    for (int c = 0; c < colunas.size(); ++c)
        linha.add({.rect = {x(c), 0, w(c) - 2, 14},
                   .column = colunas.at(c),
                   .font = normal,
                   .alignment = alinhamento(c),
                   .caption = cabecalho.value(c)});
    Band& rodape = r.addBand(BandKind::PageFooter, 14, "Rodape");
    rodape.add({.rect = {0, 0, largura, 14},
                .text = QString::fromUtf8("Página [PAGE] de [PAGES]"),
                .font = normal,
                .alignment = Qt::AlignRight | Qt::AlignVCenter});
    return r;
}

} // namespace

void RegistrarModeloDre()
{
    // Registers on the first call only; later calls find the static already set.
    static const bool registrado = [] {
        RegistrarModeloFast(ModeloImpressaoDre, MontarRelatorioDre);
        return true;
    }();
    Q_UNUSED(registrado);
}
