#include "core/session/sessao.h"

ArmazemSessao::ArmazemSessao() : sessao() {}

// Before every other initialiser of the program: the session's own default values need nothing
// but the catalogues, which are made on first use.
ArmazemSessao SessaoDoPrograma __attribute__((init_priority(101)));

TSessao& SessaoAtual()
{
    return SessaoDoPrograma.sessao;
}
