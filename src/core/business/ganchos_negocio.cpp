/*
 * Routes the business routines' dialogs through the session: atual() hands out the hooks installed
 * there or, when there are none, one shared default object whose methods report the function as
 * unavailable and answer empty or false.
 */
#include "core/business/ganchos_negocio.h"

#include "core/services/funcao_indisponivel.h"
#include "core/session/sessao.h"

#include <utility>

QString GanchosNegocio::EscolherVendedor(const QString&, const QString&, const ControlRef&)
{
    FuncaoIndisponivel("Consulta de vendedores (F3)");
    return {};
}

bool GanchosNegocio::PedirLiberacao(const QString&, const QString&, const QString&)
{
    FuncaoIndisponivel("Liberação por senha");
    return false;
}

void GanchosNegocio::EscolherPreco(const QString&, const QString&)
{
    FuncaoIndisponivel("Escolha do preço");
}

QString GanchosNegocio::VidaMostrar(const QString&, const QString&)
{
    FuncaoIndisponivel("TVidaCliente.VidaMostrar");
    return {};
}

GanchosNegocio& GanchosNegocio::atual()
{
    static GanchosNegocio nenhum;
    // The reference handed out owns nothing, so it is asked for at each use instead of being kept
    // across an instalar().
    const auto& ganchos = SessaoAtual().GanchosDeNegocio;
    return ganchos ? *ganchos : nenhum;
}

std::shared_ptr<GanchosNegocio> GanchosNegocio::instalar(std::shared_ptr<GanchosNegocio> ganchos)
{
    return std::exchange(SessaoAtual().GanchosDeNegocio, std::move(ganchos));
}
