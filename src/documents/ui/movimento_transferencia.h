#pragma once

#include <QDialog>

#include "documents/transferencia_movimento.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Transferência de Produtos": where the goods of the movement shown go (company, customer,
// for entry types the receiving company and its supplier) and under which CFOP; Executar runs
// the transfer rule and reports what it wrote.
class TEstoqueMovimentoTransferencia : public QDialog
{
    Q_OBJECT
public:
    explicit TEstoqueMovimentoTransferencia(QWidget* parent = nullptr);

    // Prepares the controls for the movement and shows the dialog modally.
    void MostraTransferencia(const QString& tipoNome, const QString& empresa, const QString& recno);
    void TransfereSigaClick();

    QComboBox *CbEmpresaTransfere = nullptr, *CbEmpresaEntrada = nullptr, *CfopTransfere = nullptr;
    QLineEdit *EdClienteSaida = nullptr, *EdFornecedorEntrada = nullptr;
    QLabel *LbEmpresaOrigem = nullptr, *LbEmpresaEntrada = nullptr, *LbCfop = nullptr;
    QPushButton *Captura1 = nullptr, *LbFornecedorEntrada = nullptr;
    QProgressBar* Etapa = nullptr;
    QPushButton *BtSiga = nullptr, *BtSaida = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CbEmpresaTransfereChange();
    void SaidaDbEdit(QLineEdit* campo, const QString& tabela);
    void Pesquisar(QLineEdit* campo, const QString& tabela, const QString& titulo);
    QString tipoNome_, empresa_, recno_;
    ParesTransferencia pares_;
};
