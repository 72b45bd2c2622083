#pragma once

#include "core/net/transferencia_ftp.h"

#include <QDateTime>
#include <QTimer>
#include <QWidget>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

// The FTP transfer window: a small always-on-top window that carries out one transfer and
// closes itself, showing the task, a gauge, the average speed, the elapsed and remaining time
// and the client's log; "Parar" cancels. Opened by a caller with `new` (it frees itself when it
// closes) or owned by a routine through `CriarJanelaTransferencia`.
class TTransferir : public QWidget, public ObservadorTransferencia
{
    Q_OBJECT
public:
    explicit TTransferir(QWidget* parent = nullptr, bool liberarAoFechar = true);
    ~TTransferir() override;

    void ConexaoProvedor(const QString& host, const QString& usuario, const QString& senha);
    void InternetEnviar(const QString& pastaLocal, const QString& pastaRemota, const QString& arquivo);
    void InternetEnviarGeral(const QString& pastaLocal, const QString& pastaRemota, const QString& arquivo,
                             const QString& host, const QString& usuario, const QString& senha);
    void InternetReceber(const QString& pastaLocal, const QString& caminhoRemoto, const QString& arquivoLocal,
                         const QString& semEfeito, const QString& host, const QString& usuario,
                         const QString& senha, const QString& mostrarErros);
    void InternetReceberGeral(const QString& pastaLocal, const QString& pastaRemota, const QString& arquivo,
                              const QString& host, const QString& usuario, const QString& senha);
    void InternetReceberVarios(const QStringList& remotos, const QStringList& locais,
                               QProgressBar* gauge = nullptr);
    void InternetRemover(const QString& semEfeito, const QString& pastaRemota, const QString& arquivo);
    void InternetRemoverGeral(const QString& pastaRemota, const QString& arquivo, const QString& host,
                              const QString& usuario, const QString& senha);
    // A silent transfer: no cancel, no progress display, gauge 0, the window off the screen.
    void ShowPrint();

    QWidget* PgDownload = nullptr;
    QLabel* PnTarefa = nullptr;
    QProgressBar* Progresso = nullptr;
    QProgressBar* Etapa = nullptr;
    QLabel* VelocidadeMedia = nullptr;
    QLabel* TempoDecorrido = nullptr;
    QLabel* TempoConclusao = nullptr;
    QPushButton* CancelBtn = nullptr;
    QListWidget* DebugListBox = nullptr;
    QTimer TimerFechar;

    // ObservadorTransferencia
    void mostrar() override;
    void foraDaTela() override;
    void tarefa(const QString& legenda, const QString& titulo) override;
    void linhaLog(const QString& linha, bool selecionar) override;
    void tamanhoEsperado(qint64 bytes) override;
    void inicioTrabalho() override;
    bool trabalho(qint64 bytes) override;
    void fimTrabalho() override;
    void etapa(int maximo, int posicao) override;
    void fechar() override;

    bool cancelamentoPedido() const { return cancelar_; }
    double velocidadeMedia() const { return velocidade_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CancelBtnClick();
    void TimerFecharTimer();
    int posicaoGauge(qint64 bytes) const;

    TransferenciaFtp transferencia_{this};
    bool progressoAtivo_ = true;
    bool silencioso_ = false;
    bool cancelar_ = false;
    qint64 esperado_ = 0;
    int escala_ = 1; // bytes per gauge step, for files beyond the gauge's range
    QDateTime inicio_;
    double velocidade_ = 0;
    QString pastaAnterior_;
    qint64 ultimoProcessamento_ = 0;
};

// Installs the window as the transfer window of the routines without one (at start-up).
void InstalarJanelaTransferencia();
