#pragma once

#include "account/grafico_dre.h"

#include <QWidget>

class QChart;
class QChartView;
class QLineSeries;
class QPushButton;

// "DRE - Demonstrativo do resultado do exercício": one row of the income statement drawn month
// by month from `rdegraf` (red), with its monthly average (green). Closing drops the table.
class TGraficoDre : public QWidget
{
    Q_OBJECT
public:
    explicit TGraficoDre(QWidget* parent = nullptr);
    ~TGraficoDre() override;

    // Fills the chart from `rdegraf` and shows the window (not modal).
    void GerarGraficoDre(const QString& assunto, const QString& inicio, const QString& fim);

    QWidget* PnGrafico;
    QChartView* Grafico1;
    QLineSeries *Series1, *Series2;
    QPushButton *Imprimir, *Calcular, *SaidaGrafico1;
    GraficoDre dados;

private:
    bool descartado_ = false;
    void Descartar();

protected:
    void closeEvent(QCloseEvent* evento) override;
};
