#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QTimer;
class QToolButton;

// The small floating alert with a text and a picture, closed by its button or after a time.
// Closing only hides it: the one instance lives as long as the program.
class TFrmAlerta : public QWidget
{
    Q_OBJECT
public:
    explicit TFrmAlerta(QWidget* parent = nullptr);
    ~TFrmAlerta() override;

    QFrame* PnAlerta;
    QLabel* Image5;
    QToolButton* BtSaida;
    QLabel* AlertaLabel;
    QTimer* TempoExibir;

    void BtSaidaClick();

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern TFrmAlerta* FrmAlerta;
// The alert, created on first use when start-up has not created it.
TFrmAlerta& FrmAlertaGlobal();
