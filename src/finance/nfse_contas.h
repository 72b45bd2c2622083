#pragma once

#include "platform/sql/connection.h"

#include <QString>

// The service order a receivable is invoiced through (its service e-invoice is issued from the
// order), written without a window.

struct ServicoConfigurado
{
    QString codigo, descricao, detalhada, iss, unidade, tributaria, classificacao;
};

// The configured service of the settings and its product; `recusa` holds the message (after the
// user's name) when the code is not configured or not registered.
struct ServicoDaNota
{
    ServicoConfigurado servico;
    QString recusa;
};
ServicoDaNota ServicoParaNota(Connection& conexao);

// Writes the order (header and item) for the entry's value and links the entry to it, all in
// one unit of work. Returns the order's number; empty when nothing was written.
QString GerarOrdemServicoDoLancamento(Connection& conexao, const QString& recno,
                                      const ServicoConfigurado& servico, const QString& maquina,
                                      const QString& operador);
