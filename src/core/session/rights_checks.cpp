/*
 * Answers whether a right or a workstation option is on by looking its lower-cased key up in lists
 * held in the shared variables; only a refused right can bring up a message.
 */
#include "core/session/rights_checks.h"

#include "core/session/globais.h"
#include "core/services/mensagem.h"
#include "shell/startup/variaveis.h"

bool TemDireito(const QString& chave, bool mostrarMensagem)
{
    // A key passed as "VendaVer" is looked up as "vendaver".
    if (VariaveisGlobais().ListaDireitos.contains(chave.toLower()))
        return true;
    if (mostrarMensagem) {
        OpcoesMensagem o;
        o.cor = Vermelho;
        o.padrao = "SIM";
        MostrarMensagem(NomeUsuario + " você não tem direito a usar essa função, consulte " +
                            "o administrador de direitos do sistema.",
                        "Atenção", "OK", o);
    }
    return false;
}

bool ConfigLocalAtiva(const QString& chave)
{
    return VariaveisGlobais().ListaConfigLocal.contains(chave.toLower());
}
