#pragma once

#include <QDateTime>
#include <QString>

// How a document writer finds the offset from UTC of the date-times it sets itself. Each writer
// run carries its own copy (in its options), taken from the settings of the component that runs
// it: nothing here is shared by the whole program.
enum TTimeZoneModoDeteccao { tzSistema, tzPCN, tzManual };

struct TTimeZoneConf
{
    TTimeZoneModoDeteccao ModoDeteccao = tzSistema;
    QString TimeZoneStr;
};

// The offset ("-03:00") for a date-time set by the program: the machine's own offset at that
// moment (tzSistema), the configured text (tzManual), or the issuing state's official time
// (tzPCN, and tzManual with no text). Brazil keeps no daylight saving time, so a state's offset
// is fixed.
QString OffsetDoFuso(const TTimeZoneConf& conf, int codigoUF, const QDateTime& momentoLocal);
// The official offset of a state in minutes (-180 for Brasília time).
int MinutosDoFusoDaUF(int codigoUF);
// Whether a date fell in a Brazilian summer time of a state that kept it (the periods up to the
// one that ended in February 2019; none since).
bool EstaNoHorarioDeVerao(const QString& uf, const QDate& data);
