/*
 * Builds the start-up splash and holds the one global pointer through which the free functions
 * reach it. The constructor stacks a picture panel over a 15-step gauge with a caption line;
 * start-up code then advances the gauge and changes the caption until the closing function drops
 * the pointer. The functions that touch the splash test that pointer first, so their callers need
 * not know whether it is shown.
 */
#include "shell/startup/marketing.h"

#include "core/session/globais.h"

#include <QApplication>
#include <QVBoxLayout>

TMarketing* Marketing = nullptr;

TMarketing::TMarketing(QWidget* parent) : QWidget(parent, Qt::SplashScreen)
{
    setObjectName("Marketing");
    setWindowTitle(" Nivaro Versão Windows");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    PnTropper = new QWidget(this);
    PnTropper->setObjectName("PnTropper");
    auto* figura = new QVBoxLayout(PnTropper);
    figura->setContentsMargins(0, 0, 0, 0);
    Zulmi = new QLabel(PnTropper);
    Zulmi->setObjectName("Zulmi");
    Zulmi->setAlignment(Qt::AlignCenter);
    Zulmi->setScaledContents(true);
    Zulmi->setMinimumSize(480, 260);
    Zulmi->setStyleSheet(
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #1d3f8f, stop:1 #5fa0e0);"
        "color: white; font-size: 28pt; font-weight: bold;");
    Zulmi->setText("Nivaro Zefra");
    figura->addWidget(Zulmi);
    layout->addWidget(PnTropper, 1);

    PnAndamento = new QWidget(this);
    PnAndamento->setObjectName("PnAndamento");
    auto* gauge = new QVBoxLayout(PnAndamento);
    gauge->setContentsMargins(8, 4, 8, 8);
    Andamento = new QProgressBar(PnAndamento);
    Andamento->setObjectName("Andamento");
    Andamento->setRange(0, 15);
    Andamento->setValue(0);
    Andamento->setTextVisible(false);
    gauge->addWidget(Andamento);
    Legenda = new QLabel(PnAndamento);
    Legenda->setObjectName("Legenda");
    gauge->addWidget(Legenda);
    layout->addWidget(PnAndamento);
    FormCreate();
}

void TMarketing::FormCreate()
{
    Versao = VersaoSistema.isEmpty() ? QString("1.0.0.0") : VersaoSistema;
}

void AvancarAndamento()
{
    if (Marketing && Marketing->Andamento)
        Marketing->Andamento->setValue(
            std::min(Marketing->Andamento->value() + 1, Marketing->Andamento->maximum()));
}

void LegendaMarketing(const QString& legenda)
{
    if (Marketing) {
        // A splash has no title bar: the caption is also shown under the gauge.
        Marketing->setWindowTitle(legenda);
        Marketing->Legenda->setText(legenda.trimmed());
    }
}

// Reads the caption back from the window title, which keeps it as given; only the label under the
// gauge is trimmed.
QString LegendaMarketingAtual()
{
    return Marketing ? Marketing->windowTitle() : QString();
}

// Handlers of pending events can run inside this call, so a caller must expect state to change
// across it.
void Bombear()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void FecharMarketing()
{
    if (Marketing) {
        Marketing->close(); // frees itself
        // The closed window deletes itself, so the pointer is cleared at once and later calls find
        // no splash.
        Marketing = nullptr;
    }
}
