#pragma once

#include <QString>

class Connection;
class Dataset;

// The freight of a purchase paid to its carrier: one payable per document, recognised by its
// document text, the document's number followed by "-FR".

QString DocumentoFrete(const QString& numero);

// True when the company already has the document's freight payable.
bool FreteLancado(Connection& conexao, const QString& empresa, const QString& numero);

// True when the document's payables or receivables, as `recpag` lists them, hold an entry other
// than its freight payable: the freight is owed to the carrier, so it does not pay the document.
bool DocumentoJaPago(Dataset& recpag, const QString& numero);

// What the freight panel collects. Dates as typed ("dd/mm/yyyy", blank for none); a payment
// date means the freight is paid now.
struct PagamentoFrete
{
    QString empresa;
    QString numero;
    double valor = 0;
    QString fornecedor; // the carrier
    QString vencimento;
    QString pagamento;
    QString cheque;
    QString forma;
    QString conta;
    QString custoPrincipal;
    QString custoSecundario;
    QString historico;
    bool conciliado = false;
    QString hoje; // the document date of the payable, "dd/mm/yyyy"
};

struct ResultadoFrete
{
    bool lancado = false;
    QString mensagem; // why nothing was written
};

// Writes the payable: "3" paid (with its payment date, real value and reconciled flag) or "1"
// to pay (never reconciled). The document's header is locked and the one-payable rule checked
// again inside the same unit as the insert, so two workstations (or a panel left open while
// another posts) never write two; a refusal or a failed insert comes back as the message.
ResultadoFrete LancarPagamentoFrete(Connection& conexao, const PagamentoFrete& frete);
