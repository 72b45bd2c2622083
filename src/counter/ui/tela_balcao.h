#pragma once

#include "checkout/caixa_db.h"
#include "checkout/entrada_caixa.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>

class ModeloGradeEditavel;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimer;
class TGeralBalanca;
class TLeitorCaixa;

// "Balcao": the salesperson's counter. Items go in through the entry field (typed or from the
// serial reader) into this machine's counter table; the pre-sale panel lays out the payment, then
// the sale is sent to the cash desks or becomes a quote.
class TCaixaBalcao : public QWidget
{
    Q_OBJECT
public:
    explicit TCaixaBalcao(QWidget* parent = nullptr);
    ~TCaixaBalcao() override;

    // `FormaAtende`: opens the counter, or brings the open one to the front; null when no company
    // is registered (the company check tells so).
    static TCaixaBalcao* FormaAtende();

    // Enter in the entry field with `texto` in it, as the reader and the searches do.
    bool EntrarTexto(const QString& texto);
    // A blank customer or salesperson is chosen first (its choice opens); the entry then waits.
    bool ClienteEVendedorDefinidos();
    // `LimparDados`: a new, empty sale with the default customer and salesperson.
    void LimparDados();
    // `SomaBalcao`: the totals and their displays.
    void SomaBalcao();

    TCaixaDb& caixa() { return *caixa_; }
    QPushButton* botao(const QString& nome) const;

    // Handlers of the buttons and keys.
    void ExcluirClick();
    void EstokClick();
    void VerClienteClick();
    void VendedorClick();
    void PreviaClick();
    void SigaPreviaClick();
    void PreviaSaidaClick();
    void EnviarCaixaClick();
    void BtOrcamentoClick();
    void PreviaDescontoPercentualExit();
    void PreviaDescontoRealExit();
    void CapturarBalcaoClick();
    void BtCapturarOrClick();
    void BtCaixaTrocaClick();
    void BtMovimentoClick();
    void ImBinoculoClick();
    // The product registry, for those allowed to see the stock file.
    void ImMicroscopioClick();
    void DescontoClick();
    void DescontoEspecialClick();
    void AplicarDescontoItem();
    void CbTipoPrecoChange();
    void CbEmpresaBalcaoChange();
    void DbgVendaDblClick();
    // Enter in the items grid: a row being typed is saved and summed; else the next column, and
    // from the last one the entry field.
    void EnterGradeBalcao();
    void KitClick();
    // "Vidro": the glazing calculator on the counter's sale (customer and salesperson first).
    void BtVidroClick();
    // "Grade": the current item's quantities by size and colour, where the shop keeps grids.
    void BtGradeClick();
    // `NotaBalcao`: the note of the pre-sale just sent, in the layout of "EnviarCaixaPapel".
    void NotaBalcao(const QString& numero);
    // `DefinirPrecoBalcao`: the customer's price list fixes the price type; the credit panel.
    void DefinirPrecoBalcao();
    // `RelogioTimer`: the working date with its weekday and the server's hour and minute.
    void RelogioTimer();
    // `CalendarioClick`: the date and clock panels pop the calendar up beside them.
    void CalendarioClick();
    // `LbQtdeEntradaClick`: the multiplier typed on the on-screen keyboard; 0 counts as 1.
    void LbQtdeEntradaClick();
    // The current item's picture, or one of the program's backgrounds when the shop keeps none.
    void MostraFigura();
    // The customer display of this machine ("displaytorregertec" and the port "DisplayPorta").
    void EscreverDisplay(const QString& texto);

    QLineEdit* DEntrada;
    QLabel* QtdeDisplay;
    QLabel* TotalDisplay;
    QLabel* TotalItens;
    QLabel* PnProduto;
    QLabel* PnCod;    // the current item's serials, or its supplier's code
    QLabel* LbCodFab; // green while the items are ordered by their factory code
    QLabel* PnNumeroVenda;
    QLabel* PnSaldo;
    QLabel* NomeCliente;
    QLabel* NomeVendedor;
    QComboBox* CbTipoPreco;
    QComboBox* CbEmpresaBalcao;
    QTableView* DbgVenda;
    QLabel* DataNow;
    QLabel* HoraNow;
    QLabel* ImRelogio;
    QLabel* ImCliente;
    QLabel* ImVendedor;
    QLabel* ImLogo;
    QLabel* ImFigura;
    QTimer* Relogio;

    // The pre-sale panel.
    QFrame* PnPrevia;
    QLineEdit* PreviaValor[4];
    QComboBox* PreviaForma[3];
    QLineEdit* PreviaData[3];
    QLineEdit* PreviaQ[3];
    QLineEdit* Pb[10];
    QLineEdit* PreviaBanco;
    QLineEdit* PreviaAgencia;
    QLineEdit* PreviaCheque;
    QLineEdit* PreviaCartao;
    QLineEdit* NumeroBalcao;
    QLineEdit* PreviaObserva;
    QLineEdit* PreviaDescontoPercentual;
    QLineEdit* PreviaDescontoReal;
    QLabel* PreviaTotal;
    QLabel* PreviaLiquido;
    QLabel* DescontoBalcaoConcedido;
    QPlainTextEdit* PreviaPagamento;

    // The item panel.
    QFrame* PnDesconto;
    QLineEdit* DescontoP;
    QLineEdit* DescontoR;
    QLineEdit* AcrescimoP;
    QLineEdit* AcrescimoR;
    QLineEdit* DbCodigo;
    QLineEdit* DbProduto;
    QLineEdit* DbQuantidade;       // the item's quantity, typed with the right to change it
    QLineEdit* DbDescontoUnitario; // the unit price, shown: it changes through the price dialog
    QLineEdit* DbValorTotal;       // the item's total before the panel's change
    QLineEdit* DbAltura;
    QLineEdit* DbLargura;
    QLineEdit* DbEspessura;
    QLineEdit* DbQtde;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void MontarPainelPrevia();
    void MontarPainelDesconto();
    void MontarBotoes();
    void AtualizarGrade();
    void AbrirLeitor();
    // The pre-sale row takes the panel's amounts; with `parcelasPadrao` also the shop's instalment days.
    void GravarPagamentos(bool parcelasPadrao = false);
    void LerPagamentos();
    void EspalharValores(int campo);
    void PreviaForma2Exit();
    double ValorPrevia(int i) const;
    bool BotaoAtivo(const QString& nome) const;
    void DefinirTipoPreco();
    // Asks a supervisor to release the payment methods of the layout, logging who did; a refusal
    // stops on the cash amount.
    void LiberarFormas(const QString& titulo, const QString& chave, const QString& texto,
                       const QStringList& formas);

    std::unique_ptr<TCaixaDb> caixa_;
    std::unique_ptr<TEntradaCaixa> entrada_;
    std::unique_ptr<TLeitorCaixa> leitor_;
    // The weighing window of a machine with a scale, beside the sale while the counter is open.
    QPointer<TGeralBalanca> balanca_;
    LeituraBalancaCaixa leituraAnterior_;
    EscolhaUnidadeCaixa escolhaUnidadeAnterior_;
    bool leituraInstalada_ = false;
    ModeloGradeEditavel* modelo_ = nullptr;
    QList<QPushButton*> botoes_;
    double desconto_ = 0;
    bool previaConfirmada_ = false;
    bool limiteLiberado_ = false;
    bool fechando_ = false;
    int tipoPrecoAtual_ = 0;
    int tipoPrecoPadrao_ = 0;    // the machine's price type: the index selected (-1: none)
    bool tipoPrecoFixo_ = false; // and whether the machine fixes it
    QString sistemaAnterior_;
};

// The counter's windows and the dialogs it shares with the cash desk, in the window registry:
// "TCaixaBalcao", "TCaixaTroca", "TCaixaCapturaOrcamento", "TCaixaBuscaRapida".
void RegistrarJanelasBalcao();
