/*
 * Reads one value from the local table whose name ends in this machine's code, giving an empty
 * string for no row or a null.
 */
#include "fiscal/sat/issuing/ultima_venda_caixa.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "platform/sql/connection.h"

QString LerUltimaVendaCaixa()
{
    const ResultSet r = QvDbGlobal().Local.query("select ultimavenda from configgrl" + CodigoMaquina);
    if (r.rows.empty() || r.rows.front().empty())
        return {};
    return r.rows.front().front().value_or(QString());
}
