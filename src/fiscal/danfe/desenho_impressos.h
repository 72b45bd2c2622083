#pragma once

// Small builders of the report elements the printouts are drawn with: texts, memos that wrap,
// frames, lines, pictures, the Code 128 of an access key and the QR code of an NFC-e.

#include "platform/report/report_model.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

namespace impresso {

// A font by family and size in points (sizes given in 1/96-inch pixel heights convert at 0.75).
QFont Fonte(const QString& familia, double pontos, bool negrito = false);
report::ReportElement Texto(const QRectF& area, const QString& texto, const QFont& fonte,
                            int alinhamento = Qt::AlignLeft | Qt::AlignVCenter, const QString& nome = {});
// A text that wraps inside its area and, with `cresce`, makes its band grow to show all of it.
report::ReportElement Memo(const QRectF& area, const QString& texto, const QFont& fonte, bool cresce = false,
                           int alinhamento = Qt::AlignLeft | Qt::AlignTop, const QString& nome = {});
report::ReportElement Caixa(const QRectF& area, const QString& nome = {});
report::ReportElement LinhaH(double x, double y, double largura, const QString& nome = {});
// A vertical line; with `cresce` it follows its band when the band grows.
report::ReportElement LinhaV(double x, double y, double altura, bool cresce = false,
                             const QString& nome = {});
report::ReportElement Imagem(const QRectF& area, const QImage& imagem, const QString& nome = {});
// A Code 128 of the text, digits in pairs (set C) where the text allows, inside the area with its
// quiet zones.
report::ReportElement Barras(const QRectF& area, const QString& codigo, const QString& nome = {});
// The QR code of a text as a picture, each module a square of whole pixels, large enough for
// `lado` report pixels at print resolution (the picture element scales it to its area); no picture
// for an empty text.
QImage ImagemQRCode(const QString& texto, double lado);
// CR LF and lone CR as the line breaks the report draws.
QString LinhasQt(QString texto);
// The text with every one of the separators turned into CR LF.
QString QuebrasDeLinha(QString texto, const QString& separador);

// The height a text needs when it wraps inside `largura` in `fonte`, as the report lays it out.
double AlturaTexto(const QString& texto, const QFont& fonte, double largura, int alinhamento = Qt::AlignLeft);

// Lays lines down a band, each as tall as its text needs, and makes the band as tall as them.
class Secao
{
public:
    Secao(report::Band& banda, double x, double largura) : b_(banda), x_(x), w_(largura) {}

    // A line (wrapped when long); the element stays valid until the band gets another one.
    report::ReportElement& linha(const QString& texto, const QFont& fonte, int alinhamento = Qt::AlignHCenter,
                                 const QString& nome = {});
    // A title on the left and a value on the right of one row.
    void par(const QString& esquerda, const QString& direita, const QFont& fonte, const QString& nome = {});
    void regra();
    void espaco(double h) { y_ += h; }
    double y() const { return y_; }
    void fechar() { b_.height = std::max(b_.height, y_); }

private:
    report::Band& b_;
    double x_, w_, y_ = 0;
};

} // namespace impresso
