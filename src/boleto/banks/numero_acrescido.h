#pragma once

#include "boleto/engine/texto_cnab.h"

#include <QString>
#include <bit>

namespace boleto {

// How many digits a text has, the others skipped: the size of SomenteDigitos(texto).
inline qsizetype QuantosDigitos(QStringView texto)
{
    qsizetype n = 0;
    qsizetype i = 0;
    const char16_t* p = texto.utf16();
#if defined(__SSE2__)
    // Eight characters at a time: each one of '0' to '9' marks its two bytes.
    for (; i + 8 <= texto.size(); i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i digito = _mm_cmpeq_epi16(
            _mm_subs_epu16(_mm_sub_epi16(v, _mm_set1_epi16(u'0')), _mm_set1_epi16(9)), _mm_setzero_si128());
        n += std::popcount(unsigned(_mm_movemask_epi8(digito))) / 2;
    }
#endif
    for (; i < texto.size(); ++i)
        n += p[i] >= u'0' && p[i] <= u'9';
    return n;
}

// The number of a text's digits, the others skipped: what SomenteDigitos(texto).toLongLong() reads,
// without the string of the digits while they fit in 18 (more go through that reading).
inline qint64 NumeroDosDigitos(QStringView texto)
{
    qint64 numero = 0;
    // Digits alone, the usual text (a branch, an account, a zero-filled number), read without a
    // test per character.
    if (texto.size() <= 18 && QuantosDigitos(texto) == texto.size()) {
        const char16_t* p = texto.utf16();
        for (qsizetype i = 0; i < texto.size(); ++i)
            numero = numero * 10 + (p[i] - u'0');
        return numero;
    }
    int digitos = 0;
    for (const QChar c : texto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            continue;
        if (++digitos > 18)
            return SomenteDigitos(texto).toLongLong();
        numero = numero * 10 + (c.unicode() - u'0');
    }
    return numero;
}

// A módulo-10 check digit's sum (weights 2 and 1 from the right, a product above 9 as the sum of
// its digits, any character weighed as its code minus 48) worked out over the parts of a number,
// the rightmost part first, with no text of them joined.
struct SomaModulo10
{
    int soma = 0;
    int peso = 2;

    void somar(QStringView parte)
    {
        for (qsizetype i = parte.size() - 1; i >= 0; --i) {
            int produto = (parte[i].unicode() - '0') * peso;
            if (produto > 9)
                produto = produto / 10 + produto % 10;
            soma += produto;
            peso = 3 - peso;
        }
    }
    // Zeros that fill a part on the left add nothing; they only take their weights.
    void saltarZeros(qsizetype zeros)
    {
        if (zeros > 0 && zeros % 2 != 0)
            peso = 3 - peso;
    }
    // 0 for a remainder of 0, else 10 minus the remainder.
    int digito() const
    {
        const int resto = soma % 10;
        return resto == 0 ? 0 : 10 - resto;
    }
};

// A módulo-11 check digit's sum (weights 2 up to pesoMaximo from the right, then 2 again, each
// character weighed as its code minus 48) worked out over the parts of a number, the rightmost
// part first, with no text of them joined.
struct SomaModulo11
{
    int pesoMaximo;
    int soma = 0;
    int peso = 2;

    void somar(QStringView parte)
    {
        for (qsizetype i = parte.size() - 1; i >= 0; --i) {
            soma += (parte[i].unicode() - '0') * peso;
            peso = peso == pesoMaximo ? 2 : peso + 1;
        }
    }
    // Zeros that fill a part on the left add nothing; they only take their weights.
    void saltarZeros(qsizetype zeros)
    {
        for (; zeros > 0; --zeros)
            peso = peso == pesoMaximo ? 2 : peso + 1;
    }
    // 0 for a remainder of 0 or 1, else 11 minus the remainder.
    int digito() const
    {
        const int resto = soma % 11;
        return resto <= 1 ? 0 : 11 - resto;
    }
};

// A check digit's text as the digit rule writes it: the shared one-digit texts for 0 to 9.
inline QString TextoDoDigito(int digito)
{
    return digito >= 0 && digito <= 9 ? ZerosEsquerda(digito, 1) : QString::number(digito);
}

} // namespace boleto
