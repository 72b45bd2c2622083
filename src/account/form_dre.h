#pragma once

#include "account/rules/resultado_dre.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableWidget;
class TGraficoDre;

// "DRE - Demonstrativo resultado do exercício": the income statement by month and result centre
// over account/rules; "Acessar financeiro" opens the payables screen on a cell's centre and month.
class TFormDre : public QWidget
{
    Q_OBJECT
public:
    explicit TFormDre(QWidget* parent = nullptr);

    void BtSigaClick();
    void AcessarFinanceiro(int linha, int coluna);
    // "Gráfico": the current row month by month (`rdegraf`, then the chart window).
    void BtGraficoClick();
    // "Preview": the statement as the grid shows it, at most 12 months.
    void BtPreviewClick();

    QLineEdit *DataInicio, *DataFim;
    QPushButton *BtSiga, *BtGrafico, *BtPreview, *BtSaida, *BtFinanceiro;
    QTableWidget* SortGrid;
    QPointer<TGraficoDre> Grafico; // the chart window open now

private:
    ValoresDre valores_;
    std::vector<LinhaGradeDre> linhas_;
};
