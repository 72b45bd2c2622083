#include "admin/janelas_admin.h"

#include "admin/frm_escolher_maquina.h"
#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"

void RegistrarJanelasAdmin()
{
    RegistrarJanela("TFrmEscolherMaquina", [] { TFrmEscolherMaquina::Executar(); });
}
