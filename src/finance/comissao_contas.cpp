/*
 * Drafts, checks and posts a salesperson's commission as a new recpag row. NovaComissao fills a
 * draft from the settings and the source entry, ValorComissao works out an amount, and
 * VerificarComissao weighs the finished draft without touching the database. LancarComissao does
 * not run VerificarComissao itself, so the caller has to do that first; it repeats only the search
 * of RecusaVendedor, this time under a named lock. The document number copied from the source
 * entry is the value that search relies on, along with the salesperson's name.
 */
#include "finance/comissao_contas.h"

#include "finance/identidade_recpag.h"

#include "core/business/dinheiro.h"
#include "core/db/trava_nomeada.h"
#include "core/text/conversoes.h"

#include "platform/sql/transaction.h"

#include <QDateTime>

namespace {

// An invalid date becomes the bare word null, unquoted, so an open commission stores SQL NULL as
// its payment date and not a text.
QString DataComissao(const QDate& d)
{
    return d.isValid() ? ColocarAspas(d.toString("yyyy-MM-dd")) : QStringLiteral("null");
}

} // namespace

// A missing settings row or source entry is no error: the fields it would fill stay empty, and
// VerificarComissao later refuses an empty account, form or plan. Salesperson and value are left
// for the caller.
Comissao NovaComissao(Connection& conexao, const QString& recnoOrigem, const QDate& hoje)
{
    Comissao c;
    const ResultSet cfg = conexao.query(
        "select ComissaoPrincipal,ComissaoSecundario,ComissaoForma,ComissaoConta from configpramvex limit 1");
    if (!cfg.rows.empty()) {
        c.principal = cfg.rows[0][0].value_or(QString());
        c.secundario = cfg.rows[0][1].value_or(QString());
        c.forma = cfg.rows[0][2].value_or(QString());
        c.conta = cfg.rows[0][3].value_or(QString());
    }
    const ResultSet o = conexao.query("select empresa,documento,datapagamento from recpag where recno=" +
                                      ColocarAspas(recnoOrigem));
    if (!o.rows.empty()) {
        c.empresa = o.rows[0][0].value_or(QString());
        c.documento = o.rows[0][1].value_or(QString());
        // Only a source entry with a payment date starts the commission as "NÃO"; for an open one
        // the field stays empty.
        if (o.rows[0][2] && !o.rows[0][2]->isEmpty())
            c.conciliado = "NÃO";
    }
    // With today as payment date the draft starts out paid; clearing that date is what makes
    // LancarComissao write it as kind "5".
    c.dataDocumento = c.dataVencimento = c.dataPagamento = hoje;
    return c;
}

double ValorComissao(const QString& base, const QString& percentual)
{
    // base × percent ÷ 100 worked out exactly and rounded once at the cent, halves up: 3 % of
    // 213,50 is 6,41, where the double product 6,40499… showed and posted 6,40.
    return RazaoMeioAcima(Dinheiro::deDouble(TextoParaValor(base)),
                          Dinheiro::deDouble(TextoParaValor(percentual)), Dinheiro::deInteiro(100), 2)
        .paraDouble();
}

// The search does not filter by kind, so any entry under that name and document refuses, not only
// a commission. A blank name gives no refusal here; VerificarComissao catches it.
QString RecusaVendedor(Connection& conexao, const QString& vendedor, const QString& documento)
{
    if (vendedor.trimmed().isEmpty())
        return {};
    const ResultSet r =
        conexao.query("select recno,cliente from recpag where cliente=" + ColocarAspas(vendedor) +
                      " and documento=" + ColocarAspas(documento) + " limit 1");
    if (r.rows.empty())
        return {};
    return " já existe comissão para " + r.rows[0][1].value_or(QString()) + " no registro [" +
           r.rows[0][0].value_or(QString()) +
           "] com este número de documento. Impossível realizar tarefa !!!";
}

// The tests run in a fixed order and the first that fails is returned, so one refusal and one
// control are reported at a time.
RecusaComissao VerificarComissao(const Comissao& c, double base, const QDate& hoje)
{
    // Without a payment date nothing counts as paid, so "SIM" is refused even when the value is
    // above zero.
    const double real = c.dataPagamento.isValid() ? c.valor : 0;
    const qint64 centavos = qRound64(c.valor * 100);
    if (c.conciliado == "SIM" && real <= 0)
        return {" evento Conciliado sem Data de Pagamento !!!", "DtPagamento"};
    if (c.dataPagamento.isValid() && c.dataPagamento > hoje)
        return {" data de Pagamento > que Data Atual !!!", "DtPagamento"};
    if (c.conta.trimmed().isEmpty())
        return {" conta de saque em branco !!!", "DBlConta"};
    if (!c.dataDocumento.isValid())
        return {" data do documento em branco !!!", "DtDocumento"};
    if (c.vendedor.trimmed().isEmpty())
        return {" nome do funcionário em branco !!!", "CbVendedor"};
    // Weighed in whole cents: 0,004 rounds to 0 and is refused, 0,005 or so counts as one cent.
    if (centavos <= 0)
        return {" valor da comissão deve ser maior que zero !!!", "Percentual"};
    // Both sides are in cents, so a value equal to the base passes.
    if (qRound64(base * 100) < centavos)
        return {" a comissão não pode ser maior que o valor base !!!", "Percentual"};
    if (c.tipoLancamento.trimmed().isEmpty())
        return {" tipo de lancamento errado !!!", "DBLancamento"};
    if (c.forma.trimmed().isEmpty())
        return {" Forma de pagamento em branco !!!", "DblForma"};
    if (c.secundario.trimmed().isEmpty())
        return {" Plano de contas em branco !!!", "DblSecundario"};
    if (c.principal.trimmed().isEmpty())
        return {" Centro de Resultado em Branco !!!", "DblPrincipal"};
    if (!c.dataVencimento.isValid())
        return {" Data Vencimento em Branco !!!", "DtVencimento"};
    // Both dates were found valid above, so this compares real days; the same day passes.
    if (c.dataDocumento > c.dataVencimento)
        return {" Data Vencimento Menor que a data do Documento !!!", "DtVencimento"};
    if (c.dataPagamento.isValid() && c.dataDocumento > c.dataPagamento)
        return {" Data Pagamento Menor que a data do Documento !!!", "DtPagamento"};
    return {};
}

QString LancarComissao(Connection& conexao, const Comissao& c, const QString& operador)
{
    PrepararIdRecpag(conexao);
    // Decides two columns together: a paid 6,41 is written with valorreal '6.41' and kind '6', an
    // open one with valorreal '0' and kind '5'.
    const bool paga = c.dataPagamento.isValid();
    // Written as the checks weighed it, in whole cents: a typed 1.000,004 on a base of 1.000,00
    // passed the check as 1.000,00 and must not be stored above the base.
    const QString valor = QString::number(CentavosMeioAcima(c.valor), 'f', 2);
    // Two posts of one salesperson on one document, from this form or from two workstations, come
    // one after the other: the second finds the first.
    const TravaNomeada trava(conexao, "comissao " + c.documento);
    // The lock object is a local of the function, so it outlives the transaction below, and the
    // next station's search runs after this row is committed.
    if (!trava.obtida())
        throw ComissaoRecusada(", o documento " + c.documento +
                               " está em uso em outra estação, tente outra vez !!!");
    // Has to come after the lock is held; searched earlier, two stations could both find nothing
    // and both insert.
    if (const QString recusa = RecusaVendedor(conexao, c.vendedor, c.documento); !recusa.isEmpty())
        throw ComissaoRecusada(recusa);
    return RunInTransaction(conexao, [&] {
        const qint64 id = ProximoIdRecpag(conexao);
        conexao.execute(
            "insert into recpag "
            "(empresa,id_recpag,documento,cliente,datadocumento,datavencimento,datapagamento,"
            "valorprevisto,valorreal,tipo,custoprincipal,custosecundario,formapagamento,"
            "clienteconta,tipolancamento,"
            "numerodocumento,historico,conciliado,operador,datahoraatualizado) values (" +
            ColocarAspas(c.empresa) + "," + QString::number(id) + "," + ColocarAspas(c.documento) + "," +
            ColocarAspas(c.vendedor.left(60)) + "," + DataComissao(c.dataDocumento) + "," +
            DataComissao(c.dataVencimento) + "," + DataComissao(c.dataPagamento) + "," + ColocarAspas(valor) +
            "," + ColocarAspas(paga ? valor : QStringLiteral("0")) + "," + (paga ? "'6'" : "'5'") + "," +
            ColocarAspas(c.principal) + "," + ColocarAspas(c.secundario) + "," + ColocarAspas(c.forma) + "," +
            ColocarAspas(c.conta) + "," + ColocarAspas(c.tipoLancamento) + "," +
            ColocarAspas(c.numeroDocumento) + "," + ColocarAspas(c.historico) + "," +
            ColocarAspas(c.conciliado) + "," + ColocarAspas(operador) + "," +
            ColocarAspas(QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss")) + ")");
        // Read on the same connection right after the insert. This is the row's recno, not the
        // id_recpag taken above.
        return QString::number(conexao.lastInsertId());
    });
}
