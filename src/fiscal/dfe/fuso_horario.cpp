/*
 * Turns a state code or the configured mode into an offset text, and tells from a fixed table
 * whether a date fell in summer time. The two answers are independent: the offset never consults
 * the table.
 */
#include "fiscal/dfe/fuso_horario.h"

#include <QStringList>
#include <cstdlib>

int MinutosDoFusoDaUF(int codigoUF)
{
    switch (codigoUF) {
    case 12:
        return -300; // AC
    case 11:
    case 13:
    case 14:
    case 50:
    case 51:
        return -240; // RO AM RR MS MT
    default:
        return -180;
    }
}

QString OffsetDoFuso(const TTimeZoneConf& conf, int codigoUF, const QDateTime& momentoLocal)
{
    // A manual text is returned trimmed but otherwise unchecked; a blank one falls through to the
    // state's offset.
    if (conf.ModoDeteccao == tzManual && !conf.TimeZoneStr.trimmed().isEmpty())
        return conf.TimeZoneStr.trimmed();
    int minutos = MinutosDoFusoDaUF(codigoUF);
    if (conf.ModoDeteccao == tzSistema) {
        // Only the date and time of `momentoLocal` count: they are read again as machine time,
        // whatever zone it carried. An invalid result gives 0, hence "+00:00".
        const QDateTime local(momentoLocal.date(), momentoLocal.time(), Qt::LocalTime);
        minutos = local.isValid() ? local.offsetFromUtc() / 60 : 0;
    }
    // The sign is written apart from the absolute value: -180 gives '-', 03 and 00, so "-03:00".
    return QStringLiteral("%1%2:%3")
        .arg(minutos < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(std::abs(minutos) / 60, 2, 10, QLatin1Char('0'))
        .arg(std::abs(minutos) % 60, 2, 10, QLatin1Char('0'));
}

bool EstaNoHorarioDeVerao(const QString& uf, const QDate& data)
{
    static const QStringList estados = {QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("GO"),
                                        QStringLiteral("MG"), QStringLiteral("ES"), QStringLiteral("RJ"),
                                        QStringLiteral("SP"), QStringLiteral("PR"), QStringLiteral("SC"),
                                        QStringLiteral("RS"), QStringLiteral("DF")};
    // Start (inclusive) and end (exclusive) of each period, as the decrees set them.
    static const struct
    {
        int ai, mi, di, af, mf, df;
    } periodos[] = {{2008, 10, 19, 2009, 2, 15}, {2009, 10, 18, 2010, 2, 21}, {2010, 10, 17, 2011, 2, 20},
                    {2011, 10, 16, 2012, 2, 26}, {2012, 10, 21, 2013, 2, 17}, {2013, 10, 20, 2014, 2, 16},
                    {2014, 10, 19, 2015, 2, 22}, {2015, 10, 18, 2016, 2, 21}, {2016, 10, 16, 2017, 2, 19},
                    {2017, 10, 15, 2018, 2, 18}, {2018, 11, 4, 2019, 2, 17}};
    if (!estados.contains(uf.toUpper()))
        return false;
    // The end day is already outside: 2019-02-16 is in, 2019-02-17 is not.
    for (const auto& p : periodos)
        if (data >= QDate(p.ai, p.mi, p.di) && data < QDate(p.af, p.mf, p.df))
            return true;
    return false;
}
