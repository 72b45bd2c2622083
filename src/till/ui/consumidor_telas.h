#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QCheckBox;
class QRadioButton;

// "Nota Fiscal Paulista": the consumer's CPF, name and (from the utilities) address for the
// current sale's receipt.
class TCaixaGeralNotaPaulista : public QDialog
{
    Q_OBJECT
public:
    explicit TCaixaGeralNotaPaulista(QWidget* parent = nullptr);
    // "cpf" asks the address too; any other text is the customer's name, already filled.
    void Executar(const QString& texto);
    void BtSigaCpfClick();

    QLineEdit* DbCpf;
    QLineEdit* DbNome;
    QPlainTextEdit* DbEndereco;
    QLabel* LbEndereco;
    QPushButton* BtSairCpf;

protected:
    // Enter in the CPF checks it and goes on to the name; Enter in the name confirms.
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

// " Reimprimir Venda": prints again the receipt of a sale or service order of the cash desk.
class TCxReimprimirVenda : public QDialog
{
    Q_OBJECT
public:
    explicit TCxReimprimirVenda(QWidget* parent = nullptr);
    void Executar();
    void BtSigaClick();

    QLineEdit* NumVenda;
    QRadioButton* CkVenda;
    QRadioButton* CkOs;
    QPushButton* BtSiga;
    QPushButton* BtSair;
};

// "Emitir nota fiscal consumidor eletrônica": the NFC-e of a sale or service order already
// recorded, from the cash desk.
class TCxNotaFiscal : public QDialog
{
    Q_OBJECT
public:
    explicit TCxNotaFiscal(QWidget* parent = nullptr);
    // Puts a document number in the number field, under the mask it fits.
    void DefinirNumero(const QString& numero);
    void Executar();
    void BtSigaClick();

    QLineEdit* NumVenda;
    QCheckBox* CkSolicitarCpf;
    QPushButton* ImSaida;
    QPushButton* ImEditar;
    QPushButton* ImSiga;
};
