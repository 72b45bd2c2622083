/*
 * Installs a heap-made ServicosDFeTeste through a unique_ptr, keeping only a reference to it.
 */
#include "support/servicos_teste.h"

#include <memory>

ServicosInstalados::ServicosInstalados() : servicos(*new ServicosDFeTeste)
{
    InstalarServicosDFe(std::unique_ptr<ServicosDFe>(&servicos));
}

ServicosInstalados::~ServicosInstalados()
{
    InstalarServicosDFe(nullptr);
}
