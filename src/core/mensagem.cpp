#include "core/mensagem.h"

#include "platform/ui/message_service.h"
#include "platform/ui/silent_abort.h"

// Provisional: passes the message to the message service; the full behaviour (focus,
// front control, dataset, log, abort) follows with the message window.
QString MostrarMensagem(const QString& texto, const QString& titulo, const QString& tipo, const OpcoesMensagem& o)
{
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
    const QString answer = MessageService::current().show(r);
    if (o.foco && tipo != "?")
        Abort();
    return answer;
}
