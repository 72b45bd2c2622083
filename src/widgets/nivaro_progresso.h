#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;

// The progress window: a text and a bar, with a second bar for the stages of a long job.
// Frees itself on closing.
class TNivaroProgresso : public QWidget
{
    Q_OBJECT
public:
    explicit TNivaroProgresso(QWidget* parent = nullptr);
    ~TNivaroProgresso() override;

    QFrame* PnGeral;
    QLabel* Image5;
    QLabel* LbProgresso;
    QProgressBar* AndamentoX;
    QFrame* PnPizza;
    QProgressBar* PrgPizza;

protected:
    void closeEvent(QCloseEvent* event) override;
};

// The progress window created last, or null.
extern TNivaroProgresso* NivaroProgresso;
