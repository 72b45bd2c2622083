/*
 * Binds two window class names to functions that build the window afresh on each opening, with the
 * active window as parent; the label screen is entered through MostraCpEtiqueta.
 */
#include "products/labels/janelas_etiquetas.h"

#include "core/services/janelas_registradas.h"
#include "products/labels/codigo_barra.h"
#include "products/labels/config_etiqueta.h"

#include <QApplication>

void RegistrarJanelasEtiquetas()
{
    RegistrarJanela("TEstoqueConfigEtiqueta", [] {
        TEstoqueConfigEtiqueta tela(QApplication::activeWindow());
        tela.FormShow();
        tela.exec();
    });
    RegistrarJanela("TCodigoBarra", [] {
        TCodigoBarra tela(QApplication::activeWindow());
        tela.MostraCpEtiqueta();
    });
}
