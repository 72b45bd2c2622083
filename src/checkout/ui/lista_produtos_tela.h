#pragma once

#include "checkout/lista_produtos.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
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
    // The reference search: the products of the barcode typed in the reference box, any company.
    void FiltrarReferencia();
    // Enter in the reader box: the product of that code or supplier's code; empty, the
    // description box.
    void FiltrarLeitor();
    // A column title clicked: the list in that column's order, with the search it shows.
    void OrdenarPorColuna(int coluna);
    // "Grade": the grid balance of the product; "Contar": its balance recounted and the list reread.
    void BtGradeClick();
    void BtContarProdutoClick();
    // "&Siga": the product of the current row into the choice panel (the price panel first,
    // when the price follows the payment form).
    void Transferir();
    // The choice panel's buttons: "&Transfere" takes the product (and uses up the reference
    // barcode searched), "&Finalizar Pesquisa" leaves without one, "&Refazer Pesquisa" goes back
    // to the filters.
    void PnEscolhaTranfereClick();
    void PnEscolhaOkClick();
    void PnEscolhaRefazerClick();
    // Lists the first rows of the company's products, before the list is shown.
    void Abrir(const QString& empresa, const QString& condicao);

    Dataset& produtos() { return *produtos_; }
    QLineEdit* DescricaoProduto;
    QLineEdit* CodigoProduto;
    QLineEdit* CodigoFabrica;
    QLineEdit* SubGrupo; // shown with "listaprodutoexibirsubgrupo"
    QLineEdit* Grupo;
    QLineEdit* EdExtra;      // the extra field, shown with "listaprodutoexibirextra1"
    QLineEdit* EdFornecedor; // shown with "ExibirFornecedor"
    QLineEdit* EdLeitor;     // a scanned code, Enter
    QLineEdit* EdReferencia; // shown with "listaprodutoexibirreferencia"
    QComboBox* ComoFiltrar;
    // The choice panel: the product picked, its company, description, supplier's code and price.
    QFrame* PnEscolha;
    QLabel* LbEscolhaCodigo;
    QLabel* LbEscolhaDescricao;
    QLabel* LbEscolhaFornecedor;
    QLabel* LbEscolhaPreco;
    QLabel* LbEmbalagem; // the product's packaging, with the option that shows it
    QLabel* LbUnidades;  // "   Unidades relacionadas", with the grid below, when the product has some
    QTableWidget* DbgEstUnidade;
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
    // The list at the cash desk, its price panel on when the price follows the payment form:
    // the chosen product (empty: none), the company it is sold from (empty: the sale's), and the
    // payment form and price chosen in the price panel.
    struct Escolha
    {
        QString codigo;
        QString empresaCaptura;
        QString forma;
        QString preco;
    };
    static Escolha Escolher(const QString& empresa, const QString& condicao, bool comPreco);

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
    void MostrarEscolha();
    void MontarEstoqueUnidade();
    void Reler(const QString& sql);
    void BuscaOtimizada(QLineEdit* caixa);
    void EnterNaCaixa(QLineEdit* caixa);
    bool otimizada_ = false;
    // Puts the dataset on the grid's current row; false when the list is empty.
    bool NaLinhaAtual();
    void MostrarEmbalagem();
    // The search the list shows now, to reread in another order.
    enum class Busca { Filtro, Referencia, Leitor } busca_ = Busca::Filtro;
    QPushButton* BtTransfere = nullptr;
    QString empresa_;
    QString ordem_ = QStringLiteral("descricao");
    // The filter method shown, the one before "descrição detalhada" (whose comparison the other
    // boxes keep) and the box typed in last.
    QString comoAtual_;
    QString comoAnterior_ = QStringLiteral("começando com");
    QLineEdit* caixaDigitada_ = nullptr;
};
