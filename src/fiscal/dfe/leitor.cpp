#include "fiscal/dfe/leitor.h"

#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/texto_xml.h"

#include <QFile>
#include <QRegularExpression>
#include <QVarLengthArray>
#include <QtAlgorithms>

#include <algorithm>
#include <array>
#include <initializer_list>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

TLeitor::TLeitor()
{
    for (int i = 0; i <= 10; ++i)
        Niveis << QString();
}

bool TLeitor::CarregarArquivo(const QString& nomeArquivo)
{
    QFile f(nomeArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EZEDiException(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(nomeArquivo, f.errorString()));
    Arquivo = QString::fromUtf8(f.readAll());
    return true;
}

namespace {

// A character as the field search compares it: upper-cased on its own, so positions in the group
// stay where they are. ASCII by arithmetic; the rest through Qt ("ı" and "ſ" still meet "I" and
// "S").
inline char16_t maiuscula(char16_t c)
{
    if (c < 0x80)
        return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
    return QChar(c).toUpper().unicode();
}

// Whether a character of a mark in upper case may stand in the text as a character outside ASCII:
// it is outside ASCII itself, or one of the few ASCII letters some other character upper-cases to
// ("ı" to "I", "ſ" to "S"), worked out once from Qt's own case tables.
bool podeVirDeFora(char16_t c)
{
    static const std::array<bool, 128> deFora = [] {
        std::array<bool, 128> a{};
        for (uint u = 0x80; u <= 0xFFFF; ++u) {
            const char16_t maior = QChar(char16_t(u)).toUpper().unicode();
            if (maior < 0x80)
                a[maior] = true;
        }
        return a;
    }();
    return c >= 0x80 || deFora[c];
}

// A tag as searched for: "<" or "</", the name, then what ends it (">", " " or ":").
using Marca = QVarLengthArray<char16_t, 64>;

Marca marca(QStringView inicio, QStringView nome, char16_t fim)
{
    Marca m(inicio.size() + nome.size() + 1);
    char16_t* d = std::copy_n(inicio.utf16(), inicio.size(), m.data());
    d = std::copy_n(nome.utf16(), nome.size(), d);
    *d = fim;
    return m;
}

// A field's name as its marks carry it: trimmed and in upper case, by arithmetic for the ASCII
// names the readers pass.
Marca nomeMaiusculo(const QString& nome)
{
    const QStringView v = QStringView(nome).trimmed();
    Marca m(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        const char16_t c = v.utf16()[i];
        if (c >= 0x80) {
            const QString u = v.toString().toUpper();
            m.resize(u.size());
            std::copy_n(reinterpret_cast<const char16_t*>(u.utf16()), u.size(), m.data());
            return m;
        }
        m[i] = maiuscula(c);
    }
    return m;
}

QStringView vista(const Marca& m)
{
    return QStringView(m.constData(), m.size());
}

// Where the mark `m` first appears in `texto` at or after `de`: the answer of QString::indexOf,
// or, with Maiusculas (the mark in upper case), of indexOf in an upper-cased copy of the text,
// without the copy. Every mark starts with "<", which no other character upper-cases to, and has
// a second character: only a "<" followed by a character that can give that one is a candidate,
// checked in full. Eight positions are sifted at a time where the processor allows, since a
// group is searched from its start again and again and the whole document is a long text.
template <bool Maiusculas> qsizetype acharMarca(QStringView texto, const Marca& m, qsizetype de)
{
    Q_ASSERT(m.size() >= 2 && m[0] == u'<' && de >= 0);
    const qsizetype n = m.size();
    const qsizetype ultimo = texto.size() - n;
    const char16_t* t = texto.utf16();
    const auto confere = [&](qsizetype p) {
        qsizetype k = 1;
        if constexpr (Maiusculas) {
            while (k < n && maiuscula(t[p + k]) == m[k])
                ++k;
        } else {
            while (k < n && t[p + k] == m[k])
                ++k;
        }
        return k == n;
    };
    qsizetype p = de;
#if defined(__SSE2__)
    // The second character as the text may hold it: itself, its lower case (an ASCII capital
    // searched without case), or, where one can give it, any character outside ASCII ("ı"
    // upper-cases to "I"; nothing outside ASCII gives "/").
    // The same for the third character, when the mark has one: every closing mark starts with
    // "</", which each closing tag of the text meets, so the second character alone lets through
    // every one of them.
    const auto minuscula = [](char16_t c) {
        return Maiusculas && c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    };
    const __m128i foraAscii = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    const auto pode = [&](__m128i b, __m128i c1, __m128i c2, bool deFora) {
        __m128i r = _mm_or_si128(_mm_cmpeq_epi16(b, c1), _mm_cmpeq_epi16(b, c2));
        if (Maiusculas && deFora)
            r = _mm_or_si128(
                r, _mm_andnot_si128(_mm_cmpeq_epi16(_mm_and_si128(b, foraAscii), zero), _mm_set1_epi16(-1)));
        return r;
    };
    const char16_t terceiro = n >= 3 ? m[2] : u'<';
    const bool segundoDeFora = Maiusculas && podeVirDeFora(m[1]);
    const bool terceiroDeFora = Maiusculas && podeVirDeFora(terceiro);
    const __m128i menor = _mm_set1_epi16(short(u'<'));
    const __m128i s1 = _mm_set1_epi16(short(m[1]));
    const __m128i s2 = _mm_set1_epi16(short(minuscula(m[1])));
    const __m128i t1 = _mm_set1_epi16(short(terceiro));
    const __m128i t2 = _mm_set1_epi16(short(minuscula(terceiro)));
    // Positions p..p+7 and the characters after them, p+8 at most (p+9 with a third character),
    // lie inside the text.
    for (; p + 7 <= ultimo; p += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + p + 1));
        __m128i candidato = _mm_and_si128(_mm_cmpeq_epi16(a, menor), pode(b, s1, s2, segundoDeFora));
        if (n >= 3)
            candidato =
                _mm_and_si128(candidato, pode(_mm_loadu_si128(reinterpret_cast<const __m128i*>(t + p + 2)),
                                              t1, t2, terceiroDeFora));
        uint bits = uint(_mm_movemask_epi8(candidato));
        while (bits) {
            const int bit = qCountTrailingZeroBits(bits);
            if (confere(p + bit / 2))
                return p + bit / 2;
            bits &= ~(3u << bit);
        }
    }
#endif
    for (; p <= ultimo; ++p)
        if (t[p] == u'<' && confere(p))
            return p;
    return -1;
}

// The first of the marks `inicio` + `nome` + one of `fins` in `texto` from `de`, an earlier end
// taking precedence wherever it appears: the answer of searching for each mark in turn, found in
// one pass over the occurrences of `inicio` + `nome`. The index of the end met in `qual`.
template <bool Maiusculas>
qsizetype primeiraMarca(QStringView texto, QStringView inicio, QStringView nome,
                        std::initializer_list<char16_t> fins, qsizetype de, int& qual)
{
    Q_ASSERT(fins.size() <= 3);
    qual = -1;
    Marca m(inicio.size() + nome.size());
    std::copy_n(nome.utf16(), nome.size(), std::copy_n(inicio.utf16(), inicio.size(), m.data()));
    if (m.size() < 2) {
        // "<" alone: no mark shorter than two characters is sifted, each is searched whole.
        int k = 0;
        for (const char16_t fim : fins) {
            const qsizetype p = acharMarca<Maiusculas>(texto, marca(inicio, nome, fim), de);
            if (p >= 0) {
                qual = k;
                return p;
            }
            ++k;
        }
        return -1;
    }
    qsizetype achados[3] = {-1, -1, -1};
    const qsizetype n = m.size();
    const char16_t* t = texto.utf16();
    for (qsizetype d = de;;) {
        const qsizetype p = acharMarca<Maiusculas>(texto, m, d);
        if (p < 0 || p + n >= texto.size())
            break;
        const char16_t c = Maiusculas ? maiuscula(t[p + n]) : t[p + n];
        int k = 0;
        for (const char16_t fim : fins) {
            if (c == fim) {
                if (k == 0) {
                    qual = 0;
                    return p;
                }
                if (achados[k] < 0)
                    achados[k] = p;
                break;
            }
            ++k;
        }
        d = p + 1;
    }
    for (int k = 1; k < int(fins.size()); ++k)
        if (achados[k] >= 0) {
            qual = k;
            return achados[k];
        }
    return -1;
}

// The closing tag of a group from `de`: "</fim>", or failing that one that goes on after a prefix
// ("</soap:"); its length in `tamanho`.
qsizetype fimDoGrupo(QStringView texto, const QString& tagFim, qsizetype de, qsizetype& tamanho)
{
    int qual = 0;
    const qsizetype p = primeiraMarca<false>(texto, u"</", tagFim, {u'>', u':'}, de, qual);
    tamanho = 2 + tagFim.size() + 1;
    return p;
}

// Where a field opens in the group: its first "<TAG>", or failing that its first "<TAG " (a field
// with attributes, `comAtributos`).
qsizetype aberturaDoCampo(QStringView grupo, QStringView tag, bool& comAtributos)
{
    int qual = 0;
    const qsizetype p = primeiraMarca<true>(grupo, u"<", tag, {u'>', u' '}, 0, qual);
    comAtributos = qual != 0;
    return p;
}

} // namespace

QString TLeitor::rExtrai(int nivel, const QString& tagInicio, const QString& tagFim, int item)
{
    if (nivel < 1 || nivel > 10)
        throw EZEDiException(QStringLiteral("Índice de lista fora dos limites (%1)").arg(nivel));
    Niveis[0] = Arquivo;
    const QString tag = tagInicio.trimmed();
    const QString fim = tagFim.trimmed().isEmpty() ? tag : tagFim.trimmed();
    const QString fonte = Niveis[nivel - 1];
    Grupo.clear();
    // The items before the one asked for are passed over by position, not by copying the rest of
    // the text after each: a group read item by item (the 990 items of an event) would copy the
    // text hundreds of thousands of times.
    const Marca fechamento = marca(u"</", fim, u'>');
    qsizetype de = 0;
    for (int i = 1; i < item && de < fonte.size(); ++i) {
        const qsizetype p = acharMarca<false>(fonte, fechamento, de);
        de = p < 0 ? fonte.size() : p + fechamento.size();
    }
    QStringView texto = QStringView(fonte).mid(de);
    qsizetype tam = 0;
    // The first closing tag of the text: when the group opens before it (or there is none), it is
    // also the first from the opening on.
    qsizetype p = fimDoGrupo(texto, fim, 0, tam);
    if (p >= 0) {
        // Through the ">" of the closing tag: one found by its prefix ("</soap:") goes on with its
        // name, which the group keeps.
        const qsizetype gt = texto.indexOf(QLatin1Char('>'), p);
        texto.truncate(gt >= 0 ? gt + 1 : p + tam);
    }
    int qual = 0;
    const qsizetype inicio = primeiraMarca<false>(texto, u"<", tag, {u'>', u' ', u':'}, 0, qual);
    if (inicio < 0)
        return {};
    if (p >= 0 && inicio > p)
        p = fimDoGrupo(texto, fim, inicio, tam);
    QString resultado;
    if (p >= 0) {
        const qsizetype gt = texto.indexOf(QLatin1Char('>'), p);
        resultado = texto.mid(inicio, (gt < 0 ? texto.size() : gt + 1) - inicio).toString();
    } else {
        resultado = texto.mid(inicio).toString();
    }
    while (resultado.endsWith(QLatin1Char(' ')))
        resultado.chop(1);
    Niveis[nivel] = resultado;
    Grupo = resultado;
    return resultado;
}

static QVariant vazioDoTipo(TpcnTipoCampo tipo)
{
    switch (tipo) {
    case ctTexto:
    case ctDigitos:
        return QString();
    case ctInteiro:
    case ctInteiro64:
        return qint64(0);
    case ctHora:
    case ctHoraCompacta:
        return QTime(0, 0);
    case ctData:
    case ctDataCompacta:
    case ctDataBR:
    case ctDataCompactaBR:
    case ctDataHora:
    case ctDataHoraCompacta:
        return QDateTime(DataZero(), QTime(0, 0));
    default:
        return CasasDecimais(tipo) >= 0 ? QVariant(0.0) : QVariant(QString());
    }
}

static int numero(const QString& t, int de, int tamanho, bool obrigatorio = true)
{
    bool ok = false;
    const int n = t.mid(de, tamanho).toInt(&ok);
    if (!ok && obrigatorio)
        throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(t.mid(de, tamanho)));
    return ok ? n : 0;
}

static QDateTime dataHora(int a, int m, int d, int h = 0, int n = 0, int s = 0)
{
    const QDate dt(a, m, d);
    const QTime tm(h, n, s);
    if (!dt.isValid() || !tm.isValid())
        throw EConvertError(QStringLiteral("Data ou hora inválida"));
    return QDateTime(dt, tm);
}

QString TLeitor::ConteudoCampo(const QString& tag, const QString& tagParada) const
{
    const QStringView G = Grupo;
    const Marca nome = nomeMaiusculo(tag);
    const QStringView TAG = vista(nome);
    const Marca abre = marca(u"<", TAG, u'>');
    const Marca fecha = marca(u"</", TAG, u'>');
    bool comAtributos = false;
    const qsizetype inicio = aberturaDoCampo(G, TAG, comAtributos);
    // An absent field is empty whatever stops it or closes it.
    if (inicio < 0)
        return {};
    qsizetype limite;
    // The first closing tag of the field, when no stop tag is given: the end of its content too
    // unless the field opens after it.
    qsizetype primeiroFecho = -1;
    const Marca parada = nomeMaiusculo(tagParada);
    if (!parada.isEmpty()) {
        limite = acharMarca<true>(G, marca(u"<", vista(parada), u'>'), 0);
        if (limite < 0)
            limite = inicio;
    } else {
        limite = primeiroFecho = acharMarca<true>(G, fecha, 0);
    }
    QString conteudo;
    if (inicio >= 0 && limite >= inicio) {
        qsizetype de;
        if (!comAtributos) {
            de = inicio + abre.size();
        } else {
            const qsizetype f = acharMarca<true>(G, fecha, inicio);
            de = f < 0 ? -1 : Grupo.lastIndexOf(QLatin1Char('>'), f - 1) + 1;
        }
        const qsizetype ate = de < 0                ? -1
                              : primeiroFecho >= de ? primeiroFecho
                                                    : acharMarca<true>(G, fecha, de);
        if (ate >= 0)
            conteudo = Grupo.mid(de, ate - de).trimmed();
    }
    return conteudo;
}

QVariant TLeitor::rCampo(TpcnTipoCampo tipo, const QString& tag, const QString& tagParada)
{
    return ConverterCampo(tipo, ConteudoCampo(tag, tagParada), tag);
}

QVariant TLeitor::ConverterCampo(TpcnTipoCampo tipo, const QString& conteudo, const QString& tag) const
{
    switch (tipo) {
    case ctTexto:
        return DecodificarEntidades(conteudo);
    case ctDigitos:
        return conteudo;
    case ctLogico:
    case ctTextoLiteral:
    case ctTextoNumerico:
    case ctDec1:
    case ctDataUS:
        throw EZEDiException(
            QStringLiteral("Tag <%1> com conteúdo inválido. %2").arg(tag.trimmed().toUpper(), conteudo));
    default:
        break;
    }
    if (conteudo.isEmpty())
        return vazioDoTipo(tipo);
    const QString& c = conteudo;
    switch (tipo) {
    case ctInteiro:
    case ctInteiro64: {
        bool ok = false;
        const qint64 n = SomenteNumeros(c).toLongLong(&ok);
        return ok ? n : qint64(0);
    }
    case ctData:
        return dataHora(numero(c, 0, 4), numero(c, 5, 2), numero(c, 8, 2));
    case ctDataCompacta:
        return dataHora(numero(c, 0, 4), numero(c, 4, 2), numero(c, 6, 2));
    case ctDataBR:
        return dataHora(numero(c, 6, 4), numero(c, 3, 2), numero(c, 0, 2));
    case ctDataCompactaBR:
        return dataHora(numero(c, 4, 4), numero(c, 2, 2), numero(c, 0, 2));
    case ctDataHora:
        if (c.contains(QLatin1Char('/'))) {
            const int a = numero(c, 6, 4), m = numero(c, 3, 2), d = numero(c, 0, 2);
            if (c.size() > 10 && (c.at(10) == QLatin1Char('T') || c.at(10) == QLatin1Char(' ')))
                return dataHora(a, m, d, numero(c, 11, 2), numero(c, 14, 2), numero(c, 17, 2, false));
            return dataHora(a, m, d, numero(c, 10, 2), numero(c, 13, 2), numero(c, 16, 2, false));
        }
        return dataHora(numero(c, 0, 4), numero(c, 5, 2), numero(c, 8, 2), numero(c, 11, 2), numero(c, 14, 2),
                        numero(c, 17, 2, false));
    case ctDataHoraCompacta:
        return dataHora(numero(c, 0, 4), numero(c, 4, 2), numero(c, 6, 2), numero(c, 8, 2), numero(c, 10, 2),
                        numero(c, 12, 2));
    case ctHora:
        return dataHora(1899, 12, 30, numero(c, 0, 2), numero(c, 3, 2), numero(c, 6, 2)).time();
    case ctHoraCompacta:
        return dataHora(1899, 12, 30, numero(c, 0, 2), numero(c, 2, 2), numero(c, 4, 2)).time();
    default:
        break;
    }
    const int casas = CasasDecimais(tipo);
    if (FloatIsIntString) {
        const QString d = ZerosEsquerda(c, casas + 1);
        bool ok = false;
        const double v = (d.left(d.size() - casas) + QLatin1Char('.') + d.right(casas)).toDouble(&ok);
        return ok ? v : 0.0;
    }
    double v = 0;
    TextoParaDecimal(c, v);
    return v;
}

QString TLeitor::rCampoCNPJCPF(const QString& tagParada)
{
    QString r = rCampo(ctTexto, QStringLiteral("CNPJ"), tagParada).toString();
    if (r.isEmpty())
        r = rCampo(ctTexto, QStringLiteral("CPF"), tagParada).toString();
    return r;
}

// The references an attribute value may carry, read in one pass: the character a reference
// gives is never read again as the start of another ("&amp;lt;" is the text "&lt;").
static QString DecodificarAtributo(const QString& valor)
{
    static const QRegularExpression referencia(QStringLiteral("&(amp|lt|gt|quot|#39|#x([0-9A-Fa-f]+));"));
    QString saida;
    qsizetype de = 0;
    for (auto it = referencia.globalMatch(valor); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        saida += QStringView(valor).mid(de, m.capturedStart() - de);
        const QString nome = m.captured(1);
        if (!m.captured(2).isEmpty()) {
            bool ok = false;
            const uint c = m.captured(2).toUInt(&ok, 16);
            if (ok && c > 0 && c <= 0x10FFFF) {
                const char32_t u = c;
                saida += QString::fromUcs4(&u, 1);
            } else {
                saida += m.captured(0);
            }
        } else {
            saida += nome == QLatin1String("amp")    ? QStringLiteral("&")
                     : nome == QLatin1String("lt")   ? QStringLiteral("<")
                     : nome == QLatin1String("gt")   ? QStringLiteral(">")
                     : nome == QLatin1String("quot") ? QStringLiteral("\"")
                                                     : QStringLiteral("'");
        }
        de = m.capturedEnd();
    }
    return saida + valor.mid(de);
}

QString TLeitor::rAtributo(const QString& atributo, const QString& tag)
{
    if (atributo.trimmed().isEmpty())
        return {};
    QString procura = atributo;
    qsizetype p;
    if (atributo.endsWith(QLatin1Char('='))) {
        p = Grupo.indexOf(procura);
    } else {
        procura = atributo + QLatin1Char('=');
        p = Grupo.indexOf(procura);
        if (p < 0) {
            procura = atributo + QLatin1Char(' ');
            p = Grupo.indexOf(procura);
        }
    }
    if (!tag.isEmpty()) {
        const qsizetype t = Grupo.indexOf(tag);
        if (t >= 0 && p >= 0 && p < t)
            p = Grupo.indexOf(procura, t);
    }
    if (p < 0)
        return {};
    // A view of the rest of the group: the value is the only part of it copied.
    const QStringView resto = QStringView(Grupo).mid(p + procura.size()).trimmed();
    const qsizetype dupla = resto.indexOf(QLatin1Char('"'));
    const qsizetype simples = resto.indexOf(QLatin1Char('\''));
    const QChar aspa =
        (simples >= 0 && (dupla < 0 || simples < dupla)) ? QLatin1Char('\'') : QLatin1Char('"');
    const qsizetype a = resto.indexOf(aspa);
    const qsizetype b = a < 0 ? -1 : resto.indexOf(aspa, a + 1);
    if (a < 0 || b < 0 || b == a + 1)
        return {};
    QString valor = resto.mid(a + 1, b - a - 1).toString();
    while (valor.startsWith(QLatin1Char(' ')))
        valor.remove(0, 1);
    if (valor.startsWith(QStringLiteral("<![CDATA[")) && valor.endsWith(QStringLiteral("]]>"))) {
        valor = valor.mid(9, valor.size() - 12);
    } else {
        valor = DecodificarAtributo(valor);
    }
    return valor.trimmed();
}
