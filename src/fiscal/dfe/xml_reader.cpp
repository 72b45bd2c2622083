/*
 * Turns the text of XML nodes and attributes into typed values for the readers. ObterConteudoTag
 * trims the text and picks a conversion by field kind, passing dates to lerData and hours to
 * lerHora. A missing node counts as empty text, so callers can pass a lookup's result without
 * checking it. Malformed dates and hours throw EConvertError, while integers that cannot be
 * converted become 0.
 */
#include "fiscal/dfe/xml_reader.h"

#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/texto_xml.h"

#include <QRegularExpression>

namespace {

// Dates as the readers find them: "-" or "/" separators, an optional time after "T" or a
// blank, or eight digits YYYYMMDD. An empty text or the year 0000 is the zero date.
QDateTime lerData(const QString& texto, bool mesPrimeiro, bool diaPrimeiro)
{
    const QDateTime zero(DataZero(), QTime(0, 0));
    QString t = texto.trimmed();
    if (t.isEmpty())
        return zero;
    QString data = t;
    QString hora;
    // For "2024-03-05T14:30:00-03:00" sep is 10: the date is the first ten characters and the rest
    // is the time.
    const qsizetype sep = t.indexOf(QRegularExpression(QStringLiteral("[T ]")));
    if (sep > 0) {
        data = t.left(sep);
        hora = t.mid(sep + 1);
    }
    int a = 0, m = 0, d = 0;
    bool ok1 = false, ok2 = false, ok3 = false;
    // The digit test matters as well as the length: "1/2/2024" also has eight characters but must
    // be split. Eight digits are read year first whatever the flags say.
    if (data.size() == 8 && ApenasDigitos(data)) {
        a = data.left(4).toInt(&ok1);
        m = data.mid(4, 2).toInt(&ok2);
        d = data.mid(6, 2).toInt(&ok3);
    } else {
        const QStringList p = data.split(QRegularExpression(QStringLiteral("[-/]")));
        if (p.size() != 3)
            throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(texto));
        // "05/03/2024" is 5 March with diaPrimeiro and 3 May with mesPrimeiro; with neither, the
        // year comes first.
        if (diaPrimeiro) {
            d = p[0].toInt(&ok1);
            m = p[1].toInt(&ok2);
            a = p[2].toInt(&ok3);
        } else if (mesPrimeiro) {
            m = p[0].toInt(&ok1);
            d = p[1].toInt(&ok2);
            a = p[2].toInt(&ok3);
        } else {
            a = p[0].toInt(&ok1);
            m = p[1].toInt(&ok2);
            d = p[2].toInt(&ok3);
        }
    }
    if (!(ok1 && ok2 && ok3))
        throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(texto));
    // Must precede the QDate check: QDate has no year 0, so "0000-00-00" would throw instead of
    // giving the zero date.
    if (a == 0)
        return zero;
    const QDate dt(a, m, d);
    if (!dt.isValid())
        throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(texto));
    QTime h(0, 0);
    if (!hora.isEmpty()) {
        // Eight characters hold hh:mm:ss, so fractions and a zone offset are dropped. Missing
        // parts count as 0, making "14:30" 14:30:00. An out-of-range time becomes midnight, unlike
        // in lerHora, which throws.
        const QStringList p = hora.left(8).split(QLatin1Char(':'));
        h = QTime(p.value(0).toInt(), p.value(1).toInt(), p.value(2).left(2).toInt());
        if (!h.isValid())
            h = QTime(0, 0);
    }
    return QDateTime(dt, h);
}

// The arguments are the offsets of hour, minute and second: 0, 3, 6 read "14:30:05" and 0, 2, 4
// read "143005". Empty text is midnight.
QTime lerHora(const QString& t, int ph, int pm, int ps)
{
    if (t.isEmpty())
        return QTime(0, 0);
    bool okh = false, okm = false, oks = false;
    const int h = t.mid(ph, 2).toInt(&okh);
    const int m = t.mid(pm, 2).toInt(&okm);
    int s = t.mid(ps, 2).toInt(&oks);
    if (!okh || !okm)
        throw EConvertError(QStringLiteral("'%1' não é uma hora válida").arg(t));
    // Seconds may be absent, as in "14:30"; hour and minute may not.
    if (!oks)
        s = 0;
    const QTime r(h, m, s);
    if (!r.isValid())
        throw EConvertError(QStringLiteral("'%1' não é uma hora válida").arg(t));
    return r;
}

} // namespace

QVariant ObterConteudoTag(const TZEDiXmlNode* no, TpcnTipoCampo tipo)
{
    const QString texto = no ? no->GetContent().trimmed() : QString();
    switch (tipo) {
    case ctTexto:
    case ctDigitos:
    case ctTextoLiteral:
    case ctTextoNumerico:
        return texto;
    case ctInteiro:
    case ctInteiro64: {
        const QString d = SomenteNumeros(texto);
        bool ok = false;
        const qint64 n = d.toLongLong(&ok);
        // Empty text or a number beyond qint64 fails the conversion and gives 0.
        return ok ? n : qint64(0);
    }
    case ctHora:
        return lerHora(texto, 0, 3, 6);
    case ctHoraCompacta:
        return lerHora(texto, 0, 2, 4);
    case ctDataBR:
        return lerData(texto, false, true);
    case ctDataUS:
        return lerData(texto, true, false);
    case ctData:
    case ctDataHora:
    case ctDataCompacta:
    case ctDataHoraCompacta: {
        // Rewrites "20240305143005" as "20240305T14:30:05", a form lerData can split; other shapes
        // go to it unchanged.
        if (tipo == ctDataHoraCompacta && texto.size() == 14 && ApenasDigitos(texto))
            return lerData(texto.left(8) + QLatin1Char('T') + texto.mid(8, 2) + QLatin1Char(':') +
                               texto.mid(10, 2) + QLatin1Char(':') + texto.mid(12, 2),
                           false, false);
        return lerData(texto, false, false);
    }
    case ctLogico:
        return texto.toLower() == QStringLiteral("true");
    default:
        // Kinds with a count of decimals are read as double, starting from 0; a kind without one
        // is an error.
        if (CasasDecimais(tipo) >= 0) {
            double v = 0;
            TextoParaDecimal(texto, v);
            return v;
        }
        throw EConvertError(
            QStringLiteral("Node <%1> com conteúdo inválido. %2").arg(no ? no->GetName() : QString(), texto));
    }
}

QString ObterConteudoAtributo(const TZEDiXmlAttribute* atributo)
{
    return atributo ? atributo->GetContent().trimmed() : QString();
}

// CNPJ wins, and CPF is read when CNPJ is absent or empty. Both are sought among direct children
// by qualified name.
QString ObterCNPJCPF(const TZEDiXmlNode* no)
{
    if (!no)
        return {};
    QString r = ObterConteudoTag(no->ChildNodes().Find(QStringLiteral("CNPJ")), ctTexto).toString();
    if (r.isEmpty())
        r = ObterConteudoTag(no->ChildNodes().Find(QStringLiteral("CPF")), ctTexto).toString();
    return r;
}

QString TipoAmbienteToStr(TpcnTipoAmbiente ambiente)
{
    return ambiente == taProducao ? QStringLiteral("1") : QStringLiteral("2");
}

// On any text but "1" or "2" the result is still taProducao, so callers must test ok before using
// it. The text is not trimmed.
TpcnTipoAmbiente StrToTipoAmbiente(bool& ok, const QString& texto)
{
    ok = true;
    if (texto.compare(QStringLiteral("1"), Qt::CaseInsensitive) == 0)
        return taProducao;
    if (texto.compare(QStringLiteral("2"), Qt::CaseInsensitive) == 0)
        return taHomologacao;
    ok = false;
    return taProducao;
}
