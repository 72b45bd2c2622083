#pragma once

#include "account/debitos_cliente.h"
#include "account/escolha_cliente.h"
#include "account/lista_clientes.h"

#include <QStringList>
#include <QWidget>

#include <vector>

class QBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QComboBox;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QCheckBox;
class TPainelCarne;

// " Vida do Cliente com a Empresa": finds a customer, lists its open debts, marks them and settles them (one
// entry: the settlement panel; several: the renegotiation panel). The rules live in
// src/account; the screen reads its controls, calls them and shows the answer.
class TVidaCliente : public QWidget
{
    Q_OBJECT
public:
    explicit TVidaCliente(QWidget* parent = nullptr);
    ~TVidaCliente() override;

    enum Pagina {
        PaginaDebitos,
        PaginaPago,
        PaginaContatos,
        PaginaAssinatura,
        PaginaCreditos,
        PaginaFidelidade,
        PaginaAnimal
    };

    // The selling screens' chooser: the account on the customer, shown until closed; the customer
    // chosen (confirmed past the credit and arrears checks) or empty.
    static QString VidaMostrar(const QString& cliente, const QString& empresa);
    // The whole call: the caller's default customer (its account stays hidden), the kind ("P" the
    // prospects) and the caller's word ("movimento", "agenda", ... for the over-limit check). The
    // result is in `escolha` (empty `Fantasia`: nothing chosen) and `liberado` ("T"/"F").
    struct ResultadoEscolha
    {
        ClienteEscolhido escolha;
        QString liberado;
    };
    static ResultadoEscolha VidaMostrarEscolha(const QString& cliente, const QString& empresa,
                                               const QString& nomeSemDebitos, const QString& tipo,
                                               const QString& origem);
    void EscolherCliente(const QString& fantasia);
    // The customer list (`DbgCliente`): the first list of an opening, a character typed in a
    // search box (appended, the list read again), Enter in a search box, the grid gaining the
    // focus (the account hidden, the marks cleared) and Enter on the grid (the account of its
    // row shown; the next Enter chooses).
    void ListarClientes(const QString& nome);
    void DigitarBusca(QLineEdit* caixa, const QString& texto);
    void EnterBusca(QLineEdit* caixa);
    void EntrarGradeCliente();
    void EnterGradeCliente();
    QString ClienteDaLinha() const;
    // The phone-search mode: the CPF and CNPJ boxes search the two phones, shown in the grid.
    void ModoBuscaTelefone();
    // A click on a plain search box: the on-screen keyboard, Enter applied when confirmed.
    bool TecladoNaCaixa(QLineEdit* caixa);
    // Enter on the name / "Siga": the first shows the account, the next confirms and closes.
    void SigaClienteClick();
    // "Esc": leaves without a choice.
    void SairClick();
    // The credit analysis: the rates reset from the customer (unless kept), the debts list
    // reloaded (unless not asked), the balances panel.
    enum class Analise { Lista, ManterTaxas, Saldos };
    void AnalisaCredito(Analise oque = Analise::Lista);
    // The pages: a tab click loads its list; an Alt key only switches to it.
    void PageChange(int pagina);
    bool TeclaAlt(int tecla);
    void SelecionarClick();
    void BoletoClick();
    void RecusadoClick();
    void AcessoCompletoClick();
    void ProjetarClick();
    // Leaving the rate boxes: a changed rate asks for its release.
    void MultaExit();
    void JurosExit();
    void OrdenarPago(int coluna);
    void GravarEnderecoClick();
    void FidelidadeChange(int pagina);
    // The list's customer becomes the pages' one while no account is shown.
    void seguirClienteDaLista();
    void MarcarLinha(int linha);
    QString SomaMarca() const;
    void BaixaClick();
    // Leaving the settlement's payment form: its instalment count; leaving the discount: the
    // right, the sign and the limit checked, the amount received and the due date following it.
    void FormaExit();
    void DescontoExit();
    // The settlement panel's instalment count: locked while it holds a count, as it does from its
    // "1" on; otherwise "1", open only for a payment form with an administration fee.
    void FormaPagamentoChange();
    // The settlement panel's keys: a point typed in an amount is its decimal comma, Esc leaves
    // the panel, Enter goes through the boxes in the panel's order and confirms at its end, and
    // Enter or Tab on a part of the amount due shows the remainder's group.
    bool TeclaBaixa(QObject* controle, QKeyEvent* evento);
    void SigaBaixaClick();
    void SaidaBaixaClick();
    void DistribuirClick();
    void IncluirClick();
    // Keeps the current row of the plan after its checks, split into card instalments when its
    // form splits; nothing left to distribute writes the plan.
    void GravarClick();
    // Drops the edit under way: the grid as the plan's work table holds it.
    void CancelarClick();
    void SigaDistribuirClick();
    void SaidaDistribuirClick();
    // The prints of the current customer: the statement, the invoice of the marked entries, the
    // purchase history of the period panel.
    void BtExtratoClick();
    void ImFaturaClick();
    void RelatoClick();
    void RelatoSigaClick();
    void RelMovimentoGeralAnalitico();
    // The receipt of the current entry of the debts list, twice on the receipt printer.
    void ImprimirRecibo();
    // The renegotiation grid's payment form and account: chosen with F3 only; typing is refused.
    bool TeclaPlano(int tecla, const QString& texto);
    // The booklet (vida_cliente_carne.cpp) and the contract.
    void BtCarneClick();
    void SigaImprimeCarneClick();
    void SaidaImprimeCarneClick();
    void BtContratoClick();

    QTableWidget* DbgCliente;
    QLabel *LbCpf, *LbCnpj, *LbIdentidade, *LbRazaoSocial;
    QLineEdit *RazaoSocialCliente, *IdentidadeCliente, *CpfCliente, *CnpjCliente, *CodigoCliente;
    QLabel *ImAnimal, *ImFoto;
    QLineEdit *EdCliente, *EdMulta, *EdJuros, *EdSelecionado, *DocumentoFinanceiro;
    QLabel* LbFantasia;
    QTableWidget* DbgDebitos;
    QPushButton *BtExtrato, *BtFatura, *BtRelatorio;
    // The purchase history's period.
    QGroupBox* PnRelatorio;
    QLineEdit *InicioRelato, *FimRelato;
    QProgressBar *Etapa, *Progresso;
    QPushButton* RelatoSaida;
    QPushButton *BtBaixa, *BtEscolher, *BtSiga, *BtSair;
    // The balances panel.
    QWidget* PnSaldo;
    QLabel *LbLimite, *Saldo, *SaldoCorrigidoLb, *SaldoDisponivel;
    // The pages and the debts page's buttons.
    QTabWidget *Paginas, *PgFidelidadeTotal;
    QTableWidget *DbgPago, *DbgContato, *DbgCreditos, *DbgFidelidadeDisponivel, *DbgFidelidadeUsado,
        *DbgPetAnimal;
    QLabel* LbSaldoCreditos;
    // The footer: the registration summary of the customer of the list's current row.
    QWidget* PnRodape;
    QLabel *LbHistorico, *LbFormaUsual, *LbVencimentoUsual, *RotuloExtra1, *LbExtra1, *RotuloExtra2,
        *LbExtra2, *LbEndereco, *LbBairro, *LbReferencia, *LbCarencia, *LbTipoCliente, *RotuloAtividade,
        *LbAtividade;
    QLineEdit *EdEnderecoComercial, *EdComplementoComercial, *EdBairroComercial, *EdCidadeComercial,
        *EdCepComercial;
    QLabel* ImAssinatura;
    QPushButton *BtSelecionar, *BtBoleto, *BtContrato, *BtRecusado, *BtAcessoCompleto;
    QCheckBox* CkProjetar;
    QPushButton* BtCarne;
    TPainelCarne* PnTipoCarne;
    // The settlement panel.
    QGroupBox* PnBaixa;
    QLineEdit* DbValorPrevisto; // the entry's amount, read only
    QLineEdit *EdDataVencimento, *EdDataPagamento, *EdBaixaDocumento, *EdQtde, *EdValorReal, *EdBaixaDesconto;
    QLabel *LbBaixaVencimento, *LbBaixaPagamento, *LbBaixaDesconto, *LbData;
    QComboBox* EdForma;
    QGroupBox* GrDiferenca;
    QComboBox* DbFormaPagamentoDiferenca;
    QLineEdit* EdDataPagamentoDiferenca;
    QPushButton *BtSigaBaixa, *BtDistribuir, *BtSaidaBaixa;
    // The renegotiation panel.
    QGroupBox* PnDistribuir;
    QLineEdit *DtValorAtual, *DtValorDistribuir;
    // The entry a one-entry renegotiation replaces; hidden for several entries.
    QLineEdit *EdValorPrevisto, *EdVencimento, *EdDocumento, *EdFormaPagamento;
    QTableWidget* DbgPagarTmp;
    QPushButton *Incluir, *Gravar, *Excluir, *Cancelar, *SigaDistribuir, *SaidaDistribuir;

    QStringList marcas() const { return marcas_; }
    QString escolhido() const { return escolha_.Fantasia; }
    const ClienteEscolhido& escolha() const { return escolha_; }
    QString liberado() const { return liberado_; }
    bool contaVisivel() const;

    // The lists' and rate boxes' keys and focus (public so the keys can be sent as events).
    bool eventFilter(QObject* objeto, QEvent* evento) override;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void criarImpressos(QBoxLayout* botoes);
    // The customer list's part of the screen (vida_cliente_lista.cpp).
    void criarListaClientes(QBoxLayout* raiz, QBoxLayout* topo);
    void ligarListaClientes();
    bool filtroLista(QObject* objeto, QEvent* evento);
    void preencherListaClientes(const ResultSet& r);
    void ajustarListaClientes();
    void focarBusca();
    // The prospect registry, modal, on the typed name (offering to register it when missing),
    // its stand-by and visit-agenda buttons disabled.
    void abrirCadastroPotencial(const QString& nome);
    void mudaCliente();
    bool tipoForaDoPerfil();
    ListaClientes listaClientes() const;
    // The titles in one colour with white text, the column `destaque` in green.
    static void coresTitulos(QTableWidget* grade, const QColor& cor, int destaque = -1);
    void mostrarFotoAnimal();
    void criarRodape(QBoxLayout* raiz);
    void mostrarRodape(const ClienteDaConta& c);
    // In the pet shops with "petvidaanimal" the account opens on the pets of the listed customer.
    void abrirPaginaAnimal();
    // False, with the user told, while no account is shown.
    bool exigirConta();
    // Points the printing at the printer a column of this machine's settings names, when installed.
    void selecionarImpressoraConta(const QString& coluna);
    // The available credit as the balances show it, and the customer's limit.
    QString textoSaldoDisponivel(double& limite) const;
    void ligarPaginas();
    struct ContextoConta contexto() const;
    struct CabecalhoRecibo cabecalho() const;
    void imprimirRecibos(const struct ResultadoBaixa& res, double recebido, double devido,
                         const QDate& dataDiferenca);
    void imprimirRecibosPlano(const struct ResultadoDistribuicao& res);
    bool oferecerRecibo(const QString& pergunta, const QStringList& primeira, const QStringList& segunda,
                        bool pagamento, const QString& operacao, const QString& recusa,
                        const QString& fimRecusa = " por desistência do operador");
    void imprimirTexto(const QStringList& texto, bool pagamento);
    const DebitoCliente* debito(const QString& recno) const;
    double valorAtualizado(const DebitoCliente& d) const;
    void preencherFormas(QComboBox* combo);
    void atualizarRestante();
    struct ParcelaDistribuida parcelaDaLinha(int linha) const;
    // Opens the renegotiation panel on an empty plan, showing the entry it replaces when one.
    void abrirPlano(const DebitoCliente* antiga);
    void colocarParcela(int linha, const struct ParcelaDistribuida& parcela);
    // A cell of the plan changed: the payment date and the amount paid follow each other, the
    // form brings its account; then the amount left.
    void celulaAlterada(int linha, int coluna);
    // The plan grid's keys; true when taken.
    bool teclaPlano(class QKeyEvent* tecla);

    void esconderConta();
    void mostrarMarcas();
    void recusarSemConta();
    bool liberar(const QString& titulo, const QString& chave, const QString& detalhe);
    // A rate box left with another value: released, the debts read again with it; refused, the
    // box gets back its value on entry (false).
    bool liberarTaxa(QLineEdit* caixa, double& naEntrada, const QString& titulo, const QString& antes,
                     const QString& depois);
    void carregarPago(const QString& coluna);
    void sairSemEscolha();
    // The message of a customer whose activity the configuration blocks; it ends the handler.
    void recusarAtividadeBloqueada(const ClienteDaConta& c);
    // The settlement panel's due date and amount received: editable, or locked in silver.
    void travarCampoBaixa(QLineEdit* campo, bool travado);
    QString recusaDesconto(double desconto) const;

    QString fantasia_, nomeSemDebitos_, origem_, tabela_ = "cliente", liberado_, empresa_;
    ClienteEscolhido escolha_;
    ClienteDaConta cliente_;
    double multaNaEntrada_ = 0, jurosNaEntrada_ = 0, aberto_ = 0;
    bool liberando_ = false;
    TaxasCliente taxas_;
    std::vector<DebitoCliente> debitos_;
    QStringList marcas_;
    double valorAtualizado_ = 0;
    bool varias_ = false;
    QList<QWidget*> camposEntradaAntiga_;
    int impressoraPadrao_ = -1; // the printer current when the booklet panel opened
    QString campoBuscaCpf_ = "Cpf", campoBuscaCnpj_ = "Cgc";
    bool focarCpf_ = false, focarCnpj_ = false, buscaTelefone_ = false;
    bool podeAlterarTipo_ = false; // "geralestbaixaalteratipo": the plan's entry type typed
    bool verFinanceiro_ = false;   // "vidaverfinanceiro": the paid list shown at all
    QString descontoRecusado_;     // the discount text the box's exit has just refused
    bool mudaCliente_ = false;
    bool angola_ = false, titular_ = false; // Angola's tax number; patients and their holders
    QString rotuloNif_;                     // the grid's moves bring its customer into the name box
    std::vector<QString> fotosAnimais_;
};
