/*
 * Simulates and posts the custody of receivables, and moves single entries into and out of lost
 * funds and not to be paid. The writes follow one path: open a unit of work, read the entry
 * locked, compare it with what the screen showed, then update. SimularCustodia has to run before
 * ExecutarCustodia, which takes the dates and values stored in the rows as they stand. The single
 * changes share MudarTipo and differ in the columns they set and the log texts.
 */
#include "finance/custodia_contas.h"

#include "core/business/dinheiro.h"

#include "core/db/activity_log.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

#include "platform/sql/transaction.h"

#include <QDateTime>
#include <cmath>
#include <functional>

namespace {

double CentavosCustodia(double v)
{
    return CentavosMeioAcima(v);
}

// One locked reading serves three uses: the comparison with the screen, the choice of the new kind
// and the log text.
struct EntradaLog
{
    QString cliente, tipo;
    double previsto = 0, real = 0;
    bool existe = false;
};

// The entry as it now stands, locked until the unit ends.
EntradaLog LerTravado(Connection& conexao, const QString& recno)
{
    // The row lock lasts only as long as the surrounding transaction, so this must be called
    // inside RunInTransaction.
    const ResultSet r = conexao.query("select cliente,valorprevisto,valorreal,tipo from recpag where recno=" +
                                      ColocarAspas(recno) + " for update");
    EntradaLog e;
    if (r.rows.empty())
        return e;
    e.existe = true;
    e.cliente = r.rows[0][0].value_or(QString());
    e.previsto = r.rows[0][1].value_or("0").toDouble();
    e.real = r.rows[0][2].value_or("0").toDouble();
    e.tipo = r.rows[0][3].value_or(QString()).trimmed();
    return e;
}

// Whether the entry still holds the kind and paid value the screen showed, compared in cents.
bool ComoMostrado(const EntradaLog& e, const EstadoMostrado& m)
{
    // A stored 10.004 and a shown 10.00 both give 1000 cents and match. Only kind and paid value
    // count: a changed due date or expected value does not refuse.
    return e.tipo == m.tipo.trimmed() && std::llround(e.real * 100) == std::llround(m.valorReal * 100);
}

QString DetalheLog(const QString& quem, const EntradaLog& e)
{
    // Money in the system's texts: "." for thousands, "," for the cents.
    return quem + "=" + e.cliente + " Valor=" + TextoDinheiro(e.previsto);
}

QString AgoraCustodia()
{
    return ColocarAspas(QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss"));
}

// One kind change with its log row.
void MudarTipo(Connection& conexao, const QString& recno, const EstadoMostrado& mostrado,
               const QString& operacao, const QString& quem,
               const std::function<QString(const EntradaLog&)>& atribuicoes)
{
    RunInTransaction(conexao, [&] {
        const EntradaLog e = LerTravado(conexao, recno);
        // An entry that is gone ends the call quietly, with no update and no log row.
        if (!e.existe)
            return;
        if (!ComoMostrado(e, mostrado))
            throw MudancaRecusada(NomeUsuario + ", este lançamento foi baixado ou alterado em outra estação, "
                                                "nada foi alterado, verifique !!!");
        // The callback supplies the first assignments of the set list, without a trailing comma,
        // and sees the entry as it was before the update.
        conexao.execute("update recpag set " + atribuicoes(e) + ",operador=" + ColocarAspas(NomeUsuario) +
                        ",datahoraatualizado=" + AgoraCustodia() + " where recno=" + ColocarAspas(recno));
        GravarLogNaUnidade(conexao, operacao, DetalheLog(quem, e));
    });
}

} // namespace

TotaisCustodia SimularCustodia(std::vector<LinhaCustodia>& linhas, const QDate& dataCustodia, double taxaMes)
{
    TotaisCustodia t;
    // 3 per cent a month gives 0.1 per cent a day, whatever the length of the month.
    const double diaria = taxaMes / 30;
    for (LinhaCustodia& l : linhas) {
        t.bruto += l.valorPrevisto;
        l.dataCustodia = dataCustodia;
        // Negative when the row is due after the custody date, which is what makes the value
        // shrink. An invalid date gives 0 days and leaves the value undiscounted.
        const qint64 dias = l.dataVencimento.daysTo(dataCustodia);
        // Simple interest: 1000.00 at 3 per cent a month, due 30 days after custody, gives 1000 -
        // 30 × 10 × 0.1 = 970.00; due 10 days before, 1010.00.
        l.valorCustodia = CentavosCustodia(l.valorPrevisto + dias * l.valorPrevisto / 100 * diaria);
        // Adds the value already brought to cents, so the net total agrees with the values
        // ExecutarCustodia writes row by row.
        t.liquido += l.valorCustodia;
    }
    t.bruto = CentavosCustodia(t.bruto);
    t.liquido = CentavosCustodia(t.liquido);
    // Negative when the rows due before the custody date gain more than the others lose.
    t.perda = CentavosCustodia(t.bruto - t.liquido);
    return t;
}

// ExecutarCustodia does not repeat this test, so it belongs before a row is added to the custody.
QString RecusaCustodia(const QString& tipoLancamento, const QString& conciliado)
{
    if (tipoLancamento.trimmed() == "DISTRIBUIDO")
        return NomeUsuario + " não é possível fazer Custódia de lançamentos do tipo Distribuído !!!";
    if (conciliado.trimmed() == "SIM")
        return NomeUsuario + " não é possível fazer Custódia de lançamentos Conciliados !!!";
    return {};
}

int ExecutarCustodia(Connection& conexao, const std::vector<LinhaCustodia>& linhas, const QString& conta,
                     const QString& forma, const QString& operador)
{
    // All rows share one transaction: a refusal at the third row also undoes the two already
    // updated.
    return RunInTransaction(conexao, [&] {
        int feitas = 0;
        for (const LinhaCustodia& l : linhas) {
            const EntradaLog e = LerTravado(conexao, l.recno);
            if (!e.existe)
                continue;
            if (!ComoMostrado(e, l.mostrado))
                throw MudancaRecusada(NomeUsuario + ", o lançamento [" + l.documento +
                                      "] foi baixado ou alterado em outra estação desde que a custódia foi "
                                      "preparada, custódia não executada !!!");
            // Counts the rows the update reports, so the total returned comes from the database
            // and not from the size of the list.
            feitas += static_cast<int>(conexao.execute(
                "update recpag set tipo='4',datapagamento=" +
                ColocarAspas(l.dataCustodia.toString("yyyy-MM-dd")) +
                ",valorreal=" + ColocarAspas(QString::number(l.valorCustodia, 'f', 2)) +
                ",clienteconta=" + ColocarAspas(conta) + ",formapagamento=" + ColocarAspas(forma) +
                ",operador=" + ColocarAspas(operador) + ",datahoraatualizado=" + AgoraCustodia() +
                " where recno=" + ColocarAspas(l.recno)));
        }
        return feitas;
    });
}

void EnviarPerdido(Connection& conexao, const QString& recno, const EstadoMostrado& mostrado)
{
    // Wipes the paid value and the payment date, so an entry sent this way returns as "2" unless a
    // value is stored meanwhile.
    MudarTipo(conexao, recno, mostrado, "Fundos Perdidos Envio", "Cliente",
              [](const EntradaLog&) { return QStringLiteral("tipo='8',valorreal=0,datapagamento=null"); });
}

QString AtivarPerdido(Connection& conexao, const QString& recno, const EstadoMostrado& mostrado)
{
    QString tipo;
    MudarTipo(conexao, recno, mostrado, "Fundos Perdidos Ativado", "Cliente", [&tipo](const EntradaLog& e) {
        // Decided from the locked row: a paid value of 50.00 gives "4", zero gives "2". The
        // captured variable is set only when this runs, so AtivarPerdido returns an empty text for
        // an entry that is gone.
        tipo = e.real > 0 ? "4" : "2";
        return "tipo=" + ColocarAspas(tipo);
    });
    return tipo;
}

void NaoPagar(Connection& conexao, const QString& recno, const EstadoMostrado& mostrado)
{
    // Only the kind moves; values and dates stay, so AtivarNaoPagar can bring the entry back by
    // setting the kind alone.
    MudarTipo(conexao, recno, mostrado, "Contas não pagar", "Fornecedor",
              [](const EntradaLog&) { return QStringLiteral("tipo='7'"); });
}

void AtivarNaoPagar(Connection& conexao, const QString& recno, const EstadoMostrado& mostrado)
{
    MudarTipo(conexao, recno, mostrado, "Contas não pagas ativada", "Fornecedor",
              [](const EntradaLog&) { return QStringLiteral("tipo='1'"); });
}
