/*
 * Builds the instruction sentences of a title and appends them to a list the caller owns. The
 * sentences come in a fixed order: protest, negative listing, rebate, up to three discounts,
 * interest, fine and payment limit. Each step runs on its own condition, a valid date or a value
 * other than zero, so a title with none of them adds nothing. The helpers only turn values into
 * text, while the interest step may also change the title.
 */
#include "boleto/engine/boleto.h"
#include "boleto/engine/texto_cnab.h"

using namespace boleto;

namespace {

QString dataBr(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// A percentage kind of discount is turned into an amount of the title first.
QString linhaDesconto(const TZEDiTitulo& t, Decimal valor, int tipo, const QDate& data)
{
    // The product first: dividing the rate by 100 first would round it to millionths and then
    // multiply that rounding by the title's value, a cent off near a half cent.
    if (tipo == 2 || tipo == 5 || tipo == 6)
        valor = (valor * t.ValorDocumento() / Decimal(100)).arredondado(2);
    // Percentages are amounts by now: a rate of 2.5 on a title of 200.00 gives 500 / 100 = 5.00.
    // The parameter is a copy, so the title keeps its rate.
    const QString montante = FormatarReais(valor);
    const QString ate =
        QStringLiteral("Conceder desconto de ") + montante + QStringLiteral(" para pagamento até ");
    const QString porDia =
        QStringLiteral("Conceder desconto de ") + montante + QStringLiteral(" por dia de antecipaçao ");
    // Kind 0 picks its wording by the date. Kinds 1 and 2 have no sentence without a date, and the
    // per-day kinds ignore the date.
    switch (tipo) {
    case 0:
        return data.isValid() ? ate + dataBr(data) : porDia + QStringLiteral("corrido.");
    case 1:
    case 2:
        return data.isValid() ? ate + dataBr(data) : QString();
    case 3:
    case 5:
        return porDia + QStringLiteral("corrido.");
    case 4:
    case 6:
        return porDia + QStringLiteral("útil.");
    default:
        return {};
    }
}

// Working days are taken from the configured count, raised to at least 1 so that 0 reads as "1º
// dia útil". Running days are counted from the two dates instead, and there the configured count
// plays no part.
QString prazo(const char* verbo, TZEDiTipoDiasInstrucao tipo, int dias, const QDate& data,
              const QDate& vencimento)
{
    const QString v = QString::fromUtf8(verbo);
    if (tipo == diUteis)
        return v + QStringLiteral(" no ") + QString::number(std::max(dias, 1)) +
               QStringLiteral("º dia útil após o vencimento");
    return v + QStringLiteral(" em ") + QString::number(DiasEntre(vencimento, data)) +
           QStringLiteral(" dias corridos após o vencimento");
}

} // namespace

void TZEDiBoleto::MontarMensagensPadrao(TZEDiTitulo& t, QStringList& m)
{
    // Leaving here also skips the interest step, so the title's interest type stays as it was.
    if (!ImprimirMensagemPadrao)
        return;
    if (t.DataProtesto().isValid())
        m << prazo("Protestar", t.TipoDiasProtesto, t.DiasDeProtesto, t.DataProtesto(), t.Vencimento());
    if (t.DataNegativacao.isValid())
        m << prazo("Negativar", t.TipoDiasNegativacao, t.DiasDeNegativacao, t.DataNegativacao,
                   t.Vencimento());
    if (!t.ValorAbatimento.zero())
        m << QStringLiteral("Conceder abatimento de ") + FormatarReais(t.ValorAbatimento) +
                 (t.DataAbatimento.isValid()
                      ? QStringLiteral(" para pagamento ate ") + dataBr(t.DataAbatimento)
                      : QString());
    if (!t.ValorDesconto.zero())
        m << linhaDesconto(t, t.ValorDesconto, t.TipoDesconto, t.DataDesconto);
    if (!t.ValorDesconto2.zero())
        m << linhaDesconto(t, t.ValorDesconto2, t.TipoDesconto2, t.DataDesconto2);
    if (!t.ValorDesconto3.zero())
        m << linhaDesconto(t, t.ValorDesconto3, t.TipoDesconto3, t.DataDesconto3);
    if (!t.ValorMoraJuros.zero()) {
        // A title may carry a positive interest value while its type still says exempt. The type
        // is then deduced from the mora code: "2" or "B" is a monthly rate, "1" an amount per day,
        // and another code leaves it exempt. The result is stored in the title, so it outlasts
        // this call.
        if (!t.CodigoMora().isEmpty() && t.CodigoMoraJuros == cjIsento && t.ValorMoraJuros.positivo()) {
            if (t.CodigoMora() == QLatin1String("2") || t.CodigoMora() == QLatin1String("B"))
                t.CodigoMoraJuros = cjTaxaMensal;
            else if (t.CodigoMora() == QLatin1String("1"))
                t.CodigoMoraJuros = cjValorDia;
        }
        QString taxa;
        // Amounts are formatted as reais, while rates keep their own decimal text before the
        // percent sign.
        switch (t.CodigoMoraJuros) {
        case cjValorDia:
            taxa = FormatarReais(t.ValorMoraJuros) + QStringLiteral(" por dia");
            break;
        case cjTaxaMensal:
            taxa = t.ValorMoraJuros.texto() + QStringLiteral("% ao mês");
            break;
        case cjValorMensal:
            taxa = FormatarReais(t.ValorMoraJuros) + QStringLiteral(" por mês");
            break;
        case cjTaxaDiaria:
            taxa = t.ValorMoraJuros.texto() + QStringLiteral("% ao dia");
            break;
        case cjIsento:
            break;
        }
        const QString inicio = !t.DataMoraJuros.isValid() ? QString()
                               : t.DataMoraJuros == t.Vencimento()
                                   ? QStringLiteral("após o vencimento")
                                   : QStringLiteral("a partir de ") + dataBr(t.DataMoraJuros);
        m << QStringLiteral("Cobrar juros de %1 de atraso para pagamento %2.").arg(taxa, inicio);
    }
    if (!t.PercentualMulta.zero()) {
        const QString valor = FormatarValor(t.PercentualMulta.arredondado(4));
        // A fine date on or before the due date reads as "após o vencimento"; only a later one is
        // printed.
        const QString inicio = t.DataMulta.isValid() && t.DataMulta > t.Vencimento()
                                   ? QStringLiteral("a partir de ") + dataBr(t.DataMulta)
                                   : QStringLiteral("após o vencimento");
        // The percent sign goes in as an argument, and the three places are filled in a single
        // pass, so it is not read as a place marker.
        m << (t.MultaValorFixo ? QStringLiteral("Cobrar multa de R$%1 para pagamento %2.").arg(valor, inicio)
                               : QStringLiteral("Cobrar multa de %1%2  para pagamento %3.")
                                     .arg(valor, QStringLiteral("%"), inicio));
    }
    // A limit equal to the due date, or earlier, takes the wording without a day count.
    if (t.DataLimitePagto.isValid())
        m << (t.DataLimitePagto > t.Vencimento()
                  ? QStringLiteral("Não Receber após ") +
                        QString::number(DiasEntre(t.Vencimento(), t.DataLimitePagto)) +
                        QStringLiteral(" dias do vencimento.")
                  : QStringLiteral("Não Receber após o Vencimento."));
}
