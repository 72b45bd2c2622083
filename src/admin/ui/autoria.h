#pragma once

#include <QDialog>

class QLabel;

// The authorship window: who made the program, its version and the libraries it is built on.
class TAutoria : public QDialog
{
    Q_OBJECT
public:
    explicit TAutoria(QWidget* parent = nullptr);

    // Shows the authorship text modally.
    static void Lob();
    // The text shown.
    static QString TextoAutoria();

    QLabel* LbTexto;

protected:
    // Enter closes the window as Esc does.
    void keyPressEvent(QKeyEvent* evento) override;
};
