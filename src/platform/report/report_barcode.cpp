/*
 * Turns a code's text into the rectangles to paint for it, scaled to a given area. Zint encodes
 * the text as a vector drawing, whose bars are walked twice: first to find their outer bounds,
 * then to map each one from those bounds onto the area. The result is empty when the text or the
 * area is empty and when Zint cannot encode the text.
 */
#include "platform/report/report_model.h"

#include <algorithm>
#include <memory>
#include <zint.h>

namespace report {

namespace {

int ZintSymbology(Symbology s)
{
    switch (s) {
    case Symbology::Code39:
        return BARCODE_CODE39;
    case Symbology::Code128:
        return BARCODE_CODE128;
    case Symbology::Interleaved2of5:
        return BARCODE_C25INTER;
    case Symbology::Ean13:
    case Symbology::Ean8:
        // One symbology for both: the length of the digits decides.
        return BARCODE_EANX;
    case Symbology::UpcA:
        return BARCODE_UPCA;
    case Symbology::QrCode:
        return BARCODE_QRCODE;
    }
    return BARCODE_CODE39;
}

// Frees the symbol together with its vector drawing, on each return path of BarcodeBars.
struct ZintDeleter
{
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

} // namespace

std::vector<QRectF> BarcodeBars(Symbology symbology, const QString& text, const QRectF& area)
{
    std::vector<QRectF> bars;
    const QByteArray data = text.trimmed().toUtf8();
    if (data.isEmpty() || area.width() <= 0 || area.height() <= 0)
        return bars;
    std::unique_ptr<zint_symbol, ZintDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        return bars;
    symbol->symbology = ZintSymbology(symbology);
    symbol->show_hrt = 0; // the layouts print the code as a text of their own
    symbol->whitespace_width = 0;
    symbol->border_width = 0;
    symbol->guard_descent = 0;
    // Codes below ZINT_ERROR are warnings, after which the drawing can still be used.
    if (ZBarcode_Encode_and_Buffer_Vector(symbol.get(),
                                          reinterpret_cast<const unsigned char*>(data.constData()),
                                          int(data.size()), 0) >= ZINT_ERROR ||
        !symbol->vector)
        return bars;
    // The bounds start inverted, so when no bar is found right stays below left and the check
    // after the loop returns before any scaling.
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next) {
        if (r->colour > 0 && r->colour != 7)
            continue; // a background fill, not a bar
        left = std::min(left, double(r->x));
        right = std::max(right, double(r->x + r->width));
        top = std::min(top, double(r->y));
        bottom = std::max(bottom, double(r->y + r->height));
    }
    if (right <= left || bottom <= top)
        return bars;
    // Each axis stretches on its own: bars spanning 95 units in an area 190 wide get sx = 2.
    double sx = area.width() / (right - left);
    double sy = area.height() / (bottom - top);
    double x0 = area.left(), y0 = area.top();
    if (symbology == Symbology::QrCode) {
        // Modules stay square: the symbol takes the rect's shorter side, centred.
        sx = sy = std::min(sx, sy);
        // Half of the spare room goes before the symbol: 50 by 50 units in an area of 100 by 60
        // scale by 1.2 to 60 by 60, which moves x0 by 20 and y0 by 0.
        x0 += (area.width() - (right - left) * sx) / 2;
        y0 += (area.height() - (bottom - top) * sy) / 2;
    }
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next) {
        // Has to match the test in the measuring loop, or a rectangle outside the measured bounds
        // could land outside the area.
        if (r->colour > 0 && r->colour != 7)
            continue;
        bars.emplace_back(x0 + (r->x - left) * sx, y0 + (r->y - top) * sy, r->width * sx, r->height * sy);
    }
    return bars;
}

} // namespace report
