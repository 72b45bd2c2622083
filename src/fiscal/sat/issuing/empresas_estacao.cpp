/*
 * Builds a list of company descriptions from one of two databases, querying the second only when
 * the first yields no rows.
 */
#include "fiscal/sat/issuing/empresas_estacao.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "platform/sql/connection.h"

namespace {

// An SQL error gives an empty list, dropping rows already gathered, so the caller handles a failed
// query like an empty table.
QStringList Descricoes(Connection& conexao, const QString& sql)
{
    QStringList r;
    try {
        for (const auto& l : conexao.query(sql).rows)
            r << l[0].value_or(QString());
    } catch (const SqlError&) {
        return {};
    }
    return r;
}

} // namespace

QStringList EmpresasDaEstacao()
{
    QStringList empresas = Descricoes(QvDbGlobal().Tmp, "select descricao from tempempresav" + CodigoMaquina +
                                                            " order by descricao");
    if (empresas.isEmpty())
        empresas =
            Descricoes(QvDbGlobal().Rede, QStringLiteral("select descricao from empresa order by descricao"));
    return empresas;
}
