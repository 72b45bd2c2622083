#include "core/services/aviso.h"

#include "platform/ui/notice_service.h"

void MostrarAviso(const QString& texto, const QString& titulo, const QString& tipo, const QColor& fundo,
                  const QColor& fonte, int tamanhoFonte, const ControlRef& foco, int contagem,
                  QString& resposta)
{
    NoticeRequest r;
    r.text = texto;
    r.title = titulo;
    r.kind = tipo;
    r.background = fundo;
    r.foreground = fonte;
    r.fontSize = tamanhoFonte;
    r.focus = foco;
    r.countdownSeconds = contagem;
    resposta = NoticeService::current().show(r);
}
