#pragma once

#include "platform/sql/connection.h"

#include <QDate>
#include <QString>

#include <functional>

// The customer's purchase history ("Histórico de Compras do Cliente"): every document of the
// customer in a period (dental quotes and treatments, archived and current sales and service
// orders, customer orders, returns), each with its items and its receivables, gathered into this
// machine's four work tables of the scratch database: tempsangria (one row per document),
// tempmoviment (its items), tempreceber (its receivables) and tempformapagar (the totals by
// payment form, closed by the row "Total Geral"). The purchase-history report prints them.

struct TotaisHistorico
{
    double vendas = 0, os = 0, pedidos = 0, orcamento = 0, tratamento = 0, devolucao = 0;
};

// Told at each document: the pass (0 the dental treatments, 1 to 4 the document tables), the
// document's position and the pass's count.
using ProgressoHistorico = std::function<void(int etapa, int posicao, int total)>;

// Empties the work tables of `maquina` (they must exist) and fills them, all in one unit of work
// on `tmp`, from the shop's tables on `rede`. Receivables found in no open entry are looked up
// among the archived ones (hstconta). Amounts are those before the card fee.
TotaisHistorico MontarHistoricoCompras(Connection& rede, Connection& tmp, const QString& maquina,
                                       const QString& fantasia, const QDate& inicio, const QDate& fim,
                                       const ProgressoHistorico& progresso = {});

// The report's subtitle of the period.
QString SubtituloHistoricoCompras(const QString& fantasia, const QDate& inicio, const QDate& fim);
