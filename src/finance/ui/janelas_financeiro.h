#pragma once

#include "core/services/janelas_registradas.h"

// The finance area's windows in the window registry: the payables and receivables screen as
// the finance module ("ModuloFinanceiro", "TCprContas") and as the document opener's
// "Financeiro" (one entry by its recno, or a result centre over a period).
void RegistrarJanelasFinanceiro();
// The document opener's way in: closes an open screen, creates it for the request and shows it.
void AbrirContasDocumento(const PedidoDocumento& pedido);
// The finance module: the screen on the first kind the user may see.
void AbrirModuloFinanceiro();
