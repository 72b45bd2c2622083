/*
 * Lays out a sales or service note on a page, with a customer block, an item table and totals. The
 * constructor does the database work: it finds the customer and `Animal` of the note and turns the
 * address and phones into ready lines. `PrNotaA4` then builds the report from those strings and
 * the note data it was given, without querying again. Column widths are computed when the report
 * is built, because they depend on the caption font and on whether an item has a batch.
 */
#include "printing/ui/nota_nova_a4.h"

#include "core/config/config_flags.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/text/conversoes.h"
#include "platform/report/report_source.h"
#include "platform/sql/dataset.h"

#include <QFontMetricsF>
#include <QRegularExpression>

namespace {

using namespace report;

// Keeps the parts with at least one non-blank character, so a missing house number gives "Rua A"
// and not "Rua A, ".
QString JuntarPreenchidos(const QStringList& partes, const QString& separador)
{
    static const QRegularExpression algo("\\S");
    return QStringList(partes).filter(algo).join(separador);
}

// Runs the query on the global `Rede` connection; the caller owns the returned dataset, which
// closes over its lifetime in the constructor.
std::unique_ptr<Dataset> AbrirNotaNova(const QString& sql)
{
    auto d = std::make_unique<Dataset>(&QvDbGlobal().Rede);
    AbrirSql(*d, &QvDbGlobal().Rede, sql);
    return d;
}

QString CampoNotaNova(Dataset& d, const QString& campo)
{
    return TextoCampo(d, campo).trimmed();
}

// An item column of the pet note: its caption, the scratch table's field, whether it is money.
struct ColunaNotaNova
{
    const char* nome;
    const char* cabecalho;
    const char* campo;
    bool numero;
};

} // namespace

TNotaNovaA4::TNotaNovaA4(NotaSimplesA4 nota, const QString& empresa, const QString& numero)
    : nota_(std::move(nota))
{
    // Reads `nota_` because the parameter has already been moved from. With the flag on, no footer
    // image is set here.
    if (!ConfigAtiva("peta4logo"))
        ImagemRodape = nota_.Imagem;
    // The number's prefix selects the table: "OS123" is looked up in `os`, "123" in `venda`. The
    // table name comes from these two literals, while company and number go in as quoted values.
    const QString cabecalho = numero.startsWith("OS") ? "os" : "venda";
    auto doc = AbrirNotaNova("select cliente, destinatario from " + cabecalho + " where empresa=" +
                             ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero));
    Cliente = CampoNotaNova(*doc, "cliente");
    Animal = CampoNotaNova(*doc, "destinatario");
    // Without a customer name, or without a matching row below, the address and phone lines stay
    // empty and the note still prints.
    if (Cliente.isEmpty())
        return;
    // The note stores the customer by `fantasia`, so the lookup goes by that name and takes one
    // row if several share it.
    auto c = AbrirNotaNova("select * from cliente where fantasia=" + ColocarAspas(Cliente) + " limit 0,1");
    if (c->isEmpty())
        return;
    ClienteEndereco = JuntarPreenchidos({CampoNotaNova(*c, "endereco"), CampoNotaNova(*c, "numero")}, ", ");
    ClienteCidade = JuntarPreenchidos({CampoNotaNova(*c, "bairro"), CampoNotaNova(*c, "cidade"),
                                       CampoNotaNova(*c, "uf"), CampoNotaNova(*c, "cep")},
                                      " - ");
    ClienteFones = JuntarPreenchidos({CampoNotaNova(*c, "foneresidencial"),
                                      CampoNotaNova(*c, "fonecomercial"), CampoNotaNova(*c, "celular")},
                                     "  ");
    // The label is added only when a phone exists, so a customer without one leaves the line blank
    // instead of a lone "Fone:".
    if (!ClienteFones.isEmpty())
        ClienteFones = "Fone: " + ClienteFones;
}

report::Report TNotaNovaA4::PrNotaA4(const QString& formatoPreco) const
{
    const NotaSimplesA4& n = nota_;
    Report r;
    // `cab` is still being filled after the detail band is added, so the band list must not
    // reallocate in between, or the reference would dangle. Later bands are filled as soon as they
    // are added, so a fifth band beyond the reserve does not disturb a reference still in use.
    r.bands.reserve(4);
    r.title = "Nota " + n.Numero;
    r.page.marginsMm = QMarginsF(8, 8, 6, 8);
    r.source = FonteItensNota(n);
    const double largura = r.page.contentPixels().width();
    const QFont f8("DejaVu Sans", 8), f9("DejaVu Sans", 9), negrito("DejaVu Sans", 10, QFont::Bold),
        titulo("DejaVu Sans", 12, QFont::Bold);

    Band& cab = r.addBand(BandKind::PageHeader, 128, "Cabecalho");
    CabecalhoEmpresaNota(cab, n, largura);
    const auto direita = [&](const QString& nome, double y, double altura, const QString& texto,
                             const QFont& fonte) {
        cab.add({.name = nome,
                 .rect = {largura - 140, y, 140, altura},
                 .text = texto,
                 .font = fonte,
                 .alignment = Qt::AlignRight | Qt::AlignVCenter});
    };
    direita("QrTipoNota", 0, 20, n.QrTipoNota, titulo);
    direita("Numero", 22, 14, "Nº " + n.Numero, f9);
    direita("DataVenda", 36, 14, "Data: " + n.DataVenda, f9);
    cab.add({.kind = ElementKind::Line, .rect = {0, 58, largura, 0}});
    // The customer block.
    const auto linha = [&](const QString& nome, double x, double y, double w, const QString& texto) {
        cab.add({.name = nome, .rect = {x, y, w, 14}, .text = texto, .font = f9});
    };
    linha("Cliente", 0, 61, largura * 0.65, "Cliente: " + Cliente);
    linha("Documento", largura * 0.65, 61, largura * 0.35, n.Documento);
    linha("ClienteEndereco", 0, 75, largura, ClienteEndereco);
    linha("ClienteCidade", 0, 89, largura * 0.6, ClienteCidade);
    linha("ClienteFones", largura * 0.6, 89, largura * 0.4, ClienteFones);
    cab.add({.kind = ElementKind::Line, .rect = {0, 106, largura, 0}});
    // Together with the line above it, this frames the strip from 106 to 126 where the column
    // captions are placed further down.
    cab.add({.kind = ElementKind::Line, .rect = {0, 126, largura, 0}});

    // The items: each column as wide as its caption, the description taking what is left; the
    // batch column shows only when some item has a batch.
    const ColunaNotaNova colunas[] = {{"QrCodigo", "Código", "codigo", false},
                                      {"QrDetalhada", "Descrição", "detalhada", false},
                                      {"QrUnidade", "Un", "unidade", false},
                                      {"QrQtde", "Qtde", "qtde", true},
                                      {"QrPrecoVenda", "Preço", "precovenda", true},
                                      {"QrDesconto", "%Des", "desconto", true},
                                      {"QrAcrescimo", "%Acré", "acrescimo", true},
                                      {"QrLocal", "Lote", "lote", false},
                                      {"QrTotal", "Pagar", "total", true}};
    bool temLote = false;
    const int lote = r.source->columnIndex("lote");
    // Stops at the first item with a batch. A source without a `lote` column skips the loop, which
    // hides the column as well.
    for (int i = 0; lote >= 0 && i < r.source->rowCount() && !temLote; ++i)
        temLote = !r.source->text(i, lote).trimmed().isEmpty();
    // Measured with the same font the captions are printed in and on the report's measuring
    // device, so the widths fit the printed text.
    const QFontMetricsF medida(f8, &MeasureDevice());
    // The code column is fixed at 80, since its contents are wider than its caption suggests; the
    // others get their caption plus 12, but at least 40.
    const auto larguraDe = [&](const ColunaNotaNova& c) {
        return QString(c.campo) == "codigo" ? 80.0
                                            : std::max(40.0, medida.horizontalAdvance(c.cabecalho) + 12);
    };
    // Adds up every shown column except the description, each with a gap of 3. At a width of 700,
    // with no batch and six columns at the minimum of 40, that is 83 + 6 × 43 = 341, leaving 359
    // for the description; the last column then ends exactly at 700.
    double ocupada = 0;
    for (const auto& c : colunas)
        if (QString(c.campo) != "detalhada" && (temLote || QString(c.campo) != "lote"))
            ocupada += larguraDe(c) + 3;
    Band& det = r.addBand(BandKind::Detail, 15, "Detalhe");
    double x = 0;
    for (const auto& c : colunas) {
        // Must apply the same test as the sum above; a column counted there but skipped here, or
        // the reverse, would shift the table off the right edge.
        if (!temLote && QString(c.campo) == "lote")
            continue;
        const double w = QString(c.campo) == "detalhada" ? largura - ocupada : larguraDe(c);
        // The caption goes in the page header at the same `x` and width as its detail cell, so it
        // repeats on each page in line with the data. `mid(2)` drops the "Qr" prefix: "QrCodigo"
        // gives "LbCodigo".
        cab.add({.name = "Lb" + QString(c.nome).mid(2),
                 .rect = {x, 108, w, 18},
                 .text = c.cabecalho,
                 .font = f8,
                 .alignment = Qt::AlignCenter});
        ReportElement e{.name = c.nome,
                        .rect = {x, 0, w, 14},
                        .column = c.campo,
                        .font = f8,
                        .alignment = int((c.numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop),
                        .caption = c.cabecalho};
        // Quantities show up to three decimals and no trailing zeros, so 1.5 keeps one place. The
        // unit price takes `formatoPreco` when given; the other numbers, and a price without it,
        // use two fixed places.
        if (c.numero)
            e.mask = QString(c.campo) == "qtde" ? "#,##0.###"
                                                : (QString(c.campo) == "precovenda" && !formatoPreco.isEmpty()
                                                       ? formatoPreco
                                                       : QString("#,##0.00"));
        else if (QString(c.campo) == "detalhada")
            e.wordWrap = e.autoHeight = true;
        det.add(std::move(e));
        x += w + 3;
    }

    Band& tot = r.addBand(BandKind::Summary, 92, "Totais");
    tot.add({.kind = ElementKind::Line, .rect = {0, 1, largura, 0}});
    tot.add(
        {.name = "QrAnimal", .rect = {0, 4, largura - 260, 14}, .text = "Animal : " + Animal, .font = f9});
    // Label and value take 140 + 100 units, so the block ends at the right edge, and the `Animal`
    // line stops 20 units before it.
    const double xr = largura - 240;
    const auto total = [&](const QString& nome, const QString& rotulo, const QString& valor, double y) {
        tot.add({.name = "Lb" + nome, .rect = {xr, y, 140, 14}, .text = rotulo, .font = f8});
        tot.add({.name = nome,
                 .rect = {xr + 140, y, 100, 14},
                 .text = valor,
                 .font = negrito,
                 .alignment = Qt::AlignRight | Qt::AlignVCenter});
    };
    total("Soma", "Total da Nota:", n.Soma, 4);
    // The positions are fixed: when the discount is hidden its line stays empty and the amount to
    // pay does not move up.
    if (n.descontoVisivel)
        total("Desconto", "Desconto:", n.Desconto, 18);
    total("Liquido", "Total a Pagar:", n.Liquido, 32);
    tot.add({.name = "LbAceite", .rect = {0, 60, 130, 14}, .text = "Aceite do Cliente:", .font = f9});
    tot.add({.kind = ElementKind::Line, .rect = {130, 73, 300, 0}});
    if (!n.QrMemo1.isEmpty()) {
        // The notes get a summary band of their own, after the totals, so their height can grow
        // with the text without running into the acceptance line.
        Band& memo = r.addBand(BandKind::Summary, 16, "QrMemo1");
        memo.add({.name = "QrMemo1",
                  .rect = {0, 0, largura, 16},
                  .text = n.QrMemo1.join('\n'),
                  .font = f8,
                  .alignment = Qt::AlignLeft | Qt::AlignTop,
                  .wordWrap = true,
                  .autoHeight = true});
    }
    // With no image the band is not added, so no footer space is taken; otherwise the picture is
    // centred in the page width.
    if (!ImagemRodape.isNull()) {
        Band& rodape = r.addBand(BandKind::PageFooter, 50, "RodapeLogo");
        rodape.add({.kind = ElementKind::Picture,
                    .name = "ImagemRodape",
                    .rect = {(largura - 100) / 2, 2, 100, 46},
                    .picture = ImagemRodape});
    }
    return r;
}
