#include "widgets/transferir.h"

#include "widgets/screen_helpers.h"

#include "core/text/date_texts.h"
#include "platform/ui/wait_cursor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <limits>

namespace {
QString Hms(qint64 segundos)
{
    return QString("%1:%2:%3")
        .arg(segundos / 3600, 2, 10, QChar('0'))
        .arg(segundos / 60 % 60, 2, 10, QChar('0'))
        .arg(segundos % 60, 2, 10, QChar('0'));
}

} // namespace

TTransferir::TTransferir(QWidget* parent, bool liberarAoFechar)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName("TTransferir");
    setAttribute(Qt::WA_DeleteOnClose, liberarAoFechar);
    setWindowTitle("Transferência");
    PgDownload = new QWidget(this);
    auto* grade = new QGridLayout(PgDownload);
    PnTarefa = new QLabel(PgDownload);
    PnTarefa->setObjectName("PnTarefa");
    Progresso = new QProgressBar(PgDownload);
    Progresso->setObjectName("Progresso");
    Etapa = new QProgressBar(PgDownload);
    Etapa->setObjectName("Etapa");
    Etapa->setOrientation(Qt::Vertical);
    Etapa->hide();
    VelocidadeMedia = new QLabel(PgDownload);
    VelocidadeMedia->setObjectName("VelocidadeMedia");
    TempoDecorrido = new QLabel(PgDownload);
    TempoDecorrido->setObjectName("TempoDecorrido");
    TempoConclusao = new QLabel(PgDownload);
    TempoConclusao->setObjectName("TempoConclusao");
    CancelBtn = new QPushButton("Parar", PgDownload);
    CancelBtn->setObjectName("CancelBtn");
    DebugListBox = new QListWidget(PgDownload);
    DebugListBox->setObjectName("DebugListBox");
    grade->addWidget(PnTarefa, 0, 0, 1, 3);
    grade->addWidget(Etapa, 0, 3, 3, 1);
    grade->addWidget(Progresso, 1, 0, 1, 3);
    grade->addWidget(VelocidadeMedia, 2, 0);
    grade->addWidget(TempoDecorrido, 2, 1);
    grade->addWidget(TempoConclusao, 2, 2);
    grade->addWidget(DebugListBox, 3, 0, 1, 3);
    grade->addWidget(CancelBtn, 4, 2);
    PgDownload->resize(420, 260);
    // FormCreate
    AjustarTela(this);
    ResultadoTransferencia.clear();
    TimerFechar.setInterval(10000);
    TimerFechar.setSingleShot(true);
    connect(&TimerFechar, &QTimer::timeout, this, &TTransferir::TimerFecharTimer);
    connect(CancelBtn, &QPushButton::clicked, this, &TTransferir::CancelBtnClick);
    pastaAnterior_ = QDir::currentPath();
    resize(PgDownload->width(), PgDownload->height() + 30);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(PgDownload);
}

TTransferir::~TTransferir() = default;

void TTransferir::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    cancelar_ = false;
    Progresso->setValue(0);
    if (!silencioso_) {
        const QScreen* tela = screen();
        const int altura = tela ? tela->availableGeometry().height() : 768;
        move(x(), altura - height() - 30);
    }
    WaitCursor espera;
    QCoreApplication::processEvents();
}

void TTransferir::closeEvent(QCloseEvent* event)
{
    TimerFechar.stop();
    cancelar_ = true;
    QDir::setCurrent(pastaAnterior_);
    QWidget::closeEvent(event);
}

void TTransferir::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        CancelBtnClick();
    else
        QWidget::keyPressEvent(event);
}

void TTransferir::CancelBtnClick()
{
    cancelar_ = true;
}

void TTransferir::TimerFecharTimer()
{
    TimerFechar.stop();
    close();
}

void TTransferir::ShowPrint()
{
    cancelar_ = false;
    progressoAtivo_ = false;
    Progresso->setValue(0);
    foraDaTela();
}

void TTransferir::mostrar()
{
    if (!isVisible())
        show();
}

void TTransferir::foraDaTela()
{
    silencioso_ = true;
    move(x(), -50000);
}

void TTransferir::tarefa(const QString& legenda, const QString& titulo)
{
    PnTarefa->setText(legenda);
    if (!titulo.isEmpty())
        setWindowTitle(titulo);
}

void TTransferir::linhaLog(const QString& linha, bool selecionar)
{
    DebugListBox->addItem(linha);
    if (selecionar)
        DebugListBox->setCurrentRow(DebugListBox->count() - 1);
}

int TTransferir::posicaoGauge(qint64 bytes) const
{
    return int(bytes / escala_);
}

void TTransferir::tamanhoEsperado(qint64 bytes)
{
    esperado_ = bytes;
    escala_ = 1;
    while (bytes / escala_ > std::numeric_limits<int>::max())
        escala_ *= 1024;
    Progresso->setMaximum(std::max(1, posicaoGauge(bytes)));
}

void TTransferir::inicioTrabalho()
{
    inicio_ = QDateTime::currentDateTime();
    velocidade_ = 0;
}

bool TTransferir::trabalho(qint64 bytes)
{
    // A silent transfer updates nothing.
    if (silencioso_ || y() < 0)
        return true;
    TimerFechar.stop();
    const double segundos = inicio_.isValid() ? inicio_.msecsTo(QDateTime::currentDateTime()) / 1000.0 : 0;
    if (segundos > 0)
        velocidade_ = bytes / 1024.0 / segundos;
    VelocidadeMedia->setText(QLocale().toString(velocidade_, 'f', 2) + " kb/s");
    if (cancelar_) {
        ResultadoTransferencia = "N";
        return false;
    }
    if (progressoAtivo_) {
        Progresso->setValue(std::min(Progresso->maximum(), posicaoGauge(bytes)));
        if (velocidade_ > 0)
            TempoConclusao->setText(TempoDecorridoTexto(qint64((esperado_ - bytes) / 1024.0 / velocidade_)));
        TempoDecorrido->setText(Hms(qint64(segundos)));
        // Let "Parar" be pressed while the transfer blocks the main thread.
        const qint64 agora = QDateTime::currentMSecsSinceEpoch();
        if (agora - ultimoProcessamento_ >= 100) {
            ultimoProcessamento_ = agora;
            QCoreApplication::processEvents();
        }
    }
    TimerFechar.start();
    return !cancelar_;
}

void TTransferir::fimTrabalho()
{
    TimerFechar.stop();
    linhaLog(" Transferência completa.", true);
    esperado_ = 0;
    Progresso->setValue(0);
    velocidade_ = 0;
}

void TTransferir::etapa(int maximo, int posicao)
{
    Etapa->setMaximum(maximo);
    Etapa->setValue(posicao);
    Etapa->show();
}

void TTransferir::fechar()
{
    close();
}

void TTransferir::ConexaoProvedor(const QString& host, const QString& usuario, const QString& senha)
{
    transferencia_.ConexaoProvedor(host, usuario, senha);
}

void TTransferir::InternetEnviar(const QString& pastaLocal, const QString& pastaRemota,
                                 const QString& arquivo)
{
    transferencia_.InternetEnviar(pastaLocal, pastaRemota, arquivo);
}

void TTransferir::InternetEnviarGeral(const QString& pastaLocal, const QString& pastaRemota,
                                      const QString& arquivo, const QString& host, const QString& usuario,
                                      const QString& senha)
{
    transferencia_.InternetEnviarGeral(pastaLocal, pastaRemota, arquivo, host, usuario, senha);
}

void TTransferir::InternetReceber(const QString& pastaLocal, const QString& caminhoRemoto,
                                  const QString& arquivoLocal, const QString& semEfeito, const QString& host,
                                  const QString& usuario, const QString& senha, const QString& mostrarErros)
{
    transferencia_.InternetReceber(pastaLocal, caminhoRemoto, arquivoLocal, semEfeito, host, usuario, senha,
                                   mostrarErros);
}

void TTransferir::InternetReceberGeral(const QString& pastaLocal, const QString& pastaRemota,
                                       const QString& arquivo, const QString& host, const QString& usuario,
                                       const QString& senha)
{
    transferencia_.InternetReceberGeral(pastaLocal, pastaRemota, arquivo, host, usuario, senha);
}

void TTransferir::InternetReceberVarios(const QStringList& remotos, const QStringList& locais,
                                        QProgressBar* gauge)
{
    std::function<void()> avancar;
    if (gauge)
        avancar = [gauge] { gauge->setValue(gauge->value() + 1); };
    transferencia_.InternetReceberVarios(remotos, locais, avancar);
}

void TTransferir::InternetRemover(const QString& semEfeito, const QString& pastaRemota,
                                  const QString& arquivo)
{
    transferencia_.InternetRemover(semEfeito, pastaRemota, arquivo);
}

void TTransferir::InternetRemoverGeral(const QString& pastaRemota, const QString& arquivo,
                                       const QString& host, const QString& usuario, const QString& senha)
{
    transferencia_.InternetRemoverGeral(pastaRemota, arquivo, host, usuario, senha);
}

void InstalarJanelaTransferencia()
{
    CriarJanelaTransferencia = []() -> std::unique_ptr<ObservadorTransferencia> {
        auto janela = std::make_unique<TTransferir>(nullptr, false);
        janela->show();
        return janela;
    };
}
