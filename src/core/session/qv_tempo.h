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
    ~TQvTempo() override;

    QTimer TmRelogio{this};               // 60 s: server time, the scheduled backup
    QTimer TmUsuario{this};               // 60 s: the user's activity heartbeat
    QTimer NFCeReenvioX{this};            // 30 s: NFC-e documents waiting to be sent
    QTimer TimerTroper{this};             // 3 s: the messenger's pop-up check
    QTimer TempoMemoria{this};            // 30 s: trims the process's working memory
    QTimer TimerSaidaTropperAlerta{this}; // 250 s: the messenger's exit countdown
    QTimer ReativaTimer{this};            // 30 s: re-enables the food-service tablets
    QTimer TimerPocketGourmet{this};      // 1 s
    QTimer TimerAndroidGourmet{this};     // 1 s
    QTimer TempoAlerta{this};             // 300 s
    QTimer tempofilme{this};              // 1 ms: a one-shot delay of the picture screens
};

extern TQvTempo* QvTempo;
