#pragma once

#include <QString>
#include <array>

// A posted movement of one company turned into a transfer of its goods to another company of
// the database. Entry types ("Compra", "Entrada Interna", "Transferência Entrada") hold the
// goods in the movement's company: the transfer writes an internal exit there and an internal
// entry in the receiving company. Exit types have already let the goods out: one internal
// entry in the destination. Items, their stock, grid rows, serial numbers, the destination's
// costs and the links between the documents are written in one unit of work on the shared
// connection: a failure or a refused item leaves everything as it was.

struct PedidoTransferencia
{
    QString tipoNome;       // the movement's type name
    QString recno;          // the movement's header
    QString empresaDestino; // "Empresa Destino Saída" / "Empresa destino"
    QString empresaEntrada; // "Empresa Destino Entrada" (entry types)
    QString cliente;        // "Cliente Destino Saída"
    QString fornecedor;     // "Fornecedor Destino Entrada" (entry types)
    QString natureza;       // CFOP of the new headers
    QString operador;
    QString maquina;
    // Drawn from the atomic counters before the unit starts (a refusal leaves gaps): the exit
    // ("SI", entry types) or the entry ("EI", exit types), and the entry of entry types ("EI").
    QString numero;
    QString numeroEntrada;
};

struct ResultadoTransferenciaMovimento
{
    bool transferido = false;
    bool fechar = false; // a refusal that ends the dialog (a grid cell the destination lacks)
    QString foco;        // the control a refusal sends the user back to
    QString numero;
    QString mensagem; // the refusal, or the success text
    // The title and kind a refusal is shown with.
    QString titulo = "Atenção", tipo = "ERRO";
};

// True for the types whose goods are still in the movement's company.
bool TransferenciaDeEntrada(const QString& tipoNome);
// The company that receives the goods.
QString EmpresaRecebedora(const PedidoTransferencia& pedido);
// One of the shop's four transfer pairs of the network settings: origin company, destination
// company and the CFOP of a transfer between them.
struct ParTransferencia
{
    QString origem, destino, natureza;
};
using ParesTransferencia = std::array<ParTransferencia, 4>;
// The four pairs as the settings row holds them now (empty ones when it cannot be read): the
// dialog reads them when it opens, so a pair set on the configuration screen counts at once.
ParesTransferencia LerParesTransferencia();
// The CFOP of the first pair from `origem` to `destino` that has one; empty when none has.
QString NaturezaTransferencia(const ParesTransferencia& pares, const QString& origem, const QString& destino);
// Draws the numbers of a transfer of the movement of `empresa`.
void NumerosTransferencia(PedidoTransferencia& pedido, const QString& empresa);
// The checks of what the user typed, before any number is drawn; an empty text passes.
ResultadoTransferenciaMovimento RecusaTransferencia(const PedidoTransferencia& pedido);
// Runs the transfer. Nothing is written unless all of it is; a refusal says why.
ResultadoTransferenciaMovimento TransferirMovimento(const PedidoTransferencia& pedido);
