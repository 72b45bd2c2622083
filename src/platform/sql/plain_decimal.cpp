/*
 * Copies the text, at most 39 characters, into a stack buffer while checking it, then has
 * std::from_chars, which ignores the locale, parse the whole of it.
 */
#include "platform/sql/plain_decimal.h"

#include <charconv>

bool readPlainDecimal(const QString& text, double& value, int* significant)
{
    char digits[40];
    const qsizetype size = text.size();
    if (size == 0 || size >= qsizetype(sizeof digits))
        return false;
    int counted = 0;
    bool point = false, started = false;
    for (qsizetype k = 0; k < size; ++k) {
        const char16_t c = text[k].unicode();
        if (c >= '0' && c <= '9') {
            // Leading zeros do not count, later ones do: "-0.0120" gives 3 and "0.00" gives 0.
            started = started || c != '0';
            counted += started ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else if (!(c == '-' && k == 0)) {
            return false;
        }
        digits[k] = char(c);
    }
    const auto [end, error] = std::from_chars(digits, digits + size, value);
    // Catches what passes the loop without holding a digit, such as "-" or ".".
    if (error != std::errc() || end != digits + size)
        return false;
    if (significant)
        *significant = counted;
    return true;
}
