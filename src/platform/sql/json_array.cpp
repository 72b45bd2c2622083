/*
 * Walks the text once with a single index `i`, appending one entry to `values` per element. An
 * element's first character picks its branch: a quote for a text, a bracket for an inner array,
 * anything else for a bare word. Each branch leaves `i` just past its element, where a comma
 * starts the next round and a closing bracket ends the array, with nothing but blanks allowed
 * after it. On false, `values` can still hold the elements read before the failure, so use it only
 * after true.
 */
#include "platform/sql/json_array.h"

bool readServerJsonArray(QStringView json, std::vector<std::optional<QString>>& values)
{
    values.clear();
    values.reserve(16);
    const qsizetype n = json.size();
    qsizetype i = 0;
    const auto skipSpaces = [&] {
        while (i < n && (json[i] == u' ' || json[i] == u'\n' || json[i] == u'\r' || json[i] == u'\t'))
            ++i;
    };
    skipSpaces();
    if (i >= n || json[i] != u'[')
        return false;
    ++i;
    skipSpaces();
    if (i < n && json[i] == u']')
        return i + 1 == n || (++i, skipSpaces(), i == n);
    for (;;) {
        skipSpaces();
        if (i >= n)
            return false;
        const QChar c = json[i];
        if (c == u'"') {
            QString text;
            bool escaped = false;
            qsizetype start = ++i;
            for (;;) {
                if (i >= n)
                    return false;
                const QChar d = json[i];
                if (d == u'"')
                    break;
                if (d != u'\\') {
                    ++i;
                    continue;
                }
                escaped = true;
                // Plain characters are copied in runs, from `start` up to the backslash. For a\tb
                // this adds "a", the escape adds a tab, and `start` then moves to "b", so the
                // escape's own characters never reach the text.
                text += json.mid(start, i - start);
                if (i + 1 >= n)
                    return false;
                const QChar e = json[i + 1];
                i += 2;
                switch (e.unicode()) {
                case u'"':
                    text += u'"';
                    break;
                case u'\\':
                    text += u'\\';
                    break;
                case u'/':
                    text += u'/';
                    break;
                case u'b':
                    text += u'\b';
                    break;
                case u'f':
                    text += u'\f';
                    break;
                case u'n':
                    text += u'\n';
                    break;
                case u'r':
                    text += u'\r';
                    break;
                case u't':
                    text += u'\t';
                    break;
                case u'u': {
                    if (i + 4 > n)
                        return false;
                    bool ok = false;
                    const ushort unit = json.mid(i, 4).toUShort(&ok, 16);
                    if (!ok)
                        return false;
                    text += QChar(unit); // a pair's halves come one escape each
                    i += 4;
                    break;
                }
                default:
                    return false;
                }
                start = i;
            }
            if (escaped)
                text += json.mid(start, i - start);
            else
                text = json.mid(start, i - start).toString();
            ++i;
            values.emplace_back(std::move(text));
        } else if (c == u'[') {
            const qsizetype start = i;
            // Finds the bracket that closes the inner array. Brackets inside texts must not count:
            // in [1,["]"]] the depth goes 1, 2, passes over the quoted bracket, then 1 and 0. The
            // text is kept with its outer brackets and its escapes unread, ready for another call.
            int depth = 0;
            bool inText = false;
            for (; i < n; ++i) {
                const QChar d = json[i];
                if (inText) {
                    if (d == u'\\')
                        ++i;
                    else if (d == u'"')
                        inText = false;
                } else if (d == u'"') {
                    inText = true;
                } else if (d == u'[') {
                    ++depth;
                } else if (d == u']' && --depth == 0) {
                    break;
                }
            }
            if (i >= n)
                return false;
            ++i;
            values.emplace_back(json.mid(start, i - start).toString());
        } else {
            const qsizetype start = i;
            while (i < n && json[i] != u',' && json[i] != u']' && json[i] != u' ')
                ++i;
            const QStringView word = json.mid(start, i - start);
            // Nothing stands where a value is due, as after the comma in [1,] or before the one in
            // [,1].
            if (word.isEmpty())
                return false;
            // Only the bare word gives an empty optional; a quoted "null" took the text branch and
            // stays a text.
            if (word == u"null")
                values.emplace_back(std::nullopt);
            else
                values.emplace_back(word.toString());
        }
        skipSpaces();
        if (i >= n)
            return false;
        if (json[i] == u']') {
            ++i;
            skipSpaces();
            return i == n;
        }
        if (json[i] != u',')
            return false;
        ++i;
    }
}
