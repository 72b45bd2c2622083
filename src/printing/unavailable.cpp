/*
 * Tells the user, by the function's name, that it is not available in this version.
 */
#include "printing/unavailable.h"

#include "core/globais.h"
#include "core/mensagem.h"

void FuncaoIndisponivel(const QString& funcao)
{
    MostrarMensagem(NomeUsuario + ", a função [" + funcao +
                        "] não está disponível nesta versão do sistema !!!",
                    "Atenção", "OK");
}
