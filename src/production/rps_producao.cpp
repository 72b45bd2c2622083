/*
 * Returns the RPS number stored on an order, or draws one, stores it and commits. The row is
 * locked before the number is read, so a second caller waits and then finds the one already
 * stored.
 */
#include "production/rps_producao.h"

#include "core/documents/document_counters.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"

QString NumerarRpsProducao(Connection& rede, const QString& empresa, qint64 recno, const QString& tabela)
{
    const QString onde = " where recno=" + ColocarAspas(QString::number(recno));
    Transaction unidade(rede);
    const ResultSet atual = rede.query("select ifnull(rps,'') from " + tabela + onde + " for update");
    if (atual.rows.empty())
        return {};
    const QString guardado = atual.rows.front().at(0).value_or(QString()).trimmed();
    if (!guardado.isEmpty())
        return guardado;
    QString numero;
    ProximoNumeroDocumento(empresa, "RPS", "producao", "", numero);
    // Nothing is written when no number was drawn, so a later call can try again.
    if (numero.isEmpty())
        return {};
    rede.execute("update " + tabela + " set rps=" + ColocarAspas(numero) + onde);
    unidade.commit();
    return numero;
}
