#pragma once

#include <QMainWindow>

// The main window: the application's main form. Closing it ends the message loop.
class TMenuPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMenuPrincipal(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();
    bool ativado_ = false;
};

extern TMenuPrincipal* MenuPrincipal;
