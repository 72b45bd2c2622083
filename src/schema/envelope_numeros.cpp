#include "schema/envelope_numeros.h"

#include "core/db/activity_log.h"
#include "platform/sql/connection.h"
#include "platform/sql/sql_error.h"

QStringList NumerosEnvelopeDuplicados(Connection& conexao)
{
    QStringList numeros;
    const ResultSet r = conexao.query("select numero from envelope where numero is not null group by numero "
                                      "having count(*)>1 order by numero");
    for (const auto& linha : r.rows)
        numeros << linha.at(0).value_or(QString());
    return numeros;
}

QStringList GarantirNumeroEnvelopeUnico(Connection& conexao)
{
    try {
        conexao.connect();
        const ResultSet existe = conexao.query("show index from envelope where Key_name='envelopenumero'");
        if (!existe.rows.empty())
            return {};
        const QStringList duplicados = NumerosEnvelopeDuplicados(conexao);
        if (!duplicados.isEmpty()) {
            GravarLog("Estrutura",
                      "Números de envelope repetidos, índice único adiado: " + duplicados.join(","));
            return duplicados;
        }
        conexao.execute("alter table envelope add unique index envelopenumero (numero)");
    } catch (const SqlError&) {
        // A table not made yet gets the index on the next structuring run.
    }
    return {};
}
