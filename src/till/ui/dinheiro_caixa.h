#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Cash in ("Outros Recebimentos no Caixa") and, in opening mode, the opening balance ("Saldo
// Inicial Caixa"), over the till's rules.
class TCaixaGeralEntradaDinheiro : public QDialog
{
    Q_OBJECT
public:
    explicit TCaixaGeralEntradaDinheiro(QWidget* parent = nullptr);
    int Executar();
    // The checkout start's opening check: asks, then shows this window in opening mode or records a
    // zero opening.
    void SaldoInicial();
    // With the button as sender: checks and asks; without: records the opening as typed.
    void BtSigaClick(QObject* sender);

    QLabel* LbRecebimento;
    QLineEdit* ValorReceber;
    QLineEdit* FormaReceber;
    QLineEdit* FinalidadeReceber;
    QLineEdit* EdCaixa;
    QPushButton* BtSiga;
    QPushButton* BtSaida;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void ModoAbertura();
};

// Cash out ("Retirada de dinheiro do Caixa"), with the receipt and a "SANGRIA"'s financial entries.
class TCaixaGeralSaidaDinheiro : public QDialog
{
    Q_OBJECT
public:
    explicit TCaixaGeralSaidaDinheiro(QWidget* parent = nullptr);
    int Executar();
    void BtSigaClick();

    QLineEdit* ValorRetirada;
    QLineEdit* FormaRetirada;
    QLineEdit* FinalidadeRetirada;
    QLineEdit* EdCaixa;
    QPushButton* BtSiga;
    QPushButton* BtSair;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
};
