/*
 * Loads the captions and command lines of five buttons from one row of the workstation's
 * configuration table, and launches a command line as a detached process.
 */
#include "admin/atalhos_utilitarios.h"

#include "core/db/machine_tables.h"
#include "core/db/qv_db.h"
#include "platform/sql/connection.h"

#include <QProcess>
#include <QStringList>

AtalhosUtilitarios LerAtalhosUtilitarios()
{
    AtalhosUtilitarios atalhos;
    if (NomeTabelaConfigGrl.isEmpty())
        return atalhos;
    // Read quietly: a workstation whose configuration cannot be read keeps the buttons' own
    // captions, and building the menu asks nothing.
    ResultSet r;
    try {
        r = QvDbGlobal().Local.query(
            "select HintBotao1,HintBotao2,HintBotao3,HintBotao4,HintBotao5,ExecBotao1,"
            "ExecBotao2,ExecBotao3,ExecBotao4,ExecBotao5 from " +
            NomeTabelaConfigGrl + " limit 0,1");
    } catch (const SqlError&) {
        return atalhos;
    }
    // Set before the row check, so an empty table counts as read, with five blank buttons.
    atalhos.lidos = true;
    if (r.rows.empty())
        return atalhos;
    // The select lists the captions first, then the commands: i = 2 takes columns 2 and 7,
    // HintBotao3 and ExecBotao3.
    for (size_t i = 0; i < 5; ++i) {
        atalhos.botoes[i].dica = r.rows[0][i].value_or(QString()).trimmed();
        atalhos.botoes[i].comando = r.rows[0][i + 5].value_or(QString()).trimmed();
    }
    return atalhos;
}

bool IniciarAtalho(const QString& linhaComando)
{
    QStringList partes = QProcess::splitCommand(linhaComando.trimmed());
    if (partes.isEmpty())
        return false;
    // Taking the program out leaves only its arguments in `partes`.
    const QString programa = partes.takeFirst();
    return QProcess::startDetached(programa, partes);
}
