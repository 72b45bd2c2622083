#include "platform/sql/written_tables.h"

#include "platform/sql/quoted_spans.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

namespace {

bool IdentifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool IdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

bool Blank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool SameWord(std::string_view word, const char* lowerCase)
{
    const std::string_view w(lowerCase);
    return word.size() == w.size() && std::equal(word.begin(), word.end(), w.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

// The statement's words, names and marks, its texts and comments left out, each with how deep in
// parentheses it stands.
struct Token
{
    QString text; // a word or name in lower case, a quoted name without its quotes; else the mark
    bool name = false;
    int depth = 0;
};

std::vector<Token> Tokens(std::string_view sql)
{
    std::vector<Token> tokens;
    int depth = 0;
    const size_t n = sql.size();
    for (size_t i = 0; i < n;) {
        const char c = sql[i];
        if (Blank(c)) {
            ++i;
        } else if (const size_t end = EndOfQuotedOrComment(sql, i); end != i) {
            if (c == '`') {
                // A quoted name, its doubled quotes read as one.
                const size_t stop = end > i + 1 && sql[end - 1] == '`' ? end - 1 : end;
                QString name = QString::fromUtf8(sql.substr(i + 1, stop - i - 1)).toLower();
                name.replace(QLatin1String("``"), QLatin1String("`"));
                tokens.push_back({std::move(name), true, depth});
            }
            i = end;
        } else if (IdentifierChar(c)) {
            size_t j = i;
            while (j < n && IdentifierChar(sql[j]))
                ++j;
            tokens.push_back({QString::fromUtf8(sql.substr(i, j - i)).toLower(), true, depth});
            i = j;
        } else {
            if (c == '(')
                ++depth;
            tokens.push_back({QString(QLatin1Char(c)), false, c == '(' ? depth - 1 : depth});
            if (c == ')')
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

namespace {

bool ReadsOnlyText(std::string_view sql)
{
    // The first word decides, past blanks, comments and opening parentheses.
    const size_t n = sql.size();
    size_t i = 0;
    for (;;) {
        while (i < n && (Blank(sql[i]) || sql[i] == '('))
            ++i;
        if (i == n || sql[i] == '\'' || sql[i] == '"' || sql[i] == '`')
            break;
        const size_t end = EndOfQuotedOrComment(sql, i);
        if (end == i)
            break;
        i = end;
    }
    size_t j = i;
    while (j < n && IdentifierChar(sql[j]))
        ++j;
    const std::string_view first = sql.substr(i, j - i);
    if (SameWord(first, "set")) {
        // A statement run with variables of its own (SET STATEMENT ... FOR ...) does what it runs:
        // the words up to its FOR, past texts and parentheses, told apart without forming them.
        size_t k = j;
        int profundidade = 0, palavras = 0;
        while (k < n) {
            const char c = sql[k];
            if (const size_t end = EndOfQuotedOrComment(sql, k); end != k) {
                k = end;
            } else if (c == '(' || c == ')') {
                profundidade += c == '(' ? 1 : -1;
                ++k;
            } else if (IdentifierChar(c)) {
                size_t fim = k;
                while (fim < n && IdentifierChar(sql[fim]))
                    ++fim;
                const std::string_view palavra = sql.substr(k, fim - k);
                if (++palavras == 1 && !SameWord(palavra, "statement"))
                    return false;
                if (profundidade == 0 && SameWord(palavra, "for"))
                    return ReadsOnlyText(sql.substr(fim));
                k = fim;
            } else {
                ++k;
            }
        }
        return false;
    }
    if (SameWord(first, "with")) {
        // A common table expression before what the statement does.
        const std::vector<Token> t = Tokens(sql);
        for (size_t k = 0; k < t.size(); ++k)
            if (t[k].depth == 0 &&
                (Is(t, k, "update") || Is(t, k, "delete") || Is(t, k, "insert") || Is(t, k, "replace")))
                return false;
        return true;
    }
    for (const char* word : {"select", "show", "explain", "describe", "desc", "help"})
        if (SameWord(first, word))
            return true;
    return false;
}

} // namespace

bool ReadsOnly(const QString& sql)
{
    const QByteArray bytes = sql.toUtf8();
    return ReadsOnlyText(std::string_view(bytes.constData(), size_t(bytes.size())));
}

std::optional<QStringList> WrittenTables(const QString& sql)
{
    const QByteArray bytes = sql.toUtf8();
    const std::vector<Token> t = Tokens(std::string_view(bytes.constData(), size_t(bytes.size())));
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
