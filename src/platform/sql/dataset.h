#pragma once

#include "platform/sql/case_folded_names.h"
#include "platform/sql/connection.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Dataset;

enum class FieldType {
    String,
    Memo,
    SmallInt,
    Integer,
    LargeInt,
    Float,
    Date,
    DateTime,
    Time,
    Blob,
    Boolean
};

// Text kept in a binary column (a memo stored as a blob): UTF-8, or Windows-1252 for old rows
// whose bytes are not valid UTF-8.
QString TextFromStoredBytes(const QByteArray& bytes);

// One field of the current record of a dataset. Values are held as nullable texts in the
// server's own form ('yyyy-mm-dd', '2024-12-31 10:00:00', '1234.5'); the accessors convert.
// A binary column (FieldType::Blob) holds its bytes, read and written through asBytes/setAsBytes.
//
// A field belongs to its dataset for the dataset's whole life: closing, reopening and refreshing
// keep the same Field object (matched by name), with its handlers, so a form may hold a
// reference and set its handlers once. While the dataset is closed, or when a reopened query no
// longer has the column, the field reads as null.
class Field
{
public:
    Field(Dataset& owner, int index, QString name, FieldType type, int size, bool calculated);

    // A dataset over a wide reading makes and drops its fields by the hundred at every open: the
    // memory of the dropped ones is kept for the next ones made on the same thread, instead of
    // going back to the heap and out of it again.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

    const QString& name() const { return name_; }
    FieldType type() const { return type_; }
    int size() const { return size_; } // text length; 0 for numbers, dates and blobs
    bool calculated() const { return calculated_; }
    bool isNumeric() const;
    int index() const { return index_; }
    // The field class name of the original component set, lower-cased and without its first
    // letter and "field": string, integer, smallint, largeint, float, date, datetime, time, memo, blob.
    QString typeText() const;

    bool isNull() const;
    QString asString() const; // raw text; dates as dd/MM/yyyy, numbers with a point
    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    QDateTime asDateTime() const;
    QDate asDate() const;
    bool asBoolean() const;
    QByteArray asBytes() const; // a binary column's bytes; a text column's UTF-8
    QVariant value() const;
    QString displayText() const; // through OnGetText when set

    void setAsString(const QString& text); // through OnSetText when set, then OnValidate
    void setAsInteger(qint64 value);
    void setAsFloat(double value);
    void setAsDateTime(const QDateTime& value);
    void setAsDate(const QDate& value);
    void setValue(const QVariant& value);
    void setAsBytes(const QByteArray& bytes);
    void clear(); // set null

    // Writes the stored text directly, bypassing the events (used by the dataset itself).
    void setRaw(const std::optional<QString>& raw);
    const std::optional<QString>& raw() const;

    QString origin; // free text tag, as the original component's Origin

    std::function<void(Field&)> onValidate;
    std::function<void(Field&, const QString&)> onSetText;
    std::function<void(Field&, QString&, bool displayText)> onGetText;

private:
    friend class Dataset;
    void assign(const std::optional<QString>& raw);
    void rebind(int index, FieldType type, int size);

    Dataset& owner_;
    int index_;
    QString name_;
    FieldType type_;
    int size_;
    bool calculated_;
};

// What a dataset tells the grid models that show it. The "about to" notices come before the
// rows change, as Qt's models need; `row` is 0-based, `field` -1 for a whole row.
struct DatasetChange
{
    enum class Kind {
        AboutToReset,
        Reset, // opened, closed, refreshed: everything may differ
        AboutToInsertRow,
        RowInserted,
        AboutToRemoveRow,
        RowRemoved,
        RowChanged,     // values of `row` changed (field: which one, or -1); row -1: every row
        CurrentChanged, // the current record moved to `row` (-1: none)
        Destroyed,      // the dataset is going away: forget it
    };
    Kind kind;
    int row = -1;
    int field = -1;
};

// A query over one connection, in the manner of a designed query component: SQL text,
// open/close/exec, navigation, editing with post/cancel/delete and the dataset events.
// Posting writes the row back to the single table of the query by its key column ("recno",
// or the table's primary key); with cached updates the changes wait for applyUpdates(),
// which writes them all in one transaction.
class Dataset
{
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit Dataset(Connection* connection = nullptr, QString name = {});
    ~Dataset();
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;

    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    Connection* connection() const { return connection_; }
    void setConnection(Connection* connection) { connection_ = connection; }

    const QString& sql() const { return sql_; }
    void setSql(const QString& sql);

    bool cachedUpdates = false;
    bool readOnly = false;
    // Post and delete as one unit of work: the before-event, the row's write and the
    // after-event (with whatever they write on the same connection) run in one transaction.
    // When any of them fails or aborts, nothing of it stays on the server and the record is
    // left as it was before the post or delete (a posted row back in edit or insert).
    bool unitOfWork = false;
    // The table of posted keys (platform/sql/posting_key.h); empty: the connection's. With one, a new row is
    // written under a key of its own, kept until the row is written: after a lost reply the
    // server is asked whether the row is there, and posting again never writes a second row.
    // A database without that table writes the row as before.
    QString postingKeyTable;
    // Rows read per page; 0 reads the whole result on open. With pages, open() counts the
    // result and reads its first page only; the other pages are read when a record, a grid
    // cell or a search first needs them, so a list over a large table costs what it shows.
    // A query that ends in its own LIMIT is read whole, as it is already bounded. Rows this
    // dataset deletes are allowed for; a row it inserts, or edits so that it sorts elsewhere,
    // shifts the pages not yet read by one on the server, so a list that must stay exact after
    // such a change is refreshed.
    int pageSize = 0;
    // A reading sent again and again with other texts (one per sale, say), whole: kept prepared
    // on the server (Connection::queryKept). A paged reading goes as before.
    bool keptReading = false;
    // The table posts write to; found from the SQL when empty.
    QString updateTable;

    void open(); // throws SqlError
    // Opens over rows already read (on this thread or another, on any connection), as if the
    // query had given them: the fields from their columns, the cursor on the first row. Posts
    // still go to this dataset's connection.
    void open(ResultSet result);
    // Closes the dataset and hands over its rows as it holds them, with the columns as read: the
    // pages not read yet are read first; calculated fields, and the changes of a record not posted,
    // are left out.
    ResultSet release();
    void close();
    bool active() const { return state_ != State::Inactive; }
    void execSql(); // runs the SQL text as a statement; throws SqlError
    void refresh(); // reopens and returns to the same record number

    // Navigation
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const;
    int recordCount() const;
    int recNo() const; // 1-based, 0 when empty
    void setRecNo(int recNo);
    bool locate(const QStringList& fields, const QStringList& values, bool caseInsensitive = true);

    // Fields
    int fieldCount() const { return int(fields_.size()); }
    Field& field(int index) { return *fields_.at(index); }
    const Field& field(int index) const { return *fields_.at(index); }
    Field* findField(const QString& name);
    Field& fieldByName(const QString& name); // throws FieldNotFound with a readable text
    QStringList fieldNames() const;
    // Declares a calculated field before opening; filled by onCalcFields for each record.
    void addCalculatedField(const QString& name, FieldType type, int size = 0);
    // Forgets the calculated fields declared (the dataset is closed), for a query reused on
    // another table.
    void clearCalculatedFields();

    // Editing
    State state() const { return state_; }
    void edit();
    void insert();
    void append() { insert(); }
    void post(); // throws SqlError when the write fails
    void cancel();
    void remove(); // the current record (Delete)
    void applyUpdates();
    void cancelUpdates();
    bool modified() const { return modified_; }

    // Events
    std::function<void(Dataset&)> beforeInsert; // may throw (silent abort): nothing is added
    std::function<void(Dataset&)> afterInsert;  // after onNewRecord, the new row in insert
    std::function<void(Dataset&)> beforeEdit;   // may throw (silent abort): the row stays browsed
    std::function<void(Dataset&)> afterEdit;
    std::function<void(Dataset&)> afterCancel;
    // Before the cursor moves to another record (may throw: the cursor stays).
    std::function<void(Dataset&)> beforeScroll;
    std::function<void(Dataset&)> beforePost;
    std::function<void(Dataset&)> afterPost;
    // After the unit of work of a post (see unitOfWork) committed: what may only be said once
    // the change is surely stored ("saved") goes here, never in afterPost.
    std::function<void(Dataset&)> afterCommit;
    std::function<void(Dataset&)> beforeDelete;
    std::function<void(Dataset&)> afterDelete;
    std::function<void(Dataset&)> onNewRecord;
    std::function<void(Dataset&)> onCalcFields;
    std::function<void(Dataset&)> afterScroll;
    std::function<void(Dataset&)> afterOpen;

    // Observers for grid models (one per model).
    using Observer = std::function<void(const DatasetChange&)>;
    void addObserver(void* key, Observer observer);
    void removeObserver(void* key);
    // While code walks the dataset in a batch, its views (grids) stop following: they hear
    // nothing until the last enableControls(), and then once, of all that changed (the cursor
    // alone, or everything). Nested calls count; an enable without a disable does nothing.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return controlsDisabled_ > 0; }

    // The server type description of the column, as read on open.
    const ColumnInfo* columnInfo(int fieldIndex) const;
    // Stored value of any row (0-based) without moving the cursor, for grid models.
    std::optional<QString> rawAt(int row, int fieldIndex) const;
    // As rawAt, with a binary column's bytes read as text (TextFromStoredBytes).
    std::optional<QString> textAt(int row, int fieldIndex) const;
    // The text of a field of any row; a calculated field is worked out for that row.
    QString displayTextAt(int row, int fieldIndex) const;
    // Rows read from the server so far (all of them unless the dataset reads in pages).
    int loadedCount() const;
    // Runs the calculated fields of the current record again, after something they read
    // outside the record changed.
    void recalculate();

private:
    friend class Field;
    struct Row
    {
        std::vector<std::optional<QString>> values;
        enum class Change { None, Updated, Inserted, Deleted } change = Change::None;
        // The values as read, for the key and the changed columns of its update; kept from the
        // row's first post here on (empty: the values are still those read or last written, and
        // a row inserted here has none until it is written).
        std::vector<std::optional<QString>> original;
        // Position in the query's result, for a row still to be read from its page (-1: a row
        // inserted here).
        int source = -1;
        bool loaded = true;
        bool calculated = false; // its calculated fields were worked out for a view
        QString postingKey;      // the key its insert goes under, kept across tries
    };

    void fieldChanged(Field& field);
    void scrolling();
    void postUnit();
    void removeUnit();
    void loadCurrent();
    // buffer_ given the current record's values where they are still read from its row.
    void materialize();
    void calc();
    void notify(DatasetChange::Kind kind, int row = -1, int field = -1);
    // Runs the insert of a new row; its new id when the server gave one.
    quint64 insertRow(Row& row, const QString& sql);
    void moveCurrent(int row);
    std::unique_ptr<Field> takeKeptField(const QString& name);
    void dropTakenKeptFields();
    void keepFields();
    void writeRow(Row& row);
    QString keyColumn() const;
    QString tableForUpdates() const;
    void checkBrowse();
    void checkActive() const;
    static bool pageable(const QString& sql);
    void ensureLoaded(int row);
    bool loadedForView(int row) const;
    void loadAll();
    void readPage(int row);
    int serverPosition(int source) const;
    void takeRows(ResultSet& result, int firstSource);
    void openResult(ResultSet result, bool paged, qint64 total);

    QString name_;
    Connection* connection_ = nullptr;
    QString sql_;
    State state_ = State::Inactive;
    std::vector<std::unique_ptr<Field>> fields_;
    // The names of a wide record's fields, formed at the first lookup after an open (a short
    // record is searched name by name).
    CaseFoldedNames fieldNames_;
    // The names table of the fields last kept, for an open that brings back the same names.
    CaseFoldedNames keptNames_;
    // Fields of an earlier open that the current one does not show (or all of them while
    // closed): kept alive so references and handlers survive until the column comes back.
    std::vector<std::unique_ptr<Field>> keptFields_;
    size_t keptTaken_ = 0; // the kept slots before it were all taken by the open under way
    std::vector<ColumnInfo> columns_;
    struct CalcDecl
    {
        QString name;
        FieldType type;
        int size;
    };
    std::vector<CalcDecl> calcDecls_;
    std::vector<Row> rows_;
    int unloaded_ = 0;                           // rows of the result not read yet
    std::vector<int> removedSources_;            // sources of rows deleted on the server, sorted
    std::vector<Row> deleted_;                   // removed under cached updates, written by applyUpdates
    std::vector<std::optional<QString>> buffer_; // the current record's values while browsing or editing
    // Browsing a record of a row as read, without calculated fields to work out: its values are
    // read where the row keeps them, and buffer_ holds none of them until a change needs it (a walk
    // over wide rows copied every value of each row it passed, two atomic counts a value).
    bool bufferIsRow_ = false;
    int current_ = -1;
    int editRow_ = -1;
    int cancels_ = 0; // edits and inserts cancelled so far: a post's rules may cancel their own
    bool eof_ = true;
    bool bof_ = true;
    bool modified_ = false;
    bool inEvent_ = false;
    bool quiet_ = false; // views are told once, around a refresh
    std::vector<std::pair<void*, Observer>> observers_;
    int controlsDisabled_ = 0;
    // What the views missed while their controls were disabled.
    bool missedCursor_ = false;
    bool missedRows_ = false;
};

// Disables a dataset's controls for its lifetime (the views follow again when it goes).
class DisabledControls
{
public:
    explicit DisabledControls(Dataset& dataset) : dataset_(dataset) { dataset_.disableControls(); }
    ~DisabledControls() { dataset_.enableControls(); }
    DisabledControls(const DisabledControls&) = delete;
    DisabledControls& operator=(const DisabledControls&) = delete;

private:
    Dataset& dataset_;
};

// A dataset over rows the caller keeps, without a copy of them: they are the dataset's while it
// lives, and back in `rows` when it goes (Dataset::release).
class DatasetOverRows
{
public:
    explicit DatasetOverRows(ResultSet& rows) : rows_(rows) { dataset.open(std::move(rows)); }
    ~DatasetOverRows() { rows_ = dataset.release(); }
    DatasetOverRows(const DatasetOverRows&) = delete;
    DatasetOverRows& operator=(const DatasetOverRows&) = delete;

    Dataset dataset;

private:
    ResultSet& rows_;
};

// Maps the client library's column type to a field type.
FieldType FieldTypeFromColumn(const ColumnInfo& column);
