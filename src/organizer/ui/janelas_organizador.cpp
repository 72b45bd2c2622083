/*
 * Fills the session's hooks and the window registries with small lambdas, so that other code can
 * open the messenger, the prospect registry and the visit agenda by name. No window opens while
 * registering: each lambda does its work when it is called. The messenger hooks and the alert lead
 * to the user list and the display of troper_janelas, while the prospect and agenda windows are
 * reached through their classes' own static openers.
 */
#include "organizer/ui/janelas_organizador.h"

#include "organizer/sql_organizador.h"
#include "organizer/ui/agenda_visita.h"
#include "organizer/ui/cliente_potencial.h"
#include "organizer/ui/gestao_atividade.h"
#include "organizer/ui/responsabilidades_janelas.h"
#include "organizer/ui/troper_janelas.h"

#include "core/db/qv_db.h"
#include "core/services/alerta_troper.h"
#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"
#include "core/session/login_routines.h"
#include "core/text/conversoes.h"

#include <QApplication>

void RegistrarJanelasOrganizador()
{
    JanelasSessao& sessao = JanelasDaSessao();
    sessao.abrirMensageiro = [] { return AbrirJanelaTropper(); };
    sessao.fecharMensageiro = [] { FecharJanelaTropper(); };
    sessao.trazerMensageiro = [] {
        // Gives false when the list is not open; unlike abrirMensageiro, it creates nothing.
        TTropperUsuario* lista = JanelaTropper();
        if (!lista)
            return false;
        lista->showNormal();
        lista->raise();
        return true;
    };
    // The display keeps its own look, so both colours are dropped. The tag goes third because
    // AlertaShow takes the list row before the last text.
    AlertaTroperRegistrado() = [](const QString& texto, const QString& linha2, const QString& linha3,
                                  const QColor&, const QColor&,
                                  int tag) { JanelaTroperDisplay().AlertaShow(texto, linha2, tag, linha3); };
    RegistrarJanelasGestaoAtividade();
    RegistrarJanelasResponsabilidades();
    RegistrarJanela("TTropperUsuario", [] { AbrirJanelaTropper(); });
    RegistrarJanela("TClientePotencial", [] { TClientePotencial::EditarCliente({}, {}); });
    RegistrarJanela("TClientePotencial.EditarCliente", [] { TClientePotencial::EditarCliente("modal", {}); });
    // A prospect opened by its key: the registry already open is closed, and the prospect of that
    // name is shown modally, a document's customer (`doDocumento`) or the row the table opener's
    // lookup hands over.
    const auto abrirProspecto = [](bool doDocumento) {
        return [doDocumento](const PedidoDocumento& pedido) {
            // topLevelWidgets() returns its list by value, so closing windows inside the loop does
            // not disturb the iteration.
            for (QWidget* janela : QApplication::topLevelWidgets())
                if (qobject_cast<TClientePotencial*>(janela) && janela->isVisible())
                    janela->close();
            TClientePotencial::EditarCliente("modal", pedido.registro, doDocumento);
        };
    };
    RegistrarAbridorDocumento("TClientePotencial.EditarCliente", abrirProspecto(false));
    RegistrarAbridorDocumento("ClientePotencial", abrirProspecto(true));
    RegistrarJanela("TAgendaVisita",
                    [] { TAgendaVisita::AgendaExecutar(NomeDoUsuarioLogado(QvDbGlobal().Rede)); });
}
