/*
 * Keeps the one-line and two-line item settings exclusive and builds the text that describes one
 * payment on the receipt.
 */
#include "fiscal/danfe/nfce_danfce_class.h"

#include "fiscal/nfe/model/nfe.h"

// Turning one layout on turns the other off, but turning it off leaves the other alone, so both
// can be false.
void TZEDiNFeDANFCEClass::setImprimeEmUmaLinha(bool valor)
{
    umaLinha_ = valor;
    if (valor)
        duasLinhas_ = false;
}

void TZEDiNFeDANFCEClass::setImprimeEmDuasLinhas(bool valor)
{
    duasLinhas_ = valor;
    if (valor)
        umaLinha_ = false;
}

QString TZEDiNFeDANFCEClass::TextoPagamento(const nfe::TpagCollectionItem& pagamento) const
{
    // Computed outside the try because the fallback below needs it; an exception raised here
    // reaches the caller.
    const QString tipo =
        QString::fromStdString(nfe::FormaPagamentoToDescricao(pagamento.tPag, pagamento.xPag));
    try {
        const QString bandeira = pagamento.tBand == nfe::bcNenhum
                                     ? QString()
                                     : QString::fromStdString(nfe::BandeiraCartaoToDescStr(pagamento.tBand));
        const QString autorizacao = pagamento.cAut.empty()
                                        ? QString()
                                        : QStringLiteral("- Aut: ") + QString::fromStdString(pagamento.cAut);
        QString texto;
        if (DescricaoPagamentos.count(icaTipo))
            texto += tipo + QLatin1Char(' ');
        // An unset brand prints nothing, not even its blank.
        if (DescricaoPagamentos.count(icaBandeira) && !bandeira.isEmpty())
            texto += bandeira + QLatin1Char(' ');
        if (DescricaoPagamentos.count(icaAutorizacao))
            texto += autorizacao;
        return texto;
    } catch (const std::exception&) {
        // If the brand or authorisation text can't be built, the payment type is returned alone,
        // even when icaTipo is not selected.
        return tipo + QLatin1Char(' ');
    }
}
