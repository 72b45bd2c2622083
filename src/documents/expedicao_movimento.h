#pragma once

#include <QString>

class Connection;

// A document sent to the expedition: copied into a new document of type "E" of `venda`
// (numbered from the company's "EX" counter) whose `placa` names the source, while the source's
// `placa` takes the expedition's number, which is how a document is known to have been sent.

struct DocumentoExpedicao
{
    QString tabelaCabecalho; // venda, os, ...
    QString tabelaItens;     // vendadet, osdet, ...
    QString empresa;
    QString numero;
    QString placa;             // the source's `placa` as the screen shows it
    bool temPagamento = false; // the document has payment entries
};

// Why the document cannot be sent, checked before the user is asked; empty when it can.
QString RecusaExpedicao(const DocumentoExpedicao& documento);

struct ResultadoExpedicao
{
    bool enviado = false;
    QString numero; // the expedition's number
    QString mensagem;
};

// Sends the document: the header, its items and the source's mark in one unit of work, so a
// failure part-way leaves neither a header without items nor a source marked as sent for an
// expedition that is not there. The source is locked and read again inside the unit: of two
// workstations sending it at once, the second is refused.
ResultadoExpedicao EnviarExpedicao(Connection& conexao, const DocumentoExpedicao& documento);
