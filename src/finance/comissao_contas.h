#pragma once

#include "platform/sql/connection.h"

#include <QDate>
#include <QString>
#include <stdexcept>

// A salesperson's commission on one entry, written without a window: a new entry of kind "5"
// (to pay) or "6" (paid) whose document is the source entry's, the link between them.

struct Comissao
{
    QString empresa, documento, vendedor;
    QDate dataDocumento, dataVencimento, dataPagamento;
    double valor = 0;
    QString principal, secundario, forma, conta, tipoLancamento = "NORMAL", numeroDocumento, historico;
    QString conciliado; // "SIM", "NÃO" or empty
};

// The defaults of a new commission on a source entry: the settings' accounts, today's dates.
Comissao NovaComissao(Connection& conexao, const QString& recnoOrigem, const QDate& hoje);
// The value of a percentage of a base (both as typed: "1.234,56").
double ValorComissao(const QString& base, const QString& percentual);
// The refusal of a salesperson who already has an entry with the document (empty when none).
QString RecusaVendedor(Connection& conexao, const QString& vendedor, const QString& documento);

// The first refusal of posting (the text after the user's name) and the control it points to.
struct RecusaComissao
{
    QString texto, foco;
    bool vazia() const { return texto.isEmpty(); }
};
RecusaComissao VerificarComissao(const Comissao& c, double base, const QDate& hoje);

// A commission refused as it was written: the salesperson already has an entry with the document
// (typed again without leaving the field, or written meanwhile by another workstation). The text
// follows the user's name.
class ComissaoRecusada : public std::runtime_error
{
public:
    explicit ComissaoRecusada(const QString& texto) : std::runtime_error(texto.toStdString()) {}
    QString texto() const { return QString::fromStdString(what()); }
};

// Writes the commission (paid when it has a payment date) in one unit of work; returns its recno.
// One commission per salesperson and document: the check runs again under a lock of the document,
// and a salesperson who already has an entry with it throws ComissaoRecusada, nothing written.
QString LancarComissao(Connection& conexao, const Comissao& c, const QString& operador);
