// Number texts, readers, rounding and truncation.
#include "core/text/conversoes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace {

// A value as decimal digits: 0.d1 d2 d3 ... x 10^expoente, without leading or trailing zeros
// (no digits at all for zero).
struct Decimal
{
    bool negativo = false;
    std::string digitos;
    int expoente = 0;
};

// The exact decimal digits of a finite double. A double m x 2^k with k < 0 has exactly -k
// decimals, so printing that many gives every digit without rounding.
Decimal DigitosExatos(double valor)
{
    Decimal d;
    d.negativo = std::signbit(valor);
    const double absoluto = std::fabs(valor);
    if (absoluto == 0.0)
        return d;
    int e = 0;
    std::frexp(absoluto, &e);
    const int casas = std::max(0, 53 - e);
    // Room for the largest double's 309 integer digits or the smallest's 1,126 decimals. The
    // standard conversion gives printf's exact digits many times quicker.
    std::array<char, 1500> buffer;
    const auto fim = std::to_chars(buffer.data(), buffer.data() + buffer.size(), absoluto,
                                   std::chars_format::fixed, casas);
    const std::string_view texto(buffer.data(), size_t(fim.ptr - buffer.data()));

    const size_t ponto = texto.find('.');
    const std::string_view inteiro = texto.substr(0, ponto);
    const std::string_view fracao =
        ponto == std::string_view::npos ? std::string_view() : texto.substr(ponto + 1);
    std::string todos;
    todos.reserve(texto.size());
    todos.append(inteiro).append(fracao);
    const size_t primeiro = todos.find_first_not_of('0');
    d.expoente = int(inteiro.size()) - int(primeiro);
    d.digitos = todos.substr(primeiro);
    d.digitos.erase(d.digitos.find_last_not_of('0') + 1);
    return d;
}

// Keeps the first `quantos` digits, rounding half away from zero on the digits dropped.
Decimal ArredondarDigitos(Decimal d, int quantos)
{
    if (quantos >= int(d.digitos.size()))
        return d;
    if (quantos < 0) {
        d.digitos.clear();
        return d;
    }
    const bool sobe = d.digitos[size_t(quantos)] >= '5';
    d.digitos.resize(size_t(quantos));
    if (sobe) {
        int i = quantos - 1;
        while (i >= 0 && d.digitos[size_t(i)] == '9')
            d.digitos[size_t(i--)] = '0';
        if (i >= 0) {
            ++d.digitos[size_t(i)];
        } else {
            d.digitos.insert(d.digitos.begin(), '1');
            ++d.expoente;
        }
    }
    const size_t ultimo = d.digitos.find_last_not_of('0');
    d.digitos.erase(ultimo == std::string::npos ? 0 : ultimo + 1);
    return d;
}

QString TextoNaoFinito(double valor)
{
    if (std::isnan(valor))
        return QStringLiteral("NAN");
    return valor < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// d,dddE[-]n with as many digits as the value has.
QString FormaExponencial(const Decimal& d)
{
    QString r = d.negativo ? QStringLiteral("-") : QString();
    r += QChar(d.digitos[0]);
    if (d.digitos.size() > 1)
        r += u',' + QString::fromLatin1(d.digitos.substr(1));
    return r + u'E' + QString::number(d.expoente - 1);
}

// The integer and fraction digits of a rounded value, the fraction padded to `casas`.
void PartesFixas(const Decimal& d, int casas, std::string& inteiro, std::string& fracao)
{
    if (d.expoente <= 0) {
        inteiro = "0";
        fracao = std::string(size_t(-d.expoente), '0') + d.digitos;
    } else if (int(d.digitos.size()) <= d.expoente) {
        inteiro = d.digitos + std::string(size_t(d.expoente - int(d.digitos.size())), '0');
        fracao.clear();
    } else {
        inteiro = d.digitos.substr(0, size_t(d.expoente));
        fracao = d.digitos.substr(size_t(d.expoente));
    }
    if (int(fracao.size()) < casas)
        fracao.append(size_t(casas) - fracao.size(), '0');
}

// The number 0.d1 d2 ... x 10^expoente (negative when asked) read back as a double: the value
// its number text gives, without writing and parsing the text. No digits: a zero of that sign.
double ValorDecimal(bool negativo, std::string_view digitos, int expoente)
{
    if (digitos.empty())
        return negativo ? -0.0 : 0.0;
    std::string t = negativo ? "-0." : "0.";
    t.append(digitos);
    t += 'e';
    t += std::to_string(expoente);
    double v = 0.0;
    const auto lido = std::from_chars(t.data(), t.data() + t.size(), v);
    return lido.ec == std::errc() && std::isfinite(v) ? v : 0.0;
}

// The value of the fixed text TextoFixo(valor, decimais, precisao) read back: the rounded digits
// themselves, without the text.
double ArredondarFixo(double valor, int decimais, int precisao)
{
    if (!std::isfinite(valor))
        return 0.0;
    decimais = std::clamp(decimais, 0, 18);
    precisao = std::clamp(precisao, 2, 18);
    const Decimal exato = DigitosExatos(valor);
    const Decimal d = ArredondarDigitos(exato, std::min(precisao, exato.expoente + decimais));
    return ValorDecimal(d.negativo && !d.digitos.empty(), d.digitos, d.expoente);
}

// The round trip through the general number text: the value kept to 15 significant digits.
double IdaEVolta(double valor)
{
    return TextoParaValor(TextoGeral(valor));
}

} // namespace

QString TextoGeral(double valor)
{
    if (!std::isfinite(valor))
        return TextoNaoFinito(valor);
    const Decimal d = ArredondarDigitos(DigitosExatos(valor), 15);
    if (d.digitos.empty())
        return QStringLiteral("0");
    if (d.expoente > 15 || d.expoente < -4)
        return FormaExponencial(d);
    std::string inteiro, fracao;
    PartesFixas(d, 0, inteiro, fracao);
    QString r = d.negativo ? QStringLiteral("-") : QString();
    r += QString::fromLatin1(inteiro);
    if (!fracao.empty())
        r += u',' + QString::fromLatin1(fracao);
    return r;
}

namespace {

QString TextoFixoDe(const Decimal& exato, int decimais, int precisao)
{
    // One rounding only, at whichever limit keeps fewer digits.
    const Decimal d = ArredondarDigitos(exato, std::min(precisao, exato.expoente + decimais));
    if (d.expoente > precisao && !d.digitos.empty())
        return FormaExponencial(d);
    std::string inteiro, fracao;
    PartesFixas(d, decimais, inteiro, fracao);
    if (d.digitos.empty()) {
        inteiro = "0";
        fracao = std::string(size_t(decimais), '0');
    }
    QString r = d.negativo && !d.digitos.empty() ? QStringLiteral("-") : QString();
    for (size_t i = 0; i < inteiro.size(); ++i) {
        if (i > 0 && (inteiro.size() - i) % 3 == 0)
            r += u'.';
        r += QChar(inteiro[i]);
    }
    if (decimais > 0)
        r += u',' + QString::fromLatin1(fracao.substr(0, size_t(decimais)));
    return r;
}

} // namespace

QString TextoFixo(double valor, int decimais, int precisao)
{
    if (!std::isfinite(valor))
        return TextoNaoFinito(valor);
    return TextoFixoDe(DigitosExatos(valor), std::clamp(decimais, 0, 18), std::clamp(precisao, 2, 18));
}

QString TextoFixoDecimal(double valor, int decimais, int precisao)
{
    if (!std::isfinite(valor))
        return TextoNaoFinito(valor);
    return TextoFixoDe(ArredondarDigitos(DigitosExatos(valor), 15), std::clamp(decimais, 0, 18),
                       std::clamp(precisao, 2, 18));
}

bool LerInteiro(const QString& texto, qint64& valor)
{
    qsizetype i = 0;
    while (i < texto.size() && texto[i].unicode() <= 32)
        ++i;
    const qsizetype inicio = i;
    if (i < texto.size() && (texto[i] == u'+' || texto[i] == u'-'))
        ++i;
    const qsizetype digitos = i;
    while (i < texto.size() && texto[i] >= u'0' && texto[i] <= u'9')
        ++i;
    if (i == digitos || i != texto.size())
        return false;
    bool ok = false;
    const qint64 v = QStringView(texto).mid(inicio).toLongLong(&ok);
    if (ok)
        valor = v;
    return ok;
}

bool LerValor(const QString& texto, double& valor)
{
    const QString t = TirarEspacos(texto);
    qsizetype i = 0;
    auto digitos = [&] {
        const qsizetype de = i;
        while (i < t.size() && t[i] >= u'0' && t[i] <= u'9')
            ++i;
        return t.mid(de, i - de);
    };
    QString sinal;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        sinal = t[i++];
    const QString inteiro = digitos();
    QString fracao;
    if (i < t.size() && t[i] == u',') {
        ++i;
        fracao = digitos();
    }
    if (inteiro.isEmpty() && fracao.isEmpty())
        return false;
    QString expoente;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
            expoente = t[i++];
        const QString e = digitos();
        if (e.isEmpty())
            return false;
        expoente = u'e' + expoente + e;
    }
    if (i != t.size())
        return false;
    // Rebuilt in the C form, which the conversion reads the same under any locale.
    const QString c = sinal + (inteiro.isEmpty() ? QStringLiteral("0") : inteiro) + u'.' +
                      (fracao.isEmpty() ? QStringLiteral("0") : fracao) + expoente;
    bool ok = false;
    const double v = c.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    valor = v;
    return true;
}

double TextoParaValor(const QString& texto)
{
    double v = 0.0;
    return LerValor(RemoverTexto(texto, QStringLiteral(".")), v) ? v : 0.0;
}

qint64 TextoParaInteiro(const QString& texto)
{
    // Sizes and codes are mostly a few plain digits: read at once, as the rules below read them.
    if (const qsizetype n = texto.size(); n > 0 && n <= 9) {
        qint64 v = 0;
        qsizetype i = 0;
        for (; i < n && texto[i] >= u'0' && texto[i] <= u'9'; ++i)
            v = v * 10 + (texto[i].unicode() - u'0');
        if (i == n)
            return v;
    }
    QString t = TirarEspacos(texto);
    for (const QChar c : {u'.', u'/', u'*'}) {
        const qsizetype at = t.indexOf(c);
        if (at >= 0) {
            t.remove(at, 1);
            break;
        }
    }
    qint64 v = 0;
    return LerInteiro(t, v) ? v : 0;
}

QString InteiroParaTexto(qint64 valor)
{
    return QString::number(valor);
}

QString ValorSql(double valor)
{
    if (valor == 0.0)
        return QStringLiteral("0");
    QString r = TextoGeral(valor);
    const qsizetype virgula = r.indexOf(u',');
    if (virgula >= 0)
        r[virgula] = u'.';
    return r;
}

int CentavosDoValor(const QString& texto)
{
    const qsizetype virgula = texto.indexOf(u',');
    if (virgula < 0)
        return 0;
    qint64 v = 0;
    return LerInteiro(texto.mid(virgula + 1, 3), v) ? int(v) : 0;
}

double MaiorValor(const QString& a, const QString& b)
{
    const double va = TextoParaValor(a);
    const double vb = TextoParaValor(b);
    return vb >= va ? vb : va;
}

double ValorOuPadrao(double valor, double padrao)
{
    return valor == 0.0 ? padrao : valor;
}

qint64 MaiorInteiro64(qint64 a, qint64 b)
{
    return std::max(a, b);
}

// The money roundings run for every item of a document: they read the rounded digits directly
// rather than writing and parsing a number text, with the same result.
double Arredondar2(double valor)
{
    return ArredondarFixo(valor, 2, 10);
}

double Arredondar4(double valor)
{
    return ArredondarFixo(valor, 4, 12);
}

double ArredondarN(int decimais, double valor)
{
    return ArredondarFixo(valor, decimais, 10);
}

double ArredondarCasas(int, int tipo, double valor)
{
    if (tipo < 2 || tipo > 4)
        return 0.0;
    // The bias lifts a typed half (2,675 stored as 2,67499999...) over the boundary; a second
    // nudge when the next decimal still reads 5 settles values the first one left on it.
    static const double vies[] = {0.0001, 0.00001, 0.000001};
    static const double passo[] = {0.001, 0.0001, 0.00001};
    double x = valor + vies[tipo - 2];
    if (TextoFixo(x, tipo + 1, 10).endsWith(u'5'))
        x += passo[tipo - 2];
    return TextoParaValor(TextoFixo(x, tipo, 10));
}

// The general number text cut after its second decimal and read back, from its digits: a value
// whose text is exponential (or not a number) gives 0; a negative cut to nothing stays -0.
double Truncar2(double valor)
{
    if (valor > -0.001 && valor < 0.001)
        return 0.0;
    if (!std::isfinite(valor))
        return 0.0;
    const Decimal d = ArredondarDigitos(DigitosExatos(valor), 15);
    if (d.digitos.empty() || d.expoente > 15 || d.expoente < -4)
        return 0.0;
    const int manter = std::clamp(d.expoente + 2, 0, int(d.digitos.size()));
    return ValorDecimal(d.negativo, std::string_view(d.digitos).substr(0, size_t(manter)), d.expoente);
}

namespace {

// The fixed number text cut to `decimais` characters after its comma, thousands points
// removed, read back.
double CortarTextoFixo(QString t, int decimais)
{
    t.remove(u'.');
    const qsizetype virgula = t.indexOf(u',');
    if (virgula >= 0)
        t.truncate(std::max<qsizetype>(0, virgula + 1 + decimais));
    return TextoParaValor(t);
}

} // namespace

double TruncarCasasFormatado(int decimais, double valor)
{
    if (!std::isfinite(valor))
        return 0.0;
    return CortarTextoFixo(TextoFixo(valor, 2, 15), decimais);
}

double TruncarCasas(int decimais, double valor)
{
    if (!std::isfinite(valor))
        return 0.0;
    return CortarTextoFixo(TextoFixo(valor, 7, 12), decimais);
}

double DividirArredondandoCima(double dividendo, double divisor)
{
    const double q = dividendo / divisor;
    const QString t = TextoGeral(q);
    const qsizetype virgula = t.indexOf(u',');
    if (virgula >= 0) {
        const QString casas = t.mid(virgula + 1, 5);
        for (const QChar c : casas)
            if (c != u'0')
                return std::trunc(q) + 1.0;
    }
    return q;
}

double PrecoUnitarioPorTotal(double total, double quantidade)
{
    if (!(quantidade > 0.0) || !std::isfinite(quantidade) || !std::isfinite(total))
        return 0.0;
    // Each step moves the product by 0,001 x quantity; the bound only stops a price that can
    // no longer move at all (a value so large that 0,001 is below its precision).
    constexpr int limite = 1000000;
    double p = ArredondarCasas(3, 3, total / quantidade);
    const double t = IdaEVolta(total);
    auto produto = [&] { return IdaEVolta(quantidade * p); };
    int passos = 0;
    if (t > produto()) {
        while (t > produto() && ++passos < limite)
            p += 0.001;
        if (TextoFixo(produto(), 2, 10) != TextoFixo(t, 2, 10))
            while (produto() > t && ++passos < limite)
                p -= 0.001;
    } else {
        while (produto() > t && ++passos < limite)
            p -= 0.001;
        if (produto() != t)
            while (t > produto() && ++passos < limite)
                p += 0.001;
    }
    return p;
}
