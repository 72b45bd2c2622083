#pragma once

#include <QDialog>

class QLineEdit;

// Asks which workstation this is: a letter and a digit ("a0", "b1", ...), the code that
// names the machine's own tables.
class TFrmEscolherMaquina : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmEscolherMaquina(QWidget* parent = nullptr);

    // Shows the choice; true when a code was confirmed (it is then in CodigoMaquina).
    static bool Executar();

    QLineEdit* EdCodigo;
};
