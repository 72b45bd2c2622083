/*
 * Names the background timers, gives them their intervals in milliseconds and leaves them stopped,
 * so that none ticks until other code starts it.
 */
#include "shell/qv_tempo.h"

TQvTempo* QvTempo = nullptr;

TQvTempo::TQvTempo(QObject* parent) : QObject(parent)
{
    setObjectName("QvTempo");
    const struct
    {
        // A reference, because a QTimer cannot be copied: the loop sets up the members themselves.
        QTimer& timer;
        const char* nome;
        int ms;
    } timers[] = {
        {TmRelogio, "TmRelogio", 60000},       {TmUsuario, "TmUsuario", 60000},
        {NFCeReenvioX, "NFCeReenvioX", 30000}, {TimerTroper, "TimerTroper", 3000},
        {TempoMemoria, "TempoMemoria", 30000}, {TimerSaidaTropperAlerta, "TimerSaidaTropperAlerta", 250000},
        {ReativaTimer, "ReativaTimer", 60000},
    };
    for (const auto& t : timers) {
        t.timer.setObjectName(t.nome);
        t.timer.setInterval(t.ms);
        t.timer.stop();
    }
}
