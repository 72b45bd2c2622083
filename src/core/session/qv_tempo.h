#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

// The data module of the background timers. Every timer runs on the main thread and is
// created switched off; other routines switch them on (the clock after login). Intervals go
// through the program's clock, so tests that speed it up see the timers fire at once.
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

    // The day a scheduled backup was started and did not complete: told once, tried again the
    // next day or the next run of the program, not on every tick.
    QDate BackupIncompletoEm;

    // The handlers, also called directly (the login runs one clock tick at once).
    void DataModuleCreate();
    void TmRelogioTimer();
    void TmUsuarioTimer();
    void NFCeReenvioXTimer();
    void TimerTroperTimer();
    void TempoMemoriaTimer();
    void TimerSaidaTropperAlertaTimer();
    void ReativaTimerTimer();
};

extern TQvTempo* QvTempo;

// Stops every background timer (the timers object may not exist yet).
void PararTimers();
// Restarts a timer's interval from now.
void ReiniciarTimer(QTimer* timer);

// True while a backup runs (the backup routine sets it): the clock starts no second one.
extern bool& BackupEmAndamento;

// Whether the clock's tick starts the scheduled backup: a time "hh:mm" is set, the server's
// time of day has reached it, the last backup (text "dd/mm/yyyy hh:mm...") was not made on
// this machine's today, and no backup runs now.
bool BackupProgramadoDevido(const QString& programado, const QDateTime& agoraServidor,
                            const QString& ultimoBackup, const QDate& hojeMaquina, bool emAndamento);

// What the timers call in other areas, registered by those areas at start-up. While one is
// missing, its tick shows the system's notice that the function is not available.
struct GanchosTempo
{
    // Sends the NFC-e documents left pending.
    std::function<void()> verificarReenvioNFCe;
    // The messenger's pending text (empty: nothing to show).
    std::function<QString()> textoPendenteTroper;
};
GanchosTempo& GanchosDoTempo();
