/*
 * Reads a customer's open receivables and late-payment rates, and marks receivables for
 * settlement. DebitosCliente and SqlBoletosCliente apply the same filter by customer, kind and
 * document prefix, one returning rows and the other only the statement text, so a change to the
 * filter belongs in both. The marks are stored in the receivable itself, in anexado.
 */
#include "account/debitos_cliente.h"

#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"

QString SituacaoDebito(const DebitoCliente& d, const QDate& hoje)
{
    // The kind is tested before the date, so a kind "8" entry never shows a due-date status. An
    // entry without a valid due date compares below today and falls through to the last case.
    if (d.tipo == "8")
        return "Lista Negra";
    if (d.vencimento > hoje)
        return "A Vencer";
    if (d.vencimento == hoje)
        return "Vence Hoje";
    return "Vencido";
}

std::vector<DebitoCliente> DebitosCliente(Connection& conexao, const QString& fantasia,
                                          const QString& documento, int limite)
{
    std::vector<DebitoCliente> saida;
    // The columns are read by position below, so the select list and the indexes change together.
    // The recno breaks ties between equal due dates, which keeps a limited list stable.
    const ResultSet r = conexao.query(
        "select recno,documento,formapagamento,tipo,anexado,datadocumento,datavencimento,"
        "valorprevisto from recpag where cliente=" +
        ColocarAspas(fantasia) + " and tipo in ('8','2')" +
        (documento.trimmed().isEmpty() ? QString()
                                       : " and documento like " + ColocarAspas(documento.trimmed() + "%")) +
        " order by datavencimento,recno" + (limite > 0 ? " limit 0," + QString::number(limite) : QString()));
    for (const auto& l : r.rows) {
        DebitoCliente d;
        d.recno = l[0].value_or(QString());
        d.documento = l[1].value_or(QString());
        d.forma = l[2].value_or(QString());
        d.tipo = l[3].value_or(QString());
        d.anexado = l[4].value_or(QString());
        d.emissao = QDate::fromString(l[5].value_or(QString()), "yyyy-MM-dd");
        d.vencimento = QDate::fromString(l[6].value_or(QString()), "yyyy-MM-dd");
        d.valor = l[7].value_or("0").toDouble();
        saida.push_back(d);
    }
    return saida;
}

TaxasCliente TaxasDoCliente(Connection& conexao, const QString& fantasia)
{
    TaxasCliente t;
    const ResultSet r = conexao.query(
        "select multa,juros,diasjuros from cliente where fantasia=" + ColocarAspas(fantasia) + " limit 1");
    // An unknown customer returns here with existe false and all rates 0; the defaults are not
    // applied.
    if (r.rows.empty())
        return t;
    t.existe = true;
    t.multa = r.rows[0][0].value_or("0").toDouble();
    t.juros = r.rows[0][1].value_or("0").toDouble();
    t.diasCarencia = r.rows[0][2].value_or("0").toInt();
    // The stored rates are copied before the defaults can replace them, so the caller can still
    // tell a customer's own rate from a default.
    t.multaCliente = t.multa;
    t.jurosCliente = t.juros;
    const ResultSet c = conexao.query("select MultaAtraso,JurosMora from configpramvex limit 1");
    if (!c.rows.empty()) {
        t.multaPadrao = c.rows[0][0].value_or("0").toDouble();
        t.jurosPadrao = c.rows[0][1].value_or("0").toDouble();
    }
    // Fine and interest are replaced independently: a stored fine of 0 with a default of 2 becomes
    // 2, while a stored interest of 3 stays 3.
    if (t.multa <= 0)
        t.multa = t.multaPadrao;
    if (t.juros <= 0)
        t.juros = t.jurosPadrao;
    return t;
}

// Opens no transaction of its own, so MarcarDebitos can repeat it inside one unit. An unknown
// recno changes no row and is not reported.
void MarcarDebito(Connection& conexao, const QString& recno, bool marcar)
{
    conexao.execute("update recpag set anexado=" + ColocarAspas(marcar ? "C" : "") +
                    " where recno=" + ColocarAspas(recno));
}

void MarcarDebitos(Connection& conexao, const QStringList& recnos, bool marcar)
{
    RunInTransaction(conexao, [&] {
        for (const QString& recno : recnos)
            MarcarDebito(conexao, recno, marcar);
    });
}

QString SqlBoletosCliente(const QString& fantasia, const QString& documento)
{
    return "select recno,clienteconta,formapagamento from recpag where cliente=" + ColocarAspas(fantasia) +
           " and (Tipo=8 or Tipo=2)" +
           (documento.trimmed().isEmpty()
                ? QString()
                : " and documento like " + ColocarAspas(documento.trimmed() + "%")) +
           " order by DataVencimento";
}
