#include "platform/sql/parameter_markers.h"

#include "platform/sql/quoted_spans.h"

#include <algorithm>
#include <array>

namespace {

// The scans below go over UTF-8 bytes: a byte past ASCII is part of a name, and the ASCII ones are
// told by their codes, whatever the program's locale says of single bytes.
bool isNameCharacter(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' ||
           u == '$' || u >= 0x80;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

bool sameWordIgnoringCase(std::string_view word, std::string_view lowerCase)
{
    return word.size() == lowerCase.size() && std::equal(word.begin(), word.end(), lowerCase.begin(),
                                                         [](char a, char b) { return lowerAscii(a) == b; });
}

// Whether the text starting at `i` must stay written in the statement: it follows a name, a
// prefix or another text with no blank, or a word that takes only a literal.
bool textStaysInPlace(std::string_view sql, size_t i)
{
    if (i > 0 && (isNameCharacter(sql[i - 1]) || sql[i - 1] == '\''))
        return true;
    size_t end = i;
    while (end > 0 && isBlank(sql[end - 1]))
        --end;
    size_t start = end;
    while (start > 0 && isNameCharacter(sql[start - 1]))
        --start;
    if (start == end)
        return end > 0 && sql[end - 1] == '\'';
    const std::string_view word = sql.substr(start, end - start);
    static constexpr std::array<std::string_view, 10> literalWords = {
        "as", "separator", "escape", "date", "time", "timestamp", "interval", "collate", "set", "charset"};
    return std::any_of(literalWords.begin(), literalWords.end(),
                       [word](std::string_view w) { return sameWordIgnoringCase(word, w); });
}

// The characters where a text, quoted name, comment or marker may start: the scans go from one
// to the next, a byte at a time through a table.
constexpr std::array<bool, 256> StartsSomething = [] {
    std::array<bool, 256> t{};
    for (const char c : {'\'', '"', '`', '#', '-', '/', '?'})
        t[static_cast<unsigned char>(c)] = true;
    return t;
}();

bool mayStartSomething(char c)
{
    return StartsSomething[static_cast<unsigned char>(c)];
}

} // namespace

int CountParameterMarkers(std::string_view sql)
{
    int markers = 0;
    size_t i = 0;
    const size_t n = sql.size();
    while (i < n) {
        if (const size_t end = EndOfQuotedOrComment(sql, i); end != i) {
            i = end;
            continue;
        }
        if (sql[i] == '?')
            ++markers;
        ++i;
    }
    return markers;
}

std::optional<TextsAsMarkers> TakeTextsAsMarkers(std::string_view sql)
{
    TextsAsMarkers taken;
    taken.shape.reserve(sql.size());
    // Room for the texts of most statements kept (a settlement's update holds fifteen).
    taken.texts.reserve(16);
    size_t i = 0;
    const size_t n = sql.size();
    while (i < n) {
        size_t next = i;
        while (next < n && !mayStartSomething(sql[next]))
            ++next;
        taken.shape.append(sql.substr(i, next - i));
        if (next == n)
            break;
        i = next;
        const size_t end = EndOfQuotedOrComment(sql, i);
        if (end == i) {
            if (sql[i] == '?')
                return std::nullopt;
            taken.shape += sql[i++];
            continue;
        }
        // An empty text binds nothing worth a marker: it stays, as many a coalesce(…,'') writes it.
        if (sql[i] == '\'' && end - i > 2 && !textStaysInPlace(sql, i)) {
            taken.shape += '?';
            taken.texts.push_back(sql.substr(i, end - i));
        } else {
            taken.shape.append(sql.substr(i, end - i));
        }
        i = end;
    }
    return taken;
}
