/*
 * Converts the date and time values of document fields to and from text at fixed positions,
 * without locale or calendar functions. The date and clock writers share one zero-padding helper,
 * while ler picks a format from the length and separators of the text and then reads the numbers
 * at their places. An offset is carried beside the clock reading and is never applied to the hour.
 */
#include "fiscal/dfe/data_hora.h"

#include <cstdio>
#include <stdexcept>

namespace dfe {

namespace {

// Accepts exactly n digits, so a sign or a space inside a field fails the parse. The length test
// comes first and keeps t[i] inside the text.
bool numero(std::string_view t, size_t pos, size_t n, int& valor)
{
    if (pos + n > t.size())
        return false;
    valor = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (t[i] < '0' || t[i] > '9')
            return false;
        valor = valor * 10 + (t[i] - '0');
    }
    return true;
}

// A number as printf's "%0*d" writes it: at least `largura` characters, the sign counted, zeros
// after the sign.
void inteiro(std::string& s, int valor, int largura)
{
    // Widened before the negation, because -INT_MIN does not fit in an int. With largura 4, -5
    // gives "-005".
    long long v = valor;
    if (v < 0) {
        s += '-';
        v = -v;
        --largura;
    }
    char b[12];
    int n = 0;
    do {
        b[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    for (; largura > n; --largura)
        s += '0';
    while (n > 0)
        s += b[--n];
}

// Three numbers with their separators, cut as the 16-byte buffers of printf were (15 characters).
std::string tres(int a, int la, char s1, int b, int lb, char s2, int c, int lc)
{
    std::string r;
    r.reserve(15);
    inteiro(r, a, la);
    r += s1;
    inteiro(r, b, lb);
    r += s2;
    inteiro(r, c, lc);
    if (r.size() > 15)
        r.resize(15);
    return r;
}

} // namespace

std::string DataHora::data() const
{
    return tres(ano, 4, '-', mes, 2, '-', dia, 2);
}

std::string DataHora::hora_() const
{
    return tres(hora, 2, ':', minuto, 2, ':', segundo, 2);
}

std::string DataHora::dataHora() const
{
    return data() + "T" + hora_();
}

std::string DataHora::offset() const
{
    if (!temOffset)
        return {};
    char b[16];
    // The sign is written apart from the hours: -30 minutes has zero hours, which alone would lose
    // it, and comes out as "-00:30".
    const int m = offsetMinutos < 0 ? -offsetMinutos : offsetMinutos;
    std::snprintf(b, sizeof b, "%c%02d:%02d", offsetMinutos < 0 ? '-' : '+', m / 60, m % 60);
    return b;
}

std::string DataHora::dataBr() const
{
    return tres(dia, 2, '/', mes, 2, '/', ano, 4);
}

DataHora DataHora::ler(std::string_view t)
{
    DataHora d;
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    if (t.empty())
        return d;
    auto falha = [&] { return std::invalid_argument("'" + std::string(t) + "' não é uma data válida"); };
    if (t.size() == 8 && t[2] == ':') {
        if (!numero(t, 0, 2, d.hora) || !numero(t, 3, 2, d.minuto) || !numero(t, 6, 2, d.segundo))
            throw falha();
        return d;
    }
    if (t.size() == 10 && t[2] == '/') {
        if (!numero(t, 0, 2, d.dia) || !numero(t, 3, 2, d.mes) || !numero(t, 6, 4, d.ano))
            throw falha();
        return d;
    }
    // The length test has to stay first, as it makes t[4] and t[7] readable.
    if (t.size() < 10 || t[4] != '-' || t[7] != '-' || !numero(t, 0, 4, d.ano) || !numero(t, 5, 2, d.mes) ||
        !numero(t, 8, 2, d.dia))
        throw falha();
    if (t.size() > 10) {
        if ((t[10] != 'T' && t[10] != ' ') || t.size() < 19 || !numero(t, 11, 2, d.hora) || t[13] != ':' ||
            !numero(t, 14, 2, d.minuto) || t[16] != ':' || !numero(t, 17, 2, d.segundo))
            throw falha();
        // The digits of a fraction are skipped and not stored: "10:20:30.123" is kept as 10:20:30.
        size_t p = 19;
        if (p < t.size() && t[p] == '.')
            for (++p; p < t.size() && t[p] >= '0' && t[p] <= '9';)
                ++p;
        int oh = 0, om = 0;
        if (p + 1 == t.size() && t[p] == 'Z') {
            // "Z" leaves offsetMinutos at 0, which offset() writes as "+00:00".
            d.temOffset = true;
        } else if (p + 6 == t.size() && (t[p] == '+' || t[p] == '-') && numero(t, p + 1, 2, oh) &&
                   t[p + 3] == ':' && numero(t, p + 4, 2, om)) {
            d.temOffset = true;
            // The sign covers hours and minutes together: "-03:30" gives -(3 * 60 + 30) = -210.
            d.offsetMinutos = (t[p] == '-' ? -1 : 1) * (oh * 60 + om);
        }
    }
    if (d.mes < 1 || d.mes > 12 || d.dia < 1 || d.dia > 31 || d.hora > 23 || d.minuto > 59 || d.segundo > 59)
        throw falha();
    return d;
}

} // namespace dfe
