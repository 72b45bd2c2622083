/*
 * Turns a report's bands and rows into pages of positioned items, plus a table of the captioned
 * detail columns. Prepare builds one Layout, whose run walks the rows once: group keys decide
 * which footers and headers print, totals grow row by row, and printBand measures a band, breaks
 * the page if needed and hands it to place. The position on the current page is shared state,
 * which startPage sets and the printing steps move down. Page numbers are filled in last, when
 * their total is known.
 */
#include "platform/report/prepared_report.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace report {

namespace {

// Text that cannot be read counts as 0. The plain form is tried first, so "1234.50" keeps its dot
// as the decimal mark.
double ReadNumber(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    double v = t.toDouble(&ok);
    // "nan" and "inf" read as numbers, but are none a sum or a mask can show.
    if (ok)
        return std::isfinite(v) ? v : 0.0;
    // Text written the Brazilian way: "1.234,50".
    QString br = t;
    // Dots go before the comma is turned into one: "1.234,50" becomes "1234,50" and then
    // "1234.50".
    br.remove('.').replace(',', '.');
    v = br.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

// Good for one run only: run moves the result out, and the totals and counters are not set back.
// The report's bands and elements must not be added, removed or reordered meanwhile, since totals
// and table columns refer to them by index.
class Layout
{
public:
    explicit Layout(Report& report) : report_(report)
    {
        out_.title = report.title;
        out_.page = report.page;
        content_ = report.page.contentPixels();
        // Each aggregate element gets its entry before the first row, because addToSums and
        // closeGroups walk only the entries that exist.
        for (size_t bi = 0; bi < report.bands.size(); ++bi)
            for (size_t ei = 0; ei < report.bands[bi].elements.size(); ++ei)
                if (report.bands[bi].elements[ei].aggregate != AggregateKind::None)
                    sums_[{bi, ei}] = {};
        collectTableColumns();
    }

    PreparedReport run()
    {
        const ReportSource* source = report_.source.get();
        const int rows = source ? source->rowCount() : 0;
        // Without rows the index is -1, an invalid row: title, headers and summary still print,
        // with their column texts empty.
        startPage(ReportRow(source, rows > 0 ? 0 : -1));
        std::vector<QString> keys(report_.groups.size());
        for (int r = 0; r < rows; ++r) {
            const ReportRow row(source, r);
            // Holds the outermost level whose key changed; the number of groups means that none
            // did.
            int changed = int(keys.size());
            for (size_t g = 0; g < keys.size(); ++g) {
                const QString key = groupKey(report_.groups[g], row);
                if (r == 0 || key != keys[g]) {
                    changed = std::min(changed, int(g));
                }
                // Stored for each level even after an outer change was found, so that the next row
                // is compared with this one throughout.
                keys[g] = key;
            }
            // Runs before addToSums and with the previous row, so the footers show the group that
            // ended and their totals leave the new row out. If the keys go from A/x to B/x,
            // changed is 0 and the inner group closes too, though its own key is the same.
            if (r > 0)
                closeGroups(changed, ReportRow(source, r - 1));
            for (int g = (r == 0 ? 0 : changed); g < int(keys.size()); ++g)
                printKind(BandKind::GroupHeader, row, g);
            // Comes before the detail bands, so a total placed in one of them is a running total
            // that includes its own row.
            addToSums(row);
            for (Band& b : report_.bands)
                if (b.kind == BandKind::Detail)
                    printBand(b, row);
            // Counts rows rather than bands, so several detail bands of one row share the same
            // shading.
            ++detailCount_;
        }
        const ReportRow last(source, rows - 1);
        if (rows > 0)
            closeGroups(0, last);
        // Totals whose aggregateGroup names no level, such as -1, are not reset by closeGroups and
        // reach the summary with the whole report in them.
        printKind(BandKind::Summary, last);
        finishPage(last);
        // Has to follow the last finishPage, since only then is the number of pages final.
        resolvePageNumbers();
        return std::move(out_);
    }

private:
    using Key = std::pair<size_t, size_t>;
    // count grows with each row whatever the aggregate, while value grows only for
    // AggregateKind::Sum.
    struct Sum
    {
        double value = 0;
        long count = 0;
    };

    // Picks the visible, captioned text elements of visible detail bands and orders them by left
    // edge: edges 120, 10 and 60 give the order 10, 60, 120. Equal edges keep the order of the
    // bands. The choice is made once, so a hook that hides an element later does not remove its
    // column.
    void collectTableColumns()
    {
        std::vector<std::pair<double, Key>> cols;
        for (size_t bi = 0; bi < report_.bands.size(); ++bi) {
            const Band& b = report_.bands[bi];
            if (b.kind == BandKind::Detail && b.visible)
                for (size_t ei = 0; ei < b.elements.size(); ++ei) {
                    const ReportElement& e = b.elements[ei];
                    if (e.kind == ElementKind::Text && e.visible && !e.caption.isEmpty())
                        cols.emplace_back(e.rect.left(), Key{bi, ei});
                }
        }
        std::stable_sort(cols.begin(), cols.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [x, key] : cols) {
            tableColumns_.push_back(key);
            out_.table.headers << report_.bands[key.first].elements[key.second].caption;
        }
    }

    QString groupKey(const Group& g, const ReportRow& row) const
    {
        if (g.key)
            return g.key(row);
        return row.value(g.column);
    }

    // Closes from the innermost level outwards: with three groups and fromLevel 1, footers 2 and 1
    // print and group 0 keeps its totals. A level's totals are cleared only after its footer has
    // printed them.
    void closeGroups(int fromLevel, const ReportRow& row)
    {
        for (int g = int(report_.groups.size()) - 1; g >= fromLevel; --g) {
            printKind(BandKind::GroupFooter, row, g);
            for (auto& [key, sum] : sums_)
                if (report_.bands[key.first].elements[key.second].aggregateGroup == g)
                    sum = {};
        }
    }

    void addToSums(const ReportRow& row)
    {
        for (auto& [key, sum] : sums_) {
            const ReportElement& e = report_.bands[key.first].elements[key.second];
            ++sum.count;
            if (e.aggregate == AggregateKind::Sum)
                sum.value += e.aggregateValue ? e.aggregateValue(row) : ReadNumber(row.value(e.column));
        }
    }

    // A negative group takes the bands of that kind at whatever level they are.
    void printKind(BandKind kind, const ReportRow& row, int group = -1)
    {
        for (Band& b : report_.bands)
            if (b.kind == kind && (group < 0 || b.group == group))
                printBand(b, row);
    }

    int pageNumber() const { return int(out_.pages.size()); }

    static bool printsOn(const Band& b, int page) { return b.visible && (!b.onPage || b.onPage(page)); }

    // Uses the declared heights, which is also how finishPage places the footers, so the space
    // reserved is the space they take.
    double footerHeight(int page) const
    {
        double height = 0;
        for (const Band& b : report_.bands)
            if (b.kind == BandKind::PageFooter && printsOn(b, page))
                height += b.height;
        return height;
    }

    // What a page leaves between its headers and its footers, by the bands' own heights.
    double roomOnPage(int page) const
    {
        double headers = 0;
        // The title takes room on page 1 only.
        for (const Band& b : report_.bands)
            if ((b.kind == BandKind::PageHeader || (b.kind == BandKind::Title && page == 1)) &&
                printsOn(b, page))
                headers += b.height;
        return content_.height() - footerHeight(page) - headers;
    }

    // The page is added first because pageNumber() is the count of pages, and the footer height
    // and the onPage tests depend on it. pageTop_ is set after the headers, so y_ > pageTop_ means
    // that the page already holds something below them.
    void startPage(const ReportRow& row)
    {
        out_.pages.emplace_back();
        y_ = content_.top();
        // Continuous paper has no bottom to run into, so there only newPageBefore can start
        // another page.
        limit_ = report_.page.continuous ? std::numeric_limits<double>::max()
                                         : content_.bottom() - footerHeight(pageNumber());
        if (out_.pages.size() == 1)
            printKind(BandKind::Title, row);
        printKind(BandKind::PageHeader, row);
        pageTop_ = y_;
    }

    void finishPage(const ReportRow& row)
    {
        // On continuous paper the footers follow the content, and the sheet ends below them.
        if (!report_.page.continuous)
            y_ = content_.bottom() - footerHeight(pageNumber());
        for (Band& b : report_.bands)
            if (b.kind == BandKind::PageFooter && printsOn(b, pageNumber())) {
                // The hook runs before evaluate, so what it changes in the band shows in this
                // footer.
                if (b.onPlace)
                    b.onPlace(b, pageNumber());
                place(b, row, evaluate(b, row), b.height, false);
                y_ += b.height;
            }
        if (report_.page.continuous) {
            const QSizeF sheet(report_.page.sizePixels().width(),
                               y_ + report_.page.marginsMm.bottom() * PixelsPerMm);
            out_.pages.back().size = sheet;
            // The report's page takes the size of the sheet just finished. ExactMatch keeps Qt
            // from replacing it with a standard size that is close.
            out_.page.size =
                QPageSize(sheet / PixelsPerMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
            out_.page.orientation = QPageLayout::Portrait;
        }
    }

    // An aggregate comes first, then the expression, then the column, then the fixed text. number
    // is set for aggregates and masked elements only, and it is what makes a table cell numeric
    // for the exports.
    QString elementText(size_t bandIndex, size_t elementIndex, const ReportRow& row,
                        std::optional<double>& number)
    {
        const ReportElement& e = report_.bands[bandIndex].elements[elementIndex];
        if (e.aggregate != AggregateKind::None) {
            const Sum& s = sums_[{bandIndex, elementIndex}];
            const double v = e.aggregate == AggregateKind::Sum ? s.value : double(s.count);
            number = v;
            // Fifteen digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
            return e.mask.isEmpty() ? QString::number(v, 'g', 15) : FormatNumber(v, e.mask);
        }
        QString text;
        if (e.expression)
            text = e.expression(row);
        else if (!e.column.isEmpty())
            text = columnValue(e.column, row);
        else
            text = e.text;
        if (!e.mask.isEmpty()) {
            number = ReadNumber(text);
            return FormatNumber(*number, e.mask);
        }
        return text;
    }

    // Looks each column name up once and keeps its index, so the source must not move its columns
    // during a run. An unknown name throws even when the row is invalid, so a wrong column shows
    // up in a report without rows as well.
    QString columnValue(const QString& column, const ReportRow& row)
    {
        const ReportSource* source = row.source();
        if (!source)
            return {};
        auto it = columnIndexes_.find(column);
        if (it == columnIndexes_.end()) {
            const int index = source->columnIndex(column);
            if (index < 0)
                throw std::out_of_range(("Campo " + column + " não encontrado").toStdString());
            it = columnIndexes_.insert(column, index);
        }
        return row.valid() ? source->text(row.index(), *it) : QString();
    }

    // Texts and numbers run parallel to the band's elements; those that are hidden or are neither
    // text nor barcode keep an empty entry.
    struct Evaluated
    {
        std::vector<QString> texts;
        std::vector<std::optional<double>> numbers;
        double height = 0;
    };

    Evaluated evaluate(Band& b, const ReportRow& row)
    {
        // Works only for a band inside report_.bands, never for a copy, because the index comes
        // from its address.
        const size_t bi = size_t(&b - report_.bands.data());
        Evaluated ev;
        ev.height = b.height;
        ev.texts.resize(b.elements.size());
        ev.numbers.resize(b.elements.size());
        for (size_t ei = 0; ei < b.elements.size(); ++ei) {
            const ReportElement& e = b.elements[ei];
            if (!e.visible || (e.kind != ElementKind::Text && e.kind != ElementKind::Barcode))
                continue;
            ev.texts[ei] = elementText(bi, ei, row, ev.numbers[ei]);
            if (e.autoHeight && e.richText && !ev.texts[ei].isEmpty()) {
                const double needed = RichTextDocument(ev.texts[ei], e.font, e.rect.width())->size().height();
                // The band grows by what its neediest element lacks: a band 20 high with an
                // element 12 high that needs 30 becomes 20 + 30 - 12 = 38.
                if (needed > e.rect.height())
                    ev.height = std::max(ev.height, b.height + needed - e.rect.height());
            } else if (e.autoHeight && !ev.texts[ei].isEmpty()) {
                const QFontMetricsF fm(e.font, &MeasureDevice());
                const int flags = e.alignment | (e.wordWrap ? Qt::TextWordWrap : 0);
                // The box is made very tall so that only the width limits the text while it is
                // measured.
                const double needed =
                    fm.boundingRect(QRectF(0, 0, e.rect.width(), 1e6), flags, ev.texts[ei]).height();
                if (needed > e.rect.height())
                    ev.height = std::max(ev.height, b.height + needed - e.rect.height());
            }
        }
        return ev;
    }

    // Decides whether, where and how high a band prints. The order matters: a requested page break
    // first, then beforePrint, which may change or hide the band, then measuring, then the break
    // for lack of room, and onPlace once the page is settled.
    void printBand(Band& b, const ReportRow& row)
    {
        if (!printsOn(b, pageNumber()))
            return;
        const bool header = b.kind == BandKind::Title || b.kind == BandKind::PageHeader;
        // Asked only when something stands below the headers, so a hook that says yes each time
        // does not leave empty pages behind.
        if (!header && b.newPageBefore && y_ > pageTop_ && b.newPageBefore(pageNumber())) {
            finishPage(row);
            startPage(row);
            // The page number has changed, and the band's onPage may turn the new page down.
            if (!printsOn(b, pageNumber()))
                return;
        }
        if (b.beforePrint && !b.beforePrint(b, row))
            return;
        if (!b.visible)
            return;
        Evaluated ev = evaluate(b, row);
        // The title and the page headers are what a new page starts with: one that does not fit
        // runs past the page rather than asking for another, which would start with it again.
        // A band that does not fit under the headers alone goes on to the next page when that
        // page leaves more room (its headers or footers being fewer, as when the first page's
        // headers fill it); where it would find no more room it runs past this page, since every
        // page after it would start as full.
        if (!header && y_ + ev.height > limit_ &&
            (y_ > pageTop_ || roomOnPage(pageNumber() + 1) > limit_ - y_)) {
            // The footers of the page being closed get the row of the band that did not fit, not
            // the row printed before it.
            finishPage(row);
            startPage(row);
        }
        // The page is final now, so the hook gets the right number. Texts are evaluated again to
        // pick up its changes, but the height stays as measured, because the page break was
        // decided with it.
        if (b.onPlace) {
            const double height = ev.height;
            b.onPlace(b, pageNumber());
            ev = evaluate(b, row);
            ev.height = height;
        }
        // An odd count is every second row: the first row has count 0 and stays plain, the second
        // has 1 and is shaded.
        const bool alternate =
            b.kind == BandKind::Detail && b.alternateBackground.isValid() && detailCount_ % 2 == 1;
        place(b, row, ev, ev.height, alternate);
        y_ += ev.height;
        if (b.kind == BandKind::Detail && !tableColumns_.empty()) {
            std::vector<TableCell> cells;
            cells.reserve(tableColumns_.size());
            const size_t bi = size_t(&b - report_.bands.data());
            bool mine = false;
            for (const auto& [columnBand, index] : tableColumns_) {
                if (columnBand == bi && index < ev.texts.size()) {
                    mine = true;
                    cells.push_back({ev.texts[index], ev.numbers[index]});
                }
            }
            // A detail band with no table column of its own adds no row. rowPages grows together
            // with rows, so that both share an index, and records the page the band landed on.
            if (mine) {
                out_.table.rows.push_back(std::move(cells));
                out_.table.rowPages.push_back(pageNumber());
            }
        }
    }

    // Adds the band's items to the current page at y_ without moving y_; the caller does that with
    // the same height.
    void place(const Band& b, const ReportRow& row, const Evaluated& ev, double height, bool alternate)
    {
        PreparedPage& page = out_.pages.back();
        const double x0 = content_.left();
        const QColor background = alternate ? b.alternateBackground : b.background;
        // Goes in ahead of the elements, since items are drawn in order and the fill belongs
        // behind them.
        if (background.isValid()) {
            PreparedItem fill;
            fill.kind = ElementKind::Box;
            fill.rect = QRectF(x0, y_, content_.width(), height);
            fill.background = background;
            fill.pen = Qt::NoPen;
            page.items.push_back(std::move(fill));
        }
        // What the band gained over its declared height. With 38 instead of 20 this is 18: an
        // autoHeight element 12 high becomes 30, and a followsBottom element moves down by 18.
        const double grown = height - b.height;
        for (size_t ei = 0; ei < b.elements.size(); ++ei) {
            const ReportElement& e = b.elements[ei];
            if (!e.visible)
                continue;
            PreparedItem item;
            item.kind = e.kind;
            item.rect = e.rect.translated(x0, y_);
            if (e.autoHeight)
                item.rect.setHeight(e.rect.height() + grown);
            else if (e.followsBottom)
                item.rect.translate(0, grown);
            switch (e.kind) {
            case ElementKind::Text:
                // Empty text leaves no item unless a background still has to show.
                if (ev.texts[ei].isEmpty() && !e.background.isValid())
                    continue;
                item.text = ev.texts[ei];
                item.font = e.font;
                item.flags = e.alignment | (e.wordWrap ? Qt::TextWordWrap : 0);
                item.color = e.color;
                item.background = e.background;
                item.rotation = e.rotation;
                item.rich = e.richText;
                // Remembers where the page numbers go. The index is the one this item gets from
                // the push_back below, so nothing may be added to the page in between.
                if (item.text.contains(QLatin1String("[PAGE")))
                    pageTokens_.emplace_back(out_.pages.size() - 1, page.items.size());
                break;
            case ElementKind::Line:
            case ElementKind::Box:
                item.pen = e.pen;
                item.background = e.background;
                break;
            case ElementKind::Picture:
                // A fixed picture wins over the row's own, and an element with neither leaves no
                // item.
                item.picture = e.picture.isNull() ? RowPicture(e, row, item.rect.size()) : e.picture;
                if (item.picture.isNull())
                    continue;
                item.aspect = e.pictureAspect;
                break;
            case ElementKind::Barcode:
                // A text that gives no bars leaves no item at all, not even its text.
                item.bars = BarcodeBars(e.symbology, ev.texts[ei], item.rect);
                if (item.bars.empty())
                    continue;
                item.text = ev.texts[ei];
                break;
            }
            page.items.push_back(std::move(item));
        }
    }

    // The row's own picture for a picture element: the column's bytes when they decode, else the
    // file the column (or the expression) names. A big photo is brought down to what the box
    // shows at print resolution, so a catalogue of many products stays a small file.
    QImage RowPicture(const ReportElement& e, const ReportRow& row, const QSizeF& box)
    {
        if (!row.valid() || (e.column.isEmpty() && !e.expression))
            return {};
        QImage picture;
        QString fileName;
        // An expression can only name a file; picture bytes come from a column.
        if (e.expression) {
            fileName = e.expression(row);
        } else {
            const QByteArray bytes = row.bytes(e.column);
            if (!picture.loadFromData(bytes))
                fileName = QString::fromUtf8(bytes).trimmed();
        }
        if (picture.isNull() && !fileName.isEmpty())
            picture.load(fileName);
        if (picture.isNull())
            return {};
        constexpr double printScale = 300.0 / PixelsPerInch;
        // A box one inch wide keeps at most 300 pixels across. A box of 2 by 1 inches allows 600
        // by 300, so a photo of 3000 by 3000 becomes 300 by 300. Smaller pictures are not
        // enlarged.
        const QSize most = (box * printScale).toSize();
        if (!most.isEmpty() && (picture.width() > most.width() || picture.height() > most.height()))
            picture = picture.scaled(most, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return picture;
    }

    // Only the items noted by place are visited. On the first of three pages "[PAGE]/[PAGES]"
    // becomes "1/3".
    void resolvePageNumbers()
    {
        const QString total = QString::number(out_.pages.size());
        for (const auto& [pageIndex, itemIndex] : pageTokens_) {
            QString& text = out_.pages[pageIndex].items[itemIndex].text;
            text.replace(QLatin1String("[PAGES]"), total);
            text.replace(QLatin1String("[PAGE]"), QString::number(pageIndex + 1));
        }
    }

    Report& report_;
    PreparedReport out_;
    QRectF content_;
    // Top of the next band, in page pixels.
    double y_ = 0;
    // Lowest point a band may reach before printBand looks for another page.
    double limit_ = 0;
    double pageTop_ = 0;
    long detailCount_ = 0;
    std::map<Key, Sum> sums_;
    QHash<QString, int> columnIndexes_;
    std::vector<Key> tableColumns_;
    // Page index and item index of the texts that hold a page token.
    std::vector<std::pair<size_t, size_t>> pageTokens_;
};

} // namespace

// The report is not const because the bands' hooks may change them. Such changes stay after the
// call, so preparing the same report again starts from the bands as the hooks left them.
PreparedReport Prepare(Report& report)
{
    return Layout(report).run();
}

} // namespace report
