#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "core/session/senha_base.h"

class QAction;
class QListWidget;
class QMenu;
class TImageGen;

// The hidden global-state form: program-wide values that the system keeps on controls of
// one form (texts, lists, memos). One instance, `Variaveis`, created at start-up.
class TVariaveis : public QWidget
{
    Q_OBJECT
public:
    explicit TVariaveis(QWidget* parent = nullptr);

    QString NomeModulo;
    QString NomeVariavelVersaoConfig;
    QString NomeVariavelVersaoRede;
    QString SistemaAtivo;
    QString TipoNegocio;
    QString ResultadoPagamento;
    QStringList ListaDireitos;    // the user's granted right keys, lower-cased
    QStringList ListaConfigLocal; // the machine's on/off options
    QStringList MemoApoio;        // shared scratch lines of the saving routines
    QStringList ArquivoNaoCriado; // tables that could not be opened after creation
    QStringList TotalImpressao;   // the catalogue of print layouts, one per line
    QStringList GravaImpressao;   // the layouts just stored as the network's list
    QStringList CamposAntesNome;
    QStringList CamposAntesQtde;
    QStringList CampoConversao{ // label tag map, one "[TAG] (column)" per line
        "[CLIENTE] (cliente)", "[CUPOM] (cupomfiscal)", "[DATA] (data)", "[DOCUMENTO] (numero)",
        "[FUNCIONÁRIO] (vendedor)", "[N. FISCAL] (nf)", "[OBJETO] (placa)", "[TOTAL] (total)",
        "[USUÁRIO] (operador)"};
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
    QStringList CbMarca;           // texts marked by a screen
    TImageGen* BtBase32 = nullptr; // its width is the reference width of a 32-pixel button
    QMenu* CursoMenu = nullptr;    // the help pop-up menu
    QAction* HelpFoco = nullptr;
    QAction* HelpTotal = nullptr;
    // The help menu's items: the help file named by the item's hint, at the topic of its data
    // (HelpFoco), or at its start (HelpTotal, only when a file is named).
    void HelpFocoClick();
    void HelpTotalClick();

    // The logo of the database set-up, loaded at creation from bmp/lgreg.bmp.
    QImage LogoSql;
    // The built-in pictures of the food-service touch screen: products and product groups.
    QList<QImage> AlimentosBase;
    QList<QImage> GrupoBase;
    // The product pictures: the built-in ones, then those of table imgfastfood.
    void MontaImagemFast(QList<QImage>& lista);
    // The group pictures: the built-in ones, then those of table imggrupofastfood; a given view
    // gets one item per picture captioned with its position, or, with names, one item per
    // product group showing the group's picture.
    void MontaImagemGrupoFast(QList<QImage>& lista, QListWidget* vista = nullptr, bool comNomes = false);
    // Writes the logo files into bmp/ (the company's logotipo only when it has no JPEG yet).
    void CriarLogomarca();
    // The installation folder's tree, the built-in pictures and the logos, as creation lays
    // them out; a picture that cannot be written is told to the user and creation goes on.
    void PrepararPastaPrograma();

    // The edition theme: the button folder word, the solid colour of title bars and buttons
    // with its text colour, the text colour on the gradient and the gradient itself.
    QString PastaBotoes;
    QColor CorSolida{0, 0, 128};
    QColor CorSolidaFonte{255, 255, 255};
    QColor CorLetraDegradee{0, 0, 0};
    QImage DegradeePadrao;

    // Settings loaders: copy the settings tables into program-wide settings after login.
    void SetConfiguracaoLocal();
    void SetConfiguracaoGlobal();
    void MontaUsuarios();
    void DefineEmpresaPadrao();
    void MontaMemoConfigDireito();

    // The current company's texts, the remote database of the head-office exchange and the
    // small hand-over values between screens.
    QString EmpresaRazaoSocial, EmpresaFantasia, EmpresaCnpj, EmpresaInscricaoEstadual, EmpresaEndereco,
        EmpresaNumero, EmpresaBairro, EmpresaCep, EmpresaTelefone;
    QString ReplicacaoHostName, ReplicacaoUser, ReplicacaPassword, ReplicacaoDataBaseRemota;
    QString NumeroMovimentoConvertido, NfeDuplicidadeZ, CapturouXml, TipoOficina;
    QStringList EmpresaVisivel, EmpresaGrupo;
    QStringList NomeImpressora; // this machine's printers

    // Creation at start-up: defaults, printer check, installation folder, the connection and
    // timer modules, the printer list. Moves the splash on as it goes.
    void FormCreate();
    bool ExisteImpressoraWindows();
    bool FiltrarEmpresa(const QString& empresa) const;

    // Assigns one of the texts above (or an identity text); the first change of a text bound
    // to `SistemaAtivoChange` after the once-flag was cleared activates the database.
    void AlterarTexto(QString TVariaveis::*texto, const QString& valor);
    void SistemaAtivoChange();
    void RotinaMySql();
    void AtivaBancoSql();
    // Set while the activation must not run again; module frames clear it before they set
    // `SistemaAtivo` again.
    bool AtivacaoFeita = false;
    QStringList SenhaBase = ListaDireitosBase(); // the master list of rights
};

// Loads the options of a group of the active module ("fiscal", "todos", "pet", "caixa",
// "producao", "tarvel", "cliente"; any case).
void CarregarConfiguracaoGrupo(const QString& grupo);

// Process-wide values given by the global-state form at creation.
extern QString ModulosFiscais;
extern QString ModulosFinanceiros;
extern QString ModulosComerciais;
extern QString VersaoCurta;
extern QString DataRevisaoDireitos;
extern QString DataRevisaoEstrutura;
extern QString TipoBancoRede;
extern QString PastaDoWindows;
extern QString HostDownload, UsuarioDownload, SenhaDownload; // the maker's download server
extern QString LegendaInicio; // the splash caption at the end of the last activation

extern TVariaveis* Variaveis;

// The global-state form, created on first use when start-up has not created it yet
// (routines and tests that run without the start-up).
TVariaveis& VariaveisGlobais();
