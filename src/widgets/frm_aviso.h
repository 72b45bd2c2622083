#pragma once

#include <QColor>
#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QTimer;
class QToolButton;

// The borderless, always-on-top notice or question box with an optional countdown that
// answers by itself; a lighter sister of the message window. Frees itself on closing.
class TFrmAviso : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmAviso(QWidget* parent = nullptr);
    ~TFrmAviso() override;

    // Shows a message (the caption and the two unnamed arguments are not used); the answer
    // is then in Resposta(). Kind "+" shows the box without modality, any other modally.
    void Pergunta(const QString& texto, const QString& titulo, const QString& tipo, int, const QColor& fundo,
                  const QColor& fonte, int, int contagem);
    QString Resposta() const;
    // The answer of the last box, still readable after it has been freed.
    static QString UltimaResposta();

    QFrame* PnMensagem;
    QLabel* Exclamacao;
    QToolButton* Btx1;
    QTextEdit* MemoMensagem;
    QFrame* PnLeft;
    QFrame* PnRight;
    QFrame* PnTop;
    QFrame* PnResposta;
    QPushButton* BtSim;
    QPushButton* BtNao;
    QPushButton* BtOk;
    QLineEdit* EdResposta;
    QFrame* PnDisplay;
    QProgressBar* ProDisplay;
    QTimer* TempoResposta;

    void BtSimClick();
    void BtNaoClick();
    void BtOkClick();
    void Btx1Click();
    void TempoRespostaTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void definirResposta(const QString& resposta);
    int segundos_ = 0;
};

// The open notice box, or null.
extern TFrmAviso* FrmAviso;

// Installs the notice box as the program's notice service (called once at start-up).
void InstalarJanelaAvisos();
