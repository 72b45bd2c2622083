// Settles this workstation's code at start-up: every per-machine table is named after it.
#include "core/db/activity_log.h"
#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"
#include "platform/ui/silent_abort.h"
#include "schema/generico_db.h"
#include "schema/structuring.h"

std::function<bool()> EscolherCodigoMaquina;

namespace {

// The code lives in two places: the machine's own "maq" row and its settings table.
void GravarCodigoMaquina()
{
    // The row is replaced whole: a code deleted and not written again would give the machine the
    // first machine's code, and its settings, at the next start.
    try {
        RunInTransaction(QvDbGlobal().Local, [] {
            ExecutaSqlLocal("delete from maq");
            ExecutaSqlLocal("insert into maq (numero) VALUES (" + ColocarAspas(CodigoMaquina) + ")");
        });
    } catch (const SqlError& e) {
        GravarLog("Código da Máquina", "maq: " + e.message());
    }
    ExecutaSqlLocal("update " + NomeTabelaConfigGrl + " set numerocaixa=" + ColocarAspas(CodigoMaquina));
}

} // namespace

void DefinirCodigoMaquina()
{
    TQvDb& db = QvDbGlobal();
    if (!ExisteArquivoMySql(&db.Local, "select recno from maq limit 0,1")) {
        if (CodigoMaquina.isEmpty())
            CodigoMaquina = "a0";
        GenericoDbGlobal().CriaMaq(&db.Local);
    }
    if (TabelaSemRegistros("maq", "local"))
        ExecutaSqlLocal("insert into maq (numero) VALUES (" + ColocarAspas(CodigoMaquina) + ")");
    CodigoMaquina = PrimeiroCampoSql("select numero from maq limit 0,1", &db.Local).toLower();

    if (!ExisteArquivoMySql(&db.Local, "select login from usuario limit 0,1"))
        GenericoDbGlobal().CriaUsuario(&db.Rede);

    NomearTabelasConfiguracao();
    if (!ExisteFieldMySql(&db.Local, NomeTabelaConfigGrl, "enviarcaixapapel"))
        db.CriaConfigMaq();

    CodigoMaquina =
        PrimeiroCampoSql("select numerocaixa from " + NomeTabelaConfigGrl + " limit 0,1", &db.Local)
            .toLower();
    GravarCodigoMaquina();

    while (CodigoMaquina.isEmpty()) {
        if (EscolherCodigoMaquina)
            EscolherCodigoMaquina();
        if (!CodigoMaquina.isEmpty())
            break;
        const QString resposta =
            MostrarMensagem(NomeUsuario + ", você não definiu o número da máquina " +
                                "será impossível continuar gostaria de definir agora, caso " +
                                "contrário o sistema será encerrado ?",
                            "Responda-me", "?", {.cor = Amarelo});
        if (resposta != "SIM")
            FatalStop::now();
        // Without a machine-choice screen a "yes" could only ask again for ever.
        if (!EscolherCodigoMaquina)
            FatalStop::now();
    }
    // A code chosen on the screen names new settings tables and is stored for the next start.
    CodigoMaquina = CodigoMaquina.toLower();
    if (NomeTabelaConfigGrl != "configgrl" + CodigoMaquina) {
        NomearTabelasConfiguracao();
        db.CriaConfigMaq();
        GravarCodigoMaquina();
    }
    VerificarConfiguracaoMaquina();
}
