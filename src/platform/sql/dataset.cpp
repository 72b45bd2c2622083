/*
 * Keeps a query's result in memory as rows of nullable texts and lets callers walk, search, edit
 * and write it back. Field converts the current record's texts to typed values: reads go through
 * raw() to the current row or the edit buffer, and stored values go through assign(), which starts
 * an edit when the dataset is browsing. post() moves the buffer into its row, and writeRow() turns
 * the row's change mark into an insert, update or delete. Long results may open with placeholder
 * rows whose pages are read on demand. State is settled before observers and after-events run,
 * because they may navigate, reopen or cancel.
 */
#include "platform/sql/dataset.h"
#include "platform/sql/digits.h"
#include "platform/sql/plain_decimal.h"

#include "platform/sql/posting_key.h"

#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

#include <mysql.h>

#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

namespace {

// Floats as the system shows them: shortest form, comma as the decimal separator.
QString floatText(double value)
{
    // Fifteen significant digits hide the binary tail of a double: 0.1 + 0.2 gives "0.3", not
    // "0.30000000000000004".
    QString text = QString::number(value, 'g', 15);
    // The shortest form turns to an exponent for very large or small values. 1e15 comes as
    // "1e+15", is rewritten as "1000000000000000.000000", loses its zeros and then its bare point.
    // The zeros must go first, since the second pattern looks for a point at the very end.
    if (text.contains('e', Qt::CaseInsensitive))
        text = QString::number(value, 'f', 6)
                   .remove(QRegularExpression("0+$"))
                   .remove(QRegularExpression("\\.$"));
    return text.replace('.', ',');
}

// Reads a number typed with either a comma or a point as the decimal separator.
double parseFloat(QString text, bool* ok)
{
    text = text.trimmed();
    // A comma settles that points are thousands separators: "1.234,56" becomes "1234.56". Without
    // a comma a point is the decimal separator, so "1.234" reads as a little over one, not as a
    // thousand.
    if (text.contains(',')) {
        text.remove('.');
        text.replace(',', '.');
    }
    return text.toDouble(ok);
}

// The server's own forms of a date and a moment ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss") read by
// position. The format parser below would try format after format and work out the local offset
// at every try, for every date shown; it is left what these do not fit (other forms, zero dates).
bool readServerMoment(QStringView t, QDate& date, QTime& time)
{
    // The length is tested first, so that every position indexed below exists.
    if ((t.size() != 10 && t.size() != 19) || t[4] != u'-' || t[7] != u'-')
        return false;
    const int year = digitsAt(t, 0, 4), month = digitsAt(t, 5, 2), day = digitsAt(t, 8, 2);
    int hour = 0, minute = 0, second = 0;
    if (t.size() == 19) {
        if (t[10] != u' ' || t[13] != u':' || t[16] != u':')
            return false;
        hour = digitsAt(t, 11, 2);
        minute = digitsAt(t, 14, 2);
        second = digitsAt(t, 17, 2);
    }
    // Well-shaped but impossible values such as "2024-02-30" stop here. The outputs are written
    // after this check alone, so a caller that gets false finds its date and time untouched.
    if (!QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second))
        return false;
    date = QDate(year, month, day);
    time = QTime(hour, minute, second);
    return true;
}

QDateTime parseDateTime(const QString& raw)
{
    QString t = raw.trimmed();
    // An empty text and the server's zero date both give an invalid QDateTime, the same answer as
    // a text that fits none of the formats below.
    if (t.isEmpty() || t.startsWith("0000-00-00"))
        return {};
    for (const char* fmt : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd",
                            "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "HH:mm:ss", "HH:mm"}) {
        QDateTime dt = QDateTime::fromString(t, fmt);
        if (dt.isValid()) {
            // A time alone needs some day to make a valid moment, and it gets a fixed one: "13:45"
            // gives 1899-12-30 13:45:00.
            if (QString(fmt).startsWith("HH"))
                dt.setDate(QDate(1899, 12, 30));
            return dt;
        }
    }
    return {};
}

} // namespace

// The field type decides how the stored text is converted, shown and handed out by value(), while
// the row keeps the server's own text whatever is chosen here.
FieldType FieldTypeFromColumn(const ColumnInfo& c)
{
    switch (c.type) {
    case MYSQL_TYPE_TINY: // TINYINT(1) as well: the tables keep their flags in it as numbers
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_YEAR:
        return FieldType::SmallInt;
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONG:
        // An unsigned INT reaches 4294967295, past a signed 32-bit integer, so it takes the 64-bit
        // type. An unsigned MEDIUMINT would fit but follows the same rule.
        return (c.flags & UNSIGNED_FLAG) ? FieldType::LargeInt : FieldType::Integer;
    case MYSQL_TYPE_LONGLONG:
        return FieldType::LargeInt;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return FieldType::Float;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return FieldType::Date;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return FieldType::DateTime;
    case MYSQL_TYPE_TIME:
        return FieldType::Time;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
        // The binary flag is also set on text with a binary collation: the character set decides.
        return c.binary ? FieldType::Blob : FieldType::Memo;
    default:
        return c.binary ? FieldType::Blob : FieldType::String;
    }
}

// ---------------------------------------------------------------- Field

Field::Field(Dataset& owner, int index, QString name, FieldType type, int size, bool calculated)
    : owner_(owner), index_(index), name_(std::move(name)), type_(type), size_(size), calculated_(calculated)
{}

namespace {

// The memory of this thread's dropped fields, one block per field, up to a bound; handed back to
// the heap when the thread ends. A field dropped after that (a dataset of static life at exit)
// goes straight back to the heap.
struct FieldBlocks
{
    // A free block holds the link to the next one in its own first bytes, so the list needs no
    // memory besides the blocks it keeps.
    struct Block
    {
        Block* next;
    };
    // Past this many kept blocks a dropped field's memory goes back to the heap, which bounds what
    // a thread holds after closing a very wide result.
    static constexpr int limit = 1024;
    Block* first = nullptr;
    int count = 0;
    ~FieldBlocks();
};
// Kept apart from the list because a plain bool has no destructor: it can still be read on this
// thread after fieldBlocks has been destroyed.
thread_local bool fieldBlocksGone = false;
thread_local FieldBlocks fieldBlocks;

FieldBlocks::~FieldBlocks()
{
    // Raised before the blocks are freed, so a Field created or deleted later on this thread goes
    // to the heap and leaves the dead list alone.
    fieldBlocksGone = true;
    while (first) {
        Block* b = first;
        // The link lies inside the block, so it must be read before the block is freed.
        first = b->next;
        ::operator delete(b);
    }
}

} // namespace

// Takes a block from this thread's list when there is one. The size test sends a derived class of
// another size to the heap, since kept blocks are exactly sizeof(Field) long.
void* Field::operator new(std::size_t size)
{
    if (size == sizeof(Field) && !fieldBlocksGone && fieldBlocks.first) {
        FieldBlocks::Block* b = fieldBlocks.first;
        fieldBlocks.first = b->next;
        --fieldBlocks.count;
        return b;
    }
    return ::operator new(size);
}

// The block joins the list of the thread that deletes it, whichever thread created it. That works
// because every block first came from the global operator new and can be handed back to it from
// anywhere.
void Field::operator delete(void* memory, std::size_t size) noexcept
{
    if (memory && size == sizeof(Field) && !fieldBlocksGone &&
        fieldBlocks.count < FieldBlocks::limit) {
        auto* b = static_cast<FieldBlocks::Block*>(memory);
        b->next = fieldBlocks.first;
        fieldBlocks.first = b;
        ++fieldBlocks.count;
        return;
    }
    ::operator delete(memory);
}

// Moves an existing field to another place in the result. Its name, its calculated mark and its
// handlers stay, so a pointer a caller holds to the field still serves after a reopen. Index -1
// parks it outside the result.
void Field::rebind(int index, FieldType type, int size)
{
    index_ = index;
    type_ = type;
    size_ = size;
}

bool Field::isNumeric() const
{
    return type_ == FieldType::SmallInt || type_ == FieldType::Integer || type_ == FieldType::LargeInt ||
           type_ == FieldType::Float;
}

QString Field::typeText() const
{
    switch (type_) {
    case FieldType::String:
        return "string";
    case FieldType::Memo:
        return "memo";
    case FieldType::SmallInt:
        return "smallint";
    case FieldType::Integer:
        return "integer";
    case FieldType::LargeInt:
        return "largeint";
    case FieldType::Float:
        return "float";
    case FieldType::Date:
        return "date";
    case FieldType::DateTime:
        return "datetime";
    case FieldType::Time:
        return "time";
    case FieldType::Blob:
        return "blob";
    case FieldType::Boolean:
        return "boolean";
    }
    return "string";
}

// The reference points into the current row or the edit buffer and lasts until that is changed or
// the cursor moves. Copy the value before assigning to the field or navigating.
const std::optional<QString>& Field::raw() const
{
    // Static, so that a reference to "no value" can be returned without pointing at a local.
    static const std::optional<QString> none;
    if (owner_.bufferIsRow_) {
        const auto& values = owner_.rows_[size_t(owner_.current_)].values;
        // A parked field, with index -1, reads as null here instead of indexing the row.
        return index_ < 0 || size_t(index_) >= values.size() ? none : values[size_t(index_)];
    }
    if (index_ < 0 || size_t(index_) >= owner_.buffer_.size())
        return none;
    return owner_.buffer_[size_t(index_)];
}

void Field::setRaw(const std::optional<QString>& raw)
{
    // The buffer must be the record's own copy before it is written. Otherwise raw() would go on
    // reading the row and the new value would not show.
    owner_.materialize();
    if (size_t(index_) < owner_.buffer_.size())
        owner_.buffer_[size_t(index_)] = raw;
}

bool Field::isNull() const
{
    return !raw().has_value();
}

QString Field::asString() const
{
    const auto& r = raw();
    if (!r)
        return {};
    switch (type_) {
    // The raw "12.50" is shown as "12,5". A text that is not a number is shown as it stands
    // instead of turning into zero.
    case FieldType::Float: {
        bool ok = false;
        const double v = r->toDouble(&ok);
        return ok ? floatText(v) : *r;
    }
    case FieldType::Date: {
        QDate date;
        QTime time;
        if (readServerMoment(QStringView(*r).trimmed(), date, time))
            return date.toString(u"dd/MM/yyyy");
        // Reached by what the fast reader declines. A zero date such as "0000-00-00" ends here as
        // an empty text.
        const QDateTime dt = parseDateTime(*r);
        return dt.isValid() ? dt.date().toString("dd/MM/yyyy") : QString();
    }
    case FieldType::DateTime: {
        QDate date;
        QTime time;
        // Midnight is taken as a day without a time: "2024-03-05 00:00:00" shows as "05/03/2024",
        // and the slower path below keeps the same rule.
        if (readServerMoment(QStringView(*r).trimmed(), date, time))
            return time == QTime(0, 0) ? date.toString(u"dd/MM/yyyy")
                                       : date.toString(u"dd/MM/yyyy") + u' ' + time.toString(u"HH:mm:ss");
        const QDateTime dt = parseDateTime(*r);
        if (!dt.isValid())
            return {};
        if (dt.time() == QTime(0, 0))
            return dt.date().toString("dd/MM/yyyy");
        return dt.toString("dd/MM/yyyy HH:mm:ss");
    }
    // A blob's raw text holds one character per byte, so toLatin1() gives the stored bytes back
    // before they are decoded as text.
    case FieldType::Blob:
        return TextFromStoredBytes(r->toLatin1());
    default:
        return *r;
    }
}

// Reads the bytes as UTF-8 and, if that meets an error, reads the whole value again in the
// single-byte set. C3 A9 is "é" by the first reading, and a lone E9 is "é" by the second. Latin-1
// stands in where Qt has no windows-1252 codec.
QString TextFromStoredBytes(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows1252("windows-1252");
    return windows1252.isValid() ? windows1252(bytes) : QString::fromLatin1(bytes);
}

QByteArray Field::asBytes() const
{
    const auto& r = raw();
    if (!r)
        return {};
    return type_ == FieldType::Blob ? r->toLatin1() : r->toUtf8();
}

void Field::setAsBytes(const QByteArray& bytes)
{
    // The inverse of asBytes(). For a blob each byte becomes one character, which writeRow() later
    // turns back into the same byte.
    assign(type_ == FieldType::Blob ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes));
}

int Field::asInteger() const
{
    // Narrows to 32 bits: 4294967296 comes out as 0. Use asLargeInt() where a column may hold
    // more.
    return int(asLargeInt());
}

qint64 Field::asLargeInt() const
{
    const auto& r = raw();
    if (!r)
        return 0;
    bool ok = false;
    // Whole numbers are read as integers first, because a double holds them exactly only up to
    // 2^53: 9007199254740993 would come back as 9007199254740992.
    const qint64 v = r->trimmed().toLongLong(&ok);
    if (ok)
        return v;
    // A text with decimals is rounded, halves away from zero: "2.5" gives 3 and "-2.5" gives -3. A
    // text that is no number gives 0, as null does.
    const double d = parseFloat(*r, &ok);
    return ok ? qint64(std::llround(d)) : 0;
}

double Field::asFloat() const
{
    const auto& r = raw();
    if (!r)
        return 0.0;
    double v = 0;
    if (readPlainDecimal(*r, v))
        return v;
    bool ok = false;
    v = r->trimmed().toDouble(&ok);
    return ok ? v : parseFloat(*r, &ok);
}

QDateTime Field::asDateTime() const
{
    const auto& r = raw();
    if (!r)
        return {};
    QDate date;
    QTime time;
    if (readServerMoment(QStringView(*r).trimmed(), date, time))
        return QDateTime(date, time);
    return parseDateTime(*r);
}

QDate Field::asDate() const
{
    const auto& r = raw();
    QDate date;
    QTime time;
    // Returns the day without building a QDateTime, which would have to work out the local offset.
    // Null and other forms go the longer way, and null comes out as an invalid date.
    if (r && readServerMoment(QStringView(*r).trimmed(), date, time))
        return date;
    return asDateTime().date();
}

bool Field::asBoolean() const
{
    // Null is false, and so is any text besides these four, "2" and "-1" included.
    const QString t = raw().value_or(QString()).trimmed().toLower();
    return t == "1" || t == "true" || t == "s" || t == "t";
}

QVariant Field::value() const
{
    // Null travels as an invalid QVariant, which setValue() stores as null again, so copying a
    // field through value() does not turn null into zero or an empty text.
    if (isNull())
        return {};
    switch (type_) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        return asLargeInt();
    case FieldType::Float:
        return asFloat();
    case FieldType::Date:
        return asDate();
    case FieldType::DateTime:
        return asDateTime();
    case FieldType::Blob:
        return asBytes();
    // Texts, memos, times and booleans leave as the text asString() gives.
    default:
        return asString();
    }
}

QString Field::displayText() const
{
    QString text = asString();
    if (onGetText)
        onGetText(const_cast<Field&>(*this), text, true);
    return text;
}

// The setters store through here, and the order matters. fieldChanged() comes first because it may
// refuse the write or open the edit whose buffer setRaw() fills. onValidate then finds the new
// value already in the field. The record is marked as modified and the views are told once the
// handler has let the value pass.
void Field::assign(const std::optional<QString>& raw)
{
    owner_.fieldChanged(*this);
    setRaw(raw);
    if (onValidate)
        onValidate(*this);
    owner_.modified_ = true;
    owner_.notify(DatasetChange::Kind::RowChanged, owner_.current_, index_);
}

void Field::setAsString(const QString& text)
{
    if (onSetText) {
        // The handler decides what is stored; it calls the typed setters itself. Guard
        // against it calling setAsString again on this field.
        auto handler = std::move(onSetText);
        onSetText = nullptr;
        try {
            handler(*this, text);
        } catch (...) {
            onSetText = std::move(handler);
            throw;
        }
        // The handler goes back on both ways out. One assigned to onSetText during the call is
        // overwritten here.
        onSetText = std::move(handler);
        return;
    }
    switch (type_) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float: {
        // Blank text means null for a number, as it does for a date below. A string column takes
        // it as an empty text, which is a different stored value.
        if (text.trimmed().isEmpty()) {
            assign(std::nullopt);
            return;
        }
        bool ok = false;
        const double v = parseFloat(text, &ok);
        if (!ok)
            throw std::invalid_argument(QString("'%1' não é um valor válido").arg(text).toStdString());
        // Seventeen digits bring back the very same double when read. 0.1 is stored as
        // "0.10000000000000001" and still shows as "0,1", since floatText() uses fifteen. An
        // integer column rounds: "2,5" is stored as "3".
        if (type_ == FieldType::Float)
            assign(QString::number(v, 'g', 17));
        else
            assign(QString::number(qint64(std::llround(v))));
        return;
    }
    case FieldType::Date:
    case FieldType::DateTime:
    case FieldType::Time: {
        if (text.trimmed().isEmpty()) {
            assign(std::nullopt);
            return;
        }
        const QDateTime dt = parseDateTime(text);
        if (!dt.isValid())
            throw std::invalid_argument(QString("'%1' não é uma data válida").arg(text).toStdString());
        // The column's type chooses the stored form: "05/03/2024 10:30" typed into a date column
        // is stored as "2024-03-05".
        setAsDateTime(dt);
        return;
    }
    case FieldType::Blob:
        setAsBytes(text.toUtf8());
        return;
    default:
        assign(text);
    }
}

void Field::setAsInteger(qint64 value)
{
    assign(QString::number(value));
}

// Three column kinds store the same value differently: 2.5 goes into a float column as "2.5", into
// an integer column as "3", and into a text column as "2,5", the way it is shown. Minus zero is
// kept from the whole-number path because an integer would lose its sign.
void Field::setAsFloat(double value)
{
    // A whole number (an amount of whole reais, say) by its digits, as the 17-digit writer shows
    // it below 1e15: that writer takes its slowest path for whole numbers, and a post sets a few.
    if (type_ == FieldType::Float && std::abs(value) < 1e15 && value == std::trunc(value) &&
        !(value == 0 && std::signbit(value)))
        assign(QString::number(qint64(value)));
    else if (type_ == FieldType::Float || !isNumeric())
        assign(type_ == FieldType::Float ? QString::number(value, 'g', 17) : floatText(value));
    else
        assign(QString::number(qint64(std::llround(value))));
}

void Field::setAsDateTime(const QDateTime& value)
{
    // An invalid moment clears the field to null, so no malformed date text reaches the server.
    if (!value.isValid()) {
        assign(std::nullopt);
        return;
    }
    // A date column drops the time and a time column drops the day. Other columns get the full
    // server form, a text column included.
    switch (type_) {
    case FieldType::Date:
        assign(value.date().toString("yyyy-MM-dd"));
        break;
    case FieldType::Time:
        assign(value.time().toString("HH:mm:ss"));
        break;
    default:
        assign(value.toString("yyyy-MM-dd HH:mm:ss"));
    }
}

void Field::setAsDate(const QDate& value)
{
    // A date column takes the day alone, written by its digits: a post sets several, and the day
    // through a moment of the local clock costs more than the rest of the field.
    if (type_ == FieldType::Date && value.isValid() && value.year() >= 1000 && value.year() <= 9999) {
        // Filled by position as in "2024-03-05": the year at 0, the month at 5, the day at 8. The
        // fixed four places for the year are why other years take the way below. The QString
        // copies the characters, so the local array may go.
        char16_t texto[10];
        writeDigits(texto, value.year(), 4);
        texto[4] = u'-';
        writeDigits(texto + 5, value.month(), 2);
        texto[7] = u'-';
        writeDigits(texto + 8, value.day(), 2);
        assign(QString(reinterpret_cast<const QChar*>(texto), 10));
        return;
    }
    // Other column types take the day at midnight: a datetime column stores "2024-03-05 00:00:00",
    // which asString() shows as the day alone.
    setAsDateTime(value.isValid() ? QDateTime(value, QTime(0, 0)) : QDateTime());
}

// Picks the setter by the type the variant holds, not by the column's type, and the setter then
// fits the value to the column.
void Field::setValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        assign(std::nullopt);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        setAsDate(value.toDate());
        break;
    case QMetaType::QDateTime:
        setAsDateTime(value.toDateTime());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        setAsFloat(value.toDouble());
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        setAsInteger(value.toLongLong());
        break;
    case QMetaType::Bool:
        setAsInteger(value.toBool() ? 1 : 0);
        break;
    case QMetaType::QByteArray:
        setAsBytes(value.toByteArray());
        break;
    // A string is stored as it is, past onSetText and the parsing of setAsString(). A number or
    // date passed as text must therefore already be in the server's form, such as "1.5" or
    // "2024-03-05".
    default:
        assign(value.toString());
    }
}

void Field::clear()
{
    assign(std::nullopt);
}

// ---------------------------------------------------------------- Dataset

Dataset::Dataset(Connection* connection, QString name) : name_(std::move(name)), connection_(connection) {}

Dataset::~Dataset()
{
    // notify() lets this kind through even while the dataset is quiet or its controls are
    // disabled, so that an observer can drop its pointer before the object is gone.
    notify(DatasetChange::Kind::Destroyed);
}

void Dataset::setSql(const QString& sql)
{
    // close() does not post, so a record still in edit loses its changes when the query is
    // replaced.
    if (active())
        close();
    sql_ = sql;
}

namespace {

// The query as the pages extend it: no blanks or statement end after its last word.
QString pagedBase(const QString& sql)
{
    // The text is put inside a subselect and gets a limit appended, and a semicolon would break
    // both. The loop also handles several of them with blanks between: "select 1 ; ;" becomes
    // "select 1".
    QString base = sql.trimmed();
    while (base.endsWith(';'))
        base = base.chopped(1).trimmed();
    return base;
}

} // namespace

bool Dataset::pageable(const QString& sql)
{
    // A LIMIT of the query's own already bounds it; a locking or exporting select must run as
    // written, once.
    static const QRegularExpression select("^\\s*\\(?\\s*select\\b",
                                           QRegularExpression::CaseInsensitiveOption);
    // The limit forms are matched at the end of the query, so "limit 10" inside a subselect does
    // not stop paging while a final "limit 10, 20" or "limit 10 offset 20" does. The locking and
    // exporting words are matched anywhere, and a match inside a quoted text merely makes the
    // query open unpaged.
    static const QRegularExpression bounded(
        "\\blimit\\s+\\d+(\\s*,\\s*\\d+)?(\\s+offset\\s+\\d+)?\\s*;?\\s*$|\\bfor\\s+update\\b|"
        "\\block\\s+in\\s+share\\s+mode\\b|\\binto\\s+(outfile|dumpfile|@)",
        QRegularExpression::CaseInsensitiveOption);
    return select.match(sql).hasMatch() && !bounded.match(sql).hasMatch();
}

void Dataset::open()
{
    // An open dataset is left as it is. refresh() is the way to read it again.
    if (active())
        return;
    if (!connection_)
        throw DatasetError(name_ + ": consulta sem conexão");
    const bool paged = pageSize > 0 && pageable(sql_);
    qint64 total = 0;
    if (paged) {
        // The count gives the list its full length before the pages are read, so the views can
        // scroll over rows still on the server. It is a separate statement from the page read
        // next, so openResult() treats it as an estimate.
        const ResultSet count =
            connection_->query("select count(*) from (" + pagedBase(sql_) + ") zefra_paginas");
        if (!count.rows.empty() && !count.rows[0].empty())
            total = count.rows[0][0].value_or(QString()).toLongLong();
    }
    // keptReading matters for whole reads alone: a paged open sends its first page as a plain
    // query.
    openResult(paged         ? connection_->query(pagedBase(sql_) + QString(" limit 0,%1").arg(pageSize))
               : keptReading ? connection_->queryKept(sql_)
                             : connection_->query(sql_),
               paged, total);
}

void Dataset::open(ResultSet result)
{
    if (active())
        return;
    // The rows are given whole, so there are no placeholders and no page is read later. A dataset
    // without a connection can be opened this way.
    openResult(std::move(result), false, 0);
}

void Dataset::openResult(ResultSet result, bool paged, qint64 total)
{
    // With bufferIsRow_ set, raw() reads out of rows_, which is cleared below. The copy must be
    // taken while that row still exists.
    materialize();
    notify(DatasetChange::Kind::AboutToReset);
    columns_ = std::move(result.columns);
    // The fields of an earlier open come back by name, with their handlers.
    keepFields();
    rows_.clear();
    unloaded_ = 0;
    removedSources_.clear();
    // A kept field is used again if its calculated mark agrees, since that mark is fixed when the
    // field is made. Otherwise a new field replaces it and the old one is destroyed. The name
    // table is emptied along with every addition because it maps names to positions in this list.
    auto placeField = [this](const QString& name, FieldType type, int size, bool calculated) {
        const int index = int(fields_.size());
        auto field = takeKeptField(name);
        if (field && field->calculated() == calculated)
            field->rebind(index, type, size);
        else
            field = std::make_unique<Field>(*this, index, name, type, size, calculated);
        fields_.push_back(std::move(field));
        fieldNames_.clear();
    };
    // Server columns come first and calculated fields after them. Thus one index serves columns_,
    // fields_ and a row's values alike, and columnInfo(), release() and writeRow() depend on it.
    const int n = int(columns_.size());
    for (int i = 0; i < n; ++i) {
        const ColumnInfo& c = columns_[size_t(i)];
        const FieldType t = FieldTypeFromColumn(c);
        placeField(c.name, t, t == FieldType::String ? c.length : 0, false);
    }
    for (const auto& d : calcDecls_)
        placeField(d.name, d.type, d.size, true);
    // Kept fields whose column did not come back stay parked, with their handlers, for a later
    // open that may bring it.
    dropTakenKeptFields();
    // The same names as the fields last kept (a reopen of the same reading) keep their table.
    if (!keptNames_.empty() && keptNames_.names().size() == fields_.size() &&
        std::equal(fields_.begin(), fields_.end(), keptNames_.names().begin(),
                   [](const std::unique_ptr<Field>& f, const QString& n) { return f->name() == n; }))
        fieldNames_ = std::move(keptNames_);
    keptNames_.clear();
    // A first page shorter than pageSize is the whole result, whatever the count said. With
    // pageSize 100 and a total of 250, a full first page is followed by placeholders for sources
    // 100 to 249.
    const bool complete = !paged || int(result.rows.size()) < pageSize;
    rows_.reserve(complete ? result.rows.size() : size_t(std::max<qint64>(total, pageSize)));
    takeRows(result, 0);
    // The rest of the result waits for its pages (a count that grew or shrank since is read
    // as it comes).
    if (!complete)
        for (qint64 s = qint64(rows_.size()); s < total; ++s) {
            Row row;
            row.source = int(s);
            row.loaded = false;
            rows_.push_back(std::move(row));
            ++unloaded_;
        }
    state_ = State::Browse;
    modified_ = false;
    current_ = rows_.empty() ? -1 : 0;
    // On the first record bof_ is set at once, while eof_ waits for a next() that finds no row. An
    // empty result has both.
    bof_ = true;
    eof_ = rows_.empty();
    // Observers may read fields as soon as they hear of the reset. They find nulls here until
    // loadCurrent() brings in the first record.
    buffer_.assign(fields_.size(), std::nullopt);
    notify(DatasetChange::Kind::Reset);
    loadCurrent();
    if (afterOpen)
        afterOpen(*this);
}

void Dataset::takeRows(ResultSet& result, int firstSource)
{
    int source = firstSource;
    const size_t width = fields_.size();
    for (auto& values : result.rows) {
        // The server's rows have no places for calculated fields. Widening them with nulls lets
        // every field index be used on every row.
        if (values.size() != width)
            values.resize(width);
        // source is the row's position in the result as it was opened. It stays the same when rows
        // are inserted or deleted here, which is what lets readPage() find the row again.
        Row& row = rows_.emplace_back();
        row.values = std::move(values);
        row.source = source++;
    }
}

int Dataset::loadedCount() const
{
    return int(rows_.size()) - unloaded_;
}

void Dataset::ensureLoaded(int row)
{
    // Takes an index outside the list without complaint, as next() and prior() ask for the
    // neighbour before they know there is one.
    if (unloaded_ > 0 && row >= 0 && size_t(row) < rows_.size() && !rows_[size_t(row)].loaded)
        readPage(row);
}

// Needs removedSources_ sorted. With sources 3 and 7 deleted, source 5 now stands at 4 and source
// 10 at 8.
int Dataset::serverPosition(int source) const
{
    // Rows this dataset deleted on the server moved the later ones up by one each.
    return source - int(std::lower_bound(removedSources_.begin(), removedSources_.end(), source) -
                        removedSources_.begin());
}

void Dataset::readPage(int row)
{
    // Whole division finds the page's start: position 257 with a pageSize of 100 gives 200, so
    // rows 200 to 299 are read.
    const int start = serverPosition(rows_[size_t(row)].source) / pageSize * pageSize;
    // Pages fit together if the server orders the rows alike at each run, so a query opened in
    // pages should have an ORDER BY that leaves no ties.
    ResultSet page = connection_->query(pagedBase(sql_) + QString(" limit %1,%2").arg(start).arg(pageSize));
    // Rows inserted or deleted here since the open shift the positions, not the sources.
    int first = row;
    while (first > 0 &&
           (rows_[size_t(first - 1)].source < 0 || serverPosition(rows_[size_t(first - 1)].source) >= start))
        --first;
    for (size_t r = size_t(first); r < rows_.size(); ++r) {
        Row& target = rows_[size_t(r)];
        // A negative source marks a row that has no place in the server's result, so no value from
        // the page belongs to it.
        if (target.source < 0)
            continue;
        const int position = serverPosition(target.source);
        // Sources rise down the list, so the first row past the page ends the work.
        if (position >= start + pageSize)
            break;
        // A row already read keeps its values, which may carry changes not yet applied.
        if (target.loaded || position < start)
            continue;
        const size_t at = size_t(position - start);
        // A row the table lost since the open reads as blank rather than being asked for again.
        std::vector<std::optional<QString>> values =
            at < page.rows.size() ? std::move(page.rows[at]) : std::vector<std::optional<QString>>();
        values.resize(fields_.size());
        target.values = std::move(values);
        target.loaded = true;
        --unloaded_;
    }
}

// Reads everything from the first missing row on in one statement, however many pages that spans.
// The query runs before a row is touched, so when it throws the placeholders stay as they were and
// can be asked for again.
void Dataset::loadAll()
{
    if (unloaded_ == 0)
        return;
    int from = -1;
    for (const Row& row : rows_)
        if (!row.loaded) {
            from = serverPosition(row.source);
            break;
        }
    // LIMIT has no form for "all the rest", so the largest unsigned 64-bit number is given as the
    // row count.
    ResultSet rest =
        connection_->query(pagedBase(sql_) + QString(" limit %1,18446744073709551615").arg(from));
    for (Row& row : rows_) {
        if (row.loaded)
            continue;
        // The answer begins at `from`: when that is 100, the row at position 250 is element 150.
        // Rows in between that were read earlier are stepped over.
        const size_t at = size_t(serverPosition(row.source) - from);
        std::vector<std::optional<QString>> values =
            at < rest.rows.size() ? std::move(rest.rows[at]) : std::vector<std::optional<QString>>();
        values.resize(fields_.size());
        row.values = std::move(values);
        row.loaded = true;
    }
    unloaded_ = 0;
}

void Dataset::keepFields()
{
    // A close followed by an open comes here twice. The second time there are no fields, and the
    // table kept by the first must not be overwritten with an empty one.
    if (!fields_.empty())
        keptNames_ = std::move(fieldNames_);
    fieldNames_.clear();
    for (auto& f : fields_) {
        f->rebind(-1, f->type(), f->size()); // reads as null until its column comes back
        keptFields_.push_back(std::move(f));
    }
    fields_.clear();
}

std::unique_ptr<Field> Dataset::takeKeptField(const QString& name)
{
    // The first kept field of that name. A reopen over the same columns asks for them in the
    // order they were kept, so the search starts past the slots already taken (left empty until
    // the open drops them) and mostly ends at its first look.
    while (keptTaken_ < keptFields_.size() && !keptFields_[keptTaken_])
        ++keptTaken_;
    // Moving the pointer out empties the slot. When two columns share a name, the first one asked
    // for takes the first kept field and the second takes the next.
    for (size_t i = keptTaken_; i < keptFields_.size(); ++i) {
        std::unique_ptr<Field>& kept = keptFields_[i];
        if (kept && kept->name().compare(name, Qt::CaseInsensitive) == 0)
            return std::move(kept);
    }
    return nullptr;
}

void Dataset::dropTakenKeptFields()
{
    // Done after the open has placed its fields, not while it does, because keptTaken_ counts
    // slots and erasing them would shift it.
    std::erase(keptFields_, nullptr);
    keptTaken_ = 0;
}

ResultSet Dataset::release()
{
    ResultSet result;
    if (!active())
        return result;
    // Pages not read yet would otherwise be handed over as rows of nulls.
    loadAll();
    const size_t width = columns_.size();
    result.rows.reserve(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i) {
        // A record still being inserted was never posted, so it is left out. One being edited goes
        // out as it was before the edit, since its new values are in the buffer.
        if (state_ == State::Insert && int(i) == editRow_)
            continue;
        // Cutting to the server's columns drops the calculated fields, so the rows match the
        // column descriptions given with them.
        rows_[i].values.resize(width);
        result.rows.push_back(std::move(rows_[i].values));
    }
    result.columns = std::move(columns_);
    // Comes last because it clears what was moved from. rows_ still has its elements here, though
    // emptied, so the copy materialize() may make has a row to index.
    close();
    return result;
}

void Dataset::close()
{
    if (state_ == State::Inactive && fields_.empty())
        return;
    // Must come before rows_ is cleared, for a record read in place would otherwise be looked up
    // in an empty list. An open edit and pending cached changes are dropped here without being
    // written.
    materialize();
    notify(DatasetChange::Kind::AboutToReset);
    state_ = State::Inactive;
    rows_.clear();
    unloaded_ = 0;
    removedSources_.clear();
    deleted_.clear();
    buffer_.clear();
    keepFields();
    columns_.clear();
    current_ = -1;
    editRow_ = -1;
    eof_ = bof_ = true;
    modified_ = false;
    notify(DatasetChange::Kind::Reset);
}

void Dataset::execSql()
{
    if (!connection_)
        throw DatasetError(name_ + ": consulta sem conexão");
    connection_->execute(sql_);
}

void Dataset::refresh()
{
    // The place is remembered by number, not by key: if rows were added or removed before it on
    // the server, the cursor lands on a different record.
    const int at = recNo();
    // The views see one reset, not an empty dataset in between.
    notify(DatasetChange::Kind::AboutToReset);
    quiet_ = true;
    try {
        close();
        open();
    } catch (...) {
        quiet_ = false;
        // The views were told a reset was coming, so they must hear its end even when the query
        // failed and the dataset is left closed.
        notify(DatasetChange::Kind::Reset);
        throw;
    }
    quiet_ = false;
    notify(DatasetChange::Kind::Reset);
    // With the cursor on 10 and seven rows left it goes to 7. With none left setRecNo() gets 0 and
    // ignores it.
    if (at > 0)
        setRecNo(std::min(at, recordCount()));
}

void Dataset::loadCurrent()
{
    ensureLoaded(current_);
    const bool row = current_ >= 0 && size_t(current_) < rows_.size();
    const bool calculates = onCalcFields && !calcDecls_.empty() && !inEvent_;
    // A record that is merely browsed is read straight from its row, saving a copy at every move.
    // An edit or a calculation writes to the buffer, so those need a separate copy.
    bufferIsRow_ = row && state_ == State::Browse && !calculates &&
                   rows_[size_t(current_)].values.size() == fields_.size();
    if (bufferIsRow_) {
        // Read where the row keeps them.
    } else if (row) {
        buffer_ = rows_[size_t(current_)].values;
        buffer_.resize(fields_.size());
    } else {
        buffer_.assign(fields_.size(), std::nullopt);
    }
    // Calculated fields are filled before the notice goes out, so the views already read them.
    calc();
    notify(DatasetChange::Kind::CurrentChanged, current_);
    if (afterScroll && state_ == State::Browse)
        afterScroll(*this);
}

// Gives the current record a buffer of its own. Call it before writing to buffer_ and before rows_
// is cleared or loses the current row.
void Dataset::materialize()
{
    if (!bufferIsRow_)
        return;
    bufferIsRow_ = false;
    buffer_ = rows_[size_t(current_)].values;
    buffer_.resize(fields_.size());
}

void Dataset::calc()
{
    // While inEvent_ is set, fieldChanged() lets the handler assign without opening an edit, and a
    // calculation asked for from inside the handler is skipped instead of recursing. The flags go
    // back to what they were on a throw too.
    if (onCalcFields && !calcDecls_.empty() && !inEvent_) {
        // Working out the calculated fields changes nothing stored: the views are told once
        // by the caller, and the record is not marked as modified.
        inEvent_ = true;
        const bool wasQuiet = quiet_;
        const bool wasModified = modified_;
        quiet_ = true;
        try {
            onCalcFields(*this);
        } catch (...) {
            inEvent_ = false;
            quiet_ = wasQuiet;
            modified_ = wasModified;
            throw;
        }
        inEvent_ = false;
        quiet_ = wasQuiet;
        modified_ = wasModified;
    }
}

void Dataset::checkActive() const
{
    if (state_ == State::Inactive)
        throw DatasetError("Consulta fechada: " + name_);
}

void Dataset::checkBrowse()
{
    checkActive();
    // Moving away from a record posts it. If the post throws, the move is abandoned and the cursor
    // stays on the record in edit.
    if (state_ == State::Edit || state_ == State::Insert)
        post();
}

void Dataset::first()
{
    checkBrowse();
    scrolling();
    // The page is read before current_ changes, here and in the other moves, so a lost connection
    // leaves the cursor on the record it had.
    ensureLoaded(0);
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    loadCurrent();
}

void Dataset::last()
{
    checkBrowse();
    scrolling();
    ensureLoaded(int(rows_.size()) - 1);
    current_ = int(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.empty();
    loadCurrent();
}

void Dataset::next()
{
    checkBrowse();
    scrolling();
    ensureLoaded(current_ + 1);
    if (current_ + 1 < int(rows_.size())) {
        ++current_;
        bof_ = false;
        loadCurrent();
    } else {
        // The cursor stays on the last record and eof_ alone tells that the end was passed. Over
        // three rows, starting from the first, the third next() sets it, so a loop that tests it
        // visits every row once.
        eof_ = true;
    }
}

void Dataset::prior()
{
    checkBrowse();
    scrolling();
    ensureLoaded(current_ - 1);
    if (current_ > 0) {
        --current_;
        eof_ = false;
        loadCurrent();
    } else {
        bof_ = true;
    }
}

bool Dataset::isEmpty() const
{
    return rows_.empty();
}
int Dataset::recordCount() const
{
    // Rows of pages not read yet are counted too; loadedCount() leaves them out.
    return int(rows_.size());
}
int Dataset::recNo() const
{
    // Counts from 1, and gives 0 when there is no current record.
    return current_ + 1;
}

void Dataset::setRecNo(int recNo)
{
    checkBrowse();
    if (recNo < 1 || recNo > int(rows_.size()))
        return;
    // Going to the record already current skips beforeScroll, but loadCurrent() still runs, so the
    // current-record notice and afterScroll come again.
    if (recNo - 1 != current_)
        scrolling();
    ensureLoaded(recNo - 1);
    current_ = recNo - 1;
    bof_ = current_ == 0;
    eof_ = false;
    loadCurrent();
}

bool Dataset::locate(const QStringList& fields, const QStringList& values, bool caseInsensitive)
{
    checkBrowse();
    loadAll(); // a search looks at every row of the result
    std::vector<int> idx;
    for (const QString& f : fields) {
        Field* field = findField(f.trimmed());
        if (!field)
            return false;
        idx.push_back(field->index());
    }
    const auto cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int r = 0; r < int(rows_.size()); ++r) {
        bool all = true;
        for (size_t k = 0; k < idx.size() && all; ++k) {
            const auto& v = rows_[size_t(r)].values[size_t(idx[k])];
            // A field with no value given for it is searched for as an empty text.
            const QString want = k < size_t(values.size()) ? values[int(k)] : QString();
            // Compare as the field shows itself, so a date or number matches its screen text too.
            Field& f = *fields_[size_t(idx[k])];
            // Null compares as an empty text, so a search for "" finds both.
            const QString stored = v.value_or(QString());
            bool match = stored.compare(want, cs) == 0;
            if (!match && v &&
                (f.isNumeric() || f.type() == FieldType::Date || f.type() == FieldType::DateTime)) {
                // asString() reads the current record, so row r is put in its place for the
                // comparison. The record must have its own buffer first, or raw() would ignore the
                // exchange. This way a stored "12.50" is found by "12.50" as well as by "12,5".
                materialize();
                const auto saved = buffer_;
                buffer_ = rows_[size_t(r)].values;
                match = f.asString().compare(want, cs) == 0;
                buffer_ = saved;
            }
            all = match;
        }
        if (all) {
            if (r != current_)
                scrolling();
            current_ = r;
            bof_ = r == 0;
            eof_ = false;
            loadCurrent();
            return true;
        }
    }
    return false;
}

Field* Dataset::findField(const QString& name)
{
    // A few fields are read faster one by one than through a table.
    if (fields_.size() < 16) {
        for (auto& f : fields_)
            if (SameIgnoringCase(f->name(), name))
                return f.get();
        return nullptr;
    }
    // Built at the first search after the fields change. keepFields() and openResult() empty it
    // whenever the list of fields does.
    if (fieldNames_.empty()) {
        std::vector<QString> names;
        names.reserve(fields_.size());
        for (const auto& f : fields_)
            names.push_back(f->name());
        fieldNames_.assign(std::move(names));
    }
    const int position = fieldNames_.find(name);
    return position < 0 ? nullptr : fields_[size_t(position)].get();
}

Field& Dataset::fieldByName(const QString& name)
{
    if (Field* f = findField(name))
        return *f;
    throw FieldNotFound(QString("%1: Campo '%2' não encontrado").arg(name_, name));
}

QStringList Dataset::fieldNames() const
{
    QStringList names;
    for (const auto& f : fields_)
        names << f->name();
    return names;
}

void Dataset::addCalculatedField(const QString& name, FieldType type, int size)
{
    // Takes effect at the next open, when openResult() places the declared fields after the
    // server's columns.
    calcDecls_.push_back({name, type, size});
}

void Dataset::clearCalculatedFields()
{
    calcDecls_.clear();
}

const ColumnInfo* Dataset::columnInfo(int fieldIndex) const
{
    // A calculated field lies past the server's columns and gets null here.
    if (fieldIndex < 0 || size_t(fieldIndex) >= columns_.size())
        return nullptr;
    return &columns_[size_t(fieldIndex)];
}

std::optional<QString> Dataset::rawAt(int row, int fieldIndex) const
{
    // The current row comes from the buffer when it has one, so a view shows values typed but not
    // yet posted. A negative field index becomes a huge size_t and fails the range tests.
    if (row == current_ && !bufferIsRow_ && size_t(fieldIndex) < buffer_.size())
        return buffer_[size_t(fieldIndex)];
    if (row < 0 || size_t(row) >= rows_.size())
        return std::nullopt;
    if (!loadedForView(row))
        return std::nullopt;
    if (size_t(fieldIndex) >= rows_[size_t(row)].values.size())
        return std::nullopt;
    return rows_[size_t(row)].values[size_t(fieldIndex)];
}

std::optional<QString> Dataset::textAt(int row, int fieldIndex) const
{
    std::optional<QString> raw = rawAt(row, fieldIndex);
    // Gives the stored form, without the date and number formats or the onGetText that
    // displayTextAt() applies. Blob bytes alone are decoded.
    if (raw && fieldIndex >= 0 && size_t(fieldIndex) < fields_.size() &&
        fields_[size_t(fieldIndex)]->type() == FieldType::Blob)
        return TextFromStoredBytes(raw->toLatin1());
    return raw;
}

bool Dataset::loadedForView(int row) const
{
    if (rows_[size_t(row)].loaded)
        return true;
    // A grid paints what it can: a page that cannot be read shows blank and is tried again at
    // the next paint, while navigating to the row reports the failure.
    try {
        const_cast<Dataset*>(this)->ensureLoaded(row);
    } catch (const SqlError& e) {
        qWarning("%s: %s", qPrintable(name_), qPrintable(e.message()));
        return false;
    }
    return rows_[size_t(row)].loaded;
}

QString Dataset::displayTextAt(int row, int fieldIndex) const
{
    auto* self = const_cast<Dataset*>(this);
    if (row == current_)
        return self->field(fieldIndex).displayText();
    if (row < 0 || size_t(row) >= rows_.size())
        return {};
    if (!loadedForView(row))
        return {};
    // Another row is read through the fields: its values take the current record's place for
    // the moment, the views hearing nothing of it.
    // A current record read where its row keeps it has nothing to put back.
    const bool savedIsRow = bufferIsRow_;
    const auto saved = savedIsRow ? std::vector<std::optional<QString>>() : self->buffer_;
    const bool savedModified = modified_;
    const bool savedQuiet = quiet_;
    self->bufferIsRow_ = false;
    // The values change place but current_ does not. A handler run from here must go by the fields
    // it reads, since recNo() still names the current record.
    self->buffer_ = rows_[size_t(row)].values;
    self->buffer_.resize(fields_.size());
    self->quiet_ = true;
    QString text;
    try {
        Row& shown = self->rows_[size_t(row)];
        if (self->field(fieldIndex).calculated() && !shown.calculated) {
            // Worked out once per row and kept with it: a grid paints each cell many times.
            self->calc();
            for (const auto& f : fields_)
                if (f->calculated())
                    shown.values[size_t(f->index())] = self->buffer_[size_t(f->index())];
            // The mark lasts until recalculate() clears it.
            shown.calculated = true;
        }
        text = self->field(fieldIndex).displayText();
    } catch (...) {
        self->buffer_ = saved;
        self->bufferIsRow_ = savedIsRow;
        self->modified_ = savedModified;
        self->quiet_ = savedQuiet;
        throw;
    }
    self->buffer_ = saved;
    self->bufferIsRow_ = savedIsRow;
    self->modified_ = savedModified;
    self->quiet_ = savedQuiet;
    return text;
}

void Dataset::recalculate()
{
    if (state_ == State::Inactive)
        return;
    for (Row& row : rows_)
        row.calculated = false;
    calc();
    notify(DatasetChange::Kind::RowChanged, current_);
    // Names no single row, because calculated values anywhere in the list may differ now.
    notify(DatasetChange::Kind::RowChanged, -1);
}

void Dataset::fieldChanged(Field& field)
{
    checkActive();
    // A field kept from an earlier open whose column this query lacks has no place to store a
    // value.
    if (field.index() < 0)
        throw DatasetError(QString("%1: o campo '%2' não está na consulta aberta").arg(name_, field.name()));
    if (field.calculated() || inEvent_)
        return;
    // The first assignment to a browsed record starts its edit, so callers need not call edit()
    // themselves.
    if (state_ == State::Browse)
        edit();
}

void Dataset::edit()
{
    if (state_ == State::Edit || state_ == State::Insert)
        return;
    checkActive();
    // With no record to edit, the edit becomes an insert.
    if (rows_.empty()) {
        insert();
        return;
    }
    if (beforeEdit)
        beforeEdit(*this);
    // From here the buffer takes the changes while the row keeps the old values, which cancel()
    // goes back to and post() saves as the original. It comes after beforeEdit, so a handler that
    // throws leaves the record browsing.
    materialize();
    editRow_ = current_;
    state_ = State::Edit;
    if (afterEdit)
        afterEdit(*this);
}

void Dataset::scrolling()
{
    if (beforeScroll && state_ == State::Browse && !rows_.empty())
        beforeScroll(*this);
}

void Dataset::insert()
{
    checkActive();
    if (state_ == State::Edit || state_ == State::Insert)
        post();
    if (beforeInsert)
        beforeInsert(*this);
    Row row;
    row.values.assign(fields_.size(), std::nullopt);
    row.change = Row::Change::Inserted;
    // The new row goes right below the current one: from index 4 it takes 5, and in an empty list,
    // where current_ is -1, it takes 0.
    const int at = current_ < 0 ? 0 : current_ + 1;
    notify(DatasetChange::Kind::AboutToInsertRow, at);
    rows_.insert(rows_.begin() + at, std::move(row));
    current_ = at;
    editRow_ = at;
    // No copy of the previous record is needed, as the buffer is filled with nulls for the new
    // one.
    bufferIsRow_ = false;
    buffer_.assign(fields_.size(), std::nullopt);
    state_ = State::Insert;
    eof_ = bof_ = false;
    notify(DatasetChange::Kind::RowInserted, at);
    notify(DatasetChange::Kind::CurrentChanged, at);
    // Runs once the state is Insert, so the defaults it assigns go into this record without
    // starting another edit.
    if (onNewRecord)
        onNewRecord(*this);
    if (afterInsert)
        afterInsert(*this);
}

void Dataset::post()
{
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    if (unitOfWork && connection_ && !cachedUpdates && !readOnly) {
        // postUnit() turns unitOfWork off and calls post() again, which then passes this test and
        // does the work inside the transaction.
        postUnit();
        return;
    }
    if (beforePost)
        beforePost(*this); // may throw (silent abort) and leave the record in edit
    Row& row = rows_[size_t(editRow_)];
    const bool inserting = state_ == State::Insert;
    // The first change of a row read here keeps its values as read: its update goes by them.
    if (row.change != Row::Change::Inserted && row.original.empty())
        row.original = row.values;
    const auto previous = row.values;
    row.values = buffer_;
    // A row inserted under cachedUpdates and edited again keeps its Inserted mark, so
    // applyUpdates() sends one insert with the latest values.
    if (!inserting && row.change == Row::Change::None)
        row.change = Row::Change::Updated;
    if (!cachedUpdates && !readOnly) {
        try {
            writeRow(row);
        } catch (...) {
            // The row gets its earlier values back, while the buffer and the edit state are
            // untouched. What the user typed is still there to correct.
            row.values = previous;
            throw;
        }
    }
    // writeRow() may have filled in the key the server generated, and the fields must show it.
    buffer_ = row.values;
    state_ = State::Browse;
    const int posted = editRow_;
    // State and editRow_ are settled before anyone is told, so an observer or afterPost that
    // navigates does not post the same record again.
    editRow_ = -1;
    calc();
    notify(DatasetChange::Kind::RowChanged, posted);
    if (afterPost)
        afterPost(*this);
}

void Dataset::cancel()
{
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    const int row = editRow_;
    const bool inserted = state_ == State::Insert;
    // postUnit() compares this count to tell that a handler cancelled the record during the post.
    ++cancels_;
    // Browse before the views hear of the dropped row: a grid that moves its cursor on the
    // removal must not post the very row being cancelled.
    state_ = State::Browse;
    editRow_ = -1;
    if (inserted) {
        notify(DatasetChange::Kind::AboutToRemoveRow, row);
        rows_.erase(rows_.begin() + row);
        if (current_ >= int(rows_.size()))
            current_ = int(rows_.size()) - 1;
        notify(DatasetChange::Kind::RowRemoved, row);
    }
    eof_ = rows_.empty();
    // Loading from the row throws away the edited buffer, which is what undoes the changes.
    loadCurrent();
    if (!inserted)
        notify(DatasetChange::Kind::RowChanged, row);
    if (afterCancel)
        afterCancel(*this);
}

void Dataset::remove()
{
    // A record that was never posted has nothing on the server to delete.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (state_ == State::Edit)
        cancel();
    if (state_ == State::Inactive || rows_.empty())
        return;
    if (unitOfWork && connection_ && !cachedUpdates && !readOnly) {
        removeUnit();
        return;
    }
    if (beforeDelete)
        beforeDelete(*this);
    Row& row = rows_[size_t(current_)];
    if (cachedUpdates) {
        // A row inserted but not yet applied is unknown to the server, so it simply disappears.
        // Any other is kept in deleted_ for applyUpdates() to delete.
        if (row.change != Row::Change::Inserted) {
            row.change = Row::Change::Deleted;
            deleted_.push_back(row);
        }
    } else if (!readOnly) {
        row.change = Row::Change::Deleted;
        // The server deletes first. If it refuses, the exception leaves the row in the list.
        writeRow(row);
        // While pages are still unread, the gap this row leaves shifts the server's positions. Its
        // source is inserted in order because serverPosition() searches the list by halves.
        if (unloaded_ > 0 && row.source >= 0)
            removedSources_.insert(
                std::lower_bound(removedSources_.begin(), removedSources_.end(), row.source), row.source);
    }
    const int removed = current_;
    notify(DatasetChange::Kind::AboutToRemoveRow, removed);
    // The views hear of the removal with the removed record's values still current.
    materialize();
    rows_.erase(rows_.begin() + removed);
    // The next row moves up into the freed place. After the last one the cursor falls back to the
    // previous row, or to -1 when none is left.
    if (current_ >= int(rows_.size()))
        current_ = int(rows_.size()) - 1;
    eof_ = rows_.empty();
    notify(DatasetChange::Kind::RowRemoved, removed);
    loadCurrent();
    if (afterDelete)
        afterDelete(*this);
}

// The post of a unit of work. What the events write joins the transaction; on a failure the
// server rolls it all back, and the record goes back to what it held when the post began, so
// that the user's values are still there to correct and post again.
void Dataset::postUnit()
{
    const bool inserting = state_ == State::Insert;
    const int at = editRow_;
    // Copied before any event runs, with the row's change mark and original values, so that a
    // later post writes the same change again.
    const Row savedRow = rows_[size_t(at)];
    const auto savedBuffer = buffer_;
    const int cancelsBefore = cancels_;
    Transaction transaction(*connection_);
    try {
        // Turned off for the inner call alone. It is put back before the commit and on failure, or
        // later posts would run without their unit.
        unitOfWork = false;
        post();
        unitOfWork = true;
        transaction.commit();
    } catch (...) {
        unitOfWork = true;
        transaction.rollback();
        // An after-event may have reopened the dataset: then there is no record to restore. A
        // rule that cancelled the edit before refusing meant it: the record stays cancelled (and
        // a cancelled insert's place now holds another row, which must not be overwritten).
        if (cancels_ == cancelsBefore && state_ == State::Browse && at < int(rows_.size())) {
            // A post that failed at its own write is still in edit and needs nothing here. This
            // winds back one that had reached Browse, when afterPost or the commit failed: the
            // server undid the row, so the record must count as unposted again.
            rows_[size_t(at)] = savedRow;
            current_ = at;
            editRow_ = at;
            bufferIsRow_ = false;
            buffer_ = savedBuffer;
            state_ = inserting ? State::Insert : State::Edit;
            notify(DatasetChange::Kind::RowChanged, at);
        }
        throw;
    }
    // Outside the try on purpose: the unit is already committed, so a failure in this handler must
    // not roll back or restore anything.
    if (afterCommit)
        afterCommit(*this);
}

void Dataset::removeUnit()
{
    Transaction transaction(*connection_);
    const int before = recordCount();
    try {
        unitOfWork = false;
        remove();
        unitOfWork = true;
        transaction.commit();
    } catch (...) {
        unitOfWork = true;
        transaction.rollback();
        // The row left the list before the after-event failed: read the list again, so it
        // shows what the server still holds.
        if (recordCount() != before && active()) {
            // A failure of the rereading is swallowed so that the caller gets the error that
            // stopped the removal, thrown again below.
            try {
                refresh();
            } catch (...) {
            }
        }
        throw;
    }
}

void Dataset::applyUpdates()
{
    if (state_ == State::Edit || state_ == State::Insert)
        post();
    if (deleted_.empty() &&
        std::none_of(rows_.begin(), rows_.end(), [](const Row& r) { return r.change != Row::Change::None; }))
        return;
    if (!connection_)
        throw DatasetError(name_ + ": consulta sem conexão");
    // Every pending change is written in one transaction. Should one fail, the server forgets the
    // others and the rows keep their pending marks, so nothing is half written and the user's
    // changes are not lost: they can be applied again once the cause is mended.
    const auto savedRows = rows_;
    const auto savedDeleted = deleted_;
    try {
        RunInTransaction(*connection_, [&] {
            // Starts from the saved marks at each run of this block, since writeRow() clears a
            // row's mark as it goes and a second run would otherwise skip rows.
            rows_ = savedRows;
            deleted_ = savedDeleted;
            // Deletes go before inserts and updates, so a unique value held by a deleted row is
            // free for the row that takes it over.
            for (Row& row : deleted_)
                writeRow(row);
            for (Row& row : rows_)
                if (row.change != Row::Change::None)
                    writeRow(row);
        });
    } catch (...) {
        rows_ = savedRows;
        deleted_ = savedDeleted;
        throw;
    }
    deleted_.clear();
    // The rows now hold generated keys, and the current record has to be loaded again to show
    // them.
    loadCurrent();
}

void Dataset::cancelUpdates()
{
    deleted_.clear();
    refresh();
}

QString Dataset::tableForUpdates() const
{
    if (!updateTable.isEmpty())
        return updateTable;
    // Without updateTable the first column that comes from a table decides. For a join that writes
    // to another of its tables, updateTable must be set.
    for (const auto& c : columns_)
        if (!c.table.isEmpty())
            return c.table.toLower();
    return {};
}

QString Dataset::keyColumn() const
{
    // A column named recno is preferred even when it is not flagged as the primary key; after it
    // comes the first primary-key column in the query's order.
    for (const auto& c : columns_)
        if (c.name.compare("recno", Qt::CaseInsensitive) == 0)
            return c.name;
    for (const auto& c : columns_)
        if (c.flags & PRI_KEY_FLAG)
            return c.name;
    return {};
}

void Dataset::writeRow(Row& row)
{
    const QString table = tableForUpdates();
    if (table.isEmpty() || !connection_)
        throw DatasetError(QString("%1: não sei em que tabela gravar").arg(name_));
    // Numbers and dates go quoted as well, as '12.50', and the server converts them. Bytes need
    // the hexadecimal form, since a quoted text would pass through the connection's character set.
    auto literal = [this](int column, const std::optional<QString>& v) {
        if (!v)
            return QString("NULL");
        if (columns_[size_t(column)].binary)
            return SqlBytesLiteral(v->toLatin1());
        return "'" + EscapeSqlText(*v) + "'";
    };
    const QString key = keyColumn();
    int keyIndex = -1;
    for (int i = 0; i < int(columns_.size()); ++i)
        if (columns_[size_t(i)].name == key)
            keyIndex = i;
    auto whereKey = [&]() {
        if (keyIndex < 0)
            throw DatasetError(QString("%1: tabela %2 sem chave para gravar").arg(name_, table));
        // The row is found by the key as it was read. When recno changes from 5 to 8, the update
        // sets 8 where recno is 5.
        const auto& read = row.original.empty() ? row.values : row.original;
        return " where `" + key + "`=" + literal(keyIndex, read[size_t(keyIndex)]);
    };

    switch (row.change) {
    case Row::Change::None:
        return;
    case Row::Change::Deleted:
        connection_->execute("delete from " + table + whereKey());
        break;
    case Row::Change::Updated: {
        QStringList sets;
        for (int i = 0; i < int(columns_.size()) && !row.original.empty(); ++i) {
            // A column without a table is an expression of the query, and there is nothing to
            // store it in.
            if (columns_[size_t(i)].table.isEmpty())
                continue;
            if (row.values[size_t(i)] != row.original[size_t(i)])
                sets << "`" + columns_[size_t(i)].name + "`=" + literal(i, row.values[size_t(i)]);
        }
        // When nothing differs from what was read, no statement is sent, and the row still counts
        // as stored.
        if (!sets.isEmpty())
            connection_->execute("update " + table + " set " + sets.join(",") + whereKey());
        break;
    }
    case Row::Change::Inserted: {
        // The lists are written straight into their texts, not as a list of pieces joined after.
        QString names, values;
        for (int i = 0; i < int(columns_.size()); ++i) {
            const std::optional<QString>& value = row.values[size_t(i)];
            // Null columns are left out of the insert, so the table's own defaults apply to them.
            if (columns_[size_t(i)].table.isEmpty() || !value)
                continue;
            if (!names.isEmpty()) {
                names += u',';
                values += u',';
            }
            names += u'`';
            names += columns_[size_t(i)].name;
            names += u'`';
            if (columns_[size_t(i)].binary) {
                values += SqlBytesLiteral(value->toLatin1());
            } else {
                values += u'\'';
                values += EscapeSqlText(*value);
                values += u'\'';
            }
        }
        const quint64 id = insertRow(row, names.isEmpty() ? "insert into " + table + " () values ()"
                                                          : "insert into " + table + " (" + names +
                                                                ") values (" + values + ")");
        // The generated id fills a key that was left null. A key given by the caller stays, and an
        // id of 0 means none was generated.
        if (keyIndex >= 0 && !row.values[size_t(keyIndex)] && id)
            row.values[size_t(keyIndex)] = QString::number(id);
        break;
    }
    }
    // Reached when the statement succeeded. After a throw the mark and the original values remain
    // for another try.
    row.change = Row::Change::None;
    row.original.clear(); // as stored now
}

quint64 Dataset::insertRow(Row& row, const QString& sql)
{
    // The dataset's own table of keys takes precedence over the connection's.
    const QString keys = postingKeyTable.isEmpty() ? connection_->postingKeyTable : postingKeyTable;
    // Inside the caller's unit the unit is the posting: the row simply joins it.
    if (keys.isEmpty() || connection_->inTransaction()) {
        connection_->execute(sql);
        return connection_->lastInsertId();
    }
    // The key stays with the row until the posting is known to have succeeded, so a repeated
    // attempt carries the same key and can be recognized as the same posting.
    if (row.postingKey.isEmpty())
        row.postingKey = NewPostingKey();
    const PostingResult r =
        RunKeyedPosting(*connection_, {keys, row.postingKey, "Registro " + tableForUpdates(), {}, {}}, [&] {
            connection_->execute(sql);
            // The id travels as the posting's reference text, and is read back from the result as
            // a number once the row is posted.
            return QString::number(connection_->lastInsertId());
        });
    if (r.posted()) {
        row.postingKey.clear();
        return r.reference.toULongLong();
    }
    if (r.state == PostingState::Unknown)
        throw PostingUncertain(
            r.failure ? r.failure->number() : 2013,
            "A conexão com o servidor caiu e não foi possível saber se o registro foi gravado; "
            "gravar de novo não grava duas vezes (" +
                (r.failure ? r.failure->message() : QString()) + ")");
    // The message must name the table of keys itself. When that table is absent the row is
    // inserted without a key, while any other missing table is an error for the caller.
    if (r.failure && r.failure->isMissingTable() &&
        r.failure->message().contains(keys, Qt::CaseInsensitive)) {
        connection_->execute(sql);
        return connection_->lastInsertId();
    }
    if (r.failure)
        throw *r.failure;
    throw SqlError(2013, "O registro não foi gravado");
}

void Dataset::addObserver(void* key, Observer observer)
{
    observers_.emplace_back(key, std::move(observer));
}

void Dataset::removeObserver(void* key)
{
    // Removes everything registered under this key.
    std::erase_if(observers_, [key](const auto& o) { return o.first == key; });
}

void Dataset::disableControls()
{
    ++controlsDisabled_;
}

void Dataset::enableControls()
{
    // Calls nest: two disableControls() need two enableControls() before the views hear anything,
    // and a surplus enable is ignored.
    if (controlsDisabled_ == 0 || --controlsDisabled_ > 0)
        return;
    const bool rows = missedRows_, cursor = missedCursor_;
    // Cleared before the notices go out, since an observer may disable the controls again and
    // gather new misses.
    missedRows_ = missedCursor_ = false;
    if (rows) {
        // The views' reset reads the rows as they are now and puts them on the current one.
        notify(DatasetChange::Kind::AboutToReset);
        notify(DatasetChange::Kind::Reset);
    } else if (cursor) {
        // A loop of 500 next() calls with the controls disabled ends in this single notice.
        notify(DatasetChange::Kind::CurrentChanged, active() ? current_ : -1);
    }
}

void Dataset::notify(DatasetChange::Kind kind, int row, int field)
{
    // A quiet dataset drops notices without a trace, and whoever made it quiet tells the views
    // afterwards. Disabled controls, below, remember that something was missed.
    if (observers_.empty() || (quiet_ && kind != DatasetChange::Kind::Destroyed))
        return;
    if (controlsDisabled_ > 0 && kind != DatasetChange::Kind::Destroyed) {
        if (kind == DatasetChange::Kind::CurrentChanged)
            missedCursor_ = true;
        else
            missedRows_ = true;
        return;
    }
    // An observer may remove itself (a model told of the dataset's end), so walk a copy.
    const auto observers = observers_;
    // Because the copy is walked, an observer removed by another during the round still gets this
    // one notice.
    for (const auto& o : observers)
        o.second(DatasetChange{kind, row, field});
}
