/*
 * Builds the customer window's label panel over its list and ties the panel's button to the print
 * right, which is tested again on the click.
 */
#include "registries/cadastro_cliente.h"

#include "registries/mala_direta.h"

#include "platform/ui/ctrl_tdb_grid.h"

#include <QPushButton>

void TCadastroCliente::montarListas()
{
    PnMalaDireta = new TPainelMalaDireta(this, principal(), &TextoEtiquetaCliente, true, DbgPrincipal);
    // Labels print what the listings print: the same right.
    BtMalaDireta->setEnabled(BtImprimir->isEnabled());
}

void TCadastroCliente::MalaDiretaClick()
{
    if (BtMalaDireta->isEnabled())
        PnMalaDireta->Mostrar();
}
