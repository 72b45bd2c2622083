#pragma once

#include <QString>

// The cancellation of an NFC-e and what becomes of its movement. An authorised note is cancelled
// by the cancellation event at SEFAZ (reason of 15 characters or more); a denied note locally,
// without an event. Then, in one unit of work: the `danfe` row points at the cancelled sale (kind
// "C", numbered from the "CV" counter, the old number in `placa`) and reads "Cancelada", and the
// movement is either kept under a new number of its own kind without note (its receivables, grid
// rows and serial numbers following the copy) or undone (receivables and cash rows deleted, stock
// given back). SEFAZ's reply is stored with the row before the unit runs; keeping a movement
// whose kind has no counter is refused before the event. A service order's cancelled copy lives in `venda`
// and keeps its old number in `placa`, as a sale's does.

class TZEDiNFe;

struct PedidoCancelamentoNFCe
{
    QString Empresa, Numero;  // the `danfe` row's company and movement number
    QString Motivo;           // the reason as typed
    bool ManterVenda = false; // "Manter a venda para reemitir Nota Fiscal"; off: "Não manter a venda"
    QString RecnoMovimento;   // a service order's header row (the loaded document's)
    QString RecnoDanfe{};     // the `danfe` row chosen in a list; empty: the movement's first row
    // The NF-e form cancels its notes by the same rules, on its own component and row kind.
    QString Tipo = QStringLiteral("NFC"); // the `danfe` row's kind: "NFC" or "NFE"
    TZEDiNFe* Componente = nullptr;       // null: the shared NFC-e component
    QString CnpjEmitente{}, UfEmitente{}; // empty: the NFC-e context's
    // SEFAZ answering that it already holds the note as cancelled (573): the user is asked whether
    // the movement is cancelled here too ("SIM": cancelled without a cancelled XML).
    bool PerguntarJaCancelada = false;
};

enum class DesfechoCancelamentoNFCe {
    Recusado,     // a check stopped it before anything was sent (the user was told)
    NaoCancelada, // SEFAZ did not cancel it: nothing changed
    Cancelada,
};

struct ResultadoCancelamentoNFCe
{
    DesfechoCancelamentoNFCe Desfecho = DesfechoCancelamentoNFCe::Recusado;
    QString NumeroCancelado; // the "CV" number of the cancelled copy
    QString NumeroReemissao; // the kept movement's new number
    QString Resposta;        // SEFAZ's reply, as indented XML text
    // SEFAZ already held the note as cancelled and the user chose not to cancel the movement here.
    bool MovimentoMantidoJaCancelada = false;
};

ResultadoCancelamentoNFCe CancelarNFCe(const PedidoCancelamentoNFCe& pedido);
