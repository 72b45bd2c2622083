/*
 * Gives entries their id_recpag by handing SortearCodigoLivre a floor: the greatest identity found
 * in recpag or hstconta. The counter table behind the draw is prepared first, outside the unit,
 * and the draw itself throws when no unit is open. GarantirIdRecpag goes through both steps for a
 * stored row, while the AgoraEProximoIdRecpag pair takes the floor from a read shared with the
 * server's clock.
 */
#include "finance/identidade_recpag.h"

#include "core/db/record_utilities.h"
#include "core/text/conversoes.h"

#include "platform/sql/transaction.h"

#include <QStringList>
#include <algorithm>
#include <stdexcept>

namespace {

qint64 MaiorIdentidade(Connection& conexao, const char* tabela)
{
    // Both tables are indexed on the identity: the greatest is read off the index's end.
    const ResultSet r = conexao.query(QString("select max(id_recpag) from %1").arg(tabela));
    // With no entries the select still returns one row, holding null, which goes on as empty text.
    return r.rows.empty() ? 0 : TextoParaInteiro(r.rows[0][0].value_or(QString()));
}

void ExigirUnidade(Connection& conexao)
{
    // Outside a unit the counter's lock would end with the draw, before the entry is written.
    if (!conexao.inTransaction())
        throw std::logic_error(
            "ProximoIdRecpag: a identidade é sorteada dentro da unidade que grava o lançamento");
}

} // namespace

void PrepararIdRecpag(Connection& conexao)
{
    static QStringList preparados;
    const QString banco = conexao.database.toLower();
    if (preparados.contains(banco))
        return;
    CriarTabelaProximoCodigo(conexao);
    // Noted only after the creation returns, so one that throws is tried again at the next call.
    preparados << banco;
}

qint64 ProximoIdRecpag(Connection& conexao)
{
    ExigirUnidade(conexao);
    const qint64 maior = std::max(MaiorIdentidade(conexao, "recpag"), MaiorIdentidade(conexao, "hstconta"));
    return SortearCodigoLivre(conexao, QStringLiteral("id_recpag"), QString(), maior);
}

qint64 GarantirIdRecpag(Connection& conexao, const QString& recno)
{
    PrepararIdRecpag(conexao);
    return RunInTransaction(conexao, [&]() -> qint64 {
        // The row stays locked until the unit ends: a second caller waits here, then finds the
        // identity already given and returns it instead of drawing another.
        const ResultSet r =
            conexao.query("select id_recpag from recpag where recno=" + ColocarAspas(recno) + " for update");
        if (r.rows.empty())
            return 0;
        if (const qint64 atual = TextoParaInteiro(r.rows[0][0].value_or(QString())); atual > 0)
            return atual;
        const qint64 id = ProximoIdRecpag(conexao);
        conexao.execute("update recpag set id_recpag=" + QString::number(id) +
                        " where recno=" + ColocarAspas(recno));
        return id;
    });
}

QString LeituraAgoraEMaioresIdRecpag()
{
    return QStringLiteral("select now(),(select max(id_recpag) from recpag),"
                          "(select max(id_recpag) from hstconta)");
}

AgoraEIdRecpag AgoraEProximoIdRecpag(Connection& conexao)
{
    ExigirUnidade(conexao);
    return AgoraEProximoIdRecpag(conexao, conexao.query(LeituraAgoraEMaioresIdRecpag()));
}

AgoraEIdRecpag AgoraEProximoIdRecpag(Connection& conexao, const ResultSet& r)
{
    ExigirUnidade(conexao);
    AgoraEIdRecpag resultado;
    qint64 maior = 0;
    // Column 0 is the clock, 1 recpag and 2 hstconta; with maxima 120 and 135 the floor is 135.
    if (!r.rows.empty()) {
        resultado.agora = r.rows[0][0].value_or(QString());
        maior = std::max(TextoParaInteiro(r.rows[0][1].value_or(QString())),
                         TextoParaInteiro(r.rows[0][2].value_or(QString())));
    }
    resultado.id = SortearCodigoLivre(conexao, QStringLiteral("id_recpag"), QString(), maior);
    return resultado;
}
