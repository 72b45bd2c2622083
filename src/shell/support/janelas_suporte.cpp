#include "shell/support/janelas_suporte.h"

#include "core/services/janelas_registradas.h"
#include "platform/ui/dialog_service.h"
#include "shell/support/frm_atualiza.h"
#include "shell/support/frm_mestre.h"
#include "shell/support/frm_telefones_nivaro.h"

#include <QApplication>

void RegistrarJanelasSuporte()
{
    RegistrarJanela("TFrmAtualiza", [] {
        // The window frees itself when it closes: it cannot live on this stack.
        ExecModal(*new TFrmAtualiza(QApplication::activeWindow()));
    });
    RegistrarJanela("TFrmTelefonesNivaro", [] { TFrmTelefonesNivaro::AtivarTelefone(nullptr); });
    RegistrarJanela("TFrmMestre", [] { TFrmMestre::AbrirVideoAulas(QApplication::activeWindow()); });
}
