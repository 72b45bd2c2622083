#pragma once

// The fiscal layer's services as the tests install them: the pauses of the services (the waits
// between receipt queries) counted instead of slept.

#include "fiscal/dfe/servicos_dfe.h"

#include <vector>

class ServicosDFeTeste : public ServicosDFe
{
public:
    void Pausar(int milissegundos) override { pausas.push_back(milissegundos); }
    std::vector<int> pausas;
};

// Installs the counting services for the life of the object, then puts the default back.
class ServicosInstalados
{
public:
    ServicosInstalados();
    ~ServicosInstalados();
    ServicosDFeTeste& servicos;
};
