#include "widgets/display_service.h"

#include "core/db/activity_log.h"
#include "widgets/display_nivaro.h"

#include <memory>

QString DisplayService::show(const MessageRequest& r)
{
    const int codigo = r.layout.toInt();
    std::unique_ptr<TDisplayNivaro> janela;
    try {
        janela = std::make_unique<TDisplayNivaro>();
    } catch (const std::exception&) {
        // A window that cannot be made must not take the message with it: it is logged, and
        // the call answers as a box closed without a choice.
        GravarLog("DisplayNivaro", "-- antes de criar --" + r.text + "\r\ntexto:" + r.text +
                                       "\r\ntitulo:" + r.title + "\r\ntipo:" + r.kind +
                                       "\r\nLinhas:" + QString::number(codigo) + "\r\n");
        return isStatusKind(r.kind) ? QString() : QString("NAO");
    }
    DisplayNivaro = janela.get();
    janela->Pergunta(r.text, r.title, r.kind, codigo, r.colour, r.countdownSeconds, r.width, r.top);
    // The window is freed only after its answer has been read.
    return janela->Resposta->text();
}

void InstalarJanelaMensagens()
{
    MessageService::install(std::make_unique<DisplayService>());
}
