#pragma once

#include "finance/custodia_contas.h"
#include "finance/filtro_contas.h"
#include "finance/tela_contas.h"
#include "finance/tipos_conta.h"
#include "finance/ui/arq_pr.h"

#include "core/business/dinheiro.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class ctrlTDBGrid;
class DatasetModel;
class ModeloGradeEditavel;
class ModeloContas;
class QRadioButton;
class QStandardItemModel;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

// The payables and receivables screen: one kind of entry at a time, listed with its count and
// sum under the user's rights, filtered, and entered, changed and deleted through the entry
// rules of its data module (TArqPr). The screen reads its controls and calls the rules; what it
// tells the rules of itself is the TelaContas it is.
class TCprContas : public QWidget, public TelaContas
{
    Q_OBJECT
public:
    explicit TCprContas(QWidget* parent = nullptr);
    ~TCprContas() override;

    // --- The kinds and the list ---
    // Puts the screen into the kind of the selected item of CbTipoConta (nothing for none).
    void CbTipoContaChange();
    // Puts the screen into a kind, lists it and shows the screen.
    void EditarContasRecPag(const QString& tipo, const QString& ordemArgumento, int topo);
    void AbrirContas(const QString& ordem);
    void TituloFormulario();
    void RefreshClick();
    void HistoricoClick();
    void AtivoClick();
    void SaidaObjetos(QObject* remetente = nullptr);
    void SairClick();

    // --- The filter ---
    void FiltroOffClick();
    void FiltroSigaClick(QObject* remetente = nullptr);
    void LimpaCamposClick();
    void CancelaFiltroEstoqueClick();
    CamposFiltro camposFiltro() const;
    QString resumoFiltro() const { return resumoFiltro_; }
    // The one ticked company, empty when none or more than one is ticked.
    QString EmpresaSelecionada() const;

    // --- The grid and the entry buttons ---
    void IncluirClick();
    void BtAlterarClick();
    void GravarClick();
    void CancelarClick();
    void ExcluirClick();
    void DbgRecPagTitleClick(int coluna);
    // The customer account for the entry; the customer chosen there (empty: none).
    QString VerClienteClick();
    void MontaDbg();

    // One entry opened by the document opener: the list shows it alone, the kind is fixed.
    void FixarRegistro(const QString& recno);
    // A result centre over a period (the income statement's drill-down).
    void FixarPeriodo(const QString& principal, const QString& dataInicial, const QString& dataFinal,
                      bool pagamento);
    // The company list of such a period: the visible companies, those listed ticked.
    void FixarEmpresas(const QStringList& empresas);
    // Shows the screen: modally while it is fixed on one registry, else as an ordinary window.
    void Mostrar();

    // --- The operations on entries ---
    // Double click on the list: the quick edits of the reconciliation and payment columns, else
    // marking or unmarking the entry.
    void DuploClick(int coluna);
    void ConciliarClick();
    void BtRealizarClick();
    void PerdidoClick();
    void AtivarPerdidoClick();
    void BtNaoPagarClick();
    void BtAtivarNaoPagarClick();
    void BtAgruparClick();
    void BtVinculadoClick();
    void ParlenKClick();
    // The distribution panel and its three uses (distribution, apportionment, custody).
    void DistribuirClick(QObject* remetente = nullptr);
    void BtRateioClick(QObject* remetente = nullptr);
    void CustodiaClick();
    void SigaCustodiaClick();
    void BtIncluirDistribuirClick();
    void BtExcluirDistribuirClick();
    void BtGravarDistribuirClick();
    void CancelarDistribuirClick();
    void BtExecutaDistribuicaoClick();
    // Clone and payment difference.
    void ClonarClick();
    void SigaClonarClick();
    void SigaDiferencaClick();
    // The other forms: multiple settlement, commission, boletos, service invoice, cloud documents.
    void BtBaixaMultiplaClick();
    void ComissaoClick();
    void BtBoletoClick();
    void BtNfeServicoClick();
    void NewUploadClick();
    void NewLupaClick();
    // The print panel and its listings.
    void EscolheImpressao(QObject* remetente = nullptr);
    void imprimirClick();
    void BtSaidaImprimirClick();
    void MontaImpressao(const QString& tipo);
    void MontarCprFast(const QString& tipo);
    void GerarFaturaCompleta();
    void BtReciboClick();
    void PreviewCustodiaClick();
    // The filter line of the listings (the filter's description, and whether only the marked).
    QString linhaFiltro() const;
    // The kind conversion run when the screen closes after a save.
    void Translacao();
    // The marked entries (recno texts), in marking order.
    QStringList marcados() const;

    TArqPr& arq() { return *arq_; }
    const TipoConta* tipoAtual() const { return tipo_; }
    bool historicoAtivo() const { return historico_; }
    QString ordemAtual() const { return ordem_; }
    qint64 contagem() const { return contagem_; }
    Dinheiro soma() const { return soma_; }

    // --- TelaContas ---
    QString tipo() const override;
    bool listaHabilitada() const override;
    bool conciliadoHabilitado() const override;
    bool alterarHabilitado() const override;
    bool excluirHabilitado() const override;
    bool incluirDisponivel() const override;
    bool gradeDisponivel() const override;
    bool diferencaAberta() const override;
    bool colunaEmpresaVisivel() const override { return true; }
    bool semLoteMarcado() const override;
    void desmarcarSemLote() override;
    bool filtroAtivo() const override;
    QString condicaoFiltro() const override { return condicaoFiltro_; }
    QString condicaoLista() const override;
    void acrescentarCondicao(const QString& condicao) override { condicaoFiltro_ += condicao; }
    QString rotuloDocumento() const override;
    bool rateioEmUso() const override { return rateioEmUso_; }
    void focar(const QString& alvo) override;
    void status(int painel, const QString& texto) override;
    void dicasEntrada(const QString& rateio, const QString& distribuir, bool documentoFtp) override;
    void contarEventos(int delta) override;
    void abrirDiferenca(double diferenca) override;
    void cancelarEdicao() override;
    void atualizarLista() override;
    void localizar(const QString& recno) override;
    void minimizar() override;
    void maximizar() override;

    // Controls (named as the system names them).
    QComboBox* CbTipoConta;
    ctrlTDBGrid* DbgRecPag;
    QWidget* PnDbgRecPag;
    QFrame* PnIconis;
    QFrame* PnRodape;
    QStatusBar* Status;
    QLabel* StatusPainel[4];
    QPushButton *BtIncluir, *BtAlterar, *BtGravar, *BtCancelar, *BtExcluir, *BtFiltro, *BtRefresh,
        *BtHistorico, *BtAtivo, *BtPreview, *BtSaida, *BtConciliado, *BtRealizado, *BtEnviar, *BtBaixa,
        *BtClonar, *BtRateio, *BtNfse, *BtComissao, *BtAgrupar, *BtBoleto, *BtPerdido, *BtRecibo, *BtCustodia,
        *BtAtivar, *BtDistribuir, *BtNaoPagar, *BtAtivarPagar, *BtVinculado, *BtParlenk, *BtCalculadora,
        *NewLupa;
    QLineEdit *ECustoPrincipal, *ECustoSecundario, *EformaPagamento, *EContaCorrente, *ECheque;
    QPlainTextEdit* EHistorico;
    QComboBox* ELancamento;
    // The detail area's display fields (date and user of the last change, registry, original
    // amount, related and uploaded documents).
    QLineEdit *DbAtualizado, *DbUsuario, *DbRegistro, *DbValorOriginal, *DbDocRel, *DbDocFtp;
    QLabel *LbCustoPrincipal, *LbCustoSecundario, *LbForma, *LbDeposito, *LbDocumento;
    QCheckBox *CkFirst50, *CkSentido;
    // The filter panel.
    QFrame* PnFiltro;
    QPushButton *BtFiltroSiga, *BtLimparCampo, *BtCancelarFiltro, *BtImprime, *BtPreviewFiltro;
    QLineEdit *FtEmpresa, *FtFormaPag, *FtContaBancaria, *InicioAtualizado, *FimAtualizado, *EdOperador,
        *LoteFilter, *ClienteFilter, *EdProjeto, *ChequeFilter, *InicioPrevisto, *FimPrevisto,
        *InicioRealizado, *FimRealizado, *HistoricoFilter, *DocumentoFilter, *FtMenorValor, *FtMaiorValor,
        *InicioEmissao, *FimEmissao, *RegistroFilter, *NotaFiscalFilter, *DocAuxiliarFiltro, *FtOperadorVenda,
        *FtCodigoCliente, *FtCnpj, *FtRazaoSocial;
    QComboBox *EdPrincipal, *EdSecundario, *EdAtividadeFiltro, *EdVendedorFiltro, *EdVendedorCliente,
        *EdIndicacaoFiltro;
    QListWidget *CbEmpresa, *CbFormaPag, *CbContaBancaria, *CbTipoEspecial;
    QCheckBox *CkChequeBranco, *CkRazao;

    // The distribution panel (also the apportionment's and the custody's).
    QFrame *PnDistribuir = nullptr, *PnRateio = nullptr, *PnCustodia = nullptr;
    QLabel *PnLbDistribuir, *LBDistribuir, *LBDistribuido, *LBRestante;
    // The distribution panel's own status bar: panel 1 the row's action, panel 3 its hint.
    QStatusBar* StatusDistribuir;
    QLabel* StatusDistribuirPainel[4];
    ctrlTDBGrid* DbgDistribuir;
    QPushButton *BtIncluirDistribuir, *BtExcluirDistribuir, *BtGravarDistribuir, *BtCancelarDistribuir,
        *BtExecutaDistribuicao, *BtSairDistribuir;
    QLineEdit *NCheque, *DataCustodia, *TaxaCustodia, *CustodiaTotal, *CustodiaPerda, *CustodiaLiquido;
    QComboBox *DistribuirConta, *ContaCustodia, *FormaCustodia;
    QPushButton *SigaCustodia, *PreviewCustodia;
    // The clone panel.
    QFrame* PnClonar = nullptr;
    QLineEdit *EdQtde, *EdJuros, *EdCloneHistorico, *EdDias;
    QRadioButton *CkClonarMes, *CkClonarDias;
    QCheckBox *IncrementarEmissao, *IncrementarDocumento;
    QPushButton *SigaClonar, *SaidaClonar;
    // The difference panel.
    QFrame* Pndiferenca = nullptr;
    QLineEdit *DfDiferenca, *DfPrincipal, *DfSecundario, *DfDataVencimento;
    QComboBox *DfContaCorrente, *DfTipoLancamento;
    QRadioButton *DfPagar, *DfReceber, *DfComPagar, *DfPago, *DfRecebido, *DfComPaga;
    QPushButton *SigaDiferenca, *SaidaDiferenca;

    // The gauge of a pass over the whole list (listings, custody), shown only while it runs.
    QFrame* PnEvolucao = nullptr;
    QProgressBar* Evolucao = nullptr;

    // The print panel.
    QFrame *PnImprimir = nullptr, *PnExtra = nullptr;
    QListWidget* CbTipoListagem;
    QCheckBox *CkApenasSelecionado, *CkFr3;
    QPushButton *BtSigaImprimir, *BtSaidaImprimir, *DefineImpressora1;

    // The form that asked for the screen, brought back when it closes.
    QPointer<QWidget> formularioChamador;
    // Opened as the finance module: the active module is the finance one while the screen is
    // open, so its include, filter and change buttons show; the module before comes back after.
    void AbrirComoModulo();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    // Shows the gauge for a pass of `maximo` rows while it lives, and hides it however the pass ends.
    class EvolucaoAberta
    {
    public:
        EvolucaoAberta(TCprContas& tela, int maximo);
        ~EvolucaoAberta();
        EvolucaoAberta(const EvolucaoAberta&) = delete;
        EvolucaoAberta& operator=(const EvolucaoAberta&) = delete;
        void operator()(int linha);

    private:
        TCprContas& tela_;
    };
    // A column's caption as the list shows it for the screen's kind: the party by the kind's
    // name for it, the planned and paid values with the currency; `outra` for any other column.
    QString legendaDaColuna(const QString& campo, const QString& outra) const;
    void montarTela();
    void montarFiltro();
    void montarPaineis();
    void montarImpressao();
    void listagensDoTipo();
    // Whether "Apenas os selecionados" is hidden for the listing of this title.
    bool listagemSemMarcados(const QString& titulo) const;
    void imprimirFortes(const QString& tipo);
    void imprimirAnalitica();
    void totalPorParte();
    void exportarTxt();
    void imprimirListaFast(const QString& modelo, const QString& titulo, bool titulosEmpresa);
    void ligarOperacoes();
    // Shows a panel centred over the screen, the list disabled meanwhile.
    void mostrarPainel(QFrame* painel, QWidget* foco);
    // Saves a pending edit of the current entry (the screen's save); false when it was refused.
    bool gravarPendente();
    // The marked entries' marks: the workstation's table, the in-memory list and the entry's flag.
    void marcar(const QString& recno, bool marcado);
    void limparMarcas();
    void atualizarTotaisDistribuir();
    // Enter in the work grid: the next typed column shown; from the last, the row is saved.
    void EnterDistribuir();
    // After a refused work row: the grid, on the column the refusal names.
    void focarRecusaDistribuir();
    void abrirPainelDistribuir(const QString& titulo, double valor, bool camposPagamento);
    void executarCustodia();
    void executarRateio();
    void executarDistribuicao();
    // Leaves an operation panel, asking first when a distribution, apportionment or custody is
    // open; false when the user stayed.
    bool sairPainel(bool perguntar);
    // Reloads the list and puts the cursor back on the entry.
    void recarregarEm(const QString& recno);
    // A click on a detail label opens the editor of the table its field is coded in.
    void abrirTabelaDoRotulo(QLabel* rotulo);
    void aplicarBotoes();
    void carregarListas();
    void carregarEmpresas();
    void lerDetalhe();
    void escreverDetalhe(const QString& campo, const QString& texto);
    bool teclaAbaixo(QWidget* onde, QKeyEvent* tecla);
    bool pesquisar(int tecla);
    bool pesquisarDistribuicao(int tecla);
    // A key in the history memo of a saved entry while the history only grows by dated notes:
    // true when the key was taken.
    bool historicoIncremental(QKeyEvent* tecla);
    void corEntrada(QWidget* controle);
    // Silver: the look of a field that takes no typing.
    void pintarSomenteLeitura(QWidget* controle);

    std::unique_ptr<TArqPr> arq_;
    ModeloContas* modelo_ = nullptr;
    const TipoConta* tipo_ = nullptr;
    QString ordemArgumento_;
    QString ordem_ = "recpag.documento";
    bool ordemPadrao_ = true;
    QString condicaoBase_;
    QString condicaoFiltro_;
    QString resumoFiltro_ = "Todo o Arquivo";
    QString tituloImpressao_;
    QString arquivoTxt_;
    qint64 contagem_ = 0;
    Dinheiro soma_;
    bool historico_ = false;
    bool mostrado_ = false;
    bool registroFixo_ = false;
    // The result centre a period was opened on: clearing the filter fields keeps it.
    QString principalFixo_;
    bool rateioEmUso_ = false;
    bool contaCnab_ = false;
    bool filtroAtivo_ = false;
    bool agrupar_ = false;
    QObject* abridorImpressao_ = nullptr; // the button that opened the print panel, if any
    QString destinoImpressao_; // "P" printer, "V" (or empty) preview // the next list puts the marked entries
                               // first
    // The kind whose listings the print panel holds: the choice stays until the kind changes.
    QString listagensDe_;
    ModeloGradeEditavel* modeloDistr_ = nullptr;
    QStandardItemModel* modeloCustodia_ = nullptr;
    std::vector<LinhaCustodia> custodia_;
    int colunaDestacada_ = -1;
    bool duploDesligado_ = false;   // Histórico took the list's double click away
    bool destaqueAgrupado_ = false; // the grouped list highlights the due date's title once
    // Each field's column width at the grid's first layout: no later layout makes it narrower.
    std::map<QString, int> largurasIniciais_;
    bool carregandoDetalhe_ = false;
    std::optional<QString> moduloAnterior_;
};

// Opens an entry's document with the desktop's program (a test may look at what is opened).
extern std::function<bool(const QString&)> AbridorDocumentoFinanceiro;

// The screen open now, or null.
TCprContas* ContasAbertas();
