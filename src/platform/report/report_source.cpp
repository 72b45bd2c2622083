/*
 * Finds columns by name and reads cells from rows in memory or from a dataset, and lets ReportRow
 * read one row by column name. ReportRow turns the name into a position through its source, then
 * asks that source for the cell. The name is looked up before the row is checked, so an unknown
 * column throws even when the source has no rows; without a source the answer is simply empty.
 */
#include "platform/report/report_source.h"

#include "platform/sql/dataset.h"

#include <stdexcept>

namespace report {

int TableSource::columnIndex(const QString& name) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A row past the end throws from at(), but a row with fewer values than there are columns reads as
// a null text in those it lacks.
QString TableSource::text(int row, int column) const
{
    const QStringList& values = rows_.at(row);
    return column >= 0 && column < values.size() ? values[column] : QString();
}

bool TableSource::isNull(int row, int column) const
{
    const QStringList& values = rows_.at(row);
    return column < 0 || column >= values.size() || values[column].isNull();
}

int DatasetSource::rowCount() const
{
    // An inactive dataset counts no rows, which makes a ReportRow over it invalid.
    return dataset_.active() ? dataset_.recordCount() : 0;
}

int DatasetSource::columnIndex(const QString& name) const
{
    const QStringList names = dataset_.fieldNames();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString DatasetSource::text(int row, int column) const
{
    // A memo kept in a binary column reads as its text, not as its bytes one to a character.
    return dataset_.textAt(row, column).value_or(QString());
}

bool DatasetSource::isNull(int row, int column) const
{
    return !dataset_.rawAt(row, column).has_value();
}

QByteArray DatasetSource::bytes(int row, int column) const
{
    const std::optional<QString> raw = dataset_.rawAt(row, column);
    if (!raw)
        return {};
    // The data layer keeps a binary column's bytes one to a character.
    return dataset_.field(column).type() == FieldType::Blob ? raw->toLatin1() : raw->toUtf8();
}

namespace {

int SourceColumnOrThrow(const ReportSource& source, const QString& column)
{
    const int index = source.columnIndex(column);
    if (index < 0)
        throw std::out_of_range(("Campo " + column + " não encontrado").toStdString());
    return index;
}

} // namespace

QString ReportRow::value(const QString& column) const
{
    if (!source_)
        return {};
    const int index = SourceColumnOrThrow(*source_, column);
    return valid() ? source_->text(row_, index) : QString();
}

QByteArray ReportRow::bytes(const QString& column) const
{
    if (!source_)
        return {};
    const int index = SourceColumnOrThrow(*source_, column);
    return valid() ? source_->bytes(row_, index) : QByteArray();
}

// Text that is not a number, empty text included, gives 0. The decimal sign is a point whatever
// the locale: "12.50" gives 12.5, "12,50" gives 0.
double ReportRow::number(const QString& column) const
{
    bool ok = false;
    const double v = value(column).trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

} // namespace report
