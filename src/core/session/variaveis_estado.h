#pragma once

#include "core/session/senha_base.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

// The program-wide values the rules read: the module's name, the user's rights and the
// options that are on, the option catalogues, the company lists and the hand-over texts
// between screens. A plain object, so a rule can read it without a widget and off the main
// thread's window system; the global-state form (TVariaveis) adds what is visual.
class TEstadoVariaveis
{
public:
    TEstadoVariaveis();
    TEstadoVariaveis(const TEstadoVariaveis&) = default;
    TEstadoVariaveis& operator=(const TEstadoVariaveis&) = default;
    virtual ~TEstadoVariaveis() = default;

    QString NomeModulo;
    QString NomeVariavelVersaoConfig;
    QString NomeVariavelVersaoRede;
    QString SistemaAtivo;
    QString TipoNegocio;
    QString ResultadoPagamento;
    double TrocoPagamento = 0; // the change the last payment screen gave back
    QString VendaPagamento;    // the movement that screen paid (the change and cards are its own)
    // The card authorisations of the last payment screen's forms (form in capitals -> NSU or the
    // typed authorisation), for the note that follows the sale.
    QHash<QString, QString> AutorizacoesCartaoPagamento;
    QStringList ListaDireitos;    // the user's granted right keys, lower-cased
    QStringList ListaConfigLocal; // the machine's on/off options
    QStringList MemoApoio;        // shared scratch lines of the saving routines
    QStringList MemoEmail;        // files the next e-mail window attaches, one path per line
    QStringList MemoX;            // hand-over text: a free e-mail message, a script to run
    QStringList ArquivoNaoCriado; // tables that could not be opened after creation
    QStringList TotalImpressao;   // the catalogue of print layouts, one per line
    QStringList GravaImpressao;   // the layouts just stored as the network's list
    QStringList CamposAntesNome;
    QStringList CamposAntesQtde;
    QStringList CampoConversao{// label tag map, one "[TAG] (column)" per line
                               "[CLIENTE] (cliente)",  "[CUPOM] (cupomfiscal)",    "[DATA] (data)",
                               "[DOCUMENTO] (numero)", "[FUNCIONÁRIO] (vendedor)", "[N. FISCAL] (nf)",
                               "[OBJETO] (placa)",     "[TOTAL] (total)",          "[USUÁRIO] (operador)"};
    QString MostrarProgressoEstrutura = "S";

    // The option catalogues (network and machine), one line per option.
    QStringList ConfigBase;
    QStringList ConfigBaseLocal;
    // Option keys: all of them and those that are on, of the network and of this machine.
    QStringList ListaConfigRede;
    QStringList ListaConfigRedeTotal;
    QStringList ListaConfigLocalTotal;
    QStringList ListPontoSerial; // the time clock's serial settings, one per line
    // Users of the messenger and organizer.
    QStringList LbxUsuarios; // users under " --- > " sector headings
    QStringList LbxUsuariosAtivos;
    QStringList LbxUsuariosTotal;
    QStringList LbxSetor;
    QStringList LbxUsuariosProjeto;

    // The module names in their fixed order; the first 24 positions are image indexes.
    QStringList ListaModulos;
    QStringList CbMarca; // texts marked by a screen
    // Settings loaders: copy the settings tables into program-wide settings after login.
    void SetConfiguracaoLocal();
    void SetConfiguracaoGlobal();
    void MontaUsuarios();
    void DefineEmpresaPadrao();
    void MontaMemoConfigDireito();
    bool FiltrarEmpresa(const QString& empresa) const;

    // The current company's texts, the remote database of the head-office exchange and the
    // small hand-over values between screens.
    QString EmpresaRazaoSocial, EmpresaFantasia, EmpresaCnpj, EmpresaInscricaoEstadual, EmpresaEndereco,
        EmpresaNumero, EmpresaBairro, EmpresaCep, EmpresaTelefone;
    QImage EmpresaLogo;   // the current company's logo (CarregarEmpresa)
    QImage ImagemCliente; // the picture of the customer last chosen on the customer account
    QString ReplicacaoHostName, ReplicacaoUser, ReplicacaPassword, ReplicacaoDataBaseRemota;
    QString NumeroMovimentoConvertido, NfeDuplicidadeZ, CapturouXml, TipoOficina;
    QStringList EmpresaVisivel, EmpresaGrupo;
    QStringList NomeImpressora; // this machine's printers

    // Assigns one of the texts above; the global-state form reacts to a change of some of
    // them (the database activation, the edition).
    void AlterarTexto(QString TEstadoVariaveis::*texto, const QString& valor);
    // Set while the activation must not run again; module frames clear it before they set
    // `SistemaAtivo` again.
    bool AtivacaoFeita = false;
    QStringList SenhaBase = ListaDireitosBase(); // the master list of rights

    // The edition theme, which every area's windows paint with: the button folder word, the
    // solid colour of title bars and buttons with its text colour, the text colour on the
    // gradient and the gradient itself. The start-up sets it for the edition.
    QString PastaBotoes;
    QColor CorSolida{0, 0, 128};
    QColor CorSolidaFonte{255, 255, 255};
    QColor CorLetraDegradee{0, 0, 0};
    QImage DegradeePadrao;

protected:
    // Called after AlterarTexto changed a text; the plain state does nothing more.
    virtual void TextoAlterado(QString TEstadoVariaveis::*) {}
};

// The program-wide state: the global-state form while it exists, else a plain object made on
// first use (routines and tests that run without a window).
TEstadoVariaveis& EstadoVariaveis();
// The global-state form hands itself in at creation (it takes over the values gathered so
// far) and hands back at its end (its values go back to the state read before it: the plain
// object, or a state handed in earlier and still alive).
void InstalarEstadoVariaveis(TEstadoVariaveis* estado);
void RetirarEstadoVariaveis(TEstadoVariaveis* estado);
// Whether the state is handed in now (a fresh session has none handed in).
bool EstadoVariaveisInstalado(const TEstadoVariaveis* estado);

// Loads the options of a group of the active module ("fiscal", "todos", "pet", "caixa",
// "producao", "tarvel", "cliente"; any case).
void CarregarConfiguracaoGrupo(const QString& grupo);

// Process-wide values of the program: the module families (given at creation), the revision
// dates of the rights list and of the table catalogue, and the maker's download server.
extern QString& ModulosFiscais;
extern QString& ModulosFinanceiros;
extern QString& ModulosComerciais;
extern QString& VersaoCurta;
inline const QString DataRevisaoDireitos = QStringLiteral("21/02/2025");
inline const QString DataRevisaoEstrutura = QStringLiteral("02/09/2025");
inline const QString TipoBancoRede = QStringLiteral("rede");
extern QString& PastaDoWindows;
// The maker's download server.
extern QString& HostDownload;
extern QString& UsuarioDownload;
extern QString& SenhaDownload;
extern QString& LegendaInicio; // the splash caption at the end of the last activation

// The calls the settings loaders make into areas built above them, each with a do-nothing
// default until the area installs its own.
class GanchosConfiguracao
{
public:
    virtual ~GanchosConfiguracao() = default;
    // The state of the company this machine works for was read: the fiscal area brings the
    // approximate-tax table to that state.
    virtual void EstadoEmpresaLido(const QString& uf) { (void)uf; }
    // This machine holds no approximate-tax rows (a lookup of the NCM is about to open them): the
    // fiscal area loads the table of that state.
    virtual void TabelaIbptaxAusente(const QString& uf) { (void)uf; }
    // The machine's settings were loaded: the fiscal area makes sure its libraries are there.
    virtual void ConfiguracaoLocalCarregada() {}

    static GanchosConfiguracao& atual();
    // Installs the hooks (null: the do-nothing ones) and returns the ones they replace.
    static std::shared_ptr<GanchosConfiguracao> instalar(std::shared_ptr<GanchosConfiguracao> ganchos);
};
