/*
 * Keeps the bank class, its type and the payment-place text in step when the bank changes.
 */
#include "boleto/engine/banco.h"

#include "boleto/engine/boleto.h"
#include "boleto/engine/tipos_cobranca.h"

TZEDiBanco::TZEDiBanco(TZEDiBoleto* boleto)
    : boleto_(boleto), classe_(std::make_unique<TZEDiBancoClass>(this, DescricaoDoTipo(cobNenhum)))
{}

void TZEDiBanco::SetTipoCobranca(TZEDiTipoCobranca valor)
{
    // Choosing the same type again keeps the class, and with it the settings the caller has
    // changed.
    if (valor == tipo_)
        return;
    // The bank's own default text gives way to the new bank's; a text the caller set stays.
    if (localPagamento_ == classe_->GetLocalPagamento())
        localPagamento_.clear();
    classe_ = std::make_unique<TZEDiBancoClass>(this, DescricaoDoTipo(valor));
    tipo_ = valor;
}

QString TZEDiBanco::LocalPagamento()
{
    if (localPagamento_.isEmpty())
        localPagamento_ = classe_->GetLocalPagamento();
    return localPagamento_;
}

void TZEDiBanco::SetLocalPagamento(const QString& v)
{
    QString t = v;
    // Only trailing blanks go; a text left empty makes the next LocalPagamento read the bank's own
    // again.
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    localPagamento_ = t;
}
