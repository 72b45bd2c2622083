#pragma once

#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

// The messenger's three windows: the user list ("Troper"), the alert pop-up and one
// conversation window per correspondent. The rules and their SQL are in mensageiro_regras.

class TTroperDisplay : public QWidget
{
    Q_OBJECT
public:
    explicit TTroperDisplay(QWidget* parent = nullptr);
    void AlertaShow(const QString& texto, const QString& linha2, int indice, const QString& linha3);
    void Abrir();

    QLabel* LbDisplay;
    QLabel* PnClick;
    QTimer TimerSaida;
    int Indice = -1;

protected:
    void mousePressEvent(QMouseEvent*) override { Abrir(); }
};

class TTroperDialogo : public QWidget
{
    Q_OBJECT
public:
    explicit TTroperDialogo(const QString& correspondente, QWidget* parent = nullptr);

    void LeituraTimer();
    void BtEnviarClick();
    void BtDistribuirClick();
    void BtMarcarOnLineClick();
    void BtMarcarOffLineClick();
    void BtDistribuirEnviarClick();
    void BtDistribuirSairClick();

    QTextEdit* rich;
    QLabel* FotoOutro;
    QLabel* FotoEu;
    QLabel* PnNomeOutro;
    QLabel* PnEmailOutro;
    QLabel* PnCelularOutro;
    QLabel* PnNomeEu;
    QPlainTextEdit* MemoDigitacao;
    QPushButton* BtEnviar;
    QPushButton* BtDistribuir;
    QPushButton* BtSaida;
    QWidget* PnDistribuir;
    QListWidget* CbOnLine;
    QListWidget* CbOffLine;
    QPushButton* BtMarcarOnLine;
    QPushButton* BtMarcarOffLine;
    QPushButton* BtDistribuirEnviar;
    QPushButton* BtDistribuirSair;
    QTimer Leitura;
    QTimer TempoDolmex;

    // The memo's colour: light yellow while the window is active, else the window's.
    void CorMemo(bool ativo);

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void historico(const QString& quem, const QDateTime& quando, const QString& texto, bool recebida);
};

class TTropperUsuario : public QWidget
{
    Q_OBJECT
public:
    explicit TTropperUsuario(QWidget* parent = nullptr);
    ~TTropperUsuario() override;

    void MontaX();
    // Rebuilds the list's pictures: the six icons, then one per user (see NumerarFotosTroper).
    void MontaImagens();
    void VerificaMensagem();
    void TreeDblClick(QTreeWidgetItem* item);
    // The conversation window with the correspondent, opened (or brought back) and focused.
    static TTroperDialogo* AbrirConversa(const QString& legenda);
    // The conversation window with that caption when one is open.
    static TTroperDialogo* Conversa(const QString& legenda);

    QTreeWidget* Tree;
    QLabel* FotoEu;
    QLabel* PnNome;
    QPushButton* BtParlenc;
    QPushButton* ImMegafone;
    QPushButton* ImAtividade;
    QPushButton* ImGrafico;
    QTimer TmVerificaMensagem;
    QTimer TempoMensagem;
    QList<QIcon> Imagens;

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    friend void FecharJanelaTropper();
    bool fechando_ = false;
};

// The alert pop-up, created on first use and reused.
TTroperDisplay& JanelaTroperDisplay();
// The messenger's user list of this session, when open.
TTropperUsuario* JanelaTropper();
// Opens the user list (false when the messenger is off for this module); closes it.
bool AbrirJanelaTropper();
void FecharJanelaTropper();
