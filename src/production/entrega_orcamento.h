#pragma once

#include "production/producao_db.h"

#include <QDate>
#include <QString>

// The delivery of a quote as a production order: the whole quote, or only its flagged items
// (`Marca` "*") to a new order. The "OP" number comes from the document counter, the raw materials
// leave stock, the rows are renumbered, the automatic receivable is written and the organizer's
// activities that named the quote follow it, all in one unit of work: a failure leaves the quote
// as it was and draws no number.

struct ResultadoEntrega
{
    bool entregue = false;
    bool parcial = false;
    QString numero; // the new order's number
    QString recno;  // the new order's record number
};

// The delivery date typed in the panel: refused (after its message) when it is not a date or is
// before today.
QDate DataEntregaValida(const QString& texto);

// Delivers the current header (`ordem`) of the active view on the date given. Refused in the
// history view; asks first, and any answer but "SIM" delivers nothing. The message of the new
// number is shown afterwards.
ResultadoEntrega EntregarOrcamento(const TProducaoDb& db, const LinhaSql& ordem, const QDate& entrega,
                                   const OpcoesProducao& opcoes, const ConfiguracaoProducao& config);
