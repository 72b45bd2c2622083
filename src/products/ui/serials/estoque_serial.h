#pragma once

#include "platform/sql/dataset.h"

#include <QDialog>
#include <memory>

class ctrlTDBGrid;
class ModeloGradeEditavel;
class QLineEdit;
class QPushButton;

// The serial numbers in stock of one product: a list whose rows can be corrected in place; a
// corrected number is checked against the other units of the company before it is saved.
class TEstoqueSerial : public QDialog
{
    Q_OBJECT
public:
    explicit TEstoqueSerial(QWidget* parent = nullptr);
    ~TEstoqueSerial() override;

    // Shows the serial numbers of the product of the company, modally.
    static void Executar(const QString& empresa, const QString& codigo, QWidget* parent = nullptr);
    // Opens the list without showing the window.
    void Abrir(const QString& empresa, const QString& codigo);

    ctrlTDBGrid* DbgSerie = nullptr;
    QLineEdit* EdCodigoBarra = nullptr;
    QLineEdit* EdNumero = nullptr;
    QPushButton* BtGravar = nullptr;

    // Saves the edits into the current row.
    bool GravarClick();

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void mostrarLinha();

    Dataset serie_;
    ModeloGradeEditavel* modelo_ = nullptr;
    QString empresa_;
};
