#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

// "Clonar estoque": copies the focused product under new codes, the listed products into
// another company, the focused product into every company, or the prices of another company.
class TEstoqueClone : public QDialog
{
    Q_OBJECT
public:
    TEstoqueClone(const QString& sqlLista, const QString& recno, QWidget* parent = nullptr);

    // Shows the window modally on the registry's listing and focused product.
    static void Executar(const QString& sqlLista, const QString& recno, QWidget* parent = nullptr);

    QRadioButton *CkClonarUnico = nullptr, *CkClonarEmpresa = nullptr, *CkClonarTodas = nullptr,
                 *CkIgualarPreco = nullptr;
    QLineEdit *EdClone = nullptr, *EdCodigoClone = nullptr;
    QComboBox *CbEmpresaClone = nullptr, *CbEmpresaPreco = nullptr;
    QPushButton *SigaClone = nullptr, *SaidaClone = nullptr;
    QProgressBar* ClonarProgresso = nullptr; // the actions on the listed products

    // Runs the chosen action after the confirmation; true when it ran (the window then closes).
    bool SigaCloneClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QString sqlLista_, recno_;
};
