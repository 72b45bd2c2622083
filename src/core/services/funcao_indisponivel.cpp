#include "core/services/funcao_indisponivel.h"

#include "core/services/mensagem.h"
#include "core/session/globais.h"

void FuncaoIndisponivel(const QString& funcao)
{
    MostrarMensagem(NomeUsuario + ", a função [" + funcao +
                        "] não está disponível nesta versão do sistema !!!",
                    "Atenção", "OK");
}
