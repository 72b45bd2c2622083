#include "platform/sql/written_tables.h"

#include "platform/sql/quoted_spans.h"

#include <QSet>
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
    bool quoted = false; // a name in backquotes: never a word of the language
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
                tokens.push_back({std::move(name), true, depth, true});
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

namespace {

// The words of the language a plain change of rows may hold between its names and values.
bool LanguageWord(const QString& w)
{
    static const QSet<QString> words{"and",    "or",   "not",     "xor",  "is",    "null", "like",
                                     "escape", "in",   "between", "true", "false", "case", "when",
                                     "then",   "else", "end",     "div",  "mod"};
    return words.contains(w);
}

// The server's own functions a plain change of rows may call: none of them reads a table.
bool PlainFunction(const QString& w)
{
    static const QSet<QString> functions{
        "if",      "ifnull", "coalesce", "nullif", "concat",      "concat_ws", "substring", "substr",
        "mid",     "left",   "right",    "trim",   "ltrim",       "rtrim",     "replace",   "upper",
        "lower",   "ucase",  "lcase",    "length", "char_length", "round",     "abs",       "floor",
        "ceiling", "lpad",   "rpad",     "locate", "instr"};
    return functions.contains(w);
}

// The words that, outside the places the statement's own take, mean it is not such a change: a
// reading, another table, a limit, a second statement's words.
bool ReservedWord(const QString& w)
{
    static const QSet<QString> words{
        "select",   "from",   "where",   "set",     "order",         "by",     "limit",   "group",
        "having",   "union",  "into",    "values",  "exists",        "join",   "inner",   "left",
        "right",    "outer",  "cross",   "natural", "straight_join", "using",  "on",      "as",
        "interval", "binary", "collate", "update",  "delete",        "insert", "replace", "low_priority",
        "ignore",   "quick",  "default", "with",    "for",           "lock",   "offset",  "regexp",
        "rlike",    "sounds", "match",   "against", "all",           "any",    "some",    "distinct"};
    return words.contains(w);
}

bool StartsWithDigit(const Token& t)
{
    return !t.quoted && !t.text.isEmpty() && t.text.front().isDigit();
}

bool AllDigits(const QString& w)
{
    return std::all_of(w.begin(), w.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A table's plain name at `i` (no database before it): its name, `i` past it; empty otherwise.
QString PlainTable(const std::vector<Token>& t, size_t& i)
{
    if (i >= t.size() || !t[i].name || StartsWithDigit(t[i]) || (!t[i].quoted && LanguageWord(t[i].text)))
        return {};
    if (i + 1 < t.size() && t[i + 1].text == QLatin1String(".") && !t[i + 1].name)
        return {};
    return t[i++].text;
}

} // namespace

std::optional<RowChange> PlainRowChange(const QString& sql)
{
    const QByteArray bytes = sql.toUtf8();
    const std::string_view text(bytes.constData(), size_t(bytes.size()));
    // A comment the server runs (/*! … */) is statement to it.
    if (text.find("/*") != std::string_view::npos)
        return std::nullopt;
    const std::vector<Token> t = Tokens(text);
    const size_t n = t.size();
    // The positions of the statement's own words and of its tables' names, read first.
    std::vector<bool> taken(n, false);
    RowChange change;
    const auto table = [&](size_t& i) {
        const size_t p = i;
        const QString name = PlainTable(t, i);
        if (name.isEmpty())
            return false;
        taken[p] = true;
        change.tables << name;
        return true;
    };
    const auto word = [&](size_t& i, const char* w) {
        if (!Is(t, i, w))
            return false;
        taken[i++] = true;
        return true;
    };
    size_t i = 0;
    if (word(i, "update")) {
        while (word(i, "low_priority") || word(i, "ignore")) {
        }
        if (!table(i))
            return std::nullopt;
        // Tables joined, each with its condition, up to the changes.
        while (!word(i, "set")) {
            word(i, "inner");
            if (!word(i, "join") || !table(i) || !word(i, "on"))
                return std::nullopt;
            while (i < n && !(t[i].depth == 0 && (Is(t, i, "set") || Is(t, i, "inner") || Is(t, i, "join"))))
                ++i;
            if (i >= n)
                return std::nullopt;
        }
        // The changes, and the condition after them.
        for (size_t k = i; k < n; ++k)
            if (t[k].depth == 0 && Is(t, k, "where")) {
                taken[k] = true;
                break;
            }
    } else if (word(i, "delete")) {
        while (word(i, "low_priority") || word(i, "quick") || word(i, "ignore")) {
        }
        if (!word(i, "from") || !table(i) || (i < n && !word(i, "where")))
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (change.tables.removeDuplicates() > 0)
        return std::nullopt; // a table joined to itself takes an alias
    // Every other token: a mark, a number, a word of the language, a function or a column.
    for (size_t k = 0; k < n; ++k) {
        if (taken[k])
            continue;
        const Token& w = t[k];
        if (!w.name) {
            static const QString marks = QStringLiteral("=<>!+-*/%(),.");
            if (w.text.size() != 1 || !marks.contains(w.text.front()))
                return std::nullopt;
            continue;
        }
        if (StartsWithDigit(w)) {
            // A number (its decimals after a point are one too).
            if (!AllDigits(w.text))
                return std::nullopt;
            continue;
        }
        if (!w.quoted) {
            if (LanguageWord(w.text))
                continue;
            if (k + 1 < n && !t[k + 1].name && t[k + 1].text == QLatin1String("(")) {
                if (!PlainFunction(w.text))
                    return std::nullopt;
                continue;
            }
            if (ReservedWord(w.text))
                return std::nullopt;
        }
        // A column, alone or after its table's name and a point.
        if (k + 1 < n && !t[k + 1].name && t[k + 1].text == QLatin1String(".")) {
            if (k + 2 >= n || !change.tables.contains(w.text) || !t[k + 2].name || StartsWithDigit(t[k + 2]))
                return std::nullopt;
            change.columns.emplace_back(w.text, t[k + 2].text);
            k += 2;
            continue;
        }
        change.columns.emplace_back(QString(), w.text);
    }
    return change;
}
