#include "core/services/notas_fiscais_registradas.h"

#include <QHash>

namespace {
QHash<QString, AbridorNotaFiscal>& AbridoresNotaFiscal()
{
    static QHash<QString, AbridorNotaFiscal> abridores;
    return abridores;
}
} // namespace

void RegistrarNotaFiscal(const QString& classe, AbridorNotaFiscal abridor)
{
    if (abridor)
        AbridoresNotaFiscal().insert(classe, std::move(abridor));
    else
        AbridoresNotaFiscal().remove(classe);
}

bool NotaFiscalRegistrada(const QString& classe)
{
    return AbridoresNotaFiscal().contains(classe);
}

bool AbrirNotaFiscal(const QString& classe, const PedidoNotaFiscal& pedido, bool& mostrada)
{
    const auto abridor = AbridoresNotaFiscal().constFind(classe);
    if (abridor == AbridoresNotaFiscal().constEnd())
        return false;
    // A copy: the entry may register entries again.
    const AbridorNotaFiscal copia = *abridor;
    mostrada = copia(pedido);
    return true;
}

void LimparNotasFiscaisRegistradas()
{
    AbridoresNotaFiscal().clear();
}
