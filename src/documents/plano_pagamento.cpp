// The four instalment plans of the payment-plan screen. Roundings follow the shop's habits:
// the counted plan rounds and may leave a negative remainder on its last instalment, the
// day-list and card plans cut to cents and put what is left on the last one.

#include "documents/plano_pagamento.h"

#include "core/text/conversoes.h"

#include <cmath>

namespace {

// Pads with a zero on the left: 3 gives "03", while a longer number such as 120 is kept whole.
QString DoisDigitos(int n)
{
    return QString("%1").arg(n, 2, 10, QChar('0'));
}

// The i-th day offset by position: its whole number, or -1 when the field is empty or not a
// whole number above 0.
int DiaPlano(const QStringList& dias, int i)
{
    if (i >= dias.size())
        return -1;
    bool ok = false;
    const int d = dias.at(i).trimmed().toInt(&ok);
    return ok && d > 0 ? d : -1;
}

// Counts usable fields wherever they stand among the first `quantos`: "30", "", "x", "60" gives 2.
int ContarDias(const QStringList& dias, int quantos)
{
    int n = 0;
    for (int i = 0; i < quantos; ++i)
        n += DiaPlano(dias, i) > 0;
    return n;
}

// The part common to the rows of all plans. The row starts unpaid and unreconciled by the defaults
// of ParcelaPlano; the builders add due date, amount, method and document.
ParcelaPlano Linha(const EntradaPlano& e)
{
    ParcelaPlano p;
    p.cliente = e.cliente;
    p.clienteConta = e.conta;
    p.custoPrincipal = e.principal;
    p.custoSecundario = e.secundario;
    p.nf = e.nf;
    return p;
}

// Copies the amount as it stands, so valor has to be set before this call.
void Pagar(ParcelaPlano& p, const QDate& data)
{
    p.pagamento = data;
    p.valorReal = p.valor;
}

// Takes the plan by value so that a builder can hand over the rows laid out so far; passing {}
// stops with no rows at all.
PlanoMontado Parar(PlanoMontado plano, const QString& mensagem, const QString& controle)
{
    plano.mensagem = mensagem;
    plano.controle = controle;
    return plano;
}

// The next month's day, or the day minus 1, 2 or 3 when the month is shorter.
QDate MesSeguinte(int ano, int mes, int dia)
{
    // Four tries are enough for any day from 1 to 31, since 31 - 3 = 28 exists in every month. For
    // February 2023 and day 31, the dates 31, 30 and 29 fail and 28 is taken. The month must
    // already be within 1 to 12.
    for (int d = dia; d >= dia - 3; --d) {
        const QDate data(ano, mes, d);
        if (data.isValid())
            return data;
    }
    return QDate(ano, mes, 1).addMonths(1).addDays(-1);
}

// Interest a month on every open row, by the days to its due date.
void AplicarJuros(PlanoMontado& plano, const EntradaPlano& e)
{
    const double juros = TextoParaValor(e.juros);
    if (juros <= 0)
        return;
    for (ParcelaPlano& p : plano.parcelas) {
        // A paid row is settled at its amount, so interest would break the match between valor and
        // valorReal.
        if (p.pagamento.isValid())
            continue;
        // The monthly rate is spread over the real length of the due month. The due date must be
        // valid, as daysInMonth gives 0 for an invalid one and this divides by it.
        const double diario = juros / p.vencimento.daysInMonth();
        // Simple interest, not compounded: 100 at 3 percent a month, due 30 days from today in a
        // 30-day month, has a daily rate of 0,1 and becomes 103.
        p.valor = p.valor * (double(e.hoje.daysTo(p.vencimento)) * diario / 100 + 1);
        p.valor = std::round(p.valor * 10000) / 10000; // the work table keeps 4 decimals
    }
}

} // namespace

PlanoMontado PagamentoAVista(const EntradaPlano& e)
{
    if (e.forma.trimmed().isEmpty())
        return Parar({}, ", você não definiu a Forma de Pagamento, Por Favor Verifique !!!", "CbForma");
    PlanoMontado plano;
    ParcelaPlano p = Linha(e);
    p.vencimento = e.hoje;
    p.valor = e.total;
    // Comes after valor is set, because Pagar copies it into the amount paid.
    Pagar(p, e.hoje);
    p.forma = e.forma;
    p.documento = e.numero + "-F01";
    p.numeroDocumento = e.chequeBanco;
    p.historico = "Pg a Vista Ref.:" + e.numero;
    plano.parcelas.push_back(p);
    return plano;
}

// Laid out like the cash plan, but without Pagar: the row falls due today and stays open.
PlanoMontado PagamentoContaCliente(const EntradaPlano& e)
{
    if (e.formaCc.trimmed().isEmpty())
        return Parar({}, ", você não definiu a Forma de Pagamento, Por Favor Verifique !!!", "CbFormaCc");
    PlanoMontado plano;
    ParcelaPlano p = Linha(e);
    p.vencimento = e.hoje;
    p.valor = e.total;
    p.forma = e.formaCc;
    p.documento = "C.CLIENTE";
    p.numeroDocumento = e.chequeBanco;
    p.historico = "Pag. Conta Cliente, Ref.:" + e.numero;
    plano.parcelas.push_back(p);
    return plano;
}

// Checks the inputs first, then takes one of three layouts: a counted plan, a list of day offsets,
// or a single row for the whole total. Interest is applied at the end, over whichever rows came
// out. A stop during the layout returns before that, so the rows it keeps carry no interest.
PlanoMontado PagamentoPreDatado(const EntradaPlano& e)
{
    const double T = e.total, E = e.entrada;
    // The interest is read with the decimal comma as every value is: "1.5" would be read as
    // 15, so it is refused with the shop's usual message for a badly typed value.
    if (double lido = 0; !e.juros.trimmed().isEmpty() && !LerValor(e.juros, lido))
        return Parar({},
                     " o Valor do Juros está Incorreto, o Valor Padrão deve ser do tipo [312875,34] sem "
                     "pontos e virgula apenas nos centavos, por favor Verifique.",
                     "juros");
    if (E > 0 && e.formaEntrada.trimmed().isEmpty())
        return Parar({}, ", você não definiu a forma de pagamento da entrada, por favor verifique !!!",
                     "CbFormaEntrada");
    if (e.formaParcela.trimmed().isEmpty())
        return Parar({}, ", você não definiu a forma de pagamento das parcelas, por favor verifique !!!",
                     "CbFormaParcela");
    // A down payment equal to the total is allowed and leaves nothing to spread.
    if (E > T)
        return Parar({}, ", o valor do primeiro pagamento está maior que o valor Total, verifique.",
                     "Entrada");
    if (E > 0 && !e.dataEntrada.isValid())
        return Parar({}, ", Preencha a data do Primeiro Pagamento pois existe um Valor de Entrada !!!",
                     "DataEntrada");

    PlanoMontado plano;
    const QString N = e.numero;
    const bool comEntrada = E > 0;
    // A down payment occupies "-F01", so the instalments shift by one and the total grows by one:
    // three instalments after a down payment are numbered 02/04 to 04/04, on documents "-F02" to
    // "-F04".
    auto instalment = [&](int i, int total, const QDate& vencimento, double valor) {
        const int kk = i + (comEntrada ? 1 : 0), tt = total + (comEntrada ? 1 : 0);
        ParcelaPlano p = Linha(e);
        p.vencimento = vencimento;
        p.valor = valor;
        p.forma = e.formaParcela;
        p.documento = N + "-F" + DoisDigitos(kk);
        p.historico = "Pag. Pré, Prestação " + DoisDigitos(kk) + "/" + DoisDigitos(tt) + " Ref.:" + N;
        plano.parcelas.push_back(p);
    };
    // The day-list plan passes pagaSempre and marks the down payment paid even on a future date.
    // The counted plan leaves a future one open, which also makes it subject to interest.
    auto entrada = [&](bool pagaSempre, const QString& historicoPago, const QString& historicoAberto) {
        ParcelaPlano p = Linha(e);
        p.vencimento = e.dataEntrada;
        p.valor = E;
        p.forma = e.formaEntrada;
        p.documento = N + "-F01";
        const bool paga = pagaSempre || e.dataEntrada <= e.hoje;
        if (paga)
            Pagar(p, e.dataEntrada);
        p.historico = (paga ? historicoPago : historicoAberto) + N;
        plano.parcelas.push_back(p);
    };

    const int q = e.qtdeParcelas, f = e.frequencia;
    // The counted plan wins when day offsets are filled in as well. Stepping by month needs no
    // frequencia.
    if (q > 0 && (f > 0 || e.incrementarMes)) {
        // Tested before the down payment is added, so this stop returns no rows; in the day-list
        // layout the same stop comes after it and keeps that row.
        if (!e.dataContagem.isValid())
            return Parar(plano, ", a data Inicial da Contagem não é uma data válida !!!", "DataContagem");
        // The remainder may have either sign. 100 in 3 gives 33,33 with 0,01 left, so the last is
        // 33,34; 200 in 3 gives 66,67 with -0,01, so the last is 66,66.
        const double v = Arredondar2((T - E) / q);
        const double r = T - E - q * v;
        if (comEntrada)
            entrada(false, "Pag. entrada Ref.:", "Pag. entrada, Ref.:");
        int ano = e.dataContagem.year(), mes = e.dataContagem.month();
        for (int i = 1; i <= q; ++i) {
            QDate vencimento;
            if (e.incrementarMes) {
                // Stepping before use puts the first instalment in the month after the starting
                // date. The wrap keeps the month valid for QDate.
                if (++mes > 12) {
                    mes = 1;
                    ++ano;
                }
                // The day is taken from the starting date each time, not from the previous
                // instalment, so a short month does not pull later ones back: from 31 January 2023
                // the dues are 28 February, then 31 March.
                vencimento = MesSeguinte(ano, mes, e.dataContagem.day());
            } else {
                // Widening to 64 bits before multiplying avoids an int overflow.
                vencimento = e.dataContagem.addDays(qint64(i) * f);
            }
            // Rounding to four decimals clears the noise that subtracting doubles leaves in r.
            instalment(i, q, vencimento, i == q ? Arredondar4(v + r) : v);
        }
    } else if (E < T && ContarDias(e.dias, 7) > 0) {
        const int n = ContarDias(e.dias, 7);
        const double a = comEntrada ? T - E : T;
        if (comEntrada)
            entrada(true, "Pag. à vista entrada Ref.:", "Pag. à vista entrada Ref.:");
        if (!e.dataContagem.isValid())
            return Parar(plano, ", a data Inicial da Contagem não é uma data válida !!!", "DataContagem");
        // A single instalment takes the amount uncut. Otherwise the share is cut to cents and the
        // last one gets the rest: 100 in 3 gives 33,33 twice and 100 - 66,66 = 33,34.
        const double v = n == 1 ? a : Truncar2(a / n);
        const double ultimo = n == 1 ? a : Arredondar2(a - Truncar2((n - 1) * v));
        // The starting value serves a first field left empty, which then falls due on the counting
        // date itself.
        QDate vencimento = e.dataContagem;
        for (int i = 1; i <= n; ++i) {
            // Read by position: an empty field keeps the previous due date.
            if (i - 1 < e.dias.size() && !e.dias.at(i - 1).trimmed().isEmpty()) {
                bool ok = false;
                const int d = e.dias.at(i - 1).trimmed().toInt(&ok);
                if (!ok)
                    return Parar(plano, ", P" + QString::number(i) + " não é um número de dias válido !!!",
                                 "P" + QString::number(i));
                // Offsets count from the starting date, not from the previous due date: 30 and 60
                // fall 30 and 60 days after it.
                vencimento = e.dataContagem.addDays(d);
            }
            instalment(i, n, vencimento, i == n ? ultimo : v);
        }
    } else {
        // Reached when the counted plan does not apply and either the down payment equals the
        // total or no usable day offset was typed. The total goes into one row.
        ParcelaPlano p = Linha(e);
        p.vencimento = e.dataEntrada.isValid() ? e.dataEntrada : e.hoje;
        p.valor = T;
        p.documento = N + "-F01";
        if (E <= 0) {
            p.forma = e.formaParcela.trimmed().isEmpty() ? e.formaEntrada : e.formaParcela;
            p.historico = "Pag. pré datado Ref.:" + N;
        } else {
            p.forma = e.formaEntrada;
            if (p.vencimento <= e.hoje) {
                Pagar(p, p.vencimento);
                p.historico = "Pag. à vista Ref.:" + N;
            } else {
                p.historico = "Pag. pré datado Ref.:" + N;
            }
        }
        plano.parcelas.push_back(p);
    }
    AplicarJuros(plano, e);
    return plano;
}

// Lays out the down payment first and the card instalments after it. Card fees are taken off the
// row amounts here, so the rows of a card with a fee add up to less than the document's total.
PlanoMontado PagamentoCartaoPre(const EntradaPlano& e)
{
    const double T = e.total, E = e.entradaCartao;
    const QString N = e.numero;
    PlanoMontado plano;
    if (E > 0) {
        if (e.cartaoPreEntrada.trimmed().isEmpty())
            return Parar({}, ", você não definiu a forma de pagamento da entrada, por favor verifique !!!",
                         "CartaoPreEntrada");
        if (E > T)
            return Parar({},
                         ", o valor da entrada não pode ser maior que o valor Total. Por Favor Verifique !!!",
                         "ValorEntradaCartao");
        if (!e.dataEntradaCartao.isValid())
            return Parar({}, ", Preencha a data do primeiro pagamento pois existe um valor de entrada !!!",
                         "DataEntradaCartao");
        if (e.numeroCartao.trimmed().isEmpty())
            return Parar({}, ", informe o Número e o Vencimento do Cartão !!!", "NumeroCartaoPre");
        ParcelaPlano p = Linha(e);
        p.forma = e.cartaoPreEntrada;
        p.documento = N + "-F01";
        // Doubles are compared with a tolerance; qFuzzyCompare is relative and unreliable near
        // zero, hence the 1 added to both sides. A partial down payment keeps its full amount,
        // without a fee.
        if (!qFuzzyCompare(E + 1, T + 1)) {
            p.vencimento = e.dataEntradaCartao;
            p.valor = E;
            if (e.dataEntradaCartao <= e.hoje)
                Pagar(p, e.dataEntradaCartao);
            p.historico = "Ent Ct Pré Ref.:" + N;
        } else {
            // The whole total goes on the card: it falls due after the method's days, net of its
            // fee, so 100 at 3 percent is entered as 97. An unknown method has no days and no fee,
            // giving the full amount due today. The row stays open.
            const FormaPlano f = e.formas.value(e.cartaoPreEntrada);
            p.vencimento = e.hoje.addDays(f.dias);
            p.valor = T * (1 - f.administracao / 100);
            p.numeroDocumento = e.numeroCartao;
            p.historico = "Pg Cartão Ref.:" + N;
        }
        plano.parcelas.push_back(p);
    }
    // With nothing left after the down payment the day fields are ignored, and the plan ends with
    // that single row.
    const int n = T > E ? ContarDias(e.diasCartao, 6) : 0;
    if (n > 0) {
        if (e.nomeCartao.trimmed().isEmpty())
            return Parar(plano, ", informe o nome do Cartão  !!!", "NomeCartaoPre");
        if (!e.dataContagemCartao.isValid())
            return Parar(plano, ", a data inicial da contagem não pode ficar em branco !!!",
                         "DataContagemCartao");
        // A card the payment methods do not hold is still laid out, without a fee.
        if (!e.formas.contains(e.nomeCartao))
            plano.aviso = ", Nome de Cartão Não Encontrado, Por Favor Verifique !!!";
        const FormaPlano f = e.formas.value(e.nomeCartao);
        // The gross share is cut to cents first and the fee then taken from it. 100 in 3 at 3
        // percent gives g = 33,33, r = 0,01 and v = 32,33 (from 32,3301). The last row adds r
        // without a fee and becomes 32,34.
        const double g = Truncar2((T - E) / n);
        const double r = ArredondarCasas(0, 3, T - E - n * g);
        const double v = Truncar2((1 - f.administracao / 100) * g);
        const bool comEntrada = E > 0;
        QDate vencimento = e.dataContagem.isValid() ? e.dataContagem : e.dataContagemCartao;
        for (int i = 1; i <= n; ++i) {
            // Read by position, as the day list of the pre-dated plan: an empty field keeps the
            // previous due date, a field that is not a whole number stops the plan.
            if (i - 1 < e.diasCartao.size() && !e.diasCartao.at(i - 1).trimmed().isEmpty()) {
                bool ok = false;
                const int d = e.diasCartao.at(i - 1).trimmed().toInt(&ok);
                if (!ok)
                    return Parar(plano,
                                 ", CartaoP" + QString::number(i) + " não é um número de dias válido !!!",
                                 "CartaoP" + QString::number(i));
                vencimento = e.dataContagemCartao.addDays(d);
            }
            const int kk = i + (comEntrada ? 1 : 0), tt = n + (comEntrada ? 1 : 0);
            ParcelaPlano p = Linha(e);
            p.vencimento = vencimento;
            p.valor = i == n && r > 0 ? Arredondar4(v + r) : v;
            p.forma = e.nomeCartao;
            p.documento = N + "-F" + DoisDigitos(kk);
            p.numeroDocumento = e.numeroCartao;
            p.historico = "Ct Pré Parcela " + DoisDigitos(kk) + "/" + DoisDigitos(tt) + " Ref.:" + N;
            plano.parcelas.push_back(p);
        }
    } else if (T > E) {
        // The down payment row already built is dropped too, since a plan that covers only part of
        // the total is of no use.
        return Parar({},
                     ", o valor da Entrada está menor que o do Total da Compra, e não existe dados em "
                     "P1,P2,P3... para distribuir o restante, Verifique !!!",
                     "CartaoP1");
    }
    return plano;
}

PlanoMontado MontarPlano(AbaPlano aba, const EntradaPlano& e)
{
    switch (aba) {
    case AbaPlano::Vista:
        return PagamentoAVista(e);
    case AbaPlano::PreDatado:
        return PagamentoPreDatado(e);
    case AbaPlano::Cartao:
        return PagamentoCartaoPre(e);
    case AbaPlano::ContaCliente:
        return PagamentoContaCliente(e);
    }
    // A value outside the enum gives a plan without rows or message, for which ok() is true.
    return {};
}
