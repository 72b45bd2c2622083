#include "platform/sql/written_tables.h"

#include <vector>

namespace {

bool IdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The statement's words, names and marks, its texts and comments left out, each with how deep in
// parentheses it stands.
struct Token
{
    QString text; // a word or name in lower case, a quoted name without its quotes; else the mark
    bool name = false;
    int depth = 0;
    qsizetype at = 0; // where it begins in the statement
};

std::vector<Token> Tokens(const QString& sql)
{
    std::vector<Token> tokens;
    int depth = 0;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'#' || (c == u'-' && i + 2 < n && sql[i + 1] == u'-' && sql[i + 2].isSpace())) {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'\'' || c == u'"') {
            // A text: its quote doubled or after a backslash does not end it.
            for (++i; i < n; ++i) {
                if (sql[i] == u'\\') {
                    ++i;
                } else if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c)
                        ++i;
                    else
                        break;
                }
            }
            ++i;
        } else if (c == u'`') {
            const qsizetype end = sql.indexOf(u'`', i + 1);
            const qsizetype stop = end < 0 ? n : end;
            tokens.push_back({sql.mid(i + 1, stop - i - 1).toLower(), true, depth, i});
            i = stop + 1;
        } else if (IdentifierChar(c)) {
            qsizetype j = i;
            while (j < n && IdentifierChar(sql[j]))
                ++j;
            tokens.push_back({sql.mid(i, j - i).toLower(), true, depth, i});
            i = j;
        } else {
            if (c == u'(')
                ++depth;
            tokens.push_back({QString(c), false, c == u'(' ? depth - 1 : depth, i});
            if (c == u')')
                --depth;
            ++i;
        }
    }
    return tokens;
}

bool Is(const std::vector<Token>& t, size_t i, const char* word)
{
    return i < t.size() && t[i].name && t[i].text == QLatin1String(word);
}

void SkipWords(const std::vector<Token>& t, size_t& i, std::initializer_list<const char*> words)
{
    for (bool skipped = true; skipped;) {
        skipped = false;
        for (const char* w : words)
            if (Is(t, i, w)) {
                ++i;
                skipped = true;
            }
    }
}

// A table's name at `i` (a database's name and a dot before it or not): the table's, lower case;
// `i` moves past it. Empty when no name stands there.
QString TableAt(const std::vector<Token>& t, size_t& i)
{
    if (i >= t.size() || !t[i].name)
        return {};
    QString table = t[i++].text;
    if (i + 1 < t.size() && t[i].text == QLatin1String(".") && t[i + 1].name) {
        table = t[i + 1].text;
        i += 2;
    }
    return table;
}

// Every table an update changes: the tables before its `set`, joined or listed.
std::optional<QStringList> UpdatedTables(const std::vector<Token>& t, size_t i)
{
    SkipWords(t, i, {"low_priority", "ignore"});
    QStringList tables;
    for (;;) {
        const QString table = TableAt(t, i);
        if (table.isEmpty())
            return std::nullopt; // a derived table, or a text that is no update
        tables << table;
        // Its alias and join condition, up to the next table or the changes.
        for (;; ++i) {
            if (i >= t.size())
                return std::nullopt;
            if (t[i].depth > 0)
                continue;
            if (Is(t, i, "set"))
                return tables;
            if (Is(t, i, "join") || Is(t, i, "straight_join") || t[i].text == QLatin1String(",")) {
                ++i;
                break;
            }
        }
    }
}

} // namespace

bool ReadsOnly(const QString& sql)
{
    // The first word decides, past blanks, comments and opening parentheses.
    const qsizetype n = sql.size();
    qsizetype i = 0;
    for (;;) {
        while (i < n && (sql[i].isSpace() || sql[i] == u'('))
            ++i;
        if (i + 1 < n && sql[i] == u'/' && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (i < n && (sql[i] == u'#' ||
                             (sql[i] == u'-' && i + 2 < n && sql[i + 1] == u'-' && sql[i + 2].isSpace()))) {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else {
            break;
        }
    }
    qsizetype j = i;
    while (j < n && IdentifierChar(sql[j]))
        ++j;
    const QStringView first = QStringView(sql).mid(i, j - i);
    const auto is = [&first](const char* word) {
        return first.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    if (is("set")) {
        // A statement run with variables of its own (SET STATEMENT ... FOR ...) does what it runs:
        // the words up to its FOR, past texts and parentheses, told apart without forming them.
        qsizetype k = j, profundidade = 0, palavras = 0;
        while (k < n) {
            const QChar c = sql[k];
            if (c == u'\'' || c == u'"' || c == u'`') {
                for (++k; k < n && sql[k] != c; ++k)
                    if (sql[k] == u'\\' && c != u'`')
                        ++k;
                ++k;
            } else if (c == u'(' || c == u')') {
                profundidade += c == u'(' ? 1 : -1;
                ++k;
            } else if (IdentifierChar(c)) {
                qsizetype fim = k;
                while (fim < n && IdentifierChar(sql[fim]))
                    ++fim;
                const QStringView palavra = QStringView(sql).mid(k, fim - k);
                if (++palavras == 1 && palavra.compare(QLatin1String("statement"), Qt::CaseInsensitive) != 0)
                    return false;
                if (profundidade == 0 && palavra.compare(QLatin1String("for"), Qt::CaseInsensitive) == 0)
                    return ReadsOnly(sql.mid(fim));
                k = fim;
            } else {
                ++k;
            }
        }
        return false;
    }
    if (is("with")) {
        // A common table expression before what the statement does.
        const std::vector<Token> t = Tokens(sql);
        for (size_t k = 0; k < t.size(); ++k)
            if (t[k].depth == 0 &&
                (Is(t, k, "update") || Is(t, k, "delete") || Is(t, k, "insert") || Is(t, k, "replace")))
                return false;
        return true;
    }
    for (const char* word : {"select", "show", "explain", "describe", "desc", "help"})
        if (is(word))
            return true;
    return false;
}

std::optional<QStringList> WrittenTables(const QString& sql)
{
    const std::vector<Token> t = Tokens(sql);
    size_t i = 0;
    if (i >= t.size() || !t[i].name)
        return std::nullopt;
    const QString first = t[i++].text;
    if (first == QLatin1String("update"))
        return UpdatedTables(t, i);
    if (first == QLatin1String("insert") || first == QLatin1String("replace")) {
        SkipWords(t, i, {"low_priority", "delayed", "high_priority", "ignore"});
        if (Is(t, i, "into"))
            ++i;
        const QString table = TableAt(t, i);
        return table.isEmpty() ? std::nullopt : std::optional<QStringList>(QStringList{table});
    }
    if (first == QLatin1String("truncate")) {
        if (Is(t, i, "table"))
            ++i;
        const QString table = TableAt(t, i);
        return table.isEmpty() ? std::nullopt : std::optional<QStringList>(QStringList{table});
    }
    if (first == QLatin1String("delete")) {
        SkipWords(t, i, {"low_priority", "quick", "ignore"});
        if (!Is(t, i, "from"))
            return std::nullopt; // the tables named before `from`: several of them
        ++i;
        const QString table = TableAt(t, i);
        if (table.isEmpty())
            return std::nullopt;
        for (; i < t.size(); ++i)
            if (t[i].depth == 0 && (Is(t, i, "using") || Is(t, i, "join") || t[i].text == QLatin1String(",")))
                return std::nullopt;
        return QStringList{table};
    }
    return std::nullopt;
}

bool NamesTable(const QString& sql, const QString& table)
{
    const qsizetype n = sql.size(), m = table.size();
    if (m == 0)
        return false;
    for (qsizetype i = 0; i + m <= n;) {
        if (!IdentifierChar(sql[i])) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < n && IdentifierChar(sql[j]))
            ++j;
        if (j - i == m && QStringView(sql).mid(i, m).compare(table, Qt::CaseInsensitive) == 0)
            return true;
        i = j;
    }
    return false;
}
