#pragma once

#include "fiscal/nfce/issuing/cancelamento_nfce.h"

#include <optional>

class TZEDiNFe;
struct EmissaoNFe;

// Cancelling an NF-e from the NF-e form's cancellation panel: the panel's choices checked, the
// user's confirmation, then the NFC-e's cancellation rules on the form's component and the "NFE"
// row (the event at SEFAZ with the note's protocol; a note SEFAZ already holds as cancelled, 573,
// followed locally only when the user says so; a denied note cancelled locally; the row and the
// movement, kept under a new number or undone, changed in one unit of work after the reply). The
// user's choice is logged under "NFE".

struct PedidoCancelamentoNFe
{
    QString Empresa, Numero;         // the `danfe` row's company and movement number
    QString NotaFiscal;              // its note number, for the question and the log
    QString RecnoDanfe;              // the row itself; empty: the movement's first NF-e row
    QString Motivo;                  // "Motivo do Cancelamento"
    std::optional<bool> ManterVenda; // "Manter a venda ..." / "Não manter a venda"; none: neither chosen
    QString RecnoMovimento;          // the loaded document's header row
    QString CnpjEmitente, UfEmitente;
};

struct ResultadoCancelamentoNFe
{
    ResultadoCancelamentoNFCe Cancelamento;
    QString Campo; // the control the focus goes to: a refused choice's ("CkManterNota", ...), or the
                   // list ("DbgNFE") when the user stopped at a note SEFAZ already holds as cancelled
};

ResultadoCancelamentoNFe CancelarNFe(TZEDiNFe& componente, const PedidoCancelamentoNFe& pedido);

// The movement is already a cancelled sale (kind "C"): a note of it is never cancelled again.
bool MovimentoJaCanceladoNFe(const QString& empresa, const QString& numero);

// The cancellation a note SEFAZ denied takes after its send (the user answered whether the movement
// is kept for a new note, `manter`, or undone): no event goes to SEFAZ, the row stays "Denegada",
// the movement follows the answer. The issue then names the movement as the cancellation left it.
ResultadoCancelamentoNFCe CancelarNFeDenegada(EmissaoNFe& emissao, bool manter);

// The counter under the reason.
QString ContadorMotivoCancelamento(const QString& motivo);
