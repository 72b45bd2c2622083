/*
 * Builds the text pieces that the production prints share: deadline, customer's document, numbers,
 * dates, payment lines and observation. The functions keep no state of their own; the caller
 * passes the rows already loaded and today's date. The two payment-line builders use the same paid
 * test, paid amount and date and amount formatters, so both layouts agree on what is paid and how
 * it is written.
 */
#include "production/regras_impressao.h"

#include "core/business/dinheiro.h"
#include "core/text/conversoes.h"
#include "platform/report/report_model.h"

QString TextoEntregaProducao(const QDate& prazo, int dias, const QDate& hoje)
{
    if (!prazo.isValid())
        return "Entrega:";
    // With a deadline on the 20th and 5 days, the text shows the 15th while today is the 15th or
    // earlier, and the 20th from the 16th on.
    const QDate antecipada = prazo.addDays(-dias);
    return "Entrega:" + (antecipada >= hoje ? antecipada : prazo).toString("dd/MM/yyyy");
}

QString DocumentoClienteProducao(const LinhaImpressa& cliente)
{
    const QString cpf = cliente["cpf"];
    // The digits only decide which field is used: a CPF holding nothing but its mask falls to
    // `cgc`, while a filled one is returned with its punctuation.
    return SomenteNumeros(cpf).trimmed().isEmpty() ? cliente["cgc"] : cpf;
}

QString DocumentoClienteOuProspecto(const OrdemImpressa& o)
{
    // A customer row that is present wins even when its documents are blank; the prospect is not
    // consulted then.
    if (!o.cliente.vazia())
        return DocumentoClienteProducao(o.cliente);
    return o.prospecto.vazia() ? QString() : DocumentoClienteProducao(o.prospecto);
}

QString NumeroSimplesProducao(double valor)
{
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 prints as "0,3".
    return QString::number(valor, 'g', 15).replace('.', ',');
}

QString QtdeItensProducao(double qtde)
{
    // The cut is made on a Dinheiro, not on the double: in binary 1.15 * 100 is 114.999..., which
    // plain truncation would show as 1,14.
    const Dinheiro exata = Dinheiro::deDouble(qtde);
    return NumeroSimplesProducao(
        RazaoTruncada(exata, Dinheiro::deInteiro(1), Dinheiro::deInteiro(1), 2).paraDouble());
}

QString ValorProducao(double valor)
{
    return report::FormatNumber(valor, "#,##0.00");
}

QString DataProducao(const QString& valor)
{
    // The time part is dropped, and text that is no real date, such as "0000-00-00", gives an
    // empty string.
    const QDate d = QDate::fromString(valor.left(10), "yyyy-MM-dd");
    return d.isValid() ? d.toString("dd/MM/yyyy") : QString();
}

namespace {

bool PagoProducao(const LinhaImpressa& r)
{
    // Only `valorreal` decides this; neither the payment date nor the form of payment is looked
    // at.
    return r.numero("valorreal") > 0;
}

// A card payment counts as paid for its foreseen amount.
double ValorPagoProducao(const LinhaImpressa& r)
{
    return r["formapagamento"].toUpper().contains("CARTÃO") ? r.numero("valorprevisto")
                                                            : r.numero("valorreal");
}

} // namespace

QStringList LinhasPagamentoProducao(const std::vector<LinhaImpressa>& receber, const QString& moeda)
{
    QStringList linhas;
    for (const LinhaImpressa& r : receber) {
        if (PagoProducao(r))
            linhas << "Pag Efetivado :" + r["documento"] + "  Venc:" + DataProducao(r["datavencimento"]) +
                          "  " + moeda + ":" + ValorProducao(r.numero("valorprevisto")) +
                          "  Pago:" + DataProducao(r["datapagamento"]) + "  " + moeda + ":" +
                          ValorProducao(ValorPagoProducao(r)) + "  " + r["formapagamento"] +
                          "  Num Doc.:" + r["numerodocumento"];
        else
            linhas << "Pag a Vencer  :" + r["documento"] + "  Venc:" + DataProducao(r["datavencimento"]) +
                          "  " + moeda + ":" + ValorProducao(r.numero("valorprevisto")) + "  " +
                          r["formapagamento"] + "  Doc.:" + r["numerodocumento"];
    }
    return linhas;
}

QStringList LinhasPagamentoFotoProducao(const std::vector<LinhaImpressa>& receber, const QString& moeda)
{
    QStringList linhas;
    for (const LinhaImpressa& r : receber) {
        if (PagoProducao(r))
            linhas << "  Pago:" + DataProducao(r["datapagamento"]) + "  " + moeda + ":" +
                          ValorProducao(ValorPagoProducao(r)) + "  " + r["formapagamento"] +
                          "  Conta:" + r["clienteconta"];
        else
            linhas << "a Pagar em:" + DataProducao(r["datavencimento"]) + "  " + moeda + ":" +
                          ValorProducao(r.numero("valorprevisto")) + "  " + r["formapagamento"] +
                          "  Conta:" + r["clienteconta"];
    }
    return linhas;
}

QString ObservacaoComDestino(const QString& observacao, const DestinoImpressao& destino)
{
    return destino.observacao.trimmed().isEmpty() ? observacao : observacao + "\n" + destino.observacao;
}
