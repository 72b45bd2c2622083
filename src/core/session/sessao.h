#pragma once

#include "core/config/settings.h"
#include "core/db/schema_catalogue.h"
#include "core/session/variaveis_estado.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class GanchosNegocio;

// A column and an index of the table declaration a table routine is making.
struct ColunaDeclarada
{
    QString nome;    // lower-cased
    QString tipo;    // lower-cased
    QString tamanho; // as given
};

// A row of the activity log that could not be written yet.
struct LinhaLogPendente
{
    QString operacao, detalhe, usuario;
};

// Everything the program changes while it runs, from start-up to its end: the installation and
// connection settings, the login, the settings read after it, the values routines and screens
// hand each other, the plain state, and the hooks that forms install when they are made.
// The system's code keeps its own names for these values (`NomeUsuario`, `CodigoMaquina`, ...):
// each is a reference into the one session, declared in the header of the area that owns it.
// A plain value: assigning a new `TSessao` puts every one of them back to what a freshly
// started program holds. Main thread only, as the values always were.
//
// Not here: the registrations made once at start-up (window openers, services, timers' hooks),
// which a fresh program has too, and the windows and data modules, which own widgets and
// connections.
struct TSessao
{
    // Installation folder, version and workstation. `UnidadeSistema` is empty on this platform
    // and `PastaSistema` the absolute folder, without a trailing slash.
    QString UnidadeSistema;
    QString PastaSistema;
    QString VersaoSistema = "1.0.0.0";
    QString CodigoMaquina = "a0";
    QString SimboloMoeda = "R$";
    QString ParametroPrograma;

    // Connection settings read before the database opens.
    QString ModoRede = "UNICO";
    QString EnderecoServidor;
    QString EnderecoLocal;
    QString NomeMaquinaLocal;
    QString UsuarioSql = "root";
    QString SenhaLocal;
    QString UsuarioRede = "root";
    QString SenhaSql;
    QString SenhaRede;
    QString MotorTabelas = "myisam";
    QString UnidadeMySql;
    bool ConfiguracaoRedeLida = false;
    // Whether this process looks after the installation's own server (a test pointed at a
    // server of its own turns it off).
    bool ServidorProprio = true;
    QString ErroServidorProprio;

    // The login.
    QString NomeUsuario;
    QString SenhaUsuario;
    QString EmpresaUsuario;
    QString EmpresaPadrao;
    QString SetorUsuario;
    QString TipoUsuarioAtivo;
    QString IdVendedorUsuario;
    QString NomeCompletoUsuario;
    bool DesligamentoAnormal = false;
    QString SexoUsuario;
    QString AssinaturaEmailUsuario;
    QString ContaEmailUsuario;
    QString SenhaEmailUsuario;
    int PosicaoProverbios = 0;
    QString UsuarioLiberador;
    // The right asked to release a customer in arrears on the customer account screen; a caller
    // may name its own around its call and gives "Supervisor" back.
    QString DireitoLiberacaoCliente = "Supervisor";
    QString FiltroEmpresas;
    QString DescricaoEstadoEmpresa;

    // The server's clock, the month's log table and the routines' return slots.
    QDate DataServidor;
    QString DataServidorTexto;
    QDateTime DataHoraServidorValor;
    QString DataHoraServidorTexto;
    QString HoraServidor;
    QString NomeTabelaLog;
    QStringList RetornoBuscarCampo = QStringList(16);
    QStringList RetornoBuscarCampo2 = QStringList(16);
    QString NumeroDocumentoGerado;
    QString UltimoRecno;
    QString ResultadoTransferencia;

    // The settings read after login, and the typed ones the core's rules compute with.
    SettingsStore Configuracoes;
    QString TiposEntradaEstoque = "247BFZ";
    QString TiposSaidaEstoque = "01568AHLPU";
    QString TiposSemEstoque = "39CDEGISNMRTXVYKJW";
    QString PerfilSupervisor = "Supervisor";
    bool NumeracaoMultiEmpresa = false;
    QString EmpresaLocal;
    QString IdEmpresaLocal;
    QString Pais = "BRASIL";
    QString NomeMoeda = "REAL";
    QString NomeMoedaPlural = "REAIS";
    QString ModuloAuxiliar;
    QString PrefixoTmp;
    QString NomeBancoSistema;
    // This machine's tables: the settings tables' names and the work tables' by their base name.
    QString NomeTabelaConfigGrl = "configgrla0";
    QString NomeTabelaCfgrlblob = "cfgrlbloba0";
    QString NomeTabelaCfBalcao = "cfbalcaoa0";
    QHash<QString, QString> NomesTabelasMaquina;
    int VersaoNumerica = 0;
    int PercentualTela = 130;

    // The program's identity, its module families and the maker's download server.
    QString TituloAplicacao;
    QString NomeModuloRerazaz;
    QString NomeArquivoPrograma;
    bool EdicaoNuvem = false;
    QString ModulosFiscais;
    QString ModulosFinanceiros;
    QString ModulosComerciais;
    QString VersaoCurta;
    QString PastaDoWindows;
    QString HostDownload, UsuarioDownload, SenhaDownload;
    QString LegendaInicio;
    QImage LogoEmpresa;
    QImage LogoDereduro;

    // The plain state, and the states handed in over it (the global-state form), newest last.
    TEstadoVariaveis Estado;
    std::vector<TEstadoVariaveis*> EstadosInstalados;

    // What routines and screens hand each other: the counter's salesperson and customer, the
    // customer's credit, payment and price, the related unit chosen, the planned times of a
    // time-clock day, the printers chosen, the e-mail's customer and salesperson.
    QString VendedorAtual;
    QString ClienteAtual;
    QString LimiteCreditoTexto;
    QString SaldoCreditoTexto;
    QString SaldoCreditoMostrado;
    QString FormaPagamentoAtual;
    QString PrecoClienteAtual;
    QString PrecoEscolhido;
    // The price type of the document's customer as the item tax defaults last read it, the
    // price chosen in the price choice window ("0": none) and the number of the document that
    // keeps the items deleted during this run.
    QString TabelaPrecoCliente;
    QString PrecoEscolhidoTexto = "0";
    QString NumeroItensCancelados;
    QString UnidadeEscolhida, QtdeUnidadeEscolhida, PrecoUnidadeEscolhida, IdEstoqueUnidadeEscolhida,
        DescricaoUnidadeEscolhida;
    QString EntradaPrevistaTurnoUm, SaidaPrevistaTurnoUm, EntradaPrevistaTurnoDois, SaidaPrevistaTurnoDois;
    bool GradesEmUso = false;
    bool BackupEmAndamento = false;
    QString IndiceImpressora = "0";
    QString IndiceImpressoraPadrao = "0";
    QString LarguraPapel = "210";
    QString AlturaPapel = "297";
    QString IndiceImpressoraAnterior = "0";
    QString NomeImpressoraInicial;
    QString TituloDocumentoAtual;
    QString ImpressoraRelatorios;  // the printer chosen for the reports; empty: the user's default
    QString RespostaAviso = "NAO"; // the last answer given in the notice box
    QString ClienteEmFoco;
    QString VendedorDocumento;
    // The lookup-table screen's last saves, the defaults of the next new row of any of its
    // screens: the kit (code, description, company), the apportionment (account, company) and
    // the supplying company of a kit's material.
    QStringList UltimoKit;
    QStringList UltimoRateio;
    QString UltimaEmpresaBaixa;

    // The hooks forms install when they are made (the global-state form, the progress window),
    // each empty until then: the routines fall back on their do-nothing or "not available"
    // defaults.
    std::shared_ptr<GanchosNegocio> GanchosDeNegocio;
    std::shared_ptr<GanchosConfiguracao> GanchosDeConfiguracao;
    std::function<void(const QString& modo)> AbrirConfiguracaoMySql;
    std::function<void(const QString& tabela, const QString& texto)> ProgressoEstruturacao;
    // The re-indexing screen's, while it is open: one shows a table on it and advances its
    // gauge, the other sizes that gauge for a structuring run.
    std::function<void(const QString& tabela)> IndexacaoEstruturacao;
    std::function<void(int maximo)> MaximoIndexacao;
    // Set by a structuring run that found the re-indexing screen open, until the next run.
    bool IndexandoEstrutura = false;

    // Work in progress and caches: the table declaration a table routine is making, the log
    // rows waiting for the server, and the server's catalogue as last read.
    std::vector<ColunaDeclarada> DefinicaoTabela;
    std::vector<std::pair<QString, QString>> IndicesPendentes;
    std::vector<LinhaLogPendente> LogPendente;
    SchemaCatalogueCache CatalogoEstrutura;
};

// The session of this process.
TSessao& SessaoAtual();

// The session's storage. It is made before any other value of the program is initialised, so
// the references named after the system's globals can point into it from the start, and it is
// never destroyed: windows and timers that end while the process exits may still read it.
union ArmazemSessao {
    ArmazemSessao();
    ~ArmazemSessao() {}
    TSessao sessao;
};
extern ArmazemSessao SessaoDoPrograma;
