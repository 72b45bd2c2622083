#pragma once

// Registers the production order screen: the document opener's kind "Produção" (an order's record
// number, or none for the whole list) and the window "TMovimentoProducao".
void RegistrarJanelasProducao();
