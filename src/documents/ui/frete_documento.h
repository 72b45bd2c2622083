#pragma once

#include <QFrame>

class TEstoqueArq;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The floating panel "  Pagamento do Frete" of the documents screen: a purchase's freight
// offered to the payables after it is saved (or on "Frete"), the carrier, dates, payment
// method, account, cost centres and history typed here, then written as one payable.
class TPainelFrete : public QFrame
{
    Q_OBJECT
public:
    TPainelFrete(QWidget* tela, TEstoqueArq& arq, QWidget* lista);

    // ImFreteClick: with `clicado` (the button) a payable already there is told; after the
    // freight is saved it is passed over in silence.
    void ImFreteClick(bool clicado);
    // SigaFreteClick ("Enter", also Enter in the history): checks and writes the payable.
    void SigaFreteClick();
    // SaidaFreteClick ("Esc"): back to the list, which hides the panel.
    void SaidaFreteClick();

    QLabel* Valor;
    // The payment image beside the due date: it opens the due date's calendar, as its label does.
    QLabel* ImPagamentoFrete;
    QLineEdit *FornecedorFrete, *VencimentoFrete, *PagamentoFrete, *ChequeFrete, *HistoricoFrete;
    QComboBox *FormaFrete, *ContaFrete, *PrincipalFrete, *SecundarioFrete;
    QRadioButton *ConciliadoFrete, *NaoConciliadoFrete;
    QPushButton *SigaFrete, *SaidaFrete;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* tela_;
    TEstoqueArq& arq_;
    QWidget* lista_;
    double valor_ = 0;
    QString empresa_, numero_;
};
