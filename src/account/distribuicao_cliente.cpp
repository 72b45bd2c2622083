/*
 * Replaces one or several open receivables of a customer with a plan of new instalments, some of
 * them possibly paid at once. While the plan is edited, the two Digitar functions keep payment
 * date and paid amount in step, DividirParcelaCartao spreads a card row over its terms, and
 * ValorRestante tells what is still to be distributed. The plan is kept between steps in a scratch
 * table of the machine. ExecutarDistribuicao accepts only a plan with nothing left over, checks
 * every instalment again and then writes everything in one unit, handing back the receipt rows for
 * the caller to store.
 */
#include "account/distribuicao_cliente.h"

#include "core/business/cartao.h"
#include "core/business/dinheiro.h"
#include "core/db/activity_log.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

#include "platform/sql/transaction.h"

namespace {

QString DiaPlano(const QDate& d)
{
    return d.toString("dd/MM/yyyy");
}

QString Dois(double v)
{
    return QString::number(v, 'f', 2);
}

} // namespace

// Stops at the first rule broken and returns its message with the column concerned. An accepted
// instalment is also changed: its card fee is recalculated from the payment form, so a caller that
// needs the previous fee must save it first.
RecusaParcela ChecarParcela(Connection& conexao, ParcelaDistribuida& p, const QDate& hoje)
{
    const QString& u = NomeUsuario;
    if (p.previsto <= 0)
        return {u + ", Valor Previsto não pode ser <= Zero !!!", "VALORPREVISTO"};
    if (!p.vencimento.isValid())
        return {u + ", Data de Vencimento não pode ficar em Branco !!!", "DATAVENCIMENTO"};
    if (p.vencimento < hoje)
        return {u + ", Data de Vencimento não pode ser menor que a data de hoje !!!", "DATAVENCIMENTO"};
    if (p.pagamento.isValid()) {
        if (p.conta.trimmed().isEmpty())
            return {u + ", é necessário definir a conta Corrente para Registros com Valor Pago !!!",
                    "clienteconta"};
        // Only a date before today is refused. The rows of DividirParcelaCartao carry a future
        // payment date, and an upper limit here would reject them; DigitarDataPagamento applies
        // that limit to typed dates.
        if (p.pagamento < hoje)
            return {u + ", a data de Pagamento não pode ser menor que a data de hoje  !!!", "DATAPAGAMENTO"};
    }
    // A filled account must exist even on an unpaid instalment; a blank one gets this far only
    // when there is no payment date.
    if (!p.conta.trimmed().isEmpty() &&
        conexao
            .query("select clienteconta from conta where clienteconta=" + ColocarAspas(p.conta) + " limit 1")
            .rows.empty())
        return {u + ", Conta de Depósito não encontrada !!!", "clienteconta"};
    if (p.forma.trimmed().isEmpty())
        return {u + ", Forma de Pagamento não pode ficar em Branco !!!", "formapagamento"};
    const auto forma = LerFormaPagamentoConta(conexao, p.forma);
    if (!forma)
        return {u + ", Forma de Pagamento [" + p.forma + "] não encontrada !!!", "formapagamento"};
    // The fee is a percentage of the amount paid, not of the amount planned: 200.00 paid at 3
    // percent gives 6.00, and an unpaid instalment has none.
    p.taxaCartao = p.pago > 0 ? Centavos(p.pago * forma->administracao / 100.0) : 0;
    return {};
}

// Every path that does not accept the date clears the paid amount as well, so no amount is left
// without its date.
AvisoParcela DigitarDataPagamento(ParcelaDistribuida& p, const QString& texto, const QDate& hoje)
{
    const QString limpo = texto.trimmed();
    // An empty mask ("  /  /    ") clears the date.
    if (limpo.isEmpty() || texto.startsWith(' ') || QString(limpo).remove('/').trimmed().isEmpty()) {
        p.pagamento = {};
        p.pago = 0;
        return {};
    }
    QDate data = QDate::fromString(texto.trimmed(), "dd/MM/yyyy");
    if (!data.isValid()) {
        // Two-digit years are read in the 1900s by Qt: 05/03/24 first becomes 1924 and is then
        // moved to 2024.
        data = QDate::fromString(texto.trimmed(), "dd/MM/yy");
        if (data.isValid() && data.year() < 2000)
            data = data.addYears(100);
    }
    if (!data.isValid()) {
        p.pagamento = {};
        p.pago = 0;
        return {"Data Invalida !!!", "Atenção", "OK"};
    }
    if (data > hoje) {
        p.pagamento = {};
        p.pago = 0;
        return {NomeUsuario + ", a Data do Pagamento não pode ser maior que a data de hoje !!!", "Atenção",
                "OK"};
    }
    p.pagamento = data;
    // A paid amount already typed is kept; only a zero is filled with the planned amount.
    if (p.pago == 0)
        p.pago = p.previsto;
    return {};
}

// The counterpart of DigitarDataPagamento: a positive amount without a date is dated today, and
// zero or less removes both.
AvisoParcela DigitarValorPago(ParcelaDistribuida& p, double valor, const QDate& hoje)
{
    p.pago = Centavos(valor);
    if (p.pago > 0 && !p.pagamento.isValid())
        p.pagamento = hoje;
    if (p.pago <= 0) {
        p.pagamento = {};
        p.pago = 0;
    }
    // The message only informs: with 80.00 planned and 100.00 paid it shows a change of 20,00, and
    // the instalment keeps the 100.00.
    if (p.pago > p.previsto)
        return {" Troco = " + DinheiroConta(p.pago - p.previsto), "Troco...", "ERRO"};
    return {};
}

std::vector<ParcelaDistribuida> DividirParcelaCartao(const ParcelaDistribuida& p,
                                                     const FormaPagamentoConta& forma)
{
    if (forma.qtdeDiv <= 1)
        return {p};
    std::vector<int> prazos;
    // Unused terms are stored as 0 and skipped, so each remaining term yields one row.
    for (int prazo : forma.prazos)
        if (prazo > 0)
            prazos.push_back(prazo);
    if (prazos.empty())
        return {p};
    // Each share, of the amount and of the row's fee, to the cent; the last takes what the cents
    // leave, so the shares add up to the row and its fee.
    const double taxaLinha = Centavos(p.previsto * forma.administracao / 100.0);
    // The divisor is the form's number of instalments, not the number of terms found. For 100.00
    // in 3 with terms 30, 60 and 90 the rows are 33.33, 33.33 and 33.34.
    const int n = forma.qtdeDiv;
    std::vector<ParcelaDistribuida> saida;
    for (std::size_t i = 0; i < prazos.size(); ++i) {
        ParcelaDistribuida q = p;
        q.vencimento = p.vencimento.addDays(prazos[i]);
        // A payment date equal to the due date makes each share count as paid, so
        // ExecutarDistribuicao writes it as settled even though the date lies ahead.
        q.pagamento = q.vencimento;
        // The terms of a form hold at most qtdediv instalments; with fewer terms than that each
        // keeps its share and none takes the cents of the rest.
        const bool ultima = i + 1 == prazos.size() && static_cast<int>(prazos.size()) == n;
        const int k = ultima ? n : 1;
        q.previsto = ParteEmCentavos(p.previsto, n, k);
        q.pago = q.previsto;
        // This kind is what tells ExecutarDistribuicao to keep the fee share computed here instead
        // of a fee recalculated per row.
        q.tipoLancamento = TipoParcelaDividida;
        // A paid row needs a deposit account, so a form without one gives rows that ChecarParcela
        // refuses.
        q.conta = forma.clienteConta;
        q.taxaCartao = ParteEmCentavos(taxaLinha, n, k);
        saida.push_back(q);
    }
    return saida;
}

// A paid instalment counts with its paid amount and the others with the planned one: 150.00 less
// 50.00 paid and 60.00 planned leaves 40.00. Paying more than is due gives 0, not a negative rest.
// Rounding to the cent also lets the caller compare the result with 0 exactly.
double ValorRestante(double valorAtual, const std::vector<ParcelaDistribuida>& parcelas)
{
    double soma = 0;
    for (const auto& p : parcelas)
        soma += p.pagamento.isValid() && p.pago > 0 ? p.pago : p.previsto;
    return std::max(0.0, Centavos(valorAtual - soma));
}

void GravarPlanoDistribuicao(Connection& tmp, const QString& maquina,
                             const std::vector<ParcelaDistribuida>& parcelas)
{
    const QString tabela = "temppagar" + maquina;
    // Emptying and refilling are one unit, so a failed insert does not leave half a plan. The rows
    // go in plan order, which LerPlanoDistribuicao recovers by sorting on recno.
    RunInTransaction(tmp, [&] {
        tmp.execute("delete from " + tabela);
        for (const auto& p : parcelas)
            tmp.execute(
                "insert into " + tabela +
                " (DATAVENCIMENTO,VALORPREVISTO,DATAPAGAMENTO,VALORREAL,formapagamento,numerodocumento,"
                "clienteconta,documento,tipolancamento,taxacartao) VALUES (" +
                DataSqlConta(p.vencimento) + "," + NumeroSqlConta(p.previsto) + "," +
                DataSqlConta(p.pagamento) + "," + NumeroSqlConta(p.pago) + "," +
                ListaAspas({p.forma, p.referencia, p.conta, p.documento, p.tipoLancamento}) + "," +
                NumeroSqlConta(p.taxaCartao) + ")");
    });
}

std::vector<ParcelaDistribuida> LerPlanoDistribuicao(Connection& tmp, const QString& maquina)
{
    std::vector<ParcelaDistribuida> plano;
    const ResultSet r = tmp.query(
        "select DATAVENCIMENTO,VALORPREVISTO,DATAPAGAMENTO,VALORREAL,formapagamento,numerodocumento,"
        "clienteconta,documento,tipolancamento,taxacartao from temppagar" +
        maquina + " order by recno");
    for (const auto& l : r.rows) {
        // A null column becomes an empty text, which then reads as an invalid date or as 0; an
        // instalment without payment comes back that way.
        const auto texto = [&](int c) { return l[c].value_or(QString()); };
        ParcelaDistribuida p;
        p.vencimento = QDate::fromString(texto(0), "yyyy-MM-dd");
        p.previsto = Centavos(texto(1).toDouble());
        p.pagamento = QDate::fromString(texto(2), "yyyy-MM-dd");
        p.pago = Centavos(texto(3).toDouble());
        p.forma = texto(4);
        p.referencia = texto(5);
        p.conta = texto(6);
        p.documento = texto(7);
        p.tipoLancamento = texto(8).isEmpty() ? QString("NORMAL") : texto(8);
        p.taxaCartao = Centavos(texto(9).toDouble());
        plano.push_back(p);
    }
    return plano;
}

double ValorAtualizadoMarcados(Connection& conexao, const QStringList& marcados, const QDate& hoje,
                               double multa, double juros, int diasCarencia)
{
    double total = 0;
    for (const auto& recno : marcados) {
        const ResultSet r = conexao.query("select valorprevisto,datavencimento from recpag where recno=" +
                                          ColocarAspas(recno));
        // An entry that no longer exists adds nothing here; ExecutarDistribuicao is where it
        // causes a refusal.
        if (r.rows.empty())
            continue;
        total += ValorAtualizadoEntrada(r.rows[0][0].value_or("0").toDouble(),
                                        QDate::fromString(r.rows[0][1].value_or(QString()), "yyyy-MM-dd"),
                                        hoje, multa, juros, diasCarencia);
    }
    return Centavos(total);
}

ResultadoDistribuicao ExecutarDistribuicao(Connection& conexao, const DistribuicaoCliente& d)
{
    ResultadoDistribuicao res;
    const ContextoConta& c = d.contexto;
    // Also guarantees at least one marked entry, which the use of the last entry below depends on.
    // All three conditions share one message.
    if (d.marcados.isEmpty() || d.parcelas.empty() || ValorRestante(d.valorAtual, d.parcelas) != 0) {
        res.recusa = NomeUsuario + ", ainda há valor a distribuir !!!";
        return res;
    }
    // Works on a copy because ChecarParcela writes the fee into the instalment.
    std::vector<ParcelaDistribuida> parcelas = d.parcelas;
    for (auto& p : parcelas) {
        // Saved before the check overwrites it with a fee worked out from the row alone.
        const double taxaDaDivisao = p.taxaCartao;
        if (const auto r = ChecarParcela(conexao, p, c.hoje); !r.vazia()) {
            res.recusa = r.mensagem;
            return res;
        }
        // A card instalment keeps its share of the split row's fee: the shares add up to it.
        if (p.tipoLancamento == TipoParcelaDividida)
            p.taxaCartao = taxaDaDivisao;
    }
    // One moment is formatted once and used for all receivables written, so they carry the same
    // update time.
    const QString agora = ColocarAspas(c.agora.toString("yyyy-MM-dd HH:mm:ss"));

    RunInTransaction(conexao, [&] {
        // The result is built from scratch inside the block, so a repeated run could not count
        // receipts or totals twice.
        res = {};
        // Every entry the plan replaces, locked and still open; another workstation that settled
        // one of them first wins, and nothing here is written.
        std::vector<EntradaConta> entradas;
        for (const auto& recno : d.marcados) {
            const auto e = LerEntradaConta(conexao, recno);
            if (!e || !e->aberta()) {
                // Nothing has been written yet at this point, so leaving the block normally
                // changes no data and the caller sees only the refusal.
                res.recusa = RecusaEntradaFechada();
                return;
            }
            entradas.push_back(*e);
        }
        // The last marked entry is the model for the new ones: company, cost centres, history text
        // and document base come from it, even when several are replaced.
        const EntradaConta& atual = entradas.back();
        QString historico = "Venc:" + DiaPlano(atual.vencimento) + " Vl:" + Dois(atual.valor) +
                            " Doc:" + atual.documento + " Forma:" + atual.forma + "\r\n";
        // A single entry is removed and the instalments take its place. With several, the
        // originals stay and are settled further down.
        if (!d.varias)
            conexao.execute("delete from recpag where recno=" + ColocarAspas(atual.recno));
        for (std::size_t i = 0; i < parcelas.size(); ++i) {
            const ParcelaDistribuida& p = parcelas[i];
            const int n = static_cast<int>(i) + 1;
            const bool paga = p.pagamento.isValid();
            // This form, such as 123D1, goes to the log, the receipts and the cash row; the
            // receivable itself is stored with a two-digit number, 123D01.
            const QString docN = atual.documento + "D" + QString::number(n);
            if (paga)
                historico += " Venc:" + DiaPlano(p.vencimento) + "   Vl:" + Dois(p.previsto) +
                             "  Doc:" + docN + "  Pag:" + DiaPlano(p.pagamento) + " Vl  :" + Dois(p.pago) +
                             " Forma:" + p.forma + "\r\n";
            else
                historico += " Venc:" + DiaPlano(p.vencimento) + "   Vl:" + Dois(p.previsto) +
                             "  Doc:" + docN + " Forma:" + p.forma + "\r\n";
            // The total is what the customer paid, before the card fee is taken off.
            if (paga)
                res.totalPago += p.pago;
            QString tipoLancamento = d.varias ? "DISTRIBUIDOR" : "NORMAL";
            if (!p.tipoLancamento.isEmpty() && p.tipoLancamento.toUpper() != "NORMAL")
                tipoLancamento = p.tipoLancamento;
            // An unpaid instalment for the full amount only moves the due date, so it keeps the
            // original document date. With an entry of 100.00, an unpaid 100.00 keeps it and an
            // unpaid 50.00 is dated today, unless manterDataDocumento is set.
            const QDate emissao =
                (!paga && Centavos(p.previsto) == Centavos(atual.valor)) || d.manterDataDocumento
                    ? atual.emissao
                    : c.hoje;
            // Paid instalments are stored as kind "4" and the others as "2", which aberta()
            // accepts, so they can be settled or distributed later. The real value is net of the
            // fee: 200.00 paid with a fee of 6.00 stores 194.00. Cutting the base document to 17
            // characters leaves room for "D" and two digits within 20.
            conexao.execute(
                "insert into recpag "
                "(empresa,custosecundario,custoprincipal,historico,tipolancamento,tipo,documento,"
                "datadocumento,formapagamento,clienteconta,cliente,conciliado,datavencimento,valorprevisto,"
                "datapagamento,valorreal,operador,datahoraatualizado,numerodocumento) VALUES (" +
                ColocarAspas(atual.empresa) + "," + ColocarAspas(atual.custoSecundario) + "," +
                ColocarAspas(atual.custoPrincipal) + "," + ColocarAspas(atual.historico) + "," +
                ColocarAspas(tipoLancamento) + "," + ColocarAspas(paga ? "4" : "2") + "," +
                ColocarAspas(atual.documento.left(17) + "D" + QString::number(n).rightJustified(2, '0')) +
                "," + DataSqlConta(emissao) + "," + ColocarAspas(p.forma) + "," + ColocarAspas(p.conta) +
                "," + ColocarAspas(c.fantasia) + ",'NÃO'," + DataSqlConta(p.vencimento) + "," +
                NumeroSqlConta(p.previsto) + "," + DataSqlConta(p.pagamento) + "," +
                NumeroSqlConta(paga ? p.pago - p.taxaCartao : 0) + "," + ColocarAspas(c.operador) + "," +
                agora + "," + ColocarAspas(p.referencia) + ")");
            if (paga && p.pago > 0) {
                // A fee that cannot be recorded throws, so the unit is undone instead of leaving a
                // net value without its fee row. The amounts are passed as text with a decimal
                // comma.
                if (c.cartaoPrincipal &&
                    !LancarTaxaCartao(atual.documento, atual.empresa, c.fantasia, p.forma,
                                      DiaPlano(p.vencimento), p.conta,
                                      QString::number(p.taxaCartao, 'f', 2).replace('.', ','),
                                      QString::number(p.pago, 'f', 2).replace('.', ','), false))
                    throw SqlError(0, "taxa de cartão não gravada: " + atual.documento);
                // The receipt shows the amount less the fee, while the cash row below takes the
                // full amount received.
                res.recibo.push_back({docN, c.hoje, p.vencimento, p.pago - p.taxaCartao, "DISTRIBUIDOR"});
                LancarRecebimentoConta(conexao, c, docN, p.pago, p.forma);
            } else if (!paga) {
                // One unpaid instalment is enough to flag an extension. These rows go to their own
                // receipt list, under the instalment's document if it has one, otherwise the
                // entry's.
                res.prorrogacao = true;
                res.reciboProrrogacao.push_back({p.documento.isEmpty() ? atual.documento : p.documento,
                                                 c.hoje, p.vencimento, p.previsto, "DISTRIBUIDOR"});
            }
        }
        // Logged through the same connection, so the log row stands or falls with the receivables
        // it describes.
        GravarLogNaUnidade(conexao, "Distribuir", historico);
        if (d.varias) {
            QString linhas;
            for (const auto& e : entradas) {
                // Settled at the amount the plan counted for it (ValorAtualizadoMarcados): within
                // the customer's grace days its plain amount, past them with fine and interest.
                const double atualizado = Centavos(
                    ValorAtualizadoEntrada(e.valor, e.vencimento, c.hoje, d.multa, d.juros, d.diasCarencia));
                // Charges count only when a rate is set, the entry is overdue and the updated
                // amount differs to the cent. Otherwise the update copies valorprevisto within the
                // database, so the stored amount is carried over unchanged.
                const bool encargos =
                    (d.multa > 0 || d.juros > 0) && e.vencimento < c.hoje && Centavos(e.valor) != atualizado;
                const double valor = encargos ? atualizado : e.valor;
                res.recibo.push_back({e.documento, e.emissao, e.vencimento, valor, "DISTRIBUIDO"});
                // Kind 4 makes aberta() false, so another workstation that tries to settle or
                // distribute the entry afterwards is refused.
                conexao.execute("update recpag set datapagamento=" + DataSqlConta(c.hoje) + ",valorreal=" +
                                (encargos ? NumeroSqlConta(valor) : QStringLiteral("valorprevisto")) +
                                ",tipo=4,tipolancamento='DISTRIBUIDO',operador=" + ColocarAspas(c.operador) +
                                ",datahoraatualizado=" + agora + " where recno=" + ColocarAspas(e.recno));
                linhas += "Documento:" + e.documento + " Vencimento:" + DiaPlano(e.vencimento) +
                          " Previsto:" + Dois(e.valor) + " Real:" + Dois(valor) + "\r\n";
            }
            if (!linhas.isEmpty())
                GravarLogNaUnidade(conexao, "Baixa Pagamento", linhas + "Cliente:" + c.fantasia);
        }
        // Removes the binary fractions that adding the paid amounts can leave.
        res.totalPago = Centavos(res.totalPago);
    });
    return res;
}
