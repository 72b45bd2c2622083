#include "platform/sql/read_ahead.h"

#include "platform/sql/fault_injection.h"
#include "platform/sql/written_tables.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

// The readings ahead of every connection: a statement of a thread marks those of its own thread.
// Never destroyed, since connections held by other static objects end after it would.
std::mutex& RegistryMutex()
{
    static auto* m = new std::mutex;
    return *m;
}
std::vector<ReadAhead*>& Registry()
{
    static auto* r = new std::vector<ReadAhead*>;
    return *r;
}
std::atomic<int> registered{0};

} // namespace

ReadAhead::ReadAhead(Connection& owner) : owner_(owner)
{
    std::lock_guard lock(RegistryMutex());
    Registry().push_back(this);
    ++registered;
}

ReadAhead::~ReadAhead()
{
    std::lock_guard lock(RegistryMutex());
    std::erase(Registry(), this);
    --registered;
}

void ReadAhead::queue(const QStringList& readings)
{
    // A session lost with the last readings is met by the connection's next statement, which
    // connects again or ends its unit.
    try {
        readAll();
    } catch (const SqlError&) {
    }
    entries_.clear();
    queued_ = readings;
    // The thread that reads ahead now is the one whose statements can make its readings stale.
    std::lock_guard lock(RegistryMutex());
    thread_ = std::this_thread::get_id();
}

void ReadAhead::sendQueued()
{
    if (queued_.isEmpty())
        return;
    const QStringList readings = std::exchange(queued_, {});
    // A failure a test means for the connection's next statements is met by those statements.
    if (owner_.inTransaction() || FaultInjection::pending() > 0)
        return;
    for (const QString& sql : readings)
        entries_.push_back({sql, owner_.sendKeptBehind(sql), {}});
}

std::optional<SqlError> ReadAhead::readUpTo(size_t last)
{
    for (size_t i = 0; i <= last && i < entries_.size(); ++i) {
        while (!entries_[i].answers.empty()) {
            const Connection::AheadAnswer kind = entries_[i].answers.front();
            entries_[i].answers.erase(entries_[i].answers.begin());
            const QString sql = entries_[i].sql;
            ResultSet rows;
            bool given = false;
            try {
                given = owner_.readAheadAnswer(kind, sql,
                                               kind == Connection::AheadAnswer::Rows ? &rows : nullptr);
            } catch (const SqlError& error) {
                // The session was lost, and every reading with it (the connection let go of them).
                return error;
            }
            // A reading whose preparation was refused is refused too; a release refused changes
            // nothing.
            if (!given && kind != Connection::AheadAnswer::Release)
                entries_[i].failed = true;
            if (given && kind == Connection::AheadAnswer::Rows)
                entries_[i].rows = std::move(rows);
        }
    }
    return std::nullopt;
}

std::optional<ResultSet> ReadAhead::take(const QString& sql)
{
    if (entries_.empty())
        return std::nullopt;
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [&sql](const Entry& e) { return e.sql == sql; });
    if (found == entries_.end())
        return std::nullopt;
    const size_t at = size_t(found - entries_.begin());
    if (readUpTo(at))
        return std::nullopt; // the session was lost meanwhile: the reading is read as usual
    Entry entry = std::move(entries_[at]);
    entries_.erase(entries_.begin() + std::ptrdiff_t(at));
    if (entry.failed || entry.stale || FaultInjection::pending() > 0)
        return std::nullopt;
    return std::move(entry.rows);
}

void ReadAhead::readAll()
{
    if (entries_.empty())
        return;
    // The caller hears of the lost session once, as the connection's own failure, rather than
    // sending on a session that is gone.
    if (std::optional<SqlError> lost = readUpTo(entries_.size() - 1))
        throw *lost;
}

void ReadAhead::drop()
{
    entries_.clear();
    queued_.clear();
}

void ReadAhead::noteStatement(const QString& sql)
{
    if (registered.load(std::memory_order_relaxed) == 0)
        return;
    std::lock_guard lock(RegistryMutex());
    const std::thread::id self = std::this_thread::get_id();
    const auto pending = [self](const ReadAhead* r) {
        return r->thread_ == self &&
               (!r->queued_.isEmpty() ||
                std::any_of(r->entries_.begin(), r->entries_.end(), [](const Entry& e) { return !e.stale; }));
    };
    if (std::none_of(Registry().begin(), Registry().end(), pending) || ReadsOnly(sql))
        return;
    const std::optional<QStringList> tables = WrittenTables(sql);
    const auto names = [&tables](const QString& reading) {
        return !tables || std::any_of(tables->begin(), tables->end(),
                                      [&reading](const QString& t) { return NamesTable(reading, t); });
    };
    for (ReadAhead* r : Registry()) {
        if (r->thread_ != self)
            continue;
        for (Entry& e : r->entries_)
            e.stale = e.stale || names(e.sql);
        // Held for a reading that comes after this statement, they would read what it wrote: they
        // stand. Only a statement the connection sends first carries them (sendQueued).
    }
}
