#include "schema/envelope_numeros.h"

#include "core/db/activity_log.h"
#include "core/db/schema_catalogue.h"
#include "platform/sql/connection.h"
#include "platform/sql/sql_error.h"
#include "schema/declaracao_tabela.h"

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
        // The catalogue read for this run answers for a table it knows: a table just made has
        // the index or not as its create statement said, and no row to repeat a number.
        const std::optional<CatalogueTable> sabida = TabelaSabida(conexao, "envelope");
        if (sabida ? sabida->hasIndex("envelopenumero")
                   : !conexao.query("show index from envelope where Key_name='envelopenumero'").rows.empty())
            return {};
        const QStringList duplicados = sabida && SchemaCatalogue::knownWithoutRows(conexao, "envelope")
                                           ? QStringList()
                                           : NumerosEnvelopeDuplicados(conexao);
        if (!duplicados.isEmpty()) {
            GravarLog("Estrutura",
                      "Números de envelope repetidos, índice único adiado: " + duplicados.join(","));
            return duplicados;
        }
        conexao.execute("alter table envelope add unique index envelopenumero (numero)");
        if (sabida)
            NotarIndiceAdicionado(conexao, "envelope", *sabida, "envelopenumero", "numero");
    } catch (const SqlError&) {
        // A table not made yet gets the index on the next structuring run.
    }
    return {};
}
