/*
 * Shows messages and yes/no questions in one frameless box and returns the answer as text.
 * InstalarJanelaAvisos registers AvisoEmJanela, whose show() reuses or creates the TFrmAviso and
 * calls Pergunta, which fills the box and runs it modally, or returns at once for kind "+". The
 * answer is written both to a line edit in the box and to a session field, because the box deletes
 * itself on closing and the last answer must outlive it. With a countdown, a timer ends the wait
 * by pressing Sim or Ok.
 */
#include "widgets/frm_aviso.h"

#include "core/session/sessao.h"
#include "platform/sql/clock.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/notice_service.h"
#include "widgets/pictures.h"
#include "widgets/screen_helpers.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

TFrmAviso* FrmAviso = nullptr;

namespace {
// A reference, not a copy: assigning to it changes the session's own field.
QString& ultimaResposta = SessaoDoPrograma.sessao.RespostaAviso;
}

TFrmAviso::TFrmAviso(QWidget* parent) : QDialog(parent)
{
    FrmAviso = this;
    setObjectName("FrmAviso");
    setWindowTitle("Aviso");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(460, 230);

    PnMensagem = new QFrame(this);
    PnMensagem->setObjectName("PnMensagem");
    PnMensagem->setGeometry(0, 0, 460, 230);
    PnMensagem->hide();
    PnTop = new QFrame(PnMensagem);
    PnTop->setGeometry(0, 0, 460, 10);
    PnLeft = new QFrame(PnMensagem);
    PnLeft->setGeometry(0, 10, 10, 170);
    PnRight = new QFrame(PnMensagem);
    PnRight->setGeometry(450, 10, 10, 170);
    for (QFrame* f : {PnTop, PnLeft, PnRight})
        f->setAutoFillBackground(true);
    Exclamacao = new QLabel(PnMensagem);
    Exclamacao->setObjectName("Exclamacao");
    Exclamacao->setGeometry(14, 14, 64, 64);
    Exclamacao->setPixmap(QPixmap::fromImage(DesenharExclamacao(64)));
    Exclamacao->hide();
    Btx1 = new QToolButton(PnMensagem);
    Btx1->setObjectName("Btx1");
    Btx1->setText("x");
    Btx1->setGeometry(434, 12, 22, 22);
    MemoMensagem = new QTextEdit(PnMensagem);
    MemoMensagem->setObjectName("MemoMensagem");
    MemoMensagem->setReadOnly(true);
    MemoMensagem->setFrameShape(QFrame::NoFrame);
    MemoMensagem->setGeometry(84, 14, 346, 160);
    PnResposta = new QFrame(PnMensagem);
    PnResposta->setObjectName("PnResposta");
    PnResposta->setGeometry(0, 180, 460, 50);
    BtSim = new QPushButton("&Sim", PnResposta);
    BtSim->setObjectName("BtSim");
    BtNao = new QPushButton("&Não", PnResposta);
    BtNao->setObjectName("BtNao");
    BtOk = new QPushButton("Ok", PnResposta);
    BtOk->setObjectName("BtOk");
    // The buttons start hidden; Pergunta shows those its kind needs and sets their horizontal
    // place.
    for (QPushButton* b : {BtSim, BtNao, BtOk}) {
        b->resize(110, 32);
        b->move(b->x(), 9);
        b->hide();
    }
    EdResposta = new QLineEdit(this);
    EdResposta->setObjectName("Resposta");
    // Placed outside the window: it is never seen, but it holds the answer and can take the focus.
    EdResposta->setGeometry(-200, -200, 10, 10);
    PnDisplay = new QFrame(this);
    PnDisplay->hide();
    ProDisplay = new QProgressBar(PnDisplay);
    ProDisplay->setObjectName("ProDisplay");
    TempoResposta = new QTimer(this);
    TempoResposta->setObjectName("TempoResposta");
    TempoResposta->setInterval(Clock::scaled(1000));

    connect(BtSim, &QPushButton::clicked, this, &TFrmAviso::BtSimClick);
    connect(BtNao, &QPushButton::clicked, this, &TFrmAviso::BtNaoClick);
    connect(BtOk, &QPushButton::clicked, this, &TFrmAviso::BtOkClick);
    connect(Btx1, &QToolButton::clicked, this, &TFrmAviso::Btx1Click);
    connect(TempoResposta, &QTimer::timeout, this, &TFrmAviso::TempoRespostaTimer);

    AjustarTela(this);
    FundoAleatorio(Exclamacao);
}

TFrmAviso::~TFrmAviso()
{
    // Deletion can come after the close, when a newer box may already have recorded itself; its
    // pointer must not be cleared.
    if (FrmAviso == this)
        FrmAviso = nullptr;
}

QString TFrmAviso::Resposta() const
{
    return EdResposta->text();
}
QString TFrmAviso::UltimaResposta()
{
    return ultimaResposta;
}

void TFrmAviso::definirResposta(const QString& resposta)
{
    EdResposta->setText(resposta);
    ultimaResposta = resposta;
}

void TFrmAviso::Pergunta(const QString& texto, const QString&, const QString& tipo, int, const QColor& fundo,
                         const QColor& fonte, int, int contagem)
{
    // An empty memo marks the first message of this box. Later ones are appended below it and keep
    // the colours and size set then.
    const bool primeira = MemoMensagem->toPlainText().isEmpty();
    segundos_ = contagem;
    if (contagem == 0)
        BtSim->resize(BtNao->width(), BtSim->height());
    else
        TempoResposta->start();
    // The answer before any click: closing with Ok or "x" leaves it at "NAO", and only Sim turns
    // it into "SIM".
    definirResposta("NAO");

    if (primeira) {
        for (QWidget* w : std::initializer_list<QWidget*>{MemoMensagem, PnLeft, PnRight, PnTop}) {
            QPalette p = w->palette();
            p.setColor(QPalette::Base, fundo);
            p.setColor(QPalette::Window, fundo);
            p.setColor(QPalette::Text, fonte);
            w->setPalette(p);
        }
        resize(PnMensagem->size());
        PnMensagem->setGeometry(rect());
        PnMensagem->show();
    }
    MemoMensagem->append(texto);
    EdResposta->setFocus();

    // The two buttons stand 12 pixels apart around the middle: in a box 460 wide, with Sim 110
    // wide, Sim runs from 114 to 224 and Não starts at 236.
    const int meio = width() / 2;
    BtSim->move(meio - 6 - BtSim->width(), BtSim->y());
    BtNao->move(meio + 6, BtNao->y());

    // "OK" is accepted in any case, the other kinds only exactly as written. "OK" and "ERRO" get
    // the single Ok button, "ERRO1" gets Sim and Não.
    const QString k = tipo.toUpper();
    if (k == "OK" || tipo == "ERRO") {
        Exclamacao->show();
        BtOk->move((PnResposta->width() - BtOk->width()) / 2, BtOk->y());
        BtOk->show();
        PnResposta->show();
    } else if (tipo == "ERRO1") {
        Exclamacao->show();
        BtSim->show();
        BtNao->show();
    }

    // Kind "+" does not wait, so the caller goes on while the box stays open and further texts can
    // be added. The other kinds block here until the box closes, after which it may no longer
    // exist; nothing may touch its members past this point.
    if (tipo == "+") {
        if (!isVisible())
            show();
        EdResposta->setFocus();
    } else {
        ExecModal(*this);
    }
}

void TFrmAviso::BtSimClick()
{
    definirResposta("SIM");
    close();
}

void TFrmAviso::BtNaoClick()
{
    definirResposta("NAO");
    close();
}

void TFrmAviso::BtOkClick()
{
    CursorPadrao();
    close();
}

void TFrmAviso::Btx1Click()
{
    close();
}

// Each tick shows the number and then lowers it. From 3 the caption goes 3, 2, 1, 0, and the
// fourth tick presses the button. Running out on a question therefore answers "SIM", although the
// starting answer is "NAO".
void TFrmAviso::TempoRespostaTimer()
{
    if (BtSim->isVisible()) {
        BtSim->setText("&Sim [ " + QString::number(segundos_) + " seg ]");
        if (segundos_ <= 0) {
            BtSim->setFocus();
            BtSimClick();
            // The click has closed the box, so neither the Ok check nor the decrement may follow.
            return;
        }
    }
    if (BtOk->isVisible()) {
        BtOk->setText("Ok [ " + QString::number(segundos_) + " seg ]");
        if (segundos_ <= 0) {
            BtOkClick();
            return;
        }
    }
    --segundos_;
}

void TFrmAviso::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    if (PnMensagem->isVisible()) {
        // This tag asks for the focus on Sim and is reset, so it serves one showing. Otherwise a
        // visible Não gets the focus, and a hasty key press picks the negative answer.
        if (BtSim->property("tag").toInt() == 50000) {
            BtSim->setProperty("tag", 0);
            BtSim->setFocus();
        } else if (BtNao->isVisible()) {
            BtNao->setFocus();
        }
    }
}

void TFrmAviso::closeEvent(QCloseEvent* event)
{
    TempoResposta->stop();
    BtSim->hide();
    BtNao->hide();
    BtOk->hide();
    setProperty("fechado", true);
    // Cleared already here, not just in the destructor, so that the next notice builds a new box
    // instead of reusing one that is about to be deleted.
    if (FrmAviso == this)
        FrmAviso = nullptr;
    QDialog::closeEvent(event);
}

namespace {

// One box at a time: "x" and "ok" close the open one, "+" adds to it, any other kind reuses it.
class AvisoEmJanela : public NoticeService
{
public:
    QString show(const NoticeRequest& r) override
    {
        CursorPadrao();
        const QString t = r.kind.toLower();
        TFrmAviso* aviso = FrmAviso;
        // close() clears FrmAviso but not this local copy, which is set to null so that "ok" goes
        // on to build a fresh box.
        if (aviso && (t == "x" || t == "ok")) {
            aviso->close();
            aviso = nullptr;
        }
        // "x" shows nothing: it closes what is open and reports the last answer.
        if (t == "x")
            return TFrmAviso::UltimaResposta();
        if (!aviso)
            aviso = new TFrmAviso();
        // The box can be destroyed while Pergunta waits. The guarded pointer then turns null and
        // the answer comes from the session's copy instead.
        QPointer<TFrmAviso> vivo(aviso);
        aviso->Pergunta(r.text, r.title, r.kind, 0, r.background, r.foreground, r.fontSize,
                        r.countdownSeconds);
        const QString resposta = vivo ? vivo->Resposta() : TFrmAviso::UltimaResposta();
        // Once Pergunta returns, the focus goes to the control the request named, if it named one.
        if (r.focus)
            FocarControle(qobject_cast<QWidget*>(r.focus.object()), "N");
        return resposta;
    }
};

} // namespace

void InstalarJanelaAvisos()
{
    // The service takes ownership of the object; from here on, notices requested through
    // NoticeService open this box.
    NoticeService::install(std::make_unique<AvisoEmJanela>());
}
