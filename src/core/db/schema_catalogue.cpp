#include "core/db/schema_catalogue.h"

#include "core/session/sessao.h"
#include "core/text/conversoes.h"
#include "platform/sql/written_tables.h"

#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>

namespace {

// Long enough for a whole structuring run, short enough to see what other workstations did
// since the last one.
constexpr qint64 VidaSnapshotMs = 60'000;

// Up to this many tables marked for a fresh read, a snapshot is kept and they are read one by one
// when used; more cost less in one whole read.
constexpr qsizetype PoucasTabelasVelhas = 24;

struct State
{
    std::mutex mutex;
    bool observing = false;
    // The table noteMadeEmpty last noted (database key, name) and the statements sent by then.
    QString madeEmptyKey, madeEmptyTable;
    std::optional<quint64> madeEmptyAt;
    // By database key: the tables noteMadeEmpty noted that no statement sent since by this process,
    // on any connection, thread or session, may have put a row in (knownWithoutRows).
    QHash<QString, QSet<QString>> withoutRows;
    // By database key: the tables noteMadeAsDeclared noted that no statement sent since by this
    // process may have changed in anything the catalogue does not hold (knownAsMade).
    QHash<QString, QSet<QString>> asMade;
    // A sieve of the names withoutRows holds, in any database: the bit of each one's
    // SieveHash is set, and none other once a name let go has made it again. A word of a
    // statement whose bit is clear names none of them, and is not looked up.
    std::array<quint64, 1024> namesSieve{};
};

// The hash of a lower-cased name the sieve keeps a bit for (of its 65536).
constexpr quint32 SieveStart = 2166136261u;
inline quint32 SieveStep(quint32 h, char16_t c)
{
    return (h ^ c) * 16777619u;
}
inline quint32 SieveBit(quint32 h)
{
    return (h ^ (h >> 16)) & 0xffffu;
}
quint32 SieveHash(QStringView name)
{
    quint32 h = SieveStart;
    for (const QChar c : name)
        h = SieveStep(h, c.unicode());
    return SieveBit(h);
}

// Whether State::withoutRows holds any table: every statement sent asks, most of them when none.
std::atomic<bool> anyWithoutRows{false};
// The same of State::asMade.
std::atomic<bool> anyAsMade{false};

std::atomic<SchemaCatalogue::ReadingHook> readingHook{nullptr};

State& state()
{
    static State s;
    return s;
}

// The snapshots themselves belong to the session; callers hold the lock.
SchemaCatalogueCache& cache()
{
    return SessaoAtual().CatalogoEstrutura;
}

QString keyOf(const Connection& c, const QString& database)
{
    const int port = c.port ? c.port : Connection::defaultPort();
    // Every lookup of the catalogue asks for the key, a structuring run some thousands of times
    // for the same few connections: the last keys are kept with the texts they were made from.
    struct Feita
    {
        QString host;
        int port = 0;
        QString database;
        QString key;
    };
    thread_local std::array<Feita, 4> feitas;
    thread_local size_t proxima = 0;
    for (const Feita& f : feitas)
        if (!f.key.isEmpty() && f.port == port && f.host == c.hostName && f.database == database)
            return f.key;
    QString host = c.hostName.trimmed().toLower();
    if (host.isEmpty())
        host = "localhost";
    const QString key = host + ":" + QString::number(port) + "/" + database.trimmed().toLower();
    feitas[proxima] = {c.hostName, port, database, key};
    proxima = (proxima + 1) % feitas.size();
    return key;
}

QString keyOf(const Connection& c)
{
    return keyOf(c, c.database);
}

QString typeTextOf(const QString& dataType)
{
    static const QHash<QString, QString> map{
        {"char", "string"},        {"varchar", "string"},   {"tinytext", "memo"},   {"text", "memo"},
        {"mediumtext", "memo"},    {"longtext", "memo"},    {"tinyblob", "blob"},   {"blob", "blob"},
        {"mediumblob", "blob"},    {"longblob", "blob"},    {"int", "integer"},     {"mediumint", "integer"},
        {"smallint", "smallint"},  {"tinyint", "smallint"}, {"bigint", "largeint"}, {"float", "float"},
        {"double", "float"},       {"decimal", "float"},    {"date", "date"},       {"datetime", "datetime"},
        {"timestamp", "datetime"}, {"time", "time"},        {"binary", "bytes"},    {"varbinary", "varbytes"},
    };
    return map.value(dataType, dataType);
}

QString text(const std::optional<QString>& v)
{
    return v.value_or(QString());
}

// Reads the columns and indexes of the database, or of one table of it.
QHash<QString, CatalogueTable> readCatalogue(Connection& c, const QString& onlyTable)
{
    QString where = "table_schema = '" + EscapeSqlText(c.database.trimmed()) + "'";
    if (!onlyTable.isEmpty())
        where += " and table_name = '" + EscapeSqlText(onlyTable) + "'";
    QHash<QString, CatalogueTable> tables;
    const ResultSet columns =
        c.query("select table_name, column_name, data_type, column_type, character_maximum_length, "
                "is_nullable, column_default, extra, collation_name from information_schema.columns where " +
                where + " order by table_name, ordinal_position");
    for (const auto& row : columns.rows) {
        CatalogueColumn col;
        col.name = text(row[1]).toLower();
        col.dataType = text(row[2]).toLower();
        col.columnType = text(row[3]).toLower();
        col.typeText = typeTextOf(col.dataType);
        // The field definition's size: a length only for char and varchar columns.
        if (col.typeText == "string")
            col.size = text(row[4]).toInt();
        col.nullable = text(row[5]).compare("NO", Qt::CaseInsensitive) != 0;
        col.defaultValue = row[6];
        col.extra = text(row[7]).toLower();
        col.collation = text(row[8]).toLower();
        tables[text(row[0]).toLower()].columns.push_back(col);
    }
    const ResultSet indexes = c.query("select table_name, index_name, column_name from "
                                      "information_schema.statistics where " +
                                      where + " order by table_name, index_name, seq_in_index");
    for (const auto& row : indexes.rows) {
        auto it = tables.find(text(row[0]).toLower());
        if (it == tables.end())
            continue;
        const QString index = text(row[1]).toLower();
        QString& columnsOfIndex = it->indexColumns[index];
        if (columnsOfIndex.isEmpty())
            it->indexes << index;
        else
            columnsOfIndex += ',';
        columnsOfIndex += text(row[2]).toLower();
    }
    return tables;
}

// The tables this process made as temporary ones: a drop of such a name may have dropped the
// temporary table, leaving a table of the database that bears it. Callers hold the lock.
QSet<QString>& temporaryNames()
{
    static QSet<QString> names;
    return names;
}

// The sessions moved to another database than the one their connection names, by connection:
// where an unqualified name of theirs lives is not known. A connection opened anew starts in its
// own database again, and a connection made later at the same address is another one: each is
// known by the number of the session that moved. Callers hold the lock.
QHash<const Connection*, quint64>& movedSessions()
{
    static QHash<const Connection*, quint64> moved;
    return moved;
}

bool moved(const Connection& connection)
{
    const auto it = movedSessions().constFind(&connection);
    return it != movedSessions().cend() && *it == connection.sessionNumber();
}

// Notes a statement that moves the connection's session to another database.
void noteUse(const Connection& connection, const QString& sql)
{
    // "use" with white space before it (or none) and after it, in any case, as the pattern
    // "^\s*use\s" reads it: told by hand, since every update that runs comes here.
    const auto space = [](QChar c) {
        const char16_t u = c.unicode();
        return u == ' ' || u == '\t' || u == '\n' || u == '\v' || u == '\f' || u == '\r';
    };
    qsizetype i = 0;
    while (i < sql.size() && space(sql[i]))
        ++i;
    if (sql.size() - i < 4 || (sql[i].unicode() | 0x20) != u'u' || (sql[i + 1].unicode() | 0x20) != u's' ||
        (sql[i + 2].unicode() | 0x20) != u'e' || !space(sql[i + 3]))
        return;
    std::lock_guard lock(state().mutex);
    movedSessions().insert(&connection, connection.sessionNumber());
}

// Whether the statement begins with these words, each after white space as a pattern's \s takes it
// (none needed before the first), in any case: what the patterns below need before they can match,
// told without running them on every create statement of a run.
bool BeginsWithWords(const QString& sql, std::initializer_list<QLatin1StringView> words)
{
    const auto space = [](QChar c) {
        const char16_t u = c.unicode();
        return u == ' ' || u == '\t' || u == '\n' || u == '\v' || u == '\f' || u == '\r';
    };
    qsizetype at = 0;
    bool first = true;
    for (const QLatin1StringView word : words) {
        const qsizetype before = at;
        while (at < sql.size() && space(sql[at]))
            ++at;
        if (!first && at == before)
            return false;
        if (!QStringView(sql).mid(at).startsWith(word, Qt::CaseInsensitive))
            return false;
        at += word.size();
        first = false;
    }
    return true;
}

// The table of a statement "create table name (..." or "create table name ...", written so (one
// space apart, the name of letters, digits, "_" and "$" only), lower-cased: what the patterns below
// read from such a statement, told without running them on each of the hundreds of creates of a
// run. Nothing for any other statement.
std::optional<QString> TabelaCriadaSimples(QStringView sql)
{
    static constexpr char Inicio[] = "create table ";
    constexpr qsizetype Tamanho = sizeof(Inicio) - 1;
    if (sql.size() <= Tamanho)
        return std::nullopt;
    for (qsizetype i = 0; i < Tamanho; ++i) {
        const char16_t u = sql[i].unicode();
        if (Inicio[i] == ' ' ? u != u' ' : (u | 0x20) != char16_t(Inicio[i]))
            return std::nullopt;
    }
    QString nome;
    qsizetype fim = Tamanho;
    for (; fim < sql.size(); ++fim) {
        const char16_t u = sql[fim].unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'$')
            nome += QChar(u);
        else if (u >= u'A' && u <= u'Z')
            nome += QChar(char16_t(u + (u'a' - u'A')));
        else
            break;
    }
    // "if" begins "if not exists": the patterns' own reading.
    if (nome.isEmpty() || fim == sql.size() || (sql[fim] != u' ' && sql[fim] != u'(') ||
        nome == QLatin1String("if"))
        return std::nullopt;
    return nome;
}

// After a drop of tables that ran: they are gone from the database it ran in, whether or not they
// were there, so the snapshot of that database knows them missing without reading them again (a
// work table is dropped before it is made anew, and would otherwise be read back in between), and
// no other database changed. False, with nothing noted, for any other structure statement, for a
// drop that may have dropped a temporary table of this process in place of the database's table,
// and for a connection whose database is not known.
bool noteDropped(const Connection& connection, const QString& sql)
{
    static const QRegularExpression drop(
        "^\\s*drop\\s+table\\s+(?:if\\s+exists\\s+)?([`\\w.$]+(?:\\s*,\\s*[`\\w.$]+)*)"
        "\\s*(?:restrict|cascade)?\\s*;?\\s*$",
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression temporary(
        "^\\s*create\\s+temporary\\s+table\\s+(?:if\\s+not\\s+exists\\s+)?([`\\w.$]+)",
        QRegularExpression::CaseInsensitiveOption);
    std::lock_guard lock(state().mutex);
    if (const auto t = BeginsWithWords(sql, {QLatin1StringView("create"), QLatin1StringView("temporary")})
                           ? temporary.match(sql)
                           : QRegularExpressionMatch();
        t.hasMatch()) {
        QString name = t.captured(1).remove('`').toLower();
        temporaryNames().insert(name.mid(name.lastIndexOf('.') + 1));
        return false;
    }
    if (connection.database.trimmed().isEmpty() || moved(connection))
        return false;
    if (!BeginsWithWords(sql, {QLatin1StringView("drop"), QLatin1StringView("table")}))
        return false;
    const auto m = drop.match(sql);
    if (!m.hasMatch())
        return false;
    std::vector<std::pair<QString, QString>> dropped; // database key, table
    for (QString name : m.captured(1).split(',')) {
        name = name.trimmed().remove('`').toLower();
        const qsizetype dot = name.lastIndexOf('.');
        const QString table = name.mid(dot + 1);
        if (table.isEmpty() || temporaryNames().contains(table))
            return false;
        dropped.emplace_back(keyOf(connection, dot < 0 ? connection.database : name.left(dot)), table);
    }
    for (const auto& [key, table] : dropped) {
        const auto it = cache().databases.find(key);
        if (it == cache().databases.end())
            continue;
        it->tables.remove(table);
        it->stale.remove(table);
        it->madeIndexes.remove(table);
    }
    return true;
}

// After any other structure statement that ran: a table it names without a database is one of the
// database its connection works in, so only that database's snapshot reads it again (a work table
// made in the scratch database leaves the shared database's snapshot whole). False, with nothing
// noted, when a name is qualified, the statement is not of one table, or the connection's
// database is not known.
bool noteChangedIn(const Connection& connection, const QString& sql, const QStringList& changed)
{
    static const QRegularExpression target(
        "^\\s*(?:create|alter|truncate)\\s+(?:(?:temporary|or\\s+replace|online|ignore)\\s+)*table\\s+"
        "(?:if\\s+not\\s+exists\\s+)?([`\\w$]+)(?:\\s|\\(|$)",
        QRegularExpression::CaseInsensitiveOption);
    if (changed.size() != 1)
        return false;
    if (const auto simples = TabelaCriadaSimples(sql); !simples || *simples != changed.front()) {
        const auto m = target.match(sql);
        if (!m.hasMatch() || m.captured(1).remove('`').toLower() != changed.front())
            return false;
    }
    std::lock_guard lock(state().mutex);
    if (connection.database.trimmed().isEmpty() || moved(connection))
        return false;
    const auto it = cache().databases.find(keyOf(connection));
    if (it != cache().databases.end()) {
        it->stale.insert(changed.front());
        it->madeIndexes.remove(changed.front());
    }
    return true;
}

void observeStatements()
{
    // Called with the state locked.
    if (state().observing)
        return;
    state().observing = true;
    Connection::addStatementObserver([](const Connection& connection, const QString& sql) {
        const QStringList changed = SchemaCatalogue::tablesChangedBy(sql);
        if (changed.contains("*")) {
            SchemaCatalogue::refresh();
        } else if (changed.isEmpty()) {
            noteUse(connection, sql);
        } else if (!noteDropped(connection, sql) && !noteChangedIn(connection, sql, changed)) {
            for (const QString& t : changed)
                SchemaCatalogue::forgetTable(t);
        }
    });
}

} // namespace

const CatalogueColumn* CatalogueTable::column(const QString& name) const
{
    const QString n = MinusculasNome(name);
    for (const auto& c : columns)
        if (c.name == n)
            return &c;
    return nullptr;
}

bool CatalogueTable::hasIndex(const QString& name) const
{
    return indexes.contains(MinusculasNome(name));
}

namespace {

// What was held back for the next statement and concerns the table asked about is done first:
// the answer is then the server's.
void beforeReading(const QString& table)
{
    if (const SchemaCatalogue::ReadingHook hook = readingHook.load())
        hook(table.trimmed().toLower());
    else
        Connection::runBeforeStatementHook();
}

} // namespace

void SchemaCatalogue::setBeforeReadingHook(ReadingHook hook)
{
    readingHook = hook;
}

std::optional<CatalogueTable> SchemaCatalogue::table(Connection& connection, const QString& table)
{
    // What was held back for the next statement is done first: the answer is then the server's.
    beforeReading(table);
    const QString name = table.trimmed().toLower();
    const QString key = keyOf(connection);
    enum class Need { Nothing, Table, Database } need = Need::Database;
    std::optional<CatalogueTable> found;
    {
        std::lock_guard lock(state().mutex);
        observeStatements();
        auto it = cache().databases.find(key);
        if (it != cache().databases.end() && it->loaded.isValid() && it->loaded.elapsed() < VidaSnapshotMs) {
            if (it->stale.contains(name)) {
                need = Need::Table;
            } else {
                need = Need::Nothing;
                if (auto t = it->tables.find(name); t != it->tables.end())
                    found = *t;
            }
        }
    }
    if (need == Need::Nothing)
        return found;
    if (need == Need::Table)
        return reloadTable(connection, name);

    // The server is read without holding the lock.
    QHash<QString, CatalogueTable> tables = readCatalogue(connection, {});
    const ResultSet schema = connection.query(
        "select default_collation_name from information_schema.schemata where schema_name = '" +
        EscapeSqlText(connection.database.trimmed()) + "'");
    std::lock_guard lock(state().mutex);
    CatalogueSnapshot& snap = cache().databases[key];
    // Read anew a minute on, the database is the one every workstation has been writing.
    state().withoutRows.remove(key);
    state().asMade.remove(key);
    snap.tables = std::move(tables);
    snap.defaultCollation = schema.rows.empty() ? QString() : text(schema.rows.front().at(0)).toLower();
    snap.stale.clear();
    snap.madeIndexes.clear();
    snap.loaded.start();
    ++cache().databaseReads;
    if (auto t = snap.tables.find(name); t != snap.tables.end())
        found = *t;
    return found;
}

bool SchemaCatalogue::hasTable(Connection& connection, const QString& table)
{
    // As table() decides, with the answer of a fresh snapshot read in place; any other case is
    // left to table() itself.
    beforeReading(table);
    const QString name = table.trimmed().toLower();
    const QString key = keyOf(connection);
    {
        std::lock_guard lock(state().mutex);
        observeStatements();
        auto it = cache().databases.find(key);
        if (it != cache().databases.end() && it->loaded.isValid() && it->loaded.elapsed() < VidaSnapshotMs &&
            !it->stale.contains(name))
            return it->tables.contains(name);
    }
    return SchemaCatalogue::table(connection, table).has_value();
}

std::optional<CatalogueTable> SchemaCatalogue::reloadTable(Connection& connection, const QString& table)
{
    beforeReading(table);
    const QString name = table.trimmed().toLower();
    QHash<QString, CatalogueTable> read = readCatalogue(connection, name);
    std::optional<CatalogueTable> result;
    if (auto t = read.find(name); t != read.end())
        result = *t;
    std::lock_guard lock(state().mutex);
    observeStatements();
    auto it = cache().databases.find(keyOf(connection));
    if (it != cache().databases.end()) {
        it->stale.remove(name);
        it->madeIndexes.remove(name);
        if (result)
            it->tables[name] = *result;
        else
            it->tables.remove(name);
    }
    return result;
}

namespace {

// The table as the snapshot knows it, looked at in place under the lock (the callers that only
// ask one thing of it need no copy of its columns): null when knownTable would answer nothing.
// Callers hold the lock.
const CatalogueTable* knownInPlace(const Connection& connection, const QString& name)
{
    const auto it = cache().databases.constFind(keyOf(connection));
    if (it == cache().databases.cend() || !it->loaded.isValid() || it->loaded.elapsed() >= VidaSnapshotMs ||
        it->stale.contains(name))
        return nullptr;
    const auto t = it->tables.constFind(name);
    return t == it->tables.cend() ? nullptr : &*t;
}

} // namespace

bool SchemaCatalogue::knownIndex(const Connection& connection, const QString& table, const QString& index)
{
    beforeReading(table);
    const QString name = table.trimmed().toLower();
    std::lock_guard lock(state().mutex);
    const CatalogueTable* t = knownInPlace(connection, name);
    return t && t->hasIndex(index);
}

std::optional<QSet<QString>> SchemaCatalogue::madeIndexes(const Connection& connection, const QString& table)
{
    beforeReading(table);
    const QString name = table.trimmed().toLower();
    std::lock_guard lock(state().mutex);
    const auto it = cache().databases.constFind(keyOf(connection));
    if (it == cache().databases.cend() || !it->loaded.isValid() || it->loaded.elapsed() >= VidaSnapshotMs)
        return std::nullopt;
    const auto made = it->madeIndexes.constFind(name);
    if (made == it->madeIndexes.cend())
        return std::nullopt;
    return *made;
}

void SchemaCatalogue::noteMadeIndexes(const Connection& connection, const QString& table,
                                      const QStringList& indexes)
{
    const QString name = table.trimmed().toLower();
    std::lock_guard lock(state().mutex);
    const auto it = cache().databases.find(keyOf(connection));
    if (it == cache().databases.end() || !it->loaded.isValid() || it->loaded.elapsed() >= VidaSnapshotMs)
        return;
    // The statement that made the change marked the table for a fresh read; only its columns
    // stay to be read.
    it->stale.insert(name);
    QSet<QString>& made = it->madeIndexes[name];
    made.clear();
    for (const QString& index : indexes)
        made.insert(index.trimmed().toLower());
}

std::optional<QString> SchemaCatalogue::defaultCollation(const Connection& connection)
{
    std::lock_guard lock(state().mutex);
    const auto it = cache().databases.constFind(keyOf(connection));
    if (it == cache().databases.cend() || !it->loaded.isValid() || it->loaded.elapsed() >= VidaSnapshotMs ||
        it->defaultCollation.isEmpty())
        return std::nullopt;
    return it->defaultCollation;
}

std::optional<CatalogueTable> SchemaCatalogue::knownTable(const Connection& connection, const QString& table)
{
    beforeReading(table);
    const QString name = table.trimmed().toLower();
    std::lock_guard lock(state().mutex);
    if (const CatalogueTable* t = knownInPlace(connection, name))
        return *t;
    return std::nullopt;
}

bool SchemaCatalogue::knownMissing(const Connection& connection, const QString& table)
{
    beforeReading(table);
    const QString name = table.trimmed().toLower();
    std::lock_guard lock(state().mutex);
    if (name.isEmpty() || temporaryNames().contains(name) || moved(connection))
        return false;
    const auto it = cache().databases.constFind(keyOf(connection));
    return it != cache().databases.cend() && it->loaded.isValid() && it->loaded.elapsed() < VidaSnapshotMs &&
           !it->stale.contains(name) && !it->tables.contains(name);
}

std::optional<bool> SchemaCatalogue::knownColumn(const Connection& connection, const QString& table,
                                                 const QString& column)
{
    const QString name = table.trimmed().toLower();
    beforeReading(table);
    std::lock_guard lock(state().mutex);
    if (temporaryNames().contains(name) || moved(connection))
        return std::nullopt;
    const CatalogueTable* t = knownInPlace(connection, name);
    if (!t)
        return std::nullopt;
    const QString c = column.trimmed().toLower();
    return c == QLatin1String("*") || t->column(c) != nullptr;
}

void SchemaCatalogue::noteTable(const Connection& connection, const QString& table, CatalogueTable now)
{
    const QString name = table.trimmed().toLower();
    std::lock_guard lock(state().mutex);
    const auto it = cache().databases.find(keyOf(connection));
    if (it == cache().databases.end() || !it->loaded.isValid() || it->loaded.elapsed() >= VidaSnapshotMs)
        return;
    it->tables[name] = std::move(now);
    it->stale.remove(name);
    it->madeIndexes.remove(name);
}

namespace {

// The statement's first word, up to its first nine letters.
QStringView PrimeiraPalavra(const QString& sql, qsizetype& fim)
{
    qsizetype i = 0;
    while (i < sql.size() && sql[i].isSpace())
        ++i;
    fim = i;
    while (fim < sql.size() && fim - i < 9 && sql[fim].isLetter())
        ++fim;
    return QStringView(sql).mid(i, fim - i);
}

// The statements that put no row in a table that is there: readings, changes of rows (of an empty
// table there are none to change), changes of structure that keep the table's rows, creates that
// copy no rows. Told by the first word; any other statement (an insert, a compound, a call, a drop
// or rename that may put another table in the place of one) may.
bool PoeNenhumaLinha(const QString& sql, bool soCriacoes)
{
    if (soCriacoes)
        return true;
    qsizetype fim = 0;
    const QStringView primeira = PrimeiraPalavra(sql, fim);
    if (primeira.compare(QLatin1StringView("create"), Qt::CaseInsensitive) == 0)
        return !sql.contains(QLatin1StringView("select"), Qt::CaseInsensitive);
    static constexpr QLatin1StringView Palavras[] = {
        QLatin1StringView("select"),   QLatin1StringView("show"),     QLatin1StringView("explain"),
        QLatin1StringView("describe"), QLatin1StringView("update"),   QLatin1StringView("delete"),
        QLatin1StringView("alter"),    QLatin1StringView("truncate"), QLatin1StringView("start"),
        QLatin1StringView("commit"),   QLatin1StringView("rollback"), QLatin1StringView("use")};
    // Only a word of the same length is compared.
    for (const QLatin1StringView w : Palavras)
        if (w.size() == primeira.size() && primeira.compare(w, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The table an insert or replace writes its rows in, "insert [low_priority|delayed|high_priority]
// [ignore] [into] name", lower-cased and without its database: its rows go there alone, whatever
// its values or reading name (the system has no triggers). Empty when the head is not so.
QString TabelaDaInsercao(const QString& sql)
{
    const qsizetype n = sql.size();
    qsizetype i = 0;
    const auto palavra = [&]() {
        while (i < n && sql[i].isSpace())
            ++i;
        const qsizetype inicio = i;
        while (i < n && sql[i].unicode() < 0x80 &&
               (sql[i].isLetterOrNumber() || sql[i] == u'_' || sql[i] == u'$'))
            ++i;
        return QStringView(sql).mid(inicio, i - inicio);
    };
    const auto e = [](QStringView w, const char* p) {
        return w.compare(QLatin1StringView(p), Qt::CaseInsensitive) == 0;
    };
    QStringView w = palavra();
    if (!e(w, "insert") && !e(w, "replace"))
        return {};
    w = palavra();
    for (const char* opcao : {"low_priority", "delayed", "high_priority", "ignore", "into"})
        if (e(w, opcao))
            w = palavra();
    if (w.isEmpty())
        return {};
    if (i < n && sql[i] == u'.') {
        ++i;
        w = palavra();
        if (w.isEmpty())
            return {};
    }
    // The name ends there: a column list, the values or a reading follow.
    if (i < n && !sql[i].isSpace() && sql[i] != u'(')
        return {};
    return w.toString().toLower();
}

// Whether bit `bit` of the sieve `peneira` is set (no sieve: every bit is).
bool NaPeneira(const std::array<quint64, 1024>* peneira, quint32 bit)
{
    return !peneira || ((*peneira)[bit >> 6] >> (bit & 63) & 1) != 0;
}

// Takes every table the statement names (in any case, as a whole word, inside its texts too) out of
// every database's tables; whether any was taken. With `peneira`, the sieve of those tables' names,
// a word whose bit it has clear is passed over without a text of its own: most words of a
// statement (its other names, keywords, values) are no such table. Callers hold the lock.
bool EsquecerNomeadas(QHash<QString, QSet<QString>>& porBanco, const QString& sql,
                      const std::array<quint64, 1024>* peneira = nullptr)
{
    // Each word lower-cased into one buffer, looked up in every database's tables.
    bool tiradas = false;
    QString palavra;
    const qsizetype n = sql.size();
    const char16_t* const texto = reinterpret_cast<const char16_t*>(sql.constData());
    // The characters of a word: letters and digits of ASCII, '_', '$' and anything past ASCII. An
    // ASCII one is looked up as it is lowered (as QChar::toLower() lowers it; 0: no word's).
    static constexpr std::array<char16_t, 128> Minuscula = [] {
        std::array<char16_t, 128> t{};
        for (int c = 0; c < 128; ++c)
            if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$')
                t[size_t(c)] = char16_t(c);
            else if (c >= 'A' && c <= 'Z')
                t[size_t(c)] = char16_t(c + 32);
        return t;
    }();
    // The character lowered, or 0 when it is no word's.
    const auto minuscula = [](char16_t u) -> char16_t {
        return u < 0x80 ? Minuscula[u] : QChar(u).toLower().unicode();
    };
    for (qsizetype i = 0; i < n;) {
        if (texto[i] < 0x80 && Minuscula[texto[i]] == 0) {
            ++i;
            continue;
        }
        qsizetype j = i;
        quint32 h = SieveStart;
        for (char16_t m; j < n && (m = minuscula(texto[j])) != 0; ++j)
            h = SieveStep(h, m);
        if (j - i <= 64 && NaPeneira(peneira, SieveBit(h))) {
            palavra.resize(j - i);
            for (qsizetype k = i; k < j; ++k)
                palavra[k - i] = sql[k].toLower();
            for (auto it = porBanco.begin(); it != porBanco.end();) {
                const bool estava = it->remove(palavra);
                tiradas = tiradas || estava;
                it = estava && it->isEmpty() ? porBanco.erase(it) : std::next(it);
            }
        }
        i = j;
    }
    return tiradas;
}

// Takes the table an insert writes out of every database's tables; whether it was taken. With
// `peneira`, as above.
bool EsquecerNaInsercao(QHash<QString, QSet<QString>>& porBanco, const QString& tabela,
                        const std::array<quint64, 1024>* peneira = nullptr)
{
    if (!NaPeneira(peneira, SieveHash(tabela)))
        return false;
    bool tirada = false;
    for (auto it = porBanco.begin(); it != porBanco.end();) {
        const bool estava = it->remove(tabela);
        tirada = tirada || estava;
        it = estava && it->isEmpty() ? porBanco.erase(it) : std::next(it);
    }
    return tirada;
}

// The sieve made again of the names withoutRows holds, those let go without their bits. Called
// with the state locked, when a name was let go: each name is let go once.
void RefazerPeneira()
{
    auto& sieve = state().namesSieve;
    sieve.fill(0);
    for (const QSet<QString>& nomes : std::as_const(state().withoutRows))
        for (const QString& nome : nomes) {
            const quint32 bit = SieveHash(nome);
            sieve[bit >> 6] |= quint64(1) << (bit & 63);
        }
}

// Before a statement goes to the server: a table made as declared is no longer known so once a
// statement that may change what the catalogue does not hold of it (its engine, collation, counter)
// is sent. A reading, a plain create of other tables, a change of rows (of a table known so, which
// holds none: nothing changes) and a session's setting of anything but an engine change none; an
// insert may move its own table's counter (`insercao`: the table it writes, TabelaDaInsercao's); a
// change of structure may change every table it names, and one of a whole database its defaults.
// Any other statement (a call, a compound, a setting of the default engine) may change anything.
void EsquecerFeitas(const QString& sql, const QString& insercao)
{
    auto& porBanco = state().asMade;
    if (!insercao.isEmpty()) {
        std::lock_guard lock(state().mutex);
        EsquecerNaInsercao(porBanco, insercao);
        if (porBanco.isEmpty())
            anyAsMade = false;
        return;
    }
    qsizetype fim = 0;
    const QStringView primeira = PrimeiraPalavra(sql, fim);
    const auto e = [&primeira](const char* w) {
        return primeira.compare(QLatin1StringView(w), Qt::CaseInsensitive) == 0;
    };
    for (const char* w :
         {"select", "show", "explain", "describe", "start", "commit", "rollback", "use", "update", "delete"})
        if (e(w))
            return;
    if (e("set") && !sql.contains(QLatin1StringView("storage_engine"), Qt::CaseInsensitive))
        return;
    bool tudo = true;
    for (const char* w : {"insert", "replace", "create", "alter", "drop", "truncate", "rename"})
        if (e(w))
            tudo = false;
    if (!tudo) {
        const QString resto = sql.mid(fim);
        qsizetype j = 0;
        const QStringView segunda = PrimeiraPalavra(resto, j);
        tudo = segunda.compare(QLatin1StringView("database"), Qt::CaseInsensitive) == 0 ||
               segunda.compare(QLatin1StringView("schema"), Qt::CaseInsensitive) == 0;
    }
    std::lock_guard lock(state().mutex);
    if (tudo)
        porBanco.clear();
    else
        EsquecerNomeadas(porBanco, sql);
    if (porBanco.isEmpty())
        anyAsMade = false;
}

// Before a statement goes to the server: every table it may put a row in is no longer known without
// rows. An insert's is its table; any other statement but those that put none anywhere may write
// every table it names (in any case, as a whole word, inside its texts too).
void NotarEnvio(const QString& sql, bool soCriacoes)
{
    const bool feitas = anyAsMade.load(std::memory_order_relaxed) && !soCriacoes;
    const bool semLinhas =
        anyWithoutRows.load(std::memory_order_relaxed) && !PoeNenhumaLinha(sql, soCriacoes);
    if (!feitas && !semLinhas)
        return;
    const QString insercao = TabelaDaInsercao(sql);
    if (feitas)
        EsquecerFeitas(sql, insercao);
    if (!semLinhas)
        return;
    auto& porBanco = state().withoutRows;
    std::lock_guard lock(state().mutex);
    const bool tiradas = !insercao.isEmpty() ? EsquecerNaInsercao(porBanco, insercao, &state().namesSieve)
                                             : EsquecerNomeadas(porBanco, sql, &state().namesSieve);
    if (porBanco.isEmpty())
        anyWithoutRows = false;
    if (tiradas)
        RefazerPeneira();
}

} // namespace

void SchemaCatalogue::noteMadeEmpty(const Connection& connection, const QString& table, bool asDeclared)
{
    const QString name = table.trimmed().toLower();
    const quint64 sent = Connection::statementsSent();
    const QString key = keyOf(connection);
    std::lock_guard lock(state().mutex);
    state().madeEmptyKey = key;
    state().madeEmptyTable = name;
    state().madeEmptyAt = sent;
    static const bool notando = [] {
        Connection::setSendingHook(&NotarEnvio);
        return true;
    }();
    Q_UNUSED(notando);
    if (name.isEmpty() || connection.database.trimmed().isEmpty() || moved(connection))
        return;
    state().withoutRows[key].insert(name);
    const quint32 bit = SieveHash(name);
    state().namesSieve[bit >> 6] |= quint64(1) << (bit & 63);
    anyWithoutRows = true;
    if (asDeclared) {
        state().asMade[key].insert(name);
        anyAsMade = true;
    }
}

bool SchemaCatalogue::knownWithoutRows(const Connection& connection, const QString& table)
{
    beforeReading(table);
    if (connection.inTransaction())
        return false;
    const QString name = table.trimmed().toLower();
    std::lock_guard lock(state().mutex);
    if (name.isEmpty() || temporaryNames().contains(name) || moved(connection) ||
        connection.database.trimmed().isEmpty() || !knownInPlace(connection, name))
        return false;
    const auto it = state().withoutRows.constFind(keyOf(connection));
    return it != state().withoutRows.cend() && it->contains(name);
}

bool SchemaCatalogue::knownAsMade(const Connection& connection, const QString& table)
{
    if (!anyAsMade.load(std::memory_order_relaxed) || !knownWithoutRows(connection, table))
        return false;
    const QString name = table.trimmed().toLower();
    std::lock_guard lock(state().mutex);
    const auto it = state().asMade.constFind(keyOf(connection));
    return it != state().asMade.cend() && it->contains(name);
}

bool SchemaCatalogue::changesNoRow(const Connection& connection, const QString& sql)
{
    // Most statements are told apart by their first word, before anything is read into parts.
    if (!anyWithoutRows.load(std::memory_order_relaxed) || connection.inTransaction())
        return false;
    qsizetype i = 0;
    while (i < sql.size() && sql[i].isSpace())
        ++i;
    const QStringView inicio = QStringView(sql).mid(i, 7);
    const bool atualizacao = inicio.startsWith(QLatin1StringView("update "), Qt::CaseInsensitive);
    if (!atualizacao && !inicio.startsWith(QLatin1StringView("delete "), Qt::CaseInsensitive))
        return false;
    // The first table, where it stands plainly after the verb, is looked up before the statement is
    // read into parts: most changes of a run are of tables that hold rows.
    const auto palavra = [&sql](qsizetype& k) {
        while (k < sql.size() && sql[k].isSpace())
            ++k;
        const qsizetype comeco = k;
        while (k < sql.size() && sql[k].unicode() < 0x80 && (sql[k].isLetterOrNumber() || sql[k] == u'_'))
            ++k;
        return QStringView(sql).mid(comeco, k - comeco);
    };
    qsizetype k = i + 6;
    QStringView primeira = palavra(k);
    if (!atualizacao && primeira.compare(QLatin1StringView("from"), Qt::CaseInsensitive) == 0)
        primeira = palavra(k);
    if (!primeira.isEmpty() && k < sql.size() && sql[k].isSpace() &&
        primeira.compare(QLatin1StringView("low_priority"), Qt::CaseInsensitive) != 0 &&
        primeira.compare(QLatin1StringView("ignore"), Qt::CaseInsensitive) != 0 &&
        primeira.compare(QLatin1StringView("quick"), Qt::CaseInsensitive) != 0 &&
        !knownWithoutRows(connection, primeira.toString()))
        return false;
    // What waits for the next statement goes first, as when this one is sent: a table whose create
    // waits is made by then.
    Connection::runBeforeStatementHook();
    const std::optional<RowChange> mudanca = PlainRowChange(sql);
    if (!mudanca)
        return false;
    // Its tables are joined by inner joins alone (PlainRowChange): one without rows leaves the join
    // without rows, whatever the others hold. The first one stands so (asked above); the others
    // need only be known as they are, for their columns.
    std::vector<CatalogueTable> tabelas;
    for (const QString& t : mudanca->tables) {
        if (tabelas.empty() && !knownWithoutRows(connection, t))
            return false;
        std::optional<CatalogueTable> conhecida = knownTable(connection, t);
        if (!conhecida)
            return false;
        tabelas.push_back(std::move(*conhecida));
    }
    // Every column it names is one of its tables' (named alone, of exactly one of them): the server
    // would otherwise refuse the statement.
    for (const auto& [tabela, coluna] : mudanca->columns) {
        int achadas = 0;
        for (qsizetype k = 0; k < mudanca->tables.size(); ++k)
            if ((tabela.isEmpty() || tabela == mudanca->tables[k]) && tabelas[size_t(k)].column(coluna))
                ++achadas;
        if (achadas != 1)
            return false;
    }
    return true;
}

bool SchemaCatalogue::knownEmpty(const Connection& connection, const QString& table)
{
    beforeReading(table);
    if (connection.inTransaction())
        return false;
    const QString name = table.trimmed().toLower();
    const quint64 sent = Connection::statementsSent();
    std::lock_guard lock(state().mutex);
    if (name.isEmpty() || temporaryNames().contains(name) || moved(connection) ||
        connection.database.trimmed().isEmpty())
        return false;
    return state().madeEmptyAt == sent && state().madeEmptyTable == name &&
           state().madeEmptyKey == keyOf(connection);
}

void SchemaCatalogue::forgetTable(const QString& table)
{
    const QString name = table.trimmed().toLower();
    std::lock_guard lock(state().mutex);
    for (auto& snap : cache().databases) {
        snap.stale.insert(name);
        snap.madeIndexes.remove(name);
    }
}

void SchemaCatalogue::refreshUnlessRecent(qint64 recentMs)
{
    std::lock_guard lock(state().mutex);
    for (auto it = cache().databases.begin(); it != cache().databases.end();) {
        const bool recent = it->loaded.isValid() && it->loaded.elapsed() < recentMs &&
                            it->stale.size() <= PoucasTabelasVelhas;
        it = recent ? std::next(it) : cache().databases.erase(it);
    }
}

void SchemaCatalogue::refresh()
{
    std::lock_guard lock(state().mutex);
    cache().databases.clear();
    state().withoutRows.clear();
    state().namesSieve.fill(0);
    anyWithoutRows = false;
    state().asMade.clear();
    anyAsMade = false;
}

int SchemaCatalogue::databaseReads()
{
    std::lock_guard lock(state().mutex);
    return cache().databaseReads;
}

namespace {
const QLatin1StringView VerbosDeEstrutura[] = {QLatin1StringView("create"), QLatin1StringView("drop"),
                                               QLatin1StringView("alter"), QLatin1StringView("rename"),
                                               QLatin1StringView("truncate")};
} // namespace

namespace {

// The tables named by a structure statement, read from its text simplified and lower-cased. `s`
// may be only the statement's head (`inteiro` false): nothing then when the head ends before the
// names do (a name it cuts, a list of dropped tables).
std::optional<QStringList> TabelasNomeadas(const QString& s, bool inteiro)
{
    static const QRegularExpression ddl("^(create|drop|alter|rename|truncate)\\s+(?:(?:unique|fulltext|"
                                        "temporary|or replace)\\s+)*(table|database|schema|index)\\b");
    const auto m = ddl.match(s);
    if (!m.hasMatch())
        return inteiro ? std::optional<QStringList>(QStringList{}) : std::nullopt;
    if (!inteiro && m.capturedEnd() >= s.size())
        return std::nullopt;
    const QString verb = m.captured(1);
    const QString object = m.captured(2);
    if (object == "database" || object == "schema" || verb == "rename")
        return QStringList{"*"};
    QString rest = s.mid(m.capturedEnd()).trimmed();
    auto bare = [](QString name) {
        name.remove('`');
        const int dot = int(name.lastIndexOf('.'));
        return name.mid(dot + 1).trimmed();
    };
    if (object == "index") {
        // create index x on t (...), drop index x on t
        static const QRegularExpression on("\\bon\\s+([`\\w.$]+)");
        const auto o = on.match(rest);
        if (!inteiro && (!o.hasMatch() || o.capturedEnd(1) >= rest.size()))
            return std::nullopt;
        return o.hasMatch() ? QStringList{bare(o.captured(1))} : QStringList{"*"};
    }
    // "if not exists " and the start of a name after it, whole in the head.
    if (!inteiro && (verb == "drop" || rest.size() < 24))
        return std::nullopt;
    static const QRegularExpression ifExists("^if\\s+(?:not\\s+)?exists\\s+");
    if (rest.startsWith(QLatin1StringView("if")))
        rest.remove(ifExists);
    QStringList names;
    if (verb == "drop") {
        // drop table a, b [restrict|cascade]
        for (const QString& part : rest.split(','))
            names << bare(part.trimmed().section(' ', 0, 0));
    } else {
        static const QRegularExpression ident("^([`\\w.$]+)");
        const auto i = ident.match(rest);
        if (!inteiro && (!i.hasMatch() || i.capturedEnd(1) >= rest.size()))
            return std::nullopt;
        if (!i.hasMatch())
            return QStringList{"*"};
        names << bare(i.captured(1));
    }
    names.removeAll(QString());
    return names.isEmpty() ? QStringList{"*"} : names;
}

} // namespace

QStringList SchemaCatalogue::tablesChangedBy(const QString& sql)
{
    // Every statement comes here: an insert or update carrying a long text (a note's XML) is told
    // from a structure change by its first word, not copied whole to be looked at.
    qsizetype inicio = 0;
    while (inicio < sql.size() && sql[inicio].isSpace())
        ++inicio;
    const QStringView palavra = QStringView(sql).mid(inicio, 8);
    // The verbs' first letters tell most statements apart before any comparison in any case.
    const char16_t letra = palavra.isEmpty() ? u'\0' : char16_t(palavra.front().unicode() | 0x20);
    if (letra != u'c' && letra != u'd' && letra != u'a' && letra != u'r' && letra != u't')
        return {};
    const bool estrutura =
        std::any_of(std::begin(VerbosDeEstrutura), std::end(VerbosDeEstrutura),
                    [&](QLatin1StringView v) { return palavra.startsWith(v, Qt::CaseInsensitive); });
    if (!estrutura)
        return {};
    if (const auto simples = TabelaCriadaSimples(QStringView(sql).mid(inicio)))
        return {*simples};
    // A create statement carries every column after the table's name: its head tells the name.
    constexpr qsizetype Cabeca = 256;
    if (sql.size() - inicio > Cabeca) {
        QStringView cabeca = QStringView(sql).mid(inicio, Cabeca);
        if (cabeca.back().isHighSurrogate())
            cabeca.chop(1);
        if (const auto nomes = TabelasNomeadas(cabeca.toString().simplified().toLower(), false))
            return *nomes;
    }
    return *TabelasNomeadas(sql.simplified().toLower(), true);
}
