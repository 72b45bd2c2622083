#pragma once

#include <QDialog>

class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// Copies of a stored document. The direct mode asks once and clones once; the repeat mode
// shows the panel where a period, weekdays and a rhythm (weekly, fortnightly, monthly) give a
// series of service-order clones, one per chosen day, all written or none.
class TGeralClonar : public QDialog
{
    Q_OBJECT
public:
    explicit TGeralClonar(QWidget* parent = nullptr);

    // Mode "N": the question and one clone; any other mode: the panel, shown modally. True when
    // something was cloned.
    bool ExibirClonar(const QString& tipoNome, const QString& cabecalho, const QString& itens,
                      const QString& empresa, const QString& numero, const QString& modo);
    void BtSigaClick();

    QFrame* PnClonar = nullptr;
    QLineEdit *InicioFiltro = nullptr, *FimFiltro = nullptr;
    QPushButton *Lab01 = nullptr, *Lab02 = nullptr;
    QListWidget* ClSemana = nullptr;
    QRadioButton *CkSemana = nullptr, *CkQuinzena = nullptr, *CkMes = nullptr;
    QPushButton *LbSemanal = nullptr, *LbQuinzenal = nullptr, *LbMensal = nullptr;
    QPushButton *BtSiga = nullptr, *BtSaida = nullptr;

private:
    QString empresa_, numero_;
    bool clonou_ = false;
};
