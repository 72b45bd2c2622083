/*
 * Builds and prints the sales statement in two steps that share the till's work table on the `Tmp`
 * connection. The table is filled from the filter, then its rows are copied in order into an
 * in-memory source and laid out as a report. The filter's texts also go into the page header, so
 * the same filter has to serve both steps.
 */
#include "till/ui/demonstrativo_venda_relatorio.h"

#include "till/fechamento_relatorio.h"
#include "till/sql_caixa.h"

#include "core/db/qv_db.h"
#include "platform/report/report_source.h"
#include "platform/sql/connection.h"
#include "platform/ui/wait_cursor.h"
#include "printing/ui/pre_imprime.h"

#include <QApplication>

using namespace report;

Report MontarDemonstrativoVenda(const FiltroRelatorioCaixa& filtro)
{
    // A null column is stored as empty text, and `Recno` settles the order of rows that share the
    // same `Tipo` and `Forma`.
    auto linhas = std::make_shared<TableSource>(QStringList{"totalizador", "tipo", "forma"});
    for (const auto& l : QvDbGlobal()
                             .Tmp
                             .query("select Totalizador,Tipo,Forma from " + TabelaFechamentoCaixa() +
                                    " order by Tipo,Forma,Recno")
                             .rows)
        linhas->addRow(
            {l.at(0).value_or(QString()), l.at(1).value_or(QString()), l.at(2).value_or(QString())});

    Report r;
    r.title = "Demonstrativo de Vendas";
    r.page.marginsMm = QMarginsF(10, 10, 10, 10);
    r.source = linhas;
    // The width left between the margins; the cells below take all of it or half, so they follow
    // the page size.
    const double largura = r.page.contentPixels().width();
    const QFont normal("DejaVu Sans", 8);
    const auto todos = [](const QString& s) { return s.isEmpty() ? QStringLiteral("Todos") : s; };
    // The 70 units hold a 20-high title, three 14-high rows ending at 62, and the rule at 66;
    // another row needs a taller band.
    Band& cabecalho = r.addBand(BandKind::PageHeader, 70, "Cabecalho");
    cabecalho.add({.rect = {0, 0, largura, 20},
                   .text = "Demonstrativo de Vendas",
                   .font = QFont("DejaVu Sans", 12, QFont::Bold)});
    cabecalho.add({.name = "Empresa", .rect = {0, 20, largura, 14}, .text = filtro.empresa, .font = normal});
    cabecalho.add({.rect = {0, 34, largura / 2, 14},
                   .text = "De: " + filtro.inicio + "  a  " + filtro.fim,
                   .font = normal});
    cabecalho.add({.rect = {largura / 2, 34, largura / 2, 14},
                   .text = QString::fromUtf8("Emissão: ") + AgoraTill().toString("dd/MM/yyyy hh:mm:ss"),
                   .font = normal,
                   .alignment = Qt::AlignRight | Qt::AlignVCenter});
    cabecalho.add(
        {.rect = {0, 48, largura / 2, 14}, .text = "Operador(a): " + todos(filtro.operador), .font = normal});
    cabecalho.add({.rect = {largura / 2, 48, largura / 2, 14},
                   .text = "Caixa: " + todos(filtro.caixa),
                   .font = normal,
                   .alignment = Qt::AlignRight | Qt::AlignVCenter});
    cabecalho.add({.kind = ElementKind::Line, .rect = {0, 66, largura, 0}});
    Band& linha = r.addBand(BandKind::Detail, 14, "Totalizador");
    // Every column of the statement is counted in characters: a fixed pitch keeps them aligned.
    linha.add({.rect = {0, 0, largura, 14},
               .column = "totalizador",
               .font = QFont("DejaVu Sans Mono", 9),
               .caption = "Totalizador"});
    return r;
}

void RelatorioDemonstrativoVenda(const FiltroRelatorioCaixa& filtro, QWidget* janela,
                                 const ProgressoRelatorio& progresso, bool direto)
{
    WaitCursor espera;
    // Must come before the report is built, which reads the rows this leaves in the table.
    PreencherDemonstrativoVenda(filtro, QvDbGlobal().Tmp, progresso);
    Report r = MontarDemonstrativoVenda(filtro);
    // Given back before the print step, so the wait cursor does not stay on over the preview.
    espera.release();
    ImprimirRelatorioQR(janela, r, {}, {}, {}, direto ? "I" : "V");
}
