#pragma once

#include "core/documents/escolha_preco.h"

#include <QDialog>

class QFrame;
class QPushButton;
class QTableWidget;

// The choice among a product's prices (sale, promotional, resale, promotional resale); the
// result is left in PrecoEscolhido.
class TFrmEscPreco : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmEscPreco(QWidget* parent = nullptr);

    // product: the product's recno in `estoque`; filter: see PrepararEscolhaPreco.
    void AtivarPrecoNovo(const QString& produto, const QString& filtro);
    // The keys of the price list: Enter the selected row, "1" to "4" that row, Esc the first
    // row, any other key selects the row whose number starts with it.
    void DbgPrecoKeyPress(QKeyEvent* tecla);
    void BtSairClick();

    QFrame* PnPreco;
    QPushButton* BtSair;
    QTableWidget* DbgPreco;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void escolher(int linha);
    QList<OpcaoPreco> opcoes_;
};

// Opens the price choice for a product and a filter; the result is in PrecoEscolhido.
void EscolherPreco(const QString& produto, const QString& filtro);
