#pragma once

#include <QColor>
#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The modal window behind the system's one message box. Two layouts: the message layout
// (text with a question or exclamation picture, Sim/Não or OK, coloured by the caller, with an
// optional countdown that answers by itself) and the status layout (a borderless panel with a
// face, a coloured heading and OK, for supervisor releases and hard stops). One window per
// message; whoever shows it reads `Resposta` after Pergunta returns and then frees it.
class TDisplayNivaro : public QDialog
{
    Q_OBJECT
public:
    explicit TDisplayNivaro(QWidget* parent = nullptr);
    ~TDisplayNivaro() override;

    // Lays the window out for the message and shows it modally; returns when it has closed.
    void Pergunta(const QString& Mensagem, const QString& Titulo, const QString& Tipo, int Codigo,
                  const QColor& Cor, int Tempo, int Largura, int Topo);
    // The layout step of Pergunta alone, without showing the window.
    void Montar(const QString& Mensagem, const QString& Titulo, const QString& Tipo, int Codigo,
                const QColor& Cor, int Tempo, int Largura, int Topo);

    static int MaiorInteiro(int a, int b) { return a > b ? a : b; }

    // Whether the message or the status layout is in use.
    bool layoutStatus() const { return status_; }

    // Message layout
    QFrame* PnMensagem;
    QLabel* Interrogacao;
    QLabel* Exclamacao;
    QFrame* PnResposta;
    QLabel* Lb;
    QPushButton* BtSim;
    QPushButton* BtNao;
    QPushButton* BtOk;
    QFrame* Borda;
    QLineEdit* Resposta;
    QPlainTextEdit* MemoMensagem;

    // Status layout
    QFrame* PnBase;
    QFrame* PnTopo;
    QFrame* PnStatus;
    QLabel* ImStatus;
    QLabel* LbTitulo;
    QPlainTextEdit* MemoInfo;
    QFrame* Panel1;
    QPushButton* BtNovoSim;
    QPushButton* BtNovoNao;
    QPushButton* BtNovoOk;

    QTimer* TempoResposta;
    int SegundosRestantes = 0;

    void BtSimClick();
    void BtNaoClick();
    void BtOkClick();
    void TempoRespostaTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    void FormShow();
    void FormClose();
    void MontarMensagem(const QString& Mensagem, const QString& Titulo, const QString& Tipo, int Codigo,
                        const QColor& Cor, int Largura, int Topo);
    void MontarStatus(const QString& Mensagem, const QString& Titulo, const QString& Tipo, const QColor& Cor);
    void posicionar();

    bool status_ = false;
    int topo_ = 0;
};

// The window of the message on screen (the latest, when boxes are nested); null when none.
extern TDisplayNivaro* DisplayNivaro;
