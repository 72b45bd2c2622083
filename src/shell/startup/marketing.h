#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

// The start-up splash: the edition's picture and a progress gauge of 15 steps. It lives from
// the start until the main window is first activated.
class TMarketing : public QWidget
{
    Q_OBJECT
public:
    explicit TMarketing(QWidget* parent = nullptr);

    QWidget* PnAndamento = nullptr;
    QProgressBar* Andamento = nullptr;
    QWidget* PnTropper = nullptr;
    QLabel* Zulmi = nullptr;
    QLabel* Legenda = nullptr;

    // The program's version text, read when the splash is created.
    QString Versao;

private:
    void FormCreate();
};

extern TMarketing* Marketing;

// The start-up steps of several forms move the splash on; all of them do nothing when the
// splash is not shown (a test, or after the main window closed it).
void AvancarAndamento(); // one more step; the gauge stays full past its maximum
void LegendaMarketing(const QString& legenda);
QString LegendaMarketingAtual();
void Bombear(); // lets the message loop repaint once
void FecharMarketing();
