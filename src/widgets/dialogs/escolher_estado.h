#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// Asks for the state (UF) of a company whose state is not set.
class TFrmEscolherEstado : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmEscolherEstado(QWidget* parent = nullptr);

    // Shows the dialog for a company's description; the result is DescricaoEstadoEmpresa and
    // the company's row.
    void DefinirEstado(const QString& empresa);
    void BtSigaClick();

    QLineEdit* EdEmpresa;
    QComboBox* CbEstado;
    QPushButton* BtSiga;
    QPushButton* BtSaida;
};

// Checks the company's state before work that needs it, asking for it when it is not set;
// DescricaoEstadoEmpresa holds the state's description afterwards (empty when still not set).
void VerificarEstadoEmpresa(const QString& empresa);
