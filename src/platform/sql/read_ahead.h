#pragma once

#include "platform/sql/connection.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <thread>
#include <vector>

// The readings a connection sends ahead (Connection::readAhead): they go to the server right behind
// the connection's next reading, on the same session, without waiting, so the server reads them
// while the program works on that reading's rows; the identical kept reading asked later takes
// their rows instead of asking again. Their answers are read off the wire when taken, or before
// anything else goes on the connection.
//
// A reading ahead is taken only as it stands: taken outside a unit of work, and no statement of
// this thread since it was sent (on any connection) may have written a table it names. Anything
// else, and a reading the server refused, is read again as usual, with the failures and retries
// that reading has.
class ReadAhead
{
public:
    explicit ReadAhead(Connection& owner);
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Lets go of the readings not taken and holds these for the connection's next reading.
    void queue(const QStringList& readings);
    // Called by the connection right after it sent a reading outside a unit of work, before it
    // reads that reading's answer: sends what is held (throws SqlError when the session is lost).
    void sendQueued();
    // The rows of a reading sent ahead as `sql`, if it stands (the reading is taken either way).
    std::optional<ResultSet> take(const QString& sql);
    // Reads every answer still on the wire, for the connection to send something else; throws the
    // connection's SqlError when the session was lost meanwhile.
    void readAll();
    // Lets go of everything (the session ended).
    void drop();
    // Nothing held for the next reading, and no answer on the wire or not taken.
    bool idle() const { return queued_.isEmpty() && entries_.empty(); }

    // Every statement this thread sends passes here: one that may write makes the readings ahead
    // of this thread that name what it writes stale.
    static void noteStatement(const QString& sql);

private:
    struct Entry
    {
        QString sql;
        std::vector<Connection::AheadAnswer> answers; // still on the wire, in order
        ResultSet rows;
        bool failed = false, stale = false;
    };
    // Reads the answers on the wire up to and including those of entry `last`; the failure when
    // the session was lost on the way (every entry let go with it).
    std::optional<SqlError> readUpTo(size_t last);

    Connection& owner_;
    QStringList queued_;
    std::deque<Entry> entries_;
    std::thread::id thread_ = std::this_thread::get_id();
};
