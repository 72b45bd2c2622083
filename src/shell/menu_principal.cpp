/*
 * Builds the main window, a gradient background with the product name, and closes the splash once
 * that window is first active. showEvent asks for activation; changeEvent passes the resulting
 * change on to FormActivate.
 */
#include "shell/menu_principal.h"

#include "shell/marketing.h"

#include <QEvent>
#include <QLabel>

TMenuPrincipal* MenuPrincipal = nullptr;

TMenuPrincipal::TMenuPrincipal(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("MenuPrincipal");
    setWindowTitle(" Nivaro Zefra");
    auto* fundo = new QLabel(this);
    fundo->setObjectName("Fundo");
    fundo->setAlignment(Qt::AlignCenter);
    fundo->setStyleSheet(
        "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1d3f8f, stop:1 #5fa0e0);"
        "color: white; font-size: 24pt;");
    fundo->setText("Nivaro Zefra");
    setCentralWidget(fundo);
    resize(1024, 700);
}

void TMenuPrincipal::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    activateWindow();
}

void TMenuPrincipal::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TMenuPrincipal::FormActivate()
{
    if (ativado_)
        return;
    // Set before the splash closes, so that an activation change caused by the closing finds the
    // work already done.
    ativado_ = true;
    // The splash has done its work once the main window is up.
    FecharMarketing();
}
