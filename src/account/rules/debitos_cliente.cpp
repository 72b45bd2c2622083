/*
 * Reads a customer's open and blacklisted entries from recpag, words their status, finds the
 * late-payment rates that apply and flags entries. The functions share no state: each works on the
 * connection it is given, and the recno loaded by DebitosCliente is what MarcarDebito takes to
 * find the row.
 */
#include "account/rules/debitos_cliente.h"

#include "core/text/conversoes.h"

// Type "8" is tested before the dates, so it wins even over an entry not yet due. An entry whose
// due date could not be read compares as earlier than today and comes out as "Vencido".
QString SituacaoDebito(const DebitoCliente& d, const QDate& hoje)
{
    if (d.tipo == "8")
        return "Lista Negra";
    if (d.vencimento > hoje)
        return "A Vencer";
    if (d.vencimento == hoje)
        return "Vence Hoje";
    return "Vencido";
}

std::vector<DebitoCliente> DebitosCliente(Connection& conexao, const QString& fantasia)
{
    std::vector<DebitoCliente> saida;
    const ResultSet r =
        conexao.query("select recno,documento,formapagamento,tipo,anexado,datadocumento,datavencimento,"
                      "valorprevisto from recpag where cliente=" +
                      ColocarAspas(fantasia) + " and tipo in ('8','2') order by datavencimento,recno");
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
    if (r.rows.empty())
        return t;
    t.existe = true;
    t.multa = r.rows[0][0].value_or("0").toDouble();
    t.juros = r.rows[0][1].value_or("0").toDouble();
    t.diasCarencia = r.rows[0][2].value_or("0").toInt();
    // Each rate falls back on its own: a customer with multa 2 and juros 0 keeps the 2 and takes
    // only juros from configpramvex. The grace days have no such fallback.
    if (t.multa <= 0 || t.juros <= 0) {
        const ResultSet c = conexao.query("select MultaAtraso,JurosMora from configpramvex limit 1");
        if (!c.rows.empty()) {
            if (t.multa <= 0)
                t.multa = c.rows[0][0].value_or("0").toDouble();
            if (t.juros <= 0)
                t.juros = c.rows[0][1].value_or("0").toDouble();
        }
    }
    return t;
}

void MarcarDebito(Connection& conexao, const QString& recno, bool marcar)
{
    conexao.execute("update recpag set anexado=" + ColocarAspas(marcar ? "C" : "") +
                    " where recno=" + ColocarAspas(recno));
}
