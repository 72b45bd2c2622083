#pragma once

#include "fiscal/nfce/issuing/config_form_nfce.h"
#include "fiscal/nfce/issuing/documento_nfce.h"
#include "fiscal/nfce/issuing/referencias_nfce.h"

#include <QDialog>
#include <QPointer>

#include <functional>

#include <memory>

class ListaNFCe;
class MessageService;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class TZEDiNFe;
class TZEDiNFeDANFCeFortes;
struct FormularioFechamentoNFCe;
namespace nfe {
class TNFe;
}

// The consumer note's printer for the jobs of this form: the machine's consumer-note printer
// named on the receipt, the system's default printer left as it is.
class TDefinirImpConfig
{
public:
    QString Impressora;
    void DefinirImpressora(TZEDiNFeDANFCeFortes& recibo);
    void RestaurarImpressora(TZEDiNFeDANFCeFortes& recibo);

private:
    QString anterior_;
    bool definida_ = false;
};

// "Nfc-e": the screen that issues the NFC-e of a sale or service order and keeps the issued notes.
// Opened on a document by MostrarNotaFiscal (the documents screen's "NFC-e", the command line),
// or hidden and unattended (FormNFCeOrientado). The background re-send and the point of sale's
// NFC-e menu do not open it: they call the window-free rules (issuing/reenvio_nfce.h,
// issuing/reenvio_menu_nfce.h). The
// rules are fiscal/nfce's; the form reads its controls, calls them and shows their answers. It
// works on the program's shared NFC-e component, to which it links its receipt while it lives.
class TNotaFiscalEletronicaConsumidor : public QDialog
{
    Q_OBJECT
public:
    // `argumentos`: the program's command line (FormShow acts on its mode "VENDA" or "CANCELA").
    explicit TNotaFiscalEletronicaConsumidor(QWidget* parent = nullptr, const QStringList& argumentos = {});
    ~TNotaFiscalEletronicaConsumidor() override;

    // The visible loader: the document into the form, the caller minimised until the form
    // closes (and brought back at once when the load is refused). True when it may be sent; with
    // `mostrarModal` the form then shows itself modally.
    bool MostrarNotaFiscal(QWidget* chamador, const QString& empresa, const QString& numero,
                           const QString& cliente, const QString& ordem, bool mostrarModal,
                           const QString& observacao = {}, const QString& nomeChamador = {});
    // The list's operations on one note first reload the document of the selected row into the
    // form (nothing when the list gave no document).
    bool RecarregarDocumentoSelecionado(const QString& empresa, const QString& numero,
                                        const QString& cliente);
    // Unattended use: hint "orientada", no message shown, files in nfe/autotemp.
    bool Orientada() const { return toolTip() == QLatin1String("orientada"); }

    void FormShow();
    void GravarConfiguracao();
    void ConfigurarComponentes();
    void btnSalvarConfigClick();
    void ZEDiNFe1StatusChange(int status);
    void BtnConfigurarClick();
    void BtnSaidaClick();
    void btnCriarEnviarClick(bool previa);
    void MostrarRespostaXml(const QString& resposta);

    // Settings of the company (its fiscal row).
    void btnCertificadoClick();
    void BtDownloadClick();

    // Parties allowed to download the XML.
    void BtnIncluirAutXmlClick();
    void BtnExcluirAutXmlClick();

    // Referenced documents.
    void CarregarReferencias();
    // A reference's cell typed over in the grid.
    void DBGrid1ItemChanged(QTableWidgetItem* item);
    void SpeedButton2Click();
    void SpeedButton7Click();
    void CbRefTipoConhecimentoChange();
    void SpeedButton3Click();
    void ImgPesqChaveClick();
    void Edtref01serieExit(QLineEdit* edit);
    void SpeedReferenciasProdutorOKClick();
    void CheckRefNFPIsentoClick();
    void CbTipoIncCupomChange();
    void CbModeloCupomChange();
    void BtCupomVinculadoOkClick();

    // Transport.
    void CarregarTransporte();
    void DbgTransportadoraCloseUp();
    void BtLimparDadosClick();
    void CaminhaoClick();

    // Cancellation from the command line ("CANCELA"): the list's cancellation panel on the
    // loaded document's note; leaving it closes the form.
    void CancelarNotaMovimento();

    // The application's error display while the form lives: shown with the user's name, dropped
    // when unattended.
    void ExibirErroAplicacao(const QString& mensagem);
    // Unattended from now on: hint "orientada", every message recorded in the activity log and
    // answered by its default, none shown, until the form is freed.
    void DefinirOrientada();
    // The general panel on the page of those allowed to download the XML, its CNPJ/CPF box focused.
    void AbrirAutorizadosXml();

    // What the form gives the note's closing: the observation, whether the invoice is summed up
    // (the company's setting the hidden "Danfe" box holds) and the payment screen's change and
    // cards of the sale it has just paid.
    FormularioFechamentoNFCe FechamentoDaTela() const;

    // The building of the note the send buttons run; empty: the NFC-e's own, with this form's
    // choices.
    std::function<bool(DocumentoNFCe&, nfe::TNFe&, bool previa)> Montar;

    const DocumentoNFCe& Documento() const { return doc_; }
    const ConfiguracaoFormNFCe& Configuracao() const { return config_; }
    TDefinirImpConfig* DefinirImp() const { return definirImp_.get(); }

    // The list page (the list widget), and the general panel with its pages.
    QTabWidget* Paginas = nullptr; // "Notas" (the list) and the general panel
    ListaNFCe* PnEscolherNota = nullptr;
    QLabel* Status = nullptr;
    QLabel* Status2 = nullptr;
    QWidget* PnGeral = nullptr;
    QTabWidget* Page = nullptr;
    QPlainTextEdit* MemoResp = nullptr;
    QPlainTextEdit* WBResposta = nullptr;
    QTabWidget* Configuracao_ = nullptr;
    QWidget* TabSheet5 = nullptr;
    QWidget* PgDados = nullptr;
    QTabWidget* PgDados1 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QWidget* PgMensagens = nullptr;
    QPlainTextEdit* MemoNfe = nullptr;

    // Buttons of the general panel.
    QPushButton* btnCriarEnviar = nullptr;
    QPushButton* btnVisualizarNfe = nullptr;
    QPushButton* BtnConfigurar = nullptr;
    QPushButton* BtnSaida = nullptr;

    // Document edits.
    QLineEdit *EdtArquivo = nullptr, *EdtEmpresa = nullptr, *EdtNumeroDocumento = nullptr,
              *EdtMaquina = nullptr, *EdtRecno = nullptr, *EdtNumeroNF = nullptr, *EdtCfop = nullptr,
              *Edt_Cnf = nullptr, *EdtDataSaida = nullptr, *EdtDataEmissao = nullptr, *EdtHoraSaida = nullptr,
              *EdtAcrescimoTotal = nullptr, *EdtImportacao = nullptr, *EdtOrdem = nullptr,
              *EdtFreteValor = nullptr, *EdtSerie = nullptr;
    QLineEdit *ExportarEdtUF = nullptr, *ExportarEdtLocalEmbarq = nullptr;
    QLabel *ExportarLbUF = nullptr, *ExportarLbLocal = nullptr;
    QPlainTextEdit* MemoObservacao = nullptr;
    // Emitter and recipient.
    QLineEdit *edtEmitCNPJ = nullptr, *edtEmitIE = nullptr, *edtEmitRazao = nullptr,
              *edtEmitFantasia = nullptr, *edtEmitFone = nullptr, *edtEmitCEP = nullptr,
              *edtEmitLogradouro = nullptr, *edtEmitNumero = nullptr, *edtEmitComp = nullptr,
              *edtEmitBairro = nullptr, *edtEmitCodCidade = nullptr, *edtEmitCidade = nullptr,
              *edtEmitUF = nullptr;
    QLineEdit *EdtClienteRazaoSocial = nullptr, *EdtClienteFantasia = nullptr, *EdtClienteCnpj = nullptr,
              *EdtClienteCpf = nullptr, *EdtClienteEndereco = nullptr, *EdtClienteNumero = nullptr,
              *EdtClienteBairro = nullptr, *EdtClienteCidade = nullptr, *EdtClienteUf = nullptr,
              *EdtClienteCep = nullptr, *EdtClienteEmail = nullptr, *EdtClienteInscricao = nullptr;
    QWidget* TbImportacao = nullptr;

    // Settings pages.
    QLabel* LbDadosCertificado = nullptr;
    QPushButton* btnCertificado = nullptr;
    QPushButton* BtDownload = nullptr;
    QLineEdit* edtPathLogs = nullptr;
    QCheckBox* ckVisualizar = nullptr;
    QRadioButton* RdNotaNormal = nullptr;
    QCheckBox* CkContingenciaAuto = nullptr;
    QLineEdit *edtProxyHost = nullptr, *edtProxyPorta = nullptr, *edtProxyUser = nullptr,
              *edtProxySenha = nullptr;
    QLineEdit *EdtCasasDecimaisQTDE = nullptr, *EdtCasasDecimaisVLVenda = nullptr;
    QComboBox* CbSchemas = nullptr;
    QLineEdit *EdtLarguraPagina = nullptr, *EdtMargemEsquerda = nullptr, *EdtMargemDireita = nullptr;
    QCheckBox *CkDescResumida = nullptr, *CkVendaVeiculos = nullptr, *CkGerarPrevia = nullptr,
              *CkInforDuplicata = nullptr, *CknumPedido = nullptr;
    QLineEdit *EdtMotivoContingencia = nullptr, *EdtDataHoraContingencia = nullptr;
    QPushButton *btnSalvarConfig1 = nullptr, *btnSalvarConfig2 = nullptr, *btnSalvarConfig3 = nullptr,
                *BtnSalvarConfig4 = nullptr;

    // Parties allowed to download the XML.
    QWidget* TbCpfCnpjAutXML = nullptr;
    QTableWidget* DbGridImport = nullptr; // the import declaration's items (entries from abroad)
    QLineEdit* EdtCnpjCpfAutXML = nullptr;
    QPushButton *BtnIncluirAutXml = nullptr, *BtnExcluirAutXml = nullptr;
    QListWidget* LboxCpjCnpjAutXml = nullptr;

    // Referenced documents.
    QWidget* NotaReferenciadas = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QComboBox* CbTipoReferencia = nullptr;
    QPushButton *SpeedButton2 = nullptr, *SpeedButton7 = nullptr;
    QGroupBox* PnReferencias = nullptr;
    QComboBox* CbRefTipoConhecimento = nullptr;
    QGroupBox *GrupoChave = nullptr, *GrupoNotaFiscal = nullptr;
    QLineEdit *EdtRefChaveAcesso = nullptr, *Edtref01serie = nullptr, *Edtref01Numero = nullptr,
              *Edtref01Modelo = nullptr, *Edtref01UF = nullptr, *Edtref01CNPJ = nullptr,
              *Edtref01MesRefEmis = nullptr;
    QPushButton *SpeedButton3 = nullptr, *SpeedButton4 = nullptr;
    // Beside the key: the last 50 NFC-e in the list, to find the note to refer to.
    QPushButton* ImgPesqChave = nullptr;
    QGroupBox* PnReferenciasProdutor = nullptr;
    QLineEdit *EdtRefNFPSerie = nullptr, *EdtRefNFPnNF = nullptr, *EdtRefNFPCNPJ = nullptr,
              *EdtRefNFPAAMM = nullptr, *EdtRefNFPIE = nullptr;
    QComboBox *ComboRefNFPUF = nullptr, *ComboRefNFPModelo = nullptr;
    QCheckBox* CheckRefNFPIsento = nullptr;
    QPushButton *SpeedReferenciasProdutorOK = nullptr, *SpeedReferenciasProdutorEsc = nullptr;
    QGroupBox* PnReferenciasCupom = nullptr;
    QComboBox *CbModeloCupom = nullptr, *CbTipoIncCupom = nullptr;
    QGroupBox *GrupoPeriodo = nullptr, *GrupoManual = nullptr;
    QLineEdit *DocumentoInicio = nullptr, *DocumentoFim = nullptr, *EdtNumEcf = nullptr, *EdtNumCOO = nullptr;
    QPushButton *BtCupomVinculadoOk = nullptr, *SpeedButton5 = nullptr;

    // Transport.
    QComboBox* DbgTransportadora = nullptr;
    QLineEdit *DbPlaca = nullptr, *DbUf1 = nullptr, *DbCnpj = nullptr, *DbEndereco = nullptr,
              *DbMunicipio = nullptr, *DbUf2 = nullptr, *DbInscricao = nullptr, *DbQuantidade = nullptr,
              *DbEspecie = nullptr, *DbMarca = nullptr, *DbNumero = nullptr, *DbPesoBruto = nullptr,
              *DbPesoLiquido = nullptr;
    QComboBox* rdTipoFrete = nullptr;
    QPushButton *Caminhao = nullptr, *BtLimparDados = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;

private:
    void MontarTela();
    QWidget* MontarPaginaConfiguracao();
    QWidget* MontarPaginaDados();
    QWidget* MontarPaginaReferencias();
    QWidget* MontarPaginaTransporte();
    void PreencherDocumento();
    ConfiguracaoFormNFCe ConfiguracaoDaTela() const;
    void LerDocumentoDaTela();
    void RestaurarChamador();
    void MostrarPainel(QWidget* painel);
    // The volumes' count is typed only where the network option "nfqtdetransporte" lets it be;
    // else it stays the one computed from the items, read-only on silver.
    void AjustarQuantidadeTransporte();
    // The transport page as it shows, typed values included.
    TransporteNFCe TransporteDaTela() const;
    // A message of the form: none while it runs unattended.
    QString Aviso(const QString& texto, const QString& titulo, const QString& tipo);

    ParametrosNFCe parametros_;
    DocumentoNFCe doc_;
    ConfiguracaoFormNFCe config_;
    bool envioImediato_ = false; // the cash desk's movement, sent at once on loading
    QPointer<QWidget> chamador_;
    bool mostrado_ = false;
    bool carregado_ = false;
    bool avisaStatus_ = false;
    // The progress window the send's steps opened, closed when the component is idle again.
    bool progressoAberto_ = false;
    // Closes the progress window this form opened, if it is open.
    void FecharProgresso();
    std::unique_ptr<TZEDiNFeDANFCeFortes> recibo_;
    std::unique_ptr<TDefinirImpConfig> definirImp_;
    std::unique_ptr<MessageService> mensagensAntes_;
    std::function<void(const QString&, const QString&)> errosAntes_;
};

// The hidden, unattended form: hint "orientada", the company set and the components configured;
// no message, certificate warning nor progress is shown while it lives. No screen of the program
// opens it (the re-send and the point of sale's menu run without the form).
std::unique_ptr<TNotaFiscalEletronicaConsumidor> FormNFCeOrientado(const QString& empresa);

// Registers the form under its class name for the documents screen's "NFC-e" and the menus.
// `baixarSchemas` fetches the NF-e schemas ("Download schemas"; forced when asked).
void RegistrarJanelasNFCe(std::function<void(bool)> baixarSchemas);
// The schemas' download given at registration (empty before it); the NF-e form's "Download
// schemas" calls it too.
std::function<void(bool)>& BaixarSchemas();

// The NFC-e receipt's layout as the form and the cash desk print it (margins, roll width, QR code
// beside the text, one line per item when this machine asks).
void ConfigurarReciboNFCe(TZEDiNFeDANFCeFortes& recibo);
// What the settings file says of the receipt of `empresa`'s notes: the roll's width and the side
// margins of the "danfe" section, the decimals of quantities (at least 0) and unit prices (at
// least 2) of the company's section, and the company's logo when its file is there.
void AplicarConfiguracaoReciboNFCe(TZEDiNFeDANFCeFortes& recibo, const ConfiguracaoFormNFCe& config,
                                   const QString& empresa);
// The cash desk's receipt, what the shared component prints on when no form linked its own:
// laid out as the form's, on this machine's consumer-note printer ("ImpressoraNotaConsumidor"),
// shown first unless the edition issues at the end of every sale.
TZEDiNFeDANFCeFortes* ReciboCaixaConfiguradoNFCe();
// Makes it the receipt of `ReciboCaixaNFCe` (the program's start-up services).
void InstalarReciboCaixaNFCe();
