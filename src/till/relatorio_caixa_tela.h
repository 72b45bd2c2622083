/*
 * Declares the cash-report dialog with its option buttons, period and filter fields as public
 * pointers, so other code can read and fill them without accessors.
 */
#pragma once

#include <QDialog>

// Forward declarations are enough for pointers; code that uses these widgets includes their Qt
// headers itself.
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Relatório caixa": the choice of a cash report, its period and filters.
class TCaixaGeralRelatorio : public QDialog
{
    Q_OBJECT
public:
    explicit TCaixaGeralRelatorio(QWidget* parent = nullptr);
    void executar();
    void SangriaSigaClick();

    QRadioButton* CkCaixaFast;
    QRadioButton* CkDemonstrativoVenda;
    QRadioButton* CkDetalheRecebimento;
    QRadioButton* CkSintetico;
    QRadioButton* CkRelatorioX;
    QRadioButton* CkCaixaTela;
    QLineEdit* DataInicioSangria;
    QLineEdit* DataFimSangria;
    QLineEdit* EdCaixa;
    QLineEdit* CbOperador;
    QCheckBox* CkOperador;
    QLineEdit* CbEmpresa;
    QPushButton* BtSangriaSiga;
    QPushButton* BtSangriaSaida;
};
