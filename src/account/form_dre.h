#pragma once

#include "account/rules/resultado_dre.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableWidget;

// "DRE - Demonstrativo resultado do exercício": the income statement by month and result centre
// over account/rules; "Acessar financeiro" opens the payables screen on a cell's centre and month.
class TFormDre : public QWidget
{
    Q_OBJECT
public:
    explicit TFormDre(QWidget* parent = nullptr);

    void BtSigaClick();
    void AcessarFinanceiro(int linha, int coluna);

    QLineEdit *DataInicio, *DataFim;
    QPushButton *BtSiga, *BtGrafico, *BtPreview, *BtSaida, *BtFinanceiro;
    QTableWidget* SortGrid;

private:
    ValoresDre valores_;
    std::vector<LinhaGradeDre> linhas_;
};
