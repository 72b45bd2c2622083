#include "core/services/mensagem.h"

#include "core/db/activity_log.h"
#include "platform/sql/dataset.h"
#include "platform/ui/message_service.h"
#include "platform/ui/silent_abort.h"

#include <QCoreApplication>
#include <QThread>

namespace {

// The caller's dataset is closed whatever state it is in; a failure to close is of no
// interest to the user, who has just been told what went wrong.
void FecharDataset(Dataset* dataset)
{
    try {
        dataset->close();
    } catch (...) {
    }
}

} // namespace

QString MostrarMensagem(const QString& texto, const QString& titulo, const QString& tipo,
                        const OpcoesMensagem& o)
{
    // A worker thread shows no window: its messages go to the activity log and are answered as
    // the box answers when nobody presses a button (the status panels with nothing, every other
    // kind "NAO"), so unattended work never waits on a box. The caller ends where the box would
    // end it; its control is the screen's, left alone from here.
    if (QCoreApplication::instance() && QThread::currentThread() != QCoreApplication::instance()->thread()) {
        GravarLog("msg:" + titulo, texto);
        if (o.dataset)
            FecharDataset(o.dataset);
        if (o.foco && tipo != "?")
            Abort();
        return tipo == "STOP" || tipo == "AVISO" || tipo == "LIBERADO" ? QString() : QStringLiteral("NAO");
    }
    // A wait cursor left by the caller must not stay over the box.
    MessageService::restoreCursor();

    // Both rows are written before the window shows, so a message that hangs the user
    // still leaves its trace.
    if (o.registrar) {
        GravarLog("msg:" + titulo, texto);
        GravarLog("Informativo Recebido", texto);
    }

    MessageRequest r;
    r.text = texto;
    r.title = titulo;
    r.kind = tipo;
    r.layout = QString::number(o.codigo);
    r.colour = o.cor;
    r.countdownSeconds = o.tempo;
    r.width = o.largura;
    r.top = o.topo;
    r.defaultAnswer = o.padrao;
    r.focus = o.foco;
    // Whether the caller ends is settled before the box: a control closed while it was open is
    // not focused, but its handler must not go on as if no control had been named.
    const bool comFoco = bool(o.foco);
    const QString resposta = MessageService::current().show(r);

    MessageService::raise(o.frente);

    if (comFoco) {
        MessageService::focus(o.foco);
        if (o.dataset)
            FecharDataset(o.dataset);
        // A question hands its answer back; every other box with a control to focus ends
        // the caller's handler here, so the user corrects that control.
        if (tipo != "?")
            Abort();
    } else if (o.dataset) {
        FecharDataset(o.dataset);
    }
    return resposta;
}
