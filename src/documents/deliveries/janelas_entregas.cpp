/*
 * Hooks the delivery window and the questionnaire window to the shared registries under their
 * class names, each with a lambda that builds and shows the window on request.
 */
#include "documents/deliveries/entrega_montagem.h"
#include "documents/deliveries/pesquisa_satisfacao_tela.h"

#include "core/services/janelas_registradas.h"
#include "platform/ui/dialog_service.h"
#include "widgets/screen_helpers.h"

#include <QApplication>

void RegistrarJanelasEntregas()
{
    RegistrarAbridorDocumento("TEstoqueEntrega", [](const PedidoDocumento& p) {
        TEstoqueEntrega::Ativar(p.empresa, p.registro, p.formulario);
    });
    // A questionnaire window already open comes to the front instead of a second one.
    RegistrarJanela("TFrmQvPesquisa", [] {
        for (QWidget* w : FormulariosAbertos())
            if (w->objectName() == "FrmQvPesquisa") {
                w->raise();
                return;
            }
        // The window is a local, so it is gone once ExecModal returns.
        TFrmQvPesquisa janela(QApplication::activeWindow());
        janela.FormShow();
        ExecModal(janela);
    });
}
