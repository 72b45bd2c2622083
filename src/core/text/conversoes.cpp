// Text cleaning, case, character filters and substring utilities.
#include "core/text/conversoes.h"

#include "platform/sql/connection.h"

#include <algorithm>

namespace {

bool EhBranco(QChar c)
{
    return c.unicode() <= 32;
}
bool EhDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}
bool EhLetraSimples(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The system's six characters that must never reach an SQL text unescaped.
bool EhCaractereSql(QChar c)
{
    switch (c.unicode()) {
    case u'\'':
    case u'%':
    case u';':
    case u'"':
    case u'\\':
    case u'`':
        return true;
    default:
        return false;
    }
}

QChar MaiusculaSql(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'a' && u <= u'z') || (u >= 0xE0 && u <= 0xF6) || u == 0xF9 || u == 0xFA)
        return QChar(char16_t(u - 32));
    return c;
}

QChar MinusculaAcento(QChar c)
{
    // Only the capitals of Portuguese: Ä, Ë, Ï, Î, Ö, Ü, Ñ stay as they are.
    static const QString capitais = QStringLiteral("ÁÂÃÀÉÊÈÍÌÓÔÕÒÚÛÙÇ");
    // Every one of those capitals lies at U+00C0 or above.
    if (c.unicode() < 0xC0)
        return c >= u'A' && c <= u'Z' ? QChar(char16_t(c.unicode() + 32)) : c;
    if (capitais.contains(c))
        return QChar(char16_t(c.unicode() + 32));
    return c;
}

} // namespace

QString TirarEspacos(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && EhBranco(texto[inicio]))
        ++inicio;
    while (fim > inicio && EhBranco(texto[fim - 1]))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QString TirarCaracteresSql(const QString& texto)
{
    // A text of its own without them (nearly every one) is itself; else the runs between them go
    // in whole.
    const QChar* dados = texto.constData();
    const qsizetype tamanho = texto.size();
    qsizetype i = 0;
    while (i < tamanho && !EhCaractereSql(dados[i]))
        ++i;
    if (i == tamanho && tamanho > 0 && texto.data_ptr().isMutable())
        return texto;
    QString r;
    r.reserve(tamanho);
    qsizetype inicio = 0;
    for (; i < tamanho; ++i)
        if (EhCaractereSql(dados[i])) {
            r.append(dados + inicio, i - inicio);
            inicio = i + 1;
        }
    r.append(dados + inicio, tamanho - inicio);
    return r;
}

QString ColocarAspas(const QString& texto)
{
    const QString escapado = EscapeSqlText(texto);
    QString aspas;
    aspas.reserve(escapado.size() + 2);
    aspas += u'\'';
    aspas += escapado;
    aspas += u'\'';
    return aspas;
}

QString ListaAspas(const QStringList& textos)
{
    QStringList aspas;
    aspas.reserve(textos.size());
    for (const QString& t : textos)
        aspas << ColocarAspas(t);
    return aspas.join(',');
}

QString DobrarBarras(const QString& texto)
{
    QString r = texto;
    return r.replace(u'\\', QStringLiteral("\\\\"));
}

namespace {

// The case change of typed texts: apostrophes out, each character changed, trimmed, and the
// characters SQL must not see removed.
QString TrocarCaixa(const QString& texto, QChar (*troca)(QChar))
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (c != u'\'')
            r += troca(c);
    return TirarCaracteresSql(TirarEspacos(r));
}

} // namespace

QString MaiusculasSql(const QString& texto)
{
    return TrocarCaixa(texto, MaiusculaSql);
}

QString MinusculasAcentos(const QString& texto)
{
    return TrocarCaixa(texto, MinusculaAcento);
}

QString MinusculasNome(const QString& texto)
{
    const qsizetype n = texto.size();
    const QChar* c = texto.constData();
    qsizetype primeira = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u >= 0x80)
            return texto.toLower();
        if (primeira < 0 && u >= u'A' && u <= u'Z')
            primeira = i;
    }
    if (primeira < 0)
        return texto;
    QString r = texto;
    QChar* d = r.data();
    for (qsizetype i = primeira; i < n; ++i)
        if (d[i].unicode() >= u'A' && d[i].unicode() <= u'Z')
            d[i] = QChar(char16_t(d[i].unicode() + (u'a' - u'A')));
    return r;
}

QString PrimeiraMaiuscula(const QString& texto)
{
    QString s = MinusculasAcentos(texto);
    if (s.isEmpty())
        return s;
    // The capital comes from the cleaned text, so a leading blank or apostrophe of the typed
    // text cannot cost the name its first letter.
    s[0] = MaiusculaSql(s[0]);
    const qsizetype tamanho = s.size();
    for (qsizetype i = 0; i < tamanho; ++i) {
        if (i >= s.size() || s[i] != u' ')
            continue;
        bool palavraLonga = true;
        for (qsizetype j = i + 1; j <= i + 4; ++j)
            if (j < s.size() && s[j] == u' ')
                palavraLonga = false;
        if (palavraLonga && i + 1 < s.size())
            s = s.left(i + 1) + MaiusculaSql(s[i + 1]) + s.mid(i + 2, 300);
    }
    return TirarCaracteresSql(s);
}

QString RemoverAcentos(const QString& texto)
{
    // Only these letters: the ones Portuguese texts carry. A backquote or "~" typed alone
    // becomes a blank.
    static const QString de = QStringLiteral("áãâàÁÃÂÀéêÉÊíìÍÎóõôòÓÕÔÒúùüÚÙÜçÇ`~");
    static const QString para = QStringLiteral("aaaaAAAAeeEEiiIIooooOOOOuuuUUUcC  ");
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        if (c == u'\'')
            continue;
        const qsizetype at = de.indexOf(c);
        r += at >= 0 ? para[at] : c;
    }
    qsizetype inicio = 0;
    while (inicio < r.size() && EhBranco(r[inicio]))
        ++inicio;
    return r.mid(inicio);
}

QString SomenteNumeros(const QString& texto, qint64 largura)
{
    QString r;
    // A text with a digit keeps it in its upper-case form, so it is never the word: its digits are
    // taken without forming that copy.
    const bool comDigito = std::any_of(texto.cbegin(), texto.cend(), EhDigito);
    const QString maiusculo = comDigito ? QString() : MaiusculasSql(texto);
    // A state registration "ISENTO" (or the part of it that fits a short field) is a value
    // of its own, not a number to be cleaned.
    if (!maiusculo.isEmpty() && QStringLiteral("ISENTO").contains(maiusculo)) {
        r = texto;
    } else if (comDigito) {
        r.reserve(texto.size());
        for (const QChar c : texto)
            if (EhDigito(c))
                r += c;
    }
    if (largura > 0 && r.size() < largura)
        r += QString(qsizetype(largura - r.size()), u' ');
    return r;
}

QString CnpjSemMascara(const QString& texto)
{
    QString r;
    bool letra = false;
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z') {
            r += QChar(char16_t(u - u'a' + u'A'));
            letra = true;
        } else if (u >= u'A' && u <= u'Z') {
            r += c;
            letra = true;
        } else if (EhDigito(c)) {
            r += c;
        }
    }
    if (letra && r.size() == 14 && EhDigito(r[12]) && EhDigito(r[13]))
        return r;
    return SomenteNumeros(texto);
}

QString TirarNumerosBarras(const QString& texto)
{
    QString r;
    for (const QChar c : texto)
        if (!EhDigito(c) && c != u'\\' && c != u'/')
            r += c;
    return TirarEspacos(r);
}

QString CaracteresValidos(const QString& texto)
{
    QString r;
    for (const QChar c : RemoverAcentos(texto)) {
        const bool valido =
            c == u' ' || c == u'@' || c == u'.' || c == u'-' || c == u'_' || EhDigito(c) || EhLetraSimples(c);
        r += valido ? c : QChar(u' ');
    }
    return TirarEspacos(r);
}

QString SomenteLetrasNumeros(const QString& texto)
{
    QString r;
    for (const QChar c : RemoverAcentos(texto))
        if (c == u' ' || EhDigito(c) || EhLetraSimples(c))
            r += c;
    return TirarEspacos(r);
}

QString RemoverTexto(const QString& texto, const QString& trecho)
{
    QString r = texto;
    if (!trecho.isEmpty()) {
        // A removal can only form a new occurrence across the join, so the search goes on
        // from just before it instead of from the start.
        qsizetype de = 0;
        qsizetype at;
        while ((at = r.indexOf(trecho, de)) >= 0) {
            r.remove(at, trecho.size());
            de = std::max<qsizetype>(0, at - trecho.size() + 1);
        }
    }
    return TirarEspacos(r);
}

QString TrocarTexto(const QString& antigo, const QString& novo, const QString& texto)
{
    if (antigo.isEmpty())
        return texto;
    const qsizetype at = texto.indexOf(antigo);
    if (at < 0)
        return texto;
    return texto.left(at) + novo + texto.mid(at + antigo.size(), 1000);
}

QString TrocarCaractere(const QString& caractere, const QString& substituto, const QString& texto)
{
    QString r = texto;
    if (!caractere.isEmpty())
        r.replace(caractere, substituto);
    return TirarEspacos(r);
}

QString RepetirTexto(const QString& texto, qint64 vezes)
{
    return vezes > 0 ? texto.repeated(vezes) : QString();
}

QString ZerosEsquerda(qint64 valor, qint64 largura)
{
    QString r = QString::number(valor);
    if (r.size() >= largura)
        return r;
    const qsizetype inicio = valor < 0 ? 1 : 0;
    r.insert(inicio, QString(qsizetype(largura - r.size()), u'0'));
    return r;
}

int UltimaPosicao(const QString& texto, const QString& caractere)
{
    if (caractere.isEmpty())
        return 0;
    return int(texto.lastIndexOf(caractere)) + 1;
}

QString PrimeiraPalavra(const QString& texto)
{
    const qsizetype at = texto.indexOf(u' ');
    return at < 0 ? TirarEspacos(texto) : texto.left(at);
}

QString TextoAposEspaco(const QString& texto)
{
    const qsizetype at = texto.indexOf(u' ');
    return at < 0 ? QString() : texto.mid(at + 1, 6);
}

QString PrimeiroNaoVazio(const QString& a, const QString& b, const QString& c, const QString& d)
{
    for (const QString* t : {&a, &b, &c, &d})
        if (!TirarEspacos(*t).isEmpty())
            return *t;
    return {};
}
