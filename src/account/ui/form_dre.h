#pragma once

#include "account/resultado_dre.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTableWidget;
class TGraficoDre;

// "DRE - Demonstrativo resultado do exercício": the income statement by month and result centre
// over the account's rules (src/account); "Acessar financeiro" opens the payables screen on a cell's centre and month.
class TFormDre : public QWidget
{
    Q_OBJECT
public:
    explicit TFormDre(QWidget* parent = nullptr);

    void BtSigaClick();
    // The grid from this machine's work table, as the last calculation left it.
    void MontaGrid();
    // "Config": the companies of each side, stored per user by "Salvar".
    void ConfigClick();
    void SalvarFiltroClick();
    // A click on a list's header ticks every item, or unticks them all when all are ticked.
    void MarcarTodas(QListWidget* lista);
    QStringList Marcadas(QListWidget* lista) const;
    void AcessarFinanceiro(int linha, int coluna);
    // "Gráfico": the current row month by month (`rdegraf`, then the chart window).
    void BtGraficoClick();
    // "Preview": the statement as the grid shows it, at most 12 months.
    void BtPreviewClick();

    QLineEdit *DataInicio, *DataFim;
    QPushButton *BtSiga, *BtGrafico, *BtPreview, *BtSaida, *BtFinanceiro, *BtConfig, *BtCalculadora;
    // The labels of the two dates: a click pops the calendar up beside its date.
    QPushButton *LbInicio, *LbFim;
    QWidget* PnFiltro;
    QListWidget *CbEmpresaReceita, *CbEmpresaDespesa;
    QPushButton *LbEmpresaReceita, *LbEmpresaDespesa, *BtSalvarFiltro, *BtSaidaFiltro;
    QTableWidget* SortGrid;
    // The grid's menu at the mouse: "Acessar financeiro" and "Gráfico" on the current cell.
    QMenu* MenuGrade;
    QPointer<TGraficoDre> Grafico; // the chart window open now

protected:
    // The messenger in use comes forward with the window; the grid takes the focus.
    void showEvent(QShowEvent* evento) override;

private:
    QString tabelaTrabalho() const;
    bool garantirTrabalho() const;
    ValoresDre valores_;
    std::vector<LinhaGradeDre> linhas_;
};
