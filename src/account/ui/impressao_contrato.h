#pragma once

#include "account/contrato_cliente.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Impressão de Contrato": one of the shop's four contract models printed for a customer, the
// fourth with one of the customer's sales. Opened modally for a customer by its callers.
class TNivaroContrato : public QDialog
{
    Q_OBJECT
public:
    explicit TNivaroContrato(QWidget* parent = nullptr);

    // Remembers the customer of that recno and shows the window modally.
    void AtivarContrato(const QString& recno);
    void CbTipoListagemClick();
    void BtSigaClick();

    QComboBox* CbTipoListagem;
    QLabel* LbDocumento;
    QLineEdit* DocumentoNumero;
    QPushButton *BtDefineImpressora, *BtSiga, *BtSaida;

    const ClienteContrato& cliente() const { return cliente_; }

private:
    ClienteContrato cliente_;
};

// What the customer registry's and the account's "Contratos" run: the window for the customer
// of that recno; the caller is minimised meanwhile and maximised afterwards.
void AbrirContratoCliente(const QString& recno, QWidget* chamador);
