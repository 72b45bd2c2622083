#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class Dataset;

namespace report {

// The rows a report walks through, in their own order. Values are read as text, as the data
// layer hands them (numbers with a point, dates as dd/MM/yyyy).
class ReportSource
{
public:
    virtual ~ReportSource() = default;
    virtual int rowCount() const = 0;
    // -1 when the source has no column of that name (compared without case).
    virtual int columnIndex(const QString& name) const = 0;
    virtual QString text(int row, int column) const = 0;
    virtual bool isNull(int row, int column) const = 0;
    // A binary column's bytes (a stored picture); other columns give their text in UTF-8.
    virtual QByteArray bytes(int row, int column) const { return text(row, column).toUtf8(); }
};

// Rows held in memory: for callers that build their lines in code and for tests.
class TableSource : public ReportSource
{
public:
    explicit TableSource(QStringList columns) : columns_(std::move(columns)) {}
    void addRow(QStringList values) { rows_.push_back(std::move(values)); }
    int rowCount() const override { return int(rows_.size()); }
    int columnIndex(const QString& name) const override;
    QString text(int row, int column) const override;
    bool isNull(int row, int column) const override;

private:
    QStringList columns_;
    std::vector<QStringList> rows_;
};

// An open dataset of the data layer, read without moving its cursor.
class DatasetSource : public ReportSource
{
public:
    explicit DatasetSource(const Dataset& dataset) : dataset_(dataset) {}
    int rowCount() const override;
    int columnIndex(const QString& name) const override;
    QString text(int row, int column) const override;
    bool isNull(int row, int column) const override;
    QByteArray bytes(int row, int column) const override;

private:
    const Dataset& dataset_;
};

// One row of the source as the bands see it while the report is laid out.
class ReportRow
{
public:
    ReportRow(const ReportSource* source, int row) : source_(source), row_(row) {}
    int index() const { return row_; }
    const ReportSource* source() const { return source_; }
    bool valid() const { return source_ && row_ >= 0 && row_ < source_->rowCount(); }
    // The value of a named column; throws std::out_of_range when the source has no such column.
    QString value(const QString& column) const;
    double number(const QString& column) const;
    QByteArray bytes(const QString& column) const;

private:
    const ReportSource* source_;
    int row_;
};

} // namespace report
