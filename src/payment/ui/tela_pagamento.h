#pragma once

#include "payment/confirmacao_pagamento.h"
#include "payment/linhas_pagamento.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TCaixaDb;

// The cash desk's payment screen ("Pagamento"): four payment rows, the discount on the total,
// the preview of the payment lines, the quote, and the confirmation that posts the sale, prints
// its receipt and opens the drawer. Opened by the cash desk through the window registry on the
// sale held in this machine's checkout tables; EstadoVariaveis().ResultadoPagamento says "1"
// after a paid sale or an issued quote.
class TCxPagamento : public QDialog
{
    Q_OBJECT
public:
    explicit TCxPagamento(QWidget* parent = nullptr);

    // Opens the screen on the current checkout sale: the pharmacy programme's confirmation first,
    // an exchange with nothing to pay confirmed at once, else the modal screen.
    static void Executar();

    QLineEdit* DbDesconto;
    QLineEdit* DescontoPercentual;
    QLineEdit* DescontoConcedido;
    std::array<QLineEdit*, 4> Valor;    // Valor1..Valor4
    std::array<QComboBox*, 3> Forma;    // Forma2..Forma4
    std::array<QLineEdit*, 3> Contagem; // Contagem2..Contagem4
    std::array<QLineEdit*, 3> Parcelas; // Parcelas2..Parcelas4
    std::array<QPushButton*, 3> BtnPagAutorizaCartao;
    std::array<QLineEdit*, 10> P; // P1..P10, the days of row 2's day list
    std::array<QLabel*, 10> LbP;  // their captions, shown and hidden with them
    QLineEdit *Banco, *Agencia, *Doc, *NumeroCartao, *ObservaBalcao, *ObservacaoCupom;
    QCheckBox* CkPagamentoDetalhado;
    QLabel* ValorTotal;
    // The caption of the receipt's observation: "Referência:" in delivery mode, or the machine's
    // own name for the field.
    QLabel* LbObservacao;
    // The change as the amounts are typed: what was paid beyond the amount due.
    QLabel* LbTroco;
    // The counter's notes under their title; the preview of the payment lines takes both.
    QLabel* PnFormaBalcao;
    QPlainTextEdit* PnMemoBalcao;
    QPushButton *BtPrevia, *ExecutarPagamentoNormal, *BtSaida, *BtLimpa, *BtEmitirOrcamento, *BtCalculadora,
        *ImForma;
    QLabel* PnFidelidade;

    void SigaPreviaCaixaClick();
    void ExecutarPagamentoNormalClick();
    // `pelaTecla` for F3, which writes the payment summary in the memo; the button keeps what the
    // memo shows and fills only an empty one with the preview.
    void BtEmitirOrcamentoClick(bool pelaTecla = false);
    void SaidaFormaClick();
    void BtLimpaClick();
    void DefinePrimeiroPagamento();
    // Leaving an amount field (1 to 4): the rows balance each other.
    void PagamentoCorSaida(int campo);
    // Leaving the discount fields gives the discount; false when it
    // was refused and the cashier was put back on the field. `peloPercentual` when the amount
    // comes from the percentage typed.
    bool DescontoSaida(bool peloPercentual = false);
    bool DescontoPercentualSaida();
    void FormaChange(int linha);
    // Edits the forms-of-payment registry and fills the lists again.
    void ImFormaClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // Closed from its window, the screen is left as with Esc.
    void closeEvent(QCloseEvent* e) override;
    // Enter, Esc and "." in the fields; the colour of the field being typed.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool abrir();
    PagamentoTela lerTela() const;
    void mostrarTotais();
    void mostrarTroco();
    bool confirmar();
    // The discount typed in its field and not yet left given (or refused) before F2 or F3 act.
    bool sairDosCamposDeDesconto();
    // The supervisor's release of a restricted form of payment used with an amount; false when refused.
    bool liberarFormasRestritas(const PagamentoTela& t);
    bool liberarCredito(int linha, double valor);
    bool diasVisiveis() const;
    void montarFormas();
    QString formasTexto() const;
    TCaixaDb* caixa_ = nullptr;
    ConfiguracaoPagamento cfg_;
    TotaisPagamento totais_;
    bool itensComDesconto_ = false;
    bool farmacia_ = false;
    bool valeTroca_ = false; // the credit voucher was confirmed at the opening
};
