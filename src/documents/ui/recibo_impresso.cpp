/*
 * Lays out the receipt and the promissory notes as report elements and returns them prepared for
 * preview or printing. Both functions stack full-width text boxes down one band with a running
 * `y`, so the order of the calls is the order on paper, and set the band's height once the last
 * box is placed. The receipt is a single title band with its text written in directly; the notes
 * go through a table source, whose rows the detail band's elements read by column name.
 */
#include "documents/ui/recibo_impresso.h"

#include "core/session/globais.h"
#include "platform/report/report_model.h"

report::PreparedReport PrepararRecibo(const Recibo& r, const QString& cheque, const QString& lugarData,
                                      const QString& rodape, const QString& corpo)
{
    report::Report rel;
    rel.title = "Recibo";
    // The 620 is provisional and is replaced by the height really used. With every optional part
    // present and the taller body the boxes add up to 606.
    report::Band& b = rel.addBand(report::BandKind::Title, 620, "Recibo");
    const double largura = rel.page.contentPixels().width();
    double y = 0;
    // Adds one box of the given height at `y` and moves `y` below it. Wrapped text starts at the
    // top of its box, while a single line is centred in its height.
    auto texto = [&](const QString& t, double altura, int tamanho = 10, bool negrito = false,
                     bool quebra = false) {
        report::ReportElement e;
        e.rect = QRectF(0, y, largura, altura);
        e.text = t;
        e.font = QFont("DejaVu Sans", tamanho, negrito ? QFont::Bold : QFont::Normal);
        e.wordWrap = quebra;
        e.alignment = Qt::AlignLeft | (quebra ? Qt::AlignTop : Qt::AlignVCenter);
        b.add(e);
        y += altura;
    };
    // The company's logo at the top, when it has one.
    if (QImage logo; !r.logo.isEmpty() && logo.loadFromData(r.logo)) {
        report::ReportElement e;
        e.kind = report::ElementKind::Picture;
        e.name = "Logo";
        e.rect = QRectF(0, y, 160, 60);
        e.picture = logo;
        b.add(e);
        // The picture is 60 high, which leaves 4 pixels before the name.
        y += 64;
    }
    texto(r.empresaNome, 24, 12, true);
    texto("RECIBO", 28, 16, true);
    texto("Valor: " + SimboloMoeda + " " + MoedaRecibo(r.total()), 24, 12, true);
    // Three or more line breaks in `corpo` get the 160 high box, fewer get 90. The receipt's own
    // sentence, used when `corpo` is empty, gets 90 too.
    texto(corpo.isEmpty() ? r.corpo() : corpo, corpo.count('\n') > 2 ? 160 : 90, 10, false, true);
    const struct
    {
        const char* rotulo;
        double valor;
    } linhas[] = {{"Principal", r.principal},  {"Multa", r.multa},   {"Juros", r.juros},
                  {"Tx de Serviços", r.taxas}, {"Outros", r.outros}, {"Protesto / Custas", r.protesto},
                  {"Total Geral", r.total()}};
    // Zero amounts are printed as well, so these seven lines take 7 x 18 = 126 pixels on every
    // receipt.
    for (const auto& l : linhas)
        texto(QString::fromUtf8(l.rotulo) + ": " + SimboloMoeda + " " + MoedaRecibo(l.valor), 18);
    // Only the last entry's document and invoice are printed, even when the receipt covers
    // several; back() needs the list not to be empty.
    if (!r.lancamentos.empty()) {
        const LancamentoRecibo& u = r.lancamentos.back();
        texto("Documento: " + u.documento + "   Nota Fiscal: " + u.nf, 18);
    }
    // The clause that voids the receipt if the cheque bounces appears only when a cheque number is
    // given.
    if (!cheque.trimmed().isEmpty())
        texto("Ocorrendo devolução do cheque " + cheque + " Faça a presente quitação Totalmente nula.", 36, 9,
              false, true);
    texto(r.linhaPagamento(), 18);
    texto(r.linhaDocumento, 18);
    texto(lugarData, 24);
    // Beside the signature line, a supplier's receipt names the last entry's client, or the
    // receipt's own name when it has no entries; other receipts read "Visto".
    texto(
        "______________________________________  " +
            (r.fornecedor ? r.lancamentos.empty() ? r.nome : r.lancamentos.back().cliente : QString("Visto")),
        30);
    texto(rodape, 36, 8, false, true);
    b.height = y;
    return report::Prepare(rel);
}

// Each note becomes one row of ready-made sentences, so the band only places text. "documento" and
// "valor" are in the rows too, but no element below prints them.
report::PreparedReport PrepararNotasPromissorias(const std::vector<NotaPromissoria>& notas)
{
    auto fonte = std::make_shared<report::TableSource>(
        QStringList{"documento", "valor", "titulo", "promessa", "emitente", "empresa"});
    // The values must follow the order of the column names given to the source above, because they
    // are matched by position.
    for (const NotaPromissoria& n : notas)
        fonte->addRow({n.documento, MoedaRecibo(n.valor),
                       "NOTA PROMISSÓRIA Nº " + n.documento + "   Vencimento: " + n.dia + " de " + n.mes +
                           " de " + n.ano,
                       "Aos " + n.dia + " dias do mês de " + n.mes + " de " + n.ano +
                           " pagarei por esta única via de "
                           "NOTA PROMISSÓRIA a " +
                           n.empresaNome + " CNPJ/CPF " + n.empresaCpf + " ou à sua ordem a quantia de " +
                           SimboloMoeda + " " + MoedaRecibo(n.valor) + " (" + n.valorExtenso +
                           ") em moeda corrente deste país.",
                       "Emitente: " + n.emitenteNome + "  CPF/CNPJ: " + n.emitenteCpf +
                           "  Endereço: " + n.emitenteEndereco,
                       "Emissão: " + n.dataDocumento.toString("dd/MM/yyyy") + "   " + n.empresaEndereco});
    report::Report rel;
    rel.title = "Notas promissórias";
    rel.source = fonte;
    report::Band& b = rel.addBand(report::BandKind::Detail, 230, "Nota");
    const double largura = rel.page.contentPixels().width();
    double y = 0;
    // Works as `texto` does in PrepararRecibo, but binds the box to a column, so its text changes
    // with each row.
    auto coluna = [&](const char* nome, double altura, int tamanho, bool quebra) {
        report::ReportElement e;
        e.rect = QRectF(0, y, largura, altura);
        e.column = nome;
        e.font = QFont("DejaVu Sans", tamanho);
        e.wordWrap = quebra;
        e.alignment = Qt::AlignLeft | (quebra ? Qt::AlignTop : Qt::AlignVCenter);
        b.add(e);
        y += altura;
    };
    coluna("titulo", 24, 11, false);
    coluna("promessa", 80, 10, true);
    coluna("emitente", 36, 9, true);
    coluna("empresa", 36, 9, true);
    // Added last because its height depends on the columns: they end at 24 + 80 + 36 + 36 = 176,
    // the border closes at 184 and the band at 196, which leaves 12 pixels between one note's
    // border and the next.
    report::ReportElement borda;
    borda.kind = report::ElementKind::Box;
    borda.rect = QRectF(0, 0, largura, y + 8);
    b.add(borda);
    b.height = y + 20;
    return report::Prepare(rel);
}
