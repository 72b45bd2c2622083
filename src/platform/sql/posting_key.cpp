#include "platform/sql/posting_key.h"

#include "platform/sql/transaction.h"

#include <QStringBuilder>
#include <QUuid>

namespace {

// Thrown inside the unit when the key is already posted: ends the unit without writing.
struct KeyAlreadyPosted
{
    QString reference;
};

// Every post writes the key's texts a few times: each one is built in one go, its literals as
// Latin-1, not joined pair by pair through conversions of C strings.
QString Quoted(const QString& value)
{
    return u'\'' % EscapeSqlText(value) % u'\'';
}

ResultSet FindPostingKey(Connection& connection, const QString& table, const QString& key, bool lock)
{
    return connection.query(QLatin1StringView("select recno,referencia from ") % table %
                            QLatin1StringView(" where chave=") % Quoted(key) %
                            (lock ? QLatin1StringView(" for update") : QLatin1StringView()));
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
                           [&](const ResultSet& first, PostingTail&) { return unit(first); });
}

PostingResult RunKeyedPosting(Connection& connection, const PostingKey& key, const QString& firstReading,
                              const std::function<QString(const ResultSet&, PostingTail&)>& unit)
{
    PostingResult result;
    const QString quotedKey = Quoted(key.key);
    const QString insertKey = QLatin1StringView("insert into ") % key.table %
                              QLatin1StringView(" (chave,rotina,maquina,usuario,data) values (") % quotedKey %
                              u',' % Quoted(key.routine.left(40)) % u',' % Quoted(key.machine.left(3)) %
                              u',' % Quoted(key.user.left(30)) % QLatin1StringView(",now())");
    try {
        result.reference = RunInTransaction(connection, [&] {
            const ResultSet before = FindPostingKey(connection, key.table, key.key, true);
            if (!before.rows.empty())
                throw KeyAlreadyPosted{ReferenceOf(before)};
            ResultSet first;
            quint64 keyRow = 0;
            if (firstReading.isEmpty()) {
                connection.execute(insertKey);
                keyRow = connection.lastInsertId();
            } else {
                // The reading's answer comes after the insert's: a refused insert throws here.
                connection.executeDeferred(insertKey, [&](quint64) { keyRow = connection.lastInsertId(); });
                first = connection.queryBehind(firstReading);
            }
            PostingTail tail;
            QString reference = unit(first, tail);
            const bool byServer = !tail.reference.isEmpty();
            std::vector<Connection::InTurn> last = std::move(tail.beforeReference);
            last.reserve(last.size() + tail.statements.size() + 2);
            if (byServer)
                last.push_back({QLatin1StringView("set @zefra_referencia=") % tail.reference});
            if (!reference.isEmpty() || byServer) {
                // The key's row is found by its own number (no range of the key's index locked);
                // a table whose numbers are not drawn so is searched by the key.
                const QString set =
                    QLatin1StringView("update ") % key.table % QLatin1StringView(" set referencia=") %
                    (byServer ? QStringLiteral("left(@zefra_referencia,60)") : Quoted(reference.left(60)));
                const QString byKey = set % QLatin1StringView(" where chave=") % quotedKey;
                if (keyRow == 0)
                    last.push_back({byKey});
                else
                    last.push_back({set % QLatin1StringView(" where recno=") % QString::number(keyRow) %
                                        QLatin1StringView(" and chave=") % quotedKey,
                                    {},
                                    byKey});
            }
            for (Connection::InTurn& statement : tail.statements)
                last.push_back(std::move(statement));
            const Connection::LastStatement policy = tail.lastTableMissing && !tail.statements.empty()
                                                         ? Connection::LastStatement::TableMayBeMissing
                                                         : Connection::LastStatement::Required;
            if (byServer) {
                // The reference made on the server comes back in the same exchange.
                ResultSet made;
                if (!connection.executeInTurnAndCommit(last, policy, "select @zefra_referencia", made))
                    tail.lastTableMissing();
                reference = made.rows.empty() ? QString() : made.rows[0][0].value_or(QString()).left(60);
            } else if (last.size() == 1 && tail.statements.empty()) {
                // The reference alone goes as it always went; the commit follows on its own.
                const Connection::InTurn& r = last.front();
                if (connection.execute(r.sql) == 0 && !r.whenNoRows.isEmpty())
                    connection.execute(r.whenNoRows);
            } else if (!last.empty() && !connection.executeInTurnAndCommit(last, policy)) {
                tail.lastTableMissing();
            }
            return reference;
        });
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
