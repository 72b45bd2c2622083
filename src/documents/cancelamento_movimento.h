#pragma once

#include <QString>

// Cancelling a saved commercial document. Deleting undoes the movement (payments, cash entries,
// stock, serials, the linked internal documents) and turns the document into a cancelled record
// of kind "CV"; keeping moves the movement to a fresh number of its own kind and leaves a
// cancelled record with copies of the items. Each is one unit of work on the shared connection
// (the reversal routines run there too), with the document's header locked first: a second
// workstation cancelling or converting it at once finds it changed and is refused.

struct PedidoCancelamento
{
    QString tipoNome; // the type's caption, "Venda"
    QString tipo;     // its code
    QString recno, numero, empresa, nf, nfce, placa, cliente, destinatario;
    QString sqlPagamentos; // the document's payments query; empty: its `recpag` entries by number
    bool excluir = false;  // "Cancelar excluindo o movimento."; otherwise the movement is kept
    QString operador;
};

struct ResultadoCancelamento
{
    bool cancelado = false;
    QString numeroCancelado; // the "CV" record
    QString numeroMantido;   // the kept movement's new number (keep path)
    QString mensagem;        // why it was refused
};

// The refusals checked before the dialog opens (issued NFC-e, no number, consigned sale or
// rental without a note or with a consignment return, an electronic invoice); empty when the
// document can be cancelled. `soExcluir` is set when only the delete path is offered.
QString RecusaCancelamento(const PedidoCancelamento& pedido, bool& soExcluir);

// The number kind a kept movement takes (empty: the type has no keep path).
QString ContadorMantido(const QString& tipoNome);

ResultadoCancelamento CancelarMovimento(const PedidoCancelamento& pedido);
