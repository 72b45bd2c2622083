#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QFrame;

// The desk calculator: a printing adding machine whose tape shows every step. Its arithmetic
// is the program-wide FitaCalculadora, so reopening it goes on where it was.
class TCalculadora : public QDialog
{
    Q_OBJECT
public:
    explicit TCalculadora(QWidget* parent = nullptr);

    // A calculator button: sends the key text it carries in its hint.
    void HPClick(QPushButton* botao);
    void HpClearClick();
    void HpRetrocedeClick();
    void HpMaisMenosClick();
    void HpOffClick();

    QFrame* PnHP;
    QLabel* HpDisplay;
    QLabel* HpOperacao;
    QPlainTextEdit* Bobina;
    QLineEdit* Edit1;
    QPushButton* HpRetrocede;
    QPushButton* HpClear;
    QPushButton* HpMaisMenos;
    QPushButton* HpOff;
    QList<QPushButton*> Teclas; // digits, comma and operators

    // Shows the arithmetic's state.
    void Atualizar();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

// The calculator open now, or null.
extern QPointer<TCalculadora> Calculadora;

// Opens the calculator (one instance), cleared: mode "N" without modality with the focus on
// its typing box, any other mode modally.
void AbrirCalculadora(const QString& modo);
