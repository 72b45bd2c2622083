/*
 * Builds and runs a single aggregate query from SQL fragments pasted in as given, so callers quote
 * their own values; a failed query also gives 0.
 */
#include "core/documents/somas_documento.h"

#include "core/db/query_routines.h"
#include "platform/sql/dataset.h"

double SomarColuna(const QString& tabela, const QString& expressao, const QString& condicao,
                   Connection* conexao)
{
    QString onde = condicao.trimmed();
    // "id=5" becomes "where id=5".
    if (!onde.isEmpty() && !onde.contains("where", Qt::CaseInsensitive))
        onde = "where " + onde;
    Dataset ds;
    if (!AbrirSql(ds, conexao, "select sum(" + expressao + ") as soma from " + tabela + " " + onde) ||
        ds.isEmpty())
        return 0;
    return ds.fieldByName("soma").asFloat();
}
