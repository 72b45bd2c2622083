// Date-time values, date and time texts, and the SQL date literals.
#include "core/text/conversoes.h"

#include "platform/sql/connection.h"

#include <QTime>
#include <cmath>

namespace {

// Converts between day-count values, calendar dates, dd/mm/yyyy texts and the quoted or bare forms
// used in SQL. A value holds whole days from 30/12/1899 plus the time of day as a fraction. Texts
// go through Leitor into Codificar, while values go back through Decodificar and are written as
// text with fixed positions, from which the SQL functions cut year, month, day and time. The Ler
// functions report failure through their bool; the TextoPara functions turn it into a fallback
// value.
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
    // The range is tested before the cast because converting NaN or a huge double to qint64 is
    // undefined. The one-day margin lets a time on the last day through: 2958465.75 is above
    // UltimoDia but still names a valid moment.
    if (!std::isfinite(valor) || valor < double(PrimeiroDia - 1) || valor > double(UltimoDia + 1))
        return false;
    qint64 dias = qint64(std::trunc(valor));
    // The distance from the whole day is taken without sign, so -1.25 gives day -1 at 06:00, the
    // mirror of what Codificar writes.
    milissegundos = std::llround(std::fabs(valor - double(dias)) * double(MilissegundosDia));
    // Rounding can fill the whole day: 1.9999999999 gives 86400000 ms, which becomes day 2 at 0
    // ms. Milliseconds therefore stay below one day, as the QTime conversion in
    // DecodificarDataHora needs.
    if (milissegundos >= MilissegundosDia) {
        milissegundos -= MilissegundosDia;
        dias += valor < 0 ? -1 : 1;
    }
    // The exact limits are tested only now, since the margin above and the carry can both leave
    // the day just outside them.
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

// A year written with one or two digits is placed in the 100 years that begin 50 years before
// the current one.
int AnoComSeculo(int ano, qsizetype digitos)
{
    // The count of digits typed decides, not the number: "0085" stays year 85, while "85" gets a
    // century.
    if (digitos > 2)
        return ano;
    const int inicio = QDate::currentDate().year() - 50;
    // With 2030 as the current year, inicio is 1980 and the base 1900: 85 becomes 1985 and stays,
    // while 30 becomes 1930, falls before 1980 and moves to 2030.
    ano += inicio / 100 * 100;
    if (ano < inicio)
        ano += 100;
    return ano;
}

// Walks a date or time text the way the platform's date reader does.
class Leitor
{
public:
    // Only a reference to the text is kept, so the text must outlive the reader.
    explicit Leitor(const QString& texto) : t_(texto) {}

    bool fim() const { return i_ == t_.size(); }
    qsizetype brancos()
    {
        const qsizetype de = i_;
        while (i_ < t_.size() && t_[i_].unicode() <= 32)
            ++i_;
        return i_ - de;
    }
    bool caractere(QChar c)
    {
        // The position moves only on a match, which lets hora() use this as a test for the
        // optional seconds.
        if (i_ >= t_.size() || t_[i_] != c)
            return false;
        ++i_;
        return true;
    }
    // One to `maximo` digits; `lidos` tells how many.
    bool numero(int maximo, int& valor, qsizetype& lidos)
    {
        valor = 0;
        lidos = 0;
        // Digits beyond `maximo` stay unread, so a five-digit year leaves one behind and the
        // callers' fim() test refuses the text. The small limits also keep `valor` from
        // overflowing.
        while (i_ < t_.size() && lidos < maximo && t_[i_] >= u'0' && t_[i_] <= u'9') {
            valor = valor * 10 + (t_[i_++].unicode() - u'0');
            ++lidos;
        }
        return lidos > 0;
    }
    bool numero(int maximo, int& valor)
    {
        qsizetype lidos = 0;
        return numero(maximo, valor, lidos);
    }

    bool data(QDate& data)
    {
        int dia = 0, mes = 0, ano = 0;
        qsizetype digitosAno = 0;
        brancos();
        // The comma expressions skip blanks before each piece, so "1 / 2 / 2024" is read. Up to
        // four digits are taken for day and month; QDate rejects the impossible ones.
        if (!numero(4, dia) || (brancos(), !caractere(u'/')) || (brancos(), !numero(4, mes)) ||
            (brancos(), !caractere(u'/')) || (brancos(), !numero(4, ano, digitosAno)))
            return false;
        data = QDate(AnoComSeculo(ano, digitosAno), mes, dia);
        return data.isValid();
    }
    // No blanks are allowed around the colons. Seconds may be missing, but a second colon must be
    // followed by digits: "7:05" is read, "7:05:" is not.
    bool hora(qint64& milissegundos)
    {
        int h = 0, m = 0, s = 0;
        if (!numero(2, h) || !caractere(u':') || !numero(2, m))
            return false;
        if (caractere(u':') && !numero(2, s))
            return false;
        if (h > 23 || m > 59 || s > 59)
            return false;
        milissegundos = ((h * 60LL + m) * 60 + s) * 1000;
        return true;
    }

private:
    const QString& t_;
    qsizetype i_ = 0;
};

} // namespace

bool LerData(const QString& texto, TDateTime& valor)
{
    Leitor l(texto);
    QDate data;
    // Trailing blanks are accepted and anything else after the date is refused; `valor` is then
    // left untouched.
    if (!l.data(data) || (l.brancos(), !l.fim()))
        return false;
    valor = Codificar(data, 0);
    return true;
}

bool LerDataHora(const QString& texto, TDateTime& valor)
{
    Leitor l(texto);
    QDate data;
    qint64 ms = 0;
    if (!l.data(data))
        return false;
    // A date alone means midnight. A time counts only after at least one blank; without it the
    // time stays unread and the end test below fails.
    if (l.brancos() > 0 && !l.fim() && !l.hora(ms))
        return false;
    if (l.brancos(), !l.fim())
        return false;
    valor = Codificar(data, ms);
    return true;
}

bool LerHora(const QString& texto, TDateTime& valor)
{
    Leitor l(texto);
    qint64 ms = 0;
    l.brancos();
    if (!l.hora(ms) || (l.brancos(), !l.fim()))
        return false;
    valor = double(ms) / double(MilissegundosDia);
    return true;
}

namespace {

// The content of a date-time literal ("yyyy-mm-dd hh:mm:ss"), empty for a blank text.
QString DataHoraLiteral(const QString& texto)
{
    if (TirarEspacos(texto).isEmpty())
        return {};
    TDateTime valor = 0;
    const QString s = LerDataHora(texto, valor) ? DataHoraParaTexto(valor) : texto;
    // A text that could not be read keeps its own pieces; "dd/mm/yy hh:mm:ss" gets its century.
    if (s.size() > 8 && s[8].unicode() <= 32)
        return "20" + s.mid(6, 2) + "-" + s.mid(3, 2) + "-" + s.left(2) + " " + s.mid(9, 8);
    // Relies on the fixed positions of "dd/mm/yyyy hh:mm:ss": "05/03/2024 14:30:00" becomes
    // "2024-03-05 14:30:00".
    return s.mid(6, 4) + "-" + s.mid(3, 2) + "-" + s.left(2) + " " + s.mid(11, 8);
}

} // namespace

QString DiaPorDigitos(const QDate& dia, bool iso, const QTime* hora)
{
    // The day's parts worked out once: each of year(), month() and day() works them all out.
    int ano = 0, mes = 0, diaDoMes = 0;
    dia.getDate(&ano, &mes, &diaDoMes);
    // Limiting the year to four digits is what makes the 19-character buffer enough: 10 for the
    // date and 9 for the blank and time.
    if (!dia.isValid() || ano < 1000 || ano > 9999 || (hora && !hora->isValid()))
        return {};
    char16_t texto[19];
    int n = 0;
    // Fills from the last digit back, so short numbers get leading zeros: 7 in two digits is
    // written as "07".
    const auto escrever = [&](int valor, int digitos) {
        for (int i = digitos - 1; i >= 0; --i) {
            texto[n + i] = char16_t(u'0' + valor % 10);
            valor /= 10;
        }
        n += digitos;
    };
    const auto sinal = [&](char16_t c) { texto[n++] = c; };
    if (iso) {
        escrever(ano, 4);
        sinal(u'-');
        escrever(mes, 2);
        sinal(u'-');
        escrever(diaDoMes, 2);
    } else {
        escrever(diaDoMes, 2);
        sinal(u'/');
        escrever(mes, 2);
        sinal(u'/');
        escrever(ano, 4);
    }
    if (hora) {
        sinal(u' ');
        escrever(hora->hour(), 2);
        sinal(u':');
        escrever(hora->minute(), 2);
        sinal(u':');
        escrever(hora->second(), 2);
    }
    // The length is passed because the buffer has no terminator; QString copies the characters
    // before the buffer goes away.
    return QString(reinterpret_cast<const QChar*>(texto), n);
}

QString MomentoPorDigitos(const QDateTime& momento, bool iso)
{
    if (!momento.isValid())
        return {};
    // Held in a local because DiaPorDigitos takes its address, and a null pointer there means a
    // date without time.
    const QTime hora = momento.time();
    return DiaPorDigitos(momento.date(), iso, &hora);
}

TDateTime CodificarData(const QDate& data)
{
    // An invalid date gives 0.0, the same value as 30/12/1899, so callers that must tell them
    // apart have to check the date first.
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
    TDateTime valor = 0;
    if (LerData(texto, valor))
        return valor;
    if (TirarEspacos(texto).isEmpty())
        return 0.0;
    // Repairs a day past the end of its month (31/04, 30/02): the day is pulled back until the
    // date exists.
    const bool anoAdiante = TextoParaInteiro(texto.mid(8, 4)) >= 1000;
    // The year is taken at position 8 only if a number of at least 1000 stands there. In
    // "31/04/2024" that position holds "24", so position 6 is used and gives 2024.
    const QString textoAno = anoAdiante ? texto.mid(8, 4) : texto.mid(6, 4);
    qint64 dia = 0, mes = 0, ano = 0;
    if (LerInteiro(texto.mid(0, 2), dia) && LerInteiro(texto.mid(3, 2), mes) && LerInteiro(textoAno, ano)) {
        ano = AnoComSeculo(int(ano), TirarEspacos(textoAno).size());
        const int tentativas = anoAdiante ? 3 : 4;
        // The first try keeps the day as written, so "15/04/2024 10:00", refused by LerData for
        // its time, still gives its date. Four tries are enough to bring 31/02 back to 28/02.
        for (int i = 0; i < tentativas; ++i) {
            const QDate d(int(ano), int(mes), int(dia) - i);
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
    // Leftover milliseconds are cut, not rounded, so 59.999 seconds is written as 59 and never
    // carries into the minute.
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
    // The nine characters are the blank and "hh:mm:ss", copied unchecked: "1/2/2024 10:30:00"
    // becomes "01/02/2024 10:30:00".
    return DataParaTexto(TextoParaData(texto.left(branco))) + texto.mid(branco, 9);
}

QString NormalizarSeparadorData(const QString& texto)
{
    if (texto.contains(u'/'))
        return texto;
    auto naoDigito = [&](qsizetype i) { return i < texto.size() && !(texto[i] >= u'0' && texto[i] <= u'9'); };
    QChar separador;
    // A one-digit day puts the separator at index 1, a two-digit day at index 2. The first is
    // tested first, and a digit in both places leaves the text unchanged.
    if (naoDigito(1))
        separador = texto[1];
    else if (naoDigito(2))
        separador = texto[2];
    else
        return texto;
    QString r = texto;
    qsizetype de = 0;
    // Only two replacements are made, so the same character in a later time part survives:
    // "05.03.2024 10.30" becomes "05/03/2024 10.30".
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
    // Only the day's two positions count, so an unfilled mask such as "  /  /    " is empty
    // despite its slashes.
    return TirarEspacos(texto.left(2)).isEmpty();
}

QString CompletarHora(const QString& texto)
{
    QString digitos;
    for (const QChar c : TextoAposEspaco(texto))
        if (c >= u'0' && c <= u'9')
            digitos += c;
    // The digits are joined without their colons, so a time of 00:00:00 reads as 0 and is replaced
    // by 00:01 just like a missing one.
    if (!digitos.isEmpty() && TextoParaInteiro(digitos) != 0)
        return texto;
    return PrimeiraPalavra(texto) + " 00:01";
}

QString DataSql(const QString& data)
{
    // A day needs a digit from 1 to 9, so "00/00/0000" and an unfilled mask give null before any
    // parsing or day repair.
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
    // Unlike DataHoraSql, the content is returned without quotes, though a blank text still gives
    // the word null.
    return conteudo.isEmpty() ? QStringLiteral("null") : conteudo;
}

QString HoraSql(const QString& hora)
{
    if (TirarEspacos(hora).isEmpty())
        return QStringLiteral("null");
    TDateTime valor = 0;
    // A time that can be read is normalised through the full text of day 0: "7:05" gives
    // "30/12/1899 07:05:00", whose five characters from position 11 are "07:05". Otherwise the
    // text's own characters are used.
    const QString s = LerHora(hora, valor) ? DataHoraParaTexto(valor).mid(11, 5) : hora;
    // Catches an unfilled mask such as "  :  ", which passes the blank test above because of its
    // colon.
    if (s.isEmpty() || s[0].unicode() <= 32)
        return QStringLiteral("null");
    return ColocarAspas(s.left(5));
}
