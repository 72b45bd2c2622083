#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The on-screen keyboard of touch screens: a letter keyboard or a numeric pad that collects
// the typed text and, when confirmed, writes it into the control it was opened for.
class TGeralTeclado : public QDialog
{
    Q_OBJECT
public:
    explicit TGeralTeclado(QWidget* parent = nullptr);

    // Mode "A" the letter keyboard, any other the numeric pad; the field name "senha" masks the
    // letter keyboard's text, and names the field written for a grid target. True when the
    // user confirmed and the text was written. The keyboard opens centred, whatever top and
    // left say.
    bool Executar(QWidget* controle, int topo, int esquerda, const QString& modo, const QString& campo);

    // A key of either panel: appends the character it carries in its hint.
    void Panel75Click(QPushButton* tecla);
    void Image1Click();       // confirms the letter keyboard
    void NumeroSigaClick();   // confirms the numeric pad
    void SpeedButton1Click(); // clears the letter text
    void ImagemLimparNumeroClick();
    void ImFastCalculadoraClick();

    QFrame* PnLetras;
    QLineEdit* MemoTexto;
    QPushButton* LetraSiga;
    QPushButton* LetraLimpar;
    QPushButton* LetraSaida;
    QFrame* PnNumeros;
    QPlainTextEdit* MemoNumero;
    QPushButton* NumeroSiga;
    QPushButton* ImagemLimparNumero;
    QPushButton* ImagemSaidaNumero;
    QPushButton* ImCalculo;
    QList<QPushButton*> TeclasLetras;
    QList<QPushButton*> TeclasNumeros;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Writes the text into the target by its kind; other kinds get nothing.
    void Confirmar(const QString& texto);

    QPointer<QWidget> alvo_;
    QString campo_;
    QString modo_;
    int topo_ = 0;
    int esquerda_ = 0;
    bool confirmado_ = false;
};

// Opens the keyboard for the control, unless the control is a combo box or the machine's
// touch-screen option is off and `forcar` is not "S". Its Executar's result; false when not
// opened.
bool AbrirTeclado(QWidget* controle, int topo, int esquerda, const QString& modo, const QString& forcar,
                  const QString& campo);
