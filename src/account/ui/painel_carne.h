#pragma once

#include <QGroupBox>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Escolha o Tipo do Carnê": the booklet kind, the printer, the issue date and the sale of the
// receivables a booklet prints. The account screen fills and reads it.
class TPainelCarne : public QGroupBox
{
    Q_OBJECT
public:
    explicit TPainelCarne(QWidget* parent = nullptr);

    // The kinds, in the list's order.
    static const QStringList& TiposCarne();
    // The printer choice is hidden for the configurable booklet, which always previews.
    void CbTipoCarneClick();

    QComboBox* CbTipoCarne;
    QLabel* LbNomeImpressora;
    QComboBox* NomeImpressora;
    QLineEdit *CarneEmissao, *CarneVenda;
    QPushButton *SigaImprimeCarne, *SaidaImprimeCarne;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
