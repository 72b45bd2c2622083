#include "core/services/notas_fiscais_registradas.h"

#include "core/services/registro_por_nome.h"

namespace {
RegistroPorNome<AbridorNotaFiscal>& AbridoresNotaFiscal()
{
    static RegistroPorNome<AbridorNotaFiscal> abridores;
    return abridores;
}
} // namespace

void RegistrarNotaFiscal(const QString& classe, AbridorNotaFiscal abridor)
{
    AbridoresNotaFiscal().registrar(classe, std::move(abridor));
}

bool NotaFiscalRegistrada(const QString& classe)
{
    return AbridoresNotaFiscal().contem(classe);
}

bool AbrirNotaFiscal(const QString& classe, const PedidoNotaFiscal& pedido, bool& mostrada)
{
    const AbridorNotaFiscal abridor = AbridoresNotaFiscal().achar(classe);
    if (!abridor)
        return false;
    mostrada = abridor(pedido);
    return true;
}

void LimparNotasFiscaisRegistradas()
{
    AbridoresNotaFiscal().limpar();
}
