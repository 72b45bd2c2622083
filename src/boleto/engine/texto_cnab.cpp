#include "boleto/engine/texto_cnab.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace boleto {

QString SomenteDigitos(QStringView texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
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
    QString r;
    r.reserve(std::max(n, 20));
    AcrescentarZerosEsquerda(r, numero, n);
    return r;
}

void AcrescentarZerosEsquerda(QString& destino, qint64 numero, int n)
{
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
    if (numero < 0) {
        destino += QLatin1Char('-');
        --n;
    }
    for (int i = quantos; i < n; ++i)
        destino += QLatin1Char('0');
    destino += QLatin1String(digitos + primeiro, n < 0 ? quantos : std::min(quantos, n));
}

QString Trecho(const QString& linha, int ini, int fim)
{
    return linha.mid(ini - 1, fim - ini + 1);
}

QString Maiusculas(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        // Letters of ASCII by their distance, the rest through the character tables.
        if (u < 0x80)
            c = QChar(u >= u'a' && u <= u'z' ? char16_t(u - (u'a' - u'A')) : u);
        else
            c = c.toUpper();
    }
    return r;
}

QString RemoverAcentos(const QString& texto)
{
    static const QString de = QStringLiteral("ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäåæçèéêëìíîïñòóôõöùúûüýÿ");
    static const QString para = QStringLiteral("AAAAAAACEEEEIIIINOOOOOUUUUYaaaaaaaceeeeiiiinooooouuuuyy");
    QString r = texto;
    for (QChar& c : r) {
        const ushort u = c.unicode();
        if (u >= 32 && u <= 126)
            continue;
        const qsizetype i = de.indexOf(c);
        if (i >= 0)
            c = para.at(i);
        else if (u != 8 && u != 10 && u != 13)
            c = QLatin1Char(' ');
    }
    return r;
}

namespace {

// The code points of bytes 0x80 to 0x9F in Windows-1252; 0 where the code page has none.
constexpr std::array<char16_t, 32> kWindows1252Alto = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

QByteArray ParaWindows1252(const QString& texto)
{
    QByteArray r;
    r.resize(texto.size());
    char* saida = r.data();
    const QChar* entrada = texto.constData();
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t u = entrada[i].unicode();
        char b = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            b = char(u);
        } else {
            for (int k = 0; k < 32; ++k)
                if (kWindows1252Alto[k] != 0 && kWindows1252Alto[k] == u)
                    b = char(0x80 + k);
        }
        saida[i] = b;
    }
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
    const int ano = data.year();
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
            AcrescentarZerosEsquerda(r, data.day(), 2);
        else if (c == QLatin1Char('M') && n == 2)
            AcrescentarZerosEsquerda(r, data.month(), 2);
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

std::optional<qint64> LerInteiro(const QString& texto)
{
    // Plain digits, the usual field, are read as they stand; anything else (a sign, blanks
    // inside, more digits than always fit) by the string's own conversion.
    const QStringView digitos = QStringView(texto).trimmed();
    if (!digitos.isEmpty() && digitos.size() <= 18 && ApenasDigitos(digitos)) {
        qint64 v = 0;
        for (const QChar c : digitos)
            v = v * 10 + (c.unicode() - u'0');
        return v;
    }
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
