#include "widgets/display_nivaro.h"

#include "platform/sql/clock.h"
#include "platform/ui/dialog_service.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

TDisplayNivaro* DisplayNivaro = nullptr;

namespace {

const QColor AmareloClaro{255, 255, 198};
const QColor Laranja{255, 177, 100};
constexpr int LarguraFigura = 59;  // the picture column of the message layout
constexpr int AlturaResposta = 65; // the button strip of the message layout
constexpr int LarguraBorda = 14;
constexpr int LarguraBotao = 100;
constexpr int AlturaBotao = 40;
constexpr int TagFocoSim = 50000; // BtSim takes the first focus

QFont Fonte(const QString& familia, int pixels, bool negrito = false)
{
    QFont f(familia);
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}

QFrame* Painel(QWidget* pai, const QString& nome)
{
    auto* p = new QFrame(pai);
    p->setObjectName(nome);
    p->setAutoFillBackground(true);
    return p;
}

QPushButton* Botao(QWidget* pai, const QString& nome, const QString& texto, const QFont& fonte)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setFont(fonte);
    b->resize(LarguraBotao, AlturaBotao);
    b->hide();
    return b;
}

void Pintar(QWidget* w, QPalette::ColorRole papel, const QColor& cor)
{
    QPalette p = w->palette();
    p.setColor(papel, cor);
    w->setPalette(p);
}

// The three faces of the status panel, drawn once: sad for a stop, a plain face for a warning,
// happy for a release.
enum class Rosto { Triste, Aviso, Feliz };

QPixmap Face(Rosto rosto)
{
    constexpr int lado = 58;
    QPixmap pm(lado, lado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fundo = rosto == Rosto::Triste  ? QColor(230, 60, 60)
                         : rosto == Rosto::Aviso ? QColor(255, 200, 0)
                                                 : QColor(60, 180, 75);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(fundo);
    p.drawEllipse(QRectF(4, 4, lado - 8, lado - 8));
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(20, 22), 3.5, 4.5);
    p.drawEllipse(QPointF(38, 22), 3.5, 4.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath boca;
    boca.moveTo(17, 40);
    if (rosto == Rosto::Aviso)
        boca.lineTo(41, 40);
    else
        boca.quadTo(29, rosto == Rosto::Feliz ? 50 : 30, 41, 40);
    p.drawPath(boca);
    return pm;
}

// Windows keep CR LF in their texts; the text controls here break lines at LF alone.
QString Linhas(const QString& texto)
{
    QString t = texto;
    return t.replace("\r\n", "\n").replace('\r', '\n');
}

} // namespace

TDisplayNivaro::TDisplayNivaro(QWidget* parent) : QDialog(parent)
{
    setObjectName("DisplayNivaro");
    setWindowTitle("Display");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setFont(Fonte("MS Sans Serif", 11));
    resize(577, 517);

    const QFont fonteBotao = Fonte("Comic Sans MS", 12, true);
    const QFont fonteNovo = Fonte("Arial", 12, true);

    PnMensagem = Painel(this, "PnMensagem");
    PnMensagem->hide();
    Interrogacao = new QLabel(PnMensagem);
    Interrogacao->setObjectName("Interrogacao");
    Exclamacao = new QLabel(PnMensagem);
    Exclamacao->setObjectName("Exclamacao");
    for (auto [figura, icone] : {std::pair{Interrogacao, QStyle::SP_MessageBoxQuestion},
                                 std::pair{Exclamacao, QStyle::SP_MessageBoxWarning}}) {
        figura->setGeometry(0, 8, LarguraFigura, 78);
        figura->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        figura->setPixmap(style()->standardIcon(icone).pixmap(48, 48));
        figura->hide();
    }

    PnResposta = Painel(PnMensagem, "PnResposta");
    PnResposta->setAutoFillBackground(false);
    Lb = new QLabel(PnResposta);
    Lb->setObjectName("Lb");
    Lb->setFont(Fonte("Arial", 12));
    Lb->hide();
    // Não is made before Sim so that a question's tab order starts on Não.
    BtNao = Botao(PnResposta, "BtNao", "&Não", fonteBotao);
    BtSim = Botao(PnResposta, "BtSim", "&Sim", fonteBotao);
    BtOk = Botao(PnResposta, "BtOk", "OK", fonteBotao);
    BtSim->setDefault(true);
    BtOk->setDefault(true);

    Borda = Painel(PnMensagem, "Borda");
    Borda->setAutoFillBackground(false);
    Resposta = new QLineEdit(PnMensagem);
    Resposta->setObjectName("Resposta");
    Resposta->hide();

    MemoMensagem = new QPlainTextEdit(PnMensagem);
    MemoMensagem->setObjectName("MemoMensagem");
    MemoMensagem->setReadOnly(true);
    MemoMensagem->setFrameShape(QFrame::NoFrame);
    MemoMensagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoMensagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoMensagem->setFont(Fonte("Arial", 12));
    MemoMensagem->setFocusPolicy(Qt::NoFocus); // Enter and Esc belong to the buttons

    PnBase = Painel(this, "PnBase");
    PnBase->hide();
    PnBase->setGeometry(0, 0, 405, 255);
    PnTopo = Painel(PnBase, "PnTopo");
    PnTopo->setGeometry(0, 0, 405, 58);
    Pintar(PnTopo, QPalette::Window, AmareloClaro);
    PnStatus = Painel(PnTopo, "PnStatus");
    PnStatus->setGeometry(0, 0, 72, 58);
    Pintar(PnStatus, QPalette::Window, AmareloClaro);
    ImStatus = new QLabel(PnStatus);
    ImStatus->setObjectName("ImStatus");
    ImStatus->setScaledContents(true);
    LbTitulo = new QLabel("Acesso liberado", PnTopo);
    LbTitulo->setObjectName("LbTitulo");
    LbTitulo->setAlignment(Qt::AlignCenter);
    LbTitulo->setWordWrap(true);
    LbTitulo->setFont(Fonte("Arial", 16, true));
    LbTitulo->setAutoFillBackground(true);
    Pintar(LbTitulo, QPalette::WindowText, Qt::white);
    MemoInfo = new QPlainTextEdit(PnBase);
    MemoInfo->setObjectName("MemoInfo");
    MemoInfo->setReadOnly(true);
    MemoInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoInfo->setFont(Fonte("Arial", 12, true));
    MemoInfo->setFocusPolicy(Qt::NoFocus);
    MemoInfo->setGeometry(0, 58, 405, 255 - 58 - 47);
    Pintar(MemoInfo, QPalette::Base, Laranja);
    Pintar(MemoInfo, QPalette::Text, Qt::black);
    Panel1 = Painel(PnBase, "Panel1");
    Panel1->setGeometry(0, 255 - 47, 405, 47);
    Pintar(Panel1, QPalette::Window, AmareloClaro);
    BtNovoNao = Botao(Panel1, "BtNovoNao", "&Não", fonteNovo);
    BtNovoSim = Botao(Panel1, "BtNovoSim", "&Sim", fonteNovo);
    BtNovoOk = Botao(Panel1, "BtNovoOk", "OK", fonteNovo);
    BtNovoOk->setDefault(true);

    TempoResposta = new QTimer(this);
    TempoResposta->setObjectName("TempoResposta");
    TempoResposta->setInterval(Clock::scaled(1000));

    connect(BtSim, &QPushButton::clicked, this, &TDisplayNivaro::BtSimClick);
    connect(BtNovoSim, &QPushButton::clicked, this, &TDisplayNivaro::BtSimClick);
    connect(BtNao, &QPushButton::clicked, this, &TDisplayNivaro::BtNaoClick);
    connect(BtNovoNao, &QPushButton::clicked, this, &TDisplayNivaro::BtNaoClick);
    connect(BtOk, &QPushButton::clicked, this, &TDisplayNivaro::BtOkClick);
    connect(BtNovoOk, &QPushButton::clicked, this, &TDisplayNivaro::BtOkClick);
    connect(TempoResposta, &QTimer::timeout, this, &TDisplayNivaro::TempoRespostaTimer);
}

TDisplayNivaro::~TDisplayNivaro()
{
    if (DisplayNivaro == this)
        DisplayNivaro = nullptr;
}

void TDisplayNivaro::Pergunta(const QString& Mensagem, const QString& Titulo, const QString& Tipo, int Codigo,
                              const QColor& Cor, int Tempo, int Largura, int Topo)
{
    Montar(Mensagem, Titulo, Tipo, Codigo, Cor, Tempo, Largura, Topo);
    ExecModal(*this);
}

void TDisplayNivaro::Montar(const QString& Mensagem, const QString& Titulo, const QString& Tipo, int Codigo,
                            const QColor& Cor, int Tempo, int Largura, int Topo)
{
    SegundosRestantes = Tempo;
    status_ = Tipo == "STOP" || Tipo == "AVISO" || Tipo == "LIBERADO";
    if (status_) {
        MontarStatus(Mensagem, Titulo, Tipo, Cor);
        return;
    }
    MontarMensagem(Mensagem, Titulo, Tipo, Codigo, Cor, Largura, Topo);
    if (SegundosRestantes > 0)
        TempoResposta->start();
}

void TDisplayNivaro::MontarMensagem(const QString& Mensagem, const QString& Titulo, const QString& Tipo,
                                    int Codigo, const QColor& Cor, int Largura, int Topo)
{
    // Light texts sit on black, the strong colours on their own dark shade with white text.
    QColor fundo = palette().color(QPalette::Window);
    QColor texto = Cor;
    const QRgb rgb = Cor.rgb();
    if (rgb == qRgb(255, 255, 0) || rgb == qRgb(255, 255, 255)) {
        fundo = Qt::black;
    } else if (rgb == qRgb(255, 0, 0)) {
        fundo = QColor(128, 0, 0);
        texto = Qt::white;
    } else if (rgb == qRgb(0, 0, 128) || rgb == qRgb(0, 128, 0)) {
        fundo = Cor;
        texto = Qt::white;
    }
    Pintar(PnMensagem, QPalette::Window, fundo);
    Pintar(MemoMensagem, QPalette::Base, fundo);
    Pintar(MemoMensagem, QPalette::Text, texto);

    Resposta->setText("NAO");
    MemoMensagem->setPlainText("\n" + Linhas(Mensagem) + "\n");

    const int n = int(Mensagem.length());
    Lb->setText(Linhas(Mensagem));
    Lb->adjustSize();

    int largura;
    int linhas;
    if (n >= 80) {
        largura = Largura > 0 ? Largura : LarguraFigura + 450;
        linhas = n / 70 + 2;
    } else {
        largura = Largura > 0 ? Largura + 20 : Lb->width() + LarguraFigura + 60;
        linhas = 2;
    }
    PnMensagem->show();

    if (Tipo == "?")
        largura = MaiorInteiro(largura, 200);
    if (Codigo > 0 && Codigo != 5000)
        largura = MaiorInteiro(largura, 600);

    const QScreen* tela = QGuiApplication::primaryScreen();
    const bool telaLarga = tela && tela->geometry().width() > 800;
    const int altura = telaLarga ? linhas * 25 + AlturaResposta + 40 : linhas * 19 + AlturaResposta + 23;
    setFixedSize(largura, altura);

    PnMensagem->setGeometry(0, 0, largura, altura);
    PnResposta->setGeometry(0, altura - AlturaResposta, largura, AlturaResposta);
    Borda->setGeometry(largura - LarguraBorda, 0, LarguraBorda, altura - AlturaResposta);
    MemoMensagem->setGeometry(LarguraFigura, 0, largura - LarguraFigura - LarguraBorda,
                              altura - AlturaResposta);

    setWindowTitle(Titulo);

    const int topoBotao = (AlturaResposta - AlturaBotao) / 2;
    const int esquerdaSim = (largura - BtSim->width() - BtNao->width()) / 2;
    BtSim->move(esquerdaSim, topoBotao);
    BtNao->move(esquerdaSim + BtSim->width() + 12, topoBotao);

    if (Tipo == "ERRO1" || Tipo == "?") {
        (Tipo == "?" ? Interrogacao : Exclamacao)->show();
        BtNao->show();
        BtSim->show();
    } else {
        Exclamacao->show();
        BtOk->move((largura - BtOk->width()) / 2, topoBotao);
        BtOk->show();
    }

    topo_ = Topo;
    if (Codigo == 5000)
        setTabOrder(BtSim, BtNao);
    if (Codigo == -1)
        BtSim->setProperty("tag", TagFocoSim);
    setWindowFlag(Qt::WindowStaysOnTopHint, Codigo != 1234);
    posicionar();
}

void TDisplayNivaro::MontarStatus(const QString& Mensagem, const QString& Titulo, const QString& Tipo,
                                  const QColor& Cor)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    PnBase->move(0, 0);
    setFixedSize(PnBase->size());

    MemoInfo->setPlainText("\n" + Linhas(Mensagem) + "\n");
    LbTitulo->setText(Titulo);

    const Rosto rosto = Tipo == "STOP" ? Rosto::Triste : Tipo == "AVISO" ? Rosto::Aviso : Rosto::Feliz;
    ImStatus->setPixmap(Face(rosto));
    Pintar(LbTitulo, QPalette::WindowText, Tipo == "AVISO" ? Qt::black : Qt::white);
    Pintar(LbTitulo, QPalette::Window, Cor);
    BtNovoOk->move((Panel1->width() - BtNovoOk->width()) / 2, (Panel1->height() - AlturaBotao) / 2);
    BtNovoOk->show();

    PnStatus->setFixedWidth(ImStatus->pixmap().width());
    ImStatus->setGeometry(0, 0, PnStatus->width(), PnStatus->height());
    LbTitulo->setGeometry(PnStatus->width(), 0, PnTopo->width() - PnStatus->width(), PnTopo->height());
    PnBase->show();
    topo_ = 0;
    posicionar();
}

// Centred on the screen; a caller's top edge wins over the centring.
void TDisplayNivaro::posicionar()
{
    const QScreen* tela = QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect area = tela->availableGeometry();
    const QRect quadro(QPoint(), size());
    QPoint canto = area.center() - quadro.center();
    if (topo_ > 0)
        canto.setY(topo_);
    move(canto);
}

void TDisplayNivaro::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TDisplayNivaro::FormShow()
{
    raise();
    activateWindow();
    if (status_)
        return;
    if (BtSim->property("tag").toInt() == TagFocoSim) {
        BtSim->setProperty("tag", 0);
        BtSim->setFocus(Qt::OtherFocusReason);
    } else if (!BtNao->isHidden()) {
        BtNao->setFocus(Qt::OtherFocusReason);
    }
}

void TDisplayNivaro::TempoRespostaTimer()
{
    const int s = --SegundosRestantes;
    if (!BtSim->isHidden()) {
        BtSim->setText(QString("&Sim [%1 seg]").arg(s));
        BtSim->setFocus(Qt::OtherFocusReason);
        if (s <= 0)
            BtSimClick();
    }
    if (!BtOk->isHidden()) {
        BtOk->setText(QString("Ok [%1 seg]").arg(s));
        if (s <= 0) {
            BtOk->setFocus(Qt::OtherFocusReason);
            BtOkClick();
        }
    }
}

void TDisplayNivaro::BtSimClick()
{
    Resposta->setText("SIM");
    done(QDialog::Accepted);
}

void TDisplayNivaro::BtNaoClick()
{
    Resposta->setText("NAO");
    done(QDialog::Rejected);
}

void TDisplayNivaro::BtOkClick()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    done(QDialog::Accepted);
}

// Esc is the Não button: without it (OK boxes, status panels) the key does nothing.
void TDisplayNivaro::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (!BtNao->isHidden())
            BtNao->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The close box and Alt+F4 leave the answer as it was: "NAO" in the message layout, empty in
// the status layout.
void TDisplayNivaro::closeEvent(QCloseEvent* event)
{
    FormClose();
    QDialog::closeEvent(event);
}

void TDisplayNivaro::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TDisplayNivaro::FormClose()
{
    TempoResposta->stop();
    for (QWidget* w :
         {static_cast<QWidget*>(Interrogacao), static_cast<QWidget*>(Exclamacao), static_cast<QWidget*>(BtOk),
          static_cast<QWidget*>(BtSim), static_cast<QWidget*>(BtNao)})
        w->hide();
}
