#pragma once

#include "account/rules/debitos_cliente.h"

#include <QStringList>
#include <QWidget>

class QBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QComboBox;
class QProgressBar;
class QPushButton;
class QTableWidget;

// "Conta Cliente": finds a customer, lists its open debts, marks them and settles them (one
// entry: the settlement panel; several: the renegotiation panel). The rules live in
// account/rules; the screen reads its controls, calls them and shows the answer.
class TVidaCliente : public QWidget
{
    Q_OBJECT
public:
    explicit TVidaCliente(QWidget* parent = nullptr);

    // The selling screens' chooser: the account on the customer, shown until closed; the customer
    // chosen (with Enter on the name) or empty.
    static QString VidaMostrar(const QString& cliente, const QString& empresa);

    void EscolherCliente(const QString& fantasia);
    void AnalisaCredito();
    void MarcarLinha(int linha);
    QString SomaMarca() const;
    void BaixaClick();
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

    QLineEdit *EdCliente, *EdMulta, *EdJuros, *EdSelecionado;
    QLabel* LbFantasia;
    QTableWidget* DbgDebitos;
    QPushButton *BtBaixa, *BtEscolher;
    QPushButton *BtExtrato, *BtFatura, *BtRelatorio;
    // The purchase history's period.
    QGroupBox* PnRelatorio;
    QLineEdit *InicioRelato, *FimRelato;
    QProgressBar *Etapa, *Progresso;
    QPushButton* RelatoSaida;
    // The settlement panel.
    QGroupBox* PnBaixa;
    QLineEdit *EdDataVencimento, *EdDataPagamento, *EdBaixaDocumento, *EdQtde, *EdValorReal, *EdBaixaDesconto;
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
    QString escolhido() const { return escolhido_; }

private:
    void criarImpressos(QBoxLayout* botoes);
    // False, with the user told, while no account is shown.
    bool exigirConta();
    // Points the printing at the printer a column of this machine's settings names, when installed.
    void selecionarImpressoraConta(const QString& coluna);
    // The available credit as the balances show it, and the customer's limit.
    QString textoSaldoDisponivel(double& limite) const;
    struct ContextoConta contexto() const;
    struct CabecalhoRecibo cabecalho() const;
    void imprimirRecibos(const struct ResultadoBaixa& res, double recebido, double devido,
                         const QString& base, const QDate& dataDiferenca);
    void imprimirRecibosPlano(const struct ResultadoDistribuicao& res);
    bool oferecerRecibo(const QString& pergunta, const QStringList& primeira, const QStringList& segunda,
                        bool pagamento, const QString& operacao, const QString& recusa);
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

    QString fantasia_, escolhido_;
    TaxasCliente taxas_;
    std::vector<DebitoCliente> debitos_;
    QStringList marcas_;
    double valorAtualizado_ = 0;
    bool varias_ = false;
    QList<QWidget*> camposEntradaAntiga_;
};
