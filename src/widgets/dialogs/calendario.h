#pragma once

#include "widgets/dialogs/alvo_texto.h"

#include <QDate>
#include <QDialog>
#include <QPointer>
#include <array>

class QCalendarWidget;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The date picker that pops up beside a date edit box or for a date field: twelve month
// panels, a year spinner and a month calendar; the chosen date is written into the target.
class TCalendario : public QDialog
{
    Q_OBJECT
public:
    explicit TCalendario(QWidget* parent = nullptr);

    void BtOkClick();
    void BtEscClick();
    void MudaMes(int mes);
    void AnoCalendarioChange(int ano);

    QFrame* PnCalendario;
    std::array<QLabel*, 12> Meses{};
    QSpinBox* AnoCalendario;
    QCalendarWidget* CalendarioData;
    QPushButton* BtOk;
    QPushButton* BtEsc;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void done(int resultado) override;
};

// The targets the picker writes into, set by MostrarCalendario.
extern QPointer<QLineEdit> CalendarioEdicao;
extern CampoAlvo CalendarioCampo;

// The same day in another month and year, or the 1st when that month has no such day.
QDate MesmoDiaEm(const QDate& data, int mes, int ano);

// Pops the date picker up for an edit box or a date field, beside `topo`/`esquerda` (0: centred).
void MostrarCalendario(QLineEdit* edicao, const CampoAlvo& campo, int topo, int esquerda);

// A flat caption over a date box that pops the date picker up for it when clicked.
QPushButton* RotuloCalendario(QWidget* pai, const QString& nome, const QString& texto, QLineEdit* edicao);
