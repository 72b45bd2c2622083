#include "registries/cliente_zuzuverida.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"

QStringList SqlRenomearClienteZuzuverida(const QString& antigo, const QString& novo)
{
    QStringList sql;
    if (!EstadoVariaveis().NomeModulo.contains("Zuzuverida"))
        return sql;
    Connection* rede = &QvDbGlobal().Rede;
    for (const char* tabela :
         {"software", "atendcli", "concluid", "clicont", "projetoetapa", "desktopserial", "desktopusuario"}) {
        if (!ExisteFieldMySql(rede, tabela, "cliente") || TabelaVazia(tabela, "cliente", {}, rede))
            continue;
        sql << QString("update ") + tabela + " set cliente=" + ColocarAspas(novo) +
                   " where cliente=" + ColocarAspas(antigo);
    }
    return sql;
}
