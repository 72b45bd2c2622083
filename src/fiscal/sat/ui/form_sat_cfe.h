#pragma once

#include "fiscal/sat/issuing/emissao_sat.h"
#include "fiscal/sat/issuing/vendas_sem_cfe_sat.h"

#include <QRect>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QStatusBar;
class QTabWidget;
class QTableWidget;

// The SAT screen: its settings page (the settings file of every company of the workstation, the
// emitter from the companies table) and its work mode, in which a paid sale becomes an
// authorised CF-e (built, sent, stored and printed by TEmissaoSat). XML texts are shown as text.
// Created for one use and freed when closed.
class TFormSatCFe : public QWidget
{
    Q_OBJECT
public:
    explicit TFormSatCFe(QWidget* parent = nullptr);
    ~TFormSatCFe() override;

    TEmissaoSat Emissao;

    // Reads the company's settings and emitter into the controls.
    void LerConfiguracao(const QString& empresa);
    // "Gravar": the controls into the settings file; a file that cannot be written is told, and
    // the result is false.
    bool BtGravarConfigClick();
    // The controls into the settings (and the component) before a device operation.
    void AplicarConfiguracao();
    void HabilitarOpcoesImpressao();
    // Shows the settings page for the company ("Configurações Sat").
    void MostrarConfiguracoes(const QString& empresa);
    // Issues the sale's CF-e in the work mode ("Trabalho Sat"); the screen closes at the end,
    // unless the build stopped, which leaves its log for the operator to read.
    bool EnviarVendaSat(const QString& tabela, const QString& empresa, const QString& numero,
                        const QString& registro = {}, const QString& cpfDigitado = {});
    // The serial button: the receipt printer's port and line settings.
    void BtSerialClick();
    // "Inicializar SAT": applies the settings and switches the component on or off.
    void BtInicializarClick();
    // The model list changed: a component that refuses (initialised) keeps its model, the list
    // goes back to it and the refusal is told.
    void CbModeloChange();
    // "..." beside "Arq.Log:": the log file opened by the program the desktop associates with it.
    void BtVerLogClick();
    // "Definir Impressora": the print dialog; the chosen printer's name goes into the label.
    void BtDefinirImpressoraClick();
    // "Configurar Rede": the network page sent to the device through the component.
    void BtConfigurarRedeClick();

    // The device menu ("Menu Sat") for the company: reprints, cancellation, device functions and
    // the contingency export, each button enabled by its right.
    void MostrarMenuSat(const QString& empresa);
    // The menu's buttons by their captions ("Bloquear SAT", "Cancelar Venda", ...).
    void MenuSatClick(const QString& botao);
    // The input panel of a function ("EXTRATO COMPLETO", "Cancelar Venda", "Extrair Log", ...)
    // and its confirmation; leaving it shows the menu again.
    void MostrarPainelEntrada(const QString& funcao);
    void BtGravarEntradaClick();
    void BtSaidaEntradaClick();
    // The activation-code panel: the type chosen and "Gravar".
    void CbTipoCodigoChange();
    void BtGravarCodigoClick();
    // The contingency panel's confirmation ("Extrair XML para a pasta XML").
    void BtExtrairXmlClick();
    // "Vendas sem CF-e": this workstation's recent sales without an authorised CF-e, listed; "Enviar
    // ao SAT" sends the rows marked (none marked: every row, once confirmed) and lists again.
    void MostrarVendasSemCFe();
    void BtEnviarVendasSatClick();
    // The status query's text (seventeen labelled lines).
    static QString TextoStatusSat(const TZEDiSATStatus& s);
    // The component's network settings shown in the "Rede" page's fields.
    void MostrarRedeNaTela();

    // Controls (captions as the screen shows them).
    QComboBox* CbEmpresa;
    QComboBox* CbModelo;
    QLineEdit* EdArqLog;
    QLineEdit* EdNomeDLL;
    QLineEdit* EdCodigoAtivacao;
    QLineEdit* EdCodigoUF;
    QSpinBox* SeNumeroCaixa;
    QComboBox* CbAmbiente;
    QSpinBox* SePaginaDeCodigo;
    QCheckBox* CkUTF8;
    QLineEdit* EdVersao;
    QCheckBox* CkFormatarXML;
    QCheckBox* CkSalvarCFe;
    QCheckBox* CkSalvarCFeCanc;
    QCheckBox* CkSalvarEnvio;
    QCheckBox* CkSepararPorCNPJ;
    QCheckBox* CkSepararPorMES;
    QLineEdit* EdIntegradorInput;
    QLineEdit* EdIntegradorOutput;
    QLineEdit* EdUF;
    QLineEdit* EdCNPJ;
    QLineEdit* EdIE;
    QLineEdit* EdIM;
    QComboBox* CbRegTributario;
    QComboBox* CbRegTribISSQN;
    QComboBox* CbIndRatISSQN;
    QLineEdit* EdSerieNota;
    QLineEdit* EdSwHCNPJ;
    QLineEdit* EdAssinatura;
    QComboBox* CbTipoInter;
    QComboBox* CbTipoLan;
    QLineEdit* EdSSID;
    QLineEdit* EdSenhaWifi;
    QComboBox* CbSeg;
    QLineEdit* EdLanIP;
    QLineEdit* EdLanMask;
    QLineEdit* EdLanGW;
    QLineEdit* EdLanDNS1;
    QLineEdit* EdLanDNS2;
    QLineEdit* EdUsuarioPppoe;
    QLineEdit* EdSenhaPppoe;
    QComboBox* CbProxy;
    QLineEdit* EdProxyIP;
    QLineEdit* EdProxyUsuario;
    QLineEdit* EdProxySenha;
    QSpinBox* SeProxyPorta;
    QCheckBox* CkUsarFortes;
    QCheckBox* CkUsarEscPos;
    QSpinBox* SeLargura;
    QSpinBox* SeMargemTopo;
    QSpinBox* SeMargemFundo;
    QSpinBox* SeMargemEsquerda;
    QSpinBox* SeMargemDireita;
    QCheckBox* CkPreview;
    QLabel* LbImpressora;
    QComboBox* CbPosModelo;
    QComboBox* CbPorta;
    QPushButton* BtSerial;
    QSpinBox* SeColunas;
    QSpinBox* SeEspacoLinhas;
    QSpinBox* SeLinhasEntreCupons;
    QComboBox* CbPosPaginaDeCodigo;
    QCheckBox* CkItemUmaLinha;
    QCheckBox* CkCodigoEan;
    QCheckBox* CkCortarPapel;
    QPushButton* BtGravar;
    QPushButton* BtCarregarConfig;
    QPushButton* BtInicializar;
    QPushButton* BtVerLog;
    QPushButton* BtDefinirImpressora;
    QPushButton* BtConfigurarRede;
    QPlainTextEdit* MemoLog;
    QPlainTextEdit* MemoXmlGerado;
    QPlainTextEdit* MemoXmlRecebido;
    QStatusBar* Status;
    // The status bar's panels: "Sessão:" and "Cod.Retorno:" of the last answer; "Gravado " and
    // the time in the second after a save.
    QLabel* LbSessaoStatus;
    QLabel* LbRetornoStatus;
    QStackedWidget* Paineis;
    QWidget* PnConfiguracao;
    QWidget* PnTrabalho;

    // The device menu and its panels.
    QWidget* PnMenu = nullptr;
    QWidget* PnEntrada = nullptr;
    QLabel* LbTituloEntrada = nullptr;
    QLabel* LbCampoEntrada = nullptr;
    QLineEdit* EdEntrada = nullptr;
    QWidget* PnCodigo = nullptr;
    QComboBox* CbTipoCodigo = nullptr;
    QLabel* LbCodigoAtual = nullptr;
    QLineEdit* EdCodigoAtual = nullptr;
    QLineEdit* EdCodigoNovo = nullptr;
    QWidget* PnContingencia = nullptr;
    QComboBox* CbEmpresaContingencia = nullptr;
    QLineEdit* EdEmissaoInicio = nullptr;
    QLineEdit* EdEmissaoFim = nullptr;
    // The period's labels: a click pops the calendar up for their field.
    QPushButton* LbEmissaoInicio = nullptr;
    QPushButton* LbEmissaoFim = nullptr;
    QPlainTextEdit* MemoXmlRede = nullptr;
    QWidget* PnVendasSemCFe = nullptr;
    QTableWidget* GradeVendasSemCFe = nullptr;

    // The receipt printer's serial parameters chosen in the serial dialog.
    QString ParamsSerial;

private:
    void controlesParaConfig(ConfiguracaoSat& c) const;
    void configParaControles(const ConfiguracaoSat& c);
    void redeParaComponente();
    void criarMenu();
    // Applies the settings and starts the device; false (with the message and title) when it
    // cannot be started.
    bool iniciarSat(const QString& mensagem, const QString& titulo);
    void mostrarMenu();
    // Shows a panel of the menu in the menu's place, the window at the panel's size.
    void abrirPainelMenu(QWidget* painel);
    // The window at the panel's size.
    void ajustarAoPainel(QWidget* painel);
    void centrarNaTela();
    QRect geometriaMenu_;
    QString painelEntrada_;
    QList<VendaSemCFeSat> vendasSemCFe_;
    QString empresa_;
    // The application's error handler this screen replaced while it lives.
    std::function<void(const QString&, const QString&)> tratadorAnterior_;
};

// The openers of the SAT screen (settings for a company, a sale's CF-e) under the screen's class
// name, and the check before a SAT sale installed into the cash desk.
void RegistrarJanelasSat();
