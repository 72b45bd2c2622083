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
        TFrmAtualiza janela(QApplication::activeWindow());
        ExecModal(janela);
    });
    RegistrarJanela("TFrmTelefonesNivaro", [] { TFrmTelefonesNivaro::AtivarTelefone(nullptr); });
    RegistrarJanela("TFrmMestre", [] { TFrmMestre::AbrirVideoAulas(QApplication::activeWindow()); });
}
