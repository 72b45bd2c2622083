/*
 * Shows an amount of change in a modal box that closes by itself. Executar builds the box, copies
 * its text to the customer display where configured, runs it modally and then prints the change if
 * the machine is set to. The constructor starts the closing timer; a second timer, started only
 * with TrocoRelogio on, rewrites the OK button as a countdown.
 */
#include "payment/ui/troco_dialogo.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "devices/display_cliente.h"
#include "platform/sql/clock.h"
#include "platform/ui/dialog_service.h"
#include "receipts/ui/caixa_impressao.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TGeralTroco::TGeralTroco(const QString& troco, QWidget* parent) : QDialog(parent)
{
    setObjectName("GeralTroco");
    setWindowTitle("Troco");
    auto* l = new QVBoxLayout(this);
    auto* painel = new QHBoxLayout;
    LbVertical = new QLabel("T\nr\no\nc\no", this);
    LbVertical->setObjectName("LbVertical");
    LbVertical->setAlignment(Qt::AlignCenter);
    QFont v = LbVertical->font();
    v.setPointSize(14);
    v.setBold(true);
    LbVertical->setFont(v);
    LbVertical->setStyleSheet("color: #c8a000;");
    painel->addWidget(LbVertical);
    PnLbTroco = new QLabel(SimboloMoeda + " " + troco, this);
    PnLbTroco->setObjectName("PnLbTroco");
    PnLbTroco->setAlignment(Qt::AlignCenter);
    QFont f = PnLbTroco->font();
    f.setPointSize(36);
    f.setBold(true);
    PnLbTroco->setFont(f);
    painel->addWidget(PnLbTroco, 1);
    l->addLayout(painel);
    TrocoOk = new QPushButton("OK", this);
    TrocoOk->setObjectName("TrocoOk");
    TrocoOk->setDefault(true);
    l->addWidget(TrocoOk);
    connect(TrocoOk, &QPushButton::clicked, this, &QDialog::accept);
    TimerSaida = new QTimer(this);
    TimerSaida->setSingleShot(true);
    // Both intervals go through Clock::scaled, so the countdown and the closing stay in step.
    TimerSaida->setInterval(Clock::scaled(15000));
    connect(TimerSaida, &QTimer::timeout, this, [this] { TimerSaidaTimer(); });
    TempoResposta = new QTimer(this);
    TempoResposta->setInterval(Clock::scaled(1000));
    connect(TempoResposta, &QTimer::timeout, this, [this] { TempoRespostaTimer(); });
    // However the box ends, both timers stop here, so no late timeout calls accept() on a finished
    // dialog.
    connect(this, &QDialog::finished, this, [this] {
        TimerSaida->stop();
        TempoResposta->stop();
    });
    TimerSaida->start();
    if (ConfigAtiva("TrocoRelogio"))
        TempoResposta->start();
}

void TGeralTroco::TempoRespostaTimer()
{
    // The text is set before the decrement: the first tick, one interval after opening, shows 15
    // and leaves 14 for the next.
    TrocoOk->setText("Ok [ " + QString::number(segundos) + " seg ]");
    --segundos;
}

void TGeralTroco::TimerSaidaTimer()
{
    accept();
}

void TGeralTroco::keyPressEvent(QKeyEvent* e)
{
    // A key that types (Enter, Esc and the like among them) closes the box; a modifier, a
    // function or an arrow key alone does not.
    if (e->text().isEmpty()) {
        QDialog::keyPressEvent(e);
        return;
    }
    accept();
}

void TGeralTroco::Executar(const QString& troco)
{
    // Built before the display is written, so that the customer reads the same text as the box,
    // currency symbol included. The closing time already runs from here.
    TGeralTroco d(troco);
    // The customer sees the change on the display, where the machine has one.
    if (ConfigLocalAtiva("displaytorregertec"))
        EscreverDisplayCliente(Settings().text("DisplayPorta"), 1, 1, d.PnLbTroco->text());
    // The result is ignored: the printing below happens however the box was closed.
    ExecModal(d);
    if (ConfigLocalAtiva("caixaimprimetroco"))
        TCaixaImpressao().ImprimirTroco(troco);
}
