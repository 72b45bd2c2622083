#pragma once

#include "platform/sql/connection.h"

#include <QString>
#include <functional>
#include <optional>

// A posting a person may repeat carries a key of its own. The key is written to a table of
// posted keys inside the posting's own unit of work, so the key is on the server exactly when
// the posting is: after a lost commit reply the server is asked whether the key is there, and
// a posting run again with the same key finds it and writes nothing.
//
// The table holds at least `chave` (the key), `rotina`, `maquina`, `usuario`, `data` and
// `referencia` (what the posting made: a number, a row's id).

enum class PostingState {
    Committed,     // committed; the reply came, or it was lost and the server has the key
    AlreadyPosted, // the key had been posted before: nothing was written this time
    NotCommitted,  // nothing written: the unit failed, or the reply was lost and the key is absent
    Unknown,       // the reply was lost and the server could not be asked
};

struct PostingKey
{
    QString table; // the table of posted keys
    QString key;
    QString routine, machine, user; // recorded beside the key
};

struct PostingResult
{
    PostingState state = PostingState::NotCommitted;
    QString reference;
    std::optional<SqlError> failure; // the server's failure
    bool replyLost = false;

    bool posted() const { return state == PostingState::Committed || state == PostingState::AlreadyPosted; }
};

// A new key: 32 hexadecimal digits, random.
QString NewPostingKey();

// Runs `unit` as one unit of work under the key: the key is recorded first (when it is already
// there the unit does not run), and what `unit` returns is stored as its reference. Database
// failures come back in the result; any other exception rolls the unit back and passes on.
PostingResult RunKeyedPosting(Connection& connection, const PostingKey& key,
                              const std::function<QString()>& unit);
// The same for a unit whose first statement is a reading without side effects (no lock taken,
// such as the server's clock): the reading goes right behind the key's insert, in one exchange,
// and `unit` gets its rows. A refusal of the key's insert fails the unit before it runs, as it
// does above.
PostingResult RunKeyedPosting(Connection& connection, const PostingKey& key, const QString& firstReading,
                              const std::function<QString(const ResultSet&)>& unit);

// What a unit leaves to be written after its reference, in one exchange with the key's reference
// and the commit: statements that return no rows, in order. With `lastTableMissing` set, the last
// one may find its table missing (a month's log table not made yet): the unit then commits
// without it and `lastTableMissing` is called, as a lone statement under a TolerateRefusal of a
// missing table would leave it.
//
// A unit whose reference the server makes (the number its last insert drew) leaves that insert in
// `beforeReference` and the expression of the reference, right after it, in `reference`
// ("last_insert_id()"): the key's reference is then that value, which the posting's result
// gives back. Such a unit returns no reference of its own.
struct PostingTail
{
    std::vector<Connection::InTurn> beforeReference;
    QString reference;
    std::vector<Connection::InTurn> statements;
    std::function<void()> lastTableMissing;
};
// The same as above, the unit's last statements left in `tail`: the key's reference, those
// statements and the commit go to the server together. A unit run again (a deadlock) starts
// with an empty tail.
PostingResult RunKeyedPosting(Connection& connection, const PostingKey& key, const QString& firstReading,
                              const std::function<QString(const ResultSet&, PostingTail&)>& unit);

// Asks the server whether the key was committed, reconnecting when needed.
PostingState AskPostingKey(Connection& connection, const QString& table, const QString& key,
                           QString* reference = nullptr);
