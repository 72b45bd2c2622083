#include "fiscal/dfe/data_hora.h"

#include <cstdio>
#include <stdexcept>

namespace dfe {

namespace {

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

} // namespace

std::string DataHora::data() const
{
    char b[16];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", ano, mes, dia);
    return b;
}

std::string DataHora::hora_() const
{
    char b[16];
    std::snprintf(b, sizeof b, "%02d:%02d:%02d", hora, minuto, segundo);
    return b;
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
    const int m = offsetMinutos < 0 ? -offsetMinutos : offsetMinutos;
    std::snprintf(b, sizeof b, "%c%02d:%02d", offsetMinutos < 0 ? '-' : '+', m / 60, m % 60);
    return b;
}

std::string DataHora::dataBr() const
{
    char b[16];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", dia, mes, ano);
    return b;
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
    if (t.size() < 10 || t[4] != '-' || t[7] != '-' || !numero(t, 0, 4, d.ano) || !numero(t, 5, 2, d.mes) ||
        !numero(t, 8, 2, d.dia))
        throw falha();
    if (t.size() > 10) {
        if ((t[10] != 'T' && t[10] != ' ') || t.size() < 19 || !numero(t, 11, 2, d.hora) || t[13] != ':' ||
            !numero(t, 14, 2, d.minuto) || t[16] != ':' || !numero(t, 17, 2, d.segundo))
            throw falha();
        size_t p = 19;
        if (p < t.size() && t[p] == '.')
            for (++p; p < t.size() && t[p] >= '0' && t[p] <= '9';)
                ++p;
        int oh = 0, om = 0;
        if (p + 1 == t.size() && t[p] == 'Z') {
            d.temOffset = true;
        } else if (p + 6 == t.size() && (t[p] == '+' || t[p] == '-') && numero(t, p + 1, 2, oh) &&
                   t[p + 3] == ':' && numero(t, p + 4, 2, om)) {
            d.temOffset = true;
            d.offsetMinutos = (t[p] == '-' ? -1 : 1) * (oh * 60 + om);
        }
    }
    if (d.mes < 1 || d.mes > 12 || d.dia < 1 || d.dia > 31 || d.hora > 23 || d.minuto > 59 || d.segundo > 59)
        throw falha();
    return d;
}

} // namespace dfe
