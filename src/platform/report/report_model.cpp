/*
 * Converts page settings to report pixels, builds and searches the bands and elements of a report,
 * and writes numbers by a mask. Sheet and content area share one factor, PixelsPerMm, so they
 * always agree. Numbers take two steps: FixedDigits rounds in decimal text, then FormatNumber adds
 * separators and sign.
 */
#include "platform/report/report_model.h"

#include <QLocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace report {

QPageLayout PageSettings::layout() const
{
    return QPageLayout(size, orientation, marginsMm, QPageLayout::Millimeter);
}

QSizeF PageSettings::sizePixels() const
{
    // The full rect has the orientation applied: A4 landscape gives 297 by 210 mm, about 1122.5 by
    // 793.7 pixels.
    const QSizeF mm = layout().fullRect(QPageLayout::Millimeter).size();
    return mm * PixelsPerMm;
}

QRectF PageSettings::contentPixels() const
{
    const QSizeF sheet = sizePixels();
    return QRectF(marginsMm.left() * PixelsPerMm, marginsMm.top() * PixelsPerMm,
                  sheet.width() - (marginsMm.left() + marginsMm.right()) * PixelsPerMm,
                  sheet.height() - (marginsMm.top() + marginsMm.bottom()) * PixelsPerMm);
}

// The reference points into the vector, so the next add may invalidate it. The same holds for
// addBand.
ReportElement& Band::add(ReportElement element)
{
    elements.push_back(std::move(element));
    return elements.back();
}

ReportElement* Band::find(const QString& elementName)
{
    for (auto& e : elements)
        if (e.name == elementName)
            return &e;
    return nullptr;
}

Band& Report::addBand(BandKind kind, double height, QString name)
{
    Band b;
    b.kind = kind;
    b.height = height;
    b.name = std::move(name);
    bands.push_back(std::move(b));
    return bands.back();
}

Band* Report::band(const QString& name)
{
    for (auto& b : bands)
        if (b.name == name)
            return &b;
    return nullptr;
}

const QPaintDevice& MeasureDevice()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // 96 dpi is 3779.53 dots per metre, rounded to 3780.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(PixelsPerInch / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

namespace {

// The digits of |value| at `decimals` places, halves away from zero, read from the value's 15
// significant digits: an amount typed or stored as 1,115 is held in binary a hair below it, and
// rounding the binary value itself would print a cent less than the figure says.
std::pair<std::string, std::string> FixedDigits(double value, int decimals)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(value));
    const char* e = std::strchr(text, 'e');
    std::string digits;
    for (const char* c = text; c < e; ++c)
        if (*c != '.')
            digits += *c;
    int whole = std::atoi(e + 1) + 1; // digits before the point
    // 0.05 prints as 5.0...e-02, so whole is -1: two zeros go in front, and two decimals give "0"
    // and "05".
    if (whole < 1) {
        digits.insert(0, std::string(size_t(1 - whole), '0'));
        whole = 1;
    }
    const size_t keep = size_t(whole + decimals);
    if (digits.size() > keep) {
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        // The carry walks left over nines: 9.995 at two decimals keeps "999", turns it into "000",
        // then gains a leading 1 and reads "10" and "00".
        for (size_t i = keep; up; --i) {
            if (i == 0) {
                digits.insert(0, "1");
                ++whole;
                break;
            }
            if (digits[i - 1] != '9') {
                ++digits[i - 1];
                break;
            }
            digits[i - 1] = '0';
        }
    } else {
        digits.append(keep - digits.size(), '0');
    }
    std::string integer = digits.substr(0, size_t(whole));
    const size_t first = integer.find_first_not_of('0');
    integer = first == std::string::npos ? std::string("0") : integer.substr(first);
    return {integer, digits.substr(size_t(whole))};
}

} // namespace

QString FormatNumber(double value, const QString& mask)
{
    const int point = mask.indexOf('.');
    const int decimals = point < 0 ? 0 : int(mask.size() - point - 1);
    const bool thousands = mask.contains(',');
    // Infinity and NaN print without an exponent, which FixedDigits needs to find, so they leave
    // here.
    if (!std::isfinite(value))
        return QString::number(value);
    const auto [integer, fractionDigits] = FixedDigits(value, decimals);
    QString whole = QString::fromStdString(integer);
    const QString fraction = QString::fromStdString(fractionDigits);
    // Going from the right keeps earlier positions valid: 1234567 becomes 1234.567, then
    // 1.234.567.
    if (thousands)
        for (int i = int(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, '.');
    QString out = whole;
    if (decimals)
        out += ',' + fraction;
    // The sign follows the rounded digits: -0.001 at two decimals is "0,00", not "-0,00".
    const bool nonZero = integer != "0" || fractionDigits.find_first_not_of('0') != std::string::npos;
    if (value < 0 && nonZero)
        out.prepend('-');
    return out;
}

} // namespace report
