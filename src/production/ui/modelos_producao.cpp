/*
 * Builds the report layouts that stand behind four template names of the grid prints. Each
 * registered name maps to one form of the same builder, which draws the header once from the first
 * rows of the data module's queries and then repeats a detail line over query 1. The builder runs
 * when a print asks for the template, so the queries must be open by then; closed or empty ones
 * leave their header texts blank.
 */
#include "production/ui/modelos_producao.h"

#include "platform/report/report_source.h"
#include "printing/db_fast_report.h"
#include "printing/ui/imprimir_fast.h"

using namespace report;

namespace {

// The first row's value of a column of an open query of the template data module.
QString ValorModeloProducao(int consulta, const char* coluna)
{
    // A blank text stands for each way of having no value: no data module, a closed or empty
    // query, or a column the query lacks. A successful read leaves that query on its first row.
    TDbFrp* db = DbFrp();
    if (!db || !db->Zq(consulta).active() || db->Zq(consulta).isEmpty())
        return {};
    Dataset& d = db->Zq(consulta);
    d.first();
    return d.findField(coluna) ? d.fieldByName(coluna).asString() : QString();
}

// Ordem prints prices without a picture, Foto a picture without prices, and FotoValor both.
// Listagem has neither, drops the order's header lines and shows number and customer as columns
// instead.
enum class FormaGrade { Ordem, Listagem, Foto, FotoValor };

// One line per product and pair of grid descriptions, with the order's header and customer.
Report GradeProducaoModelo(const VariaveisFast& v, FormaGrade forma)
{
    Report r;
    r.title = v.TituloTerciario;
    r.page.marginsMm = {8, 8, 8, 8};
    const double w = r.page.contentPixels().width();
    const QFont f8("DejaVu Sans", 8), negrito("DejaVu Sans", 8, QFont::Bold),
        titulo("DejaVu Sans", 12, QFont::Bold);
    Band& cab = r.addBand(BandKind::PageHeader, 0, "Cabecalho");
    double y = 0;
    // Each call places one line at y and moves y down. The three titles take 16 + 16 + 22 = 54; an
    // order adds three lines of 16, giving 102, and the gap of 4 puts the column titles at 106 and
    // the band height at 122. The listing form ends at 74.
    const auto linha = [&](const QString& nome, const QString& texto, const QFont& fonte,
                           double altura = 16) {
        cab.add({.name = nome, .rect = {0, y, w, altura}, .text = texto, .font = fonte});
        y += altura;
    };
    linha("TituloPrincipal", v.TituloPrincipal, negrito);
    linha("TituloSecundario", v.TituloSecundario, f8);
    linha("Titulo", v.TituloTerciario, titulo, 22);
    const bool listagem = forma == FormaGrade::Listagem;
    if (!listagem) {
        linha("Numero",
              "Número: " + ValorModeloProducao(1, "numero") + "   " + ValorModeloProducao(1, "titulo"), f8);
        linha("Cliente",
              "Cliente: " + ValorModeloProducao(1, "cliente") + "   " + ValorModeloProducao(3, "nome") +
                  "   Fone: " + ValorModeloProducao(3, "fonecomercial"),
              f8);
        linha("Destino",
              "Destino: " + ValorModeloProducao(1, "tipoimptipo") + "   Vendedor: " +
                  ValorModeloProducao(1, "vendedor") + "   Emitido por: " + ValorModeloProducao(2, "nome"),
              f8);
    }
    y += 4;
    struct Coluna
    {
        QString cabecalho, campo;
        double largura;
        QString mascara{};
    };
    std::vector<Coluna> colunas;
    if (listagem)
        colunas = {{"Número", "numero", 90}, {"Cliente", "cliente", 150}};
    colunas.push_back({"Código", "codigo", 70});
    colunas.push_back({"Descrição", "descricao", listagem ? 200.0 : 260.0});
    colunas.push_back({"Tamanho", "gradedesc1", 70});
    colunas.push_back({"Cor", "gradedesc2", 70});
    colunas.push_back({"Qtde", "qtdegrade", 50, "#,##0.##"});
    if (forma == FormaGrade::FotoValor || forma == FormaGrade::Ordem)
        colunas.push_back({"Preço R$", "precovenda", 70, "#,##0.00"});
    // Titles and detail cells walk the same list with the same widths, which keeps each value
    // under its title; the 2 taken off a width is the gap between columns. With the price the
    // columns end at 590, and the picture starts there.
    double x = 0;
    for (const Coluna& c : colunas) {
        cab.add({.rect = {x, y, c.largura - 2, 14}, .text = c.cabecalho, .font = negrito});
        x += c.largura;
    }
    cab.height = y + 16;
    const bool foto = forma == FormaGrade::Foto || forma == FormaGrade::FotoValor;
    Band& d = r.addBand(BandKind::Detail, foto ? 60 : 14, "Detalhe");
    x = 0;
    for (const Coluna& c : colunas) {
        d.add({.name = c.campo,
               .rect = {x, 0, c.largura - 2, 14},
               .column = c.campo,
               .mask = c.mascara,
               .font = f8,
               .caption = c.cabecalho});
        x += c.largura;
    }
    if (foto)
        d.add({.kind = ElementKind::Picture,
               .name = "fotoproduto",
               .rect = {x, 0, 80, 58},
               .column = "fotoproduto"});
    Band& s = r.addBand(BandKind::Summary, 16, "Total");
    s.add({.rect = {0, 0, w - 130, 14},
           .text = "Total de peças:",
           .font = negrito,
           .alignment = Qt::AlignRight});
    s.add({.name = "TotalPecas",
           .rect = {w - 120, 0, 120, 14},
           .column = "qtdegrade",
           .mask = "#,##0.##",
           .aggregate = AggregateKind::Sum,
           .font = negrito});
    // Without the data module the layout is returned with no source.
    if (TDbFrp* db = DbFrp())
        r.source = std::make_shared<DatasetSource>(db->Zq(1));
    return r;
}

} // namespace

void RegistrarModelosProducao()
{
    RegistrarModeloFast("producaoorcamentograde.fr3",
                        [](const VariaveisFast& v) { return GradeProducaoModelo(v, FormaGrade::Ordem); });
    RegistrarModeloFast("producaolistagemgrade.fr3",
                        [](const VariaveisFast& v) { return GradeProducaoModelo(v, FormaGrade::Listagem); });
    RegistrarModeloFast("producaoorcamentograde-16052017.fr3",
                        [](const VariaveisFast& v) { return GradeProducaoModelo(v, FormaGrade::Foto); });
    RegistrarModeloFast("producaoorcamentogradevalor-16052017.fr3",
                        [](const VariaveisFast& v) { return GradeProducaoModelo(v, FormaGrade::FotoValor); });
}
