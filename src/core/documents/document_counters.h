#pragma once

#include "platform/sql/connection.h"

#include <QString>

// The last document number formed by ProximoNumeroDocumento; some callers read it after the call.
extern QString& NumeroDocumentoGerado;

// The next number of a document kind ("VN", "OS", "NFCE", ...) for a company, from the one-row
// table `contador` or, with per-company numbering, from the company's row of `empresa`.
// Commercial numbers read kind + "-" + eight digits + "/" + the machine code
// (VN-00000123/a0); fiscal numbers are bare digits. A number already stored in the caller's
// table is skipped. With a non-empty preview the number is formed but no counter moves.
// The table argument "pesquisa" or "vancontrato" chooses those numberings whatever the kind.
// Returns the number (also left in `numero` and NumeroDocumentoGerado); empty for an unknown kind.
QString ProximoNumeroDocumento(const QString& empresa, const QString& tipo, const QString& tabela,
                               const QString& previa, QString& numero);

// How a counter restarts: at `limite` (0: never), judged on the new value (shared numbering,
// where a new value of 0 also restarts) or on the stored value (per-company numbering).
struct RegraContador
{
    qint64 limite = 0;
    bool peloValorGuardado = false;
};

// Advances one counter column on the server in a single statement and returns the new value.
// Two workstations drawing at once always receive different values. With an empty company
// the counter is the column of `contador`, otherwise the column of the company's `empresa`
// row. Returns 0 when there is no counter row. Uses only the given connection, so it may run
// on a worker thread with a connection of its own.
qint64 AvancarContador(Connection& conexao, const QString& coluna, const QString& empresa,
                       RegraContador regra);

// The next own number of a document table (`id_mdfe`, `id_cte`), drawn on the server from the
// column of `contador`: two workstations never receive the same one, and numbers already used in
// the table before the counter existed are stepped over. 0 when no counter row can be written.
qint64 ProximoIdDocumento(Connection& conexao, const QString& colunaContador, const QString& tabela,
                          const QString& colunaId);
