/*
 * Builds a stay-on-top progress window from fixed positions and publishes it through one global
 * pointer. The constructor sets the pointer; the close event and the destructor clear it only
 * while it still names this window, so closing an older window leaves a newer one reachable.
 */
#include "widgets/nivaro_progresso.h"

#include "widgets/screen_helpers.h"
#include "widgets/pictures.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>

TNivaroProgresso* NivaroProgresso = nullptr;

TNivaroProgresso::TNivaroProgresso(QWidget* parent) : QWidget(parent, Qt::Window)
{
    NivaroProgresso = this;
    setObjectName("NivaroProgresso");
    setWindowTitle("Nivaro Progresso");
    // Closing also deletes the window, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    PnGeral = new QFrame(this);
    PnGeral->setObjectName("PnGeral");
    PnGeral->setGeometry(0, 0, 440, 90);
    Image5 = new QLabel(PnGeral);
    Image5->setObjectName("Image5");
    Image5->setGeometry(8, 13, 64, 64);
    Image5->setPixmap(QPixmap::fromImage(DesenharLogo("Z", CorLaranja, 64, 64)));
    LbProgresso = new QLabel(PnGeral);
    LbProgresso->setObjectName("LbProgresso");
    LbProgresso->setAlignment(Qt::AlignCenter);
    LbProgresso->setGeometry(80, 10, 320, 36);
    LbProgresso->setWordWrap(true);
    AndamentoX = new QProgressBar(PnGeral);
    AndamentoX->setObjectName("AndamentoX");
    AndamentoX->setGeometry(80, 52, 320, 22);
    AndamentoX->setRange(0, 10);
    AndamentoX->setValue(0);
    PnPizza = new QFrame(PnGeral);
    PnPizza->setObjectName("PnPizza");
    PnPizza->setGeometry(408, 8, 24, 74);
    PnPizza->hide();
    PrgPizza = new QProgressBar(PnPizza);
    PrgPizza->setObjectName("PrgPizza");
    PrgPizza->setOrientation(Qt::Vertical);
    PrgPizza->setTextVisible(false);
    PrgPizza->setGeometry(0, 0, 24, 74);
    resize(PnGeral->size());
    // Comes last because it may scale the children's geometry, so they must all exist by now.
    AjustarTela(this);
}

TNivaroProgresso::~TNivaroProgresso()
{
    if (NivaroProgresso == this)
        NivaroProgresso = nullptr;
}

void TNivaroProgresso::closeEvent(QCloseEvent* event)
{
    // The deletion comes later than the close; until then this mark makes FormulariosAbertos pass
    // the window over.
    setProperty("fechado", true);
    if (NivaroProgresso == this)
        NivaroProgresso = nullptr;
    QWidget::closeEvent(event);
}
