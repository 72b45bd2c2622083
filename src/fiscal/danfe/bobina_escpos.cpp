/*
 * Scales each prepared page to the printer's dot width, turns it into raster bits and joins the
 * bands and cuts of the whole report into one command string, sent once per copy. ImprimirNaBobina
 * drives the work and calls PaginaParaBobina page by page. The model and the port are set before
 * the printer is activated, and it is deactivated after the last copy.
 */
#include "fiscal/danfe/bobina_escpos.h"

#include "devices/device_error.h"
#include "devices/pos_printer.h"
#include "devices/printer_image.h"
#include "fiscal/nfe/component/nfe_exception.h"
#include "platform/report/report_output.h"

#include <QPainter>

namespace {

// Printers take a raster picture in bands: one command of a few hundred rows stays within what
// every family's buffer holds.
constexpr int kLinhasPorFaixa = 256;

} // namespace

QImage PaginaParaBobina(const report::PreparedReport& paginas, int pagina, int larguraPontos)
{
    const QSizeF tamanho = paginas.pageSizePixels(pagina);
    const double escala = larguraPontos / tamanho.width();
    // Rounded up so that a fractional last row is kept: a page of 400 by 1001 pixels at 576 dots
    // scales by 1.44, and 1441.44 becomes 1442 rows.
    QImage imagem(QSize(larguraPontos, int(std::ceil(tamanho.height() * escala))), QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    // No smoothing: a dot is printed or not, and a QR module must keep its edges.
    pintor.setRenderHint(QPainter::Antialiasing, false);
    pintor.setRenderHint(QPainter::TextAntialiasing, true);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform, false);
    report::PaintPage(pintor, paginas.pages.at(std::size_t(pagina)), escala);
    pintor.end();
    return imagem;
}

void ImprimirNaBobina(const report::PreparedReport& paginas, TZEDiPosPrinterModelo modelo,
                      const QString& porta, int larguraPontos, int copias)
{
    try {
        TZEDiPosPrinter impressora;
        impressora.SetModelo(modelo);
        impressora.SetPorta(porta);
        impressora.Device.SetNomeDocumento(paginas.title);
        impressora.Ativar();
        QByteArray trabalho;
        for (int p = 0; p < paginas.pageCount(); ++p) {
            QByteArray raster;
            int largura = 0, altura = 0;
            BitmapToRasterStr(PaginaParaBobina(paginas, p, larguraPontos), true, 127, raster, largura,
                              altura);
            // Eight dots to a byte, rounded up: 576 dots take 72 bytes a row, 580 take 73. The
            // slices below rely on it to start on a row.
            const int bytesLinha = (largura + 7) / 8;
            // A picture of 600 rows goes out in bands of 256, 256 and 88.
            for (int inicio = 0; inicio < altura; inicio += kLinhasPorFaixa) {
                const int linhas = std::min(kLinhasPorFaixa, altura - inicio);
                trabalho += impressora.ClasseComandos().ComandoImprimirImagemRasterStr(
                    raster.mid(qsizetype(inicio) * bytesLinha, qsizetype(linhas) * bytesLinha), largura,
                    linhas);
            }
            trabalho += impressora.TraduzirTag("</corte_total>");
        }
        // Zero or negative copies still print once.
        for (int c = 0; c < std::max(1, copias); ++c)
            impressora.EnviarStringDevice(trabalho);
        impressora.Desativar();
    } catch (const DeviceError& e) {
        // Only a DeviceError is translated; other exceptions pass unchanged.
        throw EZEDiNFeException(QStringLiteral("Não foi possível imprimir ") + paginas.title +
                                QStringLiteral(" na impressora ") + porta + QStringLiteral(": ") +
                                e.Mensagem());
    }
}
