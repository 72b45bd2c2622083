/*
 * Builds three booklet reports and sends two of them to print. Each builder returns a Report with
 * its page, its row source and a detail band that repeats per row; the two print functions hand
 * theirs to ImprimirRelatorioQR. The bar-code booklet is registered under a template name instead,
 * and its builder reads query slots 1 to 3 of DbFrp, which must be filled before it runs. The
 * bands mix fixed texts, set once while building, with column texts worked out for each row.
 */
#include "account/ui/relatorio_carne.h"

#include "core/config/settings_files.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "platform/report/report_source.h"
#include "platform/sql/dataset.h"
#include "printing/db_fast_report.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime.h"

using namespace report;

namespace {

QString NumeroCarne(const QString& texto)
{
    return texto.trimmed().isEmpty() ? QString() : FormatNumber(texto.toDouble(), "#,##0.00");
}

// A text of the detail row read from `coluna`, numbers written with the mask; an empty value
// prints nothing.
ReportElement TextoCarne(const QString& coluna, const QRectF& rect, int alinhamento, bool valor,
                         const QFont& fonte = QFont("DejaVu Sans", 8))
{
    ReportElement e;
    e.name = coluna;
    e.rect = rect;
    e.font = fonte;
    e.alignment = alinhamento;
    e.caption = coluna;
    // The column name and the flag are captured by value because the expression runs for the rows
    // later, after this function's parameters are gone.
    e.expression = [coluna, valor](const ReportRow& r) {
        const QString t = r.value(coluna);
        if (valor)
            return NumeroCarne(t);
        // The print table's dates come as the server keeps them.
        const QDate data = QDate::fromString(t, "yyyy-MM-dd");
        // Only text that is wholly an ISO date is rewritten: "2024-03-05" prints as 05/03/2024,
        // while a document number or a date already written as 05/03/2024 fails the parse and is
        // printed as it came.
        return data.isValid() ? data.toString("dd/MM/yyyy") : t;
    };
    return e;
}

ReportElement FixoCarne(const QString& texto, const QRectF& rect,
                        const QFont& fonte = QFont("DejaVu Sans", 7))
{
    return {.rect = rect, .text = texto, .font = fonte};
}

// The rule's direction comes from the side left at zero: {390, 2, 0, 239} is vertical, {8, 26,
// 765, 0} horizontal.
ReportElement RegraCarne(const QRectF& rect)
{
    return {.kind = ElementKind::Line, .rect = rect};
}

} // namespace

Report RelatorioCarneConfiguravel(const LayoutCarne& layout, std::shared_ptr<const ReportSource> linhas)
{
    Report r;
    r.title = "Carnê";
    // The page the layout gives, or the designer's A4 while it gives none.
    const double largura = layout.papelLargura > 0 ? layout.papelLargura : 210;
    // Width and height fall back separately, so a layout with only a width of 150 gives a page of
    // 150 by 297 mm.
    const double altura = layout.papelAlt > 0 ? layout.papelAlt : 297;
    // ExactMatch keeps Qt from replacing these measures with a standard paper size that is merely
    // close to them.
    r.page.size = QPageSize(QSizeF(largura, altura), QPageSize::Millimeter, "Carnê", QPageSize::ExactMatch);
    r.page.marginsMm = QMarginsF(0, 0, 0, 0);
    r.page.fixedSize = true;
    r.source = std::move(linhas);
    Band& banda = r.addBand(BandKind::Detail, std::max(1, int(layout.papelAlt)), "QrCabecalho");
    // One index picks the position, the alignment and number flag, and the column name, so the
    // three lists must keep the same field order. The layout decides left, top and width; the
    // height is fixed at 16.
    for (int i = 0; i < CamposCarne; ++i) {
        const PosicaoCarne& p = layout.campos[size_t(i)];
        const CampoCarne& campo = CampoDoIndice(i);
        banda.add(TextoCarne(ColunaImpressaoCarne(i), QRectF(p.left, p.top, p.width, 16), campo.alinhamento,
                             campo.valor));
    }
    return r;
}

void ImprimirCarneConfiguravel(QWidget* dono)
{
    Connection& local = ConexaoLocalOuRede(QvDbGlobal().Local, QvDbGlobal().Rede);
    const LayoutCarne layout = LerLayoutCarne(local);
    Dataset ImpCarne;
    AbrirSql(ImpCarne, &local, "select * from impcarne order by recno");
    Report relatorio = RelatorioCarneConfiguravel(layout, std::make_shared<DatasetSource>(ImpCarne));
    ImprimirRelatorioQR(dono, relatorio, {}, {}, {}, "V");
    // The report's source is built over this dataset, so it is closed only once the print call has
    // returned.
    ImpCarne.close();
}

Report RelatorioCarneCompleto(const std::vector<ParcelaCarne>& parcelas, const ClienteCarne& cliente,
                              const QString& empresa)
{
    // The TextoCarne calls below look their values up by these names, so a column renamed here
    // must be renamed there too.
    auto linhas =
        std::make_shared<TableSource>(QStringList{"Cliente", "Documento", "DataVencimento", "ValorPrevisto"});
    for (const ParcelaCarne& p : parcelas)
        linhas->addRow(
            {p.cliente, p.documento, p.vencimento.toString("dd/MM/yyyy"), QString::number(p.valor, 'f', 2)});
    Report r;
    r.title = "Carnê";
    r.page.size = QPageSize(QPageSize::Letter);
    r.page.marginsMm = QMarginsF(5, 5, 5, 5);
    r.source = linhas;
    // The box ends at 2 + 239 = 241, so a band of 253 leaves 12 units between one instalment and
    // the next.
    Band& banda = r.addBand(BandKind::Detail, 253, "Parcela");
    banda.add({.kind = ElementKind::Box, .rect = {8, 2, 765, 239}});
    banda.add(RegraCarne({390, 2, 0, 239}));
    // The listed heights count from the box's top at 2: 24 draws at 26, between the company line,
    // which ends at 21, and the customer line, which starts at 31.
    for (const double y : {24, 50, 120, 144, 170})
        banda.add(RegraCarne({8, y + 2, 765, 0}));
    const QFont dado("DejaVu Sans", 8, QFont::Bold);
    const int esquerda = Qt::AlignLeft | Qt::AlignVCenter;
    // Draws the same instalment twice, left and right of the middle rule at 390. Items shift by
    // 380, so the customer's name starts at 72 and at 452, while captions placed by cx start at 12
    // and 396, 4 units further in than the items' base of 392.
    for (const double dx : {0.0, 380.0}) {
        const double cx = dx == 0 ? 12 : 396; // captions
        const double ix = 12 + dx;            // items
        const bool direita = dx > 0;
        banda.add(FixoCarne("Empresa", {cx, 7, 60, 14}));
        banda.add({.name = direita ? "QrEmpresa2" : "QrEmpresa1",
                   .rect = {ix + 60, 7, 300, 14},
                   .text = empresa,
                   .font = dado});
        banda.add(FixoCarne(direita ? "Cliente" : "Cliente:", {cx, 31, 60, 14}));
        banda.add(TextoCarne("Cliente", {ix + 60, 31, 300, 14}, esquerda, false, dado));
        banda.add(FixoCarne("Endereco:", {cx, 57, 60, 14}));
        banda.add(FixoCarne(cliente.endereco, {ix + 60, 57, 300, 14}, dado));
        banda.add(FixoCarne("Bairro:", {cx, 77, 60, 14}));
        banda.add(FixoCarne(cliente.bairro, {ix + 60, 77, 300, 14}, dado));
        banda.add(FixoCarne("Cidade:", {cx, 99, 50, 14}));
        banda.add(FixoCarne(cliente.cidade, {ix + 50, 99, 180, 14}, dado));
        banda.add(FixoCarne("Cep:", {ix + 235, 99, 30, 14}));
        banda.add(FixoCarne(cliente.cep, {ix + 265, 99, 100, 14}, dado));
        banda.add(FixoCarne("Doc:", {cx, 125, 30, 14}));
        banda.add(TextoCarne("Documento", {ix + 30, 125, 110, 14}, esquerda, false, dado));
        banda.add(FixoCarne("Vencimento:", {ix + 140, 125, 60, 14}));
        banda.add(TextoCarne("DataVencimento", {ix + 200, 125, 70, 14}, esquerda, false, dado));
        banda.add(FixoCarne("R$:", {ix + 272, 125, 20, 14}));
        banda.add(TextoCarne("ValorPrevisto", {ix + 290, 125, 80, 14}, Qt::AlignRight | Qt::AlignVCenter,
                             true, dado));
        // The days late and the corrected value get a caption but no item, so their spaces print
        // empty.
        banda.add(FixoCarne("Dias Atraso:", {cx, 151, 70, 14}));
        // ix already includes the left offset of 12, which is taken off again: the dividers fall
        // at 80, 130 and 217 on the left copy and at 460, 510 and 597 on the right.
        for (const double x : {80, 130, 217})
            banda.add(RegraCarne({ix + x - 12, 146, 0, 24}));
        banda.add(FixoCarne("Valor Corrigido:", {ix + 135, 151, 80, 14}));
        banda.add(FixoCarne("Autenticação Mecânica", {cx, 177, 150, 14}));
    }
    return r;
}

void ImprimirCarneCompleto(QWidget* dono, Report& relatorio, const QString& escolhido, const QString& padrao)
{
    if (relatorio.source && relatorio.source->rowCount() == 0)
        return; // an empty booklet is not printed
    ImprimirRelatorioQR(dono, relatorio, {}, {}, {}, escolhido == padrao ? "V" : "P");
}

namespace {

// Slot 1 supplies the repeating instalments, while slots 2 and 3 are read once, here, and become
// fixed texts that are the same on every band.
Report MontarCarneCodigoBarras(const VariaveisFast& v)
{
    Dataset& parcelas = DbFrp()->Zq(1);
    Dataset& cliente = DbFrp()->Zq(2);
    Dataset& empresa = DbFrp()->Zq(3);
    // Reads a field of the first record as text. A closed or empty query, or an unknown field,
    // gives an empty string, so absent customer data leaves blanks instead of stopping the report.
    // It moves the dataset's cursor to the first record.
    const auto campo = [](Dataset& d, const QString& nome) {
        if (!d.active() || d.isEmpty())
            return QString();
        d.first();
        const Field* f = d.findField(nome);
        return f ? f->asString() : QString();
    };
    const QString codigo = campo(cliente, "codigo").trimmed();
    // The full company name wins; the short one is used when the full one is empty.
    const QString nomeEmpresa = campo(empresa, "empresanomecompleto").isEmpty()
                                    ? campo(empresa, "empresa")
                                    : campo(empresa, "empresanomecompleto");
    const QString endereco = campo(cliente, "endereco") + " " + campo(cliente, "bairro");
    const QString cidade = campo(cliente, "cidade") + "  " + campo(cliente, "cep");

    Report r;
    r.title = "Carnê";
    r.page.marginsMm = QMarginsF(8, 8, 8, 8);
    r.source = std::make_shared<DatasetSource>(parcelas);
    // Read after the margins are set, since the content width depends on them and the positions
    // below derive from it.
    const double largura = r.page.contentPixels().width();
    Band& topo = r.addBand(BandKind::PageHeader, 34, "Titulo");
    topo.add({.rect = {0, 0, largura, 16},
              .text = v.TituloPrincipal,
              .font = QFont("DejaVu Sans", 11, QFont::Bold)});
    // The secondary and tertiary titles carry data here, the instalments and the daily interest,
    // not headings.
    topo.add({.rect = {0, 17, largura, 14},
              .text = "Parcelas: " + v.TituloSecundario + "   Juros ao dia (%): " + v.TituloTerciario,
              .font = QFont("DejaVu Sans", 8)});
    Band& banda = r.addBand(BandKind::Detail, 150, "Parcela");
    const QFont dado("DejaVu Sans", 8, QFont::Bold);
    const int esquerda = Qt::AlignLeft | Qt::AlignVCenter;
    const double metade = largura / 2;
    banda.add({.kind = ElementKind::Box, .rect = {0, 2, largura, 140}});
    banda.add(RegraCarne({metade, 2, 0, 140}));
    for (const double x : {0.0, metade}) {
        banda.add(FixoCarne(nomeEmpresa, {x + 6, 6, metade - 12, 14}, dado));
        banda.add(TextoCarne("cliente", {x + 6, 22, metade - 12, 14}, esquerda, false, dado));
        banda.add(FixoCarne(endereco, {x + 6, 38, metade - 12, 14}));
        banda.add(FixoCarne(cidade, {x + 6, 52, metade - 12, 14}));
        banda.add(FixoCarne("Doc:", {x + 6, 68, 30, 14}));
        banda.add(TextoCarne("documento", {x + 36, 68, 120, 14}, esquerda, false, dado));
        banda.add(FixoCarne("Vencimento:", {x + 160, 68, 60, 14}));
        banda.add(TextoCarne("datavencimento", {x + 220, 68, 70, 14}, esquerda, false, dado));
        banda.add(FixoCarne("R$:", {x + 6, 84, 30, 14}));
        banda.add(TextoCarne("valorprevisto", {x + 36, 84, 90, 14}, esquerda, true, dado));
        // Without a customer code no bar-code element is added, so the symbol is never asked to
        // encode an empty text. The bars end at x + metade - 54, 2 units before the readable code.
        if (!codigo.isEmpty())
            banda.add({.kind = ElementKind::Barcode,
                       .rect = {x + 6, 102, metade - 60, 30},
                       .text = codigo,
                       .symbology = Symbology::Code128});
        banda.add(FixoCarne(codigo, {x + metade - 52, 110, 46, 14}));
    }
    return r;
}

} // namespace

void RegistrarModeloCarne()
{
    // The static's initialiser runs on the first call only, so calling this again does not
    // register the template twice. The lambda returns a value just to give the static something to
    // hold.
    static const bool registrado = [] {
        RegistrarModeloFast(ModeloCarneCodigoBarras, MontarCarneCodigoBarras);
        return true;
    }();
    Q_UNUSED(registrado);
}
