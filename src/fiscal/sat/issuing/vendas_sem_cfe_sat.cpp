/*
 * Lists this machine's recent sales that still lack an authorised CF-e, and sends a given list of
 * sales again one at a time. The two steps share no state: the caller takes the list from the
 * first and chooses what to pass to the second. The outcome is told to the user once, after the
 * last sale.
 */
#include "fiscal/sat/issuing/vendas_sem_cfe_sat.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/sat/issuing/danfecfe_sat.h"
#include "fiscal/sat/issuing/emissao_sat.h"
#include "platform/sql/connection.h"

#include <QDate>

QList<VendaSemCFeSat> VendasSemCFeSat()
{
    // Both subqueries below read danfecfe, so the table has to exist before the query runs.
    GarantirTabelaDanfeCFe();
    // The limit day is included: with 30 days, a run on 31 March lists sales from 1 March on.
    const QString desde =
        ColocarAspas(QDate::currentDate().addDays(-DiasVendasSemCFeSat).toString("yyyy-MM-dd"));
    const ResultSet r = QvDbGlobal().Rede.query(
        "select x.recno,x.empresa,x.numero,x.data,x.cliente,x.total,"
        "(select count(*) from danfecfe d where d.empresa=x.empresa and d.numero=x.numero and "
        "coalesce(d.xmlvenda,'')<>'') as gerado from venda x where x.maquina=" +
        ColocarAspas(CodigoMaquina) +
        " and x.tipo='1' and coalesce(x.modelo,'') not in ('59','65') and length(trim(coalesce(x.nf,'')))=0 "
        "and "
        "x.numero not like 'OR-%' and x.data>=" +
        desde +
        " and (select count(*) from danfecfe d where d.empresa=x.empresa and d.numero=x.numero and "
        "coalesce(d.xmlautorizado,'')<>'')=0 order by x.data,x.recno");
    QList<VendaSemCFeSat> vendas;
    for (const auto& l : r.rows) {
        // Columns are read by position, so the select order must match the field order of
        // VendaSemCFeSat.
        const auto t = [&l](int i) { return l.at(size_t(i)).value_or(QString()); };
        vendas << VendaSemCFeSat{t(0), t(1), t(2), t(3), t(4), t(5), TextoParaInteiro(t(6)) > 0};
    }
    return vendas;
}

ResultadoReenvioSat ReenviarVendasSat(TEmissaoSat& emissao, const QList<VendaSemCFeSat>& vendas)
{
    ResultadoReenvioSat r;
    // A sale that fails is noted and the loop goes on to the next.
    for (const VendaSemCFeSat& v : vendas) {
        if (emissao.EnviarVendaSat(QStringLiteral("venda"), v.empresa, v.numero)) {
            ++r.autorizadas;
            GravarLog("SAT-VENDA Reenvio", "Reenviada ao SAT e autorizada a venda sem CF-e\r\nEmpresa [" +
                                               v.empresa + "] Número [" + v.numero + "]");
        } else {
            r.falhas << "empresa[" + v.empresa + "] documento[" + v.numero + "]";
        }
    }
    if (r.falhas.isEmpty())
        MostrarMensagem(NomeUsuario + ", " + QString::number(r.autorizadas) +
                            " venda(s) enviada(s) ao SAT e autorizada(s)!",
                        "Atenção", "OK", {.cor = Verde});
    else
        MostrarMensagem(NomeUsuario + ", " + QString::number(r.autorizadas) +
                            " venda(s) autorizada(s); continuam sem CF-e:\r\n" + r.falhas.join("\r\n"),
                        "Atenção", "OK", {.cor = Vermelho});
    return r;
}
