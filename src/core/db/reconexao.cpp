#include "core/db/reconexao.h"

#include "core/db/query_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "platform/ui/silent_abort.h"

bool ReconectarSql(Connection& conexao, const QString&)
{
    // Inside a unit of work a new connection would run the rest of it in autocommit.
    if (conexao.inTransaction() && !conexao.connected())
        throw TransactionLost(2013, "Conexão perdida durante a transação; nada foi gravado");
    for (int tentativa = 1; !conexao.connected(); ++tentativa) {
        try {
            conexao.disconnect();
            conexao.connect();
        } catch (const SqlError& e) {
            // A refused login gets the same answer however often it is tried, and the countdown
            // answers for nobody: neither keeps an unattended machine trying for ever.
            if (LoginRecusado(e) || tentativa > MaximoRodadasConexao) {
                MostrarMensagem(NomeUsuario + ", não foi possível conectar ao " + "MySql com o retorno:\r\n" +
                                    e.message() + "\r\nO sistema será encerrado.",
                                "Reconecta importante !!!", "OK", {.cor = Vermelho});
                FatalStop::now();
            }
            const QString resposta = MostrarMensagem(
                NomeUsuario + ", não foi possível conectar ao " + "MySql com o retorno:\r\n" + e.message() +
                    "\r\nAtenção !!! Tentativa (" + QString::number(tentativa) + ") " +
                    "Devo continuar tentando ? ",
                "Reconecta importante !!!", "?", {.cor = Vermelho, .tempo = 5, .padrao = "SIM"});
            if (resposta != "SIM")
                FatalStop::now();
        }
    }
    return true;
}
