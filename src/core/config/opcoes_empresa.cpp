/*
 * Reads several on/off options of one company with a single select, in which each name is a column
 * and its position in `nomes` is its position in the result.
 */
#include "core/config/opcoes_empresa.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"

#include <QRegularExpression>

std::vector<bool> ConfigsAtivasEmpresa(const QStringList& nomes, const QString& empresa)
{
    std::vector<bool> ativas(nomes.size(), false);
    // The names are columns: only plain identifiers reach the statement.
    static const QRegularExpression identificador("^[A-Za-z0-9_]+$");
    if (nomes.isEmpty())
        return ativas;
    // One unfit name, such as "a b", turns the whole answer off before any query.
    for (const QString& n : nomes)
        if (!identificador.match(n).hasMatch())
            return ativas;
    Connection* rede = &QvDbGlobal().Rede;
    Dataset ds(rede);
    AbrirSql(ds, rede, "select " + nomes.join(',') + " from empresa where descricao=" + ColocarAspas(empresa));
    if (ds.isEmpty())
        return ativas;
    // Whatever is not exactly "T" counts as off.
    for (int i = 0; i < int(nomes.size()); ++i)
        ativas[i] = ds.field(i).asString() == "T";
    return ativas;
}
