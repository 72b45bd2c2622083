/*
 * Registers, by name, how the label settings and the label screen are opened. Each window is
 * created on the stack at the moment of opening, under the active window, and destroyed when its
 * modal run ends.
 */
#include "products/ui/labels/janelas_etiquetas.h"

#include "core/db/statement_routines.h"
#include "core/services/janelas_registradas.h"
#include "platform/ui/dialog_service.h"
#include "products/labels/tabela_etiquetas.h"
#include "products/ui/labels/codigo_barra.h"
#include "products/ui/labels/config_etiqueta.h"

#include <QApplication>

void RegistrarJanelasEtiquetas()
{
    RegistrarJanela("TEstoqueConfigEtiqueta", [] {
        // The test print fills the label list with samples: it starts empty.
        ExecutaSqlTmp("delete from " + TabelaListaEtiquetas(), false, true);
        TEstoqueConfigEtiqueta tela(QApplication::activeWindow());
        // The settings window does not load itself, so this comes before ExecModal; the label
        // screen loads in MostraCpEtiqueta.
        tela.FormShow();
        ExecModal(tela);
    });
    RegistrarJanela("TCodigoBarra", [] {
        TCodigoBarra tela(QApplication::activeWindow());
        tela.MostraCpEtiqueta();
    });
}
