// What the creation of the schema data module does at program start: the few tables without
// which nobody can log in, the machine code and the month's first log row. The full
// structuring runs elsewhere (the start-up upgrade, the indexing and machine-choice screens).
#include "schema/generico_db.h"

#include "core/db/activity_log.h"
#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/statement_routines.h"
#include "core/db/qv_db.h"
#include "core/db/tabela_log.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/ui/silent_abort.h"
#include "schema/data_fixes.h"
#include "schema/structuring.h"

#include <QCoreApplication>

namespace {

// A step whose service fails has already reported through that service; the next steps run.
template <typename Passo> void Executar(Passo passo)
{
    try {
        passo();
    } catch (const SqlError&) {
    } catch (const SilentAbort&) {
    }
}

} // namespace

void TGenericoDb::DataModuleCreate()
{
    TQvDb& db = QvDbGlobal();
    Executar([] { DataHoraServidor(nullptr); });

    Executar([&db] {
        NomeTabelaLog = NomeTabelaLogDe(DataHoje());
        if (!ExisteFieldMySql(&db.Rede, NomeTabelaLog, "empresa"))
            CriarTabelaLog();
    });

    Executar([this, &db] {
        if (!ExisteFieldMySql(&db.Rede, "usuario", "logoff"))
            CriaUsuario(&db.Rede);
    });
    Executar([this, &db] {
        if (!ExisteArquivoMySql(&db.Rede, "select recno from configdolmex limit 0"))
            CriaConfigDolmex(&db.Rede);
    });
    Executar([this, &db] {
        if (!ExisteArquivoMySql(&db.Rede, "select recno from empresa limit 0"))
            CriaEmpresa(&db.Rede);
    });
    Executar([this, &db] {
        if (!ExisteArquivoMySql(&db.Rede, "select recno from grademovimento limit 0"))
            CriaGradeMovimento(&db.Rede);
    });
    Executar([&db] {
        if (!ExisteArquivoMySql(&db.Local, "select recno from configversao limit 0,1"))
            db.CriaConfigVersao(&db.Local);
    });

    DefinirCodigoMaquina();

    Executar([this, &db] {
        if (ExisteFieldMySql(&db.Rede, "configversao", "recno")) {
            if (CodigoMaquina.isEmpty())
                CodigoMaquina = "a0";
            NomearTabelasConfiguracao();
        } else {
            CodigoMaquina = "a0";
            VerificarConfiguracaoMaquina();
            CriaMaquinaRede(nullptr);
        }
    });

    QCoreApplication::processEvents();
    Executar([] { GravarLog("Iniciando Sistemas", "Iniciando Sistemas"); });
    Executar([] { ApagarTabelasTemporarias(); });
    Executar([] { VerificarConfiguracaoMaquina(); });
    // The company seeded above becomes this machine's default now that its settings table
    // exists; a default the machine already names stays.
    Executar([this] {
        if (!EmpresaSemeadaPendente)
            return;
        EmpresaSemeadaPendente = false;
        ExecutaSqlLocal("update " + NomeTabelaConfigGrl + " set empresalocal=" + ColocarAspas("Empresa") +
                        " where empresalocal is null or empresalocal=" + ColocarAspas(""));
    });
}
