#pragma once

#include <QColor>
#include <QDialog>

class QLabel;
class QTableWidget;

// "Saldo de grade": the balance of each size and colour cell of one product, beside the product's
// own balance. "Executar" lists the grid's movements of the product in the company.
class TEstoqueGradeSaldo : public QDialog
{
    Q_OBJECT
public:
    explicit TEstoqueGradeSaldo(QWidget* parent = nullptr);

    // Fills the window for the product and shows it modally; a product whose grid never moved in
    // the company is said and nothing is shown.
    void MontaGrade(const QString& idEstoque, const QString& empresa, const QString& codigo,
                    const QString& descricao, const QString& saldo);
    void BtRelatorioClick();

    QLabel* LbProduto;
    QLabel* LbProduto1;
    QLabel* LbProduto2;
    QTableWidget* DbgGradeNovo;
    // The background of the rows with an even record number.
    static const QColor CorLinhaParGrade;

private:
    QString empresa_;
    QString codigo_;
};
