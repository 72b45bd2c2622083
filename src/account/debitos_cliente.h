#pragma once

#include "platform/sql/connection.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

// The open debts of a customer as the account's debts page lists them, and the customer's rates.

struct DebitoCliente
{
    QString recno, documento, forma, tipo, anexado;
    QDate emissao, vencimento;
    double valor = 0;
};

// "Lista Negra" for kind "8"; "A Vencer", "Vence Hoje" or "Vencido" by the due date.
QString SituacaoDebito(const DebitoCliente& d, const QDate& hoje);

// The customer's receivables of kind "8" or "2", by due date; with a document text only those
// whose document begins with it; `limite` rows at most when above 0.
std::vector<DebitoCliente> DebitosCliente(Connection& conexao, const QString& fantasia,
                                          const QString& documento = {}, int limite = 0);

struct TaxasCliente
{
    bool existe = false;
    double multa = 0, juros = 0;
    int diasCarencia = 0;
    // As stored (0: the defaults; negative: none), and the configuration's defaults.
    double multaCliente = 0, jurosCliente = 0, multaPadrao = 0, jurosPadrao = 0;
};
// The customer's fine and interest, or the defaults of the configuration when the customer has
// none; and its grace days.
TaxasCliente TaxasDoCliente(Connection& conexao, const QString& fantasia);

// Marks or clears an entry for the settlement ("C" in anexado).
void MarcarDebito(Connection& conexao, const QString& recno, bool marcar);

// Marks or clears several entries in one unit of work ("&Selecionar").
void MarcarDebitos(Connection& conexao, const QStringList& recnos, bool marcar);

// The debts list's statement as the boleto generation reads it (recno, account, payment form).
QString SqlBoletosCliente(const QString& fantasia, const QString& documento);
