#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;
class QWidget;

// "Saldo Grade": the balance of each grid cell of one product, read-only. The second description
// column is left out while no second description exists at all.
class TGradeSaldoForm : public QDialog
{
    Q_OBJECT
public:
    explicit TGradeSaldoForm(QWidget* parent = nullptr);

    // Reads the cells of the product (its `recno`) and shows the window modally; the window frees
    // itself when it closes.
    static void ExibirSaldoGrade(const QString& recnoProduto, QWidget* parent = nullptr);
    // Fills the grid with the product's cells and their balances.
    void Carregar(const QString& recnoProduto);

    QWidget* PnGeral = nullptr;
    QTableWidget* DbgGradeNovo = nullptr;
    QPushButton* BtSair = nullptr;
};
