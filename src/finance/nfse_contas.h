#pragma once

#include "platform/sql/connection.h"

#include <QString>
#include <stdexcept>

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

// The refusal (after the user's name) of an order for an entry already linked to a group of
// entries: one of a linked pair ("DOC"), of a distribution ("DT") or of an apportionment ("RT",
// "RTA"). Linking it to the order would write over that number, and the group could then never
// be undone or deleted with it. Empty when the order may be written.
QString RecusaOrdemServico(const QString& documentoAuxiliar);

class OrdemServicoRecusada : public std::runtime_error
{
public:
    explicit OrdemServicoRecusada(const QString& texto) : std::runtime_error(texto.toStdString()) {}
    QString texto() const { return QString::fromStdString(what()); }
};

// Writes the order (header and item) for the entry's value and links the entry to it, all in
// one unit of work. Returns the order's number; empty when nothing was written. Throws
// OrdemServicoRecusada, nothing written, when the entry is linked to a group (above) as it stands
// under lock.
QString GerarOrdemServicoDoLancamento(Connection& conexao, const QString& recno,
                                      const ServicoConfigurado& servico, const QString& maquina,
                                      const QString& operador);
