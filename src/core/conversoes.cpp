#include "core/conversoes.h"

#include "platform/sql/connection.h"

#include <QDateTime>
#include <QRegularExpression>

QString TirarEspacos(const QString& texto) { return texto.trimmed(); }

QString TirarCaracteresSql(const QString& texto)
{
    QString r = texto;
    r.remove(QRegularExpression("['%;\"\\\\`]"));
    return r;
}

QString ColocarAspas(const QString& texto) { return "'" + EscapeSqlText(texto) + "'"; }

QString DobrarBarras(const QString& texto)
{
    QString r = texto;
    return r.replace("\\", "\\\\");
}

double TextoParaValor(const QString& texto)
{
    QString t = texto;
    t.remove('.');
    t = t.trimmed();
    if (t.count(',') > 1)
        return 0.0;
    t.replace(',', '.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

qint64 TextoParaInteiro(const QString& texto)
{
    QString t = texto.trimmed();
    for (QChar c : {QChar('.'), QChar('/'), QChar('*')}) {
        const int at = int(t.indexOf(c));
        if (at >= 0) {
            t.remove(at, 1);
            break;
        }
    }
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    return ok ? v : 0;
}

QString ValorSql(double valor)
{
    if (valor == 0.0)
        return "0";
    QString t = QString::number(valor, 'g', 15);
    return t;
}

QString DataSql(const QString& data)
{
    const QString inicio = data.left(2);
    if (!inicio.contains(QRegularExpression("[1-9]")))
        return "null";
    const QDate d = QDate::fromString(data.trimmed().left(10), "dd/MM/yyyy");
    if (!d.isValid())
        return "null";
    return "'" + d.toString("yyyy-MM-dd") + "'";
}

QString DataHoraSql(const QString& dataHora)
{
    if (dataHora.trimmed().isEmpty())
        return "null";
    for (const char* fmt : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
        const QDateTime dt = QDateTime::fromString(dataHora.trimmed(), fmt);
        if (dt.isValid())
            return "'" + dt.toString("yyyy-MM-dd HH:mm:ss") + "'";
    }
    return "'" + EscapeSqlText(dataHora) + "'";
}

QString HoraSql(const QString& hora)
{
    if (hora.trimmed().isEmpty() || hora.startsWith(' '))
        return "null";
    return "'" + EscapeSqlText(hora.left(5)) + "'";
}

QString CaracteresValidos(const QString& texto)
{
    const QString semAcento = texto.normalized(QString::NormalizationForm_D).remove(QRegularExpression("\\p{Mn}"));
    QString r;
    for (QChar c : semAcento)
        r += (c.isLetterOrNumber() && c.unicode() < 128) || QString(" @.-_").contains(c) ? c : QChar(' ');
    return r.trimmed();
}
