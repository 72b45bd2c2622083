#include "core/business/unidade_relacionada.h"

#include "core/config/config_flags.h"
#include "core/db/qv_db.h"
#include "platform/sql/sql_error.h"

bool UnidadeRelacionadaEmUso()
{
    if (ConfigAtiva("xmlignoraunidrelacionada"))
        return true;
    // A database that never had the related units' table has none in use.
    try {
        return !ConexaoRede()->query("select recno from estoqueunidade limit 0,1").rows.empty();
    } catch (const SqlError&) {
        return false;
    }
}
