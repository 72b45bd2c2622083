#pragma once

#include <QStringView>

// The number the `count` digits of `text` from `start` make, -1 when one of them is not a digit:
// fixed-width fields of dates and codes read by position. The caller checks the width.
inline int digitsAt(QStringView text, qsizetype start, qsizetype count)
{
    int n = 0;
    for (qsizetype i = start; i < start + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

// Writes `value` as `count` digits, zeros in front, from `out`: the writer of the same fields.
inline void writeDigits(char16_t* out, int value, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        out[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
}
