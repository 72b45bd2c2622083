#pragma once

#include <QString>

class Connection;

// Settling a consignment: a consigned sale (type "A") turned whole into a sale or a customer
// order, or the return of a consignment (type "B", whose `placa` names the consignment) turning
// what the customer kept into one. Beside the new document an internal entry (type "4") holds
// the consigned items and, for a return, an internal exit (type "5") the returned ones; no
// product balance moves. Each settling is one unit of work on the given connection with the
// source locked: a failure or a refusal leaves everything as it was, and of two workstations
// settling one consignment at once the second is refused.

struct PedidoConsignacao
{
    QString tabelaOrigem = "venda";
    QString recnoOrigem; // the consigned sale, or the return
    QString tipoNovo;    // "1" sale, "6" customer order
    QString natureza;    // chosen CFOP (return only); empty keeps the consignment's
    double desconto = 0; // taken off the new document's total (return only)
    // Drawn from the atomic counters before the unit starts (a refusal leaves gaps).
    QString numeroNovo;
    QString numeroEntrada; // "EI"
    QString numeroSaida;   // "SI", return only
    QString assinatura;    // AssinaturaOrigem when the dialog opened; empty: not compared
    QString operador;
    QString maquina;
};

struct ResultadoConsignacao
{
    bool convertido = false;
    QString numeroNovo;
    QString mensagem; // the refusal, or the success text
};

// Draws the numbers a settling needs for the company of the source: the new document's, the
// entry's and, for a return, the exit's.
void NumerosConsignacao(PedidoConsignacao& pedido, const QString& empresa, bool devolucao);

// "Venda Consignada -> Venda" / "-> Pedido": every item of the consigned sale goes to the new
// document and to the internal entry (an item removed from it stays behind, in neither settling);
// the consignment's `placa` then names the new document.
ResultadoConsignacao ConverterConsignacaoVenda(Connection& conexao, const PedidoConsignacao& pedido);

// "Devolução de Venda Consignada -> Venda" / "-> Pedido": what the customer kept of each
// consigned item (consigned less returned, over every return of the consignment) goes to the
// new document; the payments of the consignment follow the new number.
ResultadoConsignacao ConverterDevolucaoConsignada(Connection& conexao, const PedidoConsignacao& pedido);
