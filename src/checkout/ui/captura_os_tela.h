#pragma once

#include "checkout/ui/captura_caixa_tela.h"

// "Capturar Ordem de Serviço": the finished service orders of the company that no receipt
// closed yet, filtered by number, customer and dates; the one chosen is captured into the sale.
class TCaixaCapturarOrdemServico : public TCapturaCaixa
{
    Q_OBJECT
public:
    explicit TCaixaCapturarOrdemServico(TCaixaDb& caixa, QWidget* parent = nullptr);

    // The orders of the filter; a single one is captured at once.
    void Pesquisar() override;
    // The order under the list's cursor, after the cashier confirms it.
    void Siga() override;

    QLineEdit* OrdemServicoNumero;
    QLineEdit* OrdemServicoCliente;
    QLineEdit* OrdemServicoInicio;
    QLineEdit* OrdemServicoFim;
};

// "Capturar Balcão": the counter pre-sales of the company waiting for a cash desk; the number
// typed finds one, the list shows them all. `cliente` is the sale's customer when it already has
// items (a pre-sale of another customer is refused then).
class TCaixaCapturar : public TCapturaCaixa
{
    Q_OBJECT
public:
    TCaixaCapturar(TCaixaDb& caixa, const QString& cliente, QWidget* parent = nullptr);

    void Pesquisar() override;
    void Siga() override;

    QLineEdit* BalcaoNumero;

private:
    QString cliente_;
};
