#include "boleto/engine/texto_cnab.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace boleto {

namespace {

// The hundred pairs of digits, "00" to "99", for writing numbers two digits at a time.
constexpr auto kParesDeDigitos = [] {
    std::array<char16_t, 200> pares{};
    for (int k = 0; k < 100; ++k) {
        pares[2 * k] = char16_t(u'0' + k / 10);
        pares[2 * k + 1] = char16_t(u'0' + k % 10);
    }
    return pares;
}();

// The digits of numero written backwards from fim, two at a time, the last one alone; where the
// first digit was written.
inline char16_t* DigitosAntesDe(char16_t* fim, quint64 numero)
{
    while (numero >= 100) {
        const auto par = unsigned(numero % 100);
        numero /= 100;
        *--fim = kParesDeDigitos[2 * par + 1];
        *--fim = kParesDeDigitos[2 * par];
    }
    if (numero >= 10) {
        *--fim = kParesDeDigitos[2 * numero + 1];
        *--fim = kParesDeDigitos[2 * numero];
    } else {
        *--fim = char16_t(u'0' + numero);
    }
    return fim;
}

} // namespace

QString SomenteDigitos(QStringView texto)
{
    // Written through a pointer into a string of the text's width, then cut to the digits found.
    QString r;
    r.reserve(texto.size());
    if (texto.isEmpty())
        return r;
    r.resize(texto.size());
    QChar* saida = r.data();
    qsizetype n = 0;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            saida[n++] = c;
    r.truncate(n);
    return r;
}

QChar* AbrirNoFimCrescendo(QString& destino, qsizetype n)
{
    const qsizetype antes = destino.size();
    destino.reserve(std::max(2 * antes, antes + n));
    destino.resize(antes + n);
    return destino.data() + antes;
}

void AcrescentarSomenteDigitos(QString& destino, QStringView texto)
{
    const qsizetype antes = destino.size();
    QChar* saida = AbrirNoFim(destino, texto.size());
    const char16_t* p = texto.utf16();
    const qsizetype tamanho = texto.size();
    qsizetype n = 0, i = 0;
#if defined(__SSE2__)
    // Eight characters at a time while they are all digits (a document or a postcode written as
    // digits alone); eight with anything else among them one by one.
    const __m128i zero = _mm_set1_epi16(u'0');
    const __m128i nove = _mm_set1_epi16(9);
    for (; i + 8 <= tamanho; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i fora = _mm_subs_epu16(_mm_sub_epi16(v, zero), nove);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(fora, _mm_setzero_si128())) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(saida + n), v);
            n += 8;
            continue;
        }
        for (qsizetype k = i; k < i + 8; ++k)
            if (p[k] >= u'0' && p[k] <= u'9')
                saida[n++] = QChar(p[k]);
    }
#endif
    for (; i < tamanho; ++i)
        if (p[i] >= u'0' && p[i] <= u'9')
            saida[n++] = QChar(p[i]);
    CortarEm(destino, antes + n);
}

bool ApenasDigitos(QStringView texto)
{
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The padded text is written into one string of the final width.
QString PadEsquerda(const QString& texto, int n, QChar c)
{
    if (texto.size() >= n)
        return texto.left(n);
    QString r(n, c);
    std::copy(texto.cbegin(), texto.cend(), r.begin() + (n - texto.size()));
    return r;
}

QString PadDireita(const QString& texto, int n, QChar c)
{
    if (texto.size() >= n)
        return texto.left(n);
    QString r(n, c);
    std::copy(texto.cbegin(), texto.cend(), r.begin());
    return r;
}

QString Ultimos(const QString& texto, int n)
{
    return texto.size() <= n ? texto : texto.right(n);
}

QString ZerosEsquerda(qint64 numero, int n)
{
    // Codes of one or two digits (occurrences, kinds, instructions, days) are the usual call: their
    // texts are made once and shared.
    if (n == 2 && numero >= 0 && numero < 100) {
        static const std::array<QString, 100> dois = [] {
            std::array<QString, 100> t;
            for (int i = 0; i < 100; ++i) {
                const QChar digitos[2] = {QChar(char16_t(u'0' + i / 10)), QChar(char16_t(u'0' + i % 10))};
                t[i] = QString(digitos, 2);
            }
            return t;
        }();
        return dois[numero];
    }
    if (n == 1 && numero >= 0 && numero < 10) {
        static const std::array<QString, 10> um = [] {
            std::array<QString, 10> t;
            for (int i = 0; i < 10; ++i)
                t[i] = QString(QChar(char16_t(u'0' + i)));
            return t;
        }();
        return um[numero];
    }
    QString r;
    r.reserve(std::max(n, 20));
    AcrescentarZerosEsquerda(r, numero, n);
    return r;
}

void AcrescentarZerosEsquerda(QString& destino, qint64 numero, int n)
{
    // The usual call, a number of no sign within its width, written from its last digit straight
    // into the room opened at the end, the zeros before it.
    static constexpr auto kLimites = [] {
        std::array<qint64, 19> limites{};
        qint64 p = 1;
        for (int k = 1; k <= 18; ++k)
            limites[k] = p *= 10;
        return limites;
    }();
    if (numero >= 0 && n >= 1 && n <= 18 && numero < kLimites[n]) {
        char16_t* inicio = reinterpret_cast<char16_t*>(AbrirNoFim(destino, n));
        std::fill(inicio, DigitosAntesDe(inicio + n, quint64(numero)), u'0');
        return;
    }
    // The digits of the magnitude, most significant first; a number wider than the field keeps
    // its first digits, as the padding of its text does.
    char digitos[20];
    int primeiro = int(sizeof digitos);
    quint64 m = numero < 0 ? 0 - quint64(numero) : quint64(numero);
    do {
        digitos[--primeiro] = char('0' + m % 10);
        m /= 10;
    } while (m != 0);
    const int quantos = int(sizeof digitos) - primeiro;
    const bool negativo = numero < 0;
    if (negativo)
        --n;
    const int zeros = std::max(0, n - quantos);
    const int copiados = n < 0 ? quantos : std::min(quantos, n);
    // The sign, the zeros and the digits written into the string grown once.
    QChar* saida = AbrirNoFim(destino, (negativo ? 1 : 0) + zeros + copiados);
    if (negativo)
        *saida++ = QLatin1Char('-');
    saida = std::fill_n(saida, zeros, QLatin1Char('0'));
    for (int i = 0; i < copiados; ++i)
        saida[i] = QLatin1Char(digitos[primeiro + i]);
}

void AcrescentarDigitos(QString& destino, quint64 numero)
{
    // The count of digits first, then the digits written from the last one straight into the
    // room opened at the end (no buffer to copy from: the usual amount is a few digits).
    qsizetype n = 1;
    for (quint64 resto = numero; resto >= 10; resto /= 10)
        ++n;
    DigitosAntesDe(reinterpret_cast<char16_t*>(AbrirNoFim(destino, n)) + n, numero);
}

QString Trecho(const QString& linha, int ini, int fim)
{
    return linha.mid(ini - 1, fim - ini + 1);
}

QString Maiusculas(QString texto)
{
    // A text already in upper case is given back as it came; one of the caller's own (a record
    // being written) is changed in its place.
    const QChar* p = texto.constData();
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (i < n && Maiuscula(p[i]) == p[i])
        ++i;
    if (i == n)
        return texto;
    QChar* q = texto.data();
    for (; i < n; ++i)
        q[i] = Maiuscula(q[i]);
    return texto;
}

namespace {

// What each character of Latin-1 becomes without accents: its base letter, itself (printable
// ASCII, backspace, line feed, carriage return) or a blank; every character past Latin-1 is a
// blank.
const std::array<char16_t, 256>& tabelaSemAcentos()
{
    static const std::array<char16_t, 256> tabela = [] {
        std::array<char16_t, 256> t{};
        for (char16_t u = 0; u < 256; ++u)
            t[u] = (u >= 32 && u <= 126) || u == 8 || u == 10 || u == 13 ? u : u' ';
        const QString de = QStringLiteral("ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäåæçèéêëìíîïñòóôõöùúûüýÿ");
        const QString para = QStringLiteral("AAAAAAACEEEEIIIINOOOOOUUUUYaaaaaaaceeeeiiiinooooouuuuyy");
        for (qsizetype i = 0; i < de.size(); ++i)
            t[de.at(i).unicode()] = para.at(i).unicode();
        return t;
    }();
    return tabela;
}

char16_t semAcento(const std::array<char16_t, 256>& tabela, char16_t u)
{
    return u < 256 ? tabela[u] : u' ';
}

// The code points of bytes 0x80 to 0x9F in Windows-1252; 0 where the code page has none.
constexpr std::array<char16_t, 32> kWindows1252Alto = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char byteWindows1252(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (int k = 0; k < 32; ++k)
        if (kWindows1252Alto[k] != 0 && kWindows1252Alto[k] == u)
            return char(0x80 + k);
    return '?';
}

#if defined(__SSE2__)
// Each of the eight characters that is printable ASCII (32 to 126) marked with all its bits.
inline __m128i imprimiveisAscii(__m128i v)
{
    return _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(v, _mm_set1_epi16(32)), _mm_set1_epi16(126 - 32)),
                           _mm_setzero_si128());
}
#endif

} // namespace

namespace {

// Where the first character RemoverAcentos changes is; the text's size when there is none.
qsizetype primeiroAMudar(const std::array<char16_t, 256>& tabela, QStringView texto)
{
    const QChar* p = texto.data();
    const qsizetype n = texto.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    // Printable ASCII stays as it is: eight characters at a time while they are all of it.
    for (; i + 8 <= n; i += 8)
        if (_mm_movemask_epi8(imprimiveisAscii(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)))) !=
            0xFFFF)
            break;
#endif
    while (i < n && semAcento(tabela, p[i].unicode()) == p[i].unicode())
        ++i;
    return i;
}

} // namespace

bool MudaSemAcentos(QStringView texto)
{
    return primeiroAMudar(tabelaSemAcentos(), texto) < texto.size();
}

QString RemoverAcentos(const QString& texto)
{
    // Most texts have nothing to change and are given back as they are, without a copy.
    const std::array<char16_t, 256>& tabela = tabelaSemAcentos();
    const qsizetype n = texto.size();
    qsizetype i = primeiroAMudar(tabela, texto);
    if (i == n)
        return texto;
    QString r = texto;
    QChar* q = r.data();
    for (; i < n; ++i)
        q[i] = QChar(semAcento(tabela, q[i].unicode()));
    return r;
}

void AcrescentarSemAcentos(QString& destino, QStringView texto)
{
    const std::array<char16_t, 256>& tabela = tabelaSemAcentos();
    const char16_t* p = texto.utf16();
    const qsizetype n = texto.size();
    char16_t* q = reinterpret_cast<char16_t*>(AbrirNoFim(destino, n));
#if defined(__SSE2__)
    // Printable ASCII is copied as it is, eight characters at a time, the last eight ending at the
    // text's end (over some already written: each is written from the text, so the same again); a
    // block holding any other character is written again one by one through the table.
    if (n >= 8) {
        const auto oito = [&](qsizetype i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(q + i), v);
            if (_mm_movemask_epi8(imprimiveisAscii(v)) != 0xFFFF)
                for (qsizetype k = i; k < i + 8; ++k)
                    q[k] = semAcento(tabela, p[k]);
        };
        for (qsizetype i = 0; i + 8 <= n; i += 8)
            oito(i);
        if (n % 8 != 0)
            oito(n - 8);
        return;
    }
#endif
    for (qsizetype i = 0; i < n; ++i)
        q[i] = p[i] >= 32 && p[i] <= 126 ? p[i] : semAcento(tabela, p[i]);
}

namespace {

// The text's bytes added to the end of destino, then the n bytes of fim, with one growth of it;
// with controlesEmBrancos each control character (below the blank, and DEL) as a blank.
void acrescentarWindows1252(QByteArray& destino, QStringView texto, bool semAcentos, const char* fim,
                            qsizetype nFim, bool controlesEmBrancos = false)
{
    const qsizetype inicio = destino.size();
    destino.resize(inicio + texto.size() + nFim);
    std::memcpy(destino.data() + inicio + texto.size(), fim, size_t(nFim));
    char* saida = destino.data() + inicio;
    const char16_t* p = texto.utf16();
    const qsizetype n = texto.size();
    const std::array<char16_t, 256>& tabela = tabelaSemAcentos();
    // Printable ASCII, the usual character of a bank file, is the same byte either way.
    const auto umByte = [&tabela, semAcentos, controlesEmBrancos](char16_t u) {
        if (u >= 32 && u <= 126)
            return char(u);
        if (controlesEmBrancos && (u < 32 || u == 127))
            return ' ';
        return byteWindows1252(semAcentos ? semAcento(tabela, u) : u);
    };
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen, then eight characters at a time while they are all printable ASCII.
    // The characters packed to bytes as printable ASCII is, then any other among them mended one by
    // one: a name with an accent costs its accented letters, not its whole sixteen.
    const auto emendar = [&](qsizetype inicio, unsigned fora) {
        for (; fora != 0; fora &= fora - 1) {
            const qsizetype k = inicio + std::countr_zero(fora);
            saida[k] = umByte(p[k]);
        }
    };
    for (; i + 16 <= n; i += 16) {
        const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i v2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 8));
        const int dentro = _mm_movemask_epi8(_mm_packs_epi16(imprimiveisAscii(v1), imprimiveisAscii(v2)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(saida + i), _mm_packus_epi16(v1, v2));
        if (dentro != 0xFFFF)
            emendar(i, ~unsigned(dentro) & 0xFFFFu);
    }
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i ok = imprimiveisAscii(v);
        const int dentro = _mm_movemask_epi8(_mm_packs_epi16(ok, ok)) & 0xFF;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(saida + i), _mm_packus_epi16(v, v));
        if (dentro != 0xFF)
            emendar(i, ~unsigned(dentro) & 0xFFu);
    }
#endif
    for (; i < n; ++i)
        saida[i] = umByte(p[i]);
}

} // namespace

void AcrescentarWindows1252(QByteArray& destino, QStringView texto, bool semAcentos)
{
    acrescentarWindows1252(destino, texto, semAcentos, "", 0);
}

void AcrescentarLinhaWindows1252(QByteArray& destino, QStringView texto, bool semAcentos)
{
    acrescentarWindows1252(destino, texto, semAcentos, "\r\n", 2);
}

void AcrescentarRegistroWindows1252(QByteArray& destino, QStringView registro, bool semAcentos)
{
    acrescentarWindows1252(destino, registro, semAcentos, "\r\n", 2, true);
}

void CopiarEmMaiusculas(QStringView texto, QChar* destino)
{
    const char16_t* p = texto.utf16();
    const qsizetype n = texto.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight characters at a time while they are all ASCII: a to z lose 32, the rest stay.
    const __m128i a = _mm_set1_epi16(u'a');
    const __m128i letras = _mm_set1_epi16(u'z' - u'a');
    const __m128i ascii = _mm_set1_epi16(0x7F);
    const __m128i distancia = _mm_set1_epi16(u'a' - u'A');
    const __m128i zero = _mm_setzero_si128();
    const auto soAscii = [&](__m128i v) {
        return _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(v, ascii), zero)) == 0xFFFF;
    };
    const auto maiusculas = [&](__m128i v) {
        const __m128i minuscula = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(v, a), letras), zero);
        return _mm_sub_epi16(v, _mm_and_si128(minuscula, distancia));
    };
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        if (!soAscii(v)) {
            for (qsizetype k = i; k < i + 8; ++k)
                destino[k] = Maiuscula(QChar(p[k]));
            continue;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destino + i), maiusculas(v));
    }
    // The last characters as the eight that end the text (some written again, the same), or a
    // short text as the four that start it and the four that end it.
    if (n >= 8) {
        if (i < n) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 8));
            if (soAscii(v)) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(destino + n - 8), maiusculas(v));
                i = n;
            }
        }
    } else if (n >= 4 && MaiusculasDeQuatroAOito(texto.data(), n, destino)) {
        i = n;
    }
#endif
    for (; i < n; ++i)
        destino[i] = Maiuscula(QChar(p[i]));
}

QByteArray ParaWindows1252(const QString& texto)
{
    QByteArray r;
    r.reserve(texto.size());
    AcrescentarWindows1252(r, texto, false);
    return r;
}

QString DeWindows1252(const QByteArray& bytes)
{
    // Windows-1252 is Latin-1 but for 0x80 to 0x9F: the whole line as Latin-1, then those mended.
    QString r = bytes.isEmpty() ? QString() : QString::fromLatin1(bytes);
    if (bytes.isEmpty())
        r.resize(0);
    const auto* dados = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype tamanho = bytes.size();
    QChar* saida = nullptr;
    const auto emendar = [&](qsizetype i) {
        if ((dados[i] & 0xE0) != 0x80 || kWindows1252Alto[dados[i] - 0x80] == 0)
            return;
        if (!saida)
            saida = r.data();
        saida[i] = QChar(kWindows1252Alto[dados[i] - 0x80]);
    };
    // Eight bytes at a time: a run of plain ASCII (most of a bank file) has nothing to mend.
    qsizetype i = 0;
    for (; i + 8 <= tamanho; i += 8) {
        quint64 oito = 0;
        std::memcpy(&oito, dados + i, sizeof oito);
        if ((oito & 0x8080808080808080ULL) == 0)
            continue;
        for (qsizetype k = i; k < i + 8; ++k)
            emendar(k);
    }
    for (; i < tamanho; ++i)
        emendar(i);
    return r;
}

QString DataTexto(const QDate& data, const QString& formato)
{
    if (!data.isValid())
        return QString(formato.size(), QLatin1Char('0'));
    // The pictures of bank files (ddMMyy, ddMMyyyy, yyyyMMdd, yy, ...) are written digit by digit;
    // any other picture, or a year outside 1 to 9999, goes through the date's own formatting.
    // The day, month and year in one conversion from the day number.
    int ano = 0, mes = 0, dia = 0;
    DiaMesAno(data, ano, mes, dia);
    if (ano < 1 || ano > 9999)
        return data.toString(formato);
    QString r;
    r.reserve(formato.size());
    for (qsizetype i = 0; i < formato.size();) {
        const QChar c = formato.at(i);
        qsizetype n = 1;
        while (i + n < formato.size() && formato.at(i + n) == c)
            ++n;
        if (c == QLatin1Char('d') && n == 2)
            AcrescentarZerosEsquerda(r, dia, 2);
        else if (c == QLatin1Char('M') && n == 2)
            AcrescentarZerosEsquerda(r, mes, 2);
        else if (c == QLatin1Char('y') && n == 2)
            AcrescentarZerosEsquerda(r, ano % 100, 2);
        else if (c == QLatin1Char('y') && n == 4)
            AcrescentarZerosEsquerda(r, ano, 4);
        else if (c.isLetter() || c == QLatin1Char('\''))
            return data.toString(formato);
        else
            r += QStringView(formato).mid(i, n);
        i += n;
    }
    return r;
}

QDate LerData(const QString& texto, const QString& formato, int anoReferencia)
{
    if (texto.size() != formato.size() || !ApenasDigitos(texto))
        return {};
    int dia = 0, mes = 0, ano = 0, digitosAno = 0;
    for (qsizetype i = 0; i < formato.size(); ++i) {
        const int v = texto.at(i).unicode() - '0';
        switch (formato.at(i).unicode()) {
        case 'd':
            dia = dia * 10 + v;
            break;
        case 'm':
        case 'M':
            mes = mes * 10 + v;
            break;
        case 'y':
            ano = ano * 10 + v;
            ++digitosAno;
            break;
        default:
            return {};
        }
    }
    if (digitosAno == 2) {
        // The window runs from fifty years before the reference year to forty-nine after it.
        int seculo = (anoReferencia / 100) * 100;
        ano += seculo;
        if (ano < anoReferencia - 50)
            ano += 100;
        else if (ano > anoReferencia + 49)
            ano -= 100;
    }
    return QDate(ano, mes, dia);
}

std::optional<qint64> ValorDosDigitos(QStringView texto)
{
    if (texto.isEmpty() || texto.size() > 18 || !ApenasDigitos(texto))
        return std::nullopt;
    qint64 v = 0;
    for (const QChar c : texto)
        v = v * 10 + (c.unicode() - u'0');
    return v;
}

std::optional<qint64> LerInteiro(const QString& texto)
{
    // Plain digits, the usual field, are read as they stand; anything else (a sign, blanks
    // inside, more digits than always fit) by the string's own conversion.
    if (const std::optional<qint64> v = ValorDosDigitos(QStringView(texto).trimmed()))
        return v;
    const QString t = texto.trimmed();
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<qint64> CentavosDoTexto(const QString& texto)
{
    const QString t = texto.trimmed();
    // Seventeen digits always fit in the count read; past what an amount can hold the field is
    // no amount, as any other text that is not one.
    if (t.isEmpty() || !ApenasDigitos(t) || t.size() > 17)
        return std::nullopt;
    const qint64 centavos = t.toLongLong();
    if (centavos > Decimal::kMaximoCentavos)
        return std::nullopt;
    return centavos;
}

Decimal LerCentavos(const QString& texto)
{
    const std::optional<qint64> centavos = CentavosDoTexto(texto);
    return centavos ? Decimal::deCentavos(*centavos) : Decimal{};
}

QString FormatarValor(Decimal valor)
{
    const qint64 c = valor.centavos();
    const qint64 a = c < 0 ? -c : c;
    QString inteira = QString::number(a / 100);
    for (qsizetype i = inteira.size() - 3; i > 0; i -= 3)
        inteira.insert(i, QLatin1Char('.'));
    const QString t = inteira + QLatin1Char(',') + ZerosEsquerda(a % 100, 2);
    return c < 0 ? QLatin1Char('-') + t : t;
}

QString FormatarReais(Decimal valor)
{
    return QStringLiteral("R$ ") + FormatarValor(valor);
}

qint64 DiasEntre(const QDate& de, const QDate& ate)
{
    return de.daysTo(ate);
}

bool DiaUtil(const QDate& data)
{
    return data.dayOfWeek() <= 5;
}

} // namespace boleto
