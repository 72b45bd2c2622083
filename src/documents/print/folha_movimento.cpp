/*
 * Builds the report model of a document sheet from a filled description; nothing is drawn here.
 * The page settings come first, because the content width taken from them scales the rest of the
 * layout. A running y stacks the page header down to the column titles, and the detail band reuses
 * the column positions worked out there. The summary and page footer bands close the report. Band
 * heights are computed apart from the placing of the elements, so a changed row height or gap has
 * to be changed in both places.
 */
#include "documents/print/folha_movimento.h"

namespace {

QFont Fonte(int pontos, bool negrito = false)
{
    QFont f(QStringLiteral("DejaVu Sans"), pontos);
    f.setBold(negrito);
    return f;
}

} // namespace

report::Report RelatorioFolhaMovimento(const FolhaMovimento& folha)
{
    using namespace report;
    Report r;
    r.title = folha.titulo;
    r.page.size = folha.tamanho;
    r.page.orientation = folha.orientacao;
    r.page.marginsMm = folha.margensMm;
    r.page.fixedSize = true;
    r.source = folha.itens;
    const double largura = r.page.contentPixels().width();
    const double linha = 14;

    // Heading: logo, company lines, the title and the document's rows at the right.
    const double linhasDireita = std::max<double>(3, double(folha.cabecalho.size()) + 1);
    // With three heading rows and two party rows, linhasDireita is 4 and the height is 4 * 14 + 6
    // + 2 * 14 + 30 = 120. The column titles then start at 96 and the rule under them lies at 112,
    // inside the band.
    Band& cab = r.addBand(BandKind::PageHeader,
                          std::max(60.0, linhasDireita * linha + 6) + double(folha.parte.size()) * linha + 30,
                          "Cabecalho");
    double esquerda = 0;
    // Without a logo the company lines start at the left edge; with one they leave its 56 units
    // and a gap of 6.
    if (!folha.logo.isNull()) {
        cab.add({.kind = ElementKind::Picture, .name = "Imagem", .rect = {0, 0, 56, 56}, .picture = folha.logo});
        esquerda = 62;
    }
    const double meio = largura * 0.55;
    cab.add({.name = "EmpresaVenda", .rect = {esquerda, 0, meio - esquerda, 18}, .text = folha.empresa,
             .font = Fonte(11, true)});
    cab.add({.name = "QrMensagem", .rect = {esquerda, 20, meio - esquerda, linha}, .text = folha.mensagem});
    cab.add({.name = "QrDados", .rect = {esquerda, 20 + linha, meio - esquerda, linha}, .text = folha.dados});
    cab.add({.name = "QrTipoNota", .rect = {meio, 0, largura - meio, 18}, .text = folha.titulo,
             .font = Fonte(11, true), .alignment = Qt::AlignRight | Qt::AlignVCenter});
    double y = 20;
    for (const QString& t : folha.cabecalho) {
        cab.add({.rect = {meio, y, largura - meio, linha}, .text = t, .alignment = Qt::AlignRight | Qt::AlignVCenter});
        y += linha;
    }
    // Same expression as in the band's height: the party rows start below the taller of the logo
    // area and the right-hand rows.
    y = std::max(60.0, linhasDireita * linha + 6);
    cab.add({.kind = ElementKind::Line, .rect = {0, y - 3, largura, 0}});
    for (const QString& t : folha.parte) {
        cab.add({.rect = {0, y, largura, linha}, .text = t});
        y += linha;
    }
    // The item columns' titles.
    double pesos = 0;
    for (const auto& c : folha.colunas)
        pesos += c.peso;
    double x = 0;
    // Left edge and width per column, in the order of folha.colunas, so that the detail cells fall
    // under their titles.
    std::vector<std::pair<double, double>> posicoes;
    for (const auto& c : folha.colunas) {
        // Weights are relative: 4 and 1 on a width of 500 give 400 and 100. A zero sum gives zero
        // widths instead of a division by zero.
        const double w = pesos > 0 ? largura * c.peso / pesos : 0;
        posicoes.emplace_back(x, w);
        cab.add({.rect = {x + 1, y + 6, w - 2, linha}, .text = c.titulo, .font = Fonte(8, true),
                 .alignment = c.alinhamento | Qt::AlignVCenter});
        x += w;
    }
    cab.add({.kind = ElementKind::Line, .rect = {0, y + 6 + linha + 2, largura, 0}});

    Band& det = r.addBand(BandKind::Detail, folha.alturaLinha, "Detalhe");
    for (size_t i = 0; i < folha.colunas.size(); ++i) {
        const auto& c = folha.colunas[i];
        const auto [px, w] = posicoes[i];
        if (c.foto) {
            det.add({.kind = ElementKind::Picture, .name = c.coluna, .rect = {px + 1, 1, w - 2, folha.alturaLinha - 2},
                     .column = c.coluna});
            continue;
        }
        det.add({.name = c.coluna, .rect = {px + 1, 0, w - 2, folha.alturaLinha}, .column = c.coluna,
                 .mask = c.mascara, .alignment = c.alinhamento | Qt::AlignVCenter, .caption = c.titulo});
    }

    // Totals at the right, then the memo and the closing texts.
    const double alturaResumo = double(folha.totais.size()) * linha + double(folha.memo.size()) * linha +
                                double(folha.rodape.size()) * (linha + 10) + 20;
    // One total, two memo lines and one closing text give 14 + 28 + 24 + 20 = 86, while y ends at
    // 82.
    Band& resumo = r.addBand(BandKind::Summary, alturaResumo, "Rodape");
    resumo.add({.kind = ElementKind::Line, .rect = {0, 2, largura, 0}});
    y = 6;
    for (const auto& [rotulo, valor] : folha.totais) {
        resumo.add({.rect = {largura * 0.5, y, largura * 0.3, linha}, .text = rotulo,
                    .alignment = Qt::AlignRight | Qt::AlignVCenter});
        resumo.add({.rect = {largura * 0.8, y, largura * 0.2, linha}, .text = valor, .font = Fonte(8, true),
                    .alignment = Qt::AlignRight | Qt::AlignVCenter});
        y += linha;
    }
    for (const QString& t : folha.memo) {
        resumo.add({.name = "QRMemo1", .rect = {0, y, largura, linha}, .text = t});
        y += linha;
    }
    y += 10;
    for (const QString& t : folha.rodape) {
        // Bottom alignment in a taller row leaves blank space above the text, room for a
        // signature.
        resumo.add({.rect = {0, y, largura, linha + 10}, .text = t, .alignment = Qt::AlignLeft | Qt::AlignBottom});
        y += linha + 10;
    }
    Band& pe = r.addBand(BandKind::PageFooter, 14, "Pagina");
    pe.add({.rect = {0, 0, largura, 12}, .text = "Página: [PAGE]", .font = Fonte(7),
            .alignment = Qt::AlignRight | Qt::AlignVCenter});
    return r;
}
