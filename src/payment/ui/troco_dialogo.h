#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

// The change to give back ("Troco"), in large letters; closes by itself after 15 seconds (on the
// project's clock), on any key or on OK. The cash-book row of the change is written with the
// sale's posting, once, whatever previews showed this dialog before.
class TGeralTroco : public QDialog
{
    Q_OBJECT
public:
    explicit TGeralTroco(const QString& troco, QWidget* parent = nullptr);
    static void Executar(const QString& troco);

    QLabel* PnLbTroco;
    // The word "Troco" down the left edge, one letter a line: the box says what the amount is.
    QLabel* LbVertical;
    QPushButton* TrocoOk;
    QTimer* TimerSaida;
    QTimer* TempoResposta;
    int segundos = 15;
    // A second of the countdown on the button; the dialog's end after 15 seconds.
    void TempoRespostaTimer();
    void TimerSaidaTimer();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
