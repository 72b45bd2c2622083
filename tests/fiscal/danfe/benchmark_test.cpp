// Benchmarks, not tests: run with --gtest_also_run_disabled_tests, pinned to one core
// (taskset -c N). Goal: the portrait DANFE of a 1-page, 20-item note written as PDF in 30 ms or
// less, and at most twice a bare PDF page drawn with the same texts, lines and boxes.

#include "support/ambiente_impressos.h"
#include "support/leitura_impressos.h"

#include "notas_exemplo.h"
#include "platform/report/report_output.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace {

// Takes the vector by value so that sorting leaves the caller's order alone. The vector must not
// be empty; with an even count the upper of the two middle values comes back, so {4, 1, 3, 2}
// gives 3.
double Mediana(std::vector<double> tempos)
{
    std::sort(tempos.begin(), tempos.end());
    return tempos[tempos.size() / 2];
}

// Times each call on its own and returns the median in milliseconds, so a few slow runs don't pull
// the result up as they would a mean. vezes must be at least 1.
template <typename F> double MedianaMs(int vezes, F&& f)
{
    std::vector<double> tempos;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        f();
        tempos.push_back(relogio.nsecsElapsed() / 1e6);
    }
    return Mediana(std::move(tempos));
}

// The page drawn straight on a PDF writer, primitive by primitive, with nothing laid out.
void PaginaNua(const report::PreparedReport& paginas, QIODevice& saida)
{
    QPdfWriter writer(&saida);
    // Resolution and page layout are set before the painter begins, because the painter opens the
    // first page with them.
    writer.setResolution(300);
    writer.setPageLayout(paginas.pageLayout(0));
    QPainter pintor(&writer);
    // Report units are 96 to the inch and the writer's 300, so k is 3.125: a box 96 wide becomes
    // 300.
    const double k = 300.0 / 96.0;
    auto escala = [k](const QRectF& r) {
        return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
    };
    for (const auto& item : paginas.pages[0].items) {
        switch (item.kind) {
        case report::ElementKind::Text:
            pintor.setFont(item.font);
            pintor.setPen(Qt::black);
            pintor.drawText(escala(item.rect), item.flags, item.text);
            break;
        case report::ElementKind::Line:
            pintor.setPen(QPen(Qt::black, k));
            // A line's rectangle is read by its longer side: 200 by 0 runs along the top, 0 by 50
            // down the left edge.
            pintor.drawLine(escala(item.rect).topLeft(), item.rect.width() >= item.rect.height()
                                                             ? escala(item.rect).topRight()
                                                             : escala(item.rect).bottomLeft());
            break;
        case report::ElementKind::Box:
            pintor.setPen(QPen(Qt::black, k));
            pintor.drawRect(escala(item.rect));
            break;
        case report::ElementKind::Barcode:
            for (const QRectF& barra : item.bars)
                pintor.fillRect(escala(barra), Qt::black);
            break;
        case report::ElementKind::Picture:
            pintor.drawImage(escala(item.rect), item.picture);
            break;
        }
    }
}

TEST_F(ImpressosTeste, DISABLED_DanfeRetratoDeVinteItensEmPdf)
{
    NotaFiscal& nota = NotaAssinada(901, [](nfe::TNFe& n) {
        exemplo::TrocarItensPorVenda(n, 20);
        // Paid in cash: no invoice or instalments, so the twenty items fit the first page.
        n.Cobr = nfe::TCobr();
        n.pag[0].tPag = nfe::fpDinheiro;
    });
    const nfe::TNFe& n = nota.NFe;
    QBuffer pdf;
    pdf.open(QIODevice::ReadWrite);
    danfe.ImprimirDANFEPDF(&pdf, &n);
    // The bare page draws only page 0, so the comparison holds only while the note fits one page.
    ASSERT_EQ(PaginasDoPdf(GravarArquivo(Pasta(), "danfe.pdf", pdf.data())), 1);

    // An odd count gives a true middle value: index 15 of 31.
    const int vezes = 31;
    const double danfeMs = MedianaMs(vezes, [&] {
        QBuffer b;
        b.open(QIODevice::ReadWrite);
        danfe.ImprimirDANFEPDF(&b, &n);
    });
    // Prepared once outside the clock, so the bare page is charged for drawing and not for layout.
    const report::PreparedReport paginas = TfrlDANFeRLRetrato(n, danfe)->Preparar();
    const double nuaMs = MedianaMs(vezes, [&] {
        QBuffer b;
        b.open(QIODevice::ReadWrite);
        PaginaNua(paginas, b);
    });
    const double layoutMs = MedianaMs(vezes, [&] { (void)TfrlDANFeRLRetrato(n, danfe)->Preparar(); });
    recibo.setZEDiNFe(&nfe);
    const double reciboMs = MedianaMs(vezes, [&] {
        QBuffer b;
        b.open(QIODevice::ReadWrite);
        recibo.ImprimirDANFEPDF(&b, &n);
    });
    const double reciboLeiauteMs = MedianaMs(vezes, [&] { (void)recibo.PrepararRecibo(n, false, false); });
    // The times are printed, not asserted. danfeMs / nuaMs is the ratio of the goal above: 24 ms
    // against 12 ms shows 2.00, the most it allows.
    std::printf(
        "DANFE retrato, 20 itens, 1 página, mediana de %d: PDF %.2f ms (montagem e leiaute %.2f ms); "
        "página nua com os mesmos %zu elementos %.2f ms; razão %.2f; recibo NFC-e da mesma nota %.2f ms "
        "(montagem e leiaute %.2f ms)\n",
        vezes, danfeMs, layoutMs, paginas.pages[0].items.size(), nuaMs, danfeMs / nuaMs, reciboMs,
        reciboLeiauteMs);
}

} // namespace
