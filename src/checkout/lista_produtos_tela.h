#pragma once

#include "checkout/rules/lista_produtos.h"

#include "checkout/rules/lista_produtos.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLineEdit;
class QTableView;
class QTableWidget;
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
    // The price panel ("Escolha o Preço (1) ou (2)"), on when the price follows the payment form:
    // choosing a product first picks the payment form and its price.
    bool precoPorForma = false;
    QTableWidget* DbgPreco = nullptr;
    QString FormaPrecoEscolhida;
    QString PrecoListaEscolhido;
    // The other-companies panel ("Ca&ptura"): the product's balances in the other companies;
    // Enter on one sells from that company (`EmpresaCaptura`), at a point of sale only.
    QTableWidget* DbgFimdia = nullptr;
    QString EmpresaCaptura;
    QString modo; // "N": browsing, the panel only shows balances
    void Capturar();
    void EscolherEmpresa();
    // A key of the price panel ("1", "2" or "" for Enter) on its current row and column.
    void EscolherPreco(const QString& tecla);
    // The list with its price panel on: the chosen product, its payment form and its price.
    // The list at the cash desk: the chosen product and the company it is sold from (empty: the
    // sale's).
    static QString MostrarCaixa(const QString& empresa, const QString& condicao, QString& empresaCaptura);
    static QString MostrarComPreco(const QString& empresa, const QString& condicao, QString& forma,
                                   QString& preco);

    // Rows read per page: the list shows its first rows at once, whatever the stock's size.
    static constexpr int LinhasPorPagina = 50;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::unique_ptr<Dataset> produtos_;
    DatasetModel* modelo_ = nullptr;
    QString condicaoBase_;
    std::vector<PrecoPorForma> precos_;
    QTableWidget* NovoPainel(const char* nome);
};
