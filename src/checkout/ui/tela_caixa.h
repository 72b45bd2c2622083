#pragma once

#include "checkout/caixa_db.h"
#include "checkout/entrada_caixa.h"
#include "checkout/figura_caixa.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class DatasetModel;
class TLeitorCaixa;
class TGeralBalanca;

// "Frente de Caixa": the cashier's full-screen sale. One entry field takes every item (typed or
// from the barcode reader); the grid shows the sale newest first, the big display its total.
class TBalcao : public QWidget
{
    Q_OBJECT
public:
    explicit TBalcao(QWidget* parent = nullptr);
    ~TBalcao() override;

    // Opens the screen maximised, or brings the open one to the front.
    static TBalcao* Abrir();

    // Enter in the entry field with `texto` in it, as the reader and the searches do.
    bool EntrarTexto(const QString& texto);
    // Clears the sale: the items, the context, the captured pre-sale's claim.
    void LimparDados();
    void RecuperarVendaInterrompida();
    // The salesperson a new sale starts with: the machine's fixed cash-desk one, else as the
    // configuration says (the operator, the customer's own), else the operator's own row.
    void DefinirVendedorInicial();
    void DevolverRecebimentosAssumidos();
    // The salesperson the machine's settings give for the sale's customer; empty when none.
    QString VendedorPadraoMaquina();
    // Rereads the items and the totals after a dialog of another area changed them.
    void RecarregarItens();
    // F5: checks that the sale can be paid, opens the payment through the window registry and,
    // once the sale is paid, hands it to the fiscal document and clears the screen.
    void ComoPagarClick();

    TCaixaDb& caixa() { return *caixa_; }
    TEntradaCaixa& entrada() { return *entrada_; }

    QLineEdit* DEntrada;
    QLabel* QtdeDisplay;
    QLabel* TotalDisplay;
    QLabel* PnSaldo;
    QLabel* PnProduto;
    QLabel* ImFigura;
    // The module's background picture behind the sale.
    QLabel* ImFundo;
    QLabel* PnNfcePendente;
    QLabel* PnNumeroVenda;
    QLabel* PnTipoPreco;
    QTableView* DbgVenda;
    // The supplier's-code prompt of an item that waits for it ("CaixaPedeCodFab").
    QWidget* PnCodigoFabrica;
    QLineEdit* EdCodigoFabrica;
    // The buttons, by their names ("BtCxPagar", "BtCxExcluir", ...).
    QPushButton* botao(const QString& nome) const;

    // The handlers of the buttons and keys.
    void DescontoClick();
    void BtCxUtilClick();
    void BtCapturarOrcamentoClick();
    void BtCxExcluirClick();
    void ExcluirItemAtual();
    void CapturarBalcaoClick();
    void CapturarOrdemServicoClick();
    void VerClienteClick();
    // A sale without its customer (or salesperson) opens that choice first: true when it did.
    bool EscolherClienteOuVendedorFaltante();
    void VendedorClick();
    void BtSerieClick();
    void BtInfoClick();
    void BtGradeClick();
    // "Nfce": the NFC-e prompt on the sale on the screen, or the last one paid.
    void BtNfceClick();
    // Writes the count of NFC-e still pending authorisation into PnNfcePendente (NFC-e machines).
    void AtualizarNfcePendente();
    // Loads the customer's usual payment form (into the sale) and price list.
    void CarregarFormaCliente();
    // The sale's customer's credit left after the sale, in PnSaldo where the machine shows it
    // ("ExibirLimite") and the customer has a limit; otherwise the panel is hidden when `esconder`.
    void MostrarCreditoCliente(bool esconder);
    // The picture of the current item (its photo, or its subgroup's or group's).
    void MostraFigura();
    void EstokClick();
    void ImMicroscopioClick();
    void QtdeDisplayClick();
    void TrocarEmpresa();
    void KitClick();
    void BtCapturarOpClick();
    void DbgVendaDblClick();
    void SigaCodigoFabricaClick();
    void SaidaCodigoFabricaClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    // The serials of a sale left behind go back to the stock of serials (closeEvent).
    void DevolverSeriaisVendaAbandonada();
    void MontarBotoes();
    void AtualizarGrade();
    void AbrirLeitor();
    // The text on the customer display, where the machine has one ("displaytorregertec").
    void EscreverDisplay(const QString& texto);

    std::unique_ptr<TCaixaDb> caixa_;
    std::unique_ptr<TEntradaCaixa> entrada_;
    std::unique_ptr<TLeitorCaixa> leitor_;
    DatasetModel* modelo_ = nullptr;
    QList<QPushButton*> botoes_;
    bool fechando_ = false;
    bool podeAbortarVenda_ = false; // the right "CaixaAbortarVenda", read at opening
    QString clientePadrao_;         // the customer every new sale starts with
    QString ordemItens_;            // the machine's item order after the newest first, read at opening
    QString ultimaVendaPaga_;       // the number of the sale paid last on this screen
    QPointer<TGeralBalanca> balanca_;
    LeituraBalancaCaixa leituraAnterior_;
    EscolhaUnidadeCaixa escolhaUnidadeAnterior_;
    bool leituraInstalada_ = false;
};

// "Definir Preço": the new unit price of one item of the sale.
class TFrmCaixaAlterarPreco : public QDialog
{
    Q_OBJECT
public:
    TFrmCaixaAlterarPreco(const QString& recno, QWidget* parent = nullptr);
    void Confirmar();
    QLineEdit* EdPreco;
    QPushButton* BtSigaPreco;
    QPushButton* BtSaidaPreco;
    bool alterado = false;

private:
    QString recno_;
};

// "Confirmação de Produto": the product found by a code, accepted or rejected by the cashier.
class TConfirmaProduto : public QDialog
{
    Q_OBJECT
public:
    explicit TConfirmaProduto(QWidget* parent = nullptr);
    void Mostrar(const QString& codigo, const QString& descricao, const QString& empresa,
                 const QString& preco, const QString& codigoFornecedor);
    QLabel* EdEmpresa;
    QLabel* PnEscolhaProduto;
    QLabel* PnEscolhaCodigo;
    QLabel* LbCodigoFabrica;
    QLabel* PnEscolhaCodigoFornecedor;
    QLabel* PnEscolhaPreco;
    QPushButton* PnEscolhaTranfere;
    QPushButton* PnEscolhaOk;
};

// The product a code found, shown for acceptance before it goes into the sale, on the machines
// that ask for it ("caixaexigeconfirmacao"): the cash desk's and the counter's entry.
void InstalarConfirmacaoProduto(TEntradaCaixa& entrada, QWidget* tela);

// Registers the cash desk's windows (the screen, the information panel, the price-list import,
// the retained prescriptions) and the dialogs its rules ask for (batch, scale, beep).
void RegistrarJanelasCaixa();

// The current item's picture (its own, its group's or a drawn one, as the machine's options say)
// into `alvo`; a picture that cannot be read leaves the screen's own. The counter (`balcao`)
// shows the program's logo when the draw falls on it.
void MostrarFiguraDoItem(QLabel* alvo, TCaixaDb& caixa, bool balcao = false,
                         const SorteioFigura& sorteio = SortearFigura);
