/*
 * Turns what the payment screen holds into the sale's payment lines and stores them in this
 * machine's scratch table. SomaPagamento gives the totals, RebalancearPagamento keeps the four
 * amounts in step while the user types, and LinhaSemParcelas must pass before
 * MontarLinhasPagamento works out due dates, fees, surcharges and change. That builder touches no
 * database itself: the data of each form comes through a callback, a role LerDadosFormaPagamento
 * can fill, and GravarLinhasPagamento writes the result. Amounts arrive as double but are compared
 * and split as Dinheiro, so that cents do not drift.
 */
#include "payment/linhas_pagamento.h"

#include "checkout/consultas_caixa.h"

#include "core/business/dinheiro.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"

// Without a row for the company, a row of the same description from any company serves. With
// neither, existe stays false and rate, days and surcharges are zero, so the builder treats the
// form as free of fees and received at once.
DadosFormaPagamento LerDadosFormaPagamento(const QString& forma, const QString& empresa)
{
    const QString colunas = "ClienteConta,dias,administracao,per01,per02,per03,per04,per05,per06,per07,per08,"
                            "per09,per10,per11,per12";
    Connection* rede = ConexaoCaixaRede();
    QStringList linha =
        LinhaCaixa("select " + colunas + " from formapag where descricao=" + ColocarAspas(forma) +
                       " and empresa=" + ColocarAspas(empresa) + " limit 0,1",
                   rede);
    if (linha.isEmpty())
        linha = LinhaCaixa("select " + colunas + " from formapag where descricao=" + ColocarAspas(forma) +
                               " limit 0,1",
                           rede);
    DadosFormaPagamento d;
    if (linha.isEmpty())
        return d;
    d.existe = true;
    d.conta = linha.at(0).trimmed();
    d.dias = linha.at(1).toInt();
    d.administracao = linha.at(2).toDouble();
    // The surcharges are read by position, columns 3 to 14 of the select, so a column added to
    // colunas has to go after per12 or these indexes shift.
    for (int i = 0; i < 12; ++i)
        d.acrescimo[size_t(i)] = linha.at(3 + i).toDouble();
    return d;
}

// Items marked 'E' in imprimiu stay out of the first sum, and returned goods (tipo 'D') are summed
// apart, because the balance takes them off what is due. The ifnull makes an empty checkout give
// 0.
TotaisPagamento SomaPagamento()
{
    Connection* local = ConexaoCaixaLocal();
    const QString tabela = TabelaItensCaixa();
    TotaisPagamento t;
    t.itens =
        ValorCaixa("select ifnull(sum(total),0) from " + tabela + " where imprimiu<>'E' and tipo<>'D'", local)
            .toDouble();
    t.devolvido =
        ValorCaixa("select ifnull(sum(total),0) from " + tabela + " where tipo='D'", local).toDouble();
    return t;
}

int DiasParcela(int i, bool segundaLinha, const std::array<QString, 7>& parcelas)
{
    auto configurada = [&](int k) {
        return k >= 1 && k <= 7 && !parcelas[size_t(k - 1)].trimmed().isEmpty();
    };
    auto dias = [&](int k) { return int(TextoParaInteiro(parcelas[size_t(k - 1)])); };
    // Rows 3 and 4 take the configured days of the instalment, or thirty days for each one counted
    // from the start: with only parcela1 = 10, the days run 10, 60, 90.
    if (!segundaLinha) {
        if (i <= 7 && configurada(i))
            return dias(i);
        return i * 30;
    }
    // Row 2 counts a blank slot from the instalment before it, thirty days later: with only
    // parcela1 = 10, the days run 10, 40, 70. The recursion ends at instalment 1, which falls back
    // to 30.
    if (i <= 6) {
        if (configurada(i))
            return dias(i);
        return i == 1 ? 30 : DiasParcela(i - 1, true, parcelas) + 30;
    }
    // From the seventh on, the slots no longer give the days; they only decide whether the series
    // moves a month back. With parcela1 blank or 0 and another of the first six filled, instalment
    // 7 falls at 180 days, otherwise at 210.
    bool algumaAteSeis = false;
    for (int k = 1; k <= 6; ++k)
        algumaAteSeis = algumaAteSeis || configurada(k);
    const bool primeiraVazia = !configurada(1) || dias(1) == 0;
    return algumaAteSeis && primeiraVazia ? i * 30 - 30 : i * 30;
}

void RebalancearPagamento(int campo, std::array<double, 4>& p, double totalItens, double desconto,
                          double devolvido)
{
    // What is due and what each row leaves, in exact cents (halves up).
    const Dinheiro itens = Dinheiro::deDouble(totalItens).emCentavos();
    const Dinheiro devido = itens - Dinheiro::deDouble(desconto) - Dinheiro::deDouble(devolvido);
    // What the other three rows leave of the amount due, never below zero: with 100 due and 130 in
    // the others the row gets 0, and the excess shows up later as change.
    auto resto = [&](int linha) {
        Dinheiro outros;
        for (int k = 0; k < 4; ++k)
            if (k != linha)
                outros += Dinheiro::deDouble(p[size_t(k)]);
        const Dinheiro r = (devido - outros).emCentavos();
        return r.positivo() ? r.paraDouble() : 0.0;
    };
    switch (campo) {
    case 1:
        // Each call reads the rows as already changed, so the order decides which one absorbs the
        // difference. With 100 due and rows 40, 60, 0, 0, typing 30 as cash makes row 2 hold 70
        // and leaves the last two at 0.
        p[1] = resto(1);
        p[2] = resto(2);
        p[3] = resto(3);
        if (p[1] < 0.001)
            p[1] = 0;
        break;
    case 2:
        // Typing 30 in row 2 while cash still holds a whole sale of 100 gives 0 for rows 3 and 4,
        // and then cash drops to 70.
        p[2] = resto(2);
        p[3] = resto(3);
        // Only the cash row still holding the whole sale gives way (the returns are not counted
        // in this test); compared in cents, as 10,30 less 0,20 is not 10,10 in binary.
        if (Dinheiro::deDouble(p[0]).centavos() == (itens - Dinheiro::deDouble(desconto)).centavos())
            p[0] = resto(0);
        if (p[2] < 0.001)
            p[2] = 0;
        break;
    case 3:
        // Row 4 gives way first, then cash, then row 2. With 100 due and rows 50, 0, 50, 0,
        // lowering row 3 to 30 puts 20 in row 4 and leaves cash at 50.
        p[3] = resto(3);
        p[0] = resto(0);
        p[1] = resto(1);
        if (p[3] < 0.001)
            p[3] = 0;
        break;
    default:
        break;
    }
}

int LinhaSemParcelas(const PagamentoTela& tela)
{
    for (int k = 0; k < 3; ++k) {
        const auto& l = tela.linhas[size_t(k)];
        if (l.valor > 0 && TextoParaInteiro(l.parcelas) < 1)
            return k + 2;
    }
    return 0;
}

namespace {
QString SufixoLinhaPagamento(int n)
{
    return "-F" + ZerosEsquerda(n, 2);
}
} // namespace

LinhasPagamento MontarLinhasPagamento(const PagamentoTela& tela, const FonteFormaPagamento& formas)
{
    LinhasPagamento r;
    const QDate hoje = tela.hoje;
    int contador = 0;
    // A cheque number typed in doc makes the document "number/bank/branch", and proximoCheque
    // raises it after each line that nova builds: without an authorisation code, three instalments
    // from cheque 100 carry 100, 101 and 102. With no cheque number the card number is used.
    int cheque = int(TextoParaInteiro(tela.doc));
    QString documento =
        cheque >= 1 ? QString::number(cheque) + "/" + tela.banco + "/" + tela.agencia : tela.numeroCartao;
    QString conta = tela.contaVenda;

    // The change and the cash line in exact cents, halves up.
    const double p1 = tela.dinheiro;
    const Dinheiro dinheiro = Dinheiro::deDouble(p1).emCentavos();
    const Dinheiro soma =
        (Dinheiro::deDouble(p1) + Dinheiro::deDouble(tela.linhas[0].valor) +
         Dinheiro::deDouble(tela.linhas[1].valor) + Dinheiro::deDouble(tela.linhas[2].valor))
            .emCentavos();
    const Dinheiro devido = Dinheiro::deDouble(tela.totalItens) - Dinheiro::deDouble(tela.desconto) -
                            Dinheiro::deDouble(tela.devolvido);
    // Change exists only when the rows add up to more than is due: 80 due and 100 in cash gives
    // 20, and the cash line below is written for 80.
    const Dinheiro troco = devido < soma ? (soma - devido).emCentavos() : Dinheiro();
    r.troco = troco.paraDouble();

    if (dinheiro.milionesimos() > 1000) {
        LinhaPagamento l;
        double v = 0;
        if (troco.zero()) {
            ++contador;
            v = dinheiro.paraDouble();
        } else {
            v = (dinheiro - troco).paraDouble();
        }
        l.vencimento = hoje;
        l.previsto = v;
        l.pagamento = hoje;
        l.real = v;
        l.forma = "DINHEIRO";
        l.documento = SufixoLinhaPagamento(contador);
        l.conta = formas("DINHEIRO").conta;
        l.numeroDocumento = tela.doc;
        l.historico = "Pg a Vista Ref.:";
        l.original = v;
        r.linhas << l;
    }

    auto proximoCheque = [&] {
        if (cheque >= 1) {
            ++cheque;
            documento = QString::number(cheque) + "/" + tela.banco + "/" + tela.agencia;
        }
    };
    for (int k = 0; k < 3; ++k) {
        const LinhaTelaPagamento& linha = tela.linhas[size_t(k)];
        // Index 0 is the screen's row 2, the only one that can use the day list, carry a surcharge
        // or apply a negative rate.
        const bool segunda = k == 0;
        const double P = linha.valor;
        if (Arredondar2(P) <= 0.001 || linha.forma.trimmed().isEmpty())
            continue;
        if (!linha.autorizacao.trimmed().isEmpty())
            documento = linha.autorizacao.trimmed();
        const DadosFormaPagamento f = formas(linha.forma);
        conta = f.conta.isEmpty() ? tela.contaVenda : f.conta;
        // A line paid now receives what it was paid with: the instalment without the surcharge the
        // line expects (its value expected carries it), as the till's row of the form does.
        auto nova = [&](const QDate& venc, double previsto, bool paga, double taxa, double original,
                        const QString& sufixo, double semAcrescimo = 0) {
            LinhaPagamento l;
            l.vencimento = venc;
            l.previsto = previsto;
            if (paga) {
                l.pagamento = hoje;
                l.real = semAcrescimo;
            }
            l.forma = linha.forma;
            l.documento = sufixo;
            l.conta = conta;
            l.numeroDocumento = documento;
            l.historico = "Pag. Ref.:";
            l.taxa = taxa;
            l.original = original;
            r.linhas << l;
            proximoCheque();
        };

        if (segunda && !tela.dias.isEmpty()) {
            // Only entries above 0 count as lines; a list without any falls through to the
            // ordinary instalments below.
            QList<int> dias;
            for (const QString& d : tela.dias)
                if (TextoParaInteiro(d) > 0)
                    dias << 0;
            const int t = int(dias.size());
            if (t >= 1) {
                // The last line takes what the cents leave, up or down (ParteEmCentavos), so
                // the lines add up to the row's amount.
                for (int i = 1; i <= t; ++i) {
                    const int nDias =
                        i - 1 < tela.dias.size() ? int(TextoParaInteiro(tela.dias.at(i - 1))) : 0;
                    const double v = ParteEmCentavos(P, t, i);
                    nova(hoje.addDays(nDias), v, false, 0, v, SufixoLinhaPagamento(i));
                }
                continue;
            }
        }

        // The row's fee, instalments and surcharge are worked out exactly and rounded once: the fee
        // to 4 decimals, the instalment net of the fee and the surcharge to the cent, halves up;
        // the gross instalment is cut at the cent and the last one takes the rest.
        const int n = std::max(1, int(TextoParaInteiro(linha.parcelas)));
        const double taxa = f.administracao;
        const Dinheiro valorLinha = Dinheiro::deDouble(P);
        const Dinheiro um = Dinheiro::deInteiro(1), cem = Dinheiro::deInteiro(100);
        const Dinheiro taxaLinha = Dinheiro::deDouble(taxa);
        const Dinheiro partes = Dinheiro::deInteiro(n);
        // For 100 in 3 instalments at a rate of 3 percent, F is 3, bruta 33.33, N 9700 / 300 =
        // 32.33 and resto 0.01. A surcharge of 10 percent for 3 instalments would add 3.23 to each
        // expected value.
        const double F = RazaoMeioAcima(valorLinha, taxaLinha, cem, 4).paraDouble();
        const bool comTaxa = segunda ? taxa != 0 : taxa > 0;
        const Dinheiro bruta = RazaoTruncada(valorLinha, um, partes, 2);
        double G = bruta.paraDouble();
        double N = comTaxa
                       ? RazaoMeioAcima(valorLinha, cem - taxaLinha, Dinheiro::deInteiro(100 * qint64(n)), 2)
                             .paraDouble()
                       : G;
        const double resto = (valorLinha - Dinheiro::deMilionesimos(bruta.milionesimos() * n)).paraDouble();
        double acrescimo = 0;
        if (segunda && n <= 12 && f.acrescimo[size_t(n - 1)] > 0)
            acrescimo =
                RazaoMeioAcima(Dinheiro::deDouble(N), Dinheiro::deDouble(f.acrescimo[size_t(n - 1)]), cem, 2)
                    .paraDouble();
        const QDate inicio = DecodificarData(TextoParaData(linha.inicio));
        // A single payment with a start date other than today stays open until that date. Starting
        // today, it is received at once when the form has no waiting days, else it falls due
        // f.dias from now. Only the received case gets a payment date.
        if (n <= 1) {
            ++contador;
            const double original = segunda ? ParteEmCentavos(P, 1, 1) : G;
            if (inicio != hoje)
                nova(inicio, segunda ? N + acrescimo : ParteEmCentavos(P, 1, 1), false, F, original,
                     SufixoLinhaPagamento(contador));
            else if (f.dias < 1)
                nova(hoje, segunda ? N + acrescimo : N, true, F, original, SufixoLinhaPagamento(contador), N);
            else
                nova(hoje.addDays(f.dias), segunda ? N + acrescimo : N, false, F, original,
                     SufixoLinhaPagamento(contador));
            continue;
        }
        // Instalments are left unpaid even when they start today. The last one takes the cents cut
        // from the gross value; the net value takes them only where it equals the gross, as it
        // does without a fee: 100 in 3 gives 33.33, 33.33 and 33.34.
        for (int i = 1; i <= n; ++i) {
            ++contador;
            if (i == n && resto > 0) {
                if (N == G)
                    N += resto;
                G += resto;
            }
            nova(inicio.addDays(DiasParcela(i, segunda, tela.parcelasConfig)), N + acrescimo, false, F / n, G,
                 SufixoLinhaPagamento(contador));
        }
    }
    return r;
}

void GravarLinhasPagamento(const QList<LinhaPagamento>& linhas)
{
    Connection& tmp = *ConexaoCaixaTmp();
    const QString tabela = "temppagar" + CodigoMaquina;
    auto data = [](const QDate& d) {
        return d.isValid() ? "'" + d.toString("yyyy-MM-dd") + "'" : QString("null");
    };
    // Old lines go and new ones arrive together, so a failure part way does not leave a mixed set.
    // A line not paid now stores null, not 0, in both payment columns.
    Transaction unidade(tmp);
    ExecutarCaixa("delete from " + tabela, &tmp);
    for (const LinhaPagamento& l : linhas)
        ExecutarCaixa("insert into " + tabela +
                          " (datavencimento,valorprevisto,datapagamento,valorreal,formapagamento,documento,"
                          "clienteconta,numerodocumento,historico,taxacartao,valororiginal) values (" +
                          data(l.vencimento) + "," + ValorSql(l.previsto) + "," +
                          (l.pagamento ? data(*l.pagamento) : QString("null")) + "," +
                          (l.pagamento ? ValorSql(l.real) : QString("null")) + "," + ColocarAspas(l.forma) +
                          "," + ColocarAspas(l.documento) + "," + ColocarAspas(l.conta) + "," +
                          ColocarAspas(l.numeroDocumento) + "," + ColocarAspas(l.historico) + "," +
                          (l.taxa ? ValorSql(*l.taxa) : QString("null")) + "," + ValorSql(l.original) + ")",
                      &tmp);
    unidade.commit();
}
