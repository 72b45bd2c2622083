#include "admin/atalhos_utilitarios.h"

#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "platform/sql/dataset.h"

#include <QProcess>
#include <QStringList>

AtalhosUtilitarios LerAtalhosUtilitarios()
{
    AtalhosUtilitarios atalhos;
    if (NomeTabelaConfigGrl.isEmpty())
        return atalhos;
    Dataset consulta;
    if (!AbrirSql(consulta, &QvDbGlobal().Local,
                  "select HintBotao1,HintBotao2,HintBotao3,HintBotao4,HintBotao5,ExecBotao1,ExecBotao2,"
                  "ExecBotao3,ExecBotao4,ExecBotao5 from " +
                      NomeTabelaConfigGrl + " limit 0,1"))
        return atalhos;
    atalhos.lidos = true;
    for (int i = 0; i < 5; ++i) {
        atalhos.botoes[size_t(i)].dica = TextoCampo(consulta, "HintBotao" + QString::number(i + 1)).trimmed();
        atalhos.botoes[size_t(i)].comando =
            TextoCampo(consulta, "ExecBotao" + QString::number(i + 1)).trimmed();
    }
    return atalhos;
}

bool IniciarAtalho(const QString& linhaComando)
{
    QStringList partes = QProcess::splitCommand(linhaComando.trimmed());
    if (partes.isEmpty())
        return false;
    const QString programa = partes.takeFirst();
    return QProcess::startDetached(programa, partes);
}
