#include "platform/sql/connection.h"

#include "platform/sql/column_texts.h"
#include "platform/sql/fault_injection.h"
#include "platform/sql/parameter_markers.h"
#include "platform/sql/read_ahead.h"
#include "platform/sql/session_mark.h"
#include "platform/sql/transaction.h"
#include "platform/sql/written_tables.h"

#include <QStringView>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <errmsg.h>
#include <malloc.h>
#include <memory>
#include <mysql.h>
#include <mysqld_error.h>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {
int processDefaultPort = 3306;
QString processDefaultSocket;
QString processDefaultTcpHost = "127.0.0.1";
QString processSocketRootUser;

std::vector<Connection::StatementObserver>& statementObservers()
{
    static std::vector<Connection::StatementObserver> observers;
    return observers;
}

std::atomic<Connection::BeforeStatementHook> beforeStatementHook{nullptr};
std::atomic<Connection::SendingHook> sendingHook{nullptr};

std::atomic<quint64> processStatementsSent{0};
// The last mark given to a session's variables (session_mark.h): marks are never given twice.
std::atomic<quint64> processSessionMarks{0};
// The last number given to a session (sessionNumber()).
std::atomic<quint64> processSessionNumbers{0};

// A create table with no reading in it and no second statement behind it: it runs no stored
// program (the server takes none in a column's default, check or generated expression) and sets
// no variable of the session.
bool IsPlainCreateTable(const QString& sql)
{
    const QStringView s = QStringView(sql).trimmed();
    if (!s.startsWith(QLatin1String("create table "), Qt::CaseInsensitive) || s.contains(u';'))
        return false;
    // The word in any case of its letters, looked for from each of its first letter: every table a
    // structuring makes passes here, some hundreds of long statements.
    static constexpr char16_t palavra[] = u"select";
    const char16_t* c = s.utf16();
    for (const QChar primeira : {QChar(u's'), QChar(u'S')}) {
        for (qsizetype i = s.indexOf(primeira); i >= 0 && i + 6 <= s.size(); i = s.indexOf(primeira, i + 1)) {
            qsizetype k = 1;
            while (k < 6 && (c[i + k] | 0x20) == palavra[k])
                ++k;
            if (k == 6)
                return false;
        }
    }
    return true;
}

// "set @name=digits": a number given to a user variable, which no variable of the session's own
// (its default engine, say) follows.
bool IsNumberToUserVariable(const QString& sql)
{
    const QStringView s = QStringView(sql).trimmed();
    if (!s.startsWith(QLatin1String("set @"), Qt::CaseInsensitive))
        return false;
    qsizetype i = 5;
    const qsizetype start = i;
    while (i < s.size() && (s[i].isLetterOrNumber() || s[i] == u'_') && s[i].unicode() < 0x80)
        ++i;
    if (i == start || i >= s.size() || s[i] != u'=')
        return false;
    const qsizetype digits = ++i;
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9')
        ++i;
    return i > digits && i == s.size();
}

QString clientText(const char* text)
{
    return QString::fromUtf8(text ? text : "");
}

// The names of a result's columns and their tables, as clientText gives them. A reading sent again
// brings the same names back (a product's few hundred columns for each item rung up), and readings
// of the same width take turns: every name met on the thread is kept, up to a few thousand, and
// the last few results of each width point at their names, so a reading sent again only compares
// them.
class KnownNames
{
public:
    using Entry = std::pair<const std::string, QString>;
    struct Name
    {
        const Entry* known = nullptr;
    };
    // The slots of a result of `n` columns, a name and a table for each, whose first column is
    // `first` of `firstTable`: the last few results of each width keep theirs, so readings of the
    // same width taking turns each find their own.
    Name* width(unsigned n, const char* first, const char* firstTable)
    {
        std::vector<std::vector<Name>>& kept = byWidth_[n];
        const auto same = [](const Name& slot, const char* name) {
            return name && slot.known && std::strcmp(slot.known->first.c_str(), name) == 0;
        };
        for (auto k = kept.begin(); k != kept.end(); ++k)
            if (n > 0 && same((*k)[0], first) && same((*k)[1], firstTable)) {
                std::rotate(kept.begin(), k, k + 1);
                return kept.front().data();
            }
        if (kept.size() < LayoutsPerWidth)
            kept.emplace(kept.begin(), size_t(n) * 2);
        else
            std::rotate(kept.begin(), kept.end() - 1, kept.end());
        return kept.front().data();
    }
    QString text(Name& slot, const char* name)
    {
        if (!name)
            return clientText(name);
        if (!slot.known || std::strcmp(slot.known->first.c_str(), name) != 0)
            slot.known = &entry(std::string_view(name), name);
        return slot.known->second;
    }

private:
    struct BytesHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view bytes) const
        {
            return column_bytes::hash(bytes.data(), bytes.size());
        }
    };
    static constexpr size_t MostNames = 8192;
    static constexpr size_t LayoutsPerWidth = 4;

    const Entry& entry(std::string_view bytes, const char* name)
    {
        if (const auto found = byBytes_.find(bytes); found != byBytes_.end())
            return *found;
        if (byBytes_.size() >= MostNames) {
            for (auto& kept : byWidth_)
                for (std::vector<Name>& layout : kept.second)
                    for (Name& slot : layout)
                        slot.known = nullptr;
            byBytes_.clear();
        }
        return *byBytes_.emplace(std::string(bytes), clientText(name)).first;
    }

    std::unordered_map<unsigned, std::vector<std::vector<Name>>> byWidth_;
    std::unordered_map<std::string, QString, BytesHash, std::equal_to<>> byBytes_;
};

// Blob, binary and varbinary columns of the binary character set; numbers and dates share the
// character set number but are text on the wire.
bool isBytesColumn(const MYSQL_FIELD& f)
{
    switch (f.type) {
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_VARCHAR:
        return true;
    default:
        return false;
    }
}

// The binds of a statement's values: texts in the connection's character set, bytes with none.
void BindParameters(const std::vector<SqlParameter>& parameters, std::vector<MYSQL_BIND>& binds,
                    std::vector<unsigned long>& lengths)
{
    const size_t n = parameters.size();
    binds.assign(n, MYSQL_BIND{});
    lengths.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const QByteArray& value = parameters[i].value();
        lengths[i] = static_cast<unsigned long>(value.size());
        binds[i].buffer_type = parameters[i].isBytes() ? MYSQL_TYPE_BLOB : MYSQL_TYPE_STRING;
        binds[i].buffer = const_cast<char*>(value.constData());
        binds[i].buffer_length = lengths[i];
        binds[i].length = &lengths[i];
    }
}

// The refusal of a statement given another count of values than it has markers.
QString WrongValueCount(size_t values, size_t markers, const QString& sql)
{
    return QStringLiteral("%1 parâmetros para %2 marcas em: %3").arg(values).arg(markers).arg(sql.left(200));
}

bool isLocalHost(const QString& host)
{
    const QString h = host.trimmed().toLower();
    return h.isEmpty() || h == "localhost";
}
} // namespace

// The readings kept prepared on one session: each shape under the name the server knows it by,
// the oldest let go past a limit, and the shapes the server will not prepare (so as not to ask
// again).
struct Connection::KeptReadings
{
    static constexpr size_t limit = 64;
    std::unordered_map<std::string, std::string> names;
    std::deque<std::string> order;
    std::unordered_set<std::string> refused;
    unsigned serial = 0;
    // The statements executeKept() keeps prepared, the oldest let go past their own limit.
    static constexpr size_t statementLimit = 16;
    std::unordered_map<std::string, MYSQL_STMT*> statements;
    std::deque<std::string> statementOrder;

    void closeStatement(const std::string& sql)
    {
        if (const auto found = statements.find(sql); found != statements.end()) {
            mysql_stmt_close(found->second);
            statements.erase(found);
        }
        statementOrder.erase(std::remove(statementOrder.begin(), statementOrder.end(), sql),
                             statementOrder.end());
    }
    void closeStatements()
    {
        for (auto& [sql, statement] : statements)
            mysql_stmt_close(statement);
        statements.clear();
        statementOrder.clear();
    }

    // The text's shape and values (views into `bytes`) when it may be kept prepared: none when it
    // takes no shape, or when the server would not prepare its shape before.
    std::optional<TextsAsMarkers> keepable(const QByteArray& bytes) const
    {
        std::optional<TextsAsMarkers> taken =
            TakeTextsAsMarkers(std::string_view(bytes.constData(), size_t(bytes.size())));
        if (taken && !refused.empty() && refused.contains(taken->shape))
            return std::nullopt;
        return taken;
    }
    std::optional<TextsAsMarkers> keepable(QByteArray&&) const = delete; // the views would dangle
    // The name a shape is kept under on the session; null when it is not kept yet.
    const std::string* known(const std::string& shape) const
    {
        const auto found = names.find(shape);
        return found == names.end() ? nullptr : &found->second;
    }

    void forget(const std::string& shape)
    {
        names.erase(shape);
        order.erase(std::remove(order.begin(), order.end(), shape), order.end());
    }

    // Room for one more shape: the statement that lets the oldest go, when the limit is reached.
    std::optional<std::string> makeRoom()
    {
        if (order.size() < limit)
            return std::nullopt;
        const std::string oldest = order.front();
        std::string release = "DEALLOCATE PREPARE " + names[oldest];
        forget(oldest);
        return release;
    }
    // The name a new shape goes by and the statement that prepares it under that name.
    std::pair<std::string, QByteArray> preparation(const std::string& shape)
    {
        std::string name = "zefra_leitura_" + std::to_string(++serial);
        QByteArray prepare = QByteArray::fromStdString("PREPARE " + name + " FROM '") +
                             EscapeSqlText(QString::fromStdString(shape)).toUtf8() + "'";
        return {std::move(name), std::move(prepare)};
    }
    // Once prepared, the shape is kept under its name.
    std::unordered_map<std::string, std::string>::iterator keep(const std::string& shape, std::string name)
    {
        order.push_back(shape);
        return names.emplace(shape, std::move(name)).first;
    }
    static std::string execution(const std::string& name, const std::vector<std::string_view>& texts)
    {
        size_t size = 16 + name.size();
        for (const std::string_view text : texts)
            size += text.size() + 1;
        std::string run;
        run.reserve(size);
        run.append("EXECUTE ").append(name);
        for (size_t i = 0; i < texts.size(); ++i)
            run.append(i == 0 ? " USING " : ",").append(texts[i]);
        return run;
    }
};

Connection::Connection(QString name) : name_(std::move(name)), kept_(std::make_unique<KeptReadings>()) {}

void Connection::copySettingsFrom(const Connection& other)
{
    hostName = other.hostName;
    port = other.port;
    database = other.database;
    user = other.user;
    password = other.password;
    protocol = other.protocol;
}

Connection::~Connection()
{
    disconnect();
}

void Connection::renewSessionMark()
{
    sessionMark_ = ++processSessionMarks;
}

quint64 SessionVariablesMark(const Connection& connection)
{
    return connection.connected() ? connection.sessionMark_ : 0;
}

void Connection::setDefaultPort(int port)
{
    processDefaultPort = port;
}
int Connection::defaultPort()
{
    return processDefaultPort;
}
void Connection::setDefaultSocket(const QString& path)
{
    processDefaultSocket = path;
}
QString Connection::defaultSocket()
{
    return processDefaultSocket;
}
void Connection::setDefaultTcpHost(const QString& host)
{
    processDefaultTcpHost = host;
}
void Connection::setSocketRootUser(const QString& user)
{
    processSocketRootUser = user;
}
QString Connection::socketRootUser()
{
    return processSocketRootUser;
}
void Connection::setBeforeStatementHook(BeforeStatementHook hook)
{
    beforeStatementHook = hook;
}

void Connection::runBeforeStatementHook()
{
    if (const BeforeStatementHook hook = beforeStatementHook.load())
        hook();
}

void Connection::setSendingHook(SendingHook hook)
{
    sendingHook = hook;
}

quint64 Connection::statementsSent()
{
    return processStatementsSent.load();
}

void Connection::addStatementObserver(StatementObserver observer)
{
    statementObservers().push_back(std::move(observer));
}

const char* Connection::lenientSqlMode()
{
    return "NO_ENGINE_SUBSTITUTION";
}

bool Connection::connected() const
{
    return handle_ != nullptr;
}

namespace {

// A listing of some thousand rows is read into memory and freed again, query after query. Left
// to itself the C library hands the freed top of its heap back to the system after each one and
// takes it again on the next read, one page fault per page, which on a virtual machine costs
// several times the reading itself. The process keeps up to 256 MB it has freed, and blocks of
// up to 32 MB come from that heap instead of mappings of their own.
void KeepFreedMemory()
{
#ifdef __GLIBC__
    static const bool kept = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        return true;
    }();
    (void)kept;
#endif
}

} // namespace

void Connection::connect()
{
    if (handle_)
        return;
    KeepFreedMemory();
    checkUsableInTransaction();
    if (auto fault = FaultInjection::take({}, true))
        throw fault->markNotSent();

    MYSQL* h = mysql_init(nullptr);
    if (!h)
        throw SqlError(2008, "MySQL client ran out of memory");
    mysql_options(h, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    unsigned timeout = 10;
    mysql_options(h, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);

    QByteArray hostBytes;
    QByteArray socketBytes;
    const char* host = nullptr;
    const char* socket = nullptr;
    int p = port ? port : processDefaultPort;
    if (isLocalHost(hostName)) {
        if (!processDefaultSocket.isEmpty()) {
            hostBytes = "localhost";
            socketBytes = processDefaultSocket.toUtf8();
            socket = socketBytes.constData();
        } else {
            hostBytes = processDefaultTcpHost.toUtf8();
        }
    } else {
        hostBytes = hostName.trimmed().toUtf8();
    }
    host = hostBytes.constData();
    const bool socketRoot =
        socket && user == "root" && password.isEmpty() && !processSocketRootUser.isEmpty();
    const QByteArray u = (socketRoot ? processSocketRootUser : user).toUtf8(), pw = password.toUtf8(),
                     db = database.trimmed().toUtf8();
    if (!mysql_real_connect(h, host, u.constData(), pw.constData(), db.isEmpty() ? nullptr : db.constData(),
                            unsigned(p), socket, CLIENT_MULTI_RESULTS | CLIENT_FOUND_ROWS)) {
        SqlError error(mysql_errno(h), clientText(mysql_error(h)));
        mysql_close(h);
        throw error.markNotSent();
    }
    // Without the strict InnoDB check, a wide settings table (a few hundred short texts) is created
    // as the classic engines allowed: only a row whose actual data is too long is refused. A
    // session left in a strict mode would refuse the system's '' in number and date columns, so a
    // refused setting is a failed connection, not something to discover statement by statement.
    const QByteArray setMode =
        QByteArray("SET SESSION sql_mode='") + lenientSqlMode() + "', SESSION innodb_strict_mode=0";
    if (mysql_real_query(h, setMode.constData(), setMode.size()) != 0) {
        SqlError error(mysql_errno(h), clientText(mysql_error(h)));
        mysql_close(h);
        throw error.markNotSent();
    }
    handle_ = h;
    sessionNumber_ = ++processSessionNumbers;
    renewSessionMark();
    if (afterConnect)
        afterConnect(*this);
}

void Connection::disconnect()
{
    // A statement still in flight ends with the session, unanswered.
    deferred_.reset();
    startInFlight_ = false;
    if (ahead_)
        ahead_->drop();
    kept_->closeStatements();
    if (handle_) {
        mysql_close(handle_);
        handle_ = nullptr;
    }
    sessionNumber_ = 0;
    // What the session kept prepared ended with it.
    kept_->names.clear();
    kept_->order.clear();
    if (inTransaction() && !transactionBroken_) {
        // The server rolls back what the session had not committed.
        transactionBroken_ = true;
        brokenReason_ = "Conexão encerrada durante a transação";
        brokenNumber_ = CR_SERVER_LOST;
    }
}

void Connection::useDatabase(const QString& name)
{
    if (handle_ && !afterConnect && !inTransaction() && !deferred_ && !startInFlight_ &&
        (!ahead_ || ahead_->idle()) && kept_->names.empty() && kept_->statements.empty() &&
        FaultInjection::pending() == 0 && !name.trimmed().isEmpty()) {
        if (mysql_select_db(handle_, name.trimmed().toUtf8().constData()) == 0) {
            database = name;
            sessionNumber_ = ++processSessionNumbers;
            renewSessionMark();
            return;
        }
    }
    disconnect();
    database = name;
}

void Connection::checkUsableInTransaction() const
{
    if (inTransaction() && committedInTurn_)
        throw PlatformError("Comando depois da confirmação da unidade em " + name_);
    if (!inTransaction() || !transactionBroken_)
        return;
    const QString reason = brokenReason_ + "; nada foi gravado";
    if (SqlError(brokenNumber_, brokenReason_).isConnectionLost())
        throw TransactionLost(brokenNumber_, reason);
    throw TransactionFailed(brokenNumber_, reason);
}

void Connection::failUnit(const SqlError& error)
{
    if (!inTransaction() || transactionBroken_)
        return;
    // A refused statement changed nothing and left the server's transaction open: a caller
    // may go on after it where it said so. A conflict or a lost connection never.
    if (!error.isConnectionLost() && !error.isRetryableConflict())
        for (const auto& kinds : toleratedRefusals_)
            if (kinds.empty() || std::find(kinds.begin(), kinds.end(), error.kind()) != kinds.end())
                return;
    transactionBroken_ = true;
    brokenReason_ = error.message();
    brokenNumber_ = error.number();
}

void Connection::fail()
{
    fail(mysql_errno(handle_), clientText(mysql_error(handle_)));
}

void Connection::fail(unsigned number, const QString& message)
{
    SqlError error(number, message);
    if (error.isConnectionLost())
        disconnect();
    if (inTransaction() && error.isConnectionLost())
        throw TransactionLost(number, message);
    failUnit(error);
    throw error;
}

void Connection::ensureConnected()
{
    if (!handle_)
        connect();
}

void Connection::send(const QString& sql)
{
    beforeSending(sql, true);
    sendChecked(sql.toUtf8());
}

void Connection::sendChecked(const QByteArray& sql)
{
    if (!startInFlight_) {
        if (mysql_real_query(handle_, sql.constData(), sql.size()) != 0)
            fail();
        return;
    }
    if (mysql_send_query(handle_, sql.constData(), static_cast<unsigned long>(sql.size())) != 0)
        fail();
    readStart(true);
    if (mysql_read_query_result(handle_) != 0)
        fail();
}

void Connection::readStart(bool behind)
{
    if (!startInFlight_)
        return;
    startInFlight_ = false;
    if (mysql_read_query_result(handle_) == 0)
        return;
    const unsigned number = mysql_errno(handle_);
    const QString message = clientText(mysql_error(handle_));
    // Short of a lost session (which takes the statement behind with it) the server refuses a
    // start only to a session in a distributed transaction, which the system never opens.
    if (behind && !SqlError(number, {}).isConnectionLost() && mysql_read_query_result(handle_) == 0)
        discardAnswer();
    fail(number, message);
}

void Connection::beforeSending(const QString& sql, bool behindStart)
{
    // Of this statement alone: what the hook sends first goes on its own terms.
    const bool keepsMark = std::exchange(keepsSessionMark_, false);
    const bool hookTold = std::exchange(sendingHookTold_, false);
    runBeforeStatementHook();
    ++processStatementsSent;
    const bool plainCreates = keepsMark || IsPlainCreateTable(sql);
    if (!hookTold)
        if (const SendingHook hook = sendingHook.load())
            hook(sql, plainCreates);
    if (!plainCreates)
        renewSessionMark();
    ReadAhead::noteStatement(sql);
    if (!behindStart || !startInFlight_ || deferred_)
        settle();
    checkUsableInTransaction();
    if (auto fault = FaultInjection::take(sql, false)) {
        if (fault->isConnectionLost()) {
            disconnect();
            if (inTransaction())
                throw TransactionLost(fault->number(), fault->message());
        }
        failUnit(*fault);
        throw *fault;
    }
    try {
        ensureConnected();
    } catch (SqlError& e) {
        throw e.markNotSent();
    }
    // A connection just made ran its own reading, which may have carried the readings held ahead:
    // their answers come before this statement's. A session lost under them takes this statement's
    // chance with it, before it was sent.
    if (ahead_) {
        try {
            ahead_->readAll();
        } catch (SqlError& e) {
            throw e.markNotSent();
        }
    }
}

void Connection::runControl(const char* statement)
{
    if (mysql_real_query(handle_, statement, qstrlen(statement)) != 0)
        fail();
}

void Connection::beginTransaction()
{
    if (transactionDepth_ > 0) {
        // An inner unit joins the open one: all of it commits or none.
        checkUsableInTransaction();
        ++transactionDepth_;
        return;
    }
    settle();
    try {
        ensureConnected();
    } catch (SqlError& e) {
        throw e.markNotSent();
    }
    if (ahead_) {
        try {
            ahead_->readAll();
        } catch (SqlError& e) {
            throw e.markNotSent();
        }
    }
    // The start goes on ahead of the unit's first statement, whose exchange reads its answer too
    // (not while a test has faults armed, which meet statements one exchange at a time).
    if (FaultInjection::pending() > 0) {
        runControl("START TRANSACTION");
    } else {
        if (mysql_send_query(handle_, "START TRANSACTION", 17) != 0)
            fail();
        startInFlight_ = true;
    }
    transactionDepth_ = 1;
    committedInTurn_ = false;
    unitMarks_.clear();
    transactionBroken_ = false;
    brokenReason_.clear();
    brokenNumber_ = 0;
}

void Connection::commitTransaction()
{
    if (transactionDepth_ <= 0)
        throw PlatformError("Confirmação sem transação aberta em " + name_);
    if (transactionDepth_ > 1) {
        checkUsableInTransaction();
        --transactionDepth_;
        return;
    }
    if (committedInTurn_) {
        committedInTurn_ = false;
        transactionDepth_ = 0;
        unitMarks_.clear();
        return;
    }
    // What is still in flight belongs to the unit: its refusal keeps the unit from committing.
    try {
        settle();
    } catch (const SqlError&) {
        // The unit is marked broken by now, and is undone below.
    }
    if (transactionBroken_) {
        const QString reason = brokenReason_ + "; nada foi gravado";
        const unsigned number = brokenNumber_;
        rollbackTransaction();
        if (SqlError(number, reason).isConnectionLost())
            throw TransactionLost(number, reason);
        throw TransactionFailed(number, reason);
    }
    transactionDepth_ = 0;
    unitMarks_.clear();
    if (mysql_real_query(handle_, "COMMIT", 6) != 0) {
        const SqlError error(mysql_errno(handle_), clientText(mysql_error(handle_)));
        // A commit that never reached the server leaves nothing written: the server undoes the
        // unit of a session it loses. One whose reply is lost has an unknown outcome: it is
        // reported as it came, never rerun.
        if (error.isConnectionLost() && error.statementSurelyNotRun()) {
            disconnect();
            throw TransactionLost(error.number(), error.message() + "; nada foi gravado");
        }
        fail(error.number(), error.message());
    }
}

void Connection::rollbackTransaction()
{
    if (transactionDepth_ <= 0)
        return;
    if (transactionDepth_ > 1) {
        // The outer unit can no longer commit.
        --transactionDepth_;
        if (!transactionBroken_) {
            transactionBroken_ = true;
            brokenReason_ = "Parte da transação falhou";
            brokenNumber_ = CR_SERVER_LOST;
        }
        return;
    }
    transactionDepth_ = 0;
    transactionBroken_ = false;
    brokenReason_.clear();
    unitMarks_.clear();
    // Committed with its last statements, the unit has nothing left to undo.
    if (std::exchange(committedInTurn_, false))
        return;
    // The answers of the start and of a statement in flight are read and let go: the unit is
    // undone whatever they were.
    if (startInFlight_) {
        startInFlight_ = false;
        if (handle_ && mysql_read_query_result(handle_) != 0 &&
            SqlError(mysql_errno(handle_), {}).isConnectionLost())
            disconnect();
    }
    if (deferred_) {
        deferred_.reset();
        if (handle_ && mysql_read_query_result(handle_) == 0)
            discardAnswer();
        if (handle_ && SqlError(mysql_errno(handle_), {}).isConnectionLost())
            disconnect();
    }
    if (handle_ && mysql_real_query(handle_, "ROLLBACK", 8) != 0) {
        // Without a reply the server ends the unit itself when the session closes.
        disconnect();
    }
}

bool Connection::markInUnit(const QString& mark)
{
    if (!inTransaction())
        return true;
    if (unitMarks_.contains(mark))
        return false;
    unitMarks_.append(mark);
    return true;
}

quint64 Connection::drainAnswer()
{
    quint64 affected = 0;
    // Drain every result so the connection is ready for the next statement.
    do {
        if (MYSQL_RES* res = mysql_store_result(handle_))
            mysql_free_result(res);
        else if (mysql_field_count(handle_) == 0)
            affected += mysql_affected_rows(handle_);
    } while (mysql_next_result(handle_) == 0);
    if (mysql_errno(handle_))
        fail();
    return affected;
}

ResultSet Connection::drainAnswerWithRows()
{
    ResultSet rows;
    // Every result is read so the connection is ready for the next statement; the reading's rows
    // are the answer's result set.
    do {
        if (mysql_field_count(handle_) > 0)
            rows = readResult();
    } while (mysql_next_result(handle_) == 0);
    if (mysql_errno(handle_))
        fail();
    return rows;
}

quint64 Connection::execute(const QString& sql)
{
    send(sql);
    const quint64 affected = drainAnswer();
    for (const auto& observer : statementObservers())
        observer(*this, sql);
    return affected;
}

bool Connection::executeInTurn(const std::vector<InTurn>& statements, LastStatement last)
{
    return runInTurn(statements, last, false);
}

bool Connection::executeInTurnAndCommit(const std::vector<InTurn>& statements, LastStatement last)
{
    return runInTurn(statements, last, transactionDepth_ == 1);
}

bool Connection::executeInTurnAndCommit(const std::vector<InTurn>& statements, LastStatement last,
                                        const QString& reading, ResultSet& rows)
{
    return runInTurn(statements, last, transactionDepth_ == 1, &reading, &rows);
}

namespace {

// The server names the table it did not find ("Table 'db.t' doesn't exist"): the statement's own.
bool NamesMissingTableOf(const SqlError& error, const QString& statement)
{
    if (!error.isMissingTable())
        return false;
    const std::optional<QStringList> tables = WrittenTables(statement);
    return tables && std::any_of(tables->begin(), tables->end(), [&](const QString& t) {
               return error.message().contains("." + t + "'", Qt::CaseInsensitive) ||
                      error.message().contains("'" + t + "'", Qt::CaseInsensitive);
           });
}

} // namespace

bool Connection::runInTurn(const std::vector<InTurn>& statements, LastStatement last, bool commit,
                           const QString* reading, ResultSet* rows)
{
    if (statements.empty()) {
        if (reading)
            *rows = query(*reading);
        return true;
    }
    const bool mayMiss = last == LastStatement::TableMayBeMissing;
    if ((statements.size() < 2 && !commit) || FaultInjection::pending() > 0) {
        const bool ran = [&] {
            for (size_t i = 0; i < statements.size(); ++i) {
                const InTurn& statement = statements[i];
                quint64 count = 0;
                if (!mayMiss || i + 1 < statements.size()) {
                    count = execute(statement.sql);
                } else {
                    try {
                        TolerateRefusal missing(*this, {SqlError::Kind::MissingTable});
                        count = execute(statement.sql);
                    } catch (const SqlError& e) {
                        if (!e.isMissingTable())
                            throw;
                        return false;
                    }
                }
                if (count == 0 && !statement.whenNoRows.isEmpty())
                    count = execute(statement.whenNoRows);
                if (count == 0 && !statement.refusedWithoutRows.isEmpty())
                    fail(0, statement.refusedWithoutRows);
            }
            return true;
        }();
        if (reading)
            *rows = query(*reading);
        return ran;
    }
    // The kept statements' runs, their shapes prepared first (once per session); empty: as written.
    std::vector<std::string> runs(statements.size());
    std::vector<std::string> keptShapes;
    if (inTransaction() && handle_ && !transactionBroken_ && !committedInTurn_ && !deferred_)
        for (size_t i = 0; i < statements.size(); ++i) {
            if (!statements[i].kept)
                continue;
            const QByteArray bytes = statements[i].sql.toUtf8();
            const std::optional<TextsAsMarkers> taken = kept_->keepable(bytes);
            if (!taken)
                continue;
            const std::string* name = kept_->known(taken->shape);
            if (!name) {
                // Whatever is still on the wire (the unit's start, readings sent ahead) is read first.
                settle();
                // A shape the server will not prepare goes as written, and the unit is not failed.
                name = prepareKept(taken->shape);
                if (!name)
                    continue;
            }
            runs[i] = KeptReadings::execution(*name, taken->texts);
            keptShapes.push_back(taken->shape);
        }
    qsizetype size = 32;
    for (size_t i = 0; i < statements.size(); ++i)
        size += (runs[i].empty() ? statements[i].sql.size() : qsizetype(runs[i].size())) +
                statements[i].refusedWithoutRows.size() + statements[i].whenNoRows.size() + 80;
    QString sql;
    sql.reserve(size);
    sql += u"begin not atomic";
    for (size_t i = 0; i < statements.size(); ++i) {
        const InTurn& statement = statements[i];
        sql += u' ';
        if (runs[i].empty())
            sql += statement.sql;
        else
            sql += QString::fromUtf8(runs[i]);
        sql += u';';
        if (!statement.whenNoRows.isEmpty()) {
            sql += u" if row_count()=0 then ";
            sql += statement.whenNoRows;
            sql += u"; end if;";
        }
        if (!statement.refusedWithoutRows.isEmpty()) {
            sql += u" if row_count()=0 then signal sqlstate '45000' set message_text='";
            sql += EscapeSqlText(statement.refusedWithoutRows);
            sql += u"'; end if;";
        }
    }
    if (commit)
        sql += u" commit;";
    if (reading) {
        sql += u' ';
        sql += *reading;
        sql += u';';
    }
    sql += u" end";
    // Plain creates counted in a user variable (the structuring's) leave the session's own
    // variables as they were, as each of them alone does.
    const bool keepsMark =
        !commit && !reading && std::all_of(statements.begin(), statements.end(), [](const InTurn& s) {
            return s.whenNoRows.isEmpty() && s.refusedWithoutRows.isEmpty() &&
                   (IsPlainCreateTable(s.sql) || IsNumberToUserVariable(s.sql));
        });
    // A kept statement goes as the run of its shape, which names no table: the sending hook is told
    // of its own text, as when it goes as written. A compound of kept statements alone (nothing run
    // when one changes no row, no reading after them) is not told as well: what it adds around
    // them (their runs' values, the refusals' signals, the commit) writes nothing.
    const SendingHook hook = keptShapes.empty() ? nullptr : sendingHook.load();
    if (hook)
        for (size_t i = 0; i < statements.size(); ++i)
            if (!runs[i].empty())
                hook(statements[i].sql, false);
    const bool hookTold = hook && keptShapes.size() == statements.size() && !reading &&
                          std::none_of(statements.begin(), statements.end(),
                                       [](const InTurn& s) { return !s.whenNoRows.isEmpty(); });
    try {
        // A missing table is the unit's failure unless it is the last statement's, told below.
        TolerateRefusal missing(*this, {SqlError::Kind::MissingTable});
        keepsSessionMark_ = keepsMark;
        sendingHookTold_ = hookTold;
        send(sql);
        if (reading)
            *rows = drainAnswerWithRows();
        else
            drainAnswer();
    } catch (const TransactionLost& e) {
        // Lost after it was sent, the commit in it may have run.
        if (commit && !e.statementSurelyNotRun())
            throw SqlError(e.number(), e.message());
        throw;
    } catch (const SqlError& e) {
        // A kept shape the session no longer knows (reset under us) is prepared again next time.
        if (e.number() == ER_UNKNOWN_STMT_HANDLER)
            for (const std::string& shape : keptShapes)
                kept_->forget(shape);
        if (e.number() == ER_SIGNAL_EXCEPTION)
            for (const InTurn& statement : statements)
                if (!statement.refusedWithoutRows.isEmpty() && e.message() == statement.refusedWithoutRows)
                    throw SqlError(0, statement.refusedWithoutRows);
        if (!e.isMissingTable())
            throw;
        if (!mayMiss || !NamesMissingTableOf(e, statements.back().sql)) {
            failUnit(e);
            throw;
        }
        // The statements before the last ran; the unit goes on, and commits where it always does.
        for (size_t i = 0; i + 1 < statements.size(); ++i)
            for (const auto& observer : statementObservers())
                observer(*this, statements[i].sql);
        if (reading)
            *rows = query(*reading);
        return false;
    }
    if (commit)
        committedInTurn_ = true;
    for (const InTurn& statement : statements)
        for (const auto& observer : statementObservers())
            observer(*this, statement.sql);
    return true;
}

void Connection::executeDeferred(const QString& sql, std::function<void(quint64)> onAnswer)
{
    if (!toleratedRefusals_.empty()) {
        const quint64 affected = execute(sql);
        if (onAnswer)
            onAnswer(affected);
        return;
    }
    beforeSending(sql, true);
    const QByteArray bytes = sql.toUtf8();
    if (mysql_send_query(handle_, bytes.constData(), static_cast<unsigned long>(bytes.size())) != 0)
        fail();
    deferred_ = Deferred{sql, std::move(onAnswer)};
}

void Connection::queryDeferred(const QString& sql, std::function<void(ResultSet)> onRows)
{
    if (!toleratedRefusals_.empty()) {
        ResultSet rows = query(sql);
        if (onRows)
            onRows(std::move(rows));
        return;
    }
    beforeSending(sql, true);
    const QByteArray bytes = sql.toUtf8();
    if (mysql_send_query(handle_, bytes.constData(), static_cast<unsigned long>(bytes.size())) != 0)
        fail();
    deferred_ = Deferred{sql, {}, std::move(onRows)};
}

void Connection::settle()
{
    // The readings sent ahead went before anything still in flight, and a unit's start before
    // its statements. A session lost under them took what was in flight with it; with nothing in
    // flight, the statement the caller is about to send was never sent.
    if (ahead_) {
        const bool inFlight = deferred_.has_value() || startInFlight_;
        try {
            ahead_->readAll();
        } catch (SqlError& e) {
            if (!inFlight)
                e.markNotSent();
            throw;
        }
    }
    readStart();
    if (!deferred_)
        return;
    const Deferred d = std::move(*deferred_);
    deferred_.reset();
    // No refusal a caller goes on after covers a statement sent before it said so.
    const auto tolerated = std::exchange(toleratedRefusals_, {});
    quint64 affected = 0;
    std::optional<ResultSet> rows;
    try {
        if (mysql_read_query_result(handle_) != 0)
            fail();
        if (d.onRows)
            rows = readResult();
        else
            affected = drainAnswer();
    } catch (...) {
        toleratedRefusals_ = tolerated;
        throw;
    }
    toleratedRefusals_ = tolerated;
    // A reading is no statement the observers learn of (query() tells them none).
    if (rows) {
        d.onRows(std::move(*rows));
        return;
    }
    for (const auto& observer : statementObservers())
        observer(*this, d.sql);
    if (d.onAnswer)
        d.onAnswer(affected);
}

quint64 Connection::execute(const QString& sql, const QStringList& parameters)
{
    return execute(sql, std::vector<SqlParameter>(parameters.begin(), parameters.end()));
}

quint64 Connection::execute(const QString& sql, const std::vector<SqlParameter>& parameters)
{
    beforeSending(sql);
    std::unique_ptr<MYSQL_STMT, decltype(&mysql_stmt_close)> statement(mysql_stmt_init(handle_),
                                                                       &mysql_stmt_close);
    if (!statement)
        fail();
    // The statement's error, taken before the statement is closed; a lost connection is the
    // connection's to report.
    const auto falhou = [&] {
        const unsigned number = mysql_stmt_errno(statement.get());
        const QString message = clientText(mysql_stmt_error(statement.get()));
        statement.reset();
        fail(number, message);
    };
    const QByteArray bytes = sql.toUtf8();
    const size_t n = parameters.size();
    const auto contagemErrada = [&](int marcas) {
        statement.reset();
        fail(CR_PARAMS_NOT_BOUND, WrongValueCount(n, size_t(marcas), sql));
    };
    // The statement goes prepared and run in one exchange, so a wrong count of values is refused
    // here, before anything is sent.
    if (const int marcas = CountParameterMarkers(std::string_view(bytes.constData(), size_t(bytes.size())));
        marcas != int(n))
        contagemErrada(marcas);
    unsigned int quantos = unsigned(n);
    if (mysql_stmt_attr_set(statement.get(), STMT_ATTR_PREBIND_PARAMS, &quantos) != 0)
        falhou();
    std::vector<MYSQL_BIND> binds;
    std::vector<unsigned long> lengths;
    BindParameters(parameters, binds, lengths);
    if (n > 0 && mysql_stmt_bind_param(statement.get(), binds.data()) != 0)
        falhou();
    if (mariadb_stmt_execute_direct(statement.get(), bytes.constData(), size_t(bytes.size())) != 0)
        falhou();
    // The server read the statement's markers as counted above (were it ever to read them
    // otherwise, the open unit fails rather than keep what ran).
    if (const unsigned marcas = mysql_stmt_param_count(statement.get()); marcas != unsigned(n))
        contagemErrada(int(marcas));
    const quint64 affected = mysql_stmt_affected_rows(statement.get());
    statement.reset();
    for (const auto& observer : statementObservers())
        observer(*this, sql);
    return affected;
}

quint64 Connection::executeKept(const QString& sql, const std::vector<SqlParameter>& parameters)
{
    beforeSending(sql);
    const QByteArray bytes = sql.toUtf8();
    const std::string chave(bytes.constData(), size_t(bytes.size()));
    const size_t n = parameters.size();
    // A statement's error, taken before a statement the session no longer knows is let go; a lost
    // connection is the connection's to report.
    const auto falhou = [&](MYSQL_STMT* statement, bool esquecer) {
        const unsigned number = mysql_stmt_errno(statement);
        const QString message = clientText(mysql_stmt_error(statement));
        if (esquecer)
            kept_->closeStatement(chave);
        fail(number, message);
    };
    const auto contarValores = [&](size_t marcas) {
        if (marcas != n)
            fail(CR_PARAMS_NOT_BOUND, WrongValueCount(n, marcas, sql));
    };
    MYSQL_STMT* statement = nullptr;
    if (const auto found = kept_->statements.find(chave); found != kept_->statements.end()) {
        statement = found->second;
    } else {
        contarValores(
            size_t(CountParameterMarkers(std::string_view(bytes.constData(), size_t(bytes.size())))));
        statement = mysql_stmt_init(handle_);
        if (!statement)
            fail();
        if (mysql_stmt_prepare(statement, bytes.constData(), static_cast<unsigned long>(bytes.size())) != 0) {
            const unsigned number = mysql_stmt_errno(statement);
            const QString message = clientText(mysql_stmt_error(statement));
            mysql_stmt_close(statement);
            fail(number, message);
        }
        if (kept_->statementOrder.size() >= KeptReadings::statementLimit)
            kept_->closeStatement(kept_->statementOrder.front());
        kept_->statements.emplace(chave, statement);
        kept_->statementOrder.push_back(chave);
    }
    // The values the server's markers take, counted at every run: binding fewer would have the
    // client library read past them.
    contarValores(mysql_stmt_param_count(statement));
    std::vector<MYSQL_BIND> binds;
    std::vector<unsigned long> lengths;
    BindParameters(parameters, binds, lengths);
    if (n > 0 && mysql_stmt_bind_param(statement, binds.data()) != 0)
        falhou(statement, true);
    if (mysql_stmt_execute(statement) != 0)
        // Refused, the statement stays kept; one the session no longer knows is prepared anew next time.
        falhou(statement, mysql_stmt_errno(statement) == ER_UNKNOWN_STMT_HANDLER);
    const quint64 affected = mysql_stmt_affected_rows(statement);
    mysql_stmt_free_result(statement);
    for (const auto& observer : statementObservers())
        observer(*this, sql);
    return affected;
}

ResultSet Connection::query(const QString& sql)
{
    beforeSending(sql, true);
    sendReading(sql.toUtf8());
    return readResult();
}

ResultSet Connection::queryOrRefusal(const QString& sql, std::optional<SqlError>& refusal)
{
    refusal.reset();
    beforeSending(sql, true);
    refusal = sendReadingOrRefusal(sql.toUtf8());
    if (refusal)
        return {};
    return readResult();
}

ResultSet Connection::queryBehind(const QString& sql)
{
    // A failure a test arms for a statement meets it where query() sends it.
    if (!deferred_ || !handle_ || FaultInjection::pending() > 0)
        return query(sql);
    checkUsableInTransaction();
    const QByteArray bytes = sql.toUtf8();
    if (mysql_send_query(handle_, bytes.constData(), static_cast<unsigned long>(bytes.size())) != 0)
        fail();
    try {
        settle();
    } catch (...) {
        // The reading's answer follows on the wire: let go of it.
        if (handle_ && mysql_read_query_result(handle_) == 0)
            discardAnswer();
        throw;
    }
    if (mysql_read_query_result(handle_) != 0)
        fail();
    return readResult();
}

const std::string* Connection::prepareKept(const std::string& shape)
{
    // A refusal of what only keeps or lets go of a prepared shape is no refusal of the statement.
    const auto refusedQuietly = [&](std::string_view statement) {
        if (mysql_real_query(handle_, statement.data(), statement.size()) == 0)
            return false;
        if (SqlError(mysql_errno(handle_), {}).isConnectionLost())
            fail();
        return true;
    };
    if (const std::optional<std::string> release = kept_->makeRoom())
        refusedQuietly(*release);
    auto [name, prepare] = kept_->preparation(shape);
    if (refusedQuietly(std::string_view(prepare.constData(), size_t(prepare.size())))) {
        // A shape the server cannot read with markers stays refused; a table missing now may be
        // there at the next run.
        const unsigned number = mysql_errno(handle_);
        if (number == ER_PARSE_ERROR || number == ER_UNSUPPORTED_PS)
            kept_->refused.insert(shape);
        return nullptr;
    }
    return &kept_->keep(shape, std::move(name))->second;
}

ResultSet Connection::queryKept(const QString& sql)
{
    if (ahead_ && !inTransaction())
        if (std::optional<ResultSet> rows = ahead_->take(sql))
            return std::move(*rows);
    const QByteArray bytes = sql.toUtf8();
    const std::optional<TextsAsMarkers> taken = kept_->keepable(bytes);
    if (!taken)
        return query(sql);
    // As the first reading of a unit it goes right behind the unit's start, as query() goes.
    beforeSending(sql, true);
    const std::string* name = kept_->known(taken->shape);
    if (!name) {
        // The shape's preparation waits for the start's answer; its runs do not.
        readStart();
        name = prepareKept(taken->shape);
        if (!name) {
            // Not prepared: it goes as query() sends it, and the open unit is not failed by it.
            sendReading(bytes);
            return readResult();
        }
    }
    const std::string run = KeptReadings::execution(*name, taken->texts);
    if (mysql_send_query(handle_, run.data(), static_cast<unsigned long>(run.size())) != 0)
        fail();
    sendBehind();
    readStart(true);
    if (mysql_read_query_result(handle_) != 0) {
        if (mysql_errno(handle_) != ER_UNKNOWN_STMT_HANDLER)
            fail();
        // Unknown to the session (reset under us): read as query() reads it, kept again next time,
        // once the readings sent behind it have answered.
        kept_->forget(taken->shape);
        if (ahead_)
            ahead_->readAll();
        sendChecked(bytes);
    }
    return readResult();
}

void Connection::readAhead(const QStringList& readings)
{
    if (inTransaction() || deferred_ || FaultInjection::pending() > 0)
        return;
    if (!ahead_)
        ahead_ = std::make_unique<ReadAhead>(*this);
    ahead_->queue(readings);
}

void Connection::sendBehind()
{
    if (ahead_ && !inTransaction())
        ahead_->sendQueued();
}

void Connection::sendReading(const QByteArray& sql)
{
    if (mysql_send_query(handle_, sql.constData(), static_cast<unsigned long>(sql.size())) != 0)
        fail();
    sendBehind();
    readStart(true);
    if (mysql_read_query_result(handle_) != 0)
        fail();
}

std::optional<SqlError> Connection::sendReadingOrRefusal(const QByteArray& sql)
{
    if (mysql_send_query(handle_, sql.constData(), static_cast<unsigned long>(sql.size())) != 0)
        fail();
    sendBehind();
    readStart(true);
    if (mysql_read_query_result(handle_) == 0)
        return std::nullopt;
    SqlError refusal(mysql_errno(handle_), clientText(mysql_error(handle_)));
    if (refusal.isConnectionLost() || inTransaction())
        fail(refusal.number(), refusal.message());
    return refusal;
}

std::vector<Connection::AheadAnswer> Connection::sendKeptBehind(const QString& sql)
{
    std::vector<AheadAnswer> answers;
    renewSessionMark();
    const auto sendOne = [&](std::string_view statement, AheadAnswer kind) {
        if (mysql_send_query(handle_, statement.data(), static_cast<unsigned long>(statement.size())) != 0)
            fail();
        answers.push_back(kind);
    };
    const QByteArray bytes = sql.toUtf8();
    const std::optional<TextsAsMarkers> taken = kept_->keepable(bytes);
    if (!taken) {
        sendOne(std::string_view(bytes.constData(), size_t(bytes.size())), AheadAnswer::Rows);
        return answers;
    }
    // As queryKept() keeps it, its preparation sent with it rather than waited for.
    auto found = kept_->names.find(taken->shape);
    if (found == kept_->names.end()) {
        if (const std::optional<std::string> release = kept_->makeRoom())
            sendOne(*release, AheadAnswer::Release);
        auto [name, prepare] = kept_->preparation(taken->shape);
        sendOne(std::string_view(prepare.constData(), size_t(prepare.size())), AheadAnswer::Prepare);
        found = kept_->keep(taken->shape, std::move(name));
    }
    sendOne(KeptReadings::execution(found->second, taken->texts), AheadAnswer::Rows);
    return answers;
}

bool Connection::readAheadAnswer(AheadAnswer kind, const QString& sql, ResultSet* rows)
{
    if (mysql_read_query_result(handle_) != 0) {
        const unsigned number = mysql_errno(handle_);
        if (SqlError(number, {}).isConnectionLost())
            fail();
        if (kind == AheadAnswer::Prepare || number == ER_UNKNOWN_STMT_HANDLER) {
            // Not kept after all (a shape the server cannot read with markers is not asked again),
            // or no more kept: the session was reset under us.
            const QByteArray bytes = sql.toUtf8();
            if (const std::optional<TextsAsMarkers> taken =
                    TakeTextsAsMarkers(std::string_view(bytes.constData(), size_t(bytes.size())))) {
                kept_->forget(taken->shape);
                if (number == ER_PARSE_ERROR || number == ER_UNSUPPORTED_PS)
                    kept_->refused.insert(taken->shape);
            }
        }
        return false;
    }
    ResultSet result = readResult();
    if (rows)
        *rows = std::move(result);
    return true;
}

ResultSet Connection::readResult()
{
    ResultSet result;
    // The rows are decoded as they arrive, not once the server has sent the last: a long listing's
    // decoding goes on while the server still makes the rows after it. They are all read before
    // this returns, so nothing else is ever sent while some are still on the wire; one left unread
    // by a failure is let go with the result. The client library keeps a refused statement's error
    // until the next statement goes, so an answer read right after one (of the readings sent
    // ahead) could not tell its own failure from that error: it is read whole first, and the read
    // itself says whether it failed.
    const bool aoChegar = mysql_errno(handle_) == 0;
    std::unique_ptr<MYSQL_RES, decltype(&mysql_free_result)> lidos(
        aoChegar ? mysql_use_result(handle_) : mysql_store_result(handle_), &mysql_free_result);
    MYSQL_RES* res = lidos.get();
    if (!res) {
        if (mysql_field_count(handle_) != 0)
            fail();
    } else {
        const unsigned n = mysql_num_fields(res);
        MYSQL_FIELD* fields = mysql_fetch_fields(res);
        result.columns.reserve(n);
        thread_local KnownNames knownNames;
        KnownNames::Name* names =
            knownNames.width(n, n > 0 ? fields[0].name : nullptr, n > 0 ? fields[0].org_table : nullptr);
        for (unsigned i = 0; i < n; ++i) {
            ColumnInfo c;
            c.name = knownNames.text(names[2 * i], fields[i].name);
            c.table = knownNames.text(names[2 * i + 1], fields[i].org_table);
            c.type = fields[i].type;
            c.flags = fields[i].flags;
            // Lengths are in bytes of the connection's character set (4 per character for utf8mb4).
            const bool text = fields[i].charsetnr != 63;
            c.length = int(text ? fields[i].length / 4 : fields[i].length);
            c.decimals = int(fields[i].decimals);
            c.binary = !text && isBytesColumn(fields[i]);
            result.columns.push_back(std::move(c));
        }
        // A column's short value that came before (the same company or day in the row above, one
        // of a few salespeople down a listing) shares that text instead of being decoded again.
        // The thread's columns serve its results one after another, as the names do.
        thread_local std::vector<ColumnTexts> columnTexts;
        if (columnTexts.size() < n)
            columnTexts.resize(n);
        ColumnTexts* texts = columnTexts.data();
        for (unsigned i = 0; i < n; ++i)
            texts[i].start(result.columns[i].binary);
        while (MYSQL_ROW row = mysql_fetch_row(res)) {
            unsigned long* lengths = mysql_fetch_lengths(res);
            std::vector<std::optional<QString>>& values = result.rows.emplace_back(n);
            for (unsigned i = 0; i < n; ++i)
                if (row[i])
                    texts[i].fill(values[i], row[i], lengths[i]);
        }
        for (unsigned i = 0; i < n; ++i)
            texts[i].finish();
        // The rows end early on a failure met after the first ones (a row's own error, a lost
        // connection): thrown as one met before the first row is. The result goes first, as
        // failing may close the connection it belongs to.
        if (const unsigned number = aoChegar ? mysql_errno(handle_) : 0; number != 0) {
            const QString message = clientText(mysql_error(handle_));
            lidos.reset();
            fail(number, message);
        }
        lidos.reset();
    }
    // Results after the first (a procedure's status, say) are not the caller's.
    while (mysql_next_result(handle_) == 0) {
        if (MYSQL_RES* more = mysql_store_result(handle_))
            mysql_free_result(more);
    }
    return result;
}

void Connection::discardAnswer()
{
    do {
        if (MYSQL_RES* res = mysql_store_result(handle_))
            mysql_free_result(res);
    } while (mysql_next_result(handle_) == 0);
}

quint64 Connection::lastInsertId() const
{
    // A statement in flight has not answered: its id is not known yet.
    if (deferred_)
        throw PlatformError("Identificador pedido antes da resposta do comando em " + name_);
    return handle_ ? mysql_insert_id(handle_) : 0;
}

QString Connection::escape(const QString& value) const
{
    return EscapeSqlText(value);
}

QString SqlBytesLiteral(const QByteArray& bytes)
{
    return "x'" + QString::fromLatin1(bytes.toHex()) + "'";
}

QString SqlBytesLiteralKept(const QByteArray& bytes)
{
    return "unhex('" + QString::fromLatin1(bytes.toHex()) + "')";
}

QString EscapeSqlText(const QString& value)
{
    const auto escape = [](char16_t c) -> const char* {
        switch (c) {
        case 0:
            return "\\0";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case 26:
            return "\\Z";
        case '\\':
            return "\\\\";
        case '\'':
            return "\\'";
        case '"':
            return "\\\"";
        default:
            return nullptr;
        }
    };
    // The runs between the characters to escape go in whole: a long text (a log row's detail)
    // is copied, not appended character by character; one of its own (not borrowed from raw
    // data) with nothing to escape is the text itself.
    const auto* text = reinterpret_cast<const char16_t*>(value.constData());
    const qsizetype size = value.size();
    qsizetype i = 0;
    while (i < size && !escape(text[i]))
        ++i;
    if (i == size && size > 0 && value.data_ptr().isMutable())
        return value;
    QString out;
    out.reserve(size + 8);
    qsizetype start = 0;
    for (; i < size; ++i) {
        const char* escaped = escape(text[i]);
        if (!escaped)
            continue;
        out.append(value.constData() + start, i - start);
        out.append(QLatin1String(escaped));
        start = i + 1;
    }
    out.append(value.constData() + start, size - start);
    return out;
}
