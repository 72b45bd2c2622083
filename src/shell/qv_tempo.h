#pragma once

#include <QObject>
#include <QTimer>

// The data module of the background timers. Every timer runs on the main thread and is
// created switched off; other routines switch them on (the clock after login).
class TQvTempo : public QObject
{
    Q_OBJECT
public:
    explicit TQvTempo(QObject* parent = nullptr);

    QTimer TmRelogio;               // 60 s: server time, the scheduled backup
    QTimer TmUsuario;               // 60 s: the user's activity heartbeat
    QTimer NFCeReenvioX;            // 30 s: NFC-e documents waiting to be sent
    QTimer TimerTroper;             // 3 s: the messenger's pop-up check
    QTimer TempoMemoria;            // 30 s: trims the process's working memory
    QTimer TimerSaidaTropperAlerta; // 250 s: the messenger's exit countdown
    QTimer ReativaTimer;
};

extern TQvTempo* QvTempo;
