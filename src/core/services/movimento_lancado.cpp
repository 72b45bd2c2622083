#include "core/services/movimento_lancado.h"

namespace {

QString& Lancado()
{
    static QString numero;
    return numero;
}

} // namespace

void AvisarMovimentoLancado(const QString& numero)
{
    Lancado() = numero;
}

void EsquecerMovimentoLancado()
{
    Lancado().clear();
}

QString TomarMovimentoLancado()
{
    QString numero;
    numero.swap(Lancado());
    return numero;
}
