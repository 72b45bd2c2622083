#include "shell/variaveis.h"

#include "core/config_flags.h"

TVariaveis* Variaveis = nullptr;

TVariaveis::TVariaveis(QWidget* parent) : QWidget(parent)
{
    setObjectName("Variaveis");
    ConfigBase = CatalogoConfigRede();
    ConfigBaseLocal = CatalogoConfigMaquina();
    hide();
}

TVariaveis& VariaveisGlobais()
{
    if (!Variaveis)
        Variaveis = new TVariaveis(); // lives until the end of the process, as the original's global form
    return *Variaveis;
}
