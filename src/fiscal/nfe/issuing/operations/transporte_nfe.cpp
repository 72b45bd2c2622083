/*
 * Makes sure this machine's carrier table has a row, inserting one with a zero quantity when it is
 * empty.
 */
#include "fiscal/nfe/issuing/operations/transporte_nfe.h"

#include "core/config/settings_files.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/session/globais.h"
#include "platform/sql/dataset.h"

void GarantirTransporteNFe()
{
    // Where the machine's tables live: beside it, or on the shared server.
    Connection& maquina = ConexaoLocalOuRede(QvDbGlobal().Local, QvDbGlobal().Rede);
    const QString tabela = "dadosnf" + CodigoMaquina;
    Dataset ds;
    // A failed query skips the insert too: only a table actually read as empty gets the row.
    if (AbrirSql(ds, &maquina, "select recno from " + tabela + " limit 0,1") && ds.isEmpty())
        ExecutaSql("insert into " + tabela + " (transqtde) values ('0')", &maquina);
}
