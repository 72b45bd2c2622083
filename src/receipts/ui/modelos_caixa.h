#pragma once

#include <QString>

// The cash desk's own layouts in the template exit, each under the template name the notes ask
// for: the counter note ("notabalcaotermicafast16052017.fr3"), the fast-food note
// ("fastfoodtermicafast16052017.fr3"), the 48-column receipt ("termica48caixa29112017.fr3") and
// the acknowledgement of debt ("reconhecimentofast.fr3") and the counter's quote
// ("orcamentobalcao.fr3"), the note of a pre-sale sent from the counter ("notabalcao.fr3"), and the
// two delivery notes.
// They are thermal rolls read from the numbered queries of the report data module.
inline const QString ModeloNotaBalcaoFast = "notabalcaotermicafast16052017.fr3";
inline const QString ModeloFastFoodFast = "fastfoodtermicafast16052017.fr3";
inline const QString ModeloTermica48Caixa = "termica48caixa29112017.fr3";
inline const QString ModeloReconhecimentoFast = "reconhecimentofast.fr3";
inline const QString ModeloOrcamentoBalcao = "orcamentobalcao.fr3";
// The note of a pre-sale the counter sent to the cash desk.
inline const QString ModeloNotaBalcaoEnviada = "notabalcao.fr3";
inline const QString ModeloDeliveryTermica = "tarveldeliverytermica17032017.fr3";
inline const QString ModeloDeliverySimples = "tarveldeliverysimplificado16052017.fr3";

// Registers the layouts once; later calls do nothing.
void RegistrarModelosCaixa();
