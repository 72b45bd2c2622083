#include "fiscal/dfe/fuso_horario.h"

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
    if (conf.ModoDeteccao == tzManual && !conf.TimeZoneStr.trimmed().isEmpty())
        return conf.TimeZoneStr.trimmed();
    int minutos = MinutosDoFusoDaUF(codigoUF);
    if (conf.ModoDeteccao == tzSistema) {
        const QDateTime local(momentoLocal.date(), momentoLocal.time(), Qt::LocalTime);
        minutos = local.isValid() ? local.offsetFromUtc() / 60 : 0;
    }
    return QStringLiteral("%1%2:%3")
        .arg(minutos < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(std::abs(minutos) / 60, 2, 10, QLatin1Char('0'))
        .arg(std::abs(minutos) % 60, 2, 10, QLatin1Char('0'));
}
