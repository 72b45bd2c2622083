#pragma once

#include "products/documents/uniao_vendas.h"

#include "platform/sql/dataset.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class ctrlTDBGrid;

// "Unir movimentação": gathers one customer's sales (or production orders) of a company and
// period into one new pre-order. The user captures first, looks at the list (and may drop
// rows from it), then builds the pre-order with "Siga".
class TNotaFiscalUnica : public QWidget
{
    Q_OBJECT
public:
    explicit TNotaFiscalUnica(QWidget* parent = nullptr);
    ~TNotaFiscalUnica() override;

    // What the stock menu does before showing the screen: the one document kind of the active
    // edition ("Produção" in the production edition, else "Venda"), ticked and fixed.
    void PrepararTipo(const QString& sistemaAtivo);

    void BtUnirVendaCapturaClick();
    void BtUnirVendaExcluirClick();
    void BtUnirVendaSigaClick();
    void BtCancelarClick();
    void BtUnirVendaSaidaClick();

    // The filter as typed; the dates are read as "dd/mm/yyyy".
    FiltroUniao lerFiltro() const;
    bool producao() const;

    QLineEdit *EdUnirVendaCliente, *EdUnirVendaInicio, *EdUnirVendaFim;
    QComboBox* CbUniaoEmpresa;
    QListWidget* CkUniaoVendaTipo;
    QCheckBox *CkJuntarProdutoIgual, *CkSocomcupom;
    QPushButton *BtUnirVendaCaptura, *BtUnirVendaExcluir, *BtUnirVendaSiga, *BtCancelar, *BtUnirVendaSaida;
    ctrlTDBGrid* DbgUnirVenda;
    QFrame* PnProgresso;
    QProgressBar* GProgresso;
    Dataset VendaTmp;

protected:
    bool eventFilter(QObject* objeto, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void abrirLista();
    void filtrando(bool sim);
};

// The one join window: opens it prepared for the active edition, or brings it back.
TNotaFiscalUnica* AbrirNotaFiscalUnica();
