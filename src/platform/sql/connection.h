#pragma once

#include "platform/sql/sql_error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct st_mysql;
struct st_mysql_res;
class ReadAhead;

// One column of a result set as the server described it.
struct ColumnInfo
{
    QString name;
    QString table;      // original table name, empty for expressions
    int type = 0;       // enum_field_types of the client library
    unsigned flags = 0; // NOT_NULL_FLAG, PRI_KEY_FLAG, AUTO_INCREMENT_FLAG, BINARY_FLAG, ...
    int length = 0;     // declared length in characters for text columns
    int decimals = 0;
    bool binary = false; // bytes, not text (blob, binary, varbinary): values hold one char per byte
};

// A fully read result set: column descriptions and rows of nullable texts. A binary column's
// value holds its bytes one per character (Latin-1), so no byte is lost to a text decoding.
struct ResultSet
{
    std::vector<ColumnInfo> columns;
    std::vector<std::vector<std::optional<QString>>> rows;
};

// A value for a statement's ? mark. A text goes as its UTF-8 bytes, which the server reads in the
// connection's character set (a null QString is an empty text, as between quotes). Bytes
// (`SqlParameter::bytes`) are for a binary column, such as a note's XML in a blob: they go with
// no character set, so the server stores them as they are, without reading them as text first.
class SqlParameter
{
public:
    SqlParameter(const QString& text) : value_(text.toUtf8()) {}
    SqlParameter(const char* text) : SqlParameter(QString::fromUtf8(text)) {}
    static SqlParameter bytes(QByteArray value) { return SqlParameter(std::move(value), true); }

    const QByteArray& value() const { return value_; }
    bool isBytes() const { return bytes_; }

private:
    SqlParameter(QByteArray value, bool bytes) : value_(std::move(value)), bytes_(bytes) {}
    QByteArray value_;
    bool bytes_ = false;
};

// A connection to a MariaDB server over Connector/C. Settings are plain properties, as on a
// designed connection component; connect() applies them. Every connection uses utf8mb4 and
// a lenient session sql_mode, since the system's SQL writes '' into number and date columns.
class Connection
{
public:
    explicit Connection(QString name = {});
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& name() const { return name_; }

    QString hostName;
    QString database;
    QString user;
    QString password;
    int port = 0; // 0: the process-wide default port (3306 unless set)
    QString protocol = "mysql-4.1";
    bool readOnly = false;
    // The table of posted keys under which the datasets of this connection add their rows
    // (platform/sql/posting_key.h); empty: none.
    QString postingKeyTable;

    // Called after every successful connect (the AfterConnect event).
    std::function<void(Connection&)> afterConnect;

    // Points this connection at the server, database and account of `other` (a connection of its
    // own to the same place); what is open stays open until the next connect.
    void copySettingsFrom(const Connection& other);

    void connect(); // throws SqlError; does nothing when already connected
    void disconnect();
    // Points this connection at another database of the same server and account. An open session
    // goes on there at once, as a new session made there would stand (a session number and a mark
    // of its own, so nothing known of the one before is taken for it), when it holds nothing a new
    // session would not: no unit of work, no statement or reading in flight or held ahead, nothing
    // kept prepared, no test fault armed, and no afterConnect to run. Any other is closed, and the
    // next connect opens it there; so is one the server will not move (the next connect then meets
    // the refusal).
    void useDatabase(const QString& name);
    bool connected() const;
    // The number of the session open on this connection, never given twice in this process (0 when
    // none is open): what is known of a session (the database a "use" moved it to) is known of it,
    // not of the connection's address, which a connection made later may take.
    quint64 sessionNumber() const { return sessionNumber_; }

    // Transactions, for the transaction guard (platform/sql/transaction.h); callers use the guard.
    // Inside a transaction nothing reconnects: a lost connection ends the unit with
    // TransactionLost, and after a deadlock (which the server rolled back) no further statement
    // runs until the unit has ended, since it would otherwise run in autocommit. Any other
    // failure of a statement inside the unit fails it too, whether or not a caller catches it:
    // the next statement and the commit throw TransactionFailed, and nothing is written.
    // A caller that must go on after a refused statement says so with TolerateRefusal.
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();
    bool inTransaction() const { return transactionDepth_ > 0; }
    int transactionDepth() const { return transactionDepth_; }
    // Marks the open unit of work with a name (a lock it holds, say): true the first time the unit
    // is marked so, false after. Outside a unit nothing is kept, and it is always true. The marks
    // end with the unit.
    bool markInUnit(const QString& mark);

    // Runs a statement that returns no rows; returns the affected row count.
    quint64 execute(const QString& sql);
    // The same for a statement whose ? marks take these texts, in order, as bound parameters (a
    // null QString is an empty text, as between quotes): a large text, such as a note's XML,
    // reaches the server as its UTF-8 bytes, never escaped into the statement's text.
    quint64 execute(const QString& sql, const QStringList& parameters);
    // The same with values that may be bytes; a braced list of values comes here.
    quint64 execute(const QString& sql, const std::vector<SqlParameter>& parameters);
    quint64 execute(const QString& sql, std::initializer_list<SqlParameter> parameters)
    {
        return execute(sql, std::vector<SqlParameter>(parameters));
    }
    // The same for a statement run again and again with other values (a note's row stored at every
    // sale, say): the server keeps it prepared on this session, and each run sends the values alone.
    quint64 executeKept(const QString& sql, const std::vector<SqlParameter>& parameters);
    quint64 executeKept(const QString& sql, std::initializer_list<SqlParameter> parameters)
    {
        return executeKept(sql, std::vector<SqlParameter>(parameters));
    }
    // Sends a statement that returns no rows and goes on without waiting for its answer, so the
    // server runs it while the caller works (a note is signed, say). The answer is read before
    // anything else goes on this connection, before its unit of work ends, or by settle(); then
    // `onAnswer` gets the affected row count, and a refusal throws there as execute() would have
    // thrown it, failing the open unit (a refusal read late is never one a caller said it goes on
    // after). Under a TolerateRefusal the statement runs as execute() runs it.
    void executeDeferred(const QString& sql, std::function<void(quint64)> onAnswer = {});
    // The same for a reading without side effects (no lock taken, no named lock) whose rows the
    // caller needs a while later: sent now, so the server reads what it reads at this moment, and
    // its rows handed to `onRows` when its answer is read (as executeDeferred's: before anything
    // else goes on this connection, before its unit of work ends, or by settle()); a refusal
    // throws there as query() would have thrown it. Under a TolerateRefusal it runs as query() runs
    // it, `onRows` at once.
    void queryDeferred(const QString& sql, std::function<void(ResultSet)> onRows);
    // Runs statements that return no rows (inserts, updates, deletes; each whole, without its closing
    // semicolon) one after the other in a single exchange: the server takes them as one compound
    // statement, so the first one it refuses ends the run there and those after it never run, as
    // when each is sent once the one before has answered; the refusal throws as execute() throws it.
    // A statement given `refusedWithoutRows` that affects no row is refused there, with that text (an
    // SqlError numbered 0); one given `whenNoRows` that affects no row is followed there by that
    // statement (not both on one statement). With `last` TableMayBeMissing, the last statement refused
    // because its table is not there leaves the unit whole, as under a TolerateRefusal of a missing table,
    // and the answer is false; otherwise it is true. While a test has faults armed the statements go one
    // exchange each, where execute() meets the faults.
    // A statement given `kept` runs, inside a unit of work, as the server keeps it prepared under its
    // shape (its texts as markers, as queryKept() keeps a reading): the shape is prepared on this
    // session the first time, and each run after sends its texts alone, so the server no longer
    // reads the whole statement at every run. One whose shape the server will not prepare goes
    // as written.
    struct InTurn
    {
        QString sql;
        QString refusedWithoutRows = {};
        QString whenNoRows = {};
        bool kept = false;
    };
    enum class LastStatement { Required, TableMayBeMissing };
    bool executeInTurn(const std::vector<InTurn>& statements, LastStatement last = LastStatement::Required);
    // The same, and when every statement has run the unit of work open on this connection commits
    // in that exchange: its commit() has nothing left to send, and nothing the unit does after
    // this can undo it (a statement sent before the unit ends is refused with PlatformError, and
    // its rollback is empty). A reply lost under it leaves the outcome unknown, as a lost reply to
    // a commit does: it is reported as an SqlError, never as a lost unit. A last statement refused
    // for its missing table (false) leaves the commit to commit(). Inside an inner unit, or outside
    // any, it is executeInTurn(), and the unit commits where it always does.
    bool executeInTurnAndCommit(const std::vector<InTurn>& statements,
                                LastStatement last = LastStatement::Required);
    // The same, and a reading without side effects (session variables the statements set, say)
    // runs last in that exchange, after the commit; its rows come back in `rows`. When the last
    // statement's table is missing (false) the reading goes on its own, inside the unit.
    bool executeInTurnAndCommit(const std::vector<InTurn>& statements, LastStatement last,
                                const QString& reading, ResultSet& rows);
    // Reads the answer of the statement executeDeferred() left in flight, if there is one.
    void settle();
    // Runs a reading sent right behind the statement executeDeferred() left in flight, without
    // waiting for that statement's answer first: the server runs the two in turn, so the reading
    // sees what the statement wrote. The statement's answer is read first and its refusal thrown as
    // settle() throws it (the reading's answer then let go). For readings without side effects
    // alone (no lock taken, no named lock); with nothing in flight it is query().
    ResultSet queryBehind(const QString& sql);
    // Runs a query and reads the whole result.
    ResultSet query(const QString& sql);
    // The same for a reading whose refusal the caller takes as an answer (a table the shop does not
    // have, say): outside a unit of work the server's refusal of the statement comes back in
    // `refusal`, with no rows, instead of being thrown. A lost connection, any other failure, and
    // any failure inside a unit throw as query() throws them.
    ResultSet queryOrRefusal(const QString& sql, std::optional<SqlError>& refusal);
    // The same for a reading sent again and again with other texts (a sale's, say): the server
    // keeps it prepared under its shape, the statement with its texts as markers, once per
    // connection, and each run sends the texts alone. The rows, and any refusal, are query()'s,
    // except that a column computed with a text and no name of its own is named with the marker in
    // the text's place. A statement the server will not prepare so goes as query() sends it. As
    // the first statement of a unit of work it goes right behind the unit's start, as query() goes.
    ResultSet queryKept(const QString& sql);
    // Holds these kept readings to go to the server right behind this connection's next reading,
    // on the same session and without waiting for their answers, so the server reads them while
    // the program works on that reading's rows; the identical queryKept() asked later takes their
    // rows (read_ahead.h says when a reading ahead stands; one that does not is read again as
    // usual). Readings sent ahead before and not taken are let go. Nothing is held inside a unit of
    // work, with a statement of this connection in flight, or while a test has faults armed.
    void readAhead(const QStringList& readings);
    quint64 lastInsertId() const;
    // Backslash and quote escaping for a '...' literal; the same routine as EscapeSqlText.
    QString escape(const QString& value) const;

    QString hostForDisplay() const { return hostName; }

    // Where "localhost" and an empty host lead: a TCP port or a Unix socket. The test
    // harness and the private server of a single-machine installation set these.
    static void setDefaultPort(int port);
    static int defaultPort();
    static void setDefaultSocket(const QString& path);
    static QString defaultSocket();
    static void setDefaultTcpHost(const QString& host); // host used for "localhost"/empty
    // A private server whose root logs in through the socket as the operating-system user
    // (unix_socket) names that account after the user: a password-less "root" login over the
    // default socket goes to this account instead. Empty: root stays root.
    static void setSocketRootUser(const QString& user);
    static QString socketRootUser();

    // Observers told of every statement that execute() ran successfully, on any connection
    // (caches of the server's catalogue learn of structure changes this way).
    using StatementObserver = std::function<void(const Connection&, const QString& sql)>;
    static void addStatementObserver(StatementObserver observer);
    // Run before any statement is sent on any connection, and by whatever answers from what it
    // knows of the server instead of asking it: work held back until something needs the server
    // (a table's create waiting for the indexes its routine names next) is done there.
    using BeforeStatementHook = void (*)();
    static void setBeforeStatementHook(BeforeStatementHook hook);
    static void runBeforeStatementHook();
    // Told of every statement as it goes to the server, on any connection and thread, whether the
    // server then runs it or refuses it: what knows a table's rows learns there of every statement
    // that may have written some. `plainCreates`: the statement is a plain create table, or a
    // compound of such creates and of numbers given to user variables (it writes no row).
    using SendingHook = void (*)(const QString& sql, bool plainCreates);
    static void setSendingHook(SendingHook hook);
    // How many statements this process has sent, on any connection and thread (the units' own
    // start, commit and rollback aside): what knows a table as a statement left it knows it still
    // while this stays where it was.
    static quint64 statementsSent();

    // The session sql_mode every connection sets.
    static const char* lenientSqlMode();

private:
    friend class Transaction;
    friend class TolerateRefusal;
    friend quint64 SessionVariablesMark(const Connection& connection);
    friend class ReadAhead;
    // The answers a reading sent ahead leaves on the wire, in order: the release of the oldest
    // prepared reading, its preparation, its rows.
    enum class AheadAnswer { Release, Prepare, Rows };
    // Sends a kept reading right behind the statement just sent, without waiting for its answers
    // (throws SqlError when the session is lost), and reads one of those answers in turn (false
    // when the server refused it; the rows of a reading into `rows`).
    std::vector<AheadAnswer> sendKeptBehind(const QString& sql);
    bool readAheadAnswer(AheadAnswer kind, const QString& sql, ResultSet* rows);
    // Sends a reading already through beforeSending(), with the readings held ahead behind it, and
    // reads the head of its answer.
    void sendReading(const QByteArray& sql);
    std::optional<SqlError> sendReadingOrRefusal(const QByteArray& sql);
    void sendBehind();
    [[noreturn]] void fail();
    [[noreturn]] void fail(unsigned number, const QString& message);
    // Marks the open unit failed by this error, unless a TolerateRefusal covers it.
    void failUnit(const SqlError& error);
    void ensureConnected();
    // Sends one statement (or an injected fault in its place); the results are the caller's to read.
    void send(const QString& sql);
    // What every statement goes through before it is sent: a unit that can no longer commit, an
    // injected fault, the connection made when it is not. `behindStart`: the statement goes right
    // behind the start of its unit (when that is in flight, with nothing else), whose answer
    // readStart() reads after the statement is sent.
    void beforeSending(const QString& sql, bool behindStart = false);
    void runControl(const char* statement);
    // Sends a statement already through beforeSending().
    void sendChecked(const QByteArray& sql);
    // Reads the answer of the unit's start, when it is in flight; a statement sent behind it
    // (`behind`) has its answer let go when the start failed.
    void readStart(bool behind = false);
    // Reads the whole result of the statement sent.
    ResultSet readResult();
    // Lets go of the rest of an answer whose head was read (its rows and any results after them),
    // so the session can take the next statement.
    void discardAnswer();
    void checkUsableInTransaction() const;

    QString name_;
    st_mysql* handle_ = nullptr;
    // The mark of this session's variables (session_mark.h), renewed by renewSessionMark().
    quint64 sessionMark_ = 0;
    // The next statement sent is a compound of plain creates and of numbers given to user
    // variables alone (runInTurn knows its parts): it keeps the mark as a plain create does.
    bool keepsSessionMark_ = false;
    // The next statement sent is a compound of kept statements whose own texts the sending hook has
    // heard (runInTurn): it is not told of the compound as well.
    bool sendingHookTold_ = false;
    quint64 sessionNumber_ = 0;
    void renewSessionMark();
    int transactionDepth_ = 0;
    // Set when the open transaction can no longer commit: its connection was lost, the server
    // rolled it back on a deadlock, or an inner unit failed.
    bool transactionBroken_ = false;
    QString brokenReason_;
    unsigned brokenNumber_ = 0;
    // The refusals callers said they go on after, innermost last; an empty list: any refusal.
    std::vector<std::vector<SqlError::Kind>> toleratedRefusals_;
    QStringList unitMarks_;
    // The open unit's START TRANSACTION was sent and its answer not read yet: it is read behind
    // the unit's first statement, so that the two take one exchange.
    bool startInFlight_ = false;
    // The open unit committed with its last statements (executeInTurnAndCommit).
    bool committedInTurn_ = false;
    bool runInTurn(const std::vector<InTurn>& statements, LastStatement last, bool commit,
                   const QString* reading = nullptr, ResultSet* rows = nullptr);
    // The statement executeDeferred() sent, whose answer has not been read yet.
    struct Deferred
    {
        QString sql;
        std::function<void(quint64)> onAnswer;
        // A reading's (queryDeferred): its rows are read and handed over instead.
        std::function<void(ResultSet)> onRows = {};
    };
    std::optional<Deferred> deferred_;
    // Reads a statement's answer, every result of it; its affected row count, or the error.
    quint64 drainAnswer();
    // The same for an answer that carries a result set: its rows.
    ResultSet drainAnswerWithRows();
    // The readings the server keeps prepared for queryKept(), on this session.
    struct KeptReadings;
    std::unique_ptr<KeptReadings> kept_;
    // Prepares `shape` on the session and waits for the answer: the name it is kept under, or null
    // when the server would not prepare it (then the statement goes as written).
    const std::string* prepareKept(const std::string& shape);
    std::unique_ptr<ReadAhead> ahead_;
};

// Escapes a text for use between single quotes in MariaDB SQL (utf8mb4, backslash escapes on).
// The one escaping routine: ColocarAspas and the dataset's writes go through it.
QString EscapeSqlText(const QString& value);

// A literal for bytes written into a binary column: x'...' ("''" would go through the text
// character set and lose bytes). Null gives NULL.
QString SqlBytesLiteral(const QByteArray& bytes);
// The same bytes for a statement the session keeps prepared under its shape, whose texts go as
// its values: their hex digits as a text through unhex(), so every value fits the one shape.
QString SqlBytesLiteralKept(const QByteArray& bytes);
