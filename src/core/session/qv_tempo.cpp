#include "core/session/qv_tempo.h"

#include <QCoreApplication>

TQvTempo* QvTempo = nullptr;

TQvTempo::TQvTempo(QObject* parent) : QObject(parent)
{
    QvTempo = this;
    setObjectName("QvTempo");
    const struct
    {
        QTimer& timer;
        const char* nome;
        int ms;
    } timers[] = {
        {TmRelogio, "TmRelogio", 60000},
        {TmUsuario, "TmUsuario", 60000},
        {NFCeReenvioX, "NFCeReenvioX", 30000},
        {TimerTroper, "TimerTroper", 3000},
        {TempoMemoria, "TempoMemoria", 30000},
        {TimerSaidaTropperAlerta, "TimerSaidaTropperAlerta", 250000},
        {ReativaTimer, "ReativaTimer", 30000},
        {TimerPocketGourmet, "TimerPocketGourmet", 1000},
        {TimerAndroidGourmet, "TimerAndroidGourmet", 1000},
        {TempoAlerta, "TempoAlerta", 300000},
        {tempofilme, "tempofilme", 1},
    };
    for (const auto& t : timers) {
        t.timer.setObjectName(t.nome);
        t.timer.setInterval(t.ms);
        t.timer.stop();
    }
    TempoAlerta.setProperty("tag", 300000);
    // Trimming the process's working set is a Windows memory call with no counterpart here;
    // the tick only lets pending window messages run.
    connect(&TempoMemoria, &QTimer::timeout, this, [] { QCoreApplication::processEvents(); });
}

TQvTempo::~TQvTempo()
{
    if (QvTempo == this)
        QvTempo = nullptr;
}
