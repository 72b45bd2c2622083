// Date-time values, date and time texts, and the SQL date literals.
#include "core/conversoes.h"

#include "platform/sql/connection.h"

#include <QRegularExpression>
#include <cmath>

namespace {

constexpr qint64 MilissegundosDia = 86400000;
constexpr qint64 PrimeiroDia = -693593; // 01/01/0001
constexpr qint64 UltimoDia = 2958465;   // 31/12/9999

qint64 JulianoDiaZero()
{
    static const qint64 dia = QDate(1899, 12, 30).toJulianDay();
    return dia;
}

// Splits a value into its calendar day and the milliseconds of its time of day.
bool Decodificar(TDateTime valor, QDate& data, qint64& milissegundos)
{
    if (!std::isfinite(valor) || valor < double(PrimeiroDia - 1) || valor > double(UltimoDia + 1))
        return false;
    qint64 dias = qint64(std::trunc(valor));
    milissegundos = std::llround(std::fabs(valor - double(dias)) * double(MilissegundosDia));
    if (milissegundos >= MilissegundosDia) {
        milissegundos -= MilissegundosDia;
        dias += valor < 0 ? -1 : 1;
    }
    if (dias < PrimeiroDia || dias > UltimoDia)
        return false;
    data = QDate::fromJulianDay(JulianoDiaZero() + dias);
    return data.isValid();
}

TDateTime Codificar(const QDate& data, qint64 milissegundos)
{
    const double dias = double(data.toJulianDay() - JulianoDiaZero());
    const double fracao = double(milissegundos) / double(MilissegundosDia);
    // Before day 0 the time of day counts away from zero, as in the day-count convention.
    return dias < 0 ? dias - fracao : dias + fracao;
}

QString Dois(int n)
{
    return ZerosEsquerda(n, 2);
}

// Strict whole-number reader of the platform: leading blanks, an optional sign, digits.
bool LerParte(const QString& texto, int& valor)
{
    static const QRegularExpression formato(QStringLiteral("^[\\x00-\\x20]*[+-]?[0-9]{1,9}$"));
    if (!formato.match(texto).hasMatch())
        return false;
    valor = texto.trimmed().toInt();
    return true;
}

// A year written with one or two digits is placed in the 100 years that begin 50 years before
// the current one.
int AnoComSeculo(int ano, qsizetype digitos)
{
    if (digitos > 2)
        return ano;
    const int inicio = QDate::currentDate().year() - 50;
    ano += inicio / 100 * 100;
    if (ano < inicio)
        ano += 100;
    return ano;
}

const QString Branco = QStringLiteral("[\\x00-\\x20]*");
const QString DataTela =
    Branco + "([0-9]{1,4})" + Branco + "/" + Branco + "([0-9]{1,4})" + Branco + "/" + Branco + "([0-9]{1,4})";
const QString HoraTela = "([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2}))?";

QDate DataDoCasamento(const QRegularExpressionMatch& m)
{
    const QString ano = m.captured(3);
    return QDate(AnoComSeculo(ano.toInt(), ano.size()), m.captured(2).toInt(), m.captured(1).toInt());
}

bool HoraDoCasamento(const QRegularExpressionMatch& m, int primeiro, qint64& milissegundos)
{
    const int h = m.captured(primeiro).toInt();
    const int min = m.captured(primeiro + 1).toInt();
    const int s = m.captured(primeiro + 2).isEmpty() ? 0 : m.captured(primeiro + 2).toInt();
    if (h > 23 || min > 59 || s > 59)
        return false;
    milissegundos = ((h * 60LL + min) * 60 + s) * 1000;
    return true;
}

// The platform's date reader: d/m/y with one to four digits each.
bool LerData(const QString& texto, QDate& data)
{
    static const QRegularExpression formato("^" + DataTela + Branco + "$");
    const auto m = formato.match(texto);
    if (!m.hasMatch())
        return false;
    data = DataDoCasamento(m);
    return data.isValid();
}

bool LerDataHora(const QString& texto, TDateTime& valor)
{
    static const QRegularExpression formato("^" + DataTela + "(?:[\\x00-\\x20]+" + HoraTela + ")?" + Branco +
                                            "$");
    const auto m = formato.match(texto);
    if (!m.hasMatch())
        return false;
    const QDate data = DataDoCasamento(m);
    qint64 ms = 0;
    if (!data.isValid() || (m.capturedLength(4) > 0 && !HoraDoCasamento(m, 4, ms)))
        return false;
    valor = Codificar(data, ms);
    return true;
}

bool LerHora(const QString& texto, TDateTime& valor)
{
    static const QRegularExpression formato("^" + Branco + HoraTela + Branco + "$");
    const auto m = formato.match(texto);
    qint64 ms = 0;
    if (!m.hasMatch() || !HoraDoCasamento(m, 1, ms))
        return false;
    valor = double(ms) / double(MilissegundosDia);
    return true;
}

// The content of a date-time literal ("yyyy-mm-dd hh:mm:ss"), empty for a blank text.
QString DataHoraLiteral(const QString& texto)
{
    if (TirarEspacos(texto).isEmpty())
        return {};
    TDateTime valor = 0;
    const QString s = LerDataHora(texto, valor) ? DataHoraParaTexto(valor) : texto;
    // A text that could not be read keeps its own pieces; "dd/mm/yy hh:mm:ss" gets its century.
    if (s.mid(8, 1) == QStringLiteral(" "))
        return "20" + s.mid(6, 2) + "-" + s.mid(3, 2) + "-" + s.left(2) + " " + s.mid(9, 8);
    return s.mid(6, 4) + "-" + s.mid(3, 2) + "-" + s.left(2) + " " + s.mid(11, 8);
}

} // namespace

TDateTime CodificarData(const QDate& data)
{
    return data.isValid() ? Codificar(data, 0) : 0.0;
}

TDateTime CodificarDataHora(const QDateTime& dataHora)
{
    if (!dataHora.isValid())
        return 0.0;
    return Codificar(dataHora.date(), dataHora.time().msecsSinceStartOfDay());
}

QDate DecodificarData(TDateTime valor)
{
    QDate data;
    qint64 ms = 0;
    return Decodificar(valor, data, ms) ? data : QDate();
}

QDateTime DecodificarDataHora(TDateTime valor)
{
    QDate data;
    qint64 ms = 0;
    if (!Decodificar(valor, data, ms))
        return {};
    return QDateTime(data, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

TDateTime TextoParaData(const QString& texto)
{
    QDate data;
    if (LerData(texto, data))
        return CodificarData(data);
    if (TirarEspacos(texto).isEmpty())
        return 0.0;
    // Repairs a day past the end of its month (31/04, 30/02): the day is pulled back until the
    // date exists.
    const bool anoAdiante = TextoParaInteiro(texto.mid(8, 4)) >= 1000;
    const QString textoAno = anoAdiante ? texto.mid(8, 4) : texto.mid(6, 4);
    int dia = 0, mes = 0, ano = 0;
    if (LerParte(texto.mid(0, 2), dia) && LerParte(texto.mid(3, 2), mes) && LerParte(textoAno, ano)) {
        ano = AnoComSeculo(ano, textoAno.trimmed().size());
        const int tentativas = anoAdiante ? 3 : 4;
        for (int i = 0; i < tentativas; ++i) {
            const QDate d(ano, mes, dia - i);
            if (d.isValid())
                return CodificarData(d);
        }
    }
    return DataInvalida;
}

TDateTime TextoParaDataHora(const QString& texto)
{
    TDateTime valor = 0;
    return LerDataHora(texto, valor) ? valor : 0.0;
}

TDateTime TextoParaHora(const QString& texto)
{
    TDateTime valor = 0;
    return LerHora(texto, valor) ? valor : 0.0;
}

QString DataParaTexto(TDateTime data)
{
    QDate d;
    qint64 ms = 0;
    if (!Decodificar(data, d, ms))
        return {};
    return Dois(d.day()) + "/" + Dois(d.month()) + "/" + ZerosEsquerda(d.year(), 4);
}

QString DataHoraParaTexto(TDateTime dataHora)
{
    QDate d;
    qint64 ms = 0;
    if (!Decodificar(dataHora, d, ms))
        return {};
    const qint64 segundos = ms / 1000;
    return Dois(d.day()) + "/" + Dois(d.month()) + "/" + ZerosEsquerda(d.year(), 4) + " " +
           Dois(int(segundos / 3600)) + ":" + Dois(int(segundos / 60 % 60)) + ":" + Dois(int(segundos % 60));
}

QString DataHoraNormalizada(const QString& texto)
{
    const qsizetype branco = texto.indexOf(u' ');
    // Without a time part the whole text is the date.
    if (branco < 0)
        return DataParaTexto(TextoParaData(texto));
    return DataParaTexto(TextoParaData(texto.left(branco))) + texto.mid(branco, 9);
}

QString NormalizarSeparadorData(const QString& texto)
{
    if (texto.contains(u'/'))
        return texto;
    auto naoDigito = [&](qsizetype i) { return i < texto.size() && !(texto[i] >= u'0' && texto[i] <= u'9'); };
    QChar separador;
    if (naoDigito(1))
        separador = texto[1];
    else if (naoDigito(2))
        separador = texto[2];
    else
        return texto;
    QString r = texto;
    qsizetype de = 0;
    for (int vez = 0; vez < 2; ++vez) {
        const qsizetype at = r.indexOf(separador, de);
        if (at < 0)
            break;
        r[at] = u'/';
        de = at + 1;
    }
    return r;
}

bool DataVazia(const QString& texto)
{
    return TirarEspacos(texto.left(2)).isEmpty();
}

QString CompletarHora(const QString& texto)
{
    QString digitos;
    for (const QChar c : TextoAposEspaco(texto))
        if (c >= u'0' && c <= u'9')
            digitos += c;
    if (!digitos.isEmpty() && TextoParaInteiro(digitos) != 0)
        return texto;
    return PrimeiraPalavra(texto) + " 00:01";
}

QString DataSql(const QString& data)
{
    bool temDia = false;
    for (const QChar c : data.left(2))
        if (c >= u'1' && c <= u'9')
            temDia = true;
    if (!temDia)
        return QStringLiteral("null");
    const QString s = DataHoraParaTexto(TextoParaData(data));
    if (s.isEmpty())
        return QStringLiteral("null");
    return "'" + s.mid(6, 4) + "-" + s.mid(3, 2) + "-" + s.left(2) + "'";
}

QString DataHoraSql(const QString& dataHora)
{
    const QString conteudo = DataHoraLiteral(dataHora);
    return conteudo.isEmpty() ? QStringLiteral("null") : ColocarAspas(conteudo);
}

QString DataHoraIso(const QString& dataHora)
{
    const QString conteudo = DataHoraLiteral(dataHora);
    return conteudo.isEmpty() ? QStringLiteral("null") : conteudo;
}

QString HoraSql(const QString& hora)
{
    if (TirarEspacos(hora).isEmpty())
        return QStringLiteral("null");
    TDateTime valor = 0;
    const QString s = LerHora(hora, valor) ? DataHoraParaTexto(valor).mid(11, 5) : hora;
    if (s.isEmpty() || s[0].unicode() <= 32)
        return QStringLiteral("null");
    return ColocarAspas(s.left(5));
}
