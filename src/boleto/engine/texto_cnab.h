#pragma once

#include "boleto/engine/decimal.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <algorithm>
#include <concepts>
#include <optional>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The text conventions of bank files and boletos: padding, digits, accents, dates, amounts and
// the Windows-1252 bytes the banks read and write.
namespace boleto {

// AbrirNoFim for a string that must grow (or be detached) first.
QChar* AbrirNoFimCrescendo(QString& destino, qsizetype n);
// n characters more at the end of destino, for the caller to write, the string grown only when
// its room is short: the adding sources of records write their digits through the pointer, into
// the string the record's writer lends them, without going through QString's own growth.
inline QChar* AbrirNoFim(QString& destino, qsizetype n)
{
    QString::DataPointer& d = destino.data_ptr();
    if (n <= 0)
        return reinterpret_cast<QChar*>(d.data() + d.size);
    // Growing (or a shared string) is the rare case, kept out of line so that the usual one is
    // written in place at every caller.
    if (d.needsDetach() || d.freeSpaceAtEnd() < n) [[unlikely]]
        return AbrirNoFimCrescendo(destino, n);
    char16_t* fim = d.data() + d.size;
    d.size += n;
    // The allocation has room for the terminator past its capacity, as QString::resize relies on.
    d.data()[d.size] = u'\0';
    return reinterpret_cast<QChar*>(fim);
}
// The text added to the end of destino through AbrirNoFim (texto is not a part of destino): an
// adding source's copy without QString's own append.
inline void AcrescentarTexto(QString& destino, QStringView texto)
{
    std::copy(texto.begin(), texto.end(), AbrirNoFim(destino, texto.size()));
}
// destino cut to its first n characters (n no more than its size), the string not shared.
inline void CortarEm(QString& destino, qsizetype n)
{
    QString::DataPointer& d = destino.data_ptr();
    if (d.needsDetach()) {
        destino.truncate(n);
        return;
    }
    d.size = n;
    d.data()[n] = u'\0';
}

#if defined(__SSE2__)
// A text of four to eight characters, all ASCII, written at destino in upper case as the four that
// start it and the four that end it (the middle ones twice when it is shorter than eight): a to z
// lose 32, the rest stay. False, with nothing written, when some character is not ASCII.
inline bool MaiusculasDeQuatroAOito(const QChar* p, qsizetype n, QChar* destino)
{
    const __m128i inicio = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    const __m128i fim = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + n - 4));
    const __m128i v = _mm_unpacklo_epi64(inicio, fim);
    const __m128i zero = _mm_setzero_si128();
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(v, _mm_set1_epi16(0x7F)), zero)) != 0xFFFF)
        return false;
    const __m128i minuscula =
        _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(v, _mm_set1_epi16(u'a')), _mm_set1_epi16(u'z' - u'a')), zero);
    const __m128i m = _mm_sub_epi16(v, _mm_and_si128(minuscula, _mm_set1_epi16(u'a' - u'A')));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(destino), m);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(destino + n - 4), _mm_unpackhi_epi64(m, m));
    return true;
}
#endif
QString SomenteDigitos(QStringView texto);
// The same digits added to the end of destino.
void AcrescentarSomenteDigitos(QString& destino, QStringView texto);
bool ApenasDigitos(QStringView texto);
// A text padded on the left with the character to n positions; a longer text keeps its first n.
QString PadEsquerda(const QString& texto, int n, QChar c = QLatin1Char('0'));
// A text padded on the right with the character to n positions; a longer text keeps its first n.
QString PadDireita(const QString& texto, int n, QChar c = QLatin1Char(' '));
// The last n characters of a text (all of it when shorter).
QString Ultimos(const QString& texto, int n);
// An integer as n digits with leading zeros; a longer number keeps its first n digits.
QString ZerosEsquerda(qint64 numero, int n);
// The same digits added to the end of destino, with no string of their own.
void AcrescentarZerosEsquerda(QString& destino, qint64 numero, int n);
// A number of no sign added as its digits to the end of destino, as QString::number writes it,
// without its locale-aware path.
void AcrescentarDigitos(QString& destino, quint64 numero);
// An integer's decimal digits, after a minus sign when it is negative (the text QString::number
// gives), added to the end of destino: the adding form of counts, days and amounts in units.
template <std::integral T> void AcrescentarNumero(QString& destino, T numero)
{
    if constexpr (std::is_signed_v<T>) {
        if (numero < 0) {
            destino += QLatin1Char('-');
            AcrescentarDigitos(destino, quint64(0) - quint64(numero));
            return;
        }
    }
    AcrescentarDigitos(destino, quint64(numero));
}
// Characters ini to fim (1-based, inclusive) of a line; what lies past its end is missing.
QString Trecho(const QString& linha, int ini, int fim);
// Upper case character by character, so a record keeps its width.
QString Maiusculas(QString texto);
// One character of it: letters of ASCII by their distance, the rest through the character tables.
inline QChar Maiuscula(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return QChar(u >= u'a' && u <= u'z' ? char16_t(u - (u'a' - u'A')) : u);
    return c.toUpper();
}
// The text's characters in upper case (Maiuscula each) written at destino, as many as it has.
void CopiarEmMaiusculas(QStringView texto, QChar* destino);

// Accented Latin-1 letters become their base letter; any other character outside printable
// ASCII, except backspace, line feed and carriage return, becomes a blank.
QString RemoverAcentos(const QString& texto);
// Whether RemoverAcentos changes the text: false for one it gives back as it came.
bool MudaSemAcentos(QStringView texto);
// The text as RemoverAcentos gives it, added to the end of destino without a string of its own
// (texto is not a part of destino).
void AcrescentarSemAcentos(QString& destino, QStringView texto);

// The one conversion between the program's text and the bytes of bank files. A character the
// code page lacks is written as "?", one byte as every character is, so no record changes width.
QByteArray ParaWindows1252(const QString& texto);
QString DeWindows1252(const QByteArray& bytes);
// The same bytes added to the end of destino, accents removed first when semAcentos holds (as
// RemoverAcentos does): a file's lines encoded one by one, never joined into one text.
void AcrescentarWindows1252(QByteArray& destino, QStringView texto, bool semAcentos);
// The same followed by the line end of bank files (CR LF): a file's record added in one step.
void AcrescentarLinhaWindows1252(QByteArray& destino, QStringView texto, bool semAcentos);
// The same for a record written without its control characters replaced (EscreverRegistroEm with
// controles false): each of them (below the blank, and DEL) goes to the file as a blank, as the
// writer would have put it. The file's bytes are those of the record replaced first, with one pass
// over it fewer.
void AcrescentarRegistroWindows1252(QByteArray& destino, QStringView registro, bool semAcentos);

// The day, month and year of a valid date, as QDate::getDate gives them, worked out from its day
// number in a few integer steps (the proleptic Gregorian calendar QDate keeps). Right for the
// years 1 to 9999, the years of bank files; outside them the year it gives has no year 0 skipped
// (QDate's year -1 comes out as 0), so a caller checks the range and asks QDate itself there.
inline void DiaMesAno(const QDate& data, int& ano, int& mes, int& dia)
{
    // Days from 1 March of the year 0 of the proleptic calendar, in eras of 400 years.
    const qint64 z = data.toJulianDay() - 1721120;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const auto diaDaEra = unsigned(z - era * 146097);
    const unsigned anoDaEra = (diaDaEra - diaDaEra / 1460 + diaDaEra / 36524 - diaDaEra / 146096) / 365;
    const unsigned diaDoAno = diaDaEra - (365 * anoDaEra + anoDaEra / 4 - anoDaEra / 100);
    const unsigned mesDesdeMarco = (5 * diaDoAno + 2) / 153;
    dia = int(diaDoAno - (153 * mesDesdeMarco + 2) / 5 + 1);
    mes = int(mesDesdeMarco < 10 ? mesDesdeMarco + 3 : mesDesdeMarco - 9);
    ano = int(qint64(anoDaEra) + era * 400 + (mes <= 2 ? 1 : 0));
}

// A date in the given picture (ddmmyy, ddmmyyyy, yymmdd, ...); zeros of the picture's width when
// there is no date.
QString DataTexto(const QDate& data, const QString& formato);
// A date read in the picture; an invalid one gives a null date. Two-digit years fall from fifty
// years before to forty-nine years after the reference year.
QDate LerData(const QString& texto, const QString& formato, int anoReferencia);
// A whole number read from a trimmed text.
// The value of a text of one to eighteen digits '0'-'9' and nothing else (always within 64 bits),
// or nothing.
std::optional<qint64> ValorDosDigitos(QStringView texto);
std::optional<qint64> LerInteiro(const QString& texto);
// The cents of an amount field: digits only (blanks around them aside), no more than an amount
// holds; nothing for any other text.
std::optional<qint64> CentavosDoTexto(const QString& texto);
// An amount read as a count of cents; a field that is not a number reads as 0.
Decimal LerCentavos(const QString& texto);

// "R$ 1.234,56": the amounts of messages and prints.
QString FormatarReais(Decimal valor);
// "1.234,56" without the currency symbol.
QString FormatarValor(Decimal valor);
// Whole days from one date to the other.
qint64 DiasEntre(const QDate& de, const QDate& ate);
// Monday to Friday: the working days of the boleto engine.
bool DiaUtil(const QDate& data);

} // namespace boleto
