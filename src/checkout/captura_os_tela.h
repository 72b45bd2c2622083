#pragma once

#include "platform/sql/dataset.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTableView;
class TCaixaDb;

// "Capturar Ordem de Serviço": the finished service orders of the company that no receipt
// closed yet, filtered by number, customer and dates; the one chosen is captured into the sale.
class TCaixaCapturarOrdemServico : public QDialog
{
    Q_OBJECT
public:
    explicit TCaixaCapturarOrdemServico(TCaixaDb& caixa, QWidget* parent = nullptr);

    // Shows the form modally; true when an order was captured.
    bool CapturarOrdemServico();

    // Enter in the last filter box: the orders of the filter; a single one is captured at once.
    void Pesquisar();
    // The order under the grid's cursor, after the cashier confirms it.
    void CapturarOrdemSigaClick();

    QLineEdit* OrdemServicoNumero;
    QLineEdit* OrdemServicoCliente;
    QLineEdit* OrdemServicoInicio;
    QLineEdit* OrdemServicoFim;
    QTableView* DbgCapturarOs;
    QLabel* LbOrcamento;
    Dataset& ordens() { return os_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Listar(const QString& sql);
    TCaixaDb& caixa_;
    Dataset os_;
    bool capturou_ = false;
};
