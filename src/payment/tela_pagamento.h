#pragma once

#include "payment/rules/linhas_pagamento.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The cash desk's payment screen ("Pagamento"): four payment rows, the discount on the total,
// the preview of the payment lines, and the confirmation that posts the sale, prints its receipt
// and opens the drawer. Opened by the cash desk through the window registry on the sale held in
// this machine's checkout tables; EstadoVariaveis().ResultadoPagamento says "1" after a paid sale.
class TCxPagamento : public QDialog
{
    Q_OBJECT
public:
    explicit TCxPagamento(QWidget* parent = nullptr);

    // Opens the screen modally (through the dialog service) on the current checkout sale.
    static void Executar();

    QLineEdit* DbDesconto;
    std::array<QLineEdit*, 4> Valor;    // Valor1..Valor4
    std::array<QComboBox*, 3> Forma;    // Forma2..Forma4
    std::array<QLineEdit*, 3> Contagem; // Contagem2..Contagem4
    std::array<QLineEdit*, 3> Parcelas; // Parcelas2..Parcelas4
    QLineEdit *Banco, *Agencia, *Doc, *NumeroCartao;
    QCheckBox* CkPagamentoDetalhado;
    QLabel* ValorTotal;
    QPlainTextEdit* PnMemoBalcao;
    QPushButton *BtPrevia, *ExecutarPagamentoNormal, *BtSaida, *BtLimpa;

    void SigaPreviaCaixaClick();
    void ExecutarPagamentoNormalClick();
    void SaidaFormaClick();
    void BtLimpaClick();
    void DefinePrimeiroPagamento();
    // Leaving an amount field: the rows balance each other.
    void PagamentoCorSaida(int campo);
    void DescontoSaida();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    PagamentoTela lerTela() const;
    void mostrarTotais();
    TotaisPagamento totais_;
    double ultimoDesconto_ = 0;
};
