#pragma once

#include "platform/sql/connection.h"

// The identity of an entry (`id_recpag`): unique across the entries (`recpag`) and their history
// (`hstconta`), given when the entry is inserted. Every writer of new entries draws it here.

// Makes sure, before the unit of work opens, that the draw's counter table exists (a table
// cannot be made inside a unit). Checked once per database while the program runs.
void PrepararIdRecpag(Connection& conexao);

// Draws the next identity inside the unit of work open on `conexao` that inserts the entry.
// The draw holds the lock of the identity's counter row until the unit ends, so two
// workstations drawing at once take turns, and each identity is above every earlier draw and
// every identity either table holds: none is handed out twice, and one drawn by a unit that
// rolled back is simply skipped. No pause: the lock is the only wait.
qint64 ProximoIdRecpag(Connection& conexao);

// The identity of an entry already written, given to it now when it has none (an entry another
// writer inserted without one holds 0 or nothing), in a unit of its own. Returns the identity; 0
// when the entry is gone.
qint64 GarantirIdRecpag(Connection& conexao, const QString& recno);

// The server's date and time now ("yyyy-mm-dd hh:mm:ss") and the next identity, drawn as
// ProximoIdRecpag draws it: the clock and both tables' greatest identities come in one read.
struct AgoraEIdRecpag
{
    QString agora;
    qint64 id = 0;
};
AgoraEIdRecpag AgoraEProximoIdRecpag(Connection& conexao);
// That one read, for a unit that sends it with its first statement (it takes no lock)...
QString LeituraAgoraEMaioresIdRecpag();
// ...and the draw from its rows.
AgoraEIdRecpag AgoraEProximoIdRecpag(Connection& conexao, const ResultSet& lido);
