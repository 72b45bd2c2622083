#include "core/services/mensagem.h"

#include "core/db/activity_log.h"
#include "platform/sql/dataset.h"
#include "platform/ui/message_service.h"
#include "platform/ui/silent_abort.h"

#include <QApplication>
#include <QWidget>

namespace {

// A wait cursor left by the caller must not stay over the box.
void CursorPadrao()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
}

// Gives the control the focus when it can take it; a hidden or disabled control (or one on a
// hidden parent) is skipped without complaint.
void FocarSemInterromper(QWidget* controle)
{
    if (controle->isVisible() && controle->isEnabled() && controle->focusPolicy() != Qt::NoFocus)
        controle->setFocus(Qt::OtherFocusReason);
}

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
    CursorPadrao();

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
    const QString resposta = MessageService::current().show(r);

    if (o.frente)
        o.frente->raise();

    if (o.foco) {
        FocarSemInterromper(o.foco);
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
