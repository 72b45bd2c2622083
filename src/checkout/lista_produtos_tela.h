#pragma once

#include "checkout/rules/lista_produtos.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLineEdit;
class QTableView;
class Dataset;
class DatasetModel;

// "Relação de Produtos e Serviços": the modal product search of the point of sale. Typing in a
// filter box rereads the list; Enter or a double click on a row chooses that product.
class TListaProdutosCaixa : public QDialog
{
    Q_OBJECT
public:
    explicit TListaProdutosCaixa(QWidget* parent = nullptr);
    ~TListaProdutosCaixa() override;

    // Lists the active products of the company (blank: this machine's), with the caller's extra
    // condition, and waits for the choice: the chosen product's code, empty when none.
    static QString Mostrar(const QString& empresa, const QString& modulo, const QString& condicao,
                           const QString& modo = {});

    // Rereads the list with what the filter boxes hold.
    void Filtrar();
    // Chooses the product of the current row and closes.
    void Transferir();
    // Lists the first rows of the company's products, before the list is shown.
    void Abrir(const QString& empresa, const QString& condicao);

    Dataset& produtos() { return *produtos_; }
    QLineEdit* DescricaoProduto;
    QLineEdit* CodigoProduto;
    QLineEdit* CodigoFabrica;
    QComboBox* ComoFiltrar;
    QTableView* DbgProduto;
    QString ProdutoEscolhido;
    QString CodigoFornecedorEscolhido;

    // Rows read per page: the list shows its first rows at once, whatever the stock's size.
    static constexpr int LinhasPorPagina = 50;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::unique_ptr<Dataset> produtos_;
    DatasetModel* modelo_ = nullptr;
    QString condicaoBase_;
};
