#include "support/globals_reset.h"

#include "core/business/ganchos_negocio.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/local_server.h"
#include "core/db/machine_tables.h"
#include "core/db/record_utilities.h"
#include "core/db/schema_catalogue.h"
#include "core/db/table_declaration.h"
#include "core/documents/document_counters.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/session/login_routines.h"
#include "core/session/variaveis_estado.h"
#include "platform/sql/clock.h"
#include "platform/sql/connection.h"
#include "platform/sql/fault_injection.h"
#include "schema/version_check.h"
#include "support/test_database.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& LayerResets()
{
    static std::vector<std::function<void()>> resets;
    return resets;
}
} // namespace

void AddGlobalsReset(std::function<void()> reset)
{
    LayerResets().push_back(std::move(reset));
}

void ResetGlobals()
{
    // Paths, server and connection settings.
    UnidadeSistema.clear();
    PastaSistema.clear();
    VersaoSistema = "1.0.0.0";
    CodigoMaquina = "a0";
    SimboloMoeda = "R$";
    ModoRede = "UNICO";
    EnderecoServidor.clear();
    EnderecoLocal.clear();
    NomeMaquinaLocal.clear();
    UsuarioSql = "root";
    SenhaLocal.clear();
    UsuarioRede = "root";
    SenhaSql.clear();
    SenhaRede.clear();
    MotorTabelas = "myisam";
    UnidadeMySql.clear();
    ConfiguracaoRedeLida = false;
    ParametroPrograma.clear();
    DefinirServidorProprio(true);
    Connection::setDefaultPort(3306);
    TestServer::configureConnections();

    // The session.
    NomeUsuario.clear();
    SenhaUsuario.clear();
    EmpresaUsuario.clear();
    EmpresaPadrao.clear();
    SetorUsuario.clear();
    TipoUsuarioAtivo.clear();
    IdVendedorUsuario.clear();
    NomeCompletoUsuario.clear();
    DesligamentoAnormal = false;
    SexoUsuario.clear();
    AssinaturaEmailUsuario.clear();
    ContaEmailUsuario.clear();
    SenhaEmailUsuario.clear();
    PosicaoProverbios = 0;

    // The server's clock and the routines' return slots.
    DataServidor = {};
    DataServidorTexto.clear();
    DataHoraServidorValor = {};
    DataHoraServidorTexto.clear();
    HoraServidor.clear();
    NomeTabelaLog.clear();
    RetornoBuscarCampo = QStringList(16);
    RetornoBuscarCampo2 = QStringList(16);
    NumeroDocumentoGerado.clear();
    UltimoRecno.clear();

    // Settings and the lists read at login.
    TiposEntradaEstoque = "247BFZ";
    TiposSaidaEstoque = "01568AHLPU";
    TiposSemEstoque = "39CDEGISNMRTXVYKJW";
    PerfilSupervisor = "Supervisor";
    NumeracaoMultiEmpresa = false;
    EmpresaLocal.clear();
    IdEmpresaLocal.clear();
    Pais = "BRASIL";
    NomeMoeda = "REAL";
    NomeMoedaPlural = "REAIS";
    ModuloAuxiliar.clear();
    PrefixoTmp.clear();
    NomeBancoSistema.clear();
    FiltroEmpresas.clear();
    NomeTabelaConfigGrl = "configgrla0";
    NomeTabelaCfgrlblob = "cfgrlbloba0";
    NomeTabelaCfBalcao = "cfbalcaoa0";
    VersaoNumerica = 0;
    Settings().clear();

    // The program's identity and revision dates.
    ModulosFiscais.clear();
    ModulosFinanceiros.clear();
    ModulosComerciais.clear();
    VersaoCurta.clear();
    LegendaInicio.clear();
    PastaDoWindows.clear();
    HostDownload.clear();
    UsuarioDownload.clear();
    SenhaDownload.clear();
    // The whole plain state, as a fresh program makes it (the module name, rights, options and
    // hand-over texts included).
    EstadoVariaveis() = TEstadoVariaveis();

    // The business routines' window hooks, which the global-state form installs: a test that
    // wants them installs them itself.
    GanchosNegocio::instalar(nullptr);

    // The windows of other areas the session's routines open.
    JanelasDaSessao() = {};

    // A table declaration left half made, and the structure catalogue read from another database.
    LimparDefinicaoTabela();
    SchemaCatalogue::refresh();

    // Platform state.
    DescartarLogPendente();
    FaultInjection::clear();
    Clock::resetPaused();

    // The values of the layers above, as their test support knows them.
    for (const auto& reset : LayerResets())
        reset();
}
