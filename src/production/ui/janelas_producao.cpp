/*
 * Makes the production order screen available to the rest of the program through two
 * registrations, one by document kind with a record number and one by window name without a
 * number. Both lead to the same modal opener, so the caller resumes after the screen closes.
 */
#include "production/ui/janelas_producao.h"

#include "core/services/janelas_registradas.h"
#include "platform/ui/dialog_service.h"
#include "production/ui/movimento_producao.h"

#include <QPointer>

namespace {

// The form is modal: the opener waits until it closes.
void AbrirMovimentoProducao(const QString& recno)
{
    // The form deletes itself when it closes, so the pointer here is guarded and not owned.
    QPointer<TMovimentoProducao> tela = new TMovimentoProducao;
    tela->AbrirRegistro(recno);
    tela->setWindowModality(Qt::ApplicationModal);
    tela->showMaximized();
    DialogService::current().waitUntilClosed(*tela);
}

} // namespace

void RegistrarJanelasProducao()
{
    RegistrarAbridorDocumento("Produção",
                              [](const PedidoDocumento& p) { AbrirMovimentoProducao(p.registro); });
    RegistrarJanela("TMovimentoProducao", [] { AbrirMovimentoProducao({}); });
}
