#include "platform/sql/posting_key.h"

#include "platform/sql/transaction.h"

#include <QUuid>

namespace {

// Thrown inside the unit when the key is already posted: ends the unit without writing.
struct KeyAlreadyPosted
{
    QString reference;
};

QString Quoted(const QString& value)
{
    return "'" + EscapeSqlText(value) + "'";
}

ResultSet FindPostingKey(Connection& connection, const QString& table, const QString& key, bool lock)
{
    return connection.query("select recno,referencia from " + table + " where chave=" + Quoted(key) +
                            (lock ? " for update" : ""));
}

QString ReferenceOf(const ResultSet& r)
{
    return r.rows.empty() ? QString() : r.rows[0][1].value_or(QString());
}

} // namespace

QString NewPostingKey()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

PostingState AskPostingKey(Connection& connection, const QString& table, const QString& key,
                           QString* reference)
{
    // The question goes on a fresh session: the one that lost the reply is gone, and the server
    // finished the commit before it sent the reply that was lost.
    for (int attempt = 0; attempt < 3; ++attempt) {
        try {
            const ResultSet r = FindPostingKey(connection, table, key, false);
            if (r.rows.empty())
                return PostingState::NotCommitted;
            if (reference)
                *reference = ReferenceOf(r);
            return PostingState::Committed;
        } catch (const SqlError& error) {
            if (!error.isConnectionLost())
                return PostingState::Unknown;
        }
    }
    return PostingState::Unknown;
}

PostingResult RunKeyedPosting(Connection& connection, const PostingKey& key,
                              const std::function<QString()>& unit)
{
    return RunKeyedPosting(connection, key, {}, [&](const ResultSet&) { return unit(); });
}

PostingResult RunKeyedPosting(Connection& connection, const PostingKey& key, const QString& firstReading,
                              const std::function<QString(const ResultSet&)>& unit)
{
    return RunKeyedPosting(connection, key, firstReading,
                           std::function<PostingReference(const ResultSet&)>(
                               [&](const ResultSet& first) { return PostingReference{unit(first), false}; }));
}

PostingResult RunKeyedPosting(Connection& connection, const PostingKey& key, const QString& firstReading,
                              const std::function<PostingReference(const ResultSet&)>& unit)
{
    PostingResult result;
    // The reference drawn by the unit's last held statement, told with its commit.
    QString drawn;
    bool byDrawn = false;
    const QString quotedKey = Quoted(key.key);
    const QString insertKey = "insert into " + key.table + " (chave,rotina,maquina,usuario,data) values (" +
                              quotedKey + "," + Quoted(key.routine.left(40)) + "," +
                              Quoted(key.machine.left(3)) + "," + Quoted(key.user.left(30)) + ",now())";
    try {
        result.reference = RunInTransaction(connection, [&] {
            ResultSet first;
            quint64 keyRow = 0;
            if (firstReading.isEmpty()) {
                const ResultSet before = FindPostingKey(connection, key.table, key.key, true);
                if (!before.rows.empty())
                    throw KeyAlreadyPosted{ReferenceOf(before)};
                connection.execute(insertKey);
                keyRow = connection.lastInsertId();
            } else {
                // The key's locked read, its insert and the reading go in one exchange, each run only
                // when the one before it was not refused. A key found there makes the unit end
                // unwritten (the insert behind its read undone with it); one read at once (nothing
                // held) is looked at before the insert, as above.
                ResultSet before;
                bool read = false;
                connection.queryHeld("select recno,referencia from " + key.table + " where chave=" + quotedKey +
                                         " for update",
                                     [&](ResultSet rows) {
                                         before = std::move(rows);
                                         read = true;
                                     });
                if (read && !before.rows.empty())
                    throw KeyAlreadyPosted{ReferenceOf(before)};
                Connection::HeldOptions numbered;
                numbered.onAnswer = [&](quint64, quint64 id) { keyRow = id; };
                connection.executeHeld(insertKey, std::move(numbered));
                first = connection.query(firstReading);
                if (!before.rows.empty())
                    throw KeyAlreadyPosted{ReferenceOf(before)};
            }
            PostingReference made = unit(first);
            byDrawn = false;
            if (made.lastDrawn && !connection.holding()) {
                // What the unit held ran at once: the number is on the session, and is written as it reads.
                const ResultSet r = connection.query("select last_insert_id()");
                made = {r.rows.empty() ? QString() : r.rows[0][0].value_or(QString()), false};
            }
            const QString reference = made.text;
            if (made.lastDrawn) {
                byDrawn = true;
                const QString set = "update " + key.table + " set referencia=last_insert_id()";
                const QString byKey = set + " where chave=" + quotedKey;
                Connection::HeldOptions told;
                told.onAnswer = [&](quint64, quint64 number) { drawn = QString::number(number); };
                if (keyRow == 0) {
                    connection.executeHeld(byKey, std::move(told));
                } else {
                    told.whenNoRow = byKey;
                    connection.executeHeld(set + " where recno=" + QString::number(keyRow) + " and chave=" + quotedKey,
                                           std::move(told));
                }
            } else if (!reference.isEmpty()) {
                // The key's row is found by its own number (no range of the key's index locked);
                // a table whose numbers are not drawn so is searched by the key. Held, the update
                // goes with the unit's commit.
                const QString set = "update " + key.table + " set referencia=" + Quoted(reference.left(60));
                const QString byKey = set + " where chave=" + quotedKey;
                if (keyRow == 0) {
                    connection.executeHeld(byKey);
                } else {
                    Connection::HeldOptions orByKey;
                    orByKey.whenNoRow = byKey;
                    connection.executeHeld(set + " where recno=" + QString::number(keyRow) + " and chave=" + quotedKey,
                                           std::move(orByKey));
                }
            }
            return reference;
        });
        if (byDrawn)
            result.reference = drawn;
        result.state = PostingState::Committed;
    } catch (const KeyAlreadyPosted& already) {
        result.state = PostingState::AlreadyPosted;
        result.reference = already.reference;
    } catch (const SqlError& error) {
        result.failure = error;
        // A unit that could not even start (no connection) surely wrote nothing.
        if (error.isConnectionLost() && !error.statementSurelyNotRun()) {
            result.replyLost = true;
            result.state = AskPostingKey(connection, key.table, key.key, &result.reference);
        } else {
            result.state = PostingState::NotCommitted;
        }
    }
    return result;
}
