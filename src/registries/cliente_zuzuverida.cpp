/*
 * Builds, without running them, the update statements that give a customer's new name to seven
 * tables that store it in a column called "cliente", one step per table; any module name that does
 * not contain "Zuzuverida" gets an empty list.
 */
#include "registries/cliente_zuzuverida.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"

std::vector<PassoRenomeacao> PassosRenomearClienteZuzuverida(const QString& antigo, const QString& novo)
{
    std::vector<PassoRenomeacao> passos;
    if (!EstadoVariaveis().NomeModulo.contains("Zuzuverida"))
        return passos;
    Connection* rede = &QvDbGlobal().Rede;
    const char* tabelas[] = {"software",     "atendcli",      "concluid",      "clicont",
                             "projetoetapa", "desktopserial", "desktopusuario"};
    // The notice counts the seven tables, whether or not each has rows to rename.
    int n = 0;
    for (const char* tabela : tabelas) {
        ++n;
        // The column is checked first, so the emptiness query is not sent for a table that is
        // absent or has no "cliente".
        if (!ExisteFieldMySql(rede, tabela, "cliente") || TabelaVazia(tabela, "cliente", {}, rede))
            continue;
        passos.push_back({"[ Nivaro " + QString::number(n) + " / 7 ] Aguarde um Instante !!!",
                          {QString("update ") + tabela + " set cliente=" + ColocarAspas(novo) +
                           " where cliente=" + ColocarAspas(antigo)}});
    }
    return passos;
}
