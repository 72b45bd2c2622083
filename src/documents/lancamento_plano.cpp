// F8 of the payment-plan screen: the plan's rows become receivables or payables (`recpag`) and
// cash rows (`caixa`), all in one unit of work. The customer's row is locked before its open
// receivables are summed, so a second workstation posting for the same customer waits and then
// sees the first one's rows when it checks the limit.

#include "documents/plano_pagamento.h"

#include "core/business/cartao.h"
#include "core/text/conversoes.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

#include <cmath>

namespace {

// An invalid date becomes an unquoted null, so the column gets SQL NULL and not a text. This is
// how an instalment without payment date is stored.
QString DataPlanoSql(const QDate& data)
{
    return data.isValid() ? ColocarAspas(data.toString("yyyy-MM-dd")) : QStringLiteral("null");
}

// Half to even at 4 decimals, as the posting has always rounded.
double Arredondar4Par(double valor)
{
    const double escala = valor * 10000;
    const double r = std::nearbyint(escala); // default rounding mode: to nearest, ties to even
    return std::abs(escala - r) < 1e-6 ? r / 10000 : std::round(escala) / 10000;
}

// Only the presence of a row matters, so callers pass a query limited to one.
bool Existe(Connection& rede, const QString& sql)
{
    return !rede.query(sql).rows.empty();
}

// For messages only: 1234.5 becomes "1234,50". Amounts inside SQL go through ValorSql.
QString Numero(double valor)
{
    return QString::number(valor, 'f', 2).replace('.', ',');
}

} // namespace

// Returns whether the customer has a limit at all, not whether the credit is enough; the caller
// compares disponivel itself. False therefore means that no control applies. With bloquear the
// selects take row locks, which last only as long as the caller's open transaction.
bool CreditoDisponivel(Connection& rede, const QString& cliente, double& limite, double& disponivel,
                       bool bloquear)
{
    const QString trava = bloquear ? QStringLiteral(" for update") : QString();
    const ResultSet c =
        rede.query("select LimiteCredito from cliente where fantasia=" + ColocarAspas(cliente) + trava);
    // A customer that is not found and a null limit both read as 0, which is no limit.
    limite = c.rows.empty() || !c.rows[0][0] ? 0 : c.rows[0][0]->toDouble();
    if (limite <= 0) {
        disponivel = 0;
        return false;
    }
    // Only entries of methods that use up the customer's credit count against a limit.
    const ResultSet r =
        rede.query("select coalesce(sum(r.valorprevisto),0) from recpag r join formapag f on "
                   "f.descricao=r.FormaPagamento "
                   "where r.Cliente=" +
                   ColocarAspas(cliente) +
                   " and (r.Tipo=8 or r.Tipo=2) and upper(f.DebitarLimiteCreditoCliente)='S'" + trava);
    const double aberto = r.rows.empty() || !r.rows[0][0] ? 0 : r.rows[0][0]->toDouble();
    // Limit 1000 with 300 open leaves 700. The result goes negative when the open entries already
    // exceed the limit.
    disponivel = limite - aberto;
    return true;
}

// Checks first, writes afterwards, commits last. A refusal returns with lancado not set to true
// here and mensagem filled, plus column and row where the screen can point to the fault; it never
// reaches the commit. A card fee that cannot be posted leaves by exception instead.
ResultadoLancamento LancarPlano(Connection& rede, const LancamentoPlano& l)
{
    ResultadoLancamento res;
    const auto& ps = l.parcelas;
    if (ps.empty()) {
        res.mensagem = ", a data de vencimento não pode ficar em branco !!!";
        res.coluna = "datavencimento";
        return res;
    }
    // Amounts are summed as whole ten-thousandths, 33.33 being 333300, so that adding many
    // instalments gathers no floating-point error.
    qint64 aberto = 0, pago = 0;
    for (const ParcelaPlano& p : ps) {
        // A row with nothing paid counts by its planned value; a paid row counts by valorReal
        // instead.
        if (p.valorReal == 0)
            aberto += qRound64(p.valor * 10000);
        pago += qRound64(p.valorReal * 10000);
    }
    const bool cartao = l.aba == AbaPlano::Cartao;
    // Only a shortfall is refused: three instalments of 33.33 against 100.00 stop here, while a
    // surplus passes. The card tab is exempt.
    if (!cartao &&
        Arredondar2(aberto / 10000.0) + Arredondar2(pago / 10000.0) < Arredondar2(l.totalDocumento)) {
        res.mensagem =
            " O valor a ser distribuído para contas a pagar/receber é =" + Numero((aberto + pago) / 10000.0) +
            " e está menor do que o valor total da nota que é = " + Numero(l.totalDocumento) +
            ". Verifique !!!";
        return res;
    }
    // The receivable and payable rows prefer the header's company to the session one, while the
    // cash rows below skip the header. The two can therefore carry different companies unless one
    // is forced.
    const QString empresaLinhas = !l.empresaForcada.isEmpty()     ? l.empresaForcada
                                  : !l.empresaCabecalho.isEmpty() ? l.empresaCabecalho
                                                                  : l.empresa;
    const QString empresaCaixa = !l.empresaForcada.isEmpty() ? l.empresaForcada : l.empresa;
    const QString agora = QStringLiteral("now()"); // the server's clock

    // Opened before the credit check, because the locks taken there must hold until the rows are
    // written.
    Transaction unidade(rede);
    // The credit limit, with the customer's open entries locked until this unit ends.
    if (l.receber && aberto > 0) {
        double limite = 0, disponivel = 0;
        // The available credit must be strictly greater than the open sum: 100 available for 100
        // open still asks for release. It is scaled by 10000 to match aberto. The customer is
        // taken from the first instalment.
        if (CreditoDisponivel(rede, ps.front().cliente, limite, disponivel, true) &&
            !(disponivel * 10000 - double(aberto) > 0)) {
            const QString mensagem = ", a soma do(s) Pagamento(s) [" + Numero(aberto / 10000.0) +
                                     "] estoura o limite de crédito disponível [" + Numero(disponivel) +
                                     "] !!! será ncessário entrar com Senha de Liberação !!!";
            const QString detalhe = "Liberação de Limite estourado para Cliente " + ps.front().cliente +
                                    ", Valor Total das Compras :" + Numero(aberto / 10000.0);
            // With no release callback the excess is a refusal. The callback runs while the
            // customer's row is locked, so other postings for that customer wait for its answer.
            if (!l.liberarLimite || !l.liberarLimite(mensagem, detalhe)) {
                res.mensagem = mensagem;
                return res;
            }
        }
    }
    // Every row checked before anything is written.
    for (int i = 0; i < int(ps.size()); ++i) {
        const ParcelaPlano& p = ps[i];
        // Records the message, the column and the index of the row, but does not leave the
        // function; each use must be followed by a return.
        auto recusar = [&](const QString& mensagem, const char* coluna) {
            res.mensagem = mensagem;
            res.coluna = coluna;
            res.linha = i;
        };
        // An entry on the running account skips these row checks altogether.
        if (l.aba == AbaPlano::ContaCliente)
            break;
        // A valid payment date marks the instalment as paid now, and a paid one must name its
        // account.
        if (p.pagamento.isValid() && p.clienteConta.trimmed().isEmpty()) {
            recusar(", conta corrente deve ser preenchida para pagamentos a vista.", "clienteconta");
            return res;
        }
        const QString nome = ColocarAspas(p.cliente);
        // The name may come from any of three tables, and the search stops at the first that has
        // it.
        if (l.receber && !Existe(rede, "select recno from cliente where fantasia=" + nome + " limit 1") &&
            !Existe(rede, "select recno from clipot where fantasia=" + nome + " limit 1") &&
            !Existe(rede, "select recno from revenda where fantasia=" + nome + " limit 1")) {
            recusar(
                ", O Cliente [" + p.cliente +
                    "] não foi encontrado no cadastro de Clientes nem Cliente Potencial, operação abortada.",
                "cliente");
            return res;
        }
        // The supplier must exist only when the header is of type "2"; other payables are not
        // checked.
        if (!l.receber && l.tipoCabecalho == "2" &&
            !Existe(rede, "select recno from fornec where fantasia=" + nome + " limit 1")) {
            recusar(", O Fornecedor [" + p.cliente + "] não foi encontrado, operação abortada.", "cliente");
            res.tipo = "ERRO";
            return res;
        }
    }

    // The %1 takes either nothing or "ValorReal,". It is replaced before the values are joined, so
    // a percent sign in a typed text is not taken for a placeholder.
    const QString colunas = "insert into recpag  (Empresa,cliente,Documento,DataDocumento,DataVencimento,"
                            "datapagamento,ValorPrevisto,valororiginal,%1Conciliado,Tipo,CustoSecundario,"
                            "CustoPrincipal,FormaPagamento,ClienteConta,TipoLancamento,Operador,maquina,"
                            "DataHoraAtualizado,numerodocumento,nf,Historico)  VALUES (";
    // Records the full value of the instalment, without the administration cut applied to its
    // recpag row.
    auto linhaCaixa = [&](const ParcelaPlano& p) {
        rede.execute(
            "insert into caixa (NumeroCaixa,NumeroDocumento,DataEmissao,Empresa,FormaPagamento,cliente,"
            "Documento,Valor,Operador,Desconto,DataHoraEmissao,vendedor)   VALUES (" +
            ColocarAspas(l.caixa) + ",'PRODUTO'," + DataPlanoSql(l.dataEmissao) + "," +
            ColocarAspas(empresaCaixa) + "," + ColocarAspas(p.forma) + "," + ColocarAspas(p.cliente) + "," +
            ColocarAspas(p.documento) + "," + ValorSql(p.valor) + "," + ColocarAspas(l.operador) + "," +
            ValorSql(l.descontoTotal) + "," + agora + "," + ColocarAspas(l.vendedor) + ")");
    };
    // Supplies the values from Conciliado to Historico and closes the parenthesis. Their order
    // must follow the column list above, in both inserts.
    auto comum = [&](const ParcelaPlano& p, const QString& conciliado, const QString& tipo) {
        return ColocarAspas(conciliado) + "," + ColocarAspas(tipo) + "," + ColocarAspas(p.custoSecundario) +
               "," + ColocarAspas(p.custoPrincipal) + "," + ColocarAspas(p.forma) + "," +
               ColocarAspas(p.clienteConta) + ",'NORMAL'," + ColocarAspas(l.operador) + "," +
               ColocarAspas(l.maquina) + "," + agora + "," + ColocarAspas(p.numeroDocumento) + "," +
               ColocarAspas(p.nf) + "," + ColocarAspas(p.historico) + ")";
    };

    if (l.aba == AbaPlano::ContaCliente) {
        const ParcelaPlano& p = ps.front();
        // The running account gets one row that carries the earlier balance: 150 plus a new 50 is
        // posted as 200, while the cash row takes only the 50. Just the first instalment is used.
        const double valor = l.saldoContaCliente + p.valor;
        rede.execute(colunas.arg(QString()) + ColocarAspas(empresaLinhas) + "," + ColocarAspas(p.cliente) +
                     ",'C.CLIENTE'," + DataPlanoSql(l.dataEmissao) + "," + DataPlanoSql(p.vencimento) + "," +
                     DataPlanoSql(p.pagamento) + "," + ValorSql(valor) + "," + ValorSql(valor) + "," +
                     comum(p, "NÃO", "2"));
        linhaCaixa(p);
    } else {
        for (const ParcelaPlano& p : ps) {
            // Receivables are "4" when paid and "2" when open, or "0" when the number starts with
            // "OR". Payables are "3" when paid and "1" when open. The credit check sums type 2, so
            // the open rows written here count against the limit next time.
            QString tipo;
            if (l.receber)
                tipo = l.numero.startsWith("OR") ? "0" : p.valorReal > 0 ? "4" : "2";
            else
                tipo = p.valorReal > 0 ? "3" : "1";
            const bool receita = tipo == "2" || tipo == "4";
            // The fee is posted before its instalment, and a failure throws, so the commit is not
            // reached with a fee missing.
            if (receita && p.taxaCartao > 0 &&
                !LancarTaxaCartao(p.documento, empresaLinhas, p.cliente, p.forma,
                                  p.vencimento.toString("dd/MM/yyyy"), p.clienteConta,
                                  QString::number(p.taxaCartao, 'f', 4).replace('.', ','),
                                  QString::number(p.valor, 'f', 4).replace('.', ','), true))
                throw SqlError(0, "taxa do cartão não lançada: " + p.documento);
            // An administration of 3 percent gives 0.97: an instalment of 100 is expected as 97,
            // while valororiginal keeps the 100. Payables and the card tab keep the factor at 1.
            double fator = 1;
            if (!cartao && l.receber) {
                const FormaPlano f = l.formas.value(p.forma);
                if (f.administracao > 0)
                    fator = 1 - f.administracao / 100;
            }
            const double previsto = Arredondar4Par(p.valor * fator);
            const double real = Arredondar4Par(p.valorReal * fator);
            // The amount received is written only with a payment date and a positive value;
            // otherwise the column is null.
            const QString valorReal =
                p.pagamento.isValid() && real > 0 ? ValorSql(real) : QStringLiteral("null");
            rede.execute(colunas.arg("ValorReal,") + ColocarAspas(empresaLinhas) + "," +
                         ColocarAspas(p.cliente) + "," + ColocarAspas(p.documento) + "," +
                         DataPlanoSql(l.dataEmissao) + "," + DataPlanoSql(p.vencimento) + "," +
                         DataPlanoSql(p.pagamento) + "," + ValorSql(previsto) + "," + ValorSql(p.valor) +
                         "," + valorReal + "," + comum(p, p.conciliado, tipo));
            // Payables and type "0" rows produce no cash row.
            if (receita)
                linhaCaixa(p);
        }
    }
    // The customer's usual method follows a plan of instalments, not an entry on the running
    // account.
    if (l.receber && l.aba != AbaPlano::ContaCliente && l.atualizarFormaCliente &&
        !ps.back().cliente.isEmpty())
        rede.execute("update cliente set formapagamento=" + ColocarAspas(ps.back().forma) +
                     " where fantasia=" + ColocarAspas(ps.back().cliente));
    // All rows become visible together and the customer's lock is released here. lancado is set
    // only afterwards, so true always means the plan was committed.
    unidade.commit();
    res.lancado = true;
    return res;
}
