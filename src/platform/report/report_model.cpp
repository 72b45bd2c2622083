#include "platform/report/report_model.h"

#include <QLocale>
#include <cmath>

namespace report {

QPageLayout PageSettings::layout() const
{
    return QPageLayout(size, orientation, marginsMm, QPageLayout::Millimeter);
}

QSizeF PageSettings::sizePixels() const
{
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
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(PixelsPerInch / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

QString FormatNumber(double value, const QString& mask)
{
    const int point = mask.indexOf('.');
    const int decimals = point < 0 ? 0 : int(mask.size() - point - 1);
    const bool thousands = mask.contains(',');
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    QString digits = QString::number(std::fabs(rounded), 'f', decimals);
    QString whole = decimals ? digits.left(digits.indexOf('.')) : digits;
    const QString fraction = decimals ? digits.mid(digits.indexOf('.') + 1) : QString();
    if (thousands)
        for (int i = int(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, '.');
    QString out = whole;
    if (decimals)
        out += ',' + fraction;
    if (rounded < 0)
        out.prepend('-');
    return out;
}

} // namespace report
