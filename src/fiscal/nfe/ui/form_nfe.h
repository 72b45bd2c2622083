#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>
#include <optional>

struct EmissaoNFe;
struct ResultadoEnvioNFe;
class TZEDiNFeDANFeRL;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

// " Nota Fiscal Eletrônica": the screen that issues and manages the NF-e (model 55) of one
// commercial movement or service order. Opened on a document by MostrarNotaFiscal (the documents
// screen's "NF-e") or by the command line ("VENDA", "CANCELA"). Its list shows the movement's NF-e
// rows; its buttons send, query, correct, cancel, void, re-send, complement, print, e-mail and
// export; its pages hold the parties, carrier, places, authorised XML readers, references and the
// correction letter. The rules are fiscal/nfe/issuing's and fiscal/nfe/issuing/operations's (and the NFC-e's
// shared actions with the NF-e's component and row kind); the form reads its controls, calls them
// and shows their answers (SEFAZ's replies as indented XML text).
class TNotaFiscalEletronica : public QDialog
{
    Q_OBJECT
public:
    explicit TNotaFiscalEletronica(QWidget* parent = nullptr, const QStringList& argumentos = {});
    ~TNotaFiscalEletronica() override;

    // Loads the movement (its registry checks included); true when it may be issued. The caller is
    // minimised while the form is open.
    bool MostrarNotaFiscal(QWidget* chamador, const QString& empresa, const QString& numero,
                           const QString& cliente, const QString& ordem);
    // The movement of the list's current row loaded again before a button acts on it.
    void RecarregarMovimento();
    EmissaoNFe& Emissao() { return *emissao_; }
    // The component's state told in the status bar while it talks to SEFAZ.
    void ZEDiNFe1StatusChange(int status);

    // The list and its buttons.
    void AbrirLista();
    void btnCriarEnviarClick(bool previa);
    void btnStatusServClick();
    void btnConsultarClick();
    void btnImprimirClick();
    void ImEmailClick();
    void DanfExportarClick();
    void DanfEnviaContingenciaClick();
    void ImNotaComplementarClick();
    void DanfEnviarComplementarClick();
    void btnCancNFClick();
    void CancelamentoSigaClick();
    void CancelarNotaMovimento();
    void btnInutilizarClick();
    void ImSigaInutilizarClick();
    void ImCartaDeCorrecaoClick();
    // The data pages switched: the correction letter's page lists the letters of the chosen note.
    void PgDados1Change();
    void ImExcluirClick();
    // The list's filter panel ("Filtrar Danfe") and the list opened again on its last condition.
    void DanfFiltroOffClick();
    void FiltroSigaClick();
    void AtualizarLista();
    // A double click on the list: while it lists the latest NF-e for a reference, the row's key
    // goes back to the references panel.
    void DbgNFEDuploClique();
    // The references page.
    void MontarListaReferencias();
    // A reference's cell typed over in the grid.
    void DBGrid1ItemChanged(QTableWidgetItem* item);
    void CbTipoReferenciaChange();
    void ImIncluirReferenciadasClick();
    void CbRefTipoConhecimentoChange();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void ImgPesqChaveClick();
    void CheckRefNFPIsentoClick();
    void SpeedReferenciasProdutorOKClick();
    void SpeedReferenciasProdutorEscClick();
    void ImReferenciadasExcluirClick();
    void ImSigaReferenciadasClick();
    // The carrier page.
    void CarregarTransporte();
    void DbgTransportadoraCloseUp();
    void BtLimparDadosClick();
    void CaminhaoClick();
    void SalvarTransporteClick();
    // The purpose of issue and the page "Cálculo do Imposto".
    void RdgTpEmissaoClick();
    void ImComplementarClick();
    // The form's choices copied into the issue before a build.
    void TransferirEscolhas();
    // Authorised readers and places.
    void BtnIncluirAutXmlClick();
    void BtnExcluirAutXmlClick();
    void CarregarLocaisDanfe();
    // The registry's search for the place of kind `tipo` (1 pickup, 2 delivery), the row stored.
    void BtnLocalPesquisarClick(int tipo);
    // The page's code (typed, or as it stands) kept for the place, the pages read again.
    void BtnLocalLocalizarClick(int tipo, const QString& id);
    void BtnLocalLimparClick(int tipo);
    // The settings page "Configuração": opened by BtnConfigurar (read again each time), its four
    // "Salvar" buttons, the schemas' download and the company's certificate.
    void BtnConfigurarClick();
    void BtnSaidaClick();
    void LerConfiguracao();
    void GravarConfiguracao();
    void btnSalvarConfigClick();
    void BtDownloadClick();
    void btnCertificadoClick();

    QTableWidget* DbgNFE = nullptr;
    // Under the list: the current row's company, access key and environment.
    QLineEdit *EdtEmpresaLinha = nullptr, *EdtDanfeLinha = nullptr, *EdtAmbienteLinha = nullptr;
    QLabel* Status = nullptr;
    QPushButton *btnCriarEnviar = nullptr, *BtPreviaNfe = nullptr, *btnStatusServ = nullptr,
                *btnConsultar = nullptr, *btnImprimir = nullptr, *ImEmail = nullptr, *DanfExportar = nullptr,
                *DanfEnviaContingencia = nullptr, *ImNotaComplementar = nullptr,
                *DanfEnviarComplementar = nullptr, *btnCancNF = nullptr, *btnInutilizar = nullptr,
                *ImCartaDeCorrecao = nullptr, *ImExcluir = nullptr, *BtSaida = nullptr;
    QTabWidget* PgDados1 = nullptr;
    QPlainTextEdit *MemoNfe = nullptr, *MemoResp = nullptr;
    // SEFAZ's last reply: as it came on "Respostas", laid out as XML on "XML Resposta".
    QPlainTextEdit* WBResposta = nullptr;
    // Parties.
    QLineEdit *EdtEmpresa = nullptr, *EdtNumeroDocumento = nullptr, *EdtNumeroNF = nullptr,
              *EdtCfop = nullptr, *edtEmitCNPJ = nullptr, *edtEmitRazao = nullptr, *edtEmitUF = nullptr,
              *edtEmitCidade = nullptr, *edtEmitCEP = nullptr, *edtEmitCodCidade = nullptr,
              *EdtClienteRazaoSocial = nullptr, *EdtClienteFantasia = nullptr, *EdtClienteCnpj = nullptr,
              *EdtClienteCpf = nullptr, *EdtClienteCidade = nullptr, *EdtClienteUf = nullptr,
              *EdtClienteCep = nullptr, *EdtClienteCodigoCidade = nullptr, *EdtClienteEmail = nullptr,
              *EdtDestIdDest = nullptr, *EdtFreteValor = nullptr, *EdtClienteSuframa = nullptr;
    // The rest of the movement's header and of the two parties' registries, as the note takes them
    // (the registry checks name these fields). `EdtClienteBase` (hidden) is the recipient's search key.
    QLineEdit *EdtArquivo = nullptr, *EdtRecno = nullptr, *Edt_cNF = nullptr, *EdtMaquina = nullptr,
              *EdtDataEmissao = nullptr, *EdtDataSaida = nullptr, *EdtHoraSaida = nullptr,
              *EdtAcrescimoTotal = nullptr, *EdtImportacao = nullptr;
    QLineEdit *edtEmitIE = nullptr, *edtEmitFantasia = nullptr, *edtEmitLogradouro = nullptr,
              *edtEmitNumero = nullptr, *edtEmitComp = nullptr, *edtEmitBairro = nullptr,
              *edtEmitFone = nullptr, *edtEmitIM = nullptr;
    QLineEdit *EdtClienteBase = nullptr, *EdtClienteInscricao = nullptr, *EdtClienteEndereco = nullptr,
              *EdtClienteNumero = nullptr, *EdtClienteBairro = nullptr, *EdtClienteTelefone = nullptr,
              *EdtClientePais = nullptr;
    // The recipient's page: "Consumidor Final (IndFinal=1)" (a recipient registered as no taxpayer
    // to begin with) and the buyer's presence.
    QCheckBox* CkConsumidorFinal = nullptr;
    QComboBox* CbIndPress = nullptr;
    // "Importação" (purchases "CP", "CC", "DF" only): the import declaration typed for the note, and
    // the purchase's items beside it.
    QWidget* TbImportacao = nullptr;
    QLineEdit *EdtDeclaNumerodi = nullptr, *EdtDeclaDatadi = nullptr, *EdtDeclaLocal = nullptr,
              *EdtDeclaUF = nullptr, *EdtDeclaDataDesem = nullptr, *EdtDeclaCodExportador = nullptr,
              *EdtCodigoFabricante = nullptr, *EdtDrawback = nullptr;
    QTableWidget* DbGridImport = nullptr;
    // "Observações": the note's additional information, the movement's to begin with.
    QPlainTextEdit* MemoObservacao = nullptr;
    // Purpose and correction letter.
    QRadioButton *RdNotaNormal = nullptr, *RdNotaComplementar = nullptr, *RdNotaCartaDeCorrecao = nullptr,
                 *RdDevolucao = nullptr;
    QPlainTextEdit* MemoCartaDeCorrecao = nullptr;
    QLabel* LabelCartaDeCorrecao = nullptr;
    QTableWidget* DbgDanfeCC = nullptr;
    // Authorised readers.
    QListWidget* LboxCpjCnpjAutXml = nullptr;
    QLineEdit* EdtCnpjCpfAutXML = nullptr;
    QLineEdit *ExportarEdtUF = nullptr, *ExportarEdtLocalEmbarq = nullptr, *ExportarEdtUFSaida = nullptr,
              *ExportarEdtLocalSaida = nullptr;
    // Places: index 0 pickup, 1 delivery.
    QLineEdit *EdtLocalId[2] = {}, *EdtLocalNome[2] = {}, *EdtLocalCnpjCpf[2] = {},
              *EdtLocalInscEstadual[2] = {}, *EdtLocalCep[2] = {};
    QLabel* PnTipo = nullptr; // the list's mode: "Referênciadas", "Ajuste/Complementar", "Cancelar"
    // Filter panel.
    QFrame* PnFiltro = nullptr;
    QPushButton* BtFiltro = nullptr;
    QLineEdit *NotaFiscalEmpresa = nullptr, *NotaFiscalNumero = nullptr, *NotaFiscalCliente = nullptr,
              *NotaFiscalStatus = nullptr, *EmissaoInicio = nullptr, *EmissaoFim = nullptr;
    // References page and its two panels.
    QComboBox* CbTipoReferencia = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QFrame* PnReferencias = nullptr;
    QComboBox* CbRefTipoConhecimento = nullptr;
    QGroupBox *GrupoChaveReferencia = nullptr, *GrupoNotaReferencia = nullptr;
    QLineEdit *EdtRefChaveAcesso = nullptr, *EdtnRE = nullptr, *Edtref01serie = nullptr,
              *Edtref01Numero = nullptr, *Edtref01Modelo = nullptr, *Edtref01UF = nullptr,
              *Edtref01MesRefEmis = nullptr, *Edtref01CNPJ = nullptr;
    QFrame* PnReferenciasProdutor = nullptr;
    QLineEdit *EdtRefNFPSerie = nullptr, *EdtRefNFPnNF = nullptr, *EdtRefNFPAAMM = nullptr,
              *EdtRefNFPCNPJ = nullptr, *EdtRefNFPIE = nullptr;
    QComboBox *ComboRefNFPModelo = nullptr, *ComboRefNFPUF = nullptr;
    QCheckBox* CheckRefNFPIsento = nullptr;
    // Carrier page.
    QComboBox* DbgTransportadora = nullptr;
    QLineEdit *Placa = nullptr, *UF1 = nullptr, *TransCGC = nullptr, *TransEnd = nullptr, *TransMun = nullptr,
              *UF2 = nullptr, *TransInsc = nullptr, *DbQuantidade = nullptr, *DbEspecie = nullptr,
              *TransMarca = nullptr, *TransNumero = nullptr, *TransPesoBruto = nullptr,
              *TransPesoLiquido = nullptr;
    QRadioButton* rdTipoFrete[4] = {}; // "0", "1", "2", "9"
    // Page "Cálculo do Imposto".
    QWidget* TbCalculoImposto = nullptr;
    QLineEdit *edtBaseCalcIcms = nullptr, *edtValoricms = nullptr, *EdtBaseCalcIcmsSt = nullptr,
              *edtValoricmsSt = nullptr, *EdtValorIPI = nullptr, *EdtTotalNota = nullptr,
              *EdtFreteValorComplementar = nullptr;
    QPushButton* ImComplementar = nullptr;
    // Cancellation panel.
    QFrame* PnCancelamento = nullptr;
    QLabel *LbCancelamento = nullptr, *LbCaracteresCancelar = nullptr;
    QPlainTextEdit* EdMotivoCancelamento = nullptr;
    QRadioButton *CkManterNota = nullptr, *CkApagarNota = nullptr;
    // Voiding panel.
    QFrame* PnInutiliza = nullptr;
    QLineEdit *EdInutilizaAno = nullptr, *EdInutilizaModelo = nullptr, *EdInutilizaSerie = nullptr,
              *EdInutilizaInicio = nullptr, *EdInutilizaFim = nullptr;
    QPlainTextEdit* MeInutilizaMotivo = nullptr;
    QLabel* Lbcaracteres = nullptr;
    // Settings page and its tabs "Certificado", "WebService", "Proxy" and "Danfe".
    QWidget* TbConfiguracao = nullptr;
    QPushButton *BtnConfigurar = nullptr, *BtSaidaConfiguracao = nullptr;
    QLabel* LbDadosCertificado = nullptr;
    QPushButton *btnCertificado = nullptr, *btnSalvarConfig1 = nullptr, *btnSalvarConfig2 = nullptr,
                *BtDownload = nullptr, *BtnSalvarConfig4 = nullptr;
    QLineEdit *edtPathLogs = nullptr, *edtTentativas = nullptr, *edtIntervalo = nullptr,
              *edtAguardar = nullptr;
    QCheckBox *ckVisualizar = nullptr, *cbxAjustarAut = nullptr;
    QLineEdit *edtProxyHost = nullptr, *edtProxyPorta = nullptr, *edtProxyUser = nullptr,
              *edtProxySenha = nullptr;
    QLineEdit *EdtCasasDecimaisQTDE = nullptr, *EdtCasasDecimaisVLVenda = nullptr,
              *EdtMargemEsquerda = nullptr, *EdtMargemDireita = nullptr, *EdtMotivoContingencia = nullptr,
              *EdtDataHoraContingencia = nullptr;
    QComboBox* CbSchemas = nullptr;
    QCheckBox *CkDescResumida = nullptr, *CkVendaVeiculos = nullptr, *CkInforDuplicata = nullptr,
              *CknumPedido = nullptr, *CkTranspQtdeNaoAuto = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;
    // The entered filter field or cancellation reason painted light yellow, white again on leaving;
    // the right button on the list's and panels' main buttons pops up the operational help.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montarTela();
    QWidget* montarLista();
    QWidget* montarPaginas();
    void montarPaineis();
    QWidget* montarReferencias();
    QWidget* montarTransporte();
    QWidget* montarCalculoImposto();
    QWidget* montarImportacao();
    void preencherImportacao();
    QWidget* montarConfiguracao();
    void montarFiltro();
    // The legend of the state pictures and the current row's company, key and environment.
    QWidget* montarLegenda();
    void linhaAtualMudou();
    void montarPaineisReferencias();
    void preencherImpostos();
    // Fills the list from a condition on `danfe` (and the row's own movement) and an ending.
    void abrirLista(const QString& onde, const QString& final);
    // The registry questions after a load: true when the user chose to correct a registry (the
    // form is then closed).
    bool perguntarCadastros(bool destinatario, bool emitente);
    void preencherPartes();
    void mostrarResposta(const QString& xml);
    void mostrarParadaDevolucao(const ResultadoEnvioNFe& r);
    void mostrarConfiguracaoWebService();
    void abrirCartas();
    bool prepararComponente();
    // The list's current row: recno, company, movement, note number, state, key.
    struct Linha
    {
        QString Recno, Empresa, Numero, NotaFiscal, Autorizacao, Danfe, Cliente;
    };
    std::optional<Linha> linhaAtual() const;

    std::unique_ptr<EmissaoNFe> emissao_;
    std::unique_ptr<TZEDiNFeDANFeRL> danfe_;
    QStringList argumentos_;
    QPointer<QWidget> chamador_;
    bool mostrado_ = false;
    QString ondeLista_, finalLista_;
    int tipoReferencias_ = -1; // the view the references list was last built with
};

// Registers the form under its class name for the documents screen's "NF-e" and the menus.
void RegistrarJanelasNFe();
