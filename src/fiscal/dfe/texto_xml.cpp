/*
 * Prepares text for XML documents and turns document text back into usable values. On the way out,
 * FiltrarTextoXML chains accent removal, escaping, blank collapsing and line-break replacement,
 * after a quick test that lets already clean text through. On the way in, bytes are decoded by
 * their declared encoding, declarations are cut out, entities are resolved, and numbers or dates
 * are parsed. The functions keep no state between calls. Failure shows in different ways:
 * TextoParaDecimal returns false, ValorParaDataHora throws, and DecodificarEntidades leaves what
 * it cannot resolve as it stands.
 */
#include "fiscal/dfe/texto_xml.h"

#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/entidades_html.h"
#include "fiscal/dfe/tipo_campo.h"

#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <cstdio>

// Gives -1 for a type without a listed number of places. Test for it before passing the result to
// FormatarDecimal, where a negative count would cut off integer digits.
int CasasDecimais(TpcnTipoCampo tipo)
{
    switch (tipo) {
    case ctDec1:
        return 1;
    case ctDec2:
        return 2;
    case ctDec3:
        return 3;
    case ctDec4:
        return 4;
    case ctDec5:
        return 5;
    case ctDec6:
        return 6;
    case ctDec7:
        return 7;
    case ctDec8:
        return 8;
    case ctDec10:
        return 10;
    default:
        return -1;
    }
}

QString NomeLocalXml(const QString& nome)
{
    // Only the first colon counts: "a:b" gives "b", and a name without a prefix comes back whole.
    const qsizetype p = nome.indexOf(QLatin1Char(':'));
    return p >= 0 ? nome.mid(p + 1) : nome;
}

// Each input QChar yields exactly one output character, so length and positions are kept. "ção"
// becomes "cao"; a character outside the Basic Multilingual Plane is two QChars and becomes two
// blanks.
QString RetirarAcentos(const QString& texto)
{
    QString out;
    out.reserve(texto.size());
    for (const QChar c : texto) {
        const ushort u = c.unicode();
        // Besides printable ASCII, only backspace, line feed and carriage return pass unchanged. A
        // tab is not among them and ends up as a blank.
        if ((u >= 0x20 && u <= 0x7E) || u == 0x08 || u == 0x0A || u == 0x0D) {
            out += c;
            continue;
        }
        // The canonical decomposition of a Latin letter with a diacritic starts with its base letter.
        const QString d = QString(c).normalized(QString::NormalizationForm_D);
        const QChar base = d.isEmpty() ? QChar() : d.at(0);
        // Both tests are needed: "ø" has no decomposition, and an accented Greek letter decomposes
        // to a base outside ASCII, so each becomes a blank.
        if (d.size() > 1 && base.unicode() >= 0x20 && base.unicode() <= 0x7E)
            out += base;
        else
            out += QLatin1Char(' ');
    }
    return out;
}

// Makes a comparison key that ignores case and accents: "São" and "SAO" both give "sao". Both
// sides of a comparison must go through it.
QString TextoBusca(const QString& texto)
{
    return RetirarAcentos(texto).toLower();
}

// Apply it once only: an ampersand that already begins an entity is escaped again. Working
// character by character keeps the ampersands it writes from being escaped in the same pass.
QString EscaparXml(const QString& texto)
{
    QString out;
    out.reserve(texto.size() + 8);
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        case '"':
            out += QStringLiteral("&quot;");
            break;
        case '\'':
            out += QStringLiteral("&#39;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

namespace {

// A text no step of the cleaning would change: printable ASCII without the escaped characters, no
// run of blanks, no blank at either end. Most fields of a document are such texts.
bool textoXmlJaLimpo(const QString& texto, bool retirarEspacos, bool escapar)
{
    // Starts as the null character, so a leading blank is not taken for a run; the test at the end
    // catches it. A false answer merely sends the text through the full cleaning, but a true one
    // must be exact, since the text is then returned untouched.
    QChar anterior;
    for (const QChar c : texto) {
        const ushort u = c.unicode();
        if (u < 0x20 || u > 0x7E)
            return false;
        if (escapar && (u == '&' || u == '<' || u == '>' || u == '"' || u == '\''))
            return false;
        if (retirarEspacos && u == ' ' && anterior == QLatin1Char(' '))
            return false;
        anterior = c;
    }
    return texto.isEmpty() || (texto.front() != QLatin1Char(' ') && texto.back() != QLatin1Char(' '));
}

} // namespace

QString FiltrarTextoXML(bool retirarEspacos, const QString& texto, bool retirarAcentos,
                        bool substituirQuebras, const QString& quebraLinha, bool escapar)
{
    if (textoXmlJaLimpo(texto, retirarEspacos, escapar))
        return texto;
    // Accents go first because characters without an ASCII base turn into blanks, which the
    // collapsing below must still see.
    QString r = retirarAcentos ? RetirarAcentos(texto) : texto;
    if (escapar)
        r = EscaparXml(r);
    if (retirarEspacos) {
        // One pass is not enough for longer runs: four blanks become two, then one.
        while (r.contains(QStringLiteral("  ")))
            r.replace(QStringLiteral("  "), QStringLiteral(" "));
    }
    // Text made only of blanks and breaks is skipped, so it trims to empty instead of turning into
    // a row of quebraLinha marks. The replacement comes after the escaping, so quebraLinha reaches
    // the output exactly as given.
    if (substituirQuebras && !r.trimmed().isEmpty()) {
        // The pair must be reduced before the lone carriage return; otherwise one Windows line
        // break would count as two.
        r.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        r.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (quebraLinha != QStringLiteral("\n"))
            r.replace(QLatin1Char('\n'), quebraLinha);
    }
    // Trimming happens even when retirarEspacos is false; that flag governs only the runs inside
    // the text.
    return r.trimmed();
}

// The name comes without "&" and ";" and is case-sensitive. When nothing matches, codigo is left
// unchanged.
static bool entidadePorNome(const QString& nome, char32_t& codigo)
{
    const std::string n = nome.toStdString();
    if (n == "apos") {
        codigo = '\'';
        return true;
    }
    // The binary search relies on EntidadesHtml being sorted by nome in ascending byte order; an
    // entry out of place could be missed. It finds the first name not less than n, hence the
    // equality test afterwards.
    const auto it = std::lower_bound(EntidadesHtml.begin(), EntidadesHtml.end(), n,
                                     [](const EntidadeHtml& e, const std::string& k) { return e.nome < k; });
    if (it == EntidadesHtml.end() || it->nome != n)
        return false;
    codigo = it->codigo;
    return true;
}

// Decodes one level only, because the scan resumes after each replacement: "&amp;lt;" gives
// "&lt;", not "<".
QString DecodificarEntidades(const QString& texto)
{
    if (!texto.contains(QLatin1Char('&')))
        return texto;
    QString out;
    out.reserve(texto.size());
    qsizetype i = 0;
    while (i < texto.size()) {
        const QChar c = texto.at(i);
        const qsizetype fim = c == QLatin1Char('&') ? texto.indexOf(QLatin1Char(';'), i + 1) : -1;
        // At most eleven characters may stand between the ampersand and the semicolon. A stray
        // ampersand with no semicolon that near is copied as ordinary text.
        if (fim < 0 || fim - i > 12) {
            out += c;
            ++i;
            continue;
        }
        const QString ref = texto.mid(i + 1, fim - i - 1);
        char32_t codigo = 0;
        bool ok = false;
        if (ref.startsWith(QLatin1Char('#'))) {
            // Both numeric forms are read: "#x41" in base 16 and "#65" in base 10 each give "A".
            // Missing digits or an overflow clear ok.
            const bool hexa =
                ref.size() > 1 && (ref.at(1) == QLatin1Char('x') || ref.at(1) == QLatin1Char('X'));
            const uint v = hexa ? ref.mid(2).toUInt(&ok, 16) : ref.mid(1).toUInt(&ok, 10);
            ok = ok && v > 0 && v <= 0x10FFFF;
            codigo = v;
        } else {
            ok = entidadePorNome(ref, codigo);
        }
        // Only the ampersand is copied, not the whole candidate, so a real reference further on is
        // still found: in "&x &lt;" the first attempt fails and the second gives "<".
        if (!ok) {
            out += c;
            ++i;
            continue;
        }
        // A code above 0xFFFF becomes a surrogate pair, so one reference can add two QChars.
        out += QString::fromUcs4(&codigo, 1);
        i = fim + 1;
    }
    return out;
}

// Converts character by character because QString::toUpper may lengthen the text, turning "ß" into
// "SS". Positions found in the result therefore stay valid in the original.
QString MaiusculasMesmoTamanho(const QString& texto)
{
    QString out = texto;
    for (QChar& c : out)
        c = c.toUpper();
    return out;
}

// Accepts ASCII digits only; QChar::isDigit would also let through digits of other scripts.
QString SomenteNumeros(const QString& texto)
{
    QString out;
    out.reserve(texto.size());
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

// Without any digit the name is the current local time to the second, so two such calls within one
// second give the same name.
QString NomeArquivoDosDigitos(const QString& texto)
{
    const QString digitos = SomenteNumeros(texto);
    return digitos.isEmpty() ? QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"))
                             : digitos;
}

QString SomenteLetrasENumeros(const QString& texto)
{
    QString out;
    for (const QChar c : texto) {
        const ushort u = c.unicode();
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
            out += c;
    }
    return out;
}

QString DigitosCNPJ(const QString& texto)
{
    const QString limpo = SomenteLetrasENumeros(texto).toUpper();
    // The two differ only if a letter is present. Letters are then kept in upper case, "1a.2"
    // giving "1A2"; otherwise the digits alone remain, "12.345/67" giving "1234567".
    return limpo != SomenteNumeros(limpo) ? limpo : SomenteNumeros(texto);
}

bool ApenasDigitos(const QString& texto)
{
    // Needed because all_of is true for an empty range.
    if (texto.isEmpty())
        return false;
    return std::all_of(texto.begin(), texto.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// "42" at size 5 gives "00042". A longer text is returned whole unless cortar is set, which keeps
// its leftmost characters: "123456" gives "12345".
QString ZerosEsquerda(const QString& texto, int tamanho, bool cortar)
{
    if (texto.size() >= tamanho)
        return cortar ? texto.left(tamanho) : texto;
    return QString(tamanho - texto.size(), QLatin1Char('0')) + texto;
}

// Rounds half away from zero, working on the decimal digits of the stored double. 1.005 is stored
// slightly below its written value, so its digits start 1.00499 and two places give "1.00".
// Infinity and NaN are written as zero.
QString FormatarDecimal(double valor, int casas, QChar separador)
{
    if (!std::isfinite(valor))
        valor = 0;
    // 18 significant digits, as the program's extended-precision formatting saw the number.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17e", std::fabs(valor));
    const QString s = QString::fromLatin1(buf);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    QString digitos = s.left(e).remove(QLatin1Char('.'));
    // The exponent gives the position of the point: 1234.5 prints with exponent 3, so four digits
    // are integer ones.
    int inteiros = s.mid(e + 1).toInt() + 1; // digits before the decimal point
    // Values below 1 get leading zeros so that one integer digit always exists. For 0.05 the count
    // is -1, two zeros are added, and the digits begin "005".
    if (inteiros <= 0) {
        digitos = QString(1 - inteiros, QLatin1Char('0')) + digitos;
        inteiros = 1;
    }
    const int manter = inteiros + casas;
    if (manter < digitos.size()) {
        const bool sobe = digitos.at(manter) >= QLatin1Char('5');
        digitos.truncate(manter);
        if (sobe) {
            int i = manter - 1;
            // Carries the rounding leftwards through nines. With 9.996 and two places, "999"
            // becomes "000", the loop runs off the front, and the prepended 1 with one more
            // integer digit gives "10.00".
            for (; i >= 0; --i) {
                if (digitos[i] == QLatin1Char('9')) {
                    digitos[i] = QLatin1Char('0');
                } else {
                    digitos[i] = QChar(digitos[i].unicode() + 1);
                    break;
                }
            }
            if (i < 0) {
                digitos.prepend(QLatin1Char('1'));
                ++inteiros;
            }
        }
    } else {
        digitos += QString(manter - digitos.size(), QLatin1Char('0'));
    }
    QString parteInteira = digitos.left(inteiros);
    while (parteInteira.size() > 1 && parteInteira.at(0) == QLatin1Char('0'))
        parteInteira.remove(0, 1);
    const QString fracao = digitos.mid(inteiros, casas);
    QString r = casas > 0 ? parteInteira + separador + fracao : parteInteira;
    // Tested after rounding, so -0.001 with two places gives "0.00" without a minus sign.
    const bool zero =
        std::all_of(digitos.begin(), digitos.end(), [](QChar c) { return c == QLatin1Char('0'); });
    if (valor < 0 && !zero)
        r.prepend(QLatin1Char('-'));
    return r;
}

static QDateTime dataHoraDeTexto(const QString& texto, bool& ok)
{
    ok = true;
    const QString t = texto.trimmed();
    // Order matters, since the loop below cuts the text to each format's length. A date-only
    // format tried before its date-and-time counterpart would match and drop the time. The cut
    // also discards whatever follows the seconds, such as fractions or a zone offset.
    static const char* formatos[] = {"yyyy-MM-ddTHH:mm:ss",
                                     "yyyy-MM-dd HH:mm:ss",
                                     "yyyy-MM-dd",
                                     "dd/MM/yyyy HH:mm:ss",
                                     "dd/MM/yyyy HH:mm",
                                     "dd/MM/yyyy",
                                     "yyyy/MM/dd",
                                     "yyyyMMdd",
                                     "HH:mm:ss"};
    for (const char* f : formatos) {
        const QString fmt = QString::fromLatin1(f);
        if (fmt == QStringLiteral("HH:mm:ss")) {
            // A bare time is read as a QTime so that it lands on DataZero() instead of the
            // parser's default day. Here the whole text must match, with no cutting.
            const QTime h = QTime::fromString(t, fmt);
            if (h.isValid())
                return QDateTime(DataZero(), h);
            continue;
        }
        QDateTime dt = QDateTime::fromString(t.left(fmt.size()), fmt);
        if (dt.isValid())
            return dt;
    }
    ok = false;
    return {};
}

QDateTime ValorParaDataHora(const QVariant& valor)
{
    // A missing value is not an error: null, invalid and blank input all give midnight of
    // DataZero(). Only non-blank text that fits no format throws.
    if (!valor.isValid() || valor.isNull())
        return QDateTime(DataZero(), QTime(0, 0));
    switch (valor.typeId()) {
    case QMetaType::QDateTime:
        return valor.toDateTime();
    case QMetaType::QDate:
        return QDateTime(valor.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        return QDateTime(DataZero(), valor.toTime());
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong: {
        // A Windows date number: days since the zero date, the fraction being the time of day.
        const double d = valor.toDouble();
        const double dias = std::floor(d);
        // For 2.75 the fraction gives 64800000 ms, so the result is 18:00 two days after
        // DataZero(). Adding milliseconds to a QDateTime lets a fraction that rounds up to a full
        // day carry into the next date.
        const qint64 ms = std::llround((d - dias) * 86400000.0);
        return QDateTime(DataZero().addDays(static_cast<qint64>(dias)), QTime(0, 0)).addMSecs(ms);
    }
    default:
        break;
    }
    const QString texto = valor.toString();
    if (texto.trimmed().isEmpty())
        return QDateTime(DataZero(), QTime(0, 0));
    bool ok = false;
    const QDateTime dt = dataHoraDeTexto(texto, ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' não é uma data e hora válida").arg(texto));
    return dt;
}

namespace {

// A plain decimal: digits, with one point or comma among them, fifteen digits at most. Its digits
// make an integer below 2^53 and its places a power of ten no greater than 10^15, both exact in a
// double, so their quotient is the number rounded once to the nearest double: the value
// QString::toDouble gives, which rounds the decimal exactly. Anything else is left to it.
bool decimalSimples(QStringView t, double& valor)
{
    // Sixteen characters are fifteen digits and one separator.
    if (t.isEmpty() || t.size() > 16)
        return false;
    constexpr double potencias[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    qint64 digitos = 0;
    int algarismos = 0;
    // Stays -1 until a separator is seen, then counts the digits after it. A second separator
    // therefore fails, and "1.234,5" is left to the general path.
    int casas = -1;
    for (const QChar q : t) {
        const char16_t c = q.unicode();
        if (c >= u'0' && c <= u'9') {
            digitos = digitos * 10 + (c - u'0');
            ++algarismos;
            if (casas >= 0)
                ++casas;
        } else if ((c == u'.' || c == u',') && casas < 0) {
            casas = 0;
        } else {
            return false;
        }
    }
    // Also refuses a separator at either end, as in "12." or ",5". An accepted "12,5" has digitos
    // 125 and casas 1, giving 125 / 10 = 12.5.
    if (algarismos > 15 || casas == 0 || (casas > 0 && algarismos == casas))
        return false;
    valor = casas > 0 ? double(digitos) / potencias[casas] : double(digitos);
    return true;
}

} // namespace

bool TextoParaDecimal(const QString& texto, double& valor)
{
    if (decimalSimples(texto, valor))
        return true;
    QString t = texto.trimmed();
    // The last point or comma is the decimal one and earlier ones are dropped as grouping:
    // "1.234,56" and "1,234.56" both give 1234.56. A single separator is always decimal, so
    // "1.234" is a little over one.
    const qsizetype ultimo = std::max(t.lastIndexOf(QLatin1Char('.')), t.lastIndexOf(QLatin1Char(',')));
    if (ultimo >= 0) {
        QString antes = t.left(ultimo);
        antes.remove(QLatin1Char('.')).remove(QLatin1Char(','));
        t = antes + QLatin1Char('.') + t.mid(ultimo + 1);
    }
    bool ok = false;
    // On failure valor is set to 0, so the return value is what tells a bad text from a real zero.
    valor = t.toDouble(&ok);
    if (!ok)
        valor = 0;
    return ok;
}

QString TextoXmlDosBytes(const QByteArray& bytes)
{
    // The declaration must begin at the first byte and end within these 200; otherwise the bytes
    // are read as UTF-8.
    const QByteArray inicio = bytes.left(200);
    const qsizetype fimDeclaracao = inicio.startsWith("<?xml") ? inicio.indexOf("?>") : -1;
    const qsizetype enc = fimDeclaracao < 0 ? -1 : inicio.left(fimDeclaracao).indexOf("encoding");
    if (enc >= 0) {
        // The name between the quotes, double or single, that follow "encoding=".
        const QByteArray resto = inicio.mid(enc + 8, fimDeclaracao - enc - 8).trimmed();
        const QByteArray valor = resto.startsWith('=') ? resto.mid(1).trimmed() : QByteArray();
        // The closing quote must be the same character as the opening one. Without it the name
        // stays empty and UTF-8 applies.
        const qsizetype fecha = valor.isEmpty() ? -1 : valor.indexOf(valor.at(0), 1);
        const QByteArray nome = fecha < 0 ? QByteArray() : valor.mid(1, fecha - 1).trimmed();
        if (!nome.isEmpty() && nome.toLower() != "utf-8" && nome.toLower() != "utf8") {
            QStringDecoder decodificador(nome.constData());
            // An encoding unknown to Qt falls back to Latin-1, which gives every byte a character
            // and so cannot fail.
            return decodificador.isValid() ? QString(decodificador(bytes)) : QString::fromLatin1(bytes);
        }
    }
    return QString::fromUtf8(bytes);
}

namespace {

// Where the first "<?xml" at or after `desde` starts, or -1. The '?' is rare in a document's text,
// so it is what the search runs for; each one found is looked at on both sides.
qsizetype inicioDeDeclaracao(QStringView texto, qsizetype desde)
{
    // Starting at desde + 1 keeps the "<" at or after desde and makes the look back at q - 1
    // valid.
    for (qsizetype q = texto.indexOf(u'?', desde + 1); q >= 0; q = texto.indexOf(u'?', q + 1))
        if (texto[q - 1] == u'<' && texto.mid(q + 1, 3) == u"xml")
            return q - 1;
    return -1;
}

} // namespace

QString RetirarDeclaracaoXml(const QString& xml)
{
    // The text between the declarations, put together once; a text without any is shared as it is.
    // A declaration's removal never makes a new one from what stood on either side of it: the search
    // goes on after it.
    const QStringView texto(xml);
    qsizetype a = inicioDeDeclaracao(texto, 0);
    if (a < 0)
        return xml;
    QString r;
    r.reserve(xml.size());
    qsizetype desde = 0;
    for (; a >= 0; a = inicioDeDeclaracao(texto, desde)) {
        const qsizetype b = texto.indexOf(u"?>", a);
        // A declaration that is never closed stays in the text, together with all that follows it.
        if (b < 0)
            break;
        r.append(texto.mid(desde, a - desde));
        // Skips the two characters of "?>", so "A<?xml ?>B<?xml ?>C" is rebuilt from its pieces as
        // "ABC".
        desde = b + 2;
    }
    r.append(texto.mid(desde));
    return r;
}
