/*
 * Turns the typed criteria into three pieces of SQL text (join, condition, assignments) and
 * settles the matching recpag rows with them. ExecutarBaixaMultipla selects the keys first, then
 * updates them in batches and logs the run inside the same transaction. It does not consult
 * RecusaBaixa, so a caller has to ask that first: with an invalid due date the condition simply
 * loses that bound and reaches more entries.
 */
#include "finance/baixa_multipla_regras.h"

#include "core/db/activity_log.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

#include "platform/sql/transaction.h"

#include <QDateTime>
#include <QStringList>

namespace {

QString DataBaixa(const QDate& d)
{
    return ColocarAspas(d.toString("yyyy-MM-dd"));
}

// A null real value needs its own test, since in SQL null<=0 is not true and such entries would
// drop out of the selection.
const QString Aberta = QStringLiteral("(recpag.valorreal<=0 or recpag.valorreal is null)");

// The rows settled by one statement of the multiple settlement.
constexpr qsizetype ChavesPorInstrucao = 500;

} // namespace

QString TipoBaixado(const QString& tipo)
{
    if (tipo == "1")
        return "3";
    if (tipo == "2")
        return "4";
    if (tipo == "5")
        return "6";
    return {};
}

// The join and the activity term in CondicaoBaixa depend on the same two facts, kind "2" and a
// typed activity; if one changed alone, the condition could name a table that is not joined.
QString JuncaoBaixa(const CriteriosBaixa& c)
{
    return c.tipo == "2" && !c.atividade.isEmpty() ? "inner join cliente on recpag.cliente=cliente.fantasia"
                                                   : QString();
}

QString CondicaoBaixa(const CriteriosBaixa& c)
{
    QString s = Aberta + " and recpag.tipo=" + ColocarAspas(c.tipo);
    if (c.inicioVencimento.isValid())
        s += " and recpag.DataVencimento>=" + DataBaixa(c.inicioVencimento);
    if (c.fimVencimento.isValid())
        s += " and recpag.DataVencimento<=" + DataBaixa(c.fimVencimento);
    // An empty criterion adds no term, so it means no filter rather than an empty column.
    const auto termo = [&s](const QString& coluna, const QString& valor) {
        if (!valor.isEmpty())
            s += " and " + coluna + "=" + ColocarAspas(valor);
    };
    termo("recpag.Empresa", c.empresa);
    termo("recpag.FormaPagamento", c.formaPagamento);
    termo("recpag.Documento", c.documento);
    termo("recpag.Cliente", c.cliente);
    if (c.tipo == "2")
        termo("cliente.atividade", c.atividade);
    return s;
}

QString AtribuicoesBaixa(const CriteriosBaixa& c, const QString& agora)
{
    QString s = c.pagamento.isValid() ? "recpag.datapagamento=" + DataBaixa(c.pagamento)
                                      : QStringLiteral("recpag.datapagamento=recpag.datavencimento");
    s += " ,recpag.valorreal=recpag.valorprevisto";
    if (c.conciliado)
        s += " ,recpag.conciliado='SIM'";
    s += " ,recpag.operador=" + ColocarAspas(c.operador);
    s += " ,recpag.datahoraatualizado=" + ColocarAspas(agora);
    if (!c.conta.isEmpty())
        s += " ,recpag.clienteconta=" + ColocarAspas(c.conta);
    if (!c.tipoLancamento.isEmpty())
        s += " ,recpag.tipolancamento=" + ColocarAspas(c.tipoLancamento);
    if (!c.forma.isEmpty())
        s += " ,recpag.formapagamento=" + ColocarAspas(c.forma);
    s += " ,recpag.tipo=" + ColocarAspas(TipoBaixado(c.tipo));
    return s;
}

// The first failing check gives the answer. A payment dated `hoje` passes and the next day is
// refused; no payment date passes too, as AtribuicoesBaixa then uses the due date.
QString RecusaBaixa(const CriteriosBaixa& c, const QDate& hoje)
{
    if (!c.inicioVencimento.isValid() || !c.fimVencimento.isValid())
        return NomeUsuario + ", a Data do Vencimento não pode Ficar em Branco !!!";
    if (c.pagamento.isValid() && c.pagamento > hoje)
        return NomeUsuario + ", a Data do Pagamento não pode ser maior que a data de Hoje !!!";
    if (TipoBaixado(c.tipo).isEmpty())
        return NomeUsuario + ", tipo de lançamento sem baixa múltipla !!!";
    return {};
}

int ExecutarBaixaMultipla(Connection& conexao, const CriteriosBaixa& c)
{
    // Taken once, so that all batches of a run carry the same time.
    const QString agora = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
    const QString juncao = JuncaoBaixa(c);
    const QString condicao = CondicaoBaixa(c);
    const QString atribuicoes = AtribuicoesBaixa(c, agora);
    return RunInTransaction(conexao, [&] {
        const ResultSet r = conexao.query("select recpag.recno from recpag " + juncao + " where " + condicao);
        // The rows found are settled a few hundred keys a statement, each only while it is still
        // open and of the kind selected: a row another workstation settled, set down as lost
        // (kind "8", real value 0) or as not to be paid (kind "7") after the select is left as it is.
        const QString aberta = Aberta + " and recpag.tipo=" + ColocarAspas(c.tipo);
        int baixados = 0;
        QStringList chaves;
        // The early return covers a last call with nothing left: an empty list would produce "in
        // ()", which the server rejects.
        const auto baixar = [&] {
            if (chaves.isEmpty())
                return;
            baixados += static_cast<int>(conexao.execute("update recpag set " + atribuicoes +
                                                         " where recpag.recno in (" + chaves.join(',') +
                                                         ") and " + aberta));
            chaves.clear();
        };
        for (const auto& linha : r.rows) {
            const QString recno = linha[0].value_or(QString());
            if (recno.isEmpty())
                continue;
            chaves << ColocarAspas(recno);
            if (chaves.size() == ChavesPorInstrucao)
                baixar();
        }
        // Settles the remainder: 1200 keys go as 500, 500 and, here, 200.
        baixar();
        // The log text shows the run as one joined update with the number settled, not the batches
        // that were sent.
        GravarLogNaUnidade(conexao, "Baixa Multipla",
                           "update recpag " + juncao + " set " + atribuicoes + " where " + condicao +
                               " ( Qtde=" + QString::number(baixados) + " )");
        return baixados;
    });
}
