#include "fiscal/nfe/incoming/leitura_portal.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace portal {

int Achar(const QString& texto, const QString& rotulo, int de)
{
    return int(texto.indexOf(rotulo, de, Qt::CaseInsensitive));
}

std::pair<QString, QString> SepararNoRotulo(const QString& titulo, const QString& texto)
{
    const int p = Achar(texto, titulo);
    if (p < 0)
        return {QString(), texto};
    return {texto.left(p), texto.mid(p)};
}

QString TextoApos(const QString& texto, const QString& separador, int vezes)
{
    QString t = texto;
    for (int i = 0; i < vezes; ++i) {
        const int p = Achar(t, separador);
        if (p < 0)
            break;
        t = t.mid(p + separador.size());
    }
    return t;
}

QString Entre(const QString& texto, const QString& inicio, const QString& fim)
{
    const int a = Achar(texto, inicio);
    if (a < 0)
        return {};
    const QString resto = texto.mid(a);
    const int b = Achar(resto, fim);
    return b < 0 ? QString() : resto.left(b);
}

QString ProximaCelula(QString& texto)
{
    const int p = Achar(texto, Sep);
    const QString celula = p < 0 ? texto : texto.left(p);
    texto = p < 0 ? QString() : texto.mid(p + Sep.size());
    return celula.trimmed();
}

QString Digitos(const QString& t)
{
    QString d;
    for (const QChar c : t)
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

QString LetrasEDigitos(const QString& t)
{
    QString d;
    for (const QChar c : t)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            d += c;
    return d;
}

int Inteiro(const QString& t, int padrao)
{
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : padrao;
}

std::string S(const QString& t)
{
    return t.toStdString();
}

// Read from the text itself, never through a binary fraction, so "10,3333333333" keeps its ten
// decimals where the note keeps them.
nfe::Decimal Numero(const QString& texto, int casas)
{
    QString t = texto.trimmed();
    t.remove('.');
    t.replace(',', '.');
    const auto d = nfe::Decimal::ler(t.toStdString());
    if (!d) {
        // A value that begins with a letter is the rest of a longer label ("retido8,00" after
        // "Valor do ICMS ST") and reads as nothing. One that begins as a number ("1,234,56",
        // "12,3O", more digits than a note holds) is an amount the page gives and that cannot be
        // read: taking it as zero would hand the purchase another note.
        const QString v = texto.trimmed();
        const bool pareceNumero = !v.isEmpty() && (v[0].isDigit() || QStringLiteral("+-,.").contains(v[0])) &&
                                  !Digitos(v).isEmpty();
        if (pareceNumero)
            throw ErroConversaoPortal("Valor ilegível na página: " + S(v.left(60)));
        return {};
    }
    return casas < 0 ? *d : d->arredondado(casas);
}

nfe::Decimal NumeroDoRotulo(const QString& texto, const QStringList& rotulos, int casas)
{
    return Numero(ValorDosRotulos(texto, rotulos, 0), casas);
}

namespace {
const QRegularExpression& DataBr()
{
    static const QRegularExpression re(R"(^(\d{2})/(\d{2})/(\d{4})(?:\s+(\d{2}):(\d{2})(?::(\d{2}))?)?)");
    return re;
}
} // namespace

nfe::DataHora LerDataHoraPortal(const QString& texto)
{
    const auto m = DataBr().match(texto.trimmed());
    if (!m.hasMatch() || !QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()).isValid())
        return {};
    if (m.hasCaptured(4) &&
        !QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()).isValid())
        return {};
    return {m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt(),
            m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()};
}

bool DataLegivel(const QString& texto)
{
    return texto.trimmed().isEmpty() || !LerDataHoraPortal(texto).vazia();
}

nfe::DataHora DataDaPagina(const QString& texto, const char* campo)
{
    if (texto.trimmed().isEmpty())
        return {};
    const nfe::DataHora data = LerDataHoraPortal(texto);
    if (data.vazia())
        throw ErroConversaoPortal(std::string(campo) + " inválida na página: " + S(texto.trimmed().left(60)));
    return data;
}

void DividirEndereco(const QString& texto, std::string& rua, std::string& numero)
{
    const int p = int(texto.lastIndexOf(','));
    const QString ultimo = (p < 0 ? texto : texto.mid(p + 1)).trimmed();
    if (ultimo.isEmpty()) {
        rua = S(texto.trimmed());
        return;
    }
    numero = S(ultimo);
    rua = p < 0 ? std::string() : S(texto.left(p).trimmed());
}

Municipio LerMunicipio(const QString& texto)
{
    Municipio m;
    const QString valor = ValorDoRotulo(texto, "Município", 0);
    m.cMun = Inteiro(valor.left(7));
    m.cUF = Inteiro(valor.left(2));
    m.xMun = S(valor.mid(9, 60).trimmed());
    return m;
}

} // namespace portal

QString ValorDoRotulo(const QString& texto, const QString& rotulo, int tamanho)
{
    const QString r = rotulo.trimmed();
    if (r.isEmpty())
        return {};
    const int p = portal::Achar(texto, r);
    if (p < 0)
        return {};
    const QString depois = texto.mid(p + r.size());
    if (tamanho > 0)
        return depois.left(tamanho).trimmed();
    const int f = portal::Achar(depois, portal::Sep);
    return f < 0 ? QString() : depois.left(f).trimmed();
}

QString ValorDosRotulos(const QString& texto, const QStringList& rotulos, int tamanho)
{
    for (const QString& r : rotulos) {
        const QString v = ValorDoRotulo(texto, r, tamanho);
        if (!v.trimmed().isEmpty())
            return v;
    }
    return {};
}

double LerValorPortal(const QString& texto, bool pontosDecimais)
{
    QString t = texto.trimmed();
    if (pontosDecimais)
        t.replace('.', ',');
    else
        t.remove('.');
    t.replace(',', '.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    // "nan" and "inf" read as doubles but are no number the page writes.
    return ok && std::isfinite(v) ? v : 0;
}
