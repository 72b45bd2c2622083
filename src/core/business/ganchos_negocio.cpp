#include "core/business/ganchos_negocio.h"

#include "core/services/funcao_indisponivel.h"

namespace {
std::unique_ptr<GanchosNegocio>& Instalados()
{
    static std::unique_ptr<GanchosNegocio> ganchos = std::make_unique<GanchosNegocio>();
    return ganchos;
}
} // namespace

QString GanchosNegocio::EscolherVendedor(const QString&, const QString&, const ControlRef&)
{
    FuncaoIndisponivel("Consulta de vendedores (F3)");
    return {};
}

GanchosNegocio& GanchosNegocio::atual()
{
    return *Instalados();
}

std::unique_ptr<GanchosNegocio> GanchosNegocio::instalar(std::unique_ptr<GanchosNegocio> ganchos)
{
    std::unique_ptr<GanchosNegocio> anterior = std::move(Instalados());
    Instalados() = ganchos ? std::move(ganchos) : std::make_unique<GanchosNegocio>();
    return anterior;
}
