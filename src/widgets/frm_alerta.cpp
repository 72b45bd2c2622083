/*
 * Builds a frameless alert at fixed pixel positions and lets its button and its single-shot timer
 * end in the same close. The window records itself in FrmAlerta, so FrmAlertaGlobal creates it
 * once and then keeps returning it. Closing also empties the text, hides the frame and moves the
 * window off the screen, so whoever shows it again must set the text, frame, position and time
 * anew.
 */
#include "widgets/frm_alerta.h"

#include "widgets/screen_helpers.h"
#include "widgets/pictures.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

TFrmAlerta* FrmAlerta = nullptr;

TFrmAlerta::TFrmAlerta(QWidget* parent) : QWidget(parent)
{
    FrmAlerta = this;
    setObjectName("FrmAlerta");
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The alert appears without taking the keyboard focus from the screen the user is typing in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    PnAlerta = new QFrame(this);
    PnAlerta->setObjectName("PnAlerta");
    PnAlerta->setFrameShape(QFrame::Box);
    PnAlerta->setGeometry(0, 0, 380, 96);
    PnAlerta->setAutoFillBackground(true);
    QPalette p = PnAlerta->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 225));
    PnAlerta->setPalette(p);
    Image5 = new QLabel(PnAlerta);
    Image5->setObjectName("Image5");
    Image5->setGeometry(8, 16, 64, 64);
    Image5->setPixmap(QPixmap::fromImage(DesenharExclamacao(64)));
    AlertaLabel = new QLabel(PnAlerta);
    AlertaLabel->setObjectName("AlertaLabel");
    AlertaLabel->setGeometry(78, 6, 270, 84);
    AlertaLabel->setAlignment(Qt::AlignCenter);
    AlertaLabel->setWordWrap(true);
    BtSaida = new QToolButton(PnAlerta);
    BtSaida->setObjectName("BtSaida");
    BtSaida->setText("x");
    BtSaida->setGeometry(352, 4, 24, 24);
    TempoExibir = new QTimer(this);
    TempoExibir->setObjectName("TempoExibir");
    TempoExibir->setSingleShot(true);
    connect(BtSaida, &QToolButton::clicked, this, &TFrmAlerta::BtSaidaClick);
    connect(TempoExibir, &QTimer::timeout, this, &TFrmAlerta::BtSaidaClick);
    resize(PnAlerta->size());
    // Centred across the screen, after the resize because it needs the final width: 1920 and 380
    // give x = 770.
    if (QScreen* tela = QGuiApplication::primaryScreen())
        move((tela->size().width() - width()) / 2, y());
    AjustarTela(this);
}

TFrmAlerta::~TFrmAlerta()
{
    if (FrmAlerta == this)
        FrmAlerta = nullptr;
}

void TFrmAlerta::BtSaidaClick()
{
    close();
}

void TFrmAlerta::closeEvent(QCloseEvent* event)
{
    // A timeout still pending from this showing would otherwise close the next one early.
    TempoExibir->stop();
    TempoExibir->setInterval(0);
    AlertaLabel->clear();
    PnAlerta->hide();
    move(x(), -50000);
    QWidget::closeEvent(event);
}

TFrmAlerta& FrmAlertaGlobal()
{
    if (!FrmAlerta)
        FrmAlerta = new TFrmAlerta(); // lives until the end of the process, as the original's alert
    return *FrmAlerta;
}
