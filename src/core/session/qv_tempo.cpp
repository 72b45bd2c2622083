/*
 * Runs the program's periodic work from one set of timers: the server clock and scheduled backup,
 * the user's activity mark, the NFC-e resend check, messenger alerts and memory trimming. The
 * constructor names, sets and connects the timers but leaves them stopped, so whoever needs one
 * must start it. Work belonging to other areas is reached through GanchosDoTempo and
 * JanelasDaSessao. The clock tick asks for the server time that the backup check then uses, so
 * these two must stay in that order.
 */
#include "core/session/qv_tempo.h"

#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/alerta_troper.h"
#include "core/services/funcao_indisponivel.h"
#include "core/session/globais.h"
#include "core/session/login_routines.h"
#include "core/session/rights_checks.h"
#include "core/session/sessao.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/clock.h"

#include <QColor>
#include <QCoreApplication>
#include <QTime>
#include <QVariant>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Null until a TQvTempo is constructed and again after it is destroyed, so code outside the class
// tests it before use.
TQvTempo* QvTempo = nullptr;
// A reference to the session's own field, not a copy: a change through either name is seen through
// both.
bool& BackupEmAndamento = SessaoDoPrograma.sessao.BackupEmAndamento;

GanchosTempo& GanchosDoTempo()
{
    static GanchosTempo ganchos;
    return ganchos;
}

TQvTempo::TQvTempo(QObject* parent) : QObject(parent)
{
    QvTempo = this;
    setObjectName("QvTempo");
    const struct
    {
        QTimer& timer;
        const char* nome;
        int ms;
        void (TQvTempo::*tick)();
    } timers[] = {
        {TmRelogio, "TmRelogio", 60000, &TQvTempo::TmRelogioTimer},
        {TmUsuario, "TmUsuario", 60000, &TQvTempo::TmUsuarioTimer},
        {NFCeReenvioX, "NFCeReenvioX", 30000, &TQvTempo::NFCeReenvioXTimer},
        {TimerTroper, "TimerTroper", 3000, &TQvTempo::TimerTroperTimer},
        {TempoMemoria, "TempoMemoria", 30000, &TQvTempo::TempoMemoriaTimer},
        {TimerSaidaTropperAlerta, "TimerSaidaTropperAlerta", 250000, &TQvTempo::TimerSaidaTropperAlertaTimer},
        {ReativaTimer, "ReativaTimer", 30000, &TQvTempo::ReativaTimerTimer},
        // The food-service pair and the alert timer tick for nothing here.
        {TimerPocketGourmet, "TimerPocketGourmet", 1000, nullptr},
        {TimerAndroidGourmet, "TimerAndroidGourmet", 1000, nullptr},
        {TempoAlerta, "TempoAlerta", 300000, nullptr},
        // The picture screens connect their own one-shot delay.
        {tempofilme, "tempofilme", 1, nullptr},
    };
    // The table's intervals are nominal, as Clock::scaled has the last word on them. A null tick
    // means that no slot is connected here.
    for (const auto& t : timers) {
        t.timer.setObjectName(t.nome);
        t.timer.setInterval(Clock::scaled(t.ms));
        t.timer.stop();
        if (t.tick)
            connect(&t.timer, &QTimer::timeout, this, t.tick);
    }
    TempoAlerta.setProperty("tag", 300000);
    TimerTroper.setProperty("tag", 0);
    DataModuleCreate();
}

TQvTempo::~TQvTempo()
{
    // If a newer instance has taken over the pointer, destroying the older one must not clear it.
    if (QvTempo == this)
        QvTempo = nullptr;
}

void TQvTempo::DataModuleCreate()
{
    TimerPocketGourmet.stop();
    TimerAndroidGourmet.stop();
    ReativaTimer.stop();
}

// Due once the server's time reaches the scheduled one, for the rest of that day, unless a backup
// is already dated today or is running. With "18:30" the answer is no at 18:29 and yes from 18:30
// until midnight, so a program opened at 20:00 still makes the backup. An empty last-backup text
// counts as never backed up.
bool BackupProgramadoDevido(const QString& programado, const QDateTime& agoraServidor,
                            const QString& ultimoBackup, const QDate& hojeMaquina, bool emAndamento)
{
    if (programado.trimmed().isEmpty())
        return false;
    const QTime hora = QTime::fromString(programado.trimmed().left(5), "HH:mm");
    // A time that cannot be read schedules nothing rather than a backup every minute.
    if (!hora.isValid() || !agoraServidor.isValid())
        return false;
    if (hora > agoraServidor.time())
        return false;
    if (!ultimoBackup.trimmed().isEmpty()) {
        // The date part: everything before the hour, as "dd/mm/yyyy hh:mm" keeps it.
        const QString texto = ultimoBackup.trimmed();
        const int doisPontos = int(texto.indexOf(':'));
        // For "05/03/2024 18:30" the colon is at index 13, so the first 11 characters are kept,
        // and trimming leaves "05/03/2024". A text without a colon is taken whole as the date.
        const QString data = doisPontos > 0 ? texto.left(doisPontos - 2) : texto;
        if (DecodificarData(TextoParaData(data.trimmed())) == hojeMaquina)
            return false;
    }
    return !emAndamento;
}

void TQvTempo::TmRelogioTimer()
{
    Connection* rede = &QvDbGlobal().Rede;
    DataHoraServidor(rede);
    ExecutaSql("flush hosts", rede, false);
    if (!BackupProgramadoDevido(Settings().text("BackupProgramado"), DataHoraServidorValor,
                                Settings().text("UltimoBackup"), QDate::currentDate(), BackupEmAndamento))
        return;
    // Without this mark, a backup that failed would start again at every tick for the rest of the
    // day. It lives in the object, so a restarted program tries again.
    if (BackupIncompletoEm == QDate::currentDate())
        return;
    const auto& backup = JanelasDaSessao().backupGenerico;
    if (!backup) {
        FuncaoIndisponivel("Backup Programado");
        return;
    }
    // The same check is repeated afterwards to see whether the last-backup date moved to today. It
    // passes false for the running flag, because a flag still set would make the answer no and
    // hide an incomplete backup.
    backup(6, "Backup Programado", PastaPrograma());
    // A backup that did not complete leaves the last-backup date as it was.
    if (BackupProgramadoDevido(Settings().text("BackupProgramado"), DataHoraServidorValor,
                               Settings().text("UltimoBackup"), QDate::currentDate(), false))
        BackupIncompletoEm = QDate::currentDate();
    GravarLog("BACKUP PROGRAMADO", "Backup Programado Micro:" + NomeMaquinaLocal + "  IP=" + EnderecoLocal);
}

void TQvTempo::TmUsuarioTimer()
{
    // Stale log-ins of all users are released even when nobody is logged in here; the early return
    // below skips only this user's own mark. At one mark a minute, a row goes stale after about
    // three missed ticks.
    LiberarUsuariosInativos();
    if (DataHoraServidorTexto.isEmpty() || NomeUsuario.isEmpty())
        return;
    ExecutaSql("update usuario set dataatividade=" + DataHoraSql(DataHoraServidorTexto) + "," +
                   "empresa=" + ColocarAspas(EmpresaUsuario) + "," +
                   "maquina=" + ColocarAspas(CodigoMaquina) + " where usuario=" + ColocarAspas(NomeUsuario) +
                   " and " + " sistema=" + ColocarAspas(EstadoVariaveis().NomeModulo.trimmed()),
               &QvDbGlobal().Rede, true);
}

void TQvTempo::NFCeReenvioXTimer()
{
    const auto& verificar = GanchosDoTempo().verificarReenvioNFCe;
    if (verificar) {
        verificar();
        return;
    }
    // Without the NFC-e sender the check would repeat its notice every 30 seconds.
    NFCeReenvioX.stop();
    FuncaoIndisponivel("Reenvio de NFC-e");
}

void TQvTempo::TimerTroperTimer()
{
    if (!Settings().flag("TroperAtivo"))
        return;
    // Stopped before the alert is shown, so each start gives one alert. While the messenger is
    // switched off, the return above leaves the timer ticking.
    TimerTroper.stop();
    const auto& pendente = GanchosDoTempo().textoPendenteTroper;
    MostrarAlertaTroper("Mensagem", "de", pendente ? pendente() : QString(), QColor(Qt::white),
                        QColor(255, 128, 0), TimerTroper.property("tag").toInt());
}

void TQvTempo::TempoMemoriaTimer()
{
    // Gives the memory the allocator holds free back to the system, as the working-set trim
    // of other platforms does; the tick then lets pending window messages run.
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    // Other timers' ticks and user input can run inside this call, nested in this tick.
    QCoreApplication::processEvents();
}

void TQvTempo::TimerSaidaTropperAlertaTimer()
{
    // Nothing is left to close when the countdown runs out: the messenger's alert closes
    // itself, so the countdown only ends.
    if (Settings().flag("TroperAtivo"))
        TimerSaidaTropperAlerta.stop();
}

void TQvTempo::ReativaTimerTimer()
{
    GravarLog("Reativar tablet", "reativou timer");
    // Either of the two options starts the first timer. This timer does not stop itself, and
    // QTimer::start on a running timer begins its interval anew.
    if (ConfigLocalAtiva("tecnologiawireless") || ConfigLocalAtiva("precontaip"))
        TimerPocketGourmet.start();
    if (ConfigLocalAtiva("tecnologiawirelessandroid"))
        TimerAndroidGourmet.start();
}

void PararTimers()
{
    if (!QvTempo)
        return;
    TQvTempo& q = *QvTempo;
    // tempofilme is not in this list and keeps its state. With TmUsuario stopped the user's
    // activity time ages, so after about three minutes another machine's tick can record his
    // log-off.
    for (QTimer* t :
         {&q.TempoMemoria, &q.TimerAndroidGourmet, &q.TimerPocketGourmet, &q.TempoAlerta, &q.TmUsuario,
          &q.ReativaTimer, &q.TimerTroper, &q.TmRelogio, &q.TimerSaidaTropperAlerta, &q.NFCeReenvioX})
        t->stop();
}

void ReiniciarTimer(QTimer* timer)
{
    if (!timer)
        return;
    // The full interval counts again from now. A timer that was idle is started too, so this is
    // not limited to running ones.
    timer->stop();
    timer->start();
}
