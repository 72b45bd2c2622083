#include "platform/sql/quoted_spans.h"

#include <algorithm>

namespace {

bool isLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

// "--" opens a comment only before a blank, a control character or the end.
bool opensDashComment(std::string_view sql, size_t i)
{
    return sql.compare(i, 2, "--") == 0 &&
           (i + 2 == sql.size() || static_cast<unsigned char>(sql[i + 2]) <= ' ');
}

} // namespace

size_t EndOfQuotedOrComment(std::string_view sql, size_t i)
{
    const size_t n = sql.size();
    const char c = sql[i];
    if (c == '\'' || c == '"' || c == '`') {
        // To the closing quote; a doubled one is the quote itself, and texts (not names) take
        // the character after a backslash as it is.
        for (++i; i < n; ++i) {
            if (sql[i] == '\\' && c != '`') {
                ++i;
            } else if (sql[i] == c) {
                if (i + 1 < n && sql[i + 1] == c)
                    ++i;
                else
                    break;
            }
        }
        return std::min(i + 1, n);
    }
    if (c == '#' || opensDashComment(sql, i)) {
        while (i < n && !isLineBreak(sql[i]))
            ++i;
        return i;
    }
    if (sql.compare(i, 2, "/*") == 0 && sql.compare(i, 3, "/*!") != 0 && sql.compare(i, 4, "/*M!") != 0) {
        const size_t end = sql.find("*/", i + 2);
        return end == std::string_view::npos ? n : end + 2;
    }
    return i;
}
